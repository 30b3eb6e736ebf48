/*
 * Runs the line page on records held by the test and checks both directions: what the controls
 * show when the page opens, and which bytes of LineAttr and QLArrow an edit changes. The page
 * writes into the attached records at once, so the tests read them straight after a notification,
 * and OnCancel has to restore them. Attach comes before Open in each test, because the page fills
 * its controls from the records as it is created. A null line or arrow is allowed and disables the
 * controls that belong to it. The last test renders the page and looks at the preview pixels.
 */
#include "graphics/LineStylePage.h"

#include <cstring>
#include <string>

#include "graphics/PropertyPageIds.h"
#include "graphics/tests/PropertyPageTestSupport.h"
#include "platform/gdi/ImageFile.h"

namespace line_style_page_test {

using pagetest::ChooseItem;
using pagetest::IsEnabled;
using pagetest::ItemText;
using pagetest::Notify;
using pagetest::Type;

class LineStylePageTest : public pagetest::PageTest {
protected:
    // The picker is found only if the page has attached its own CColourPicker object to the
    // control. Without one the result is CLR_INVALID, which no RGB() value can equal, so the
    // comparison fails instead of crashing.
    COLORREF PickerColour() const
    {
        auto* pPicker = dynamic_cast<CColourPicker*>(CWnd::FromHandlePermanent(::GetDlgItem(Page(), IDC_LINE_COLOUR)));
        return pPicker ? pPicker->GetSelectedColour() : CLR_INVALID;
    }
    HWND Page() const { return m_page.m_hWnd; }
    void Open() { CreatePage(m_page, IDD_LINE_STYLE_PAGE); }
    CLineStylePage m_page;
};

TEST_F(LineStylePageTest, ShowsTheRecordsWithTheirUnits)
{
    LineAttr line;
    // Widths are in hundredths of a millimetre, so 150 is shown as 1.50.
    line.nWidth = 150;
    line.byDashType = 3;
    line.SetHeadless(true);
    line.crColor = RGB(0, 128, 0);
    // The start arrow keeps its default values, and the start fields checked below show those
    // defaults.
    QLArrow start, end;
    end.byKind = 5;
    m_page.Attach(&line, &start, &end);
    Open();
    EXPECT_EQ(ItemText(Page(), IDC_LINE_WIDTH), CString(u"1.50 毫米"));
    EXPECT_EQ(PickerColour(), RGB(0, 128, 0));
    EXPECT_EQ(ItemText(Page(), IDC_START_ARROW_LENGTH), CString(u"2.50 毫米"));
    EXPECT_EQ(ItemText(Page(), IDC_START_ARROW_ANGLE), CString(u"20.00 度"));
    // A ratio is a percentage shown divided by 100.
    EXPECT_EQ(ItemText(Page(), IDC_START_ARROW_RATIO), CString(u"0.75 %"));
    EXPECT_EQ(::SendDlgItemMessageW(Page(), IDC_LINE_END, CB_GETCURSEL, 0, 0), CLineStylePage::kEndHeadless);
    EXPECT_EQ(::SendDlgItemMessageW(Page(), IDC_LINE_DASH, CB_GETCURSEL, 0, 0), 3);
    // Kind 1 has no ratio, kind 5 has all three.
    EXPECT_FALSE(IsEnabled(Page(), IDC_START_ARROW_RATIO));
    EXPECT_TRUE(IsEnabled(Page(), IDC_END_ARROW_RATIO));
}

TEST_F(LineStylePageTest, TheEndChoiceKeepsHeadlessAndCapApart)
{
    LineAttr line;
    // The cap starts as not square, so a later square cap can only come from the choice in the
    // list.
    line.SetSquareCap(false);
    m_page.Attach(&line, nullptr, nullptr);
    Open();
    // Headless is a flag of its own: choosing it must leave the cap as it was, and choosing a cap
    // must clear it again.
    ChooseItem(Page(), IDC_LINE_END, CLineStylePage::kEndHeadless);
    EXPECT_TRUE(line.IsHeadless());
    EXPECT_FALSE(line.HasSquareCap());
    ChooseItem(Page(), IDC_LINE_END, CLineStylePage::kEndSquare);
    EXPECT_FALSE(line.IsHeadless());
    EXPECT_TRUE(line.HasSquareCap());
    ChooseItem(Page(), IDC_LINE_END, CLineStylePage::kEndRound);
    // Round is the value 0 in the cap bits, so it is tested through the mask and not by a flag of
    // its own.
    EXPECT_EQ(line.dwPenFlags & kPenEndCapMask, 0u);
}

TEST_F(LineStylePageTest, EditsGoIntoTheTargetsAndCancelPutsBackEveryByte)
{
    LineAttr line;
    line.crColor = RGB(10, 20, 30);
    QLArrow start, end;
    start.byKind = 2;
    end.byKind = 6;
    end.nRatio = 40;
    LineAttr lineBefore;
    QLArrow startBefore, endBefore;
    // Copied with memcpy so that padding bytes match too; a struct assignment need not copy them,
    // and the memcmp after the cancel would then be unreliable.
    std::memcpy(&lineBefore, &line, sizeof(line));
    std::memcpy(&startBefore, &start, sizeof(start));
    std::memcpy(&endBefore, &end, sizeof(end));
    m_page.Attach(&line, &start, &end);
    Open();

    ::SendMessageW(Page(), CPN_SELENDOK, RGB(200, 0, 0), IDC_LINE_COLOUR);
    ChooseItem(Page(), IDC_LINE_DASH, 4);
    ChooseItem(Page(), IDC_LINE_COMPOUND, 2);
    ::SetDlgItemTextW(Page(), IDC_LINE_WIDTH, u"0.8");
    // The notification stands for the user's typing; it is what makes the page read the new text.
    Notify(Page(), IDC_LINE_WIDTH, CBN_EDITCHANGE);
    ChooseItem(Page(), IDC_START_ARROW_KIND, 8);
    Type(Page(), IDC_END_ARROW_LENGTH, u"4.125");
    Type(Page(), IDC_END_ARROW_RATIO, u"0.5");

    EXPECT_EQ(line.crColor, RGB(200, 0, 0));
    EXPECT_EQ(line.byDashType, 4);
    EXPECT_EQ(line.GetCompound(), 2);
    EXPECT_EQ(line.nWidth, 80u);
    EXPECT_EQ(start.byKind, 8);
    // 4.125 mm is 412.5 hundredths, which is rounded up to 413.
    EXPECT_EQ(end.nLength, 413);
    EXPECT_EQ(end.nRatio, 50);
    // The heads are outlined like the line.
    EXPECT_EQ(std::memcmp(&start.outline, &line, sizeof(LineAttr)), 0);
    // The outlines are compared with the line as a whole, so the colour, dash, compound and width
    // edits must all have reached them.
    EXPECT_EQ(std::memcmp(&end.outline, &line, sizeof(LineAttr)), 0);
    // Leaving a field rewrites it in its format.
    Notify(Page(), IDC_END_ARROW_LENGTH, EN_KILLFOCUS);
    EXPECT_EQ(ItemText(Page(), IDC_END_ARROW_LENGTH), CString(u"4.13 毫米"));
    // The width was typed as 0.8 and is in its format by now as well, although the test sends no
    // kill-focus notification for it.
    EXPECT_EQ(ItemText(Page(), IDC_LINE_WIDTH), CString(u"0.80 毫米"));

    m_page.OnCancel();
    EXPECT_EQ(std::memcmp(&line, &lineBefore, sizeof(LineAttr)), 0);
    // The outline is part of the arrow, so the cancel has to undo the changes that came from the
    // line controls too.
    EXPECT_EQ(std::memcmp(&start, &startBefore, sizeof(QLArrow)), 0);
    EXPECT_EQ(std::memcmp(&end, &endBefore, sizeof(QLArrow)), 0);
}

TEST_F(LineStylePageTest, ChoosingAPresetWidthRewritesTheField)
{
    LineAttr line;
    line.nWidth = 33;  // not a preset
    m_page.Attach(&line, nullptr, nullptr);
    Open();
    // With no matching preset the list still reports entry 0, so the selection does not tell the
    // width; the text and the record do.
    EXPECT_EQ(::SendDlgItemMessageW(Page(), IDC_LINE_WIDTH, CB_GETCURSEL, 0, 0), 0);
    EXPECT_EQ(ItemText(Page(), IDC_LINE_WIDTH), CString(u"0.33 毫米"));
    ChooseItem(Page(), IDC_LINE_WIDTH, 3);
    EXPECT_EQ(line.nWidth, 100u);
    EXPECT_EQ(ItemText(Page(), IDC_LINE_WIDTH), CString(u"1.00 毫米"));
    // A typed negative width counts as its size.
    ::SetDlgItemTextW(Page(), IDC_LINE_WIDTH, u"-0.5");
    Notify(Page(), IDC_LINE_WIDTH, CBN_EDITCHANGE);
    EXPECT_EQ(line.nWidth, 50u);
}

TEST_F(LineStylePageTest, ArrowsWithoutALineLeaveTheLineControlsDisabledAndWriteNothing)
{
    QLArrow start, end;
    // A copy of the start arrow is enough for the check at the end, where its bytes, outline
    // included, must not have changed.
    QLArrow startBefore;
    std::memcpy(&startBefore, &start, sizeof(start));
    m_page.Attach(nullptr, &start, &end);
    Open();
    for (UINT nID : {IDC_LINE_COLOUR, IDC_LINE_WIDTH, IDC_LINE_DASH, IDC_LINE_END}) {
        SCOPED_TRACE(nID);
        EXPECT_FALSE(IsEnabled(Page(), nID));
    }
    EXPECT_TRUE(IsEnabled(Page(), IDC_LINE_COMPOUND));
    EXPECT_EQ(PickerColour(), RGB(255, 0, 0));
    // Messages sent by code reach the page even for a disabled control, so the handlers themselves
    // have to cope with the null line.
    ChooseItem(Page(), IDC_LINE_COMPOUND, 3);
    ::SendMessageW(Page(), CPN_SELENDOK, RGB(200, 0, 0), IDC_LINE_COLOUR);
    EXPECT_EQ(std::memcmp(&start, &startBefore, sizeof(QLArrow)), 0);
}

TEST_F(LineStylePageTest, AMissingArrowDisablesItsFieldsAndKindsEnableTheirOwn)
{
    LineAttr line;
    QLArrow end;
    m_page.Attach(&line, nullptr, &end);
    Open();
    for (UINT nID : {IDC_START_ARROW_KIND, IDC_START_ARROW_LENGTH, IDC_START_ARROW_ANGLE, IDC_START_ARROW_RATIO})
        EXPECT_FALSE(IsEnabled(Page(), nID));
    struct KindCase {
        int nKind;
        BOOL bLength, bAngle, bRatio;
    };
    static const KindCase kCases[] = {{0, FALSE, FALSE, FALSE}, {3, TRUE, TRUE, FALSE}, {6, TRUE, TRUE, TRUE},
                                      {7, TRUE, TRUE, FALSE},   {8, TRUE, FALSE, FALSE}};
    // All the cases run on one open page, so each choice must also undo the one before: kind 0
    // turns everything off, kind 3 has to turn length and angle on again, and kind 8 turns the
    // angle off.
    for (const KindCase& c : kCases) {
        SCOPED_TRACE(c.nKind);
        ChooseItem(Page(), IDC_END_ARROW_KIND, c.nKind);
        EXPECT_EQ(end.byKind, c.nKind);
        EXPECT_EQ(IsEnabled(Page(), IDC_END_ARROW_LENGTH), c.bLength);
        EXPECT_EQ(IsEnabled(Page(), IDC_END_ARROW_ANGLE), c.bAngle);
        EXPECT_EQ(IsEnabled(Page(), IDC_END_ARROW_RATIO), c.bRatio);
    }
}

} // namespace line_style_page_test

