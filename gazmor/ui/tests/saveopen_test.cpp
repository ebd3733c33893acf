// Save As and Open of map files on the main window, from the name the file
// dialog gives on.
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gdi/metafile.h"
#include "model/mapfile.h"
#include "ui/tests/ui_test_support.h"
#include "user/hooks.h"
#include "user/observe.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const fs::path& p, const Bytes& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Each test gets its own window and its own empty folder. save() and open() call SavMap and OpnMap
// directly, with the name a file dialog would have returned, and the tests then look at three
// things: the files in the folder, the window's state and the boxes noted on the way.
class SaveOpenTest : public uitest::MainWindowTest {
protected:
    void SetUp() override {
        uitest::MainWindowTest::SetUp();
        // mkdtemp writes the final name over the six X's, so the pattern has to be a writable
        // string that outlives the call.
        std::string pattern = (fs::temp_directory_path() / "gazmor-maps-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        answerBoxes("Yes");
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it is taken out before anything of the
        // fixture goes away.
        user::setMessageBoxHook(nullptr);
        uitest::MainWindowTest::TearDown();
        fs::remove_all(dir);
    }

    // Every message box is noted and answered with `button`.
    void answerBoxes(std::string button) {
        // The list starts anew with each call, so a count checked later covers only the boxes
        // since the last answerBoxes.
        boxes.clear();
        user::setMessageBoxHook([this, button](HWND box) {
            boxes.push_back(user::inspect::caption(box) + ": " + user::inspect::messageBoxText(box));
            // The answer is posted, not sent, so the box takes it from its queue after the hook
            // has returned. When no button has the wanted text nothing is posted.
            for (const auto& b : user::inspect::messageBoxButtons(box))
                if (b.text == button) PostMessage(box, WM_COMMAND, b.id, 0);
        });
    }

    // A drawn-looking map with parameters whose texts carry bytes after their NUL.
    HMETAFILE showMap(int length = 10) {
        // The new handle simply replaces the one in Doc.MapMeta.
        win->Doc.MapMeta = newPicture(length);
        win->Doc.MapPict = METAFILEPICT{8, 18000, 12000, 0};
        // All 8 bytes are copied: six characters, the NUL and a Q behind it. A save or open that
        // treated the field as a string would lose the Q, and the memcmp checks of the blocks
        // would show it.
        std::memcpy(win->Params.ParamBlockA.WestText, "-30.00\0Q", 8);
        std::memcpy(win->Params.ParamBlockB.SatAltText, "5000\0xyz", 8);
        win->Params.ParamBlockB.optMercator = 1;
        win->Params.ParamBlockB.optEquirect = 0;
        // GetDlgPlt works out MapOption from the radio words, so it comes after they are set and
        // before DrawnOption is copied from MapOption below.
        win->GetDlgPlt();
        win->View.Drw.west = -30;
        win->View.Drw.north = 60.5;
        win->View.Drw.east = 45.25;
        win->View.Drw.south = -10;
        win->DrawnOption = win->Params.MapOption;
        win->IsChanged = 1;
        MoveWindow(win->HWindow, 40, 30, 500, 400, TRUE);
        return win->Doc.MapMeta;
    }

    void save(const std::string& name) {
        std::vector<char> buffer(name.begin(), name.end());
        // Eight zero bytes follow the name: enough for ".gmp", should it be added in place, and a
        // terminator.
        buffer.resize(name.size() + 8, '\0');
        win->SavMap(buffer.data());
    }
    void open(const std::string& name) {
        std::vector<char> buffer(name.begin(), name.end());
        buffer.push_back('\0');
        win->OpnMap(buffer.data());
    }

    fs::path dir;
    std::vector<std::string> boxes;
};

TEST_F(SaveOpenTest, SavedFileIsTheMetafileAndTheTrailer) {
    showMap();
    const Bytes metafile = *gdi::metafileBytes(win->Doc.MapMeta);
    RECT frame{};
    GetWindowRect(win->HWindow, &frame);
    save((dir / "world").string());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(win->IsChanged, 0);
    EXPECT_STREQ(win->FileName, (dir / "world.gmp").c_str());

    const Bytes file = readFile(dir / "world.gmp");
    // The trailer takes 262 bytes and follows the metafile directly, as this picture fits 16 bits
    // and no choice needs a block of its own.
    ASSERT_EQ(file.size(), metafile.size() + 262);
    EXPECT_TRUE(std::equal(metafile.begin(), metafile.end(), file.begin()));
    MapTrailer t{};
    std::memcpy(&t, file.data() + metafile.size(), sizeof t);
    EXPECT_EQ(t.Pict.mm, 8);
    EXPECT_EQ(t.Pict.xExt, 18000);
    EXPECT_EQ(t.Pict.yExt, 12000);
    // The blocks are compared as raw memory, so the bytes after each text's NUL count too.
    EXPECT_EQ(std::memcmp(&t.ParamBlockA, &win->Params.ParamBlockA, sizeof t.ParamBlockA), 0);
    EXPECT_EQ(std::memcmp(&t.ParamBlockB, &win->Params.ParamBlockB, sizeof t.ParamBlockB), 0);
    double bounds[4];  // out of the packed trailer, to be compared
    std::memcpy(bounds, t.Bounds, sizeof bounds);
    EXPECT_EQ(bounds[0], -30);
    EXPECT_EQ(bounds[1], 60.5);
    EXPECT_EQ(bounds[2], 45.25);
    EXPECT_EQ(bounds[3], -10);
    EXPECT_EQ(t.Frame.left, frame.left);
    EXPECT_EQ(t.Frame.bottom, frame.bottom);
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(SaveOpenTest, NamesGiveTheExpectedFileInTheExpectedDirectory) {
    showMap();
    // The folder's own name has a dot. Cutting the extension at the last dot of the whole path
    // would turn "a.b/world" into "a.gmp", which the last check of this test rules out.
    fs::create_directories(dir / "a.b");
    const std::string longDir = (dir / std::string(120, 'd')).string();
    fs::create_directories(longDir);
    struct Case {
        std::string chosen, written;
    };
    for (const Case& c : {Case{(dir / "world").string(), (dir / "world.gmp").string()},
                          Case{(dir / "world.txt").string(), (dir / "world.gmp").string()},
                          Case{(dir / "a.b/world").string(), (dir / "a.b/world.gmp").string()},
                          Case{longDir + "/" + std::string(90, 'n'),
                               longDir + "/" + std::string(90, 'n') + ".gmp"}}) {
        // The first two cases end in the same world.gmp. Removing it lets each case prove that its
        // own save made the file, with no overwrite question between.
        fs::remove(c.written);
        save(c.chosen);
        EXPECT_TRUE(fs::is_regular_file(c.written)) << c.chosen;
        EXPECT_STREQ(win->FileName, c.written.c_str());
    }
    EXPECT_FALSE(fs::exists(dir / "a.gmp"));
}

TEST_F(SaveOpenTest, OverwriteIsAskedWithTheBareNameAndNoWritesNothing) {
    showMap();
    const fs::path target = dir / "old.gmp";
    const Bytes old(900, 0x5A);
    writeFile(target, old);
    answerBoxes("No");
    // The chosen old.txt does not exist; old.gmp does. The question therefore has to be asked
    // about the name after its extension is replaced.
    save((dir / "old.txt").string());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "File Exists: File \"old.gmp\" exists. Overwrite?");
    EXPECT_EQ(readFile(target), old);
    EXPECT_EQ(win->IsChanged, 1);
    EXPECT_STREQ(win->FileName, target.c_str());  // proposed next time

    answerBoxes("Yes");
    save(target.string());
    // answerBoxes emptied the list, so the one box here is the second save's question.
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_NE(readFile(target), old);
    EXPECT_EQ(win->IsChanged, 0);
}

// A save killed at any moment leaves the old file or the new one, whole;
// what else it left goes at the next save into that folder, of any map.
TEST_F(SaveOpenTest, KilledSavesLeaveNothingPastTheNextSave) {
    showMap();
    HDC dc = CreateMetaFile(nullptr);
    // Each LineTo record takes 10 bytes, so the picture comes to about a megabyte, long enough for
    // a kill to land in the middle of writing.
    for (int i = 0; i < 100000; ++i) LineTo(dc, i % 640, i % 480);  // a save takes a while
    // Doc.MapMeta is about to be overwritten, so the picture from showMap is freed first.
    DeleteMetaFile(win->Doc.MapMeta);
    win->Doc.MapMeta = CloseMetaFile(dc);
    save((dir / "map").string());
    const Bytes whole = readFile(dir / "map.gmp");
    for (int attempt = 0; attempt < 20; ++attempt) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child has its own copy of the window and of the hook. It never leaves this loop,
            // so it cannot run on into the rest of the test; only the kill ends it.
            for (;;) save((dir / "map").string());  // each overwrite answered Yes
        }
        // The delays run from 2 ms to 34.3 ms (2000 + 19 * 1700 microseconds), so that the kills
        // hit different stages of a save.
        usleep(static_cast<useconds_t>(2000 + attempt * 1700));
        kill(child, SIGKILL);
        // Waiting makes sure the child is gone before the file is read, and leaves no zombie
        // behind.
        waitpid(child, nullptr, 0);
        // Parent and child save the same map, so the old and the new file have equal bytes and one
        // comparison covers both. Any difference is a torn file.
        ASSERT_EQ(readFile(dir / "map.gmp"), whole) << "attempt " << attempt;
    }
    // The cleaning save uses another name on purpose: leftovers of map.gmp have to go even when a
    // different map is saved beside it.
    save((dir / "other").string());
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"map.gmp", "other.gmp"}));
}

