// The board's property sheet as a double click opens it: a point's own sheet with one point
// selected, the shared line and fill pages with several; each OK is one undo step.

#include <gtest/gtest.h>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/tests/PgPointFixture.h"
#include "Pg/tests/PgSheetFixture.h"
#include "Pg/board/PgParentLink.h"
#include "framework/UndoRedo.h"
#include "graphics/PropertyPageIds.h"
#include "graphics/tests/PropertyPageTestSupport.h"
#include "mathkit/GeoMath.h"
#include "graphics/AttribSheetDlg.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/TreeCtrl.h"
#include "slides/RichTextObj.h"

namespace pgcollectsheettest {

using namespace pgtest;
using pagetest::Host;

using PgCollectSheet = PgSheetFixture<PgPoint>;

// The double click returns only after the sheet has closed, so the step that works the sheet is
// queued beforehand and has to end it itself.
TEST_F(PgCollectSheet, ADoubleClickOnASelectedPointEditsItsRadiusInOneUndoStep)
{
    CPgBase* pPoint = AddPoint(POINT{3000, 3000});
    const int nOldRadius = Point(pPoint)->GetRadius();
    SelectOnly({pPoint});
    // Static so that the lambda can write it without a capture.
    static int s_nPages = 0;
    Host().QueueStep([] {
        s_nPages = Sheet()->GetPageCount();
        const HWND hPage = ShowPage(u"自定义大小", 3);
        ::SetWindowTextW(::GetDlgItem(hPage, IDC_COMMON_EDIT_FIRST), u"2.50");
        EndSheet(IDOK);
    });
    EXPECT_TRUE(m_pBoard->OnLButtonDblClk(0, 3000, 3000));
    EXPECT_EQ(s_nPages, 4) << "coordinates (the axes are shown), line, fill and radius";
    // The 2.50 typed into the page counts as millimetres, that is 250 hundredths.
    EXPECT_EQ(Point(pPoint)->GetRadius(), HundredthsMmToDocUnits(250));
    const LONG nId = pPoint->GetObjectId();
    GetUndoRedo(&m_doc.Doc())->Undo();
    // The point is looked up again by the id taken before the undo, because the old pointer may no
    // longer be the element on the board.
    pPoint = FindPgObjectById(m_pBoard, nId);
    ASSERT_NE(pPoint, nullptr);
    EXPECT_EQ(Point(pPoint)->GetRadius(), nOldRadius);

    // Cancel changes nothing.
    SelectOnly({pPoint});
    Host().QueueStep([] { EndSheet(IDCANCEL); });
    EXPECT_FALSE(m_pBoard->OnLButtonDblClk(0, 3000, 3000));
    EXPECT_EQ(Point(pPoint)->GetRadius(), nOldRadius);
}

// OK is pressed with no page edited, yet the second point takes on the first one's colour: the
// sheet starts from the first selected element and writes to them all.
TEST_F(PgCollectSheet, SeveralSelectedPointsShareTheFirstOnesLineAndFill)
{
    CPgBase* pFirst = AddPoint(POINT{1000, 1000});
    CPgBase* pSecond = AddPoint(POINT{2000, 1000});
    // A copy is changed and then set on the first point alone, so the second can get this colour
    // only through the sheet.
    SFillStyle fill = *Point(pFirst)->GetFillStyle();
    fill.crColor = RGB(200, 10, 10);
    Point(pFirst)->SetFillStyle(&fill);
    SelectOnly({pFirst, pSecond});
    static int s_nPages = 0;
    Host().QueueStep([] {
        s_nPages = Sheet()->GetPageCount();
        EndSheet(IDOK);
    });
    EXPECT_TRUE(m_pBoard->OnLButtonDblClk(0, 1000, 1000));
    EXPECT_EQ(s_nPages, 2) << "line and fill";
    EXPECT_EQ(Point(pSecond)->GetFillStyle()->crColor, RGB(200, 10, 10));
}

} // namespace pgcollectsheettest
