// The page view's saved states (browse mode, printing, the full-screen fit), its print hooks,
// the free functions that find the active view, and a document that viewing leaves unchanged.

#include "view/tests/PageViewFixture.h"

#include <cstring>
#include <vector>

#include "animation/AnimationPath.h"
#include "graphics/FileReference.h"
#include "platform/base/MemFile.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/ToolTipCtrl.h"
#include "platform/ui/WinApp.h"

namespace page_view_state_test {

// The bytes the document writes for itself, header included, so that two documents can be compared
// exactly.
std::vector<BYTE> DocumentImage(CQLDoc& doc)
{
    CMemFile file;
    doc.WriteDocumentImage(file, /*bWithHeader=*/TRUE);
    const auto nLength = static_cast<size_t>(file.GetLength());
    std::vector<BYTE> arr(nLength);
    file.SeekToBegin();
    file.Read(arr.data(), static_cast<UINT>(nLength));
    return arr;
}

// OnPrint has to publish the print info, the DC and the preview flag before it calls PrintPage and
// withdraw them before it returns. The PrintPage override captures the values during the call, and
// the getters here show them afterwards.
TEST_F(PageViewTest, PrintingSetsThePrintGlobalsOnlyForThePage)
{
    MakeView(2, 400, 300);
    CPrintInfo info;
    info.m_bPreview = TRUE;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    m_pView->OnPrint(&dc, &info);
    EXPECT_EQ(m_pView->m_pPrintInfoWhilePrinting, &info);
    EXPECT_EQ(m_pView->m_pPrintDCWhilePrinting, &dc);
    EXPECT_EQ(GetPrintInfo(), nullptr);
    EXPECT_EQ(GetPrintDC(), nullptr);
    EXPECT_TRUE(m_pView->m_bPreviewWhilePrinting);
    EXPECT_FALSE(IsPrintPreview());
}

TEST_F(PageViewTest, APreviewLeavesTheViewOnThePageItEndedOn)
{
    MakeView(3, 400, 300);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CPrintInfo info;
    m_pView->OnBeginPrinting(&dc, &info);
    struct PreviewCase {
        UINT nEndPage;
        int nViewPage;
    };
    // A preview may end past the last slide; the view then stays on the last one.
    const PreviewCase kCases[] = {{2, 2}, {0, 0}, {1, 1}, {3, 2}};
    // Each row expects a page other than the one shown before it (0 at first, then 2, 0, 1, 2), so
    // a call that moved nothing would fail every time.
    for (const PreviewCase& c : kCases) {
        SCOPED_TRACE(c.nEndPage);
        info.m_nCurPage = c.nEndPage;
        m_pView->OnEndPrintPreview(&dc, &info, POINT{0, 0}, nullptr);
        // The page is checked only after the restore, so a restore that went back to an earlier
        // page would fail too.
        m_pView->RestoreViewState();
        EXPECT_EQ(ContainerPage(), c.nViewPage);
        EXPECT_EQ(m_pView->GetCurrentPageIndex(), c.nViewPage);
    }
}

TEST_F(PageViewTest, RestoringTheViewStateAppliesTheSavedZoomEvenWhenItIsCurrent)
{
    MakeView(2, 400, 300, 700);
    m_pView->SaveViewState();
    m_pView->m_arrZooms.clear();
    // Read after the save, so the one extra layout expected below belongs to the restore. Skipping
    // the zoom because it is already 700 would leave the list empty.
    const int nLayouts = m_pView->GetLayoutCount();
    m_pView->RestoreViewState();
    EXPECT_EQ(m_pView->m_arrZooms, (std::vector<int>{700}));
    EXPECT_EQ(m_pView->GetZoom(), 700);
    EXPECT_EQ(m_pView->GetLayoutCount(), nLayouts + 1);
}

TEST_F(PageViewTest, BrowseModeKeepsThePageAndTheFirstEntrySetsTheThumbnailZoom)
{
    MakeView(3, 400, 300, 600);
    // The flag is global and a first entry clears it, so it is set here instead of depending on
    // which tests ran before.
    SetFirstPageBrowse(TRUE);
    VScroll(SB_BOTTOM);
    ASSERT_EQ(ContainerPage(), 2);

    m_pView->SetBrowseMode(TRUE);
    EXPECT_EQ(m_pView->GetViewMode(), kPageViewModeBrowse);
    EXPECT_EQ(m_pView->GetPageBrowse().GetThumbZoom(), 660);
    EXPECT_FALSE(IsFirstPageBrowse());
    EXPECT_EQ(m_pView->GetCurrentPageIndex(), 2) << "the browser answers with its current item";

    // Choosing another thumbnail and leaving shows that page at the zoom of before.
    m_pView->GetPageBrowse().SelectItem(1, /*bSelect=*/TRUE);
    m_pView->SetBrowseMode(FALSE);
    EXPECT_EQ(m_pView->GetViewMode(), kPageViewModeNormal);
    EXPECT_EQ(ContainerPage(), 1);
    EXPECT_EQ(m_pView->GetZoom(), 600);

    // Later entries keep the thumbnail zoom and lay the grid out again: the vertical bar
    // spans the grid's rows, not the pages of the page view.
    m_pView->GetPageBrowse().SetThumbZoom(400);
    m_pView->SetBrowseMode(TRUE);
    const CPageBrowse& grid = m_pView->GetPageBrowse();
    EXPECT_EQ(grid.GetThumbZoom(), 400);
    // nMax is the last position, not the length, hence the final - 1: 2 rows of thumbnails 100
    // high give 2 * 136 + 7 = 279 and an nMax of 278.
    EXPECT_EQ(Bar(SB_VERT).nMax, grid.GetRows() * (grid.GetThumbSize().cy + 36) + 7 - 1);
}

TEST_F(PageViewTest, TheShowFitIsSavedOnceAndPutBack)
{
    MakeView(1, 400, 300, 1500);
    const POINT ptOrigin = m_pView->GetPageOrigin();
    m_pView->SaveZoomForShow();
    const int nFitZoom = m_pView->GetZoom();
    EXPECT_NE(nFitZoom, 1500);
    EXPECT_EQ(CPoint(m_pView->GetPageOrigin()), CPoint(0, 0));
    // A second fit keeps the first saved state.
    m_pView->SaveZoomForShow();
    // Had the second save replaced the first, this would bring back the fit zoom and the origin
    // (0, 0) instead of 1500 and ptOrigin.
    m_pView->RestoreZoomAfterShow();
    EXPECT_EQ(m_pView->GetZoom(), 1500);
    EXPECT_EQ(CPoint(m_pView->GetPageOrigin()), CPoint(ptOrigin));
    // Without a saved state nothing changes.
    m_pView->SetZoom(900);
    // The restore above used up the saved state; otherwise this one would set 1500 again.
    m_pView->RestoreZoomAfterShow();
    EXPECT_EQ(m_pView->GetZoom(), 900);
}

TEST_F(PageViewTest, TheActiveViewIsAskedOfTheMainWindowOnceAndKept)
{
    MakeView(1, 400, 300);
    CWinApp app(u"Lumora");
    // Forgets any view noted while the frame was created, so the next call has to ask the main
    // window.
    SetActivePageView(nullptr);
    app.m_pMainWnd = m_pFrame;
    EXPECT_EQ(GetActivePageView(), m_pView);
    app.m_pMainWnd = nullptr;
    EXPECT_EQ(GetActivePageView(), m_pView) << "the answer is kept";
    EXPECT_EQ(GetActivePageDocument(), m_pDoc.get());
    SetCurrentDocument(nullptr);
    EXPECT_EQ(GetPageFocusKind(), 0);
    // A main window that is no MDI frame has no client window.
    app.m_pMainWnd = m_pFrame;
    EXPECT_EQ(GetMainFrameClientWnd(), nullptr);
    app.m_pMainWnd = nullptr;
}

TEST_F(PageViewTest, CodeBelowTheViewsReachesTheActiveViewsDocumentAndZoom)
{
    MakeView(1, 400, 300, 2000);
    SetCurrentDocument(nullptr);
    EXPECT_EQ(GetActivePageViewDocument(), m_pDoc.get());
    EXPECT_EQ(GetActiveDocData(), m_pDoc->GetDocData());
    POINT pt = {1024, 0};
    ViewLPtoDPPoints(&pt, 1, 0);
    // 1024 logical units are 96 pixels at 100 %, and so are 2540 hundredths of a millimetre, which
    // make an inch; a zoom of 2000 doubles both to 192.
    EXPECT_EQ(pt.x, 192) << "at the view's 200 %";
    EXPECT_EQ(LengthToViewDevice(2540), 192) << "an inch at 200 %";

    // Without a view the screen converter serves.
    SetActivePageView(nullptr);
    EXPECT_EQ(GetActivePageViewDocument(), nullptr);
    EXPECT_EQ(GetActiveViewUnitMapper(), GetUnitConverter(0));
    EXPECT_EQ(GetActiveDocData(), nullptr);
}

TEST_F(PageViewTest, ThePageListHearsOfChangedPagesTheBrowsedPageAndUpdatesWhileFocused)
{
    MakeView(3, 400, 300);
    CRecordingWnd list;
    ASSERT_TRUE(list.Create(nullptr, u"pages", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), m_pFrame, 900));
    m_pView->m_pPageList = &list;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    using Message = CRecordingWnd::Message;

