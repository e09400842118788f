#pragma once

/// How the process's heap gives memory back.
namespace Engine::Heap {

/// Large blocks (decoded pictures, canvases, screen reads, the rasteriser's buffers) come straight from the system
/// and go back to it as soon as they are freed, and the free top of the heap is handed back once it passes a
/// megabyte. Without this the allocator raises its own thresholds after the first large block is freed: every later
/// one is cut from the heap, and the heap keeps the high-water mark of a case's transient buffers for the rest of
/// the run. Call once, before the window opens.
void ReturnFreedLargeBlocks();

/// Threads share a few arenas instead of taking one each. The game runs some fifty threads (the local back end's
/// request workers, the rasteriser's, the decoders), and each arena of its own kept its own scraps and up to a
/// megabyte of free top, some 10 MiB in all, for the few allocations each thread makes. Call once, before any thread
/// but the main one allocates: the allocator fixes its limit when it first needs a new arena.
void ShareArenas();

/// Hands the whole free pages inside the heap back to the system. A case's teardown frees thousands of small blocks
/// among ones that stay, and without this the pages they held stay resident until the heap happens to reuse them.
/// Takes a few milliseconds, each arena locked in turn: for a worker thread, after a large release.
void ReturnFreePages();

/// The arenas that ShareArenas leaves: the main thread's, and room for the worker pool to allocate side by side.
inline constexpr int SHARED_ARENAS = 4;

} // namespace Engine::Heap
