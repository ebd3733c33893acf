// One projection: where a point falls on the map and back, and what the
// drawing of its grid, frame and point layers needs of it. The registry
// (projections.h) holds one of each kind, keyed by MapOption.
#pragma once
#include <cstdint>

#include "model/bounds.h"
#include "render/map_view.h"
#include "win16/types.h"

class TDrawPass;
class TPointFile;

// How finely the grid and the frame follow their lines, in degrees along a
// meridian and along a parallel.
struct GridSteps {
    double lat, lon;
};

class TProjection {
public:
    virtual ~TProjection() = default;

    // Whether a point can be seen at all (the satellite's horizon); the
    // point is kept for ScaleCoods.
    virtual bool sees(double lat, double lon) = 0;
    // The pixel of a point on a map of `view`'s size between its bounds
    // (in the satellite view, of the last point seen).
    virtual void ScaleCoods(const TMapView& view, double lon, double lat, int32_t& x,
                            int32_t& y) = 0;
    // The bounds of the part of `view` under `pixels`.
    virtual Bounds UnScaleRect(const TMapView& view, const RECT& pixels) = 0;

    // Brings what the projection derives from the parameters up to date
    // (the satellite's horizon).
    virtual void refresh() {}
    // The drawing bounds of a new map within the limits.
    virtual Bounds fullView(const Bounds& lim) = 0;
    // Whether the whole globe can be scaled onto a map of `area`'s size and
    // bounds without leaving the 32-bit pixel range.
    virtual bool drawable(const TMapView& area) = 0;
    // Whether the drawing bounds are geographic, as the bound texts show them.
    virtual bool geographic() const = 0;
    // The geographic bounds of the world within these drawing bounds, for
    // the bound texts; false where the texts do not follow the map (the
    // satellite's angles).
    virtual bool geographicBounds(const Bounds& drawn, Bounds& out) = 0;
    // The map's true width over its height for these drawing bounds.
    virtual double aspect(const Bounds& drawn) = 0;

    // Where the grid and the frame run, for the drawing and the limits.
    virtual Bounds gridExtent(const Bounds& drawn, const Bounds& lim) const = 0;
    virtual GridSteps gridSteps(const Bounds& extent, int16_t latStep, int16_t lonStep) const = 0;
    // Whether lines between the samples bend by more than a pixel, so that
    // they are followed more closely where they cross the map.
    virtual bool bends(const TMapView&) { return false; }
    // The outline of the world or of the extent, after the equator and the
    // prime meridian, with the frame's pen and a hollow brush selected.
    virtual void StrOutline(TDrawPass& pass, const Bounds& extent) = 0;

    // One point layer's records as polylines; false when the user stopped.
    virtual bool strokeLayer(TDrawPass& pass, TPointFile& file, int layer) = 0;
};

// The bounds under `pixels` when the bounds run linearly across the map.
Bounds linearUnScale(const TMapView& view, const RECT& pixels);
