/*
 * Runs the settings pop-up, the button that opens it and a widget that counts a money balance up
 * or down. The pop-up sets its controls from the service sections in OnStart; after that its
 * handlers act on presses, looking each section up at the time because it may be null. The widget
 * keeps the real balance apart from the shown value: money events change the first, and OnUpdate
 * moves the second after it in steps.
 */
#include "services/widgets/settings_pop_up.h"

#include "core/facade/audio_access.h"
#include "core/facade/core_access.h"
#include "core/facade/game_settings_access.h"
#include "core/facade/gdpr_access.h"
#include "core/facade/haptics_access.h"
#include "core/facade/morva_market_access.h"
#include "core/facade/umbrella.h"
#include "core/utils/application.h"
#include "core/utils/text_encoding.h"
#include "engine/net/network.h"
#include "engine/scene/field_readers.h"
#include "engine/time/time.h"
#include "engine/ui/text.h"
#include "services/audio/audio_manager.h"
#include "services/gamecore/bank.h"
#include "services/gamecore/game_core_events.h"
#include "services/haptics/haptics_manager.h"
#include "services/localisation/text_manager.h"
#include "services/ui/ui_animator.h"
#include "settings/game_settings.h"

#include <fmt/format.h>

namespace ZRUserInterface {

using ZRCore::Umbrella;
using ZRCore::UI::UIAnimator;
using ZRLocalisation::Localisation::TextManager;

using ZRCore::Utils::TextEncoding::PercentEncode;

namespace {

// Replaces every "{0}" and returns a pattern without one unchanged. The search goes on behind the
// inserted value, so a value that itself contains "{0}" is not expanded again and the loop ends.
std::string FormatWith(const std::string& pattern, const std::string& value)
{
    std::string out = pattern;
    for (std::size_t at = out.find("{0}"); at != std::string::npos; at = out.find("{0}", at + value.size())) {
        out.replace(at, 3, value);
    }
    return out;
}

} // namespace

std::string FormatMoney(const std::string& format, std::int64_t value)
{
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Commas go in from the right, so earlier positions stay valid: 1234567 gets one at 4
    // (1234,567), then at 1 (1,234,567). Stopping at 0 keeps 123 from becoming ",123".
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<std::size_t>(at), ",");
    }
    // The sign is added after the grouping; counted as a digit it would turn -123 into "-,123".
    if (value < 0) {
        digits = "-" + digits;
    }
    // A format without the placeholder would lose the amount, so the bare number is shown instead.
    return FormatWith(format.find("{0}") != std::string::npos ? format : "{0}", digits);
}

void SettingsPopUp::Describe(Engine::Schema<SettingsPopUp>& schema)
{
    schema.Field("m_restorePurchasesButton", &SettingsPopUp::m_restorePurchasesButton)
        .Field("m_soundToggle", &SettingsPopUp::m_soundToggle)
        .Field("m_musicToggle", &SettingsPopUp::m_musicToggle)
        .Field("m_hapticToggleGroup", &SettingsPopUp::m_hapticToggleGroup)
        .Field("m_hapticToggle", &SettingsPopUp::m_hapticToggle)
        .Field("m_privacyPolicyButton", &SettingsPopUp::m_privacyPolicyButton)
        .Field("m_subscriptionLink", &SettingsPopUp::m_subscriptionLink)
        .Field("m_versionText", &SettingsPopUp::m_versionText)
        .Handler("OnSoundTogglePressed", &SettingsPopUp::OnSoundTogglePressed)
        .Handler("OnMusicTogglePressed", &SettingsPopUp::OnMusicTogglePressed)
        .Handler("OnHapticTogglePressed", &SettingsPopUp::OnHapticTogglePressed)
        .Handler("OnClosePressed", &SettingsPopUp::OnClosePressed)
        .Handler("OnEmailPressed", &SettingsPopUp::OnEmailPressed)
        .Handler("OnRestorePurchases", &SettingsPopUp::OnRestorePurchases)
        .Handler("OnPrivacyPolicyPressed", &SettingsPopUp::OnPrivacyPolicyPressed)
        .Handler("OnSubscriptionLinkPressed", &SettingsPopUp::OnSubscriptionLinkPressed);
}

// OnStart passes `slide` as false to set the switch to its state directly; the press handlers pass
// true to show it moving. A missing toggle is skipped.
void SettingsPopUp::Show(UIAnimator* toggle, bool on, bool slide)
{
    if (toggle != nullptr) {
        toggle->PlayAnimation(slide ? (on ? ANIM_SLIDEON : ANIM_SLIDEOFF) : (on ? ANIM_ON : ANIM_OFF));
    }
}

