// The small geometry exports as a host engine calls them: the segment division, the polyline
// points against the room of the caller's array, the connection piece counts and the mark.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "dialoglib/SmallGeometryRecords.h"
#include "dialoglib/tests/AttribSheetScript.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "graphics/DPointListDlg.h"
#include "graphics/LineAttr.h"
#include "graphics/PgRotateDlg.h"
#include "graphics/SmallObjectDialogs.h"
#include "platform/ui/PropertySheet.h"

namespace small_geometry_exports_test {

using namespace attrib_sheet_script;

// Each test queues its steps and a closing button with the headless host, then calls an export,
// which stays inside its modal sheet until that button ends it. The steps run meanwhile in the
// order queued, so everything must be queued before the call. Steps change controls and copy what
// they see into locals of the test, which are checked after the export returns. The control
// helpers look in the active window and therefore make sense only inside a step. The polyline
// tests build on the same helpers and add the call with a point array.
class SmallGeometryExportsTest : public OrvaneHeadlessTest {
protected:
    static HWND Control(int nID) { return FindControl(::GetActiveWindow(), nID); }
    static void SetText(int nID, LPCWSTR pszText) { ::SetWindowTextW(Control(nID), pszText); }
    // Null when the active window is no property sheet, so a step can use it both to reach the
    // sheet and to tell whether it is still open.
    static CPropertySheet* ActiveTabSheet()
    {
        return dynamic_cast<CPropertySheet*>(CWnd::FromHandle(::GetActiveWindow()));
    }
    int Divide(int* pnParts, int* pnIndex) const
    {
        return Export<int (*)(int*, int*)>("KRVDLGGetPgDengFenXianduan")(pnParts, pnIndex);
    }
};

TEST_F(SmallGeometryExportsTest, ADivisionPastItsPartsGivesTheFirstPointAndAllPointsGiveZero)
{
    // Zeros are no usable division: the sheet opens on 3 parts and point 1, as strParts and
    // strIndex show.
    int nParts = 0, nIndex = 0;
    CString strParts, strIndex;
    BOOL bIndexEnabled = FALSE;
    Host().QueueStep([&] {
        strParts = ControlText(Control(IDC_DIVIDE_PARTS));
        strIndex = ControlText(Control(IDC_DIVIDE_INDEX));
        SetText(IDC_DIVIDE_PARTS, u"5");
        // Point 7 of 5 parts does not exist. OK accepts it all the same and gives back point 1,
        // with the 5 parts kept.
        SetText(IDC_DIVIDE_INDEX, u"7");
    });
    QueueButton(IDOK);
    EXPECT_EQ(Divide(&nParts, &nIndex), 1);
    EXPECT_EQ(strParts, CString(u"3"));
    EXPECT_EQ(strIndex, CString(u"1"));
    EXPECT_EQ(nParts, 5);
    EXPECT_EQ(nIndex, 1);

    Host().QueueStep([&] {
        SetText(IDC_DIVIDE_INDEX, u"2");
        ::SendMessageW(Control(IDC_DIVIDE_SHOW_ALL), BM_CLICK, 0, 0);
        // Read in the same step as the click, because the window is gone once the export has
        // returned.
        bIndexEnabled = ::IsWindowEnabled(FindControlAnyState(::GetActiveWindow(), IDC_DIVIDE_INDEX));
    });
    QueueButton(IDOK);
    EXPECT_EQ(Divide(&nParts, &nIndex), 1);
    EXPECT_FALSE(bIndexEnabled);
    // The call went in with 5 parts left from the first run and nobody typed a count, yet 3 comes
    // back: the sheet opens on its own 3, not on the caller's number.
    EXPECT_EQ(nParts, 3);
    // Zero stands for all points and wins over the 2 typed before the click.
    EXPECT_EQ(nIndex, 0);

    // 9 is neither the opening value nor a result of the runs above, so finding it again shows
    // that Cancel writes nothing.
    nParts = 9, nIndex = 9;
    QueueButton(IDCANCEL);
    EXPECT_EQ(Divide(&nParts, &nIndex), 0);
    EXPECT_EQ(nParts, 9);
    EXPECT_EQ(nIndex, 9);
}

TEST_F(SmallGeometryExportsTest, ConnectionCountsComeBackBetweenOneAndFifteen)
{
    auto pfn = Export<int (*)(int*, int*)>("KRVDLGGetGPLinkObjectNum");
    ASSERT_NE(pfn, nullptr);
    struct Case {
        int nLeft, nRight, nLeftBack, nRightBack;
    };
    // The sign is dropped first, then the count is held to 1..15: -4 gives 4, 20 gives 15, 0 gives
    // 1. The smallest int has no positive counterpart in an int and must still end at 15; it is
    // spelled as a subtraction because 2147483648 does not fit an int literal.
    for (const Case& c : {Case{-4, 20, 4, 15}, Case{0, 3, 1, 3}, Case{-2147483647 - 1, 15, 15, 15}}) {
        int nLeft = c.nLeft, nRight = c.nRight;
        QueueButton(IDOK);
        EXPECT_EQ(pfn(&nLeft, &nRight), 1);
        EXPECT_EQ(nLeft, c.nLeftBack) << c.nLeft;
        EXPECT_EQ(nRight, c.nRightBack) << c.nRight;
    }
    // Both values are out of range, so they would change if the correction reached the caller
    // before OK.
    int nLeft = 20, nRight = -4;
    QueueButton(IDCANCEL);
    EXPECT_EQ(pfn(&nLeft, &nRight), 0);
    EXPECT_EQ(nLeft, 20);
    EXPECT_EQ(nRight, -4);
}

TEST_F(SmallGeometryExportsTest, AMarkOfWeight600OpensWithBoldClearAndFullTextsComeBackCutAndTerminated)
{
    auto pfn = Export<int (*)(KRVDLG_PG_MARK_PARAM*)>("KRVDLGGetPgMarkParam");
    ASSERT_NE(pfn, nullptr);
    KRVDLG_PG_MARK_PARAM mark{};
    // A pattern in the reserved bytes, to see that OK carries them through unchanged.
    std::fill(std::begin(mark.reserved), std::end(mark.reserved), 0x5A);
    mark.label.lf.lfWeight = 600;
    mark.label.lf.lfWidth = 9;
    mark.label.lf.lfHeight = -16;
    // Every unit used, no terminator in any field.
    std::fill(std::begin(mark.label.szText), std::end(mark.label.szText), u'甲');
    std::fill(std::begin(mark.label.szSuperscript), std::end(mark.label.szSuperscript), u'2');
    std::fill(std::begin(mark.label.szSubscript), std::end(mark.label.szSubscript), u'3');
    // Starts as the opposite of what is expected, so the test fails if the step does not run.
    BOOL bBold = TRUE;
    int nShown = 0;
    Host().QueueStep([&] {
        bBold = ::SendMessageW(Control(IDC_MARK_BOLD), BM_GETCHECK, 0, 0) == BST_CHECKED;
        nShown = ControlText(Control(IDC_MARK_TEXT)).GetLength();
    });
    QueueButton(IDOK);
    EXPECT_EQ(pfn(&mark), 1);
    EXPECT_FALSE(bBold);
    EXPECT_EQ(nShown, kMarkTextUnits - 1);  // the field holds what the record can take back
    // Weight 600 is not kept: the clear box is written back as 0, and the width 9 is dropped as
    // well.
    EXPECT_EQ(mark.label.lf.lfWeight, 0);
    EXPECT_EQ(mark.label.lf.lfWidth, 0);
    // The text came in with every unit used. The last unit now holds the terminator, so one
    // character is lost and the one before it is the last kept.
    EXPECT_EQ(mark.label.szText[kMarkTextUnits - 2], u'甲');
    EXPECT_EQ(mark.label.szText[kMarkTextUnits - 1], 0);
    EXPECT_EQ(mark.label.szSuperscript[kMarkScriptUnits - 1], 0);
    EXPECT_EQ(mark.label.szSubscript[kMarkScriptUnits - 2], u'3');
    EXPECT_EQ(mark.label.szSubscript[kMarkScriptUnits - 1], 0);
    EXPECT_EQ(mark.reserved[0], 0x5A);

    // This run opens on the record the first one left, weight 0 and the box clear, so one click
    // checks it and OK writes 700.
    Host().QueueStep([&] { ::SendMessageW(Control(IDC_MARK_BOLD), BM_CLICK, 0, 0); });
    QueueButton(IDOK);
    EXPECT_EQ(pfn(&mark), 1);
    EXPECT_EQ(mark.label.lf.lfWeight, 700);
}

class PolylineExportsTest : public SmallGeometryExportsTest {
protected:
    // The count goes in as the room of the array and comes out as the number of points, or -1 when
    // OK finds none.
    int Points(DPOINT* pPoints, int* pnCount) const
    {
        return Export<int (*)(DPOINT*, int*)>("KRVDLGGetPgAgMultiLineParam")(pPoints, pnCount);
    }
};

TEST_F(PolylineExportsTest, ARoomOfTwoRefusesAThirdPointAndKeepsTheSheetOpen)
{
    // The -1 values mark untouched entries. The third lies beyond the room of 2 and must still be
    // -1 at the end.
    DPOINT arrPoints[3] = {{-1, -1}, {-1, -1}, {-1, -1}};
    int nCount = 2;
    bool bOpenAfterRefusal = false;
    Host().QueueStep([&] { SetText(IDC_POINT_LIST_EDIT, u"1, 2\r\n3, 4\r\n5, 6\r\n"); });
    QueueButton(IDOK);
    // Runs after the refused OK. Had that OK closed the sheet, there would be no active sheet here
    // and the second text would have nowhere to go.
    Host().QueueStep([&] {
        bOpenAfterRefusal = ActiveTabSheet() != nullptr;
        SetText(IDC_POINT_LIST_EDIT, u"1, 2\r\n3, 4\r\n");
    });
    QueueButton(IDOK);
    EXPECT_EQ(Points(arrPoints, &nCount), 1);
    EXPECT_TRUE(bOpenAfterRefusal);
    const std::vector<HeadlessMessageBox> arrBoxes = Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, CString(u"最多只能输入 2 个点。"));
    EXPECT_EQ(nCount, 2);
    EXPECT_EQ(arrPoints[1].x, 3.0);
    EXPECT_EQ(arrPoints[1].y, 4.0);
    EXPECT_EQ(arrPoints[2].x, -1.0);
}

