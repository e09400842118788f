#pragma once

#include "engine/math/vector.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace Game::UiMotion {

/// The game screens' small moves, in scaled seconds. Each ends exactly on its final value, and does nothing once its
/// target is gone.

/// Alpha from `from` to `to`, linearly.
Engine::Task Fade(Engine::Ref<Engine::CanvasGroup> group, float from, float to, float seconds);
/// Grows in from 60 % with a small overshoot, and fades in when the object has a canvas group.
Engine::Task PopIn(Engine::Ref<Engine::GameObject> object, float seconds);
/// Shrinks out to 70 % and fades out.
Engine::Task PopOut(Engine::Ref<Engine::GameObject> object, float seconds);
/// Moves the anchored position, easing out.
Engine::Task Slide(Engine::Ref<Engine::RectTransform> rect, Engine::Vec2 from, Engine::Vec2 to, float seconds);
/// A slow swell and back, for a button that wants pressing; runs until stopped.
Engine::Task Pulse(Engine::Ref<Engine::GameObject> object);

} // namespace Game::UiMotion
