// Drives the built gzmprep in a scratch directory, with its answers on stdin,
// and compares the console text byte for byte and the files it leaves.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "gzmprep/tests/tool_run.h"

namespace {

using namespace gzmprep_test;

// kNeeded begins with coast.pnt, so cutting off its first line and putting the two halves in front
// gives the list of distributed files. coast.pnt therefore has to stay first in the header's list.
const std::string kMwdb =
    "coast1.pnt\ncoast2.pnt\n" + kNeeded.substr(std::string("coast.pnt\n").size());
const std::string kIntro =
    "This program will modify the original MWDBII data files for use by Gazmor.\n\n"
    "Make sure the following MWDBII files are in the current directory:\n" +
    kMwdb +
    "\nThe original data files will be retained with the extension\n"
    "changed to *.bak.  All *.bak files can then be deleted if desired\n"
    "from the Gazmor directory along with the files coast1.pnt and\n"
    "coast2.pnt in order to save disk space.\n\n"
    "Do you wish to proceed (Y/N)? ";
const std::string kLater = "If you wish to process them later, rerun this program.\n\n";
const std::string kOverwrite = "coast.pnt already exist.  Overwrite (Y/N)? ";
// kClr wipes a progress line so that the next text can be written over it. Messages that are to
// stay visible end in newlines instead.
const std::string kCoastStep = "Combining coast1.pnt and coast2.pnt into coast.pnt" + kClr;
const std::string kCoastKept = "Did not process coast1.pnt or coast2.pnt.\n" + kLater;
const std::string kCoastMissing =
    "coast1.pnt or coast2.pnt does not exist in the current directory.\n" + kLater;
const std::string kStateStep = "Writing state.pnt" + kClr + "Sequencing state.pnt" + kClr;
const std::string kStateMissing =
    "state.pnt does not exist in the current directory.\n"
    "If you wish to process it later, rerun this program.\n\n";
// No kClr follows the last progress line: with piped output the closing report starts directly
// behind it.
const std::string kIsLakeStep = "Writing island.pnt" + kClr + "Sequencing island.pnt" + kClr +
                                "Writing lake.pnt" + kClr + "Sequencing lake.pnt";
const std::string kIsLakeMissing =
    "island.pnt or lake.pnt does not exist in the current directory.\n" + kLater;
const std::string kIncomplete =
    "All data files necessary to run Gazmor may not be complete.\n\n"
    "The following data files are needed by Gazmor:\n" +
    kNeeded +
    "\nMake sure that the Gazmor directory contains either the files\n"
    "gzmdata1.$$$ and gzmdata2.$$$\n"
    "or the following orginal MWDBII files and rerun the program gzmprep.exe:\n" +
    kMwdb + "\n";
const std::string kAllSteps = kIntro + kClr + kCoastStep + kStateStep + kIsLakeStep;

// The distributed files, with the records each transform has to sort out.
const Records kCoast1 = {{6, 100, 100}, {1, 110, 110}, {0, 120, 120}, {-2, 130, 130}};
const Records kCoast2 = {{7, 200, 200}, {5, 210, 210}};
// The fields are code, latitude and longitude, the last two in minutes of arc. Longitude -1800 is
// 30 degrees west and still kept; -1799 lies one minute too far east and is dropped, as are the
// records at 600 and 610. Code 0 falls out although its position would do. The line starts 9 and
// 300 come out as 4001 and 4002.
const Records kState = {{9, 2000, -3000}, {2, 2000, -1800},   {3, 2000, -1799}, {12, 1000, 600},
                        {1, 1000, 610},   {300, -100, -5000}, {0, 0, -5000}};
const Records kIsland = {{50, 100, 100}, {1, 110, 110}};
const Records kLake = {
    {20, 4200, 0},     // on 70 north and on the meridian: both lake halves and the islands
    {2, 4500, -600},   // north and west: moves to the islands
    {3, 4500, 600},    // north and east: second lake half
    {21, 1000, 1000},  // south: first lake half
    {0, 4500, -600},   // level 0: nowhere
};
// Plain text will do, because the tests only check that these two files keep their bytes.
const std::string kCountry = "country bytes", kRiver = "river bytes";

class GzmprepRun : public testing::Test {
protected:
    // The member dir exists before this body runs, and GoogleTest builds a new fixture for each
    // test, so every test starts from the same seven files in a directory of its own.
    GzmprepRun() {
        writeRecords(dir / "coast1.pnt", kCoast1);
        writeRecords(dir / "coast2.pnt", kCoast2);
        writeRecords(dir / "state.pnt", kState);
        writeRecords(dir / "island.pnt", kIsland);
        writeRecords(dir / "lake.pnt", kLake);
        writeBytes(dir / "country.pnt", kCountry);
        writeBytes(dir / "river.pnt", kRiver);
    }

