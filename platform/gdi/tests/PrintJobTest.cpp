/*
 * Prints short documents through a printer CDC and checks the outcome from outside: device
 * capabilities, the PDF on disk, or the jobs a fake CUPS server collected. Control runs from a
 * DEVMODEW through CreateDC or ResetDC, then StartDoc, pages and EndDoc; pdfinfo then reads back
 * each page's sheet size. The fake server and the printer metrics are state shared by the whole
 * process, so scope objects install them before the DC is created and restore them when the test
 * ends. Page size checks are skipped on machines without pdfinfo, while the checks on capabilities
 * and queued jobs need no outside tool.
 */
#include "platform/gdi/PrintJob.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Printers.h"

using lumora::printers::FakeCupsServer;
using lumora::printers::PrinterInfo;

namespace printjobtest {

// Names are fixed and not made unique, so a file left by an earlier run can still be there; a test
// that must prove a file was written removes it first.
std::string TempPath(const char* pszName)
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    return std::string(pszRoot ? pszRoot : "/tmp") + "/" + pszName;
}

bool HasPdfInfo()
{
    // The shell's command -v exits with 0 only when the tool is on the PATH; its output is thrown
    // away to keep the test log readable.
    return std::system("command -v pdfinfo >/dev/null 2>&1") == 0;
}

// "Page    N size: W x H pts" lines of pdfinfo for pages 1 to nPages, as "W x H".
std::vector<std::string> PageSizes(const std::string& strPath, int nPages)
{
    // An empty list is the answer when the pipe can't be opened or no line matches, which makes
    // the callers' comparisons fail.
    std::vector<std::string> sizes;
    // The quotes keep a path with spaces in one argument. Without the page range pdfinfo would
    // report the first page only.
    const std::string strCommand = "pdfinfo -f 1 -l " + std::to_string(nPages) + " '" + strPath + "' 2>/dev/null";
    FILE* pPipe = popen(strCommand.c_str(), "r");
    if (!pPipe)
        return sizes;
    char szLine[512];
    while (std::fgets(szLine, sizeof(szLine), pPipe)) {
        const std::string strLine(szLine);
        const size_t nSize = strLine.find(" size: ");
        const size_t nPts = strLine.find(" pts");
        // rfind with position 0 is a prefix test. Other lines of the output lack one of the three
        // marks and are passed over.
        if (strLine.rfind("Page ", 0) != 0 || nSize == std::string::npos || nPts == std::string::npos)
            continue;
        // " size: " has seven characters, so nSize + 6 is its last blank, and the search skips
        // that and further padding. "Page    1 size: 595.276 x 841.89 pts (A4)" gives "595.276 x
        // 841.89"; the paper name after " pts" is cut off.
        const size_t nStart = strLine.find_first_not_of(' ', nSize + 6);
        sizes.push_back(strLine.substr(nStart, nPts - nStart));
    }
    pclose(pPipe);
    return sizes;
}

