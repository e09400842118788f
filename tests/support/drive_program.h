#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace Testing {

/// What a run of quillo-drive said: how it ended (as std::system gives it, 0 for a clean exit), one answer a line, and
/// what it wrote to standard error.
struct DriveRun {
    int status = -1;
    std::vector<nlohmann::json> answers;
    std::string errors;
};

/// Runs the build's quillo-drive on `dataDirectory` with `options` (command-line text, may be empty), feeds it
/// `commands`, and waits for it to end.
DriveRun RunDrive(const std::filesystem::path& dataDirectory, const std::string& options, const std::string& commands);

} // namespace Testing
