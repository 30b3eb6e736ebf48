// The slide of the law of refraction end to end: written by the generator, opened, saved,
// reopened and saved again, it keeps its integral, sum, matrix and table, renders as before,
// and the second file holds the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "formula/IntegralEqu.h"
#include "formula/MetrixEqu.h"
#include "formula/SumEqu.h"
#include "framework/DocPageContainer.h"
#include "platform/base/String.h"
#include "program/RenderApp.h"
#include "samples/SampleDeck.h"
#include "samples/SampleDeckFormulas.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "text/TextEditObj.h"
#include "text/XTextRectObj.h"

namespace formula_slide_round_trip_test {

// Runs one deck through two cycles of open, save and close, and compares what the slide looks like
// and what the files hold. FormulasOf collects the objects embedded in the slide's text and
// CountOf tells them apart by their dynamic type, so the test can check the structure of the
// reopened document as well as its picture. Both renderings use this one size because the PNG
// bytes are compared whole.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

class FormulaSlideRoundTrip : public e2e::RenderAppTest {
protected:
    // The formulas set directly into the slide's body, in text order.
    static std::vector<CDrawableObj*> FormulasOf(CQLDoc& doc)
    {
        std::vector<CDrawableObj*> arrFormulas;
        auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
        CPageInfo* pPage = pSlides != nullptr ? pSlides->GetPage(kSnellsLawSlide) : nullptr;
        // A missing slide gives an empty list, so the counts in the test fail instead of a null
        // page being used.
        if (pPage == nullptr)
            return arrFormulas;
        for (CDrawableObj* pObject : pPage->GetObjects()) {
            auto* pFrame = dynamic_cast<CXTextRectObj*>(pObject);
            CTextEditObj* pText = pFrame != nullptr ? pFrame->GetInnerText() : nullptr;
            if (pText == nullptr)
                continue;
            // An embedded object that is not a CDrawableObj goes into the list as null. CountOf
            // and the table loop bear this, since dynamic_cast of a null pointer gives null.
            for (IObNode* pNode = pText->GetObjectList().GetHeadNode(); pNode != nullptr; pNode = pNode->pNext)
                arrFormulas.push_back(dynamic_cast<CDrawableObj*>(pNode->pObject));
        }
        return arrFormulas;
    }
    template <class T>
    static int CountOf(const std::vector<CDrawableObj*>& arr)
    {
        // Objects of a class derived from T count too, because dynamic_cast accepts them.
        int n = 0;
        for (CDrawableObj* p : arr)
            n += dynamic_cast<T*>(p) != nullptr ? 1 : 0;
        return n;
    }
};

TEST_F(FormulaSlideRoundTrip, TheSlideSavesReopensAndSavesToTheSameBytes)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    const std::vector<BYTE> before = e2e::RenderSlidePng(*pDoc, kSnellsLawSlide, kWidth, kHeight);
    ASSERT_FALSE(before.empty());
    // Nothing has edited the deck, so the flag is set by hand to mark the document as changed
    // before it is saved.
    pDoc->SetModifiedFlag(TRUE);
    const std::string strFirst = DocPath("first.lmd");
    ASSERT_TRUE(pDoc->DoSave(Utf8ToUtf16(strFirst), TRUE));
    pDoc->OnCloseDocument();

    CQLDoc* pReopened = OpenRenderDocument(*m_pApp, strFirst);
    ASSERT_NE(pReopened, nullptr);
    const std::vector<CDrawableObj*> arrFormulas = FormulasOf(*pReopened);
    EXPECT_EQ(CountOf<CIntegralEqu>(arrFormulas), 1);
    EXPECT_EQ(CountOf<CSumEqu>(arrFormulas), 1);
    // This count is fatal because the loop below checks nothing when there is no table, and would
    // pass without a word.
    ASSERT_EQ(CountOf<CMetrixTableEqu>(arrFormulas), 1);
    for (CDrawableObj* pObject : arrFormulas)
        if (auto* pTable = dynamic_cast<CMetrixTableEqu*>(pObject)) {
            EXPECT_EQ(pTable->GetRowCount(), 2);
            EXPECT_EQ(pTable->GetColumnCount(), 3);
            EXPECT_EQ(pTable->GetBorderLine().nWidth, 40u);
        }
    EXPECT_EQ(e2e::RenderSlidePng(*pReopened, kSnellsLawSlide, kWidth, kHeight), before)
        << "the reopened slide renders as before";
    pReopened->SetModifiedFlag(TRUE);
    const std::string strSecond = DocPath("second.lmd");
    ASSERT_TRUE(pReopened->DoSave(Utf8ToUtf16(strSecond), TRUE));
    pReopened->OnCloseDocument();
    const std::vector<BYTE> first = e2e::SavedDocumentBody(strFirst);
    // Without this check, two bodies that both came back empty would compare as equal.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(e2e::SavedDocumentBody(strSecond), first);
}

} // namespace formula_slide_round_trip_test
