/*
 * Checks the rotation page that edits an int through a pointer given to its constructor. Typed
 * degrees are cut to whole hundredths, reduced to one turn and stored at once; the field is
 * written again with one decimal when it loses the focus. The value found at the start stays
 * available from GetInitialValue, unreduced.
 */
#include "graphics/PgRotateDlg.h"

#include "graphics/tests/PropertyPageTestSupport.h"
#include "platform/ui/WinMessages.h"

namespace pg_rotate_dlg_test {

using pagetest::Host;
using pagetest::ItemText;
using pagetest::Notify;
using pagetest::Type;

class PgRotateDlgTest : public pagetest::PageTest {};

TEST_F(PgRotateDlgTest, TypedDegreesAreStoredInHundredthsAndShownAgainWithOneDecimal)
{
    int nAngle = 0;
    CPgRotateDlg page(&nAngle);
    CreatePage(page, IDD_PG_ROTATE);
    EXPECT_EQ(ItemText(page.m_hWnd, IDC_PG_ROTATE_ANGLE), CString(u"0.0"));
    // 400.5 degrees are 40050 hundredths; less one turn of 36000 that leaves 4050, shown as 40.5.
    Type(page.m_hWnd, IDC_PG_ROTATE_ANGLE, u"400.5");
    EXPECT_EQ(nAngle, 4050);
    Notify(page.m_hWnd, IDC_PG_ROTATE_ANGLE, EN_KILLFOCUS);
    EXPECT_EQ(ItemText(page.m_hWnd, IDC_PG_ROTATE_ANGLE), CString(u"40.5"));
    EXPECT_EQ(page.GetInitialValue(), 0);
}

TEST_F(PgRotateDlgTest, TheShownAngleIsTheTargetTurnedIntoOneTurn)
{
    int nFull = 36000;
    CPgRotateDlg fullPage(&nFull);
    CreatePage(fullPage, IDD_PG_ROTATE);
    EXPECT_EQ(ItemText(fullPage.m_hWnd, IDC_PG_ROTATE_ANGLE), CString(u"0.0"));
    // -4500 plus one turn is 31500, shown as 315.0. Only the text is reduced; the target and the
    // initial value keep their sign.
    int nNegative = -4500;
    CPgRotateDlg negativePage(&nNegative);
    CreatePage(negativePage, IDD_PG_ROTATE);
    EXPECT_EQ(ItemText(negativePage.m_hWnd, IDC_PG_ROTATE_ANGLE), CString(u"315.0"));
    EXPECT_EQ(negativePage.GetInitialValue(), -4500);
    // Showing writes nothing back.
    EXPECT_EQ(nNegative, -4500);
}

TEST_F(PgRotateDlgTest, TruncatedHundredthsNegativeAnglesAndEmptyText)
{
    int nAngle = 1000;
    CPgRotateDlg page(&nAngle);
    CreatePage(page, IDD_PG_ROTATE);
    // 12.345 degrees are 1234.5 hundredths, and the half is dropped, not rounded up.
    Type(page.m_hWnd, IDC_PG_ROTATE_ANGLE, u"12.345");
    EXPECT_EQ(nAngle, 1234);
    Notify(page.m_hWnd, IDC_PG_ROTATE_ANGLE, EN_KILLFOCUS);
    EXPECT_EQ(ItemText(page.m_hWnd, IDC_PG_ROTATE_ANGLE), CString(u"12.3"));
    Type(page.m_hWnd, IDC_PG_ROTATE_ANGLE, u"-90");
    EXPECT_EQ(nAngle, 27000);
    Notify(page.m_hWnd, IDC_PG_ROTATE_ANGLE, EN_KILLFOCUS);
    EXPECT_EQ(ItemText(page.m_hWnd, IDC_PG_ROTATE_ANGLE), CString(u"270.0"));
    Type(page.m_hWnd, IDC_PG_ROTATE_ANGLE, u"720");
    EXPECT_EQ(nAngle, 0);
    // Stores 4500 first, so that the 0 expected after the empty text is a real change and not a
    // leftover of the 720 case.
    Type(page.m_hWnd, IDC_PG_ROTATE_ANGLE, u"45");
    Type(page.m_hWnd, IDC_PG_ROTATE_ANGLE, u"");
    EXPECT_EQ(nAngle, 0);
    Type(page.m_hWnd, IDC_PG_ROTATE_ANGLE, u"abc");
    EXPECT_EQ(nAngle, 0);
    EXPECT_EQ(page.GetInitialValue(), 1000);
}

TEST_F(PgRotateDlgTest, TextOutOfTheIntRangeStoresNothingTyped)
{
    EXPECT_EQ(CPgRotateDlg::ParseAngle(CString(u"1e30")), 0);
    EXPECT_EQ(CPgRotateDlg::ParseAngle(CString(u"nan")), 0);
    EXPECT_EQ(CPgRotateDlg::ParseAngle(CString(u"  30.25xyz")), 3025);
    // -1 becomes 35999 hundredths, and 359.99 rounds to 360.0 at one decimal. The shown text can
    // therefore reach 360.0 although the stored angle stays below a full turn.
    EXPECT_EQ(CPgRotateDlg::FormatAngle(-1), CString(u"360.0"));
}

} // namespace pg_rotate_dlg_test
