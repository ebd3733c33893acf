// Response tables: a class's own entries first, then its base's, up to the root.
#include <gtest/gtest.h>

#include <string>

#include "owl/owl.h"

namespace {

// Looks handlers up in the response tables and, in the first test, calls them directly on a
// TDerived object that has no window. The handlers append to `ran`, which shows which class's
// entry was found and in what order.
std::string ran;

class TBase : public TWindow {
    DECLARE_RESPONSE_TABLE(TBase);

public:
    TBase() : TWindow(nullptr, "base") {}
    void WMSize(TMessage&) { ran += "base-size "; }
    void CMOpen(TMessage&) { ran += "base-open "; }
};

class TDerived : public TBase {
    DECLARE_RESPONSE_TABLE(TDerived);

public:
    void CMOpen(TMessage&) { ran += "derived-open "; }
    void CMSave(TMessage&) { ran += "derived-save "; }
};

DEFINE_RESPONSE_TABLE(TBase, TWindow)
RESPONSE(WM_FIRST + WM_SIZE, WMSize)
RESPONSE(CM_FIRST + 101, CMOpen)
END_RESPONSE_TABLE

DEFINE_RESPONSE_TABLE(TDerived, TBase)
RESPONSE(CM_FIRST + 101, CMOpen)
RESPONSE(CM_FIRST + 102, CMSave)
END_RESPONSE_TABLE

TEST(ResponseTable, FindsOwnEntryBeforeTheBaseAndFallsBackToIt) {
    TDerived window;
    const owl::ResponseTable& table = TDerived::ResponseTableOf();
    TMessage msg{};
    ran.clear();
    // 101 is in both tables and must yield the derived entry, 102 is only in the derived one, and
    // WM_SIZE is only in the base's.
    for (UINT id : {CM_FIRST + 101, CM_FIRST + 102, WM_FIRST + WM_SIZE}) {
        owl::Handler handler = table.find(id);
        ASSERT_NE(handler, nullptr) << id;
        handler(&window, msg);
    }
    EXPECT_EQ(ran, "derived-open derived-save base-size ");
}

TEST(ResponseTable, ReachesTheFrameworkTablesAndReportsUnknownIds) {
    const owl::ResponseTable& table = TDerived::ResponseTableOf();
    EXPECT_NE(table.find(WM_FIRST + WM_PAINT), nullptr);  // TWindow's
    EXPECT_NE(table.find(WM_FIRST + WM_CLOSE), nullptr);  // TWindowsObject's
    EXPECT_EQ(table.find(CM_FIRST + 999), nullptr);
    EXPECT_EQ(table.find(WM_FIRST + WM_KEYDOWN), nullptr);
    // The search runs from derived to base and never back, so TBase does not see the command
    // TDerived adds.
    EXPECT_EQ(TBase::ResponseTableOf().find(CM_FIRST + 102), nullptr);
}

}  // namespace
