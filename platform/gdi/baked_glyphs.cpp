/*
 * Serves glyphs rendered at build time from constant tables and decides whether they may stand in
 * for FreeType. bakedFace compares the requested file and size with the tables, then asks
 * current() once whether the files and the environment still match, and keeps that answer for the
 * life of the process. With the face in hand, a caller finds a glyph by code or by index and has
 * image() copy its pixels out. Both searches are binary and rely on the order in which the tables
 * were written.
 */
#include "gdi/baked_glyphs.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace gdi {

namespace {

// kFont, kLibrary, kSize, kGlyphs, kByIndex and kCoverage, written by
// gdi/bake.
#include "baked_system_glyphs.inc"

// Compares size and modification time to the nanosecond without reading the contents. A file that
// is gone counts as changed.
bool matches(const FileStamp& stamp) {
    struct stat st;
    return stat(stamp.path, &st) == 0 && st.st_size == stamp.size &&
           st.st_mtim.tv_sec == stamp.seconds && st.st_mtim.tv_nsec == stamp.nanoseconds;
}

// `folder` is a slice of a longer string with no terminator, hence the explicit length in the
// format. A path too long for the buffer counts as absent.
bool exists(std::string_view folder, const char* name) {
    char path[PATH_MAX];
    const int n = std::snprintf(path, sizeof path, "%.*s%s", static_cast<int>(folder.size()),
                                folder.data(), name);
    struct stat st;
    return n > 0 && static_cast<size_t>(n) < sizeof path && stat(path, &st) == 0;
}

// Whether the loader may find another FreeType on the search path the
// environment gives it, before the system's: in one of its folders or in
// the subfolders it looks in first on this processor.
bool searchPathHoldsFreeType() {
    const char* path = std::getenv("LD_LIBRARY_PATH");
    if (!path) return false;
    static constexpr const char* kPlaces[] = {
        "/libfreetype.so.6", "/glibc-hwcaps/x86-64-v4/libfreetype.so.6",
        "/glibc-hwcaps/x86-64-v3/libfreetype.so.6", "/glibc-hwcaps/x86-64-v2/libfreetype.so.6"};
    // Takes one folder a turn: "/a::/b" yields "/a", "." and "/b".
    for (std::string_view rest = path; !rest.empty();) {
        const size_t end = rest.find_first_of(":;");
        // An empty entry is the working folder.
        const std::string_view folder = end == 0 ? "." : rest.substr(0, end);
        for (const char* place : kPlaces)
            if (exists(folder, place)) return true;
        // The last folder must leave the loop here: npos + 1 wraps to 0, so remove_prefix would
        // remove nothing and the loop would never end.
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return false;
}

}  // namespace

const BakedGlyph* BakedFace::find(char32_t code) const {
    // lower_bound stops at the first code not below the one sought, which may be a larger one, so
    // the match is checked afterwards.
    auto it = std::lower_bound(glyphs.begin(), glyphs.end(), code,
                               [](const BakedGlyph& g, char32_t c) { return g.code < c; });
    return it != glyphs.end() && it->code == code ? &*it : nullptr;
}

const BakedGlyph* BakedFace::findIndex(unsigned index) const {
    // The list holds places in `glyphs`, so each comparison goes through the glyph to reach its
    // index.
    auto it = std::lower_bound(byIndex.begin(), byIndex.end(), index,
                               [&](uint16_t place, unsigned i) { return glyphs[place].index < i; });
    return it != byIndex.end() && glyphs[*it].index == index ? &glyphs[*it] : nullptr;
}

GlyphImage BakedFace::image(const BakedGlyph& g) const {
    GlyphImage image;
    image.left = g.left;
    image.top = g.top;
    image.width = g.width;
    image.height = g.height;
    const uint8_t* from = coverage + g.coverage;
    // Exactly width * height bytes belong to a glyph, starting at its offset. They are copied, so
    // the image does not refer to the table.
    image.coverage.assign(from, from + static_cast<size_t>(g.width) * g.height);
    image.boxLeft = g.boxLeft;
    image.boxTop = g.boxTop;
    image.boxWidth = g.boxWidth;
    image.boxHeight = g.boxHeight;
    image.advance = g.advance;
    return image;
}

bool current(const BakedFace& face) {
    // The properties change how the library hints.
    const char* properties = std::getenv("FREETYPE_PROPERTIES");
    // An empty variable counts as unset. Another FreeType on the search path rules the tables out
    // without comparing it with the stamped one.
    if ((properties && *properties) || searchPathHoldsFreeType()) return false;
    return matches(face.font) && matches(face.library);
}

const BakedFace* bakedFace(const char* file, FT_F26Dot6 size) {
    static const BakedFace kFace{kFont, kLibrary, kSize, kGlyphs, kByIndex, kCoverage.data()};
    // The path is compared as text, so another spelling of the same file gets nullptr. An empty
    // table means the bake failed.
    if (kGlyphs.empty() || size != kSize || std::strcmp(file, kFont.path) != 0) return nullptr;
    // Worked out on the first request that matches file and size; later changes to the files or
    // the environment go unnoticed.
    static const bool isCurrent = current(kFace);
    return isCurrent ? &kFace : nullptr;
}

}  // namespace gdi
