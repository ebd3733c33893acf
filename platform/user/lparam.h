// Messages whose lParam is a pointer (WM_NCCREATE and WM_CREATE: a
// CREATESTRUCT; WM_SETTEXT and WM_GETTEXT: the text buffer) carry a 32-bit
// token in its place, since lParam is 32 bits wide. The token stands for the
// pointer while the message is being handled.
#pragma once
#include "win16/types.h"

namespace user {

// The pointer a token stands for; nullptr for anything else.
void* paramPointer(LPARAM token);

// Gives a pointer a token for as long as the object lives.
class PointerParam {
public:
    explicit PointerParam(const void* pointer);
    ~PointerParam();
    PointerParam(const PointerParam&) = delete;
    PointerParam& operator=(const PointerParam&) = delete;
    LPARAM token() const { return token_; }

private:
    LPARAM token_;
};

}  // namespace user
