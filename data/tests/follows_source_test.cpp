// The built lines follow the source: at every detail level, no stretch of
// any line leaves the source's lines by more than that level's tolerance,
// so no two points are joined across what the source draws between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/point_record.h"
#include "data/builder/gshhg_reader.h"
#include "data/builder/rank.h"
#include "data/tests/segment_index.h"

namespace gzmdata {
namespace {

using gzmdata_test::kRadiansPerMinute;
using gzmdata_test::Point;
// Rounding to whole minutes moves each end of a stretch by up to 0.71'.
constexpr double kRounding = 1.0;

// The source's segments.
class SourceLines {
public:
    void add(const std::vector<GridPiece>& pieces, const GridScale& scale) {
        for (const GridPiece& piece : pieces) {
            for (size_t i = 1; i < piece.points.size(); ++i) {
                Point a = toMinutes(piece.points[i - 1], scale),
                      b = toMinutes(piece.points[i], scale);
                if (std::min(a.lon, b.lon) >= 10800)
                    a.lon -= 21600, b.lon -= 21600;  // west of 180, not east
                segments_.add(a, b);
            }
        }
    }

    // Whether some source segment passes within REACH minutes of p, also
    // across the 180-degree meridian.
    bool near(const Point& p, double reach) const {
        return segments_.near(p, reach) ||
               (p.lon > 0 && segments_.near({p.lat, p.lon - 21600}, reach)) ||
               (p.lon < 0 && segments_.near({p.lat, p.lon + 21600}, reach));
    }

private:
    // Longitude east from 0 to 360 degrees, in minutes.
    static Point toMinutes(const GridPoint& q, const GridScale& scale) {
        return {double(q.y) * scale.binMinutes / 65535.0 - 5400,
                double(q.x) * scale.binMinutes / 65535.0};
    }

    gzmdata_test::SegmentIndex segments_;
};

std::vector<common::PointRecord> recordsOf(const std::string& path) {
    std::vector<common::PointRecord> out;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return out;
    common::PointRecord r;
    while (common::readPointRecord(f, r)) out.push_back(r);
    std::fclose(f);
    return out;
}

// The stretches of FILE at LEVEL that leave SOURCE by more than the level's
// tolerance, described for the failure message.
// A lake point that lies on 70N is moved a minute off it, to the side the
// outline comes from, where the outline is not cut there: it and the
// stretches to and from it may lie a minute farther off.
std::vector<std::string> strays(const std::string& file, int level, const SourceLines& source,
                                bool cutAtSeventy) {
    const double tolerance = (level == 1 ? 0 : kLevelThresholds[size_t(level - 2)]) + kRounding;
    std::vector<std::string> out;
    auto strayAt = [&](const Point& p) {
        const bool moved = cutAtSeventy && std::abs(p.lat - 4200) < 2;
        return !source.near(p, tolerance + (moved ? 1 : 0));
    };
    bool have = false;
    Point last{};
    for (const common::PointRecord& r : recordsOf(file)) {
        if (r.Code < level) continue;
        const Point p{double(r.Lat), double(r.Lon)};
        if (have && !common::startsLine(r.Code)) {
            // Samples a minute apart along the stretch: a miss between them
            // would come within half a minute of one.
            const double scale = std::cos((p.lat + last.lat) / 2 * kRadiansPerMinute);
            const double length = std::hypot((p.lon - last.lon) * scale, p.lat - last.lat);
            const int steps = int(std::ceil(length));
            for (int i = 1; i < steps; ++i) {
                const double t = double(i) / steps;
                const Point q{last.lat + t * (p.lat - last.lat), last.lon + t * (p.lon - last.lon)};
                if (strayAt(q)) {
                    char text[160];
                    std::snprintf(text, sizeof text, "(%.2f, %.2f) to (%.2f, %.2f)", last.lon / 60,
                                  last.lat / 60, p.lon / 60, p.lat / 60);
                    out.push_back(text);
                    break;
                }
            }
        }
        if (strayAt(p))
            out.push_back("point (" + std::to_string(p.lon / 60) + ", " +
                          std::to_string(p.lat / 60) + ")");
        last = p;
        have = true;
    }
    return out;
}

TEST(GzmdataBuiltFiles, FollowTheSourceLinesAtEveryLevel) {
    const std::string dir = GZMDATA_SOURCE, res = GZMDATA_RESOLUTION;
    const ShoreData shore = readShoreline(dir + "/binned_GSHHS_" + res + ".nc");
    const LineData rivers = readLines(dir + "/binned_river_" + res + ".nc");
    const LineData borders = readLines(dir + "/binned_border_" + res + ".nc");
    SourceLines shoreLines, riverLines, borderLines;
    shoreLines.add(shore.pieces, shore.scale);
    riverLines.add(rivers.pieces, rivers.scale);
    riverLines.add(shore.pieces, shore.scale);  // the rivers drawn with two banks
    borderLines.add(borders.pieces, borders.scale);
    // clang-format off
    const std::pair<const char*, const SourceLines*> files[] = {
        {"coast.pnt", &shoreLines},   {"island.pnt", &shoreLines},   {"lake.pnt", &shoreLines},
        {"river.pnt", &riverLines},   {"country.pnt", &borderLines}, {"state.pnt", &borderLines},
    };
    // clang-format on
    for (const auto& [name, source] : files) {
        for (int level = 1; level <= 5; ++level) {
            const bool cut = std::string(name) == "lake.pnt" || std::string(name) == "island.pnt";
            const auto found =
                strays(std::string(GZMDATA_DIR) + "/pnt/" + name, level, *source, cut);
            EXPECT_TRUE(found.empty())
                << name << " at level " << level << ": " << found.size()
                << " stretches leave the source, the first " << found.front();
        }
    }
}

}  // namespace
}  // namespace gzmdata
