// The wait cursor for the length of a scope; the previous one comes back.
#pragma once
#include "win16.h"

class TCursorScope {
public:
    explicit TCursorScope(HCURSOR wait) : previous_(GetCursor()) { SetCursor(wait); }
    ~TCursorScope() { SetCursor(previous_); }
    TCursorScope(const TCursorScope&) = delete;
    TCursorScope& operator=(const TCursorScope&) = delete;

private:
    HCURSOR previous_;
};
