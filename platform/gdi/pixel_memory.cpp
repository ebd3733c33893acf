/*
 * Takes small blocks from malloc and maps larger ones as aligned runs of whole huge pages; size
 * alone tells release which way a block came, so it must be the size given to allocate.
 */
#include "gdi/pixel_memory.h"

#include <sys/mman.h>

#include <cstdlib>

namespace gdi::pixel_memory {

namespace {

// A 3 MB request maps 4 MB; release repeats this rounding to unmap the same length.
size_t mappedSize(size_t bytes) { return (bytes + kHugePage - 1) / kHugePage * kHugePage; }

}  // namespace

void* allocate(size_t bytes) {
    if (bytes < kHugePage) {
        // malloc(0) may return null, which would pass for a failure here.
        if (void* p = std::malloc(bytes ? bytes : 1)) return p;
        throw std::bad_alloc();
    }
    // Mapped with a huge page's room to spare, then trimmed to an aligned block.
    const size_t size = mappedSize(bytes);
    void* mapped =
        mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    auto* start = static_cast<char*>(mapped);
    const auto address = reinterpret_cast<uintptr_t>(start);
    // A mapping at 5 MB gives a block at 6 MB; the outer remainder leaves an aligned start where
    // it is.
    char* block = start + (kHugePage - address % kHugePage) % kHugePage;
    if (block > start) munmap(start, static_cast<size_t>(block - start));
    char* end = block + size;
    if (end < start + size + kHugePage)
        munmap(end, static_cast<size_t>(start + size + kHugePage - end));
    madvise(block, size, MADV_HUGEPAGE);  // a request only: plain pages where refused
    return block;
}

void preferHugePages(void* block, size_t bytes) {
    const auto start = reinterpret_cast<uintptr_t>(block);
    // Rounded inwards to spare neighbouring memory: 3 MB from address 1 MB advises only 2 to 4 MB.
    const uintptr_t first = (start + kHugePage - 1) / kHugePage * kHugePage;
    const uintptr_t end = (start + bytes) / kHugePage * kHugePage;
    // A request only: plain pages where refused.
    if (first < end) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

void release(void* block, size_t bytes) {
    if (!block) return;
    if (bytes < kHugePage)
        std::free(block);
    else
        munmap(block, mappedSize(bytes));
}

}  // namespace gdi::pixel_memory
