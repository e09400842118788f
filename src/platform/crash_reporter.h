#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

/// The crash-report service: log lines, custom keys and non-fatal reports that travel with the next crash.
class CrashReporter {
public:
    enum class Status { Available, Unavailable };
    virtual ~CrashReporter() = default;
    /// Checks the reporter's dependencies; `done` runs on a later frame, possibly off the main thread.
    virtual void CheckDependencies(std::function<void(Status)> done) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(std::string_view id) = 0;
    virtual void SetCustomKey(std::string_view key, std::string_view value) = 0;
    virtual void Log(std::string_view line) = 0;
    virtual void RecordException(std::string_view what) = 0;
    /// An analytics event of the same SDK, with its parameters as text.
    virtual void LogEvent(std::string_view name,
                          const std::vector<std::pair<std::string, std::string>>& parameters) = 0;
};

} // namespace Platform
