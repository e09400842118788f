#include "game/flow/game_manager.h"

#include "engine/scene/world.h"
#include "game/characters/material_selector.h"
#include "game/flow/audio_scripts.h"
#include "game/flow/game_sound.h"
#include "game/flow/gameplay_events.h"
#include "game/flow/money.h"
#include "game/flow/progress.h"
#include "game/flow/project_analytics.h"
#include "game/flow/tuning.h"
#include "game/levels/level_manager.h"
#include "game/outcomes/jail.h"
#include "game/outcomes/parole.h"
#include "game/parade/suspect_manager.h"
#include "game/sketch/drawing.h"
#include "game/sketch/game_screen.h"
#include "game/sketch/height_gender_widget.h"

#include "core/facade/ostrel.h"
#include "gameplay/progress/pop_up_progress_reward.h"
#include "gameplay/progress/progress_reward_manager.h"
#include "services/gamecore/game_core_events.h"
#include "services/ui/pop_up_base.h"
#include "services/ui/ui_animator.h"

#include "engine/assets/assets.h"
#include "engine/files/resources.h"
#include "engine/graphics/device_asset.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene.h"
#include "engine/scene/template.h"
#include "engine/threads/thread_pool.h"
#include "engine/time/time.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <future>
#include <map>

namespace Game {

using ZRGameCore::Events::GameCoreEvents;

// ---------------------------------------------------------------------------------------------------------------------
// GameScreenManager

namespace {

struct ScreenStack {
    Engine::Ref<Engine::GameObject> root;
    std::vector<std::pair<GameScreenManager::ScreenID, Engine::Ref<Engine::GameObject>>> screens;
};

ScreenStack& Stack()
{
    static ScreenStack s_stack;
    return s_stack;
}

const Engine::WorldReset s_reset([] { Stack() = {}; });

Engine::GameObject* Make(GameScreenManager::ScreenID screen)
{
    ScreenStack& stack = Stack();
    if (!stack.root || screen == GameScreenManager::ScreenID::NONE) {
        return nullptr;
    }
    Engine::GameObject* made =
        Engine::Assets::Load<Engine::Template>(GameScreenManager::ScreenDir(screen))->Instantiate(stack.root.Get());
    // A pop-up opened before the screen (the subscription offer at the end of the splash) stays above it.
    ZRCore::UI::PopUpBase::PlaceBelowOpenPopups(*made);
    stack.screens.emplace_back(screen, made);
    return made;
}

/// The parts that people are made of: every person of a row, the witness and the prisoners.
constexpr std::string_view PEOPLE_MESHES = "Meshes/people";
/// One takes a fifth of a millisecond on average and rarely more than half of one: all of them take a second or
/// two of an office visit.
constexpr int PEOPLE_MESHES_PER_FRAME = 3;

/// Every packaged file below `folder`, in name order, by its path without extension.
void ListFiles(std::string_view folder, std::deque<std::string>& paths)
{
    for (const Engine::Resources::Entry& entry : Engine::Resources::List(folder)) {
        const std::string path = std::string(folder) + "/" + entry.name;
        if (entry.isFolder) {
            ListFiles(path, paths);
        } else {
            paths.push_back(path);
        }
    }
}

void DropDead()
{
    auto& screens = Stack().screens;
    std::erase_if(screens, [](const auto& entry) { return !entry.second; });
}

} // namespace

std::string GameScreenManager::ScreenDir(ScreenID screen)
{
    static const std::map<ScreenID, std::string> s_dir = {
        {ScreenID::NONE, "NONE"},
        {ScreenID::START_SCREEN, "Templates/Game/Screens/StartScreen"},
        {ScreenID::GAME_SCREEN, "Templates/Game/Screens/GameScreen"},
        {ScreenID::LEVEL_COMPLETE, "Templates/Game/Screens/LevelCompleteScreen"},
        {ScreenID::GAME_OVER, "Templates/Game/Screens/GameOverScreen"},
        {ScreenID::LEVEL_SELECT, "Templates/Game/Screens/LevelSelectScreen"},
        {ScreenID::CHOOSE_GENDER, "Templates/Game/Screens/ChooseGenderScreen"},
        {ScreenID::JAIL_SCREEN, "Templates/Game/Screens/JailScreen"},
        {ScreenID::PAROLE_WIDGET, "Templates/Game/Screens/ParoleWidget"},
    };
    return s_dir.at(screen);
}

void GameScreenManager::SetRoot(Engine::GameObject* root)
{
    Stack().root = root;
    Stack().screens.clear();
}

Engine::GameObject* GameScreenManager::PushScreen(ScreenID screen, bool /*pushBehind*/)
{
    DropDead();
    if (Engine::GameObject* current = Current()) {
        current->SetActive(false);
    }
    return Make(screen);
}

Engine::GameObject* GameScreenManager::ReplaceScreen(ScreenID screen, bool /*pushBehind*/)
{
    DropDead();
    auto& screens = Stack().screens;
    if (!screens.empty()) {
        Engine::GameObject::Destroy(screens.back().second.Get());
        screens.pop_back();
    }
    if (Engine::GameObject* below = Current()) {
        below->SetActive(false);
    }
    return Make(screen);
}

void GameScreenManager::PopScreen()
{
    DropDead();
    auto& screens = Stack().screens;
    if (screens.empty()) {
        return;
    }
    Engine::GameObject::Destroy(screens.back().second.Get());
    screens.pop_back();
    if (Engine::GameObject* below = Current()) {
        below->SetActive(true);
    }
}

Engine::GameObject* GameScreenManager::Current()
{
    DropDead();
    const auto& screens = Stack().screens;
    return screens.empty() ? nullptr : screens.back().second.Get();
}

GameScreenManager::ScreenID GameScreenManager::CurrentID()
{
    DropDead();
    const auto& screens = Stack().screens;
    return screens.empty() ? ScreenID::NONE : screens.back().first;
}

// ---------------------------------------------------------------------------------------------------------------------
// GameManager

void GameManager::Describe(Engine::Schema<GameManager>& schema)
{
    schema.Field("m_uiCanvas", &GameManager::m_uiCanvas)
        .Field("m_mainCamera", &GameManager::m_mainCamera)
        .Field("m_virtualCameraDesk", &GameManager::m_virtualCameraDesk)
        .Field("m_virtualCameraWitness", &GameManager::m_virtualCameraWitness)
        .Field("m_virtualCameraPickGuilty", &GameManager::m_virtualCameraPickGuilty)
        .Field("m_virtualCameraCloseUp", &GameManager::m_virtualCameraCloseUp)
        .Field("m_virtualCameraJail", &GameManager::m_virtualCameraJail)
        .Field("m_virtualCameraChooseGenrder", &GameManager::m_virtualCameraChooseGenrder)
        .Field("m_chooseGender", &GameManager::m_chooseGender)
        .Field("m_virtualCameraParole", &GameManager::m_virtualCameraParole)
        .Field("m_virtualCameraParoleEnd", &GameManager::m_virtualCameraParoleEnd)
        .Field("m_cameraTransitionPick", &GameManager::m_cameraTransitionPick)
        .Field("m_cameraTransitionCloseUp", &GameManager::m_cameraTransitionCloseUp)
        .Field("m_cameraTransitionWitness", &GameManager::m_cameraTransitionWitness)
        .Field("m_cameraTransitionParole", &GameManager::m_cameraTransitionParole)
        .Field("m_cameraTransitionParoleEnd", &GameManager::m_cameraTransitionParoleEnd)
        .Field("m_parole", &GameManager::m_parole)
        .Field("m_glassAnimator", &GameManager::m_glassAnimator)
        .Field("m_materialSelector", &GameManager::m_materialSelector)
        .Field("m_suspectManager", &GameManager::m_suspectManager)
        .Field("m_jail", &GameManager::m_jail)
        .Field("m_repeatLastXLevels", &GameManager::m_repeatLastXLevels);
}

MaterialSelector* GameManager::GetMaterialSelector() const
{
    return m_materialSelector ? m_materialSelector->GetComponent<MaterialSelector>() : nullptr;
}

Jail* GameManager::GetJail() const
{
    return m_jail ? m_jail->GetComponent<Jail>() : nullptr;
}

SuspectManager* GameManager::GetSuspectManager() const
{
    return m_suspectManager ? m_suspectManager->GetComponent<SuspectManager>() : nullptr;
}

void GameManager::Init()
{
    GameScreenManager::SetRoot(m_uiCanvas.Get());
    Listen(GameplayEvents::GenderChosedEvent, &GameManager::HandleGenderChosen);
    // Money won but not collected in an earlier run is paid now.
    Money::CollectPending(1, "money_debt");
    // Only a record that says so switches sound off; without one the player's own setting stands.
    const GameplaySettings settings = Tuning::Gameplay();
    if (settings.present && !settings.audioEnabled) {
        GameSound::SetEffectsEnabled(false);
    }
}

void GameManager::OnStart()
{
    InitializeGame();
    ZRCore::Ostrel::EnableBannerAds(true);
    if (Progress::GetCurrentLevel() != 0) {
        EndGenderChoice();
        GameScreenManager::PushScreen(GameScreenManager::ScreenID::START_SCREEN);
    } else {
        if (m_virtualCameraChooseGenrder) {
            m_virtualCameraChooseGenrder->SetPriority(200);
        }
        GameScreenManager::PushScreen(GameScreenManager::ScreenID::CHOOSE_GENDER);
    }
    GameplayEvents::SendGameManagerStarted();
    StartTask(ReadScreensAhead());
}

Engine::Task GameManager::ReadScreensAhead()
{
    // Reading a screen's data the first time costs as much as making it; read while the office shows, a screen a
    // frame, once its first frames are drawn, rather than in the frame that opens it.
    co_await Engine::WaitSeconds(0.25);
    for (const GameScreenManager::ScreenID screen :
         {GameScreenManager::ScreenID::GAME_SCREEN, GameScreenManager::ScreenID::LEVEL_COMPLETE,
          GameScreenManager::ScreenID::JAIL_SCREEN}) {
        co_await Engine::NextFrame();
        ReadScreen(screen);
    }
    co_await ReadPeopleAhead();
}

Engine::Task GameManager::ReadPeopleAhead()
{
    // A person's parts are made on the graphics device the first time one is drawn: a row's first person drew
    // ninety of them in one frame. They are made here instead, a few a frame while no case runs.
    if (Engine::Graphics::GetRenderer() == nullptr) {
        co_return;
    }
    // Walking the folders costs a frame's logic by itself, so the list is made on a worker.
    std::future<std::deque<std::string>> listed = Engine::ThreadPool::Shared().Submit([] {
        std::deque<std::string> paths;
        ListFiles(PEOPLE_MESHES, paths);
        return paths;
    });
    co_await Engine::WaitUntil(
        [&listed] { return listed.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    std::deque<std::string> meshes = listed.get();
    while (!meshes.empty()) {
        co_await Engine::NextFrame();
        if (m_playing) {
            continue;
        }
        for (int made = 0; made < PEOPLE_MESHES_PER_FRAME && !meshes.empty(); ++made) {
            const std::string path = std::move(meshes.front());
            meshes.pop_front();
            try {
                Engine::Assets::Load<Engine::Mesh>(path);
            } catch (const Engine::AssetError&) {
                // Said when a person wearing it is drawn.
            }
        }
    }
}

Engine::Task GameManager::ReadScreensAfterJail()
{
    for (const GameScreenManager::ScreenID screen :
         {GameScreenManager::ScreenID::START_SCREEN, GameScreenManager::ScreenID::PAROLE_WIDGET}) {
        co_await Engine::NextFrame();
        ReadScreen(screen);
    }
}

void GameManager::ReadScreen(GameScreenManager::ScreenID screen)
{
    if (m_screensRead.contains(screen)) {
        return;
    }
    try {
        m_screensRead[screen] = Engine::Assets::Load<Engine::Template>(GameScreenManager::ScreenDir(screen));
    } catch (const Engine::AssetError&) {
        // Said when the screen is opened.
    }
}

void GameManager::OnDestroy()
{
    GPUDrawer::ReleaseTexture();
}

void GameManager::EndGenderChoice()
{
    if (m_virtualCameraChooseGenrder) {
        m_virtualCameraChooseGenrder->SetPriority(0);
    }
    if (m_chooseGender) {
        m_chooseGender->SetActive(false);
    }
}

void GameManager::HandleGenderChosen()
{
    EndGenderChoice();
    if (LevelManager::Instance()->ChooseInitialLevel()) {
        StartGame();
    } else {
        // No case to play (an empty catalogue): the office, never a screen with no way on.
        ResetScene();
    }
}

void GameManager::StartGame()
{
    // The first press wins: a double tap on a file, or a late ad answer, starts nothing more.
    if (m_playing || !LevelManager::Instance()->GetCurrentLevel()) {
        return;
    }
    m_playing = true;
    m_awaitingRetry = false;
    GPUDrawer::ReleaseTexture();
    DrawingArea::ResetDrawingArea();
    GameCoreEvents::SendGameStartedEvent();
    ZRCore::Ostrel::RecordNewPlay();
    Progress::StartStage();
    ProjectAnalyticsHandler::SendLevelStartedEvent(false);
    m_sequence = StartTask(StartSequence());
}

Engine::Task GameManager::StartSequence()
{
    PlayTransition(m_cameraTransitionWitness.Get());
    if (SuspectManager* row = GetSuspectManager()) {
        row->GenerateSuspects();
    }
    // The screen changes in the frame after the press: the press, the start's events and the new screen's set-up
    // in one frame would stall it.
    co_await Engine::NextFrame();
    Engine::GameObject* screen = GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAME_SCREEN);
    Engine::Ref<GameScreen> gameScreen = screen != nullptr ? screen->GetComponent<GameScreen>() : nullptr;
    StopTask(m_rowMaking);
    m_rowMaking = StartTask(MakeRow());
    co_await Engine::WaitSeconds(2.2);
    if (gameScreen) {
        gameScreen->DoIntro();
    }
    co_await Engine::WaitSeconds(0.5);
    if (m_suspectManager) {
        m_suspectManager->SetActive(false);
    }
}

Engine::Task GameManager::MakeRow()
{
    // A person a frame, long before the row is seen: the screen change and the whole row in one frame would stall
    // it. None in the frame after the change either, where the game screen starts and makes its sketch canvas.
    co_await Engine::NextFrame();
    do {
        co_await Engine::NextFrame();
    } while (GetSuspectManager() != nullptr && GetSuspectManager()->MakeNextSuspect());
}

void GameManager::ShowRow()
{
    if (SuspectManager* row = GetSuspectManager()) {
        row->FinishSuspects();
    }
    if (m_suspectManager) {
        m_suspectManager->SetActive(true);
    }
}

void GameManager::PlayChooseGuiltyCameraTransition()
{
    StopTask(m_sequence);
    m_sequence = StartTask(ChooseGuiltySequence());
}

Engine::Task GameManager::ChooseGuiltySequence()
{
    ShowRow();
    co_await Engine::WaitSeconds(0.8);
    if (m_glassAnimator) {
        m_glassAnimator->PlayAnimation(ANIM_OPEN);
    }
    PlayTransition(m_cameraTransitionPick.Get());
}

void GameManager::SkippedLevelLookAtSuspects()
{
    StopTask(m_sequence);
    ShowRow();
    // Once it has run for this case the view goes straight to the row; otherwise it moves there.
    if (m_cameraTransitionPick && m_cameraTransitionPick->GetTime() != 0) {
        JumpToEnd(m_cameraTransitionPick.Get());
    }
    PlayTransition(m_cameraTransitionPick.Get());
}

void GameManager::PlayCLoseUpCameraTransition()
{
    if (m_virtualCameraCloseUp && m_virtualCameraPickGuilty) {
        Engine::Transform& closeUp = m_virtualCameraCloseUp->GetGameObject().GetTransform();
        if (!m_closeUpFraming) {
            m_closeUpFraming = closeUp.GetPosition();
        }
        const Engine::Vec3 pick = m_virtualCameraPickGuilty->GetGameObject().GetTransform().GetPosition();
        Engine::Vec3 at{m_closeUpFraming->x, m_closeUpFraming->y, pick.z};
        // The view is framed for a person of the default height. A taller or shorter one is seen from as much farther
        // and higher, or nearer and lower, so that they fill the same part of the picture and keep clear of the
        // texts at its top.
        const SuspectManager* row = GetSuspectManager();
        if (const Suspect* arrested = row != nullptr ? row->Arrested() : nullptr) {
            const Engine::Vec3 feet = arrested->GetFrontPosition();
            const float scale = arrested->GetHeightScale();
            at.x = feet.x + (at.x - feet.x) * scale;
            at.y = feet.y + (at.y - feet.y) * scale;
        }
        closeUp.SetPosition(at);
    }
    PlayTransition(m_cameraTransitionCloseUp.Get());
}

void GameManager::PlayWitnessTransition()
{
    PlayTransition(m_cameraTransitionWitness.Get());
}

void GameManager::FinishParoleCamera()
{
    PlayTransition(m_cameraTransitionParoleEnd.Get());
}

void GameManager::PlayJailTransition()
{
    m_awaitingRetry = false;
}

void GameManager::NoteWrongArrest()
{
    m_awaitingRetry = true;
}

void GameManager::SoftResetScene()
{
    // Only once after a wrong arrest: a second press, or a late interstitial, replays nothing more.
    if (!m_awaitingRetry) {
        return;
    }
    m_awaitingRetry = false;
    InitializeGame();
    ProjectAnalyticsHandler::SendLevelStartedEvent(false);
    JumpToEnd(m_cameraTransitionWitness.Get());
    PlayTransition(m_cameraTransitionWitness.Get());
    if (SuspectManager* row = GetSuspectManager()) {
        row->ResetArrest();
        row->StepAllBackInLine(false);
    }
    StopTask(m_sequence);
    m_sequence = StartTask(ReplaySequence());
}

Engine::Task GameManager::ReplaySequence()
{
    Engine::GameObject* screen = GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAME_SCREEN);
    if (GameScreen* gameScreen = screen != nullptr ? screen->GetComponent<GameScreen>() : nullptr) {
        gameScreen->DoIntro();
    }
    co_await Engine::WaitSeconds(1.5);
    if (m_suspectManager) {
        m_suspectManager->SetActive(false);
    }
}

void GameManager::RetryQuillo()
{
    if (!m_awaitingRetry) {
        return;
    }
    m_awaitingRetry = false;
    StopTask(m_sequence);
    ProjectAnalyticsHandler::SendLevelStartedEvent(true);
    if (SuspectManager* row = GetSuspectManager()) {
        row->ResetArrest();
        row->StepAllBackInLine(false);
    }
    if (m_suspectManager) {
        m_suspectManager->SetActive(true);
    }
    if (m_virtualCameraCloseUp && m_suspectManager) {
        Engine::Transform& closeUp = m_virtualCameraCloseUp->GetGameObject().GetTransform();
        const Engine::Vec3 own = closeUp.GetPosition();
        closeUp.SetPosition({own.x, own.y, m_suspectManager->GetTransform().GetPosition().z});
    }
    StopTransition(m_cameraTransitionCloseUp.Get());
    StopTransition(m_cameraTransitionWitness.Get());
    JumpToEnd(m_cameraTransitionPick.Get());
    PlayTransition(m_cameraTransitionPick.Get());
    // The new screen's picker starts a new sketch; this one is the same sketch, picked from again, and there is no
    // picker on screen to set its stickers back.
    const ConfigEnums::Gender gender = m_chosenGender;
    const ConfigEnums::Height height = m_chosenHeight;
    Engine::GameObject* screen = GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::GAME_SCREEN);
    if (HeightGenderWidget* picker =
            screen != nullptr ? screen->GetComponentInChildren<HeightGenderWidget>(true) : nullptr) {
        picker->ChooseGender(gender);
        picker->ChooseHeight(height);
    }
    if (GameScreen* gameScreen = screen != nullptr ? screen->GetComponent<GameScreen>() : nullptr) {
        gameScreen->ForceChooseGuilty();
    }
}

