/*
 * Carries a printer's settings between profile keys, PrinterSettings and the DEVMODE record.
 * loadSettings and saveSettings build the section name with the same helper and fall back to
 * win.ini when the profile is null, so one finds what the other wrote. applyDevMode and
 * makeDevMode look papers up in the paper table to go between media names and paper codes.
 */
#include "print/settings.h"

#include <algorithm>
#include <cstring>

#include "kernel/profile_batch.h"
#include "print/paper.h"
#include "win16/kernel.h"

namespace print {

namespace {

constexpr const char* kSystemProfile = "win.ini";

std::string sectionOf(const std::string& device, const std::string& port) {
    return device + "," + port;
}

// A missing key and one stored empty both come back as an empty string, which loadSettings takes
// as not stored. The buffer holds 1023 characters and the terminator, so a longer value arrives
// cut.
std::string readKey(const std::string& section, const char* key, const char* profile) {
    char value[1024];
    GetPrivateProfileString(section.c_str(), key, "", value, sizeof value,
                            profile ? profile : kSystemProfile);
    return value;
}

}  // namespace

PrinterSettings loadSettings(const std::string& device, const std::string& port,
                             const char* profile, PrinterSettings defaults) {
    const std::string section = sectionOf(device, port);
    PrinterSettings s = std::move(defaults);
    if (std::string media = readKey(section, "Media", profile); !media.empty()) s.media = media;
    const std::string orientation = readKey(section, "Orientation", profile);
    // The match is exact: "landscape", or no value at all, keeps the orientation of the defaults.
    if (orientation == "Landscape") s.orientation = DMORIENT_LANDSCAPE;
    if (orientation == "Portrait") s.orientation = DMORIENT_PORTRAIT;
    if (std::string file = readKey(section, "File", profile); !file.empty()) s.file = file;
    return s;
}

bool saveSettings(const std::string& device, const std::string& port, const char* profile,
                  const PrinterSettings& settings, const std::string& defaultPrinter) {
    const std::string section = sectionOf(device, port);
    const char* file = profile ? profile : kSystemProfile;
    const char* orientation = settings.orientation == DMORIENT_LANDSCAPE ? "Landscape" : "Portrait";
    kernel::ProfileBatch batch(file);
    if (!defaultPrinter.empty())
        WritePrivateProfileString("windows", "device", defaultPrinter.c_str(), file);
    WritePrivateProfileString(section.c_str(), "Media", settings.media.c_str(), file);
    WritePrivateProfileString(section.c_str(), "Orientation", orientation, file);
    // An empty name leaves the key alone, so a File stored earlier stays and loadSettings still
    // returns it.
    if (!settings.file.empty())
        WritePrivateProfileString(section.c_str(), "File", settings.file.c_str(), file);
    return batch.commit(kernel::ProfileBatch::OnFailure::KeepForRun);
}

std::string profileLocation(const char* profile) {
    const std::string file = profile ? profile : kSystemProfile;
    if (file.find('/') != std::string::npos) return file;
    char dir[1024] = "";
    if (GetWindowsDirectory(dir, sizeof dir) >= sizeof dir) return file;
    return std::string(dir) + "/" + file;
}

void applyDevMode(const DEVMODE& mode, PrinterSettings& settings) {
    if (mode.dmFields & DM_PAPERSIZE) {
        if (auto paper = paperByCode(mode.dmPaperSize)) settings.media = paper->media;
    }
    if ((mode.dmFields & DM_ORIENTATION) &&
        (mode.dmOrientation == DMORIENT_PORTRAIT || mode.dmOrientation == DMORIENT_LANDSCAPE)) {
        settings.orientation = mode.dmOrientation;
    }
}

DEVMODE makeDevMode(const std::string& device, const PrinterSettings& settings) {
    DEVMODE mode{};
    // Leaves at least one zero byte after the name, as memcpy adds no terminator.
    const size_t n = std::min(device.size(), sizeof mode.dmDeviceName - 1);
    std::memcpy(mode.dmDeviceName, device.data(), n);
    mode.dmSpecVersion = 0x30A;
    mode.dmSize = sizeof mode;
    mode.dmFields = DM_ORIENTATION;
    mode.dmOrientation = settings.orientation;
    // A paper the table lacks leaves DM_PAPERSIZE clear, and applyDevMode then keeps the media it
    // already has.
    if (auto paper = paperByMedia(settings.media)) {
        mode.dmFields |= DM_PAPERSIZE;
        mode.dmPaperSize = paper->code;
        // Tenths of a millimetre, rounded to the nearest: 215.9 mm gives 2159.5, cut to 2159.
        mode.dmPaperWidth = static_cast<int16_t>(paper->width * 10 + 0.5);
        mode.dmPaperLength = static_cast<int16_t>(paper->height * 10 + 0.5);
    }
    mode.dmCopies = 1;
    return mode;
}

}  // namespace print
