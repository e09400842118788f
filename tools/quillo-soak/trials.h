#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Soak {

/// What every trial needs: the programs and a folder of its own for data directories and logs.
struct Setup {
    std::filesystem::path drive;
    std::filesystem::path backend;
    std::filesystem::path work;
};

struct Tally;

/// Each trial gives none when it held, else the first problem, in a line that says where to look.
/// The game played at random on a new data directory, then started again on it: the second start must find the
/// balance that the first left. What the player went through goes to `seen`.
std::optional<std::string> RandomPlayerTrial(const Setup& setup, std::uint32_t seed, double seconds, Tally& seen);
/// Kills the game `count` times at random moments, on one data directory: every next start must work and have
/// at least the last save that completed.
std::optional<std::string> KillTrial(const Setup& setup, std::uint32_t seed, int count);
/// Each file of a played data directory cut short, garbled and removed in turn, and then a full disk.
/// `names`, when not empty, picks the files by their names within the data directory.
std::optional<std::string> DamagedFilesTrial(const Setup& setup, std::uint32_t seed, double seconds,
                                             const std::vector<std::string>& names = {});
/// Whether this machine lets a process mount a file system of its own, which the full disk needs.
bool CanMountPrivately();
/// The stand-in back end answering every request with `fault` ("status=CODE", "garbage", "delay=MS", "silent").
std::optional<std::string> BackendTrial(const Setup& setup, std::uint32_t seed, const std::string& fault,
                                        double seconds);
/// A run under strace: every connection the game opens must go to loopback.
std::optional<std::string> LoopbackTrial(const Setup& setup, std::uint32_t seed, double seconds);

/// The creation key, tokens, secrets and receipts that a data directory holds, or that look like one, found in
/// `log`; none when the log is clean.
std::optional<std::string> FindSecrets(const std::filesystem::path& data, const std::string& log);

} // namespace Soak