    // The expected records follow from the constants above, so a change to an input record needs a
    // matching change here.
    void expectRebuilt() {
        // The halves are joined in order and keep their own codes; the records with codes 0 and -2
        // are gone.
        EXPECT_EQ(readRecords(dir / "coast.pnt"),
                  (Records{{6, 100, 100}, {1, 110, 110}, {7, 200, 200}, {5, 210, 210}}));
        EXPECT_EQ(readRecords(dir / "state.pnt"),
                  (Records{{4001, 2000, -3000}, {2, 2000, -1800}, {4002, -100, -5000}}));
        // The numbering runs on across both sources: the island's line start becomes 5001 and the
        // one taken over from the lake file 5002, while levels 1 and 2 keep their values.
        EXPECT_EQ(readRecords(dir / "island.pnt"),
                  (Records{{5001, 100, 100}, {1, 110, 110}, {5002, 4200, 0}, {2, 4500, -600}}));
        // Lake record 20 lies on both limits and so comes out twice, as 6001 in the southern half
        // and as 6003 in the north-eastern one, with record 21 between them as 6002.
        EXPECT_EQ(readRecords(dir / "lake.pnt"),
                  (Records{{6001, 4200, 0}, {6002, 1000, 1000}, {6003, 4200, 0}, {3, 4500, 600}}));
        EXPECT_EQ(readBytes(dir / "country.pnt"), kCountry);
        EXPECT_EQ(readBytes(dir / "river.pnt"), kRiver);
    }

    ScratchDir dir;
};

TEST_F(GzmprepRun, AnyAnswerButYesToTheFirstQuestionEndsAtOnce) {
    // One directory serves all the answers in turn, so each run must leave it exactly as it was
    // found.
    const Files before = filesIn(dir.path());
    // The empty string means end of input instead of a key, and \x03 is the byte that Ctrl-C
    // sends. A refusal prints nothing after the question, not even the clearing string.
    for (const std::string input : {"n", "N", "x", "\n", "", "\x03"}) {
        const ToolRun run = runTool(dir.path(), input);
        EXPECT_EQ(run.code, 0) << "answer " << testing::PrintToString(input);
        EXPECT_EQ(run.out, kIntro) << "answer " << testing::PrintToString(input);
        EXPECT_EQ(filesIn(dir.path()), before);
    }
}

TEST_F(GzmprepRun, RebuildsThePointFilesAndKeepsTheDistributedOnesAsBackups) {
    // Backups from before must be replaced, not kept: the checks below want the distributed bytes
    // under these names.
    for (const char* bak : {"state.bak", "island.bak", "lake.bak"}) writeBytes(dir / bak, "old");
    // The first key agrees to proceed and the second declines the clean-up. Without a coast.pnt no
    // overwrite question comes between them.
    const ToolRun run = runTool(dir.path(), "yn");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, kAllSteps + kComplete + kCleanUp);
    expectRebuilt();
    EXPECT_EQ(readBytes(dir / "state.bak"), toBytes(kState));
    EXPECT_EQ(readBytes(dir / "island.bak"), toBytes(kIsland));
    EXPECT_EQ(readBytes(dir / "lake.bak"), toBytes(kLake));
    EXPECT_EQ(readBytes(dir / "coast1.pnt"), toBytes(kCoast1));
    EXPECT_EQ(readBytes(dir / "coast2.pnt"), toBytes(kCoast2));
}

