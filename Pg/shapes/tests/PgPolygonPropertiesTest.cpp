// The property sheets of polygons as the author uses them: the triangle rebuilt from its custom
// page, the rectangle resized from its size page, the rotation page turning a polygon.

#include <gtest/gtest.h>

#include <functional>

#include "Pg/tests/PgPolygonFixture.h"
#include "app/TriangleAttribDlg.h"
#include "graphics/AttribSheetDlg.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

namespace pgpolygonpropertiestest {

using namespace pgtest;

// The size page numbers its edits upward from here: +0 holds the length from V0 to V3 and +1 the
// width from V0 to V1.
constexpr UINT kIdcFirstCommonEdit = 44050;
// Counted from 0, behind the line and fill pages. The shape's own page stands here: the custom
// page of a triangle, the size page of a rectangle.
constexpr int kOwnPage = 2;

// Drives real sheets on the headless host. RunSheet queues the work, opens the sheet and returns
// its result; PageOf, Click and Type are used by the steps inside it. The host is reset before and
// after each test, so no queued step is left for the next sheet.
class PgPolygonProperties : public PgPolygon {
protected:
    PgPolygonProperties() { CHeadlessHost::Get().Reset(); }
    ~PgPolygonProperties() override { CHeadlessHost::Get().Reset(); }

    // Opens the element's sheet and runs the steps inside it; then OK ends it.
    static int RunSheet(CPgInterface* pImpl, const std::function<void(CAttribSheetDlg&)>& fnInSheet)
    {
        // Set only once the sheet was found. Without it a ShowProperties that opened nothing would
        // skip the checks inside the step unnoticed.
        bool bRan = false;
        CHeadlessHost::Get().QueueStep([&] {
            auto* pSheet = dynamic_cast<CAttribSheetDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
            ASSERT_NE(pSheet, nullptr);
            bRan = true;
            fnInSheet(*pSheet);
            // A failed ASSERT inside fnInSheet leaves only that function, so OK is still queued
            // and the open sheet comes to its end.
            CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(pSheet->m_hWnd, IDOK));
        });
        lumora::CManualClockScope clock;
        const int nResult = pImpl->ShowProperties(0, 0, 0);
        EXPECT_TRUE(bRan);
        return nResult;
    }
    static HWND PageOf(CAttribSheetDlg& sheet, int nPage) { return sheet.GetPageEntry(nPage).pPage->m_hWnd; }
    static void Click(HWND hPage, UINT nID) { ::SendDlgItemMessageW(hPage, static_cast<int>(nID), BM_CLICK, 0, 0); }
    static void Type(HWND hPage, UINT nID, LPCWSTR pszText) { ::SetDlgItemTextW(hPage, static_cast<int>(nID), pszText); }
};

TEST_F(PgPolygonProperties, TheCustomPageRebuildsTheTriangleFromTwoSidesAndTheirAngle)
{
    CPgBase* pTriangle = DrawTriangle(POINT{1000, 1000}, POINT{1900, 1600});
    auto* pImpl = ImplOf<CPgTriangleIF>(pTriangle);
    // Taken before the sheet opens, because the rebuilt triangle is measured from the old bounds'
    // lower left corner.
    const RECT rcOld = pImpl->BoundRect();
    const int nResult = RunSheet(pImpl, [](CAttribSheetDlg& sheet) {
        ASSERT_EQ(sheet.GetPageCount(), 4) << "line, fill, custom and rotation pages";
        const HWND hPage = PageOf(sheet, kOwnPage);
        Click(hPage, IDC_TRIANGLE_CUSTOM);
        Click(hPage, IDC_TRIANGLE_SAS);
        // The fields are side a = 40 mm, side c = 30 mm and the angle B = 90 degrees between them.
        // At 1024 units to 25.4 mm these are 1613 and 1209 units: vertex 1 takes the lower left
        // corner, vertex 2 lies 1613 to its right and vertex 0 lies 1209 above it.
        Type(hPage, IDC_TRIANGLE_SIDE_A, u"40");
        Type(hPage, IDC_TRIANGLE_SIDE_A + 2, u"30");
        Type(hPage, IDC_TRIANGLE_ANGLE_A + 1, u"90");
    });
    EXPECT_EQ(nResult, 1);
    ExpectPoint(VertexOf(pTriangle, 1), rcOld.left, rcOld.bottom);
    ExpectPoint(VertexOf(pTriangle, 2), rcOld.left + 1613, rcOld.bottom);
    ExpectPoint(VertexOf(pTriangle, 0), rcOld.left, rcOld.bottom - 1209);
    EXPECT_EQ(pImpl->GetRotation(), 0);
}

TEST_F(PgPolygonProperties, TheSizePageShowsTheSidesAndAShorterWidthHalvesTheTopSide)
{
    CPgBase* pRect = AddShape(CPgRectangleIF::kTypeId);
    auto* pImpl = ImplOf<CPgRectangleIF>(pRect);
    pImpl->OnCreateStart(0, 0, 0);
    pImpl->OnCreateDrag(2048, 1024, 0);
    pImpl->OnCreateEnd(2048, 1024, 0);
    CString strLength, strWidth;
    const int nResult = RunSheet(pImpl, [&](CAttribSheetDlg& sheet) {
        ASSERT_EQ(sheet.GetPageCount(), 4) << "line, fill, size and rotation pages";
        const HWND hPage = PageOf(sheet, kOwnPage);
        WCHAR sz[64] = {};
        ::GetDlgItemTextW(hPage, static_cast<int>(kIdcFirstCommonEdit), sz, 64);
        strLength = sz;
        ::GetDlgItemTextW(hPage, static_cast<int>(kIdcFirstCommonEdit + 1), sz, 64);
        strWidth = sz;
        // 25.4 mm is 1024 units, half of the 2048 dragged. The text alone sends no notice of
        // leaving the field, so EN_KILLFOCUS follows by hand.
        Type(hPage, kIdcFirstCommonEdit + 1, u"25.4");
        ::SendMessageW(hPage, WM_COMMAND, MAKEWPARAM(kIdcFirstCommonEdit + 1, EN_KILLFOCUS),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hPage, static_cast<int>(kIdcFirstCommonEdit + 1))));
    });
    EXPECT_EQ(nResult, 1);
    EXPECT_EQ(strLength.Left(5), CString(u"25.40")) << "the length V0V3";
    EXPECT_EQ(strWidth.Left(5), CString(u"50.80")) << "the width V0V1";
    ExpectPoint(VertexOf(pRect, 0), 0, 0);
    ExpectPoint(VertexOf(pRect, 1), 1024, 0);
    // The length was not edited, so vertex 3 must stay where the drag put it.
    ExpectPoint(VertexOf(pRect, 3), 0, 1024);
}

} // namespace pgpolygonpropertiestest
