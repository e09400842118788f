#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "platform/consent_form.h"

#include <memory>
#include <string>
#include <vector>

namespace Standins {

class ConsentFormStandIn;

/// What the player sees of the stand-in form: a panel above the game that says it is a stand-in, with Agree and
/// Refuse.
class ConsentFormView final : public Engine::Component {
public:
    static void Describe(Engine::Schema<ConsentFormView>& schema)
    {
        schema.Handler("OnAgree", &ConsentFormView::OnAgree).Handler("OnRefuse", &ConsentFormView::OnRefuse);
    }

    ConsentFormStandIn* m_owner = nullptr;

private:
    void OnAgree();
    void OnRefuse();
};

/// The consent-form SDK on a desktop: consent is required when the device region is in its list of EU countries;
/// the form is a template drawn above the game. Every answer comes on the next frame; answering writes the purpose
/// string and leaves the status Required.
class ConsentFormStandIn final : public Platform::ConsentForm {
public:
    static constexpr const char* TEMPLATE = "Templates/PopUps/Consent/ConsentForm";
    static constexpr int PURPOSES = 10;

    /// The countries where the stand-in asks, as the settings' built-in list.
    static const std::vector<std::string>& DefaultEuCountries();

    ConsentFormStandIn(std::string region, std::vector<std::string> euCountries = DefaultEuCountries());
    ~ConsentFormStandIn() override;

    void RequestConsentInfoUpdate(Done done) override;
    bool IsConsentFormAvailable() const override { return m_required; }
    void LoadForm(Done done) override;
    Status GetConsentStatus() const override { return m_required ? Status::Required : Status::NotRequired; }
    void ShowForm(Done dismissed) override;
    std::string GetPurposeConsents() const override { return m_purposeConsents; }

    /// The player's answer; also what the view's buttons call.
    void Answer(bool agree);
    bool IsShowing() const;

    /// Tests: make a step fail with this error.
    std::optional<Error> m_updateError, m_loadError, m_showError;

private:
    bool m_required;
    bool m_loaded = false;
    std::string m_purposeConsents;
    Done m_dismissed;
    Engine::Ref<Engine::GameObject> m_view;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Standins