TEST_F(GzmprepRun, CleanUpDeletesOnlyTheBackupsAndTheCoastHalves) {
    // These names resemble files the clean-up removes, or belong to the user, and have to survive
    // it.
    for (const char* other : {"river.bak", "country.bak", "coast.bak", "notes.txt"})
        writeBytes(dir / other, other);
    const ToolRun run = runTool(dir.path(), "Yy");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, kAllSteps + kComplete + kCleanUp);
    expectRebuilt();
    Files left;
    // Only the names matter here, so the contents are blanked. As the whole map is compared, a
    // journal or temporary file left behind fails the test just as a wrongly deleted file does.
    for (const auto& [name, bytes] : filesIn(dir.path())) left[name] = "";
    EXPECT_EQ(left, (Files{{"coast.pnt", ""},
                           {"country.pnt", ""},
                           {"island.pnt", ""},
                           {"lake.pnt", ""},
                           {"river.pnt", ""},
                           {"state.pnt", ""},
                           {"river.bak", ""},
                           {"country.bak", ""},
                           {"coast.bak", ""},
                           {"notes.txt", ""}}));
}

TEST_F(GzmprepRun, OverwriteQuestionDecidesAboutAnExistingCoastFile) {
    const Records oldCoast = {{99, 1, 1}};
    writeRecords(dir / "coast.pnt", oldCoast);
    // The keys mean proceed, overwrite, and no clean-up, so the backups remain for the second half
    // of this test.
    ToolRun run = runTool(dir.path(), "yyn");
    EXPECT_EQ(run.out, kIntro + kClr + kOverwrite + kClr + kCoastStep + kStateStep + kIsLakeStep +
                           kComplete + kCleanUp);
    expectRebuilt();

    // The first run replaced coast.pnt, so the old one is put back to raise the same question
    // again.
    writeRecords(dir / "coast.pnt", oldCoast);
    for (const char* name : {"state", "island", "lake"})  // back to the distributed files
        fs::rename(dir / (std::string(name) + ".bak"), dir / (std::string(name) + ".pnt"));
    // Now the second key declines the overwrite. The state, island and lake steps still run, and
    // the old coast.pnt counts as present in the report.
    run = runTool(dir.path(), "ynn");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, kIntro + kClr + kOverwrite + kClr + kCoastKept + kStateStep + kIsLakeStep +
                           kComplete + kCleanUp);
    EXPECT_EQ(readRecords(dir / "coast.pnt"), oldCoast);
}

struct MissingCase {
    const char* what;
    std::vector<const char*> removed;
    // Puts a coast.pnt into the case's directory before the run.
    bool coastThere;
    std::string expected;  // after the first answer and its clearing string
};

TEST_F(GzmprepRun, MissingInputsSkipTheirStepsAndShowInTheReport) {
    // clang-format off
    const MissingCase cases[] = {
        {"no coast half", {"coast1.pnt"}, false,
         kCoastMissing + kStateStep + kIsLakeStep + kIncomplete},
        {"coast.pnt, one half", {"coast2.pnt"}, true,
         kStateStep + kIsLakeStep + kComplete + kCleanUp},
        {"no state", {"state.pnt"}, false,
         kCoastStep + kStateMissing + kIsLakeStep + kIncomplete},
        {"no island", {"island.pnt"}, false,
         kCoastStep + kStateStep + kIsLakeMissing + kIncomplete},
        {"no lake", {"lake.pnt"}, false,
         kCoastStep + kStateStep + kIsLakeMissing + kIncomplete},
        {"no country", {"country.pnt"}, false,
         kCoastStep + kStateStep + kIsLakeStep + kIncomplete},
        {"nothing", {"coast1.pnt", "coast2.pnt", "state.pnt", "island.pnt", "lake.pnt",
                     "country.pnt", "river.pnt"}, false,
         kCoastMissing + kStateMissing + kIsLakeMissing + kIncomplete},
    };
    // clang-format on
    for (const auto& c : cases) {
        // A copy for each case keeps the deletions of one from reaching the next.
        ScratchDir caseDir;
        for (const auto& [name, bytes] : filesIn(dir.path())) writeBytes(caseDir / name, bytes);
        for (const char* name : c.removed) fs::remove(caseDir / name);
        if (c.coastThere) writeRecords(caseDir / "coast.pnt", {{8, 0, 0}});
        const Files before = filesIn(caseDir.path());
        // The n answers the clean-up question after a complete report. An incomplete report asks
        // nothing, and the key is left over.
        const ToolRun run = runTool(caseDir.path(), "yn");
        EXPECT_EQ(run.code, 0) << c.what;
        EXPECT_EQ(run.out, kIntro + kClr + c.expected) << c.what;
        if (c.coastThere) {
            EXPECT_EQ(readBytes(caseDir / "coast.pnt"), before.at("coast.pnt")) << c.what;
        }
    }
}

