#pragma once

/// How the process's heap gives memory back.
namespace Engine::Heap {

/// Large blocks (decoded pictures, canvases, screen reads, the rasteriser's buffers) come straight from the system
/// and go back to it as soon as they are freed, and the free top of the heap is handed back once it passes a
/// megabyte. Without this the allocator raises its own thresholds after the first large block is freed: every later
/// one is cut from the heap, and the heap keeps the high-water mark of a case's transient buffers for the rest of
/// the run. Call once, before the window opens.
void ReturnFreedLargeBlocks();

} // namespace Engine::Heap
