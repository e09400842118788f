/*
 * Formats log lines with a severity and a system name and hands them to one installed sink, and
 * renders JSON tables as indented text. Init builds the list of system names that the numeric
 * system ids index. Log, Warning and Error write on the calling thread, while the Sync forms carry
 * their text through Post to the main thread first. The systems, settings and sink are shared by
 * the whole process and cleared by the world reset, after which Init and SetSink are needed again.
 */
#include "core/logging/debugger.h"

#include "core/logging/debugger_settings_scriptable.h"
#include "core/threading/actions_dispatcher.h"
#include "engine/scene/world.h"
#include "engine/threads/thread_pool.h"

#include <fmt/format.h>

#include <optional>
#include <vector>

namespace ZRCore::Debugging {
namespace {

/// One logger system.
struct System {
    std::string name = "DEFAULT";
    bool enableLogging = true;
};

// Supplies the name for the default id and for ids outside the list; it exists apart from Init.
const System s_defaultSystem;
/// Built once by Init on the main thread and read-only afterwards.
std::optional<std::vector<System>> s_systems;
std::shared_ptr<const DebuggerSettingsScriptable> s_settings;
Debugger::Sink s_sink;
// Each world's start-up sets the logger up again and gives it the crash reporter's sink.
const Engine::WorldReset s_reset([] {
    s_systems.reset();
    s_settings.reset();
    s_sink = nullptr;
});

std::string_view SeverityName(Debugger::Severity severity)
{
    switch (severity) {
    case Debugger::Severity::MESSAGE:
        return "MESSAGE";
    case Debugger::Severity::WARNING:
        return "WARNING";
    case Debugger::Severity::ERROR:
        return "ERROR";
    }
    // Reached for a number cast to Severity that matches no enumerator.
    return "MESSAGE";
}

// Drops the message when there is no sink, or when the system has no name yet because Init has not
// run. A line reads "WARNING DEFAULT :: text".
void Write(Debugger::Severity severity, int system, std::string_view message)
{
    const std::string* name = Debugger::SystemName(system);
    if (name && s_sink) {
        s_sink(fmt::format("{} {} :: {}", SeverityName(severity), *name, message));
    }
}

/// Through the dispatcher; before it exists, on the main thread at once and from elsewhere through the engine's own
/// queue for the main thread.
void Post(std::function<void()> action)
{
    if (Utils::ActionsDispatcher* dispatcher = Utils::ActionsDispatcher::Instance()) {
        dispatcher->RunOnMainThread(std::move(action));
    } else if (Engine::MainThread::IsMainThread()) {
        action();
    } else {
        Engine::MainThread::Post(std::move(action));
    }
}

constexpr char LF = '\n';
constexpr char TAB = '\t';

std::string Tabs(int level)
{
    // The check comes before the cast, since a negative level would turn into a huge length.
    return level > 0 ? std::string(static_cast<std::size_t>(level), TAB) : std::string();
}

/// The text form of a plain value inside the object text.
std::string TextForm(const Json::Value& value)
{
    switch (value.GetKind()) {
    case Json::Value::Kind::Null:
        return "";
    case Json::Value::Kind::Bool:
        return *value.As<bool>() ? "True" : "False";
    case Json::Value::Kind::Int:
        return std::to_string(*value.As<std::int32_t>());
    case Json::Value::Kind::Long:
        return std::to_string(*value.As<std::int64_t>());
    case Json::Value::Kind::Float:
        // Without a precision fmt writes the shortest text that reads back as the same float, so
        // 0.1f shows as "0.1".
        return fmt::format("{}", *value.As<float>());
    case Json::Value::Kind::Double:
        return fmt::format("{}", *value.As<double>());
    case Json::Value::Kind::String:
        return *value.As<std::string>();
    case Json::Value::Kind::List:
        // A list directly inside a list appears as this word; its elements are not written out.
        return "List";
    case Json::Value::Kind::Table:
        return "Table";
    }
    return "";
}

// Declared ahead because AppendList and AppendTable call each other.
void AppendTable(std::string& out, const Json::Table& table, int level);

// Writes the key itself, in place of the head that AppendTable puts before other values. The tabs
// are those of the owning table, so the key stands one tab deeper and plain elements two.
void AppendList(std::string& out, const std::string& key, const Json::List& list, const std::string& tabs, int level)
{
    out += fmt::format("{}{}{}\"{}\": [", LF, TAB, tabs, key);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const char* separator = i + 1 < list.size() ? "," : "";
        if (list[i].IsNull()) {
            out += fmt::format("{}{}{}{} null,", LF, TAB, TAB, tabs); // always with its comma
        } else if (const Json::Table* element = list[i].As<Json::Table>()) {
            // The table begins with its own line break and indent, so none is added here.
            AppendTable(out, *element, level + 1);
            out += separator;
        } else {
            out += fmt::format("{}{}{}{}{}{}", LF, TAB, TAB, tabs, TextForm(list[i]), separator);
        }
    }
    out += fmt::format("{}{}{}]", LF, TAB, tabs);
}

// Writes the braces at the given level and the keys one tab deeper. Level 0 with a = 1 gives a
// line break, "{", a tabbed "a" : 1 and "}" on a line of its own.
void AppendTable(std::string& out, const Json::Table& table, int level)
{
    const std::string tabs = Tabs(level);
    // In a fmt pattern a doubled brace stands for one literal brace.
    out += fmt::format("{}{}{{", LF, tabs);
    std::size_t count = 0;
    for (const auto& [key, value] : table) {
        // The count is raised inside the comparison, so it equals the size at the last entry,
        // which gets no comma.
        const char* separator = ++count == table.Size() ? "" : ",";
        const std::string head = fmt::format("{}{}{}\"{}\" : ", LF, tabs, TAB, key);
        if (value.IsNull()) {
            out += head + "null";
        } else if (const Json::Table* inner = value.As<Json::Table>()) {
            out += head;
            AppendTable(out, *inner, level + 1);
        } else if (const std::string* text = value.As<std::string>()) {
            out += head + "\"" + *text + "\"";
        } else if (const Json::List* list = value.As<Json::List>()) {
            AppendList(out, key, *list, tabs, level);
        } else {
            out += head + TextForm(value);
        }
        out += separator;
    }
    out += fmt::format("{}{}}}", LF, tabs);
}

} // namespace

