#include "core/debug/meminfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace ZRCore::Debug {
namespace {

TEST(MemInfo, ReadsEachCounterFromItsOwnLine)
{
    const auto file = std::filesystem::temp_directory_path() / ("meminfo-" + std::to_string(::getpid()));
    std::ofstream(file) << "MemTotal:        3809280 kB\nMemFree:          204800 kB\nMemAvailable:    1048576 kB\n"
                           "Cached:           512000 kB\nSwapCached:        10240 kB\nActive:          2048000 kB\n"
                           "Inactive:        1024000 kB\nActive(anon):     999999 kB\nInactive(file):   888888 kB\n"
                           "SwapTotal:       2097152 kB\nSwapFree:        1048576 kB\n";
    ASSERT_TRUE(meminfo::getMemInfo(file));
    const MemInfoRecord& m = meminfo::meminf;
    EXPECT_EQ(m.memtotal, 3720);
    EXPECT_EQ(m.memfree, 200);
    EXPECT_EQ(m.memavailable, 1024);
    EXPECT_EQ(m.memcache, 500); // the SwapCached line sets only its own counter
    EXPECT_EQ(m.swapcached, 10);
    EXPECT_EQ(m.active, 2000);
    EXPECT_EQ(m.inactive, 1000);
    EXPECT_EQ(m.swaptotal, 2048);
    EXPECT_EQ(m.swapfree, 1024);
    std::filesystem::remove(file);

    EXPECT_FALSE(meminfo::getMemInfo(file));
    EXPECT_EQ(meminfo::meminf.memfree + meminfo::meminf.memcache, 0);
}

} // namespace
} // namespace ZRCore::Debug
