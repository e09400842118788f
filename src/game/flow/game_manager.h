#pragma once

#include "game/characters/appearance_enums.h"

#include "core/singletons/mono_singleton.h"
#include "engine/cameras/virtual_camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/tasks/task.h"
#include "engine/timeline/timeline_director.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ZRCore::UI {
class UIAnimator;
}

namespace Game {

class GameScreen;
class Jail;
class MaterialSelector;
class ParoleSystem;
class SuspectManager;

/// Maps the game's screen ids to screen templates and keeps the stack of open screens under the screen canvas.
class GameScreenManager final {
public:
    enum class ScreenID {
        NONE = 0,
        START_SCREEN = 1,
        GAME_SCREEN = 2,
        LEVEL_COMPLETE = 3,
        GAME_OVER = 4,
        LEVEL_SELECT = 5,
        CHOOSE_GENDER = 6,
        JAIL_SCREEN = 7,
        PAROLE_WIDGET = 8,
    };

    /// The template path of a screen; "NONE" for NONE.
    static std::string ScreenDir(ScreenID screen);
    /// Where screens are made: the screen canvas's root.
    static void SetRoot(Engine::GameObject* root);
    /// Opens the screen over the current one, which is disabled.
    static Engine::GameObject* PushScreen(ScreenID screen, bool pushBehind = false);
    /// Closes the current screen and opens this one in its place.
    static Engine::GameObject* ReplaceScreen(ScreenID screen, bool pushBehind = false);
    static void PopScreen();
    /// The screen on top, or none.
    static Engine::GameObject* Current();
    static ScreenID CurrentID();
};

/// The game scene's controller: it owns the views of the one game scene (the office, the witness chair, the suspect
/// row behind its glass, the jail, the parole desk), starts each level and runs the timed sequences between its
/// phases. The scene is never reloaded between levels; every return to the start goes through ResetScene.
class GameManager final : public ZRCore::Utils::MonoSingleton<GameManager> {
public:
    static constexpr std::string_view RESOURCE_TEMP_MONEY = "tempMonay";
    static constexpr float PRISON_WAIT_TIME = 4.5f;
    /// The glass in front of the row: closed, and sliding open.
    static constexpr const char* ANIM_IDLE = "Idle";
    static constexpr const char* ANIM_OPEN = "Open";

    static void Describe(Engine::Schema<GameManager>& schema);

    MaterialSelector* GetMaterialSelector() const;
    SuspectManager* GetSuspectManager() const;
    Jail* GetJail() const;
    Engine::VirtualCamera* PickCamera() const { return m_virtualCameraPickGuilty.Get(); }
    Engine::GameObject* MainCamera() const { return m_mainCamera.Get(); }
    ConfigEnums::Gender Gender() const { return m_chosenGender; }
    ConfigEnums::Height Height() const { return m_chosenHeight; }
    void ChooseHeight(ConfigEnums::Height height) { m_chosenHeight = height; }
    void ChooseGender(ConfigEnums::Gender gender) { m_chosenGender = gender; }

    /// Starts the current level; nothing without one.
    void StartGame();
    void PlayChooseGuiltyCameraTransition();
    void SkippedLevelLookAtSuspects();
    void PlayCLoseUpCameraTransition();
    void PlayWitnessTransition();
    void PlayJailTransition();
    /// The view pulls back from the parole desk once a decision is made.
    void FinishParoleCamera();
    /// Replays the same case after a wrong arrest.
    void SoftResetScene();
    /// Back to the suspect choice after a rewarded second pick.
    void RetryQuillo();
    void DoJailSequence();
    /// Runs the parole case at once; the jail's end runs it when one is due.
    void DoParoleSystem();
    void ResetScene();

