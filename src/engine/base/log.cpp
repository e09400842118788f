#include "engine/base/log.h"

#include <fmt/format.h>

#include <mutex>

/// Read by the leak checker of sanitised builds, here because every program and test links the log: the software GL
/// driver keeps a few allocations for the life of the process and never frees them, and SDL keeps a few blocks after
/// SDL_Quit; no fault of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:swrast_dri.so\nleak:libgallium\nleak:libLLVM\nleak:libSDL2-2.0.so\n";
}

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
