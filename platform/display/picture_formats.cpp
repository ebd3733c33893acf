#include "display/picture_formats.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>

#include "gdi/cairo_dc.h"
#include "gdi/drawn_bounds.h"
#include "gdi/metafile.h"
#include "gdi/metafile_format.h"
#include "gdi/metafile_writer.h"
#include "gdi/png.h"
#include "gdi/raster.h"
#include "gdi/svg_dc.h"
#include "gdi/wmf_records.h"
#include "win16.h"

namespace display {

namespace {

constexpr int kHundredthsPerInch = 2540;
// Renderings larger than this on a side are scaled down to it.
constexpr int kMaxRenderSide = 8192;
// The private form: the three placement values as little-endian int32,
// then the metafile.
constexpr size_t kPrivateRecordBytes = 12;

// The physical size in 0.01 mm the placement gives, if any.
std::optional<PixelSize> physicalSize(const ClipboardPicture& p) {
    if ((p.mm != MM_ANISOTROPIC && p.mm != MM_ISOTROPIC) || p.xExt <= 0 || p.yExt <= 0)
        return std::nullopt;
    return PixelSize{p.xExt, p.yExt};
}

}  // namespace

std::optional<LogicalBox> logicalWindow(const Bytes& metafile) {
    auto records = gdi::wmf::recordsOf(metafile);
    if (!records) return std::nullopt;
    std::optional<std::pair<int, int>> org, ext;
    while (!(org && ext)) {
        const auto r = records->next();
        if (!r || r->function == gdi::wmf::META_EOF) break;
        if (r->words >= 2 && (r->function == gdi::wmf::META_SETWINDOWEXT ||
                              r->function == gdi::wmf::META_SETWINDOWORG)) {
            // Parameters are stored last first: y, then x.
            auto& slot = r->function == gdi::wmf::META_SETWINDOWEXT ? ext : org;
            if (!slot) slot = std::make_pair(int{r->s(1)}, int{r->s(0)});
        }
    }
    if (!ext || ext->first == 0 || ext->second == 0) return std::nullopt;
    const auto [ox, oy] = org.value_or(std::make_pair(0, 0));
    const auto [ex, ey] = *ext;
    return LogicalBox{std::min(ox, ox + ex), std::min(oy, oy + ey), std::max(ox, ox + ex),
                      std::max(oy, oy + ey)};
}

namespace {

Bytes placeableHeader(const LogicalBox& box, int unitsPerInch) {
    const auto h =
        gdi::wmf::placeableBytes({static_cast<int16_t>(box.left), static_cast<int16_t>(box.top),
                                  static_cast<int16_t>(box.right), static_cast<int16_t>(box.bottom),
                                  static_cast<uint16_t>(std::clamp(unitsPerInch, 1, 0xFFFF))});
    return Bytes(h.begin(), h.end());
}

// Points of one Polyline record at most; a longer run goes on in the next
// record from the last point.
constexpr size_t kMaxPolylinePoints = 8000;

// The pen the metafile has selected, followed through its object table:
// every create record takes the lowest free slot.
class SelectedPen {
public:
    void follow(const gdi::wmf::Record& r) {
        using namespace gdi::wmf;
        switch (r.function) {
            case META_CREATEPENINDIRECT: {
                // Style, width (x, y), colour. Thin styled pens are drawn
                // dashed; wide ones solid.
                take(Slot{true, r.s(1) <= 1 ? gdi::raster::dashPattern(r.w(0) & 0xF) : nullptr});
                break;
            }
            case META_CREATEBRUSHINDIRECT:
            case META_CREATEFONTINDIRECT:
            case META_CREATEPALETTE:
            case META_CREATEPATTERNBRUSH:
            case META_DIBCREATEPATTERNBRUSH:
            case META_CREATEREGION: take(Slot{false, nullptr}); break;
            case META_SELECTOBJECT:
                if (r.words >= 1) {
                    const uint16_t slot = r.w(0);
                    if (slot < slots_.size() && slots_[slot] && slots_[slot]->pen)
                        dash_ = slots_[slot]->dash;
                }
                break;
            case META_DELETEOBJECT:
                if (r.words >= 1 && r.w(0) < slots_.size()) slots_[r.w(0)].reset();
                break;
            default: break;
        }
    }
    // The dashes of the selected pen's lines; nullptr for solid lines.
    const gdi::raster::DashPattern* dash() const { return dash_; }

private:
    struct Slot {
        bool pen;
        const gdi::raster::DashPattern* dash;
    };
    void take(Slot slot) {
        for (auto& s : slots_) {
            if (!s) {
                s = slot;
                return;
            }
        }
        slots_.push_back(slot);
    }

