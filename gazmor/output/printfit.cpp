/*
 * Settles how a map goes on paper when it may be larger than the printable area. AskPrintFit sets
 * up the picture's mapping on the printer context, reads the viewport back as the size in device
 * pixels and, when that exceeds the page, asks in a modal dialog. The dialog's result selects the
 * fit mode, puts a turned context in place of the caller's, or cancels. FitToPage works on the
 * same viewport afterwards, so the mapping must already be set on the context it gets.
 */
#include "output/printfit.h"

#include <cstdio>
#include <cstdlib>

#include "output/placement.h"
#include "resources/control_ids.h"
#include "win16.h"

namespace {

// The map's size on one printer and the printable area, in device pixels.
struct TPrintedSize {
    int64_t x = 0, y = 0;
    int64_t pageX = 0, pageY = 0;
    bool Fits() const { return x <= pageX && y <= pageY; }
};

// Only pictures with a physical size or proportions have a size before
// they are played; the others print as they come.
bool HasSize(const METAFILEPICT& pict) {
    return pict.mm == MM_ISOTROPIC || pict.mm == MM_ANISOTROPIC;
}

TPrintedSize MeasurePrint(const TPrintedMap& map, HDC printer) {
    PrepareMetaFile(printer, &map.pict, map.mapWidth, map.mapHeight);
    const DWORD ext = GetViewportExt(printer);
    // The extents come packed as unsigned words and are negative on a flipped axis: -3000 arrives
    // as 62536, the cast makes it -3000 again and abs gives 3000 pixels.
    return {std::abs(static_cast<int16_t>(LOWORD(ext))), std::abs(static_cast<int16_t>(HIWORD(ext))),
            GetDeviceCaps(printer, HORZRES), GetDeviceCaps(printer, VERTRES)};
}

// The texts of the question, for its procedure.
struct TFitTexts {
    char sizes[160];
    const char* ways;
    bool canTurn;
};

// The question up at the time, for its procedure (a 32-bit LPARAM holds no pointer).
const TFitTexts* gFitTexts = nullptr;

BOOL FitDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) {
        const TFitTexts* texts = gFitTexts;
        SetDlgItemText(dialog, IDD_FITSIZES, texts->sizes);
        SetDlgItemText(dialog, IDD_FITWAYS, texts->ways);
        if (!texts->canTurn) ShowWindow(GetDlgItem(dialog, IDD_TURNPAGE), SW_HIDE);
        SetFocus(GetDlgItem(dialog, IDD_FITTOPAGE));
        // FALSE keeps the focus set here; TRUE would let the dialog manager move it to the first
        // control.
        return FALSE;
    }
    if (message != WM_COMMAND) return FALSE;
    switch (wParam) {
        case IDD_DRAWNSIZE:
        case IDD_FITTOPAGE:
        case IDD_TURNPAGE:
        case IDCANCEL: EndDialog(dialog, static_cast<int>(wParam)); return TRUE;
        default: return FALSE;
    }
}

}  // namespace

bool AskPrintFit(const TPrintedMap& map, LPCSTR driver, LPCSTR device, LPCSTR port,
                 HDC& printer, TPrintFit& fit) {
    fit = TPrintFit::DrawnSize;
    if (!HasSize(map.pict)) return true;
    const TPrintedSize size = MeasurePrint(map, printer);
    if (size.Fits()) return true;

    // The same printer with the paper turned, where the map fits that way.
    DEVMODE turn{};
    turn.dmSize = sizeof turn;
    turn.dmFields = DM_ORIENTATION;
    turn.dmOrientation = size.pageX > size.pageY ? DMORIENT_PORTRAIT : DMORIENT_LANDSCAPE;
    HDC turned = CreateDC(driver, device, port, &turn);
    // A turned page that does not help either is dropped at once, so a nonzero handle below means
    // Turn Page can be offered.
    if (turned && !MeasurePrint(map, turned).Fits()) {
        DeleteDC(turned);
        turned = 0;
    }

    const double mmPerX = 25.4 / GetDeviceCaps(printer, LOGPIXELSX);
    const double mmPerY = 25.4 / GetDeviceCaps(printer, LOGPIXELSY);
    TFitTexts texts{};
    std::snprintf(texts.sizes, sizeof texts.sizes,
                  "The map is %.1f x %.1f mm; the printable area of the page is %.1f x %.1f mm.",
                  size.x * mmPerX, size.y * mmPerY, size.pageX * mmPerX, size.pageY * mmPerY);
    texts.canTurn = turned != 0;
    texts.ways = turned ? "Drawn Size prints the map as it was drawn and loses the part beyond the "
                          "paper. Fit to Page prints it as large as the page allows, its shape "
                          "kept. Turn Page prints it at its drawn size on the page turned."
                        : "Drawn Size prints the map as it was drawn and loses the part beyond the "
                          "paper. Fit to Page prints it as large as the page allows, its shape "
                          "kept.";
    // Points at a local, which is valid because DialogBox returns only after the dialog has ended.
    gFitTexts = &texts;
    const int answer = DialogBox(map.instance, "PrintFit", map.owner, FitDialogProc);
    gFitTexts = nullptr;
    // The caller owns whichever context `printer` holds on return, so the other one is deleted on
    // either path here.
    if (answer == IDD_TURNPAGE && turned) {
        DeleteDC(printer);
        printer = turned;
        return true;
    }
    if (turned) DeleteDC(turned);
    if (answer == IDD_FITTOPAGE) fit = TPrintFit::FitToPage;
    // Cancel and a dialog that could not be created (-1) both end as false.
    return answer == IDD_DRAWNSIZE || answer == IDD_FITTOPAGE;
}

void FitToPage(HDC printer) {
    const DWORD ext = GetViewportExt(printer);
    const int64_t x = static_cast<int16_t>(LOWORD(ext)), y = static_cast<int16_t>(HIWORD(ext));
    const int64_t ax = std::abs(x), ay = std::abs(y);
    if (ax == 0 || ay == 0) return;
    const int64_t pageX = GetDeviceCaps(printer, HORZRES), pageY = GetDeviceCaps(printer, VERTRES);
    // The axis that reaches the edge first sets the scale.
    int64_t fx = pageX, fy = ay * pageX / ax;
    // For a 2000 x 4000 map on a 2400 x 3000 page, full width would need a height of 4800; 9600000
    // > 6000000 picks the height instead, giving 1500 x 3000.
    if (pageX * ay > pageY * ax) {
        fy = pageY;
        fx = ax * pageY / ay;
    }
    // The signs go back on, or a flipped axis would print mirrored.
    SetViewportExt(printer, static_cast<int>(x < 0 ? -fx : fx), static_cast<int>(y < 0 ? -fy : fy));
}
