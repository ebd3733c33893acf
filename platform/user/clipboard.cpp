// The clipboard, carrying metafile pictures (CF_METAFILEPICT). Data the
// program hands over belongs to the clipboard from then on; data that came
// from the display is turned into a clipboard-owned record and metafile,
// freed at the next EmptyClipboard or fetch.
#include <cstring>

#include "display/backend.h"
#include "display/picture_formats.h"
#include "gdi/metafile.h"
#include "gdi/metafile_format.h"
#include "gdi/surface.h"
#include "user/hooks.h"
#include "user/window_state.h"
#include "win16.h"

namespace user {

namespace {

// A record and its metafile, owned by the clipboard.
struct Picture {
    HGLOBAL record = 0;
    HMETAFILE metafile = 0;

    void free() {
        if (metafile) DeleteMetaFile(metafile);
        if (record) GlobalFree(record);
        *this = {};
    }
};

struct Clipboard {
    bool open = false;
    HWND owner = 0;  // the window that opened it
    bool heldElsewhere = false;
    Picture ours;                                      // what the program put there
    Picture fetched;                                   // what another program's data became
    std::optional<display::ClipboardPicture> offered;  // the bytes of `ours`
};
Clipboard clip;

std::optional<METAFILEPICT> readRecord(HGLOBAL record) {
    if (!record || GlobalSize(record) < sizeof(METAFILEPICT)) return std::nullopt;
    const void* p = GlobalLock(record);
    if (!p) return std::nullopt;
    METAFILEPICT mp;
    std::memcpy(&mp, p, sizeof mp);
    GlobalUnlock(record);
    return mp;
}

// The client area of the window that opened the clipboard, in pixels.
std::optional<display::PixelSize> ownerClientSize() {
    RECT r{};
    if (!clip.owner || !IsWindow(clip.owner)) return std::nullopt;
    GetClientRect(clip.owner, &r);
    return display::PixelSize{r.right - r.left, r.bottom - r.top};
}

// Another program's picture, when it can be read whole: a truncated or
// damaged one is no picture at all. One that tells no size of its own gets
// one that keeps its shape and fits the window that pastes it.
std::optional<Picture> pictureFromDisplay(const display::ClipboardPicture& offered) {
    const display::ClipboardPicture pic =
        display::withForeignSize(offered, gdi::screenMetrics(), ownerClientSize());
    const auto span = gdi::wmf::findMetafile(pic.metafile.data(), pic.metafile.size());
    if (!span || !gdi::wmf::isWhole(*span)) return std::nullopt;
    const HMETAFILE mf = gdi::metafileFromBytes(span->data(), span->size());
    if (!mf) return std::nullopt;
    const METAFILEPICT mp{pic.mm, pic.xExt, pic.yExt, mf};
    const HGLOBAL record = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, sizeof mp);
    void* p = record ? GlobalLock(record) : nullptr;
    if (!p) {
        if (record) GlobalFree(record);
        DeleteMetaFile(mf);
        return std::nullopt;
    }
    std::memcpy(p, &mp, sizeof mp);
    GlobalUnlock(record);
    return Picture{record, mf};
}

}  // namespace

void holdClipboardElsewhere(bool held) { clip.heldElsewhere = held; }

}  // namespace user

using namespace user;

BOOL OpenClipboard(HWND owner) {
    if (clip.open || clip.heldElsewhere) return FALSE;
    clip.open = true;
    clip.owner = owner;
    return TRUE;
}

BOOL CloseClipboard() {
    if (!clip.open) return FALSE;
    clip.open = false;
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!clip.open) return FALSE;
    clip.ours.free();
    clip.fetched.free();
    clip.offered.reset();
    display::backend().clipboardClear();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    if (!clip.open || format != CF_METAFILEPICT || !data) return 0;
    const std::optional<METAFILEPICT> mp = readRecord(data);
    auto bytes = mp ? gdi::sharedMetafileBytes(mp->hMF) : nullptr;
    if (!bytes) return 0;
    clip.ours.free();
    clip.ours = {data, mp->hMF};
    // The display shares the metafile's bytes, which never change.
    display::ClipboardPicture pic{mp->mm, mp->xExt, mp->yExt, display::SharedBytes(std::move(bytes)),
                                  gdi::metafileLayers(mp->hMF)};
    display::backend().clipboardOffer(pic);
    clip.offered = std::move(pic);
    return data;
}

HANDLE GetClipboardData(UINT format) {
    if (!clip.open || format != CF_METAFILEPICT) return 0;
    const std::optional<display::ClipboardPicture> pic = display::backend().clipboardFetch();
    if (!pic) return 0;
    // Still our own picture: hand out the program's record itself.
    if (clip.ours.record && clip.offered == pic) return clip.ours.record;
    clip.fetched.free();
    if (auto fetched = pictureFromDisplay(*pic)) clip.fetched = *fetched;
    return clip.fetched.record;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    return format == CF_METAFILEPICT && display::backend().clipboardHasPicture();
}
