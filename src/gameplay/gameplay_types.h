#pragma once

namespace ZRGameplay {

/// Registers the kit's component types with their data names, once, before any scene or template is made.
void RegisterGameplayTypes();
/// The kit's modules that the game does not use, for scenes of their own: score, experience and ranking widgets,
/// the sound toggle, the camera fit, the small widgets, the drag controls and the mesh outline.
void RegisterKitModuleTypes();

} // namespace ZRGameplay
