#include "heap_setup.h"

#if defined(__linux__) && defined(__GLIBC__)
#if __GLIBC_PREREQ(2, 33)  // mallinfo2
#define KESTREL_HEAP_SETUP 1
#endif
#endif

#if KESTREL_HEAP_SETUP
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#endif

namespace kestrel::tools {

#if KESTREL_HEAP_SETUP

namespace {

constexpr size_t kLargePage = size_t{2} << 20;

uintptr_t RoundUp(uintptr_t n, uintptr_t to) { return (n + to - 1) / to * to; }

}  // namespace

void PrepareHeapForLargeData(size_t bytes) {
    static bool prepared = false;
    if (prepared || bytes < kLargePage) return;
    prepared = true;
    // Every block comes from the one heap (none is mapped on its own) and the heap is never
    // given back during the run.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, INT32_MAX);
    // The heap grows now by the room asked for: a block just larger than the free room at its top
    // makes it grow by that block and the pad.
    mallopt(M_TOP_PAD, static_cast<int>(std::min<size_t>(bytes, size_t{1} << 30)));
    const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
    void* volatile grow = malloc(mallinfo2().keepcost + 64);  // volatile: the compiler keeps the pair
    free(grow);
    mallopt(M_TOP_PAD, 128 << 10);
    const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
    const uintptr_t top = end - mallinfo2().keepcost;  // where the free block at the top begins
    // The new room from the first large page boundary on gets large pages. The part below the
    // boundary is taken once and for all, so that blocks are carved from large pages only. So far
    // only the first page of the new room has been written to (the header of the top block), and
    // a page touched before the advice would stay a small one; nothing else is touched here: the
    // pages are made when first used.
    const uintptr_t boundary = RoundUp(before + 4096, kLargePage);
    if (before == static_cast<uintptr_t>(-1) || top >= boundary || boundary >= end) return;
    madvise(reinterpret_cast<void*>(boundary), end - boundary, MADV_HUGEPAGE);
    void* volatile below = malloc(boundary - top - sizeof(size_t));
    (void)below;  // kept for the whole run
}

#else

void PrepareHeapForLargeData(size_t) {}

#endif

}  // namespace kestrel::tools
