// The drawing pass as the window runs it: the map is cleared (kept for
// Undo), then every selected layer is drawn at once into the window and
// into a memory metafile, which becomes the current map.
//
//   DrwMap   the surfaces, the picture's size, the pass
//   ClrWin   the current map into the undo slot, the window emptied
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/point_record.h"
#include "gdi/metafile.h"
#include "output/placement.h"
#include "render/draw_pass.h"
#include "ui/cursor.h"
#include "ui/gazmor.h"
#include "user/escape_poll.h"

namespace {

// The picture's physical size on the screen, in 0.01 mm.
LONG hundredths(HDC dc, int size, int res, int16_t pixels) {
    return static_cast<LONG>(int64_t{GetDeviceCaps(dc, size)} * pixels * 100 /
                             GetDeviceCaps(dc, res));
}

// About the bytes the picture will take, so that its records are never
// copied as it grows: the maps measured took under 7 a record read, grid
// and border a little more. Only address space is taken until the records
// fill it, and never more than a picture can hold.
size_t expectedPictureBytes(const TGazmorWindow& w) {
    uintmax_t records = 0;
    for (int i = 0; i < PointLayerCount; ++i) {
        if (!w.Params.Layers[i].Show) continue;
        std::error_code error;
        const uintmax_t bytes = std::filesystem::file_size(w.DataFiles[i], error);
        if (!error) records += bytes / common::kPointRecordSize;
    }
    constexpr uintmax_t kMost = uintmax_t{1} << 31;
    return static_cast<size_t>(std::min(kMost, (256 << 10) + 8 * records));
}

// The pass asks the window's user: Escape from the keyboard, questions and
// messages in boxes over the window.
class TWindowPassHost final : public TPassHost {
public:
    explicit TWindowPassHost(HWND window) : TPassHost(user::escapeQuietPolls()), window_(window) {}
    bool escapeAsked() override { return GetAsyncKeyState(VK_ESCAPE) != 0; }
    bool confirm(const char* text, const char* caption) override {
        return MessageBox(window_, text, caption, MB_ICONQUESTION | MB_YESNO) == IDYES;
    }
    void tell(const char* text) override { MessageBox(window_, text, "Gazmor", MB_OK); }

private:
    HWND window_;
};

}  // namespace

void TGazmorWindow::DrwMap() {
    GetDlgPlt();
    InPass = 1;
    ClrWin();
    HDC rec = CreateMetaFile(nullptr);
    if (!rec) {
        InPass = 0;
        InvalidateRect(HWindow, nullptr, TRUE);
        MessageBox(HWindow, "Cannot Open MetaFile", "Gazmor", MB_OK);
        return;
    }
    gdi::reserveMetafile(rec, expectedPictureBytes(*this));
    HDC win = GetDC(HWindow);
    // A map of its true proportions is as large as the window allows, in
    // its middle; the picture holds the map alone.
    const bool fits = Params.keepsProportions();
    const TMapView drawn = fits ? fitted(View, projection().aspect(View.Drw)) : View;
    METAFILEPICT& pict = Doc.MapPict;
    pict.mm = MM_ANISOTROPIC;
    pict.xExt = hundredths(win, HORZSIZE, HORZRES, drawn.MapWidth);
    pict.yExt = hundredths(win, VERTSIZE, VERTRES, drawn.MapHeight);
    PrepareMetaFile(win, &pict, drawn.MapWidth, drawn.MapHeight);
    if (fits) CentreViewport(win, View.MapWidth, View.MapHeight);
    SetWindowExt(win, drawn.MapWidth, drawn.MapHeight);
    SetWindowExt(rec, drawn.MapWidth, drawn.MapHeight);
    IsChanged = 1;
    SetTitle();
    GetAsyncKeyState(VK_ESCAPE);  // a press from before the pass does not count

    TWindowPassHost host(HWindow);
    // The pass's pens outlive the surfaces they were selected into.
    // Line widths grow with the screen's logical resolution.
    TDrawPass pass(Params, drawn, projection(), rec, win, host, GetDeviceCaps(win, LOGPIXELSY));
    {
        TCursorScope cursor(WaitCursor);
        pass.DrawLayers(DataFiles);
    }
    Doc.MapMeta = CloseMetaFile(rec);
    InPass = 0;
    DrawnOption = Params.MapOption;
    DrawnFitted = Params.keepsProportions();
    ReleaseDC(HWindow, win);
}

void TGazmorWindow::ClrWin() {
    Doc.keepForUndo(Params, View.Drw);
    DrawnOption = -1;
    IsChanged = 0;
    SetTitle();
    HasZoomRect = 0;
    InvalidateRect(HWindow, nullptr, TRUE);
    SendMessage(HWindow, WM_PAINT, 0, 0);
}
