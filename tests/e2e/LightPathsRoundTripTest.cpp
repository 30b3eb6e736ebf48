// The sample's slides of labelled arrows and of fractions, roots, brackets, braces, division,
// box and ring, saved, opened and saved again: the second file holds the same formulas byte for
// byte, and the reopened slides render as before.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "platform/base/String.h"
#include "platform/gdi/ImageData.h"
#include "program/HeadlessRender.h"
#include "program/RenderApp.h"
#include "samples/SampleDeck.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"

namespace light_paths_round_trip_test {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Slide indexes count from zero, as DrawRenderPage takes them, so these are the seventh and the
// ninth slide.
constexpr int kFormulaSlides[] = {6, 8};

class LightPathsRoundTrip : public e2e::RenderAppTest {
protected:
    // Gives one PNG for each entry of kFormulaSlides, in that order. The first failed draw or
    // encode returns an empty list rather than a partial one, so callers must check for empty: two
    // failed runs would compare equal.
    static std::vector<std::vector<BYTE>> RenderSlides(CQLDoc& doc)
    {
        std::vector<std::vector<BYTE>> arrSlides;
        for (int nSlide : kFormulaSlides) {
            CImageData image;
            std::vector<BYTE> bytes;
            if (!DrawRenderPage(doc, RenderPage{kPageKindSlides, nSlide}, kWidth, kHeight, image) ||
                !EncodeRenderPng(image, bytes))
                return {};
            arrSlides.push_back(std::move(bytes));
        }
        return arrSlides;
    }
};

TEST_F(LightPathsRoundTrip, TheFormulasSaveReopenAndSaveToTheSameBytes)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    const std::vector<std::vector<BYTE>> before = RenderSlides(*pDoc);
    ASSERT_FALSE(before.empty());
    // Nothing was edited, so the flag is set by hand to have the save run on a document that
    // counts as changed.
    pDoc->SetModifiedFlag(TRUE);
    const std::string strFirst = DocPath("first.lmd");
    ASSERT_TRUE(pDoc->DoSave(Utf8ToUtf16(strFirst), TRUE));
    pDoc->OnCloseDocument();

    CQLDoc* pReopened = OpenRenderDocument(*m_pApp, strFirst);
    ASSERT_NE(pReopened, nullptr);
    // The earlier pictures are known not to be empty, so a failed render here, which gives an
    // empty list, shows up as a difference.
    EXPECT_EQ(RenderSlides(*pReopened), before) << "the reopened slides render as before";
    pReopened->SetModifiedFlag(TRUE);
    const std::string strSecond = DocPath("second.lmd");
    ASSERT_TRUE(pReopened->DoSave(Utf8ToUtf16(strSecond), TRUE));
    pReopened->OnCloseDocument();
    // The two saves are compared with each other, not with the sample's own file. Without the
    // check for empty, two bodies that could not be read would pass as equal.
    const std::vector<BYTE> first = e2e::SavedDocumentBody(strFirst);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(e2e::SavedDocumentBody(strSecond), first);
}

} // namespace light_paths_round_trip_test
