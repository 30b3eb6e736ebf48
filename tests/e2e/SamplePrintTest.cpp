// The sample deck printed to the PDF printer as a user prints it: with the print settings a
// document starts with, the handout pages show the slides; printed as notes pages, each page
// shows its slide's picture above the notes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "platform/base/String.h"
#include "platform/gdi/PrintJob.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/WinMessages.h"
#include "program/HeadlessRender.h"
#include "samples/SampleDeck.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eBoardSlide.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "view/QLView.h"

namespace sample_print_test {

// A pixel is ink when a channel is this far below paper white.
constexpr int kInkLevel = 200;

bool HasPdfToPpm() { return std::system("command -v pdftoppm >/dev/null 2>&1") == 0; }

bool IsInk(DWORD dwPixel)
{
    for (int nShift : {0, 8, 16})
        if (static_cast<int>((dwPixel >> nShift) & 0xFF) < kInkLevel)
            return true;
    return false;
}

// The ink pixels of the picture's rows [nTop, nBottom), from column nLeft on.
int InkBetween(const CImageData& image, int nTop, int nBottom, int nLeft = 0)
{
    int nInk = 0;
    for (int y = std::max(nTop, 0); y < std::min(nBottom, image.m_nHeight); ++y)
        for (int x = std::max(nLeft, 0); x < image.m_nWidth; ++x)
            nInk += IsInk(image.GetPixel(x, y)) ? 1 : 0;
    return nInk;
}

// The comparison of a printed slide with its render: the printer's sheets are made at this
// resolution and poppler reads them back at it, so that a page pixel is a sheet pixel.
constexpr int kComparedDpi = 60;
constexpr int kComparedMargin = 10;   // the printer's unprintable margin, in those pixels
constexpr double kPointsPerInch = 72.0;
constexpr double kA4ShortInches = 210.0 / 25.4;
constexpr double kA4LongInches = 297.0 / 25.4;
// Channels nearer than this count as equal (cairo's smoothing, poppler's image filter).
constexpr int kEqualChannels = 64;
// The share of a frame's pixels that may differ, in per mille.
constexpr int kMostDifferingPerMille = 50;
// How far from a render's pixel the page may show its colour.
constexpr int kNearPixels = 1;

// Whether the page has a pixel equal to the colour at (px, py) or next to it: the print and
// the render may place an edge half a pixel apart, and poppler's image filter softens it.
bool PageHasNear(const CImageData& page, int px, int py, DWORD dwColour)
{
    for (int dy = -kNearPixels; dy <= kNearPixels; ++dy)
        for (int dx = -kNearPixels; dx <= kNearPixels; ++dx) {
            const int x = px + dx;
            const int y = py + dy;
            if (x >= 0 && y >= 0 && x < page.m_nWidth && y < page.m_nHeight &&
                e2e::ChannelDistance(page.GetPixel(x, y), dwColour) <= kEqualChannels)
                return true;
        }
    return false;
}

// The pixels of the render that the page does not show where the render stands at ptAt.
int CountDiffering(const CImageData& page, const CImageData& render, POINT ptAt)
{
    int nDiffering = 0;
    for (int y = 0; y < render.m_nHeight; ++y)
        for (int x = 0; x < render.m_nWidth; ++x)
            nDiffering += PageHasNear(page, ptAt.x + x, ptAt.y + y, render.GetPixel(x, y)) ? 0 : 1;
    return nDiffering;
}

class SamplePrint : public e2e::RenderAppTest {
protected:
    // The document printed with its own print settings to a PDF file, whose pages come back as
    // pictures, in order.
    std::vector<CImageData> PrintToPictures(CQLDoc& doc, const char* pszName)
    {
        CQLView* pView = e2e::EditingViewOf(doc);
        if (pView == nullptr)
            return {};
        const std::string strPdf = DocPath(pszName) + std::string(".pdf");
        CommonDialogAnswer answer;
        answer.nResult = IDOK;
        answer.arrStrings.push_back(Utf8ToUtf16(strPdf));
        CHeadlessHost::Get().QueueCommonDialogAnswer(answer);
        pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        const std::string strFolder = OutFolder() + "/" + pszName;
        const std::string strCommand = "mkdir -p '" + strFolder + "' && pdftoppm " + ScaleFor(strPdf) + " -png '" +
                                       strPdf + "' '" + strFolder + "/page'";
        if (std::system(strCommand.c_str()) != 0)
            return {};
        std::vector<std::string> arrNames = e2e::FolderEntries(strFolder);
        std::sort(arrNames.begin(), arrNames.end());
        std::vector<CImageData> arrPages;
        for (const std::string& strName : arrNames)
            arrPages.push_back(e2e::ReadPicture(strFolder + "/" + strName));
        return arrPages;
    }

