/*
 * Fits cameras and interface to the shape of the screen, frame by frame or at each layout.
 * ViewWidth and MaxWidth remember the values they were given and compute every result from those,
 * so repeated runs do not add up and a screen that changes back gets the original framing. RoomCut
 * likewise keeps the brain's own blend time and puts it back after a cut. The captures in OnCreate
 * must therefore come before the first late update.
 */
#include "game/flow/view_width.h"

#include "engine/cameras/camera_brain.h"
#include "engine/cameras/virtual_camera.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/input/screen.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

#include <cmath>

namespace Game {

// Half the visible width at distance 1 is tan(half the angle) times the aspect; that width is held
// and the angle solved again. For 60 degrees at aspect 0.45: 0.577 * 0.5625 = 0.325, divided by
// 0.45 is 0.722, which gives about 71.6 degrees.
float ViewWidth::FieldOfViewFor(float framed, float aspect)
{
    // An aspect of 0 stands for a screen without height and would divide by zero below.
    if (aspect <= 0 || aspect >= FRAMED_ASPECT) {
        return framed;
    }
    constexpr float DEGREES = 57.29578f;
    const float halfWidth = std::tan(framed / 2 / DEGREES) * FRAMED_ASPECT;
    return 2 * std::atan(halfWidth / aspect) * DEGREES;
}

void ViewWidth::Describe(Engine::Schema<ViewWidth>& schema)
{
    schema.Field("m_keepTop", &ViewWidth::m_keepTop);
}

void MaxWidth::Describe(Engine::Schema<MaxWidth>& schema)
{
    schema.Field("m_maxWidth", &MaxWidth::m_maxWidth);
}

void MaxWidth::LayoutSelf(Engine::RectTransform& own)
{
    const Engine::GameObject* parent = GetGameObject().GetParent();
    const Engine::RectTransform* parentRect =
        parent != nullptr ? parent->GetComponent<Engine::RectTransform>() : nullptr;
    // Taken once, because SetAnchors below overwrites the anchors: reading them again would start
    // from the narrowed ones, and the rectangle could not widen when its parent does.
    if (!m_anchorSides) {
        m_anchorSides = Engine::Vec2(own.GetAnchorMin().x, own.GetAnchorMax().x);
    }
    const float parentWidth = parentRect != nullptr ? parentRect->GetRect().width : 0;
    float left = m_anchorSides->x;
    float right = m_anchorSides->y;
    const float width = parentWidth * (right - left) + own.GetSizeDelta().x;
    // A parent 1000 wide, anchors 0 to 1 and a size delta of -100 give a width of 900. With a
    // maximum of 600 the excess is 0.3 of the parent; a pivot of 0.5 moves the anchors to 0.15 and
    // 0.85, and 700 - 100 = 600. A maximum of 0 means no limit.
    if (m_maxWidth > 0 && parentWidth > 0 && width > m_maxWidth) {
        const float excess = (width - m_maxWidth) / parentWidth;
        left += excess * own.GetPivot().x;
        right -= excess * (1 - own.GetPivot().x);
    }
    own.SetAnchors({left, own.GetAnchorMin().y}, {right, own.GetAnchorMax().y});
}

void LandscapeCanvas::Describe(Engine::Schema<LandscapeCanvas>& schema)
{
    schema.Field("m_match", &LandscapeCanvas::m_match);
}

// Runs every frame, so a rotated or resized screen is picked up; an exactly square one uses
// m_match.
void LandscapeCanvas::Apply()
{
    Engine::Canvas* canvas = GetComponent<Engine::Canvas>();
    const Engine::Vec2i screen = Engine::Screen::GetSize();
    if (canvas == nullptr || screen.x <= 0 || screen.y <= 0) {
        return;
    }
    canvas->SetScaling(Engine::CanvasScaleMode::ScaleWithScreenSize, canvas->GetReferenceResolution(),
                       screen.x > screen.y ? 1.0f : m_match);
}

void ViewWidth::OnCreate()
{
    if (const Engine::VirtualCamera* camera = GetComponent<Engine::VirtualCamera>()) {
        m_framedFieldOfView = camera->GetFieldOfView();
    }
    m_framedRotation = GetTransform().GetLocalRotation();
}

void ViewWidth::OnLateUpdate()
{
    Engine::VirtualCamera* camera = GetComponent<Engine::VirtualCamera>();
    const Engine::Renderer* renderer = Engine::Graphics::GetRenderer();
    if (camera == nullptr || renderer == nullptr) {
        return;
    }
    const Engine::Vec2i screen = renderer->ScreenSize();
    const float aspect = screen.y > 0 ? static_cast<float>(screen.x) / static_cast<float>(screen.y) : 0;
    const float fieldOfView = FieldOfViewFor(m_framedFieldOfView, aspect);
    camera->SetFieldOfView(fieldOfView);
    if (m_keepTop) {
        // The view opens equally above and below its centre, so half the gain brings the top edge
        // back: from 60 to 71.6 degrees the tip is 5.8.
        const float tip = (fieldOfView - m_framedFieldOfView) / 2;
        GetTransform().SetLocalRotation(m_framedRotation * Engine::AngleAxis(tip, Engine::RIGHT));
    }
}

void RoomCut::Describe(Engine::Schema<RoomCut>& schema)
{
    schema.Field("m_cutDistance", &RoomCut::m_cutDistance);
}

void RoomCut::OnCreate()
{
    if (const Engine::CameraBrain* brain = GetComponent<Engine::CameraBrain>()) {
        m_blendDuration = brain->GetBlendDuration();
    }
}

void RoomCut::OnLateUpdate()
{
    Engine::CameraBrain* brain = GetComponent<Engine::CameraBrain>();
    const Engine::VirtualCamera* best = Engine::VirtualCamera::FindBest();
    // The distance is measured once per switch of camera. Measured again during a blend it would
    // shrink, and the choice between cut and blend could change halfway. m_last is only compared,
    // never dereferenced.
    if (brain == nullptr || best == nullptr || best == m_last) {
        return;
    }
    m_last = best;
    const float distance = glm::length(best->GetPose().position - brain->GetPose().position);
    // With the default of 12, a camera 15 units away is cut to at once, while one at exactly 12
    // still blends.
    brain->SetBlendDuration(distance > m_cutDistance ? 0.0f : m_blendDuration);
}

} // namespace Game
