// Built into every program of a build with the address or the thread sanitizer: the runtime defaults that such a
// build changes. ASAN_OPTIONS and TSAN_OPTIONS still override each of them; each function is read only by its own
// sanitizer's runtime.

extern "C" const char* __asan_default_options()
{
    // At exit the leak checker scans every live thread's thread-local blocks, and it learns the bounds of those of
    // libraries loaded at run time (the GL driver's shader compiler among them) by watching each first access. For a
    // block that the C library took from malloc and that happens to start 16 bytes past a page, it reads the bounds
    // from where an older C library wrote them, just before the block: there lies the allocator's own chunk header,
    // so the checker scans from a wild address and faults ("Tracer caught signal 11"), failing a run that was sound.
    // Unwatched, every such block is still scanned: it is a heap block that the thread's table of blocks points to,
    // and that table is reached from the thread's static block, which is always scanned.
    return "intercept_tls_get_addr=0";
}

extern "C" const char* __tsan_default_suppressions()
{
    // SDL is not built with the sanitizer, so the thread sanitizer sees none of its own locks, only the allocations
    // it makes through the C library. Surfaces made on several threads at once (pictures decoded on the workers)
    // share SDL's cached pixel formats, which it counts and frees under a spin lock of its own: the last surface to
    // go frees a format that another thread made, and the sanitizer, blind to the lock, takes that for a race.
    return "race:libSDL2-2.0.so\n";
}
