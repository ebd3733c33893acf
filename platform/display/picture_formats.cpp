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
#include "gdi/png.h"
#include "gdi/raster.h"
#include "gdi/svg_dc.h"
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
    const auto span = gdi::wmf::findMetafile(metafile.data(), metafile.size());
    if (!span) return std::nullopt;
    const uint8_t* p = span->data() + gdi::wmf::kHeaderBytes;
    const uint8_t* end = span->data() + span->size();
    std::optional<std::pair<int, int>> org, ext;
    while (end - p >= 6 && (!org || !ext)) {
        const uint64_t bytes = uint64_t{gdi::wmf::readDword(p)} * 2;
        const uint16_t function = gdi::wmf::readWord(p + 4);
        if (function == gdi::wmf::META_EOF || bytes < 6 || bytes > static_cast<size_t>(end - p))
            break;
        if (bytes >= 10 &&
            (function == gdi::wmf::META_SETWINDOWEXT || function == gdi::wmf::META_SETWINDOWORG)) {
            // Parameters are stored last first: y, then x.
            const int y = static_cast<int16_t>(gdi::wmf::readWord(p + 6));
            const int x = static_cast<int16_t>(gdi::wmf::readWord(p + 8));
            auto& slot = function == gdi::wmf::META_SETWINDOWEXT ? ext : org;
            if (!slot) slot = std::make_pair(x, y);
        }
        p += bytes;
    }
    if (!ext || ext->first == 0 || ext->second == 0) return std::nullopt;
    const auto [ox, oy] = org.value_or(std::make_pair(0, 0));
    const auto [ex, ey] = *ext;
    return LogicalBox{std::min(ox, ox + ex), std::min(oy, oy + ey), std::max(ox, ox + ex),
                      std::max(oy, oy + ey)};
}

