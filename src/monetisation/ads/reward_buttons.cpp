/*
 * Runs the buttons that let a player collect a reward as it is or watch a video to multiply it.
 * Config stores the caller's settings and callbacks and starts two timed tasks, one revealing the
 * collect button and one choosing between the double and the triple offer. A press goes through
 * Press, which either closes at once or asks for a video whose success leads to the same closing
 * step. That step updates a saved counter of passed-over doubles and reports the multiplier to the
 * caller. The counter feeds back into the next choice of offer.
 */
#include "monetisation/ads/reward_buttons.h"

#include "analytics/events/analytics_manager.h"
#include "analytics/events/schemas.h"
#include "core/facade/audio_access.h"
#include "core/facade/core_access.h"
#include "core/facade/ostrel.h"
#include "core/facade/umbrella.h"
#include "core/logging/debugger.h"
#include "engine/net/network.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "services/audio/audio_manager.h"
#include "services/localisation/text_manager.h"
#include "services/ui/ui_animator.h"

namespace ZRAds::UI {

namespace {

/// The localised text of the key with "{0}" filled in.
std::string Localised(const char* key, std::int64_t argument)
{
    std::string text = ZRLocalisation::Localisation::TextManager::Localise(key);
    // The search resumes at the replaced spot, and since a number never contains "{0}" the loop
    // ends. With 250, "Get {0}" becomes "Get 250"; a text without the placeholder comes back
    // unchanged.
    for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at)) {
        text.replace(at, 3, std::to_string(argument));
    }
    return text;
}

VideoEarningsButtons::ButtonConfig ConfigOf(const Engine::Ref<Engine::GameObject>& root)
{
    VideoEarningsButtons::ButtonConfig config;
    Engine::GameObject* object = root.Get();
    // A root that is not set gives an empty config, on which the setters do nothing and IsShown
    // answers false.
    if (object == nullptr) {
        return config;
    }
    config.m_visual = object;
    config.m_button = object->GetComponent<Engine::Button>();
    config.m_anim = object->GetComponent<ZRCore::UI::UIAnimator>();
    if (Engine::GameObject* label = object->Find("Label")) {
        config.m_text = label->GetComponent<Engine::Text>();
    }
    return config;
}

} // namespace

void VideoEarningsButtons::ButtonConfig::SetButtonText(const std::string& text)
{
    if (Engine::Text* label = m_text.Get()) {
        label->SetText(text);
    }
}

void VideoEarningsButtons::ButtonConfig::SetActive(bool active)
{
    if (Engine::GameObject* visual = m_visual.Get()) {
        visual->SetActive(active);
    }
}

void VideoEarningsButtons::ButtonConfig::SetButtonInteractable(bool interactable)
{
    if (Engine::Button* button = m_button.Get()) {
        button->SetInteractable(interactable);
    }
}

void VideoEarningsButtons::ButtonConfig::PlayAnimation(const std::string& state)
{
    if (ZRCore::UI::UIAnimator* anim = m_anim.Get()) {
        anim->PlayAnimation(state);
    }
}

bool VideoEarningsButtons::ButtonConfig::IsShown() const
{
    const Engine::GameObject* visual = m_visual.Get();
    return visual != nullptr && visual->IsActiveInHierarchy();
}

void VideoEarningsButtons::Describe(Engine::Schema<VideoEarningsButtons>& schema)
{
    // The schema names differ from the members they fill: "m_doubleButton" sets m_doubleRoot, not
    // the ButtonConfig called m_doubleButton, which OnCreate builds from that root. The other two
    // follow the same pattern.
    schema.Field("m_doubleButton", &VideoEarningsButtons::m_doubleRoot)
        .Field("m_tripleButton", &VideoEarningsButtons::m_tripleRoot)
        .Field("m_collectButton", &VideoEarningsButtons::m_collectRoot)
        .Handler("OnCollectPressed", &VideoEarningsButtons::OnCollectPressed)
        .Handler("OnDoublePressed", &VideoEarningsButtons::OnDoublePressed)
        .Handler("OnTriplePressed", &VideoEarningsButtons::OnTriplePressed);
}

void VideoEarningsButtons::OnCreate()
{
    m_doubleButton = ConfigOf(m_doubleRoot);
    m_tripleButton = ConfigOf(m_tripleRoot);
    m_collectButton = ConfigOf(m_collectRoot);
}

