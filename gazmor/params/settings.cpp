// The settings file: every parameter read once when the main window is
// made, and written back only by Set Default, all keys in one write.
#include <cstdio>
#include <cstring>
#include <string>

#include "kernel/profile_batch.h"
#include "params/numtext.h"
#include "render/satview.h"
#include "ui/gazmor.h"

namespace {

constexpr const char* Section = "Gazmor";
constexpr const char* IniFile = "gazmor.ini";

// Indexed by layer, in the same order as DefaultColors and the sel, col and siz arrays. The names
// are part of the stored keys, so a renamed one no longer finds its saved values.
constexpr const char* LayerKeys[LayerCount] = {"Coast",   "Island", "Lake", "River",
                                               "Country", "State",  "Grid", "Border"};

struct Rgb {
    int r, g, b;
};
constexpr Rgb DefaultColors[LayerCount] = {{0, 128, 0}, {0, 128, 0}, {0, 0, 128},     {0, 0, 128},
                                           {128, 0, 0}, {128, 0, 0}, {160, 160, 164}, {0, 0, 0}};

// A key that is absent gives the default. The cast keeps the low 16 bits, so 65535 in the file is
// read as -1.
int16_t readint(const char* key, int defaultValue) {
    return static_cast<int16_t>(GetPrivateProfileInt(Section, key, defaultValue, IniFile));
}

// Taken as a reference to the array, so sizeof gives the field's size and a longer value is cut to
// fit.
void readtext(const char* key, const char* defaultText, NumberText& text) {
    GetPrivateProfileString(Section, key, defaultText, text, sizeof(NumberText), IniFile);
}

void writetext(const char* key, const NumberText& text) {
    // A text from a map file need not end within its field.
    char value[sizeof(NumberText) + 1] = {};
    // All of the field is copied; the extra zero byte in value ends it even when the field is
    // full.
    std::memcpy(value, text, sizeof(NumberText));
    WritePrivateProfileString(Section, key, value, IniFile);
}

void writeint(const char* key, long value) {
    char number[16];
    std::snprintf(number, sizeof number, "%ld", value);
    WritePrivateProfileString(Section, key, number, IniFile);
}

// keyof("col", 0, "R") gives "colCoastR" and keyof("siz", 6) gives "sizGrid".
std::string keyof(const char* prefix, int layer, const char* suffix = "") {
    return std::string(prefix) + LayerKeys[layer] + suffix;
}

}  // namespace

void TGazmorWindow::LoadSettings() {
    kernel::ProfileBatch batch(IniFile);  // the file looked at once for all the keys
    // The flags follow from the one stored number; a number that is none of the three projections
    // leaves all three at 0.
    MapOption = readint("MapOption", ProjEquirect);
    ParamBlockB.optEquirect = MapOption == ProjEquirect;
    ParamBlockB.optMercator = MapOption == ProjMercator;
    ParamBlockB.optSatellite = MapOption == ProjSatellite;

    readtext("SatLat", "0", ParamBlockB.SatLatText);
    // The view's number is parsed from the text just read, so the two agree from the start; of the
    // four, the altitude alone is not narrowed to 16 bits.
    SatView->latitude = static_cast<int16_t>(inttext(ParamBlockB.SatLatText));
    readtext("SatLon", "0", ParamBlockB.SatLonText);
    SatView->longitude = static_cast<int16_t>(inttext(ParamBlockB.SatLonText));
    readtext("SatAlt", "19323", ParamBlockB.SatAltText);
    SatView->altitude = inttext(ParamBlockB.SatAltText);
    readtext("SatRot", "0", ParamBlockB.SatRotText);
    SatView->rotation = static_cast<int16_t>(inttext(ParamBlockB.SatRotText));

    ShowDim = readint("isDim", 1);
    ParamBlockB.isDimCheck = ShowDim != 0;
    DimUnits = readint("DimUnits", UnitInches);
    ParamBlockB.optPixels = DimUnits == UnitPixels;
    ParamBlockB.optInches = DimUnits == UnitInches;
    ParamBlockB.optMm = DimUnits == UnitMm;

    for (int i = 0; i < LayerCount; ++i)
        ParamBlockA.sel()[i] = static_cast<WORD>(readint(keyof("sel", i).c_str(), 1));
    for (int i = 0; i < LayerCount; ++i) {
        // Each channel has a key and a default of its own: with only colCoastR=255 in the file,
        // Coast becomes 255, 128, 0.
        const int r = readint(keyof("col", i, "R").c_str(), DefaultColors[i].r);
        const int g = readint(keyof("col", i, "G").c_str(), DefaultColors[i].g);
        const int b = readint(keyof("col", i, "B").c_str(), DefaultColors[i].b);
        ParamBlockA.col()[i] = PackColor(r, g, b);
    }
    for (int i = 0; i < LayerCount; ++i)
        readtext(keyof("siz", i).c_str(), "1", ParamBlockA.siz()[i]);
    readtext("GridLat", "15", ParamBlockA.GridLatText);
    readtext("GridLon", "15", ParamBlockA.GridLonText);
    readtext("East", "180", ParamBlockA.EastText);
    readtext("West", "-180", ParamBlockA.WestText);
    readtext("North", "90", ParamBlockA.NorthText);
    readtext("South", "-90", ParamBlockA.SouthText);
    readtext("MapRes", "3", ParamBlockA.MapResText);
}

// Writes the same keys that LoadSettings reads. A key added to one must go into the other: read
// but not written it would not be stored by Set Default, written but not read it would have no
// effect.
void TGazmorWindow::SaveSettings() {
    // One write of the whole file, so that the settings on disk are always
    // those of one save.
    kernel::ProfileBatch batch(IniFile);
    writeint("MapOption", MapOption);
    writetext("SatLat", ParamBlockB.SatLatText);
    writetext("SatLon", ParamBlockB.SatLonText);
    writetext("SatAlt", ParamBlockB.SatAltText);
    writetext("SatRot", ParamBlockB.SatRotText);
    writeint("isDim", ShowDim);
    writeint("DimUnits", DimUnits);
    for (int i = 0; i < LayerCount; ++i) writeint(keyof("sel", i).c_str(), ParamBlockA.sel()[i]);
    for (int i = 0; i < LayerCount; ++i) {
        // The packed colour is split into the three keys that LoadSettings joins: the Grid default
        // goes out as 160, 160 and 164.
        const COLORREF c = ParamBlockA.col()[i];
        writeint(keyof("col", i, "R").c_str(), GetRValue(c));
        writeint(keyof("col", i, "G").c_str(), GetGValue(c));
        writeint(keyof("col", i, "B").c_str(), GetBValue(c));
    }
    for (int i = 0; i < LayerCount; ++i) writetext(keyof("siz", i).c_str(), ParamBlockA.siz()[i]);
    // The grid steps and the bounds go out as the texts they are, so their form is kept.
    writetext("GridLat", ParamBlockA.GridLatText);
    writetext("GridLon", ParamBlockA.GridLonText);
    writetext("East", ParamBlockA.EastText);
    writetext("West", ParamBlockA.WestText);
    writetext("North", ParamBlockA.NorthText);
    writetext("South", ParamBlockA.SouthText);
    writetext("MapRes", ParamBlockA.MapResText);
}
