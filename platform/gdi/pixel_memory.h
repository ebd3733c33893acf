// Memory for large pixel buffers. A window-sized buffer is thousands of
// pages, each a fault on first touch, and faults are slow on virtual
// machines; a buffer of a few megabytes asks the kernel for huge pages
// (where it gives them on request), a few faults in all.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cwchar>
#include <new>
#include <utility>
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

// Sets n pixels to one value. Long runs go to the C library's vector
// stores: a loop of our own is not vectorised at our optimisation level and
// costs several instructions a pixel; short ones are not worth the call.
inline void fillPixels(uint32_t* pixels, size_t n, uint32_t value) {
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    constexpr size_t kShortRun = 16;
    if (n < kShortRun) {
        for (size_t i = 0; i < n; ++i) pixels[i] = value;
        return;
    }
    std::wmemset(reinterpret_cast<wchar_t*>(pixels), static_cast<wchar_t>(value), n);
}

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
    // Pixels made without a value are left unset (the owner fills them at
    // once, with fillPixels), not written twice.
    template <typename U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    friend bool operator==(const PixelAllocator&, const PixelAllocator&) { return true; }
};

using PixelVector = std::vector<uint32_t, PixelAllocator<uint32_t>>;

}  // namespace gdi
