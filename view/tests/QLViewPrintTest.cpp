// The editing view's print preparation: the program's print dialog in the job, the paper each
// page takes, and whole jobs printed to the PDF printer and to a print server's destination.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/MyPrintDialog.h"
#include "graphics/FillEffect.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "platform/base/Memory.h"
#include "platform/base/String.h"
#include "platform/gdi/Printers.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/PrintDialogWindow.h"
#include "platform/ui/PrintInfo.h"
#include "view/tests/QLViewFixture.h"

namespace qlview_print_test {

using lumora::printers::FakeCupsServer;
using lumora::printers::PrinterInfo;
using lumora::printers::PrinterPaper;
using qlview_test::QLViewTest;

// These are the Windows dmPaperSize codes, which the tests compare with the device mode directly.
constexpr short kA4 = 9;
constexpr short kA3 = 8;
constexpr short kLetter = 1;

// Width and length are in tenths of a millimetre, so A4 is 2100 by 2970.
const PrinterPaper kPaperA4{kA4, u"A4", 2100, 2970};
const PrinterPaper kPaperA3{kA3, u"A3", 2970, 4200};
const PrinterPaper kPaperLetter{kLetter, u"Letter", 2159, 2794};

// An unset or an empty variable falls back to /tmp. The folder is not created here, so it has to
// exist.
std::string TestPath(const char* pszName)
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    return std::string(pszRoot != nullptr && *pszRoot != 0 ? pszRoot : "/tmp") + "/" + pszName;
}

// The shell's exit status is zero only when the tool is on the path. Tests that read a PDF back
// skip themselves otherwise.
bool HasPdfInfo() { return std::system("command -v pdfinfo >/dev/null 2>&1") == 0; }
bool HasPdfToPpm() { return std::system("command -v pdftoppm >/dev/null 2>&1") == 0; }

// The pixels of the PDF's first page, at a low resolution, that are not paper white.
int PdfFirstPageInk(const std::string& strPath)
{
    // At 20 dots per inch an A4 page is about 165 by 234 pixels, which is enough to tell a filled
    // page from an empty one.
    const std::string strCommand = "pdftoppm -r 20 -f 1 -l 1 '" + strPath + "' 2>/dev/null";
    FILE* pPipe = popen(strCommand.c_str(), "r");
    if (pPipe == nullptr)
        return -1;
    int nWidth = 0;
    int nHeight = 0;
    int nMax = 0;
    // Exactly one whitespace byte separates the header from the pixels. It is read with fgetc,
    // because whitespace in the scan format would also swallow leading pixel bytes that happen to
    // look like blanks. A missing or broken header gives -1, which fails any check for a minimum
    // of ink.
    if (std::fscanf(pPipe, "P6 %d %d %d", &nWidth, &nHeight, &nMax) != 3 || std::fgetc(pPipe) == EOF) {
        pclose(pPipe);
        return -1;
    }
    int nInk = 0;
    for (long i = 0; i < static_cast<long>(nWidth) * nHeight; ++i) {
        const int r = std::fgetc(pPipe);
        const int g = std::fgetc(pPipe);
        const int b = std::fgetc(pPipe);
        // Once the stream has ended, later reads give EOF too, so testing the last of the three
        // channels is enough to drop a cut-off pixel.
        if (b == EOF)
            break;
        // One channel below 200 is enough, so a saturated colour counts as ink as much as black
        // does.
        nInk += r < 200 || g < 200 || b < 200 ? 1 : 0;
    }
    pclose(pPipe);
    return nInk;
}

// pdfinfo's "W x H" of every page.
std::vector<std::string> PdfPageSizes(const std::string& strPath)
{
    std::vector<std::string> arrSizes;
    // The page range makes pdfinfo print one size line for each page, up to 99 pages. If the tool
    // fails or the file is missing, the list stays empty and the comparison in the test fails.
    const std::string strCommand = "pdfinfo -f 1 -l 99 '" + strPath + "' 2>/dev/null";
    FILE* pPipe = popen(strCommand.c_str(), "r");
    if (pPipe == nullptr)
        return arrSizes;
    char szLine[512];
    while (std::fgets(szLine, sizeof(szLine), pPipe) != nullptr) {
        const std::string strLine(szLine);
        const size_t nSize = strLine.find(" size: ");
        const size_t nPts = strLine.find(" pts");
        // Keeps lines such as "Page    1 size: 841.89 x 595.276 pts (A4)". The blank in "Page "
        // shuts out the "Pages:" total, and rotation lines have no size part.
        if (strLine.rfind("Page ", 0) != 0 || nSize == std::string::npos || nPts == std::string::npos)
            continue;
        // nSize is the blank before "size:", so adding 6 lands on the blank after the colon. Any
        // padding is skipped from there, and the text up to " pts" is kept.
        const size_t nStart = strLine.find_first_not_of(' ', nSize + 6);
        arrSizes.push_back(strLine.substr(nStart, nPts - nStart));
    }
    pclose(pPipe);
    return arrSizes;
}

