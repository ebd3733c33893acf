// Layers marked while a metafile is recorded: beside its bytes, which stay
// as they would be without them, and kept by copies.
#include <gtest/gtest.h>

#include "gdi/metafile.h"
#include "gdi/metafile_format.h"
#include "win16/gdi.h"

namespace gdi {
namespace {

HMETAFILE recorded(bool marked) {
    const HDC dc = CreateMetaFile(nullptr);
    SetWindowExt(dc, 10, 10);
    if (marked) beginMetafileLayer(dc, "grid");
    MoveTo(dc, 0, 0);
    LineTo(dc, 5, 5);
    if (marked) beginMetafileLayer(dc, "frame");
    Rectangle(dc, 0, 0, 9, 9);
    return CloseMetaFile(dc);
}

TEST(MetafileLayers, MarksLieBesideTheBytesAndCopiesKeepThem) {
    const HMETAFILE marked = recorded(true), plain = recorded(false);
    EXPECT_EQ(*metafileBytes(marked), *metafileBytes(plain));
    const size_t afterExtent = wmf::kHeaderBytes + 10;
    const std::vector<LayerMark> layers{{afterExtent, "grid"}, {afterExtent + 20, "frame"}};
    EXPECT_EQ(metafileLayers(marked), layers);
    const HMETAFILE copy = CopyMetaFile(marked, nullptr);
    EXPECT_EQ(metafileLayers(copy), layers);
    EXPECT_TRUE(metafileLayers(plain).empty());
    const std::vector<uint8_t>& bytes = *metafileBytes(marked);
    const HMETAFILE fromBytes = metafileFromBytes(bytes.data(), bytes.size());
    EXPECT_TRUE(metafileLayers(fromBytes).empty());
    EXPECT_TRUE(metafileLayers(0).empty());
    // Marks on a DC that does not record are nothing.
    beginMetafileLayer(0, "none");
    for (HMETAFILE mf : {marked, plain, copy, fromBytes}) DeleteMetaFile(mf);
}

}  // namespace
}  // namespace gdi
