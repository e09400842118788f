/*
 * Holds small scene behaviours: a drag control that pushes a rigidbody, a UI element that follows
 * a world object, and indicators that point at tracked targets. The control reads input each frame
 * into m_directionVec and applies it at the fixed step. For the indicators, Refresh drops dead
 * targets, then runs Follow to find each target's screen point and raise its callbacks, and Place
 * to move, turn and scale its indicator. Follow passes its in-view result to Place through
 * m_wasOnScreen, one flag shared by all targets.
 */
#include "gameplay/templates/template_behaviours.h"

#include "core/utils/math_helper.h"
#include "engine/graphics/camera_component.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/math/scalar.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/template.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

Engine::Vec2 ScreenSize()
{
    return {static_cast<float>(Engine::Screen::GetWidth()), static_cast<float>(Engine::Screen::GetHeight())};
}

} // namespace

void InfinityControls::Configure(float speed, float rotationLerp, Direction direction, bool setLookAt)
{
    m_speed = speed;
    m_rotationLerp = rotationLerp;
    m_direction = direction;
    m_setLookAt = setLookAt;
}

void InfinityControls::OnCreate()
{
    // Looked up once; without a rigidbody, Push does nothing.
    m_rigidbody = Engine::Ref<Engine::Rigidbody>(GetGameObject().GetComponent<Engine::Rigidbody>());
}

void InfinityControls::OnUpdate()
{
    const Engine::Vec2 size = ScreenSize();
    const Engine::Vec2 pointer = Engine::Input::GetMousePosition();
    // The pointer becomes a fraction of the screen, and a screen without size gives 0 instead of a
    // division by zero.
    const Engine::Vec2 viewport = size.x > 0 && size.y > 0 ? pointer / size : Engine::Vec2(0);
    Track(Engine::Input::GetMouseButtonDown(0), Engine::Input::GetMouseButton(0), viewport);
}

void InfinityControls::Track(bool pressedNow, bool held, Engine::Vec2 viewport)
{
    if (pressedNow) {
        m_initialMousePress = viewport;
    }
    if (held) {
        const Engine::Vec2 offset = viewport - m_initialMousePress;
        const float length = glm::length(offset);
        // Only the direction from the press point counts: a long drag pushes no harder than a
        // short one. A pointer still on the press point gives zero, which Push ignores.
        const Engine::Vec2 direction = length > 0 ? offset / length : Engine::Vec2(0);
        // Screen x becomes world x and screen y becomes world z, so the push stays in the
        // horizontal plane.
        m_directionVec = {direction.x, 0, direction.y};
    } else {
        m_directionVec = Engine::Vec3(0);
    }
}

void InfinityControls::OnFixedUpdate()
{
    Push(Engine::Time::GetFixedDeltaTime());
}

void InfinityControls::Push(float fixedSeconds)
{
    Engine::Rigidbody* body = m_rigidbody.Get();
    // Leaving on a zero direction also keeps a zero vector out of LookRotation below.
    if (body == nullptr || m_directionVec == Engine::Vec3(0)) {
        return;
    }
    // The enum's number is the factor for both force and facing, so changing its values changes
    // the movement.
    const auto sign = static_cast<float>(m_direction);
    body->AddForce(m_directionVec * m_speed * sign * fixedSeconds);
    if (m_setLookAt) {
        const Engine::Vec3 facing(m_directionVec.x * sign, 0, m_directionVec.z * sign);
        const Engine::Quat target = Engine::LookRotation(facing);
        // Each fixed step turns by a fraction of the angle still left: at 0.1, a 90 degree turn
        // starts with 9 degrees and slows as it closes in.
        body->MoveRotation(Engine::Slerp(GetTransform().GetRotation(), target, m_rotationLerp));
    }
}

void UIFollowWorldSpaceObject::SetTarget(Engine::GameObject* target)
{
    m_followTarget = Engine::Ref<Engine::GameObject>(target);
}

void UIFollowWorldSpaceObject::SetCanvas(Engine::Canvas* canvas)
{
    m_canvas = Engine::Ref<Engine::Canvas>(canvas);
}

