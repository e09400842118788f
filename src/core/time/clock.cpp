/*
 * Each clock asks the installed source if it has that function and otherwise reads the machine, so
 * a source may replace just one of them.
 */
#include "core/time/clock.h"

namespace ZRCore::Utils::Clock {
namespace {

Source s_source;
// Set during static initialisation, so the fallback seconds count from there.
const std::chrono::steady_clock::time_point s_start = std::chrono::steady_clock::now();

} // namespace

void SetSource(Source source)
{
    s_source = std::move(source);
}

DateTime UtcNow()
{
    if (s_source.utcNow) {
        return s_source.utcNow();
    }
    return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

double RealtimeSinceStartup()
{
    if (s_source.realtimeSinceStartup) {
        return s_source.realtimeSinceStartup();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - s_start).count();
}

} // namespace ZRCore::Utils::Clock