void SettingsPopUp::OnStart()
{
    if (m_restorePurchasesButton) {
        m_restorePurchasesButton->SetActive(true);
    }
    // A switch that the remote settings turn off is not offered to the player.
    const std::shared_ptr<const ZRGameSettings::GameSettings> view = ZRCore::GameSettingsAccess::Current();
    // Missing settings, or settings without an audio part, count as enabled, so a switch
    // disappears only when the remote value says so.
    const bool remoteSFX = !view || !view->Audio || view->Audio->EnableSFX;
    const bool remoteMusic = !view || !view->Audio || view->Audio->EnableMusic;
    if (m_soundToggle) {
        m_soundToggle->GetGameObject().SetActive(remoteSFX);
    }
    if (m_musicToggle) {
        m_musicToggle->GetGameObject().SetActive(remoteMusic);
    }
    if (ZRCore::AudioAccess* audio = Umbrella::Audio()) {
        // A hidden switch is given no state: PlayAnimation refuses an inactive object and logs an
        // error.
        if (remoteSFX) {
            Show(m_soundToggle.Get(), audio->GetSFXEnabled(), false);
        }
        if (remoteMusic) {
            Show(m_musicToggle.Get(), audio->GetMusicEnabled(), false);
        }
    }
    ZRCore::HapticsAccess* haptics = Umbrella::Haptics();
    // Must come before the check below, which asks whether the toggle is active together with its
    // parents.
    if (m_hapticToggleGroup) {
        m_hapticToggleGroup->SetActive(haptics != nullptr && haptics->GetSupported());
    }
    if (haptics != nullptr && m_hapticToggle && m_hapticToggle->GetGameObject().IsActiveInHierarchy()) {
        Show(m_hapticToggle.Get(), haptics->GetEnabled(), false);
    }
    // Where the consent rules apply the button manages consent rather than opening the policy, and says so.
    ZRCore::GDPRAccess* gdpr = Umbrella::GDPR();
    Engine::Text* privacyLabel =
        m_privacyPolicyButton ? m_privacyPolicyButton->GetComponentInChildren<Engine::Text>() : nullptr;
    if (gdpr != nullptr && privacyLabel != nullptr) {
        // An empty text keeps the label the template came with.
        if (const std::string text = gdpr->GetPrivacyButtonText(); !text.empty()) {
            privacyLabel->SetText(text);
        }
    }
    if (m_subscriptionLink) {
        ZRCore::CoreAccess* core = Umbrella::Core();
        // Shown to current subscribers only; without a core section the link is hidden.
        m_subscriptionLink->SetActive(core != nullptr && core->GetSubscriptionsEnabled() && core->GetSubscribed());
    }
    // Support asks which build a player runs; the foot of the pop-up tells them.
    if (m_versionText) {
        m_versionText->SetText(TextManager::Localise("Generic.GameName") + " " +
                               ZRCore::Utils::Application::GetApplicationVersion());
    }
    PlayButtonSound("ButtonPositive");
}

void SettingsPopUp::OnSoundTogglePressed()
{
    if (ZRCore::AudioAccess* audio = Umbrella::Audio()) {
        audio->SetSFXEnabled(!audio->GetSFXEnabled());
        // The state is read back after the change, so the switch and the sound follow what the
        // manager now holds rather than what was asked of it.
        Show(m_soundToggle.Get(), audio->GetSFXEnabled(), true);
        PlayButtonSound(audio->GetSFXEnabled() ? "ButtonPositive" : "ButtonNegative");
    }
}

void SettingsPopUp::OnMusicTogglePressed()
{
    if (ZRCore::AudioAccess* audio = Umbrella::Audio()) {
        audio->SetMusicEnabled(!audio->GetMusicEnabled());
        Show(m_musicToggle.Get(), audio->GetMusicEnabled(), true);
        PlayButtonSound(audio->GetMusicEnabled() ? "ButtonPositive" : "ButtonNegative");
    }
}

void SettingsPopUp::OnHapticTogglePressed()
{
    // Reading back matters here too: a section without a manager keeps answering false, and the
    // switch then shows off.
    if (ZRCore::HapticsAccess* haptics = Umbrella::Haptics()) {
        haptics->SetEnabled(!haptics->GetEnabled());
        Show(m_hapticToggle.Get(), haptics->GetEnabled(), true);
        PlayButtonSound(haptics->GetEnabled() ? "ButtonPositive" : "ButtonNegative");
    }
}

void SettingsPopUp::OnClosePressed()
{
    Close(true);
    PlayButtonSound("ButtonNegative");
}

