/*
 * Checks the codes that mark line starts. Running codes count from 6 to 32767 and wrap to 6; based
 * codes start at base times 1000 plus k and wrap likewise.
 */
#include "data/builder/line_codes.h"

#include <gtest/gtest.h>

namespace gzmdata {
namespace {

TEST(GzmdataLineCodes, NumberingTable) {
    const struct {
        int32_t base;  // 0: running code
        int64_t k;
        int16_t code;
        // clang-format off
    } cases[] = {
        {0, 1, 6},          {0, 32762, 32767},  {0, 32763, 6},     {0, 2 * 32762 + 1, 6},
        {4, 1, 4001},       {4, 1000, 5000},    {6, 999, 6999},    {5, 27767, 32767},
        {5, 27768, 6},      {5, 32700, 4938},   {5, 27768 + 32762, 6},
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(c.base == 0 ? runningCode(c.k) : baseCode(c.base, c.k), c.code)
            << c.base << " " << c.k;
}

TEST(GzmdataLineCodes, NeverFallToADetailLevel) {
    // Base 32 wraps soonest, after 767 lines. Codes up to 5 are point levels, so a line start
    // there would be misread.
    for (int32_t base : {0, 4, 5, 6, 32})
        for (int64_t k = 1; k <= 200000; k += 7) {
            const int16_t code = base == 0 ? runningCode(k) : baseCode(base, k);
            ASSERT_GT(code, 5) << base << " " << k;
        }
}

}  // namespace
}  // namespace gzmdata