void GameManager::DoJailSequence()
{
    if (m_jailRunning) {
        return;
    }
    m_jailRunning = true;
    StopTask(m_sequence);
    m_sequence = StartTask(JailSequence());
}

Engine::Task GameManager::JailSequence()
{
    if (Jail* jail = GetJail()) {
        jail->GeneratePrisioners();
    }
    // A prisoner a frame, from the frame after the reward was taken, while the reward screen still shows.
    do {
        co_await Engine::NextFrame();
    } while (GetJail() != nullptr && GetJail()->MakeNextPrisoner());
    co_await Engine::NextFrame();
    StopAllTransitions();
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::JAIL_SCREEN);
    if (m_virtualCameraJail) {
        m_virtualCameraJail->SetPriority(100);
    }
    StartTask(ReadScreensAfterJail());
    co_await Engine::WaitSeconds(PRISON_WAIT_TIME);
    ZRGameplay::ProgressRewardManager* reward = ZRGameplay::ProgressRewardManager::Instance();
    if (reward == nullptr) {
        ProgressRewardFinished();
        co_return;
    }
    // The case just won is counted already: the index is the number of cases won before it.
    const int levelForOverride = std::max(0, Progress::GetCurrentLevel() - 1);
    reward->TryDoUnlockFlow(levelForOverride,
                            [self = Engine::Ref<GameManager>(this)](ZRGameplay::ProgressRewardManager::Result) {
                                if (self) {
                                    self->StartTask(self->AfterProgressReward());
                                }
                            });
    AddTallySound();
}

