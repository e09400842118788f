/*
 * Turns a camera's fields and its object's transform into the Camera value the renderer takes, and
 * keeps the list of enabled cameras. OnEnable and OnDisable maintain that list; Live hands it to
 * the frame's drawing, and Main searches it. Within a frame TakeTurn comes first, since asking
 * uses up a pending single draw; GetView then gives the view, and GetTarget the texture, which
 * GetView itself leaves unset.
 */
#include "engine/graphics/camera_component.h"

#include "engine/render/render_target.h"
#include "engine/scene/field_readers.h"

#include <algorithm>

namespace Engine {
namespace {

std::vector<CameraComponent*>& Registry()
{
    // Never destroyed: objects that outlive the statics at exit still leave it.
    static auto* live = new std::vector<CameraComponent*>();
    return *live;
}

} // namespace

void CameraComponent::Describe(Schema<CameraComponent>& schema)
{
    schema.Field("m_fieldOfView", &CameraComponent::m_fieldOfView)
        .Field("m_orthographic", &CameraComponent::m_orthographic)
        .Field("m_orthographicSize", &CameraComponent::m_orthographicSize)
        .Field("m_near", &CameraComponent::m_near)
        .Field("m_far", &CameraComponent::m_far)
        .Field("m_layers", &CameraComponent::m_layers)
        .Field("m_clearColor", &CameraComponent::m_clearColor)
        .Field("m_clearDepth", &CameraComponent::m_clearDepth)
        .Field("m_background", &CameraComponent::m_background)
        .Field("m_depth", &CameraComponent::m_depth)
        .Field("m_viewport", &CameraComponent::m_viewport)
        .Field("m_targetSize", &CameraComponent::m_targetSize)
        .Field("m_renderOnce", &CameraComponent::m_renderOnce)
        .Handler("RenderOnce", &CameraComponent::RenderOnce);
}

CameraComponent::CameraComponent() = default;
CameraComponent::~CameraComponent()
{
    // Does nothing when OnDisable has already removed the pointer; otherwise it keeps the list
    // from holding a destroyed camera.
    std::erase(Registry(), this);
}

Camera CameraComponent::GetView() const
{
    Camera view;
    view.position = GetTransform().GetPosition();
    view.rotation = GetTransform().GetRotation();
    view.projection = m_orthographic ? ProjectionKind::Orthographic : ProjectionKind::Perspective;
    view.fieldOfView = m_fieldOfView;
    view.orthographicSize = m_orthographicSize;
    view.nearPlane = m_near;
    view.farPlane = m_far;
    // An empty list keeps the mask that Camera starts with. A filled one replaces it: {0, 2} gives
    // just the bits of layers 0 and 2.
    if (!m_layers.empty()) {
        view.layerMask = 0;
        for (const int layer : m_layers) {
            view.layerMask |= Camera::LayerBit(layer);
        }
    }
    view.clearColor = m_clearColor;
    view.clearDepth = m_clearDepth;
    view.background = m_background;
    view.depth = m_depth;
    view.viewport = m_viewport;
    return view;
}

RenderTarget* CameraComponent::GetTarget()
{
    if (m_targetSize.x <= 0 || m_targetSize.y <= 0) {
        return nullptr;
    }
    // Made once and owned by the component, so the pointer handed out is good only as long as the
    // component lives.
    if (!m_target) {
        m_target = std::make_unique<RenderTarget>(m_targetSize, RenderTargetOptions{.samples = 4});
    }
    return m_target.get();
}

bool CameraComponent::TakeTurn()
{
    if (!m_renderOnce) {
        return true;
    }
    // Read before it is cleared, so a request gives true exactly once; three RenderOnce calls
    // between two frames still give one drawing.
    const bool turn = m_pendingOnce;
    m_pendingOnce = false;
    return turn;
}

Ray CameraComponent::ScreenPointToRay(Vec2 point, Vec2 screenSize) const
{
    return GetView().ScreenPointToRay(point, screenSize);
}

const std::vector<CameraComponent*>& CameraComponent::Live()
{
    return Registry();
}

CameraComponent* CameraComponent::Main()
{
    CameraComponent* main = nullptr;
    for (CameraComponent* camera : Registry()) {
        // The strict comparison lets the camera enabled first win a tie: depths 1, 0, 0 pick the
        // second in the list.
        if (camera->m_targetSize.x <= 0 && (main == nullptr || camera->m_depth < main->m_depth)) {
            main = camera;
        }
    }
    return main;
}

void CameraComponent::OnEnable()
{
    Registry().push_back(this);
}

void CameraComponent::OnDisable()
{
    std::erase(Registry(), this);
}

} // namespace Engine