    /// A level sequence is running (from StartGame until the next reset).
    bool IsPlaying() const { return m_playing; }
    /// The verdict found the wrong suspect: one replay or second pick may follow.
    void NoteWrongArrest();

private:
    void Init() override;
    void OnStart() override;
    void OnDestroy() override;
    void HandleGenderChosen();
    void EndGenderChoice();
    void InitializeGame();
    void StopAllTransitions();
    /// Stands the parole cameras as much farther and higher from the prisoner as the prisoner is taller, so that the
    /// desk's views frame everybody alike.
    void FrameParoleCameras();
    static void PlayTransition(Engine::TimelineDirector* transition);
    static void StopTransition(Engine::TimelineDirector* transition);
    static void JumpToEnd(Engine::TimelineDirector* transition);
    ParoleSystem* GetParole() const;
    /// Shows the suspect row, made whole first.
    void ShowRow();
    Engine::Task StartSequence();
    Engine::Task MakeRow();
    Engine::Task ReadScreensAhead();
    /// While no case runs: the parts of people, made on the graphics device before a row first shows.
    Engine::Task ReadPeopleAhead();
    /// While the cells show: the screens that can follow the jail, the office's and the parole case's.
    Engine::Task ReadScreensAfterJail();
    /// Reads a screen's data, once, and keeps it.
    void ReadScreen(GameScreenManager::ScreenID screen);
    Engine::Task ReplaySequence();
    Engine::Task ChooseGuiltySequence();
    Engine::Task JailSequence();
    Engine::Task ParoleSequence();
    /// Goes on from the jail once the progress-reward pop-up has gone.
    Engine::Task AfterProgressReward();
    void ProgressRewardFinished();
    void AddTallySound();

    Engine::Ref<Engine::GameObject> m_uiCanvas;
    Engine::Ref<Engine::GameObject> m_mainCamera;
    Engine::Ref<Engine::VirtualCamera> m_virtualCameraDesk;
    Engine::Ref<Engine::VirtualCamera> m_virtualCameraWitness;
    Engine::Ref<Engine::VirtualCamera> m_virtualCameraPickGuilty;
    Engine::Ref<Engine::VirtualCamera> m_virtualCameraCloseUp;
    Engine::Ref<Engine::VirtualCamera> m_virtualCameraJail;
    Engine::Ref<Engine::VirtualCamera> m_virtualCameraChooseGenrder;
    Engine::Ref<Engine::VirtualCamera> m_virtualCameraParole;
    Engine::Ref<Engine::VirtualCamera> m_virtualCameraParoleEnd;
    Engine::Ref<Engine::TimelineDirector> m_cameraTransitionPick;
    Engine::Ref<Engine::TimelineDirector> m_cameraTransitionCloseUp;
    Engine::Ref<Engine::TimelineDirector> m_cameraTransitionWitness;
    Engine::Ref<Engine::TimelineDirector> m_cameraTransitionParole;
    Engine::Ref<Engine::TimelineDirector> m_cameraTransitionParoleEnd;
    Engine::Ref<Engine::GameObject> m_parole;
    Engine::Ref<Engine::GameObject> m_chooseGender;
    Engine::Ref<ZRCore::UI::UIAnimator> m_glassAnimator;
    Engine::Ref<Engine::GameObject> m_materialSelector;
    Engine::Ref<Engine::GameObject> m_suspectManager;
    Engine::Ref<Engine::GameObject> m_jail;
    int m_repeatLastXLevels = 0;
    /// Where the close-up camera stands in the scene, framing a person of the default height.
    std::optional<Engine::Vec3> m_closeUpFraming;
    /// Where the two parole cameras stand in the scene, framing a seated prisoner of the default height.
    std::optional<Engine::Vec3> m_paroleFraming[2];

    ConfigEnums::Height m_chosenHeight = ConfigEnums::Height::MEDIUM;
    ConfigEnums::Gender m_chosenGender = ConfigEnums::Gender::MALE;
    Engine::TaskHandle m_sequence;
    Engine::TaskHandle m_rowMaking;
    /// Held so that the screens' data stays read.
    std::map<GameScreenManager::ScreenID, std::shared_ptr<const Engine::Template>> m_screensRead;
    bool m_playing = false;
    bool m_awaitingRetry = false;
    bool m_jailRunning = false;
};

} // namespace Game
