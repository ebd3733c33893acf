// Faults in the middle of a run: a full disk in every phase of both modes,
// and runs stopped at any of their file calls, then run again. After each,
// every file that was there is whole, either as it was or as the run's
// complete output; every distributed file can still be had (as itself or
// as its backup), and the six point files of an archive run are all old or
// all new.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "data/archive/archive_format.h"
#include "gzmprep/tests/tool_run.h"
#include "tests/support/file_faults.h"

namespace {

using namespace gzmprep_test;
using testsupport::SmallDisk;

const char* const kOutputs[] = {"coast.pnt", "country.pnt", "island.pnt",
                                "lake.pnt",  "river.pnt",   "state.pnt"};

// Lines of random points that keep off the edges of the tool's boxes (70N,
// 0 and 30W), so that a rerun on the tool's own output gives it back.
Records randomLines(std::mt19937& rng, size_t records) {
    std::uniform_int_distribution<int> lat(-5400, 5400), lon(-10800, 10800), length(2, 40),
        level(1, 5);
    Records out;
    while (out.size() < records) {
        const int n = length(rng);
        for (int i = 0; i < n; ++i) {
            int la = lat(rng), lo = lon(rng);
            if (la == 4200) ++la;
            if (lo == 0 || lo == -1800) ++lo;
            out.push_back({static_cast<int16_t>(i == 0 ? 6 + out.size() % 30000 : level(rng)),
                           static_cast<int16_t>(la), static_cast<int16_t>(lo)});
        }
    }
    return out;
}

Files distributedFiles(size_t recordsEach) {
    std::mt19937 rng(11);
    Files files;
    for (const char* name : {"coast1.pnt", "coast2.pnt", "country.pnt", "island.pnt", "lake.pnt",
                             "river.pnt", "state.pnt"})
        files[name] = toBytes(randomLines(rng, recordsEach));
    return files;
}

void placeFiles(const fs::path& dir, const Files& files) {
    for (const auto& [name, bytes] : files) writeBytes((dir / name).string(), bytes);
}

// The answers for a processing run: yes, yes to replacing coast.pnt if it
// is there, and no to the clean-up.
std::string answersFor(const fs::path& dir) { return fs::exists(dir / "coast.pnt") ? "yyn" : "yn"; }

// The six files of a clean processing run on FILES.
Files cleanOutput(const Files& files) {
    ScratchDir dir;
    placeFiles(dir.path(), files);
    EXPECT_EQ(runTool(dir.path(), "yn").code, 0);
    Files out;
    for (const char* name : kOutputs) out[name] = readBytes(dir / name);
    return out;
}

std::string archiveOf(const Files& output, std::initializer_list<const char*> names) {
    std::vector<gzmarchive::Entry> entries;
    for (const char* name : names)
        entries.push_back({name, {output.at(name).begin(), output.at(name).end()}});
    const std::string stub = "#!/bin/sh\n";
    const gzmarchive::Bytes tail = gzmarchive::packEntries(entries, stub.size());
    return stub + std::string(tail.begin(), tail.end());
}

// The two archives, over an older set of the six files that they replace.
Files archiveFiles(const Files& output) {
    Files files = {{"gzmdata1.$$$", archiveOf(output, {"coast.pnt", "island.pnt", "lake.pnt"})},
                   {"gzmdata2.$$$", archiveOf(output, {"river.pnt", "country.pnt", "state.pnt"})}};
    for (const char* name : kOutputs) files[name] = output.at(name).substr(0, 600);
    return files;
}

// What a run may leave: each file that was there as it was, each output
// whole, each backup a whole copy of its distributed file, the journal, and
// nothing of the tool's own temporary making.
void expectWhole(const fs::path& dir, const Files& before, const Files& output,
                 const std::string& what) {
    for (const auto& [name, bytes] : filesIn(dir)) {
        // Temporary names are no files of the user's; a rerun removes them.
        if (name == "filler" || name == "gzmprep.jnl" || name.starts_with(".gzmprep-")) continue;
        const auto was = before.find(name);
        const auto made = output.find(name);
        const auto bakOf = before.find(
            name.ends_with(".bak") ? name.substr(0, name.size() - 4) + ".pnt" : "");
        const bool asBefore = was != before.end() && was->second == bytes;
        const bool asOutput = made != output.end() && made->second == bytes;
        const bool asBackup = bakOf != before.end() && bakOf->second == bytes;
        EXPECT_TRUE(asBefore || asOutput || asBackup) << what << ": " << name << " is not whole";
    }
    // An archive run replaces the point files; a processing run keeps the
    // distributed ones.
    if (before.count("gzmdata1.$$$")) return;
    for (const auto& [name, bytes] : before) {
        const std::string bak = name.substr(0, name.size() - 4) + ".bak";
        EXPECT_TRUE(readBytes(dir / name) == bytes || readBytes(dir / bak) == bytes)
            << what << ": the distributed " << name << " is lost";
    }
}

// The six point files of an archive run change as one set.
void expectOneSet(const fs::path& dir, const Files& before, const Files& output,
                  const std::string& what) {
    int asBefore = 0, asOutput = 0;
    for (const char* name : kOutputs) {
        const std::string bytes = fs::exists(dir / name) ? readBytes(dir / name) : "<none>";
        asBefore += before.count(name) ? before.at(name) == bytes : bytes == "<none>";
        asOutput += output.at(name) == bytes;
    }
    EXPECT_TRUE(asBefore == 6 || asOutput == 6)
        << what << ": " << asOutput << " of the six files new, " << asBefore << " old";
}

void expectComplete(const fs::path& dir, const Files& output, const std::string& what) {
    for (const char* name : kOutputs)
        EXPECT_TRUE(readBytes((dir / name).string()) == output.at(name)) << what << ": " << name;
}

struct Mode {
    const char* name;
    bool archives;
};
const Mode kModes[] = {{"processing", false}, {"archive", true}};

// Yes to going on and no to the clean-up; an archive run asks nothing.
std::string firstAnswers(const Mode& mode) { return mode.archives ? "" : "yn"; }

TEST(GzmprepFaults, AFullDiskInAnyPhaseLosesNothingAndSaysSo) {
    const Files distributed = distributedFiles(3000);
    const Files output = cleanOutput(distributed);
    size_t outputSize = 0;
    for (const auto& [name, bytes] : output) outputSize += bytes.size();
    SmallDisk disk(4 * outputSize + (1 << 20));
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs for a full disk (" << disk.error() << "); needs root";

    for (const Mode& mode : kModes) {
        const Files before = mode.archives ? archiveFiles(output) : distributed;
        bool failed = false, succeeded = false;
        for (const double share : {0.0, 0.03, 0.1, 0.2, 0.35, 0.5, 0.65, 0.8, 0.95, 1.1, 1.5, 3.0}) {
            const std::string what =
                std::string(mode.name) + " mode, " + std::to_string(share) + " of the output free";
            disk.clear();
            placeFiles(disk.path(), before);
            disk.leaveFree(size_t(share * double(outputSize)));
            const ToolRun run = runTool(disk.path(), firstAnswers(mode));
            if (run.code == 0) {
                succeeded = true;
                EXPECT_TRUE(run.out.ends_with(mode.archives ? kComplete : kComplete + kCleanUp))
                    << what;
                expectComplete(disk.path(), output, what);
            } else {
                failed = true;
                EXPECT_EQ(run.code, 1) << what;
                EXPECT_TRUE(
                    run.out.ends_with(".\n No space left on device.\n") ||
                    run.out.ends_with(".\n No space left on device; the archives are kept.\n"))
                    << what << ":\n"
                    << run.out;
                EXPECT_NE(run.out.find(" file \""), std::string::npos)
                    << what << ": the file is named";
                EXPECT_EQ(run.out.find("Processing complete."), std::string::npos) << what;
            }
            expectWhole(disk.path(), before, output, what);
            if (mode.archives) expectOneSet(disk.path(), before, output, what);
            fs::remove(disk.path() / "filler");
            const ToolRun rerun = runTool(disk.path(), mode.archives ? "" : answersFor(disk.path()));
            EXPECT_EQ(rerun.code, 0) << what << ", run again:\n" << rerun.out;
            expectComplete(disk.path(), output, what + ", run again");
            expectWhole(disk.path(), before, output, what + ", run again");
        }
        EXPECT_TRUE(failed && succeeded) << mode.name << ": the table reaches both ends";
    }
}

// Where the preloaded library stops the tool or fails one of its file
// calls, counted from 1; 0 for never.
struct Fault {
    long stopAt = 0, failAt = 0;
};

// Runs the tool with the library preloaded. CALLS, when given, gets the
// number of file calls the run made.
ToolRun runFaulty(const fs::path& dir, const std::string& answers, Fault fault,
                  long* calls = nullptr) {
    const fs::path count = fs::path(testing::TempDir()) / ("gzmprep-calls-" + std::to_string(getpid()));
    const testsupport::ChildRun run = testsupport::runChild(
        dir,
        [&] {
            setenv("LD_PRELOAD", STOP_SHIM_PATH, 1);
            setenv("GZMPREP_STOP_AT", std::to_string(fault.stopAt).c_str(), 1);
            setenv("GZMPREP_FAIL_AT", std::to_string(fault.failAt).c_str(), 1);
            setenv("GZMPREP_CALLS_OUT", count.c_str(), 1);
            // A sanitizer build wants its runtime first; the library only counts.
            const char* asan = getenv("ASAN_OPTIONS");
            setenv("ASAN_OPTIONS",
                   (std::string(asan ? asan : "") + ":verify_asan_link_order=0").c_str(), 1);
            execl(GZMPREP_PATH, "gzmprep", nullptr);
            return 127;
        },
        answers);
    if (calls != nullptr) *calls = std::stol("0" + readBytes(count.string()));
    fs::remove(count);
    return {run.status, run.out};
}

// The rerun a stopped run asks for: archive mode needs no answers while an
// archive is left; processing mode is answered yes, yes to replacing
// coast.pnt, no to the clean-up.
std::string rerunAnswers(const fs::path& dir, bool archives) {
    return archives ? "" : answersFor(dir);
}

void resetTo(const fs::path& dir, const Files& files) {
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    placeFiles(dir, files);
}

// The number of file calls that a whole run of MODE on BEFORE makes.
long callsOfRun(const fs::path& dir, const Files& before, const Mode& mode) {
    resetTo(dir, before);
    long calls = 0;
    EXPECT_EQ(runFaulty(dir, firstAnswers(mode), {}, &calls).code, 0) << mode.name;
    EXPECT_GT(calls, 10) << "the library sees the tool's file calls";
    return calls;
}

// Stops each run at one of its file calls, chosen at random with a fixed
// seed, and sometimes its rerun too; then a last run makes the files whole.
TEST(GzmprepFaults, ARunStoppedAtAnyFileCallIsMadeWholeByTheNext) {
    const Files distributed = distributedFiles(2000);
    const Files output = cleanOutput(distributed);
    ScratchDir dir;
    for (const Mode& mode : kModes) {
        const Files before = mode.archives ? archiveFiles(output) : distributed;
        const long calls = callsOfRun(dir.path(), before, mode);
        std::mt19937 rng(25);
        std::uniform_int_distribution<long> anyCall(1, calls);
        for (int trial = 0; trial < 30; ++trial) {
            const long at = anyCall(rng);
            const std::string what = std::string(mode.name) + " mode, stopped at file call " +
                                     std::to_string(at) + " of " + std::to_string(calls);
            resetTo(dir.path(), before);
            EXPECT_EQ(runFaulty(dir.path(), firstAnswers(mode), {.stopAt = at}).code, 128 + SIGKILL)
                << what;
            // A stop between the renames of an archive run leaves a mixed
            // set, with the archives kept for the rerun that completes it.
            expectWhole(dir.path(), before, output, what);
            if (trial % 3 == 2) {  // the rerun is stopped as well
                const long again = anyCall(rng);
                runFaulty(dir.path(), rerunAnswers(dir.path(), mode.archives), {.stopAt = again});
                expectWhole(dir.path(), before, output, what + ", rerun stopped at " +
                                                            std::to_string(again));
            }
            const bool archiveLeft =
                fs::exists(dir.path() / "gzmdata1.$$$") || fs::exists(dir.path() / "gzmdata2.$$$");
            if (mode.archives && !archiveLeft) {  // stopped after its work was done
                expectComplete(dir.path(), output, what);
                continue;
            }
            const ToolRun rerun = runTool(dir.path(), rerunAnswers(dir.path(), mode.archives));
            EXPECT_EQ(rerun.code, 0) << what << ", run again:\n" << rerun.out;
            if (mode.archives) {
                EXPECT_EQ(rerun.out, kUnpacking + kComplete) << what << ", run again";
            }
            expectComplete(dir.path(), output, what + ", run again");
            expectWhole(dir.path(), before, output, what + ", run again");
            for (const auto& [name, bytes] : filesIn(dir.path())) {
                EXPECT_FALSE(name.starts_with(".gzmprep-") || name.starts_with("gzmdata"))
                    << what << ": " << name << " left";
                if (name.ends_with(".bak")) {
                    EXPECT_TRUE(bytes == before.at(name.substr(0, name.size() - 4) + ".pnt"))
                        << what << ": " << name << " is not the distributed file";
                }
            }
        }
    }
}

// Fails each file call of a run in turn, as a full disk, a lost device or a
// changed directory might: the run reports it or goes on, and whatever it
// leaves, the distributed files are kept, the six files of an archive run
// are one set, and a rerun makes them whole.
TEST(GzmprepFaults, AFailedFileCallLeavesTheFilesWholeAndOneSet) {
    const Files distributed = distributedFiles(500);
    const Files output = cleanOutput(distributed);
    ScratchDir dir;
    for (const Mode& mode : kModes) {
        const Files before = mode.archives ? archiveFiles(output) : distributed;
        const long calls = callsOfRun(dir.path(), before, mode);
        for (long at = 1; at <= calls; ++at) {
            const std::string what = std::string(mode.name) + " mode, file call " +
                                     std::to_string(at) + " of " + std::to_string(calls) + " failed";
            resetTo(dir.path(), before);
            const ToolRun run = runFaulty(dir.path(), firstAnswers(mode), {.failAt = at});
            EXPECT_TRUE(run.code == 0 || run.code == 1) << what << ":\n" << run.out;
            expectWhole(dir.path(), before, output, what);
            if (mode.archives) expectOneSet(dir.path(), before, output, what);
            const bool archives =
                fs::exists(dir.path() / "gzmdata1.$$$") && fs::exists(dir.path() / "gzmdata2.$$$");
            if (mode.archives && !archives) continue;  // nothing left to do, or it chose processing
            const ToolRun rerun = runTool(dir.path(), rerunAnswers(dir.path(), mode.archives));
            EXPECT_EQ(rerun.code, 0) << what << ", run again:\n" << rerun.out;
            expectComplete(dir.path(), output, what + ", run again");
            expectWhole(dir.path(), before, output, what + ", run again");
        }
    }
}

}  // namespace
