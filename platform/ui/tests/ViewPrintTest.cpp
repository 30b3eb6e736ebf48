// The view's print loop and preview with printers that have papers of their own.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/Memory.h"
#include "platform/gdi/Printers.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/PreviewView.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/tests/AppTestFixture.h"

namespace viewprinttest {

using apptest::CTextChild;
using apptest::CTextDoc;

constexpr UINT kIdrPaperPages = 9124;
constexpr UINT kPaperPageCount = 3;

// What the view and the test tell each other. The framework creates the view from its runtime
// class, so the test can't pass anything to its constructor.
struct PaperCalls {
    std::vector<CSize> arrDrawSizes;  // m_rectDraw of each printed page, in order
    std::vector<CSize> arrSheets;     // the sheet the page's DC answers, in order
    bool bDropQueue = false;          // the server loses its destinations as printing begins
    // Not owned: it points at the fixture's m_server and is null when the test uses no server.
    lumora::printers::FakeCupsServer* pServer = nullptr;
};
PaperCalls& Paper()
{
    // One object for the whole run, so the fixture's SetUp resets it and no sizes or flags carry
    // over from an earlier test.
    static PaperCalls calls;
    return calls;
}

// Three pages, the second lying on its side: the view turns the printer's paper before it.
class CPaperPagesView : public CView {
    DECLARE_DYNCREATE(CPaperPagesView)
public:
    // The pages stay blank; the tests look only at their sizes.
    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        // Set before DoPreparePrinting, which works out the range to print from it.
        pInfo->SetMaxPage(kPaperPageCount);
        return DoPreparePrinting(pInfo);
    }
    // By now preparation has accepted the printer. Clearing the destinations at this point makes
    // the job fail when it is started, not when it is prepared.
    void OnBeginPrinting(CDC*, CPrintInfo*) override
    {
        if (Paper().bDropQueue && Paper().pServer)
            Paper().pServer->destinations.clear();
    }
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override
    {
        CView::OnPrepareDC(pDC, pInfo);
        // pInfo is null when the view is being prepared for the screen, where there is no paper to
        // turn.
        if (!pInfo || !pInfo->m_pPD->m_pd.hDevMode)
            return;
        DEVMODEW* pMode = lumora::printdlg::LockDevMode(pInfo->m_pPD->m_pd.hDevMode);
        if (!pMode)
            return;
        // Works on a copy, so the settings held by the print dialog keep their own orientation and
        // the global memory can be unlocked before the DC is reset.
        DEVMODEW mode = *pMode;
        ::GlobalUnlock(pInfo->m_pPD->m_pd.hDevMode);
        // The orientation is set for each page, not only for the second. It stays with the DC, so
        // without the return to portrait page 3 would come out on its side as well.
        mode.dmOrientation = pInfo->m_nCurPage == 2 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        pDC->ResetDC(&mode);
    }
    // Records the page in place of drawing it, without calling the base class. The two lists grow
    // together, so the same index in both means the same page.
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        Paper().arrDrawSizes.push_back(pInfo->m_rectDraw.Size());
        Paper().arrSheets.emplace_back(pDC->GetDeviceCaps(PHYSICALWIDTH), pDC->GetDeviceCaps(PHYSICALHEIGHT));
    }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNCREATE(CPaperPagesView, CView)
BEGIN_MESSAGE_MAP(CPaperPagesView, CView)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

bool HasPdfInfo()
{
    // The shell's "command -v" exits with 0 only when the tool is found.
    return std::system("command -v pdfinfo >/dev/null 2>&1") == 0;
}

// The "W x H" of each page pdfinfo reports.
std::vector<std::string> PdfPageSizes(const std::string& strPath, int nPages)
{
    std::vector<std::string> sizes;
    // The path goes in single quotes so that spaces in it don't split the argument.
    const std::string strCommand = "pdfinfo -f 1 -l " + std::to_string(nPages) + " '" + strPath + "' 2>/dev/null";
    FILE* pPipe = popen(strCommand.c_str(), "r");
    // An empty list then makes the caller's comparison fail instead of passing unnoticed.
    if (!pPipe)
        return sizes;
    char szLine[512];
    while (std::fgets(szLine, sizeof(szLine), pPipe)) {
        const std::string strLine(szLine);
        const size_t nSize = strLine.find(" size: ");
        const size_t nPts = strLine.find(" pts");
        // Takes only the per-page size lines. From "Page    1 size: 595.276 x 841.89 pts (A4)" the
        // text after " size: " up to " pts" is kept, giving "595.276 x 841.89". Lines such as the
        // page rotation have no " size: " and are passed over.
        if (strLine.rfind("Page ", 0) != 0 || nSize == std::string::npos || nPts == std::string::npos)
            continue;
        // The offset 6 lands on the blank that ends " size: ", and the search then skips however
        // many blanks pad the number.
        const size_t nStart = strLine.find_first_not_of(' ', nSize + 6);
        sizes.push_back(strLine.substr(nStart, nPts - nStart));
    }
    pclose(pPipe);
    return sizes;
}