TEST_F(GzmprepRun, OnlyTheFirstArchiveMeansProcessingMode) {
    // A small script takes the archive's place. If the tool executed it, it would create the file
    // "ran" in the working directory, which the last check rules out.
    writeBytes(dir / "gzmdata1.$$$", "#!/bin/sh\n: > ran\n");
    const ToolRun run = runTool(dir.path(), "yn");
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out, kAllSteps + kComplete + kCleanUp);
    expectRebuilt();
    EXPECT_EQ(readBytes(dir / "gzmdata1.$$$"), "#!/bin/sh\n: > ran\n");
    EXPECT_FALSE(fs::exists(dir / "ran"));
}

// Names of this run's own making that must not outlive it.
bool leftovers(const Files& files) {
    for (const auto& [name, bytes] : files)
        if (name.starts_with(".gzmprep-") || name.ends_with(".new")) return true;
    return false;
}

TEST_F(GzmprepRun, ATargetThatCannotBeWrittenEndsWithCode1AndNamesTheCause) {
    fs::create_directory(dir / "coast.pnt");  // exists, but no file can replace it
    // The third key would accept the clean-up if the run got that far. It has to stop at the coast
    // step, before state.pnt is changed or backed up.
    const ToolRun run = runTool(dir.path(), "yyy");
    EXPECT_EQ(run.code, 1);
    // The progress line is not wiped here: the error text starts on a new line below it.
    EXPECT_EQ(run.out, kIntro + kClr + kOverwrite + kClr +
                           "Combining coast1.pnt and coast2.pnt into coast.pnt"
                           "\n Cannot write file \"coast.pnt\".\n Is a directory.\n");
    EXPECT_EQ(readBytes(dir / "state.pnt"), toBytes(kState));
    EXPECT_FALSE(fs::exists(dir / "state.bak"));
    EXPECT_FALSE(leftovers(filesIn(dir.path())));
}

TEST_F(GzmprepRun, ABackupThatCannotBeMadeEndsBeforeTheFileIsTouched) {
    // The inner directory also keeps a plain remove of state.bak from clearing the way.
    fs::create_directories(dir.path() / "state.bak" / "old");  // no file renames over a directory
    const ToolRun run = runTool(dir.path(), "y");
    EXPECT_EQ(run.code, 1);
    // Writing and sequencing are both done when the rename fails, yet state.pnt must still hold
    // its distributed bytes, so the new contents may not go into it before the backup exists.
    EXPECT_EQ(run.out,
              kIntro + kClr + kCoastStep + "Writing state.pnt" + kClr + "Sequencing state.pnt" +
                  "\n Cannot rename file \"state.pnt\" to \"state.bak\".\n Is a directory.\n");
    EXPECT_EQ(readBytes(dir / "state.pnt"), toBytes(kState));
    EXPECT_FALSE(leftovers(filesIn(dir.path())));
}

TEST_F(GzmprepRun, InputsThatAreNotFilesAreRefusedWithoutWaiting) {
    for (const char* name : {"state.pnt", "lake.pnt"}) {
        ScratchDir caseDir;
        for (const auto& [file, bytes] : filesIn(dir.path())) writeBytes(caseDir / file, bytes);
        fs::remove(caseDir / name);
        // A blocking open of a pipe for reading waits until a writer comes, and none does here.
        ASSERT_EQ(mkfifo((caseDir / name).c_str(), 0644), 0);
        const ToolRun run = runTool(caseDir.path(), "yn");
        EXPECT_EQ(run.code, 1) << name;
        // The two files fail at different steps, behind different progress lines, so only the end
        // of the text is compared.
        EXPECT_TRUE(run.out.ends_with("\n Cannot open file \"" + std::string(name) +
                                      "\".\n Not a regular file.\n"))
            << run.out;
    }
}

void expectDistributedBackups(const ScratchDir& dir, const std::string& what) {
    EXPECT_EQ(readBytes(dir / "state.bak"), toBytes(kState)) << what;
    EXPECT_EQ(readBytes(dir / "island.bak"), toBytes(kIsland)) << what;
    EXPECT_EQ(readBytes(dir / "lake.bak"), toBytes(kLake)) << what;
}