void WriteFile(const std::string& strPath, const std::vector<unsigned char>& bytes)
{
    // Binary mode keeps the PDF bytes unchanged. The stream closes when the function returns, so
    // the data is on disk before pdfinfo opens the file.
    std::ofstream out(strPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

DEVMODEW ModeOf(short nPaper, short nOrientation)
{
    // Width, length and copies start at zero; a test that wants a custom sheet or several copies
    // fills them in afterwards.
    DEVMODEW mode{};
    mode.dmSize = sizeof(DEVMODEW);
    mode.dmFields = DM_PAPERSIZE | DM_ORIENTATION;
    mode.dmPaperSize = nPaper;
    mode.dmOrientation = nOrientation;
    return mode;
}

// Prints nPages pages on dc, each with a rectangle; before page i the DC takes modes[i] when
// there is one.
bool PrintPages(CDC& dc, const DOCINFOW& di, const std::vector<const DEVMODEW*>& modes)
{
    // Zero and the negative SP_ERROR both count as failure here and in the calls below. The first
    // failing call ends the function, without a call to EndDoc.
    if (dc.StartDoc(&di) <= 0)
        return false;
    for (const DEVMODEW* pMode : modes) {
        // The reset comes before StartPage because a mode set while a page is open would count for
        // the following page only. A null entry keeps the mode already in force, so {nullptr,
        // &landscape} gives one page in the DC's own mode and then a turned one.
        if (pMode && !dc.ResetDC(pMode))
            return false;
        if (dc.StartPage() <= 0)
            return false;
        dc.Rectangle(10, 10, 200, 200);
        if (dc.EndPage() <= 0)
            return false;
    }
    return dc.EndDoc() > 0;
}

// Installs a fake print server for as long as the object lives. The printer code is handed the
// address of m_server, so the object must outlive each print call of its test.
class QueueServerScope {
public:
    explicit QueueServerScope(std::vector<PrinterInfo> destinations)
    {
        m_server.destinations = std::move(destinations);
        lumora::printers::SetFakeCupsServer(&m_server);
    }
    // Takes the pointer back before m_server dies, so a later test can't reach a dead object.
    ~QueueServerScope() { lumora::printers::SetFakeCupsServer(nullptr); }
    // A copy's destructor would uninstall the server while the original is still in use.
    QueueServerScope(const QueueServerScope&) = delete;
    QueueServerScope& operator=(const QueueServerScope&) = delete;
    // Returned by reference so that a test can read the collected jobs and also change the
    // destinations in the middle of a job.
    FakeCupsServer& Server() { return m_server; }

private:
    FakeCupsServer m_server;
};

// Pages at 72 dpi write quickly; the sheet in points does not depend on the resolution.
class LowResolution {
public:
    // A4 in pixels at 72 dpi: 2100 * 72 / 254 is about 595 and 2970 * 72 / 254 about 842. The
    // margin of 12 is 50 pixels scaled from 300 dpi.
    LowResolution() { SetPrinterMetrics(595, 842, 12, 12, 72); }
    // Puts back the 300 dpi values which the tests without this object expect, whatever order the
    // tests run in.
    ~LowResolution() { SetPrinterMetrics(2480, 3508, 50, 50, 300); }
    LowResolution(const LowResolution&) = delete;
    LowResolution& operator=(const LowResolution&) = delete;
};

// Paper sizes are in tenths of a millimetre, short side first: 2100 by 2970 is 210 by 297 mm. It
// is marked as the default destination and not as the PDF printer.
const PrinterInfo kOffice{u"Office", true, false, {{DMPAPER_A4, u"A4", 2100, 2970}, {DMPAPER_A3, u"A3", 2970, 4200}}};

} // namespace printjobtest

using namespace printjobtest;

// The expected pixels follow from tenths of a millimetre: 2970 * 300 / 254 = 3507.9, rounded to
// 3508, and 2100 * 300 / 254 = 2480.3, rounded to 2480. Landscape swaps the two.
TEST(PrintJob, APrinterDCAnswersThePaperAndOrientationOfItsDeviceMode)
{
    const DEVMODEW landscape = ModeOf(DMPAPER_A4, DMORIENT_LANDSCAPE);
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(u"winspool", u"Lumora Printer", nullptr, &landscape));
    // A4 turned at 300 dpi, 50-pixel margins.
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 3508);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALHEIGHT), 2480);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 50);
    // The printable area is the sheet less a margin on both sides: 3508 - 2 * 50 = 3408 and 2480 -
    // 2 * 50 = 2380.
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 3408);
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 2380);
    // HORZSIZE is the printable width in millimetres and not the 297 mm of the sheet: 3408 * 25.4
    // / 300 = 288.5, rounded to 289.
    EXPECT_EQ(dc.GetDeviceCaps(HORZSIZE), 289);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 300);
    // Between pages ResetDC takes effect at once.
    const DEVMODEW a3 = ModeOf(DMPAPER_A3, DMORIENT_PORTRAIT);
    ASSERT_TRUE(dc.ResetDC(&a3));
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 3508);
    // A3 is 4200 tenths long, and 4200 * 300 / 254 = 4960.6 rounds to 4961.
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALHEIGHT), 4961);
    // A DC that is not a printer's, or no device mode, is refused.
    HDC hScreen = ::CreateDC(u"DISPLAY", nullptr, nullptr, nullptr);
    EXPECT_EQ(::ResetDC(hScreen, &a3), nullptr);
    EXPECT_EQ(::ResetDC(dc.m_hDC, nullptr), nullptr);
    ::DeleteDC(hScreen);
}

