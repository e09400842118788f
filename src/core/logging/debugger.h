#pragma once

#include "core/json/value.h"
#include "core/logging/shared_systems.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace ZRCore::Debugging {

class DebuggerSettingsScriptable;

/// The one logger of the system. Each message, under a system (a numbered category) and a severity, becomes one
/// line "SEVERITY SYSTEM :: message" for the crash reporter's log, which is its only output. Code off the main
/// thread uses the Sync variants, which write the line on the main thread at its next frame step.
class Debugger final {
public:
    enum class Severity : int { MESSAGE = 1, WARNING = 16, ERROR = 256 };
    /// Callers choose one; it does not appear in the line.
    enum class Colour : int { WHITE = 0, RED = 1, BLUE = 2, GREEN = 3, YELLOW = 4, BLACK = 5 };
    using Sink = std::function<void(std::string_view line)>;
    using Systems = SharedSystems::Systems;

    /// The system number of the default system, "DEFAULT".
    static constexpr int DEFAULT_SYSTEM = -1;

    /// Builds the system table: the shared systems at their own numbers, then the game's. `gameSystems` lists the
    /// game enumeration's member names in value order; its last member counts the others and gets no entry.
    static void Init(std::span<const std::string_view> gameSystems);
    /// As at start-up, with the shared systems standing for the game's.
    static void Init();
    /// The packaged logger settings that Init read, or none when the build carries none.
    static std::shared_ptr<const DebuggerSettingsScriptable> GetSettings();

    /// Where lines go, the crash reporter's log; lines are lost while none is set. Set it on the main thread.
    static void SetSink(Sink sink);

    static void Log(std::string_view log, int system = DEFAULT_SYSTEM, Colour colour = Colour::WHITE);
    static void Log(std::string_view log, Systems system, Colour colour = Colour::WHITE);
    static void Warning(std::string_view log, int system = DEFAULT_SYSTEM);
    static void Warning(std::string_view log, Systems system);
    static void Error(std::string_view log);
    /// Writes `message` as an error when `condition` is false.
    static void Assert(bool condition, std::string_view message);

    static void LogSync(std::string log, int system = DEFAULT_SYSTEM, Colour colour = Colour::WHITE);
    static void LogSync(std::string log, Systems system, Colour colour = Colour::WHITE);
    static void WarningSync(std::string log, int system = DEFAULT_SYSTEM);
    static void WarningSync(std::string log, Systems system);
    static void ErrorSync(std::string log);

    /// A flag as the lines write it: "True" or "False".
    static constexpr const char* FlagText(bool value) { return value ? "True" : "False"; }

    /// An indented, JSON-like text of a back-end object table, for error messages. None logs "error".
    static std::string ServerObjectAsString(const Json::Table* hashtable, int level = 0);

    /// The name that lines of this system carry: "DEFAULT" for -1 and for a number the table does not hold; none
    /// before Init for every other number.
    static const std::string* SystemName(int system);
};

} // namespace ZRCore::Debugging
