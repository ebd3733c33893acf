// A metafile of another program opened as the map's picture, as Paste
// shows one: the desktop offers Gazmor for .wmf files.
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "params/file_error.h"
#include "ui/gazmor.h"

namespace {

// The size in 0.01 mm that a placeable header gives the picture, 0 by 0
// when there is none (the picture then fills the reference area).
void placedsize(LPCSTR name, LONG& xExt, LONG& yExt) {
    xExt = yExt = 0;
    uint8_t header[22];
    const HFILE file = _lopen(name, OF_READ);
    if (file == HFILE_ERROR) return;
    const bool read = _lread(file, header, sizeof header) == sizeof header;
    _lclose(file);
    const auto word = [&](int at) {
        return static_cast<uint16_t>(header[at] | header[at + 1] << 8);
    };
    if (!read || word(0) != 0xCDD7 || word(2) != 0x9AC6) return;
    const int16_t left = static_cast<int16_t>(word(6)), top = static_cast<int16_t>(word(8));
    const int16_t right = static_cast<int16_t>(word(10)), bottom = static_cast<int16_t>(word(12));
    const uint16_t inch = word(14);
    if (inch == 0) return;
    xExt = static_cast<LONG>((int64_t{right} - left) * 2540 / inch);
    yExt = static_cast<LONG>((int64_t{bottom} - top) * 2540 / inch);
}

}  // namespace

void TGazmorWindow::OpnPict(LPSTR name) {
    const bool fits = std::strlen(name) < MAXPATH;  // as the system takes names
    const HMETAFILE picture = fits ? GetMetaFile(name) : 0;
    if (!picture) {
        sayunread(HWindow, name, fits ? errno : ENAMETOOLONG);
        return;
    }
    LONG xExt, yExt;
    placedsize(name, xExt, yExt);
    ClrWin();
    MapMeta = picture;
    // A picture of another program has no projection, and no map file
    // behind it: Save asks for one.
    DrawnOption = -1;
    MapPict.mm = MM_ANISOTROPIC;
    MapPict.xExt = xExt;
    MapPict.yExt = yExt;
    InvalidateRect(HWindow, nullptr, TRUE);
}
