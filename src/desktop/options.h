#pragma once

#include "engine/math/vector.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Desktop {

/// What the command line says about the device the game runs on. It describes the device, never the game.
struct Options {
    std::filesystem::path dataDirectory;
    Engine::Vec2i size{540, 960};
    bool offline = false;
    /// The crash reporter's log on standard error.
    bool verbose = false;
    std::optional<std::filesystem::path> configFile;
    /// The driver's generator seed.
    std::uint32_t seed = 1;
};

/// Reads the options of `quillo` (drive false) or `quillo-drive`. On --help it prints the usage and gives none with
/// `exitCode` 0; on a mistake it prints one line that says what to do and gives none with a non-zero `exitCode`.
std::optional<Options> ParseOptions(int argc, char** argv, bool drive, int& exitCode);

} // namespace Desktop