// Runs each test against a fake print server that belongs to the fixture. The server is installed
// after the base set-up and taken out before the base tear-down, so the printing code holds no
// pointer to it once the fixture is gone.
class QLViewPrintTest : public QLViewTest {
protected:
    void SetUp() override
    {
        QLViewTest::SetUp();
        // The order matters to tests that pick a destination by index. None is marked as default,
        // so a direct job goes to the PDF printer until a test changes that.
        m_server.destinations = {PrinterInfo{u"A4A3", false, false, {kPaperA4, kPaperA3}},
                                 PrinterInfo{u"LetterFirst", false, false, {kPaperLetter, kPaperA4}},
                                 PrinterInfo{u"NoPapers", false, false, {}}};
        lumora::printers::SetFakeCupsServer(&m_server);
    }
    void TearDown() override
    {
        lumora::printers::SetFakeCupsServer(nullptr);
        QLViewTest::TearDown();
    }
    void MakeSlides(int nCount)
    {
        // Appends behind the last page until the count is reached. Pages that already exist are
        // kept, and a document with more than nCount stays as it is.
        while (Slides()->GetPageCount() < nCount)
            Slides()->InsertEmptyPage(Slides()->GetPageCount() - 1);
    }
    // A print dialog on the printer, on its first paper.
    static void UsePrinter(CPrintDialog& dlg, LPCWSTR pszPrinter)
    {
        // The dialog may already hold both blocks, so they are freed before their handles are
        // overwritten. Both are then rebuilt for the same printer, since paper choice reads the
        // two together.
        for (HGLOBAL* ph : {&dlg.m_pd.hDevMode, &dlg.m_pd.hDevNames})
            if (*ph != nullptr)
                ::GlobalFree(*ph);
        dlg.m_pd.hDevMode = lumora::printdlg::MakeDevMode(pszPrinter);
        dlg.m_pd.hDevNames = lumora::printdlg::MakeDevNames(pszPrinter);
    }
    // The answer waits in the host's queue for the next common dialog, so this must run before the
    // command that opens the file dialog.
    static void AnswerSave(const std::string& strPath)
    {
        CommonDialogAnswer answer;
        answer.nResult = IDOK;
        answer.arrStrings.push_back(Utf8ToUtf16(strPath));
        CHeadlessHost::Get().QueueCommonDialogAnswer(answer);
    }

    FakeCupsServer m_server;
};

TEST_F(QLViewPrintTest, EachPageTakesTheSmallestPaperThatHoldsIt)
{
    // Gives the page size that goes in and the device mode expected to come out. The expected
    // sides are those of the page, turned to portrait, and not those of the chosen sheet.
    struct PaperCase {
        LPCWSTR pszPrinter;
        int nWidth;   // tenths of a millimetre
        int nLength;
        short nPaper;
        short nOrientation;
        short nDevWidth;
        short nDevLength;
    };
    static const PaperCase kCases[] = {
        {u"A4A3", 2100, 2970, kA4, DMORIENT_PORTRAIT, 2100, 2970},
        {u"A4A3", 2200, 3000, kA3, DMORIENT_PORTRAIT, 2200, 3000},
        // Wider than long: landscape, the sides swapped before the search.
        {u"A4A3", 2540, 1905, kA4, DMORIENT_LANDSCAPE, 1905, 2540},
        // Larger than every paper: its own size.
        {u"A4A3", 5000, 6000, static_cast<short>(0xFFFF), DMORIENT_PORTRAIT, 5000, 6000},
        // Letter comes first and A4 is not smaller in both sides.
        {u"LetterFirst", 2540, 1905, kLetter, DMORIENT_LANDSCAPE, 1905, 2540},
    };
    for (const PaperCase& test : kCases) {
        SCOPED_TRACE(Utf16ToUtf8(test.pszPrinter) + " " + std::to_string(test.nWidth) + "x" + std::to_string(test.nLength));
        CPrintDialog dlg(FALSE);
        UsePrinter(dlg, test.pszPrinter);
        // The view takes hundredths of a tenth of a millimetre, so 2100 tenths are passed as
        // 210000. The device mode is read back in plain tenths.
        ASSERT_TRUE(m_pView->ChoosePaperForPage(test.nWidth * 100, test.nLength * 100, &dlg));
        // GetDevMode locks the global block, which is why each successful call here is paired with
        // a GlobalUnlock.
        const DEVMODEW* pMode = dlg.GetDevMode();
        ASSERT_NE(pMode, nullptr);
        EXPECT_EQ(pMode->dmPaperSize, test.nPaper);
        EXPECT_EQ(pMode->dmOrientation, test.nOrientation);
        EXPECT_EQ(pMode->dmPaperWidth, test.nDevWidth);
        EXPECT_EQ(pMode->dmPaperLength, test.nDevLength);
        ::GlobalUnlock(dlg.m_pd.hDevMode);
    }
}

