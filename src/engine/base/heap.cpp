#include "engine/base/heap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine::Heap {

void ReturnFreedLargeBlocks()
{
#if defined(__GLIBC__)
    // Setting either threshold fixes both, so the allocator no longer moves them as blocks are freed.
    constexpr int LARGE_BLOCK = 512 * 1024; // above the per-frame buffers, which the heap then reuses
    constexpr int FREE_TOP = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK);
    mallopt(M_TRIM_THRESHOLD, FREE_TOP);
#endif
}

void ReturnFreePages()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void ShareArenas()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, SHARED_ARENAS);
#endif
}

} // namespace Engine::Heap