    // Each frame of the printed page against the render of its slide at the frame's size: the
    // share of differing pixels at the best of the small shifts, in per mille.
    void ExpectFramesEqualRenders(CQLDoc& doc, CRichTextObj& printed, int nPage, const CImageData& page)
    {
        const RECT rcPrintable = {0, 0, page.m_nWidth - 2 * kComparedMargin, page.m_nHeight - 2 * kComparedMargin};
        const std::vector<CRichTextObj::SPrintedSlide> arrFrames = printed.GetPrintedSlideFrames(rcPrintable, nPage);
        ASSERT_FALSE(arrFrames.empty()) << "the page shows a slide";
        for (const CRichTextObj::SPrintedSlide& slide : arrFrames) {
            SCOPED_TRACE("slide " + std::to_string(slide.nSlide + 1));
            const CRect rcFrame(slide.rcFrame);
            CImageData render;
            ASSERT_TRUE(DrawRenderPage(doc, RenderPage{kPageKindSlides, slide.nSlide}, rcFrame.Width(), rcFrame.Height(),
                                       render));
            const int nDiffering =
                CountDiffering(page, render, POINT{kComparedMargin + rcFrame.left, kComparedMargin + rcFrame.top});
            EXPECT_LE(nDiffering * 1000, kMostDifferingPerMille * render.m_nWidth * render.m_nHeight)
                << nDiffering << " of " << render.m_nWidth * render.m_nHeight << " pixels differ";
        }
    }

    // How poppler sizes the pages it reads back: at the comparison's resolution, the first
    // page's sheet in whole printer pixels, so that poppler gives back the sheet's own pixels.
    std::string ScaleFor(const std::string& strPdf) const
    {
        if (m_nDpi == 0)
            return "-r 24";
        double dWidth = 0;
        double dHeight = 0;
        const std::string strCommand = "pdfinfo '" + strPdf + "' 2>/dev/null";
        if (FILE* pPipe = popen(strCommand.c_str(), "r")) {
            char szLine[512];
            while (std::fgets(szLine, sizeof(szLine), pPipe) != nullptr)
                if (std::sscanf(szLine, "Page size: %lf x %lf", &dWidth, &dHeight) == 2)
                    break;
            pclose(pPipe);
        }
        return "-scale-to-x " + std::to_string(std::lround(dWidth * m_nDpi / kPointsPerInch)) + " -scale-to-y " +
               std::to_string(std::lround(dHeight * m_nDpi / kPointsPerInch));
    }

