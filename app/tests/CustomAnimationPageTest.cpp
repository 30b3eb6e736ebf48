// The custom animation page of the main frame's task pane on a real document: two objects
// given "飞入" from the entrance menu in one undo step, the rows the page then paints, and a
// curve path drawn on the slide; saved and opened again, the items keep their start modes and
// the path its vertices.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "animation/AnimationPath.h"
#include "animation/AnimationPathManager.h"
#include "animation/EffectCode.h"
#include "animation/SXBuild.h"
#include "animation/XAnimationAct.h"
#include "app/MainFrame.h"
#include "app/QLDoc.h"
#include "app/tests/QLAppFixture.h"
#include "framework/IntArray.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowRender.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "slides/SlidePanData.h"
#include "slides/TaskSlideActionWnd.h"
#include "text/TextRectObj.h"
#include "view/QLView.h"
#include "view/QLViewSites.h"

namespace custom_animation_page_test {

// Drives the task pane's animation page in the running program. OpenFrame has to run first in a
// test, because the other helpers use the pointers it fills in.
class CustomAnimationPageTest : public qlapp_start_test::QLAppStart {
protected:
    void OpenFrame()
    {
        CQLApp& app = StartApp();
        m_pFrame = dynamic_cast<CMainFrame*>(app.GetMainFrame());
        ASSERT_NE(m_pFrame, nullptr);
        // A fixed frame size followed by a new layout gives the pane and its list a settled size
        // before any pixel is read.
        m_pFrame->MoveWindow(0, 0, 1024, 700);
        m_pFrame->RecalcLayout();
        m_pView = dynamic_cast<CQLView*>(m_pFrame->GetActiveChildView());
        ASSERT_NE(m_pView, nullptr);
        m_pDoc = m_pView->GetQLDocument();
        m_pSlides = m_pView->GetPageContainer();
        ASSERT_NE(m_pSlides, nullptr);
        m_pSlides->SetCurPageIndex(0);
        CTaskPane& pane = m_pFrame->GetTaskPane();
        // The animation page has to be the active one before its window is used; the last
        // assertion of this method checks that it really is.
        pane.SetActivePage(pane.GetActionPage());
        m_pPage = dynamic_cast<CTaskSlideActionWnd*>(pane.GetActionWnd());
        ASSERT_NE(m_pPage, nullptr);
        ASSERT_TRUE(pane.IsAnimationPageActive());
    }
    // A show that is still running is ended while the program still exists, before the base class
    // takes it down. There may be none, hence the null check.
    void TearDown() override
    {
        if (GetAnimationAct() != nullptr)
            GetAnimationAct()->EndShow();
        QLAppStart::TearDown();
    }
    // Makes a text frame, gives it its page and bounds, and only then inserts it. Null means that
    // it could not be created; a refused insertion fails the test but still returns the frame.
    CDrawableObj* AddFrame(RECT rc)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = m_pDoc;
        create.wTypeId = kTypeIdTextFrame;
        CDrawableObj* pFrame = CreateDrawableObject(m_pDoc, &create);
        if (pFrame == nullptr)
            return nullptr;
        pFrame->SetPageIndex(0);
        pFrame->SetBounds(rc.left, rc.top, rc.right, rc.bottom);
        EXPECT_TRUE(m_pSlides->InsertObject(pFrame));
        return pFrame;
    }
    // Two frames one above the other, both selected; either is null where it could not be made.
    std::pair<CDrawableObj*, CDrawableObj*> AddTwoSelectedFrames()
    {
        // The frames do not overlap, since the first ends at 2000 and the second starts at 3000.
        // They are selected in this order, and the test expects their animation items in the same
        // order.
        CDrawableObj* pFirst = AddFrame({1000, 1000, 4000, 2000});
        CDrawableObj* pSecond = AddFrame({1000, 3000, 4000, 4000});
        for (CDrawableObj* pFrame : {pFirst, pSecond})
            if (pFrame != nullptr)
                m_pView->GetSelectTool()->Select(pFrame);
        return {pFirst, pSecond};
    }
    // The entrance sub-menu's entry whose text holds the name.
    UINT FindEntranceCommand(const CString& strName)
    {
        // The menus are built before the handle is read, so the search does not depend on the menu
        // having been opened. A result of 0 means that no entry was found.
        m_pPage->BuildEffectMenus();
        CMenu* pMenu = CMenu::FromHandle(m_pPage->GetEffectMenu());
        CMenu* pEntrance = pMenu != nullptr ? pMenu->GetSubMenu(0) : nullptr;
        if (pEntrance == nullptr)
            return 0;
        for (int i = 0; i < static_cast<int>(pEntrance->GetMenuItemCount()); ++i) {
            CString strText;
            // Entries are read by position because their ids are what is being looked for. The
            // name may be just a part of the entry's text, and the first entry that holds it wins.
            pEntrance->GetMenuString(static_cast<UINT>(i), strText, MF_BYPOSITION);
            if (strText.Find(strName) >= 0)
                return pEntrance->GetMenuItemID(i);
        }
        return 0;
    }
    // A curve clicked through three view points and finished with a double click.
    void DrawCurve(const std::vector<POINT>& points)
    {
        CAnimationPathManager* pEditor = m_pView->GetAnimationPathManager();
        pEditor->OnPathCommand(kCmdCustomPathLine + 1);
        for (size_t i = 0; i < points.size(); ++i) {
            const POINT pt = points[i];
            // Each point gets a move, a press and a release. The last point then gets a double
            // click and another release, the order in which Windows sends them. Its extra press
            // must not add a vertex: three points are expected to give a path of three.
            pEditor->OnMouseMove(0, pt.x, pt.y);
            pEditor->OnLButtonDown(MK_LBUTTON, pt.x, pt.y);
            pEditor->OnLButtonUp(0, pt.x, pt.y);
            if (i + 1 == points.size()) {
                pEditor->OnLButtonDblClk(MK_LBUTTON, pt.x, pt.y);
                pEditor->OnLButtonUp(0, pt.x, pt.y);
            }
        }
    }
    // The pixels of a part of a painted row, row by row.
    static std::vector<COLORREF> Pixels(HWND hWnd, const CRect& rc)
    {
        // The right and bottom edges are left out, as usual for a rectangle. Two parts of equal
        // size therefore give lists of equal length that can be compared pixel by pixel.
        std::vector<COLORREF> arr;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                arr.push_back(LumoraGetWindowPixel(hWnd, x, y));
        return arr;
    }
    // Copies the coordinates out as pairs, which can be compared as a whole and stay valid
    // whatever later happens to the path.
    static std::vector<std::pair<LONG, LONG>> Vertices(CAnimationPath& path)
    {
        std::vector<std::pair<LONG, LONG>> arr;
        for (int i = 0; i < path.GetVertexCount(); ++i)
            arr.emplace_back(path.GetAnchors()[i].x, path.GetAnchors()[i].y);
        return arr;
    }
    // Counts the pixels that differ from the background, which shows that something was drawn
    // without depending on the exact glyphs.
    static int CountInk(const std::vector<COLORREF>& arr, COLORREF clrBack)
    {
        int nInk = 0;
        for (COLORREF clr : arr)
            nInk += clr != clrBack ? 1 : 0;
        return nInk;
    }

