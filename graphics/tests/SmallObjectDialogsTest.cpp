/*
 * Drives small drawing dialogs as a user would and checks the values they hand back. Where a page
 * is created, any starting value is set before CreatePage, so that the controls open showing it;
 * the tests then click, type and read the controls. The divide dialog runs modally, so its steps
 * are queued on Host before the call and run while it is open.
 */
#include "graphics/SmallObjectDialogs.h"

#include "graphics/tests/PropertyPageTestSupport.h"
#include "platform/ui/SliderCtrl.h"

namespace small_object_dialogs_test {

using pagetest::Host;
using pagetest::IsEnabled;
using pagetest::ItemText;
using pagetest::Type;

class SmallObjectDialogsTest : public pagetest::PageTest {
protected:
    // The message is sent, not posted, so the page has already reacted when Click returns.
    static void Click(HWND hDlg, UINT nID) { ::SendDlgItemMessageW(hDlg, static_cast<int>(nID), BM_CLICK, 0, 0); }
};

TEST_F(SmallObjectDialogsTest, AClosedSplineKeepsTheJoinBitButDisablesItsBox)
{
    CHandDrawTypeDlg page;
    // The bit 0x4000 belongs to none of the boxes clicked below and must survive each change of
    // kind.
    page.m_nKind = kHandDrawSpline | kHandDrawJoinEnds | 0x4000;
    CreatePage(page, IDD_HAND_DRAW_TYPE);
    HWND hPage = page.m_hWnd;
    EXPECT_EQ(::IsDlgButtonChecked(hPage, IDC_HAND_SPLINE), static_cast<UINT>(BST_CHECKED));
    EXPECT_EQ(::IsDlgButtonChecked(hPage, IDC_HAND_JOIN_ENDS), static_cast<UINT>(BST_CHECKED));
    Click(hPage, IDC_HAND_CLOSED_SPLINE);
    EXPECT_EQ(page.m_nKind, kHandDrawClosedSpline | kHandDrawJoinEnds | 0x4000);
    EXPECT_FALSE(IsEnabled(hPage, IDC_HAND_JOIN_ENDS));
    Click(hPage, IDC_HAND_SPLINE);
    EXPECT_TRUE(IsEnabled(hPage, IDC_HAND_JOIN_ENDS));
    EXPECT_EQ(::IsDlgButtonChecked(hPage, IDC_HAND_JOIN_ENDS), static_cast<UINT>(BST_CHECKED));
    // With the box enabled again, this click clears the join bit, so the polyline ends up with
    // 0x4000 alone.
    Click(hPage, IDC_HAND_JOIN_ENDS);
    Click(hPage, IDC_HAND_POLYLINE);
    EXPECT_EQ(page.m_nKind, kHandDrawPolyline | 0x4000);
}

TEST_F(SmallObjectDialogsTest, AClosedSplineOpensWithItsJoinBoxDisabled)
{
    CHandDrawTypeDlg page;
    page.m_nKind = kHandDrawClosedSpline;
    CreatePage(page, IDD_HAND_DRAW_TYPE);
    EXPECT_EQ(::IsDlgButtonChecked(page.m_hWnd, IDC_HAND_CLOSED_SPLINE), static_cast<UINT>(BST_CHECKED));
    // The box must be right on opening, before a click has had a chance to update it.
    EXPECT_FALSE(IsEnabled(page.m_hWnd, IDC_HAND_JOIN_ENDS));
}

TEST_F(SmallObjectDialogsTest, TheMiddleArrowWordShowsWholePercentsAndOkWritesThemBack)
{
    static const POINT kCurve[4] = {{0, 0}, {100, 300}, {300, 300}, {400, 0}};
    struct Case {
        WORD wBefore;
        int nPosition;
        BOOL bReversed;
        WORD wAfter;
    };
    // The low ten bits hold the place in thousandths, the top bit the direction. 0x0123 is 291,
    // shown as 29 and written back as 290, which is 0x0122. 505 shows as 50, not 51, and keeps its
    // top bit. In the last case the bits of 0x7C00 are dropped and 1000 stays.
    static const Case kCases[] = {{0x0123, 29, FALSE, 0x0122}, {0x8000 | 505, 50, TRUE, 0x8000 | 500},
                                  {0x7C00 | 1000, 100, FALSE, 1000}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.wBefore);
        WORD wWord = c.wBefore;
        CDlgBezierMiddleArrow page;
        page.Attach(kCurve, &wWord);
        CreatePage(page, IDD_BEZIER_MIDDLE_ARROW);
        EXPECT_EQ(::SendDlgItemMessageW(page.m_hWnd, IDC_MIDDLE_ARROW_SLIDER, TBM_GETPOS, 0, 0), c.nPosition);
        EXPECT_EQ(::IsDlgButtonChecked(page.m_hWnd, IDC_MIDDLE_ARROW_REVERSED) == BST_CHECKED, c.bReversed != FALSE);
        page.OnOK();
        EXPECT_EQ(wWord, c.wAfter);
    }
}