void UIFollowWorldSpaceObject::Follow()
{
    Engine::GameObject* target = m_followTarget.Get();
    Engine::Canvas* canvas = m_canvas.Get();
    if (!m_follow || target == nullptr || canvas == nullptr) {
        return;
    }
    const std::optional<Engine::Vec3> local = ZRCore::Utils::CanvasPositioningExtensions::WorldToCanvasPosition(
        canvas->GetSize(), target->GetTransform().GetPosition());
    if (!local) {
        return; // no camera, or the target is behind it
    }
    const Engine::Vec2 position(local->x + m_offset.x, local->y + m_offset.y);
    // A UI rectangle is moved by its anchored position; an object without one gets the same
    // numbers as its local position.
    if (auto* rect = GetGameObject().GetComponent<Engine::RectTransform>()) {
        rect->SetAnchoredPosition(position);
    } else {
        GetTransform().SetLocalPosition({position, 0});
    }
}

void OnScreenIndicators::OnCreate()
{
    // The step limit follows the screen diagonal, about 2203 pixels at 1920 by 1080, so indicators
    // cross screens of different size at a similar pace. It is measured once, here.
    m_moveSpeedScaled = glm::length(ScreenSize()) * MOVE_SPEED;
    // The newest component replaces any earlier one here.
    s_currentInstance = Engine::Ref<OnScreenIndicators>(this);
}

void OnScreenIndicators::Configure(std::shared_ptr<const Engine::Template> indicatorModel, const Options& options)
{
    m_indicatorModel = std::move(indicatorModel);
    m_options = options;
}

void OnScreenIndicators::AddTarget(Engine::GameObject* target, Callback onEnter, Callback onExit)
{
    OnScreenIndicators* instance = CurrentInstance();
    if (instance == nullptr || target == nullptr) {
        return;
    }
    TargetData data;
    data.target = Engine::Ref<Engine::GameObject>(target);
    // Without a model the target is still tracked and its callbacks still run; only the indicator
    // is missing.
    if (instance->m_indicatorModel != nullptr) {
        data.indicator =
            Engine::Ref<Engine::GameObject>(instance->m_indicatorModel->Instantiate(&instance->GetGameObject()));
    }
    data.onEnter = std::move(onEnter);
    data.onExit = std::move(onExit);
    // Duplicates are not merged: a target added twice gets two entries with an indicator each, and
    // RemoveTarget takes out both.
    instance->m_targetData.push_back(std::move(data));
}

void OnScreenIndicators::RemoveTarget(Engine::GameObject* target)
{
    OnScreenIndicators* instance = CurrentInstance();
    if (instance == nullptr) {
        return;
    }
    std::erase_if(instance->m_targetData, [target](const TargetData& data) {
        if (data.target.Get() != target) {
            return false;
        }
        if (Engine::GameObject* indicator = data.indicator.Get()) {
            Engine::GameObject::Destroy(indicator);
        }
        return true;
    });
}

// Null means either that the target is not tracked or that it has no indicator.
Engine::GameObject* OnScreenIndicators::IndicatorOf(const Engine::GameObject* target) const
{
    for (const TargetData& data : m_targetData) {
        if (data.target.Get() == target) {
            return data.indicator.Get();
        }
    }
    return nullptr;
}

Engine::Vec2 OnScreenIndicators::PlaceInRect(Engine::Vec2 screenPoint, Engine::Vec2 screenSize, Engine::Vec2 rectSize,
                                             float edgeBuffer)
{
    // From pixels (top left) to the rectangle's units (bottom left), kept off the edges, then about the centre.
    Engine::Vec2 point(screenPoint.x / screenSize.x * rectSize.x, (1 - screenPoint.y / screenSize.y) * rectSize.y);
    // The inner max keeps the bounds in order when the rectangle is narrower than two buffers. In
    // a 1920 by 1080 rectangle with a buffer of 50, the screen point (1920, 540) is held at x 1870
    // and returned as (910, 0) from the centre.
    point.x = std::clamp(point.x, edgeBuffer, std::max(edgeBuffer, rectSize.x - edgeBuffer));
    point.y = std::clamp(point.y, edgeBuffer, std::max(edgeBuffer, rectSize.y - edgeBuffer));
    return point - rectSize * 0.5F;
}

