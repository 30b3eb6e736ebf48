// The selection tool's picking, rubber band, keys, cursors and the selection block in the
// undo entries.

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Exception.h"
#include "platform/ui/ContextMenuManager.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WindowRender.h"
#include "view/SelectToolSites.h"
#include "view/tests/SelectToolTestFixture.h"

namespace select_tool_tests {

using select_test::CTrackObj;
using select_test::SelectToolTest;

// The box most tests use: 2048 wide and 1024 high, with its centre at 3072, 2560.
constexpr RECT kBox = {2048, 2048, 4096, 3072};

// Halves the sum of opposite sides, so kBox gives (2048 + 4096) / 2 = 3072 and (2048 + 3072) / 2 =
// 2560.
POINT Centre(const RECT& rc)
{
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

TEST_F(SelectToolTest, AClickSelectsTheTopmostObjectAndAClickOnEmptyPageClearsTheSelection)
{
    CTrackObj* pBelow = AddObject(kBox);
    CTrackObj* pAbove = AddObject(RECT{3072, 2560, 5120, 4096});
    const POINT ptOverlap = {3500, 2800};
    // An empty list of moves makes the drag a plain click. The point lies in both boxes, and the
    // one added later is on top.
    Drag(ptOverlap, {});
    ASSERT_EQ(Tool()->GetSelectedCount(), 1);
    EXPECT_EQ(Tool()->GetSelected(0), pAbove);
    EXPECT_EQ(Tool()->GetSelectionPage(), 0);
    // The frame is the object's bounds.
    EXPECT_EQ(Tool()->GetFrame().left, 3072);
    EXPECT_EQ(Tool()->GetFrame().bottom, 4096);

    // This point is inside the lower box alone, and a click without Shift replaces the selection
    // instead of adding to it.
    Drag(POINT{2100, 2100}, {});
    ASSERT_EQ(Tool()->GetSelectedCount(), 1);
    EXPECT_EQ(Tool()->GetSelected(0), pBelow);

    Drag(POINT{8000, 6000}, {});
    EXPECT_EQ(Tool()->GetSelectedCount(), 0);
    EXPECT_EQ(Tool()->GetSelectionPage(), -1);
    // With nothing selected the frame holds a marker value and not the last bounds, so a caller
    // has to check for it before using the sides.
    EXPECT_EQ(Tool()->GetFrame().left, kEmptyFrameSide);
    EXPECT_EQ(Tool()->GetCommonCapabilities(), 0u);
}

// Answers on the left edge band of one text frame.
class CBorderTexts : public CSelectTextSite {
public:
    // The band is 200 units wide, with the left and top sides included and the far sides not. For
    // kBox it covers x from 2048 to 2247.
    int HitTestBorder(CDrawableObj* pFrame, POINT pt) override
    {
        const RECT& rc = pFrame->GetBoundsRect();
        const BOOL bOnLeftEdge = pFrame == pBordered && pt.x >= rc.left && pt.x < rc.left + 200 && pt.y >= rc.top &&
                                 pt.y < rc.bottom;
        return bOnLeftEdge ? kHitMoveZone : 0;
    }
    // The one frame that answers; the test owns it and sets it before the site is installed.
    CDrawableObj* pBordered = nullptr;
};

TEST_F(SelectToolTest, WithOneTextFrameSelectedTheBorderOfAnotherFrameWinsOverAnObjectOnTop)
{
    CTrackObj* pSelectedFrame = AddObject(RECT{6144, 2048, 7168, 3072});
    CTrackObj* pOtherFrame = AddObject(kBox);
    CTrackObj* pOnTop = AddObject(RECT{1024, 2048, 2560, 3072});
    // The type is changed after creation, so an ordinary test object passes for a text frame.
    pSelectedFrame->m_wType = kTypeIdTextFrame;
    pOtherFrame->m_wType = kTypeIdTextFrame;
    CBorderTexts texts;
    texts.pBordered = pOtherFrame;
    SetSelectTextSite(&texts);
    Tool()->Select(pSelectedFrame);
    // At x = 2148 the point is inside the other frame's border band and also inside pOnTop, which
    // ends at 2560. By stacking order alone pOnTop would win.
    POINT pt = {kBox.left + 100, 2500};
    const int nCode = Tool()->HitTest(0, &pt, 0);
    Drag(pt, {});
    // The site is a local object behind a global pointer. It is taken out before the checks,
    // because a failed ASSERT returns at once and would leave the pointer to a dead object.
    SetSelectTextSite(nullptr);
    // The site answered with its move zone code, but the tool reports a hit on the body.
    EXPECT_EQ(nCode, kHitBody);
    ASSERT_EQ(Tool()->GetSelectedCount(), 1);
    EXPECT_EQ(Tool()->GetSelected(0), pOtherFrame);
    EXPECT_NE(Tool()->GetSelected(0), pOnTop);
}

TEST_F(SelectToolTest, ShiftClicksAddAndRemoveButNeverEmptyTheSelection)
{
    CTrackObj* pFirst = AddObject(kBox);
    CTrackObj* pSecond = AddObject(RECT{5120, 2048, 6144, 3072});
    Drag(Centre(kBox), {});
    Drag(POINT{5600, 2500}, {}, kMouseFlagShift);
    ASSERT_EQ(Tool()->GetSelectedCount(), 2);
    // Adding with Shift does not change the primary; the object selected first keeps that place.
    EXPECT_EQ(Tool()->GetPrimary(), pFirst);
    // The frame spans both objects.
    EXPECT_EQ(Tool()->GetFrame().left, kBox.left);
    EXPECT_EQ(Tool()->GetFrame().right, 6144);

    // Shift on the body of one of several deselects it.
    Drag(Centre(kBox), {}, kMouseFlagShift);
    ASSERT_EQ(Tool()->GetSelectedCount(), 1);
    // With the former primary gone, the remaining object moves up to index 0.
    EXPECT_EQ(Tool()->GetSelected(0), pSecond);
    // Shift on the only selected object changes nothing.
    Drag(POINT{5600, 2500}, {}, kMouseFlagShift);
    ASSERT_EQ(Tool()->GetSelectedCount(), 1);
    EXPECT_EQ(Tool()->GetSelected(0), pSecond);
}

TEST_F(SelectToolTest, ARubberBandFromBottomRightSelectsOnlyWhatLiesWhollyInsideAndNotInTheTextFlow)
{
    CTrackObj* pInside = AddObject(RECT{2048, 2048, 3072, 3072});
    AddObject(RECT{3584, 2048, 6144, 3072});                       // crosses the band's right edge
    CTrackObj* pInFlow = AddObject(RECT{2048, 3584, 3072, 4096});
    pInFlow->ModifyFlags(kObjStateInTextFlow, kObjStateInTextFlow);
    AddObject(RECT{7000, 5000, 7500, 5500});                       // outside
    // The band covers 1500 to 5000 across and 1500 to 4800 down. The second object runs on to 6144
    // and is left out; the third fits wholly inside and is left out just for being in the text
    // flow. The drag starts on empty page, since a press on an object would not begin a band.
    Drag(POINT{5000, 4800}, {POINT{3000, 3000}, POINT{1500, 1500}});
    ASSERT_EQ(Tool()->GetSelectedCount(), 1);
    EXPECT_EQ(Tool()->GetSelected(0), pInside);
    EXPECT_EQ(Tool()->GetMouseState(), kMouseStateUp);
}

TEST_F(SelectToolTest, WithDrawingModeOffObjectsInTheTextFlowCannotBeHitAndTheContainerTakesTheClick)
{
    CTrackObj* pInFlow = AddObject(kBox);
    pInFlow->ModifyFlags(kObjStateInTextFlow, kObjStateInTextFlow);
    Tool()->SetDrawingMode(FALSE);
    POINT pt = Centre(kBox);
    EXPECT_EQ(Tool()->HitTest(0, &pt, 0), kHitMiss);
    Drag(Centre(kBox), {});
    EXPECT_EQ(Tool()->GetSelectedCount(), 0);
    // The click must not leave the tool in the middle of a drag.
    EXPECT_EQ(Tool()->GetMouseState(), kMouseStateUp);
    Tool()->SetDrawingMode(TRUE);
    // The same point hits once drawing mode is back on, which shows that the mode caused the miss
    // and not the position.
    EXPECT_EQ(Tool()->HitTest(0, &pt, 0), kHitBody);
}

TEST_F(SelectToolTest, EscapeClearsASelectionAndIsNotHandledWithoutOne)
{
    // A result of 0 means that the key was not handled, so the caller may still use Escape for
    // something else.
    EXPECT_EQ(Tool()->HandleSelectionKey(VK_ESCAPE, 1, 0, FALSE), 0);
    CTrackObj* pObject = AddObject(kBox);
    Tool()->Select(pObject);
    EXPECT_EQ(Tool()->HandleSelectionKey(VK_ESCAPE, 1, 0, FALSE), 1);
    EXPECT_EQ(Tool()->GetSelectedCount(), 0);
}

TEST_F(SelectToolTest, PageKeysWithNothingSelectedStepThroughThePagesWithinTheirRange)
{
    Slides()->InsertEmptyPage(0);
    // The walk has to start on page 0, whichever page is current after the insertion.
    Slides()->SetCurPageIndex(0);
    static const struct {
        UINT nKey;
        int nPage;
    } kSteps[] = {{VK_NEXT, 1}, {VK_NEXT, 1}, {VK_PRIOR, 0}, {VK_PRIOR, 0}};
    for (const auto& step : kSteps) {
        EXPECT_EQ(Tool()->OnKeyDown(step.nKey, 1, 0), 1);
        EXPECT_EQ(Slides()->GetCurPageIndex(), step.nPage);
    }
    // With a selection they are not the tool's.
    Tool()->Select(AddObject(kBox));
    EXPECT_EQ(Tool()->HandleSelectionKey(VK_NEXT, 1, 0, FALSE), 0);
}

TEST_F(SelectToolTest, ArrowsNudgeByEightyOneUnitsOrOnePixelWithCtrlInOneUndoStep)
{
    CTrackObj* pFirst = AddObject(kBox);
    CTrackObj* pSecond = AddObject(RECT{5120, 2048, 6144, 3072});
    Tool()->Select(pFirst);
    Tool()->Select(pSecond);
    EXPECT_EQ(Tool()->OnKeyDown(VK_RIGHT, 1, 0), 1);
    // Both objects take the same step: 2048 becomes 2129 and 5120 becomes 5201.
    EXPECT_EQ(pFirst->GetBoundsRect().left, kBox.left + 81);
    EXPECT_EQ(pSecond->GetBoundsRect().left, 5120 + 81);
    // The length of a pixel in page units depends on the view's mapping, so it is asked for and
    // not written as a number.
    const int nPixel = m_pView->GetUnitMapper()->DeviceToLogicalLength(1, kAxisX);
    // A step of 0 would let the check on the top edge pass without any movement.
    ASSERT_GT(nPixel, 0);
    EXPECT_EQ(Tool()->OnKeyDown(VK_UP, 1, kMouseFlagCtrl), 1);
    EXPECT_EQ(pFirst->GetBoundsRect().top, kBox.top - nPixel);

    // Each key press is its own entry. The first undo takes back the upward pixel and leaves the
    // 81 units to the right; the second takes those back for both objects.
    m_pJournal->Undo();
    EXPECT_EQ(pFirst->GetBoundsRect().top, kBox.top);
    EXPECT_EQ(pFirst->GetBoundsRect().left, kBox.left + 81);
    m_pJournal->Undo();
    EXPECT_EQ(pFirst->GetBoundsRect().left, kBox.left);
    EXPECT_EQ(pSecond->GetBoundsRect().left, 5120);
    // The selection came back with the entry.
    EXPECT_EQ(Tool()->GetSelectedCount(), 2);
}

TEST_F(SelectToolTest, ANudgeIsDroppedButConsumedWhenAnObjectMayNotMove)
{
    CTrackObj* pFixed = AddObject(kBox);
    CTrackObj* pFree = AddObject(RECT{5120, 2048, 6144, 3072});
    pFixed->SetCapabilities(pFixed->GetCapabilities() & ~kCapsMove);
    Tool()->Select(pFixed);
    Tool()->Select(pFree);
    // One object that may not move holds back the whole selection. The key is still reported as
    // handled, but nothing moves and no entry is written.
    EXPECT_EQ(Tool()->HandleSelectionKey(VK_LEFT, 1, 0, FALSE), 1);
    EXPECT_EQ(pFree->GetBoundsRect().left, 5120);
    EXPECT_FALSE(m_pJournal->CanUndo());

    // One object in the text flow is not nudged and the key is not handled.
    Tool()->DeselectAll();
    pFree->ModifyFlags(kObjStateInTextFlow, kObjStateInTextFlow);
    Tool()->Select(pFree);
    // Unlike the case above, the key is passed on here, so the text can use it.
    EXPECT_EQ(Tool()->HandleSelectionKey(VK_LEFT, 1, 0, FALSE), 0);
}

TEST_F(SelectToolTest, DeleteRemovesTheSelectionAndOneUndoBringsItBack)
{
    CTrackObj* pFirst = AddObject(kBox);
    CTrackObj* pSecond = AddObject(RECT{5120, 2048, 6144, 3072});
    // The delete takes the object away, so the id is what finds it again after the undo.
    const LONG nFirstId = pFirst->GetObjectId();
    Tool()->Select(pFirst);
    Tool()->Select(pSecond);
    EXPECT_EQ(Tool()->OnKeyDown(VK_DELETE, 1, 0), 1);
    EXPECT_EQ(Tool()->GetSelectedCount(), 0);
    EXPECT_EQ(Slides()->GetPage(0)->GetObjects().size(), 0u);
    m_pJournal->Undo();
    ASSERT_EQ(Slides()->GetPage(0)->GetObjects().size(), 2u);
    CDrawableObj* pBack = m_pDoc->FindObjectById(nFirstId);
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(pBack->GetBoundsRect().left, kBox.left);
    EXPECT_EQ(Tool()->GetSelectedCount(), 2);
}

TEST_F(SelectToolTest, AnUndoStepWhoseObjectsWereDeletedRestoresTheSelectionWithoutThem)
{
    CTrackObj* pKept = AddObject(kBox);
    CTrackObj* pGone = AddObject(RECT{5120, 2048, 6144, 3072});
    Tool()->Select(pKept);
    Tool()->Select(pGone);
    // An entry that carries only the selection.
    m_pJournal->BeginRecord(kUndoKindSelection);
    // The entry has no changes of its own beyond this value; what the test needs is the selection
    // of both objects stored with it.
    m_pJournal->GetCurrentFile()->WriteLong(0);
    m_pJournal->CommitRecord();
    // The second object goes without a journal entry.
    Tool()->Deselect(pGone);
    // The object is deselected before this call, because the tool would otherwise keep a pointer
    // to a deleted object.
    ASSERT_TRUE(Slides()->RemoveAndDeleteChild(pGone));
    // Emptied on purpose, so whatever is selected at the end must have come from the undo.
    Tool()->DeselectAll();
    m_pJournal->Undo();
    // The entry named two objects, but one no longer exists. It is passed over and the other is
    // still selected.
    ASSERT_EQ(Tool()->GetSelectedCount(), 1);
    EXPECT_EQ(Tool()->GetSelected(0), pKept);
}

// The cursor table entry over each point.
struct CursorCase {
    int nHandle;         // handle index of the selected object's frame
    // Selects the set of cursors: rotate mode when TRUE, resize mode when FALSE.
    BOOL bRotate;
    int nEntry;
};

TEST_F(SelectToolTest, CursorEntriesFollowTheHandleUnderTheMouse)
{
    // The handles are numbered 0 to 8 with 4 in the centre. In rotate mode opposite handles, i and
    // 8 - i, share an entry: 0 and 8 give 15, 1 and 7 give 16, 3 and 5 give 17.
    static const CursorCase kCases[] = {
        {2, FALSE, 4}, {7, FALSE, 2}, {4, FALSE, 0}, {0, FALSE, 3}, {5, FALSE, 1},
        {0, TRUE, 15}, {8, TRUE, 15}, {1, TRUE, 16}, {7, TRUE, 16}, {3, TRUE, 17}, {5, TRUE, 17},
    };
    CTrackObj* pObject = AddObject(kBox);
    Tool()->Select(pObject);
    for (const CursorCase& c : kCases) {
        SCOPED_TRACE(c.nHandle);
        Tool()->SetRotateState(c.bRotate ? kRotateStateRotate : kRotateStateResize);
        // The handle points are read after the refresh, so that they belong to the state just set.
        Tool()->RefreshSelection(TRUE);
        POINT pt = Tool()->GetHandlePoints()[c.nHandle];
        EXPECT_EQ(Tool()->OnSetCursor(&pt), 1);
        EXPECT_EQ(Tool()->GetLastCursorEntry(), c.nEntry);
    }
    EXPECT_EQ(CursorEntryForHandleCode(0xA00000), kCursorSpecial);
}

TEST_F(SelectToolTest, ShiftOverAnObjectShowsTheSelectionCursor)
{
    CTrackObj* pObject = AddObject(kBox);
    POINT pt = Centre(kBox);
    // Unselected, the object's own answer is not used.
    EXPECT_EQ(Tool()->OnSetCursor(&pt), 1);
    EXPECT_EQ(Tool()->GetLastCursorEntry(), kCursorSelect);
    Tool()->Select(pObject);
    EXPECT_EQ(Tool()->OnSetCursor(&pt), 1);
    // Once the object is selected, the same point offers to move it.
    EXPECT_EQ(Tool()->GetLastCursorEntry(), kCursorMove);
    // With Shift held a click would change the selection and not start a move, so the selection
    // cursor returns even over a selected object.
    LumoraSetKeyState(VK_SHIFT, TRUE, FALSE);
    EXPECT_EQ(Tool()->OnSetCursor(&pt), 1);
    EXPECT_EQ(Tool()->GetLastCursorEntry(), kCursorSelect);
}

TEST_F(SelectToolTest, RefreshGivesTheRotateStateAndCommonCapabilities)
{
    CTrackObj* pFirst = AddObject(kBox);
    CTrackObj* pSecond = AddObject(RECT{5120, 2048, 6144, 3072});
    pSecond->SetCapabilities(0x1FF);   // resize handles only
    Tool()->Select(pFirst);
    EXPECT_EQ(Tool()->GetRotateState(), kRotateStateResize);
    Tool()->ToggleRotateMode();
    EXPECT_EQ(Tool()->GetRotateState(), kRotateStateRotate);
    // In rotate mode the centre handle sits on the rotation centre.
    EXPECT_EQ(Tool()->GetHandlePoints()[4].x, pFirst->GetRotationCentre().x);
    // The second object has fewer capabilities than the first, and the selection as a whole can do
    // only what both can.
    Tool()->Select(pSecond);
    EXPECT_EQ(Tool()->GetCommonCapabilities(), 0x1FFu);
    // Rotate mode was switched on for the first object alone and does not survive the second
    // joining it.
    EXPECT_EQ(Tool()->GetRotateState(), kRotateStateNone);
    Tool()->DeselectAll();
    EXPECT_EQ(Tool()->GetRotateState(), kRotateStateNone);
}

TEST_F(SelectToolTest, HandlesDrawnTwiceOnTheScreenLeaveItAsItWas)
{
    CTrackObj* pFirst = AddObject(kBox);
    CTrackObj* pSecond = AddObject(RECT{5120, 2048, 6144, 3072});
    Tool()->Select(pFirst);
    m_pView->Invalidate(/*bErase=*/FALSE);
    // Any painting still due is done now, so that it cannot change pixels between the readings
    // below.
    LumoraUpdateAllWindows();
    // Reads the whole client area row by row, so a difference anywhere in the window shows up in
    // the comparison.
    auto pixels = [&] {
        CRect rc;
        m_pView->GetClientRect(&rc);
        std::vector<COLORREF> arr;
        for (int y = 0; y < rc.Height(); ++y)
            for (int x = 0; x < rc.Width(); ++x)
                arr.push_back(LumoraGetWindowPixel(m_pView->m_hWnd, x, y));
        return arr;
    };
    for (int nCount = 1; nCount <= 2; ++nCount) {
        SCOPED_TRACE(nCount);
        if (nCount == 2)
            Tool()->Select(pSecond);
        // Read after the selection changes, so any drawing done by Select itself is already part
        // of the picture.
        const std::vector<COLORREF> before = pixels();
        CClientDC dc(m_pView);
        m_pView->OnPrepareDC(&dc);
        Tool()->Draw(&dc, 0, 0);
        const std::vector<COLORREF> once = pixels();
        // Without this check a Draw that did nothing would pass the test, since the screen would
        // also be the same after two calls.
        EXPECT_NE(before, once);
        Tool()->Draw(&dc, 0, 0);
        // The second pass has to cancel the first exactly, for one object as for two. Code that
        // draws the handles must therefore call Draw in pairs to remove them.
        EXPECT_EQ(before, pixels());
    }
}

// Writes down the commands of the popup it is asked to show and chooses none.
class CRecordingMenus : public CContextMenuManager {
public:
    // Returning 0 means that no command was chosen, so the tool has nothing to run after the menu
    // closes.
    UINT TrackPopupMenu(HMENU hmenuPopup, int, int, CWnd* pOwner, BOOL) override
    {
        pLastOwner = pOwner;
        for (int i = 0; i < ::GetMenuItemCount(hmenuPopup); ++i)
            arrCommands.push_back(::GetMenuItemID(hmenuPopup, i));
        return 0;
    }
    std::vector<UINT> arrCommands;
    CWnd* pLastOwner = nullptr;
};

TEST_F(SelectToolTest, TheRightButtonShowsTheObjectMenuOwnedByTheView)
{
    // With no menu manager set, the button is not handled and the result is 0.
    EXPECT_EQ(Tool()->OnRButtonDown(0, 40, 40), 0);
    CRecordingMenus menus;
    // The manager is a local object behind a global pointer, so the pointer is cleared again right
    // after the click.
    afxContextMenuManager = &menus;
    EXPECT_EQ(Tool()->OnRButtonDown(0, 40, 40), 1);
    afxContextMenuManager = nullptr;
    EXPECT_EQ(menus.pLastOwner, m_pView);
    // The zeros are the separators, which have no command id; they divide the menu into groups of
    // four, two and one.
    const std::vector<UINT> arrExpected = {32793, 32794, 32795, 32796, 0, 35251, 35252, 0, 32982};
    EXPECT_EQ(menus.arrCommands, arrExpected);
}

TEST_F(SelectToolTest, TheSelectionIndexOutsideTheArrayIsRejected)
{
    // Nothing is selected here, so even index 0 is outside the array.
    BOOL bThrown = FALSE;
    try {
        (void)Tool()->GetSelected(0);
    } catch (CInvalidArgException* pError) {
        bThrown = TRUE;
        // The exception is thrown as a pointer, so the handler has to release it.
        pError->Delete();
    }
    EXPECT_TRUE(bThrown);
}

} // namespace select_tool_tests