void GameManager::AddTallySound()
{
    // The kit's pop-up is silent; the game's tally rides on it.
    std::vector<Engine::Scene*> scenes = Engine::Scenes::GetLoaded();
    scenes.push_back(&Engine::Scenes::GetPersistent());
    for (Engine::Scene* scene : scenes) {
        for (Engine::GameObject* root : scene->GetRoots()) {
            for (ZRGameplay::PopUpProgressReward* popUp :
                 root->GetComponentsInChildren<ZRGameplay::PopUpProgressReward>()) {
                if (popUp->GetComponent<PopUpProgressAudio>() == nullptr) {
                    popUp->GetGameObject().AddComponent<PopUpProgressAudio>();
                }
            }
        }
    }
}

Engine::Task GameManager::AfterProgressReward()
{
    // The pop-up answers before its fade-out: the office or the parole case comes in once it has gone, not under it.
    constexpr double MOST_SECONDS = 2.0;
    for (double waited = 0; ZRGameplay::PopUpProgressReward::IsShowing() && waited < MOST_SECONDS;
         waited += Engine::Time::GetUnscaledDeltaTime()) {
        co_await Engine::NextFrame();
    }
    ProgressRewardFinished();
}

void GameManager::ProgressRewardFinished()
{
    if (m_virtualCameraJail) {
        m_virtualCameraJail->SetPriority(0);
    }
    ParoleSystem* parole = GetParole();
    if (parole != nullptr && parole->IsParoleLevel()) {
        DoParoleSystem();
    } else {
        ResetScene();
    }
    if (Jail* jail = GetJail()) {
        jail->Clean();
    }
}

