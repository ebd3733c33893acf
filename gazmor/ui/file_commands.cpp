// Save As and Open of map files, and Open of another program's metafile:
// the file dialog, then the file.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "display/picture_formats.h"
#include "gdi/metafile.h"
#include "model/filename.h"
#include "output/file_error.h"
#include "output/map_file.h"
#include "owl/file_dialog.h"
#include "ui/cursor.h"
#include "ui/gazmor.h"

namespace {

// Room for a whole path in a message.
using MessageText = char[MAXPATH + 80];

// Whether there is a file of that name, readable or not.
bool exists(LPCSTR name) {
    std::error_code error;
    return std::filesystem::exists(name, error);
}

}  // namespace

void TGazmorWindow::CMFileSave(TMessage& msg) {
    if (*MapFile) {
        std::strcpy(FileName, MapFile);
        PutMap();
    } else {
        CMFileSaveAs(msg);
    }
}

void TGazmorWindow::CMFileSaveAs(TMessage&) {
    char name[MAXPATH + 4];  // room for the extension repfilext may add
    std::strcpy(name, FileName);
    if (GetModule()->ExecDialog(new TFileDialog(this, owl::SD_FILESAVE, name)) != IDOK) return;
    SavMap(name);
}

void TGazmorWindow::CMFileOpen(TMessage&) {
    char name[MAXPATH];
    std::strcpy(name, "*.gmp");
    if (GetModule()->ExecDialog(new TFileDialog(this, owl::SD_FILEOPEN, name)) != IDOK) return;
    OpnMap(name);
}

void TGazmorWindow::SavMap(LPSTR name) {
    repfilext(name, "gmp");
    if (std::strlen(name) >= sizeof FileName) {  // longer than the system takes
        sayfailed(HWindow, name, "saved", std::strerror(ENAMETOOLONG));
        return;
    }
    std::strcpy(FileName, name);
    if (exists(FileName)) {
        char bare[MAXPATH];
        delfilpth(std::strcpy(bare, FileName));
        MessageText text;
        std::snprintf(text, sizeof text, "File \"%s\" exists. Overwrite?", bare);
        if (MessageBox(HWindow, text, "File Exists", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    }
    PutMap();
}

void TGazmorWindow::PutMap() {
    RECT frame{};
    GetWindowRect(HWindow, &frame);
    int error;
    {
        TCursorScope cursor(WaitCursor);
        error = WrtMap(FileName, Doc, Params, View.Drw, frame);
    }
    if (error != 0) {
        // The old file is untouched and the map still counts as unsaved.
        sayfailed(HWindow, FileName, "saved", std::strerror(error));
        return;
    }
    IsChanged = 0;
    std::strcpy(MapFile, FileName);
    SetTitle();
}

namespace {

// This screen's pixels for one of the screen a picture was drawn on: its
// physical width here against its logical width, which was in that
// screen's pixels. 1 for a picture without both.
double resolutionRatio(HMETAFILE picture, const METAFILEPICT& placement) {
    if ((placement.mm != MM_ANISOTROPIC && placement.mm != MM_ISOTROPIC) || placement.xExt <= 0)
        return 1;
    const auto bytes = gdi::sharedMetafileBytes(picture);
    const auto window = bytes ? display::logicalWindow(*bytes) : std::nullopt;
    if (!window || window->width() <= 0) return 1;
    HDC screen = GetDC(0);
    const double pixelsHere =
        placement.xExt / 100.0 * GetDeviceCaps(screen, HORZRES) / GetDeviceCaps(screen, HORZSIZE);
    ReleaseDC(0, screen);
    return pixelsHere / window->width();
}

}  // namespace

void TGazmorWindow::OpnMap(LPSTR name) {
    TMapFileContents file;
    int error = 0;
    if (!readMapFile(name, file, error)) {
        sayunread(HWindow, name, error);
        return;
    }
    const MapTrailer& trailer = file.trailer;
    std::strcpy(FileName, name);
    std::strcpy(MapFile, name);
    Params.ParamBlockA = trailer.ParamBlockA;
    Params.ParamBlockB = trailer.ParamBlockB;
    Params.ParamBlockC = file.ParamBlockC;
    View.Drw = {trailer.Bounds[0], trailer.Bounds[1], trailer.Bounds[2], trailer.Bounds[3]};
    ClrWin();
    METAFILEPICT& MapPict = Doc.MapPict;
    MapPict.mm = trailer.Pict.mm;
    getfilext(trailer.Pict, file.hasWide ? &file.wide : nullptr, MapPict.xExt, MapPict.yExt);
    // A map saved on a screen of another resolution comes back at the same
    // physical size, and one saved on a larger screen whole on this one.
    RECT current{};
    GetWindowRect(HWindow, &current);
    const RECT frame =
        fitframe(scaleframe(trailer.Frame, resolutionRatio(file.picture, MapPict)), current,
                 GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    MoveWindow(HWindow, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
               TRUE);
    Doc.MapMeta = file.picture;
    GetDlgPlt();
    DrawnOption = Params.MapOption;
    DrawnFitted = Params.keepsProportions();
    CanZoomBack = 0;
    InvalidateRect(HWindow, nullptr, TRUE);
}

void TGazmorWindow::OpnPict(LPSTR name) {
    HMETAFILE picture = 0;
    LONG xExt = 0, yExt = 0;
    int error = 0;
    if (!readPictureFile(name, picture, xExt, yExt, error)) {
        sayunread(HWindow, name, error);
        return;
    }
    ClrWin();
    // A picture of another program has no projection, and no map file
    // behind it: Save asks for one.
    Doc.show(picture, MM_ANISOTROPIC, xExt, yExt);
    DrawnOption = -1;
    InvalidateRect(HWindow, nullptr, TRUE);
}
