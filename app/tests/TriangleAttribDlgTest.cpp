// The custom triangle page: its three solvers and what the page shows and hands back.

#include "app/TriangleAttribDlg.h"

#include <limits>

#include "graphics/tests/PropertyPageTestSupport.h"
#include "platform/ui/WinMessages.h"

namespace triangle_attrib_dlg_test {

using pagetest::Host;
using pagetest::ItemText;
using pagetest::Notify;
using pagetest::Type;

// Extends the shared page fixture with a click helper; the solver tests above the page use plain
// TEST because they need no window.
class TriangleAttribDlgTest : public pagetest::PageTest {
protected:
    // SendDlgItemMessageW returns only after the button has handled BM_CLICK, so the page's
    // reaction can be checked on the very next line.
    static void Click(HWND hDlg, UINT nID) { ::SendDlgItemMessageW(hDlg, static_cast<int>(nID), BM_CLICK, 0, 0); }
};

TEST(TriangleStruct, ThreeSidesGiveTheAnglesOppositeThem)
{
    CTriangleStruct t;
    // Lengths and angles are held in hundredths. For 5, 12 and 13 the exact angles are 22.6199,
    // 67.3801 and 90 degrees; the fractions are cut off, not rounded, giving 2261 and not 2262.
    // The three results therefore add up to 17999, so no caller may count on exactly 18000.
    ASSERT_EQ(t.SolveSSS(500, 1200, 1300), 1);
    EXPECT_EQ(t.A, 2261);
    EXPECT_EQ(t.B, 6738);
    EXPECT_EQ(t.C, 9000);
    EXPECT_EQ(t.b, 1200);
    // Sides that make no triangle leave the record.
    EXPECT_EQ(t.SolveSSS(100, 200, 300), 0);
    EXPECT_EQ(t.a, 500);
    EXPECT_EQ(t.C, 9000);
}

TEST(TriangleStruct, TwoSidesAndTheAngleBetweenAndOneSideAndTwoAngles)
{
    CTriangleStruct t;
    // A right angle between 4.00 and 3.00 gives the third side 5.00. The other angles, 53.1301 and
    // 36.8699 degrees, are cut to 5313 and 3686.
    ASSERT_EQ(t.SolveSAS(400, 300, 9000), 1);
    EXPECT_EQ(t.b, 500);
    EXPECT_EQ(t.A, 5313);
    EXPECT_EQ(t.C, 3686);
    // An angle of 180 degrees lays both sides on one line; the solver refuses it and the earlier
    // result of 500 stays.
    EXPECT_EQ(t.SolveSAS(400, 300, 18000), 0);
    EXPECT_EQ(t.b, 500);
    ASSERT_EQ(t.SolveASA(1000, 6000, 6000), 1);
    EXPECT_EQ(t.A, 6000);
    EXPECT_EQ(t.b, 1000);
    EXPECT_EQ(t.c, 1000);
    // Two right angles already use up the 180 degrees, so nothing is left for the third angle.
    EXPECT_EQ(t.SolveASA(1000, 9000, 9000), 0);
}

TEST(TriangleStruct, ASideOfTheLeastIntMakesNoTriangleInAnyMode)
{
    // The least int has no positive counterpart in int, so negating it or taking its absolute
    // value would overflow. A solver has to reject it before such arithmetic.
    constexpr int kLeast = std::numeric_limits<int>::min();
    CTriangleStruct t;
    EXPECT_EQ(t.SolveSSS(kLeast, 0x1C000000, 0x303), 0);
    EXPECT_EQ(t.SolveSAS(kLeast, kLeast, 9000), 0);
    EXPECT_EQ(t.SolveASA(kLeast, 6000, 6000), 0);
    EXPECT_EQ(t.a, 0);
}

TEST_F(TriangleAttribDlgTest, TypedSidesShowTheSolvedAnglesAndOkHandsThemBack)
{
    CTriangleStruct triangle;
    CTriangleAttribDlg page;
    page.BindTriangle(&triangle);
    CreatePage(page, IDD_TRIANGLE_ATTRIB);
    HWND hPage = page.m_hWnd;
    Click(hPage, IDC_TRIANGLE_CUSTOM);
    EXPECT_EQ(::IsDlgButtonChecked(hPage, IDC_TRIANGLE_SSS), static_cast<UINT>(BST_CHECKED));
    // The three side fields have consecutive ids, as do the three angle fields, so + 1 and + 2
    // reach the second and third.
    Type(hPage, IDC_TRIANGLE_SIDE_A, u"5");
    Type(hPage, IDC_TRIANGLE_SIDE_A + 1, u"12");
    Type(hPage, IDC_TRIANGLE_SIDE_A + 2, u"13");
    // Leaving the last field is what makes the page solve: the angles appear and the typed "5" is
    // rewritten as "5.00 毫米".
    Notify(hPage, IDC_TRIANGLE_SIDE_A + 2, EN_KILLFOCUS);
    EXPECT_EQ(ItemText(hPage, IDC_TRIANGLE_ANGLE_A), CString(u"22.61 度"));
    EXPECT_EQ(ItemText(hPage, IDC_TRIANGLE_ANGLE_A + 1), CString(u"67.38 度"));
    EXPECT_EQ(ItemText(hPage, IDC_TRIANGLE_ANGLE_A + 2), CString(u"90.00 度"));
    EXPECT_EQ(ItemText(hPage, IDC_TRIANGLE_SIDE_A), CString(u"5.00 毫米"));
    page.OnOK();
    EXPECT_TRUE(Host().GetMessageBoxes().empty());
    // OK carries the result into the bound record, with the typed 13 stored as 1300.
    EXPECT_EQ(triangle.custom, 1);
    EXPECT_EQ(triangle.c, 1300);
    EXPECT_EQ(triangle.C, 9000);
}

TEST_F(TriangleAttribDlgTest, SidesThatMakeNoTriangleLeaveThePageAndOkSaysSo)
{
    CTriangleStruct triangle;
    triangle.SolveSSS(500, 1200, 1300);
    CTriangleAttribDlg page;
    page.BindTriangle(&triangle);
    CreatePage(page, IDD_TRIANGLE_ATTRIB);
    HWND hPage = page.m_hWnd;
    Click(hPage, IDC_TRIANGLE_CUSTOM);
    Type(hPage, IDC_TRIANGLE_SIDE_A, u"1");
    Type(hPage, IDC_TRIANGLE_SIDE_A + 1, u"2");
    Type(hPage, IDC_TRIANGLE_SIDE_A + 2, u"3");
    Notify(hPage, IDC_TRIANGLE_SIDE_A + 2, EN_KILLFOCUS);
    // 1 + 2 equals 3, which is a flat figure. The page keeps the 90.00 that came from the bound
    // record, and the typed "1" stays unformatted because nothing was solved.
    EXPECT_EQ(ItemText(hPage, IDC_TRIANGLE_ANGLE_A + 2), CString(u"90.00 度"));
    EXPECT_EQ(ItemText(hPage, IDC_TRIANGLE_SIDE_A), CString(u"1"));
    page.OnOK();
    // Exactly one box: leaving the field was silent, and only OK reports the impossible sides.
    ASSERT_EQ(Host().GetMessageBoxes().size(), 1u);
    EXPECT_EQ(Host().GetMessageBoxes()[0].strText, CString(u"你根据已知条件不能构成一个三角形！"));
    EXPECT_EQ(triangle.a, 500);
}

TEST_F(TriangleAttribDlgTest, EachModeLetsTheAuthorTypeOnlyItsKnownParts)
{
    CTriangleStruct triangle;
    CTriangleAttribDlg page;
    page.BindTriangle(&triangle);
    CreatePage(page, IDD_TRIANGLE_ATTRIB);
    HWND hPage = page.m_hWnd;
    // Reads the style from the live control, so each call sees the state after the latest click.
    auto readOnly = [hPage](UINT nID) {
        return (::GetWindowLongW(::GetDlgItem(hPage, static_cast<int>(nID)), GWL_STYLE) & ES_READONLY) != 0;
    };
    EXPECT_TRUE(readOnly(IDC_TRIANGLE_SIDE_A));
    Click(hPage, IDC_TRIANGLE_CUSTOM);
    EXPECT_FALSE(readOnly(IDC_TRIANGLE_SIDE_A + 1));
    EXPECT_TRUE(readOnly(IDC_TRIANGLE_ANGLE_A + 1));
    // With two sides and the angle between them known, the second side becomes a result and the
    // second angle an input, the reverse of the three-sides mode.
    Click(hPage, IDC_TRIANGLE_SAS);
    EXPECT_TRUE(readOnly(IDC_TRIANGLE_SIDE_A + 1));
    EXPECT_FALSE(readOnly(IDC_TRIANGLE_ANGLE_A + 1));
    EXPECT_TRUE(readOnly(IDC_TRIANGLE_ANGLE_A + 2));
    Click(hPage, IDC_TRIANGLE_ASA);
    EXPECT_FALSE(readOnly(IDC_TRIANGLE_ANGLE_A + 2));
    EXPECT_TRUE(readOnly(IDC_TRIANGLE_SIDE_A + 2));
    // The custom box was clicked on the page, yet Cancel must leave the bound record as it was.
    page.OnCancel();
    EXPECT_EQ(triangle.custom, 0);
}

} // namespace triangle_attrib_dlg_test