TEST(PrintJob, ASheetTooLargeForAPageBufferIsDrawnAtALowerResolution)
{
    DEVMODEW huge = ModeOf(DMPAPER_CUSTOM, DMORIENT_PORTRAIT);
    // 32000 still fits the short members of DEVMODEW. At 300 dpi each side would be about 37795
    // pixels, over 1.4 thousand million in all.
    huge.dmPaperWidth = huge.dmPaperLength = 32000;  // 3.2 m square
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(u"winspool", u"Lumora Printer", nullptr, &huge));
    const int nDpi = dc.GetDeviceCaps(LOGPIXELSX);
    EXPECT_LT(nDpi, 300);
    EXPECT_GE(nDpi, 36);
    // The area may not exceed 64 Mi pixels, a square of 8192 by 8192, which for this sheet means
    // about 65 dpi.
    const double dPixels = double(dc.GetDeviceCaps(PHYSICALWIDTH)) * dc.GetDeviceCaps(PHYSICALHEIGHT);
    EXPECT_LE(dPixels, 64.0 * 1024 * 1024);
    // The integer division cuts the fraction off while the DC may round, hence the tolerance of
    // one pixel.
    EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALWIDTH), 32000 * nDpi / 254, 1);
    const DEVMODEW a4 = ModeOf(DMPAPER_A4, DMORIENT_PORTRAIT);
    // The lower resolution belongs to the large sheet and not to the DC, so a normal sheet brings
    // 300 dpi back.
    ASSERT_TRUE(dc.ResetDC(&a4));
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 2480);
}

TEST(PrintJob, EachPageTakesThePaperItsDeviceModeGave)
{
    const LowResolution resolution;
    if (!HasPdfInfo())
        GTEST_SKIP() << "pdfinfo is not installed";
    const std::string strPath = TempPath("mixed-pages.pdf");
    // Without this a PDF from an earlier run could pass the check below.
    std::remove(strPath.c_str());
    const DEVMODEW portrait = ModeOf(DMPAPER_A4, DMORIENT_PORTRAIT);
    const DEVMODEW landscape = ModeOf(DMPAPER_A4, DMORIENT_LANDSCAPE);
    const DEVMODEW letter = ModeOf(DMPAPER_LETTER, DMORIENT_PORTRAIT);
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(u"winspool", u"Lumora Printer", nullptr, &portrait));
    // Widening char by char is right for ASCII paths. The string has to outlive di, which only
    // points into it.
    const std::u16string strOutput(strPath.begin(), strPath.end());
    const DOCINFOW di{sizeof(DOCINFOW), u"Mixed", strOutput.c_str(), nullptr, 0};
    ASSERT_TRUE(PrintPages(dc, di, {nullptr, &landscape, &letter}));
    // One point is 1/72 inch: 210 mm / 25.4 * 72 = 595.276, and Letter is 8.5 * 72 = 612 by 11 *
    // 72 = 792. The decimals show that the sheet isn't taken from the rounded 595 pixels.
    EXPECT_EQ(PageSizes(strPath, 3), (std::vector<std::string>{"595.276 x 841.89", "841.89 x 595.276", "612 x 792"}));
}

TEST(PrintJob, AResetWhileAPageIsOpenWaitsForTheNextPage)
{
    const LowResolution resolution;
    if (!HasPdfInfo())
        GTEST_SKIP() << "pdfinfo is not installed";
    const std::string strPath = TempPath("reset-in-page.pdf");
    const DEVMODEW portrait = ModeOf(DMPAPER_A4, DMORIENT_PORTRAIT);
    const DEVMODEW landscape = ModeOf(DMPAPER_A4, DMORIENT_LANDSCAPE);
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(u"winspool", u"Lumora Printer", nullptr, &portrait));
    const std::u16string strOutput(strPath.begin(), strPath.end());
    const DOCINFOW di{sizeof(DOCINFOW), u"Reset", strOutput.c_str(), nullptr, 0};
    ASSERT_GT(dc.StartDoc(&di), 0);
    ASSERT_GT(dc.StartPage(), 0);
    // The call succeeds although its effect is put off until EndPage.
    ASSERT_TRUE(dc.ResetDC(&landscape));
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 595);  // the open page keeps its sheet
    ASSERT_GT(dc.EndPage(), 0);
    // The waiting mode is applied as the page ends, so the new size can be read before the next
    // StartPage.
    EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 842);
    ASSERT_GT(dc.StartPage(), 0);
    ASSERT_GT(dc.EndPage(), 0);
    ASSERT_GT(dc.EndDoc(), 0);
    EXPECT_EQ(PageSizes(strPath, 2), (std::vector<std::string>{"595.276 x 841.89", "841.89 x 595.276"}));
}

