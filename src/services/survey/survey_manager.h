#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <memory>

namespace Platform {
class WebView;
}
namespace ZRGameSettings {
struct Survey;
}
namespace Engine {
class GameObject;
}

namespace ZRGameCore::Survey {

/// The feedback survey: a web page from the settings, shown full screen with a close button injected into it. It is
/// offered by the settings' rules on boots and games and its own saved counters; every opening counts as a showing,
/// even one with no address.
class SurveyManager final {
public:
    /// The packaged script that gives the page its close button.
    static constexpr const char* INJECT_SCRIPT = "OstrelHTMLInject";
    static constexpr const char* OBJECT_NAME = "Survey-URL";

    SurveyManager();
    ~SurveyManager();
    SurveyManager(const SurveyManager&) = delete;
    SurveyManager& operator=(const SurveyManager&) = delete;

    /// The system check, then the boots rule, then the games rule.
    bool CanShowSurvey();
    /// Opens the survey without asking the rules.
    void ShowSurvey();
    bool IsOpen() const { return m_view != nullptr; }

private:
    void OnSettingsUpdated();
    bool SystemEnabled();
    bool BootsAllow();
    bool GamesAllow();
    /// The web view full-screen at the address, with its exit button and the page's own close button.
    void OpenView(const std::string& url);
    void Close();

    std::shared_ptr<const ZRGameSettings::Survey> m_surveySettings;
    Engine::Ref<Engine::GameObject> m_object;
    std::unique_ptr<Platform::WebView> m_view;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

/// The in-game button that offers the survey: shown on its first frame only while the survey may be offered.
class SurveyButton final : public Engine::Component {
public:
    static void Describe(Engine::Schema<SurveyButton>& schema)
    {
        schema.Handler("OnSurveyPressed", &SurveyButton::OnSurveyPressed);
    }

    /// With internet the survey opens; without it the information pop-up does.
    void OnSurveyPressed();

private:
    void OnStart() override;
};

} // namespace ZRGameCore::Survey
