// Values behind 16-bit handles with O(1) lookup: the handle indexes a slot.
// Handles are handed out round the clock, so a freed handle comes back only
// after the others have been used, which keeps a stale handle from finding
// a new owner soon after.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace kernel {

template <class T>
class HandleTable {
public:
    // Handles start at `first` and wrap back to it; a table can keep small
    // values free when they mean something else to its callers.
    constexpr explicit HandleTable(uint16_t first = 1) : first_(first), next_(first) {}

    // 0 when every handle is in use.
    uint16_t add(std::unique_ptr<T> value) {
        if (live_.size() >= kMaxHandles - first_ + 1u) return 0;
        for (;;) {
            if (next_ < first_) next_ = first_;
            const uint16_t handle = next_++;
            if (handle >= slots_.size()) grow(handle);
            Slot& slot = slots_[handle];
            if (!slot.value) {
                slot.value = std::move(value);
                slot.livePosition = live_.size();
                live_.push_back(handle);
                return handle;
            }
        }
    }

    // nullptr for 0, an unknown or a removed handle.
    T* find(uint16_t handle) const {
        return handle < slots_.size() ? slots_[handle].value.get() : nullptr;
    }

    std::unique_ptr<T> take(uint16_t handle) {
        if (handle >= slots_.size() || !slots_[handle].value) return nullptr;
        // The last live handle fills the gap, so visiting stays dense.
        const size_t position = slots_[handle].livePosition;
        live_[position] = live_.back();
        slots_[live_[position]].livePosition = position;
        live_.pop_back();
        return std::move(slots_[handle].value);
    }

    size_t size() const { return live_.size(); }

    // Visits the live values (in no particular order); f must not add or take.
    template <class F>
    void forEach(F f) const {
        for (uint16_t handle : live_) f(*slots_[handle].value);
    }

private:
    // A table past a few thousand handles (a map's pens, made and deleted
    // by the ten thousand) takes address space for every handle at once:
    // doubling would copy its slots to fresh pages each time, a page fault
    // every 4 KB, and only the slots used are ever touched.
    void grow(uint16_t handle) {
        constexpr size_t kFewHandles = 4096;
        if (handle >= kFewHandles && slots_.capacity() <= kMaxHandles)
            slots_.reserve(kMaxHandles + 1);
        slots_.resize(handle + 1u);
    }

    struct Slot {
        std::unique_ptr<T> value;
        size_t livePosition = 0;
    };
    static constexpr size_t kMaxHandles = 0xFFFF;
    std::vector<Slot> slots_;
    std::vector<uint16_t> live_;
    uint16_t first_;
    uint16_t next_;
};

}  // namespace kernel