void GameManager::DoParoleSystem()
{
    StopTask(m_sequence);
    m_sequence = StartTask(ParoleSequence());
}

ParoleSystem* GameManager::GetParole() const
{
    return m_parole ? m_parole->GetComponent<ParoleSystem>() : nullptr;
}

Engine::Task GameManager::ParoleSequence()
{
    StopTransition(m_cameraTransitionPick.Get());
    StopTransition(m_cameraTransitionWitness.Get());
    StopTransition(m_cameraTransitionCloseUp.Get());
    // With no parole desk, or no prisoner to judge, the case is skipped and the office comes back.
    ParoleSystem* parole = GetParole();
    if (parole == nullptr || !parole->StartParoleCase()) {
        ResetScene();
        co_return;
    }
    co_await Engine::NextFrame();
    FrameParoleCameras();
    PlayTransition(m_cameraTransitionParole.Get());
    co_await Engine::WaitRealSeconds(1.8);
    if (ParoleSystem* desk = GetParole()) {
        desk->OpenParoleFolder();
    }
}

void GameManager::FrameParoleCameras()
{
    const ParoleSystem* parole = GetParole();
    const Suspect* prisoner = parole != nullptr ? parole->GetPrisoner() : nullptr;
    const Engine::Ref<Engine::VirtualCamera> cameras[] = {m_virtualCameraParole, m_virtualCameraParoleEnd};
    for (std::size_t i = 0; i < std::size(cameras); ++i) {
        // The transitions move the lens below the rig, which stands for the prisoner's height.
        Engine::GameObject* rig = cameras[i] ? cameras[i]->GetGameObject().GetParent() : nullptr;
        if (rig == nullptr) {
            continue;
        }
        if (!m_paroleFraming[i]) {
            m_paroleFraming[i] = rig->GetTransform().GetPosition();
        }
        // Scaled about the seat, with the moves of the lens below it, the whole camera path frames every prisoner as
        // it frames one of the default height.
        const float scale = prisoner != nullptr ? prisoner->GetHeightScale() : 1.0f;
        const Engine::Vec3 seat = prisoner != nullptr ? prisoner->GetTransform().GetPosition() : *m_paroleFraming[i];
        rig->GetTransform().SetPosition(seat + (*m_paroleFraming[i] - seat) * scale);
        rig->GetTransform().SetLocalScale(Engine::Vec3{scale});
    }
}

