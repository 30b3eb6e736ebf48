/*
 * Checks the plain and the highlighted icon list that a CGlobalData hands out. Repeated calls must
 * return the same pointer, and both lists must agree in image count and icon size. A second test
 * reads both lists pixel by pixel at equal positions to compare their masks and colours, and the
 * last one repeats the basic checks on the shared g_globalData.
 */
#include "mathkit/GlobalData.h"

#include <gtest/gtest.h>

#include "platform/ui/ImageList.h"

namespace {

constexpr int kStripIconCount = 7;

TEST(GlobalData, ContentIconListsAreMadeOnceFromTheirStrips)
{
    CGlobalData data;
    CImageList* pIcons = data.GetContentIcons();
    CImageList* pHighlighted = data.GetContentIconsHighlighted();
    // Fatal checks, because the loop below dereferences both pointers.
    ASSERT_NE(pIcons, nullptr);
    ASSERT_NE(pHighlighted, nullptr);
    EXPECT_NE(pIcons, pHighlighted);
    EXPECT_EQ(data.GetContentIcons(), pIcons);
    EXPECT_EQ(data.GetContentIconsHighlighted(), pHighlighted);

    for (CImageList* pList : {pIcons, pHighlighted}) {
        EXPECT_EQ(pList->GetImageCount(), kStripIconCount);
        int cx = 0;
        int cy = 0;
        ASSERT_TRUE(ImageList_GetIconSize(*pList, &cx, &cy));
        EXPECT_EQ(cx, kContentIconSize);
        EXPECT_EQ(cy, kContentIconSize);
    }
}

TEST(GlobalData, TheGreyAroundEachIconIsTransparentAndTheTwoLooksDiffer)
{
    CGlobalData data;
    CImageList* pIcons = data.GetContentIcons();
    CImageList* pHighlighted = data.GetContentIconsHighlighted();
    for (int nIcon = 0; nIcon < kStripIconCount; ++nIcon) {
        SCOPED_TRACE(nIcon);
        BOOL bTransparent = FALSE;
        // Only the transparency flag of the corner pixel matters here; the returned colour is
        // dropped.
        LumoraImageListGetPixel(*pIcons, nIcon, 0, 0, &bTransparent);
        EXPECT_TRUE(bTransparent);
        int nOpaque = 0;
        int nDiffering = 0;
        for (int y = 0; y < kContentIconSize; ++y)
            for (int x = 0; x < kContentIconSize; ++x) {
                BOOL bClear = FALSE;
                BOOL bClearHot = FALSE;
                const COLORREF cr = LumoraImageListGetPixel(*pIcons, nIcon, x, y, &bClear);
                const COLORREF crHot = LumoraImageListGetPixel(*pHighlighted, nIcon, x, y, &bClearHot);
                nOpaque += bClear ? 0 : 1;
                nDiffering += (cr != crHot) ? 1 : 0;
            }
        // The lower bounds catch an icon masked out almost entirely and two lists built from the
        // same picture.
        EXPECT_GT(nOpaque, 20);
        EXPECT_GT(nDiffering, 10);
    }
}

TEST(GlobalData, TheProgramWideHolderGivesTheSameLists)
{
    EXPECT_EQ(g_globalData.GetContentIcons(), g_globalData.GetContentIcons());
    EXPECT_EQ(g_globalData.GetContentIcons()->GetImageCount(), kStripIconCount);
}

} // namespace
