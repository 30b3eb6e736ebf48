#include "slides/RichTextObj.h"

#include <gtest/gtest.h>

#include "framework/CmdObject.h"
#include "platform/base/Array.h"
#include "slides/tests/PageTestObjects.h"

using page_test::CNumberObj;

namespace {

// Counts what the container asks of its view.
class CFakeView : public CPageContainerView {
public:
    void DeselectAll() override { ++m_nDeselects; }
    void SelectOnly(CDrawableObj*) override {}
    void Select(CDrawableObj*) override {}
    void ReturnToSelectionTool() override {}
    void ScrollToPage(int nPage) override { m_nScrolledTo = nPage; }
    void InvalidateView() override {}
    void NotifyBriefPane(int nPage) override { m_nBriefPage = nPage; }
    void StopMotions() override {}
    POINT GetPageOrigin() override { return POINT{30, 40}; }

    int m_nDeselects = 0;
    int m_nScrolledTo = -1;
    int m_nBriefPage = -1;
};

} // namespace

class RichTextObjTest : public page_test::CPageFileFixture {};

TEST_F(RichTextObjTest, ChildMessagesWorkOnThePageTheObjectNames)
{
    CRichTextObj* pSlides = Slides(*m_pDoc);
    pSlides->InsertEmptyPage(-1);
    pSlides->InsertEmptyPage(0);
    CNumberObj* pBottom = AddNumber(pSlides, 1, 10, 1);
    CNumberObj* pTop = AddNumber(pSlides, 1, 11, 2);

    // Already there, or on a page the container does not have: 0.
    EXPECT_EQ(pSlides->SendObjectMessage(kObjMsgTakeChild, 0, reinterpret_cast<LPARAM>(pTop)), 0);
    CNumberObj stray;
    stray.SetPageIndex(5);
    EXPECT_EQ(pSlides->SendObjectMessage(kObjMsgTakeChild, 0, reinterpret_cast<LPARAM>(&stray)), 0);

    pSlides->SetCurPageIndex(1);
    CPtrArray hits;
    hits.Add(&stray);
    pSlides->SendObjectMessage(kObjMsgCollectHits, reinterpret_cast<WPARAM>(&hits), 0);
    ASSERT_EQ(hits.GetSize(), 2);
    EXPECT_EQ(hits[0], pTop);
    EXPECT_EQ(hits[1], pBottom);

    CPtrArray objects;
    EXPECT_EQ(pSlides->GetPageObjects(7, &objects), 0);
    EXPECT_EQ(objects.GetSize(), 0);
    EXPECT_EQ(pSlides->FindObjectById(11), pTop);
    EXPECT_EQ(pSlides->SendObjectMessage(kObjMsgRemoveChild, 0, reinterpret_cast<LPARAM>(pTop)), 1);
    EXPECT_EQ(pSlides->FindObjectById(11), nullptr);
    EXPECT_EQ(pSlides->GetPage(1)->GetObjectCount(), 1);
    EXPECT_EQ(pSlides->SendObjectMessage(kObjMsgIsPageContainer, 0, 0), 1);
}

TEST_F(RichTextObjTest, CurrentPageIsClampedAndAChangeReachesTheView)
{
    CRichTextObj* pSlides = Slides(*m_pDoc);
    EXPECT_EQ(pSlides->SendObjectMessage(kObjMsgCurrentPage, 0, 0), -1);
    EXPECT_EQ(pSlides->GetPageCount(), 0);
    pSlides->InsertEmptyPage(-1);
    pSlides->InsertEmptyPage(0);
    pSlides->SetCurPageIndex(9);
    EXPECT_EQ(pSlides->SendObjectMessage(kObjMsgCurrentPage, 0, 0), 1);
    pSlides->SetCurPageIndex(-3);
    EXPECT_EQ(pSlides->SendObjectMessage(kObjMsgCurrentPage, 0, 0), 0);

    CFakeView view;
    pSlides->SetView(&view);
    pSlides->SetCurPageIndex(1);
    pSlides->SendObjectMessage(kObjMsgSetCurrentPage, 1, 0);
    EXPECT_EQ(view.m_nDeselects, 0);
    pSlides->SendObjectMessage(kObjMsgSetCurrentPage, 0, 0);
    EXPECT_EQ(view.m_nDeselects, 1);
    EXPECT_EQ(view.m_nScrolledTo, 0);
    EXPECT_EQ(view.m_nBriefPage, 0);
    pSlides->SetView(nullptr);
}

