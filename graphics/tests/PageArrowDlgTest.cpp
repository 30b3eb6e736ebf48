/*
 * Drives the arrow page through window messages and checks the arrow head it is attached to, the
 * state of its controls and its preview. The page edits the caller's QLArrow directly, so changes
 * show up there at once and cancelling has to put the old values back. Attach() comes before the
 * page is created, so that the controls are filled from the head. Preview tests count pixels near
 * a colour.
 */
#include "graphics/PageArrowDlg.h"

#include <cstring>

#include "graphics/tests/PropertyPageTestSupport.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"

namespace page_arrow_test {

using pagetest::ChooseItem;
using pagetest::IsEnabled;
using pagetest::ItemText;
using pagetest::Notify;
using pagetest::Type;

constexpr UINT kAllControls[] = {IDC_ARROW_KIND,         IDC_ARROW_LENGTH,       IDC_ARROW_ANGLE,
                                 IDC_ARROW_RATIO,        IDC_ARROW_COLOUR,       IDC_ARROW_OUTLINE_WIDTH,
                                 IDC_ARROW_OUTLINE_DASH, IDC_ARROW_OUTLINE_END};

// Each channel may differ by up to 59, since smoothing blends the stroke's edges with what lies
// behind it.
bool IsNear(COLORREF cr, COLORREF crWanted)
{
    auto near = [](int a, int b) { return a - b < 60 && b - a < 60; };
    return near(GetRValue(cr), GetRValue(crWanted)) && near(GetGValue(cr), GetGValue(crWanted)) &&
           near(GetBValue(cr), GetBValue(crWanted));
}

class PageArrowTest : public pagetest::PageTest {
protected:
    HWND Page() const { return m_page.m_hWnd; }
    void Open() { CreatePage(m_page, IDD_PAGE_ARROW); }
    // Gives CB_ERR, which is -1, when the list has nothing selected.
    int Selection(UINT nID) const { return static_cast<int>(::SendDlgItemMessageW(Page(), nID, CB_GETCURSEL, 0, 0)); }

    // Pixels near the colour in a preview of a 300 x 60 frame (strokes are smoothed).
    int CountPreviewPixels(COLORREF crColour)
    {
        pagetest::CPreviewDC preview(300, 60);
        EXPECT_TRUE(preview.IsReady());
        m_page.DrawPreview(preview.DC(), CRect(0, 0, 300, 60));
        int nCount = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 300; ++x)
                nCount += IsNear(preview.Pixel(x, y), crColour) ? 1 : 0;
        return nCount;
    }

    CPageArrowDlg m_page;
};

TEST_F(PageArrowTest, WithoutATargetEveryControlIsDisabledAndNothingIsWritten)
{
    Open();
    for (UINT nID : kAllControls) {
        SCOPED_TRACE(nID);
        EXPECT_FALSE(IsEnabled(Page(), nID));
    }
    // Messages still reach a disabled control when sent by code, so the handlers themselves have
    // to cope with there being no head.
    Type(Page(), IDC_ARROW_LENGTH, u"9");
    ChooseItem(Page(), IDC_ARROW_KIND, 3);
    ChooseItem(Page(), IDC_ARROW_OUTLINE_END, CPageArrowDlg::kEndSquare);
    EXPECT_EQ(::SendMessageW(Page(), CPN_SELENDOK, RGB(1, 2, 3), IDC_ARROW_COLOUR), 0);
    m_page.OnCancel();
    // The preview still shows its line.
    EXPECT_GT(CountPreviewPixels(RGB(0, 0, 0)), 0);
}

TEST_F(PageArrowTest, ShowsTheHeadAndEnablesTheOutlineOnlyForOpenKinds)
{
    QLArrow head;
    // Kind 3 is one of the open kinds and selects list entry 3: the list position and the stored
    // kind are the same number.
    head.byKind = 3;
    head.outline.SetSquareCap(true);
    // Sizes are stored in hundredths of a millimetre, so 75 is shown as 0.75.
    head.outline.nWidth = 75;
    head.outline.byDashType = 4;
    m_page.Attach(&head);
    Open();
    EXPECT_EQ(Selection(IDC_ARROW_KIND), 3);
    EXPECT_EQ(ItemText(Page(), IDC_ARROW_LENGTH), CString(u"2.50 毫米"));
    EXPECT_EQ(ItemText(Page(), IDC_ARROW_ANGLE), CString(u"20.00 度"));
    EXPECT_EQ(ItemText(Page(), IDC_ARROW_RATIO), CString(u"0.75 %"));
    EXPECT_EQ(ItemText(Page(), IDC_ARROW_OUTLINE_WIDTH), CString(u"0.75 毫米"));
    EXPECT_EQ(Selection(IDC_ARROW_OUTLINE_DASH), 4);
    EXPECT_EQ(::SendDlgItemMessageW(Page(), IDC_ARROW_OUTLINE_END, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(Selection(IDC_ARROW_OUTLINE_END), CPageArrowDlg::kEndSquare);
    EXPECT_TRUE(IsEnabled(Page(), IDC_ARROW_OUTLINE_WIDTH));
    EXPECT_FALSE(IsEnabled(Page(), IDC_ARROW_RATIO));

    struct KindCase {
        int nKind;
        BOOL bLength, bAngle, bRatio, bOutline;
    };
    // Length applies to every kind here but 0, angle drops out for 8, ratio belongs to 5, and the
    // outline controls come on for 4.
    static const KindCase kKinds[] = {
        {0, FALSE, FALSE, FALSE, FALSE}, {1, TRUE, TRUE, FALSE, FALSE}, {4, TRUE, TRUE, FALSE, TRUE},
        {5, TRUE, TRUE, TRUE, FALSE},    {7, TRUE, TRUE, FALSE, FALSE}, {8, TRUE, FALSE, FALSE, FALSE},
    };
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.nKind);
        // Switching goes through one open page, so each row also checks that controls left over
        // from the previous kind are turned on or off again.
        ChooseItem(Page(), IDC_ARROW_KIND, c.nKind);
        EXPECT_EQ(head.byKind, c.nKind);
        EXPECT_EQ(IsEnabled(Page(), IDC_ARROW_LENGTH), c.bLength);
        EXPECT_EQ(IsEnabled(Page(), IDC_ARROW_ANGLE), c.bAngle);
        EXPECT_EQ(IsEnabled(Page(), IDC_ARROW_RATIO), c.bRatio);
        for (UINT nID : {IDC_ARROW_COLOUR, IDC_ARROW_OUTLINE_WIDTH, IDC_ARROW_OUTLINE_DASH, IDC_ARROW_OUTLINE_END})
            EXPECT_EQ(IsEnabled(Page(), nID), c.bOutline);
    }
}