void SettingsPopUp::OnEmailPressed()
{
    const bool reachable = Engine::Network::IsReachable();
    ZRCore::CoreAccess* core = Umbrella::Core();
    if (reachable) {
        const std::string recipient = TextManager::Localise("SettingsScreen.EmailRecipient");
        const std::string subject =
            FormatWith(TextManager::Localise("SettingsScreen.EmailSubject"), TextManager::Localise("Generic.GameName"));
        // The player's ID goes into the body for support; without a core section its place is left
        // empty.
        const std::string body =
            FormatWith(TextManager::Localise("SettingsScreen.EmailBody"), core != nullptr ? core->GetPlayerID() : "");
        // Subject and body are encoded because they sit in a query: a plain "&" in the game's name
        // would end the subject and begin another field.
        const std::string link =
            "mailto:" + recipient + "?subject=" + PercentEncode(subject) + "&body=" + PercentEncode(body);
        ZRCore::OpenLink(link, recipient);
    } else if (core != nullptr) {
        core->ShowPopUpInfo({});
    }
    PlayButtonSound(reachable ? "ButtonPositive" : "ButtonNegative");
}

void SettingsPopUp::OnRestorePurchases()
{
    ZRCore::CoreAccess* core = Umbrella::Core();
    if (core == nullptr) {
        return;
    }
    // The check comes before the restore, so an offline press shows the information pop-up and
    // asks nothing of the store.
    if (!Engine::Network::IsReachable()) {
        core->ShowPopUpInfo({});
        return;
    }
    core->RestorePurchases({});
    // This store hands back what the player owns every time it starts, so a restore finds nothing new and reports
    // nothing; say so rather than leave the press unanswered.
    core->ShowPopUpInfo(nullptr, TextManager::Localise("PopUpLink.RestoreNotNeeded"));
    PlayButtonSound("ButtonPositive");
}

void SettingsPopUp::OnPrivacyPolicyPressed()
{
    // The consent service owns the privacy page and the consent form; without it there is nothing to open.
    if (ZRCore::GDPRAccess* gdpr = Umbrella::GDPR()) {
        gdpr->OnPrivacyButtonClicked();
    }
    PlayButtonSound("ButtonPositive");
}

void SettingsPopUp::OnSubscriptionLinkPressed()
{
    // Read once, so that the action taken and the sound at the end agree even if the connection
    // changes in between.
    const bool reachable = Engine::Network::IsReachable();
    if (!reachable) {
        if (ZRCore::CoreAccess* core = Umbrella::Core()) {
            core->ShowPopUpInfo({});
        }
    } else if (ZRCore::MorvaMarketAccess* market = Umbrella::MorvaMarket()) {
        market->OpenAppSubscriptions();
    }
    PlayButtonSound(reachable ? "ButtonPositive" : "ButtonNegative");
}

void SettingsButton::Describe(Engine::Schema<SettingsButton>& schema)
{
    schema.Handler("OnPress", &SettingsButton::OnPress);
}

void SettingsButton::OnPress()
{
    // The returned pointer is not kept and the callback is empty: the pop-up closes itself and
    // nothing here waits for that.
    ZRCore::UI::PopUpBase::ShowPopup<SettingsPopUp>(SettingsPopUp::PATH, {});
}

void CoinWidget::Describe(Engine::Schema<CoinWidget>& schema)
{
    schema.Field("m_currencyID", &CoinWidget::m_currencyID)
        .Field("m_currentMoney", &CoinWidget::m_currentMoney)
        .Field("m_currencyPrefix", &CoinWidget::m_currencyPrefix)
        .Field("m_currencySuffix", &CoinWidget::m_currencySuffix)
        .Field("m_valueInterpSpeed", &CoinWidget::m_valueInterpSpeed)
        .Field("m_valueDelay", &CoinWidget::m_valueDelay)
        .Field("m_hapticsEnabled", &CoinWidget::m_hapticsEnabled)
        .Field("m_timeBetweenHaptics", &CoinWidget::m_timeBetweenHaptics)
        .Field("m_hapticType", &CoinWidget::m_hapticType)
        .Field("m_localised", &CoinWidget::m_localised);
}

void CoinWidget::OnCreate()
{
    Listen(ZRGameCore::Events::GameCoreEvents::MoneyValueChanged, &CoinWidget::HandleMoneyChanged);
}

void CoinWidget::OnEnable()
{
    // The value is a divisor in OnUpdate. Anything below 2 becomes 1, which closes the whole gap
    // in one step and rules out dividing by zero or stepping away from the balance.
    if (m_valueInterpSpeed < 2) {
        m_valueInterpSpeed = 1;
    }
    ReadBalance();
}

