// The world projections (Equal Earth, Robinson, Winkel Tripel, Mollweide):
// the whole globe on a plane whose units are radii of the sphere. The map's
// bounds are a rectangle of that plane, its frame the world's outline, and
// the map is drawn at its true proportions.
#pragma once
#include <memory>
#include <vector>

#include "render/clip_polygon.h"
#include "render/projection.h"
#include "render/projections/sphere_plane.h"
#include "render/projections/winkel_tripel.h"

// What the drawing needs of one world projection's mathematics.
struct WorldShape {
    projections::PlanePoint (*forward)(double lon, double lat);
    bool (*inverse)(projections::PlanePoint p, double& lon, double& lat);
    // For the separable ones (x = λ · xScale(φ), y = y(φ)), else nullptr.
    double (*xScale)(double lat);
    double (*y)(double lat);
    double (*xMax)(), (*yMax)();  // the outline's extent
    bool flatPoles;     // the poles are lines, not points
};

extern const WorldShape kEqualEarth, kRobinson, kWinkelTripel, kMollweide;

class TWorldProjection final : public TProjection {
public:
    explicit TWorldProjection(const WorldShape& shape);
    ~TWorldProjection() override;

    bool sees(double, double) override { return true; }
    void ScaleCoods(const TMapView& view, double lon, double lat, int32_t& x, int32_t& y) override;
    Bounds UnScaleRect(const TMapView& view, const RECT& pixels) override;
    Bounds fullView(const Bounds& lim) override;
    bool drawable(const TMapView& area) override;
    bool geographic() const override { return false; }
    bool geographicBounds(const Bounds& drawn, Bounds& out) override;
    double aspect(const Bounds& drawn) override { return drawn.width() / drawn.height(); }
    Bounds gridExtent(const Bounds& drawn, const Bounds& lim) const override;
    GridSteps gridSteps(const Bounds& extent, int16_t latStep, int16_t lonStep) const override;
    bool bends(const TMapView& view) override;
    void StrOutline(TDrawPass& pass, const Bounds& extent) override;
    bool strokeLayer(TDrawPass& pass, TPointFile& file, int layer) override;

    // The outline of the world in the pixels of `view`, followed closely
    // enough that its chords stray from it by well under a pixel where
    // they are on the map.
    std::vector<PixelPoint> outline(const TMapView& view);

private:
    // The plane point of a place, by the tables where it lies on whole
    // minutes: the forward's own value either way.
    projections::PlanePoint place(double lon, double lat);
    // The forward alone, what the tables' entries hold: for a few points
    // (the limits' image), which are not worth making the tables for.
    projections::PlanePoint forward(double lon, double lat) const;

    // The tables the record loop reads, made once; those of the rows made
    // again when the map changes.
    struct Tables;
    Tables& tables();
    const WorldShape& shape_;
    const double xMax_, yMax_;
    std::unique_ptr<Tables> tables_;
};
