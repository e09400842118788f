/*
 * Moves, turns or scales an object over time, one step after another. A step is started by one of
 * the play methods, which set its timer, direction, loops and callback; each update then feeds
 * scaled seconds to Advance, which turns the timer into a ratio and lets Apply write the
 * transform. When its last run ends, a step goes inactive and hands the time it overshot to its
 * callback. A Pattern puts its own callback there, so the end of one step picks and starts the
 * next with that leftover. Gathering must come before playing, since it takes loops and self-start
 * away from the steps.
 */
#include "gameplay/splines/pattern_movement.h"

#include "engine/animation/curve.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "gameplay/splines/spline.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace ZRGameplay {

using Engine::Vec3;

// The settings live in a nested struct, so each of their fields is bound through two member
// pointers, while the two references sit on the component itself.
void PatternMovement::Describe(Engine::Schema<PatternMovement>& schema)
{
    schema.Field("m_type", &PatternMovement::m_settings, &Settings::type)
        .Field("m_initial", &PatternMovement::m_settings, &Settings::initial)
        .Field("m_end", &PatternMovement::m_settings, &Settings::end)
        .Field("m_pingpong", &PatternMovement::m_settings, &Settings::pingpong)
        .Field("m_reversed", &PatternMovement::m_settings, &Settings::reversed)
        .Field("m_duration", &PatternMovement::m_settings, &Settings::duration)
        .Field("m_loops", &PatternMovement::m_settings, &Settings::loops)
        .Field("m_curve", &PatternMovement::m_settings, &Settings::curve)
        .Field("m_initialTime", &PatternMovement::m_settings, &Settings::initialTime)
        .Field("m_timeOffset", &PatternMovement::m_settings, &Settings::timeOffset)
        .Field("m_playAtStart", &PatternMovement::m_settings, &Settings::playAtStart)
        .Field("m_rotationDirectionVector", &PatternMovement::m_settings, &Settings::rotationDirectionVector)
        .Field("m_orientateToSplineDirection", &PatternMovement::m_settings, &Settings::orientateToSplineDirection)
        .Field("m_spline", &PatternMovement::m_spline)
        .Field("m_MovementTransform", &PatternMovement::m_movementTransform);
}

void PatternMovement::SetSpline(Spline* spline)
{
    m_spline = Engine::Ref<Spline>(spline);
}

void PatternMovement::SetMovementTarget(Engine::GameObject* target)
{
    m_movementTransform = Engine::Ref<Engine::GameObject>(target);
}

// Resolved anew at each call, so a changed target takes effect on the next Apply, and a reference
// that yields null falls back to the component's own object.
Engine::GameObject& PatternMovement::Target() const
{
    Engine::GameObject* target = m_movementTransform.Get();
    return target != nullptr ? *target : GetGameObject();
}

void PatternMovement::OnStart()
{
    if (m_settings.playAtStart) {
        Play({}, m_settings.timeOffset, 1);
    }
}

void PatternMovement::OnUpdate()
{
    Advance(Engine::Time::GetDeltaTime());
}

// Restarts the step whatever state it was in, replacing the earlier callback without calling it. A
// negative offset works as a delay: with no initial time and no curve, -1 gives negative ratios
// for one second, which hold the object at its start.
void PatternMovement::Play(Callback callback, float timeOffset, float speedMultiplier)
{
    m_active = true;
    m_internalReversed = m_settings.reversed;
    m_currentLoops = m_settings.loops;
    m_timer = m_settings.initialTime + timeOffset;
    m_callback = std::move(callback);
    m_speedMultiplier = speedMultiplier;
}

void PatternMovement::PlayBackwards(Callback callback, float timeOffset, float speedMultiplier)
{
    Play(std::move(callback), timeOffset, speedMultiplier);
    // Must follow Play, which sets the direction from the settings. Backwards is relative to them:
    // a step marked reversed runs from initial to end here.
    m_internalReversed = !m_settings.reversed;
}

void PatternMovement::PlayForPattern(Callback callback, bool reversed, float timeOffset, float speedMultiplier)
{
    Play(std::move(callback), timeOffset, speedMultiplier);
    m_internalReversed = reversed ? !m_settings.reversed : m_settings.reversed;
}

// Overwrites the settings for good. Loops must be 0 because the callback comes only after the last
// run: a step that repeats without end would never let the chain move on. The initial time stays
// in force.
void PatternMovement::HandOverToPattern()
{
    m_settings.playAtStart = false;
    m_settings.loops = 0;
    m_settings.timeOffset = 0;
    m_settings.pingpong = false;
}

