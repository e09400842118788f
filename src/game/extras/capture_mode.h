#pragma once

#include "engine/animation/animator.h"
#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "gameplay/resources/touch_area.h"

#include <vector>

namespace Engine {
class Animator;
class TimelineDirector;
} // namespace Engine

namespace Game {

/// The end of a recorded capture sequence, signalled by the sequence itself (a timeline signal, say).
class CPICompletedEvent final : public Engine::Component {
public:
    static void Describe(Engine::Schema<CPICompletedEvent>& schema)
    {
        schema.Handler("TriggerCompleteEvent", &CPICompletedEvent::TriggerCompleteEvent);
    }

    static inline Engine::Event<> CPILevelComplete;
    static void SendLevelCompleteEvent() { CPILevelComplete.Raise(); }
    void TriggerCompleteEvent() { SendLevelCompleteEvent(); }
};

/// Runs the capture scene's animations and timelines only while the finger is held, easing them to a standstill when
/// it lifts, until the sequence says it is complete.
class CPIAnimationPlayer final : public Engine::Component {
public:
    static void Describe(Engine::Schema<CPIAnimationPlayer>& schema)
    {
        schema.Field("m_rootObjects", &CPIAnimationPlayer::m_rootObjects)
            .Field("m_playStopTime", &CPIAnimationPlayer::m_playStopTime);
    }

    /// Drives the animators and timelines below these roots.
    void SetRoots(std::vector<Engine::Ref<Engine::GameObject>> roots);
    void SetPlayStopTime(float seconds) { m_playStopTime = seconds; }
    void Play(float time);
    void Stop(float time);
    bool IsEnabled() const { return m_enabled; }
    bool IsPlaying() const { return m_playing; }
    std::size_t AnimatorCount() const { return m_animators.size(); }
    std::size_t DirectorCount() const { return m_directors.size(); }

private:
    /// One value eased from a to b over T seconds of unscaled time: an animator's speed, or the time scale.
    struct Easing {
        Engine::Ref<Engine::Animator> animator;
        bool timeScale = false; ///< the global time scale rather than an animator
        float from = 0;
        float to = 0;
        float duration = 0;
        float elapsed = 0;
    };

    void OnCreate() override;
    void OnUpdate() override;
    void Collect();
    void HandleInput(ZRGameplay::TouchArea::PressType press);
    void HandleComplete() { m_enabled = false; }
    void Ease(Engine::Animator* animator, float from, float to, float time);
    static void Set(const Easing& easing, float value);

    std::vector<Engine::Ref<Engine::GameObject>> m_rootObjects;
    float m_playStopTime = 0.5F;
    std::vector<Engine::Ref<Engine::Animator>> m_animators;
    std::vector<Engine::Ref<Engine::TimelineDirector>> m_directors;
    std::vector<Easing> m_easings;
    bool m_enabled = true;
    bool m_playing = false;
    bool m_timelinesStarted = false;
};

/// The "hold to play" hint: in while the finger is up, out while it is down, gone once the sequence completes.
class CPIFTUE final : public Engine::Component {
public:
    static void Describe(Engine::Schema<CPIFTUE>& schema) { schema.Field("m_uiAnimator", &CPIFTUE::m_uiAnimator); }

private:
    void OnCreate() override;
    void HandleInput(ZRGameplay::TouchArea::PressType press);
    void HandleComplete();
    void PlayState(const char* state);

    Engine::Ref<Engine::Animator> m_uiAnimator;
};

/// Shows the level-complete panel when the sequence completes.
class CPICanvas final : public Engine::Component {
public:
    static void Describe(Engine::Schema<CPICanvas>& schema)
    {
        schema.Field("m_levelCompleteScreen", &CPICanvas::m_levelCompleteScreen);
    }

private:
    void OnCreate() override;
    void HandleComplete();

    Engine::Ref<Engine::GameObject> m_levelCompleteScreen;
};

/// The panel's continue button: plays the capture again from the start.
class CPILevelCompleteScreen final : public Engine::Component {
public:
    static void Describe(Engine::Schema<CPILevelCompleteScreen>& schema)
    {
        schema.Handler("PressedContinue", &CPILevelCompleteScreen::PressedContinue);
    }
    void PressedContinue();
};

} // namespace Game

namespace Game {

/// Makes the capture scene's component types known to scene files; the capture scene is not part of the game's road,
/// so the game's own list of types leaves them out.
void RegisterCaptureTypes();

} // namespace Game
