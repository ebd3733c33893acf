/*
 * Makes the 16-bit start code for the k-th line.
 */
#include "data/builder/line_codes.h"

namespace gzmdata {
namespace {

constexpr int64_t kCodeCount = kLastLineCode - kFirstLineCode + 1;

}  // namespace

int16_t runningCode(int64_t k) { return int16_t(kFirstLineCode + (k - 1) % kCodeCount); }

int16_t baseCode(int32_t base, int64_t k) {
    const int64_t value = int64_t(base) * 1000 + k;
    // Base 32 with k = 768 makes 32768, so runningCode(1) gives 6.
    return value <= kLastLineCode ? int16_t(value) : runningCode(value - kLastLineCode);
}

}  // namespace gzmdata
