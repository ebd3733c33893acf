// Owned copies of the texts the framework objects keep (titles, names).
#pragma once
#include <cstring>

#include "win16/types.h"

namespace owl {

// A new[] copy of `text`, nullptr for nullptr.
inline LPSTR copyText(LPCSTR text) {
    if (!text) return nullptr;
    auto* copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

}  // namespace owl
