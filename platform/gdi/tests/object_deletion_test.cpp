// DeleteObject tells the DCs an object was selected into, however many, and
// those that gather strokes, of its deletion: none keeps a dead handle,
// not even once the handle has come round to a new object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gdi/device_context.h"
#include "gdi/objects.h"
#include "gdi/svg_dc.h"
#include "test_surface.h"

namespace gdi::testing {
namespace {

// The pen a DC holds, read back by selecting another and putting it back.
HGDIOBJ selectedPen(HDC dc) {
    const HGDIOBJ pen = SelectObject(dc, GetStockObject(WHITE_PEN));
    SelectObject(dc, pen);
    return pen;
}

TEST(ObjectDeletion, EveryDcThePenWasSelectedIntoFallsBackToTheBlackPen) {
    const HGDIOBJ black = GetStockObject(BLACK_PEN);
    // Fewer DCs than an object keeps track of, and more.
    for (int dcs : {1, 2, 3, 4, 6}) {
        SCOPED_TRACE(::testing::Message() << dcs << " DCs");
        std::vector<std::unique_ptr<TestSurface>> surfaces;
        const HPEN pen = CreatePen(PS_SOLID, 3, RGB(1, 2, 3));
        for (int i = 0; i < dcs; ++i) {
            surfaces.push_back(std::make_unique<TestSurface>(8, 8));
            SelectObject(surfaces.back()->dc(), pen);
        }
        // One DC holds it only in a saved state.
        const HDC saved = surfaces.front()->dc();
        SaveDC(saved);
        SelectObject(saved, GetStockObject(NULL_PEN));
        // One DC never had it.
        TestSurface other(8, 8);
        const HPEN own = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
        SelectObject(other.dc(), own);

        ASSERT_TRUE(DeleteObject(pen));
        for (size_t i = 1; i < surfaces.size(); ++i)
            EXPECT_EQ(selectedPen(surfaces[i]->dc()), black) << "DC " << i;
        ASSERT_TRUE(RestoreDC(saved, -1));
        EXPECT_EQ(selectedPen(saved), black);
        EXPECT_EQ(selectedPen(other.dc()), own);
        SelectObject(other.dc(), black);
        DeleteObject(own);
    }
}

TEST(ObjectDeletion, AHandleComeRoundToANewPenIsNotTakenForTheOldOne) {
    TestSurface t(8, 8);
    const HPEN old = CreatePen(PS_SOLID, 2, RGB(255, 0, 0));
    SelectObject(t.dc(), old);
    ASSERT_TRUE(DeleteObject(old));
    // Pens made and deleted until the handle is handed out again.
    HPEN again = 0;
    for (int i = 0; i < 0x10000 && again != old; ++i) {
        const HPEN p = CreatePen(PS_SOLID, 1, RGB(0, 0, 255));
        if (p == old)
            again = p;
        else
            DeleteObject(p);
    }
    ASSERT_EQ(again, old) << "the handle never came round";
    EXPECT_EQ(selectedPen(t.dc()), GetStockObject(BLACK_PEN));
    // The new pen starts with no DC of its own: drawing in the old pen's
    // DC is black, and deleting it leaves that DC alone.
    MoveTo(t.dc(), 0, 4);
    LineTo(t.dc(), 8, 4);
    EXPECT_EQ(t.at(3, 4), kBlack);
    ASSERT_TRUE(DeleteObject(again));
    EXPECT_EQ(selectedPen(t.dc()), GetStockObject(BLACK_PEN));
}

TEST(ObjectDeletion, StrokesGatheredForASvgEndAtAnyDeletion) {
    std::vector<uint8_t> out;
    const HDC dc = createSvgDC(&out, {50, 25, 100, 50}, DeviceMetrics{});
    const HPEN drawing = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    const HPEN unrelated = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
    SelectObject(dc, drawing);
    MoveTo(dc, 0, 0);
    LineTo(dc, 10, 10);
    DeleteObject(unrelated);  // never selected here
    LineTo(dc, 20, 0);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(drawing);
    DeleteDC(dc);
    const std::string svg(out.begin(), out.end());
    size_t paths = 0;
    for (size_t at = svg.find("<path"); at != std::string::npos; at = svg.find("<path", at + 1))
        ++paths;
    EXPECT_EQ(paths, 2u) << svg;
}

}  // namespace
}  // namespace gdi::testing
