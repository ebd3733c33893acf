// Memory for large pixel buffers. A window-sized buffer is thousands of
// pages, each a fault on first touch, and faults are slow on virtual
// machines; a buffer of a few megabytes asks the kernel for huge pages
// (where it gives them on request), a few faults in all.
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace gdi {

namespace pixel_memory {
// Blocks of at least this size are aligned to it and ask for huge pages.
constexpr size_t kHugePage = size_t{2} << 20;
void* allocate(size_t bytes);
void release(void* block, size_t bytes);
// Asks for huge pages over the whole huge pages within a block of any
// origin; nothing where it holds none.
void preferHugePages(void* block, size_t bytes);
}  // namespace pixel_memory

template <typename T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <typename U>
    PixelAllocator(const PixelAllocator<U>&) {}
    T* allocate(size_t n) {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(pixel_memory::allocate(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) { pixel_memory::release(p, n * sizeof(T)); }
    friend bool operator==(const PixelAllocator&, const PixelAllocator&) { return true; }
};

using PixelVector = std::vector<uint32_t, PixelAllocator<uint32_t>>;

}  // namespace gdi