// A4 in points: 210 mm / 25.4 * 72 = 595.276 and 297 mm / 25.4 * 72 = 841.89. The middle page has
// the two swapped.
const std::vector<std::string> kA4PortraitLandscapePortrait = {"595.276 x 841.89", "841.89 x 595.276",
                                                              "595.276 x 841.89"};

class ViewPrintTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        SetPrinterMetrics(595, 842, 12, 12, 72);  // quick pages; the sheets in points stay
        Paper() = PaperCalls{};
    }
    void TearDown() override
    {
        // The application ends while the fake server is still installed. The server is withdrawn
        // after that, before m_server is destroyed along with the fixture.
        AppTest::TearDown();
        lumora::printers::SetFakeCupsServer(nullptr);
        // The metrics are global, so they are set back to A4 at 300 dpi (210 mm / 25.4 * 300 =
        // 2480) for the tests that follow.
        SetPrinterMetrics(2480, 3508, 50, 50, 300);
    }
    // The ASSERT here leaves only this function. If no document is made, m_pView stays null and
    // the calling test carries on.
    void OpenView()
    {
        StartApp();
        auto* pTemplate = new CMultiDocTemplate(kIdrPaperPages, RUNTIME_CLASS(CTextDoc), RUNTIME_CLASS(CTextChild),
                                                RUNTIME_CLASS(CPaperPagesView));
        m_pApp->AddDocTemplate(pTemplate);
        // A null path makes a new, empty document together with its frame and view.
        CDocument* pDoc = pTemplate->OpenDocumentFile(nullptr);
        ASSERT_NE(pDoc, nullptr);
        POSITION pos = pDoc->GetFirstViewPosition();
        m_pView = static_cast<CPaperPagesView*>(pDoc->GetNextView(pos));
    }
    void UseServer()
    {
        // One destination offering a single paper, A4, with its size in tenths of a millimetre.
        m_server.destinations = {{u"Office", true, false, {{DMPAPER_A4, u"A4", 2100, 2970}}}};
        lumora::printers::SetFakeCupsServer(&m_server);
        Paper().pServer = &m_server;
    }

    lumora::printers::FakeCupsServer m_server;
    CPaperPagesView* m_pView = nullptr;
};

TEST_F(ViewPrintTest, EachPrintedPageTakesThePaperItsViewGaveIt)
{
    OpenView();
    const CString strPath = PathOf("turned.pdf");
    CommonDialogAnswer answer;
    answer.nResult = IDOK;
    answer.arrStrings.push_back(strPath);
    // Queued before the command is sent, because printing runs inside SendMessage and asks for the
    // file name there.
    CHeadlessHost::Get().QueueCommonDialogAnswer(answer);
    m_pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    ASSERT_EQ(Paper().arrDrawSizes.size(), kPaperPageCount);
    // Portrait for the first page and landscape for the second: the drawing rectangle must follow
    // the paper set in OnPrepareDC.
    EXPECT_LT(Paper().arrDrawSizes[0].cx, Paper().arrDrawSizes[0].cy);
    EXPECT_GT(Paper().arrDrawSizes[1].cx, Paper().arrDrawSizes[1].cy);
    EXPECT_EQ(Paper().arrSheets, (std::vector<CSize>{{595, 842}, {842, 595}, {595, 842}}));  // A4 at 72 dpi
    // Checks that need no tool come first, so a machine without pdfinfo skips only the look into
    // the finished file.
    if (!HasPdfInfo())
        GTEST_SKIP() << "pdfinfo is not installed";
    EXPECT_EQ(PdfPageSizes(Utf16ToUtf8(strPath), 3), kA4PortraitLandscapePortrait);
}

