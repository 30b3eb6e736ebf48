// The point and polygon-count exports through the loaded library: what the page opens with,
// what typing stores, the sides page's range, and a Cancel that writes nothing.

#include <gtest/gtest.h>

#include "dialoglib/PgPointAttrDlg.h"
#include "dialoglib/tests/AttribSheetScript.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "graphics/PgRotateDlg.h"
#include "graphics/SmallObjectDialogs.h"
#include "platform/ui/PropertySheet.h"

namespace pg_scalar_exports_test {

using attrib_sheet_script::ControlText;
using attrib_sheet_script::FindControl;

using PFN_PointAttr = int (*)(unsigned long&, unsigned long&);
using PFN_Sides = int (*)(long&);
using PFN_RightPoly = int (*)(long&, long&);

class PgScalarExportsTest : public OrvaneHeadlessTest {
protected:
    // The control is looked up when the step runs, not when it is queued, because the dialog does
    // not exist until the export has been called.
    void QueueTyping(UINT nID, LPCWSTR pszText)
    {
        Host().QueueStep([=] { ::SetWindowTextW(FindControl(::GetActiveWindow(), static_cast<int>(nID)), pszText); });
    }
};

TEST_F(PgScalarExportsTest, APointRadiusOpensInMillimetresAndTypingStoresItsSizeInHundredths)
{
    auto pfn = Export<PFN_PointAttr>("KRVDLGGetPgPointAttr");
    ASSERT_NE(pfn, nullptr);
    // The radius is in hundredths of a millimetre, so 150 opens as 1.5.
    unsigned long nRadius = 150, crColor = 0x00FF00;
    CString strShown, strCaption;
    Host().QueueStep([&] {
        strShown = ControlText(FindControl(::GetActiveWindow(), IDC_PG_POINT_RADIUS));
        strCaption = ControlText(::GetActiveWindow());
    });
    // The sign is dropped and the third decimal does not raise the result: -2.345 is stored as
    // 234, not as 235.
    QueueTyping(IDC_PG_POINT_RADIUS, u"-2.345");
    QueueButton(IDOK);
    EXPECT_EQ(pfn(nRadius, crColor), 1);
    EXPECT_EQ(strShown, CString(u"1.5 毫米"));
    EXPECT_EQ(strCaption, CString(u"设置属性"));
    EXPECT_EQ(nRadius, 234u);
    EXPECT_EQ(crColor, 0x00FF00u);

    // The second run starts from the stored 234, so a 9 that got through despite Cancel would show
    // as 900.
    QueueTyping(IDC_PG_POINT_RADIUS, u"9");
    QueueButton(IDCANCEL);
    EXPECT_EQ(pfn(nRadius, crColor), 0);
    EXPECT_EQ(nRadius, 234u);
}

TEST_F(PgScalarExportsTest, TheSidesPageStartsAtSixAndRefusesCountsOutsideThreeTo256)
{
    auto pfn = Export<PFN_Sides>("KRVDLGGetPgNPoly");
    ASSERT_NE(pfn, nullptr);
    // The caller passes 12, yet the page opens with 6: the start value is not taken from the
    // argument.
    long nSides = 12;
    CString strStart;
    Host().QueueStep([&] { strStart = ControlText(FindControl(::GetActiveWindow(), IDC_POLYGON_SIDES)); });
    // Both counts are tried in the same open sheet. Each refused OK shows one message and leaves
    // the sheet up for the next text, hence two boxes in the end.
    for (LPCWSTR pszRefused : {u"2", u"300"}) {
        QueueTyping(IDC_POLYGON_SIDES, pszRefused);
        QueueButton(IDOK);
    }
    QueueTyping(IDC_POLYGON_SIDES, u"9");
    QueueButton(IDOK);
    EXPECT_EQ(pfn(nSides), 1);
    EXPECT_EQ(strStart, CString(u"6"));
    EXPECT_EQ(nSides, 9);
    EXPECT_EQ(Host().GetMessageBoxes().size(), 2u);
}

TEST_F(PgScalarExportsTest, TheRegularPolygonsAngleIsPutBackOnCancel)
{
    auto pfn = Export<PFN_RightPoly>("KRVDLGGetPgNRightPoly");
    ASSERT_NE(pfn, nullptr);
    long nSides = 5, nAngle = 4500;
    // The angle is on the second page, index 1, which is made active before its edit is looked up.
    Host().QueueStep([&] {
        HWND hSheet = ::GetActiveWindow();
        static_cast<CPropertySheet*>(CWnd::FromHandle(hSheet))->SetActivePage(1);
        ::SetWindowTextW(FindControl(hSheet, IDC_PG_ROTATE_ANGLE), u"30");
    });
    QueueButton(IDCANCEL);
    EXPECT_EQ(pfn(nSides, nAngle), 0);
    EXPECT_EQ(nAngle, 4500);
    EXPECT_EQ(nSides, 5);

    Host().QueueStep([&] {
        HWND hSheet = ::GetActiveWindow();
        static_cast<CPropertySheet*>(CWnd::FromHandle(hSheet))->SetActivePage(1);
        ::SetWindowTextW(FindControl(hSheet, IDC_PG_ROTATE_ANGLE), u"30");
    });
    QueueButton(IDOK);
    EXPECT_EQ(pfn(nSides, nAngle), 1);
    // 30 degrees are stored as 3000.
    EXPECT_EQ(nAngle, 3000);
    // The caller's 5 becomes 6 although nobody typed a count: the sides page starts at six, and OK
    // stores what it holds.
    EXPECT_EQ(nSides, 6);
}

} // namespace pg_scalar_exports_test
