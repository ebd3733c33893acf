/*
 * Converts between live values and the fixed records of a map file, without reading or writing the
 * file itself. mkfilpict and mkfilopts fill a block and return whether it has to be written;
 * getfilext and getfilopts reverse them, falling back to the plain record or to zeros when the tag
 * is absent. The two frame functions are independent of these. A frame scaled after it was fitted
 * could leave the screen again, so scaling belongs first.
 */
#include "model/mapfile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

bool fits16(int32_t v) { return v >= INT16_MIN && v <= INT16_MAX; }

}  // namespace

bool mkfilpict(int16_t mm, int32_t xExt, int32_t yExt, FilePict& pict, WideBlock& wide) {
    pict.mm = mm;
    if (fits16(xExt) && fits16(yExt)) {
        pict.xExt = static_cast<int16_t>(xExt);
        pict.yExt = static_cast<int16_t>(yExt);
        pict.hMF = 0;
        return false;
    }
    // Taken in double, because the absolute value of INT32_MIN does not fit an int32_t.
    const double larger = std::max(std::abs(double(xExt)), std::abs(double(yExt)));
    const auto scaled = [&](int32_t v) {
        // Extents 40000 by 20000 are stored as 32767 by 16384.
        return static_cast<int16_t>(std::lround(double(v) * INT16_MAX / larger));
    };
    pict.xExt = scaled(xExt);
    pict.yExt = scaled(yExt);
    pict.hMF = kWidePictureMarker;
    std::memcpy(wide.magic, kWidePictureTag, sizeof wide.magic);
    wide.xExt = xExt;
    wide.yExt = yExt;
    return true;
}

bool iswide(const FilePict& pict, const WideBlock& wide) {
    return pict.hMF == kWidePictureMarker &&
           std::memcmp(wide.magic, kWidePictureTag, sizeof wide.magic) == 0;
}

void getfilext(const FilePict& pict, const WideBlock* wide, int32_t& xExt, int32_t& yExt) {
    if (wide && iswide(pict, *wide)) {
        xExt = wide->xExt;
        yExt = wide->yExt;
        return;
    }
    xExt = pict.xExt;
    yExt = pict.yExt;
}

bool mkfilopts(const ::ParamBlockC& choices, OptionsBlock& block) {
    constexpr ::ParamBlockC none{};
    if (std::memcmp(&choices, &none, sizeof none) == 0) return false;
    block.ParamBlockC = choices;
    std::memcpy(block.tag, kOptionsTag, sizeof block.tag);
    return true;
}

::ParamBlockC getfilopts(const OptionsBlock* block) {
    if (block && std::memcmp(block->tag, kOptionsTag, sizeof block->tag) == 0)
        return block->ParamBlockC;
    return {};
}

RECT fitframe(const RECT& frame, const RECT& current, int screenWidth, int screenHeight) {
    const auto size = [](int stored, int now) { return stored > 0 ? stored : now; };
    const int width =
        std::min(size(frame.right - frame.left, current.right - current.left), screenWidth);
    const int height =
        std::min(size(frame.bottom - frame.top, current.bottom - current.top), screenHeight);
    // An 800 wide frame stored at 1500 moves to 1120 on a 1920 wide screen.
    const int left = std::clamp<int>(frame.left, 0, std::max(0, screenWidth - width));
    const int top = std::clamp<int>(frame.top, 0, std::max(0, screenHeight - height));
    return RECT{int16_t(left), int16_t(top), int16_t(left + width), int16_t(top + height)};
}

RECT scaleframe(const RECT& frame, double ratio) {
    // Written as a negated test so that NaN also keeps the frame.
    if (!(ratio > 0) || std::fabs(ratio - 1) <= 0.03) return frame;
    const auto scale = [ratio](int v) {
        return static_cast<int16_t>(std::clamp<long>(std::lround(v * ratio), INT16_MIN, INT16_MAX));
    };
    return RECT{scale(frame.left), scale(frame.top), scale(frame.right), scale(frame.bottom)};
}
