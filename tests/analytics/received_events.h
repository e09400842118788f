#pragma once

#include "standins/backend/local_backend.h"
#include "support/folders.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace Testing {

/// The analytics events that the stand-in back end on `dataDirectory` kept, read once the game has gone.
inline std::vector<nlohmann::json> ReceivedEvents(const std::filesystem::path& dataDirectory)
{
    Standins::Backend::BackendOptions options;
    options.dataDirectory = dataDirectory;
    options.assetsDirectory = BuildDirectory() / "assets" / "backend";
    Standins::Backend::LocalBackend backend(options);
    backend.Start();
    std::vector<nlohmann::json> events;
    for (const std::string& text : backend.ReceivedEvents()) {
        events.push_back(nlohmann::json::parse(text));
    }
    return events;
}

} // namespace Testing
