#include "user/lparam.h"

#include <cstdint>
#include <vector>

namespace user {

namespace {
// Tokens are slot numbers with a high tag, so that small numbers (ids,
// coordinates) never look like tokens.
constexpr LPARAM kTag = 0x7E000000;
std::vector<const void*>& slots() {
    static std::vector<const void*> s;
    return s;
}
}  // namespace

void* paramPointer(LPARAM token) {
    // Any 32-bit value may arrive here, so the difference is taken wide.
    const int64_t index = int64_t{token} - kTag;
    auto& s = slots();
    if (index < 0 || index >= static_cast<int64_t>(s.size())) return nullptr;
    return const_cast<void*>(s[index]);
}

PointerParam::PointerParam(const void* pointer) : token_(0) {
    if (!pointer) return;
    auto& s = slots();
    size_t i = 0;
    while (i < s.size() && s[i]) ++i;
    if (i == s.size()) s.push_back(nullptr);
    s[i] = pointer;
    token_ = kTag + static_cast<LPARAM>(i);
}

PointerParam::~PointerParam() {
    if (!token_) return;
    auto& s = slots();
    s[token_ - kTag] = nullptr;
    while (!s.empty() && !s.back()) s.pop_back();
}

}  // namespace user