// The tool knows its own output: a rerun takes the distributed files from
// the backups, so they stay there and the output comes out the same (also
// for the lake on 70 degrees north, which a copy of a copy would double).
TEST_F(GzmprepRun, ARerunOnItsOwnOutputKeepsTheDistributedFilesAsBackups) {
    ASSERT_EQ(runTool(dir.path(), "yn").code, 0);
    // coast.pnt exists from now on, so a rerun has the overwrite question to answer too. The
    // second rerun shows that the result stays stable and was not right just once.
    for (const std::string answers : {"yyn", "yyn"}) {
        const ToolRun run = runTool(dir.path(), answers);
        EXPECT_EQ(run.code, 0);
        EXPECT_EQ(run.out, kIntro + kClr + kOverwrite + kClr + kCoastStep + kStateStep +
                               kIsLakeStep + kComplete + kCleanUp);
        // Were the output itself the source, lake.pnt would grow from four records to six, since
        // both copies at latitude 4200 fit both halves.
        expectRebuilt();
        expectDistributedBackups(dir, "run again");
    }
}

TEST_F(GzmprepRun, AFreshFileInPlaceOfTheOutputIsTakenAsDistributed) {
    ASSERT_EQ(runTool(dir.path(), "yn").code, 0);
    // The first line start is 77 where the tool's own numbering would have 4001. The file is
    // therefore numbered afresh and becomes the backup in place of the older one.
    const Records freshState = {{77, 60, -3600}, {1, 70, -3600}};
    writeRecords(dir / "state.pnt", freshState);
    ASSERT_EQ(runTool(dir.path(), "yyn").code, 0);
    EXPECT_EQ(readRecords(dir / "state.pnt"), (Records{{4001, 60, -3600}, {1, 70, -3600}}));
    EXPECT_EQ(readRecords(dir / "state.bak"), freshState);
    EXPECT_EQ(readBytes(dir / "island.bak"), toBytes(kIsland)) << "the others stay as they were";
}

struct JournalCase {
    const char* what;
    std::string journal;  // replaces the journal after a first run
};

// Without a journal that vouches for them the rebuilt files are still known
// by their numbering: they are kept as they are, and so are the backups.
TEST_F(GzmprepRun, AJournalThatDoesNotMatchIsIgnored) {
    const JournalCase cases[] = {
        {"no journal", "<none>"},
        {"another program's", "[Gazmor]\nkey=1\n"},
        {"cut short", "gzmprep journal 1\nstate.pnt 18"},
        {"too long", "gzmprep journal 1\n" + std::string(5000, '#')},
    };
    for (const auto& c : cases) {
        ScratchDir caseDir;
        for (const auto& [file, bytes] : filesIn(dir.path())) writeBytes(caseDir / file, bytes);
        ASSERT_EQ(runTool(caseDir.path(), "yn").code, 0) << c.what;
        // Saved before the journal is changed, because the rerun has to leave exactly these bytes.
        Files output;
        for (const char* name : {"state.pnt", "island.pnt", "lake.pnt"})
            output[name] = readBytes(caseDir / name);
        // The marker stands for a deleted journal and is not written as contents.
        if (c.journal == "<none>")
            fs::remove(caseDir / "gzmprep.jnl");
        else
            writeBytes(caseDir / "gzmprep.jnl", c.journal);
        const ToolRun run = runTool(caseDir.path(), "yyn");
        EXPECT_EQ(run.code, 0) << c.what;
        // The tool has run in caseDir alone, so the fixture's own state.pnt still holds the
        // distributed records.
        EXPECT_EQ(readBytes(caseDir / "state.bak"), readBytes(dir / "state.pnt")) << c.what;
        for (const char* name : {"state.pnt", "island.pnt", "lake.pnt"})
            EXPECT_EQ(readBytes(caseDir / name), output.at(name)) << c.what << ": " << name;
    }
}

// An older run's waiting lake file cannot be told from a stale one.
TEST_F(GzmprepRun, AWaitingNewFileOfAnEarlierRunIsDiscarded) {
    // 6001 and 5001 are the first numbers the tool itself gives to lake and island lines, so the
    // codes do not show that these files are stale.
    writeRecords(dir / "lake.new", {{6001, 1, 1}});
    writeRecords(dir / "island.new", {{5001, 1, 1}});
    ASSERT_EQ(runTool(dir.path(), "yn").code, 0);
    expectRebuilt();
    expectDistributedBackups(dir, "first run");
    EXPECT_FALSE(leftovers(filesIn(dir.path())));
}

