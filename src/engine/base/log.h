#pragma once

#include <functional>
#include <string_view>

/// The engine's own complaints: broken assets, failed writes, exceptions that escape a hook. Safe on any thread.
namespace Engine::Log {

enum class Level { Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

void Warning(std::string_view message);
void Error(std::string_view message);

/// Lines go to standard error while no sink is set.
void SetSink(Sink sink);

} // namespace Engine::Log
