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

/// The interface adds its canvases here, each frame.
using OverlaySource = std::function<void(std::vector<Overlay>& overlays)>;
int AddOverlaySource(OverlaySource source);
void RemoveOverlaySource(int id);

/// Other drawers (lines, meshes drawn for one frame) add their draw items here, each drawn frame, after the
/// renderers and before the interface; the cameras of the frame are known by then. The items' pointers must stay
/// valid until the frame is drawn.
using ItemSource = std::function<void(const std::vector<Camera>& cameras, std::vector<DrawItem>& items)>;
int AddItemSource(ItemSource source);
void RemoveItemSource(int id);

/// What the last drawn frame cost.
RenderStats LastFrameStats();

} // namespace Engine::Graphics
