#include "print/cups_library.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CupsLibraryTest, AMissingLibraryIsRefusedWithItsReason) {
    std::string error;
    EXPECT_FALSE(print::loadCupsLibrary("libgazmor-no-such-cups.so.2", error));
    EXPECT_NE(error.find("libgazmor-no-such-cups.so.2"), std::string::npos) << error;
}

TEST(CupsLibraryTest, ALibraryWithoutTheFunctionsIsRefused) {
    // The C library loads but has none of them.
    std::string error;
    EXPECT_FALSE(print::loadCupsLibrary("libc.so.6", error));
    EXPECT_NE(error.find("has no cupsGetNamedDest"), std::string::npos) << error;
}

TEST(CupsLibraryTest, TheSystemLibraryHasEveryFunction) {
    const print::CupsLibrary* cups = print::cupsLibrary();
    if (!cups) GTEST_SKIP() << "libcups.so.2 is not installed (scripts/setup-debian.sh installs it)";
    EXPECT_NE(cups->cupsCancelDestJob, nullptr);
    // A call through it works without a server: no options, none found.
    EXPECT_EQ(cups->cupsGetOption("media", 0, nullptr), nullptr);
}

}  // namespace
