/*
 * Coroutines that animate interface objects one frame at a time: write a value, wait for the next
 * frame, add that frame's delta time. The target can be destroyed during any wait, so each loop
 * tests its reference again before touching it. Fade, PopIn and Slide write their exact end value
 * after the loop, because the last frame rarely lands on the full time. A duration of 0 skips the
 * loop, and with it the division by seconds.
 */
#include "game/flow/ui_motion.h"

#include "engine/math/scalar.h"
#include "engine/time/time.h"

#include <algorithm>
#include <cmath>

namespace Game::UiMotion {
namespace {

// Starts at 0 and ends at 1, but passes 1 on the way: the peak is about 1.1 near t = 0.58, and c1
// sets its height.
float BackOut(float t)
{
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1;
    return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
}

// Fast at first, then slowing: at half the time the move is already 0.875 done.
float CubicOut(float t)
{
    return 1 - std::pow(1 - t, 3.0f);
}

// Null covers both a missing object and one without a canvas group; callers then animate the scale
// alone.
Engine::CanvasGroup* GroupOf(Engine::GameObject* object)
{
    return object != nullptr ? object->GetComponent<Engine::CanvasGroup>() : nullptr;
}

} // namespace

Engine::Task Fade(Engine::Ref<Engine::CanvasGroup> group, float from, float to, float seconds)
{
    // The first pass runs at t = 0 and writes the start value before any wait, so the old alpha is
    // not shown for a frame.
    for (float t = 0; t < seconds && group; t += Engine::Time::GetDeltaTime()) {
        group->SetAlpha(Engine::Lerp(from, to, std::clamp(t / seconds, 0.0f, 1.0f)));
        co_await Engine::NextFrame();
    }
    if (group) {
        group->SetAlpha(to);
    }
}

Engine::Task PopIn(Engine::Ref<Engine::GameObject> object, float seconds)
{
    for (float t = 0; t < seconds && object; t += Engine::Time::GetDeltaTime()) {
        const float k = std::clamp(t / seconds, 0.0f, 1.0f);
        // BackOut goes above 1, so the overshoot shows only as long as Lerp does not clamp its
        // factor.
        object->GetTransform().SetLocalScale(Engine::Vec3(Engine::Lerp(0.6f, 1.0f, BackOut(k))));
        if (Engine::CanvasGroup* group = GroupOf(object.Get())) {
            // Opacity is full at half the time (k = 0.5), before the scale has settled.
            group->SetAlpha(std::min(1.0f, k * 2));
        }
        co_await Engine::NextFrame();
    }
    if (object) {
        object->GetTransform().SetLocalScale(Engine::Vec3(1));
        if (Engine::CanvasGroup* group = GroupOf(object.Get())) {
            group->SetAlpha(1);
        }
    }
}

Engine::Task PopOut(Engine::Ref<Engine::GameObject> object, float seconds)
{
    for (float t = 0; t < seconds && object; t += Engine::Time::GetDeltaTime()) {
        const float k = std::clamp(t / seconds, 0.0f, 1.0f);
        object->GetTransform().SetLocalScale(Engine::Vec3(Engine::Lerp(1.0f, 0.7f, k)));
        if (Engine::CanvasGroup* group = GroupOf(object.Get())) {
            group->SetAlpha(1 - k);
        }
        co_await Engine::NextFrame();
    }
    if (object) {
        if (Engine::CanvasGroup* group = GroupOf(object.Get())) {
            group->SetAlpha(0);
        }
    }
}

Engine::Task Slide(Engine::Ref<Engine::RectTransform> rect, Engine::Vec2 from, Engine::Vec2 to, float seconds)
{
    for (float t = 0; t < seconds && rect; t += Engine::Time::GetDeltaTime()) {
        const float k = CubicOut(std::clamp(t / seconds, 0.0f, 1.0f));
        rect->SetAnchoredPosition(from + (to - from) * k);
        co_await Engine::NextFrame();
    }
    if (rect) {
        rect->SetAnchoredPosition(to);
    }
}

Engine::Task Pulse(Engine::Ref<Engine::GameObject> object)
{
    for (float t = 0; object; t += Engine::Time::GetDeltaTime()) {
        // The squared sine stays between 0 and 1, so the scale moves between 1 and 1.06 and never
        // drops below natural size; one swell takes pi / 6, about 0.52 seconds.
        const float swell = 1 + 0.06f * std::sin(t * 6.0f) * std::sin(t * 6.0f);
        object->GetTransform().SetLocalScale(Engine::Vec3(swell));
        co_await Engine::NextFrame();
    }
}

} // namespace Game::UiMotion
