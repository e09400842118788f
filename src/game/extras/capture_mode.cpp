/*
 * Lets a held finger drive a scene's animators and timelines: pressing eases them up to speed, and
 * letting go eases them back to a standstill. Animators are slowed through their own speed, while
 * timelines, once started, are slowed through the global time scale. The easings sit in a list
 * that is stepped each update until they run out. Input and completion arrive as events, to which
 * the player, the hint and the canvas listen independently of one another.
 */
#include "game/extras/capture_mode.h"

#include "engine/animation/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "engine/timeline/timeline_director.h"

#include <algorithm>

namespace Game {

using ZRGameplay::TouchArea;

void CPIAnimationPlayer::OnCreate()
{
    Listen(TouchArea::Input, &CPIAnimationPlayer::HandleInput);
    Listen(CPICompletedEvent::CPILevelComplete, &CPIAnimationPlayer::HandleComplete);
    Collect();
}

void CPIAnimationPlayer::SetRoots(std::vector<Engine::Ref<Engine::GameObject>> roots)
{
    m_rootObjects = std::move(roots);
    Collect();
}

// Safe to repeat for new roots, as both lists are rebuilt from nothing. Inactive children are
// gathered too, and roots that no longer exist are skipped.
void CPIAnimationPlayer::Collect()
{
    m_animators.clear();
    m_directors.clear();
    for (const Engine::Ref<Engine::GameObject>& root : m_rootObjects) {
        if (Engine::GameObject* object = root.Get()) {
            std::vector<Engine::Animator*> animators;
            object->GetComponentsInChildren(animators, true);
            m_animators.insert(m_animators.end(), animators.begin(), animators.end());
            std::vector<Engine::TimelineDirector*> directors;
            object->GetComponentsInChildren(directors, true);
            m_directors.insert(m_directors.end(), directors.begin(), directors.end());
        }
    }
    Stop(0);
    // The first Play starts the timelines without touching the time scale, so it has to be 1
    // beforehand, whatever an earlier Stop left behind.
    Engine::Time::SetTimeScale(1);
}

void CPIAnimationPlayer::HandleInput(TouchArea::PressType press)
{
    // After completion a press or a release changes nothing; easings already under way still
    // finish in OnUpdate.
    if (!m_enabled) {
        return;
    }
    if (press == TouchArea::PressType::DOWN) {
        Play(m_playStopTime);
    } else {
        Stop(m_playStopTime);
    }
}

void CPIAnimationPlayer::Play(float time)
{
    for (const Engine::Ref<Engine::Animator>& animator : m_animators) {
        Ease(animator.Get(), 0, 1, time);
    }
    // The timelines are started once. Later presses resume them by easing the time scale from 0
    // back to 1.
    if (!m_timelinesStarted) {
        m_timelinesStarted = true;
        for (const Engine::Ref<Engine::TimelineDirector>& director : m_directors) {
            if (Engine::TimelineDirector* live = director.Get()) {
                live->Play();
            }
        }
    } else if (!m_directors.empty()) {
        Ease(nullptr, 0, 1, time);
    }
    m_playing = true;
}

void CPIAnimationPlayer::Stop(float time)
{
    for (const Engine::Ref<Engine::Animator>& animator : m_animators) {
        Ease(animator.Get(), 1, 0, time);
    }
    // Before the first Play there is nothing running to slow, so the time scale is left alone.
    if (m_playing && !m_directors.empty()) {
        Ease(nullptr, 1, 0, time);
    }
}

// A null animator selects the global time scale as the target. A time of zero or less sets the end
// value at once and queues nothing, which also keeps the division by duration in OnUpdate away
// from zero.
void CPIAnimationPlayer::Ease(Engine::Animator* animator, float from, float to, float time)
{
    Easing easing{Engine::Ref<Engine::Animator>(animator), animator == nullptr, from, to, time, 0};
    if (time <= 0) {
        Set(easing, to);
        return;
    }
    Set(easing, from);
    m_easings.push_back(easing); // one running already goes on
}

void CPIAnimationPlayer::Set(const Easing& easing, float value)
{
    if (easing.timeScale) {
        Engine::Time::SetTimeScale(value);
    } else if (Engine::Animator* animator = easing.animator.Get()) {
        animator->SetSpeed(value);
    }
}

void CPIAnimationPlayer::OnUpdate()
{
    // Unscaled time is needed because the easing may itself hold the time scale at 0, where scaled
    // time would stand still and never bring it back.
    const float step = Engine::Time::GetUnscaledDeltaTime();
    for (Easing& easing : m_easings) {
        easing.elapsed += step;
        const float t = std::clamp(easing.elapsed / easing.duration, 0.0F, 1.0F);
        // Going from 1 to 0 over 0.5 s, an elapsed 0.125 s gives t = 0.25 and a value of 0.75. The
        // last step writes the exact end value before the entry is erased.
        Set(easing, easing.elapsed >= easing.duration ? easing.to : easing.from + t * (easing.to - easing.from));
    }
    std::erase_if(m_easings, [](const Easing& easing) { return easing.elapsed >= easing.duration; });
}

void CPIFTUE::OnCreate()
{
    PlayState("CPI_FTUE_In");
    Listen(TouchArea::Input, &CPIFTUE::HandleInput);
    Listen(CPICompletedEvent::CPILevelComplete, &CPIFTUE::HandleComplete);
}

void CPIFTUE::PlayState(const char* state)
{
    if (Engine::Animator* animator = m_uiAnimator.Get()) {
        animator->PlayStateByName(state);
    }
}

void CPIFTUE::HandleInput(TouchArea::PressType press)
{
    PlayState(press == TouchArea::PressType::DOWN ? "CPI_FTUE_Out" : "CPI_FTUE_In");
}

void CPIFTUE::HandleComplete()
{
    GetGameObject().SetActive(false);
}

void CPICanvas::OnCreate()
{
    if (Engine::GameObject* panel = m_levelCompleteScreen.Get()) {
        panel->SetActive(false);
    }
    Listen(CPICompletedEvent::CPILevelComplete, &CPICanvas::HandleComplete);
}

void CPICanvas::HandleComplete()
{
    if (Engine::GameObject* panel = m_levelCompleteScreen.Get()) {
        panel->SetActive(true);
    }
}

void CPILevelCompleteScreen::PressedContinue()
{
    // Reloading the active scene by name builds its components afresh, so the flags of the
    // animation player start from their defaults again.
    Engine::Scenes::LoadAsync(Engine::Scenes::GetActive().GetName());
}

} // namespace Game

namespace Game {

void RegisterCaptureTypes()
{
    Engine::Types::Register<CPICompletedEvent>("CPICompletedEvent");
    Engine::Types::Register<CPIAnimationPlayer>("CPIAnimationPlayer");
    Engine::Types::Register<CPIFTUE>("CPIFTUE");
    Engine::Types::Register<CPICanvas>("CPICanvas");
    Engine::Types::Register<CPILevelCompleteScreen>("CPILevelCompleteScreen");
}

} // namespace Game