    std::vector<std::optional<Slot>> slots_;
    const gdi::raster::DashPattern* dash_ = nullptr;
};

// The metafile with each MoveTo followed by two or more LineTo records
// turned into Polyline records, which other programs read many times
// faster, and without moves that draw nothing (one followed by another
// move or by the end). A Polyline leaves the current position alone, so a
// MoveTo to the run's end follows unless the next record moves or ends the
// picture. Runs of one line (the map's dots among them) stay as they are.
// Lines of a thin styled pen (the grid's dots) become the pieces it draws,
// from the pattern's start at each move, as the window shows them: some
// readers draw every pen solid.
Bytes withPolylines(const Bytes& metafile) {
    const auto span = gdi::wmf::findMetafile(metafile.data(), metafile.size());
    if (!span) return metafile;
    gdi::MetafileWriter out;
    out.reserve(span->size());
    // The drawn pieces of the lines through `points` as MoveTo and LineTo
    // pairs (a LineTo leaves its last pixel out, as the pattern's runs end).
    auto emitDashes = [&](const std::vector<POINT>& points, const gdi::raster::DashPattern& dash) {
        int64_t pos = 0;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const double x0 = points[i].x, y0 = points[i].y;
            const double dx = points[i + 1].x - x0, dy = points[i + 1].y - y0;
            const auto length = static_cast<int64_t>(std::max(std::abs(dx), std::abs(dy)));
            auto at = [&](int64_t t) {
                const double f = static_cast<double>(t) / static_cast<double>(length);
                return POINT{static_cast<int16_t>(std::lround(x0 + dx * f)),
                             static_cast<int16_t>(std::lround(y0 + dy * f))};
            };
            for (int64_t t = 0; t < length;) {
                int64_t p = pos % dash.period;
                int run = 0;
                while (p >= dash.runs[run]) p -= dash.runs[run++];
                const int64_t step = std::min<int64_t>(dash.runs[run] - p, length - t);
                if (run % 2 == 0) {
                    const POINT from = at(t), to = at(t + step);
                    out.moveTo(from.x, from.y);
                    out.lineTo(to.x, to.y);
                }
                t += step;
                pos += step;
            }
        }
    };
    auto isPoint = [](const std::optional<gdi::wmf::Record>& r, uint16_t function) {
        return r && r->function == function && r->words >= 2;
    };
    auto point = [](const gdi::wmf::Record& r) { return POINT{r.s(1), r.s(0)}; };
    auto moves = [](const std::optional<gdi::wmf::Record>& n) {
        return n && (n->function == gdi::wmf::META_MOVETO || n->function == gdi::wmf::META_EOF);
    };
    SelectedPen pen;
    POINT current{0, 0};
    std::vector<POINT> run;
    gdi::wmf::RecordReader records(*span);
    while (const auto r = records.next()) {
        if (isPoint(r, gdi::wmf::META_MOVETO)) {
            run.assign(1, point(*r));
            gdi::wmf::RecordReader afterRun = records;
            std::optional<gdi::wmf::Record> n;
            while (isPoint(n = afterRun.peek(), gdi::wmf::META_LINETO)) {
                run.push_back(point(*n));
                afterRun.next();
            }
            // A move that the next record overrides or the end follows does nothing.
            if (run.size() == 1 && moves(n)) continue;
            if (run.size() >= 2 && pen.dash()) {
                emitDashes(run, *pen.dash());
            } else if (run.size() >= 3) {
                for (size_t first = 0; first + 1 < run.size(); first += kMaxPolylinePoints - 1) {
                    const size_t count = std::min(kMaxPolylinePoints, run.size() - first);
                    out.polyline(run.data() + first, static_cast<int>(count));
                }
            }
            if (run.size() >= 3 || (run.size() == 2 && pen.dash())) {
                if (!moves(n)) out.moveTo(run.back().x, run.back().y);
                current = run.back();
                records = afterRun;
                continue;
            }
        }
        if (isPoint(r, gdi::wmf::META_LINETO) && pen.dash()) {
            // A line on from where the last one ended.
            const POINT to = point(*r);
            emitDashes({current, to}, *pen.dash());
            out.moveTo(to.x, to.y);
            current = to;
            continue;
        }
        if (isPoint(r, gdi::wmf::META_MOVETO) || isPoint(r, gdi::wmf::META_LINETO))
            current = point(*r);
        pen.follow(*r);
        out.copy(*r);
    }
    return out.finishAs(*span, 0);
}

int scaled(int value, int num, int den) {
    return static_cast<int>(static_cast<int64_t>(value) * num / den);
}

}  // namespace

