// The builder gives the same bytes on every run.
#include <gtest/gtest.h>

#include "data/tests/run_program.h"

namespace {

namespace fs = std::filesystem;
using namespace gzmdata_test;

// Builds again into a scratch directory, with the resolution and source of the real build, and
// compares both output directories.
TEST(GzmdataBuilder, SecondRunGivesTheSameBytesAsTheBuild) {
    ScratchDir dir;
    const fs::path pnt = dir.path() / "pnt", distributed = dir.path() / "distributed";
    ASSERT_EQ(runIn(dir.path(), GZMDATA_BUILD,
                    {"--resolution", GZMDATA_RESOLUTION, "--source", GZMDATA_SOURCE, "--out",
                     pnt.string(), "--distributed", distributed.string()},
                    dir.path() / "stderr.txt"),
              0)
        << readText(dir.path() / "stderr.txt");
    for (const fs::path sub : {"pnt", "distributed"}) {
        const fs::path built = fs::path(GZMDATA_DIR) / sub;
        // The loop below goes through the built names only, so an extra file from the second run
        // would show up here alone.
        EXPECT_EQ(namesIn(dir.path() / sub), namesIn(built));
        for (const auto& name : namesIn(built))
            EXPECT_TRUE(readText(dir.path() / sub / name) == readText(built / name))
                << sub / name << " differs";
    }
}

TEST(GzmdataBuilder, MissingResolutionIsReported) {
    ScratchDir dir;
    // The two failures have different exit codes: 1 with a "not found" message when the scratch
    // directory is the source, 2 when the resolution is "q".
    EXPECT_EQ(runIn(dir.path(), GZMDATA_BUILD, {"--source", dir.path().string(), "--out", "x"},
                    dir.path() / "stderr.txt"),
              1);
    EXPECT_NE(readText(dir.path() / "stderr.txt").find("not found"), std::string::npos);
    EXPECT_EQ(runIn(dir.path(), GZMDATA_BUILD, {"--resolution", "q", "--out", "x"},
                    dir.path() / "stderr.txt"),
              2);
}

}  // namespace
