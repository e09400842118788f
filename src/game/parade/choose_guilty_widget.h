#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "engine/tasks/task.h"
#include "engine/ui/button.h"

#include <functional>

namespace Game {

class GameScreen;
class Suspect;
class SuspectManager;

/// The suspect choice: a swipe drags and flings the rail camera along the row, a tap brings a suspect forward, and
/// the arrest button arrests the one in front. Every suspect's collider tiles the row, so a swipe anywhere works.
class ChooseGuiltyWidget final : public Engine::Component {
public:
    static constexpr float SCROLL_FACTOR = 16.0f;
    static constexpr float TAP_DISTANCE = 0.05f;
    static constexpr float GLIDE_SECONDS = 0.2f;
    /// A fling slower than this (of a screen width a frame) has nearly stopped: the camera eases onto the nearest
    /// suspect instead, over `SETTLE_SECONDS`, so the row never rests between two of them.
    static constexpr float SETTLE_SPEED = 0.004f;
    static constexpr float SETTLE_SECONDS = 0.3f;
    /// How near the culprit, along the row, the pick camera comes before the tutorial's swipe hint goes: within half
    /// a place, so the culprit stands in front. Our camera stands some 31 units off the row, so a straight distance
    /// would take in the neighbours too.
    static constexpr float FTUE_SUSPECT_DISTANCE = 3.5f;

    static void Describe(Engine::Schema<ChooseGuiltyWidget>& schema);

    void ArrestPressed();
    /// The rewarded skip: the culprit steps forward and is arrested when the camera has glided to it.
    void SkippedLevelGetSuspectSolution();
    bool IsPickingAgain = false;

    float GetOffset() const { return m_offset; }
    Suspect* GetChosen() const;
    bool TakesInput() const { return m_inputEnabled; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnUpdate() override;
    void Open();
    Engine::Task OpeningSequence();
    Engine::Task ThinkingSounds();
    /// In the tutorial, the first time the camera frames the culprit: marks it and hides the swipe hint.
    void CheckFraming();
    void ApplyOffset(bool raiseEvent);
    void HandlePress();
    void HandlePlayerTouched(Suspect* suspect);
    void Dismiss();
    void PressOnChosen();
    /// Eases the camera onto the suspect nearest the offset.
    void Settle();
    void Glide(float targetZ, std::function<void()> callback, float seconds = GLIDE_SECONDS);
    Engine::Task GlideTask(float targetZ, std::function<void()> callback, float seconds);
    float RowZ() const;
    SuspectManager* Row() const;

    Engine::Ref<Engine::GameObject> m_guiltyButton;
    Engine::Ref<Engine::GameObject> m_noteZoom;
    Engine::Ref<Engine::GameObject> m_ftue;
    Engine::Ref<GameScreen> m_gameScreen;
    Engine::Ref<Suspect> m_chosenSuspect;
    float m_maxRailZ = 0;
    float m_offset = 0;
    float m_lastMouseX = 0;
    float m_initMouseX = 0;
    bool m_mouseDown = false;
    bool m_internalEnabled = true;
    float m_scrollSpeed = 0;
    /// Where the running fling stops: the next suspect along its way from the drag's end.
    float m_flingLimit = 0;
    bool m_left = false;
    bool m_inputEnabled = false;
    bool m_framing = false;
    bool m_chosenThisFrame = false;
    bool m_started = false;
    bool m_arrested = false;
    Engine::TaskHandle m_thinking;
    Engine::TaskHandle m_glide;
    Engine::TaskHandle m_opening;
};

/// After a wrong arrest: the rewarded second pick, or "no thanks" and a replay of the case.
class PickAgainWidget final : public Engine::Component {
public:
    static constexpr float NO_RETRY_RESET_SCENE_DELAY = 2.0f;

    static void Describe(Engine::Schema<PickAgainWidget>& schema);

    void PressedPickAgainReward();
    void PressedNoThanks();
    void SoftResetScene();

private:
    void OnCreate() override;
    Engine::Task ShowNoThanksLater(double seconds);
    Engine::Task ResetLater(double seconds);

    Engine::Ref<Engine::GameObject> m_pickAgainButton;
    Engine::Ref<Engine::Button> m_noThanksButton;
    bool m_decided = false;
};

/// The skip offer on the toolbar of a replayed case: a rewarded ad that sends the culprit to jail.
class SkipLevel final : public Engine::Component {
public:
    static void Describe(Engine::Schema<SkipLevel>& schema);

    void OnSkipPressed();
    void DisableSkipButton();

private:
    static constexpr float ENTER_SECONDS = 0.25f;
    static constexpr float EXIT_SECONDS = 0.2f;

    void OnCreate() override;
    void OnEnable() override;
    void HandleToSuspectSelection();
    /// Shrinks away and goes: a replay offers one skip.
    Engine::Task Exit();

    Engine::Ref<Engine::Button> m_button;
    bool m_pressed = false;
};

} // namespace Game
