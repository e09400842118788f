#include "engine/base/heap.h"

#include <gtest/gtest.h>

#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

namespace Engine {

TEST(Heap, LargeBlocksGoBackToTheSystemEachTimeTheyAreFreed)
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the system's own allocator is not in use";
#else
    Heap::ReturnFreedLargeBlocks();
    // Left to itself the allocator raises its threshold past the first large block freed, and cuts the second from
    // the heap, which keeps it.
    constexpr std::size_t SIZE = 4 << 20;
    static void* volatile s_block = nullptr;
    for (int round = 0; round < 3; ++round) {
        s_block = std::malloc(SIZE);
        ASSERT_NE(s_block, nullptr);
        const std::size_t mapped = mallinfo2().hblkhd;
        std::free(s_block);
        EXPECT_GE(mapped - mallinfo2().hblkhd, SIZE) << "round " << round;
    }
#endif
}

#if defined(__GLIBC__)
namespace {

/// The arenas the allocator has made, main one included, as its own report lists them.
[[maybe_unused]] int ArenaCount()
{
    char* text = nullptr;
    std::size_t size = 0;
    FILE* report = open_memstream(&text, &size);
    malloc_info(0, report);
    std::fclose(report);
    int count = 0;
    for (std::string_view rest(text, size); rest.find("<heap nr=") != std::string_view::npos; ++count) {
        rest.remove_prefix(rest.find("<heap nr=") + 1);
    }
    std::free(text);
    return count;
}

} // namespace
#endif

TEST(Heap, FreePagesAmongBlocksThatStayGoBackToTheSystem)
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the system's own allocator is not in use";
#else
    Heap::ReturnFreedLargeBlocks();
    const auto residentMiB = [] {
        long pages = 0;
        long resident = 0;
        FILE* statm = std::fopen("/proc/self/statm", "r");
        EXPECT_EQ(std::fscanf(statm, "%ld %ld", &pages, &resident), 2);
        std::fclose(statm);
        return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
    };
    // Small blocks, as a case's objects are, with one that stays above them so that the heap cannot shrink its top.
    constexpr std::size_t BLOCKS = 32 * 1024;
    std::vector<char*> blocks(BLOCKS);
    for (char*& block : blocks) {
        block = static_cast<char*>(std::malloc(1000));
        std::memset(block, 1, 1000);
    }
    static void* volatile s_stays = std::malloc(1000);
    for (char* block : blocks) {
        std::free(block);
    }
    const double before = residentMiB();
    Heap::ReturnFreePages();
    EXPECT_GT(before - residentMiB(), 20);
    std::free(s_stays);
#endif
}

TEST(Heap, ThreadsThatAllocateTogetherShareAFewArenas)
{
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the system's own allocator is not in use";
#else
    Heap::ShareArenas();
    // Left to itself the allocator gives each of these threads an arena of its own.
    constexpr int THREADS = 12;
    std::barrier allocated(THREADS + 1);
    std::barrier counted(THREADS + 1);
    std::vector<std::thread> threads;
    threads.reserve(THREADS);
    for (int i = 0; i < THREADS; ++i) {
        threads.emplace_back([&] {
            static thread_local void* volatile s_block = nullptr;
            s_block = std::malloc(1000);
            allocated.arrive_and_wait();
            counted.arrive_and_wait();
            std::free(s_block);
        });
    }
    allocated.arrive_and_wait();
    const int arenas = ArenaCount();
    counted.arrive_and_wait();
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_LE(arenas, Heap::SHARED_ARENAS);
#endif
}

} // namespace Engine
