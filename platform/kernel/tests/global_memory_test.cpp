/*
 * Checks global memory blocks through their handles: allocation, counted locks, resizing and the
 * answers for dead handles. Content is reached only through the pointer GlobalLock returns, and it
 * must survive unlocking and growth.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "win16/kernel.h"

namespace {

TEST(GlobalMemory, ZeroInitLockAndSize) {
    const HGLOBAL mem = GlobalAlloc(GHND, 8);
    ASSERT_NE(mem, 0);
    EXPECT_EQ(GlobalSize(mem), 8u);
    auto* p = static_cast<uint8_t*>(GlobalLock(mem));
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(p[i], 0);
    std::memcpy(p, "metafile", 8);
    // A second lock returns the same pointer and raises the count to 2, so it takes two unlocks to
    // reach 0; GlobalUnlock returns TRUE while a lock remains.
    EXPECT_EQ(GlobalLock(mem), p);
    EXPECT_TRUE(GlobalUnlock(mem));   // still locked once
    EXPECT_FALSE(GlobalUnlock(mem));  // now unlocked
    EXPECT_EQ(std::memcmp(GlobalLock(mem), "metafile", 8), 0);
    GlobalUnlock(mem);
    EXPECT_EQ(GlobalFree(mem), 0);
}

TEST(GlobalMemory, ReAllocKeepsContentAndZeroesTheGrowth) {
    const HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(mem), "abcd", 4);
    GlobalUnlock(mem);
    // The handle stays the same though the block may move, so the pointer is fetched again by a
    // new lock.
    ASSERT_EQ(GlobalReAlloc(mem, 4096, GMEM_MOVEABLE | GMEM_ZEROINIT), mem);
    EXPECT_EQ(GlobalSize(mem), 4096u);
    auto* p = static_cast<uint8_t*>(GlobalLock(mem));
    EXPECT_EQ(std::memcmp(p, "abcd", 4), 0);
    // The growth covers bytes 4 to 4095; the last one stands for it here.
    EXPECT_EQ(p[4095], 0);
    // Locked and not allowed to move: growing fails and the block stays.
    EXPECT_EQ(GlobalReAlloc(mem, 1 << 20, 0), 0);
    EXPECT_EQ(GlobalSize(mem), 4096u);
    GlobalUnlock(mem);
    GlobalFree(mem);
}

TEST(GlobalMemory, FreedAndUnknownHandlesAreHarmless) {
    const HGLOBAL mem = GlobalAlloc(GMEM_FIXED, 16);
    ASSERT_EQ(GlobalFree(mem), 0);
    // A handle just freed, zero and 0xFFFF are all refused. GlobalFree reports failure by
    // returning the handle itself, which for zero looks the same as success.
    for (HGLOBAL h : {mem, HGLOBAL(0), HGLOBAL(0xFFFF)}) {
        EXPECT_EQ(GlobalLock(h), nullptr);
        EXPECT_FALSE(GlobalUnlock(h));
        EXPECT_EQ(GlobalSize(h), 0u);
        EXPECT_EQ(GlobalReAlloc(h, 8, GMEM_MOVEABLE), 0);
        EXPECT_EQ(GlobalFree(h), h);
    }
    // A new block does not take the handle just freed.
    const HGLOBAL next = GlobalAlloc(GMEM_FIXED, 16);
    EXPECT_NE(next, mem);
    GlobalFree(next);
}

}  // namespace