TEST_F(PolylineExportsTest, NoPointTypedGivesMinusOneAndCancelLeavesTheCount)
{
    DPOINT arrPoints[4] = {};
    int nCount = 4;
    QueueButton(IDOK);
    EXPECT_EQ(Points(arrPoints, &nCount), 0);
    // Both OK without points and Cancel return 0; the count tells them apart, -1 here against the
    // untouched 4 below.
    EXPECT_EQ(nCount, -1);
    nCount = 4;
    Host().QueueStep([&] { SetText(IDC_POINT_LIST_EDIT, u"1, 2\r\n"); });
    QueueButton(IDCANCEL);
    EXPECT_EQ(Points(arrPoints, &nCount), 0);
    EXPECT_EQ(nCount, 4);
}

TEST_F(PolylineExportsTest, TheAttributeSheetLeavesOutANullRadiusAndCancelPutsTheRotationBack)
{
    auto pfn = Export<int (*)(KRVDS_AG_MULTILINE_ATTR*, int)>("KRVDLGGetPgAgMultiLineParamAttr");
    ASSERT_NE(pfn, nullptr);
    DPOINT arrPoints[3] = {{0, 0}, {10, 5}, {20, 0}};
    LineAttr line{};
    int nRotation = 1500;
    // The null pointer is the radius. Its page is left out, which makes the three pages counted
    // below.
    KRVDS_AG_MULTILINE_ATTR record{arrPoints, 3, &line, &nRotation, nullptr, 0x42};
    int nPages = 0;
    CString strShown;
    Host().QueueStep([&] {
        CPropertySheet* pSheet = ActiveTabSheet();
        ASSERT_NE(pSheet, nullptr);
        nPages = pSheet->GetPageCount();
        strShown = ControlText(Control(IDC_POINT_LIST_EDIT));
        // Pages count from 0, so this is the last of the three, the one with the angle edit.
        ASSERT_TRUE(pSheet->SetActivePage(2));
        HWND hAngle = Control(IDC_PG_ROTATE_ANGLE);
        ASSERT_NE(hAngle, nullptr);
        ::SetWindowTextW(hAngle, u"90");
        ::SendMessageW(::GetParent(hAngle), WM_COMMAND, MAKEWPARAM(IDC_PG_ROTATE_ANGLE, EN_CHANGE), reinterpret_cast<LPARAM>(hAngle));
    });
    QueueButton(IDCANCEL);
    EXPECT_EQ(pfn(&record, 1), 0);
    EXPECT_EQ(nPages, 3);
    // The text is parsed back instead of compared, so the test does not depend on how numbers are
    // written.
    EXPECT_EQ(CDPointListDlg::ParsePoints(strShown).size(), 3u);
    EXPECT_EQ(nRotation, 1500);

    Host().QueueStep([&] { SetText(IDC_POINT_LIST_EDIT, u"7, 8\r\n9, 10\r\n"); });
    QueueButton(IDOK);
    EXPECT_EQ(pfn(&record, 0), 1);
    EXPECT_EQ(record.nCount, 2);
    EXPECT_EQ(arrPoints[0].x, 7.0);
    // Two points replace three, but the third array entry keeps its old value: a caller must go by
    // nCount, not by the array's contents.
    EXPECT_EQ(arrPoints[2].x, 20.0);
}

} // namespace small_geometry_exports_test
