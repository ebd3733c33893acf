#include "robinson.h"

namespace projections {

namespace {

// A cubic in t, degrees past a table row. The table's rows (t = 0) are
// Robinson's published widths and heights; the other coefficients are the
// interpolation PROJ's `robin` fitted to them (PROJ, MIT licence, Copyright
// the PROJ contributors), kept as the single-precision numbers it uses, so
// that positions agree with it to the last digits rather than to a
// spline's own.
struct Cubic {
    float c0, c1, c2, c3;
    double at(double t) const { return c0 + t * (c1 + t * (c2 + t * c3)); }
    double slope(double t) const { return c1 + t * (2 * c2 + t * 3 * c3); }
};

constexpr int Rows = 18;  // intervals of 5° from the equator to the pole

// The parallels' lengths, relative to the equator's.
constexpr Cubic Width[Rows + 1] = {
    {1.0f, 2.2199e-17f, -7.15515e-05f, 3.1103e-06f},
    {0.9986f, -0.000482243f, -2.4897e-05f, -1.3309e-06f},
    {0.9954f, -0.00083103f, -4.48605e-05f, -9.86701e-07f},
    {0.99f, -0.00135364f, -5.9661e-05f, 3.6777e-06f},
    {0.9822f, -0.00167442f, -4.49547e-06f, -5.72411e-06f},
    {0.973f, -0.00214868f, -9.03571e-05f, 1.8736e-08f},
    {0.96f, -0.00305085f, -9.00761e-05f, 1.64917e-06f},
    {0.9427f, -0.00382792f, -6.53386e-05f, -2.6154e-06f},
    {0.9216f, -0.00467746f, -0.00010457f, 4.81243e-06f},
    {0.8962f, -0.00536223f, -3.23831e-05f, -5.43432e-06f},
    {0.8679f, -0.00609363f, -0.000113898f, 3.32484e-06f},
    {0.835f, -0.00698325f, -6.40253e-05f, 9.34959e-07f},
    {0.7986f, -0.00755338f, -5.00009e-05f, 9.35324e-07f},
    {0.7597f, -0.00798324f, -3.5971e-05f, -2.27626e-06f},
    {0.7186f, -0.00851367f, -7.01149e-05f, -8.6303e-06f},
    {0.6732f, -0.00986209f, -0.000199569f, 1.91974e-05f},
    {0.6213f, -0.010418f, 8.83923e-05f, 6.24051e-06f},
    {0.5722f, -0.00906601f, 0.000182f, 6.24051e-06f},
    {0.5322f, -0.00677797f, 0.000275608f, 6.24051e-06f},
};

// The parallels' distances from the equator, relative to the pole's.
constexpr Cubic Height[Rows + 1] = {
    {-5.20417e-18f, 0.0124f, 1.21431e-18f, -8.45284e-11f},
    {0.062f, 0.0124f, -1.26793e-09f, 4.22642e-10f},
    {0.124f, 0.0124f, 5.07171e-09f, -1.60604e-09f},
    {0.186f, 0.0123999f, -1.90189e-08f, 6.00152e-09f},
    {0.248f, 0.0124002f, 7.10039e-08f, -2.24e-08f},
    {0.31f, 0.0123992f, -2.64997e-07f, 8.35986e-08f},
    {0.372f, 0.0124029f, 9.88983e-07f, -3.11994e-07f},
    {0.434f, 0.0123893f, -3.69093e-06f, -4.35621e-07f},
    {0.4958f, 0.0123198f, -1.02252e-05f, -3.45523e-07f},
    {0.5571f, 0.0121916f, -1.54081e-05f, -5.82288e-07f},
    {0.6176f, 0.0119938f, -2.41424e-05f, -5.25327e-07f},
    {0.6769f, 0.011713f, -3.20223e-05f, -5.16405e-07f},
    {0.7346f, 0.0113541f, -3.97684e-05f, -6.09052e-07f},
    {0.7903f, 0.0109107f, -4.89042e-05f, -1.04739e-06f},
    {0.8435f, 0.0103431f, -6.4615e-05f, -1.40374e-09f},
    {0.8936f, 0.00969686f, -6.4636e-05f, -8.547e-06f},
    {0.9394f, 0.00840947f, -0.000192841f, -4.2106e-06f},
    {0.9761f, 0.00616527f, -0.000256f, -4.2106e-06f},
    {1.0f, 0.00328947f, -0.000319159f, -4.2106e-06f},
};

constexpr double WidthScale = 0.8487, HeightScale = 1.3523;

// A latitude's row and its degrees past it, found in degrees so that a
// latitude on a row takes the row's own value: the cubics miss the next
// row by up to 2.5e-7, which the choice of row would otherwise show.
struct Place {
    int row;
    double t;
};

Place placeOf(double lat) {
    const double a = std::fabs(lat);
    const double n = std::floor(a / 5);
    const int row = n < Rows ? static_cast<int>(n) : Rows;  // a NaN lands on the last row
    return {row, a - 5 * row};
}

// The cubic below the pole ends a little above it: that is the top of the
// world's outline.
const double TopHeight = std::max(1.0, Height[Rows - 1].at(5));

double xScaleAt(Place p) { return Width[p.row].at(p.t) * WidthScale; }
double yAt(Place p, double lat) {
    const double y = Height[p.row].at(p.t) * HeightScale;
    return lat < 0 ? -y : y;
}

// The place in `row` whose y is `y` (0 <= y), by Newton on the row's cubic;
// false when the row's cubic does not reach y.
bool placeInRow(int row, double y, Place& place) {
    const Cubic& c = Height[row];
    if (row == Rows) {
        place = {Rows, 0};
        return y == c.c0 * HeightScale;
    }
    double t = 5 * (y / HeightScale - c.c0) / (Height[row + 1].c0 - c.c0);
    for (int i = 0; i < 20; ++i) {
        const double step = (c.at(t) * HeightScale - y) / (c.slope(t) * HeightScale);
        t -= step;
        if (std::fabs(step) < 1e-13) break;
    }
    if (!(t > -1e-9 && t < 5)) return false;
    place = {row, std::max(t, 0.0)};
    return true;
}

}  // namespace

double robinsonXScale(double lat) { return xScaleAt(placeOf(lat)); }
double robinsonY(double lat) { return yAt(placeOf(lat), lat); }

PlanePoint robinson(double lon, double lat) {
    const Place p = placeOf(lat);
    return {lon * DegToRad * xScaleAt(p), yAt(p, lat)};
}

bool robinsonInverse(PlanePoint p, double& lon, double& lat) {
    const double y = std::min(std::fabs(p.y), robinsonYMax());
    if (!(std::fabs(p.y) <= robinsonYMax() + EdgeSlack)) return false;
    // The row whose own height is the greatest not above y; where the
    // cubic below overshoots into it, y has a second place there. The
    // longitude decides between them, the upper one first.
    int row = 0;
    while (row < Rows && Height[row + 1].c0 * HeightScale <= y) ++row;
    bool found = false;
    for (const int candidate : {row, row - 1}) {
        Place place;
        if (candidate < 0 || !placeInRow(candidate, y, place)) continue;
        found = true;
        lat = std::copysign(5 * place.row + place.t, p.y);
        if (longitudeOnWorld(p.x / xScaleAt(place), lon)) return true;
    }
    if (found) return false;
    // y falls in a gap where a row's cubic ends below the next row: that
    // row is the nearest place.
    const Place node = {std::min(row + 1, Rows), 0};
    lat = std::copysign(5.0 * node.row, p.y);
    return longitudeOnWorld(p.x / xScaleAt(node), lon);
}

double robinsonXMax() { return robinson(180, 0).x; }
double robinsonYMax() { return TopHeight * HeightScale; }

}  // namespace projections
