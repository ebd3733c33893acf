// The parameter texts turned into drawing values, limited and written back.
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "model/convert.h"
#include "model/numtext.h"
#include "model/settings.h"
#include "tests/support/case_name.h"
#include "tests/support/scratch_dir.h"

namespace {

// Parameters as a start without a settings file reads them.
class GetDlgPltTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory is static, so it is made by the first test and shared by the later ones.
        // The variable must point to it before LoadSettings runs; otherwise a gazmor.ini of the
        // user could be read, and the tests count on the defaults, such as widths of "1" and
        // bounds of -180, 90, 180 and -90.
        static const testsupport::ScratchDir noSettings;
        setenv("XDG_CONFIG_HOME", noSettings.path().c_str(), 1);
        LoadSettings(params);
    }
    static void put(NumberText& text, const char* s) {
        // Clearing all 8 bytes and copying at most 7 leaves a NUL at the end whatever the length
        // of s. A longer text is cut silently: "-9999999" arrives in the field as "-999999".
        std::memset(text, 0, sizeof text);
        std::strncpy(text, s, sizeof text - 1);
    }
    void bounds(const char* west, const char* north, const char* east, const char* south) {
        put(params.ParamBlockA.WestText, west);
        put(params.ParamBlockA.NorthText, north);
        put(params.ParamBlockA.EastText, east);
        put(params.ParamBlockA.SouthText, south);
    }
    // Reads the fields as C strings, so each must already hold its NUL. The order west, north,
    // east, south is that of bounds() and of the expected texts in BoundsCase.
    std::string texts() const {
        const ParamBlockA& a = params.ParamBlockA;
        return std::string(a.WestText) + " " + a.NorthText + " " + a.EastText + " " + a.SouthText;
    }
    // Sets the button words rather than MapOption, because GetDlgPlt derives MapOption from the
    // buttons. Only options 0 to 2 can be chosen here; the buttons in ParamBlockC keep the zeros
    // that loading the default projection gave them.
    void projection(int option) {
        params.ParamBlockB.optEquirect = option == 0;
        params.ParamBlockB.optMercator = option == 1;
        params.ParamBlockB.optSatellite = option == 2;
    }
    TMapParams params;
};

// Texts without digits count as 0 and are raised to 1 like "0" and "-3", while "2.7" stops at the
// point and gives 2. "40000" becomes 1 because a width has 16 bits: 40000 - 65536 = -25536, which
// is below 1. The corrected width must also appear in the text.
TEST_F(GetDlgPltTest, WidthsAreWholeAndAtLeastOne) {
    const char* texts[LayerCount] = {"0", "-3", "1", "abc", "", "2.7", " 03", "40000"};
    const int16_t widths[LayerCount] = {1, 1, 1, 1, 1, 2, 3, 1};
    const char* back[LayerCount] = {"1", "1", "1", "1", "1", "2", "3", "1"};
    for (int i = 0; i < LayerCount; ++i) put(params.ParamBlockA.siz()[i], texts[i]);
    GetDlgPlt(params);
    for (int i = 0; i < LayerCount; ++i) {
        EXPECT_EQ(params.Layers[i].Width, widths[i]) << i;
        EXPECT_STREQ(params.ParamBlockA.siz()[i], back[i]) << i;
    }
}

TEST_F(GetDlgPltTest, SelectionColourGridAndDetail) {
    params.ParamBlockA.selLake = 2;  // only 1 counts as selected
    params.ParamBlockA.colRiver = RGB(1, 2, 3);
    put(params.ParamBlockA.GridLatText, "0");
    put(params.ParamBlockA.GridLonText, "45x");
    struct {
        const char* text;
        int16_t rank;
    } detail[] = {{"9", 5}, {"0", 1}, {"-2", 1}, {"3", 3}, {"5", 5}};
    // The rank is held between 1 and 5, and the text is rewritten to match. The grid texts are
    // corrected by the first pass already, so the later passes also show that a corrected text
    // stays as it is.
    for (const auto& d : detail) {
        put(params.ParamBlockA.MapResText, d.text);
        GetDlgPlt(params);
        EXPECT_EQ(params.MinRank, d.rank) << d.text;
        EXPECT_EQ(std::to_string(d.rank), params.ParamBlockA.MapResText);
    }
    EXPECT_EQ(params.Layers[LayerLake].Show, 0);
    EXPECT_EQ(params.Layers[LayerCoast].Show, 1);
    EXPECT_EQ(params.Layers[LayerRiver].Color, RGB(1, 2, 3));
    EXPECT_EQ(params.GridLatStep, 1);
    EXPECT_EQ(params.GridLonStep, 45);
    EXPECT_STREQ(params.ParamBlockA.GridLatText, "1");
    EXPECT_STREQ(params.ParamBlockA.GridLonText, "45");
}

