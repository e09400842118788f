#include "engine/base/heap.h"

#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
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

} // namespace Engine