// A terminal session: a pseudo-terminal stands for the console.
class Terminal {
public:
    explicit Terminal(const ScratchDir& dir) {
        // If this or the fork fails, pid_ stays negative and started() is false, which lets the
        // test skip itself.
        if (openpty(&master_, &slave_, nullptr, nullptr, nullptr) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // A new session has no controlling terminal, which the child needs before it can take
            // the pseudo-terminal as its own.
            setsid();
            ioctl(slave_, TIOCSCTTY, 0);
            dup2(slave_, STDIN_FILENO);
            dup2(slave_, STDOUT_FILENO);
            close(master_);
            close(slave_);
            execTool(dir.path());
        }
    }
    ~Terminal() {
        // finish() resets pid_ once the child is reaped, so this never signals a process number
        // that may have been reused. After a timeout pid_ is still set, and the child is ended
        // here.
        if (pid_ > 0) {  // still waiting for a key that will not come
            kill(pid_, SIGKILL);
            exitCode(pid_);
        }
        close(master_);
        close(slave_);
    }

    bool started() const { return pid_ > 0; }
    const std::string& out() const { return out_; }
    // Works even after the tool has ended, because the parent keeps its own slave descriptor open.
    termios mode() const {
        termios t{};
        tcgetattr(slave_, &t);
        return t;
    }

    // Waits for the question to be shown and the key to be read without
    // echo, then presses KEY.
    bool press(char key) {
        const auto deadline = soon();
        // A key sent while echo is still on would show up in the output and spoil the comparison.
        // The search covers all output so far, so it waits for a session's first question.
        while (out_.find("(Y/N)? ") == std::string::npos || (mode().c_lflag & ECHO)) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            drain(10);
        }
        return write(master_, &key, 1) == 1;
    }

    // The exit code, or -1 if the tool does not end in time.
    int finish() {
        const auto deadline = soon();
        int status = 0;
        while (waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) return -1;
            // Reading on while waiting keeps the tool from blocking on a full terminal buffer.
            drain(10);
        }
        pid_ = -1;
        // Picks up what was written between the last read and the exit.
        drain(0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    // A steady clock keeps the limit of ten seconds independent of changes to the system time.
    static std::chrono::steady_clock::time_point soon() {
        return std::chrono::steady_clock::now() + std::chrono::seconds(10);
    }

    // Waits up to timeoutMs for the first piece of output, then takes only what is ready at once.
    void drain(int timeoutMs) {
        pollfd p{master_, POLLIN, 0};
        char buf[4096];
        while (poll(&p, 1, timeoutMs) > 0 && (p.revents & POLLIN)) {
            const ssize_t n = read(master_, buf, sizeof buf);
            if (n <= 0) return;
            out_.append(buf, n);
            timeoutMs = 0;
        }
    }

    int master_ = -1, slave_ = -1;
    pid_t pid_ = -1;
    std::string out_;
};

std::string onTerminal(std::string text) {  // the terminal ends lines with CR LF
    // Stepping by two passes the CR LF just written; otherwise the same newline would be found
    // again. In "a\nb" the match is at 1 and the search goes on at 3, the b.
    for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
        text.replace(at, 1, "\r\n");
    return text;
}

TEST(GzmprepConsole, OnATerminalClearsTheScreenAndReadsKeysWithoutEcho) {
    // In an empty directory all inputs are missing, so the report asks no second question and one
    // key is enough.
    ScratchDir dir;
    Terminal term(dir);
    if (!term.started()) GTEST_SKIP() << "no pseudo-terminal here";
    const termios cooked = term.mode();
    ASSERT_TRUE(term.press('y'));
    EXPECT_EQ(term.finish(), 0);
    // Moves the cursor home and erases the screen. It is expected before the intro and before the
    // report, and does not appear in the piped runs.
    const std::string clear = "\033[H\033[2J";
    EXPECT_EQ(term.out(), onTerminal(clear + kIntro + kClr + kCoastMissing + kStateMissing +
                                     kIsLakeMissing + clear + kIncomplete));
    EXPECT_EQ(term.mode().c_lflag, cooked.c_lflag) << "the terminal's mode is put back";
}

}  // namespace
