// Save As and Open of map files: the file dialog, then the file.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "display/picture_formats.h"
#include "gdi/metafile.h"
#include "kernel/file_io.h"
#include "owl/file_dialog.h"
#include "params/file_error.h"
#include "params/filename.h"
#include "params/mapfile.h"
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

bool put(HFILE file, const void* data, UINT size) { return _lwrite(file, data, size) == size; }

bool get(HFILE file, void* data, UINT size) { return _lread(file, data, size) == size; }

// The trailer and, when the file has room for it, the wide block before it.
// False for a file too short to hold a metafile header and a trailer.
bool rdtrailer(LPCSTR name, MapTrailer& trailer, WideBlock& wide, bool& hasWide) {
    constexpr LONG metafileHeader = 18;
    const HFILE file = _lopen(name, OF_READ);
    if (file == HFILE_ERROR) return false;
    const LONG size = _llseek(file, 0, SEEK_END_);
    bool ok = size != HFILE_ERROR && size >= metafileHeader + LONG(sizeof trailer);
    hasWide = ok && size >= metafileHeader + LONG(sizeof wide + sizeof trailer);
    if (hasWide) {
        hasWide = _llseek(file, -LONG(sizeof wide + sizeof trailer), SEEK_END_) != HFILE_ERROR &&
                  get(file, &wide, sizeof wide);
    }
    ok = ok && _llseek(file, -LONG(sizeof trailer), SEEK_END_) != HFILE_ERROR &&
         get(file, &trailer, sizeof trailer);
    _lclose(file);
    return ok;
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
        error = WrtMap(frame);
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

// The whole file is written beside FileName and renamed over it, so that
// a failure, a full disk or a crash leaves the old file as it was, and a
// save over the file the picture came from still gives a complete one.
// 0, or the errno of the failure.
int TGazmorWindow::WrtMap(const RECT& frame) {
    const std::string temp = kernel::createFileBeside(FileName);
    if (temp.empty()) return errno;
    MapTrailer trailer{};
    WideBlock wide{};
    const bool isWide =
        mkfilpict(static_cast<int16_t>(MapPict.mm), MapPict.xExt, MapPict.yExt, trailer.Pict, wide);
    trailer.ParamBlockA = ParamBlockA;
    trailer.ParamBlockB = ParamBlockB;
    trailer.Bounds[0] = DrwWest;
    trailer.Bounds[1] = DrwNorth;
    trailer.Bounds[2] = DrwEast;
    trailer.Bounds[3] = DrwSouth;
    trailer.Frame = frame;

    bool ok = false;
    int error = EIO;
    if (const HMETAFILE copy = CopyMetaFile(MapMeta, temp.c_str())) {
        DeleteMetaFile(copy);
        const HFILE file = _lopen(temp.c_str(), OF_WRITE);
        ok = file != HFILE_ERROR && _llseek(file, 0, SEEK_END_) != HFILE_ERROR &&
             (!isWide || put(file, &wide, sizeof wide)) && put(file, &trailer, sizeof trailer);
        if (!ok) error = errno;
        if (file != HFILE_ERROR && _lclose(file) != 0 && ok) {
            ok = false;
            error = errno;
        }
    } else {
        error = errno;
    }
    if (!ok) {
        std::remove(temp.c_str());
        return error;
    }
    return kernel::replaceFile(temp, FileName) ? 0 : errno;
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
    MapTrailer trailer{};
    WideBlock wide{};
    bool hasWide = false;
    const bool fits = std::strlen(name) < sizeof FileName;  // as the system takes names
    const HMETAFILE picture = fits ? GetMetaFile(name) : 0;
    // errno: why the file could not be read (missing, a dangling link, a
    // link loop, no access, too large), or 0 for one read that holds no map.
    const int error = !fits ? ENAMETOOLONG : picture ? 0 : errno;
    // A file too short for a trailer is no map file, even if it holds a metafile.
    if (!picture || !rdtrailer(name, trailer, wide, hasWide)) {
        if (picture) DeleteMetaFile(picture);
        sayunread(HWindow, name, error);
        return;
    }
    std::strcpy(FileName, name);
    std::strcpy(MapFile, name);
    ParamBlockA = trailer.ParamBlockA;
    ParamBlockB = trailer.ParamBlockB;
    DrwWest = trailer.Bounds[0];
    DrwNorth = trailer.Bounds[1];
    DrwEast = trailer.Bounds[2];
    DrwSouth = trailer.Bounds[3];
    ClrWin();
    MapPict.mm = trailer.Pict.mm;
    getfilext(trailer.Pict, hasWide ? &wide : nullptr, MapPict.xExt, MapPict.yExt);
    // A map saved on a screen of another resolution comes back at the same
    // physical size, and one saved on a larger screen whole on this one.
    RECT current{};
    GetWindowRect(HWindow, &current);
    const RECT frame =
        fitframe(scaleframe(trailer.Frame, resolutionRatio(picture, MapPict)), current,
                 GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    MoveWindow(HWindow, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
               TRUE);
    MapMeta = picture;
    GetDlgPlt();
    DrawnOption = MapOption;
    CanZoomBack = 0;
    InvalidateRect(HWindow, nullptr, TRUE);
}
