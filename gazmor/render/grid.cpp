// The generated layers: the latitude/longitude grid and the border (frame,
// equator and prime meridian), with the horizon outline in Satellite View.
#include <algorithm>
#include <cmath>

#include "render/horizon.h"
#include "ui/cursor.h"
#include "render/pixel.h"
#include "render/satview.h"
#include "ui/gazmor.h"

namespace {

// A line drawn sample by sample, broken behind the horizon and clipped at
// the map's edge. A previous x of -1 means there is no previous sample.
class SampledLine {
public:
    SampledLine(TGazmorWindow& w, HDC rec, HDC win) : w_(w), rec_(rec), win_(win) {}

    void sample(double lat, double lon) {
        if (w_.MapOption == ProjSatellite && !w_.SatView->isVisible(lat, lon)) {
            connect_ = false;
            px_ = -1;
            return;
        }
        int32_t x = 0, y = 0;
        w_.ScaleCoods(x, y, lon, w_.DrwWest, w_.DrwEast, lat, w_.DrwSouth, w_.DrwNorth);
        if (w_.InWin(x, y)) {
            if (!w_.InWin(px_, py_) && px_ != -1) {
                w_.IntrPnt(x, y, px_, py_);
                w_.AddPnt(rec_, win_, px_, py_, 0, LayerGrid);
                connect_ = true;
            }
            w_.AddPnt(rec_, win_, x, y, connect_, LayerGrid);
            connect_ = true;
        } else {
            if (w_.InWin(px_, py_)) {
                w_.IntrPnt(x, y, px_, py_);
                w_.AddPnt(rec_, win_, px_, py_, 1, LayerGrid);
            }
            connect_ = false;
        }
        px_ = x;
        py_ = y;
    }

private:
    TGazmorWindow& w_;
    HDC rec_, win_;
    int32_t px_ = -1, py_ = -1;
    bool connect_ = false;
};

struct Steps {
    double lat, lon;  // along a meridian, along a parallel
};

// Straight lines need their two ends only; the curves of the satellite view
// are followed in steps of a tenth of the spacing, kept to 0.5..2 degrees.
Steps sampling(const TGazmorWindow& w) {
    if (w.MapOption != ProjSatellite)
        return {w.LimNorth - w.LimSouth, w.LimEast - w.LimWest};
    auto step = [](int16_t spacing) { return std::max(std::min(spacing / 10.0, 2.0), 0.5); };
    return {step(w.GridLatStep), step(w.GridLonStep)};
}

// The last sample survives the rounding of the repeated additions.
double reach(double end, double step) { return end + step / 10000.0; }

// One meridian from the south limit to the north limit, and one parallel
// from west to east; `go` runs before each sample and may end the line.
template <class Go>
void meridian(SampledLine line, const TGazmorWindow& w, double lon, double latStep, Go go) {
    for (double lat = w.LimSouth; lat <= reach(w.LimNorth, latStep) && go(); lat += latStep)
        line.sample(lat, lon);
}

template <class Go>
void parallel(SampledLine line, const TGazmorWindow& w, double lat, double lonStep, Go go) {
    for (double lon = w.LimWest; lon <= reach(w.LimEast, lonStep) && go(); lon += lonStep)
        line.sample(lat, lon);
}

}  // namespace

void TGazmorWindow::StrGrid(HDC rec, HDC win, int /*layer*/) {
    const Steps steps = sampling(*this);
    SelectObject(win, CurPen);
    SelectObject(rec, CurPen);
    TCursorScope cursor(WaitCursor);

    // Polled before every sample; a Yes ends the grid after the sample
    // asked about.
    auto go = [this] {
        if (StopDraw) return false;
        if (GetAsyncKeyState(VK_ESCAPE) &&
            MessageBox(HWindow, "Do you want to terminate?", "Draw Map",
                       MB_ICONQUESTION | MB_YESNO) == IDYES)
            StopDraw = 1;
        return true;
    };
    for (double lon = std::ceil(LimWest / GridLonStep) * GridLonStep;
         lon <= LimEast && StopDraw == 0; lon += GridLonStep)
        meridian(SampledLine(*this, rec, win), *this, lon, steps.lat, go);
    for (double lat = std::ceil(LimSouth / GridLatStep) * GridLatStep;
         lat <= LimNorth && StopDraw == 0; lat += GridLatStep)
        parallel(SampledLine(*this, rec, win), *this, lat, steps.lon, go);
}

void TGazmorWindow::StrBorder(HDC rec, HDC win, int /*layer*/) {
    const Steps steps = sampling(*this);
    SelectObject(win, CurPen);
    SelectObject(rec, CurPen);
    const LOGBRUSH hollow{BS_HOLLOW, 0, 0};
    const HBRUSH brush = CreateBrushIndirect(&hollow);
    const HBRUSH winBrush = SelectObject(win, brush);
    const HBRUSH recBrush = SelectObject(rec, brush);
    {
        TCursorScope cursor(WaitCursor);
        // Drawn whole, even after the user stopped the pass.
        auto always = [] { return true; };
        if (LimWest <= 0 && LimEast >= 0)
            meridian(SampledLine(*this, rec, win), *this, 0, steps.lat, always);
        if (LimSouth <= 0 && LimNorth >= 0)
            parallel(SampledLine(*this, rec, win), *this, 0, steps.lon, always);
        if (MapOption == ProjSatellite) {
            strhorizon(*this, rec, win);
        } else {
            int32_t left, top, right, bottom;
            ScaleCoods(left, top, LimWest, DrwWest, DrwEast, LimNorth, DrwSouth, DrwNorth);
            ScaleCoods(right, bottom, LimEast, DrwWest, DrwEast, LimSouth, DrwSouth, DrwNorth);
            Rectangle(rec, sat16(left), sat16(top), sat16(right), sat16(bottom));
            Rectangle(win, sat16(left), sat16(top), sat16(right), sat16(bottom));
        }
    }
    SelectObject(win, winBrush);
    SelectObject(rec, recBrush);
    DeleteObject(brush);
}
