// Loading the parameters from gazmor.ini and writing them back.
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/convert.h"
#include "model/settings.h"
#include "tests/support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// Each test starts without a settings file and with `params` holding what LoadSettings gives then.
// A test puts lines into the file with write() and reads them into a separate object with load(),
// so values in `params` cannot pass for values read from the file.
class SettingsTest : public ::testing::Test {
protected:
    // One settings directory for the whole program, as the system looks
    // it up once.
    static fs::path config() {
        static const testsupport::ScratchDir dir;
        return dir.path();
    }
    fs::path ini() const { return config() / "gazmor/gazmor.ini"; }
    void SetUp() override {
        // The 1 replaces a value already in the environment; this must come before LoadSettings,
        // or the user's own directory could be used.
        setenv("XDG_CONFIG_HOME", config().c_str(), 1);
        fs::remove(ini());
        LoadSettings(params);
    }
    void TearDown() override { fs::remove(ini()); }
    void write(const std::string& lines) {
        fs::create_directories(ini().parent_path());
        // The temporary stream closes at the end of the statement, so the lines are in the file
        // before a test loads it; a second call replaces them.
        std::ofstream(ini()) << "[Gazmor]\n" << lines;
    }
    // The parameters as a start reads them.
    std::unique_ptr<TMapParams> load() {
        auto p = std::make_unique<TMapParams>();
        LoadSettings(*p);
        return p;
    }

    TMapParams params;
};

TEST_F(SettingsTest, DefaultsWithoutAFile) {
    auto w = load();
    const ParamBlockA& a = w->ParamBlockA;
    const ParamBlockB& b = w->ParamBlockB;
    EXPECT_EQ(w->MapOption, 0);
    EXPECT_EQ(b.optEquirect, 1);
    EXPECT_EQ(b.optMercator, 0);
    EXPECT_EQ(b.optSatellite, 0);
    EXPECT_STREQ(b.SatLatText, "0");
    EXPECT_STREQ(b.SatLonText, "0");
    EXPECT_STREQ(b.SatAltText, "19323");
    EXPECT_STREQ(b.SatRotText, "0");
    EXPECT_EQ(w->Sat.altitude, 19323);
    EXPECT_EQ(w->ShowDim, 1);
    EXPECT_EQ(b.isDimCheck, 1);
    EXPECT_EQ(w->DimUnits, 2);
    EXPECT_EQ(b.optPixels, 0);
    EXPECT_EQ(b.optInches, 1);
    EXPECT_EQ(b.optMm, 0);
    const COLORREF colors[LayerCount] = {RGB(0, 128, 0),     RGB(0, 128, 0), RGB(0, 0, 128),
                                         RGB(0, 0, 128),     RGB(128, 0, 0), RGB(128, 0, 0),
                                         RGB(160, 160, 164), RGB(0, 0, 0)};
    // Index i picks the same layer in all three views: at 6, the grid, the colour is RGB(160, 160,
    // 164).
    for (int i = 0; i < LayerCount; ++i) {
        EXPECT_EQ(w->ParamBlockA.sel()[i], 1) << i;
        EXPECT_EQ(w->ParamBlockA.col()[i], colors[i]) << i;
        EXPECT_STREQ(w->ParamBlockA.siz()[i], "1") << i;
    }
    EXPECT_STREQ(a.GridLatText, "15");
    EXPECT_STREQ(a.GridLonText, "15");
    EXPECT_STREQ(a.EastText, "180");
    EXPECT_STREQ(a.WestText, "-180");
    EXPECT_STREQ(a.NorthText, "90");
    EXPECT_STREQ(a.SouthText, "-90");
    EXPECT_STREQ(a.MapResText, "3");
}

TEST_F(SettingsTest, ValuesAreTakenAsReadWithoutChecks) {
    write(
        "MapOption=9\nSatLat=95\nSatLon=40000\nSatAlt=12345678\nSatRot=-540\nisDim=5\n"
        "DimUnits=7\nselLake=2\ncolCoastR=300\ncolCoastG=1\ncolCoastB=256\nsizRiver=abc\n"
        "West=-17.5\n");
    auto w = load();
    EXPECT_EQ(w->MapOption, 9);
    // A zero sum shows that 9 matches none of the three projections and sets no flag, instead of
    // falling back to optEquirect.
    EXPECT_EQ(w->ParamBlockB.optEquirect + w->ParamBlockB.optMercator + w->ParamBlockB.optSatellite,
              0);
    EXPECT_STREQ(w->ParamBlockB.SatAltText, "1234567");  // cut to 7 characters
    EXPECT_EQ(w->Sat.latitude, 95);
    // The longitude wraps to 16 signed bits: 40000 - 65536 = -25536.
    EXPECT_EQ(w->Sat.longitude, -25536);
    EXPECT_EQ(w->Sat.altitude, 1234567);
    EXPECT_EQ(w->Sat.rotation, -540);
    EXPECT_EQ(w->ShowDim, 5);
    EXPECT_EQ(w->ParamBlockB.isDimCheck, 1);
    EXPECT_EQ(w->DimUnits, 7);
    EXPECT_EQ(w->ParamBlockB.optPixels + w->ParamBlockB.optInches + w->ParamBlockB.optMm, 0);
    EXPECT_EQ(w->ParamBlockA.selLake, 2);
    // Each colour part keeps its low eight bits: 300 - 256 = 44, and 256 becomes 0.
    EXPECT_EQ(w->ParamBlockA.colCoast, RGB(44, 1, 0));
    EXPECT_STREQ(w->ParamBlockA.sizRiver, "abc");
    EXPECT_STREQ(w->ParamBlockA.WestText, "-17.5");
}

