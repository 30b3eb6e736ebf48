// The creation sheets of the regular and the free polygon: what they put in the creation record.

#include "Pg/shapes/PgPolygonSheets.h"

#include "graphics/PgRotateDlg.h"
#include "graphics/SmallObjectDialogs.h"
#include "graphics/tests/PropertyPageTestSupport.h"
#include "platform/ui/PropertySheet.h"

namespace pg_polygon_sheets_test {

using pagetest::Host;

// Runs a modal creation sheet and then reads the record it filled. The helpers look up the active
// window at each call, so they work only inside a queued step, while the sheet is open.
class PgPolygonSheetsTest : public pagetest::PageTest {
protected:
    static CPropertySheet* Sheet() { return static_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetActiveWindow())); }
    // Searches the active page only; a field of another page is found after SetActivePage.
    static HWND PageItem(UINT nID) { return ::GetDlgItem(Sheet()->GetActivePage()->m_hWnd, static_cast<int>(nID)); }
    static CString SheetCaption()
    {
        WCHAR sz[100] = {};
        ::GetWindowTextW(::GetActiveWindow(), sz, 100);
        return CString(sz);
    }
};

TEST_F(PgPolygonSheetsTest, TheRegularPolygonSheetFillsClassCountAndTheAngleInOneTurn)
{
    // Static, so that the step can write them without a capture and the test can read them once
    // the sheet has closed.
    static CString s_strCaption;
    static int s_nPages = 0;
    Host().QueueStep([] {
        s_strCaption = SheetCaption();
        s_nPages = Sheet()->GetPageCount();
        ::SetWindowTextW(PageItem(IDC_POLYGON_SIDES), u"8");
        Sheet()->SetActivePage(1);
        ::SetWindowTextW(PageItem(IDC_PG_ROTATE_ANGLE), u"-90");
        Host().QueueClickCenter(::GetDlgItem(::GetActiveWindow(), IDOK));
    });
    PgCreateParams record;
    ASSERT_TRUE(PgRunRegularPolygonSheet(&record));
    EXPECT_EQ(s_strCaption, CString(u"正多边形"));
    EXPECT_EQ(s_nPages, 2);
    EXPECT_EQ(record.wHandleClass, kPgHandleClassId);
    EXPECT_EQ(record.wImplClass, 10410);
    EXPECT_EQ(record.nClassWord, 8);
    // The record holds hundredths of a degree within one turn: -90 becomes 270, stored as 27000.
    EXPECT_EQ(record.nSecond, 27000);
}

TEST_F(PgPolygonSheetsTest, TheFreePolygonSheetAsksForTheCountAloneAndCancelLeavesTheRecord)
{
    static CString s_strCaption;
    Host().QueueStep([] {
        s_strCaption = SheetCaption();
        Host().QueueClickCenter(::GetDlgItem(::GetActiveWindow(), IDOK));
    });
    PgCreateParams record;
    ASSERT_TRUE(PgRunFreePolygonSheet(&record));
    EXPECT_EQ(s_strCaption, CString(u"任意变形的多边形"));
    EXPECT_EQ(record.wImplClass, 10411);
    // No field was touched, so 6 is the count the sheet offers by itself.
    EXPECT_EQ(record.nClassWord, 6);

    // A mark that differs from the 6 and 8 seen above; a cancelled sheet that wrote its count
    // would overwrite it.
    record.nClassWord = 99;
    Host().QueueStep([] { Host().QueueClickCenter(::GetDlgItem(::GetActiveWindow(), IDCANCEL)); });
    EXPECT_FALSE(PgRunRegularPolygonSheet(&record));
    EXPECT_EQ(record.nClassWord, 99);
}

TEST_F(PgPolygonSheetsTest, ASideCountOutsideThreeToTwoHundredFiftySixKeepsTheSheetOpen)
{
    Host().QueueStep([] {
        ::SetWindowTextW(PageItem(IDC_POLYGON_SIDES), u"257");
        Host().QueueClickCenter(::GetDlgItem(::GetActiveWindow(), IDOK));
        // Queued behind the click on OK, so it runs after 257 was refused. It finds the same sheet
        // still open and enters 3, the lowest count allowed.
        Host().QueueStep([] {
            ::SetWindowTextW(PageItem(IDC_POLYGON_SIDES), u"3");
            Host().QueueClickCenter(::GetDlgItem(::GetActiveWindow(), IDOK));
        });
    });
    PgCreateParams record;
    ASSERT_TRUE(PgRunFreePolygonSheet(&record));
    EXPECT_EQ(record.nClassWord, 3);
    // One message for 257 and none for 3.
    EXPECT_EQ(Host().GetMessageBoxes().size(), 1u);
}

} // namespace pg_polygon_sheets_test
