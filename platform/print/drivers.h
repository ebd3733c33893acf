// The built-in printer drivers and what they share: the settings a driver
// offers in its setup dialog, ExtDeviceMode, and the start-up that makes
// them known to LoadLibrary and names the default printer.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "print/printer.h"
#include "print/settings.h"
#include "win16/print.h"

namespace print {

struct MediaChoice {
    std::string media;
    std::string label;
};

// What a driver's setup dialog lets the user choose.
struct SetupChoices {
    std::vector<MediaChoice> media;
    bool hasFile = false;  // a file printer: the output file
    std::string notice;    // why the papers could not be listed
};

// A printer Printer Setup offers: its "device" entry's parts and what the
// list shows of it.
struct PrinterChoice {
    std::string device, driver, port;
    std::string label;
    std::string entry() const { return device + "," + driver + "," + port; }
};

// Every CUPS destination (the default marked, with its description and
// location) and the PDF printer; `notice` says when the printing system
// does not answer, so that its printers are missing.
struct PrinterList {
    std::vector<PrinterChoice> printers;
    std::string notice;
};
PrinterList listPrinters();

class Driver {
public:
    virtual ~Driver() = default;
    virtual std::string_view name() const = 0;
    // The printer's settings before anything is stored for it.
    virtual PrinterSettings defaults(const std::string& port) = 0;
    virtual SetupChoices choices(const std::string& port) = 0;
    // nullptr when the printer cannot be opened.
    virtual std::unique_ptr<Printer> open(const std::string& port,
                                          const PrinterSettings& settings) = 0;
};

// nullptr for a name the layer does not know (compared without regard to case).
Driver* findDriver(std::string_view name);

// The ExtDeviceMode all drivers share.
int extDeviceMode(Driver& driver, HWND parent, DEVMODE* output, LPCSTR device, LPCSTR port,
                  const DEVMODE* input, LPCSTR profile, WORD mode);

// The printer's stored settings, overridden by `init` when given.
PrinterSettings effectiveSettings(Driver& driver, const std::string& device,
                                  const std::string& port, const DEVMODE* init);

// Registers the drivers as modules of the system directory and answers
// the default printer: the CUPS default destination, else the PDF printer.
void installDrivers();

// The built-in file printer's entry and its default output file.
constexpr const char* kPdfPrinter = "Gazmor PDF,PDF,FILE:";
constexpr const char* kPdfPrinterName = "Gazmor PDF";
constexpr const char* kDefaultPdfFile = "~/gazmor-map.pdf";

}  // namespace print