TEST_F(ViewPrintTest, AJobOnADestinationGoesToItsQueueWithoutAskingForAFile)
{
    UseServer();
    OpenView();
    // No dialog answer is queued this time, since the job is to reach the server without a file
    // name.
    m_pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    ASSERT_EQ(m_server.jobs.size(), 1u);
    EXPECT_EQ(m_server.jobs[0].strPrinter, u"Office");
    EXPECT_EQ(m_server.jobs[0].strMimeType, "application/pdf");
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());
    if (!HasPdfInfo())
        GTEST_SKIP() << "pdfinfo is not installed";
    const std::string strPath = Utf16ToUtf8(PathOf("queued.pdf"));
    // pdfinfo reads from a path, so the bytes the server received are written out to a file first.
    FILE* pFile = std::fopen(strPath.c_str(), "wb");
    ASSERT_NE(pFile, nullptr);
    std::fwrite(m_server.jobs[0].bytes.data(), 1, m_server.jobs[0].bytes.size(), pFile);
    std::fclose(pFile);
    EXPECT_EQ(PdfPageSizes(strPath, 3), kA4PortraitLandscapePortrait);
}

TEST_F(ViewPrintTest, AJobTheQueueRefusesIsReportedAsAFailure)
{
    UseServer();
    // Makes the view's OnBeginPrinting empty the server's list of destinations.
    Paper().bDropQueue = true;
    OpenView();
    // Leaves out boxes shown during startup, so the count below covers the print command alone.
    CHeadlessHost::Get().ClearMessageBoxes();
    m_pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_TRUE(m_server.jobs.empty());
    const std::vector<HeadlessMessageBox> boxes = CHeadlessHost::Get().GetMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, CString(u"无法开始打印。"));
}

TEST_F(ViewPrintTest, PreparationFillsTheRangeThePageTextAndThePreviewPages)
{
    OpenView();
    m_pApp->m_nNumPreviewPages = 2;
    CPrintInfo info;
    // A direct job shows no dialog, so this first half needs no queued answer.
    info.m_bDirect = TRUE;
    info.SetMaxPage(0);  // below the first page: raised to it
    ASSERT_TRUE(m_pView->DoPreparePrinting(&info));
    EXPECT_EQ(info.GetMaxPage(), 1u);
    EXPECT_EQ(info.m_strPageDesc, CString(u"第 %u 页 \n第 %u 页-第 %u 页 \n"));
    // Taken over from the application's m_nNumPreviewPages, set above.
    EXPECT_EQ(info.m_nNumPreviewPages, 2u);
    EXPECT_NE(info.m_pPD->m_pd.hDC, nullptr);
    EXPECT_EQ(info.m_nCurPage, 1u);

    // Through the dialog: the document's pages are offered and the chosen range starts the job.
    CPrintInfo asked;
    asked.SetMaxPage(kPaperPageCount);
    CommonDialogAnswer answer;
    answer.nResult = IDOK;
    // The answer's strings stand for what the user picks in the dialog: a page range from 2 to 3.
    answer.arrStrings = {u"range=pages", u"from=2", u"to=3"};
    CHeadlessHost::Get().QueueCommonDialogAnswer(answer);
    ASSERT_TRUE(m_pView->DoPreparePrinting(&asked));
    EXPECT_EQ(asked.GetFromPage(), 2u);
    EXPECT_EQ(asked.GetToPage(), 3u);
    // The job starts at the first page chosen, not at page 1.
    EXPECT_EQ(asked.m_nCurPage, 2u);

    // The preview shows two pages at once, each on the paper its view gave it.
    MainFrame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    auto* pPreview = dynamic_cast<CPreviewView*>(MainFrame()->GetPreviewView());
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->GetDisplayedPages(), 2u);
    // Opening the preview has already drawn pages, and those sheets would spoil the exact
    // comparison below.
    Paper().arrSheets.clear();
    pPreview->SetCurrentPage(1, TRUE);  // drawn afresh
    CSize arrSizes[kPaperPageCount];
    // Only two pages are displayed, but the bits of the third can be asked for as well. The three
    // recorded sheets show that after the redraw each page was drawn once, in order.
    for (UINT nPage = 1; nPage <= kPaperPageCount; ++nPage)
        ASSERT_NE(pPreview->GetPageBits(nPage, &arrSizes[nPage - 1]), nullptr);
    EXPECT_LT(arrSizes[0].cx, arrSizes[0].cy);
    // The second page has the first one's sides swapped, so the preview uses the same scale for
    // both.
    EXPECT_EQ(arrSizes[1], CSize(arrSizes[0].cy, arrSizes[0].cx));
    EXPECT_EQ(arrSizes[2], arrSizes[0]);
    EXPECT_EQ(Paper().arrSheets, (std::vector<CSize>{{595, 842}, {842, 595}, {595, 842}}));
    MainFrame()->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
}

} // namespace viewprinttest
