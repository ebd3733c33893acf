#include "model/convert.h"

#include <algorithm>
#include <cmath>

#include "model/numtext.h"

namespace {

constexpr int32_t AltitudeMax = IntTextMax;

int16_t low16(int32_t v) { return static_cast<int16_t>(v); }

// Toward zero, then the low 16 bits, as a whole number moved into a bound.
int16_t whole16(double v) {
    const double t = std::trunc(std::clamp(v, double(INT32_MIN), double(INT32_MAX)));
    return low16(static_cast<int32_t>(t));
}

// One bound pair: ordered, each limited on its own side, and at least one
// degree apart about the old middle.
void chkpair(double& low, double& high, double limit) {
    if (low > high) {
        const double old = high;
        high = low;
        low = whole16(old);
    }
    if (-limit >= low) low = -limit;
    if (high >= limit) high = limit;
    if (high - low < 1) {
        const double d = 1 - (high - low);
        high += d / 2;
        low -= d / 2;
    }
}

// "%d" of a 16-bit value: at most 6 characters.
void putshorttext(NumberText& text, int16_t value) { putinttext(text, value); }

// The Options dialog's sign convention: 180 - ((180 - r) rem 360), all in
// 16-bit arithmetic, so values above 180 are not brought down.
int16_t rotation16(int16_t r) {
    const int16_t t = low16(180 - r);
    const int16_t m = low16(t % 360);
    return low16(180 - m);
}

}  // namespace

void ChkMapLims(int16_t mapOption, Bounds& lim) {
    if (mapOption == ProjSatellite) lim = {-180, 90, 180, -90};
    // The two pairs do not meet, so each is put right on its own.
    chkpair(lim.west, lim.east, 180);
    chkpair(lim.south, lim.north, mapOption == ProjMercator ? 85 : 90);
}

void GetDlgPlt(TMapParams& p) {
    ::ParamBlockA& ParamBlockA = p.ParamBlockA;
    ::ParamBlockB& ParamBlockB = p.ParamBlockB;
    LayerStyle* Layers = p.Layers;
    for (int i = 0; i < LayerCount; ++i) {
        Layers[i].Show = ParamBlockA.sel()[i] == 1;
        Layers[i].Color = ParamBlockA.col()[i];
        const int16_t w = low16(inttext(ParamBlockA.siz()[i]));
        Layers[i].Width = w > 1 ? w : 1;
    }
    for (int i = 0; i < LayerCount; ++i) putshorttext(ParamBlockA.siz()[i], Layers[i].Width);

    const int16_t gridLat = low16(inttext(ParamBlockA.GridLatText));
    const int16_t gridLon = low16(inttext(ParamBlockA.GridLonText));
    p.GridLatStep = gridLat > 1 ? gridLat : 1;
    p.GridLonStep = gridLon > 1 ? gridLon : 1;
    putshorttext(ParamBlockA.GridLatText, p.GridLatStep);
    putshorttext(ParamBlockA.GridLonText, p.GridLonStep);

    const ::ParamBlockC& c = p.ParamBlockC;
    p.MapOption = ParamBlockB.optMercator == 1    ? ProjMercator
                  : ParamBlockB.optSatellite == 1 ? ProjSatellite
                  : c.optEqualEarth == 1          ? ProjEqualEarth
                  : c.optRobinson == 1            ? ProjRobinson
                  : c.optWinkelTripel == 1        ? ProjWinkelTripel
                  : c.optMollweide == 1           ? ProjMollweide
                                                  : ProjEquirect;
    p.KeepAspect = c.isKeepAspect == 1;

    // Bounds so far outside the globe that the check leaves one without a
    // two-decimal text of at most 7 characters are limited to that range
    // first, and checked again; every other result stays as the check gave it.
    Bounds& lim = p.Lim;
    auto bounds = [&](double (*parse)(const NumberText&)) {
        lim = {parse(ParamBlockA.WestText), parse(ParamBlockA.NorthText),
               parse(ParamBlockA.EastText), parse(ParamBlockA.SouthText)};
        ChkMapLims(p.MapOption, lim);
    };
    bounds(realtext);
    auto fits = [](double v) { return v >= BoundTextMin && v <= BoundTextMax; };
    if (!fits(lim.west) || !fits(lim.north) || !fits(lim.east) || !fits(lim.south))
        bounds([](const NumberText& text) {
            return std::clamp(realtext(text), BoundTextMin, BoundTextMax);
        });
    putnumtext(ParamBlockA.WestText, lim.west);
    putnumtext(ParamBlockA.NorthText, lim.north);
    putnumtext(ParamBlockA.EastText, lim.east);
    putnumtext(ParamBlockA.SouthText, lim.south);

    const int16_t rank = low16(inttext(ParamBlockA.MapResText));
    p.MinRank = rank < 5 ? rank : 5;
    if (p.MinRank < 1) p.MinRank = 1;
    putshorttext(ParamBlockA.MapResText, p.MinRank);

    SatPosition& sat = p.Sat;
    sat.latitude = std::clamp<int16_t>(low16(inttext(ParamBlockB.SatLatText)), -90, 90);
    putshorttext(ParamBlockB.SatLatText, sat.latitude);
    sat.longitude = std::clamp<int16_t>(low16(inttext(ParamBlockB.SatLonText)), -180, 180);
    putshorttext(ParamBlockB.SatLonText, sat.longitude);
    const int32_t altitude = inttext(ParamBlockB.SatAltText);
    sat.altitude = std::clamp<int32_t>(altitude, 1, AltitudeMax);
    putinttext(ParamBlockB.SatAltText, sat.altitude);
    sat.rotation = rotation16(low16(inttext(ParamBlockB.SatRotText)));
    putshorttext(ParamBlockB.SatRotText, sat.rotation);

    p.ShowDim = ParamBlockB.isDimCheck == 1;
    p.DimUnits = ParamBlockB.optInches == 1 ? UnitInches
                 : ParamBlockB.optMm == 1   ? UnitMm
                                            : UnitPixels;
}