void CoinWidget::ReadBalance()
{
    ZRGameCore::Bank::BaseBank* bank = ZRGameCore::GameCoreAccess::CurrentBank();
    // Both values are set together, so the balance appears at once without counting. Without a
    // bank it reads 0.
    m_value = m_followValue = bank != nullptr ? bank->FetchCurrentMoney(m_currencyID) : 0;
    SetMoney();
}

void CoinWidget::SetCurrencyID(const std::string& currencyID)
{
    m_currencyID = currencyID;
    // The new currency's balance replaces the old one directly; counting between two currencies
    // would mean nothing.
    ReadBalance();
}

// `total` is the new balance, not the change; the last argument is unused. Changes in other
// currencies are ignored.
void CoinWidget::HandleMoneyChanged(std::int64_t total, const std::string& currency, std::int64_t)
{
    if (currency != m_currencyID) {
        return;
    }
    SetValue(total, true);
}

void CoinWidget::SetValue(std::int64_t newValue, bool animate)
{
    if (animate) {
        if (newValue != m_value) {
            // A new target during a count first completes the old one: with 40 shown on the way to
            // 100, a change to 150 goes on from 100. A repeated total leaves the running count
            // alone.
            m_followValue = m_value;
        }
        m_value = newValue;
    } else {
        m_value = m_followValue = newValue;
    }
    SetMoney();
}

void CoinWidget::OnUpdate()
{
    ZRCore::AudioAccess* audio = Umbrella::Audio();
    if (m_followValue == m_value) {
        // The flag marks a running tally, so the channel is stopped once, on arrival. Stopping it
        // on every idle frame would cut off other sounds that use the effects channel.
        if (m_audioPlayed) {
            m_audioPlayed = false;
            if (audio != nullptr) {
                audio->Stop(ZRAudio::AudioManager::CHANNEL_SFX);
            }
        }
        return;
    }
    m_delayTimer += Engine::Time::GetDeltaTime();
    // The delay applies before every step, as the timer restarts each time: with a delay of 0.1
    // and frames of 0.04 the value moves on the third frame. With 0 it moves every frame.
    if (m_delayTimer < m_valueDelay) {
        return;
    }
    m_delayTimer = 0;
    // The sound starts once per count, and the direction of the first step picks the clip.
    if (!m_audioPlayed) {
        m_audioPlayed = true;
        if (audio != nullptr) {
            const auto& clip =
                audio->AudioSoundList().Get(m_followValue < m_value ? "CoinWidgetTallyUp" : "CoinWidgetTallyDown");
            audio->PlaySFX(clip, 0, true, false, {}, ZRAudio::AudioManager::CHANNEL_SFX, 1);
        }
    }
    // Each step is a share of what is left, so the count slows down: with 100 to go and a speed of
    // 10 it moves 10, then 9, then 8. A gap below the speed divides to 0; moving by 1 instead
    // brings the value exactly to its target.
    std::int64_t step = (m_value - m_followValue) / m_valueInterpSpeed;
    if (step == 0) {
        step = m_value > m_followValue ? 1 : -1;
    }
    m_followValue += step;
    if (m_hapticsEnabled) {
        // Advances only on frames that take a step, so a value waiting out its delay does not
        // vibrate.
        m_hapticTimer += Engine::Time::GetDeltaTime();
        if (m_hapticTimer >= m_timeBetweenHaptics) {
            if (ZRCore::HapticsAccess* haptics = Umbrella::Haptics()) {
                haptics->Trigger(static_cast<ZRCore::HapticsAccess::HapticType>(m_hapticType));
            }
            // Subtracted rather than zeroed to keep the surplus: 0.12 against an interval of 0.1
            // leaves 0.02 for the next one.
            m_hapticTimer -= m_timeBetweenHaptics;
        }
    }
    SetMoney();
}

// Formats the shown value, not the real balance. The localised form groups the digits, 1,234,567;
// the other puts 1234567 plainly between prefix and suffix.
std::string CoinWidget::GetFormattedMoneyText() const
{
    if (m_localised) {
        return FormatMoney(TextManager::Localise("Generic.MoneyFormat"), m_followValue);
    }
    return m_currencyPrefix + std::to_string(m_followValue) + m_currencySuffix;
}

void CoinWidget::SetMoney()
{
    // The label is optional; without it the values still advance, with their sound and haptics.
    if (m_currentMoney) {
        m_currentMoney->SetText(GetFormattedMoneyText());
    }
}

} // namespace ZRUserInterface
