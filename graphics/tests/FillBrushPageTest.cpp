/*
 * Drives the fill and border page through its dialog controls and checks the two records it edits.
 * Attach() hands the page pointers to a fill and an optional border and comes before the window is
 * created, which then shows their values. Choices, typed sizes and picked colours go into the
 * records at once, and OnCancel() puts the earlier values back. The preview tests need no window:
 * they attach records, draw into a 300 x 60 bitmap and read its pixels.
 */
#include "graphics/FillBrushPage.h"

#include <cstring>

#include "app/ColourPicker.h"
#include "graphics/tests/PropertyPageTestSupport.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/SystemMetrics.h"

namespace fill_brush_page_test {

using pagetest::ChooseItem;
using pagetest::IsEnabled;
using pagetest::ItemText;
using pagetest::Notify;
using pagetest::Type;

// Key of a bitmap pattern. SFillStyle::nValue holds either such a key or a hatch number, and
// bPattern tells which.
constexpr UINT kPebblesPattern = 294;

class FillBrushPageTest : public pagetest::PageTest {
protected:
    HWND Page() const { return m_page.m_hWnd; }
    void Open() { CreatePage(m_page, IDD_FILL_BRUSH_PAGE); }
    // Gives the zero-based position of the chosen item, or CB_ERR (-1) when nothing is selected.
    int Selection(UINT nID) const { return static_cast<int>(::SendDlgItemMessageW(Page(), nID, CB_GETCURSEL, 0, 0)); }

