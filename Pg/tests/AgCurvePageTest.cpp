/*
 * Drives the sine, arc sine and cosine curve pages through their window controls and checks the
 * field texts, the values read back and what the board renders. A test shows a page on the
 * fixture's board, then types or clicks, and a paint renders the preview. The s_fnOnRender hook
 * sees the board during that paint, while the preview curve is still listed, so a test sets it
 * before painting.
 */
#include "Pg/AgCurvePage.h"

#include "Pg/AgTrigonometricPages.h"
#include "Pg/tests/AgPageFixture.h"
#include "framework/DocData.h"

namespace ag_curve_page_test {

using pagetest::ItemText;
using pagetest::Notify;
using pagetest::Type;

class AgCurvePage : public pgtest::AgPageTest {
protected:
    // A notification only reports a click, so the box is flipped by hand first; the page then
    // finds the new state when BN_CLICKED arrives.
    static void ClickCheck(CWnd& page, UINT nID)
    {
        HWND hBox = ::GetDlgItem(page.m_hWnd, static_cast<int>(nID));
        const BOOL bChecked = ::SendMessageW(hBox, BM_GETCHECK, 0, 0) == BST_CHECKED;
        ::SendMessageW(hBox, BM_SETCHECK, bChecked ? BST_UNCHECKED : BST_CHECKED, 0);
        Notify(page.m_hWnd, nID, BN_CLICKED);
    }
};

TEST_F(AgCurvePage, ANewSinePageIsTickedAndClearingTheBoxConvertsItsAnglesToRadians)
{
    CAgSinDlg page(m_pBoard);
    Show(page, 331);
    EXPECT_EQ(::IsDlgButtonChecked(page.m_hWnd, IDC_AG_ANGLE_IN_PI), BST_CHECKED);
    EXPECT_EQ(ItemText(page.m_hWnd, 1063), CString(u"0"));
    EXPECT_EQ(ItemText(page.m_hWnd, 1065), CString(u"0"));
    EXPECT_EQ(ItemText(page.m_hWnd, 1064), CString(u"2"));
    ClickCheck(page, IDC_AG_ANGLE_IN_PI);
    // The field held 2 as a multiple of pi, so in radians it reads 2 x 3.14159265358979 =
    // 6.28318530717959.
    EXPECT_EQ(ItemText(page.m_hWnd, 1064), CString(u"6.28318530717959"));
    EXPECT_FALSE(page.IsAngleInPi());
    ClickCheck(page, IDC_AG_ANGLE_IN_PI);
    EXPECT_EQ(ItemText(page.m_hWnd, 1064), CString(u"2"));
    EXPECT_EQ(ItemText(page.m_hWnd, 1060), CString(u"1")) << "the amplitude is no angle";
}

TEST_F(AgCurvePage, TogglingTheArcSinePageChangesNoField)
{
    CAgArcsinDlg page(m_pBoard);
    Show(page, 184);
    ClickCheck(page, IDC_AG_ANGLE_IN_PI);
    EXPECT_EQ(ItemText(page.m_hWnd, 1018), CString(u"-1"));
    EXPECT_EQ(ItemText(page.m_hWnd, 1017), CString(u"1"));
    EXPECT_FALSE(page.IsAngleInPi());
}

TEST_F(AgCurvePage, TypingIsReadAsItsNumericPrefixAndPreviewedAtOnce)
{
    CAgSinDlg page(m_pBoard);
    Show(page, 331);
    // Starts at a value that neither input yields, so the 0 expected below can only come from a
    // render.
    double dPreviewed = -1;
    s_fnOnRender = [&](CPgCollect* pBoard) {
        auto* pCurve = dynamic_cast<CPgAgTrigonometricIF*>(PgImplOf(pBoard->GetObjects().back()));
        ASSERT_NE(pCurve, nullptr);
        dPreviewed = pCurve->Block().dAmplitude;
    };
    Type(page.m_hWnd, 1060, u"abc");
    EXPECT_EQ(page.GetValues().dAmplitude, 0.0);
    Paint(page);
    EXPECT_EQ(dPreviewed, 0.0);
    // The leading space is skipped and reading stops at the x, which leaves 2.5; abc has no
    // numeric prefix and counts as 0.
    Type(page.m_hWnd, 1060, u" 2.5x");
    EXPECT_EQ(page.GetValues().dAmplitude, 2.5);
    Paint(page);
    EXPECT_EQ(dPreviewed, 2.5);
    EXPECT_FALSE(page.UpdateData(TRUE)) << "the exchange refuses what is no number";
}

TEST_F(AgCurvePage, CreationPreviewsLeaveTheBoardsListsAsLongAsBefore)
{
    AddGeneral(u"x", -2, 2);
    const size_t nObjects = m_pBoard->GetObjects().size();
    const size_t nDrawn = m_pBoard->GetDrawOrder().size();
    const LONG nNextId = m_doc.Doc().GetDocData()->GetNextObjectId();
    size_t nDuringPaint = 0;
    s_fnOnRender = [&](CPgCollect* pBoard) { nDuringPaint = pBoard->GetDrawOrder().size(); };
    CAgCosDlg page(m_pBoard);
    Show(page, 332);
    // Showing the page may already have rendered, so the count restarts before the five paints.
    s_nRenders = 0;
    for (int i = 0; i < 5; ++i)
        Paint(page);
    EXPECT_EQ(s_nRenders, 5);
    EXPECT_EQ(nDuringPaint, nDrawn + 1);
    EXPECT_EQ(m_pBoard->GetObjects().size(), nObjects);
    EXPECT_EQ(m_pBoard->GetDrawOrder().size(), nDrawn);
    EXPECT_EQ(m_doc.Doc().GetDocData()->GetNextObjectId(), nNextId);
}

} // namespace ag_curve_page_test
