#include "output/map_file.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "kernel/file_io.h"
#include "win16/kernel.h"

namespace {

bool put(HFILE file, const void* data, UINT size) { return _lwrite(file, data, size) == size; }

bool get(HFILE file, void* data, UINT size) { return _lread(file, data, size) == size; }

// The `size` bytes at `offset` from the start.
bool getat(HFILE file, LONG offset, void* data, UINT size) {
    return _llseek(file, offset, SEEK_SET_) != HFILE_ERROR && get(file, data, size);
}

// The trailer and the blocks before it, as far as the file has room for
// them after a metafile header. False for a file too short to hold a
// metafile header and a trailer.
bool rdtrailer(LPCSTR name, TMapFileContents& contents) {
    constexpr LONG metafileHeader = 18;
    const HFILE file = _lopen(name, OF_READ);
    if (file == HFILE_ERROR) return false;
    const LONG size = _llseek(file, 0, SEEK_END_);
    MapTrailer& trailer = contents.trailer;
    LONG end = size - LONG(sizeof trailer);  // where the blocks before the trailer end
    const bool ok =
        size != HFILE_ERROR && end >= metafileHeader && getat(file, end, &trailer, sizeof trailer);
    WideBlock& wide = contents.wide;
    contents.hasWide = ok && end - LONG(sizeof wide) >= metafileHeader &&
                       getat(file, end - LONG(sizeof wide), &wide, sizeof wide) &&
                       iswide(trailer.Pict, wide);
    if (contents.hasWide) end -= LONG(sizeof wide);
    OptionsBlock options{};
    const bool roomForOptions = ok && end - LONG(sizeof options) >= metafileHeader &&
                                getat(file, end - LONG(sizeof options), &options, sizeof options);
    contents.ParamBlockC = getfilopts(roomForOptions ? &options : nullptr);
    _lclose(file);
    return ok;
}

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

int WrtMap(const char* name, const TMapDocument& doc, const TMapParams& params,
           const Bounds& drawn, const RECT& frame) {
    const std::string temp = kernel::createFileBeside(name);
    if (temp.empty()) return errno;
    MapTrailer trailer{};
    WideBlock wide{};
    const METAFILEPICT& pict = doc.MapPict;
    const bool isWide =
        mkfilpict(static_cast<int16_t>(pict.mm), pict.xExt, pict.yExt, trailer.Pict, wide);
    trailer.ParamBlockA = params.ParamBlockA;
    trailer.ParamBlockB = params.ParamBlockB;
    OptionsBlock options{};
    const bool hasOptions = mkfilopts(params.ParamBlockC, options);
    trailer.Bounds[0] = drawn.west;
    trailer.Bounds[1] = drawn.north;
    trailer.Bounds[2] = drawn.east;
    trailer.Bounds[3] = drawn.south;
    trailer.Frame = frame;

    bool ok = false;
    int error = EIO;
    if (const HMETAFILE copy = CopyMetaFile(doc.MapMeta, temp.c_str())) {
        DeleteMetaFile(copy);
        const HFILE file = _lopen(temp.c_str(), OF_WRITE);
        ok = file != HFILE_ERROR && _llseek(file, 0, SEEK_END_) != HFILE_ERROR &&
             (!hasOptions || put(file, &options, sizeof options)) &&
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
    return kernel::replaceFile(temp, name) ? 0 : errno;
}

bool readMapFile(const char* name, TMapFileContents& contents, int& error) {
    const bool fits = std::strlen(name) < MAXPATH;  // as the system takes names
    const HMETAFILE picture = fits ? GetMetaFile(name) : 0;
    // errno: why the file could not be read (missing, a dangling link, a
    // link loop, no access, too large), or 0 for one read that holds no map.
    error = !fits ? ENAMETOOLONG : picture ? 0 : errno;
    // A file too short for a trailer is no map file, even if it holds a metafile.
    if (!picture || !rdtrailer(name, contents)) {
        if (picture) DeleteMetaFile(picture);
        return false;
    }
    contents.picture = picture;
    return true;
}

bool readPictureFile(const char* name, HMETAFILE& picture, LONG& xExt, LONG& yExt, int& error) {
    const bool fits = std::strlen(name) < MAXPATH;  // as the system takes names
    picture = fits ? GetMetaFile(name) : 0;
    if (!picture) {
        error = fits ? errno : ENAMETOOLONG;
        return false;
    }
    placedsize(name, xExt, yExt);
    return true;
}
