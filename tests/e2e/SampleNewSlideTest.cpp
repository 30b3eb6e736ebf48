// A slide added to the saved sample deck through the editing view's new-slide command, as the
// slide list's menu sends it, comes with its master's title and body placeholders and a notes
// page of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "platform/ui/WinMessages.h"
#include "program/HeadlessRender.h"
#include "samples/SampleDeck.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "text/PlaceholderKinds.h"
#include "text/XTextRectObj.h"
#include "view/QLView.h"
#include "view/QLViewSlideCommands.h"

namespace sample_new_slide_test {

std::vector<int> PlaceholderKindsOf(CRichTextObj& container, int nPage)
{
    std::vector<int> arrKinds;
    for (CDrawableObj* pObject : container.GetPage(nPage)->GetObjects())
        if (auto* pFrame = dynamic_cast<CXTextRectObj*>(pObject))
            arrKinds.push_back(pFrame->GetPlaceholderKind());
    std::sort(arrKinds.begin(), arrKinds.end());
    return arrKinds;
}

class SampleNewSlide : public e2e::RenderAppTest {};

TEST_F(SampleNewSlide, ANewSlideTakesItsMastersTitleAndBodyAndANotesPage)
{
    const std::string strDeck = DocPath("Lesson.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    CQLView* pView = e2e::EditingViewOf(*pDoc);
    ASSERT_NE(pView, nullptr);
    auto* pSlides = dynamic_cast<CRichTextObj*>(pDoc->GetPageContainer(kPageKindSlides));
    auto* pNotes = dynamic_cast<CRichTextObj*>(pDoc->GetPageContainer(kPageKindNotesPages));
    ASSERT_NE(pSlides, nullptr);
    ASSERT_NE(pNotes, nullptr);
    ASSERT_EQ(pSlides->GetPageCount(), kSampleSlideCount);
    ASSERT_EQ(pNotes->GetPageCount(), kSampleSlideCount);
    pSlides->SetCurPageIndex(kSampleSlideCount - 1);

    pView->SendMessage(WM_COMMAND, kCmdNewSlide, 0);
    ASSERT_EQ(pSlides->GetPageCount(), kSampleSlideCount + 1);
    EXPECT_EQ(PlaceholderKindsOf(*pSlides, kSampleSlideCount),
              (std::vector<int>{kPlaceholderKindTitle, kPlaceholderKindBody}));
    ASSERT_EQ(pNotes->GetPageCount(), kSampleSlideCount + 1);
    EXPECT_EQ(PlaceholderKindsOf(*pNotes, kSampleSlideCount), std::vector<int>{kPlaceholderKindNotes});
}

} // namespace sample_new_slide_test
