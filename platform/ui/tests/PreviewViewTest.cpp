/*
 * Prints a three-page document to a PDF, then previews it and checks that the preview holds the
 * same pixels. SetUp starts an application with one document whose view draws a numbered page and
 * a bar for each page. The view's print overrides write to two static records: one counts calls
 * and lists page numbers, the other keeps the pixels of pages drawn for the printer. The tests
 * send menu commands and then read those records. Printing has to come before the preview in the
 * comparing test, since it supplies the reference pixels, and dialog answers have to be queued
 * before the command that asks for them.
 */
#include "platform/ui/PreviewView.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/tests/AppTestFixture.h"

namespace apptest {
namespace {

constexpr UINT kIdrPages = 9123;
constexpr UINT kPageCount = 3;

// What the printer's pages looked like when printing drew them.
std::map<UINT, std::vector<DWORD>>& PrintedPages()
{
    // Keyed by the page number counted from 1. The map outlives a test, so SetUp empties it; pages
    // left by an earlier test would otherwise pass for this one's.
    static std::map<UINT, std::vector<DWORD>> map;
    return map;
}

// What the view saw of a print job. A test starts a fresh count by assigning a new PrintCalls,
// which also empties the page list.
struct PrintCalls {
    int nBegin = 0;
    int nEnd = 0;
    UINT nPageAtPreviewEnd = 0;
    std::vector<UINT> arrPages;
};
PrintCalls& Calls()
{
    static PrintCalls calls;
    return calls;
}

// A view of three pages, each with its number written and a bar whose place depends on it.
class CPagesView : public CView {
    DECLARE_DYNCREATE(CPagesView)
public:
    // Text for the screen alone: OnPrint is overridden and doesn't call OnDraw, so this never
    // lands on a printed or previewed page.
    void OnDraw(CDC* pDC) override { pDC->TextOut(2, 2, u"屏幕"); }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        // The last page is set before DoPreparePrinting, which works from the range in pInfo.
        pInfo->SetMaxPage(kPageCount);
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { ++Calls().nBegin; }
    void OnEndPrinting(CDC*, CPrintInfo*) override { ++Calls().nEnd; }
    // As a page view does: the job is read after the base has ended the preview.
    void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) override
    {
        CView::OnEndPrintPreview(pDC, pInfo, point, pView);
        Calls().nPageAtPreviewEnd = pInfo->m_nCurPage;
    }
    // Draws one page for both the printer and the preview from the same rectangle and page number,
    // so that the two can be compared pixel by pixel.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        Calls().arrPages.push_back(pInfo->m_nCurPage);
        const CRect& rc = pInfo->m_rectDraw;
        // A page 822 pixels high gives bands of 274: page 1 has its bar at 0 to 274, page 2 at 274
        // to 548, page 3 at 548 to 822.
        const int nBand = rc.Height() / static_cast<int>(kPageCount);
        // Red changes with the page (30, 60, 90) while green 60 and blue 160 stay the same, so one
        // check of green and blue finds the bar on whichever page it is.
        CBrush brush(RGB(30 * static_cast<int>(pInfo->m_nCurPage), 60, 160));
        CRect rcBar(rc.left + 10, rc.top + nBand * static_cast<int>(pInfo->m_nCurPage - 1), rc.right - 10,
                    rc.top + nBand * static_cast<int>(pInfo->m_nCurPage));
        pDC->FillRect(&rcBar, &brush);
        CString strPage;
        strPage.Format(u"第 %u 页", pInfo->m_nCurPage);
        pDC->TextOut(rc.left + 4, rc.top + 4, strPage);
        pDC->Ellipse(rc.left + 20, rc.bottom - 60, rc.left + 80, rc.bottom - 10);
        // A real printer page: keep its pixels for the comparison with the preview.
        if (const CPixelBuffer* pPage = GetDCBuffer(pDC->m_hDC); pPage && !pInfo->m_bPreview) {
            std::vector<DWORD>& arr = PrintedPages()[pInfo->m_nCurPage];
            // A page drawn again replaces its earlier pixels instead of adding to them; the size
            // check against the preview depends on this.
            arr.clear();
            // Rows are joined from top to bottom, Width() pixels from each, giving one run of
            // width times height pixels like the one the preview's bits are compared as.
            for (int y = 0; y < pPage->Height(); ++y)
                arr.insert(arr.end(), pPage->Row(y), pPage->Row(y) + pPage->Width());
        }
    }
    DECLARE_MESSAGE_MAP()
};
// The map below binds the print and preview command ids to handlers inherited from CView; the
// tests reach printing through these ids, not by calling the handlers.
IMPLEMENT_DYNCREATE(CPagesView, CView)
BEGIN_MESSAGE_MAP(CPagesView, CView)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

