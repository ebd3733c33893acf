/*
 * Prints the map's picture through the printer named in the [windows] section, and opens that
 * printer driver's setup dialog. During a job a modeless dialog offers Cancel; the abort
 * procedure, which the system calls while printing, pumps messages so that the dialog can react.
 * Two globals join them: the dialog's handle and the cancel flag, which printMap resets before
 * each job.
 */
#include "output/print.h"

#include <cstdio>
#include <cstring>

#include "output/placement.h"
#include "output/printfit.h"
#include "win16.h"

HWND ghDlgPrintAbort = 0;
int16_t gbPrintAbort = 0;

namespace {

// The "device" entry of [windows] split at commas: device name, driver
// name and port, each nullptr when the entry has fewer parts.
struct PrinterEntry {
    char text[64];
    char* device;
    char* driver;
    char* port;
};

// strtok cuts entry.text in place and the parts point into it, so the entry must not be copied and
// has to outlive their use. "A,B,LPT1:" gives device A, driver B and port LPT1:.
void GetPrinter(PrinterEntry& entry) {
    GetProfileString("windows", "device", "", entry.text, sizeof entry.text);
    entry.device = std::strtok(entry.text, ",");
    entry.driver = entry.device ? std::strtok(nullptr, ",") : nullptr;
    entry.port = entry.driver ? std::strtok(nullptr, ",") : nullptr;
}

}  // namespace

// Every command of the "PrintStop" dialog (its Cancel button, Enter,
// Escape) asks to cancel; the dialog stays until Print destroys it.
BOOL PRINTSTOPDLG(HWND, UINT message, WPARAM, LPARAM) {
    if (message != WM_COMMAND) return FALSE;
    gbPrintAbort = 1;
    return TRUE;
}

BOOL PRINTABORT(HDC, int) {
    MSG msg;
    // The loop ends when the queue is empty or the flag is set; in the second case the FALSE
    // result tells the system to stop the job.
    while (!gbPrintAbort && PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessage(ghDlgPrintAbort, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return !gbPrintAbort;
}

void printerSetup(HWND owner) {
    PrinterEntry entry;
    GetPrinter(entry);
    // Without all three parts there is no driver to ask.
    if (!entry.port) return;
    char systemDir[128] = "";
    // A result as large as the buffer means the path did not fit.
    if (GetSystemDirectory(systemDir, sizeof systemDir) >= sizeof systemDir) systemDir[0] = '\0';
    char driverFile[sizeof systemDir + sizeof entry.text + 8];
    std::snprintf(driverFile, sizeof driverFile, "%s\\%s.DRV", systemDir, entry.driver);
    const HINSTANCE driver = LoadLibrary(driverFile);
    // In 16-bit Windows, values below 32 are error codes, not module handles.
    if (driver < 32) return;
    if (FARPROC proc = GetProcAddress(driver, "ExtDeviceMode")) {
        const auto extDeviceMode =
            reinterpret_cast<EXTDEVICEMODE>(reinterpret_cast<void (*)()>(proc));
        DEVMODE scratch{};
        extDeviceMode(owner, driver, &scratch, entry.device, entry.port, nullptr, nullptr,
                      DM_PROMPT | DM_UPDATE);
    }
    FreeLibrary(driver);
}

void printMap(HWND owner, HINSTANCE instance, const TMapDocument& doc, int16_t mapWidth,
              int16_t mapHeight) {
    if (MessageBox(owner, "Prepare printer.", "Print Map", MB_OKCANCEL | MB_ICONINFORMATION) ==
        IDCANCEL)
        return;
    PrinterEntry entry;
    GetPrinter(entry);
    // A port implies the other two parts, so one test is enough.
    HDC printer = entry.port ? CreateDC(entry.driver, entry.device, entry.port, nullptr) : 0;
    TPrintFit fit = TPrintFit::DrawnSize;
    const TPrintedMap map{owner, instance, doc.MapPict, mapWidth, mapHeight};
    if (printer && !AskPrintFit(map, entry.driver, entry.device, entry.port, printer, fit)) {
        DeleteDC(printer);
        return;
    }
    EnableWindow(owner, FALSE);
    // A cancelled job leaves the flag at 1, which would stop this one at once.
    gbPrintAbort = 0;
    const FARPROC dialogProc = MakeProcInstance(
        reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(PRINTSTOPDLG)), instance);
    ghDlgPrintAbort =
        CreateDialog(instance, "PrintStop", owner,
                     reinterpret_cast<DLGPROC>(reinterpret_cast<void (*)()>(dialogProc)));
    const FARPROC abortProc = MakeProcInstance(
        reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(PRINTABORT)), instance);
    Escape(printer, SETABORTPROC, 0, reinterpret_cast<LPCSTR>(abortProc), nullptr);
    // Where the job went, or why it failed; nothing once it was cancelled.
    char report[512] = "";
    int ended = 0;
    // 6 is the length of the job name "Gazmor".
    if (Escape(printer, STARTDOC, 6, "Gazmor", nullptr) <= 0) {
        Escape(printer, ENDDOC, 0, nullptr, nullptr);
        MessageBox(owner, "Could not activate printer", "Printer Error", MB_OK | MB_ICONSTOP);
    } else {
        PrepareMetaFile(printer, &doc.MapPict, mapWidth, mapHeight);
        // This comes second, as PrepareMetaFile sets the mapping mode and viewport itself.
        if (fit == TPrintFit::FitToPage) FitToPage(printer);
        PlayMetaFile(printer, doc.MapMeta);
        Escape(printer, NEWFRAME, 0, nullptr, nullptr);
        ended = Escape(printer, ENDDOC, 0, nullptr, nullptr);
        if (ended != SP_APPABORT && ended != SP_USERABORT)
            Escape(printer, GETJOBREPORT, sizeof report, nullptr, report);
    }
    DestroyWindow(ghDlgPrintAbort);
    ghDlgPrintAbort = 0;
    EnableWindow(owner, TRUE);
    SetFocus(owner);
    // The instance thunks must outlive the dialog and the job that call through them.
    FreeProcInstance(abortProc);
    FreeProcInstance(dialogProc);
    DeleteDC(printer);
    // `ended` is still 0 when STARTDOC failed, so no second message follows.
    if (ended > 0 && *report) {
        MessageBox(owner, report, "Print Map", MB_OK | MB_ICONINFORMATION);
    } else if (ended < 0 && ended != SP_APPABORT && ended != SP_USERABORT) {
        // The fixed text takes 25 characters and the terminator 1, so 32 extra bytes leave room
        // for a full report.
        char text[sizeof report + 32];
        std::snprintf(text, sizeof text, "The map was not printed. %s",
                      *report ? report : "The printer failed.");
        MessageBox(owner, text, "Printer Error", MB_OK | MB_ICONSTOP);
    }
}
