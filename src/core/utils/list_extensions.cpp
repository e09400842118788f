/*
 * Backs the header's templates with one static index buffer shared by every element type, and an
 * error forwarder.
 */
#include "core/utils/list_extensions.h"

namespace ZRCore::Utils {

std::vector<int>& ListExtensions::RandExcludingIndexCache()
{
    static std::vector<int> s_randExcludingIndexCache(50);
    return s_randExcludingIndexCache;
}

void ListExtensions::LogError(std::string_view message)
{
    Debugging::Debugger::Error(message);
}

} // namespace ZRCore::Utils
