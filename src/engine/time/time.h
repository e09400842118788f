#pragma once

#include "engine/time/clock.h"

#include <cstdint>
#include <memory>

/// The frame's view of time: game time that the time scale slows, unscaled time, and the calendar, all read from the
/// one replaceable clock.
namespace Engine::Time {

void SetClock(std::shared_ptr<Clock> clock);
Clock& GetClock();

/// Game time since start, scaled.
double GetTime();
/// Seconds since start, untouched by the time scale, as of this frame.
double GetUnscaledTime();
/// Read from the clock now, not as of the frame.
double GetRealtimeSinceStartup();
float GetDeltaTime();
float GetUnscaledDeltaTime();
float GetFixedDeltaTime();
void SetFixedDeltaTime(float seconds);
/// Game time of the fixed step being run.
double GetFixedTime();
float GetTimeScale();
void SetTimeScale(float scale);
long long GetFrameCount();
std::int64_t NowUnixMilliseconds();

/// The frame loop's part: reads the clock and works out this frame's deltas (at most a third of a second).
void BeginFrame();
/// How many fixed steps this frame owes, each advancing the fixed time.
int TakeFixedSteps();
/// A new world's time: zero, at scale 1, on the clock that is set, from the next frame.
void Restart();

} // namespace Engine::Time
