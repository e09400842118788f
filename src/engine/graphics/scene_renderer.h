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

/// What the last drawn frame cost.
RenderStats LastFrameStats();

} // namespace Engine::Graphics
