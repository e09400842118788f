#pragma once

#include "engine/cameras/camera_brain.h"
#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"

#include <memory>
#include <vector>

namespace Engine {

class RenderTarget;

/// A view of the scene from its object's place. With a target size it draws into a texture of its own instead of
/// the screen; with render-once it rests until asked, then draws a single frame: nothing is drawn for a picture
/// that no one has set up yet.
class CameraComponent : public Component, public LensTarget {
public:
    static void Describe(Schema<CameraComponent>& schema);
    CameraComponent();
    ~CameraComponent() override;

    /// The view as the renderer takes it, for the screen of `screenSize` pixels.
    Camera GetView() const;
    int GetDepth() const { return m_depth; }
    float GetFieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) override { m_fieldOfView = degrees; }
    void SetLayers(std::vector<int> layers) { m_layers = std::move(layers); }
    /// The part of the screen drawn on, in fractions from the bottom left.
    Rect GetViewport() const { return m_viewport; }
    void SetViewport(Rect viewport) { m_viewport = viewport; }

    /// The camera's own texture, made on first use; null for a camera that draws on the screen.
    RenderTarget* GetTarget();
    Vec2i GetTargetSize() const { return m_targetSize; }
    /// The size of the texture to draw into; takes effect only before the texture is first made.
    void SetTargetSize(Vec2i size) { m_targetSize = size; }
    /// Draws the next frame once more (for a render-once camera).
    void RenderOnce() { m_pendingOnce = true; }
    /// Whether the frame being drawn should include this camera; a render-once camera then rests.
    bool TakeTurn();

    /// A ray into the scene from a point of the screen, in pixels from the top left.
    Ray ScreenPointToRay(Vec2 point, Vec2 screenSize) const;

    static const std::vector<CameraComponent*>& Live();
    /// The screen camera of lowest depth: where presses on 3D objects are aimed.
    static CameraComponent* Main();

private:
    void OnEnable() override;
    void OnDisable() override;

    float m_fieldOfView = 50;
    bool m_orthographic = false;
    float m_orthographicSize = 5;
    float m_near = 0.1f;
    float m_far = 100;
    std::vector<int> m_layers;
    bool m_clearColor = true;
    bool m_clearDepth = true;
    Color m_background{0.137f, 0.149f, 0.227f, 1};
    int m_depth = 0;
    Rect m_viewport{0, 0, 1, 1};
    Vec2i m_targetSize{0};
    bool m_renderOnce = false;
    bool m_pendingOnce = false;
    std::unique_ptr<RenderTarget> m_target;
};

} // namespace Engine
