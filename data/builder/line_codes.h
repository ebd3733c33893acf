// Line-start codes: identifiers above the five detail levels, within 16 bits.
#pragma once
#include <cstdint>

namespace gzmdata {

constexpr int32_t kFirstLineCode = 6;
constexpr int32_t kLastLineCode = 32767;

// Numbers the k-th line start (k from 1) with a running code that wraps
// within kFirstLineCode..kLastLineCode.
int16_t runningCode(int64_t k);

// Numbers the k-th line start (k from 1) as base * 1000 + k (base 1 to 32); past 32767 the
// numbering goes on from kFirstLineCode and wraps as runningCode does, so a
// code never falls to a detail level or below.
int16_t baseCode(int32_t base, int64_t k);

}  // namespace gzmdata
