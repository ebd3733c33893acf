// Printing: printer device contexts, their escapes, and the device mode
// record that printer drivers exchange through ExtDeviceMode.
#pragma once
#include "win16/types.h"

// Escapes.
constexpr int NEWFRAME = 1, ABORTDOC = 2, SETABORTPROC = 9, STARTDOC = 10, ENDDOC = 11;
// This layer's own escape, as printer drivers had theirs: once ENDDOC has
// returned, a sentence for the user saying where the job went or why it did
// not get there, written into `output` (`count` bytes, NUL-terminated); 0
// when there is nothing to say (no job ended, or it was cancelled).
constexpr int GETJOBREPORT = 0x7E01;
// Spooler errors, as Escape returns them.
constexpr int SP_ERROR = -1, SP_APPABORT = -2, SP_USERABORT = -3, SP_OUTOFDISK = -4,
              SP_OUTOFMEMORY = -5;

// The abort procedure: nonzero goes on, 0 cancels the job.
using ABORTPROC = BOOL (*)(HDC dc, int error);

// A printer context for `driver` ("PDF", "CUPS"), 0 when the driver is
// unknown or the printer cannot be opened. `init` (may be nullptr) overrides
// the printer's stored settings.
struct DEVMODE;
HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODE* init);
// SETABORTPROC takes the procedure in `input`; STARTDOC the document name
// (`count` characters). Results above 0 mean success.
int Escape(HDC dc, int escape, int count, LPCSTR input, void* output);

// The device mode record (68 bytes).
struct DEVMODE {
    char dmDeviceName[32];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    int16_t dmOrientation;
    int16_t dmPaperSize;
    int16_t dmPaperLength;  // 0.1 mm
    int16_t dmPaperWidth;
    int16_t dmScale;
    int16_t dmCopies;
    int16_t dmDefaultSource;
    int16_t dmPrintQuality;
    int16_t dmColor;
    int16_t dmDuplex;
    int16_t dmYResolution;
    int16_t dmTTOption;
};
static_assert(sizeof(DEVMODE) == 68);

constexpr DWORD DM_ORIENTATION = 0x0001, DM_PAPERSIZE = 0x0002;
constexpr int16_t DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2;
constexpr int16_t DMPAPER_LETTER = 1, DMPAPER_TABLOID = 3, DMPAPER_LEGAL = 5, DMPAPER_A3 = 8,
                  DMPAPER_A4 = 9, DMPAPER_A5 = 11, DMPAPER_ISO_B4 = 42, DMPAPER_A2 = 66,
                  DMPAPER_A6 = 70;

// ExtDeviceMode modes.
constexpr WORD DM_UPDATE = 1, DM_COPY = 2, DM_PROMPT = 4, DM_MODIFY = 8;
// A driver's "ExtDeviceMode" entry. Mode 0 asks for the record's size.
using EXTDEVICEMODE = int (*)(HWND parent, HINSTANCE driver, DEVMODE* output, LPSTR device,
                              LPSTR port, DEVMODE* input, LPSTR profile, WORD mode);
