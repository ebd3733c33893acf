// The record loop of a point layer, templated on where a projection places
// a record, so that the placing is inlined and the loop makes no call
// through a pointer for it.
#pragma once
#include <cstdlib>
#include <utility>

#include "common/point_record.h"
#include "render/crossing.h"
#include "render/draw_pass.h"
#include "render/pointfile.h"

// place(record, x, y): false when the record cannot be seen, else its pixel.
// The records as polylines, until the file ends or the user stops the
// pass; false when stopped.
//
// Records are placed up to `Ahead` ahead of their strokes: placing has no
// effect beyond the projection's own scratch, and a block of independent
// placings lets the processor overlap one point's long arithmetic with the
// next one's, where a place between two strokes waits out its whole chain.
// A place that is a lookup gains nothing by it and pays for the block: by
// default each record is read, placed and stroked in turn. Escape is polled
// once a record either way, between the same strokes.
//
// How far ahead a place of long arithmetic (an arc tangent, an arc cosine)
// is worked out.
inline constexpr int kPlacedAhead = 128;

template <int Ahead = 1, class Place>
bool strokeRecords(TDrawPass& pass, TPointFile& file, int layer, Place place) {
    const int16_t minRank = pass.params.MinRank;
    const TMapView& view = pass.view;
    int16_t prevCode = 0, prevLon = -360;
    bool prevVisible = false;
    int32_t px = -1, py = -1, cx = -1, cy = -1;
    // Where the segment from cur leaves or enters the map, on copies, so
    // that the loop's positions stay in registers.
    const auto edge = [&pass](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        pass.IntrPnt(x1, y1, x2, y2);
        return std::pair{x2, y2};
    };
    // A kept record's stroke, from the place in cx, cy.
    const auto stroke = [&](const common::PointRecord& r, bool visible) {
        // A line never continues across a jump of more than 180 degrees of
        // longitude, nor from a point beyond the horizon.
        const int jump = std::abs(static_cast<int16_t>(prevLon - r.Lon));
        const bool connect = !common::startsLine(r.Code) && prevVisible && jump <= 10800;
        if (!connect) {
            // A line start with nothing joined to it is shown as a dot.
            if (common::startsLine(prevCode) && prevVisible && view.InWin(px, py))
                pass.AddDot(px, py, layer);
            px = cx;
            py = cy;
        }
        if (connect && cx == px && cy == py) {
            // on the previous point's pixel: nothing to draw
        } else if (visible && view.InWin(cx, cy)) {
            if (prevVisible && !view.InWin(px, py)) {
                const auto [ex, ey] = edge(cx, cy, px, py);
                pass.AddPnt(ex, ey, 0, layer);
            }
            pass.AddPnt(cx, cy, connect, layer);
        } else if (prevVisible && view.InWin(px, py)) {
            const auto [ex, ey] = edge(cx, cy, px, py);
            pass.AddPnt(ex, ey, connect, layer);
        } else if (connect && visible) {
            int32_t ax = px, ay = py, bx = cx, by = cy;
            if (clipcrossing(view.MapWidth, view.MapHeight, ax, ay, bx, by)) {
                pass.AddPnt(ax, ay, 0, layer);
                pass.AddPnt(bx, by, 1, layer);
            }
        }
        prevCode = r.Code;
        prevLon = r.Lon;
        px = cx;
        py = cy;
        prevVisible = visible;
    };
    if constexpr (Ahead == 1) {
        common::PointRecord r;
        TEscapePolls polls(pass);
        while (file.next(r)) {
            if (polls.askedToStop(kStopStrokes)) return false;
            if (r.Code < minRank) continue;
            stroke(r, place(r, cx, cy));
        }
        return true;
    } else {
        // A record read and, when kept, where it was placed; an unseen one
        // keeps the pixel before it, as the positions would.
        struct Placed {
            common::PointRecord r;
            bool kept, visible;
            int32_t x, y;
        };
        Placed block[Ahead];
        int32_t placedX = cx, placedY = cy;
        for (;;) {
            int count = 0;
            for (; count < Ahead && file.next(block[count].r); ++count) {
                Placed& b = block[count];
                b.kept = b.r.Code >= minRank;
                b.visible = b.kept && place(b.r, placedX, placedY);
                b.x = placedX;
                b.y = placedY;
            }
            if (count == 0) return true;
            for (int i = 0; i < count; ++i) {
                if (pass.askedToStop(kStopStrokes)) return false;
                const Placed& b = block[i];
                if (!b.kept) continue;
                cx = b.x;
                cy = b.y;
                stroke(b.r, b.visible);
            }
        }
    }
}