TEST_F(SettingsTest, FirstDerivationSettlesTheReadValues) {
    write("isDim=5\nDimUnits=7\nMapOption=9\n");
    // SetUp loaded `params` before the file was written, so it has to be loaded again.
    LoadSettings(params);
    GetDlgPlt(params);
    // The load leaves isDimCheck at 1 and no unit or projection flag set; the derivation then
    // turns ShowDim 5 into 1, DimUnits 7 into 1 and MapOption 9 into 0.
    EXPECT_EQ(params.ShowDim, 1);
    EXPECT_EQ(params.DimUnits, 1);
    EXPECT_EQ(params.MapOption, 0);
    SaveSettings(params);
    std::ifstream in(ini());
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The newline belongs to the search text, so that isDim=10 would not match.
    EXPECT_NE(text.find("isDim=1\n"), std::string::npos);
    EXPECT_NE(text.find("DimUnits=1\n"), std::string::npos);
}

TEST_F(SettingsTest, SetDefaultWritesEveryKeyInOrder) {
    std::strcpy(params.ParamBlockA.sizCoast, "abc");
    // Three different parts would show a swap of red, green and blue.
    params.ParamBlockA.colGrid = RGB(1, 2, 3);
    params.ParamBlockA.selState = 0;
    std::strcpy(params.ParamBlockB.SatAltText, "500");
    params.MapOption = 2;
    SaveSettings(params);

    std::ifstream in(ini());
    std::vector<std::string> keys;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '[') continue;
        keys.push_back(line);
    }
    std::vector<std::string> expected = {"MapOption=2",
                                         "SatLat=0",
                                         "SatLon=0",
                                         "SatAlt=500",
                                         "SatRot=0",
                                         "isDim=" + std::to_string(params.ShowDim),
                                         "DimUnits=" + std::to_string(params.DimUnits)};
    // The order has to follow the layer indices, since names[i] is paired with col()[i] and i is
    // compared with LayerState and LayerCoast.
    const char* names[LayerCount] = {"Coast",   "Island", "Lake", "River",
                                     "Country", "State",  "Grid", "Border"};
    for (int i = 0; i < LayerCount; ++i)
        expected.push_back(std::string("sel") + names[i] + (i == LayerState ? "=0" : "=1"));
    for (int i = 0; i < LayerCount; ++i) {
        const COLORREF c = params.ParamBlockA.col()[i];
        // to_string takes the byte as a number, so 160 gives "160".
        for (auto [suffix, v] :
             {std::pair{"R", GetRValue(c)}, {"G", GetGValue(c)}, {"B", GetBValue(c)}})
            expected.push_back(std::string("col") + names[i] + suffix + "=" + std::to_string(v));
    }
    for (int i = 0; i < LayerCount; ++i)
        expected.push_back(std::string("siz") + names[i] + (i == LayerCoast ? "=abc" : "=1"));
    for (const char* k :
         {"GridLat=15", "GridLon=15", "East=180", "West=-180", "North=90", "South=-90", "MapRes=3"})
        expected.push_back(k);
    expected.push_back("KeepAspect=0");
    EXPECT_EQ(keys, expected);
    // 7 view and dimension keys, 8 sel, 24 col (8 layers by 3 parts), 8 siz, 7 grid, edge and
    // resolution keys and KeepAspect: 7 + 8 + 24 + 8 + 7 + 1 = 55.
    EXPECT_EQ(expected.size(), 55u);

    // The next start reads the same blocks back.
    auto w = load();
    // The comparison covers whole buffers, so the bytes behind the end of each text have to match
    // too.
    EXPECT_EQ(std::memcmp(&w->ParamBlockA, &params.ParamBlockA, sizeof(ParamBlockA)), 0);
    EXPECT_EQ(w->MapOption, 2);
    EXPECT_EQ(w->ParamBlockB.optSatellite, 1);
}

}  // namespace
