// Copy, Cut and Paste of the map as a metafile picture. The clipboard always
// gets a copy of its own, and a pasted picture is the window's own copy.
#include "resources/commands.h"
#include "ui/cursor.h"
#include "ui/gazmor.h"

namespace {

void showfail(HWND owner, LPCSTR text) { MessageBox(owner, text, "Gazmor", MB_OK); }

// A clipboard record for `picture` placed as `pict`; 0 when memory is short.
HGLOBAL newcliprec(const METAFILEPICT& pict, HMETAFILE picture) {
    HGLOBAL record = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(METAFILEPICT));
    if (!record) return 0;
    auto* fields = static_cast<METAFILEPICT*>(GlobalLock(record));
    if (!fields) {
        GlobalFree(record);
        return 0;
    }
    fields->mm = pict.mm;
    fields->xExt = pict.xExt;
    fields->yExt = pict.yExt;
    fields->hMF = picture;
    GlobalUnlock(record);
    return record;
}

}  // namespace

void TGazmorWindow::CMEditCopy(TMessage&) {
    TCursorScope cursor(WaitCursor);
    const HMETAFILE copy = CopyMetaFile(MapMeta, nullptr);
    const HGLOBAL record = copy ? newcliprec(MapPict, copy) : 0;
    if (!record) {
        if (copy) DeleteMetaFile(copy);
        showfail(HWindow, "Insufficient Memory");
    } else if (!OpenClipboard(HWindow)) {
        // Nobody took them: they are still ours to free.
        DeleteMetaFile(copy);
        GlobalFree(record);
        showfail(HWindow, "Cannot Open Clipboard");
    } else {
        EmptyClipboard();
        if (!SetClipboardData(CF_METAFILEPICT, record)) {
            DeleteMetaFile(copy);
            GlobalFree(record);
        }
        CloseClipboard();
    }
}

void TGazmorWindow::CMEditCut(TMessage&) {
    SendMessage(HWindow, WM_COMMAND, IDM_COPY, 0);
    ClrWin();
}

// A picture that cannot be read (gone, truncated, damaged) leaves the map
// and the undo slot as they were, and says so.
void TGazmorWindow::CMEditPaste(TMessage&) {
    TCursorScope cursor(WaitCursor);
    if (!OpenClipboard(HWindow)) {
        showfail(HWindow, "Cannot Open Clipboard");
        return;
    }
    const HGLOBAL record = GetClipboardData(CF_METAFILEPICT);
    const auto* fields = record ? static_cast<const METAFILEPICT*>(GlobalLock(record)) : nullptr;
    if (!fields) {
        CloseClipboard();
        showfail(HWindow, "The picture on the clipboard cannot be read.");
        return;
    }
    ClrWin();
    MapMeta = CopyMetaFile(fields->hMF, nullptr);
    if (!MapMeta) showfail(HWindow, "Insufficient Memory");
    // A pasted picture has no projection of its own.
    DrawnOption = -1;
    MapPict.mm = fields->mm;
    MapPict.xExt = fields->xExt;
    MapPict.yExt = fields->yExt;
    GlobalUnlock(record);
    CloseClipboard();
    IsChanged = 1;
    SetTitle();
    InvalidateRect(HWindow, nullptr, TRUE);
}
