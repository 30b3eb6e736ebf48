// The page view's saved states (browse mode, printing, the full-screen fit), its print hooks,
// the free functions that find the active view, and a document that viewing leaves unchanged.

#include "view/tests/PageViewFixture.h"

#include <cstring>
#include <vector>

#include "platform/base/MemFile.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/WinApp.h"

namespace {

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
    for (const PreviewCase& c : kCases) {
        SCOPED_TRACE(c.nEndPage);
        info.m_nCurPage = c.nEndPage;
        m_pView->OnEndPrintPreview(&dc, &info, POINT{0, 0}, nullptr);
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
    const int nLayouts = m_pView->GetLayoutCount();
    m_pView->RestoreViewState();
    EXPECT_EQ(m_pView->m_arrZooms, (std::vector<int>{700}));
    EXPECT_EQ(m_pView->GetZoom(), 700);
    EXPECT_EQ(m_pView->GetLayoutCount(), nLayouts + 1);
}

TEST_F(PageViewTest, BrowseModeKeepsThePageAndTheFirstEntrySetsTheThumbnailZoom)
{
    MakeView(3, 400, 300, 600);
    SetFirstPageBrowse(TRUE);
    VScroll(SB_BOTTOM);
    ASSERT_EQ(ContainerPage(), 2);

    m_pView->SetBrowseMode(TRUE);
    EXPECT_EQ(m_pView->GetViewMode(), kPageViewModeBrowse);
    EXPECT_EQ(m_pView->GetPageBrowse().GetThumbZoom(), 660);
    EXPECT_FALSE(IsFirstPageBrowse());
    EXPECT_EQ(m_pView->GetCurrentPageIndex(), 2) << "the browser answers with its current item";

    // Choosing another thumbnail and leaving shows that page at the zoom of before.
    m_pView->GetPageBrowse().SelectOnly(1);
    m_pView->SetBrowseMode(FALSE);
    EXPECT_EQ(m_pView->GetViewMode(), kPageViewModeNormal);
    EXPECT_EQ(ContainerPage(), 1);
    EXPECT_EQ(m_pView->GetZoom(), 600);

    // Later entries only lay the grid out again.
    m_pView->GetPageBrowse().SetThumbZoom(400);
    const int nLayouts = m_pView->GetPageBrowse().GetLayoutCount();
    m_pView->SetBrowseMode(TRUE);
    EXPECT_EQ(m_pView->GetPageBrowse().GetThumbZoom(), 400);
    EXPECT_EQ(m_pView->GetPageBrowse().GetLayoutCount(), nLayouts + 1);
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
    m_pView->RestoreZoomAfterShow();
    EXPECT_EQ(m_pView->GetZoom(), 1500);
    EXPECT_EQ(CPoint(m_pView->GetPageOrigin()), CPoint(ptOrigin));
    // Without a saved state nothing changes.
    m_pView->SetZoom(900);
    m_pView->RestoreZoomAfterShow();
    EXPECT_EQ(m_pView->GetZoom(), 900);
}

TEST_F(PageViewTest, TheActiveViewIsAskedOfTheMainWindowOnceAndKept)
{
    MakeView(1, 400, 300);
    CWinApp app(u"Lumora");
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

TEST_F(PageViewTest, BrowseFocusCountsOnlyWithTheKeyboardFocus)
{
    MakeView(2, 400, 300);
    m_pView->SetBrowseMode(TRUE);
    m_pView->SetFocus();
    EXPECT_EQ(IsPageBrowseFocused(), 1);
    EXPECT_EQ(GetPageFocusKind(), 1);
    ::SetFocus(nullptr);
    EXPECT_EQ(IsPageBrowseFocused(), 0);
    m_pView->SetBrowseMode(FALSE);
}

TEST_F(PageViewTest, ViewingADocumentLeavesItsStoredPageSetUpAlone)
{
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

} // namespace
