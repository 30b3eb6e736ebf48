// The standard colour schemes of a new design, and the union of two alpha maps.
#include <gtest/gtest.h>

#include <vector>

#include "dibs/DibSection.h"
#include "slides/PageRecords.h"
#include "slides/RichTextObj.h"
#include "slides/StandardColourSchemes.h"
#include "slides/tests/PageOpsFixture.h"

namespace standard_colour_schemes_test {
namespace {

using page_ops_test::PageOpsFixture;

// The count is 12 although there are only eleven different schemes, because index 11 holds the
// same colours as index 5.
TEST(StandardColourSchemes, TwelveSchemesTheLastRepeatingTheSixth)
{
    SXMASTERDESIGN design;
    design.Reset();
    // Set after Reset, so a fill that cleared the whole design would be caught by the last check.
    design.nProtected = 7;
    FillStandardColourSchemes(&design);
    EXPECT_EQ(design.nSchemeCount, 12);
    // The colours are written as blue, green, red: 0x993333 is blue 0x99, green 0x33 and red 0x33.
    EXPECT_EQ(design.schemes[0].colors[5], 0x993333u);
    EXPECT_EQ(design.schemes[5].colors[0], 0x263E52u);
    EXPECT_EQ(design.schemes[10].colors[7], 0x99FFFFu);
    for (int i = 0; i < kColorSchemeColors; ++i)
        EXPECT_EQ(design.schemes[11].colors[i], design.schemes[5].colors[i]);
    EXPECT_EQ(design.schemes[12].colors[0], 0u) << "slots past the count stay empty";
    EXPECT_EQ(design.nProtected, 7) << "the rest of the design is left";
}

using NewDesignTest = PageOpsFixture;

TEST_F(NewDesignTest, ANewMasterPairCarriesTheStandardSchemesAndShowsTheFirst)
{
    // CreateDesignPair works on pages that are already there, so both pages of the pair are
    // inserted first; called with 0, it gives pages 0 and 1 their designs.
    Masters()->InsertEmptyPage(-1);
    Masters()->InsertEmptyPage(0);
    Masters()->CreateDesignPair(0);
    for (int nPage : {0, 1}) {
        SCOPED_TRACE(nPage);
        const SXMASTERDESIGN* pDesign = Masters()->GetPage(nPage)->GetDesignRecord();
        ASSERT_NE(pDesign, nullptr);
        EXPECT_EQ(pDesign->nSchemeCount, kStandardColourSchemeCount);
    }
    const SXCOLORSCHEME& shown = Masters()->GetPage(0)->GetColorScheme();
    EXPECT_EQ(shown.colors[0], 0xFFFFFFu);
    EXPECT_EQ(shown.colors[5], 0x993333u);
}

// An 8-bit map of the size with the given rows (each padded to four bytes).
struct CAlphaMap {
    CAlphaMap(int nWidth, int nHeight, const std::vector<std::vector<BYTE>>& arrRows)
    {
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = nWidth;
        info.bmiHeader.biHeight = nHeight;
        info.bmiHeader.biBitCount = 8;
        // Rounds the row length up to a multiple of four: widths 3 and 4 both give 4 bytes.
        const int nStride = (nWidth + 3) & ~3;
        // Padding keeps the value 0xEE, so a write beyond a row's pixels can be seen.
        arrBits.assign(static_cast<size_t>(nStride * nHeight), 0xEE);
        for (size_t y = 0; y < arrRows.size(); ++y)
            for (size_t x = 0; x < arrRows[y].size(); ++x)
                arrBits[y * static_cast<size_t>(nStride) + x] = arrRows[y][x];
        // dib points into this object's own info and arrBits, so a copied map would still refer to
        // the original's data.
        dib = DibSection{nullptr, &info, arrBits.data(), 0, 0, 0};
    }
    BITMAPINFO info{};
    std::vector<BYTE> arrBits;
    DibSection dib{};
};

TEST(UnionAlphaMaps, EmptyDestinationBytesTakeTheSourcesAndPaddingIsLeft)
{
    CAlphaMap destination(3, 2, {{0, 5, 0}, {0, 0, 9}});
    const CAlphaMap source(3, 2, {{7, 8, 0}, {1, 2, 3}});
    ASSERT_TRUE(UnionAlphaMaps(&destination.dib, &source.dib));
    // In the first row 0, 5, 0 meets 7, 8, 0 and gives 7, 5, 0: the 5 stays although the source
    // has 8. In the second row 0, 0, 9 meets 1, 2, 3 and gives 1, 2, 9.
    EXPECT_EQ(destination.arrBits, (std::vector<BYTE>{7, 5, 0, 0xEE, 1, 2, 9, 0xEE}));
}

TEST(UnionAlphaMaps, MapsOfOtherSizesOrDepthsAreLeftAlone)
{
    CAlphaMap destination(3, 2, {{0, 0, 0}, {0, 0, 0}});
    const std::vector<BYTE> arrBefore = destination.arrBits;
    // With a width of 4 this map has the same stride and the same number of bytes as the
    // destination, so only the width in the header tells them apart.
    CAlphaMap wider(4, 2, {{1, 1, 1, 1}, {1, 1, 1, 1}});
    CAlphaMap deeper(3, 2, {{1, 1, 1}, {1, 1, 1}});
    // Only the header says 32 bits; the buffer still has 8-bit rows, so the depth must be refused
    // before any pixel is read.
    deeper.info.bmiHeader.biBitCount = 32;
    for (const CAlphaMap* pSource : {&wider, &deeper}) {
        EXPECT_FALSE(UnionAlphaMaps(&destination.dib, &pSource->dib));
        EXPECT_EQ(destination.arrBits, arrBefore);
    }
    EXPECT_FALSE(UnionAlphaMaps(&destination.dib, nullptr));
}

} // namespace
} // namespace standard_colour_schemes_test
