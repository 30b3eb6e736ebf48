/*
 * Drives the animation path editor of a slide view with mouse, key, menu and command input, then
 * checks its mode, its selection, the paths' geometry and the codes the main frame received. The
 * fixture supplies the document, view, animation pane and recording tool that the tests work with.
 * Mouse points are given in view coordinates while frame corners are in logical units, so expected
 * corner positions go through Logical() first. Vertex tests follow a fixed order: add a path,
 * click its curve to select it, then send kCmdEditVertices.
 */
#include "animation/AnimationPathManager.h"

#include <gtest/gtest.h>

#include "animation/ShowEditorSite.h"
#include "animation/tests/PathManagerFixture.h"
#include "app/MainFrame.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"
#include "platform/base/MemFile.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/ContextMenuManager.h"
#include "view/QLViewCommandMap.h"

namespace path_manager_test {

struct HitCase {
    const char* pszWhat;
    POINT pt;
    BOOL bSelected;
    int nCode;
    int nHitIndex;   // -2: not checked
};

// The answer depends on the selection: {400, 102} gives kPathHitCurve on a selected path and
// kPathHitUnselected on an unselected one. The frame spans {100, 100} to {500, 400}. Hit indexes
// run round it through corners and edge middles, so corner 2 at {500, 400} has index 4 and the
// middle of the left edge at {100, 250} has index 7.
TEST_F(PathManagerTest, HitCodesNameTheHandleTheCurveOrAnUnselectedPath)
{
    const int nItem = AddPathItem(m_arrBigPath);
    CAnimationPath* pPath = PathOf(nItem);
    static const HitCase kCases[] = {
        {"rotation handle above the top edge", {300, 84}, TRUE, kPathHitRotateHandle, -2},
        {"corner handle 2", {500, 400}, TRUE, kPathHitFrameHandle, 4},
        {"edge handle 7", {100, 250}, TRUE, kPathHitFrameHandle, 7},
        {"the curve of a selected path", {400, 102}, TRUE, kPathHitCurve, -2},
        {"the curve of an unselected path", {400, 102}, FALSE, kPathHitUnselected, -2},
        {"inside the frame, away from the curve", {300, 250}, TRUE, kPathHitNone, -2},
    };
    for (const HitCase& c : kCases) {
        SCOPED_TRACE(c.pszWhat);
        // The selection is set anew for each row, so no row depends on the one before it.
        Editor()->SelectionOp(c.bSelected ? pPath : nullptr, c.bSelected ? kPathSelectOnly : kPathSelectClear, FALSE);
        const POINT pt = Logical(c.pt);
        EXPECT_EQ(Editor()->HitTestHandles(&pt, 0), c.nCode);
        if (c.nCode != kPathHitNone) {
            EXPECT_EQ(Editor()->GetHitPath(), pPath);
        }
        if (c.nHitIndex != -2) {
            EXPECT_EQ(pPath->GetHitIndex(), c.nHitIndex);
        }
    }
}

// Real input is injected in screen coordinates, so the press has to travel through the view's own
// message handling. The point lies two units below the first side and must still hit it. An empty
// tool log shows that the editor consumed both the press and the release.
TEST_F(PathManagerTest, AClickInTheViewReachesTheEditorBeforeTheTool)
{
    AddPathItem({{50, 50}, {250, 50}, {250, 200}});
    POINT pt{150, 52};
    m_pView->PageToClientPoints(&pt, 1);
    ::ClientToScreen(m_pView->GetSafeHwnd(), &pt);
    LumoraInjectMouseMove(pt.x, pt.y);
    LumoraInjectMouseButton(VK_LBUTTON, TRUE, pt.x, pt.y);
    // The press must be handled before the release is injected, because the editor's reaction to
    // the release depends on the state the press left.
    CHeadlessHost::Get().PumpMessages();
    LumoraInjectMouseButton(VK_LBUTTON, FALSE, pt.x, pt.y);
    CHeadlessHost::Get().PumpMessages();
    EXPECT_EQ(Editor()->GetMode(), kPathModeSelected);
    EXPECT_EQ(Editor()->GetSelectedPaths().size(), 1u);
    EXPECT_TRUE(m_tool.arrEvents.empty());
}

// A plain click selects one path, Shift adds the second, and Ctrl on a path already selected takes
// it out again. The pane's list has to mirror the changes as item indexes.
TEST_F(PathManagerTest, ClicksSelectTogglePathsAndTellTheAnimationList)
{
    const int nFirst = AddPathItem(m_arrBigPath);
    const int nSecond = AddPathItem({{100, 600}, {500, 600}});
    Click({400, 100});
    EXPECT_EQ(Editor()->GetMode(), kPathModeSelected);
    EXPECT_EQ(Editor()->GetSelectedPaths(), (std::vector<CAnimationPath*>{PathOf(nFirst)}));
    EXPECT_EQ(m_pane.m_list.m_arrSelection, (std::vector<int>{nFirst}));
    Click({300, 600}, MK_SHIFT);
    EXPECT_EQ(m_pane.m_list.m_arrSelection, (std::vector<int>{nFirst, nSecond}));
    Click({300, 600}, MK_CONTROL);
    EXPECT_EQ(Editor()->GetSelectedPaths(), (std::vector<CAnimationPath*>{PathOf(nFirst)}));
    // A press on the empty page ends it all, and leaves no undo record open.
    Press({300, 250});
    EXPECT_EQ(Editor()->GetMode(), kPathModeIdle);
    EXPECT_TRUE(Editor()->GetSelectedPaths().empty());
    EXPECT_TRUE(m_pane.m_list.m_arrSelection.empty());
    // The press on the empty page must not keep the mouse captured, although no release follows it
    // here.
    EXPECT_EQ(::GetCapture(), nullptr);
    // Four gestures leave three pairs, and an 18 is always followed by its 19 before the next 18.
    const std::vector<int> arrPairs{18, 19, 18, 19, 18, 19};
    EXPECT_EQ(m_main.arrCodes, arrPairs);
}

TEST_F(PathManagerTest, TheSelectionFollowsTheAnimationList)
{
    AddPathItem(m_arrBigPath);
    const int nSecond = AddPathItem({{100, 600}, {500, 600}});
    // Writing the list's selection directly does not go through the editor, so the sync call below
    // is what carries it over.
    m_pane.m_list.m_arrSelection = {nSecond};
    Editor()->SyncSelectionFromPane();
    EXPECT_EQ(Editor()->GetSelectedPaths(), (std::vector<CAnimationPath*>{PathOf(nSecond)}));
    EXPECT_EQ(Editor()->GetMode(), kPathModeSelected);
}

// The first drag is kept, the second is undone by Ctrl at release. The second therefore starts at
// {430, 130}, where the first left the curve, and the expected corner is still start plus the
// first offset.
TEST_F(PathManagerTest, DraggingTheCurveMovesTheFrameAndCtrlAtReleasePutsItBack)
{
    const int nItem = AddPathItem(m_arrBigPath);
    CAnimationPath* pPath = PathOf(nItem);
    Editor()->SelectionOp(pPath, kPathSelectOnly, FALSE);
    // Copied by value, since GetCorners() gives access to the path's live corners, which the drag
    // changes.
    const POINT start = pPath->GetCorners()[0];
    // The offset is the difference of two converted points, so it carries the same origin and
    // rounding as the positions the editor converts.
    const POINT offset{Logical({430, 130}).x - Logical({400, 100}).x, Logical({430, 130}).y - Logical({400, 100}).y};
    Press({400, 100});
    EXPECT_EQ(Editor()->GetMode(), kPathModeMoving);
    Move({430, 130});
    Release({430, 130});
    EXPECT_EQ(Editor()->GetMode(), kPathModeSelected);
    EXPECT_EQ(pPath->GetCorners()[0].x, start.x + offset.x);
    EXPECT_EQ(pPath->GetCorners()[0].y, start.y + offset.y);
    EXPECT_EQ(pPath->GetEditState(), 0u);
    Press({430, 130});
    Move({460, 160});
    Release({460, 160}, MK_CONTROL);
    EXPECT_EQ(pPath->GetCorners()[0].x, start.x + offset.x);
    EXPECT_EQ(pPath->GetCorners()[0].y, start.y + offset.y);
    // The drag that was put back sends its 18 and 19 just like the one that was kept.
    EXPECT_EQ(m_main.arrCodes, (std::vector<int>{18, 19, 18, 19}));
}

TEST_F(PathManagerTest, AnArrowKeyMovesTheSelectedPathsTwoMillimetresInOneUndoStepEach)
{
    CAnimationPath* pPath = PathOf(AddPathItem(m_arrBigPath));
    Click({400, 100});
    // Drops the codes the selecting click produced, so that the check below counts the two key
    // presses alone.
    m_main.arrCodes.clear();
    const POINT before = pPath->GetCorners()[0];
    EXPECT_TRUE(Editor()->OnKeyDown(VK_RIGHT, 1, 0));
    EXPECT_TRUE(Editor()->OnKeyDown(VK_UP, 1, 0));
    // Right adds 81 logical units to x and Up takes 81 from y, because y grows downwards.
    EXPECT_EQ(pPath->GetCorners()[0].x, before.x + 81);
    EXPECT_EQ(pPath->GetCorners()[0].y, before.y - 81);
    EXPECT_EQ(m_main.arrCodes, (std::vector<int>{18, 19, 18, 19}));
    // With Ctrl the step is one view pixel.
    const int nPixel = GetActiveViewUnitMapper()->DeviceToLogicalLength(1, kAxisX);
    EXPECT_TRUE(Editor()->OnKeyDown(VK_LEFT, 1, kToolModifierCtrl));
    // The Ctrl step is subtracted from the position after the first Right key: before.x + 81, less
    // one pixel's logical length.
    EXPECT_EQ(pPath->GetCorners()[0].x, before.x + 81 - nPixel);
}

TEST_F(PathManagerTest, EscapeAndDeleteEndTheSelectionAndRemoveTheItems)
{
    AddPathItem(m_arrBigPath);
    AddPathItem({{100, 600}, {500, 600}});
    Click({400, 100});
    EXPECT_TRUE(Editor()->OnKeyDown(VK_ESCAPE, 1, 0));
    EXPECT_EQ(Editor()->GetMode(), kPathModeIdle);
    EXPECT_FALSE(Editor()->OnKeyDown(VK_DELETE, 1, 0)) << "idle: the key goes to the tool";
    Click({400, 100});
    // The journal is reset before its pointer and index are read, so the later nUndo + 1 measures
    // the deletion alone.
    m_pDoc->ResetUndoJournal();
    CUndoRedo* pJournal = m_pDoc->GetUndoJournal();
    const int nUndo = pJournal->GetUndoIndex();
    EXPECT_TRUE(Editor()->OnKeyDown(VK_DELETE, 1, 0));
    ASSERT_EQ(Slide()->GetAnimationItemCount(), 1);
    // Deleting the first item moves the second down to index 0, and the editor's path list must
    // hold just that one.
    EXPECT_EQ(Editor()->GetAllPaths(), (std::vector<CAnimationPath*>{PathOf(0)}));
    EXPECT_EQ(Editor()->GetMode(), kPathModeIdle);
    EXPECT_EQ(pJournal->GetUndoIndex(), nUndo + 1) << "one undo step";
    pJournal->Undo();
    EXPECT_EQ(Slide()->GetAnimationItemCount(), 2);
}

// A press on a vertex is undecided until the release. Released at once, it leaves vertex 1
// unselected; when the hold timer steps in between, the editor counts the press as held and the
// release keeps vertex 1 selected.
TEST_F(PathManagerTest, AQuickClickOnAVertexShowsNoControlsButAHeldPressKeepsItSelected)
{
    CAnimationPath* pPath = PathOf(AddPathItem(m_arrBigPath));
    Click({400, 100});
    EXPECT_TRUE(Editor()->OnPathCommand(kCmdEditVertices));
    ASSERT_EQ(Editor()->GetMode(), kPathModeVertexEditing);
    Click({500, 100});
    EXPECT_EQ(Editor()->GetMode(), kPathModeVertexEditing);
    EXPECT_EQ(pPath->GetSelectedVertex(), -1);
    EXPECT_EQ(pPath->GetEditState() & kEditSubStateMask, static_cast<DWORD>(kVertexEditIdle));
    Press({500, 100});
    EXPECT_EQ(pPath->GetEditState() & kEditSubStateMask, static_cast<DWORD>(kVertexEditVertex));
    // The main frame's hold timer reaches the view's editor.
    GetMainFrameServices().StepPathPreview(m_pView);
    // The mouse has not moved at all: the timer step alone sets this flag.
    EXPECT_TRUE(Editor()->HasMoved());
    Release({500, 100});
    EXPECT_EQ(pPath->GetSelectedVertex(), 1);
    EXPECT_EQ(Editor()->GetMode(), kPathModeVertexEditing);
}

TEST_F(PathManagerTest, DraggingAVertexMovesItAndCtrlClickDeletesIt)
{
    CAnimationPath* pPath = PathOf(AddPathItem(m_arrBigPath));
    Click({400, 100});
    Editor()->OnPathCommand(kCmdEditVertices);
    Press({500, 100});
    Move({520, 90});
    Release({520, 90});
    // The anchor is compared with a tolerance, because the point passes through logical units and
    // is rounded on the way.
    EXPECT_TRUE(Near(pPath->GetViewAnchors()[1], {520, 90}));
    // The whole state is compared, not just the masked part, so a tracking bit left over from the
    // drag would fail here.
    EXPECT_EQ(pPath->GetEditState(), static_cast<DWORD>(kVertexEditIdle));
    Click({520, 90}, MK_CONTROL);
    EXPECT_EQ(pPath->GetVertexCount(), 2);
}

// The menu command takes the vertex under the right press, here vertex 1 at {500, 100}. Once it is
// gone, the former vertex 2 at {500, 400} moves to index 1.
TEST_F(PathManagerTest, TheVertexMenuRunsItsCommandOnThePointedVertex)
{
    CAnimationPath* pPath = PathOf(AddPathItem(m_arrBigPath));
    CContextMenuManager menus;
    afxContextMenuManager = &menus;
    Click({400, 100});
    Editor()->OnPathCommand(kCmdEditVertices);
    // The answer is queued before the menu opens, since the menu is run from within the right
    // button release.
    CHeadlessHost::Get().QueueMenuAnswer(kCmdDeleteVertex);
    Editor()->OnRButtonDown(MK_RBUTTON, 500, 100);
    EXPECT_TRUE(Editor()->OnRButtonUp(0, 500, 100));
    // The chosen command comes back to the view, which hands it to its editor.
    InstallViewCommandFamilyHandlers();
    // The chosen command arrives as a message, so the view handlers must be installed while the
    // queue is pumped.
    CHeadlessHost::Get().PumpMessages();
    RemoveViewCommandFamilyHandlers();
    // Cleared before the first ASSERT, whose early return would otherwise leave the global
    // pointing at the local manager after its end.
    afxContextMenuManager = nullptr;
    ASSERT_EQ(CHeadlessHost::Get().GetPopupMenus().size(), 1u);
    EXPECT_EQ(pPath->GetVertexCount(), 2);
    EXPECT_TRUE(Near(pPath->GetViewAnchors()[1], {500, 400}));
}

struct CommandCase {
    UINT nID;
    POINT ptContext;
    BOOL bEnabled;
    int nCheck;
};

// The open path has three straight corner vertices. {500, 100} points at vertex 1 and {300, 100}
// at the middle of segment 0. Commands are only queried, never run, so the path stays the same for
// all rows. The two rows at {300, 250} must come last, because they end vertex editing for good.
TEST_F(PathManagerTest, VertexMenuStatesFollowThePointedPart)
{
    PathOf(AddPathItem(m_arrBigPath, FALSE, kStraightCorner));
    Click({400, 100});
    Editor()->OnPathCommand(kCmdEditVertices);
    static const CommandCase kCases[] = {
        {kCmdEditVertices, {500, 100}, FALSE, 0},
        {kCmdClosePath, {500, 100}, TRUE, 0},
        {kCmdOpenPath, {500, 100}, FALSE, 0},
        {kCmdDeleteVertex, {500, 100}, TRUE, 0},
        {kCmdVertexCorner, {500, 100}, TRUE, 1},
        {kCmdVertexAuto, {500, 100}, TRUE, 0},
        {kCmdStraightenSegment, {300, 100}, TRUE, 1},
        {kCmdCurveSegment, {300, 100}, TRUE, 0},
        {kCmdDeleteSegment, {300, 100}, FALSE, 0},
        {kCmdExitVertexEditing, {300, 100}, TRUE, 0},
        // A right press on the empty page ends vertex editing first.
        {kCmdDeleteVertex, {300, 250}, FALSE, 0},
        {kCmdExitVertexEditing, {300, 250}, FALSE, 0},
    };
    for (const CommandCase& c : kCases) {
        SCOPED_TRACE(c.nID);
        Editor()->OnRButtonDown(MK_RBUTTON, c.ptContext.x, c.ptContext.y);
        Editor()->OnRButtonUp(0, c.ptContext.x, c.ptContext.y);
        // Both fields start at -1, a value no row expects, so a handler that skips Enable or
        // SetCheck fails the comparison.
        struct CRecordingCmdUI : CCmdUI {
            void Enable(BOOL bOn) override { bEnabled = bOn; }
            void SetCheck(int nCheck) override { nChecked = nCheck; }
            BOOL bEnabled = -1;
            int nChecked = -1;
        } ui;
        ui.m_nID = c.nID;
        ASSERT_TRUE(Editor()->OnUpdatePathCommand(&ui));
        EXPECT_EQ(ui.bEnabled, c.bEnabled);
        EXPECT_EQ(ui.nChecked, c.nCheck);
    }
}

// The drag turns the handle by 88 degrees, two short of a right angle, and the frame takes 90.
// Angles are kept in hundredths of a degree, hence 9000.
TEST_F(PathManagerTest, TheRotationHandleTurnsTheFrameAndSnapsToRightAngles)
{
    CAnimationPath* pPath = PathOf(AddPathItem(m_arrBigPath));
    Click({400, 100});
    // The handle is dragged 88 degrees around the frame's centre: the frame snaps to 90.
    const POINT* corners = pPath->GetCorners();
    // The mean of two opposite corners is the centre in logical units; it is converted to view
    // units because the handle's point is given in those.
    POINT centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    ViewLPtoDPPoints(&centre, 1, 0);
    Press({300, 84});
    ASSERT_EQ(Editor()->GetMode(), kPathModeRotating);
    POINT ptTurned;
    RotatePointInt(&ptTurned, centre, POINT{300, 84}, 88 * kGeoPi / 180);
    Move(ptTurned);
    Release(ptTurned);
    EXPECT_EQ(pPath->GetAngle(), 9000);
}

// Corner 0 must not move at all while corner 2 follows the mouse. The offset counts from the
// press: the two moves end at {600, 450}, so the corner shifts by 100 and 50, not by the sum of
// both moves' distances from the press.
TEST_F(PathManagerTest, ACornerHandleStretchesTheFrameFromTheOppositeCorner)
{
    CAnimationPath* pPath = PathOf(AddPathItem(m_arrBigPath));
    Click({400, 100});
    const POINT fixed = pPath->GetCorners()[0];
    const POINT dragged = pPath->GetCorners()[2];
    const POINT offset{Logical({600, 450}).x - Logical({500, 400}).x, Logical({600, 450}).y - Logical({500, 400}).y};
    m_main.arrCodes.clear();
    Press({500, 400});
    ASSERT_EQ(Editor()->GetMode(), kPathModeResizing);
    Move({550, 420});
    Move({600, 450});
    Release({600, 450});
    EXPECT_EQ(Editor()->GetMode(), kPathModeSelected);
    EXPECT_EQ(pPath->GetCorners()[0].x, fixed.x);
    EXPECT_EQ(pPath->GetCorners()[0].y, fixed.y);
    // The dragged corner comes from scaling the frame, so one unit of rounding is allowed; the
    // fixed corner is compared exactly.
    EXPECT_NEAR(pPath->GetCorners()[2].x, dragged.x + offset.x, 1);
    EXPECT_NEAR(pPath->GetCorners()[2].y, dragged.y + offset.y, 1);
    EXPECT_EQ(pPath->GetEditState(), 0u);
    EXPECT_EQ(m_main.arrCodes, (std::vector<int>{18, 19}));
}

TEST_F(PathManagerTest, AnErrorBoxAnswersAVertexTestWithoutOneEditedPath)
{
    AddPathItem(m_arrBigPath);
    Click({400, 100});
    Editor()->OnPathCommand(kCmdEditVertices);
    // Clears the selection directly while vertices are being edited, so the hit test finds no
    // edited path to work on. It then shows a message box and answers kPathHitNone.
    Editor()->SelectionOp(nullptr, kPathSelectClear, FALSE);
    const POINT pt = Logical({500, 100});
    EXPECT_EQ(Editor()->HitTestPaths(&pt), kPathHitNone);
    // Must be an ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(CHeadlessHost::Get().GetMessageBoxes().empty());
    EXPECT_EQ(CHeadlessHost::Get().GetMessageBoxes().back().strText, CString(u"Error in PathM::HitTest"));
}

TEST_F(PathManagerTest, DeactivationAndTheEndOfAShowResetTheEditor)
{
    AddPathItem(m_arrBigPath);
    Click({400, 100});
    Editor()->SendObjectMessage(6, 0, 0);
    EXPECT_EQ(Editor()->GetMode(), kPathModeIdle);
    // Selects again, so that ResetPathEditor has a selection to drop as well as the path list.
    Click({400, 100});
    GetShowEditorSite().ResetPathEditor();
    EXPECT_TRUE(Editor()->GetAllPaths().empty());
    EXPECT_TRUE(Editor()->GetSelectedPaths().empty());
}

TEST_F(PathManagerTest, TheEditorIsATypedDrawableThatIsNeverSaved)
{
    EXPECT_EQ(Editor()->GetTypeId(), 60001);
    CMemFile file;
    CEasyFile stream(&file);
    EXPECT_FALSE(Editor()->SaveToStream(&stream));
    // The zero length shows that the refusal comes before anything is written.
    EXPECT_EQ(file.GetLength(), 0u);
}

} // namespace path_manager_test