namespace {

Bytes placeableHeader(const LogicalBox& box, int unitsPerInch) {
    Bytes h(gdi::wmf::kPlaceableBytes, 0);
    gdi::wmf::putDword(h.data(), gdi::wmf::kPlaceableKey);
    gdi::wmf::putWord(h.data() + 6, static_cast<uint16_t>(box.left));
    gdi::wmf::putWord(h.data() + 8, static_cast<uint16_t>(box.top));
    gdi::wmf::putWord(h.data() + 10, static_cast<uint16_t>(box.right));
    gdi::wmf::putWord(h.data() + 12, static_cast<uint16_t>(box.bottom));
    gdi::wmf::putWord(h.data() + 14, static_cast<uint16_t>(std::clamp(unitsPerInch, 1, 0xFFFF)));
    uint16_t sum = 0;
    for (size_t at = 0; at < 20; at += 2) sum ^= gdi::wmf::readWord(h.data() + at);
    gdi::wmf::putWord(h.data() + 20, sum);
    return h;
}

// Points of one Polyline record at most; a longer run goes on in the next
// record from the last point.
constexpr size_t kMaxPolylinePoints = 8000;

using Point16 = std::pair<int16_t, int16_t>;  // as stored: y, then x

// The pen the metafile has selected, followed through its object table:
// every create record takes the lowest free slot.
class SelectedPen {
public:
    void follow(uint16_t function, const uint8_t* params, size_t words) {
        using namespace gdi::wmf;
        switch (function) {
            case META_CREATEPENINDIRECT: {
                // Style, width (x, y), colour. Thin styled pens are drawn
                // dashed; wide ones solid.
                const uint16_t style = words >= 1 ? readWord(params) : 0;
                const int width = words >= 2 ? static_cast<int16_t>(readWord(params + 2)) : 0;
                take(Slot{true, width <= 1 ? gdi::raster::dashPattern(style & 0xF) : nullptr});
                break;
            }
            case META_CREATEBRUSHINDIRECT:
            case META_CREATEFONTINDIRECT:
            case META_CREATEPALETTE:
            case META_CREATEPATTERNBRUSH:
            case META_DIBCREATEPATTERNBRUSH:
            case META_CREATEREGION: take(Slot{false, nullptr}); break;
            case META_SELECTOBJECT:
                if (words >= 1) {
                    const uint16_t slot = readWord(params);
                    if (slot < slots_.size() && slots_[slot] && slots_[slot]->pen)
                        dash_ = slots_[slot]->dash;
                }
                break;
            case META_DELETEOBJECT:
                if (words >= 1 && readWord(params) < slots_.size())
                    slots_[readWord(params)].reset();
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
    const uint8_t* data = span->data();
    const size_t size = span->size();
    Bytes out(data, data + gdi::wmf::kHeaderBytes);
    uint32_t maxWords = 0;
    auto emit = [&](uint16_t function, const std::vector<int16_t>& params) {
        const auto words = static_cast<uint32_t>(gdi::wmf::kRecordHeaderWords + params.size());
        maxWords = std::max(maxWords, words);
        const size_t at = out.size();
        out.resize(at + 2 * size_t{words});
        gdi::wmf::putDword(out.data() + at, words);
        gdi::wmf::putWord(out.data() + at + 4, function);
        for (size_t i = 0; i < params.size(); ++i)
            gdi::wmf::putWord(out.data() + at + 6 + 2 * i, static_cast<uint16_t>(params[i]));
    };
    // The drawn pieces of the lines through `points` as MoveTo and LineTo
    // pairs (a LineTo leaves its last pixel out, as the pattern's runs end).
    auto emitDashes = [&](const std::vector<Point16>& points, const gdi::raster::DashPattern& dash) {
        int64_t pos = 0;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const double y0 = points[i].first, x0 = points[i].second;
            const double dy = points[i + 1].first - y0, dx = points[i + 1].second - x0;
            const auto length = static_cast<int64_t>(std::max(std::abs(dx), std::abs(dy)));
            auto at = [&](int64_t t) {
                const double f = static_cast<double>(t) / static_cast<double>(length);
                return std::vector<int16_t>{static_cast<int16_t>(std::lround(y0 + dy * f)),
                                            static_cast<int16_t>(std::lround(x0 + dx * f))};
            };
            for (int64_t t = 0; t < length;) {
                int64_t p = pos % dash.period;
                int run = 0;
                while (p >= dash.runs[run]) p -= dash.runs[run++];
                const int64_t step = std::min<int64_t>(dash.runs[run] - p, length - t);
                if (run % 2 == 0) {
                    emit(gdi::wmf::META_MOVETO, at(t));
                    emit(gdi::wmf::META_LINETO, at(t + step));
                }
                t += step;
                pos += step;
            }
        }
    };
    struct Rec {
        size_t at, bytes;
        uint16_t function;
    };
    auto recordAt = [&](size_t at) -> std::optional<Rec> {
        if (size - at < 6) return std::nullopt;
        const uint64_t bytes = uint64_t{gdi::wmf::readDword(data + at)} * 2;
        if (bytes < 6 || bytes > size - at) return std::nullopt;
        return Rec{at, static_cast<size_t>(bytes), gdi::wmf::readWord(data + at + 4)};
    };
    auto point = [&](const Rec& r) {  // stored y, then x
        return Point16{static_cast<int16_t>(gdi::wmf::readWord(data + r.at + 6)),
                       static_cast<int16_t>(gdi::wmf::readWord(data + r.at + 8))};
    };
    auto isPoint = [](const std::optional<Rec>& r, uint16_t function) {
        return r && r->function == function && r->bytes >= 10;
    };
    auto moves = [](const std::optional<Rec>& n) {
        return n && (n->function == gdi::wmf::META_MOVETO || n->function == gdi::wmf::META_EOF);
    };
    SelectedPen pen;
    Point16 current{0, 0};
    size_t at = gdi::wmf::kHeaderBytes;
    std::vector<Point16> run;
    while (const auto r = recordAt(at)) {
        if (isPoint(r, gdi::wmf::META_MOVETO)) {
            run.assign(1, point(*r));
            size_t next = at + r->bytes;
            std::optional<Rec> n;
            while (isPoint(n = recordAt(next), gdi::wmf::META_LINETO)) {
                run.push_back(point(*n));
                next += n->bytes;
            }
            // A move that the next record overrides or the end follows does nothing.
            if (run.size() == 1 && moves(n)) {
                at = next;
                continue;
            }
            if (run.size() >= 2 && pen.dash()) {
                emitDashes(run, *pen.dash());
            } else if (run.size() >= 3) {
                for (size_t first = 0; first + 1 < run.size(); first += kMaxPolylinePoints - 1) {
                    const size_t count = std::min(kMaxPolylinePoints, run.size() - first);
                    std::vector<int16_t> params{static_cast<int16_t>(count)};
                    for (size_t i = first; i < first + count; ++i) {
                        // Polyline points are x, then y.
                        params.push_back(run[i].second);
                        params.push_back(run[i].first);
                    }
                    emit(gdi::wmf::META_POLYLINE, params);
                }
            }
            if (run.size() >= 3 || (run.size() == 2 && pen.dash())) {
                if (!moves(n)) emit(gdi::wmf::META_MOVETO, {run.back().first, run.back().second});
                current = run.back();
                at = next;
                continue;
            }
        }
        if (isPoint(r, gdi::wmf::META_LINETO) && pen.dash()) {
            // A line on from where the last one ended.
            const Point16 to = point(*r);
            emitDashes({current, to}, *pen.dash());
            emit(gdi::wmf::META_MOVETO, {to.first, to.second});
            current = to;
            at += r->bytes;
            continue;
        }
        if (isPoint(r, gdi::wmf::META_MOVETO) || isPoint(r, gdi::wmf::META_LINETO))
            current = point(*r);
        pen.follow(r->function, data + at + 6, (r->bytes - 6) / 2);
        out.insert(out.end(), data + at, data + at + r->bytes);
        maxWords = std::max(maxWords, static_cast<uint32_t>(r->bytes / 2));
        at += r->bytes;
        if (r->function == gdi::wmf::META_EOF) break;
    }
    gdi::wmf::putDword(out.data() + gdi::wmf::kSizeAt, static_cast<uint32_t>(out.size() / 2));
    gdi::wmf::putDword(out.data() + gdi::wmf::kMaxRecordAt, maxWords);
    return out;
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
    if (metafile->data() != bytes.data()) {
        const uint8_t* h = bytes.data();
        const int width = static_cast<int16_t>(gdi::wmf::readWord(h + 10)) -
                          static_cast<int16_t>(gdi::wmf::readWord(h + 6));
        const int height = static_cast<int16_t>(gdi::wmf::readWord(h + 12)) -
                           static_cast<int16_t>(gdi::wmf::readWord(h + 8));
        const int inch = gdi::wmf::readWord(h + 14);
        if (inch > 0) {
            xExt = scaled(std::abs(width), kHundredthsPerInch, inch);
            yExt = scaled(std::abs(height), kHundredthsPerInch, inch);
        }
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
    Bytes out(metafile.begin(), metafile.begin() + gdi::wmf::kHeaderBytes);
    auto record = [&out](uint16_t function, int64_t x, int64_t y) {
        const size_t at = out.size();
        out.resize(at + 10);
        gdi::wmf::putDword(out.data() + at, 5);
        gdi::wmf::putWord(out.data() + at + 4, function);
        gdi::wmf::putWord(out.data() + at + 6, static_cast<uint16_t>(y));
        gdi::wmf::putWord(out.data() + at + 8, static_cast<uint16_t>(x));
    };
    record(gdi::wmf::META_SETWINDOWORG, box.left, box.top);
    record(gdi::wmf::META_SETWINDOWEXT, box.right - box.left, box.bottom - box.top);
    out.insert(out.end(), metafile.begin() + gdi::wmf::kHeaderBytes, metafile.end());
    gdi::wmf::putDword(out.data() + gdi::wmf::kSizeAt, static_cast<uint32_t>(out.size() / 2));
    gdi::wmf::putDword(
        out.data() + gdi::wmf::kMaxRecordAt,
        std::max<uint32_t>(5, gdi::wmf::readDword(out.data() + gdi::wmf::kMaxRecordAt)));
    return out;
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
    const uint8_t* data = span->data();
    const size_t size = span->size();
    Bytes out(data, data + gdi::wmf::kHeaderBytes);
    out.reserve(size + 64 * picture.layers.size());
    auto mark = picture.layers.begin();
    uint32_t maxWords = gdi::wmf::readDword(data + gdi::wmf::kMaxRecordAt);
    // Records are copied in runs, from one layer's start to the next.
    size_t at = gdi::wmf::kHeaderBytes, copied = at;
    while (size - at >= 6) {
        for (; mark != picture.layers.end() && mark->offset <= at; ++mark) {
            if (mark->offset != at) return picture;
            out.insert(out.end(), data + copied, data + at);
            copied = at;
            const Bytes record = gdi::svgLayerRecord(mark->name);
            out.insert(out.end(), record.begin(), record.end());
            maxWords = std::max(maxWords, static_cast<uint32_t>(record.size() / 2));
        }
        const uint64_t bytes = uint64_t{gdi::wmf::readDword(data + at)} * 2;
        if (bytes < 6 || bytes > size - at) return picture;
        at += bytes;
    }
    out.insert(out.end(), data + copied, data + at);
    gdi::wmf::putDword(out.data() + gdi::wmf::kSizeAt, static_cast<uint32_t>(out.size() / 2));
    gdi::wmf::putDword(out.data() + gdi::wmf::kMaxRecordAt, maxWords);
    ClipboardPicture marked = picture;
    marked.metafile = std::move(out);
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
    const HDC dc = gdi::createCairoDC(cr, screen);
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