TEST(PrintJob, AJobOnADestinationReachesItsQueueAsOnePdfDocument)
{
    const LowResolution resolution;
    QueueServerScope scope({kOffice});
    DEVMODEW landscape = ModeOf(DMPAPER_A4, DMORIENT_LANDSCAPE);
    // Copies count as set only with their flag, which ModeOf leaves out.
    landscape.dmFields |= DM_COPIES;
    landscape.dmCopies = 2;
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(u"winspool", u"Office", nullptr, &landscape));
    // With no output name the job goes to the printer's queue.
    const DOCINFOW di{sizeof(DOCINFOW), u"幻灯片", nullptr, nullptr, 0};
    ASSERT_TRUE(PrintPages(dc, di, {nullptr, nullptr, nullptr}));
    // Three pages must arrive as a single job, handed over whole.
    ASSERT_EQ(scope.Server().jobs.size(), 1u);
    const auto& job = scope.Server().jobs[0];
    EXPECT_EQ(job.strPrinter, u"Office");
    EXPECT_EQ(job.strMimeType, "application/pdf");
    // The UTF-16 document name reaches the server as UTF-8.
    EXPECT_EQ(job.strTitle, "幻灯片");
    EXPECT_EQ(job.nCopies, 2);
    // Guards the four-byte read below against a short document.
    ASSERT_GT(job.bytes.size(), 4u);
    EXPECT_EQ(std::string(job.bytes.begin(), job.bytes.begin() + 4), "%PDF");
    // Placed after the queue checks, so that those run on machines without pdfinfo too.
    if (!HasPdfInfo())
        GTEST_SKIP() << "pdfinfo is not installed";
    const std::string strPath = TempPath("queued.pdf");
    WriteFile(strPath, job.bytes);
    EXPECT_EQ(PageSizes(strPath, 3), std::vector<std::string>(3, "841.89 x 595.276"));
}

TEST(PrintJob, AJobTheQueueRefusesFailsAndAFileJobNeverReachesTheQueue)
{
    const LowResolution resolution;
    QueueServerScope scope({kOffice});
    CDC dc;
    ASSERT_TRUE(dc.CreateDC(u"winspool", u"Office", nullptr, nullptr));
    const DOCINFOW di{sizeof(DOCINFOW), u"Doc", nullptr, nullptr, 0};
    ASSERT_GT(dc.StartDoc(&di), 0);
    ASSERT_GT(dc.StartPage(), 0);
    ASSERT_GT(dc.EndPage(), 0);
    // The pages are complete by now. The queue is first needed in EndDoc, so that is where the
    // loss must show.
    scope.Server().destinations.clear();  // the destination went away meanwhile
    EXPECT_EQ(dc.EndDoc(), SP_ERROR);
    EXPECT_TRUE(scope.Server().jobs.empty());

    // Printing to a file writes the file instead.
    scope.Server().destinations = {kOffice};
    const std::string strPath = TempPath("to-file.pdf");
    std::remove(strPath.c_str());
    const std::u16string strOutput(strPath.begin(), strPath.end());
    const DOCINFOW diFile{sizeof(DOCINFOW), u"Doc", strOutput.c_str(), nullptr, 0};
    // The same DC prints again, so the failed EndDoc must have closed its job; otherwise this
    // StartDoc would be refused.
    ASSERT_TRUE(PrintPages(dc, diFile, {nullptr}));
    EXPECT_TRUE(scope.Server().jobs.empty());
    std::ifstream in(strPath, std::ios::binary);
    // A missing file reads as an empty string, for which rfind gives npos and the check fails.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}).rfind("%PDF", 0), 0u);
}