TEST_F(SaveOpenTest, OpenRestoresTheMapAndUndoBringsBackThePreviousOne) {
    showMap(10);
    const Bytes saved = *gdi::metafileBytes(win->Doc.MapMeta);
    const ParamBlockA blockA = win->Params.ParamBlockA;
    const ParamBlockB blockB = win->Params.ParamBlockB;
    RECT frame{};
    GetWindowRect(win->HWindow, &frame);
    save((dir / "map").string());

    // Another picture in its place, elsewhere on the screen.
    command(204);
    win->Doc.MapMeta = newPicture(77);
    const Bytes other = *gdi::metafileBytes(win->Doc.MapMeta);
    // With negative extents MM_ISOTROPIC carries only proportions, here 4 to 3, and no size. That
    // is easy to tell from the saved record when Undo brings it back.
    win->Doc.MapPict = METAFILEPICT{MM_ISOTROPIC, -4, -3, 0};
    win->Params.ParamBlockB.optMercator = 0;
    win->Params.ParamBlockB.optEquirect = 1;
    std::memcpy(win->Params.ParamBlockA.WestText, "-180.00", 8);
    // The window now stands on Equirectangular, so the Mercator expected after opening can only
    // come from the file.
    win->GetDlgPlt();
    // This and the next line set state that belongs to the replaced picture; opening has to reset
    // both.
    win->CanZoomBack = 1;
    win->DrawnOption = -1;
    // The window is moved and resized away from the saved frame, so that equal frames later prove
    // that opening put it back.
    MoveWindow(win->HWindow, 300, 200, 320, 240, TRUE);

    open((dir / "map.gmp").string());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(*gdi::metafileBytes(win->Doc.MapMeta), saved);
    EXPECT_EQ(std::memcmp(&win->Params.ParamBlockA, &blockA, sizeof blockA), 0);
    EXPECT_EQ(std::memcmp(&win->Params.ParamBlockB, &blockB, sizeof blockB), 0);
    EXPECT_EQ(win->View.Drw.north, 60.5);
    EXPECT_EQ(win->View.Drw.east, 45.25);
    EXPECT_EQ(win->Doc.MapPict.mm, 8);
    EXPECT_EQ(win->Doc.MapPict.xExt, 18000);
    EXPECT_EQ(win->Doc.MapPict.yExt, 12000);
    EXPECT_EQ(win->Params.MapOption, ProjMercator);
    EXPECT_EQ(win->DrawnOption, ProjMercator);  // zoom out and redraw are offered
    EXPECT_EQ(win->CanZoomBack, 0);
    EXPECT_EQ(win->IsChanged, 0);
    EXPECT_STREQ(win->FileName, (dir / "map.gmp").c_str());
    RECT now{};
    GetWindowRect(win->HWindow, &now);
    EXPECT_EQ(now.left, frame.left);
    EXPECT_EQ(now.top, frame.top);
    EXPECT_EQ(now.right, frame.right);
    EXPECT_EQ(now.bottom, frame.bottom);

    command(200);  // Undo: the picture before, with its own record
    EXPECT_EQ(*gdi::metafileBytes(win->Doc.MapMeta), other);
    EXPECT_EQ(win->Doc.MapPict.mm, MM_ISOTROPIC);
    EXPECT_EQ(win->Doc.MapPict.xExt, -4);
    // Undo a second time takes back the first one: the opened map returns, so the two pictures
    // change places.
    command(200);
    EXPECT_EQ(*gdi::metafileBytes(win->Doc.MapMeta), saved);
}

