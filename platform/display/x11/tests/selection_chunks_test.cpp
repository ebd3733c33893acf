/*
 * Checks that chunked sending loses nothing and ends properly, and that the chunk size stays
 * within its bounds.
 */
#include "display/x11/selection_chunks.h"

#include <gtest/gtest.h>

#include <numeric>

namespace display::x11 {
namespace {

// Values wrap after 255, so the pattern repeats every 256 bytes and pieces of 100 taken from the
// wrong place would show.
std::shared_ptr<const std::vector<uint8_t>> bytes(size_t n) {
    std::vector<uint8_t> v(n);
    std::iota(v.begin(), v.end(), uint8_t{0});
    return std::make_shared<const std::vector<uint8_t>>(std::move(v));
}

TEST(SelectionChunks, PiecesRebuildTheDataAndEndEmpty) {
    for (size_t size : {size_t{0}, size_t{1}, size_t{99}, size_t{100}, size_t{101}, size_t{1000}}) {
        const auto data = bytes(size);
        ChunkedSend send(data, 100);
        std::vector<uint8_t> received;
        int pieces = 0;
        while (!send.done()) {
            const auto piece = send.next();
            EXPECT_LE(piece.size(), 100u);
            received.insert(received.end(), piece.begin(), piece.end());
            ++pieces;
            ASSERT_LT(pieces, 100) << "no end";
        }
        // Size 101 makes pieces of 100, 1 and 0 bytes, and size 0 makes just the empty one.
        EXPECT_EQ(received, *data) << size;
        // Every full piece, the rest if any, and the empty end piece.
        EXPECT_EQ(pieces, static_cast<int>((size + 99) / 100) + 1) << size;
        EXPECT_TRUE(send.next().empty());
    }
}

// 65535 words are 262140 bytes, less 24 for the header 262116, just under the cap of 262144.
TEST(SelectionChunks, LimitLeavesRoomForTheRequestAndCapsLargeServers) {
    EXPECT_EQ(chunkLimit(65535), 65535u * 4 - 24);   // without BIG-REQUESTS
    EXPECT_EQ(chunkLimit(4194303), kIncrThreshold);  // with it: capped
    EXPECT_EQ(chunkLimit(0), 1u);                    // never zero
}

}  // namespace
}  // namespace display::x11
