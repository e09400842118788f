#pragma once

#include "core/savedata/save_key.h"
#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Engine {
class Button;
class Text;
} // namespace Engine

namespace ZRCore::UI {
class UIAnimator;
}

namespace ZRMorva {

/// How a caller's reward buttons offer their videos; handed in by the caller, not read from the settings.
struct VideoRewardButtonSettings {
    std::string adLocationDouble;
    std::string adLocationTriple;
    /// The sub-key of the counter of offers passed over.
    std::string earningsType;
    int ignoreDoubleTargetShowTriple = 0;
    std::int64_t collectButtonDelayTime = 0;      // ms
    std::int64_t doubleTripleButtonDelayTime = 0; // ms
    bool resetDoubleIgnoreCount = false;
};

} // namespace ZRMorva

namespace ZRAds::UI {

/// The collect, double and triple buttons under a reward: the collect button shows after a delay, then either a
/// double or a triple offer, each of which plays a rewarded video. The triple takes the double's place once the
/// player has passed over the double often enough.
class VideoEarningsButtons final : public Engine::Component {
public:
    /// Also the reward multiplier.
    enum class ButtonTypePressed { COLLECT = 1, DOUBLE = 2, TRIPLE = 3 };

    /// Per earnings type: how many offers the player passed over since the last triple.
    static inline const ZRCore::SaveData::SaveKey DOUBLE_BUTTON_IGNORE_COUNT{"double_button_ignore_count"};

    using Clicked = std::function<void(ButtonTypePressed)>;
    using Success = std::function<void(ButtonTypePressed, int multiplier)>;

    /// One button: its animator, label, control and the object shown and hidden.
    struct ButtonConfig {
        Engine::Ref<ZRCore::UI::UIAnimator> m_anim;
        Engine::Ref<Engine::Text> m_text;
        Engine::Ref<Engine::Button> m_button;
        Engine::Ref<Engine::GameObject> m_visual;

        void SetButtonText(const std::string& text);
        void SetActive(bool active);
        void SetButtonInteractable(bool interactable);
        void PlayAnimation(const std::string& state);
        bool IsShown() const;
    };

    static void Describe(Engine::Schema<VideoEarningsButtons>& schema);

    /// `claimDelayOverrideSeconds` above 0 replaces the collect delay of the settings.
    void Config(std::int64_t amount, ZRMorva::VideoRewardButtonSettings settings, Clicked clicked, Success success,
                bool forceTriple, std::function<void()> failed, float claimDelayOverrideSeconds);
    void UpdateAmount(std::int64_t amount) { m_amount = amount; }

    void OnCollectPressed();
    void OnDoublePressed();
    void OnTriplePressed();
    static bool HasInternetConnection();

    ButtonConfig& GetCollectButton() { return m_collectButton; }
    ButtonConfig& GetDoubleButton() { return m_doubleButton; }
    ButtonConfig& GetTripleButton() { return m_tripleButton; }
    ButtonTypePressed GetVideoRewardTryingToShow() const { return m_videoRewardTryingToShow; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    Engine::Task ShowCollectAfter(double seconds);
    Engine::Task Offer(bool forceTriple);
    void Press(ButtonTypePressed type);
    void AskForVideo(const std::string& location);
    void Close();
    int GetIgnored() const;
    void SetIgnored(int count);
    std::string Label(const char* key) const;

    // The buttons' roots in the template; each config is read from its root.
    Engine::Ref<Engine::GameObject> m_doubleRoot;
    Engine::Ref<Engine::GameObject> m_tripleRoot;
    Engine::Ref<Engine::GameObject> m_collectRoot;

    ButtonConfig m_doubleButton;
    ButtonConfig m_tripleButton;
    ButtonConfig m_collectButton;
    std::int64_t m_amount = 0;
    ButtonTypePressed m_rewardPressed = ButtonTypePressed::COLLECT;
    ButtonTypePressed m_videoRewardTryingToShow = ButtonTypePressed::DOUBLE;
    Success m_videoSuccess;
    std::function<void()> m_onAdFailed;
    Clicked m_onButtonClicked;
    Engine::TaskHandle m_collectButtonDelay;
    Engine::TaskHandle m_offerTask;
    ZRMorva::VideoRewardButtonSettings m_settings;
};

/// Counts, in the open rewarded-offer analytics event, that a video offer was shown: when its object starts or
/// is enabled, as its switches say.
class RewardAdOfferedTrigger final : public Engine::Component {
public:
    static void Describe(Engine::Schema<RewardAdOfferedTrigger>& schema)
    {
        schema.Field("m_triggerOnStart", &RewardAdOfferedTrigger::m_triggerOnStart)
            .Field("m_triggerOnEnable", &RewardAdOfferedTrigger::m_triggerOnEnable);
    }

    /// One more offer in the open "ad_reward_offered" event; nothing without analytics.
    static void CountOffer();

private:
    void OnStart() override;
    void OnEnable() override;

    bool m_triggerOnStart = false;
    bool m_triggerOnEnable = false;
};

} // namespace ZRAds::UI
