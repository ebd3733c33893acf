/*
 * Exchanges metafile pictures with the clipboard by copying in both directions, so that neither
 * side depends on a handle the other may delete. Copying out builds a METAFILEPICT record around a
 * fresh metafile and hands both over; pasting copies the metafile while the clipboard is still
 * open.
 */
#include "output/clipboard.h"

#include "win16/kernel.h"
#include "win16/user.h"

namespace {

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
    // The record holds just the handle, so freeing the record does not delete the picture.
    fields->hMF = picture;
    GlobalUnlock(record);
    return record;
}

}  // namespace

void showfail(HWND owner, LPCSTR text) { MessageBox(owner, text, "Gazmor", MB_OK); }

void copyPicture(HWND owner, const TMapDocument& doc) {
    const HMETAFILE copy = CopyMetaFile(doc.MapMeta, nullptr);
    const HGLOBAL record = copy ? newcliprec(doc.MapPict, copy) : 0;
    if (!record) {
        if (copy) DeleteMetaFile(copy);
        showfail(owner, "Insufficient Memory");
    } else if (!OpenClipboard(owner)) {
        // Nobody took them: they are still ours to free.
        DeleteMetaFile(copy);
        GlobalFree(record);
        showfail(owner, "Cannot Open Clipboard");
    } else {
        EmptyClipboard();
        // Once this succeeds, the system owns the record and the metafile in it; they are freed
        // here just when it fails.
        if (!SetClipboardData(CF_METAFILEPICT, record)) {
            DeleteMetaFile(copy);
            GlobalFree(record);
        }
        CloseClipboard();
    }
}

// A picture that cannot be read (gone, truncated, damaged) is refused.
bool pastedPicture(HWND owner, METAFILEPICT& pasted) {
    if (!OpenClipboard(owner)) {
        showfail(owner, "Cannot Open Clipboard");
        return false;
    }
    const HGLOBAL record = GetClipboardData(CF_METAFILEPICT);
    const auto* fields = record ? static_cast<const METAFILEPICT*>(GlobalLock(record)) : nullptr;
    if (!fields) {
        CloseClipboard();
        showfail(owner, "The picture on the clipboard cannot be read.");
        return false;
    }
    // The handle in the record stays the clipboard's, so it is copied before the unlock and the
    // close.
    pasted = {fields->mm, fields->xExt, fields->yExt, CopyMetaFile(fields->hMF, nullptr)};
    GlobalUnlock(record);
    CloseClipboard();
    return true;
}