    // 0 reads the pages back at a low resolution of poppler's own.
    int m_nDpi = 0;
};

TEST_F(SamplePrint, EverySlidePrintedShowsWhatItsRenderShows)
{
    if (!HasPdfToPpm())
        GTEST_SKIP() << "pdftoppm is not installed";
    const PrinterMetrics metricsBefore = CurrentPrinterMetrics();
    // Each page takes the paper its page set-up asks for, at this resolution and margin.
    SetPrinterMetrics(static_cast<int>(std::lround(kA4ShortInches * kComparedDpi)),
                      static_cast<int>(std::lround(kA4LongInches * kComparedDpi)), kComparedMargin, kComparedMargin,
                      kComparedDpi);
    m_nDpi = kComparedDpi;
    const std::string strDeck = DocPath("Lesson.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    struct PrintCase {
        const char* pszName;
        int nContent;
        int nPerPage;
        int nKind;   // the container whose pages are printed
    };
    static const PrintCase kCases[] = {
        {"slides", kPrintContentSlides, 6, kPageKindSlides},
        {"handouts-2", kPrintContentHandouts, 2, kPageKindHandoutMasters},
        {"handouts-3", kPrintContentHandouts, 3, kPageKindHandoutMasters},
        {"handouts-6", kPrintContentHandouts, 6, kPageKindHandoutMasters},
        {"notes", kPrintContentNotes, 6, kPageKindNotesPages},
    };
    for (const PrintCase& test : kCases) {
        SCOPED_TRACE(test.pszName);
        pDoc->GetDocData()->SetPrintWhat(test.nContent);
        pDoc->GetDocData()->SetHandoutsPerPage(test.nPerPage);
        const std::vector<CImageData> arrPages = PrintToPictures(*pDoc, test.pszName);
        auto* pPrinted = dynamic_cast<CRichTextObj*>(pDoc->GetPageContainer(test.nKind));
        ASSERT_NE(pPrinted, nullptr);
        const int nSheets = test.nContent == kPrintContentHandouts
                                ? (kSampleSlideCount + test.nPerPage - 1) / test.nPerPage
                                : kSampleSlideCount;
        ASSERT_EQ(static_cast<int>(arrPages.size()), nSheets);
        for (int i = 0; i < nSheets; ++i) {
            SCOPED_TRACE("page " + std::to_string(i + 1));
            ExpectFramesEqualRenders(*pDoc, *pPrinted, i, arrPages[static_cast<size_t>(i)]);
        }
    }
    CurrentPrinterMetrics() = metricsBefore;
}

TEST_F(SamplePrint, TheDefaultPrintShowsTheSlidesAndNotesPagesShowTheirSlidesPicture)
{
    if (!HasPdfToPpm())
        GTEST_SKIP() << "pdftoppm is not installed";
    const std::string strDeck = DocPath("Lesson.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->GetDocData()->GetPrintWhat(), kPrintContentHandouts) << "handouts are what a document prints first";

    const std::vector<CImageData> arrHandouts = PrintToPictures(*pDoc, "handouts");
    ASSERT_FALSE(arrHandouts.empty());
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());
    for (size_t i = 0; i < arrHandouts.size(); ++i) {
        SCOPED_TRACE("handout page " + std::to_string(i + 1));
        const CImageData& page = arrHandouts[i];
        ASSERT_FALSE(page.IsEmpty());
        // A full page of the deck's coloured slides is mostly ink; the last page may hold one
        // white slide, which still shows its frame and text.
        const int nInk = InkBetween(page, 0, page.m_nHeight);
        if (i == 0)
            EXPECT_GT(nInk, page.m_nWidth * page.m_nHeight / 10) << "the slides show";
        else
            EXPECT_GT(nInk, page.m_nWidth / 4) << "the slides show";
    }

    pDoc->GetDocData()->SetPrintWhat(kPrintContentNotes);
    const std::vector<CImageData> arrNotes = PrintToPictures(*pDoc, "notes");
    ASSERT_EQ(arrNotes.size(), static_cast<size_t>(kSampleSlideCount));
    for (size_t i = 0; i < arrNotes.size(); ++i) {
        SCOPED_TRACE("notes page " + std::to_string(i + 1));
        const CImageData& page = arrNotes[i];
        ASSERT_FALSE(page.IsEmpty());
        const int nHalf = page.m_nHeight / 2;
        // Even a white slide shows its frame and its text.
        EXPECT_GT(InkBetween(page, 0, nHalf), page.m_nWidth / 2) << "the slide's picture above";
        EXPECT_GT(InkBetween(page, nHalf, page.m_nHeight * 4 / 5), 0) << "the notes below";
        EXPECT_GT(InkBetween(page, page.m_nHeight * 4 / 5, page.m_nHeight, page.m_nWidth * 4 / 5), 0)
            << "the page number at the bottom right";
    }
}

} // namespace sample_print_test
