#pragma once

/// Hands the interface to the scene renderer: each drawn frame, every canvas becomes one batch of quads laid over the
/// cameras (an overlay canvas over all of them, a camera canvas right after its camera).
namespace Engine::UiDrawing {

/// Once; RegisterUiTypes calls it. Nothing is drawn until the scene renderer is installed.
void Install();

} // namespace Engine::UiDrawing