TEST_F(QLViewPrintTest, APrinterWithoutPapersOrNamesLeavesTheDeviceModeAlone)
{
    CPrintDialog dlg(FALSE);
    UsePrinter(dlg, u"A4A3");
    ::GlobalFree(dlg.m_pd.hDevNames);
    // Only the names block is exchanged. The device mode still describes A4A3, so any change to it
    // would have to come from the paper search on a printer that lists no papers.
    dlg.m_pd.hDevNames = lumora::printdlg::MakeDevNames(u"NoPapers");
    ASSERT_NE(dlg.GetDevMode(), nullptr);
    ::GlobalUnlock(dlg.m_pd.hDevMode);
    // Copied by value, since a pointer into the block would show the same memory before and after
    // the call.
    const DEVMODEW before = *dlg.GetDevMode();
    ::GlobalUnlock(dlg.m_pd.hDevMode);
    // The page is wider than long, a shape that elsewhere turns the device mode to landscape, so
    // the orientation is a telling field to compare.
    EXPECT_FALSE(m_pView->ChoosePaperForPage(254000, 190500, &dlg));
    const DEVMODEW* pAfter = dlg.GetDevMode();
    EXPECT_EQ(pAfter->dmPaperSize, before.dmPaperSize);
    EXPECT_EQ(pAfter->dmOrientation, before.dmOrientation);
    ::GlobalUnlock(dlg.m_pd.hDevMode);
    EXPECT_FALSE(m_pView->ChoosePaperForPage(254000, 190500, nullptr));

    CString strDevice;
    CString strPort;
    // A null names handle is reported as failure. The same call succeeds below once the dialog
    // holds a names block.
    EXPECT_FALSE(CQLView::GetDeviceNames(nullptr, &strDevice, &strPort));
    UsePrinter(dlg, u"A4A3");
    ASSERT_TRUE(CQLView::GetDeviceNames(dlg.m_pd.hDevNames, &strDevice, &strPort));
    EXPECT_EQ(strDevice, CString(u"A4A3"));
}

TEST_F(QLViewPrintTest, PreparingAPreviewPutsTheBoundProgramDialogInTheJob)
{
    MakeSlides(3);
    Slides()->SetCurPageIndex(1);
    PRINTOPTIONS* pOptions = m_pDoc->GetDocData()->GetPrintOptions();
    // Set before the job is prepared, because the dialog takes its working options from the
    // document at that moment.
    pOptions->nSlidesPerPage = 9;
    CPrintInfo info;
    info.m_bPreview = TRUE;
    ASSERT_TRUE(m_pView->OnPreparePrinting(&info));
    // The cast shows that the job's dialog is now the program's own class and not the plain one.
    auto* pDialog = dynamic_cast<CMyPrintDialog*>(info.m_pPD);
    ASSERT_NE(pDialog, nullptr);
    EXPECT_EQ(pDialog->m_pd.Flags & kMyPrintDialogFlags, kMyPrintDialogFlags);
    EXPECT_EQ(pDialog->GetWorkingOptions().nSlidesPerPage, 9) << "bound to the document's settings";
    EXPECT_EQ(info.GetMinPage(), 1u);
    EXPECT_EQ(info.GetMaxPage(), 3u);
    // Page index 1 counts from zero while the job counts from one, so the second slide is page 2.
    EXPECT_EQ(info.m_nCurPage, 2u);
    // The text holds two forms split by a line feed, one for a single page and one for a range of
    // pages.
    EXPECT_EQ(info.m_strPageDesc, CString(u"第 %u 页 \n第 %u 页-第 %u 页 \n"));
    EXPECT_NE(pDialog->GetPrinterDC(), nullptr);
}