TEST_F(SaveOpenTest, WideMapKeepsItsTrueSizeAndAReaderOf16BitsSeesItsShape) {
    showMap();
    // Extents are in hundredths of a millimetre: 3840 pixels at 96 dpi are 40 inches, or 1016 mm,
    // hence 101600. The 16-bit fields of the trailer cannot hold that.
    win->Doc.MapPict = METAFILEPICT{8, 101600, 57150, 0};  // 3840 x 2160 at 96 dpi
    const Bytes metafile = *gdi::metafileBytes(win->Doc.MapMeta);
    save((dir / "uhd").string());
    const Bytes file = readFile(dir / "uhd.gmp");
    // The 16 extra bytes are a block between metafile and trailer that begins with its 8-byte tag.
    // The trailer stays last, so it can still be found by counting back from the end.
    ASSERT_EQ(file.size(), metafile.size() + 16 + 262);
    EXPECT_TRUE(std::equal(metafile.begin(), metafile.end(), file.begin()));
    EXPECT_EQ(std::memcmp(file.data() + metafile.size(), "GZMWIDE1", 8), 0);
    MapTrailer t{};
    std::memcpy(&t, file.data() + file.size() - 262, sizeof t);
    // Both extents are scaled by the same factor until the larger one fits 16 bits: 57150 * 32767
    // / 101600 = 18431.4, cut to 18431.
    EXPECT_EQ(t.Pict.xExt, 32767);
    EXPECT_EQ(t.Pict.yExt, 18431);
    EXPECT_EQ(t.Pict.hMF, kWidePictureMarker);

    command(204);
    open((dir / "uhd.gmp").string());
    EXPECT_EQ(*gdi::metafileBytes(win->Doc.MapMeta), metafile);
    EXPECT_EQ(win->Doc.MapPict.xExt, 101600);
    EXPECT_EQ(win->Doc.MapPict.yExt, 57150);
    // A file whose block was damaged opens with the trailer's proportions.
    Bytes damaged = file;
    // Only the first byte of the tag changes. The file keeps its length, so the block is passed
    // over and the scaled extents of the trailer are used.
    damaged[metafile.size()] = 'X';
    writeFile(dir / "damaged.gmp", damaged);
    open((dir / "damaged.gmp").string());
    EXPECT_EQ(win->Doc.MapPict.xExt, 32767);
    EXPECT_EQ(win->Doc.MapPict.yExt, 18431);
}

