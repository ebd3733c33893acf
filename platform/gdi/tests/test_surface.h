// A small white pixel buffer with a DC on it, for drawing tests.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "gdi/surface.h"
#include "win16.h"

inline bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// Lets a failed comparison print the rectangle as {left,top,right,bottom}.
inline std::ostream& operator<<(std::ostream& os, const RECT& r) {
    return os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace gdi::testing {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kBlack = 0;

class TestSurface {
public:
    TestSurface(int width, int height, uint32_t fill = kWhite)
        : pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), fill),
          surface_{pixels_.data(), width, height, width} {
        // The clip covers the whole buffer. RECT holds 16-bit values, so neither side may exceed
        // 32767.
        dc_ = createSurfaceDC(
            &surface_, 0, 0, RECT{0, 0, static_cast<int16_t>(width), static_cast<int16_t>(height)});
    }
    // For tests that need an origin other than 0, 0 or a clip smaller than the buffer.
    TestSurface(int width, int height, int originX, int originY, const RECT& clip)
        : pixels_(static_cast<size_t>(width) * static_cast<size_t>(height), kWhite),
          surface_{pixels_.data(), width, height, width} {
        dc_ = createSurfaceDC(&surface_, originX, originY, clip);
    }
    // The DC was made on surface_, so it goes first; the members are destroyed after this body.
    ~TestSurface() { DeleteDC(dc_); }
    // A copy would share the DC, which draws into the original's buffer, and would delete it a
    // second time.
    TestSurface(const TestSurface&) = delete;
    TestSurface& operator=(const TestSurface&) = delete;

    HDC dc() const { return dc_; }
    const Surface& surface() const { return surface_; }
    uint32_t at(int x, int y) const {
        // There is no range check, so x and y must lie inside the surface. The top byte is masked
        // off and never affects a comparison.
        return pixels_[static_cast<size_t>(y * surface_.width + x)] & 0xFFFFFF;
    }
    bool inked(int x, int y) const { return at(x, y) != kWhite; }
    std::vector<uint32_t> snapshot() const { return pixels_; }
    int countInked() const {
        int n = 0;
        for (int y = 0; y < surface_.height; ++y)
            for (int x = 0; x < surface_.width; ++x) n += inked(x, y);
        return n;
    }
    // Rows of '#' (inked) and '.', for readable expectations.
    std::string picture() const {
        std::string s;
        for (int y = 0; y < surface_.height; ++y) {
            for (int x = 0; x < surface_.width; ++x) s += inked(x, y) ? '#' : '.';
            s += '\n';
        }
        return s;
    }
    // Bounding box of the inked pixels (right/bottom exclusive).
    RECT inkBounds() const {
        // Starts inside out, so that the first inked pixel sets all four sides: a lone pixel at
        // (4, 5) gives {4, 5, 5, 6}. Without ink these starting values are returned.
        RECT r{32767, 32767, -32768, -32768};
        for (int y = 0; y < surface_.height; ++y)
            for (int x = 0; x < surface_.width; ++x)
                if (inked(x, y)) {
                    r.left = std::min<int16_t>(r.left, static_cast<int16_t>(x));
                    r.top = std::min<int16_t>(r.top, static_cast<int16_t>(y));
                    r.right = std::max<int16_t>(r.right, static_cast<int16_t>(x + 1));
                    r.bottom = std::max<int16_t>(r.bottom, static_cast<int16_t>(y + 1));
                }
        return r;
    }

private:
    // Must stay declared before surface_, whose initializer takes the address of these pixels.
    std::vector<uint32_t> pixels_;
    Surface surface_;
    HDC dc_;
};

}  // namespace gdi::testing
