#include "kernel/handle_table.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kernel {
namespace {

TEST(HandleTable, HandsOutHandlesRoundTheClockAndVisitsTheLiveOnes) {
    HandleTable<int> table;
    const uint16_t a = table.add(std::make_unique<int>(1));
    const uint16_t b = table.add(std::make_unique<int>(2));
    const uint16_t c = table.add(std::make_unique<int>(3));
    EXPECT_EQ(*table.find(b), 2);
    // take gives up ownership, so afterwards both find and take return null for this handle.
    EXPECT_EQ(*table.take(a), 1);
    EXPECT_EQ(table.find(a), nullptr);
    EXPECT_EQ(table.take(a), nullptr);
    EXPECT_EQ(table.find(0), nullptr);
    // The freed handle is not the next one handed out.
    EXPECT_NE(table.add(std::make_unique<int>(4)), a);
    std::multiset<int> seen;
    table.forEach([&](int v) { seen.insert(v); });
    EXPECT_EQ(seen, (std::multiset<int>{2, 3, 4}));
    EXPECT_EQ(*table.take(c), 3);
    seen.clear();
    table.forEach([&](int v) { seen.insert(v); });
    EXPECT_EQ(seen, (std::multiset<int>{2, 4}));
}

TEST(HandleTable, FullTableRefusesAndReusesFreedHandles) {
    HandleTable<int> table;
    std::set<uint16_t> handles;
    // With 0 reserved, 16 bits leave handles 1 to 0xFFFF. A repeated handle would make the set
    // smaller than the number of additions.
    for (int i = 0; i < 0xFFFF; ++i) handles.insert(table.add(std::make_unique<int>(i)));
    EXPECT_EQ(handles.size(), 0xFFFFu);
    EXPECT_EQ(handles.count(0), 0u);
    EXPECT_EQ(table.add(std::make_unique<int>(-1)), 0);
    ASSERT_TRUE(table.take(1234));
    // Every other handle is in use, so the search has to come round to 1234.
    EXPECT_EQ(table.add(std::make_unique<int>(7)), 1234);
}

// A table grows in steps up to a few thousand handles and then takes room
// for all of them: every value comes through both, and handles freed on the
// way keep coming back only after the others.
TEST(HandleTable, ValuesOutliveTheTableGrowing) {
    HandleTable<int> table;
    std::vector<uint16_t> handles;
    for (int i = 0; i < 20'000; ++i) {
        handles.push_back(table.add(std::make_unique<int>(i)));
        if (i % 3 == 0) table.take(handles[i / 2]);
    }
    int found = 0;
    for (size_t i = 0; i < handles.size(); ++i) {
        if (const int* v = table.find(handles[i])) {
            EXPECT_EQ(*v, static_cast<int>(i));
            ++found;
        }
    }
    EXPECT_EQ(found, static_cast<int>(table.size()));
    EXPECT_EQ(handles.back(), 20'000);
}

TEST(HandleTable, HandlesStayAtOrAboveTheFirstOneAfterWrapping) {
    HandleTable<int> table(0x20);
    EXPECT_EQ(table.add(std::make_unique<int>(0)), 0x20);
    std::set<uint16_t> handles{0x20};
    // Together with the first addition this fills 0x20 to 0xFFFF, which is 65535 - 32 + 1 = 65504
    // handles.
    for (int i = 1; i <= 0xFFFF - 0x20; ++i) handles.insert(table.add(std::make_unique<int>(i)));
    EXPECT_EQ(*handles.begin(), 0x20);
    EXPECT_EQ(handles.size(), 0xFFFFu - 0x20 + 1);
    EXPECT_EQ(table.add(std::make_unique<int>(-1)), 0);
    ASSERT_TRUE(table.take(0x21));
    // The only free handle lies just above the first one, so it is found only after wrapping.
    EXPECT_EQ(table.add(std::make_unique<int>(7)), 0x21);
}

}  // namespace
}  // namespace kernel
