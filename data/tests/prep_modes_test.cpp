// The preparation tool's two modes give the same six files: processing the
// distributed files cuts them into exactly what the archives hold, and
// processing those again gives them back.
#include <gtest/gtest.h>

#include "data/tests/run_program.h"

namespace {

namespace fs = std::filesystem;
using namespace gzmdata_test;

const fs::path kDataDir = GZMDATA_DIR;
const char* const kSix[] = {"coast.pnt", "country.pnt", "island.pnt",
                            "lake.pnt",  "river.pnt",   "state.pnt"};

// Runs gzmprep's processing mode in dir with the answers given.
void process(const ScratchDir& dir, const std::string& answers) {
    fs::create_directories(dir.path() / "run");
    ASSERT_EQ(runIn(dir.path() / "run", GZMPREP_PATH, {}, dir.path() / "stderr.txt", answers), 0);
}

void expectTheArchivesFiles(const ScratchDir& dir, const std::string& what) {
    for (const char* name : kSix)
        EXPECT_TRUE(readText(dir.path() / "run" / name) == readText(kDataDir / "pnt" / name))
            << what << ": " << name;
}

TEST(GzmdataPrepModes, ProcessingTheDistributedFilesGivesTheArchivesFiles) {
    ScratchDir dir;
    fs::create_directories(dir.path() / "run");
    for (const auto& name : namesIn(kDataDir / "distributed"))
        fs::copy_file(kDataDir / "distributed" / name, dir.path() / "run" / name);
    process(dir, "yn");
    expectTheArchivesFiles(dir, "processed");
    process(dir, "yyn");  // coast.pnt is there now: replace it
    expectTheArchivesFiles(dir, "processed again");
}

TEST(GzmdataPrepModes, ProcessingTheArchivesFilesGivesThemBack) {
    ScratchDir dir;
    fs::create_directories(dir.path() / "run");
    for (const char* name : kSix) fs::copy_file(kDataDir / "pnt" / name, dir.path() / "run" / name);
    process(dir, "yn");
    expectTheArchivesFiles(dir, "processed");
}

}  // namespace
