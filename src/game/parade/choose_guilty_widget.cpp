/*
 * Turns pointer input into a slide of the pick camera along the row of suspects, then into a
 * choice and an arrest, and runs the offers to pick again, replay or skip. A touch event names the
 * suspect first; the frame update then reads press, drag and release, and the release either
 * brings that suspect forward or flings the camera on. The offset along the row is the state these
 * steps share. Glides move the camera on their own, so the code that starts one also sets the
 * offset to where it will end.
 */
#include "game/parade/choose_guilty_widget.h"

#include "game/flow/ad_locations.h"
#include "game/flow/game_haptics.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_sound.h"
#include "game/flow/gameplay_events.h"
#include "game/flow/project_analytics.h"
#include "game/flow/tuning.h"
#include "game/flow/ui_motion.h"
#include "game/levels/level_manager.h"
#include "game/parade/suspect_manager.h"
#include "game/sketch/ftue.h"
#include "game/sketch/game_screen.h"

#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/math/random.h"
#include "engine/math/scalar.h"
#include "engine/scene/game_object.h"
#include "engine/time/time.h"
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>

namespace Game {

namespace {

/// A press that lands on an interface control belongs to that control, not to the row.
bool OnControl(Engine::Vec2 point)
{
    Engine::GameObject* target = Engine::EventSystem::FindPressTarget(point);
    return target != nullptr && target->GetComponent<Engine::Selectable>() != nullptr;
}

// Measured in screen widths, so that drag and tap limits mean the same at any resolution: x 540 on
// a screen 1080 wide gives 0.5. The width is held to at least 1 to keep the division valid.
float PointerX()
{
    const float width = static_cast<float>(std::max(1, Engine::Screen::GetWidth()));
    return Engine::Input::GetMousePosition().x / width;
}

// Starts and ends at zero speed, so a glide does not jerk: 0.25 gives 0.0625 * 2.5, about 0.156.
float SmoothStep01(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------------
// ChooseGuiltyWidget

void ChooseGuiltyWidget::Describe(Engine::Schema<ChooseGuiltyWidget>& schema)
{
    schema.Field("m_guiltyButton", &ChooseGuiltyWidget::m_guiltyButton)
        .Field("m_noteZoom", &ChooseGuiltyWidget::m_noteZoom)
        .Field("m_ftue", &ChooseGuiltyWidget::m_ftue)
        .Field("m_gameScreen", &ChooseGuiltyWidget::m_gameScreen)
        .Handler("ArrestPressed", &ChooseGuiltyWidget::ArrestPressed);
}

SuspectManager* ChooseGuiltyWidget::Row() const
{
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->GetSuspectManager() : nullptr;
}

float ChooseGuiltyWidget::RowZ() const
{
    SuspectManager* row = Row();
    return row != nullptr ? row->GetGameObject().GetTransform().GetPosition().z : 0;
}

Suspect* ChooseGuiltyWidget::GetChosen() const
{
    return m_chosenSuspect.Get();
}

void ChooseGuiltyWidget::OnCreate()
{
    Listen(GameplayEvents::PlayerTouched, &ChooseGuiltyWidget::HandlePlayerTouched);
    if (m_guiltyButton) {
        m_guiltyButton->SetActive(false);
    }
    m_inputEnabled = false;
    if (SuspectManager* row = Row()) {
        // Forced, so that people who count as in line but are half way through a step are reset
        // too.
        row->StepAllBackInLine(true);
    }
    if (m_ftue) {
        m_ftue->SetActive(false);
    }
    if (FTUE::ForcedFTUEEnabled()) {
        GameplayEvents::SendEnableFTUECamera();
    }
}

void ChooseGuiltyWidget::OnStart()
{
    SuspectManager* row = Row();
    // The floor of 0 also keeps the upper limit from falling below the lower one, which std::clamp
    // in ApplyOffset does not allow.
    m_maxRailZ = row != nullptr ? std::max(0.0f, row->TotalDist() - SuspectManager::SEPARATION) : 0;
    Open();
    m_started = true;
}

void ChooseGuiltyWidget::OnEnable()
{
    // Without this a second enable would leave two sound loops running.
    m_thinking.Stop();
    m_thinking = StartTask(ThinkingSounds());
    // Until OnStart has worked out m_maxRailZ there is no range to clamp to, so OnStart does the
    // first opening and only later enables do it from here.
    if (m_started) {
        Open();
    }
}

void ChooseGuiltyWidget::Open()
{
    // ApplyOffset clamps this to 0, which puts the camera at the start of the row.
    m_offset = -500;
    ApplyOffset(false);
    m_opening.Stop();
    // A second pick takes input at once; a first one waits out the two seconds of the opening
    // sequence.
    if (IsPickingAgain) {
        m_inputEnabled = true;
    } else {
        m_opening = StartTask(OpeningSequence());
    }
}

Engine::Task ChooseGuiltyWidget::OpeningSequence()
{
    co_await Engine::WaitSeconds(2.0);
    m_inputEnabled = true;
    if (m_ftue) {
        // A culprit already in front needs no swipe: the hint would only flash.
        CheckFraming();
        m_ftue->SetActive(FTUE::ForcedFTUEEnabled() && !m_framing);
    }
}

Engine::Task ChooseGuiltyWidget::ThinkingSounds()
{
    while (true) {
        co_await Engine::WaitSeconds(Engine::Random::Range(3.0f, 5.0f));
        GameSound::PlayOneShot("thinkingSounds");
    }
}

void ChooseGuiltyWidget::ApplyOffset(bool raiseEvent)
{
    // The stored offset is clamped, not only the camera's place, so that a drag back from the end
    // of the row moves the camera at once instead of first using up the excess.
    m_offset = std::clamp(m_offset, 0.0f, m_maxRailZ);
    if (raiseEvent) {
        GameplayEvents::SendSuspectCameraMoved();
    }
    GameManager* manager = GameManager::Instance();
    if (Engine::VirtualCamera* camera = manager != nullptr ? manager->PickCamera() : nullptr) {
        Engine::Transform& transform = camera->GetGameObject().GetTransform();
        const Engine::Vec3 at = transform.GetPosition();
        transform.SetPosition({at.x, at.y, RowZ() + m_offset});
    }
}

// Only records who was pressed; stepping forward waits for the release in OnUpdate, since the
// press may still become a drag. A press on the suspect already chosen leaves m_chosenThisFrame
// unset, which HandlePress reads as a wish to put that suspect back.
void ChooseGuiltyWidget::HandlePlayerTouched(Suspect* suspect)
{
    if (!m_internalEnabled || m_arrested || suspect == m_chosenSuspect.Get()) {
        return;
    }
    if (OnControl(Engine::Input::GetMousePosition())) {
        return;
    }
    // Must run before the new suspect is stored, because it acts on m_chosenSuspect.
    Dismiss();
    m_chosenSuspect = suspect;
    m_chosenThisFrame = true;
}

// Opens a press for OnUpdate to follow. A refused press leaves the drag values as they were, and
// one that touched nobody while nobody is chosen starts neither a drag nor a tap.
void ChooseGuiltyWidget::HandlePress()
{
    Suspect* chosen = m_chosenSuspect.Get();
    if (!m_inputEnabled || m_arrested || chosen == nullptr || chosen->IsChangingPosition() ||
        OnControl(Engine::Input::GetMousePosition())) {
        m_chosenThisFrame = false;
        return;
    }
    // Catches a fling that is still running.
    m_scrollSpeed = 0;
    m_initMouseX = PointerX();
    m_lastMouseX = m_initMouseX;
    m_mouseDown = true;
    if (m_noteZoom) {
        m_noteZoom->SetActive(true);
    }
    if (m_gameScreen) {
        m_gameScreen->MoveNotePadDown();
    }
    if (!m_chosenThisFrame) {
        Dismiss();
    }
    m_chosenThisFrame = false;
}

void ChooseGuiltyWidget::OnUpdate()
{
    if (Engine::Input::GetMouseButtonDown(0)) {
        HandlePress();
    }
    // The touch event has to arrive before this update in the same frame, since the flag does not
    // outlast it.
    m_chosenThisFrame = false;
    if (!m_inputEnabled || m_arrested) {
        return;
    }
    const float x = PointerX();
    // The distance from the press to the pointer now, not the path travelled: a drag that comes
    // back to where it began ends as a tap.
    const float moved = std::abs(m_initMouseX - x);
    if (m_mouseDown && Engine::Input::GetMouseButton(0)) {
        // A running glide owns the camera, so a drag leaves the offset alone meanwhile.
        // m_lastMouseX still follows the pointer, or the row would jump by the whole missed
        // distance once the glide ends.
        if (m_internalEnabled) {
            // The minus makes the row follow the finger: a move to the right by a tenth of the
            // screen lowers the offset by 1.6.
            m_offset += (x - m_lastMouseX) * -SCROLL_FACTOR;
            ApplyOffset(moved < 1);
        }
        m_lastMouseX = x;
    }
    // Only a release of a press that was followed counts; any other has no values to fling from.
    if (m_mouseDown && Engine::Input::GetMouseButtonUp(0)) {
        // On a screen 1080 wide, a tap may end up to about 54 pixels from where it began.
        if (moved < TAP_DISTANCE) {
            Suspect* chosen = m_chosenSuspect.Get();
            if (chosen != nullptr && !chosen->IsChangingPosition()) {
                PressOnChosen();
                GameHaptics::Choose();
            } else {
                Settle();
            }
        } else {
            // The press had already marked a suspect; a swipe must drop that mark, or the choice
            // would stand with nobody stepped forward.
            m_chosenSuspect.Reset();
            const float movement = x - m_lastMouseX;
            m_scrollSpeed = std::abs(movement);
            m_left = movement > 0;
            // A fling carries the row on to the next suspect past the drag's end and no further: the last frame's
            // movement of a quick hand is large, and left alone it would sweep past two or three of them.
            const float place = m_offset / SuspectManager::SEPARATION;
            // With the offset at 2.3 places, a pointer moving right sends the row back to place 2,
            // and one moving left sends it on to place 3.
            m_flingLimit = (m_left ? std::floor(place) : std::ceil(place)) * SuspectManager::SEPARATION;
            if (!FTUE::ForcedFTUEEnabled() && m_ftue) {
                m_ftue->SetActive(false);
            }
            if (m_scrollSpeed < SETTLE_SPEED) {
                m_scrollSpeed = 0;
                Settle();
            }
        }
        m_mouseDown = false;
    }
    if (m_scrollSpeed > 0) {
        // The speed is a distance per frame: 0.02 moves the offset by 0.32.
        m_offset += (m_left ? m_scrollSpeed : -m_scrollSpeed) * -SCROLL_FACTOR;
        const bool reached = m_left ? m_offset <= m_flingLimit : m_offset >= m_flingLimit;
        // The last step may pass the limit, so it is cut back to land exactly on the place.
        if (reached) {
            m_offset = m_flingLimit;
        }
        ApplyOffset(true);
        // The speed also decays, by 2.5 times its value per second, so a fling that the clamp
        // holds short of its limit still runs down and settles.
        m_scrollSpeed -= m_scrollSpeed * Engine::Time::GetDeltaTime() * 2.5f;
        if (reached || m_scrollSpeed < SETTLE_SPEED) {
            m_scrollSpeed = 0;
            Settle();
        }
    }
    CheckFraming();
}

void ChooseGuiltyWidget::CheckFraming()
{
    if (!FTUE::ForcedFTUEEnabled() || m_framing) {
        return;
    }
    SuspectManager* row = Row();
    GameManager* manager = GameManager::Instance();
    Engine::VirtualCamera* camera = manager != nullptr ? manager->PickCamera() : nullptr;
    // There is no solution until the row has been dressed; a later frame tries again.
    if (row == nullptr || row->Solution() == nullptr || camera == nullptr) {
        return;
    }
    const float cameraZ = camera->GetGameObject().GetTransform().GetPosition().z;
    const float culpritZ = row->Solution()->GetGameObject().GetTransform().GetPosition().z;
    if (std::abs(cameraZ - culpritZ) < FTUE_SUSPECT_DISTANCE) {
        m_framing = true;
        if (m_ftue) {
            m_ftue->SetActive(false);
        }
    }
}

void ChooseGuiltyWidget::Dismiss()
{
    Suspect* chosen = m_chosenSuspect.Get();
    if (chosen == nullptr) {
        return;
    }
    SuspectManager* row = Row();
    // In the tutorial PressOnChosen does not bring a wrong suspect forward or show the button, so
    // there is nothing to undo.
    if (FTUE::ForcedFTUEEnabled() && row != nullptr && !row->IsCorrect(chosen)) {
        return;
    }
    if (m_guiltyButton) {
        m_guiltyButton->SetActive(false);
    }
    if (row != nullptr) {
        row->StepBack(chosen);
    }
    m_chosenSuspect.Reset();
}

void ChooseGuiltyWidget::PressOnChosen()
{
    Suspect* chosen = m_chosenSuspect.Get();
    SuspectManager* row = Row();
    if (chosen == nullptr || row == nullptr) {
        return;
    }
    const float z = chosen->GetGameObject().GetTransform().GetPosition().z;
    Glide(z, nullptr);
    // The glide does not touch m_offset, so it is set to the glide's end at once; otherwise the
    // next drag would start from the old place and pull the camera back.
    m_offset = z - RowZ();
    if (FTUE::ForcedFTUEEnabled() && !row->IsCorrect(chosen)) {
        return;
    }
    // The button may show before the glide is over, but ArrestPressed ignores it until
    // m_internalEnabled is set again.
    if (m_guiltyButton) {
        m_guiltyButton->SetActive(true);
    }
    if (chosen->IsInLine()) {
        row->StepFoward(chosen);
    }
    if (m_noteZoom) {
        m_noteZoom->SetActive(false);
    }
    m_scrollSpeed = 0;
}

void ChooseGuiltyWidget::Settle()
{
    // Rounds to the nearest place: 2.4 places go to 2, and 2.6 go to 3.
    const float place = std::round(m_offset / SuspectManager::SEPARATION) * SuspectManager::SEPARATION;
    m_offset = std::clamp(place, 0.0f, m_maxRailZ);
    Glide(RowZ() + m_offset, nullptr, SETTLE_SECONDS);
}

void ChooseGuiltyWidget::Glide(float targetZ, std::function<void()> callback, float seconds)
{
    // One glide at a time, as two would both write the camera's z. The callback of a glide
    // replaced here is dropped with it.
    m_glide.Stop();
    m_glide = StartTask(GlideTask(targetZ, std::move(callback), seconds));
}

Engine::Task ChooseGuiltyWidget::GlideTask(float targetZ, std::function<void()> callback, float seconds)
{
    // Holds off drags, new touches and arrests until the camera has arrived.
    m_internalEnabled = false;
    GameManager* manager = GameManager::Instance();
    Engine::Ref<Engine::VirtualCamera> camera = manager != nullptr ? manager->PickCamera() : nullptr;
    // Starts from where the camera is now, so a glide that replaces another goes on without a
    // jump. With no camera the loop is skipped, yet the callback still runs.
    const float startZ = camera ? camera->GetGameObject().GetTransform().GetPosition().z : targetZ;
    // The camera is tested on each pass because it may go while the task waits for a frame. A
    // length of zero skips the loop, and with it the division.
    for (float t = 0; t < seconds && camera; t += Engine::Time::GetDeltaTime()) {
        Engine::Transform& transform = camera->GetGameObject().GetTransform();
        const Engine::Vec3 at = transform.GetPosition();
        transform.SetPosition({at.x, at.y, Engine::Lerp(startZ, targetZ, SmoothStep01(t / seconds))});
        co_await Engine::NextFrame();
    }
    if (camera) {
        Engine::Transform& transform = camera->GetGameObject().GetTransform();
        const Engine::Vec3 at = transform.GetPosition();
        transform.SetPosition({at.x, at.y, targetZ});
    }
    // Has to come before the callback: the one from the skip is ArrestPressed, which refuses while
    // this is false.
    m_internalEnabled = true;
    if (callback) {
        callback();
    }
}

void ChooseGuiltyWidget::ArrestPressed()
{
    Suspect* chosen = m_chosenSuspect.Get();
    // Once, and only with somebody in front.
    SuspectManager* row = Row();
    // Arrest stands last in the test because it acts: it records the arrest and starts the
    // verdict, so the other reasons to refuse must be ruled out first.
    if (!m_internalEnabled || m_arrested || chosen == nullptr || row == nullptr || !row->Arrest(chosen)) {
        return;
    }
    m_arrested = true;
    m_internalEnabled = false;
    if (m_guiltyButton) {
        m_guiltyButton->SetActive(false);
    }
    GameplayEvents::SendPersonArrestedEvent();
    m_scrollSpeed = 0;
}

void ChooseGuiltyWidget::SkippedLevelGetSuspectSolution()
{
    SuspectManager* row = Row();
    Suspect* culprit = row != nullptr ? row->Solution() : nullptr;
    if (culprit == nullptr || m_arrested) {
        return;
    }
    // ArrestPressed takes its suspect from here when the glide ends.
    m_chosenSuspect = culprit;
    const float z = culprit->GetGameObject().GetTransform().GetPosition().z;
    // The glide's callback tests this reference before use, as the widget may be gone by then.
    Engine::Ref<ChooseGuiltyWidget> self = this;
    Glide(z, [self] {
        if (self) {
            self->ArrestPressed();
        }
    });
    m_offset = z - RowZ();
    row->StepFoward(culprit);
    if (m_noteZoom) {
        m_noteZoom->SetActive(false);
    }
    m_scrollSpeed = 0;
}

// ---------------------------------------------------------------------------------------------------------------------
// PickAgainWidget

void PickAgainWidget::Describe(Engine::Schema<PickAgainWidget>& schema)
{
    schema.Field("m_pickAgainButton", &PickAgainWidget::m_pickAgainButton)
        .Field("m_noThanksButton", &PickAgainWidget::m_noThanksButton)
        .Handler("PressedPickAgainReward", &PickAgainWidget::PressedPickAgainReward)
        .Handler("PressedNoThanks", &PickAgainWidget::PressedNoThanks);
}

void PickAgainWidget::OnCreate()
{
    if (m_noThanksButton) {
        m_noThanksButton->GetGameObject().SetActive(false);
    }
    ProjectAnalyticsHandler::SendCorvelGameOver(ProjectAnalyticsHandler::Outcome::FAILED);
    const GameplaySettings settings = Tuning::Gameplay();
    // With the tuning on but no ad ready, only the replay button appears. With the tuning off
    // neither button does, and the scene resets itself after 2 seconds.
    const bool offer = settings.pickAgain && GameAds::CanShowRewardAd();
    if (m_pickAgainButton) {
        m_pickAgainButton->SetActive(offer);
    }
    if (offer) {
        // The tuning value is in milliseconds: 3000 becomes a wait of 3 seconds.
        StartTask(ShowNoThanksLater(static_cast<double>(settings.timeBeforeNoThanksShown) / 1000.0));
        GameAds::IncreaseRewardAdOfferedCount(AdLocations::Reward::PICK_AGAIN);
    } else if (settings.pickAgain) {
        // No video to offer: the replay is the way on, at once.
        StartTask(ShowNoThanksLater(0));
    } else {
        StartTask(ResetLater(NO_RETRY_RESET_SCENE_DELAY));
    }
}

Engine::Task PickAgainWidget::ShowNoThanksLater(double seconds)
{
    co_await Engine::WaitSeconds(seconds);
    if (m_noThanksButton) {
        m_noThanksButton->GetGameObject().SetActive(true);
    }
}

Engine::Task PickAgainWidget::ResetLater(double seconds)
{
    co_await Engine::WaitSeconds(seconds);
    SoftResetScene();
}

void PickAgainWidget::PressedPickAgainReward()
{
    if (m_decided) {
        return;
    }
    // m_decided is read but not set here, so "no thanks" still works after this press. The
    // callback captures nothing and looks the manager up again, so it does not depend on this
    // widget being alive.
    GameAds::ShowRewardAd(AdLocations::Reward::PICK_AGAIN, [] {
        // The first answer wins: the flow refuses a second retry, and a retry after a replay.
        if (GameManager* manager = GameManager::Instance()) {
            manager->RetryQuillo();
            GameplayEvents::SendRetryQuillo();
        }
    });
}

void PickAgainWidget::PressedNoThanks()
{
    if (m_decided) {
        return;
    }
    LevelManager::Instance()->CanSkipLevel = true;
    if (m_noThanksButton) {
        m_noThanksButton->SetInteractable(false);
    }
    // This call sets m_decided itself; setting it any earlier would make it return at once.
    SoftResetScene();
}

void PickAgainWidget::SoftResetScene()
{
    if (m_decided) {
        return;
    }
    // The button and the timer both lead here, and the first one to arrive shuts out the other.
    m_decided = true;
    InterstitialManager::TryShowAd(AdLocations::Interstitial::LEVEL_RESET, [] {
        if (GameManager* manager = GameManager::Instance()) {
            manager->SoftResetScene();
        }
    });
}

// ---------------------------------------------------------------------------------------------------------------------
// SkipLevel

void SkipLevel::Describe(Engine::Schema<SkipLevel>& schema)
{
    schema.Handler("OnSkipPressed", &SkipLevel::OnSkipPressed);
}

void SkipLevel::OnCreate()
{
    Listen(GameplayEvents::ToSuspectSelection, &SkipLevel::HandleToSuspectSelection);
    m_button = GetComponent<Engine::Button>();
    if (!GameAds::CanShowRewardAd()) {
        GetGameObject().SetActive(false);
        return;
    }
    GameAds::IncreaseRewardAdOfferedCount(AdLocations::Reward::LEVEL_SKIP);
}

void SkipLevel::OnEnable()
{
    // m_pressed is not cleared again, so a used offer does not pop in on a later enable.
    if (!m_pressed) {
        StartTask(UiMotion::PopIn(&GetGameObject(), ENTER_SECONDS));
    }
}

void SkipLevel::HandleToSuspectSelection()
{
    GetGameObject().SetActive(false);
}

void SkipLevel::OnSkipPressed()
{
    if (m_pressed) {
        return;
    }
    // Set before the ad is asked for, so that a second press starts neither another ad nor another
    // exit.
    m_pressed = true;
    if (m_button) {
        m_button->SetInteractable(false);
    }
    StartTask(Exit());
    GameAds::ShowRewardAd(AdLocations::Reward::LEVEL_SKIP, [] { GameplayEvents::SendSkipLevelEvent(); });
}

Engine::Task SkipLevel::Exit()
{
    co_await UiMotion::PopOut(&GetGameObject(), EXIT_SECONDS);
    GetGameObject().SetActive(false);
}

// Goes at once, without the shrinking that Exit plays.
void SkipLevel::DisableSkipButton()
{
    GetGameObject().SetActive(false);
}

} // namespace Game
