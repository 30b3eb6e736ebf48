// The sample deck printed to the PDF printer as a user prints it: with the print settings a
// document starts with, the handout pages show the slides; printed as notes pages, each page
// shows its slide's picture above the notes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "platform/base/String.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/WinMessages.h"
#include "program/HeadlessRender.h"
#include "samples/SampleDeck.h"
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
        const std::string strCommand = "mkdir -p '" + strFolder + "' && pdftoppm -r 24 -png '" + strPdf + "' '" +
                                       strFolder + "/page'";
        if (std::system(strCommand.c_str()) != 0)
            return {};
        std::vector<std::string> arrNames = e2e::FolderEntries(strFolder);
        std::sort(arrNames.begin(), arrNames.end());
        std::vector<CImageData> arrPages;
        for (const std::string& strName : arrNames)
            arrPages.push_back(e2e::ReadPicture(strFolder + "/" + strName));
        return arrPages;
    }
};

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