// The radio words of a projection and the proportions' check box, as the
// Options dialog leaves them.
void choose(TMapParams& p, int16_t option, WORD keep) {
    ParamBlockB& b = p.ParamBlockB;
    ParamBlockC& c = p.ParamBlockC;
    // Each comparison yields 1 or 0, so words left from an earlier choice are cleared too.
    // MapOption is not touched here; callers run GetDlgPlt afterwards to bring it in line.
    b.optEquirect = option == ProjEquirect;
    b.optMercator = option == ProjMercator;
    b.optSatellite = option == ProjSatellite;
    c.optEqualEarth = option == ProjEqualEarth;
    c.optRobinson = option == ProjRobinson;
    c.optWinkelTripel = option == ProjWinkelTripel;
    c.optMollweide = option == ProjMollweide;
    c.isKeepAspect = keep;
}

// The world projections and Keep proportions travel in their own block
// after the metafile, and come back from it; the classic projections
// without Keep proportions are written as they always were. A reader of
// the classic layout still finds the picture and a trailer whose radio
// words name no projection, which it draws as Equirectangular.
TEST_F(SaveOpenTest, ChoicesBeyondTheClassicOnesComeBackFromTheirBlock) {
    struct Case {
        int16_t option;
        WORD keep;
        bool wide;
    };
    // The first three cases need no block for their choices, the last one needs both blocks, and
    // the others need the choices' block alone.
    const Case cases[] = {
        {ProjEquirect, 0, false},   {ProjSatellite, 0, false},  {ProjEquirect, 0, true},
        {ProjEqualEarth, 0, false}, {ProjRobinson, 0, false},   {ProjWinkelTripel, 0, false},
        {ProjMollweide, 1, false},  {ProjEquirect, 1, false},   {ProjMercator, 1, false},
        {ProjSatellite, 1, false},  {ProjWinkelTripel, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "option " << c.option << " keep " << c.keep << (c.wide ? " wide" : ""));
        showMap();
        // showMap resets the picture record and the radio words, so the case's own values go in
        // after it.
        if (c.wide) win->Doc.MapPict = METAFILEPICT{8, 101600, 57150, 0};
        choose(win->Params, c.option, c.keep);
        win->GetDlgPlt();
        ASSERT_EQ(win->Params.MapOption, c.option);
        const ParamBlockC choices = win->Params.ParamBlockC;
        const Bytes metafile = *gdi::metafileBytes(win->Doc.MapMeta);
        // The index of the case makes the names map0 to map10. No save meets an existing file,
        // which is why no box is expected further down.
        const std::string name = "map" + std::to_string(&c - cases);
        save((dir / name).string());
        const Bytes file = readFile(dir / (name + ".gmp"));

        // This relies on the world projections having larger option numbers than the three classic
        // ones; the trailer check below does as well.
        const bool block = c.option >= ProjEqualEarth || c.keep;
        const size_t before = metafile.size() + (block ? 16 : 0);
        // The order is metafile, choices' block, wide block, trailer. The last case has all four,
        // so its file is 16 + 16 + 262 = 294 bytes longer than the metafile.
        ASSERT_EQ(file.size(), before + (c.wide ? 16 : 0) + 262);
        EXPECT_TRUE(std::equal(metafile.begin(), metafile.end(), file.begin()));
        if (block) {
            EXPECT_EQ(std::memcmp(file.data() + metafile.size(), &choices, sizeof choices), 0);
            // The tag takes bytes 10 to 15, the end of the 16-byte block; the choices come before
            // it.
            EXPECT_EQ(std::memcmp(file.data() + metafile.size() + 10, "GZMOPT", 6), 0);
        }
        if (c.wide) {
            EXPECT_EQ(std::memcmp(file.data() + before, "GZMWIDE1", 8), 0);
        }
        MapTrailer t{};
        std::memcpy(&t, file.data() + file.size() - 262, sizeof t);
        // The sum counts the classic radio words that are set: one for a classic projection, none
        // for a world projection.
        EXPECT_EQ(t.ParamBlockB.optEquirect + t.ParamBlockB.optMercator + t.ParamBlockB.optSatellite,
                  c.option < ProjEqualEarth ? 1 : 0);

        // Opened over a map of other choices.
        command(204);
        choose(win->Params, ProjMercator, 0);
        win->GetDlgPlt();
        open((dir / (name + ".gmp")).string());
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(*gdi::metafileBytes(win->Doc.MapMeta), metafile);
        EXPECT_EQ(std::memcmp(&win->Params.ParamBlockC, &choices, sizeof choices), 0);
        EXPECT_EQ(win->Params.MapOption, c.option);
        EXPECT_EQ(win->Params.KeepAspect, c.keep);
        EXPECT_EQ(win->DrawnOption, c.option);
        EXPECT_EQ(win->Doc.MapPict.xExt, c.wide ? 101600 : 18000);
    }
}

