// Sending selection data in pieces (the INCR protocol): data larger than
// one property write goes out chunk by chunk, each after the requestor has
// deleted the previous one, and ends with a write of zero bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace display::x11 {

// Data above this many bytes goes by INCR even where the server takes
// larger requests: requestors handle big properties poorly.
constexpr size_t kIncrThreshold = 256 * 1024;

// The largest property write for a connection whose largest request is
// `maxRequestWords` 4-byte words (XExtendedMaxRequestSize, else
// XMaxRequestSize), with room for the request's own header.
size_t chunkLimit(long maxRequestWords);

class ChunkedSend {
public:
    ChunkedSend(std::shared_ptr<const std::vector<uint8_t>> data, size_t chunk);

    // The next piece to write; the last one is empty.
    std::span<const uint8_t> next();
    // True once the empty end piece went out.
    bool done() const { return done_; }
    size_t size() const { return data_->size(); }

private:
    std::shared_ptr<const std::vector<uint8_t>> data_;
    size_t chunk_;
    size_t offset_ = 0;
    bool done_ = false;
};

}  // namespace display::x11