TEST_F(QLViewPrintTest, ThreeSlidesPrintToThePdfPrinterOnThePaperOfTheirContent)
{
    if (!HasPdfInfo())
        GTEST_SKIP() << "pdfinfo is not installed";
    // A4 is 595.276 by 841.89 points. Slides print one to a page whatever the handout setting
    // says, so three slides give three sheets. Handouts round up: three slides at six to a sheet
    // need one, at two to a sheet they need two.
    struct ContentCase {
        int nContent;
        int nSlidesPerPage;
        std::vector<std::string> arrSizes;
    };
    // Slides take A4 turned to landscape; a handout sheet of six is one portrait A4 page.
    static const ContentCase kCases[] = {
        {kPrintContentSlides, 6, std::vector<std::string>(3, "841.89 x 595.276")},
        {kPrintContentHandouts, 6, {"595.276 x 841.89"}},
        {kPrintContentHandouts, 2, std::vector<std::string>(2, "595.276 x 841.89")},
    };
    MakeSlides(3);
    for (const ContentCase& test : kCases) {
        SCOPED_TRACE(std::to_string(test.nContent) + "/" + std::to_string(test.nSlidesPerPage));
        m_pDoc->GetDocData()->SetPrintWhat(test.nContent);
        m_pDoc->GetDocData()->SetHandoutsPerPage(test.nSlidesPerPage);
        const std::string strPath = TestPath("qlview-print-slides.pdf");
        // Every case writes to the same path, so the old file is removed first and cannot pass for
        // the result of a job that wrote nothing.
        std::remove(strPath.c_str());
        AnswerSave(strPath);
        // The direct command opens no print dialog, so the queued answer goes to the file dialog.
        m_pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());
        EXPECT_EQ(PdfPageSizes(strPath), test.arrSizes);
    }
}

TEST_F(QLViewPrintTest, HandoutsPrintTheirSlidesAlsoWhenTheHandoutMasterHasNoPage)
{
    if (!HasPdfToPpm())
        GTEST_SKIP() << "pdftoppm is not installed";
    MakeSlides(3);
    SFillEffect fill;
    // Both gradient colours have a red value of 0, so every pixel between them is below the ink
    // limit of 200 and a slide's whole background counts.
    fill.dwKind = MakeGradientKind(kGradientHorizontal, 0, kGradientTwoColours);
    fill.crColor1 = RGB(0, 0, 160);
    fill.crColor2 = RGB(0, 120, 0);
    for (int i = 0; i < 3; ++i)
        Slides()->GetPage(i)->SetBackgroundFill(&fill);
    auto* pHandouts = dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kContainerHandoutMasters));
    ASSERT_NE(pHandouts, nullptr);
    // This is the condition under test: the slides must reach the sheet although no handout master
    // page exists to lay them out on.
    ASSERT_EQ(pHandouts->GetPageCount(), 0);
    m_pDoc->GetDocData()->SetPrintWhat(kPrintContentHandouts);
    m_pDoc->GetDocData()->SetHandoutsPerPage(6);
    const std::string strPath = TestPath("qlview-print-handouts.pdf");
    std::remove(strPath.c_str());
    AnswerSave(strPath);
    m_pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());
    // Three slides of a sixth of an A4 sheet each, less the cells' insets.
    EXPECT_GT(PdfFirstPageInk(strPath), 2000) << "the handout page shows its slides";
    std::remove(strPath.c_str());
}

TEST_F(QLViewPrintTest, AJobOnAServerDestinationArrivesAsOnePdfDocument)
{
    if (!HasPdfInfo())
        GTEST_SKIP() << "pdfinfo is not installed";
    // Marking the destination as default sends the direct job to the server, so no file name is
    // asked for and no answer is queued.
    m_server.destinations[0].bDefault = true;
    MakeSlides(3);
    m_pDoc->GetDocData()->SetPrintWhat(kPrintContentSlides);
    m_pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());
    // All three pages must arrive as one job, not as one job for each page.
    ASSERT_EQ(m_server.jobs.size(), 1u);
    EXPECT_EQ(m_server.jobs[0].strPrinter, u"A4A3");
    EXPECT_EQ(m_server.jobs[0].strMimeType, "application/pdf");
    const std::string strPath = TestPath("qlview-print-server.pdf");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before pdfinfo reads it.
    std::ofstream(strPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(m_server.jobs[0].bytes.data()),
               static_cast<std::streamsize>(m_server.jobs[0].bytes.size()));
    EXPECT_EQ(PdfPageSizes(strPath), std::vector<std::string>(3, "841.89 x 595.276"));
}