// A file of the classic layout keeps its meaning: whatever was chosen
// before, it opens without a world projection and without Keep
// proportions.
TEST_F(SaveOpenTest, AFileWithoutTheBlockOpensWithNoneOfItsChoices) {
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide" : "within 16 bits");
        showMap();  // Mercator
        if (wide) win->Doc.MapPict = METAFILEPICT{8, 101600, 57150, 0};
        // The second round meets the first round's classic.gmp, and the fixture's hook answers the
        // overwrite question with Yes.
        save((dir / "classic").string());
        command(204);
        // Robinson and Keep proportions are set just before opening, so a choice that is merely
        // left standing would show in the checks.
        choose(win->Params, ProjRobinson, 1);
        win->GetDlgPlt();
        open((dir / "classic.gmp").string());
        constexpr ParamBlockC none{};
        EXPECT_EQ(std::memcmp(&win->Params.ParamBlockC, &none, sizeof none), 0);
        EXPECT_EQ(win->Params.MapOption, ProjMercator);
        EXPECT_EQ(win->Params.KeepAspect, 0);
        EXPECT_EQ(win->Doc.MapPict.xExt, wide ? 101600 : 18000);
    }
}

TEST_F(SaveOpenTest, SavingOverTheOpenedFileGivesACompleteFile) {
    showMap();
    const fs::path file = dir / "same.gmp";
    save(file.string());
    const Bytes first = readFile(file);
    open(file.string());
    win->IsChanged = 1;
    save(file.string());  // answered Yes
    // Equal bytes mean that picture, texts, bounds and frame all came through opening and saving
    // unchanged.
    EXPECT_EQ(readFile(file), first);
}