Bytes privateForm(const ClipboardPicture& picture) {
    Bytes out(kPrivateRecordBytes + picture.metafile.size(), 0);
    gdi::wmf::putDword(out.data(), static_cast<uint32_t>(picture.mm));
    gdi::wmf::putDword(out.data() + 4, static_cast<uint32_t>(picture.xExt));
    gdi::wmf::putDword(out.data() + 8, static_cast<uint32_t>(picture.yExt));
    std::copy(picture.metafile.begin(), picture.metafile.end(), out.begin() + kPrivateRecordBytes);
    return out;
}

std::optional<ClipboardPicture> fromPrivateForm(const Bytes& bytes) {
    if (bytes.size() < kPrivateRecordBytes) return std::nullopt;
    ClipboardPicture picture;
    picture.mm = static_cast<int32_t>(gdi::wmf::readDword(bytes.data()));
    picture.xExt = static_cast<int32_t>(gdi::wmf::readDword(bytes.data() + 4));
    picture.yExt = static_cast<int32_t>(gdi::wmf::readDword(bytes.data() + 8));
    picture.metafile = Bytes(bytes.begin() + kPrivateRecordBytes, bytes.end());
    if (!gdi::wmf::findMetafile(picture.metafile.data(), picture.metafile.size()))
        return std::nullopt;
    return picture;
}

Bytes wmfFile(const ClipboardPicture& picture, int logPixels) {
    const auto window = logicalWindow(picture.metafile);
    const auto physical = physicalSize(picture);
    Bytes out;
    if (window && physical) {
        out = placeableHeader(
            *window, static_cast<int>(std::lround(window->width() * double{kHundredthsPerInch} /
                                                  physical->width)));
    } else if (window) {
        out = placeableHeader(*window, logPixels);
    } else if (physical) {
        // The box's words are 16-bit: coarser units for a wide picture.
        int unitsPerInch = kHundredthsPerInch, divisor = 1;
        while (std::max(physical->width, physical->height) / divisor > 0x7FFF) {
            divisor *= 10;
            unitsPerInch /= 10;
        }
        out = placeableHeader({0, 0, physical->width / divisor, physical->height / divisor},
                              unitsPerInch);
    }
    const Bytes metafile = withPolylines(picture.metafile);
    out.insert(out.end(), metafile.begin(), metafile.end());
    return out;
}

std::optional<ClipboardPicture> fromWmfFile(const Bytes& bytes) {
    const auto metafile = gdi::wmf::findMetafile(bytes.data(), bytes.size());
    if (!metafile) return std::nullopt;
    int xExt = 0, yExt = 0;
    if (const auto placeable = gdi::wmf::readPlaceable(bytes);
        placeable && placeable->unitsPerInch > 0) {
        const int inch = placeable->unitsPerInch;
        xExt = scaled(std::abs(placeable->right - placeable->left), kHundredthsPerInch, inch);
        yExt = scaled(std::abs(placeable->bottom - placeable->top), kHundredthsPerInch, inch);
    }
    return ClipboardPicture{MM_ANISOTROPIC, xExt, yExt, Bytes(metafile->begin(), metafile->end())};
}

namespace {

// The size in 0.01 mm of a placeable header before the metafile, if any.
std::optional<PixelSize> placeableSize(const SharedBytes& bytes) {
    const auto metafile = gdi::wmf::findMetafile(bytes.data(), bytes.size());
    if (!metafile || metafile->data() == bytes.data()) return std::nullopt;
    if (auto picture = fromWmfFile(bytes); picture && picture->xExt > 0 && picture->yExt > 0)
        return PixelSize{picture->xExt, picture->yExt};
    return std::nullopt;
}

// The metafile with window records for `box` before its first record.
Bytes withWindow(std::span<const uint8_t> metafile, const gdi::Bounds& box) {
    gdi::MetafileWriter out;
    out.reserve(metafile.size() + 20);
    out.setWindowOrg(static_cast<int>(box.left), static_cast<int>(box.top));
    out.setWindowExt(static_cast<int>(box.right - box.left), static_cast<int>(box.bottom - box.top));
    out.append(metafile.subspan(gdi::wmf::kHeaderBytes));
    return out.finishAs(metafile, gdi::wmf::readDword(metafile.data() + gdi::wmf::kMaxRecordAt));
}

}  // namespace

