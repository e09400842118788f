#pragma once

#include "engine/scene/component.h"
#include "engine/scene/template.h"
#include "engine/tasks/task.h"
#include "services/ui/pop_up_base.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace ZRCore::UI {
class UIAnimator;
}

namespace ZRRating {

namespace Rating {

/// Asks once per install, after enough plays, for a store rating: through the store's review flow or the game's
/// five-star pop-up.
class RatingsManager final {
public:
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual std::shared_ptr<const Engine::Template> GetRatingPrefabObject() = 0;
    };
    void Initialise(IDelegate* del) { m_delegate = del; }
    /// The rules are the settings view's Rating section, read at each try; the prompt never shows without one.
    void TryShowRatingsPopUp();

private:
    static Engine::Task NativeReview();

    IDelegate* m_delegate = nullptr;
};

} // namespace Rating

namespace Interface {

/// The boot object's rating configuration: the rate pop-up template.
class RatingInterface final : public Engine::Component, public Rating::RatingsManager::IDelegate {
public:
    static void Describe(Engine::Schema<RatingInterface>& schema);
    std::shared_ptr<const Engine::Template> GetRatingPrefabObject() override { return m_prefabRatingPopUp; }

private:
    std::shared_ptr<const Engine::Template> m_prefabRatingPopUp;
};

} // namespace Interface

namespace UI {

/// The five-star pop-up: low ratings lead to a feedback mail, high ones to the store page.
class RatePopUp final : public ZRCore::UI::PopUpBase {
public:
    static constexpr int RATING_REVIEW_THRESHOLD = 4;
    static constexpr float STAR_DELAY = 0.1f;
    static constexpr float SHOW_BUTTON_DELAY = 1.5f;

    static void Describe(Engine::Schema<RatePopUp>& schema);
    void OnStarPressed(int stars);
    void OnConfirmPressed();
    void OnNotNowPressed();
    /// The remote threshold and store page; 4 and none without settings.
    void SetRules(int threshold, std::string storeUrl);
    bool IsRated() const { return m_rated; }
    int GetRating() const { return m_rating; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFocus(bool focused) override;
    int Threshold() const;
    static Engine::Task FillStar(Engine::Ref<ZRCore::UI::UIAnimator> star, float delay);
    static Engine::Task ShowButtonsLater(Engine::Ref<RatePopUp> self);
    void SendFeedbackMail();
    /// How the pop-up was closed, for its analytics event.
    void SetCloseType(const std::string& closeType);

    std::vector<Engine::Ref<ZRCore::UI::UIAnimator>> m_stars;
    Engine::Ref<Engine::Text> m_title;
    Engine::Ref<Engine::Text> m_content;
    Engine::Ref<Engine::Text> m_buttonText;
    Engine::Ref<Engine::GameObject> m_button;
    Engine::Ref<Engine::GameObject> m_lockInputLayer;
    int m_threshold = RATING_REVIEW_THRESHOLD;
    std::string m_storeUrl;
    int m_rating = 0;
    bool m_rated = false;
    bool m_leftFeedback = false;
    Engine::TaskHandle m_showButtons;
};

} // namespace UI
} // namespace ZRRating
