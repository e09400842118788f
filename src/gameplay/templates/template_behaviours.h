#pragma once

#include "engine/events/event.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Canvas;
class Rigidbody;
class Template;
} // namespace Engine

/// Relays an animation event by name to its scene event.
class EventPropagator final : public Engine::Component {
public:
    Engine::Event<std::string> m_event;
    void PropagateEvent(std::string eventName) { m_event.Raise(std::move(eventName)); }
};

/// Removes itself at scene start; kept for scenes made for desktop builds.
class DesktopApp final : public Engine::Component {
private:
    void OnStart() override { Engine::GameObject::Destroy(this); }
};

/// Editor tooling markers; no behaviour.
class CrashlyticsTester final : public Engine::Component {};
class AutomatedLightingHelper final : public Engine::Component {};

/// Drag-to-steer: the drag from the press point steers a rigid body on the ground plane.
class InfinityControls final : public Engine::Component {
public:
    enum class Direction : int { NON_INVERT = 1, INVERT = -1 };

    void Configure(float speed, float rotationLerp, Direction direction, bool setLookAt);
    Engine::Vec3 GetMoveDirecrtion() const { return m_directionVec; }
    float GetSpeed() const { return m_speed; }
    /// What a frame and a fixed step do, with the pointer's viewport position (0..1 from the bottom left).
    void Track(bool pressedNow, bool held, Engine::Vec2 viewport);
    void Push(float fixedSeconds);

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;

    float m_speed = 10;
    float m_rotationLerp = 0.5F;
    Direction m_direction = Direction::NON_INVERT;
    bool m_setLookAt = false;
    Engine::Ref<Engine::Rigidbody> m_rigidbody;
    Engine::Vec2 m_initialMousePress{0};
    Engine::Vec3 m_directionVec{0};
};

/// Keeps an interface element over a world object.
class UIFollowWorldSpaceObject final : public Engine::Component {
public:
    static void Describe(Engine::Schema<UIFollowWorldSpaceObject>& schema);
    void SetTarget(Engine::GameObject* target);
    void SetCanvas(Engine::Canvas* canvas);
    void SetOffset(Engine::Vec2 offset) { m_offset = offset; }
    void SetFollow(bool follow) { m_follow = follow; }
    void Follow();

private:
    void OnStart() override { Follow(); }
    void OnUpdate() override { Follow(); }

    Engine::Ref<Engine::GameObject> m_followTarget;
    Engine::Ref<Engine::Canvas> m_canvas;
    bool m_follow = true;
    Engine::Vec2 m_offset{0};
};

/// Arrows at the screen's edge that point to targets out of view.
class OnScreenIndicators final : public Engine::Component {
public:
    static constexpr int MAX_ITERATIONS = 1000;
    static constexpr float SCALE_SPEED = 0.05F;
    static constexpr float MOVE_SPEED = 0.005F;
    static constexpr float DOUBLE_SCREEN_SIZE = 2;

    struct Options {
        bool rotate = false;
        bool forceShowOnScreen = false;
        bool clearOnScreenExit = false;
        bool projectDirection = false;
        bool scaleWithDistance = false;
        float edgeBuffer = 50;
        float projectionStep = 1;
        float maxScale = 2;
        float minScale = 1;
    };
    using Callback = std::function<void()>;

    static void AddTarget(Engine::GameObject* target, Callback onEnter, Callback onExit);
    static void RemoveTarget(Engine::GameObject* target);
    static void Show() { s_showing = true; }
    static void Hide() { s_showing = false; }
    static OnScreenIndicators* CurrentInstance() { return s_currentInstance.Get(); }

    void Configure(std::shared_ptr<const Engine::Template> indicatorModel, const Options& options);
    /// The indicator's place in a parent rectangle of `rectSize`, centre 0, from a screen point from the top left.
    static Engine::Vec2 PlaceInRect(Engine::Vec2 screenPoint, Engine::Vec2 screenSize, Engine::Vec2 rectSize,
                                    float edgeBuffer);
    /// The indicator of a listed target; none for others.
    Engine::GameObject* IndicatorOf(const Engine::GameObject* target) const;
    /// What happens late in each frame.
    void Refresh();

private:
    struct TargetData {
        Engine::Ref<Engine::GameObject> target;
        Engine::Ref<Engine::GameObject> indicator;
        bool projectionCalculated = false;
        bool onceOnScreen = false;
        Engine::Vec3 projectedPosition{0};
        bool onScreenNotified = false;
        bool outOfScreenNotified = false;
        Callback onEnter;
        Callback onExit;
    };

    void OnCreate() override;
    void OnLateUpdate() override { Refresh(); }
    std::optional<Engine::Vec2> Viewport(Engine::Vec3 world, Engine::Vec2& screen) const;
    /// Where the target's arrow points, in screen pixels, and whether the target is in view; says once that it
    /// came into view and once that it left. Off screen, the arrow may point at the first place ahead of the target
    /// that is in view.
    bool Follow(TargetData& data, Engine::Vec2& screen);
    /// Moves, turns and scales the arrow towards that point.
    void Place(Engine::GameObject& indicator, Engine::Vec2 screen) const;

    std::shared_ptr<const Engine::Template> m_indicatorModel;
    Options m_options;
    float m_moveSpeedScaled = 0;
    bool m_wasOnScreen = false;
    std::vector<TargetData> m_targetData;
    static inline bool s_showing = true;
    static inline Engine::Ref<OnScreenIndicators> s_currentInstance;
    // Shown again in a new world.
    static inline const Engine::WorldReset s_reset{[] {
        s_showing = true;
        s_currentInstance = nullptr;
    }};
};
