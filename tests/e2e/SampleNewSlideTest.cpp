// A slide added to the saved sample deck through the editing view's new-slide command, as the
// slide list's menu sends it, comes with its master's title and body placeholders and a notes
// page of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DocPageContainer.h"
#include "framework/PageSetupInfo.h"
#include "plugins/layouts/LayoutDef.h"
#include "platform/ui/WinMessages.h"
#include "program/HeadlessRender.h"
#include "samples/SampleDeck.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "text/BulletInfo.h"
#include "text/DocTextTables.h"
#include "text/ParaInfo.h"
#include "text/PlaceholderKinds.h"
#include "text/TextEditObj.h"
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

CXTextRectObj* BodyOf(CRichTextObj& container, int nPage)
{
    for (CDrawableObj* pObject : container.GetPage(nPage)->GetObjects())
        if (auto* pFrame = dynamic_cast<CXTextRectObj*>(pObject); pFrame != nullptr &&
                                                                 pFrame->GetPlaceholderKind() == kPlaceholderKindBody)
            return pFrame;
    return nullptr;
}

// The dark pixels of the picture inside the rectangle, and the rightmost column holding one.
struct Ink {
    int nPixels = 0;
    int nRight = -1;
};
Ink DarkInkIn(const CImageData& image, const RECT& rc)
{
    Ink ink;
    for (int y = std::max<int>(rc.top, 0); y < std::min<int>(rc.bottom, image.m_nHeight); ++y)
        for (int x = std::max<int>(rc.left, 0); x < std::min<int>(rc.right, image.m_nWidth); ++x) {
            const DWORD dw = image.GetPixel(x, y);
            if ((dw & 0xFF) < 96 && ((dw >> 8) & 0xFF) < 96 && ((dw >> 16) & 0xFF) < 96) {
                ++ink.nPixels;
                ink.nRight = std::max(ink.nRight, x);
            }
        }
    return ink;
}

class SampleNewSlide : public e2e::RenderAppTest {
protected:
    // The saved sample opened as the render opens it, with its editing view and its slides.
    void OpenTheSample()
    {
        m_pDoc = OpenSampleCopy("Lesson.lmd");
        ASSERT_NE(m_pDoc, nullptr);
        m_pView = e2e::EditingViewOf(*m_pDoc);
        ASSERT_NE(m_pView, nullptr);
        m_pSlides = ContainerOf(kPageKindSlides);
        ASSERT_NE(m_pSlides, nullptr);
        ASSERT_EQ(m_pSlides->GetPageCount(), kSampleSlideCount);
    }
    CRichTextObj* ContainerOf(int nKind) { return dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(nKind)); }
    // The editing view's new-slide command with the last slide current.
    void AddASlideAfterTheLast()
    {
        m_pSlides->SetCurPageIndex(kSampleSlideCount - 1);
        m_pView->SendMessage(WM_COMMAND, kCmdNewSlide, 0);
        ASSERT_EQ(m_pSlides->GetPageCount(), kSampleSlideCount + 1);
    }
    // The sample opened and a slide added after its last one while no painting makes the
    // document's tables the active ones (as they were again at the end of the test); the new
    // slide's master's body sample, and the bullet it starts with.
    void AddASlideOutsidePainting()
    {
        ASSERT_NO_FATAL_FAILURE(OpenTheSample());
        m_pTablesBefore = GetActiveDocTextTables();
        m_bTablesCleared = true;
        SetActiveDocTextTables(nullptr);
        ASSERT_NO_FATAL_FAILURE(AddASlideAfterTheLast());
        CRichTextObj* pMasters = ContainerOf(kPageKindSlideMasters);
        ASSERT_NE(pMasters, nullptr);
        CXTextRectObj* pMasterBody = BodyOf(*pMasters, m_pSlides->GetMasterIndexOfSlide(kSampleSlideCount));
        ASSERT_NE(pMasterBody, nullptr);
        m_pMasterSample = pMasterBody->GetInnerText();
        m_nMasterBullet = m_pMasterSample->GetParaOfPosition(0)->m_nBulletIndex;
        ASSERT_GE(m_nMasterBullet, 0) << "the master's body sample has no bullet";
    }
    void TearDown() override
    {
        if (m_bTablesCleared)
            SetActiveDocTextTables(m_pTablesBefore);
        RenderAppTest::TearDown();
    }

    CQLDoc* m_pDoc = nullptr;
    CQLView* m_pView = nullptr;
    CRichTextObj* m_pSlides = nullptr;
    CTextEditObj* m_pMasterSample = nullptr;
    int m_nMasterBullet = -1;
    CDocTextTables* m_pTablesBefore = nullptr;
    bool m_bTablesCleared = false;
};

TEST_F(SampleNewSlide, ANewSlideTakesItsMastersTitleAndBodyAndANotesPage)
{
    ASSERT_NO_FATAL_FAILURE(OpenTheSample());
    CRichTextObj* pNotes = ContainerOf(kPageKindNotesPages);
    ASSERT_NE(pNotes, nullptr);
    ASSERT_EQ(pNotes->GetPageCount(), kSampleSlideCount);

    ASSERT_NO_FATAL_FAILURE(AddASlideAfterTheLast());
    EXPECT_EQ(PlaceholderKindsOf(*m_pSlides, kSampleSlideCount),
              (std::vector<int>{kPlaceholderKindTitle, kPlaceholderKindBody}));
    ASSERT_EQ(pNotes->GetPageCount(), kSampleSlideCount + 1);
    EXPECT_EQ(PlaceholderKindsOf(*pNotes, kSampleSlideCount), std::vector<int>{kPlaceholderKindNotes});
}