namespace line_style_page_test {

// The preview as the window shows it, read back from the rendered picture.
TEST_F(LineStylePageTest, ThePreviewDrawsTheLineAndItsHeadsInTheLineColour)
{
    LineAttr line;
    line.crColor = RGB(0, 0, 255);
    line.nWidth = 100;  // 3 pixels at 96 dpi
    QLArrow start, end;
    // Only the end has a head, so the left side serves as the counter-check for the right.
    start.byKind = kArrowNone;
    end.byKind = 1;
    m_page.Attach(&line, &start, &end);
    Open();
    const std::string strPath = ::testing::TempDir() + "line-page-preview.png";
    ASSERT_TRUE(pagetest::Host().SaveWindowPng(m_pHost->m_hWnd, strPath.c_str()));
    CImageData image;
    ASSERT_EQ(LoadImageFromFile(strPath, image), ImageError::None);

    CRect rcFrame;
    ::GetWindowRect(::GetDlgItem(Page(), IDC_LINE_PREVIEW), &rcFrame);
    CRect rcHost;
    ::GetWindowRect(m_pHost->m_hWnd, &rcHost);
    // Window rectangles are in screen coordinates, but the picture starts at the host window's
    // corner, so that corner is subtracted.
    rcFrame.OffsetRect(-rcHost.left, -rcHost.top);
    const int y = rcFrame.CenterPoint().y;
    // The mask drops the alpha byte. What remains has red in the high byte, so RGB(0, 0, 255)
    // reads as 0x0000FF here.
    auto at = [&](int x, int yy) { return image.GetPixel(x, yy) & 0xFFFFFF; };
    EXPECT_EQ(at(rcFrame.CenterPoint().x, y), 0x0000FFu);
    EXPECT_EQ(at(rcFrame.left + 10, y), 0xFFFFFFu);   // outside the line, inside the frame
    EXPECT_EQ(at(rcFrame.right - 10, y), 0xFFFFFFu);
    // The end head opens 20 degrees each side of the line behind its tip at the right end.
    EXPECT_EQ(at(rcFrame.right - 50 - 6, y - 2), 0x0000FFu);
    EXPECT_NE(at(rcFrame.left + 50 + 6, y - 2), 0x0000FFu);
}

} // namespace line_style_page_test
