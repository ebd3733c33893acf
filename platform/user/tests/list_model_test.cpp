// The list box's items, selection, scrolling, keyboard and type-ahead, and
// the entries LB_DIR gives it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "user/controls.h"
#include "user/dir_list.h"
#include "user/list_model.h"

namespace user {
namespace {

// The model sorts as items arrive, so the indices the tests use count in sorted order, not in the
// order given here.
ListModel sortedOf(std::initializer_list<const char*> texts) {
    ListModel m(true);
    for (const char* t : texts) m.add(t);
    return m;
}

std::vector<std::string> texts(const ListModel& m) {
    std::vector<std::string> out;
    for (int i = 0; i < m.count(); ++i) out.push_back(m.text(i));
    return out;
}

TEST(ListModel, SortedWithoutRegardToCaseAndTheSelectionFollowsItsItem) {
    ListModel m = sortedOf({"world.gmp", "Atlas.gmp", "europe.gmp"});
    ASSERT_TRUE(m.select(2));  // world.gmp
    EXPECT_EQ(m.add("Zeta.gmp"), 3);
    // "asia" goes before "Atlas" because s comes before t once case is ignored. Byte order would
    // put both capitalised names ahead of it.
    EXPECT_EQ(m.add("asia.gmp"), 0);
    EXPECT_EQ(texts(m), (std::vector<std::string>{"asia.gmp", "Atlas.gmp", "europe.gmp",
                                                  "world.gmp", "Zeta.gmp"}));
    // An item added in front moves the selected "world.gmp" from 2 to 3; one added behind it
    // changes nothing.
    EXPECT_EQ(m.selected(), 3);
    // remove returns how many items are left, or -1 for an index that is not there.
    EXPECT_EQ(m.remove(0), 4);
    EXPECT_EQ(m.selected(), 2);
    EXPECT_EQ(m.remove(2), 3);
    // Removing the selected item clears the selection; it does not pass to a neighbour.
    EXPECT_EQ(m.selected(), -1);
    EXPECT_EQ(m.remove(7), -1);
    EXPECT_FALSE(m.select(3));

    ListModel unsorted;
    unsorted.add("b");
    unsorted.add("a");
    EXPECT_EQ(unsorted.insert(0, "c"), 0);
    EXPECT_EQ(texts(unsorted), (std::vector<std::string>{"c", "b", "a"}));
}

TEST(ListModel, AddingManyAtOnceEndsAsAddingThemOneByOne) {
    // Holds "m" twice, and letters that differ from others in case alone, so the order among equal
    // items is compared too.
    const std::vector<std::string> more{"m", "B", "a", "z", "b", "m", "A"};
    for (const bool sorted : {true, false}) {
        ListModel one(sorted), all(sorted);
        for (const char* t : {"b", "n", "a"}) {
            one.add(t);
            all.add(t);
        }
        // Index 1 is "b" in the sorted lists and "n" in the unsorted ones; the selection must stay
        // with that item through both ways of adding.
        ASSERT_TRUE(one.select(1));
        ASSERT_TRUE(all.select(1));
        int last = -1;
        for (const std::string& t : more) last = one.add(t);
        // The result is where the last string given, "A", ended up. That is index 9 in the
        // unsorted list of ten, but near the front in the sorted one.
        EXPECT_EQ(all.addAll(more), last) << sorted;
        EXPECT_EQ(texts(all), texts(one)) << sorted;
        EXPECT_EQ(all.selected(), one.selected()) << sorted;
        EXPECT_EQ(all.addAll({}), -1);
    }
}

TEST(ListModel, KeysMoveTheSelectionWithinTheItemsAndScrollItIntoView) {
    ListModel m(true);
    for (char c = 'a'; c <= 't'; ++c) m.add(std::string(1, c));  // 20 items
    m.setPage(5);
    using Move = ListModel::Move;
    struct Case {
        int from;
        Move move;
        int to;
    };
    // A page moves one row less than is shown, so 0 goes to 4 and 10 to 6. Results are held within
    // the items: 17 + 4 stops at 19 and 2 - 4 at 0. With nothing selected, both Down and Up lead
    // to the first item.
    for (const Case& c :
         {Case{-1, Move::Down, 0}, Case{-1, Move::Up, 0}, Case{0, Move::Up, 0},
          Case{3, Move::Down, 4}, Case{19, Move::Down, 19}, Case{0, Move::PageDown, 4},
          Case{17, Move::PageDown, 19}, Case{10, Move::PageUp, 6}, Case{2, Move::PageUp, 0},
          Case{7, Move::Home, 0}, Case{7, Move::End, 19}}) {
        m.select(c.from);
        EXPECT_EQ(m.moved(c.move), c.to) << c.from;
    }
    m.select(0);
    EXPECT_EQ(m.top(), 0);
    // Scrolls no further than needed: with 5 rows, item 12 is the last one in sight when the top
    // is 12 - 4 = 8.
    m.select(12);
    EXPECT_EQ(m.top(), 8);  // the last row shown
    m.select(3);
    EXPECT_EQ(m.top(), 3);  // the first row shown
    m.setTop(100);
    // The highest top is 20 items less 5 rows.
    EXPECT_EQ(m.top(), 15);  // no empty rows below the last item
    EXPECT_EQ(ListModel().moved(Move::Down), -1);
}

TEST(ListModel, TypeAheadBuildsAPrefixAndARepeatedLetterCycles) {
    ListModel m = sortedOf({"africa", "america", "asia", "australia", "europe"});
    // The time of each keystroke. 100 later still extends the prefix, 2000 later begins a new one.
    uint32_t t = 5000;
    EXPECT_EQ(m.typed("a", t), 0);
    // The test selects each hit itself, because the search goes on from the selected item.
    m.select(0);
    EXPECT_EQ(m.typed("s", t += 100), 2);  // "as"
    m.select(2);
    EXPECT_EQ(m.typed("x", t += 100), -1);  // "asx": nothing
    // After a pause a letter starts again, from the next item.
    EXPECT_EQ(m.typed("a", t += 2000), 3);
    m.select(3);
    EXPECT_EQ(m.typed("a", t += 100), 0);  // "aa" fits nothing: the next "a", wrapping
    m.select(0);
    EXPECT_EQ(m.typed("E", t += 2000), 4);  // without regard to case
    EXPECT_EQ(m.find("AM", -1), 1);
    EXPECT_EQ(m.find("z", -1), -1);
}

class DirEntries : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "gazmor-dir-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so it needs the string's own
        // writable buffer.
        dir = mkdtemp(pattern.data());
        for (const char* f : {"world.gmp", "europe.gmp", "notes.txt", ".hidden.gmp"})
            std::ofstream(dir / f) << "x";
        for (const char* d : {"maps", "old.maps", ".cache"})
            std::filesystem::create_directory(dir / d);
        // Its name matches "*.gmp" but it is not a regular file, so it must not turn up in a
        // listing.
        mkfifo((dir / "pipe.gmp").c_str(), 0600);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::vector<std::string> entries(const std::string& pattern, UINT attributes) {
        auto e = dirEntries((dir / pattern).string(), attributes);
        // The order in which a directory is read is not fixed; sorting makes the results
        // comparable.
        std::sort(e.begin(), e.end());
        return e;
    }
    std::filesystem::path dir;
};

TEST_F(DirEntries, FilesMatchThePatternAndHiddenOnesOnlyWhenAskedFor) {
    using V = std::vector<std::string>;
    EXPECT_EQ(entries("*.gmp", DDL_READWRITE), (V{"europe.gmp", "world.gmp"}));
    EXPECT_EQ(entries("*", DDL_READWRITE), (V{"europe.gmp", "notes.txt", "world.gmp"}));
    // A pattern that itself begins with a dot asks for hidden files without DDL_HIDDEN. The hidden
    // directory stays out, since no directories were asked for.
    EXPECT_EQ(entries(".*", DDL_READWRITE), (V{".hidden.gmp"}));
    EXPECT_EQ(entries("*.gmp", DDL_HIDDEN), (V{".hidden.gmp", "europe.gmp", "world.gmp"}));
    EXPECT_EQ(entries("w*", DDL_READWRITE), (V{"world.gmp"}));
    EXPECT_EQ(entries("*.GMP", DDL_READWRITE), V{});
    EXPECT_EQ(entries("*", DDL_DIRECTORY | DDL_EXCLUSIVE), (V{"[..]", "[maps]", "[old.maps]"}));
    // Directories are listed whatever the pattern: two matching files plus "[..]", "[maps]" and
    // "[old.maps]".
    EXPECT_EQ(entries("*.gmp", DDL_DIRECTORY).size(), 5u);
    const V root = dirEntries("/*", DDL_DIRECTORY | DDL_EXCLUSIVE);
    EXPECT_EQ(std::count(root.begin(), root.end(), "[..]"), 0);  // no parent above "/"
    EXPECT_EQ(std::count(root.begin(), root.end(), "[tmp]"), 1);
    // A directory that does not exist gives nothing, not even "[..]".
    EXPECT_TRUE(dirEntries((dir / "gone/*").string(), DDL_DIRECTORY).empty());
}

}  // namespace
}  // namespace user