// Latitude and longitude are narrowed to 16 bits before they are limited. So "65536" gives
// latitude 0, and "40000" becomes -25536 and ends at -90 instead of 90. The altitude keeps its 32
// bits, which lets 1234567 through, and is raised to at least 1.
TEST_F(GetDlgPltTest, SatelliteValuesAreLimited) {
    struct Case {
        const char *lat, *lon, *alt;
        int16_t latitude, longitude;
        int32_t altitude;
        const char *latText, *lonText, *altText;
        // clang-format off
    } cases[] = {
        {"95", "200", "0", 90, 180, 1, "90", "180", "1"},
        {"-100", "-181", "-5", -90, -180, 1, "-90", "-180", "1"},
        {"65536", "12", "1234567", 0, 12, 1234567, "0", "12", "1234567"},
        {"40000", "x", "19323", -90, 0, 19323, "-90", "0", "19323"},
    };
    // clang-format on
    for (const auto& c : cases) {
        put(params.ParamBlockB.SatLatText, c.lat);
        put(params.ParamBlockB.SatLonText, c.lon);
        put(params.ParamBlockB.SatAltText, c.alt);
        GetDlgPlt(params);
        EXPECT_EQ(params.Sat.latitude, c.latitude) << c.lat;
        EXPECT_EQ(params.Sat.longitude, c.longitude) << c.lon;
        EXPECT_EQ(params.Sat.altitude, c.altitude) << c.alt;
        EXPECT_STREQ(params.ParamBlockB.SatLatText, c.latText);
        EXPECT_STREQ(params.ParamBlockB.SatLonText, c.lonText);
        EXPECT_STREQ(params.ParamBlockB.SatAltText, c.altText);
    }
}

TEST_F(GetDlgPltTest, AltitudeWithoutNulIsLimitedAndItsNeighbourKept) {
    // Copied directly because put() would cut the text to seven digits and add a NUL. SatRotText
    // begins right behind this field, so a parse running past the eighth byte would take in its
    // "45", and a text of eight digits with its NUL would overwrite its first byte. The value is
    // limited along with the text, so the two agree.
    std::memcpy(params.ParamBlockB.SatAltText, "12345678", 8);  // from a damaged map file
    put(params.ParamBlockB.SatRotText, "45");
    GetDlgPlt(params);
    EXPECT_EQ(params.Sat.altitude, 9999999);
    EXPECT_STREQ(params.ParamBlockB.SatAltText, "9999999");
    EXPECT_STREQ(params.ParamBlockB.SatRotText, "45");
}

// The results equal r - 360 * ((r - 180) / 360) in 16 bits, with division truncating towards zero.
// For 1000, 820 / 360 is 2, leaving 280; for -180, -360 / 360 is -1, giving 180. For -32768, r -
// 180 wraps to 32588, the quotient is 90, and -32768 - 32400 wraps to 368. Results thus run from
// -179 to 360 except where the subtraction wraps.
TEST_F(GetDlgPltTest, RotationIn16BitArithmetic) {
    const struct {
        const char* text;
        int16_t rotation;
    } cases[] = {{"0", 0},      {"180", 180}, {"-179", -179}, {"-180", 180},  {"-181", 179},
                 {"-200", 160}, {"-360", 0},  {"-540", 180},  {"200", 200},   {"360", 360},
                 {"540", 180},  {"720", 360}, {"1000", 280},  {"-32768", 368}};
    for (const auto& c : cases) {
        put(params.ParamBlockB.SatRotText, c.text);
        GetDlgPlt(params);
        EXPECT_EQ(params.Sat.rotation, c.rotation) << c.text;
        EXPECT_EQ(std::to_string(c.rotation), params.ParamBlockB.SatRotText);
    }
}