// Ends the step without calling its callback, so a chain waiting on it goes no further. Without
// reset the object stays where it is; with reset it takes the initial value, even for a reversed
// step.
void PatternMovement::Stop(bool reset)
{
    m_active = false;
    m_timer = 0;
    m_internalReversed = m_settings.reversed;
    m_currentLoops = m_settings.loops;
    if (!reset) {
        return;
    }
    Engine::Transform& transform = Target().GetTransform();
    switch (m_settings.type) {
    case TYPE::ROTATION:
        transform.SetLocalRotation(Engine::FromEuler(m_settings.initial));
        break;
    case TYPE::SCALE:
        transform.SetLocalScale(m_settings.initial);
        break;
    case TYPE::POSITION:
        transform.SetLocalPosition(m_settings.initial);
        break;
    case TYPE::SPLINE:
        if (Spline* spline = m_spline.Get()) {
            transform.SetLocalPosition(spline->GetPoint(0));
            transform.SetLocalRotation(Engine::NO_ROTATION);
        }
        break;
    case TYPE::DELAY:
        break;
    }
}

void PatternMovement::Advance(float seconds)
{
    if (!m_active) {
        return;
    }
    const float duration = m_settings.duration;
    // The timer starts at initialTime, so a run still lasts one full duration. With duration 2 and
    // initialTime 0.5 it goes from 0.5 to 2.5.
    const float end = duration + m_settings.initialTime;
    if (m_timer < end) {
        m_timer += seconds * m_speedMultiplier;
        float run = m_timer;
        // Past the duration the motion wraps to its beginning, which makes the initial time a
        // phase shift. In the example above the ratio starts at 0.25, reaches 1 at timer 2 and
        // ends the run at 0.25 again.
        if (m_timer > duration && m_settings.initialTime > 0) {
            run -= duration;
        }
        Apply(duration > 0 ? std::min(run / duration, 1.0F) : 1.0F);
    }
    if (m_timer < end) {
        return;
    }
    if (duration <= 0) {
        Apply(1); // an instant step still lands on its end
    }
    // Measured on the timer, so the speed multiplier is already in it.
    const float leftover = m_timer - end;
    if (m_currentLoops != 0) {
        if (m_currentLoops > 0) {
            --m_currentLoops;
        }
        // The overshoot counts towards the next run: with duration 1 and no initial time, a timer
        // of 1.25 restarts at 0.25. At most one run ends in each call.
        m_timer = m_settings.initialTime + leftover;
        if (m_settings.pingpong) {
            m_internalReversed = !m_internalReversed;
        }
        return;
    }
    // Cleared before the callback, so that a Play made inside it is not undone on return.
    m_active = false;
    if (m_callback) {
        // Play assigns m_callback, which would destroy the function object while it is still
        // running; the copy stays alive until the call returns.
        Callback callback = m_callback; // the callback may start this step again
        callback(leftover);
    }
}

Vec3 PatternMovement::DirectionOf(const Engine::GameObject& object, DirectionVector direction)
{
    const Engine::Transform& transform = object.GetTransform();
    switch (direction) {
    case DirectionVector::UP:
        return transform.Up();
    case DirectionVector::DOWN:
        return -transform.Up();
    case DirectionVector::FORWARD:
        return transform.Forward();
    case DirectionVector::BACKWARD:
        return -transform.Forward();
    case DirectionVector::LEFT:
        return -transform.Right();
    case DirectionVector::RIGHT:
        return transform.Right();
    }
    // Reached only by a number outside the enum, which its int base allows.
    return transform.Up();
}

void PatternMovement::CopyRotationToInitial()
{
    // Since these angles lie in [0, 360) and Apply blends them as plain numbers, a turn captured
    // from 350 to 10 passes through 180 rather than 0.
    m_settings.initial = Engine::ToEuler(Target().GetTransform().GetLocalRotation());
}

void PatternMovement::CopyRotationToEnd()
{
    m_settings.end = Engine::ToEuler(Target().GetTransform().GetLocalRotation());
}

void PatternMovement::CopyScaleToInitial()
{
    m_settings.initial = Target().GetTransform().GetLocalScale();
}

void PatternMovement::CopyScaleToEnd()
{
    m_settings.end = Target().GetTransform().GetLocalScale();
}

void PatternMovement::SetInitialPosition()
{
    m_settings.initial = Target().GetTransform().GetLocalPosition();
}

void PatternMovement::SetEndPosition()
{
    m_settings.end = Target().GetTransform().GetLocalPosition();
}

// Shifting both values by the same amount keeps the distance and direction of travel.
void PatternMovement::ApplyOffset(Vec3 offset)
{
    m_settings.initial += offset;
    m_settings.end += offset;
}

