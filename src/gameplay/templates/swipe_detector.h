#pragma once

#include "engine/events/event.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"

#include <optional>

/// Raises one event per release for a quick, long enough drag in one of the four directions.
class SwipeDetector final : public Engine::Component {
public:
    enum class Direction { Up, Down, Left, Right };

    struct Limits {
        float maxAngleDiff = 45; ///< degrees
        float minDist = 60;      ///< pixels
        float minSpeed = 1500;   ///< pixels a second
    };

    /// The swipe a drag from start to end over `seconds` makes, if any.
    static std::optional<Direction> Classify(Engine::Vec2 start, Engine::Vec2 end, float seconds, const Limits& limits);

    void SetLimits(const Limits& limits) { m_limits = limits; }
    /// What a frame sees of the primary pointer.
    void Press(Engine::Vec2 position, float time);
    void Release(Engine::Vec2 position, float time);

    Engine::Event<> m_onSwipeUp;
    Engine::Event<> m_onSwipeDown;
    Engine::Event<> m_onSwipeLeft;
    Engine::Event<> m_onSwipeRight;

private:
    void OnUpdate() override;

    Limits m_limits;
    Engine::Vec2 m_startPos{0};
    float m_mouseDownTime = 0;
};

/// Stops game time while it exists. Several may overlap: time runs again, at the scale found before the first, only
/// when the last of them is gone, whichever order they go in.
class TimeStopper final : public Engine::Component {
private:
    void OnCreate() override;
    void OnDestroy() override;

    static inline int s_live = 0;
    static inline float s_rememberedScale = 1;
    // The world's time starts again at scale 1.
    static inline const Engine::WorldReset s_reset{[] {
        s_live = 0;
        s_rememberedScale = 1;
    }};
};