TEST_F(GetDlgPltTest, ProjectionAndUnitsByPreference) {
    const struct {
        WORD equi, merc, sat;
        int16_t option;
    } projections[] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 1}, {0, 0, 1, 2}, {0, 1, 1, 1}};
    // With no button set the projection is equirectangular, and when Mercator and satellite are
    // both set Mercator wins.
    for (const auto& p : projections) {
        params.ParamBlockB.optEquirect = p.equi;
        params.ParamBlockB.optMercator = p.merc;
        params.ParamBlockB.optSatellite = p.sat;
        GetDlgPlt(params);
        EXPECT_EQ(params.MapOption, p.option);
    }
    const struct {
        WORD px, in, mm;
        int16_t units;
    } units[] = {{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 2}, {0, 0, 1, 3}, {0, 1, 1, 2}};
    // No button set means pixels, and inches win over millimetres when both are set.
    for (const auto& u : units) {
        params.ParamBlockB.optPixels = u.px;
        params.ParamBlockB.optInches = u.in;
        params.ParamBlockB.optMm = u.mm;
        GetDlgPlt(params);
        EXPECT_EQ(params.DimUnits, u.units);
    }
    // As with the layer selections, only the value 1 counts as checked, so 2 turns the read-out
    // off.
    params.ParamBlockB.isDimCheck = 2;
    GetDlgPlt(params);
    EXPECT_EQ(params.ShowDim, 0);
}

struct BoundsCase {
    const char* name;
    int option;
    const char *west, *north, *east, *south;
    const char* once;   // the texts after one derivation
    const char* twice;  // and after the next
};

// Takes SetUp and the helpers from GetDlgPltTest, so each case starts from freshly loaded
// defaults.
class BoundsTest : public GetDlgPltTest, public ::testing::WithParamInterface<BoundsCase> {};

// Exchange comes before limiting: a west of 200 with an east of 300 is in order and stays so,
// though the east is then cut to 180. When a pair is exchanged, the smaller value loses its
// fraction towards zero, so 5.75 becomes 5.00 and -5.5 becomes -5.00.
TEST_P(BoundsTest, LimitedOrderedAndWidened) {
    const BoundsCase& c = GetParam();
    projection(c.option);
    bounds(c.west, c.north, c.east, c.south);
    GetDlgPlt(params);
    EXPECT_EQ(texts(), c.once);
    // The small tolerance absorbs the rounding of binary fractions; a pair such as 179.4 and 180.4
    // need not differ by exactly 1.
    EXPECT_GE(params.Lim.east - params.Lim.west, 1 - 1e-9);
    EXPECT_GE(params.Lim.north - params.Lim.south, 1 - 1e-9);
    // The second run starts from the two-decimal texts the first one wrote, so it can give other
    // bounds when widening has pushed a value past its limit.
    GetDlgPlt(params);
    EXPECT_EQ(texts(), c.twice);
}

