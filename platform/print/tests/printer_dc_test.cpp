/*
 * Drives the PDF printer through the public calls a program makes: CreateDC, Escape, GetDeviceCaps
 * and extDeviceMode. The fixture points the configuration and home directories at a scratch
 * directory, so stored settings and the finished PDF can be read back there. A job runs STARTDOC,
 * drawing, NEWFRAME, ENDDOC, and the tests break that order, cancel it at different points or
 * block its output. The abort procedure and the job observer report back through two globals and
 * the fixture's printed list.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "print/drivers.h"
#include "print/observe.h"
#include "tests/support/scratch_dir.h"
#include "win16/gdi.h"
#include "win16/kernel.h"
#include "win16/print.h"
#include "win16/user.h"

using testsupport::readText;
using testsupport::ScratchDir;
using testsupport::writeText;

namespace {

// Abort procedures are plain functions: they talk to the test through these.
int pollsLeft = -1;  // -1: never cancel
int polls = 0;

// Returning zero cancels. With pollsLeft at 3, three polls are allowed and the fourth refused;
// that refusal also takes the counter to -1, so a further poll would be allowed again. The job
// itself therefore has to remember that it was cancelled.
BOOL countingAbort(HDC, int) {
    ++polls;
    return pollsLeft < 0 || pollsLeft-- > 0;
}

class PrinterTest : public testing::Test {
protected:
    // Runs before any context is created, so that settings and output are looked up in the scratch
    // directory. The two counters are globals and would otherwise carry over from the test before.
    void SetUp() override {
        setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
        setenv("HOME", dir.path().c_str(), 1);
        pollsLeft = -1;
        polls = 0;
        print::setJobObserver({nullptr, [this](const std::string& d) { printed.push_back(d); }});
    }
    void TearDown() override {
        // The observer holds this fixture's address, so it must be gone before the fixture is
        // destroyed.
        print::setJobObserver({});
        unsetenv("XDG_CONFIG_HOME");
    }
    // Each entry in the argument needs its own line end, as the text goes under the section header
    // as it is.
    void settings(const std::string& lines) {
        std::filesystem::create_directories(dir.path() / "gazmor");
        writeText(dir / "gazmor/win.ini", "[Gazmor PDF,FILE:]\n" + lines);
    }
    // The abort procedure is set before STARTDOC, so the poll made there is counted too. The check
    // is an EXPECT because ASSERT macros cannot be used in a function that returns a value.
    HDC pdfPrinter() {
        const HDC dc = CreateDC("PDF", "Gazmor PDF", "FILE:", nullptr);
        EXPECT_NE(dc, 0);
        Escape(dc, SETABORTPROC, 0, reinterpret_cast<LPCSTR>(countingAbort), nullptr);
        return dc;
    }
    std::string output() const { return dir / "gazmor-map.pdf"; }
    // The end points stay within 100 by 37 pixels, well inside any paper tested here; only the
    // number of LineTo calls matters to the polling.
    static void drawLines(HDC dc, int count) {
        MoveTo(dc, 0, 0);
        for (int i = 0; i < count; ++i) LineTo(dc, i % 100, i % 37);
    }

    ScratchDir dir;
    std::vector<std::string> printed;
};

// Pixels are cut and millimetres rounded. A4 is 210 / 25.4 * 600 = 4960.6 pixels wide, reported as
// 4960, while Letter is 8.5 * 25.4 = 215.9 mm wide, reported as 216.
TEST_F(PrinterTest, MetricsAreThePrintableAreaAt600Dpi) {
    struct Case {
        const char* media;
        const char* orientation;
        int horzRes, vertRes, horzSize, vertSize;
        // clang-format off
    } cases[] = {
        {"iso_a4_210x297mm", "Portrait", 4960, 7015, 210, 297},
        {"iso_a4_210x297mm", "Landscape", 7015, 4960, 297, 210},
        {"na_letter_8.5x11in", "Portrait", 5100, 6600, 216, 279},
        {"na_legal_8.5x14in", "Portrait", 5100, 8400, 216, 356},
        {"iso_a3_297x420mm", "Portrait", 7015, 9921, 297, 420},
        {"na_ledger_11x17in", "Portrait", 6600, 10200, 279, 432},
        // An unknown paper falls back to A4.
        {"om_small-photo_100x150mm", "Portrait", 4960, 7015, 210, 297},
    };
    // clang-format on
    for (const Case& c : cases) {
        settings(std::string("Media=") + c.media + "\nOrientation=" + c.orientation + "\n");
        const HDC dc = CreateDC("PDF", "Gazmor PDF", "FILE:", nullptr);
        ASSERT_NE(dc, 0);
        EXPECT_EQ(GetDeviceCaps(dc, HORZRES), c.horzRes) << c.media << " " << c.orientation;
        EXPECT_EQ(GetDeviceCaps(dc, VERTRES), c.vertRes) << c.media << " " << c.orientation;
        EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), c.horzSize) << c.media << " " << c.orientation;
        EXPECT_EQ(GetDeviceCaps(dc, VERTSIZE), c.vertSize) << c.media << " " << c.orientation;
        EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 600);
        EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
        DeleteDC(dc);
    }
}

TEST_F(PrinterTest, InitDataOverridesTheStoredSettings) {
    settings("Media=iso_a4_210x297mm\n");
    DEVMODE mode{};
    mode.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
    mode.dmPaperSize = DMPAPER_LETTER;
    mode.dmOrientation = DMORIENT_LANDSCAPE;
    const HDC dc = CreateDC("PDF", "Gazmor PDF", "FILE:", &mode);
    // Letter on its side: 11 * 600 = 6600 across and 8.5 * 600 = 5100 down. The stored A4 would
    // give 4960 or 7015 across.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 6600);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 5100);
    DeleteDC(dc);
}

TEST_F(PrinterTest, UnknownDriversAndMissingPartsGiveNoContext) {
    EXPECT_EQ(CreateDC("HPPCL", "Laser", "LPT1:", nullptr), 0);
    EXPECT_EQ(CreateDC(nullptr, "Gazmor PDF", "FILE:", nullptr), 0);
    EXPECT_EQ(CreateDC("PDF", "Gazmor PDF", nullptr, nullptr), 0);
    // Escapes on no context fail as a failed start does.
    EXPECT_LE(Escape(0, STARTDOC, 6, "Gazmor", nullptr), 0);
    // Driver names compare without regard to case.
    const HDC lower = CreateDC("pdf", "Gazmor PDF", "FILE:", nullptr);
    EXPECT_NE(lower, 0);
    DeleteDC(lower);
}

TEST_F(PrinterTest, AJobWritesOnePdfAndReportsIt) {
    const HDC dc = pdfPrinter();
    EXPECT_GT(Escape(dc, STARTDOC, 6, "Gazmor", nullptr), 0);
    // At one poll for every 256 lines, 2000 lines make 2000 / 256 = 7, the least the last check
    // accepts.
    drawLines(dc, 2000);
    EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 1);
    EXPECT_FALSE(std::filesystem::exists(output())) << "written before ENDDOC";
    EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), 1);
    char report[256] = "";
    EXPECT_EQ(Escape(dc, GETJOBREPORT, sizeof report, nullptr, report), 1);
    EXPECT_EQ(std::string(report), "Printed to the file " + output() + ".");
    DeleteDC(dc);
    EXPECT_EQ(readText(output()).substr(0, 5), "%PDF-");
    EXPECT_EQ(printed, std::vector<std::string>{output()});
    // The abort procedure was asked while the lines were drawn, not only at the ends.
    EXPECT_GE(polls, 2000 / 256);
}

// A document that cannot be delivered fails ENDDOC and says why; the
// report is cut to the buffer, and there is none before a job ends.
TEST_F(PrinterTest, AJobThatCannotBeDeliveredSaysWhy) {
    // A directory in the file's place lets STARTDOC succeed and makes only the delivery at ENDDOC
    // fail.
    std::filesystem::create_directory(output());
    const HDC dc = pdfPrinter();
    char report[256] = "unchanged";
    EXPECT_EQ(Escape(dc, GETJOBREPORT, sizeof report, nullptr, report), 0);
    EXPECT_EQ(std::string(report), "unchanged");
    EXPECT_GT(Escape(dc, STARTDOC, 6, "Gazmor", nullptr), 0);
    drawLines(dc, 10);
    EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 1);
    EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), SP_ERROR);
    EXPECT_EQ(Escape(dc, GETJOBREPORT, sizeof report, nullptr, report), 1);
    EXPECT_EQ(std::string(report), "The file " + output() +
                                       " could not be written (something other than a file is "
                                       "in its place).");
    // Nine bytes hold eight characters and the terminator, which is exactly "The file".
    char shortReport[9];
    EXPECT_EQ(Escape(dc, GETJOBREPORT, sizeof shortReport, nullptr, shortReport), 1);
    EXPECT_EQ(std::string(shortReport), "The file");
    DeleteDC(dc);
    EXPECT_TRUE(std::filesystem::is_directory(output()));
    EXPECT_TRUE(printed.empty());
}

TEST_F(PrinterTest, CancellingDropsTheJobWhereverItHappens) {
    // Cancel at the first poll (STARTDOC), during the drawing, at NEWFRAME.
    for (int cancelAt : {0, 3, 2000 / 256 + 1}) {
        writeText(output(), "older map");
        // The last value is 8: one poll at STARTDOC and seven while drawing pass, and the ninth,
        // at NEWFRAME, cancels.
        pollsLeft = cancelAt;
        const HDC dc = pdfPrinter();
        // STARTDOC succeeds even when its own poll cancels; the program learns of it from NEWFRAME
        // and ENDDOC.
        EXPECT_GT(Escape(dc, STARTDOC, 6, "Gazmor", nullptr), 0);
        drawLines(dc, 2000);
        EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), SP_APPABORT) << cancelAt;
        EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), SP_APPABORT) << cancelAt;
        const int pollsAfterCancel = polls;
        drawLines(dc, 2000);
        EXPECT_EQ(polls, pollsAfterCancel) << "asked again after it cancelled";
        DeleteDC(dc);
        EXPECT_EQ(readText(output()), "older map") << cancelAt;
        polls = 0;
    }
    EXPECT_TRUE(printed.empty());
}

// Most of the work happens when the page ends and becomes PDF: the abort
// procedure is asked during it too, and a cancel there stops it.
TEST_F(PrinterTest, TheAbortProcedureIsAskedWhileThePageBecomesPdf) {
    // The fixed seed makes both runs draw the same lines, so polls counted in the first predict
    // the second. Both coordinates are 12 bits, 0 to 4095, and so fit the 4960 by 7015 pixels of
    // A4.
    auto scribble = [](HDC dc) {
        uint32_t seed = 1;
        MoveTo(dc, 0, 0);
        for (int i = 0; i < 30000; ++i) {
            seed = seed * 1664525u + 1013904223u;
            LineTo(dc, int(seed >> 20), int((seed >> 8) & 0xFFF));
        }
    };
    HDC dc = pdfPrinter();
    Escape(dc, STARTDOC, 6, "Gazmor", nullptr);
    scribble(dc);
    const int beforePage = polls;
    EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 1);
    const int duringPage = polls - beforePage;
    EXPECT_GE(duringPage, 4);
    DeleteDC(dc);

    polls = 0;
    // Cancels about halfway through the page's conversion. With 10 polls during the page, five are
    // allowed and the sixth cancels, so the total stays below that of the full run.
    pollsLeft = beforePage + duringPage / 2;
    dc = pdfPrinter();
    Escape(dc, STARTDOC, 6, "Gazmor", nullptr);
    scribble(dc);
    EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), SP_APPABORT);
    EXPECT_LT(polls, beforePage + duringPage);
    EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), SP_APPABORT);
    DeleteDC(dc);
    EXPECT_FALSE(std::filesystem::exists(output()));
}

TEST_F(PrinterTest, AJobNeverEndedOrNeverStartedWritesNothing) {
    HDC dc = pdfPrinter();
    drawLines(dc, 10);
    EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), SP_ERROR);
    EXPECT_EQ(Escape(dc, ENDDOC, 0, nullptr, nullptr), SP_ERROR);
    DeleteDC(dc);
    dc = pdfPrinter();
    EXPECT_GT(Escape(dc, STARTDOC, 6, "Gazmor", nullptr), 0);
    // A second start within an open job is refused; deleting the context then drops the job
    // without writing it.
    EXPECT_EQ(Escape(dc, STARTDOC, 6, "Gazmor", nullptr), SP_ERROR);
    drawLines(dc, 10);
    DeleteDC(dc);
    EXPECT_FALSE(std::filesystem::exists(output()));
    EXPECT_TRUE(printed.empty());
}

TEST_F(PrinterTest, AFileThatCannotBeWrittenFailsTheStart) {
    // The directory "missing" is never created, so the failure shows at STARTDOC, before anything
    // is drawn, unlike a directory in the file's place.
    settings("File=" + dir / "missing/map.pdf" + "\n");
    const HDC dc = pdfPrinter();
    EXPECT_EQ(Escape(dc, STARTDOC, 6, "Gazmor", nullptr), SP_ERROR);
    DeleteDC(dc);
}

TEST_F(PrinterTest, ExtDeviceModeCopiesModifiesAndStoresSettings) {
    print::Driver& pdf = *print::findDriver("PDF");
    EXPECT_EQ(print::extDeviceMode(pdf, 0, nullptr, "Gazmor PDF", "FILE:", nullptr, nullptr, 0),
              static_cast<int>(sizeof(DEVMODE)));
    DEVMODE out{};
    EXPECT_EQ(print::extDeviceMode(pdf, 0, &out, "Gazmor PDF", "FILE:", nullptr, nullptr, DM_COPY),
              IDOK);
    EXPECT_STREQ(out.dmDeviceName, "Gazmor PDF");
    EXPECT_EQ(out.dmPaperSize, DMPAPER_A4);
    EXPECT_EQ(out.dmOrientation, DMORIENT_PORTRAIT);
    EXPECT_FALSE(std::filesystem::exists(dir / "gazmor/win.ini")) << "DM_COPY wrote settings";

    // Starting from the copied record keeps its dmFields, which decide whether the two changes
    // below count.
    DEVMODE in = out;
    in.dmPaperSize = DMPAPER_LEGAL;
    in.dmOrientation = DMORIENT_LANDSCAPE;
    EXPECT_EQ(print::extDeviceMode(pdf, 0, &out, "Gazmor PDF", "FILE:", &in, nullptr,
                                   DM_MODIFY | DM_COPY | DM_UPDATE),
              IDOK);
    EXPECT_EQ(out.dmPaperSize, DMPAPER_LEGAL);
    const std::string ini = readText(dir / "gazmor/win.ini");
    EXPECT_NE(ini.find("[Gazmor PDF,FILE:]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Media=na_legal_8.5x14in"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Orientation=Landscape"), std::string::npos) << ini;
    EXPECT_EQ(ini.find("[windows]"), std::string::npos) << "the default printer was written";
    // The next printer context uses them.
    const HDC dc = CreateDC("PDF", "Gazmor PDF", "FILE:", nullptr);
    // Legal on its side is 14 * 25.4 = 355.6 mm across, rounded to 356. Upright it would be 216,
    // so this one number shows that both paper and orientation were stored.
    EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 356);
    DeleteDC(dc);
}

}  // namespace