// A file that is read but holds no map is invalid; one that cannot be read
// says why. Either way the map in the window stays.
TEST_F(SaveOpenTest, BadFilesSayWhyAndLeaveTheMap) {
    const HMETAFILE map = showMap();
    const Bytes metafile = *gdi::metafileBytes(map);
    const Bytes trailer(262, 0);
    // The bytes are taken by value, so the metafile can be used again for the next broken file.
    const auto withTrailer = [&](Bytes b) {
        b.insert(b.end(), trailer.begin(), trailer.end());
        return b;
    };
    // The header's size, in words, beyond the file, and records that end
    // nowhere in it (a cut file: no end record before the trailer).
    Bytes claimsMore(metafile.begin(), metafile.end() - 6);
    claimsMore.resize(claimsMore.size() + 262);
    // The header's size field is 32 bits at byte 6, low byte first. FF 7F makes its low word
    // 32767, so the header claims at least 65534 bytes.
    claimsMore[6] = 0xFF;
    claimsMore[7] = 0x7F;
    Bytes shortPicture = metafile;
    // Header and trailer together need 18 + 262 = 280 bytes; this file has 279.
    shortPicture.resize(18 + 261, 0);
    // The first record's size (after the 18-byte header) made 0, or larger
    // than the whole metafile.
    Bytes zeroRecord = withTrailer(metafile);
    // A reader that steps from record to record by their sizes would stay on this one for ever.
    std::memset(zeroRecord.data() + 18, 0, 4);
    Bytes hugeRecord = withTrailer(metafile);
    // The third byte of the size counts units of 65536 words, so the record claims at least 131072
    // bytes.
    hugeRecord[18 + 2] = 0x01;
    // A header whose size is its own 9 words: no records, no end record.
    Bytes headerOnly(metafile.begin(), metafile.begin() + 18);
    headerOnly[6] = 9;
    headerOnly[7] = headerOnly[8] = headerOnly[9] = 0;
    // Opening a FIFO for reading normally waits for a writer. None comes here, so a plain blocking
    // open would hang the test.
    ASSERT_EQ(mkfifo((dir / "pipe.gmp").c_str(), 0600), 0);
    fs::create_directory(dir / "folder.gmp");
    fs::create_symlink(dir / "nowhere.gmp", dir / "dangling.gmp");
    fs::create_symlink(dir / "loop2.gmp", dir / "loop1.gmp");
    fs::create_symlink(dir / "loop1.gmp", dir / "loop2.gmp");
    // Larger than any picture can be: refused without being read.
    writeFile(dir / "huge.gmp", withTrailer(metafile));
    // The file still begins with a good metafile, so its size alone is the reason for the refusal.
    fs::resize_file(dir / "huge.gmp", gdi::kMaxMetafileFileBytes + 1);

    struct Case {
        const char* name;
        std::optional<Bytes> bytes;  // nullopt: made above
        const char* says;
    };
    const char* invalid = "is invalid.";
    const Case cases[] = {
        {"text.gmp", Bytes(600, 'x'), invalid},
        {"empty.gmp", Bytes{}, invalid},
        {"claims.gmp", claimsMore, invalid},
        {"short.gmp", shortPicture, invalid},
        {"bare.gmp", metafile, invalid},
        {"zero-record.gmp", zeroRecord, invalid},
        {"huge-record.gmp", hugeRecord, invalid},
        {"header-only.gmp", withTrailer(headerOnly), invalid},
        {"pipe.gmp", std::nullopt, invalid},
        {"folder.gmp", std::nullopt, invalid},
        {"missing.gmp", std::nullopt, "cannot be opened: No such file or directory."},
        {"dangling.gmp", std::nullopt, "cannot be opened: No such file or directory."},
        {"loop1.gmp", std::nullopt, "cannot be opened: Too many levels of symbolic links."},
        {"huge.gmp", std::nullopt, "cannot be opened: File too large."},
    };
    for (const Case& c : cases) {
        boxes.clear();
        if (c.bytes) writeFile(dir / c.name, *c.bytes);
        open((dir / c.name).string());
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0], std::string("File Error: File \"") + c.name + "\" " + c.says);
        // The handle itself is compared: the map was not even replaced by an equal copy.
        EXPECT_EQ(win->Doc.MapMeta, map) << c.name;
        EXPECT_EQ(win->IsChanged, 1);
        EXPECT_STRNE(win->FileName, (dir / c.name).c_str());
    }
    // A path longer than the system takes.
    std::string deep = dir.string();
    while (deep.size() < MAXPATH) deep += "/" + std::string(200, 'd');
    boxes.clear();
    open(deep + "/long.gmp");
    EXPECT_EQ(boxes, std::vector<std::string>{
                         "File Error: File \"long.gmp\" cannot be opened: File name too long."});
    EXPECT_EQ(win->Doc.MapMeta, map);
}