TEST_F(SmallObjectDialogsTest, TheMiddleArrowPreviewDrawsTheCurveAndTheHead)
{
    static const POINT kCurve[4] = {{0, 0}, {100, 300}, {300, 300}, {400, 0}};
    WORD wWord = 500;
    CDlgBezierMiddleArrow page;
    page.Attach(kCurve, &wWord);
    pagetest::CPreviewDC dc(120, 100);
    ASSERT_TRUE(dc.IsReady());
    dc.DC()->FillSolidRect(0, 0, 120, 100, RGB(255, 255, 255));
    page.DrawPreview(dc.DC(), CRect(10, 10, 110, 90));
    EXPECT_EQ(dc.Pixel(10, 10), RGB(0, 0, 0));   // the curve starts at the top-left corner
    // Row 5 lies above the preview rectangle, which begins at 10, so it must stay white.
    EXPECT_EQ(dc.Pixel(60, 5), RGB(255, 255, 255));
    // At half its parameter the curve is at (200, 225), halfway across and farthest from the level
    // of its ends, so the head is looked for low in the middle of the rectangle.
    int nDark = 0;
    for (int y = 55; y < 90; ++y) {
        for (int x = 45; x < 75; ++x)
            nDark += dc.Pixel(x, y) == RGB(0, 0, 0) ? 1 : 0;
    }
    EXPECT_GT(nDark, 20);  // the solid head at the middle of the curve
}

TEST_F(SmallObjectDialogsTest, TheDivideDialogReturnsAnIndexBelowThePartsOrOne)
{
    struct Case {
        const char16_t* pszParts;
        const char16_t* pszIndex;
        BOOL bShowAll;
        int nParts;
        int nIndex;
    };
    // An index has to be below the number of parts: 4 of 4 and 7 of 5 fall back to 1, 3 of 5
    // stays, and showing all parts gives 0.
    static const Case kCases[] = {
        {u"4", u"4", FALSE, 4, 1}, {u"5", u"7", FALSE, 5, 1}, {u"5", u"3", FALSE, 5, 3}, {u"5", u"3", TRUE, 5, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(CString(c.pszParts) + u"/" + c.pszIndex);
        Host().QueueStep([c] {
            HWND hDialog = ::GetActiveWindow();
            EXPECT_EQ(ItemText(hDialog, IDC_DIVIDE_PARTS), CString(u"3"));
            Type(hDialog, IDC_DIVIDE_PARTS, c.pszParts);
            Type(hDialog, IDC_DIVIDE_INDEX, c.pszIndex);
            if (c.bShowAll) {
                Click(hDialog, IDC_DIVIDE_SHOW_ALL);
                EXPECT_FALSE(IsEnabled(hDialog, IDC_DIVIDE_INDEX));
            }
            Host().QueueClickCenter(::GetDlgItem(hDialog, IDOK));
        });
        // No case expects 0 parts or index -5, so a result that was not written fails the test.
        int nParts = 0, nIndex = -5;
        EXPECT_EQ(RunDivideSegmentDialog(&nParts, &nIndex), 1);
        EXPECT_EQ(nParts, c.nParts);
        EXPECT_EQ(nIndex, c.nIndex);
    }
}

TEST_F(SmallObjectDialogsTest, TooManyPartsKeepTheDivideDialogOpenWithTheRangeMessage)
{
    Host().QueueStep([] {
        HWND hDialog = ::GetActiveWindow();
        Type(hDialog, IDC_DIVIDE_PARTS, u"1025");
        Host().QueueClickCenter(::GetDlgItem(hDialog, IDOK));
        // Runs after the OK click; the Cancel it queues is what ends the modal call.
        Host().QueueStep([hDialog] {
            EXPECT_TRUE(::IsWindow(hDialog));
            EXPECT_EQ(Host().GetMessageBoxes().size(), 1u);
            Host().QueueClickCenter(::GetDlgItem(hDialog, IDCANCEL));
        });
    });
    // The 7s show that Cancel leaves both outputs alone.
    int nParts = 7, nIndex = 7;
    EXPECT_EQ(RunDivideSegmentDialog(&nParts, &nIndex), 0);
    EXPECT_EQ(nParts, 7);
    EXPECT_EQ(nIndex, 7);
    ASSERT_EQ(Host().GetMessageBoxes().size(), 1u);
    EXPECT_NE(Host().GetMessageBoxes()[0].strText.Find(u"1024"), -1);
}

TEST_F(SmallObjectDialogsTest, ThePolygonPageTakesThreeToTwoHundredFiftySixSides)
{
    CDlgNumOfRightPoly page;
    CreatePage(page, IDD_NUM_OF_RIGHT_POLY);
    EXPECT_EQ(ItemText(page.m_hWnd, IDC_POLYGON_SIDES), CString(u"6"));
    Type(page.m_hWnd, IDC_POLYGON_SIDES, u"256");
    EXPECT_TRUE(page.UpdateData(TRUE));
    EXPECT_EQ(page.m_nSides, 256);
    // 2 is one below the least number of sides; the single message also shows that 256 raised
    // none.
    Type(page.m_hWnd, IDC_POLYGON_SIDES, u"2");
    EXPECT_FALSE(page.UpdateData(TRUE));
    EXPECT_EQ(Host().GetMessageBoxes().size(), 1u);
}

} // namespace small_object_dialogs_test
