/*
 * Draws the line menu items into a CStyledSurface and reads the pixels back, so that sizes, bars,
 * pictures and checked frames are tested by what reaches the screen. Colours that come from the
 * system go through Px before they are compared, because the surface and COLORREF order their
 * bytes differently. The last test goes the other way round: it loads the menus from the resources
 * and lets CreateLineMenuItem choose the item class for each command.
 */
#include "graphics/LineStyleMenuItem.h"

#include <memory>

#include <gtest/gtest.h>

#include "mathkit/tests/StyledTestSurface.h"
#include "platform/base/Resource.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Menu.h"
#include "platform/ui/SystemMetrics.h"

namespace line_style_menu_item_test {

// COLORREF keeps red in the lowest byte, while the surface keeps it in the highest of three.
// RGB(1, 2, 3) is 0x030201 and comes out as 0x010203.
DWORD Px(COLORREF cr) { return (DWORD(GetRValue(cr)) << 16) | (DWORD(GetGValue(cr)) << 8) | GetBValue(cr); }

// The rows of column x that hold the colour.
int RowsOf(const CStyledSurface& surface, int x, DWORD dwColour)
{
    // The whole height is counted, adjacent rows or not, so the result is a thickness only in a
    // column that nothing else paints in the same colour.
    int n = 0;
    for (int y = 0; y < surface.Height(); ++y)
        n += surface.At(x, y) == dwColour;
    return n;
}

TEST(LineStyleMenuItem, WidthItemsAreBarsAsThickAsTheirWidthOnTheScreen)
{
    struct ThicknessCase {
        UINT nCommand;
        int nPixels;
    };
    // 0.25 mm at 96 dpi is 0.94 pixels, raised to 1; 2.5 mm is 9.45.
    static const ThicknessCase kCases[] = {{42020, 1}, {42023, 3}, {42029, 9}};
    for (const ThicknessCase& c : kCases) {
        SCOPED_TRACE(c.nCommand);
        const int nThickness = CLineWidthMenuItem::ThicknessForCommand(c.nCommand, 96);
        EXPECT_EQ(nThickness, c.nPixels);
        // The label is the same for each command, so only the thickness changes between the cases.
        CLineWidthMenuItem item(nThickness, c.nCommand, u"0.25 毫米", FALSE);
        CStyledSurface surface(116, 30);
        const CSize size = item.OnCalculateSize(surface.DC(), CSize(23, 22), TRUE);
        EXPECT_EQ(size.cx, 116);
        const CRect rc(0, 0, size.cx, size.cy);
        item.OnDraw(surface.DC(), rc, TRUE, FALSE, FALSE);
        // Column 80 lies well right of the text, so label pixels in the same text colour are not
        // counted with the bar.
        EXPECT_EQ(RowsOf(surface, 80, Px(::GetSysColor(COLOR_WINDOWTEXT))), c.nPixels);
        // The bar starts 5 pixels right of the 50-pixel text column.
        EXPECT_EQ(RowsOf(surface, 59, Px(::GetSysColor(COLOR_WINDOWTEXT))), 0);
        // The bar fills columns 60 to 110 inclusive. Columns 59 and 111 must be empty, which
        // leaves 5 pixels free at the right of the 116-pixel item.
        EXPECT_EQ(RowsOf(surface, 60, Px(::GetSysColor(COLOR_WINDOWTEXT))), c.nPixels);
        EXPECT_EQ(RowsOf(surface, 110, Px(::GetSysColor(COLOR_WINDOWTEXT))), c.nPixels);
        EXPECT_EQ(RowsOf(surface, 111, Px(::GetSysColor(COLOR_WINDOWTEXT))), 0);
    }
}

TEST(LineStyleMenuItem, ItemsHaveTheirSizesAndTheRuleDrawsOnlyItself)
{
    // The fill is an odd colour on purpose: a pixel that still has it was not painted.
    CStyledSurface surface(120, 30, 0x123456);
    CLineStyleMenuItem style(3, 42003, u"线型4", FALSE);
    CLineStyleMenuItem rule(0, ID_LINE_MENU_SEPARATOR, u"", TRUE);
    CLineArrowMenuItem arrow(2, 35266, u"箭头线 3", FALSE);
    // The button size of 23 by 22 that is passed in shows up in none of the results; each kind of
    // item has its own size.
    EXPECT_EQ(style.OnCalculateSize(surface.DC(), CSize(23, 22), TRUE), CSize(94, 18));
    EXPECT_EQ(rule.OnCalculateSize(surface.DC(), CSize(23, 22), TRUE), CSize(92, 8));
    EXPECT_EQ(arrow.OnCalculateSize(surface.DC(), CSize(23, 22), TRUE), CSize(96, 17));
    CLineStyleMenuItem more(0, ID_MORE_LINE_STYLES, u"更多线型(&M)...", FALSE);
    // The expected size is measured with the same DC, so the check holds for whatever font the
    // surface has selected.
    const CSize sizeText = surface.DC()->GetTextExtent(CString(u"更多线型(&M)..."));
    EXPECT_EQ(more.OnCalculateSize(surface.DC(), CSize(23, 22), TRUE), CSize(sizeText.cx + 12, sizeText.cy + 6));

    // Checked or not, the rule paints no background and no frame.
    rule.OnDraw(surface.DC(), CRect(0, 0, 92, 8), TRUE, TRUE, FALSE);
    EXPECT_EQ(surface.At(0, 0), 0x123456u);
    EXPECT_EQ(surface.At(91, 7), 0x123456u);
    // The item is 8 pixels high, so rows 3 and 4 are its two middle rows, where the rule lies.
    EXPECT_NE(surface.At(40, 3), 0x123456u);
    EXPECT_NE(surface.At(40, 4), 0x123456u);
}

TEST(LineStyleMenuItem, TheStripsHoldTwelveStylesAndFourteenArrowLines)
{
    ASSERT_NE(CLineStyleMenuItem::GetImages(), nullptr);
    EXPECT_EQ(CLineStyleMenuItem::GetImages()->GetImageCount(), 12);
    ASSERT_NE(CLineArrowMenuItem::GetImages(), nullptr);
    EXPECT_EQ(CLineArrowMenuItem::GetImages()->GetImageCount(), 14);
    // A style item shows its picture: the solid line runs through the middle of the item.
    CStyledSurface surface(94, 18);
    CLineStyleMenuItem solid(0, 42000, u"线型1", FALSE);
    solid.OnDraw(surface.DC(), CRect(0, 0, 94, 18), TRUE, FALSE, FALSE);
    // The picture starts 2 pixels below the top, so its row 7 is row 9 of the 18-pixel item. Row 6
    // is checked as well, because a picture that came out black all over would pass the first
    // check.
    EXPECT_EQ(surface.At(40, 2 + 7), 0u);
    EXPECT_NE(surface.At(40, 2 + 4), 0u);
}

TEST(LineStyleMenuItem, ACheckedItemIsSunkenAndTheCopyKeepsItsOwnField)
{
    CStyledSurface surface(94, 18);
    CLineStyleMenuItem item(5, 42005, u"线型6", TRUE);
    item.OnDraw(surface.DC(), CRect(0, 0, 94, 18), TRUE, FALSE, FALSE);
    // Dark at the top left and light at the bottom right is what makes the frame look pressed in;
    // a raised one has them swapped.
    EXPECT_EQ(surface.At(0, 0), Px(::GetSysColor(COLOR_BTNSHADOW)));
    EXPECT_EQ(surface.At(93, 17), Px(::GetSysColor(COLOR_BTNHIGHLIGHT)));

    // Clone returns a base pointer that the caller owns. The cast fails if the copy is only a
    // plain toolbar button, which would have lost the index and the drawing.
    std::unique_ptr<CMFCToolBarButton> pCopy(item.Clone());
    auto* pStyle = dynamic_cast<CLineStyleMenuItem*>(pCopy.get());
    ASSERT_NE(pStyle, nullptr);
    EXPECT_EQ(pStyle->m_nImageIndex, 5);
    EXPECT_EQ(pStyle->m_nID, 42005u);

    CLineWidthMenuItem width(7, 42025, u"1.5 毫米", FALSE);
    std::unique_ptr<CMFCToolBarButton> pWidthCopy(width.Clone());
    auto* pWidth = dynamic_cast<CLineWidthMenuItem*>(pWidthCopy.get());
    ASSERT_NE(pWidth, nullptr);
    EXPECT_EQ(pWidth->m_nThickness, 7);
}

} // namespace line_style_menu_item_test