    // An unmodified document and a running motion refresh nothing; a modified one its page.
    m_pView->OnDraw(&dc);
    m_pDoc->SetModifiedFlag(TRUE);
    m_pView->m_bMotionRunning = TRUE;
    m_pView->OnDraw(&dc);
    m_pView->m_bMotionRunning = FALSE;
    VScroll(SB_BOTTOM);
    m_pView->OnDraw(&dc);
    // Three draws give one message: the first finds an unmodified document, the second a running
    // motion, and the third refreshes page 2, where SB_BOTTOM left the view.
    EXPECT_EQ(list.m_arrMessages, (std::vector<Message>{{kMsgPageListRefreshPage, 2}}));

    // Leaving browse mode selects the browsed page in the list.
    list.m_arrMessages.clear();
    m_pView->SetBrowseMode(TRUE);
    m_pView->GetPageBrowse().SelectItem(1, /*bSelect=*/TRUE);
    m_pView->SetBrowseMode(FALSE);
    EXPECT_EQ(list.m_arrMessages, (std::vector<Message>{{kMsgPageListSelectPage, 1}}));

    // Update requests reach the list first only while it has the focus.
    constexpr UINT kCommand = 33000;
    m_pView->OnCmdMsg(kCommand, CN_UPDATE_COMMAND_UI, nullptr, nullptr);
    EXPECT_TRUE(list.m_arrUpdates.empty());
    list.SetFocus();
    m_pView->OnCmdMsg(kCommand, CN_UPDATE_COMMAND_UI, nullptr, nullptr);
    m_pView->OnCmdMsg(kCommand, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(list.m_arrUpdates, (std::vector<UINT>{kCommand}));
    EXPECT_EQ(GetPageFocusKind(), 2);
    // The list lives in this function but the view lives until TearDown, so the view lets go of it
    // before it is destroyed.
    m_pView->m_pPageList = nullptr;
    list.DestroyWindow();
}

TEST_F(PageViewTest, ThePageButtonsTipsNameTheirPage)
{
    MakeView(3, 400, 300);
    VScroll(SB_BOTTOM);
    struct TipCase {
        UINT nId;
        const char16_t* pszText;
    };
    // The texts say previous page, next page and current page is 3. Pages count from 0 in the code
    // but from 1 in the tip, so index 2 shows as 3.
    const TipCase kTips[] = {{103, u"上一页"}, {104, u"下一页"}, {105, u"当前页是3"}};
    for (const TipCase& c : kTips) {
        SCOPED_TRACE(c.nId);
        // Zeroed, so a view that does not answer leaves lpszText null and the assertion below ends
        // the test.
        NMTTDISPINFOW info{};
        info.hdr.hwndFrom = m_pView->m_hWnd;
        info.hdr.idFrom = c.nId;
        info.hdr.code = TTN_NEEDTEXTW;
        m_pView->SendMessage(WM_NOTIFY, c.nId, reinterpret_cast<LPARAM>(&info));
        ASSERT_NE(info.lpszText, nullptr);
        EXPECT_EQ(CString(info.lpszText), CString(c.pszText));
    }
}

TEST_F(PageViewTest, BrowseFocusCountsOnlyWithTheKeyboardFocus)
{
    MakeView(2, 400, 300);
    m_pView->SetBrowseMode(TRUE);
    // The view's window takes the focus, not the grid: in browse mode that alone makes the grid
    // count as focused.
    m_pView->SetFocus();
    EXPECT_EQ(IsPageBrowseFocused(), 1);
    EXPECT_EQ(GetPageFocusKind(), 1);
    ::SetFocus(nullptr);
    EXPECT_EQ(IsPageBrowseFocused(), 0);
    m_pView->SetBrowseMode(FALSE);
}

TEST_F(PageViewTest, ViewingADocumentLeavesItsStoredPageSetUpAlone)
{
    // The comparison is between two documents: this one is never shown in a view, the next is
    // scrolled and zoomed, and both must write the same bytes.
    MakeDocument(3);
    const std::vector<BYTE> arrBefore = DocumentImage(*m_pDoc);
    PAGESETUPINFO setupBefore;
    setupBefore.CopyFrom(*m_pDoc->GetDocData()->GetPageLayout(-1));
    m_pDoc.reset();

    MakeView(3, 640, 480, 1300);
    VScroll(SB_PAGEDOWN);
    m_pView->SetZoom(kZoomFitFlag | 400);
    m_pView->UpdateScrollLayout();
    EXPECT_EQ(std::memcmp(m_pDoc->GetDocData()->GetPageLayout(-1), &setupBefore, sizeof(PAGESETUPINFO)), 0);
    EXPECT_EQ(DocumentImage(*m_pDoc), arrBefore);
}

} // namespace page_view_state_test
