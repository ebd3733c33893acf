// What the file dialog makes of the names it is given and of typed names.
#include <gtest/gtest.h>

#include <cstdlib>

#include "owl/file_paths.h"

namespace owl {
namespace {

// Pins down with small cases how names become paths: a typed name is resolved against the dialog's
// directory, wildcards make a pattern only in the last component, and the initial name is split
// into directory, pattern and field text. The looped checks print their input, so a failing row
// can be identified.
TEST(FilePaths, TypedNamesResolveAgainstTheDialogsDirectory) {
    setenv("HOME", "/home/ann", 1);
    struct Case {
        const char* typed;
        const char* resolved;
    };
    // In "./a/../b/" the dot vanishes, ".." cancels a, and the trailing slash is dropped, giving
    // /maps/eu/b. Climbing above the root stops at "/". A tilde means HOME only alone or before a
    // slash, so "~bob" is an ordinary name.
    for (const Case& c :
         {Case{"world", "/maps/eu/world"}, Case{"../x.gmp", "/maps/x.gmp"},
          Case{"./a/../b/", "/maps/eu/b"}, Case{"/tmp//old.gmp", "/tmp/old.gmp"},
          Case{"~", "/home/ann"}, Case{"~/maps", "/home/ann/maps"}, Case{"~bob", "/maps/eu/~bob"},
          Case{"..", "/maps"}, Case{"../../..", "/"}}) {
        EXPECT_EQ(resolvePath("/maps/eu", c.typed), c.resolved) << c.typed;
    }
}

TEST(FilePaths, PatternsAreTheLastComponentsWithWildcards) {
    EXPECT_TRUE(isPattern("*.gmp"));
    EXPECT_TRUE(isPattern("/maps/w?rld.gmp"));
    EXPECT_TRUE(isPattern("[ab]*"));
    EXPECT_FALSE(isPattern("/ma*ps/world.gmp"));
    EXPECT_FALSE(isPattern("world.gmp"));
}

TEST(FilePaths, TheDialogStartsWhereTheGivenNameSays) {
    struct Case {
        const char* given;
        const char* dir;
        const char* pattern;
        const char* name;
    };
    // The extension supplies the pattern: world.gmp gives *.gmp, while the dot in the directory
    // a.b does not count. Without an extension the pattern is "*".
    for (const Case& c :
         {Case{"*.gmp", "/last", "*.gmp", "*.gmp"},
          Case{"/home/a.b/world.gmp", "/home/a.b", "*.gmp", "world.gmp"},
          Case{"world", "/last", "*", "world"}, Case{"maps/*.wmf", "/last/maps", "*.wmf", "*.wmf"},
          Case{"", "/last", "*", "*"}}) {
        const DialogStart s = startFor(c.given, "/last");
        EXPECT_EQ(s.dir, c.dir) << c.given;
        EXPECT_EQ(s.pattern, c.pattern) << c.given;
        EXPECT_EQ(s.name, c.name) << c.given;
    }
}

}  // namespace
}  // namespace owl