void VideoEarningsButtons::Config(std::int64_t amount, ZRMorva::VideoRewardButtonSettings settings, Clicked clicked,
                                  Success success, bool forceTriple, std::function<void()> failed,
                                  float claimDelayOverrideSeconds)
{
    m_amount = amount;
    m_settings = std::move(settings);
    m_onButtonClicked = std::move(clicked);
    m_videoSuccess = std::move(success);
    m_onAdFailed = std::move(failed);
    // Config may be called again on the same buttons; the earlier offer is stopped so that it
    // cannot appear on top of the new one. The settings are stored first because Offer reads them.
    m_offerTask.Stop();
    m_offerTask = StartTask(Offer(forceTriple));
    // Whole seconds, as the offer's wait.
    const std::int64_t wholeSeconds = m_settings.collectButtonDelayTime / 1000;
    // An override keeps its fraction while the setting loses it: an override of 0.5 waits half a
    // second, but a setting of 2500 ms gives 2500 / 1000 = 2 seconds.
    const double delay = claimDelayOverrideSeconds > 0 ? static_cast<double>(claimDelayOverrideSeconds)
                                                       : static_cast<double>(wholeSeconds);
    m_collectButtonDelay.Stop();
    m_collectButton.SetActive(false);
    m_collectButtonDelay = StartTask(ShowCollectAfter(delay));
    m_collectButton.SetButtonText(Localised("Generic.CollectButton", m_amount));
}

Engine::Task VideoEarningsButtons::ShowCollectAfter(double seconds)
{
    auto wait = Engine::WaitRealSeconds(seconds);
    co_await wait;
    m_collectButton.SetActive(true);
}

Engine::Task VideoEarningsButtons::Offer(bool forceTriple)
{
    // Both offers stay hidden during the wait, so nothing left from an earlier Config can be
    // pressed.
    m_doubleButton.SetActive(false);
    m_tripleButton.SetActive(false);
    const std::int64_t wholeSeconds = m_settings.doubleTripleButtonDelayTime / 1000;
    auto wait = Engine::WaitRealSeconds(static_cast<double>(wholeSeconds));
    co_await wait;
    // The counter is read after the wait, so it is current when the offer is made. With a target
    // of 3, counts 0 to 2 offer the double and 3 or more the triple; a target of 0 gives the
    // triple from the start.
    const bool triple = forceTriple || GetIgnored() >= m_settings.ignoreDoubleTargetShowTriple;
    RewardAdOfferedTrigger::CountOffer();
    ButtonConfig& offered = triple ? m_tripleButton : m_doubleButton;
    (triple ? m_doubleButton : m_tripleButton).SetActive(false);
    offered.SetActive(true);
    // The label is written after the wait, so an amount passed to UpdateAmount in the meantime is
    // the one shown.
    offered.SetButtonText(Localised(triple ? "Generic.TripleButton" : "Generic.DoubleButton", m_amount));
    offered.SetButtonInteractable(true);
    // Remembers what was offered, which can differ from what is pressed: Close needs it when the
    // player collects instead of taking the triple.
    m_videoRewardTryingToShow = triple ? ButtonTypePressed::TRIPLE : ButtonTypePressed::DOUBLE;
}

bool VideoEarningsButtons::HasInternetConnection()
{
    return Engine::Network::IsReachable();
}

void VideoEarningsButtons::OnCollectPressed()
{
    Press(ButtonTypePressed::COLLECT);
}

void VideoEarningsButtons::OnDoublePressed()
{
    // Checked before Press, so an offline press shows the pop-up but neither reaches the caller's
    // click callback nor changes the remembered press.
    if (!HasInternetConnection()) {
        if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
            core->ShowPopUpInfo(nullptr);
        }
        return;
    }
    Press(ButtonTypePressed::DOUBLE);
}

void VideoEarningsButtons::OnTriplePressed()
{
    if (!HasInternetConnection()) {
        if (ZRCore::CoreAccess* core = ZRCore::Umbrella::Core()) {
            core->ShowPopUpInfo(nullptr);
        }
        return;
    }
    Press(ButtonTypePressed::TRIPLE);
}

void VideoEarningsButtons::Press(ButtonTypePressed type)
{
    if (m_onButtonClicked) {
        m_onButtonClicked(type);
    }
    if (ZRCore::AudioAccess* audio = ZRCore::Umbrella::Audio()) {
        audio->PlayOneShotSFX(audio->AudioSoundList().Get("ButtonPositive"), 1, ZRAudio::AudioManager::CHANNEL_SFX, 1);
    }
    // Must be set before the switch, since Close and AskForVideo both read it.
    m_rewardPressed = type;
    switch (type) {
    case ButtonTypePressed::COLLECT:
        Close();
        break;
    case ButtonTypePressed::DOUBLE:
        AskForVideo(m_settings.adLocationDouble);
        break;
    case ButtonTypePressed::TRIPLE:
        AskForVideo(m_settings.adLocationTriple);
        // The count restarts on the press itself, whatever becomes of the video. If the video
        // finishes later, Close adds one: 4 becomes 0 here and then 1, or 0 again when
        // resetDoubleIgnoreCount is set.
        SetIgnored(0);
        break;
    }
}

