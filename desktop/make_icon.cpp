// make_icon NAME OUTDIR: writes the program's icon resource NAME for the
// desktop's icon theme, as OUTDIR/hicolor/SIZExSIZE/apps/gazmor.png at each
// size desktops ask for and OUTDIR/hicolor/scalable/apps/gazmor.svg.
#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display/icon_sizes.h"
#include "user/resources.h"

namespace {

namespace fs = std::filesystem;

// Converts straight-alpha pixels to cairo's form and saves them as PNG. The vector must hold at
// least size * size pixels, row by row from the top. A failed write is reported on stderr and
// returned as false.
bool writePng(const std::vector<uint32_t>& argb, int size, const fs::path& path) {
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    // Cairo gives the stride in bytes and may pad a row, so target rows are stepped by stride in
    // pixels and source rows by size.
    const int stride = cairo_image_surface_get_stride(image) / 4;
    auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(image));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint32_t p = argb[static_cast<size_t>(y) * size + x];
            const uint32_t a = p >> 24;
            // cairo wants colour premultiplied by alpha.
            auto channel = [&](int shift) { return (((p >> shift) & 0xFF) * a / 255) << shift; };
            // For example 0x80FF4000 has alpha 128: red becomes 255 * 128 / 255 = 128, green 64 *
            // 128 / 255 = 32, and the stored pixel is 0x80802000.
            pixels[y * stride + x] = (a << 24) | channel(16) | channel(8) | channel(0);
        }
    // Cairo must be told that the pixels were changed directly, before it reads the surface again.
    cairo_surface_mark_dirty(image);
    const cairo_status_t status = cairo_surface_write_to_png(image, path.c_str());
    cairo_surface_destroy(image);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "make_icon: cannot write %s: %s\n", path.c_str(),
                     cairo_status_to_string(status));
        return false;
    }
    return true;
}

// One square per run of equal pixels in a row: the picture exactly, sharp
// at any size.
bool writeSvg(const user::IconImage& icon, const fs::path& path) {
    std::ofstream out(path);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << icon.width << "\" height=\""
        << icon.height << "\" viewBox=\"0 0 " << icon.width << ' ' << icon.height
        << "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < icon.height; ++y) {
        // The header has no increment: x jumps to the end of each run below. A row A A B gives one
        // rectangle at 0 of width 2 and one at 2 of width 1.
        for (int x = 0; x < icon.width;) {
            const uint32_t p = icon.argb[y * icon.width + x];
            int end = x + 1;
            while (end < icon.width && icon.argb[y * icon.width + end] == p) ++end;
            // A fully transparent run writes nothing and leaves the background visible.
            if (p >> 24) {
                char colour[8];
                std::snprintf(colour, sizeof colour, "#%06x", p & 0xFFFFFF);
                out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x
                    << "\" height=\"1\" fill=\"" << colour << '"';
                // Opaque is the SVG default and needs no attribute; alpha 128 is written as
                // 0.501961.
                if ((p >> 24) != 0xFF) out << " fill-opacity=\"" << (p >> 24) / 255.0 << '"';
                out << "/>\n";
            }
            x = end;
        }
    }
    out << "</svg>\n";
    // Closing flushes the buffered text, so a write that fails only then still shows in the stream
    // state tested next.
    out.close();
    if (!out) std::fprintf(stderr, "make_icon: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icon NAME OUTDIR\n");
        return 2;
    }
    const user::IconImage* icon = nullptr;
    for (const user::IconResource& r : user::AppResources().icons)
        if (r.name && std::strcmp(r.name, argv[1]) == 0) icon = &r.image;
    if (!icon || icon->width <= 0 || icon->height <= 0 || !icon->argb) {
        std::fprintf(stderr, "make_icon: the program has no icon \"%s\"\n", argv[1]);
        return 1;
    }
    const fs::path theme = fs::path(argv[2]) / "hicolor";
    std::error_code error;
    for (int size : display::kIconThemeSizes) {
        const std::string name = std::to_string(size) + "x" + std::to_string(size);
        const fs::path dir = theme / name / "apps";
        // The error_code overload does not throw. A directory that could not be made shows up as a
        // failed write just below, which prints the path and ends the run with 1.
        fs::create_directories(dir, error);
        if (!writePng(display::scaleIcon(icon->argb, icon->width, icon->height, size), size,
                      dir / "gazmor.png"))
            return 1;
    }
    const fs::path scalable = theme / "scalable" / "apps";
    fs::create_directories(scalable, error);
    return writeSvg(*icon, scalable / "gazmor.svg") ? 0 : 1;
}
