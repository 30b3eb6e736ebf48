/*
 * Checks how the record behind the rulers is filled from its sources: a container's page
 * description, the editing view, and the paragraph of a text being edited. The first test calls
 * the conversion alone, the second runs both real rulers against a view, and the third compares a
 * text frame before and after it is activated. Page margins come from the content rectangle, while
 * an edited text puts the bounds of its own frame in their place.
 */
#include "view/RulerInfo.h"

#include <gtest/gtest.h>

#include "framework/PageSetupInfo.h"
#include "slides/RichTextObj.h"
#include "view/HorzRulerBar.h"
#include "view/VertRulerBar.h"
#include "text/ParaInfo.h"
#include "text/TextEditObj.h"
#include "text/TextRectObj.h"
#include "text/TextState.h"
#include "view/tests/JournalledPageFixture.h"
#include "view/tests/QLViewFixture.h"
#include "view/tests/TextFrameFixture.h"

namespace ruler_info_test {

using qlview_test::QLViewTest;

TEST(RulerInfo, ThePageDescriptionIsTakenFieldByFieldWithoutATabList)
{
    PAGEDESCINFO desc{};
    desc.nMask = 0x1234;
    desc.nOriginX = 11;
    desc.nOriginY = 12;
    desc.nPageWidth = 9000;
    desc.nPageHeight = 7000;
    // The edges are taken as positions, so the right margin becomes 8900 and not the distance of
    // 100 to the page's edge.
    desc.rcContent = RECT{100, 200, 8900, 6800};
    // The three limits differ so that a mix-up between minimum width, height and line width would
    // show.
    desc.nLimit = 50;
    desc.nLimit2 = 60;
    desc.nLimitAgain = 70;
    desc.nRulerStep = 38;
    RulerTabEntry arrTabs[kRulerTabCapacity];
    RulerInfo info;
    // The tab list and the first-line indent are filled in beforehand to show that the call clears
    // them, while the capacity stays.
    info.pTabs = arrTabs;
    info.nTabCapacity = kRulerTabCapacity;
    info.nFirstIndent = 5;
    TakePageDescription(desc, &info);
    EXPECT_EQ(info.nSize, kRulerInfoSize);
    EXPECT_EQ(info.nMask, 0x1234);
    EXPECT_EQ(info.nOriginX, 11);
    EXPECT_EQ(info.nPageWidth, 9000);
    EXPECT_EQ(info.nLeftMargin, 100);
    EXPECT_EQ(info.nTopMargin, 200);
    EXPECT_EQ(info.nRightMargin, 8900);
    EXPECT_EQ(info.nBottomMargin, 6800);
    EXPECT_EQ(info.nMinWidth, 50);
    EXPECT_EQ(info.nMinHeight, 60);
    EXPECT_EQ(info.nMinLineWidth, 70);
    EXPECT_EQ(info.nFirstIndent, 0);
    // The container's ruler step is no tab count, and it gives no tabs.
    EXPECT_EQ(info.pTabs, nullptr);
    EXPECT_EQ(info.nTabCount, 0);
    EXPECT_EQ(info.nTabCapacity, kRulerTabCapacity);
}

TEST_F(QLViewTest, RulersReadThePageAndItsMarginsFromTheEditingView)
{
    CHorzRulerBar horz;
    CVertRulerBar vert;
    ASSERT_TRUE(horz.CreateRuler(m_pFrame, 0x50002808, 7000));
    ASSERT_TRUE(vert.CreateRuler(m_pFrame, 0x50002808, 7001));
    horz.SetWindowPos(nullptr, 0, 0, 600, horz.Metrics().HorzHeight(), SWP_NOZORDER | SWP_SHOWWINDOW);
    vert.SetWindowPos(nullptr, 0, 0, vert.Metrics().VertWidth(), 400, SWP_NOZORDER | SWP_SHOWWINDOW);
    // The zoom is changed before the rulers read the view, so the mapper check below cannot pass
    // on a value left from creation.
    m_pView->SetZoom(500);
    horz.UpdateFromView();
    vert.UpdateFromView();
    const PAGESETUPINFO* pSetup = Slides()->GetPageSetup();
    ASSERT_NE(pSetup, nullptr);
    EXPECT_EQ(horz.GetPageWidth(), pSetup->nWidth);
    EXPECT_EQ(horz.GetLeftMarginItem().GetPos(), pSetup->rcContent.left);
    EXPECT_EQ(horz.GetRightMarginItem().GetPos(), pSetup->rcContent.right);
    EXPECT_EQ(vert.GetTopMarginItem().GetPos(), pSetup->rcContent.top);
    EXPECT_EQ(vert.GetBottomMarginItem().GetPos(), pSetup->rcContent.bottom);
    EXPECT_EQ(horz.GetTabCount(), 0);
    // The ruler's mapper follows the view's zoom, and the page's left edge lies where the
    // view draws it.
    EXPECT_EQ(horz.GetMapper().GetZoom(), 500);
    // The origin is in the view's client coordinates and has to be mapped into the ruler's before
    // the two can be compared.
    CPoint ptPage = m_pView->GetPageOrigin();
    m_pView->MapWindowPoints(&horz, &ptPage, 1);
    EXPECT_EQ(horz.GetOrigin(), ptPage.x);
    horz.DestroyWindow();
    vert.DestroyWindow();
}

using qlview_test::JournalledPageTest;

TEST_F(JournalledPageTest, AnEditedTextGivesItsParagraphIndentsAndTabsToTheRuler)
{
    CTextRectObj* pFrame = view_test::InsertTextFrame(m_pDoc, Slides(), 0, RECT{1000, 1000, 8000, 2500});
    ASSERT_NE(pFrame, nullptr);
    CTextEditObj* pText = pFrame->GetInnerText();
    ASSERT_NE(pText, nullptr);
    CParaInfo change;
    *change.GetFirstIndentPtr() = 300;
    *change.GetHangingIndentPtr() = 600;
    *change.GetRightIndentPtr() = 200;
    change.AddTabStop(TABSTOP{2, 1, 0, 1500});
    // The mask names the four properties to apply from the record.
    pText->SetParaInfoAt(0, change, kParaMaskFirstIndent | kParaMaskHangingIndent | kParaMaskRightIndent | kParaMaskTabs);

    RulerTabEntry arrTabs[kRulerTabCapacity];
    RulerInfo info;
    // Not being edited: the record stays as it was.
    EXPECT_FALSE(TakeEditedParagraph(pFrame, arrTabs, kRulerTabCapacity, &info));
    EXPECT_EQ(info.nFirstIndent, 0);
    ActivateObject(pFrame, m_pView, TRUE);
    // The paragraph is taken only from a text under edit, so the edit state and the visible caret
    // are confirmed first.
    ASSERT_NE(pText->GetTextState(), nullptr);
    ASSERT_TRUE(pText->GetTextState()->m_caret.m_bVisible);
    ASSERT_TRUE(TakeEditedParagraph(pFrame, arrTabs, kRulerTabCapacity, &info));
    EXPECT_EQ(info.nLeftMargin, pFrame->GetBoundsRect().left);
    EXPECT_EQ(info.nRightMargin, pFrame->GetBoundsRect().right);
    EXPECT_EQ(info.nFirstIndent, 300);
    // The hanging indent of the paragraph arrives as the ruler's left indent.
    EXPECT_EQ(info.nLeftIndent, 600);
    EXPECT_EQ(info.nRightIndent, 200);
    ASSERT_EQ(info.nTabCount, 1);
    // The record points into the caller's array, which must live as long as the record is used.
    EXPECT_EQ(info.pTabs, arrTabs);
    EXPECT_EQ(arrTabs[0].nPos, 1500);
    EXPECT_EQ(arrTabs[0].nType, 1);   // a right tab
    // 0x102 matches the first two values of the tab stop, 2 in the low byte and 1 in the next.
    EXPECT_EQ(arrTabs[0].nAttribute, 0x102);
    ActivateObject(pFrame, m_pView, FALSE);
}

} // namespace ruler_info_test
