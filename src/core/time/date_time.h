#pragma once

#include <chrono>

namespace ZRCore::Utils {

/// A calendar instant in UTC, to the millisecond.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

} // namespace ZRCore::Utils
