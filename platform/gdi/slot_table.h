// Owners behind 16-bit handles with O(1) lookup: the handle indexes a slot.
// Handles are handed out round the clock, so a freed handle comes back only
// after the others have been used, which keeps a stale handle from finding
// a new owner soon after.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace gdi {

template <class T>
class SlotTable {
public:
    // 0 when every handle is in use.
    uint16_t add(std::unique_ptr<T> value) {
        if (live_ >= kMaxHandles) return 0;
        for (;;) {
            if (next_ == 0) next_ = 1;
            const uint16_t handle = next_++;
            if (handle >= slots_.size()) slots_.resize(handle + 1u);
            if (!slots_[handle]) {
                slots_[handle] = std::move(value);
                ++live_;
                return handle;
            }
        }
    }

    // nullptr for 0, an unknown or a removed handle.
    T* find(uint16_t handle) const {
        return handle < slots_.size() ? slots_[handle].get() : nullptr;
    }

    std::unique_ptr<T> take(uint16_t handle) {
        if (handle >= slots_.size() || !slots_[handle]) return nullptr;
        --live_;
        return std::move(slots_[handle]);
    }

    template <class F>
    void forEach(F f) const {
        for (const auto& slot : slots_)
            if (slot) f(*slot);
    }

private:
    static constexpr size_t kMaxHandles = 0xFFFF;
    std::vector<std::unique_ptr<T>> slots_;
    size_t live_ = 0;
    uint16_t next_ = 1;
};

}  // namespace gdi