void GameManager::ResetScene()
{
    InitializeGame();
    m_playing = false;
    m_awaitingRetry = false;
    m_jailRunning = false;
    GameScreenManager::ReplaceScreen(GameScreenManager::ScreenID::START_SCREEN);
    GameCoreEvents::SendGameRestartedEvent();
}

void GameManager::InitializeGame()
{
    if (m_glassAnimator) {
        m_glassAnimator->PlayAnimation(ANIM_IDLE);
    }
    StopAllTransitions();
}

void GameManager::StopAllTransitions()
{
    for (const auto& transition : {m_cameraTransitionPick, m_cameraTransitionCloseUp, m_cameraTransitionWitness,
                                   m_cameraTransitionParole, m_cameraTransitionParoleEnd}) {
        StopTransition(transition.Get());
    }
}

void GameManager::PlayTransition(Engine::TimelineDirector* transition)
{
    if (transition != nullptr) {
        transition->Play();
    }
}

void GameManager::StopTransition(Engine::TimelineDirector* transition)
{
    if (transition == nullptr) {
        return;
    }
    transition->Stop();
    // A finished transition holds its end without playing, so stopping it releases its cameras here, as its
    // tracks ask; the next play starts from the beginning.
    if (const std::shared_ptr<const Engine::Timeline>& timeline = transition->GetTimeline()) {
        for (const Engine::TimelineTrack& track : timeline->GetTracks()) {
            if (track.type != Engine::TimelineTrackType::Activation ||
                track.postPlayback != Engine::PostPlayback::Inactive) {
                continue;
            }
            if (Engine::GameObject* target = Engine::Scenes::FindInLoaded(track.target)) {
                target->SetActive(false);
            }
        }
    }
    transition->SetTime(0);
}

void GameManager::JumpToEnd(Engine::TimelineDirector* transition)
{
    if (transition != nullptr) {
        transition->SetTime(transition->GetDuration());
    }
}

} // namespace Game