void VideoEarningsButtons::AskForVideo(const std::string& location)
{
    // The answer may come after these buttons are gone: the caller's callbacks and the counter still settle it.
    Engine::Ref<VideoEarningsButtons> self(this);
    // These copies are taken for the case where the buttons are gone when the video ends and their
    // members can no longer be read.
    const ButtonTypePressed pressed = m_rewardPressed;
    const ButtonTypePressed offered = m_videoRewardTryingToShow;
    const ZRMorva::VideoRewardButtonSettings settings = m_settings;
    Success success = m_videoSuccess;
    ZRCore::Ostrel::ShowRewardAd(
        location,
        [self, pressed, offered, settings, success] {
            // Live buttons settle through Close, which reads the members as they are at that
            // moment rather than the copies.
            if (VideoEarningsButtons* buttons = self.Get()) {
                buttons->Close();
                return;
            }
            // As Close, for buttons that are gone.
            const ZRCore::SaveData::SubKey type(settings.earningsType);
            if (pressed != ButtonTypePressed::DOUBLE) {
                ZRCore::Ostrel::IncrementAndSetInt(DOUBLE_BUTTON_IGNORE_COUNT, type, 1);
            }
            if (offered == ButtonTypePressed::TRIPLE && settings.resetDoubleIgnoreCount) {
                ZRCore::Ostrel::SetInt(DOUBLE_BUTTON_IGNORE_COUNT, 0, type);
            }
            if (success) {
                success(pressed, static_cast<int>(pressed));
            }
        },
        [self] {
            // A failure is reported only while the buttons exist; no counter changes on this path.
            if (VideoEarningsButtons* buttons = self.Get(); buttons != nullptr && buttons->m_onAdFailed) {
                buttons->m_onAdFailed();
            }
        });
}

void VideoEarningsButtons::Close()
{
    if (m_rewardPressed != ButtonTypePressed::DOUBLE) {
        SetIgnored(GetIgnored() + 1); // collecting, and a finished triple, pass over the double
    }
    // This has to follow the increment. Collecting while a triple was on offer takes a count of 3
    // to 4 and then to 0, so the double comes back next time; in the opposite order 1 would
    // remain.
    if (m_videoRewardTryingToShow == ButtonTypePressed::TRIPLE && m_settings.resetDoubleIgnoreCount) {
        SetIgnored(0);
    }
    if (m_videoSuccess) {
        // The enum value is the multiplier, so DOUBLE reports 2 and a plain collect reports 1.
        m_videoSuccess(m_rewardPressed, static_cast<int>(m_rewardPressed));
    }
}

int VideoEarningsButtons::GetIgnored() const
{
    // The sub-key keeps one count per earnings type, so passing over doubles in one place does not
    // bring the triple forward in another. A type with no saved count starts at 0.
    return ZRCore::Ostrel::GetInt(DOUBLE_BUTTON_IGNORE_COUNT, 0, ZRCore::SaveData::SubKey(m_settings.earningsType));
}

void VideoEarningsButtons::SetIgnored(int count)
{
    ZRCore::Ostrel::SetInt(DOUBLE_BUTTON_IGNORE_COUNT, count, ZRCore::SaveData::SubKey(m_settings.earningsType));
}

void VideoEarningsButtons::OnDestroy()
{
    m_collectButtonDelay.Stop();
}

// The offer counter.

void RewardAdOfferedTrigger::CountOffer()
{
    // Shared by the trigger component and by VideoEarningsButtons::Offer, which counts its own
    // offers. A trigger placed on those same buttons would count them a second time.
    ZRCore::Ostrel::IncreaseRewardAdOfferedCount();
}

void RewardAdOfferedTrigger::OnStart()
{
    // The two switches are independent: with both set, the start and the enabling each count one
    // offer.
    if (m_triggerOnStart) {
        CountOffer();
    }
}

void RewardAdOfferedTrigger::OnEnable()
{
    if (m_triggerOnEnable) {
        CountOffer();
    }
}

} // namespace ZRAds::UI