// Returns the point as fractions of the screen with y upwards, and writes the pixel point to
// `screen` only on success. A point in front of the camera but outside the view still succeeds,
// which gives Place something to hold at the edge.
std::optional<Engine::Vec2> OnScreenIndicators::Viewport(Engine::Vec3 world, Engine::Vec2& screen) const
{
    Engine::CameraComponent* camera = Engine::CameraComponent::Main();
    if (camera == nullptr) {
        return std::nullopt;
    }
    const Engine::Vec2 size = ScreenSize();
    const std::optional<Engine::Vec2> point = camera->GetView().WorldToScreenPoint(world, size);
    if (!point) {
        return std::nullopt; // behind the camera
    }
    screen = *point;
    return Engine::Vec2(point->x / size.x, 1 - point->y / size.y);
}

void OnScreenIndicators::Refresh()
{
    // Must come before the loop, because Follow uses the target without a null check.
    std::erase_if(m_targetData, [](const TargetData& data) {
        // A destroyed target is no longer read; its arrow goes with it.
        if (data.target) {
            return false;
        }
        if (Engine::GameObject* indicator = data.indicator.Get()) {
            Engine::GameObject::Destroy(indicator);
        }
        return true;
    });
    // Follow runs the callbacks inside this loop, so a callback must not add or remove targets:
    // that would change the vector being walked.
    for (TargetData& data : m_targetData) {
        Engine::GameObject* indicator = data.indicator.Get();
        // While indicators are switched off, Follow is not run, so no target is marked as entered
        // or left and no callback fires.
        if (!s_showing) {
            if (indicator != nullptr) {
                indicator->SetActive(false);
            }
            continue;
        }
        Engine::Vec2 screen(0);
        // Runs before the indicator is checked, so that targets without one still get their
        // callbacks.
        const bool onScreen = Follow(data, screen);
        if (indicator == nullptr) {
            m_wasOnScreen = false;
            continue;
        }
        // With clearOnScreenExit, an indicator shows until its target has been in view and left
        // again. Without it, the indicator shows only while the target is out of view, unless
        // forceShowOnScreen keeps it in view too.
        const bool hide = (!onScreen && data.onceOnScreen && m_options.clearOnScreenExit) ||
                          (onScreen && !m_options.clearOnScreenExit && !m_options.forceShowOnScreen);
        if (hide) {
            indicator->SetActive(false);
            m_wasOnScreen = false;
            continue;
        }
        Place(*indicator, screen);
        indicator->SetActive(true);
        // Cleared after each target, or the next one out of view would be placed as if it were in
        // view.
        m_wasOnScreen = false;
    }
}

bool OnScreenIndicators::Follow(TargetData& data, Engine::Vec2& screen)
{
    const auto inView = [](const std::optional<Engine::Vec2>& viewport) {
        return viewport && viewport->x >= 0 && viewport->x <= 1 && viewport->y >= 0 && viewport->y <= 1;
    };
    Engine::GameObject* target = data.target.Get();
    if (inView(Viewport(target->GetTransform().GetPosition(), screen))) {
        // Back in view, the projected point is dropped, so the next time out of view searches
        // afresh.
        data.projectionCalculated = false;
        m_wasOnScreen = true;
        // Neither notified flag is reset here, so onEnter and onExit each fire at most once per
        // entry, however often the target comes and goes.
        if (!data.onScreenNotified) {
            data.onScreenNotified = true;
            if (data.onEnter) {
                data.onEnter();
            }
        }
        data.onceOnScreen = true;
        return true;
    }
    if (m_options.projectDirection) {
        if (!data.projectionCalculated) {
            Engine::Vec3 probe = target->GetTransform().GetPosition();
            const Engine::Vec3 forward = target->GetTransform().Forward();
            // Walks ahead of the target until a point comes into view, so the indicator marks
            // where it would enter. With a step of 2 it tries 2, 4, 6 units ahead, up to
            // MAX_ITERATIONS; a failed search is repeated on the next call.
            for (int i = 0; i < MAX_ITERATIONS; ++i) {
                probe += forward * m_options.projectionStep;
                // A separate output keeps failed probes from overwriting the target's own screen
                // point.
                Engine::Vec2 probeScreen(0);
                if (inView(Viewport(probe, probeScreen))) {
                    data.projectionCalculated = true;
                    data.projectedPosition = probe;
                    break;
                }
            }
        }
        if (data.projectionCalculated) {
            // The world point is kept but projected anew on each call, so the indicator follows a
            // moving camera.
            Viewport(data.projectedPosition, screen);
        }
    }
    if (data.onScreenNotified && !data.outOfScreenNotified) {
        data.outOfScreenNotified = true;
        if (data.onExit) {
            data.onExit();
        }
    }
    return false;
}

