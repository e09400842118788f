/*
 * Turns a mouse press and release into at most one swipe event, and holds game time at zero while
 * a TimeStopper lives. Press stores where and when the drag began; Release hands that to Classify,
 * which judges only the two ends and the duration, not the path between. TimeStoppers share a
 * static count and one remembered scale.
 */
#include "gameplay/templates/swipe_detector.h"

#include "engine/input/input.h"
#include "engine/math/scalar.h"
#include "engine/time/time.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace {

float AngleBetween(Engine::Vec2 a, Engine::Vec2 b)
{
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN.
    const float cosine = std::clamp(glm::dot(a, b), -1.0F, 1.0F);
    return std::acos(cosine) * 180.0F / Engine::PI;
}

} // namespace

std::optional<SwipeDetector::Direction> SwipeDetector::Classify(Engine::Vec2 start, Engine::Vec2 end, float seconds,
                                                                const Limits& limits)
{
    const Engine::Vec2 drag = end - start;
    const float distance = glm::length(drag);
    // The duration is tested before it divides. With the default limits, 120 pixels in 0.05 s is
    // 2400 a second and passes; in 0.1 s it is 1200 and fails.
    if (seconds <= 0 || distance <= limits.minDist || distance / seconds <= limits.minSpeed) {
        return std::nullopt;
    }
    const Engine::Vec2 direction = drag / distance;
    // Horizontal directions are tested first, so they win where a wide angle limit makes the
    // ranges overlap.
    if (AngleBetween(direction, {-1, 0}) <= limits.maxAngleDiff) {
        return Direction::Left;
    }
    if (AngleBetween(direction, {1, 0}) <= limits.maxAngleDiff) {
        return Direction::Right;
    }
    if (AngleBetween(direction, {0, 1}) <= limits.maxAngleDiff) {
        return Direction::Up;
    }
    if (AngleBetween(direction, {0, -1}) <= limits.maxAngleDiff) {
        return Direction::Down;
    }
    return std::nullopt;
}

void SwipeDetector::Press(Engine::Vec2 position, float time)
{
    m_startPos = position;
    m_mouseDownTime = time;
}

void SwipeDetector::Release(Engine::Vec2 position, float time)
{
    const std::optional<Direction> swipe = Classify(m_startPos, position, time - m_mouseDownTime, m_limits);
    if (!swipe) {
        return;
    }
    switch (*swipe) {
    case Direction::Up:
        m_onSwipeUp.Raise();
        break;
    case Direction::Down:
        m_onSwipeDown.Raise();
        break;
    case Direction::Left:
        m_onSwipeLeft.Raise();
        break;
    case Direction::Right:
        m_onSwipeRight.Raise();
        break;
    }
}

void SwipeDetector::OnUpdate()
{
    const auto now = static_cast<float>(Engine::Time::GetTime());
    if (Engine::Input::GetMouseButtonDown(0)) {
        Press(Engine::Input::GetMousePosition(), now);
    } else if (Engine::Input::GetMouseButtonUp(0)) {
        Release(Engine::Input::GetMousePosition(), now);
    }
}

void TimeStopper::OnCreate()
{
    // Only the first stopper reads the scale; a later one would read the 0 set below and time
    // would never resume.
    if (s_live++ == 0) {
        s_rememberedScale = Engine::Time::GetTimeScale();
    }
    Engine::Time::SetTimeScale(0);
}

void TimeStopper::OnDestroy()
{
    if (--s_live == 0) {
        Engine::Time::SetTimeScale(s_rememberedScale);
    }
}
