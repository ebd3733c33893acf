// What Equirectangular and Mercator share: every point is seen, a column
// depends on the longitude alone and a row on the latitude alone, the
// bounds are degrees and the frame is the rectangle of the extent.
#pragma once
#include <memory>

#include "render/minute_pixels.h"
#include "render/projection.h"

class TFlatProjection : public TProjection {
public:
    bool sees(double, double) override { return true; }
    Bounds fullView(const Bounds& lim) override { return lim; }
    bool drawable(const TMapView& area) override;
    bool geographic() const override { return true; }
    bool geographicBounds(const Bounds& drawn, Bounds& out) override {
        out = drawn;
        return true;
    }
    Bounds gridExtent(const Bounds& drawn, const Bounds& lim) const override;
    GridSteps gridSteps(const Bounds& extent, int16_t, int16_t) const override;
    void StrOutline(TDrawPass& pass, const Bounds& extent) override;
    bool strokeLayer(TDrawPass& pass, TPointFile& file, int layer) override;

protected:
    // The last latitude the projection reaches before each pole.
    virtual double pole() const = 0;

private:
    // The pixels of every minute, made again when the map has changed
    // since the last layer drawn.
    const TMinutePixels& minutePixels(const TMapView& view);
    std::unique_ptr<TMinutePixels> minutePixels_;
};
