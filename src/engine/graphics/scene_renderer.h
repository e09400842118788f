#pragma once

#include "engine/render/renderer.h"

#include <functional>
#include <vector>

/// Draws the scene: each frame that is drawn, the live cameras in order of depth see the live renderers and
/// particles, and the interface is laid over them.
namespace Engine::Graphics {

/// "MeshRenderer", "Camera", "Light", "ParticleSystem", "TextMesh".
void RegisterTypes();

/// Draws with `renderer` in every drawn frame, from now on.
void Install(Renderer& renderer);
void Uninstall();
Renderer* GetRenderer();

/// The interface adds its canvases here, each frame. A source stays for the process, drawn in the order added.
using OverlaySource = std::function<void(std::vector<Overlay>& overlays)>;
void AddOverlaySource(OverlaySource source);

/// Other drawers (lines, meshes drawn for one frame) add their draw items here, each drawn frame, after the
/// renderers and before the interface; the cameras of the frame are known by then. The items' pointers must stay
/// valid until the frame is drawn. A source stays for the process, asked in the order added.
using ItemSource = std::function<void(const std::vector<Camera>& cameras, std::vector<DrawItem>& items)>;
void AddItemSource(ItemSource source);

/// What the last drawn frame cost.
RenderStats LastFrameStats();

} // namespace Engine::Graphics
