/*
 * Turns button presses, animation keyframes and component lifecycle calls into requests to
 * GameSound, by clip name. Most handlers of the sound board are instances of one template that
 * differ only in the clip constant; the few that depend on a setting, another channel or a drawn
 * clip have a body of their own. The components after it work without bound handlers: one plays a
 * delayed tally when enabled, one hides the audio toggle according to the tuning record, and one
 * polls for presses in the late update. None of them keeps playback state, so what is heard
 * depends on the settings at the moment of the call.
 */
#include "game/flow/audio_scripts.h"

#include "game/flow/game_sound.h"
#include "game/flow/tuning.h"

#include "core/facade/haptics_access.h"
#include "core/facade/umbrella.h"
#include "services/haptics/haptics_manager.h"

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"

namespace Game {

namespace {

// Named arrays rather than literals in the table below, because a string literal can't be a
// template argument while the address of a static array can.
constexpr char POSITIVE_BUTTON[] = "positiveButton";
constexpr char NEGATIVE_BUTTON[] = "negativeButton";
constexpr char SWAP_CHAR[] = "swapCharSound";
constexpr char FILE_TAP[] = "fileTap";
constexpr char VIP_BUTTON[] = "vipButton";
constexpr char ARREST[] = "arrestSound";
constexpr char ERASER_SELECT[] = "eraserSelect";
constexpr char NEUTRAL_BUTTON[] = "neutralButton";
constexpr char UPGRADE_BUTTON[] = "upgradeOfficeButton";
constexpr char FOLDER_OPEN[] = "folderOpen";
constexpr char FOLDER_CLOSE[] = "folderClose";
constexpr char GUILTY_SIREN[] = "guiltySiren";
constexpr char GUILTY_REACT[] = "guiltyReact";
constexpr char FS_CHAR_SELECT[] = "fsCharSelect";
constexpr char ANGRY_MALE[] = "angryReactionMale";
constexpr char ANGRY_FEMALE[] = "angryReactionFemale";
constexpr char INNOCENT[] = "playerInnocent";
constexpr char RELEASED[] = "playerReleased";
constexpr char POPUP_UPGRADE[] = "popupUpgrade";

} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// AudioScript

void AudioScript::Describe(Engine::Schema<AudioScript>& schema)
{
    // The handler names are looked up as text, so renaming one here breaks the buttons and
    // keyframes bound to it, with no compile error. The clip behind a name can change freely.
    schema.Handler("PlayPositiveButtonSound", &AudioScript::PlayClip<POSITIVE_BUTTON>)
        .Handler("PlayNegativeButtonSound", &AudioScript::PlayClip<NEGATIVE_BUTTON>)
        .Handler("PlayHapticSound", &AudioScript::PlayHapticSound)
        .Handler("PlaySfxToggle", &AudioScript::PlaySfxToggle)
        .Handler("PlaySwapSound", &AudioScript::PlayClip<SWAP_CHAR>)
        .Handler("PlayFileTapSound", &AudioScript::PlayClip<FILE_TAP>)
        .Handler("PlayVipButton", &AudioScript::PlayClip<VIP_BUTTON>)
        .Handler("PlayArrestSound", &AudioScript::PlayClip<ARREST>)
        .Handler("PlayEraserSelectSound", &AudioScript::PlayClip<ERASER_SELECT>)
        .Handler("PlayNeutralButtonSound", &AudioScript::PlayClip<NEUTRAL_BUTTON>)
        .Handler("PlayUpgradeButtonSound", &AudioScript::PlayClip<UPGRADE_BUTTON>)
        .Handler("AnimEvent_PlayGleamingButtonUpgrade", &AudioScript::AnimEvent_PlayGleamingButtonUpgrade)
        .Handler("AnimEvent_PlayFolderOpen", &AudioScript::PlayClip<FOLDER_OPEN>)
        .Handler("AnimEvent_PlayFolderClose", &AudioScript::PlayClip<FOLDER_CLOSE>)
        .Handler("AnimEvent_PlayGuiltySound", &AudioScript::PlayClip<GUILTY_SIREN>)
        .Handler("AnimEvent_PlayReactGuiltySound", &AudioScript::PlayClip<GUILTY_REACT>)
        .Handler("AnimEvent_PlayFSCharSound", &AudioScript::PlayClip<FS_CHAR_SELECT>)
        .Handler("AnimEvent_PlaySpeechBubbleSound", &AudioScript::AnimEvent_PlaySpeechBubbleSound)
        .Handler("AnimEvent_PlayAngryPrisonerMale", &AudioScript::PlayClip<ANGRY_MALE>)
        .Handler("AnimEvent_PlayAngryPrisonerFemale", &AudioScript::PlayClip<ANGRY_FEMALE>)
        .Handler("AnimEvent_PlayInnocentReaction", &AudioScript::PlayClip<INNOCENT>)
        .Handler("AnimEvent_PlayReleasedSuspect", &AudioScript::PlayClip<RELEASED>)
        .Handler("AnimEvent_PlayUpgradePopUp", &AudioScript::PlayClip<POPUP_UPGRADE>);
}

// Each CLIP gives a separate member function without parameters, which is what lets a handler
// carry its clip. The body can stay in this source file because the table above is what
// instantiates it.
template <const char* CLIP>
void AudioScript::PlayClip()
{
    GameSound::PlayOneShot(CLIP);
}

void AudioScript::PlayHapticSound()
{
    // Without a haptics service this counts as haptics off and the off sound plays.
    ZRCore::HapticsAccess* haptics = ZRCore::Umbrella::Haptics();
    GameSound::PlayOneShot(haptics != nullptr && haptics->GetEnabled() ? "hapticOnSound" : "hapticOffSound");
}

void AudioScript::PlaySfxToggle()
{
    // Switching effects off is therefore silent, and switching them on is heard only if the
    // setting has already changed when this runs.
    if (GameSound::GetEffectsEnabled()) {
        GameSound::PlayOneShot("hapticOnSound");
    }
}

void AudioScript::AnimEvent_PlayGleamingButtonUpgrade()
{
    // The one-shot that names its channel: it goes to the loop channel, where the others take the
    // default.
    GameSound::PlayOneShot("gleamingSound", GameSound::CHANNEL_LOOP);
}

void AudioScript::AnimEvent_PlaySpeechBubbleSound()
{
    // The sound list draws one of its speech-bubble clips; a normal effect, so a new bubble cuts the last one.
    GameSound::Play("speechBubble", GameSound::CHANNEL_SFX, false, true);
}

// ---------------------------------------------------------------------------------------------------------------------
// PopUpProgressAudio

void PopUpProgressAudio::OnEnable()
{
    // GameManager::AddTallySound adds this component only to pop-ups that lack it, so one showing
    // doesn't start two tallies.
    StartTask(Tally());
}

Engine::Task PopUpProgressAudio::Tally()
{
    co_await Engine::WaitSeconds(LERPWAIT);
    GameSound::Play("progressTallySound", GameSound::CHANNEL_SFX, false, true);
}

// ---------------------------------------------------------------------------------------------------------------------
// AudioAB

void AudioAB::Describe(Engine::Schema<AudioAB>& schema)
{
    schema.Field("m_audioToggle", &AudioAB::m_audioToggle);
}

void AudioAB::OnStart()
{
    // Only a record that switches the game's audio off takes the toggle away: without one the player keeps it.
    const GameplaySettings settings = Tuning::Gameplay();
    if (m_audioToggle) {
        // With no record the toggle shows whatever audioEnabled holds; with one, audioEnabled
        // decides. GameManager::Init turns effects off under the same condition that hides the
        // toggle here.
        m_audioToggle->SetActive(!settings.present || settings.audioEnabled);
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// AudioAutoButton

void AudioAutoButton::OnLateUpdate()
{
    if (!GameSound::GetEffectsEnabled() || !GameSound::Has(CLIP) || !Engine::Input::GetMouseButtonDown(0)) {
        return;
    }
    const Engine::GameObject* selected = Engine::EventSystem::GetCurrentSelected();
    // The selected object must itself carry the Selectable; one on a parent or child doesn't
    // count. With nothing selected, the press makes no sound.
    if (selected != nullptr && selected->GetComponent<Engine::Selectable>() != nullptr &&
        !selected->CompareTag(QUIET_TAG)) {
        GameSound::PlayOneShot(CLIP);
    }
}

} // namespace Game