    CFillBrushPage m_page;
};

TEST_F(FillBrushPageTest, APatternFillOpensWithItsStyleAndWithoutColourAndABorderlessPageDisablesTheBorder)
{
    SFillStyle fill(kFillHatched, RGB(0, 128, 0), kPebblesPattern, -1);
    fill.bPattern = 1;
    fill.bTransparent = 1;
    // A null border leaves the page without a border record, so its border controls must all be
    // disabled.
    m_page.Attach(&fill, nullptr);
    Open();
    EXPECT_EQ(Selection(IDC_FILL_TYPE), 2);  // "网纹填充"
    // Each item carries its fill type as item data, so a list position need not equal the
    // constant.
    EXPECT_EQ(::SendDlgItemMessageW(Page(), IDC_FILL_TYPE, CB_GETITEMDATA, 0, 0), static_cast<LRESULT>(kFillNone));
    // Seven bitmap patterns come first and six hatches follow. The pebbles key is the sixth
    // pattern, hence position 5.
    EXPECT_EQ(::SendDlgItemMessageW(Page(), IDC_FILL_STYLE, CB_GETCOUNT, 0, 0), 13);
    EXPECT_EQ(Selection(IDC_FILL_STYLE), 5);
    EXPECT_TRUE(IsEnabled(Page(), IDC_FILL_STYLE));
    // A bitmap pattern has its own colours, so the fill colour cannot be chosen for it.
    EXPECT_FALSE(IsEnabled(Page(), IDC_FILL_COLOUR));
    EXPECT_FALSE(IsEnabled(Page(), IDC_FILL_BACK_COLOUR));
    EXPECT_FALSE(pagetest::IsShown(Page(), IDC_FILL_BACK_COLOUR));
    EXPECT_EQ(::IsDlgButtonChecked(Page(), IDC_FILL_TRANSPARENT), static_cast<UINT>(BST_CHECKED));
    for (UINT nID : {IDC_BORDER_TYPE, IDC_BORDER_STYLE, IDC_BORDER_COLOUR, IDC_BORDER_WIDTH, IDC_BORDER_HEIGHT,
                     IDC_BORDER_TRANSPARENT}) {
        SCOPED_TRACE(nID);
        EXPECT_FALSE(IsEnabled(Page(), nID));
    }
    // The colour button is a picker without a default box, showing the fill's colour.
    auto* pPicker = dynamic_cast<CColourPicker*>(CWnd::FromHandlePermanent(::GetDlgItem(Page(), IDC_FILL_COLOUR)));
    ASSERT_NE(pPicker, nullptr);
    EXPECT_EQ(pPicker->GetSelectedColour(), RGB(0, 128, 0));
    EXPECT_TRUE(pPicker->GetDefaultText().IsEmpty());
}

TEST_F(FillBrushPageTest, SolidThenHatchedKeepsThePatternStyleAndItsFlagFollowsIt)
{
    SFillStyle fill(kFillHatched, 0, kPebblesPattern, -1);
    fill.bPattern = 1;
    m_page.Attach(&fill, nullptr);
    Open();
    ChooseItem(Page(), IDC_FILL_TYPE, 1);  // "纯色填充"
    EXPECT_EQ(fill.nType, kFillSolid);
    EXPECT_EQ(fill.bPattern, 0);
    // Solid clears the flag but keeps the key. That is how the pattern comes back when hatched is
    // chosen again.
    EXPECT_EQ(fill.nValue, kPebblesPattern);
    EXPECT_FALSE(IsEnabled(Page(), IDC_FILL_STYLE));
    EXPECT_TRUE(IsEnabled(Page(), IDC_FILL_COLOUR));
    ChooseItem(Page(), IDC_FILL_TYPE, 2);  // "网纹填充"
    EXPECT_EQ(fill.nType, kFillHatched);
    EXPECT_EQ(fill.nValue, kPebblesPattern);
    // The flag is worked out again from the kept value: 294 is a pattern key, so it returns to 1.
    EXPECT_EQ(fill.bPattern, 1);
    EXPECT_TRUE(IsEnabled(Page(), IDC_FILL_STYLE));
    // A hatch chosen from the list clears the flag and gives the colour back.
    ChooseItem(Page(), IDC_FILL_STYLE, 9);
    EXPECT_EQ(fill.nValue, 2u);
    EXPECT_EQ(fill.bPattern, 0);
    EXPECT_TRUE(IsEnabled(Page(), IDC_FILL_COLOUR));
    ChooseItem(Page(), IDC_FILL_TYPE, 0);  // "不填充"
    EXPECT_EQ(fill.nType, kFillNone);
    EXPECT_FALSE(IsEnabled(Page(), IDC_FILL_COLOUR));
}

TEST_F(FillBrushPageTest, BorderSizesAreMillimetresAndTheTypeDecidesWhatCanBeEdited)
{
    SFillStyle fill(kFillSolid, 0, 0, -1);
    SFillBorder border;
    border.nType = kFillNone;
    // Thickness is in hundredths of a millimetre: 20 shows as 0.20 and 250 as 2.50.
    border.nThicknessX = 20;
    border.nThicknessY = 250;
    m_page.Attach(&fill, &border);
    Open();
    EXPECT_EQ(ItemText(Page(), IDC_BORDER_WIDTH), CString(u"0.20 毫米"));
    EXPECT_EQ(ItemText(Page(), IDC_BORDER_HEIGHT), CString(u"2.50 毫米"));
    EXPECT_FALSE(IsEnabled(Page(), IDC_BORDER_WIDTH));
    // A border offers the six hatches but no bitmap patterns.
    EXPECT_EQ(::SendDlgItemMessageW(Page(), IDC_BORDER_STYLE, CB_GETCOUNT, 0, 0), 6);
    ChooseItem(Page(), IDC_BORDER_TYPE, 1);  // solid
    EXPECT_EQ(border.nType, kFillSolid);
    EXPECT_TRUE(IsEnabled(Page(), IDC_BORDER_WIDTH));
    EXPECT_FALSE(IsEnabled(Page(), IDC_BORDER_STYLE));
    // The record follows each edit, 0.5 becoming 50 at once, while the text is put into its full
    // form only when the field loses the focus.
    Type(Page(), IDC_BORDER_WIDTH, u"0.5");
    EXPECT_EQ(border.nThicknessX, 50u);
    Notify(Page(), IDC_BORDER_WIDTH, EN_KILLFOCUS);
    EXPECT_EQ(ItemText(Page(), IDC_BORDER_WIDTH), CString(u"0.50 毫米"));
    EXPECT_EQ(border.nThicknessX, 50u);
}

TEST_F(FillBrushPageTest, PickedColoursGoToTheirRecordAndCancelRestoresBothByteForByte)
{
    SFillStyle fill(kFillHatched, RGB(1, 2, 3), 4, 77);
    SFillBorder border;
    border.nType = kFillHatched;
    border.nThicknessX = 30;
    // The copies are taken before Attach(), so they hold exactly what cancelling has to restore.
    SFillStyle fillBefore = fill;
    SFillBorder borderBefore = border;
    m_page.Attach(&fill, &border);
    Open();
    // The picker reports a choice with the colour in wParam and its control ID in lParam. The ID
    // decides which record changes, and the result 1 says that the message was handled.
    EXPECT_EQ(::SendMessageW(Page(), CPN_SELENDOK, RGB(9, 9, 9), IDC_FILL_COLOUR), 1);
    EXPECT_EQ(::SendMessageW(Page(), CPN_SELENDOK, RGB(8, 8, 8), IDC_BORDER_COLOUR), 1);
    EXPECT_EQ(fill.crColor, RGB(9, 9, 9));
    EXPECT_EQ(border.crColor, RGB(8, 8, 8));
    ChooseItem(Page(), IDC_FILL_STYLE, 0);
    ChooseItem(Page(), IDC_BORDER_TYPE, 0);
    Type(Page(), IDC_BORDER_HEIGHT, u"1.234");
    // 1.234 mm is 123.4 hundredths, and the fraction is dropped.
    EXPECT_EQ(border.nThicknessY, 123u);
    ::CheckDlgButton(Page(), IDC_BORDER_TRANSPARENT, BST_CHECKED);
    // CheckDlgButton changes the mark without sending a notification, so the click has to be
    // reported separately.
    Notify(Page(), IDC_BORDER_TRANSPARENT, BN_CLICKED);
    EXPECT_EQ(border.bTransparent, 1);
    m_page.OnCancel();
    // Comparing whole records also catches a change in a field that no control here touches.
    EXPECT_EQ(std::memcmp(&fill, &fillBefore, sizeof(fill)), 0);
    EXPECT_EQ(std::memcmp(&border, &borderBefore, sizeof(border)), 0);
}

TEST_F(FillBrushPageTest, AOneMillimetreBorderFramesThePreviewThreePixelsWideAt96Dpi)
{
    SFillStyle fill(kFillSolid, RGB(255, 0, 0), 0, -1);
    SFillBorder border;
    border.nType = kFillSolid;
    border.crColor = RGB(0, 0, 255);
    border.nThicknessX = 100;
    border.nThicknessY = 100;
    m_page.Attach(&fill, &border);
    pagetest::CPreviewDC preview(300, 60);
    ASSERT_TRUE(preview.IsReady());
    // The expected widths depend on this resolution: 1 mm is 96 / 25.4 = 3.78 pixels, which is cut
    // to 3.
    ASSERT_EQ(preview.DC()->GetDeviceCaps(LOGPIXELSX), 96);
    m_page.DrawPreview(preview.DC(), CRect(0, 0, 300, 60));
    struct PixelCase {
        int x, y;
        COLORREF cr;
    };
    // The sample area leaves margins of 50 and 10 pixels and covers x 50..249, y 10..49. The pairs
    // straddle its edges: the left border is x 50..52, the right one x 247..249, the top one ends
    // at y 12 and the bottom one starts at y 47.
    const PixelCase kPixels[] = {
        {10, 30, GetSysColor(COLOR_WINDOW)}, {49, 30, GetSysColor(COLOR_WINDOW)},
        {50, 30, RGB(0, 0, 255)},            {52, 30, RGB(0, 0, 255)},
        {53, 30, RGB(255, 0, 0)},            {246, 30, RGB(255, 0, 0)},
        {247, 30, RGB(0, 0, 255)},           {249, 30, RGB(0, 0, 255)},
        {100, 12, RGB(0, 0, 255)},           {100, 13, RGB(255, 0, 0)},
        {100, 47, RGB(0, 0, 255)},           {100, 50, GetSysColor(COLOR_WINDOW)},
    };
    for (const PixelCase& c : kPixels) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(preview.Pixel(c.x, c.y), c.cr);
    }
    // Without a border the area is only filled.
    m_page.Attach(&fill, nullptr);
    m_page.DrawPreview(preview.DC(), CRect(0, 0, 300, 60));
    EXPECT_EQ(preview.Pixel(50, 30), RGB(255, 0, 0));
}