TEST_F(SaveOpenTest, APlainMetafileOfAnotherProgramOpensWithWhateverItsEndHolds) {
    showMap();
    HDC dc = CreateMetaFile(nullptr);
    for (int i = 0; i < 200; ++i) LineTo(dc, i * 3, i * 2);
    const HMETAFILE foreign = CloseMetaFile(dc);
    const Bytes bytes = *gdi::metafileBytes(foreign);
    DeleteMetaFile(foreign);
    // 200 LineTo records make 18 + 200 * 10 + 6 = 2024 bytes, so there are 262 bytes at the end to
    // be read as a trailer, though they are records of the picture.
    ASSERT_GT(bytes.size(), 18u + 262u);
    writeFile(dir / "other.wmf", bytes);
    open((dir / "other.wmf").string());
    EXPECT_TRUE(boxes.empty());
    // The picture keeps those last bytes as well: nothing is cut off it.
    EXPECT_EQ(*gdi::metafileBytes(win->Doc.MapMeta), bytes);
    EXPECT_EQ(win->DrawnOption, win->Params.MapOption);
    // The texts taken from the picture's records are brought into their limits.
    for (const NumberText* text :
         {&win->Params.ParamBlockA.WestText, &win->Params.ParamBlockA.MapResText, &win->Params.ParamBlockB.SatAltText})
        EXPECT_LT(strnlen(*text, 8), 8u);
}

TEST_F(SaveOpenTest, NumberTextsWithoutNulAreReadWithinTheirFields) {
    showMap();
    save((dir / "map").string());
    Bytes file = readFile(dir / "map.gmp");
    // Positions below count from the trailer's start. Block A begins at 8, behind the 8-byte
    // picture record, and block B at 176.
    const size_t trailer = file.size() - 262;
    // Every text of both blocks filled to its last byte with digits.
    for (size_t at : {size_t(8 + 48), size_t(8 + 128), size_t(8 + 136), size_t(8 + 160),
                      size_t(176 + 6), size_t(176 + 22)})
        std::memset(file.data() + trailer + at, '7', 8);
    writeFile(dir / "map.gmp", file);
    open((dir / "map.gmp").string());
    EXPECT_TRUE(boxes.empty());
    // 77777777 is -13455 in 16 bits: the least width and detail level.
    EXPECT_STREQ(win->Params.ParamBlockA.sizCoast, "1");
    // 77777777 leaves 52081 after 1186 * 65536 is taken off, and 52081 - 65536 is -13455.
    EXPECT_STREQ(win->Params.ParamBlockA.MapResText, "1");
    EXPECT_LT(strnlen(win->Params.ParamBlockA.EastText, 8), 8u);
    // Seven nines are the largest number that leaves room for the NUL in 8 bytes, and 77777777 is
    // above it.
    EXPECT_STREQ(win->Params.ParamBlockB.SatAltText, "9999999");
}

TEST_F(SaveOpenTest, FrameFromALargerScreenComesBackWhole) {
    showMap();
    save((dir / "big").string());
    Bytes file = readFile(dir / "big.gmp");
    RECT wide{2000, 1200, 3900, 2100};  // on a 3840 x 2160 desktop
    // The frame is the last 8 bytes of the trailer, four 16-bit coordinates. This one is 1900 wide
    // and 900 high, more than 1024 x 768 both ways, so position and size both have to give way.
    std::memcpy(file.data() + file.size() - 8, &wide, sizeof wide);
    writeFile(dir / "big.gmp", file);
    open((dir / "big.gmp").string());
    RECT now{};
    GetWindowRect(win->HWindow, &now);
    EXPECT_EQ(now.left, 0);
    EXPECT_EQ(now.top, 0);
    EXPECT_EQ(now.right, 1024);
    EXPECT_EQ(now.bottom, 768);
}

// A failed save names the file without its directory, as every other
// message does, and the reason; it keeps the old file and the map's
// unsaved state.
class FailedSaveTest : public SaveOpenTest {
protected:
    // The target must exist before the save, or there is no question and the count is off, and it
    // must be alone in its folder. A failed ASSERT leaves only this function, not the test that
    // called it.
    void expectFailure(const fs::path& target, const Bytes& old, const std::string& reason) {
        // The overwrite question, answered Yes, then the failure.
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[1], "File Error: File \"" + target.filename().string() +
                                "\" cannot be saved: " + reason + ".");
        EXPECT_EQ(win->IsChanged, 1);
        EXPECT_EQ(readFile(target), old);
        for (const auto& entry : fs::directory_iterator(target.parent_path()))
            EXPECT_EQ(entry.path(), target) << "left beside it";
    }
};

