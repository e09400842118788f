#pragma once

namespace Engine {

/// Registers the animator, timeline director, virtual camera and camera brain for data, and hangs their work on the
/// frame: animators and timelines in the animation step (after tasks, before late updates), camera brains just before
/// drawing. Called once at start-up; later calls do nothing.
void RegisterAnimationTypes();

} // namespace Engine
