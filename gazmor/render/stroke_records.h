// The record loop of a point layer, templated on where a projection places
// a record, so that the placing is inlined and the loop makes no call
// through a pointer for it.
#pragma once
#include <cstdlib>
#include <utility>

#include "common/point_record.h"
#include "render/crossing.h"
#include "render/draw_pass.h"
#include "render/placed_ahead.h"
#include "render/pointfile.h"

// The strokes of a layer's kept records in file order, each from where it
// was placed: a record's stroke depends on the records before it.
class TLayerStrokes {
public:
    TLayerStrokes(TDrawPass& pass, int layer) : pass_(pass), view_(pass.view), layer_(layer) {}

    // A kept record's stroke; (cx, cy) its pixel when visible, else the
    // last visible one's.
    void stroke(const common::PointRecord& r, bool visible, int32_t cx, int32_t cy) {
        // A line never continues across a jump of more than 180 degrees of
        // longitude, nor from a point beyond the horizon.
        const int jump = std::abs(static_cast<int16_t>(prevLon_ - r.Lon));
        const bool connect = !common::startsLine(r.Code) && prevVisible_ && jump <= 10800;
        if (!connect) {
            // A line start with nothing joined to it is shown as a dot.
            if (common::startsLine(prevCode_) && prevVisible_ && view_.InWin(px_, py_))
                pass_.AddDot(px_, py_, layer_);
            px_ = cx;
            py_ = cy;
        }
        if (connect && cx == px_ && cy == py_) {
            // on the previous point's pixel: nothing to draw
        } else if (visible && view_.InWin(cx, cy)) {
            if (prevVisible_ && !view_.InWin(px_, py_)) {
                const auto [ex, ey] = edge(cx, cy, px_, py_);
                pass_.AddPnt(ex, ey, 0, layer_);
            }
            pass_.AddPnt(cx, cy, connect, layer_);
        } else if (prevVisible_ && view_.InWin(px_, py_)) {
            const auto [ex, ey] = edge(cx, cy, px_, py_);
            pass_.AddPnt(ex, ey, connect, layer_);
        } else if (connect && visible) {
            int32_t ax = px_, ay = py_, bx = cx, by = cy;
            if (clipcrossing(view_.MapWidth, view_.MapHeight, ax, ay, bx, by)) {
                pass_.AddPnt(ax, ay, 0, layer_);
                pass_.AddPnt(bx, by, 1, layer_);
            }
        }
        prevCode_ = r.Code;
        prevLon_ = r.Lon;
        px_ = cx;
        py_ = cy;
        prevVisible_ = visible;
    }

private:
    // Where the segment from (x1, y1) leaves or enters the map, on copies,
    // so that the loop's positions stay in registers.
    std::pair<int32_t, int32_t> edge(int32_t x1, int32_t y1, int32_t x2, int32_t y2) const {
        pass_.IntrPnt(x1, y1, x2, y2);
        return {x2, y2};
    }

    TDrawPass& pass_;
    const TMapView& view_;
    const int layer_;
    int16_t prevCode_ = 0, prevLon_ = -360;
    bool prevVisible_ = false;
    int32_t px_ = -1, py_ = -1;
};

// place(record, x, y): false when the record cannot be seen, leaving x and
// y; else true and its pixel in them. The records as polylines, until the
// file ends or the user stops the pass; false when stopped. Each record is
// read, placed and stroked in turn, as suits a place that is a lookup.
// Escape is polled once a record, between the same strokes as in the
// loops below.
template <class Place>
bool strokeRecords(TDrawPass& pass, TPointFile& file, int layer, Place&& place) {
    const int16_t minRank = pass.params.MinRank;
    TLayerStrokes strokes(pass, layer);
    int32_t cx = -1, cy = -1;
    common::PointRecord r;
    TEscapePolls polls(pass);
    while (file.next(r)) {
        if (polls.askedToStop(kStopStrokes)) return false;
        if (r.Code < minRank) continue;
        const bool visible = place(r, cx, cy);
        strokes.stroke(r, visible, cx, cy);
    }
    return true;
}

// The same for a place of long arithmetic (an arc tangent, an arc cosine):
// the records are placed ahead of their strokes, on the pass's placing
// crew while it strokes those before, or on this thread a block at a
// time when it has none. makePlace() gives each placer its own place.
template <class MakePlace>
bool strokeRecordsPlacedAhead(TDrawPass& pass, TPointFile& file, int layer, MakePlace&& makePlace) {
    using Place = decltype(makePlace());
    TPlacedAhead<Place> placed(file, pass.params.MinRank, pass.placingCrew(), makePlace);
    TLayerStrokes strokes(pass, layer);
    int32_t cx = -1, cy = -1;
    TEscapePolls polls(pass);
    for (;;) {
        const std::span<const PlacedRecord> chunk = placed.next();
        if (chunk.empty()) return true;
        for (const PlacedRecord& b : chunk) {
            if (polls.askedToStop(kStopStrokes)) return false;
            if (!b.kept) continue;
            if (b.visible) {
                cx = b.x;
                cy = b.y;
            }
            strokes.stroke(b.r, b.visible, cx, cy);
        }
    }
}
