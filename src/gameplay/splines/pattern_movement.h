#pragma once

#include "engine/animation/curve.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <functional>

namespace Engine {
class GameObject;
}

namespace ZRGameplay {

class Spline;

/// One scripted step of motion on an object: wait, rotate, scale, move or follow a spline, with a timing curve, loops
/// and ping-pong. Its callback receives the seconds left over when it ends, so that a chain loses no time.
class PatternMovement final : public Engine::Component {
public:
    enum class TYPE : int { DELAY = 0, ROTATION = 1, SCALE = 2, POSITION = 3, SPLINE = 4 };
    enum class DirectionVector : int { UP = 0, DOWN = 1, FORWARD = 2, BACKWARD = 3, LEFT = 4, RIGHT = 5 };
    using Callback = std::function<void(float leftover)>;

    struct Settings {
        TYPE type = TYPE::DELAY;
        Engine::Vec3 initial{0};
        Engine::Vec3 end{1};
        bool pingpong = false;
        bool reversed = false;
        float duration = 0;
        int loops = 0;       ///< extra runs; negative repeats without end
        Engine::Curve curve; ///< ratio to ratio; none means linear
        float initialTime = 0;
        float timeOffset = 0;
        bool playAtStart = false;
        DirectionVector rotationDirectionVector = DirectionVector::UP;
        bool orientateToSplineDirection = false;
    };

    static void Describe(Engine::Schema<PatternMovement>& schema);

    void Configure(const Settings& settings) { m_settings = settings; }
    const Settings& GetSettings() const { return m_settings; }
    void SetSpline(Spline* spline);
    /// What moves; its own object when none is set.
    void SetMovementTarget(Engine::GameObject* target);

    void Play(Callback callback, float timeOffset = 0, float speedMultiplier = 1);
    void PlayBackwards(Callback callback, float timeOffset = 0, float speedMultiplier = 1);
    void Pause() { m_active = false; }
    void Stop(bool reset);
    /// Started by a pattern: the pattern owns the loops and the direction.
    void PlayForPattern(Callback callback, bool reversed, float timeOffset, float speedMultiplier);
    /// Gives up its own start, loops, offset and ping-pong to a pattern on the same object.
    void HandOverToPattern();

    /// One frame's worth of motion; the component's update passes the scaled frame time.
    void Advance(float seconds);
    bool IsActive() const { return m_active; }
    bool IsReversed() const { return m_internalReversed; }
    float GetTimer() const { return m_timer; }

    static Engine::Vec3 DirectionOf(const Engine::GameObject& object, DirectionVector direction);

    // Authoring: the moved object's current rotation (each angle in [0, 360)) or scale, or its local position, taken
    // as the start or end value, and both values shifted together.
    void CopyRotationToInitial();
    void CopyRotationToEnd();
    void CopyScaleToInitial();
    void CopyScaleToEnd();
    void SetInitialPosition();
    void SetEndPosition();
    void ApplyOffset(Engine::Vec3 offset);

private:
    void OnStart() override;
    void OnUpdate() override;
    void Apply(float ratio);
    Engine::GameObject& Target() const;

    Settings m_settings;
    Engine::Ref<Spline> m_spline;
    Engine::Ref<Engine::GameObject> m_movementTransform;
    float m_timer = 0;
    bool m_active = false;
    bool m_internalReversed = false;
    int m_currentLoops = 0;
    Callback m_callback;
    float m_speedMultiplier = 1;
};

/// Chains the steps on one object in component order, carrying leftover time from step to step.
class Pattern final : public Engine::Component {
public:
    static void Describe(Engine::Schema<Pattern>& schema)
    {
        schema.Field("m_speedMultiplier", &Pattern::m_speedMultiplier)
            .Field("m_timeOffset", &Pattern::m_timeOffset)
            .Field("m_pingpong", &Pattern::m_pingpong)
            .Field("m_playOnStart", &Pattern::m_playOnStart);
    }

    void SetPingPong(bool on) { m_pingpong = on; }
    void SetSpeedMultiplier(float speed) { m_speedMultiplier = speed; }
    /// Seconds of the chain to skip when it starts.
    void SetSkip(float seconds) { m_timeOffset = seconds; }
    void SetPlayOnStart(bool on) { m_playOnStart = on; }

    void PlayPattern();
    void StopPattern();
    int GetCurrent() const { return m_current; }
    bool IsPlayingBackwards() const { return m_backWards; }

private:
    void OnCreate() override { Gather(); }
    void OnStart() override;
    void Gather();
    void NextIndex();
    void NextStep();
    void StartCurrent();

    std::vector<Engine::Ref<PatternMovement>> m_movements;
    int m_current = -1;
    bool m_backWards = false;
    float m_speedMultiplier = 1;
    float m_timeOffset = 0;
    bool m_pingpong = false;
    bool m_playOnStart = true;
};

} // namespace ZRGameplay
