/*
 * Runs a two-page property sheet twice to see that it reopens on the page it was closed on, and
 * checks which area a preview refresh marks for repainting. DoModal() blocks, so each script is
 * queued on the host beforehand and runs inside the modal loop.
 */
#include "graphics/MyPropertySheet.h"

#include "graphics/InvalidatePreviewFrame.h"
#include "graphics/PageCommonEditDlg.h"
#include "graphics/tests/PropertyPageTestSupport.h"

namespace my_property_sheet_test {

using pagetest::Host;

class MyPropertySheetTest : public pagetest::PageTest {};

TEST_F(MyPropertySheetTest, TheSheetOpensAgainOnThePageLastUsed)
{
    int a = 1, b = 2;
    EDIT_ITEM itemA = {u"甲", u"%.0f", 1, &a};
    EDIT_ITEM itemB = {u"乙", u"%.0f", 1, &b};
    CPageCommonEditDlg page1, page2;
    page1.SetItems(&itemA, 1);
    page2.SetItems(&itemB, 1);
    CMyPropertySheet sheet(u"属性");
    sheet.AddPage(&page1);
    sheet.AddPage(&page2);
    Host().QueueStep([&] {
        sheet.SetActivePage(1);
        // Closing has to be queued too, or the modal loop would not end.
        Host().QueueClickCenter(::GetDlgItem(sheet.m_hWnd, IDOK));
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    int nActive = -1;
    Host().QueueStep([&] {
        nActive = sheet.GetActiveIndex();
        // The edit page's first label stands where a preview page has its frame.
        HWND hPage = sheet.GetActivePage()->m_hWnd;
        ::ValidateRect(hPage, nullptr);
        // The page was validated just before, so the update rectangle read below comes from this
        // call alone. The null page that follows must be accepted and add nothing.
        InvalidatePreviewFrame(sheet.GetActivePage());
        InvalidatePreviewFrame(nullptr);
        CRect rcLabel, rcUpdate;
        ::GetWindowRect(::GetDlgItem(hPage, IDC_COMMON_LABEL_FIRST), &rcLabel);
        ::MapWindowPoints(nullptr, hPage, reinterpret_cast<LPPOINT>(&rcLabel), 2);
        EXPECT_TRUE(::GetUpdateRect(hPage, &rcUpdate, FALSE));
        EXPECT_EQ(rcUpdate, rcLabel);
        Host().QueueClickCenter(::GetDlgItem(sheet.m_hWnd, IDCANCEL));
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(nActive, 1);
}

} // namespace my_property_sheet_test