// A span under one degree is replaced by its middle plus and minus 0.5. For 200 and 300 the east
// is cut to 180, the middle is 190 and the texts become 189.50 and 190.50. The next run cuts
// 190.50 to 180 again, so the middle is 184.75 and the pair 184.25 and 185.25. Only the east is
// cut at 180 and only the west at -180, which is why pairs lying wholly outside approach the limit
// step by step.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundsTest,
    ::testing::Values(BoundsCase{"Defaults", 0, "-180", "90", "180", "-90",
                                 "-180.00 90.00 180.00 -90.00", "-180.00 90.00 180.00 -90.00"},
                      BoundsCase{"MercatorCap", 1, "-180", "90", "180", "-90",
                                 "-180.00 85.00 180.00 -85.00", "-180.00 85.00 180.00 -85.00"},
                      BoundsCase{"SatelliteIgnoresBounds", 2, "10", "20", "30", "5",
                                 "-180.00 90.00 180.00 -90.00", "-180.00 90.00 180.00 -90.00"},
                      BoundsCase{"Exchanged", 0, "30", "0", "10", "-10", "10.00 0.00 30.00 -10.00",
                                 "10.00 0.00 30.00 -10.00"},
                      BoundsCase{"ExchangedWestIsTruncated", 0, "10.5", "1", "5.75", "-5.5",
                                 "5.00 1.00 10.50 -5.50", "5.00 1.00 10.50 -5.50"},
                      BoundsCase{"SouthNorthExchanged", 0, "0", "-5.5", "10", "20",
                                 "0.00 20.00 10.00 -5.00", "0.00 20.00 10.00 -5.00"},
                      BoundsCase{"Widened", 0, "20", "45", "20", "45", "19.50 45.50 20.50 44.50",
                                 "19.50 45.50 20.50 44.50"},
                      BoundsCase{"DriftAtTheDateline", 0, "179.8", "10", "180", "0",
                                 "179.40 10.00 180.40 0.00", "179.20 10.00 180.20 0.00"},
                      BoundsCase{"EastLimitedWestNot", 0, "200", "10", "300", "0",
                                 "189.50 10.00 190.50 0.00", "184.25 10.00 185.25 0.00"},
                      BoundsCase{"Unusable", 0, "abc", "", "x", "-", "-0.50 0.50 0.50 -0.50",
                                 "-0.50 0.50 0.50 -0.50"},
                      BoundsCase{"FarOutside", 0, "1e6", "1e6", "-1e6", "-1e6",
                                 "-180.00 90.00 180.00 -90.00", "-180.00 90.00 180.00 -90.00"},
                      // Far outside, but every result of the check fits its text.
                      BoundsCase{"FarWestOfTheLimit", 0, "-2000", "10", "-1500", "0",
                                 "-840.50 10.00 -839.50 0.00", "-510.25 10.00 -509.25 0.00"},
                      BoundsCase{"FarEastOfTheLimit", 0, "1e6", "90", "1e6", "-90",
                                 "5089.49 90.00 5090.49 -90.00", "2634.24 90.00 2635.24 -90.00"}),
    testsupport::CaseName());

TEST_F(GetDlgPltTest, RepeatedRunsMoveTheDatelinePairTowardsTheLimit) {
    bounds("179.8", "10", "180", "0");
    const char* west[] = {"179.40", "179.20", "179.10"};
    const char* east[] = {"180.40", "180.20", "180.10"};
    // Each run cuts the east to 180 and widens around the new middle, which halves the excess:
    // 180.40, 180.20, 180.10. The second run takes 179.40 and 180, whose middle 179.70 gives
    // 179.20 and 180.20.
    for (int run = 0; run < 3; ++run) {
        GetDlgPlt(params);
        EXPECT_STREQ(params.ParamBlockA.WestText, west[run]) << run;
        EXPECT_STREQ(params.ParamBlockA.EastText, east[run]) << run;
    }
}

TEST_F(GetDlgPltTest, HugeBoundsKeepSevenCharactersAndAWholeDegree) {
    const char* cases[][2] = {{"9999999", "9999999"},
                              {"-9999999", "-9999999"},
                              {"1e300", "1e300"},
                              {"9999999", "-9999999"}};
    for (const auto& c : cases) {
        // Covers the seven texts from GridLatText to MapResText, which fill the block to its end.
        // Each is set again below, so nothing from the preceding case is left in them.
        std::memset(&params.ParamBlockA.GridLatText, 'x', 8 * 7);
        bounds(c[0], "90", c[1], "-90");
        put(params.ParamBlockA.MapResText, "3");
        put(params.ParamBlockA.GridLatText, "15");
        put(params.ParamBlockA.GridLonText, "15");
        GetDlgPlt(params);
        for (const NumberText* t : {&params.ParamBlockA.WestText, &params.ParamBlockA.EastText}) {
            EXPECT_LE(std::strlen(*t), 7u) << c[0] << " " << c[1];
        }
        // Limiting the texts must not collapse the span: two equal huge bounds still have to end
        // up a degree apart.
        EXPECT_GE(params.Lim.east - params.Lim.west, 1 - 1e-9) << c[0] << " " << c[1];
        EXPECT_STREQ(params.ParamBlockA.NorthText, "90.00");
        EXPECT_STREQ(params.ParamBlockA.MapResText, "3");
    }
}

}  // namespace