ClipboardPicture withForeignSize(const ClipboardPicture& picture, const gdi::DeviceMetrics& screen,
                                 std::optional<PixelSize> fit) {
    if ((picture.mm != MM_ANISOTROPIC && picture.mm != MM_ISOTROPIC) || picture.xExt != 0)
        return picture;
    const auto metafile = gdi::wmf::findMetafile(picture.metafile.data(), picture.metafile.size());
    if (!metafile) return picture;
    ClipboardPicture sized = picture;
    // Screen pixels in 0.01 mm, as the window places them back.
    auto hundredths = [&screen](int64_t x, int64_t y) {
        return PixelSize{static_cast<int>(std::min<int64_t>(
                             x * screen.horzSize * 100 / std::max(1, screen.horzRes), 0x7FFFFFFF)),
                         static_cast<int>(std::min<int64_t>(
                             y * screen.vertSize * 100 / std::max(1, screen.vertRes), 0x7FFFFFFF))};
    };
    std::optional<PixelSize> size = placeableSize(picture.metafile);
    if (const auto window = logicalWindow(picture.metafile)) {
        if (!size) size = hundredths(window->width(), window->height());
    } else if (const auto box = gdi::drawnBounds(metafile->data(), metafile->size(), screen)) {
        // Its coordinates are the device's: the window records of its box
        // show it where the window places it.
        sized.metafile = withWindow(*metafile, *box);
        if (!size) size = hundredths(box->right - box->left, box->bottom - box->top);
    }
    if (!size || size->width <= 0 || size->height <= 0) return picture;
    if (fit && fit->width > 0 && fit->height > 0) {
        // The fit in 0.01 mm, the picture shrunk into it with its shape.
        const PixelSize room = hundredths(fit->width, fit->height);
        const double scale =
            std::min({1.0, double(room.width) / size->width, double(room.height) / size->height});
        size = PixelSize{std::max(1, static_cast<int>(size->width * scale)),
                         std::max(1, static_cast<int>(size->height * scale))};
    }
    sized.xExt = size->width;
    sized.yExt = size->height;
    return sized;
}

std::optional<PixelSize> pixelSize(const ClipboardPicture& picture,
                                   const gdi::DeviceMetrics& screen) {
    PixelSize size;
    if (const auto physical = physicalSize(picture)) {
        size = {scaled(physical->width, screen.horzRes, screen.horzSize * 100),
                scaled(physical->height, screen.vertRes, screen.vertSize * 100)};
    } else if (const auto window = logicalWindow(picture.metafile)) {
        size = {window->width(), window->height()};
    }
    if (size.width <= 0 || size.height <= 0) return std::nullopt;
    const int side = std::max(size.width, size.height);
    if (side > kMaxRenderSide) {
        size = {std::max(1, scaled(size.width, kMaxRenderSide, side)),
                std::max(1, scaled(size.height, kMaxRenderSide, side))};
    }
    return size;
}