TEST_F(QLViewPrintTest, TheCurrentSlideRangePrintsTheViewsSlideAlone)
{
    if (!HasPdfInfo())
        GTEST_SKIP() << "pdfinfo is not installed";
    MakeSlides(3);
    Slides()->SetCurPageIndex(2);
    m_pDoc->GetDocData()->SetPrintWhat(kPrintContentSlides);
    const std::string strPath = TestPath("qlview-print-current.pdf");
    std::remove(strPath.c_str());
    CHeadlessHost& host = CHeadlessHost::Get();
    // The print dialog has to open for real here, because the choice of range is made by clicking
    // in it.
    host.SetShowsCommonDialogs(TRUE);
    auto click = [&host](UINT nID) {
        // The control is looked up when the step runs, not when it is queued, since the dialog
        // does not exist yet. The steps are queued before the command because SendMessage returns
        // only after the dialog has closed.
        host.QueueStep([&host, nID] { host.QueueClickCenter(::GetDlgItem(::GetActiveWindow(), static_cast<int>(nID))); });
    };
    click(kIdcCurrentSlide);
    // The file dialog after the print dialog takes this answer instead of opening.
    host.QueueStep([strPath] { AnswerSave(strPath); });
    click(IDOK);
    m_pView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    host.SetShowsCommonDialogs(FALSE);
    EXPECT_EQ(PdfPageSizes(strPath), std::vector<std::string>{"841.89 x 595.276"});
    // Choosing the current slide narrows the range only, so the kind of content stored in the
    // document stays as it was.
    EXPECT_EQ(m_pDoc->GetDocData()->GetPrintWhat(), kPrintContentSlides);
}

TEST_F(QLViewPrintTest, ThePageRangeTypedInTheDialogPrintsThoseHandoutPagesAlone)
{
    if (!HasPdfInfo())
        GTEST_SKIP() << "pdfinfo is not installed";
    // Twelve slides at two to a sheet make six handout pages, so the range from 2 to 3 is a true
    // part of the job.
    MakeSlides(12);
    // The document starts out on slides, so the portrait handout pages at the end can come only
    // from the choice made in the dialog.
    m_pDoc->GetDocData()->SetPrintWhat(kPrintContentSlides);
    m_pDoc->GetDocData()->SetHandoutsPerPage(2);
    const std::string strPath = TestPath("qlview-print-range.pdf");
    std::remove(strPath.c_str());
    CHeadlessHost& host = CHeadlessHost::Get();
    host.SetShowsCommonDialogs(TRUE);
    // The presenter types the range into "从" and "到" as a person does: click, select, type.
    auto typeInto = [&host](UINT nID, LPCWSTR pszText) {
        host.QueueStep([&host, nID] { host.QueueClickCenter(::GetDlgItem(::GetActiveWindow(), static_cast<int>(nID))); });
        // Selecting and typing form a step of their own, so the click has already moved the focus
        // to the field. Selecting from 0 to -1 covers the whole text, and the typed digits replace
        // it. The text pointer is kept until the step runs, which suits the string literals passed
        // here.
        host.QueueStep([&host, pszText] {
            ::SendMessageW(::GetFocus(), EM_SETSEL, 0, -1);
            host.QueueText(pszText);
        });
    };
    // Handouts are chosen in the dialog, as a teacher does before typing the range.
    host.QueueStep([] {
        const HWND hDlg = ::GetActiveWindow();
        // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE that a person's choice
        // would cause is sent by hand. Without it the dialog would not learn of the change.
        const HWND hContent = ::GetDlgItem(hDlg, static_cast<int>(kIdcPrintContent));
        ::SendMessageW(hContent, CB_SETCURSEL, kPrintContentHandouts, 0);
        ::SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(kIdcPrintContent, CBN_SELCHANGE), reinterpret_cast<LPARAM>(hContent));
    });
    typeInto(lumora::printdlg::kIdFromPage, u"2");
    typeInto(lumora::printdlg::kIdToPage, u"3");
    // Queued just before the click on OK, so that the file dialog takes the answer and the print
    // dialog does not.
    host.QueueStep([strPath] { AnswerSave(strPath); });
    host.QueueStep([&host] { host.QueueClickCenter(::GetDlgItem(::GetActiveWindow(), IDOK)); });
    m_pView->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    host.SetShowsCommonDialogs(FALSE);
    EXPECT_TRUE(host.GetMessageBoxes().empty());
    EXPECT_EQ(PdfPageSizes(strPath), std::vector<std::string>(2, "595.276 x 841.89")) << "handout pages 2 and 3";
}

} // namespace qlview_print_test
