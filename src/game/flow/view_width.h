#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/field_readers.h"
#include "engine/scene/schema.h"
#include "engine/ui/canvas.h"

#include <optional>

namespace Engine {
class VirtualCamera;
}

namespace Game {

/// Keeps a virtual camera's view as wide on a narrow screen as on the 9:16 screen the sets are framed for: below that
/// aspect its vertical field of view opens up, so that nobody at the sides of the shot is cut off. With `m_keepTop`
/// the camera also tips down by half of what the view opened, so that the top edge stays where the framing put it
/// (under the ceiling) and the taller screen shows more floor instead.
class ViewWidth final : public Engine::Component {
public:
    static constexpr float FRAMED_ASPECT = 9.0f / 16.0f;

    static void Describe(Engine::Schema<ViewWidth>& schema);

    /// The vertical field of view, in degrees, that shows at `aspect` (width over height) what `framed` shows at 9:16.
    static float FieldOfViewFor(float framed, float aspect);

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    bool m_keepTop = false;
    float m_framedFieldOfView = 60;
    Engine::Quat m_framedRotation = Engine::NO_ROTATION;
};

/// Keeps a rectangle that stretches across its parent no wider than `m_maxWidth` canvas units, giving up the rest
/// around its pivot: on a wide screen the statements then stay beside the notepad rather than run under it, and the
/// play button stays a button rather than a bar.
class MaxWidth final : public Engine::LayoutController {
public:
    static void Describe(Engine::Schema<MaxWidth>& schema);

    void LayoutSelf(Engine::RectTransform& own) override;

private:
    float m_maxWidth = 0;
    /// The side anchors the template gave, before any narrowing.
    std::optional<Engine::Vec2> m_anchorSides;
};

/// On the interface's canvas: on a screen wider than it is tall the canvas matches the reference height, so that
/// every screen laid out for the portrait height still fits; otherwise it blends width and height by `m_match`.
class LandscapeCanvas final : public Engine::Component {
public:
    static void Describe(Engine::Schema<LandscapeCanvas>& schema);

private:
    void OnCreate() override { Apply(); }
    void OnLateUpdate() override { Apply(); }
    void Apply();

    float m_match = 0.5f;
};

/// On the main camera: the view cuts, rather than blends, to a camera in another room, so that it never flies through
/// the walls between the sets; within a room it blends as the camera brain is set to.
class RoomCut final : public Engine::Component {
public:
    static void Describe(Engine::Schema<RoomCut>& schema);

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    /// World units between the view and the new camera beyond which they are in different rooms.
    float m_cutDistance = 12;
    float m_blendDuration = 1;
    const Engine::VirtualCamera* m_last = nullptr;
};

} // namespace Game
