#include "engine/base/log.h"

#include <fmt/format.h>

#include <mutex>

namespace Engine::Log {
namespace {

std::recursive_mutex s_mutex;
Sink s_sink;

void Write(Level level, std::string_view message)
{
    const std::scoped_lock lock(s_mutex);
    if (s_sink) {
        s_sink(level, message);
    } else {
        fmt::print(stderr, "{}: {}\n", level == Level::Error ? "error" : "warning", message);
    }
}

} // namespace

void Warning(std::string_view message)
{
    Write(Level::Warning, message);
}

void Error(std::string_view message)
{
    Write(Level::Error, message);
}

void SetSink(Sink sink)
{
    const std::scoped_lock lock(s_mutex);
    s_sink = std::move(sink);
}

} // namespace Engine::Log
