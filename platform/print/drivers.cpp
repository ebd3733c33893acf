/*
 * Holds the two drivers in one fixed list, gives each its own ExtDeviceMode entry and names the
 * default printer. All entries end in extDeviceMode, where settings build up in layers: the
 * driver's defaults, what is stored, the caller's DEVMODE, then the dialog. The result goes back
 * as a DEVMODE, into storage, or both. installDrivers makes the entries and the default printer
 * known to the kernel layer.
 */
#include "print/drivers.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "kernel/modules.h"
#include "kernel/system_defaults.h"
#include "print/cups_queue.h"
#include "print/setup_dialog.h"
#include "win16/user.h"

namespace print {

std::unique_ptr<Driver> makePdfDriver();
std::unique_ptr<Driver> makeCupsDriver();

namespace {

// Names of different length are unequal. The parameters are unsigned char because toupper is
// undefined for negative values, which a plain char above 127 can be.
bool sameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::toupper(x) == std::toupper(y); });
}

// Built on the first call and never changed afterwards, so the pointers findDriver hands out stay
// valid. The order is fixed: registerDriver names its driver by position, 0 for PDF and 1 for
// CUPS.
std::vector<std::unique_ptr<Driver>>& drivers() {
    static std::vector<std::unique_ptr<Driver>> all = [] {
        std::vector<std::unique_ptr<Driver>> list;
        list.push_back(makePdfDriver());
        list.push_back(makeCupsDriver());
        return list;
    }();
    return all;
}

// Each driver module exports its own entry; they differ only in the driver.
template <size_t Index>
int driverEntry(HWND parent, HINSTANCE, DEVMODE* output, LPSTR device, LPSTR port, DEVMODE* input,
                LPSTR profile, WORD mode) {
    return extDeviceMode(*drivers()[Index], parent, output, device, port, input, profile, mode);
}

template <size_t Index>
void registerDriver() {
    // The typed constant makes the compiler check driverEntry's signature; the casts to FARPROC
    // below would accept any function.
    const EXTDEVICEMODE entry = driverEntry<Index>;
    kernel::registerModule(
        std::string(drivers()[Index]->name()),
        {{"ExtDeviceMode", reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(entry))}});
}

// The string has the form of PrinterChoice::entry: a queue "office" gives "office,CUPS,office", as
// a queue's name is also its port.
std::string defaultPrinter() {
    const std::string queue = defaultCupsQueue();
    if (!queue.empty()) return queue + ",CUPS," + queue;
    return kPdfPrinter;
}

std::string cupsLabel(const CupsDestination& d) {
    std::string label = d.name + (d.isDefault ? " (default)" : "");
    // CUPS gives a queue without a description its name as one.
    std::string about = d.info == d.name ? "" : d.info;
    // The comma goes only between two parts. Default queue "lp1" with description "Laser" in "Room
    // 2" reads "lp1 (default) - Laser, Room 2"; without the description it reads "lp1 (default) -
    // Room 2".
    if (!d.location.empty()) about += (about.empty() ? "" : ", ") + d.location;
    return about.empty() ? label : label + " - " + about;
}

// Prompts with every printer, the one asked for chosen first; true when
// confirmed, `printer` and `s` then being the choice.
bool promptSetup(HWND parent, LPCSTR profile, PrinterChoice& printer, PrinterSettings& s) {
    PrinterList list = listPrinters();
    auto same = [&](const PrinterChoice& p) {
        return sameName(p.device, printer.device) && sameName(p.port, printer.port);
    };
    auto at = std::ranges::find_if(list.printers, same);
    if (at == list.printers.end()) {
        // A printer the list does not know stays choosable.
        printer.label = printer.device;
        // Inserting invalidates iterators, so `at` is taken anew from the result; the choice is
        // then index 0.
        at = list.printers.insert(list.printers.begin(), printer);
    }
    size_t chosen = static_cast<size_t>(at - list.printers.begin());
    const auto pageFor = [profile](const PrinterChoice& p) {
        Driver* d = findDriver(p.driver);
        if (!d) return SetupPage{};
        return SetupPage{d->choices(p.port),
                         loadSettings(p.device, p.port, profile, d->defaults(p.port))};
    };
    // A cancel returns before the choice is copied, so the caller's printer keeps its device and
    // port.
    if (!runSetupDialog(parent, list, pageFor, chosen, s)) return false;
    printer = list.printers[chosen];
    return true;
}

// The choice was made and is in force; only keeping it failed.
void tellNotStored(HWND parent, LPCSTR profile, const std::string& why) {
    const std::string text = "The printer settings could not be stored in " +
                             profileLocation(profile) + " (" + why +
                             "). They are used until the program ends.";
    MessageBox(parent, text.c_str(), "Printer Setup", MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

Driver* findDriver(std::string_view name) {
    for (auto& d : drivers()) {
        if (sameName(d->name(), name)) return d.get();
    }
    return nullptr;
}

PrinterSettings effectiveSettings(Driver& driver, const std::string& device,
                                  const std::string& port, const DEVMODE* init) {
    PrinterSettings s = loadSettings(device, port, nullptr, driver.defaults(port));
    if (init) applyDevMode(*init, s);
    return s;
}

PrinterList listPrinters() {
    PrinterList list;
    for (const CupsDestination& d : cupsDestinations())
        list.printers.push_back({d.name, "CUPS", d.name, cupsLabel(d)});
    // An empty list alone does not mean trouble: without CUPS installed, cupsAnswers is true and
    // no notice appears.
    if (list.printers.empty() && !cupsAnswers())
        list.notice = "The printing system does not answer: its printers cannot be listed.";
    // Added unconditionally and last, so the list is never empty.
    list.printers.push_back({kPdfPrinterName, "PDF", "FILE:", "Gazmor PDF - writes a PDF file"});
    return list;
}

int extDeviceMode(Driver& driver, HWND parent, DEVMODE* output, LPCSTR device, LPCSTR port,
                  const DEVMODE* input, LPCSTR profile, WORD mode) {
    if (mode == 0) return sizeof(DEVMODE);
    if (!device || !port) return -1;
    PrinterChoice printer{device, std::string(driver.name()), port, ""};
    // Loaded before the input is applied, because the DEVMODE has to override what is stored.
    PrinterSettings s = loadSettings(device, port, profile, driver.defaults(port));
    if ((mode & DM_MODIFY) && input) applyDevMode(*input, s);
    // A printer chosen in the system's own setup becomes the default one.
    std::string chosenDefault;
    if (mode & DM_PROMPT) {
        // Cancelling leaves both the output and the stored settings untouched.
        if (!promptSetup(parent, profile, printer, s)) return IDCANCEL;
        if (!profile) chosenDefault = printer.entry();
    }
    // The user may have picked another printer, so from here on `printer` counts and not the
    // `device` and `port` arguments. Copying comes before storing, so the caller has the settings
    // even when the save fails and -1 is returned.
    if ((mode & DM_COPY) && output) *output = makeDevMode(printer.device, s);
    if ((mode & DM_UPDATE) &&
        !saveSettings(printer.device, printer.port, profile, s, chosenDefault)) {
        // Only a user who has just confirmed the dialog is told; a silent update reports by its
        // result alone. errno is read first, before the message box can change it.
        if (mode & DM_PROMPT) tellNotStored(parent, profile, std::strerror(errno));
        return -1;
    }
    return IDOK;
}

void installDrivers() {
    registerDriver<0>();
    registerDriver<1>();
    kernel::setDefaultPrinterProvider(defaultPrinter);
}

}  // namespace print