TEST_F(RichTextObjTest, PageRectangleAndDescriptionComeFromThePageSetUp)
{
    CRichTextObj* pSlides = Slides(*m_pDoc);
    PAGESETUPINFO* pSetup = m_pDoc->GetPageLayout(kPageKindSlides);
    RECT rc{};
    EXPECT_EQ(pSlides->SendObjectMessage(kObjMsgGetBounds, 0, reinterpret_cast<LPARAM>(&rc)), 1);
    EXPECT_EQ(rc.right, kDefaultPageWidth);
    EXPECT_EQ(rc.bottom, kDefaultPageHeight);
    pSetup->nWidth = -500;
    pSlides->SendObjectMessage(kObjMsgGetBounds, 0, reinterpret_cast<LPARAM>(&rc));
    EXPECT_EQ(rc.left, -500);
    EXPECT_EQ(rc.right, 0);
    pSetup->Reset();

    CFakeView view;
    pSlides->SetView(&view);
    PAGEDESCINFO info{};
    info.nSize = sizeof(info);
    info.nMask = -1;
    info.nLast = 77;
    info.anZero[2] = 5;
    EXPECT_EQ(pSlides->SendObjectMessage(kObjMsgPageDescription, reinterpret_cast<WPARAM>(&info), 0), 1);
    EXPECT_EQ(info.nSize, 448);
    EXPECT_EQ(info.nMask, -1);
    EXPECT_EQ(info.nLast, 77);
    EXPECT_EQ(info.nOriginX, 30);
    EXPECT_EQ(info.nPageWidth, kDefaultPageWidth);
    EXPECT_EQ(info.rcContent.right, kDefaultPageWidth);
    EXPECT_EQ(info.anZero[2], 0);
    EXPECT_EQ(info.nColumnCount, 1);
    EXPECT_EQ(info.anColumnWidths[0], kDefaultPageWidth);
    EXPECT_GT(info.nRulerStep, 0);
    pSlides->SetView(nullptr);
}

TEST_F(RichTextObjTest, HeaderAndFooterFlagsFollowTheDeletedMarks)
{
    CRichTextObj* pMasters = Container(*m_pDoc, kPageKindSlideMasters);
    pMasters->ShowDate(TRUE);
    EXPECT_TRUE(pMasters->IsDateShown());
    EXPECT_TRUE(pMasters->MarkPlaceholderDeleted(kPlaceholderDate));
    EXPECT_FALSE(pMasters->IsDateShown());
    EXPECT_EQ(pMasters->TestMasterItemFlag(kPlaceholderDate), 0x400);
    EXPECT_EQ(pMasters->ShowDate(TRUE), kDateShown);
    EXPECT_TRUE(pMasters->IsDateShown());
    EXPECT_FALSE(pMasters->MarkPlaceholderDeleted(4));
    EXPECT_FALSE(pMasters->MarkPlaceholderDeleted(11));

    pMasters->SetDateAutoUpdate(TRUE);
    EXPECT_TRUE(pMasters->IsDateAutoUpdate());
    pMasters->MarkPlaceholderDeleted(kPlaceholderDate);
    EXPECT_FALSE(pMasters->IsDateAutoUpdate());

    CRichTextObj* pSlides = Slides(*m_pDoc);
    pSlides->ShowFooter(TRUE);
    EXPECT_FALSE(pSlides->MarkPlaceholderDeleted(kPlaceholderFooter));
    EXPECT_EQ(pSlides->GetHeaderFooterFlags(), kFooterShown);
    EXPECT_EQ(pSlides->TestMasterItemFlag(kPlaceholderFooter), 0);
}

TEST_F(RichTextObjTest, PagesGetIdsFromTheDocumentsCounter)
{
    CRichTextObj* pSlides = Slides(*m_pDoc);
    CRichTextObj* pNotes = Container(*m_pDoc, kPageKindNotesPages);
    pSlides->InsertEmptyPage(-1);
    pNotes->InsertEmptyPage(-1);
    pSlides->InsertEmptyPage(0);
    EXPECT_EQ(pSlides->GetPage(0)->GetPageId(), 0);
    EXPECT_EQ(pNotes->GetPage(0)->GetPageId(), 1);
    EXPECT_EQ(pSlides->GetPage(1)->GetPageId(), 2);
    EXPECT_EQ(pSlides->FindPageById(2), 1);
    EXPECT_EQ(pSlides->FindPageById(-1), -1);
    EXPECT_EQ(pSlides->FindPageById(1), -1);
}
