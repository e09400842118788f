/*
 * Runs the overlays around adverts and makes them from templates. The ad-break pop-up reads its
 * settings on creation, works out two coin rewards when initialised, and then lets either a button
 * or a timer decide; a single gate makes sure that only the first of them takes effect. The
 * blocker repeats attempts at a rewarded video through its delegate until its time is up, driven
 * by frame updates and by the reported outcomes. The clear pop-up allows one open instance,
 * tracked by a reference shared within the file. The opening functions at the end return null when
 * a template is missing or lacks its component.
 */
#include "monetisation/providers/ad_pop_ups.h"

#include "core/facade/ads_access.h"
#include "core/facade/audio_access.h"
#include "core/facade/core_access.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "engine/math/scalar.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "monetisation/ads/ad_events.h"
#include "monetisation/ads/ad_settings.h"
#include "services/audio/audio_manager.h"
#include "services/gamecore/bank.h"
#include "services/localisation/text_manager.h"

#include <fmt/format.h>

#include <algorithm>

namespace ZRAds::UI {

namespace {

using ZRCore::Debugging::Debugger;

void Log(const std::string& line)
{
    Debugger::Log(line, ZRCore::Debugging::Debugger::Systems::ADS);
}

// The clear pop-up now open, if there is one. Its OnCreate sets it, and both closing and
// destruction reset it.
Engine::Ref<ClearInterstitialPopUp> s_thisPopup;

/// The sound every pop-up closes with; nothing without an audio section.
void PlayCloseSound()
{
    if (ZRCore::AudioAccess* audio = ZRCore::Umbrella::Audio()) {
        audio->PlaySFX(audio->AudioSoundList().Get("ButtonNegative"), 0, true, false, {},
                       ZRAudio::AudioManager::CHANNEL_SFX, 1);
    }
}

// A label that is not bound or has gone is skipped, so templates may leave out texts.
void Write(const Engine::Ref<Engine::Text>& label, const std::string& text)
{
    if (Engine::Text* target = label.Get()) {
        target->SetText(text);
    }
}

// Returns 0 to 15, or -1 for a character that is no hexadecimal digit; 'b' and 'B' both give 11.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

/// An HTML colour: "#RGB", "#RRGGBB", "#RGBA" or "#RRGGBBAA".
std::optional<Engine::Color> ParseHtmlColour(const std::string& text)
{
    // For an empty string this unsigned subtraction wraps to a huge number. The empty test below
    // comes first in the condition, so text[0] is not read in that case.
    const std::size_t digits = text.size() - 1;
    if (text.empty() || text[0] != '#' || (digits != 3 && digits != 4 && digits != 6 && digits != 8)) {
        return std::nullopt;
    }
    const bool shortForm = digits <= 4;
    // Starting at 1 makes the colour opaque when the text carries no alpha digits.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t channel = 0; channel < (digits == 3 || digits == 6 ? 3u : 4u); ++channel) {
        int value = 0;
        if (shortForm) {
            const int digit = HexDigit(text[1 + channel]);
            // Multiplying by 17 doubles the digit, as the short form means: F becomes 15 * 17 =
            // 255, and 8 becomes 136, the same as 88. So "#8F0" gives about 0.53, 1 and 0.
            value = digit * 17;
            if (digit < 0) {
                return std::nullopt;
            }
        } else {
            // Each channel takes two characters after the '#': channel 1 reads positions 3 and 4.
            // In "#336699" that is 66, or 6 * 16 + 6 = 102, which becomes 0.4.
            const int high = HexDigit(text[1 + channel * 2]);
            const int low = HexDigit(text[2 + channel * 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            value = high * 16 + low;
        }
        channels[channel] = static_cast<float>(value) / 255.0f;
    }
    return Engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace

// The ad-break pop-up.

void AdBreakPopup::Describe(Engine::Schema<AdBreakPopup>& schema)
{
    // Names are matched as strings, so a renamed field or handler needs its string checked against
    // whatever refers to it.
    schema.Field("m_rewardButton", &AdBreakPopup::m_rewardButton)
        .Field("m_noThanksButton", &AdBreakPopup::m_noThanksButton)
        .Field("m_interstitialRewardCoinDisplayUI", &AdBreakPopup::m_interstitialRewardCoinDisplayUI)
        .Field("m_collectButton", &AdBreakPopup::m_collectButton)
        .Field("m_interstitialRewardText", &AdBreakPopup::m_interstitialRewardText)
        .Field("m_rvRewardText", &AdBreakPopup::m_rvRewardText)
        .Field("m_noThanksRewardText", &AdBreakPopup::m_noThanksRewardText)
        .Field("m_collectButtonText", &AdBreakPopup::m_collectButtonText)
        .Field("m_adBreakPopUpBackgroundImage", &AdBreakPopup::m_adBreakPopUpBackgroundImage)
        .Handler("OnCollectButtonPressed", &AdBreakPopup::OnCollectButtonPressed)
        .Handler("OnNoThanksButtonPressed", &AdBreakPopup::OnNoThanksButtonPressed)
        .Handler("OnRewardAdButtonPressed", &AdBreakPopup::OnRewardAdButtonPressed);
}

// Settings are read here because Initialize already depends on them to choose between buttons and
// autoplay.
void AdBreakPopup::OnCreate()
{
    ReadSettings();
}

void AdBreakPopup::ReadSettings()
{
    const std::shared_ptr<const Ads::AdSettingsView> view = Ads::AdSettingsSource::Current();
    if (!view || !view->adSettings || !view->adSettings->adBreakPopupSettings) {
        return; // every switch off: autoplay at once, no reward
    }
    const Ads::AdBreakPopupSettings& settings = *view->adSettings->adBreakPopupSettings;
    m_enableRVOption = settings.enableRVOption;
    m_isCollectButtonEnabled = settings.enableCollectButton;
    m_noRewardOffered = settings.noRewardOffered;
    m_minRewardAmountInt = settings.minRewardAmountInt;
    m_minRewardAmountRV = settings.minRewardAmountRV;
    m_backgroundTransparency = settings.backgroundTransparency;
    m_rewardPercentageInt = settings.rewardPercentageInt;
    m_rewardPercentageRV = settings.rewardPercentageRV;
    m_backgroundColorHexCode = settings.backgroundColorHexCode;
    m_autoplayIntAfterMs = settings.autoplayIntAfterMs;
    m_delayUntilNoThanksMs = settings.delayUntilNoThanksMs;
    // A rewarded option with nothing to win would leave the player no way on: it counts as off.
    if (m_noRewardOffered) {
        // Everything after this relies on the two switches not being on together, including the
        // autoplay test in Initialize, which looks only at the collect and video switches.
        m_enableRVOption = false;
    }
}

// Takes a percentage of the money and rounds it to a multiple of ten. 5 percent of 1234 is 61.7,
// or 6.17 tens, which gives 60. Ties go to the even number: 5 percent of 500 is 2.5 tens and gives
// 20, while 5 percent of 700 is 3.5 tens and gives 40.
float AdBreakPopup::RewardFor(float percentage, std::int64_t money)
{
    const float tenths = percentage * static_cast<float>(money) / 100.0f / 10.0f;
    return static_cast<float>(Engine::RoundToEven(static_cast<double>(tenths))) * 10.0f;
}

// Sets both amounts that are later paid, so it must run before any button or timer can settle the
// pop-up. The configured minimum is applied after rounding: 5 percent of 1000 is 50, and a minimum
// of 100 raises it to 100. The minimum itself is not rounded.
void AdBreakPopup::ComputeEarnings()
{
    if (m_noRewardOffered) {
        HideCoinRewardDisplay();
        return;
    }
    ZRGameCore::Bank::BaseBank* bank = ZRGameCore::GameCoreAccess::CurrentBank();
    // Without a bank the balance counts as zero, so the percentage gives nothing and the minimum
    // amounts are what remains.
    const std::int64_t money = bank != nullptr ? bank->FetchCurrentMoney("") : 0;
    Log("[ad_break_popup] Current money :" + std::to_string(money));
    m_moneyEarnedInt = RewardFor(m_rewardPercentageInt, money);
    m_moneyEarnedRV = std::max(RewardFor(m_rewardPercentageRV, money), static_cast<float>(m_minRewardAmountRV));
    m_moneyEarnedInt = std::max(m_moneyEarnedInt, static_cast<float>(m_minRewardAmountInt));
    if (m_enableRVOption) {
        Write(m_rvRewardText, fmt::format("{}", m_moneyEarnedRV));
        Write(m_noThanksRewardText, fmt::format("{}", m_moneyEarnedInt));
    }
    Write(m_interstitialRewardText, fmt::format("{}", m_moneyEarnedInt));
}

void AdBreakPopup::HideCoinRewardDisplay()
{
    Engine::GameObject* display = m_interstitialRewardCoinDisplayUI.Get();
    // The active test also keeps the panel from shrinking a second time when this is called again.
    if (display == nullptr || !display->IsActiveSelf()) {
        return;
    }
    display->SetActive(false);
    // The buttons stand at the panel's foot: the panel closes up over the display's room, so that they come up
    // under the text instead of leaving a hole where the coins were.
    const auto* own = display->GetComponent<Engine::RectTransform>();
    auto* panel =
        display->GetParent() != nullptr ? display->GetParent()->GetComponent<Engine::RectTransform>() : nullptr;
    if (own != nullptr && panel != nullptr) {
        panel->SetSizeDelta(panel->GetSizeDelta() - Engine::Vec2(0, own->GetSizeDelta().y));
    }
}

void AdBreakPopup::ApplyBackground()
{
    const std::optional<Engine::Color> colour = ParseHtmlColour("#" + m_backgroundColorHexCode);
    if (Engine::UiImage* background = m_adBreakPopUpBackgroundImage.Get(); background != nullptr && colour) {
        // The setting works as a percentage of opacity: 80 gives an alpha of 0.8, and 0 makes the
        // background invisible. It replaces any alpha in the colour code. An unreadable code
        // leaves the template's colour alone.
        background->SetColor(colour->WithAlpha(static_cast<float>(m_backgroundTransparency) / 100.0f));
    }
}

// Expects OnCreate to have read the settings. It ends in one of three layouts: no buttons and a
// timed interstitial, a video button with a delayed refusal, or the collect button alone. The
// handlers are stored first, because the timer and the buttons use them.
void AdBreakPopup::Initialize(std::function<void()> showInterstitial, std::function<void()> rewardChosen)
{
    m_interstitialAdShowHandler = std::move(showInterstitial);
    m_rewardAdCallback = std::move(rewardChosen);
    ApplyBackground();
    ComputeEarnings();
    Log("[ad_break_popup] Showing Ad break Popup");
    // With neither choice on offer the player has nothing to press, so the pop-up must move on by
    // itself.
    if (!m_isCollectButtonEnabled && !m_enableRVOption) {
        Engine::SetActive(m_collectButton, false);
        Engine::SetActive(m_rewardButton, false);
        Engine::SetActive(m_noThanksButton, false);
        StartTask(ArmAutoplayAtEndOfFrame());
        return;
    }
    // The video option takes precedence: with both switches on, the collect button stays hidden.
    Engine::SetActive(m_collectButton, m_isCollectButtonEnabled && !m_enableRVOption);
    Write(m_collectButtonText,
          ZRLocalisation::Localisation::TextManager::Localise(m_noRewardOffered ? TEXT_CONTINUE : TEXT_COLLECT));
    if (m_enableRVOption && !m_noRewardOffered) {
        HideCoinRewardDisplay();
        Engine::SetActive(m_rewardButton, true);
        Engine::SetActive(m_noThanksButton, false);
        // A second call does not restart a delay that is already running. The refusal button
        // appears after the configured milliseconds, so 2500 means 2.5 seconds.
        if (!m_noThanksDelayWait.IsRunning()) {
            Engine::Ref<AdBreakPopup> self(this);
            m_noThanksDelayWait = Ads::AfterRealSeconds(static_cast<double>(m_delayUntilNoThanksMs) / 1000.0, [self] {
                // The pop-up may be gone or already decided when the delay ends. Showing the
                // button then would offer a choice that no longer counts.
                if (AdBreakPopup* popUp = self.Get(); popUp != nullptr && !popUp->m_settled) {
                    Engine::SetActive(popUp->m_noThanksButton, true);
                }
            });
        }
    } else {
        Engine::SetActive(m_rewardButton, false);
        Engine::SetActive(m_noThanksButton, false);
    }
}

// Waits for the frame to end before the autoplay delay starts, so the delay counts from a moment
// when the pop-up has been drawn, even if it is zero.
Engine::Task AdBreakPopup::ArmAutoplayAtEndOfFrame()
{
    Log("[ad_break_popup] Waiting for End of frame to show interstitial");
    auto endOfFrame = Engine::EndOfFrame();
    co_await endOfFrame;
    Log("[ad_break_popup] Ad break popup is fully visible, now we can show interstitial");
    StartAutoplay();
}

void AdBreakPopup::StartAutoplay()
{
    // Stopping an earlier wait first leaves a single timer that can trigger the interstitial.
    m_showIntWait.Stop();
    Engine::Ref<AdBreakPopup> self(this);
    m_showIntWait = Ads::AfterRealSeconds(static_cast<double>(m_autoplayIntAfterMs) / 1000.0, [self] {
        // Settle is asked last and only for a living pop-up, since it changes state. If a decision
        // was already made, the timer does nothing.
        if (AdBreakPopup* popUp = self.Get(); popUp != nullptr && popUp->Settle()) {
            popUp->ShowInterstitial();
            popUp->PayReward();
        }
    });
}

// The gate for each decision: the first caller gets true, later ones get false, and so does a
// pop-up that is closing. This is what keeps a double press, or a press together with the timer,
// from paying twice. New ways to end the ad break must go through it too.
bool AdBreakPopup::Settle()
{
    if (m_settled || m_closing) {
        return false;
    }
    m_settled = true;
    m_showIntWait.Stop();
    m_noThanksDelayWait.Stop();
    HideButtons();
    return true;
}

// The buttons stay visible and only stop reacting to presses.
void AdBreakPopup::HideButtons()
{
    for (Engine::Ref<Engine::GameObject>* button : {&m_collectButton, &m_rewardButton, &m_noThanksButton}) {
        if (Engine::GameObject* object = button->Get()) {
            if (auto* control = object->GetComponent<Engine::Button>()) {
                control->SetInteractable(false);
            }
        }
    }
}

void AdBreakPopup::ShowInterstitial()
{
    if (m_interstitialAdShowHandler) {
        // The handler is moved out and cleared before it runs, so it runs at most once even if the
        // call leads back here.
        std::function<void()> show = std::move(m_interstitialAdShowHandler);
        m_interstitialAdShowHandler = nullptr;
        show();
    }
}

void AdBreakPopup::OnCollectButtonPressed()
{
    if (Settle()) {
        ShowInterstitial();
        PayReward();
    }
}

void AdBreakPopup::OnNoThanksButtonPressed()
{
    if (Settle()) {
        // This must come before PayReward, which chooses between the two amounts by this switch.
        m_enableRVOption = false; // declining the video earns the interstitial's amount
        ShowInterstitial();
        PayReward();
    }
}

void AdBreakPopup::OnRewardAdButtonPressed()
{
    if (!Settle()) {
        return;
    }
    ZRCore::AdsAccess* ads = ZRCore::Umbrella::Ads();
    // The amount and the callback are copied now because the video's answer may come after the
    // pop-up has been destroyed. The fraction is cut off in the conversion to a whole number.
    const auto amount = static_cast<std::int64_t>(m_noRewardOffered ? 0.0f : m_moneyEarnedRV);
    Engine::Ref<AdBreakPopup> self(this);
    std::function<void()> rewardChosen = m_rewardAdCallback;
    auto answer = [self, amount, rewardChosen](Ads::VideoResult result) {
        HandleRewardResult(self, amount, result);
        if (rewardChosen) {
            rewardChosen(); // ends the interstitial request, also when the pop-up is gone
        }
    };
    if (ads == nullptr) {
        // Missing ad access takes the same route as a failed video, so the player gets the
        // message, the pop-up closes and the callback still runs.
        answer(Ads::VideoResult::Failed);
        return;
    }
    ads->ShowRewardAd(AD_BREAK_RV_LOCATION, std::move(answer));
}

// Takes the pop-up as a reference that may have become empty, and works without it except for
// closing. Only a finished video pays; failures show a message, and a skipped video does neither.
// In each case a pop-up that still exists is closed.
void AdBreakPopup::HandleRewardResult(Engine::Ref<AdBreakPopup> self, std::int64_t rvAmount, Ads::VideoResult result)
{
    ZRCore::CoreAccess* core = ZRCore::Umbrella::Core();
    switch (result) {
    case Ads::VideoResult::Failed:
        if (core != nullptr) {
            core->ShowPopUpInfo(nullptr,
                                ZRLocalisation::Localisation::TextManager::Localise("PopupNoConnection.NoAdToShow"));
        }
        break;
    case Ads::VideoResult::FailedNoInternet:
        if (core != nullptr) {
            core->ShowPopUpInfo(nullptr);
        }
        break;
    case Ads::VideoResult::Finished:
        // The video was watched: it pays even when the pop-up has gone meanwhile.
        Log(fmt::format("[ad_break_popup] Reward earned : {0}", rvAmount));
        Ads::AdEvents::SendAdBreakFinished(rvAmount);
        Pay(rvAmount);
        break;
    case Ads::VideoResult::Skipped:
        break;
    }
    if (AdBreakPopup* popUp = self.Get()) {
        // The caller holds its own copy of this callback and runs it afterwards, so clearing the
        // member does not lose the call.
        popUp->m_rewardAdCallback = nullptr;
        popUp->Close();
    }
}

// Used by the timer and by the collect and refusal buttons, while a watched video pays through
// HandleRewardResult. The event carries the same whole amount that goes to the bank.
void AdBreakPopup::PayReward()
{
    if (m_noRewardOffered) {
        return;
    }
    const auto amount = static_cast<std::int64_t>(m_enableRVOption ? m_moneyEarnedRV : m_moneyEarnedInt);
    Log(fmt::format("[ad_break_popup] Reward earned : {0}", amount));
    Ads::AdEvents::SendAdBreakFinished(amount);
    Pay(amount);
}

void AdBreakPopup::Pay(std::int64_t amount)
{
    if (ZRGameCore::Bank::BaseBank* bank = ZRGameCore::GameCoreAccess::CurrentBank()) {
        bank->AddMoney(amount, REWARD_EARNED_CONTEXT, "collect", "");
    } else {
        Debugger::Error("AdBreakPopup: no bank to pay " + std::to_string(amount) + " into");
    }
}

// Can be called repeatedly; only the first call has an effect. The closing flag is set before
// anything else, so a closed handler that calls Close again returns at once.
void AdBreakPopup::Close()
{
    if (m_closing) {
        return;
    }
    m_closing = true;
    PlayCloseSound();
    m_showIntWait.Stop();
    m_noThanksDelayWait.Stop();
    Engine::GameObject::Destroy(&Component::GetGameObject());
    if (m_closed) {
        // Taking the handler out first means that it runs once and that the member is already
        // empty while it runs.
        std::function<void()> closed = std::move(m_closed);
        m_closed = nullptr;
        closed();
    }
}

// Covers destruction that did not go through Close. The closed handler is not called on that path.
void AdBreakPopup::OnDestroy()
{
    // Neither wait may act for a pop-up that is gone.
    m_noThanksDelayWait.Stop();
    m_showIntWait.Stop();
}

// The blocker.

void RewardAdBlocker::Init(Ads::RewardAdBlockerDelegate* delegate)
{
    Log("RewardAdBlocker::Init()");
    m_delegate = delegate;
}

bool RewardAdBlocker::IsFinished() const
{
    Log(fmt::format("RewardAdBlocker::IsFinished(): m_finished: {}", Debugger::FlagText(m_finished)));
    return m_finished;
}

void RewardAdBlocker::Close()
{
    Engine::GameObject::Destroy(&Component::GetGameObject());
}

// Works in two phases. Until the duration has passed it retries at each interval; then it allows
// one last attempt and waits for its outcome, with an overtime limit in case none arrives. Nothing
// is counted without settings or a delegate, or once it has finished.
void RewardAdBlocker::OnUpdate()
{
    const std::shared_ptr<const Ads::AdSettingsView> view = Ads::AdSettingsSource::Current();
    if (!view || !view->adSettings || m_delegate == nullptr || m_finished) {
        return;
    }
    const Ads::RewardAdBlockerSettings& settings = view->adSettings->rewardAdBlockerSettings;
    const double frame = Engine::Time::GetUnscaledDeltaTime();
    if (m_pendingFinish) {
        m_overtimeTimer += frame;
        // The overtime is at least one second: a setting of 500 is raised to 1000 milliseconds,
        // and 3000 stays 3 seconds.
        if (m_overtimeTimer >= std::max(1000, settings.overtimeToKill) / 1000.0) {
            Log(fmt::format("RewardAdBlocker: overtime passed, waiting: {}, pendingRetry: {}, pendingFinish: {}",
                            Debugger::FlagText(m_waitingOnShowAttemptCallback), Debugger::FlagText(m_pendingRetry),
                            Debugger::FlagText(m_pendingFinish)));
            // The flag is set before the delegate is called, because that call removes this object
            // and its members must not be touched afterwards.
            m_finished = true;
            m_delegate->KillRewardAdBlocker(); // destroys this blocker
        }
        return;
    }
    m_closeTimer += frame;
    m_pingTimer += frame;
    if (m_closeTimer >= settings.duration / 1000.0) {
        if (m_waitingOnShowAttemptCallback) {
            // An attempt is still open, so it becomes the last one, and the retry queued behind it
            // is dropped.
            m_pendingRetry = false;
        } else {
            RetryShow();
        }
        m_pendingFinish = true;
    } else if (m_pingTimer >= settings.retryInterval / 1000.0) {
        if (m_waitingOnShowAttemptCallback) {
            // Attempts do not overlap: a retry that falls due during an open attempt is only
            // noted, and Outcome starts it as soon as the answer is in.
            m_pendingRetry = true;
        } else {
            RetryShow();
        }
    }
}

void RewardAdBlocker::RetryShow()
{
    Log("RewardAdBlocker::RetryShow()");
    // The state is set before the delegate is called, so an answer given during that call finds
    // the attempt marked as open. Resetting the ping timer measures the next interval from this
    // attempt.
    m_waitingOnShowAttemptCallback = true;
    m_pendingRetry = false;
    m_pingTimer = 0;
    m_delegate->RetryRewardVideo();
}

// Loading and failing are treated alike, since either one ends the open attempt. The finish is
// tested before the queued retry, so no new attempt starts once the time is up. It only sets the
// flag that IsFinished reports and does not destroy the blocker.
void RewardAdBlocker::Outcome(const char* what)
{
    Log(fmt::format("RewardAdBlocker::{}(): m_waitingOnShowAttemptCallback: {}, m_pendingRetry: {}, "
                    "m_pendingFinish: {}",
                    what, Debugger::FlagText(m_waitingOnShowAttemptCallback), Debugger::FlagText(m_pendingRetry),
                    Debugger::FlagText(m_pendingFinish)));
    m_waitingOnShowAttemptCallback = false;
    if (m_pendingFinish) {
        m_finished = true;
    } else if (m_pendingRetry && m_delegate != nullptr) {
        RetryShow();
    }
}

void RewardAdBlocker::AdLoaded()
{
    Outcome("AdLoaded");
}

void RewardAdBlocker::AdShowFailed()
{
    Outcome("AdShowFailed");
}

// The clear pop-up.

void ClearInterstitialPopUp::OnCreate()
{
    if (Engine::GameObject* okay = Component::GetGameObject().Find("Panel/Okay")) {
        if (auto* button = okay->GetComponent<Engine::Button>()) {
            Engine::Ref<ClearInterstitialPopUp> self(this);
            button->GetOnClick().AddListener([self] {
                if (ClearInterstitialPopUp* popUp = self.Get()) {
                    popUp->OnClosePressed();
                }
            });
        }
    }
    // The older pop-up is closed before this one registers. In the opposite order the shared
    // reference would already point here, and the older one could no longer be reached through it.
    if (ClearInterstitialPopUp* open = s_thisPopup.Get()) {
        open->OnClosePressed();
    }
    s_thisPopup = this;
}

void ClearInterstitialPopUp::OnClosePressed()
{
    if (m_closing) {
        return;
    }
    m_closing = true;
    PlayCloseSound();
    // Another instance may have registered meanwhile, and its entry must stay. The same test in
    // OnDestroy covers removal without a press.
    if (s_thisPopup.Get() == this) {
        s_thisPopup = nullptr;
    }
    Engine::GameObject::Destroy(&Component::GetGameObject());
    if (m_closed) {
        std::function<void()> closed = std::move(m_closed);
        m_closed = nullptr;
        closed();
    }
}

void ClearInterstitialPopUp::OnDestroy()
{
    if (s_thisPopup.Get() == this) {
        s_thisPopup = nullptr;
    }
}

void ClearInterstitialPopUp::ClosePopUp()
{
    if (ClearInterstitialPopUp* open = s_thisPopup.Get()) {
        open->OnClosePressed();
    }
}

} // namespace ZRAds::UI

namespace ZRAds::Interface {

namespace {

// Makes an object from the template, keeps it across scene changes and returns its component of
// the wanted type. An object without that component is destroyed again, so it does not stay on
// screen with nothing to control it.
template <class T>
T* Open(const std::shared_ptr<const Engine::Template>& made)
{
    if (!made) {
        return nullptr;
    }
    Engine::GameObject* object = made->Instantiate();
    object->DontDestroyOnLoad();
    T* component = object->GetComponent<T>();
    if (component == nullptr) {
        ZRCore::Debugging::Debugger::Error("An ad pop-up template lacks its pop-up component");
        Engine::GameObject::Destroy(object);
    }
    return component;
}

} // namespace

// On null the closed handler has been dropped and will not run, so the caller must go on by
// itself. The same holds for ShowAdBreakPopup.
Ads::AdPopUp* AdsInterface::ShowInterstitialClearPopUp(std::function<void()> closed)
{
    UI::ClearInterstitialPopUp* popUp = Open<UI::ClearInterstitialPopUp>(m_interstitialClearTemplate);
    if (popUp != nullptr) {
        popUp->SetClosed(std::move(closed));
    }
    return popUp;
}

Ads::AdBreakPopUp* AdsInterface::ShowAdBreakPopup(std::function<void()> closed)
{
    UI::AdBreakPopup* popUp = Open<UI::AdBreakPopup>(m_adBreakPopupTemplate);
    if (popUp != nullptr) {
        popUp->SetClosed(std::move(closed));
    }
    return popUp;
}

Ads::RewardAdBlockerPopUp* AdsInterface::ShowRewardAdBlocker()
{
    return Open<UI::RewardAdBlocker>(m_rewardAdBlockerTemplate);
}

// Returns the object itself, since no component of it is needed here, or null without a template.
// It survives scene changes, so whoever asked for it has to remove it.
Engine::GameObject* AdsInterface::CreateBannerBackground()
{
    if (!m_bannerBackgroundTemplate) {
        return nullptr;
    }
    Engine::GameObject* strip = m_bannerBackgroundTemplate->Instantiate();
    strip->DontDestroyOnLoad();
    return strip;
}

} // namespace ZRAds::Interface
