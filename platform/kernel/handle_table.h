// A table of values behind 16-bit handles. Handles are handed out round
// the clock, so a freed handle is not reused until the others have been,
// which keeps a stale handle from finding a new value soon after.
#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>

namespace kernel {

template <class T>
class HandleTable {
public:
    // 0 when every handle is in use.
    uint16_t add(T value) {
        if (items_.size() >= 0xFFFF) return 0;
        while (next_ == 0 || items_.contains(next_)) ++next_;
        const uint16_t handle = next_++;
        items_.emplace(handle, std::move(value));
        return handle;
    }

    // nullptr for 0, an unknown or a removed handle.
    T* find(uint16_t handle) {
        auto it = items_.find(handle);
        return it == items_.end() ? nullptr : &it->second;
    }

    std::optional<T> take(uint16_t handle) {
        auto it = items_.find(handle);
        if (it == items_.end()) return std::nullopt;
        std::optional<T> value(std::move(it->second));
        items_.erase(it);
        return value;
    }

    bool remove(uint16_t handle) { return items_.erase(handle) != 0; }

private:
    std::unordered_map<uint16_t, T> items_;
    uint16_t next_ = 1;
};

}  // namespace kernel
