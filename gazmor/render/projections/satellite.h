// The globe seen from a satellite: the map's bounds are angles from the
// satellite, and only the side within its horizon is drawn.
#pragma once
#include "render/projection.h"
#include "render/satview.h"

class TSatellite final : public TProjection {
public:
    explicit TSatellite(const SatPosition& position) : SatView(position) {}

    bool sees(double lat, double lon) override { return SatView.isVisible(lat, lon); }
    void ScaleCoods(const TMapView& view, double lon, double lat, int32_t& x, int32_t& y) override;
    Bounds UnScaleRect(const TMapView& view, const RECT& pixels) override;
    void refresh() override { SatView.getHorzLim(); }
    Bounds fullView(const Bounds& lim) override;
    bool drawable(const TMapView& area) override;
    bool geographic() const override { return false; }
    bool geographicBounds(const Bounds&, Bounds&) override { return false; }
    // Angles either way: a round globe in a square.
    double aspect(const Bounds& drawn) override { return drawn.width() / drawn.height(); }
    Bounds gridExtent(const Bounds& drawn, const Bounds& lim) const override;
    GridSteps gridSteps(const Bounds& extent, int16_t latStep, int16_t lonStep) const override;
    bool bends(const TMapView& view) override;
    void StrOutline(TDrawPass& pass, const Bounds& extent) override;
    bool strokeLayer(TDrawPass& pass, TPointFile& file, int layer) override;

    TSatView SatView;
};
