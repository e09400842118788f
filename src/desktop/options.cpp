/*
 * Turns the command line of either program into Options. ParseOptions lets CLI11 fill plain
 * strings and flags, then checks the size with ParseSize and fills in the paths. Each way out sets
 * exitCode: 0 for help or success, 2 for a mistake.
 */
#include "desktop/options.h"

#include "engine/storage/paths.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdio>
#include <regex>

namespace Desktop {
namespace {

std::optional<Engine::Vec2i> ParseSize(const std::string& text)
{
    static const std::regex pattern("([0-9]{2,5})x([0-9]{2,5})");
    std::smatch match;
    // The whole text must match, so "540x960px" fails. At most five digits a side also keep
    // std::stoi from overflowing: "99999x99999" converts and is then turned down by the bounds
    // below.
    if (!std::regex_match(text, match, pattern)) {
        return std::nullopt;
    }
    const Engine::Vec2i size{std::stoi(match[1]), std::stoi(match[2])};
    if (size.x < 160 || size.y < 160 || size.x > 8192 || size.y > 8192) {
        return std::nullopt;
    }
    return size;
}

} // namespace

std::optional<Options> ParseOptions(int argc, char** argv, bool drive, int& exitCode)
{
    const char* name = drive ? "quillo-drive" : "quillo";
    CLI::App app(drive ? "Quillo without a window, on a simulated clock, steered over standard input."
                       : "Quillo, the police-sketch game.",
                 name);
    Options options;
    std::string dataDirectory;
    std::string size = "540x960";
    std::string config;
    app.add_option("--data-dir", dataDirectory, "Where saved games and caches live (default $XDG_DATA_HOME/quillo)");
    app.add_option("--size", size, "The window's size in points, WxH")->capture_default_str();
    app.add_flag("--offline", options.offline, "Start with no network");
    app.add_flag("--verbose", options.verbose, "Show the crash reporter's log on standard error");
    app.add_option("--config", config, "A configuration file: hosts, credentials, keys, the device profile");
    // Only the driver knows --seed; given to quillo it is a parse error and ends with 2.
    if (drive) {
        app.add_option("--seed", options.seed, "The seed of the random generator")->capture_default_str();
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        // CallForHelp derives from ParseError, so it has to be caught first, or --help would be
        // reported as a mistake.
        exitCode = app.exit(help);
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "%s: %s. Try %s --help\n", name, error.what(), name);
        exitCode = 2;
        return std::nullopt;
    }
    const std::optional<Engine::Vec2i> parsedSize = ParseSize(size);
    if (!parsedSize) {
        std::fprintf(stderr, "%s: --size takes WIDTHxHEIGHT in points, each from 160 to 8192, such as 540x960\n", name);
        exitCode = 2;
        return std::nullopt;
    }
    options.size = *parsedSize;
    options.dataDirectory =
        dataDirectory.empty() ? Engine::Paths::DataDirectory() : std::filesystem::path(dataDirectory);
    if (!config.empty()) {
        options.configFile = config;
    }
    exitCode = 0;
    return options;
}

} // namespace Desktop
