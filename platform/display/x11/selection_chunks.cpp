/*
 * Cuts selection data into property-sized pieces; ChunkedSend shares ownership of the data, so the
 * spans it returns stay valid while it lives.
 */
#include "display/x11/selection_chunks.h"

#include <algorithm>

namespace display::x11 {

namespace {
// A ChangeProperty request's own fields.
constexpr size_t kRequestHeaderBytes = 24;
}  // namespace

size_t chunkLimit(long maxRequestWords) {
    const size_t request = maxRequestWords > 0 ? static_cast<size_t>(maxRequestWords) * 4 : 0;
    if (request <= kRequestHeaderBytes) return 1;
    return std::min(kIncrThreshold, request - kRequestHeaderBytes);
}

ChunkedSend::ChunkedSend(std::shared_ptr<const std::vector<uint8_t>> data, size_t chunk)
    : data_(std::move(data)), chunk_(std::max<size_t>(chunk, 1)) {}

// With 250 bytes and chunks of 100 the calls return 100, 100, 50 and then 0 bytes, which sets
// done_.
std::span<const uint8_t> ChunkedSend::next() {
    if (done_) return {};
    const size_t n = std::min(chunk_, data_->size() - offset_);
    if (n == 0) {
        done_ = true;
        return {};
    }
    const std::span<const uint8_t> piece(data_->data() + offset_, n);
    offset_ += n;
    return piece;
}

}  // namespace display::x11
