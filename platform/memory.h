#pragma once
#include <cstddef>
// How the process gives memory back to the system. The C library keeps freed memory for
// reuse, so a picture scaled once and dropped, or the garbage of a scene left behind, would
// otherwise stay resident for the whole run.

namespace spider::memory {

// Large blocks (scaled pictures, frames) get pages of their own, handed back when freed,
// and helper threads share a heap. Called once at start, before anything large is made.
void KeepLargeBlocksApart();
// Hands back the free pages held inside the heap; takes a fraction of a millisecond.
void ReturnFreePages();
// Bytes lying free inside the heap (0 where the C library does not tell).
size_t FreeHeapBytes();
// The process's resident memory in bytes, as the kernel counts it (0 where it cannot tell).
size_t ResidentBytes();

}  // namespace spider::memory