TEST_F(FillBrushPageTest, EveryPatternStyleOfTheListHasItsBitmap)
{
    // The seven pattern keys in list order; 294 is the sixth, matching position 5 in the first
    // test.
    for (UINT nKey : {343u, 349u, 346u, 347u, 348u, 294u, 345u}) {
        SCOPED_TRACE(nKey);
        SFillStyle fill(kFillHatched, 0, nKey, -1);
        fill.bPattern = 1;
        CBrush brush;
        EXPECT_TRUE(CreateStyleBrush(brush, fill));
    }
    // The liquid dashes show in the preview in their own colour.
    SFillStyle liquid(kFillHatched, 0, 343, -1);
    liquid.bPattern = 1;
    m_page.Attach(&liquid, nullptr);
    pagetest::CPreviewDC preview(300, 60);
    ASSERT_TRUE(preview.IsReady());
    m_page.DrawPreview(preview.DC(), CRect(0, 0, 300, 60));
    int nInk = 0;
    // The loops cover just the sample area, since the window colour around it would say nothing
    // about the brush.
    for (int x = 50; x < 250; ++x)
        for (int y = 10; y < 50; ++y)
            nInk += preview.Pixel(x, y) != RGB(255, 255, 255) ? 1 : 0;
    EXPECT_GT(nInk, 0);
}

} // namespace fill_brush_page_test