TEST_F(PageArrowTest, EditsReachTheHeadAndCancelRestoresItsBytes)
{
    QLArrow head;
    head.byKind = 3;
    head.outline.SetHeadless(true);
    // A copy taken before the page is attached, to compare against after the cancel.
    const QLArrow before = head;
    m_page.Attach(&head);
    Open();
    // The colour control reports its pick with the colour in wParam and the control id in lParam.
    // One pick sets both fill and outline.
    EXPECT_EQ(::SendMessageW(Page(), CPN_SELENDOK, RGB(0, 200, 0), IDC_ARROW_COLOUR), 0);
    EXPECT_EQ(head.fill.crColor, RGB(0, 200, 0));
    EXPECT_EQ(head.outline.crColor, RGB(0, 200, 0));
    ChooseItem(Page(), IDC_ARROW_OUTLINE_END, CPageArrowDlg::kEndRound);
    EXPECT_FALSE(head.outline.HasSquareCap());
    EXPECT_TRUE(head.outline.IsHeadless());  // the end list never touches the headless bit
    // The third decimal is lost: 1.234 mm is stored as 123 hundredths.
    Type(Page(), IDC_ARROW_LENGTH, u"1.234");
    EXPECT_EQ(head.nLength, 123);
    Type(Page(), IDC_ARROW_ANGLE, u"30");
    EXPECT_EQ(head.nAngle, 3000);
    // Leaving one field rewrites the text of both, so the length now shows the rounded 1.23 that
    // was stored.
    Notify(Page(), IDC_ARROW_ANGLE, EN_KILLFOCUS);
    EXPECT_EQ(ItemText(Page(), IDC_ARROW_LENGTH), CString(u"1.23 毫米"));
    EXPECT_EQ(ItemText(Page(), IDC_ARROW_ANGLE), CString(u"30.00 度"));
    Type(Page(), IDC_ARROW_OUTLINE_WIDTH, u"0.5");
    // Typing into the combo box and picking from its list arrive as different notifications, and
    // both have to reach the width. Entry 3 below stands for 1.00 mm, stored as 100.
    Notify(Page(), IDC_ARROW_OUTLINE_WIDTH, CBN_EDITCHANGE);
    EXPECT_EQ(head.outline.nWidth, 50u);
    ChooseItem(Page(), IDC_ARROW_OUTLINE_WIDTH, 3);
    EXPECT_EQ(head.outline.nWidth, 100u);
    EXPECT_EQ(ItemText(Page(), IDC_ARROW_OUTLINE_WIDTH), CString(u"1.00 毫米"));
    ChooseItem(Page(), IDC_ARROW_OUTLINE_DASH, 0);
    EXPECT_EQ(head.outline.byDashType, 0);
    m_page.OnCancel();
    // Compares the whole structure, so a field the cancel forgot would show even if no control
    // displays it.
    EXPECT_EQ(std::memcmp(&head, &before, sizeof(QLArrow)), 0);
}

TEST_F(PageArrowTest, AnOpenHeadWithoutDashesLeavesNoStrokeInThePreview)
{
    QLArrow head;
    head.byKind = 3;
    head.nLength = 500;
    head.outline.crColor = RGB(255, 0, 0);
    head.outline.nWidth = 50;
    m_page.Attach(&head);
    // The page has no window in this test: the preview is drawn from the attached head alone.
    EXPECT_GT(CountPreviewPixels(RGB(255, 0, 0)), 0);
    head.outline.byDashType = kDashNone;
    // The head was changed behind the page's back, so the preview must read it afresh on each
    // draw.
    EXPECT_EQ(CountPreviewPixels(RGB(255, 0, 0)), 0);
    // A closed head is filled with its own fill.
    head.byKind = 1;
    head.fill.crColor = RGB(0, 0, 255);
    EXPECT_GT(CountPreviewPixels(RGB(0, 0, 255)), 0);
}

} // namespace page_arrow_test
