// Helpers for the metafile tests: a builder for metafiles as other programs
// write them.
#pragma once
#include <cstdint>
#include <vector>

#include "win16/gdi.h"

namespace metafile_test {

// Builds a metafile record by record: parameters as the words of the file.
class WmfBuilder {
public:
    WmfBuilder& record(uint16_t function, std::vector<uint16_t> params) {
        // The size counts 16-bit words, including its own two and the function word: two
        // parameters give 5. The parameters are written as passed, so the caller must put them in
        // file order.
        const auto size = static_cast<uint32_t>(3 + params.size());
        words_.push_back(static_cast<uint16_t>(size));
        words_.push_back(static_cast<uint16_t>(size >> 16));
        words_.push_back(function);
        words_.insert(words_.end(), params.begin(), params.end());
        if (size > maxRecord_) maxRecord_ = size;
        return *this;
    }
    // Raw words, to make records that lie about their size.
    WmfBuilder& raw(std::vector<uint16_t> words) {
        // These words count towards the file size but do not change the largest record size in the
        // header.
        words_.insert(words_.end(), words.begin(), words.end());
        return *this;
    }
    // Can be called repeatedly, as it works on a copy. No end record is added, so a test that
    // wants one must append it, and the object count is written as passed, not worked out from the
    // records.
    std::vector<uint8_t> bytes(uint16_t type = 1, uint16_t objects = 4) const {
        std::vector<uint16_t> all = {type, 9, 0x0300, 0, 0, objects, 0, 0, 0};
        all.insert(all.end(), words_.begin(), words_.end());
        // The file size is in words and includes the nine header words, so a builder without
        // records gives 9. Sizes are stored low word first.
        const auto size = static_cast<uint32_t>(all.size());
        all[3] = static_cast<uint16_t>(size);
        all[4] = static_cast<uint16_t>(size >> 16);
        all[6] = static_cast<uint16_t>(maxRecord_);
        all[7] = static_cast<uint16_t>(maxRecord_ >> 16);
        std::vector<uint8_t> out;
        for (uint16_t w : all) {
            // Splitting by shifts writes the low byte first whatever the byte order of the host.
            out.push_back(static_cast<uint8_t>(w));
            out.push_back(static_cast<uint8_t>(w >> 8));
        }
        return out;
    }

private:
    std::vector<uint16_t> words_;
    // Three words is the size of a record without parameters, the smallest there is.
    uint32_t maxRecord_ = 3;
};

// The bytes as 16-bit words, for comparing against a listing.
inline std::vector<uint16_t> words(const std::vector<uint8_t>& bytes) {
    std::vector<uint16_t> out;
    // A last odd byte is dropped: five bytes give two words.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        out.push_back(uint16_t(bytes[i] | bytes[i + 1] << 8));
    return out;
}

// Split a colour into the two words a record holds, low word first: RGB(1, 2, 3) gives 0x0201 and
// 0x0003.
inline uint16_t lo(COLORREF c) { return static_cast<uint16_t>(c); }
inline uint16_t hi(COLORREF c) { return static_cast<uint16_t>(c >> 16); }

}  // namespace metafile_test