// The master's body sample holds its five levels of the default bullet, and a new slide's body
// takes its first level: text typed into it is laid out after the bullet while no painting
// makes the document's tables the active ones, and the render draws the bullet before it.
TEST_F(SampleNewSlide, ANewSlidesBodyHasItsMastersDefaultBulletInLayoutAndRender)
{
    constexpr int kRenderWidth = 1024;
    constexpr int kRenderHeight = 768;
    ASSERT_NO_FATAL_FAILURE(AddASlideOutsidePainting());
    const int nSlide = kSampleSlideCount;
    CDocData* pData = m_pDoc->GetDocData();
    CTextEditObj* pSample = m_pMasterSample;
    const int nBullet = m_nMasterBullet;
    ASSERT_NE(pData->GetBulletInfo(nBullet), nullptr);
    EXPECT_TRUE(pData->GetBulletInfo(nBullet)->IsMultiLevel());
    int nLevel = 0;
    for (int nPos = 0; nPos < pSample->GetLength() - 1; nPos = pSample->FindParagraphEnd(nPos) + 1, ++nLevel) {
        EXPECT_EQ(pSample->GetParaOfPosition(nPos)->m_nBulletIndex, nBullet) << "level " << nLevel;
        EXPECT_EQ(pSample->GetParaOfPosition(nPos)->GetListLevel(), nLevel);
    }
    EXPECT_EQ(nLevel, 5) << "the sample's levels";

    CXTextRectObj* pBody = BodyOf(*m_pSlides, nSlide);
    ASSERT_NE(pBody, nullptr);
    CTextEditObj* pText = pBody->GetInnerText();
    const std::u16string strTyped = u"HHHH";
    pText->ReplaceChars(0, 0, strTyped.data(), static_cast<int>(strTyped.size()));
    pText->Relayout(0);
    CParaInfo* pPara = pText->GetParaOfPosition(0);
    ASSERT_EQ(pPara->m_nBulletIndex, nBullet) << "the new slide's body has no bullet";
    EXPECT_EQ(pPara->GetListLevel(), 0);
    EXPECT_GT(pPara->GetBulletTextEnd(), pPara->GetFirstIndent()) << "the text is laid out after the bullet";
    EXPECT_EQ(GetActiveDocTextTables(), nullptr);

    RECT rcBody = {0, 0, 0, 0};
    pBody->GetBounds(&rcBody);
    const PAGESETUPINFO* pSetup = m_pSlides->GetPageSetup();
    ASSERT_GT(pSetup->nWidth, 0);
    const auto toPixels = [&](int nValue, int nPixels, int nExtent) {
        return static_cast<int>(static_cast<long long>(nValue) * nPixels / nExtent);
    };
    const RECT rcBodyPixels = {toPixels(rcBody.left, kRenderWidth, pSetup->nWidth),
                               toPixels(rcBody.top, kRenderHeight, pSetup->nHeight),
                               toPixels(rcBody.right, kRenderWidth, pSetup->nWidth),
                               toPixels(rcBody.bottom, kRenderHeight, pSetup->nHeight)};
    const auto renderedInk = [&]() {
        CImageData image;
        const std::vector<BYTE> png = e2e::RenderSlidePng(*m_pDoc, nSlide, kRenderWidth, kRenderHeight);
        EXPECT_FALSE(png.empty());
        if (png.empty() || ReadPng(png.data(), png.size(), image) != ImageError::None)
            return Ink{};
        return DarkInkIn(image, rcBodyPixels);
    };
    const Ink bulleted = renderedInk();
    ASSERT_GT(bulleted.nPixels, 0) << "the typed text does not show";

    // The same paragraph without its bullet, for comparison.
    pPara->m_nBulletIndex = -1;
    pText->RestyleRange(0, pText->GetLength());
    pText->Relayout(0);
    const Ink plain = renderedInk();
    EXPECT_GT(bulleted.nPixels, plain.nPixels + 20) << "the render draws the bullet";
    EXPECT_GT(bulleted.nRight, plain.nRight + 10) << "and the text after it";
}

// A layout of a title over two bodies applied to a new slide, outside painting: the body the
// slide keeps and the one the layout adds both start with the master's bullet.
TEST_F(SampleNewSlide, BothBodiesOfALayoutAppliedToANewSlideStartWithTheMastersBullet)
{
    ASSERT_NO_FATAL_FAILURE(AddASlideOutsidePainting());
    const int nSlide = kSampleSlideCount;
    LayoutDef layout{};
    layout.count = 3;
    layout.placeholders[0] = {kPlaceholderTitle, 500, 500, 9500, 2000};
    layout.placeholders[1] = {kPlaceholderBody, 500, 2300, 4900, 9000};
    layout.placeholders[2] = {kPlaceholderBody, 5100, 2300, 9500, 9000};
    m_pSlides->ApplyLayout(&layout, nSlide);
    std::vector<int> arrBullets;
    for (CDrawableObj* pObject : m_pSlides->GetPage(nSlide)->GetObjects())
        if (auto* pFrame = dynamic_cast<CXTextRectObj*>(pObject); pFrame != nullptr &&
                                                                 pFrame->GetPlaceholderKind() == kPlaceholderKindBody)
            arrBullets.push_back(pFrame->GetInnerText()->GetParaOfPosition(0)->m_nBulletIndex);
    EXPECT_EQ(arrBullets, (std::vector<int>{m_nMasterBullet, m_nMasterBullet}));
}

} // namespace sample_new_slide_test