void PatternMovement::Apply(float ratio)
{
    const Engine::Curve& curve = m_settings.curve;
    auto shape = [&curve](float x) { return curve.IsEmpty() ? x : curve.Evaluate(x); };
    Engine::Transform& transform = Target().GetTransform();
    if (m_settings.type == TYPE::SPLINE) {
        Spline* spline = m_spline.Get();
        if (spline == nullptr) {
            return;
        }
        // The ratio is flipped before the curve here, while the other types shape it first and
        // swap their ends. Reversed at ratio 0.25, a spline step reads the curve at 0.75; a
        // position step reads it at 0.25 and starts from the end value.
        const float s = shape(m_internalReversed ? 1 - ratio : ratio);
        transform.SetLocalPosition(spline->GetPoint(s));
        if (m_settings.orientateToSplineDirection) {
            const Vec3 velocity = spline->GetVelocity(s);
            const float length = glm::length(velocity);
            // A curve can have no direction at a point, for instance where a handle lies on its
            // joint; the rotation is then left alone instead of dividing by zero.
            if (length > 0.00001F) {
                transform.SetLocalRotation(
                    Engine::LookRotation(velocity / length, DirectionOf(Target(), m_settings.rotationDirectionVector)));
            }
        }
        return;
    }
    // Cuts off any overshoot of the timing curve, so the value stays between the two ends.
    const float k = std::clamp(shape(ratio), 0.0F, 1.0F);
    const Vec3 from = m_internalReversed ? m_settings.end : m_settings.initial;
    const Vec3 to = m_internalReversed ? m_settings.initial : m_settings.end;
    const Vec3 value = from + (to - from) * k;
    switch (m_settings.type) {
    case TYPE::ROTATION:
        // Blending angles rather than rotations allows more than one turn: 0 to 720 spins twice.
        transform.SetLocalRotation(Engine::FromEuler(value));
        break;
    case TYPE::SCALE:
        transform.SetLocalScale(value);
        break;
    case TYPE::POSITION:
        transform.SetLocalPosition(value);
        break;
    case TYPE::DELAY:
    case TYPE::SPLINE:
        break;
    }
}

void Pattern::Gather()
{
    // Gathering runs again at start, so the old list has to go or each step would be in it twice.
    m_movements.clear();
    for (PatternMovement* movement : GetGameObject().GetComponents<PatternMovement>()) {
        movement->HandOverToPattern();
        m_movements.emplace_back(movement);
    }
}

void Pattern::OnStart()
{
    Gather(); // steps added after this component was made join too
    if (m_playOnStart) {
        PlayPattern();
    }
}

// Goes on from m_current, which is -1 before the first start, so the first call begins with step
// 0.
void Pattern::PlayPattern()
{
    if (m_movements.empty()) {
        Gather();
    }
    NextStep();
}

void Pattern::StopPattern()
{
    // The index is still -1 if nothing has been started.
    if (m_current >= 0 && m_current < static_cast<int>(m_movements.size())) {
        if (PatternMovement* step = m_movements[static_cast<std::size_t>(m_current)].Get()) {
            step->Stop(false);
        }
    }
}

// Without ping-pong the chain wraps to step 0 and repeats. With it the end steps run once each
// way: three steps give 0, 1, 2, 2, 1, 0, 0, 1.
void Pattern::NextIndex()
{
    const int count = static_cast<int>(m_movements.size());
    m_current += m_backWards ? -1 : 1;
    if (m_backWards && m_current < 0) {
        m_current = 0;
        m_backWards = false;
    } else if (!m_backWards && m_current >= count) {
        if (m_pingpong) {
            m_backWards = true;
            m_current = count - 1;
        } else {
            m_current = 0;
        }
    }
}

void Pattern::NextStep()
{
    if (m_movements.empty()) {
        return;
    }
    NextIndex();
    StartCurrent();
}

void Pattern::StartCurrent()
{
    // Each pass through the chain either starts a step or uses up a step's whole duration, so it ends; a step that
    // lasts 0 s is started, which costs a frame, rather than skipped for ever.
    for (;;) {
        PatternMovement* step = m_movements[static_cast<std::size_t>(m_current)].Get();
        if (step == nullptr) {
            return;
        }
        const float duration = step->GetSettings().duration;
        if (m_timeOffset < 0 && duration > 0) {
            // A negative skip is wrapped into the current step: -0.5 with a duration of 2 starts
            // it 1.5 s in.
            m_timeOffset += duration;
            continue;
        }
        if (m_timeOffset < 0) {
            m_timeOffset = 0;
        }
        // Whole steps are skipped while the offset covers them: 2.5 over durations 1, 1 and 3
        // starts the third step at 0.5.
        if (duration > 0 && m_timeOffset >= duration) {
            m_timeOffset -= duration;
            NextIndex();
            continue;
        }
        const float offset = m_timeOffset;
        // Used once; the next value is the leftover written by the callback.
        m_timeOffset = 0;
        // The step keeps the callback and may outlive this pattern, so it holds a checked
        // reference instead of a bare pointer.
        Engine::Ref<Pattern> self(this);
        step->PlayForPattern(
            [self](float leftover) {
                if (Pattern* pattern = self.Get()) {
                    pattern->m_timeOffset = leftover;
                    pattern->NextStep();
                }
            },
            m_backWards, offset, m_speedMultiplier);
        return;
    }
}

} // namespace ZRGameplay