void OnScreenIndicators::Place(Engine::GameObject& indicator, Engine::Vec2 screen) const
{
    Engine::GameObject* parentObject = GetGameObject().GetParent();
    auto* parent = parentObject != nullptr ? parentObject->GetComponent<Engine::RectTransform>() : nullptr;
    const Engine::Vec2 rectSize =
        parent != nullptr ? Engine::Vec2(parent->GetRect().width, parent->GetRect().height) : ScreenSize();
    const Engine::Vec2 place = PlaceInRect(screen, ScreenSize(), rectSize, m_options.edgeBuffer);
    auto* rect = indicator.GetComponent<Engine::RectTransform>();
    const Engine::Vec2 current =
        rect != nullptr ? rect->GetAnchoredPosition() : Engine::Vec2(indicator.GetTransform().GetLocalPosition());
    Engine::Vec2 next = place;
    // In view, the indicator sits exactly on its target. Out of view it glides, at most
    // m_moveSpeedScaled a call: 100 units away with a limit of 30, it moves 30.
    if (!m_wasOnScreen) {
        const Engine::Vec2 step = place - current;
        const float length = glm::length(step);
        if (length > m_moveSpeedScaled) {
            next = current + step / length * m_moveSpeedScaled;
        }
    }
    if (rect != nullptr) {
        rect->SetAnchoredPosition(next);
    } else {
        indicator.GetTransform().SetLocalPosition({next, 0});
    }
    if (m_options.rotate) {
        // A point straight above the centre gives 0 degrees, one straight to the right gives -90.
        const float angle = std::atan2(-next.x, next.y); // from up towards the point, about the view axis
        indicator.GetTransform().SetLocalRotation(Engine::FromEuler({0, 0, angle * 180 / Engine::PI}));
    }
    if (m_options.scaleWithDistance) {
        const Engine::Vec2 fromCentre = screen / ScreenSize() - Engine::Vec2(0.5F);
        const float t = (m_options.maxScale - m_options.minScale) * DOUBLE_SCREEN_SIZE * glm::length(fromCentre);
        // Mirrors the clamped distance so that nearer the centre is larger. With scales 0.5 to 1,
        // the centre clamps t to 0.5 and gives 1, and a t of 1 or more gives 0.5.
        const float scale =
            m_options.minScale + m_options.maxScale - std::clamp(t, m_options.minScale, m_options.maxScale);
        const float currentScale = indicator.GetTransform().GetLocalScale().x;
        // Out of view the scale changes by at most SCALE_SPEED a call; in view it is set at once.
        // Only x is read, as the scale is applied uniformly.
        const float applied =
            m_wasOnScreen ? scale : currentScale + std::clamp(scale - currentScale, -SCALE_SPEED, SCALE_SPEED);
        indicator.GetTransform().SetLocalScale(Engine::Vec3(applied));
    }
}

void UIFollowWorldSpaceObject::Describe(Engine::Schema<UIFollowWorldSpaceObject>& schema)
{
    schema.Field("m_followTarget", &UIFollowWorldSpaceObject::m_followTarget)
        .Field("m_canvas", &UIFollowWorldSpaceObject::m_canvas)
        .Field("m_follow", &UIFollowWorldSpaceObject::m_follow);
}
