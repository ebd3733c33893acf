// What the window shows: a picture played at the place its record asks for.
#include <vector>

#include "tests/support/case_name.h"
#include "ui/tests/ui_test_support.h"
#include "user/observe.h"

namespace {

class PaintTest : public uitest::MainWindowTest {
protected:
    void SetUp() override {
        uitest::MainWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(sizeClient(600, 400));
    }
    // Sizes the window so that its client area is width x height.
    void sizeClient(int width, int height) {
        RECT outer{}, client{};
        GetWindowRect(win->HWindow, &outer);
        GetClientRect(win->HWindow, &client);
        MoveWindow(win->HWindow, outer.left, outer.top,
                   outer.right - outer.left + width - client.right,
                   outer.bottom - outer.top + height - client.bottom, TRUE);
        ASSERT_EQ(win->View.MapWidth, width);
        ASSERT_EQ(win->View.MapHeight, height);
    }
    // A cross over a 100 x 100 window, as another program might draw it.
    void showCross(METAFILEPICT pict) {
        HDC dc = CreateMetaFile(nullptr);
        SetWindowExt(dc, 100, 100);
        MoveTo(dc, 0, 0);
        LineTo(dc, 100, 100);
        MoveTo(dc, 100, 0);
        LineTo(dc, 0, 100);
        win->Doc.MapMeta = CloseMetaFile(dc);
        win->Doc.MapPict = pict;
        InvalidateRect(win->HWindow, nullptr, TRUE);
        UpdateWindow(win->HWindow);
    }
    bool inked(int x, int y) {
        const gdi::Surface* buffer = user::inspect::backBuffer(win->HWindow);
        const auto client = user::inspect::clientInBuffer(win->HWindow);
        const uint32_t pixel = buffer->pixels[(client.top + y) * buffer->stride + client.left + x];
        return pixel != gdi::pixelFromColor(GetSysColor(COLOR_WINDOW));
    }
};

struct Pixel {
    int x, y;
};

// A cross played into a client area of width x height: where it must and
// must not ink.
struct CrossCase {
    const char* name;
    int width, height;
    METAFILEPICT pict;
    std::vector<Pixel> inked, blank;
};

void PrintTo(const CrossCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const CrossCase kCrossCases[] = {
    // 200 x 200 at the top left: the diagonals meet at (100, 100).
    {"proportions_fill_whole_multiples_of_their_rectangle", 600, 400,
     {MM_ANISOTROPIC, -1000, -1000, 0}, {{100, 100}, {150, 150}, {150, 50}},
     {{250, 250}, {150, 100}}},
    {"no_size_stretches_over_half_the_client_area", 600, 400, {MM_ANISOTROPIC, 0, 0, 0},
     {{150, 100}, {225, 150}}, {{150, 150}, {350, 250}}},
    // Drawn on this display in a 600 x 400 window, then the window grows.
    {"physical_size_shows_at_the_drawn_size_after_resize", 800, 600,
     {MM_ANISOTROPIC, 18000, 12000, 0}, {{300, 200}, {450, 300}}, {{500, 500}, {700, 100}}},
};
// clang-format on

class CrossTest : public PaintTest, public ::testing::WithParamInterface<CrossCase> {};

TEST_P(CrossTest, PictureLandsWhereItsRecordAsks) {
    const CrossCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(sizeClient(c.width, c.height));
    showCross(c.pict);
    for (const Pixel& p : c.inked) EXPECT_TRUE(inked(p.x, p.y)) << p.x << ", " << p.y;
    for (const Pixel& p : c.blank) EXPECT_FALSE(inked(p.x, p.y)) << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(Cross, CrossTest, ::testing::ValuesIn(kCrossCases),
                         testsupport::CaseName());

// The start hint: one line across the middle of an empty window, left out
// while a drawing pass paints and once there is a picture, even a blank one.
TEST_F(PaintTest, OnlyAnEmptyWindowShowsTheStartHint) {
    const auto repaint = [&] {
        InvalidateRect(win->HWindow, nullptr, TRUE);
        UpdateWindow(win->HWindow);
    };
    const auto middleInked = [&] {
        int count = 0;
        for (int y = 190; y < 210; ++y)
            for (int x = 0; x < 600; ++x) count += inked(x, y);
        return count;
    };
    win->Doc.MapPict = {MM_ANISOTROPIC, 18000, 12000, 0};
    repaint();
    EXPECT_GT(middleInked(), 100);
    EXPECT_FALSE(inked(10, 10));
    EXPECT_FALSE(inked(300, 150));
    EXPECT_FALSE(inked(300, 250));

    win->InPass = 1;
    repaint();
    EXPECT_EQ(middleInked(), 0);
    win->InPass = 0;

    win->Doc.MapMeta = CloseMetaFile(CreateMetaFile(nullptr));
    repaint();
    EXPECT_EQ(middleInked(), 0);
}

}  // namespace