    // These stay null until OpenFrame has found the objects in the running program.
    CMainFrame* m_pFrame = nullptr;
    CQLView* m_pView = nullptr;
    CQLDoc* m_pDoc = nullptr;
    CRichTextObj* m_pSlides = nullptr;
    CTaskSlideActionWnd* m_pPage = nullptr;
};

TEST_F(CustomAnimationPageTest, TwoObjectsFlyInAsOneStepShowTheirRowsAndKeepTheirItemsAndPathThroughSave)
{
    OpenFrame();
    const auto [pFirst, pSecond] = AddTwoSelectedFrames();
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    CPageInfo* pSlide = m_pSlides->GetPage(0);
    const int nItemsBefore = pSlide->GetAnimationItemCount();
    // Starting from an empty list means that the items at 0 and 1 further down are the two this
    // test adds.
    ASSERT_EQ(nItemsBefore, 0);

    const UINT nFlyIn = FindEntranceCommand(u"飞入");
    ASSERT_NE(nFlyIn, 0u);
    CUndoRedo* pJournal = m_pDoc->GetUndoJournal();
    // The journal position is taken after the frames were inserted, so the difference of one
    // measured later belongs to the effect command alone.
    const int nUndo = pJournal->GetUndoIndex();
    m_pPage->OnEffectCommand(nFlyIn);
    // If the command left a show running, it is ended before the items and the painted rows are
    // looked at.
    if (GetAnimationAct() != nullptr)
        GetAnimationAct()->EndShow();
    ASSERT_EQ(pSlide->GetAnimationItemCount(), 2);
    EXPECT_EQ(pJournal->GetUndoIndex(), nUndo + 1) << "both items are one undo step";
    EXPECT_EQ(pSlide->GetAnimationItem(0)->nObjectId, pFirst->GetObjectId());
    EXPECT_EQ(pSlide->GetAnimationItem(1)->nObjectId, pSecond->GetObjectId());
    // The start modes are kept as plain values for the comparison with the saved file. One click
    // starts both objects: the first waits for it and the second goes along with the first.
    const LONG arrStarts[] = {pSlide->GetAnimationItem(0)->effect.nStart, pSlide->GetAnimationItem(1)->effect.nStart};
    EXPECT_EQ(arrStarts[0], kStartOnClick);
    EXPECT_EQ(arrStarts[1], kStartWithPrevious);

    // The list of the page shows a row for each, numbered, reading the class and the effect.
    CTaskpanSlideActionCtrl* pList = m_pPage->GetItemList();
    ASSERT_EQ(pList->GetItemCount(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(CTaskpanSlideActionCtrl::GetItemText(pList->GetItem(i)), CString(u"进入: 飞入"));
    CIntArray arrNone;
    // An empty selection keeps the rows from being drawn highlighted, since the checks below
    // compare the two rows' pixels with each other and with one background colour.
    GetSlidePanData()->SetAnimationSelection(&arrNone);
    pList->RecalcLayout();
    LumoraUpdateAllWindows();
    const HWND hList = pList->GetSafeHwnd();
    const std::string strPng = ::testing::TempDir() + "/custom-animation-page.png";
    ASSERT_TRUE(LumoraSaveWindowPng(m_pFrame->GetSafeHwnd(), strPng.c_str()));
    // Removing the picture gives 0 only if the file was there, so this also proves that it was
    // written.
    EXPECT_EQ(std::remove(strPng.c_str()), 0);
    CClientDC dc(pList);
    const int nNumberWidth = pList->GetNumberColumnWidth(&dc);
    // The background is sampled where the third row would be. The list has two items at this
    // point, so nothing is drawn there.
    const COLORREF clrBack = LumoraGetWindowPixel(hList, pList->GetRowRect(0).right - 2, pList->GetRowRect(2).top + 5);
    // Cuts a row into its number or its text, 2 pixels in from the row's edges. With a row
    // starting at x = 0 and a number column 20 wide, the number part covers 2 to 21 and the text
    // part starts at 44, past the 24 pixels in between.
    auto Part = [&](int nRow, BOOL bNumber) {
        const CRect rcRow = pList->GetRowRect(nRow);
        return bNumber ? CRect(rcRow.left + 2, rcRow.top + 2, rcRow.left + 2 + nNumberWidth, rcRow.bottom - 2)
                       : CRect(rcRow.left + nNumberWidth + 24, rcRow.top + 2, rcRow.right - 2, rcRow.bottom - 2);
    };
    // The second row must end below the first; otherwise the comparisons below could be reading
    // the same pixels twice.
    ASSERT_GT(pList->GetRowRect(1).bottom, pList->GetRowRect(0).bottom);
    for (int nRow = 0; nRow < 2; ++nRow) {
        SCOPED_TRACE(nRow);
        EXPECT_GT(CountInk(Pixels(hList, Part(nRow, TRUE)), clrBack), 5) << "the row's number";
        EXPECT_GT(CountInk(Pixels(hList, Part(nRow, FALSE)), clrBack), 20) << "the row's text";
    }
    // The two comparisons belong together: the numbers must differ while the texts match, so each
    // row carries its own number beside the same description.
    EXPECT_NE(Pixels(hList, Part(0, TRUE)), Pixels(hList, Part(1, TRUE))) << "\"1.\" and \"2.\"";
    EXPECT_EQ(Pixels(hList, Part(0, FALSE)), Pixels(hList, Part(1, FALSE))) << "the same text in both rows";

    // A curve drawn on the slide for the first object: a third item whose path has three vertices.
    m_pView->GetSelectTool()->DeselectAll();
    // Just the first object is selected now, so the curve adds one item and not one for each
    // frame.
    m_pView->GetSelectTool()->Select(pFirst);
    DrawCurve({{200, 200}, {320, 140}, {420, 260}});
    if (GetAnimationAct() != nullptr)
        GetAnimationAct()->EndShow();
    ASSERT_EQ(pSlide->GetAnimationItemCount(), 3);
    // The item's effect owns the path and this is a borrowed pointer. The vertices are copied
    // before the save and the undo, because the undo below takes the item away.
    CAnimationPath* pCurve = pSlide->GetAnimationItem(2)->effect.pPath.get();
    ASSERT_NE(pCurve, nullptr);
    ASSERT_EQ(pCurve->GetVertexCount(), 3);
    const std::vector<std::pair<LONG, LONG>> arrVertices = Vertices(*pCurve);

    const std::string strPath = DocPath("animated.lmd");
    ASSERT_TRUE(m_pDoc->DoSave(Utf8ToUtf16(strPath), TRUE));
    // A second document reads the file, so the checks below see what was written and not what the
    // first document still holds in memory.
    CQLDoc reread;
    ASSERT_TRUE(reread.OnOpenDocument(Utf8ToUtf16(strPath)));
    auto* pRereadSlides = dynamic_cast<CRichTextObj*>(reread.GetPageContainer(kPageKindSlides)->GetContainerDrawable());
    ASSERT_NE(pRereadSlides, nullptr);
    const CPageInfo* pRereadSlide = pRereadSlides->GetPage(0);
    ASSERT_EQ(pRereadSlide->GetAnimationItemCount(), 3);
    // The two entrance items are compared by start mode and effect code; the third is compared by
    // the vertices of its path.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pRereadSlide->GetAnimationItem(i)->effect.nStart, arrStarts[i]);
        EXPECT_EQ(pRereadSlide->GetAnimationItem(i)->effect.dwEffect, pSlide->GetAnimationItem(i)->effect.dwEffect);
    }
    CAnimationPath* pRereadCurve = pRereadSlide->GetAnimationItem(2)->effect.pPath.get();
    ASSERT_NE(pRereadCurve, nullptr);
    ASSERT_EQ(pRereadCurve->GetVertexCount(), 3);
    EXPECT_EQ(Vertices(*pRereadCurve), arrVertices);

    // One undo takes the curve item away, the next both entrance items.
    pJournal->Undo();
    // Undo goes backwards from the newest step, so the count falls from 3 to 2 and then straight
    // to 0, because both entrance items were recorded as one step.
    EXPECT_EQ(pSlide->GetAnimationItemCount(), 2);
    pJournal->Undo();
    EXPECT_EQ(m_pSlides->GetPage(0)->GetAnimationItemCount(), 0);
    // The document is left marked as unchanged before the fixture closes the program.
    m_pDoc->SetModifiedFlag(FALSE);
}

// Goes the other way round from the list: a press on the slide has to arrive as a selection in the
// page's shared state.
TEST_F(CustomAnimationPageTest, APressOnAnItemsNumberLabelOnTheSlideSelectsItsRow)
{
    OpenFrame();
    const auto [pFirst, pSecond] = AddTwoSelectedFrames();
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    m_pPage->OnEffectCommand(FindEntranceCommand(u"飞入"));
    if (GetAnimationAct() != nullptr)
        GetAnimationAct()->EndShow();
    ASSERT_EQ(m_pSlides->GetPage(0)->GetAnimationItemCount(), 2);
    m_pView->GetSelectTool()->DeselectAll();
    CIntArray arrNone;
    // The selection is emptied first, so the one item found selected at the end can only come from
    // the press.
    GetSlidePanData()->SetAnimationSelection(&arrNone);
    // Painted while the page is shown, the slide carries a number label beside each object.
    m_pView->Invalidate(FALSE);
    LumoraUpdateAllWindows();
    // The label rectangles are read after the window was updated, because painting is what puts
    // them in place.
    const std::vector<SAniNumberFlag>& arrFlags = m_pSlides->GetAniNumberFlags();
    ASSERT_EQ(arrFlags.size(), 2u);
    // The order of the labels is not relied on. If the first one belongs to item 0, the other one
    // is taken, and the next check confirms that it is the label of item 1.
    const SAniNumberFlag& second = arrFlags[arrFlags[0].nItemIndex == 1 ? 0 : 1];
    ASSERT_EQ(second.nItemIndex, 1);
    // The middle of the label is pressed, well away from its edges: a label from 10 to 30 is hit
    // at 20.
    const POINT ptLabel = {(second.rc.left + second.rc.right) / 2, (second.rc.top + second.rc.bottom) / 2};
    EXPECT_EQ(m_pView->GetSelectTool()->OnLButtonDown(MK_LBUTTON, ptLabel.x, ptLabel.y), 1);
    (void)m_pView->GetSelectTool()->OnLButtonUp(0, ptLabel.x, ptLabel.y);
    CIntArray arrSelected;
    // The return value is the number of selected items and the array receives their indices. These
    // count from 0, so the second item is 1.
    ASSERT_EQ(GetSlidePanData()->GetSelectedAnimationItems(&arrSelected), 1);
    EXPECT_EQ(arrSelected[0], 1);
    // The view's text and drawing sites see the same selection.
    std::vector<int> arrSeen;
    GetAnimationPaneState()->GetSelectedItems(&arrSeen);
    EXPECT_EQ(arrSeen, std::vector<int>{1});
    m_pDoc->SetModifiedFlag(FALSE);
}

} // namespace custom_animation_page_test
