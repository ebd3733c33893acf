#include "model/settings.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/profile_batch.h"
#include "model/numtext.h"
#include "win16/kernel.h"

namespace {

constexpr const char* Section = "Gazmor";
constexpr const char* IniFile = "gazmor.ini";

constexpr const char* LayerKeys[LayerCount] = {"Coast",   "Island", "Lake", "River",
                                               "Country", "State",  "Grid", "Border"};

struct Rgb {
    int r, g, b;
};
constexpr Rgb DefaultColors[LayerCount] = {{0, 128, 0}, {0, 128, 0}, {0, 0, 128},     {0, 0, 128},
                                           {128, 0, 0}, {128, 0, 0}, {160, 160, 164}, {0, 0, 0}};

// One key of the file and where its value lives. A text key holds one of
// the blocks' number texts as it stands; a number key a value of its own,
// read back through `put`. Load and save walk the same table, in the order
// of the file.
struct Setting {
    std::string key;
    int layer;                 // for the per-layer keys, else 0
    const char* defaultText;   // a text key's default; nullptr for a number key
    int defaultNumber;         // a number key's default
    NumberText& (*text)(TMapParams&, int layer);
    long (*get)(const TMapParams&, int layer);
    void (*put)(TMapParams&, int layer, int16_t value);
};

Setting textKey(std::string key, const char* fallback, NumberText& (*field)(TMapParams&, int),
                int layer = 0) {
    return {std::move(key), layer, fallback, 0, field, nullptr, nullptr};
}

Setting numberKey(std::string key, int fallback, long (*get)(const TMapParams&, int),
                  void (*put)(TMapParams&, int, int16_t), int layer = 0) {
    return {std::move(key), layer, nullptr, fallback, nullptr, get, put};
}

// A number text of one of the blocks.
template <NumberText ParamBlockA::* Field>
Setting textOfA(const char* key, const char* fallback) {
    return textKey(key, fallback,
                   [](TMapParams& p, int) -> NumberText& { return p.ParamBlockA.*Field; });
}
template <NumberText ParamBlockB::* Field>
Setting textOfB(const char* key, const char* fallback) {
    return textKey(key, fallback,
                   [](TMapParams& p, int) -> NumberText& { return p.ParamBlockB.*Field; });
}

// A whole value of the parameters.
template <int16_t TMapParams::* Field>
Setting numberOf(const char* key, int fallback) {
    return numberKey(
        key, fallback, [](const TMapParams& p, int) -> long { return p.*Field; },
        [](TMapParams& p, int, int16_t v) { p.*Field = v; });
}

// A colour component of a layer: 0 red, 8 green, 16 blue.
template <int Shift>
Setting colourKey(int layer, const char* suffix, int fallback) {
    return numberKey(
        std::string("col") + LayerKeys[layer] + suffix, fallback,
        [](const TMapParams& p, int i) -> long { return (p.ParamBlockA.col()[i] >> Shift) & 0xFF; },
        [](TMapParams& p, int i, int16_t v) {
            COLORREF& c = p.ParamBlockA.col()[i];
            c = (c & ~(COLORREF{0xFF} << Shift)) | (COLORREF(v & 0xFF) << Shift);
        },
        layer);
}

const std::vector<Setting>& settings() {
    using A = ::ParamBlockA;
    using B = ::ParamBlockB;
    static const std::vector<Setting> table = [] {
        std::vector<Setting> t = {
            numberOf<&TMapParams::MapOption>("MapOption", ProjEquirect),
            textOfB<&B::SatLatText>("SatLat", "0"),
            textOfB<&B::SatLonText>("SatLon", "0"),
            textOfB<&B::SatAltText>("SatAlt", "19323"),
            textOfB<&B::SatRotText>("SatRot", "0"),
            numberOf<&TMapParams::ShowDim>("isDim", 1),
            numberOf<&TMapParams::DimUnits>("DimUnits", UnitInches),
        };
        for (int i = 0; i < LayerCount; ++i)
            t.push_back(numberKey(
                std::string("sel") + LayerKeys[i], 1,
                [](const TMapParams& p, int l) -> long { return p.ParamBlockA.sel()[l]; },
                [](TMapParams& p, int l, int16_t v) {
                    p.ParamBlockA.sel()[l] = static_cast<WORD>(v);
                },
                i));
        for (int i = 0; i < LayerCount; ++i) {
            t.push_back(colourKey<0>(i, "R", DefaultColors[i].r));
            t.push_back(colourKey<8>(i, "G", DefaultColors[i].g));
            t.push_back(colourKey<16>(i, "B", DefaultColors[i].b));
        }
        for (int i = 0; i < LayerCount; ++i)
            t.push_back(textKey(
                std::string("siz") + LayerKeys[i], "1",
                [](TMapParams& p, int l) -> NumberText& { return p.ParamBlockA.siz()[l]; }, i));
        t.insert(t.end(), {textOfA<&A::GridLatText>("GridLat", "15"),
                           textOfA<&A::GridLonText>("GridLon", "15"),
                           textOfA<&A::EastText>("East", "180"),
                           textOfA<&A::WestText>("West", "-180"),
                           textOfA<&A::NorthText>("North", "90"),
                           textOfA<&A::SouthText>("South", "-90"),
                           textOfA<&A::MapResText>("MapRes", "3"),
                           // Beside the classic keys, after them.
                           numberOf<&TMapParams::KeepAspect>("KeepAspect", 0)});
        return t;
    }();
    return table;
}

// What the keys imply: the radio buttons of the chosen projection and
// units, the check boxes of the read-out and the proportions, and the
// satellite's position.
void derive(TMapParams& p) {
    ::ParamBlockB& b = p.ParamBlockB;
    b.optEquirect = p.MapOption == ProjEquirect;
    b.optMercator = p.MapOption == ProjMercator;
    b.optSatellite = p.MapOption == ProjSatellite;
    ::ParamBlockC& c = p.ParamBlockC;
    c.optEqualEarth = p.MapOption == ProjEqualEarth;
    c.optRobinson = p.MapOption == ProjRobinson;
    c.optWinkelTripel = p.MapOption == ProjWinkelTripel;
    c.optMollweide = p.MapOption == ProjMollweide;
    c.isKeepAspect = p.KeepAspect != 0;
    b.isDimCheck = p.ShowDim != 0;
    b.optPixels = p.DimUnits == UnitPixels;
    b.optInches = p.DimUnits == UnitInches;
    b.optMm = p.DimUnits == UnitMm;
    p.Sat.latitude = static_cast<int16_t>(inttext(b.SatLatText));
    p.Sat.longitude = static_cast<int16_t>(inttext(b.SatLonText));
    p.Sat.altitude = inttext(b.SatAltText);
    p.Sat.rotation = static_cast<int16_t>(inttext(b.SatRotText));
}

}  // namespace

void LoadSettings(TMapParams& p) {
    kernel::ProfileBatch batch(IniFile);  // the file looked at once for all the keys
    for (const Setting& s : settings()) {
        const char* key = s.key.c_str();
        if (s.defaultText) {
            GetPrivateProfileString(Section, key, s.defaultText, s.text(p, s.layer),
                                    sizeof(NumberText), IniFile);
        } else {
            s.put(p, s.layer,
                  static_cast<int16_t>(GetPrivateProfileInt(Section, key, s.defaultNumber, IniFile)));
        }
    }
    derive(p);
}

void SaveSettings(const TMapParams& p) {
    // One write of the whole file, so that the settings on disk are always
    // those of one save.
    kernel::ProfileBatch batch(IniFile);
    TMapParams copy = p;  // the text accessors take the record to write through
    for (const Setting& s : settings()) {
        char value[16];
        if (s.defaultText) {
            // A text from a map file need not end within its field.
            std::memcpy(value, s.text(copy, s.layer), sizeof(NumberText));
            value[sizeof(NumberText)] = '\0';
        } else {
            std::snprintf(value, sizeof value, "%ld", s.get(p, s.layer));
        }
        WritePrivateProfileString(Section, s.key.c_str(), value, IniFile);
    }
}
