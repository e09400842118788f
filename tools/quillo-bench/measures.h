#pragma once

#include <nlohmann/json_fwd.hpp>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace Bench {

using Clock = std::chrono::steady_clock;

/// Runs `work` in a child process of its own, as each start of the game must be, and gives what it answered.
nlohmann::json InChild(const std::function<nlohmann::json(Clock::time_point started)>& work);

/// A bare GL window at the game's size: seconds to its first frame and its peak memory.
nlohmann::json BareWindow(Clock::time_point started);
/// One lit surface over the whole screen: the milliseconds of a frame, the median of many.
nlohmann::json OneSurface(Clock::time_point started);

struct GameRun {
    std::filesystem::path dataDirectory;
    int cases = 200;
    /// The cases whose every frame is measured; the rest are played on with few frames drawn.
    int measuredCases = 4;
    double maximumSeconds = 36000;
    std::uint32_t seed = 1;
    /// Measured frames slower than this, in milliseconds, are listed on standard error as they happen; none when 0.
    double slowFrameMs = 0;
};
/// Plays the real game and measures each view.
nlohmann::json PlayGame(const GameRun& run, Clock::time_point started);

/// The peak resident memory of this process, in MiB.
double PeakMiB();
double CurrentMiB();

} // namespace Bench