// Lines up the shared names and then the game's names in one list, leaving out the last name of
// each span. With three shared and three game names, ids 0 and 1 are shared and 2 and 3 belong to
// the game. The order must match the numbers callers pass as system ids.
void Debugger::Init(std::span<const std::string_view> gameSystems)
{
    const std::span<const std::string_view> shared = SharedSystems::Names();
    // Needs at least one shared name, as the unsigned subtraction would wrap at zero; the game's
    // span is checked for that.
    const std::size_t sharedCount = shared.size() - 1;
    const std::size_t gameCount = gameSystems.empty() ? 0 : gameSystems.size() - 1;
    std::vector<System> systems(sharedCount + gameCount);
    for (std::size_t i = 0; i < systems.size(); ++i) {
        systems[i].name = std::string(i < sharedCount ? shared[i] : gameSystems[i - sharedCount]);
        systems[i].enableLogging = false;
    }
    // Replaces the whole list, so pointers got earlier from SystemName no longer hold.
    s_systems = std::move(systems);
    s_settings = DebuggerSettingsScriptable::Load();
}

std::shared_ptr<const DebuggerSettingsScriptable> Debugger::GetSettings()
{
    return s_settings;
}

void Debugger::Init()
{
    Init(SharedSystems::Names());
}

void Debugger::SetSink(Sink sink)
{
    s_sink = std::move(sink);
}

// Gives null only for an id other than the default before Init, which is how Write knows to drop
// the message. An id outside the list falls back to the default name.
const std::string* Debugger::SystemName(int system)
{
    // Tested before the list, so messages of the default system can be written before Init.
    if (system == DEFAULT_SYSTEM) {
        return &s_defaultSystem.name;
    }
    if (!s_systems) {
        return nullptr;
    }
    // The sign is tested first, because a negative id cast to an unsigned type would be a large
    // number.
    if (system < 0 || static_cast<std::size_t>(system) >= s_systems->size()) {
        return &s_defaultSystem.name;
    }
    return &(*s_systems)[static_cast<std::size_t>(system)].name;
}

void Debugger::Log(std::string_view log, int system, Colour /*colour*/)
{
    Write(Severity::MESSAGE, system, log);
}

void Debugger::Log(std::string_view log, Systems system, Colour colour)
{
    // The enumerator's number serves as the index into the list that Init built.
    Log(log, static_cast<int>(system), colour);
}

void Debugger::Warning(std::string_view log, int system)
{
    Write(Severity::WARNING, system, log);
}

void Debugger::Warning(std::string_view log, Systems system)
{
    Warning(log, static_cast<int>(system));
}

void Debugger::Error(std::string_view log)
{
    // Errors take no system id and carry the default name, so they do not depend on Init.
    Write(Severity::ERROR, DEFAULT_SYSTEM, log);
}

void Debugger::Assert(bool condition, std::string_view message)
{
    // Only logs; execution goes on after a failed condition.
    if (!condition) {
        Error(message);
    }
}

void Debugger::LogSync(std::string log, int system, Colour colour)
{
    // The action may run after this call has returned, so it owns the text instead of holding a
    // view of the caller's.
    Post([log = std::move(log), system, colour] { Log(log, system, colour); });
}

void Debugger::LogSync(std::string log, Systems system, Colour colour)
{
    LogSync(std::move(log), static_cast<int>(system), colour);
}

void Debugger::WarningSync(std::string log, int system)
{
    Post([log = std::move(log), system] { Warning(log, system); });
}

void Debugger::WarningSync(std::string log, Systems system)
{
    WarningSync(std::move(log), static_cast<int>(system));
}

void Debugger::ErrorSync(std::string log)
{
    // The system name and sink are looked up when the action runs, not when it is posted.
    Post([log = std::move(log)] { Error(log); });
}

// A null table logs an error and gives an empty string. Otherwise the text starts with a line
// break, and level sets the indent of the outermost braces.
std::string Debugger::ServerObjectAsString(const Json::Table* hashtable, int level)
{
    if (!hashtable) {
        Error("error");
        return {};
    }
    std::string out;
    AppendTable(out, *hashtable, level);
    return out;
}

} // namespace ZRCore::Debugging