class PreviewViewTest : public AppTest {
protected:
    // Sets a small printer page and clears both static records before the application starts, then
    // opens a new document and takes its first view. The view and document pointers are borrowed
    // and aren't deleted here.
    void SetUp() override
    {
        AppTest::SetUp();
        SetPrinterMetrics(200, 300, 10, 10, 72);
        PrintedPages().clear();
        Calls() = PrintCalls{};
        StartApp();
        auto* pTemplate =
            new CMultiDocTemplate(kIdrPages, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CTextChild), RUNTIME_CLASS(CPagesView));
        m_pApp->AddDocTemplate(pTemplate);
        m_pDoc = pTemplate->OpenDocumentFile(nullptr);
        ASSERT_NE(m_pDoc, nullptr);
        POSITION pos = m_pDoc->GetFirstViewPosition();
        m_pView = m_pDoc->GetNextView(pos);
    }
    // The printer metrics outlast a test, so they are set to 2480 by 3508 at 300 dpi again for
    // whatever runs next.
    void TearDown() override
    {
        AppTest::TearDown();
        SetPrinterMetrics(2480, 3508, 50, 50, 300);
    }
    // Queues an accepted save dialog with strPath as its file. Call it before sending the print
    // command, because SendMessage returns only after the command has been handled.
    static void AnswerSave(const CString& strPath)
    {
        CommonDialogAnswer answer;
        answer.nResult = IDOK;
        answer.arrStrings.push_back(strPath);
        CHeadlessHost::Get().QueueCommonDialogAnswer(answer);
    }
    // Reads the bytes unchanged. A file that can't be opened gives an empty string, which then
    // fails the "%PDF" check.
    std::string ReadFile(const CString& strPath) const
    {
        std::ifstream in(Utf16ToUtf8(strPath), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    CDocument* m_pDoc = nullptr;
    CView* m_pView = nullptr;
};

TEST_F(PreviewViewTest, PrintingWritesEveryPageOfTheRangeToThePdf)
{
    AnswerSave(PathOf("pages.pdf"));
    m_pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(Calls().arrPages, std::vector<UINT>({1, 2, 3}));
    EXPECT_EQ(Calls().nBegin, 1);
    EXPECT_EQ(Calls().nEnd, 1);
    const std::string strPdf = ReadFile(PathOf("pages.pdf"));
    // With a start position of 0, rfind can match only at the beginning, so this tests that the
    // file starts with "%PDF".
    EXPECT_EQ(strPdf.rfind("%PDF", 0), 0u);
    EXPECT_NE(strPdf.find("/Count 3"), std::string::npos);
    // Cancelling the print dialog prints nothing.
    Calls() = PrintCalls{};
    // A default answer isn't IDOK, so the dialog counts as cancelled. The counters were reset just
    // before, so the zeros below belong to this command.
    CHeadlessHost::Get().QueueCommonDialogAnswer(CommonDialogAnswer{});
    m_pView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    EXPECT_TRUE(Calls().arrPages.empty());
    EXPECT_EQ(Calls().nBegin, 0);
}

TEST_F(PreviewViewTest, ThePreviewShowsTheThreePagesAsPrintingDrawsThem)
{
    AnswerSave(PathOf("pages.pdf"));
    m_pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    ASSERT_EQ(PrintedPages().size(), kPageCount);
    // Only the call counts are reset; PrintedPages() has to keep the pixels that the preview is
    // compared with.
    Calls() = PrintCalls{};

    MainFrame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    auto* pPreview = dynamic_cast<CPreviewView*>(MainFrame()->GetPreviewView());
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(Calls().nBegin, 1);
    EXPECT_FALSE(::IsWindowVisible(MainFrame()->m_hWndMDIClient));
    pPreview->SetDisplayedPages(3);
    EXPECT_EQ(pPreview->GetLastPage(), kPageCount);
    for (UINT nPage = 1; nPage <= kPageCount; ++nPage) {
        SCOPED_TRACE(nPage);
        CSize size;
        const DWORD* pBits = pPreview->GetPageBits(nPage, &size);
        ASSERT_NE(pBits, nullptr);
        // The printable area at the printer's resolution: the device mode's A4 at 72 dpi less
        // the 10-pixel margins.
        EXPECT_EQ(size, CSize(575, 822));
        const std::vector<DWORD>& printed = PrintedPages()[nPage];
        // std::equal reads as many pixels from pBits as the printed page has, here 575 x 822 =
        // 472650, so the sizes have to agree before it runs.
        ASSERT_EQ(printed.size(), static_cast<size_t>(size.cx * size.cy));
        EXPECT_TRUE(std::equal(printed.begin(), printed.end(), pBits));
    }
    EXPECT_EQ(pPreview->GetPageBits(kPageCount + 1, nullptr), nullptr);

    // Three pages side by side in the preview window, each showing its own bar.
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    const std::string strPng = std::string(pszRoot ? pszRoot : "/tmp") + "/print-preview.png";
    ASSERT_TRUE(CHeadlessHost::Get().SaveWindowPng(MainFrame()->m_hWnd, strPng.c_str()));
    CRect arrRects[kPageCount];
    // GetPageRect counts the pages shown from 0, while GetPageBits above takes page numbers from
    // 1.
    for (UINT i = 0; i < kPageCount; ++i) {
        arrRects[i] = pPreview->GetPageRect(i);
        ASSERT_FALSE(arrRects[i].IsRectEmpty());
        if (i > 0)
            EXPECT_GT(arrRects[i].left, arrRects[i - 1].right);
        // The middle of page i's own band has its colour, other bands are white.
        CPoint pt(arrRects[i].CenterPoint().x, arrRects[i].top + arrRects[i].Height() * (2 * static_cast<int>(i) + 1) / 6);
        // The page rectangles are in the preview's client coordinates, but the pixel is read from
        // the frame's picture; going through the screen and subtracting the frame's corner
        // converts between them.
        pPreview->ClientToScreen(&pt);
        CRect rcFrame;
        MainFrame()->GetWindowRect(&rcFrame);
        const COLORREF clr = LumoraGetWindowPixel(MainFrame()->m_hWnd, pt.x - rcFrame.left, pt.y - rcFrame.top);
        EXPECT_EQ(GetGValue(clr), 60);
        EXPECT_EQ(GetBValue(clr), 160);
    }
    EXPECT_TRUE(pPreview->GetPageRect(kPageCount).IsRectEmpty());

    // Zoomed in, the current page alone shows at its printed size, then at twice that with
    // scroll bars; zoomed out, the pages are whole again.
    MainFrame()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(pPreview->GetZoomState(), 1u);
    EXPECT_EQ(pPreview->GetPageRect(0).Size(), CSize(767, 1096));  // 575 x 822 at 72 dpi, shown at 96
    EXPECT_TRUE(pPreview->GetPageRect(1).IsRectEmpty());
    MainFrame()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN);
    // Scaled from the unrounded size: 575 x 96 / 72 x 2 is 1533.3, so 1533, where doubling the
    // rounded 767 would give 1534.
    EXPECT_EQ(pPreview->GetPageRect(0).Size(), CSize(1533, 2192));
    EXPECT_TRUE(pPreview->GetStyle() & WS_VSCROLL);
    CTestCmdUI zoomIn;
    zoomIn.m_nID = AFX_ID_PREVIEW_ZOOMIN;
    MainFrame()->OnCmdMsg(AFX_ID_PREVIEW_ZOOMIN, CN_UPDATE_COMMAND_UI, &zoomIn, nullptr);
    EXPECT_FALSE(zoomIn.m_bEnabled);
    MainFrame()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMOUT);
    MainFrame()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMOUT);
    EXPECT_EQ(pPreview->GetZoomState(), 0u);
    EXPECT_FALSE(pPreview->GetStyle() & WS_VSCROLL);
    EXPECT_FALSE(pPreview->GetPageRect(2).IsRectEmpty());

    // Turning and closing: the command updates follow the page, closing ends the job once.
    CTestCmdUI state;
    state.m_nID = AFX_ID_PREVIEW_NEXT;
    MainFrame()->OnCmdMsg(AFX_ID_PREVIEW_NEXT, CN_UPDATE_COMMAND_UI, &state, nullptr);
    // With all three pages on show there is no next page to turn to; showing one page at a time
    // makes the command work.
    EXPECT_FALSE(state.m_bEnabled);
    pPreview->SetDisplayedPages(1);
    MainFrame()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(pPreview->GetCurrentPage(), 2u);
    // The handle is kept because the view pointer shouldn't be used once the preview has closed.
    const HWND hPreview = pPreview->m_hWnd;
    MainFrame()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
    EXPECT_EQ(MainFrame()->GetPreviewView(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(MainFrame()->m_hWndMDIClient));
    EXPECT_EQ(Calls().nEnd, 1);
    EXPECT_EQ(Calls().nPageAtPreviewEnd, 2u);  // the page the preview was on
    // The window is checked for after the waiting messages have run, and the end count is read
    // again to show that its destruction doesn't end the job a second time.
    Pump();
    EXPECT_FALSE(::IsWindow(hPreview));
    EXPECT_EQ(Calls().nEnd, 1);
}

} // namespace
} // namespace apptest
