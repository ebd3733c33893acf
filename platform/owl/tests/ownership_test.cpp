// Children belong to their parent: kept in construction order, asked by
// CanClose, deleted with it, and walked in that order by TransferData.
#include <gtest/gtest.h>

#include <string>

#include "owl/owl.h"

namespace {

std::string log;

class TChild : public TWindow {
public:
    TChild(TWindowsObject* parent, const char* name, bool agrees = true)
        : TWindow(parent, name), agrees_(agrees) {}
    ~TChild() override { log += std::string("~") + Title + " "; }
    BOOL CanClose() override {
        log += std::string("ask-") + Title + " ";
        return agrees_;
    }
    // Writes its name's first letter and takes one byte.
    WORD Transfer(void* buffer, WORD direction) override {
        if (direction == TF_GETDATA) *static_cast<char*>(buffer) = Title[0];
        return 1;
    }

private:
    bool agrees_;
};

TEST(Ownership, ChildrenAreKeptInConstructionOrderAndDeletedWithTheParent) {
    log.clear();
    auto* parent = new TWindow(nullptr, "parent");
    auto* a = new TChild(parent, "a");
    auto* b = new TChild(parent, "b");
    auto* c = new TChild(parent, "c");
    ASSERT_EQ(parent->Children().size(), 3u);
    EXPECT_EQ(parent->Children()[0], a);
    EXPECT_EQ(parent->Children()[2], c);
    EXPECT_EQ(b->Parent, parent);
    EXPECT_EQ(b->Attr.Style, WS_CHILD | WS_VISIBLE);
    EXPECT_EQ(parent->Attr.Style, WS_OVERLAPPEDWINDOW);

    delete b;  // a child deleted on its own leaves its parent
    EXPECT_EQ(parent->Children().size(), 2u);
    delete parent;
    EXPECT_EQ(log, "~b ~c ~a ");
}

TEST(Ownership, CanCloseAsksTheChildrenUntilOneRefuses) {
    log.clear();
    TWindow parent(nullptr, "parent");
    new TChild(&parent, "a");
    EXPECT_TRUE(parent.CanClose());
    new TChild(&parent, "b", false);
    new TChild(&parent, "c");
    log.clear();
    EXPECT_FALSE(parent.CanClose());
    EXPECT_EQ(log, "ask-a ask-b ");
}

TEST(Ownership, TransferDataWalksTheEnabledChildrenInOrder) {
    TWindow dialog(nullptr, "dialog");
    for (const char* name : {"x", "y", "z", "w"}) new TChild(&dialog, name);
    dialog.Children()[0]->EnableTransfer();
    dialog.Children()[2]->EnableTransfer();
    dialog.Children()[3]->EnableTransfer();
    char buffer[4] = {};
    dialog.SetTransferBuffer(buffer);
    dialog.TransferData(TF_GETDATA);
    EXPECT_STREQ(buffer, "xzw");
}

}  // namespace
