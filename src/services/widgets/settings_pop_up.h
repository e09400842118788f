#pragma once

#include "engine/scene/component.h"
#include "services/ui/pop_up_base.h"

#include <cstdint>
#include <string>

namespace Engine {
class Text;
}

namespace ZRCore::UI {
class UIAnimator;
}

namespace ZRUserInterface {

/// The settings pop-up: sound, music and haptics switches, restore purchases, privacy, a subscriber's link to the
/// store's subscription page, a support e-mail and the game's name with the version of this build.
class SettingsPopUp final : public ZRCore::UI::PopUpBase {
public:
    static constexpr const char* PATH = "PopUps/PopUp-Settings";
    static constexpr const char* ANIM_SLIDEON = "SlideOn";
    static constexpr const char* ANIM_SLIDEOFF = "SlideOff";
    static constexpr const char* ANIM_ON = "On";
    static constexpr const char* ANIM_OFF = "Off";

    static void Describe(Engine::Schema<SettingsPopUp>& schema);
    void OnSoundTogglePressed();
    void OnMusicTogglePressed();
    void OnHapticTogglePressed();
    void OnClosePressed();
    void OnEmailPressed();
    void OnRestorePurchases();
    void OnPrivacyPolicyPressed();
    void OnSubscriptionLinkPressed();

private:
    void OnStart() override;
    static void Show(ZRCore::UI::UIAnimator* toggle, bool on, bool slide);

    Engine::Ref<Engine::GameObject> m_restorePurchasesButton;
    Engine::Ref<ZRCore::UI::UIAnimator> m_soundToggle;
    Engine::Ref<ZRCore::UI::UIAnimator> m_musicToggle;
    Engine::Ref<Engine::GameObject> m_hapticToggleGroup;
    Engine::Ref<ZRCore::UI::UIAnimator> m_hapticToggle;
    Engine::Ref<Engine::GameObject> m_privacyPolicyButton;
    Engine::Ref<Engine::GameObject> m_subscriptionLink;
    Engine::Ref<Engine::Text> m_versionText;
};

/// Opens the settings pop-up.
class SettingsButton final : public Engine::Component {
public:
    static void Describe(Engine::Schema<SettingsButton>& schema);
    void OnPress();
};

/// Shows one bank balance with a rolling count, tally sounds and light haptics.
class CoinWidget final : public Engine::Component {
public:
    static void Describe(Engine::Schema<CoinWidget>& schema);
    void SetValue(std::int64_t newValue, bool animate);
    void SetCurrencyID(const std::string& currencyID);
    std::int64_t GetShownValue() const { return m_followValue; }
    std::string GetFormattedMoneyText() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void HandleMoneyChanged(std::int64_t total, const std::string& currency, std::int64_t diff);
    void ReadBalance();
    void SetMoney();

    std::string m_currencyID;
    Engine::Ref<Engine::Text> m_currentMoney;
    std::string m_currencyPrefix;
    std::string m_currencySuffix;
    int m_valueInterpSpeed = 4;
    float m_valueDelay = 0.03f;
    bool m_hapticsEnabled = false;
    float m_timeBetweenHaptics = 0.2f;
    int m_hapticType = 1;
    bool m_localised = false;
    std::int64_t m_value = 0;
    std::int64_t m_followValue = 0;
    float m_delayTimer = 0;
    float m_hapticTimer = 0;
    bool m_audioPlayed = false;
};

/// "{0:N0}"-style formatting of a whole amount: groups of three digits.
std::string FormatMoney(const std::string& format, std::int64_t value);

} // namespace ZRUserInterface