namespace {

// Plays the picture stretched over `size` device units of `dc`, as the
// window places a picture of this size; the metafile's own window records
// then map its units. False when the bytes are not a metafile.
bool play(HDC dc, const ClipboardPicture& picture, PixelSize size) {
    const HMETAFILE mf = gdi::metafileFromBytes(picture.metafile.data(), picture.metafile.size());
    if (!mf) return false;
    SetMapMode(dc, MM_ANISOTROPIC);
    if (const auto window = logicalWindow(picture.metafile)) {
        SetWindowOrg(dc, window->left, window->top);
        SetWindowExt(dc, window->width(), window->height());
    } else {
        SetWindowExt(dc, size.width, size.height);
    }
    SetViewportExt(dc, size.width, size.height);
    PlayMetaFile(dc, mf);
    DeleteMetaFile(mf);
    return true;
}

cairo_status_t appendTo(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

Bytes renderPng(const ClipboardPicture& picture, PixelSize size) {
    std::vector<uint32_t> pixels(static_cast<size_t>(size.width) * size.height, 0xFFFFFF);
    gdi::Surface surface{pixels.data(), size.width, size.height, size.width};
    const RECT clip{0, 0, static_cast<int16_t>(size.width), static_cast<int16_t>(size.height)};
    const HDC dc = gdi::createSurfaceDC(&surface, 0, 0, clip);
    if (!dc) return {};
    const bool played = play(dc, picture, size);
    DeleteDC(dc);
    if (!played) return {};
    // Readers that honour the density place the image at its drawn size.
    gdi::PngDensity density;
    if (const auto physical = physicalSize(picture)) {
        density = {static_cast<uint32_t>(int64_t{size.width} * 100000 / physical->width),
                   static_cast<uint32_t>(int64_t{size.height} * 100000 / physical->height)};
    }
    return gdi::encodePng(surface, clip, density);
}

namespace {

// The page of a vector rendering in millimetres: the picture's physical
// size, else `size` at the screen's logical resolution.
std::pair<double, double> pageMm(const ClipboardPicture& picture, PixelSize size,
                                 const gdi::DeviceMetrics& screen) {
    if (const auto physical = physicalSize(picture))
        return {physical->width / 100.0, physical->height / 100.0};
    return {size.width * 25.4 / screen.logPixelsX, size.height * 25.4 / screen.logPixelsY};
}

// The picture with a comment record where each of its layers begins, which
// the SVG device turns into groups; the picture itself as it is without
// layers or where they do not fall on its records.
ClipboardPicture withLayerRecords(const ClipboardPicture& picture) {
    if (picture.layers.empty()) return picture;
    const auto span = gdi::wmf::findMetafile(picture.metafile.data(), picture.metafile.size());
    if (!span || span->data() != picture.metafile.data()) return picture;
    gdi::MetafileWriter out;
    out.reserve(span->size() + 64 * picture.layers.size());
    auto mark = picture.layers.begin();
    // Records are copied in runs, from one layer's start to the next.
    gdi::wmf::RecordReader records(*span);
    size_t copied = gdi::wmf::kHeaderBytes;
    for (size_t at = copied; records.next(); at = records.offset()) {
        for (; mark != picture.layers.end() && mark->offset <= at; ++mark) {
            if (mark->offset != at) return picture;
            out.append(span->subspan(copied, at - copied));
            copied = at;
            out.comment(gdi::svgLayerComment(mark->name));
        }
    }
    if (records.stop() != gdi::wmf::Stop::End && records.stop() != gdi::wmf::Stop::Cut)
        return picture;
    out.append(span->subspan(copied, records.offset() - copied));
    ClipboardPicture marked = picture;
    marked.metafile =
        out.finishAs(*span, gdi::wmf::readDword(span->data() + gdi::wmf::kMaxRecordAt));
    marked.layers.clear();
    return marked;
}

}  // namespace

Bytes renderSvg(const ClipboardPicture& picture, PixelSize size, const gdi::DeviceMetrics& screen) {
    const auto [widthMm, heightMm] = pageMm(picture, size, screen);
    Bytes out;
    // A map's SVG runs to about twice its metafile: room for that spares
    // the copies of growing, and pages not written cost nothing.
    out.reserve(picture.metafile.size() * 2 + 4096);
    const HDC dc = gdi::createSvgDC(&out, {widthMm, heightMm, size.width, size.height}, screen);
    const bool played = dc && play(dc, withLayerRecords(picture), size);
    if (dc) DeleteDC(dc);
    if (!played) out.clear();
    return out;
}

// Drawing is in pixels of the screen, as in the window, on a page in points.
Bytes renderPdf(const ClipboardPicture& picture, PixelSize size, const gdi::DeviceMetrics& screen) {
    const auto [widthMm, heightMm] = pageMm(picture, size, screen);
    const double width = widthMm * 72 / 25.4, height = heightMm * 72 / 25.4;
    Bytes out;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(appendTo, &out, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, width / size.width, height / size.height);
    // A document, not a screen: it gets the whole picture, however long
    // the playing takes.
    gdi::DeviceMetrics metrics = screen;
    metrics.technology = DT_PLOTTER;
    const HDC dc = gdi::createCairoDC(cr, metrics);
    const bool played = dc && play(dc, picture, size);
    if (dc) DeleteDC(dc);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!played || !ok) out.clear();
    return out;
}

}  // namespace display
