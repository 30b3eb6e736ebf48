// Tracks of the selection: kinds from the handle pressed, the undo group of a drag, the
// rotation centre, shear slopes, and a resize seen in the rendered slide.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/tests/ScratchFolder.h"
#include "platform/ui/WindowRender.h"
#include "slides/RectObj.h"
#include "text/TextRectObj.h"
#include "view/SelectToolSites.h"
#include "view/tests/SelectToolTestFixture.h"
#include "view/tests/TextFrameFixture.h"

namespace select_track_tests {

using select_test::CTrackObj;
using select_test::SelectToolTest;

// 2048 wide and 1024 high, with its centre at (3072, 2560).
constexpr RECT kBox = {2048, 2048, 4096, 3072};

POINT Centre(const RECT& rc)
{
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

POINT Offset(POINT pt, int dx, int dy)
{
    return POINT{pt.x + dx, pt.y + dy};
}

BOOL SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom ? TRUE : FALSE;
}

// A file that cannot be opened gives an empty vector, and two missing files would compare equal. A
// caller that expects equality has to check for content first.
std::vector<char> ReadBytes(const std::string& strPath)
{
    std::ifstream file(strPath, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

TEST(SelectTrackRecord, HitCodesGiveTheirTrackKinds)
{
    struct KindCase {
        int nCode;
        int nKind;
    };
    // A code n << 20 gives kind n - 1, so 9 << 20 gives 8, except that 5 is the move and 10
    // (0xA00000) the special point. A code n << 24 gives n + 8, so 1 << 24 gives 9 and 9 << 24
    // gives 17. The body code -1 of an unselected object and 16 << 24 start no track and give -1.
    static const KindCase kCases[] = {
        {5 << 20, kTrackMove}, {0x500000, kTrackMove}, {1 << 20, 0}, {9 << 20, 8},  {0xA00000, kTrackSpecialPoint},
        {1 << 24, 9},          {5 << 24, 13},          {9 << 24, 17}, {-1, -1},     {0x10000000, -1},
    };
    for (const KindCase& c : kCases) {
        SCOPED_TRACE(c.nCode);
        EXPECT_EQ(TrackKindFromHitCode(c.nCode), c.nKind);
    }
}

TEST(SelectTrackRecord, ShearAlongAnEdgeWithoutExtentGivesTheInfiniteSlope)
{
    // The extent is the distance of the first point from the anchor across the shear direction. At
    // zero extent a division is impossible, so the sign of the movement along the shear picks
    // 1e250 or -1e250. Movement across it does not count: going from (150, 200) to (150, 260)
    // horizontally gives 0.0.
    const POINT ptAnchor = {100, 200};
    // Horizontal: the first point on the anchor's row.
    EXPECT_EQ(ShearSlope(kShearHorizontal, ptAnchor, POINT{150, 200}, POINT{170, 260}), 1e250);
    EXPECT_EQ(ShearSlope(kShearHorizontal, ptAnchor, POINT{150, 200}, POINT{130, 260}), -1e250);
    EXPECT_EQ(ShearSlope(kShearHorizontal, ptAnchor, POINT{150, 200}, POINT{150, 260}), 0.0);
    // Vertical: the first point on the anchor's column.
    EXPECT_EQ(ShearSlope(kShearVertical, ptAnchor, POINT{100, 300}, POINT{140, 310}), 1e250);
    EXPECT_EQ(ShearSlope(kShearVertical, ptAnchor, POINT{100, 300}, POINT{140, 290}), -1e250);
    // With extent, the run over the rise.
    EXPECT_DOUBLE_EQ(ShearSlope(kShearHorizontal, ptAnchor, POINT{150, 300}, POINT{200, 300}), 0.5);
    // Horizontal: 50 to the right over 300 - 200 = 100 gives 0.5. Vertical: 50 upwards over 300 -
    // 100 = 200 gives -0.25.
    EXPECT_DOUBLE_EQ(ShearSlope(kShearVertical, ptAnchor, POINT{300, 300}, POINT{300, 250}), -0.25);
}

// Handle i answers the hit code (i + 1) << 24 and starts kind i + 9, so handle 0 starts kind 9 and
// handle 8 kind 17. Each pass releases on the pixel it pressed, which brings the tool back to the
// selected mode for the next pass and must leave neither a changed box nor an undo step.
TEST_F(SelectToolTest, APressOnEachRotateModeHandleStartsItsTrackKind)
{
    CTrackObj* pObject = AddObject(kBox);
    Tool()->Select(pObject);
    Tool()->SetRotateState(kRotateStateRotate);
    // The rotate state is set first and the selection refreshed after it, so the handle points
    // read below are those of rotate mode.
    Tool()->RefreshSelection(TRUE);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        POINT pt = Tool()->GetHandlePoints()[i];
        ASSERT_EQ(Tool()->HitTest(0, &pt, 0), (i + 1) << 24);
        const POINT ptDevice = Device(pt);
        EXPECT_EQ(Tool()->OnLButtonDown(0, ptDevice.x, ptDevice.y), 1);
        EXPECT_EQ(Tool()->GetMouseMode(), kMouseModeTrack);
        EXPECT_EQ(Tool()->GetTrackKind(), i + 9);
        Tool()->OnLButtonUp(0, ptDevice.x, ptDevice.y);
        EXPECT_EQ(Tool()->GetMouseMode(), kMouseModeSelected);
    }
    EXPECT_TRUE(SameRect(pObject->GetBoundsRect(), kBox));
    EXPECT_FALSE(m_pJournal->CanUndo());
}

TEST_F(SelectToolTest, PressAndReleaseOnAHandleWithoutMovingWritesNoUndoRecordAndChangesNothing)
{
    CTrackObj* pObject = AddObject(kBox);
    Tool()->Select(pObject);
    // Inserting and selecting are over by now; clearing the flag here makes the later checks speak
    // for the drag alone.
    m_pDoc->SetModifiedFlag(FALSE);
    const POINT ptHandle = Tool()->GetHandlePoints()[8];
    // A move is reported, but to the pixel of the press. That must not count as the start of a
    // drag, so no undo group may be opened or left open.
    Drag(ptHandle, {ptHandle});
    EXPECT_EQ(Tool()->GetTrackKind(), 8);
    EXPECT_FALSE(Tool()->IsDragStarted());
    EXPECT_TRUE(SameRect(pObject->GetBoundsRect(), kBox));
    EXPECT_FALSE(m_pJournal->CanUndo());
    EXPECT_EQ(m_pJournal->GetGroupDepth(), 0);
    EXPECT_FALSE(m_pDoc->IsModified());
    // The same handle dragged resizes the box: that is a change.
    Drag(ptHandle, {Offset(ptHandle, 400, 300)});
    // The counterpart to the checks above: it shows that the handle does resize, so the unchanged
    // box was not due to a press that missed.
    EXPECT_FALSE(SameRect(pObject->GetBoundsRect(), kBox));
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(SelectToolTest, AClickIntoATextBoxPutsTheCaretThereAndChangesNothing)
{
    CTextRectObj* pFrame = view_test::InsertTextFrame(m_pDoc, Slides(), 0, kBox);
    ASSERT_NE(pFrame, nullptr);
    // Cleared after the insertion, so that a set flag can come from the clicks alone.
    m_pDoc->SetModifiedFlag(FALSE);
    const POINT ptInside = Centre(kBox);
    const POINT ptDevice = Device(ptInside);
    Tool()->OnLButtonDown(0, ptDevice.x, ptDevice.y);
    EXPECT_EQ(Tool()->GetMouseMode(), kMouseModeObjectDrags) << "the text box takes the click itself";
    Tool()->OnLButtonUp(0, ptDevice.x, ptDevice.y);
    EXPECT_EQ(Tool()->GetPrimary(), pFrame);
    EXPECT_FALSE(m_pDoc->IsModified());
    // The first click has made the box the primary object, so this one meets a box that is already
    // selected and takes another path through the tool.
    Drag(ptInside, {ptInside});
    EXPECT_FALSE(m_pDoc->IsModified()) << "a second click";
}

// A release away from the press with no move between them still moves a text box by its
// border, and the move is one undo step.
TEST_F(SelectToolTest, AReleaseAwayFromThePressWithNoMoveBetweenIsOneUndoStep)
{
    CTextRectObj* pFrame = view_test::InsertTextFrame(m_pDoc, Slides(), 0, kBox);
    ASSERT_NE(pFrame, nullptr);
    Tool()->Select(pFrame);
    const RECT rcBefore = pFrame->GetBoundsRect();
    // The middle of the left side lies on the border, where a press starts a move; a press inside
    // would go to the text.
    POINT ptPress = Device(POINT{rcBefore.left, (rcBefore.top + rcBefore.bottom) / 2});
    // Injected input takes screen coordinates, so the point goes from page pixels to client pixels
    // and then to the screen.
    m_pView->PageToClientPoints(&ptPress, 1);
    ::ClientToScreen(m_pView->m_hWnd, &ptPress);
    LumoraInjectMouseMove(ptPress.x, ptPress.y);
    LumoraInjectMouseButton(VK_LBUTTON, TRUE, ptPress.x, ptPress.y);
    CHeadlessHost::Get().PumpMessages();
    ASSERT_EQ(Tool()->GetTrackKind(), kTrackMove);
    // The button comes up 40 pixels further right without a move reported first.
    ::SetCursorPos(ptPress.x + 40, ptPress.y);
    LumoraSetKeyState(VK_LBUTTON, FALSE, FALSE);
    // The message carries 0 as its position, so the 40 pixels are known from the cursor position
    // set above and not from the message.
    m_pView->SendMessage(WM_LBUTTONUP, 0, 0);
    EXPECT_GT(pFrame->GetBoundsRect().left, rcBefore.left);
    EXPECT_EQ(m_pJournal->GetGroupDepth(), 0);
    ASSERT_TRUE(m_pJournal->CanUndo());
    m_pJournal->Undo();
    // The box's height follows its text once it is laid out; where it stands comes back.
    EXPECT_EQ(pFrame->GetBoundsRect().left, rcBefore.left);
    EXPECT_EQ(pFrame->GetBoundsRect().top, rcBefore.top);
    // One Undo has emptied the journal, which shows that the move made a single step.
    EXPECT_FALSE(m_pJournal->CanUndo());
}

TEST_F(SelectToolTest, DraggingTheCentreHandleInRotateModeMovesOnlyTheRotationCentre)
{
    CTrackObj* pObject = AddObject(kBox);
    Tool()->Select(pObject);
    Tool()->SetRotateState(kRotateStateRotate);
    Tool()->RefreshSelection(TRUE);
    // From (3072, 2560) the target is (3872, 2960), reached through one point between.
    const POINT ptCentre = pObject->GetRotationCentre();
    const POINT ptTo = Offset(ptCentre, 800, 400);
    Drag(ptCentre, {Offset(ptCentre, 300, 100), ptTo});
    EXPECT_EQ(Tool()->GetTrackKind(), kTrackRotateCentre);
    // The centre lands where the mouse ended, up to the view's rounding.
    const POINT ptMoved = pObject->GetRotationCentre();
    // One pixel in document units, plus one unit for integer rounding.
    const int nSlack = m_pView->GetUnitMapper()->DeviceToLogicalLength(1, kAxisX) + 1;
    EXPECT_NEAR(ptMoved.x, ptTo.x, nSlack);
    EXPECT_NEAR(ptMoved.y, ptTo.y, nSlack);
    EXPECT_EQ(Tool()->GetRotationCentre().x, ptMoved.x);
    EXPECT_TRUE(SameRect(pObject->GetBoundsRect(), kBox));
    // Moving the centre is no undoable change, unlike moving the object.
    EXPECT_FALSE(m_pJournal->CanUndo());
    EXPECT_EQ(m_pJournal->GetGroupDepth(), 0);
}

TEST_F(SelectToolTest, ARealDragOfThreeObjectsIsOneUndoStep)
{
    const RECT kBoxes[3] = {kBox, RECT{5120, 2048, 6144, 3072}, RECT{2048, 4096, 3072, 5120}};
    std::vector<CTrackObj*> arrObjects;
    for (const RECT& rc : kBoxes) {
        arrObjects.push_back(AddObject(rc));
        // Select adds to the selection: the count after the undo is still 3.
        Tool()->Select(arrObjects.back());
    }
    ASSERT_FALSE(m_pJournal->CanUndo());
    const POINT ptFrom = Centre(kBox);
    Drag(ptFrom, {Offset(ptFrom, 200, 0), Offset(ptFrom, 600, 300), Offset(ptFrom, 1000, 500)});
    EXPECT_EQ(Tool()->GetTrackKind(), kTrackMove);
    EXPECT_EQ(m_pJournal->GetGroupDepth(), 0);
    // The distance is measured at the first object because pixel rounding keeps it from being
    // exactly 1000. The others must match it exactly, as all of them receive the same steps.
    const int dx = arrObjects[0]->GetBoundsRect().left - kBox.left;
    EXPECT_GT(dx, 900);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(arrObjects[i]->GetBoundsRect().left - kBoxes[i].left, dx);
        // Three mouse moves were reported, yet each object sees one begin and one end for the
        // whole drag.
        EXPECT_EQ(arrObjects[i]->m_nBegins, 1);
        EXPECT_EQ(arrObjects[i]->m_nEnds, 1);
    }
    ASSERT_TRUE(m_pJournal->CanUndo());
    EXPECT_EQ(m_pJournal->GetUndoIndex(), 0);

    m_pJournal->Undo();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(SameRect(arrObjects[i]->GetBoundsRect(), kBoxes[i]));
    }
    // Nothing is left after a single Undo, so the three moves were recorded as one group and not
    // one by one.
    EXPECT_FALSE(m_pJournal->CanUndo());
    EXPECT_EQ(Tool()->GetSelectedCount(), 3);
    m_pJournal->Redo();
    EXPECT_EQ(arrObjects[2]->GetBoundsRect().left - kBoxes[2].left, dx);
}

TEST_F(SelectToolTest, MovingAMultipleSelectionInRotateModeTakesTheRotationCentreAlong)
{
    CTrackObj* pFirst = AddObject(kBox);
    CTrackObj* pSecond = AddObject(RECT{5120, 4096, 6144, 5120});
    Tool()->Select(pFirst);
    Tool()->Select(pSecond);
    Tool()->SetRotateState(kRotateStateRotate);
    Tool()->RefreshSelection(TRUE);
    const POINT ptCentre = Tool()->GetRotationCentre();
    // The centre is that of the joint bounds: (2048 + 6144) / 2 = 4096.
    EXPECT_EQ(ptCentre.x, (kBox.left + 6144) / 2);
    // Inside the first box but away from its handles and from the common centre, where a press
    // would drag the rotation centre instead of the objects.
    const POINT ptFrom = {2300, 2300};
    Drag(ptFrom, {Offset(ptFrom, 700, 300), Offset(ptFrom, 1400, 600)});
    ASSERT_EQ(Tool()->GetTrackKind(), kTrackMove);
    const int dx = pFirst->GetBoundsRect().left - kBox.left;
    const int dy = pFirst->GetBoundsRect().top - kBox.top;
    EXPECT_GT(dx, 1300);
    // The centre must shift by exactly the distance the objects moved, and so must handle 4, which
    // is drawn at it. Otherwise a later rotation would turn about the old place.
    EXPECT_EQ(Tool()->GetRotationCentre().x, ptCentre.x + dx);
    EXPECT_EQ(Tool()->GetRotationCentre().y, ptCentre.y + dy);
    EXPECT_EQ(Tool()->GetHandlePoints()[4].x, ptCentre.x + dx);
}

TEST_F(SelectToolTest, ADragThatReturnsToItsStartClosesItsUndoGroup)
{
    CTrackObj* pObject = AddObject(kBox);
    Tool()->Select(pObject);
    const POINT ptFrom = Centre(kBox);
    // The drag really starts, 500 units out, and then comes back to the pressed pixel, so the
    // steps add up to zero. The group opened on the way still has to be closed at the release, or
    // the nudge below would join it.
    Drag(ptFrom, {Offset(ptFrom, 500, 0), ptFrom});
    EXPECT_TRUE(SameRect(pObject->GetBoundsRect(), kBox));
    EXPECT_EQ(m_pJournal->GetGroupDepth(), 0);
    // The next nudge is an undo step of its own.
    Tool()->OnKeyDown(VK_RIGHT, 1, 0);
    m_pJournal->Undo();
    EXPECT_TRUE(SameRect(pObject->GetBoundsRect(), kBox));
}

// Elements belong to the boards the test names; merging is written down.
class CMergingBoards : public CSelectBoardSite {
public:
    CDrawableObj* GetElementBoard(CDrawableObj* pElement) override
    {
        // The first entry for an element wins; an element without an entry belongs to no board and
        // gives null.
        for (const auto& entry : arrOwners) {
            if (entry.first == pElement)
                return entry.second;
        }
        return nullptr;
    }
    void MergeBoards(const std::vector<CDrawableObj*>& arrBoards) override { arrMerged.push_back(arrBoards); }
    std::vector<std::pair<CDrawableObj*, CDrawableObj*>> arrOwners;
    std::vector<std::vector<CDrawableObj*>> arrMerged;
};

TEST_F(SelectToolTest, ElementsDraggedAcrossBoardsJoinTheFirstBoardInTheDragsUndoGroup)
{
    CTrackObj* pMoved = AddObject(kBox);
    // Boards and elements live on the stack and are never inserted into the document; the tool
    // sees them just through the site and the list of moved elements.
    CTrackObj boardA;
    CTrackObj boardB;
    CTrackObj elementA;
    CTrackObj elementB;
    CMergingBoards boards;
    boards.arrOwners = {{&elementA, &boardA}, {&elementB, &boardB}, {&elementA, &boardA}};
    SetSelectBoardSite(&boards);
    Tool()->Select(pMoved);
    const POINT ptFrom = Device(Centre(kBox));
    Tool()->OnLButtonDown(0, ptFrom.x, ptFrom.y);
    // The move comes before the list is filled, so that a drag is under way when the elements are
    // attached.
    Tool()->OnMouseMove(0, ptFrom.x + 20, ptFrom.y + 10);
    // The boards name the elements the drag attached, as their tracking does.
    Tool()->GetMovedElements() = {&elementA, &elementB, &elementA};
    Tool()->OnLButtonUp(0, ptFrom.x + 20, ptFrom.y + 10);
    // The site is a local object, so it is taken out before the assertion below can leave the test
    // and destroy it.
    SetSelectBoardSite(nullptr);
    ASSERT_EQ(boards.arrMerged.size(), 1u);
    // Elements A, B, A name the boards A, B, A. The repeated board is dropped and the order of
    // first appearance kept, so board A comes first and is the one the others join.
    EXPECT_EQ(boards.arrMerged[0], (std::vector<CDrawableObj*>{&boardA, &boardB}));
    EXPECT_TRUE(Tool()->GetMovedElements().empty());
    EXPECT_EQ(m_pJournal->GetGroupDepth(), 0);

    // Elements of one board merge nothing.
    boards.arrMerged.clear();
    SetSelectBoardSite(&boards);
    // The object moved with the first drag, so the press follows it by the same 20 and 10 pixels
    // to hit its body again.
    Tool()->OnLButtonDown(0, ptFrom.x + 20, ptFrom.y + 10);
    Tool()->OnMouseMove(0, ptFrom.x + 40, ptFrom.y + 10);
    // Both entries lead to board A. One distinct board leaves nothing to merge, so the site must
    // not be called.
    Tool()->GetMovedElements() = {&elementA, &elementA};
    Tool()->OnLButtonUp(0, ptFrom.x + 40, ptFrom.y + 10);
    SetSelectBoardSite(nullptr);
    EXPECT_TRUE(boards.arrMerged.empty());
}

TEST_F(SelectToolTest, ShearingAlongAnEdgeOfNoExtentHandsTheObjectsTheInfiniteSlope)
{
    CTrackObj* pObject = AddObject(kBox);
    Tool()->Select(pObject);
    Tool()->SetRotateState(kRotateStateRotate);
    Tool()->RefreshSelection(TRUE);
    // The top edge handle shears horizontally about an anchor on the handle's own row.
    const POINT ptHandle = Tool()->GetHandlePoints()[1];
    const POINT ptDevice = Device(ptHandle);
    // The tool sees the handle after rounding to a pixel. The anchor's row is taken from that same
    // pixel turned back into document units; with the unrounded row the extent could be a few
    // units instead of zero and the slope finite.
    POINT ptRow = ptDevice;
    m_pView->DeviceToLogicalPoints(&ptRow, 1);
    pObject->m_ptShearAnchor = POINT{kBox.left, ptRow.y};
    Drag(ptHandle, {Offset(ptHandle, 600, 0)});
    EXPECT_EQ(Tool()->GetTrackKind(), 10);
    EXPECT_EQ(Tool()->GetTrackRecord().nShearDirection, kShearHorizontal);
    EXPECT_EQ(pObject->m_dTotalShear, 1e250);
    // The same handle point serves all three drags, because the object writes the shear down
    // without changing its bounds. Right gives 1e250, left -1e250, and a purely vertical drag has
    // no run and gives 0.0.
    Drag(ptHandle, {Offset(ptHandle, -600, 0)});
    EXPECT_EQ(pObject->m_dTotalShear, -1e250);
    Drag(ptHandle, {Offset(ptHandle, 0, 900)});
    EXPECT_EQ(pObject->m_dTotalShear, 0.0);
}

TEST_F(SelectToolTest, RotatingACornerTurnsByTheAngleAtTheCentre)
{
    // A square, so that a quarter turn carries one corner exactly onto the direction of the next:
    // from up and right at 45 degrees to down and right at 45 degrees.
    CTrackObj* pObject = AddObject(RECT{2048, 2048, 4096, 4096});
    Tool()->Select(pObject);
    Tool()->SetRotateState(kRotateStateRotate);
    Tool()->RefreshSelection(TRUE);
    const POINT ptCorner = Tool()->GetHandlePoints()[2];   // top right
    const POINT ptCentre = pObject->GetRotationCentre();
    // A quarter turn about the centre: top right to bottom right.
    const POINT ptTo = {ptCentre.x + (ptCorner.x - ptCentre.x), ptCentre.y + (ptCentre.y - ptCorner.y)};
    Drag(ptCorner, {ptTo});
    EXPECT_EQ(Tool()->GetTrackKind(), 11);
    // The turn is a quarter, whichever way round it is counted.
    EXPECT_NEAR(std::fabs(std::remainder(pObject->m_dTotalAngle, 2 * std::numbers::pi)), std::numbers::pi / 2, 0.02);
    ASSERT_TRUE(m_pJournal->CanUndo());
}

TEST_F(SelectToolTest, TheStandInForAnUnknownObjectMovesOneCornerOrScalesAllFromTheTrack)
{
    auto* pObject = new CRectObj;
    pObject->SetDocument(m_pDoc);
    pObject->SetObjectIdDirect(m_pDoc->NewObjectId());
    // Corners run from top left by top right and bottom right to bottom left, so corner 2 starts
    // at (4096, 3072).
    pObject->SetPlaceholderRect(2048, 2048, 4096, 3072);
    ASSERT_TRUE(Slides()->InsertObject(pObject));
    Tool()->Select(pObject);
    // The corner itself is the object's special point: it alone follows the mouse.
    Drag(POINT{4096, 3072}, {POINT{4396, 3272}, POINT{4596, 3572}});
    EXPECT_EQ(Tool()->GetTrackKind(), kTrackSpecialPoint);
    const POINT* pCorners = pObject->GetCorners();
    // Press and release are each rounded to a pixel, hence twice the size of one.
    const int nSlack = 2 * m_pView->GetUnitMapper()->DeviceToLogicalLength(1, kAxisX);
    EXPECT_NEAR(pCorners[2].x, 4596, nSlack);
    EXPECT_NEAR(pCorners[2].y, 3572, nSlack);
    EXPECT_EQ(pCorners[0].x, 2048);
    EXPECT_EQ(pCorners[1].x, 4096);
    EXPECT_EQ(pCorners[3].y, 3072);
    m_pJournal->Undo();
    EXPECT_EQ(pObject->GetCorners()[2].x, 4096);

    // The right handle scales every corner into the wider bounds.
    Tool()->RefreshSelection(TRUE);
    const POINT ptRight = Tool()->GetHandlePoints()[5];
    Drag(ptRight, {Offset(ptRight, 1024, 0)});
    EXPECT_EQ(Tool()->GetTrackKind(), 5);
    // The old width of 2048 plus the 1024 dragged gives 3072.
    const int nWidth = pObject->GetBoundsRect().right - pObject->GetBoundsRect().left;
    EXPECT_NEAR(nWidth, 3072, nSlack);
    EXPECT_EQ(pObject->GetCorners()[0].x, 2048);
    EXPECT_EQ(pObject->GetCorners()[1].x, pObject->GetBoundsRect().right);
}

TEST_F(SelectToolTest, ResizingByTheBottomRightHandleShowsInTheSlideAndUndoRestoresItExactly)
{
    CScratchFolder scratch;
    CTrackObj* pObject = AddObject(kBox);
    Tool()->Select(pObject);
    // Marks the whole view for painting and updates the windows before saving, so the picture
    // shows the current state and not an earlier one.
    auto render = [&](const char* pszName) {
        m_pView->Invalidate(/*bErase=*/FALSE);
        LumoraUpdateAllWindows();
        const std::string strPath = scratch.Native(pszName);
        EXPECT_TRUE(LumoraSaveWindowPng(m_pView->m_hWnd, strPath.c_str()));
        return strPath;
    };
    auto clientOf = [&](POINT pt) {
        pt = Device(pt);
        m_pView->PageToClientPoints(&pt, 1);
        return pt;
    };
    const std::string strBefore = render("before.png");
    // A point beyond the box by 700 and 500 units. It must not have the fill colour yet; the drag
    // below has to pull the corner past it, so the same pixel then has to show the fill.
    const POINT ptOutside = clientOf(POINT{kBox.right + 700, kBox.bottom + 500});
    EXPECT_NE(LumoraGetWindowPixel(m_pView->m_hWnd, ptOutside.x, ptOutside.y), pObject->m_crFill);

    // Through the window: press on the handle, drag, release.
    const POINT ptHandle = Tool()->GetHandlePoints()[8];
    POINT ptScreen = clientOf(ptHandle);
    ::ClientToScreen(m_pView->m_hWnd, &ptScreen);
    LumoraInjectMouseMove(ptScreen.x, ptScreen.y);
    LumoraInjectMouseButton(VK_LBUTTON, TRUE, ptScreen.x, ptScreen.y);
    CHeadlessHost::Get().PumpMessages();
    for (int i = 1; i <= 4; ++i) {
        LumoraInjectMouseMove(ptScreen.x + 10 * i, ptScreen.y + 8 * i);
        // Pumped after each injected move, so the tool handles every step on its own before the
        // next one arrives.
        CHeadlessHost::Get().PumpMessages();
    }
    LumoraInjectMouseButton(VK_LBUTTON, FALSE, ptScreen.x + 40, ptScreen.y + 32);
    CHeadlessHost::Get().PumpMessages();
    ASSERT_EQ(Tool()->GetTrackKind(), 8);
    EXPECT_EQ(pObject->GetBoundsRect().left, kBox.left);
    EXPECT_GT(pObject->GetBoundsRect().right, kBox.right + 700);
    EXPECT_GT(pObject->GetBoundsRect().bottom, kBox.bottom + 500);

    const std::string strAfter = render("after.png");
    EXPECT_EQ(LumoraGetWindowPixel(m_pView->m_hWnd, ptOutside.x, ptOutside.y), pObject->m_crFill);
    EXPECT_NE(ReadBytes(strBefore), ReadBytes(strAfter));
    // With this variable set, a copy of the resized view is also saved under the path it holds;
    // unset, getenv gives null and the step is skipped.
    if (const char* pszKeep = std::getenv("LUMORA_KEEP_RENDER")) {
        EXPECT_TRUE(LumoraSaveWindowPng(m_pView->m_hWnd, pszKeep));
    }

    m_pJournal->Undo();
    EXPECT_TRUE(SameRect(pObject->GetBoundsRect(), kBox));
    const std::string strUndone = render("undone.png");
    const std::vector<char> before = ReadBytes(strBefore);
    // An empty read would make the comparison below pass without any picture.
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before, ReadBytes(strUndone));
}

} // namespace select_track_tests