TEST_F(FailedSaveTest, DirectoryGone) {
    showMap();
    fs::create_directory(dir / "gone");
    const fs::path target = dir / "gone/map.gmp";
    fs::remove(dir / "gone");
    save(target.string());
    // There is no file to overwrite, so the failure is the only box.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "File Error: File \"map.gmp\" cannot be saved: No such file or directory.");
    EXPECT_EQ(win->IsChanged, 1);
}

TEST_F(FailedSaveTest, ANameLongerThanTheSystemTakes) {
    showMap();
    // With the slash the path has MAXPATH - 2 characters, so the name as chosen is within the
    // limit and the four of ".gmp" take it two past it.
    const std::string name = (dir / std::string(MAXPATH - 3 - dir.string().size(), 'n')).string();
    save(name);  // with ".gmp" it no longer fits
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "File Error: File \"" + fs::path(name).filename().string() +
                            ".gmp\" cannot be saved: File name too long.");
    EXPECT_EQ(win->IsChanged, 1);
    // The name that does not fit is not taken over as the window's file name.
    EXPECT_STREQ(win->FileName, "*.gmp");
}

TEST_F(FailedSaveTest, FileTooLargeForItsLimit) {
    showMap();
    const fs::path target = dir / "map.gmp";
    const Bytes old(100, 0x33);
    writeFile(target, old);
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error that the save can report.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
    // without privileges.
    struct rlimit small = saved;
    small.rlim_cur = 200;  // the metafile fits, the trailer does not
    setrlimit(RLIMIT_FSIZE, &small);
    save(target.string());
    // The limit holds for every file the process writes, so it is lifted before the checks.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, handler);
    expectFailure(target, old, "File too large");
}

// Root passes permission checks, so it gets a read-only mount instead.
TEST_F(FailedSaveTest, ReadOnlyDirectory) {
    showMap();
    const fs::path ro = dir / "ro";
    fs::create_directory(ro);
    const Bytes old(100, 0x44);
    writeFile(ro / "map.gmp", old);
    bool mounted = false;
    if (geteuid() == 0) {
        // Linux ignores the read-only flag on the call that makes a bind mount, so a second call
        // remounts it read-only.
        mounted =
            mount(ro.c_str(), ro.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
            mount(nullptr, ro.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
        if (!mounted) GTEST_SKIP() << "cannot mount a read-only directory here";
    } else {
        chmod(ro.c_str(), 0555);
    }
    save((ro / "map").string());
    // The mount and the mode are undone before the checks, so that TearDown can delete the folder
    // even when one of them fails.
    if (mounted) umount(ro.c_str());
    chmod(ro.c_str(), 0755);
    expectFailure(ro / "map.gmp", old, mounted ? "Read-only file system" : "Permission denied");
}

TEST_F(FailedSaveTest, FullFileSystem) {
    if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    const fs::path small = dir / "small";
    fs::create_directory(small);
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here";
    const Bytes old(1000, 0x55);
    // The old file goes in while there is still room; the filler takes the rest.
    writeFile(small / "map.gmp", old);
    // Fill what is left.
    {
        std::ofstream filler(small / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        // The loop ends when a write fails, which here means that the tmpfs is full.
        while (filler.write(block.data(), block.size())) {
        }
    }
    showMap(10);
    // A picture of many lines, larger than any space left.
    HDC dc = CreateMetaFile(nullptr);
    // 3000 records of 10 bytes are about 30 KB, while the filler has left next to nothing of the
    // 64 KB.
    for (int i = 0; i < 3000; ++i) LineTo(dc, i % 500, i % 300);
    DeleteMetaFile(win->Doc.MapMeta);
    win->Doc.MapMeta = CloseMetaFile(dc);
    save((small / "map").string());
    fs::remove(small / "filler");
    // File and entries are read before the unmount, since they vanish with the tmpfs, and checked
    // after it, so a failed check does not leave it mounted.
    const Bytes after = readFile(small / "map.gmp");
    const auto entries = std::distance(fs::directory_iterator(small), fs::directory_iterator());
    umount(small.c_str());
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], "File Error: File \"map.gmp\" cannot be saved: No space left on device.");
    EXPECT_EQ(after, old);
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(win->IsChanged, 1);
}

}  // namespace
