// Renders the system font's classic characters at build time, for
// gdi/baked_glyphs.cpp:
//
//   bake_glyphs FONT PIXEL_SIZE OUTPUT
//
// Without the font it writes an empty table, and the program renders
// every glyph itself.
#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "gdi/cp1252.h"
#include "gdi/glyph_image.h"

namespace {

// The path is owned here because the stamps outlive the buffers they are read from, such as the
// local one in libraryStamp. The fields follow the order of FileStamp, since stampText prints them
// as that struct's initialiser.
struct Stamp {
    std::string path;
    long long size = 0, seconds = 0, nanoseconds = 0;
};

// Leaves `out` untouched when the file cannot be read, so a caller must test the result before
// using the stamp.
bool stampOf(const std::string& path, Stamp& out) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return false;
    out = {path, static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
           static_cast<long long>(st.st_mtim.tv_nsec)};
    return true;
}

// The library file this program rendered with, as the loader found it.
bool libraryStamp(Stamp& out) {
    Dl_info info;
    // dladdr maps the address of a FreeType function back to the shared object that holds it, and
    // returns 0 when it finds none.
    if (dladdr(reinterpret_cast<void*>(&FT_Init_FreeType), &info) == 0 || !info.dli_fname)
        return false;
    char real[PATH_MAX];
    // realpath follows symbolic links, so the stamp names the library file itself and not a link
    // to it. Its null result on failure ends the test before `real` is read.
    return realpath(info.dli_fname, real) && stampOf(real, out);
}

// Turns a stamp into a C++ initialiser. Quotes and backslashes in the path are escaped to keep the
// string literal intact: a"b is written as a\"b.
std::string stampText(const Stamp& s) {
    std::string quoted;
    for (char c : s.path) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return "{\"" + quoted + "\", " + std::to_string(s.size) + ", " + std::to_string(s.seconds) +
           ", " + std::to_string(s.nanoseconds) + "}";
}

// One character on its way to a BakedGlyph row. `outline` is empty when the glyph has no outline
// advance, which main writes as "false, 0".
struct Entry {
    char32_t code;
    unsigned index;
    std::optional<FT_Fixed> outline;
    gdi::GlyphImage image;
};

// Fills the stamps, the size and one entry for each byte from 0x20 to 0xFF, 224 in all. On failure
// the outputs may be partly filled, so main clears the entries.
bool bake(const char* font, double pixelSize, Stamp& fontStamp, Stamp& library, FT_F26Dot6& size,
          std::vector<Entry>& entries) {
    // FreeType sizes count 1/64 pixel: 13.5 pixels become 864.
    size = static_cast<FT_F26Dot6>(std::lround(pixelSize * 64));
    FT_Library ft = nullptr;
    FT_Face face = nullptr;
    // FT_Init_FreeType comes last in the chain, so a failed stamp returns with no library to
    // release.
    if (!stampOf(font, fontStamp) || !libraryStamp(library) || FT_Init_FreeType(&ft) != 0)
        return false;
    // A resolution of 0 means 72 dpi to FreeType, where a point equals a pixel, so `size` is taken
    // as pixels.
    bool ok = FT_New_Face(ft, font, 0, &face) == 0 && FT_Set_Char_Size(face, size, size, 0, 0) == 0;
    for (int b = 0x20; ok && b < 0x100; ++b) {
        const char32_t code = gdi::cp1252CodePoint(static_cast<unsigned char>(b));
        // A character the font lacks gets index 0, the missing glyph, and is still baked. Several
        // entries may therefore share an index.
        const unsigned index = FT_Get_Char_Index(face, code);
        entries.push_back(
            {code, index, gdi::outlineAdvance(face, index), gdi::renderGlyph(face, index)});
    }
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(ft);
    // BakedFace::find searches by code, and byte order is not code order: byte 0x80 is U+20AC,
    // above the U+00FF of byte 0xFF.
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.code < b.code; });
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bake_glyphs FONT PIXEL_SIZE OUTPUT\n");
        return 2;
    }
    Stamp font, library;
    FT_F26Dot6 size = 0;
    std::vector<Entry> entries;
    if (!bake(argv[1], std::atof(argv[2]), font, library, size, entries)) entries.clear();

    std::vector<size_t> byIndex(entries.size());
    for (size_t i = 0; i < byIndex.size(); ++i) byIndex[i] = i;
    // Sorts places, not entries, because the glyph table must stay in code order. Indexes 7, 3, 5
    // give places 1, 2, 0. The stable sort keeps entries that share an index in code order, so
    // findIndex returns the one with the lowest code.
    std::stable_sort(byIndex.begin(), byIndex.end(),
                     [&](size_t a, size_t b) { return entries[a].index < entries[b].index; });
    std::string places;
    for (size_t i : byIndex) places += std::to_string(i) + ",";

    std::string glyphs, coverage;
    size_t offset = 0;
    for (const Entry& e : entries) {
        const gdi::GlyphImage& g = e.image;
        // The values must come in the field order of BakedGlyph, which this row initialises.
        glyphs += "    {" + std::to_string(e.code) + ", " + std::to_string(e.index) + ", " +
                  (e.outline ? "true, " + std::to_string(*e.outline) : "false, 0") + ", " +
                  std::to_string(g.left) + ", " + std::to_string(g.top) + ", " +
                  std::to_string(g.width) + ", " + std::to_string(g.height) + ", " +
                  std::to_string(g.boxLeft) + ", " + std::to_string(g.boxTop) + ", " +
                  std::to_string(g.boxWidth) + ", " + std::to_string(g.boxHeight) + ", " +
                  std::to_string(g.advance) + ", " + std::to_string(offset) + "},\n";
        for (uint8_t c : g.coverage) coverage += std::to_string(c) + ",";
        if (!g.coverage.empty()) coverage += "\n";
        // The images lie end to end in one array, each row holding its start: images of 40, 0 and
        // 30 bytes start at 0, 40 and 40.
        offset += g.coverage.size();
    }
    // The table is built under a second name, so a write error found below leaves the previous
    // output in place. The inner block closes the stream before the rename.
    const std::string out = argv[3], temporary = out + ".new";
    {
        std::ofstream f(temporary);
        f << "// Made by bake_glyphs from " << argv[1] << " at " << argv[2] << " pixels.\n"
          << "constexpr FileStamp kFont = " << stampText(font) << ";\n"
          << "constexpr FileStamp kLibrary = " << stampText(library) << ";\n"
          << "constexpr FT_F26Dot6 kSize = " << size << ";\n"
          << "constexpr std::array<BakedGlyph, " << entries.size() << "> kGlyphs = {{\n"
          << glyphs << "}};\n"
          << "constexpr std::array<uint16_t, " << entries.size() << "> kByIndex = {" << places
          << "};\n"
          << "constexpr std::array<uint8_t, " << offset << "> kCoverage = {\n"
          << coverage << "};\n";
        if (!f) return 1;
    }
    return std::rename(temporary.c_str(), out.c_str()) == 0 ? 0 : 1;
}
