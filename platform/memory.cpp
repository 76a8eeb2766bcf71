#include "platform/memory.h"

#include <cstdlib>  // defines __GLIBC__ where it applies
#include <fstream>
#include <string>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace spider::memory {

void KeepLargeBlocksApart() {
#if defined(__GLIBC__)
    // A fixed threshold: glibc would otherwise raise it to the largest block freed so far
    // and take later pictures of that size from the heap, where their pages stay.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // The threads that help for a moment (scaling pictures, drawing art ahead, the sound
    // card's) share one heap besides the main thread's: each would otherwise get a heap of
    // its own whose pages stay after the thread has gone.
    mallopt(M_ARENA_MAX, 2);
#endif
}

void ReturnFreePages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

size_t FreeHeapBytes() {
#if defined(__GLIBC__)
    return mallinfo2().fordblks;
#else
    return 0;
#endif
}

size_t ResidentBytes() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return static_cast<size_t>(std::strtoull(line.c_str() + 6, nullptr, 10)) * 1024;
    return 0;
}

}  // namespace spider::memory