namespace line_style_menu_item_test {

TEST(LineStyleMenuItem, EveryCommandOfTheLineMenusGetsItsOwnItem)
{
    struct MenuCase {
        UINT nMenu;
        int nItems;
        UINT nLastCommand;
    };
    static const MenuCase kMenus[] = {{IDR_LINE_STYLE_MENU, 14, ID_MORE_LINE_STYLES},
                                      {IDR_LINE_WIDTH_MENU, 12, ID_MORE_LINE_STYLES},
                                      {IDR_ARROW_LINE_MENU, 15, ID_MORE_ARROWS}};
    for (const MenuCase& c : kMenus) {
        SCOPED_TRACE(c.nMenu);
        HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(c.nMenu));
        ASSERT_NE(hMenu, nullptr);
        // The popup belongs to the loaded menu and goes away with it, so only hMenu is destroyed.
        HMENU hPopup = ::GetSubMenu(hMenu, 0);
        ASSERT_EQ(::GetMenuItemCount(hPopup), c.nItems);
        EXPECT_EQ(::GetMenuItemID(hPopup, c.nItems - 1), c.nLastCommand);
        for (int i = 0; i < c.nItems; ++i) {
            const UINT nCommand = ::GetMenuItemID(hPopup, i);
            // An empty label is enough here, since only the choice of the item class is tested.
            std::unique_ptr<CMFCToolBarButton> pItem(CreateLineMenuItem(nCommand, u"", FALSE, 96));
            EXPECT_NE(pItem, nullptr) << nCommand;
        }
        ::DestroyMenu(hMenu);
    }
    std::unique_ptr<CMFCToolBarButton> pArrow(CreateLineMenuItem(35270, u"箭头线 7", TRUE, 96));
    auto* pArrowItem = dynamic_cast<CLineArrowMenuItem*>(pArrow.get());
    ASSERT_NE(pArrowItem, nullptr);
    // Command 35266 goes with picture 2 in the size test, so the pictures count from 35264 and
    // 35270 gives 6.
    EXPECT_EQ(pArrowItem->m_nImageIndex, 6);
    EXPECT_TRUE(pArrowItem->m_nStyle & TBBS_CHECKED);
    std::unique_ptr<CMFCToolBarButton> pWidth(CreateLineMenuItem(42029, u"2.5 毫米", FALSE, 96));
    ASSERT_NE(dynamic_cast<CLineWidthMenuItem*>(pWidth.get()), nullptr);
    EXPECT_EQ(dynamic_cast<CLineWidthMenuItem*>(pWidth.get())->m_nThickness, 9);
    // A command that belongs to none of the line menus gives null, so a caller has to check the
    // result.
    EXPECT_EQ(CreateLineMenuItem(42015, u"", FALSE, 96), nullptr);
}

} // namespace line_style_menu_item_test
