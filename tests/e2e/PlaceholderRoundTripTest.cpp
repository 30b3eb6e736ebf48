// Placeholders of every kind, filled with text on a slide, saved and opened
// again: each text sits where it sat, and the slide renders to the same PNG bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "platform/base/String.h"
#include "platform/ui/DocTemplate.h"
#include "program/RenderApp.h"
#include "samples/SampleDeck.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "text/PlaceholderKinds.h"
#include "text/TextEditObj.h"
#include "text/XTextRectObj.h"

namespace placeholder_round_trip_test {

// Records what slides look like in a live document, saves and closes it, then opens the saved deck
// and compares. One test fills an added page with a frame for each layout and compares text
// rectangles as well as pictures; the other builds the whole sample lesson and compares pictures
// only. Rectangles and PNG bytes are held in vectors of the test's own, because they must outlive
// the document that is closed before the reopened one is read. When pictures differ, both are
// written to the test's folder to be looked at.
constexpr int kWidth = 480;
constexpr int kHeight = 360;

// Kind and place in 1/10000 of the page; each frame is taller than its one row of text.
const PLACEHOLDERLAYOUT kLayouts[] = {
    {kPlaceholderKindTitle, 500, 200, 9500, 900},
    {kPlaceholderKindBody, 500, 1000, 6000, 4500},    {kPlaceholderKindSubtitle, 6200, 1000, 9500, 4500},
    {kPlaceholderKindDate, 500, 5000, 3000, 7000},    {kPlaceholderKindFooter, 3500, 5000, 6500, 7000},
    {kPlaceholderKindNumber, 7000, 5000, 9500, 7000},
};

// The helpers take the document as an argument and keep nothing, since each test applies them
// first to the document it built and then to the reopened one.
class PlaceholderRoundTrip : public e2e::RenderAppTest {
protected:
    // Both sides of a comparison go through here and so share one picture size; a different size
    // would change the PNG bytes even for an equal slide.
    static std::vector<BYTE> RenderSlide(CQLDoc& doc, int nPage) { return e2e::RenderSlidePng(doc, nPage, kWidth, kHeight); }
    // The inner texts' rectangles of the page's slide-layer frames, in page order.
    static std::vector<RECT> TextRects(CQLDoc& doc, int nPage)
    {
        std::vector<RECT> arrRects;
        auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
        // If the slide container is missing the loop never runs and the result is empty, which the
        // size checks in the test then report.
        for (int i = 0; pSlides != nullptr && i < pSlides->GetPage(nPage)->GetObjectCount(); ++i) {
            auto* pFrame = dynamic_cast<CXTextRectObj*>(pSlides->GetObjectAt(nPage, i));
            // Other objects, and frames without an inner text, are left out. An index in the
            // result therefore matches a row of kLayouts only when the page holds just the frames
            // made from them.
            if (pFrame != nullptr && pFrame->GetInnerText() != nullptr)
                arrRects.push_back(pFrame->GetInnerText()->GetBoundsRect());
        }
        return arrRects;
    }
};

TEST_F(PlaceholderRoundTrip, EveryKindReloadsWhereItWasSaved)
{
    const std::string strDeck = DocPath("Lesson.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    auto* pSlides = dynamic_cast<CRichTextObj*>(pDoc->GetPageContainer(kPageKindSlides));
    ASSERT_NE(pSlides, nullptr);
    // A page with nothing on it keeps the sample's own frames out of TextRects. The returned index
    // is kept, as the same number finds the page in the reopened deck.
    const int nPage = pSlides->InsertEmptyPage(pSlides->GetPageCount() - 1);
    ASSERT_GE(nPage, 0);
    for (const PLACEHOLDERLAYOUT& layout : kLayouts) {
        SCOPED_TRACE(layout.nKind);
        CXTextRectObj* pFrame = CXTextRectObj::CreatePlaceholderFrame(layout, pSlides, nPage);
        ASSERT_NE(pFrame, nullptr);
        ASSERT_TRUE(pSlides->InsertObject(pFrame));
        CTextEditObj* pText = pFrame->GetInnerText();
        ASSERT_NE(pText, nullptr);
        const std::u16string strText = u"Placeholder 文字";
        TEXTINSERTATTR attr;
        // Fonts and colour are the first entries of the text's own lists. Both fonts are set
        // because the string mixes Latin letters with Chinese characters.
        attr.nLatinFont = pText->GetLatinFontList()->GetValueAt(0);
        attr.nAsianFont = pText->GetAsianFontList()->GetValueAt(0);
        attr.nColor = pText->GetColorList().GetValueAt(0);
        // The length counts UTF-16 units, not bytes: twelve for "Placeholder" with its space and
        // two for the Chinese characters make 14.
        const int nRow = pText->InsertWithAttributes(0, 0, strText.data(), static_cast<int>(strText.size()), attr);
        // A negative row from the insertion is replaced by 0, so the layout then starts from the
        // first row. The frame is laid out after its text.
        pText->Relayout(nRow < 0 ? 0 : nRow);
        pFrame->Relayout(TRUE);
    }
    const std::vector<RECT> arrBefore = TextRects(*pDoc, nPage);
    // Makes sure that each of the six layouts gave one rectangle, so that kLayouts[i] in the loop
    // below names the right kind when a check fails.
    ASSERT_EQ(arrBefore.size(), std::size(kLayouts));
    const std::vector<BYTE> before = RenderSlide(*pDoc, nPage);
    // Without this, two failed renderings would both be empty and pass as equal.
    ASSERT_FALSE(before.empty());

    // The page was filled by direct calls on its objects, so the document is marked as changed by
    // hand before it is saved.
    pDoc->SetModifiedFlag(TRUE);
    const std::string strSaved = DocPath("Lesson-placeholders.lmd");
    ASSERT_TRUE(pDoc->DoSave(Utf8ToUtf16(strSaved), TRUE));
    // From here on pDoc and pSlides are no longer used; what is needed of them is in arrBefore and
    // before.
    pDoc->OnCloseDocument();
    CQLDoc* pReopened = OpenRenderDocument(*m_pApp, strSaved);
    ASSERT_NE(pReopened, nullptr);
    const std::vector<RECT> arrAfter = TextRects(*pReopened, nPage);
    // Fatal, because the loop indexes arrAfter by the length of arrBefore.
    ASSERT_EQ(arrAfter.size(), arrBefore.size());
    for (size_t i = 0; i < arrBefore.size(); ++i) {
        SCOPED_TRACE(kLayouts[i].nKind);
        EXPECT_EQ(arrAfter[i].left, arrBefore[i].left);
        EXPECT_EQ(arrAfter[i].top, arrBefore[i].top);
        EXPECT_EQ(arrAfter[i].right, arrBefore[i].right);
        EXPECT_EQ(arrAfter[i].bottom, arrBefore[i].bottom);
    }
    const std::vector<BYTE> after = RenderSlide(*pReopened, nPage);
    EXPECT_EQ(after, before) << "the reopened slide renders byte for byte as before saving";
    if (after != before) {
        e2e::WriteBytes(DocPath("placeholders-before.png"), before);
        e2e::WriteBytes(DocPath("placeholders-after.png"), after);
    }
}

// The sample lesson as it is built in a new document, and the same lesson saved and opened
// again: every slide, its title among them, renders to the same PNG bytes.
TEST_F(PlaceholderRoundTrip, TheSampleLessonReloadsAsItWasBuilt)
{
    // The new document isn't handed back, so it is looked up as the first document of the first
    // template.
    m_pApp->OnFileNew();
    POSITION posTemplate = m_pApp->GetFirstDocTemplatePosition();
    CDocTemplate* pTemplate = posTemplate != nullptr ? m_pApp->GetNextDocTemplate(posTemplate) : nullptr;
    ASSERT_NE(pTemplate, nullptr);
    POSITION posDoc = pTemplate->GetFirstDocPosition();
    auto* pNew = dynamic_cast<CQLDoc*>(posDoc != nullptr ? pTemplate->GetNextDoc(posDoc) : nullptr);
    ASSERT_NE(pNew, nullptr);
    // The call flips the setting, so it is made only when the marks are showing; an unconditional
    // call would switch them on where they were off.
    if (pNew->IsShowingParagraphMarks())
        pNew->ToggleParagraphMarks();
    ASSERT_TRUE(BuildSampleDeck(*pNew, DocPath("")));
    std::vector<std::vector<BYTE>> arrBuilt;
    for (int nPage = 0; nPage < kSampleSlideCount; ++nPage) {
        // Slides are pushed in page order from 0, so the index in arrBuilt is the page number used
        // after reopening.
        arrBuilt.push_back(RenderSlide(*pNew, nPage));
        ASSERT_FALSE(arrBuilt.back().empty());
    }
    const std::string strDeck = DocPath("Built.lmd");
    ASSERT_TRUE(pNew->DoSave(Utf8ToUtf16(strDeck), TRUE));
    pNew->OnCloseDocument();

    CQLDoc* pReopened = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pReopened, nullptr);
    for (int nPage = 0; nPage < kSampleSlideCount; ++nPage) {
        SCOPED_TRACE(nPage);
        const std::vector<BYTE> after = RenderSlide(*pReopened, nPage);
        const std::vector<BYTE>& built = arrBuilt[static_cast<size_t>(nPage)];
        // Not fatal, so one slide that differs doesn't hide the others. For slide 3 the pair of
        // pictures is built-3.png and reopened-3.png.
        EXPECT_EQ(after, built);
        if (after != built) {
            const std::string strPage = std::to_string(nPage);
            e2e::WriteBytes(DocPath(("built-" + strPage + ".png").c_str()), built);
            e2e::WriteBytes(DocPath(("reopened-" + strPage + ".png").c_str()), after);
        }
    }
}

} // namespace placeholder_round_trip_test
