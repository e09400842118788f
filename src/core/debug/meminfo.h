#pragma once

#include <filesystem>

namespace ZRCore::Debug {

/// The memory counters, in megabytes.
struct MemInfoRecord {
    int memtotal = 0;
    int memfree = 0;
    int memavailable = 0;
    int swaptotal = 0;
    int swapfree = 0;
    int memcache = 0;
    int active = 0;
    int inactive = 0;
    int swapcached = 0;
    // Never filled; kept for readers that show every counter.
    int memLoad = 0;
    int memused = 0;
    int memwired = 0;
};

/// Reads the Linux memory counters into one shared record, in megabytes.
class meminfo final {
public:
    static inline MemInfoRecord meminf;

    /// Refreshes the record from the file; false, with every counter 0, when the file does not exist.
    static bool getMemInfo(const std::filesystem::path& file = "/proc/meminfo");
};

} // namespace ZRCore::Debug
