/*
 * Keeps one set of frame timings for the whole process. BeginFrame reads the clock once and moves
 * game and unscaled time, after which TakeFixedSteps tells how many fixed steps fit in the game
 * time gained. GetRealtimeSinceStartup reads the clock at each call instead.
 */
#include "engine/time/time.h"

#include <algorithm>

namespace Engine::Time {
namespace {

constexpr double LONGEST_FRAME = 1.0 / 3;

struct State {
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    // Members initialise in declaration order: this needs `clock`, and `lastReading` needs this.
    double start = clock->GetSeconds();
    double lastReading = start;
    double time = 0;
    double unscaledTime = 0;
    float delta = 0;
    float unscaledDelta = 0;
    float fixedDelta = 0.02f;
    double fixedTime = 0;
    float scale = 1;
    long long frames = 0;
    bool begun = false;
};

State& Current()
{
    static State state;
    return state;
}

} // namespace

void SetClock(std::shared_ptr<Clock> clock)
{
    State& state = Current();
    state.clock = std::move(clock);
    // Two clocks may count from different origins, so the baseline is read again from the new one.
    state.start = state.clock->GetSeconds();
    state.lastReading = state.start;
}

Clock& GetClock()
{
    return *Current().clock;
}

double GetTime()
{
    return Current().time;
}

double GetUnscaledTime()
{
    return Current().unscaledTime;
}

double GetRealtimeSinceStartup()
{
    return Current().clock->GetSeconds() - Current().start;
}

float GetDeltaTime()
{
    return Current().delta;
}

float GetUnscaledDeltaTime()
{
    return Current().unscaledDelta;
}

float GetFixedDeltaTime()
{
    return Current().fixedDelta;
}

void SetFixedDeltaTime(float seconds)
{
    // The floor makes each fixed step advance `fixedTime`.
    Current().fixedDelta = std::max(seconds, 0.001f);
}

double GetFixedTime()
{
    return Current().fixedTime;
}

float GetTimeScale()
{
    return Current().scale;
}

void SetTimeScale(float scale)
{
    Current().scale = std::max(scale, 0.0f);
}

long long GetFrameCount()
{
    return Current().frames;
}

std::int64_t NowUnixMilliseconds()
{
    return Current().clock->GetUnixMilliseconds();
}

void BeginFrame()
{
    State& state = Current();
    const double reading = state.clock->GetSeconds();
    // The first frame counts as zero, a 2-second stall as a third of a second, and a backward
    // reading as zero.
    const double elapsed = state.begun ? std::clamp(reading - state.lastReading, 0.0, LONGEST_FRAME) : 0.0;
    state.begun = true;
    state.lastReading = reading;
    state.unscaledDelta = static_cast<float>(elapsed);
    state.delta = static_cast<float>(elapsed * state.scale);
    state.unscaledTime += elapsed;
    state.time += elapsed * state.scale;
    ++state.frames;
}

int TakeFixedSteps()
{
    State& state = Current();
    int steps = 0;
    // With steps of 0.02 and 0.05 seconds outstanding, two steps are taken and 0.01 carries over.
    while (state.fixedTime + state.fixedDelta <= state.time && steps < 8) {
        state.fixedTime += state.fixedDelta;
        ++steps;
    }
    if (steps == 8) {
        state.fixedTime = state.time; // fell behind: drop the rest rather than spiral
    }
    return steps;
}

void Restart()
{
    State& state = Current();
    // Only the clock and the fixed step survive; time scale and frame count return to their
    // defaults.
    State fresh;
    fresh.clock = std::move(state.clock);
    fresh.start = fresh.clock->GetSeconds();
    fresh.lastReading = fresh.start;
    fresh.fixedDelta = state.fixedDelta;
    state = std::move(fresh);
}

} // namespace Engine::Time
