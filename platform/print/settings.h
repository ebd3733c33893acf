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
bool saveSettings(const std::string& device, const std::string& port, const char* profile,
                  const PrinterSettings& settings);

// The record's paper and orientation, where its fields say they are set
// and the paper is one the layer knows.
void applyDevMode(const DEVMODE& mode, PrinterSettings& settings);
DEVMODE makeDevMode(const std::string& device, const PrinterSettings& settings);

}  // namespace print
