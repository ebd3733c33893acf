/*
 * Passes a keyword to WinHelp as HELP_KEY by turning the pointer into a token that is cast to
 * DWORD.
 */
#include "user/lparam.h"
#include "win16/user.h"

BOOL WinHelpKey(HWND wnd, LPCSTR helpFile, LPCSTR keyword) {
    const user::PointerParam token(keyword);
    return WinHelp(wnd, helpFile, HELP_KEY, static_cast<DWORD>(token.token()));
}
