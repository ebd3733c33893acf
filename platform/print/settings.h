// A printer's own settings, kept in the system profile in a section named
// "DEVICE,PORT", as the printer's defaults: the paper (the printing
// system's media name), the orientation and, for a file printer, the file.
#pragma once
#include <string>

#include "win16/print.h"

namespace print {

struct PrinterSettings {
    std::string media;
    int16_t orientation = DMORIENT_PORTRAIT;
    std::string file;
};

// `profile` nullptr: the system profile. Keys not stored keep the values
// of `defaults`.
PrinterSettings loadSettings(const std::string& device, const std::string& port,
                             const char* profile, PrinterSettings defaults);
// Writes the settings, the profile once and whole; false (errno says why)
// when it cannot be written, and then they stay in force until the program
// ends. `defaultPrinter`, when not empty, becomes [windows] device= with them.
bool saveSettings(const std::string& device, const std::string& port, const char* profile,
                  const PrinterSettings& settings, const std::string& defaultPrinter = "");

// The file `profile` names, as a user finds it.
std::string profileLocation(const char* profile);

// The record's paper and orientation, where its fields say they are set
// and the paper is one the layer knows.
void applyDevMode(const DEVMODE& mode, PrinterSettings& settings);
DEVMODE makeDevMode(const std::string& device, const PrinterSettings& settings);

}  // namespace print
