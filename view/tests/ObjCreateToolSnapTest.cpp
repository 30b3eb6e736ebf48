// The creation tool's snapping on a real board: the kind chosen for each end, with and
// without Ctrl, the hint, and what the release makes of a pair of kinds.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Pg/curves/PgCircleIOCircleIF.h"
#include "Pg/board/PgPtLineCircleCrossIF.h"
#include "Pg/board/PgSnapSite.h"
#include "framework/UndoRedo.h"
#include "platform/host/HeadlessHost.h"
#include "view/ObjCreateTool.h"
#include "view/QLViewCommandMap.h"
#include "view/SelectTool.h"
#include "view/tests/SnapBoardFixture.h"

namespace create_snap_test {

constexpr WORD kArmedPoint = 10101;
constexpr WORD kArmedSegment = 10201;
constexpr UINT kCtrl = 0x8;

// Stands for the view's construction commands: writes down each command with the elements
// the board had selected and the creation record's option when it came.
class CRecordingConstructions : public CViewCommandFamilyHandler {
public:
    explicit CRecordingConstructions(CPgCollect* pBoard) : m_pBoard(pBoard) {}
    BOOL HasCommand(UINT nID) override { return nID >= 32910 && nID <= 38002 ? TRUE : FALSE; }
    BOOL OnCommand(CQLView* pView, UINT nID) override
    {
        arrCommands.push_back(nID);
        arrSelected = m_pBoard->GetSelection();
        nOption = pView->GetCreateTool()->GetGeometryRecord().anOptions[0];
        ptEnd = pView->GetCreateTool()->GetGeometryRecord().ptEnd;
        return TRUE;
    }
    BOOL OnUpdate(CQLView*, CCmdUI*) override { return FALSE; }

    std::vector<UINT> arrCommands;
    std::vector<CPgBase*> arrSelected;
    LONG nOption = -1;
    POINT ptEnd = {0, 0};

private:
    CPgCollect* m_pBoard;
};

class CreateToolSnapTest : public snap_board_test::SnapBoardTest {
protected:
    void Arm(WORD wType)
    {
        m_pView->ArmTool(wType, -1, FALSE);
        ObjCreateParams& record = CreateTool()->GetGeometryRecord();
        record.nKind = kPgCreateElement;
        record.nClass = wType;
    }
    POINT Device(POINT pt)
    {
        m_pView->LogicalToDevicePoints(&pt, 1);
        return pt;
    }
    // The press, moves and release of a drag in document units.
    void Drag(POINT ptFrom, POINT ptTo, UINT nFlags = 0)
    {
        const POINT a = Device(ptFrom);
        const POINT b = Device(ptTo);
        CreateTool()->OnMouseMove(0, a.x, a.y);
        CreateTool()->OnLButtonDown(0, a.x, a.y);
        CreateTool()->OnMouseMove(nFlags, (a.x + b.x) / 2, (a.y + b.y) / 2);
        CreateTool()->OnMouseMove(nFlags, b.x, b.y);
        CreateTool()->OnLButtonUp(nFlags, b.x, b.y);
    }
    int PageObjectCount()
    {
        CPtrArray arrObjects;
        Slides()->GetPageObjects(0, &arrObjects);
        return static_cast<int>(arrObjects.GetSize());
    }
    // The logical point the device round trip gives for it.
    POINT OnGrid(POINT pt)
    {
        POINT device = Device(pt);
        m_pView->DeviceToLogicalPoints(&device, 1);
        return device;
    }
};

TEST_F(CreateToolSnapTest, CtrlOnAPointSnappedToASegmentOffersFourKindsAndWithoutItADivisionIsOnTheSegment)
{
    CPgBase* pA = Point(POINT{1000, 1000});
    CPgBase* pB = Point(POINT{5000, 1000});
    CPgBase* pLine = Segment(pA, pB);
    Arm(kArmedPoint);
    CreationPointList& points = CreateTool()->GetCreationPoints();
    points.SetEntry(0, nullptr, pLine, nullptr, kSnapOnLine);
    CHeadlessHost::Get().QueueMenuAnswer(0);
    EXPECT_EQ(CreateTool()->ChooseSnapKind(0, 10, 10, kArmedPoint, kCtrl), kSnapFreePoint) << "dismissed: a free point";
    EXPECT_EQ(CreateTool()->GetOfferedKinds(), (std::vector<UINT>{37903, 37905, 37910, 37900}));
    CHeadlessHost::Get().QueueMenuAnswer(37905);
    EXPECT_EQ(CreateTool()->ChooseSnapKind(0, 10, 10, kArmedPoint, kCtrl), kSnapLineMidpoint);
    struct Case {
        int nSnapped;
        int nChosen;
    };
    static const Case kCases[] = {{kSnapDivision, kSnapOnLine}, {kSnapOnAxis, kSnapOnLine}, {kSnapLineMidpoint, kSnapLineMidpoint},
                                  {kSnapOnPoint, kSnapOnPoint}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nSnapped);
        points.SetEntry(0, nullptr, pLine, nullptr, c.nSnapped);
        EXPECT_EQ(CreateTool()->ChooseSnapKind(0, 10, 10, kArmedPoint, 0), c.nChosen);
    }
}

// The end's choices: two points of one circle give its diameter when the centre lies on the
// segment, its chord otherwise; overlapping circles never offer the inner common tangent and
// a start near the circle no tangent through it.
TEST_F(CreateToolSnapTest, TheEndKindFollowsTheStartAndTheCirclesInvolved)
{
    CPgBase* pCircle = Circle(POINT{3000, 3000}, 1000);
    CPgBase* pOther = Circle(POINT{4500, 3000}, 1000);
    Arm(kArmedSegment);
    CreationPointList& points = CreateTool()->GetCreationPoints();
    points.SetEntry(0, nullptr, pCircle, nullptr, kSnapOnCircle);
    points.SetPoint(POINT{4000, 3000}, 0, FALSE);
    points.SetEntry(1, nullptr, pCircle, nullptr, kSnapOnCircle);
    points.SetPoint(POINT{2000, 3010}, 1, FALSE);
    EXPECT_EQ(CreateTool()->ChooseSnapKind(1, 0, 0, kArmedSegment, 0), kSnapDiameter);
    points.SetPoint(POINT{3000, 4000}, 1, FALSE);
    EXPECT_EQ(CreateTool()->ChooseSnapKind(1, 0, 0, kArmedSegment, 0), kSnapChord);
    CHeadlessHost::Get().QueueMenuAnswer(37917);
    EXPECT_EQ(CreateTool()->ChooseSnapKind(1, 0, 0, kArmedSegment, kCtrl), kSnapDiameter);
    EXPECT_EQ(CreateTool()->GetOfferedKinds(), (std::vector<UINT>{37918, 37917, 37900}));

    points.SetEntry(1, nullptr, pOther, nullptr, kSnapOnCircle);
    CHeadlessHost::Get().QueueMenuAnswer(0);
    EXPECT_EQ(CreateTool()->ChooseSnapKind(1, 0, 0, kArmedSegment, 0), kSnapFreePoint);
    EXPECT_EQ(CreateTool()->GetOfferedKinds(), (std::vector<UINT>{37915, 37930, 37900}))
        << "overlapping circles, and a start within 1.1 radii of the end's circle";
    // A start on the circle's centre point stays on the circle without asking.
    CPgBase* pCentre = static_cast<CPgCircleIFBase*>(pCircle->GetImpl())->GetCentre();
    points.SetEntry(0, pCentre, nullptr, nullptr, kSnapOnPoint);
    points.SetEntry(1, nullptr, pCircle, nullptr, kSnapOnCircle);
    EXPECT_EQ(CreateTool()->ChooseSnapKind(1, 0, 0, kArmedSegment, 0), kSnapOnCircle);
}

TEST_F(CreateToolSnapTest, TheHintNamesTheKindUnderThePointerAndWhileDraggingSaysCtrlOffersMore)
{
    CPgBase* pA = Point(POINT{1000, 1000});
    CPgBase* pB = Point(POINT{5000, 1000});
    (void)Segment(pA, pB);
    Arm(kArmedSegment);
    const POINT pt = Device(POINT{1700, 1000});
    CreateTool()->OnMouseMove(0, pt.x, pt.y);
    EXPECT_EQ(CreateTool()->GetCreationPoints().Entry(0).nKind, kSnapOnLine);
    EXPECT_EQ(CString(CreateTool()->GetSnapHintText()), CString(u"吸附到线段上"));
    CreateTool()->OnLButtonDown(0, pt.x, pt.y);
    const POINT ptMid = Device(POINT{3000, 1000});
    CreateTool()->OnMouseMove(0, ptMid.x, ptMid.y);
    EXPECT_EQ(CString(CreateTool()->GetSnapHintText()), CString(u"线中点\r\n松开鼠标左键前按住Ctrl键显示更多选项"));
    const POINT ptFree = Device(POINT{3000, 4000});
    CreateTool()->OnMouseMove(0, ptFree.x, ptFree.y);
    EXPECT_TRUE(CreateTool()->GetSnapHintText().IsEmpty()) << "nothing under the pointer";
    CreateTool()->OnLButtonUp(0, ptFree.x, ptFree.y);
    EXPECT_TRUE(CreateTool()->GetSnapHintText().IsEmpty());
}

// A segment from a point on a circle to another point of it is its chord, or its diameter
// through the centre, in the circle's board; one undo takes it away.
TEST_F(CreateToolSnapTest, ASegmentBetweenTwoPointsOfACircleIsItsChordOrDiameter)
{
    CPgBase* pCircle = Circle(POINT{3000, 3000}, 1000);
    struct Case {
        POINT ptEnd;
        int nClass;
    };
    static const Case kCases[] = {{{3000, 4000}, 10210}, {{2000, 3000}, 10208}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nClass);
        const size_t nBefore = m_pBoard->GetObjects().size();
        Arm(kArmedSegment);
        Drag(POINT{4000, 3000}, c.ptEnd);
        ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 1);
        CPgBase* pMade = m_pBoard->GetObjects().back();
        EXPECT_EQ(pMade->GetImpl()->GetTypeId(), c.nClass);
        EXPECT_TRUE(pMade->GetImpl()->DependsOn(pCircle->GetObjectId()));
        EXPECT_EQ(m_pView->GetCurrentTool(), m_pView->GetSelectTool());
        m_pJournal->Undo();
        EXPECT_EQ(m_pBoard->GetObjects().size(), nBefore) << "one undo takes the whole creation";
    }
}

// From a point snapped at the press, a free end gives a segment from that point; released where
// it was pressed, a free segment ends 100 units right and down of its start.
TEST_F(CreateToolSnapTest, ASegmentFromAPointFollowsItAndAClickGivesAShortSegment)
{
    CPgBase* pA = Point(POINT{1000, 1000});
    Arm(kArmedSegment);
    Drag(POINT{1000, 1000}, POINT{3000, 4000});
    CPgBase* pMade = m_pBoard->GetObjects().back();
    EXPECT_EQ(pMade->GetImpl()->GetTypeId(), 10215);
    EXPECT_TRUE(pMade->GetImpl()->DependsOn(pA->GetObjectId()));

    const int nSlideObjects = PageObjectCount();
    Arm(kArmedSegment);
    const POINT ptFree = OnGrid(POINT{6000, 6000});
    const POINT ptDevice = Device(ptFree);
    CreateTool()->OnLButtonDown(0, ptDevice.x, ptDevice.y);
    CreateTool()->OnLButtonUp(0, ptDevice.x, ptDevice.y);
    ASSERT_EQ(PageObjectCount(), nSlideObjects + 1) << "a new board for a free segment";
    auto* pNewBoard = dynamic_cast<CPgCollect*>(m_pView->GetSelectTool()->GetPrimary());
    ASSERT_NE(pNewBoard, nullptr);
    const auto* pLine = dynamic_cast<const CPgLineIFBase*>(pNewBoard->GetObjects().back()->GetImpl());
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->Point1().x, ptFree.x);
    EXPECT_EQ(pLine->Point2().x, ptFree.x + 100);
    EXPECT_EQ(pLine->Point2().y, ptFree.y + 100);
}

// A segment from a point whose end lies on the parallel to another segment runs the parallel
// construction on that point and segment, ending at the release.
TEST_F(CreateToolSnapTest, ASegmentEndedOnTheParallelHintRunsTheParallelConstruction)
{
    CPgBase* pA = Point(POINT{1000, 1000});
    CPgBase* pB = Point(POINT{5000, 1000});
    CPgBase* pLine = Segment(pA, pB);
    CPgBase* pStart = Point(POINT{1000, 3000});
    CViewCommandFamilyHandler* pOld = GetViewCommandFamilyHandler(ViewCommandFamily::Creation);
    CRecordingConstructions constructions(m_pBoard);
    SetViewCommandFamilyHandler(ViewCommandFamily::Creation, &constructions);
    Arm(kArmedSegment);
    const POINT ptEnd = OnGrid(POINT{4000, 3030});
    Drag(POINT{1000, 3000}, ptEnd);
    SetViewCommandFamilyHandler(ViewCommandFamily::Creation, pOld);
    ASSERT_EQ(constructions.arrCommands, (std::vector<UINT>{32915}));
    EXPECT_EQ(constructions.arrSelected, (std::vector<CPgBase*>{pLine, pStart}))
        << "the start point and the line, in the board's order";
    EXPECT_EQ(constructions.nOption, 1);
    EXPECT_EQ(constructions.ptEnd.x, ptEnd.x);
}

// A click of the point tool on a segment asks the view for the point on it; a view that cannot
// make it leaves a free point where the user clicked, never nothing.
TEST_F(CreateToolSnapTest, APointClickedOnASegmentIsAPointThereWhateverTheViewCanConstruct)
{
    CPgBase* pLine = Segment(Point(POINT{1000, 1000}), Point(POINT{5000, 1000}));
    const size_t nElements = m_pBoard->GetObjects().size();
    const int nObjects = PageObjectCount();
    Arm(kArmedPoint);
    const POINT pt = Device(POINT{1700, 1000});
    CreateTool()->OnMouseMove(0, pt.x, pt.y);
    ASSERT_EQ(CreateTool()->GetCreationPoints().Entry(0).nKind, kSnapOnLine);
    ASSERT_EQ(CreateTool()->GetCreationPoints().Entry(0).pTarget, pLine);
    CreateTool()->OnLButtonDown(0, pt.x, pt.y);
    CreateTool()->OnLButtonUp(0, pt.x, pt.y);
    const size_t nMade = (m_pBoard->GetObjects().size() - nElements) + static_cast<size_t>(PageObjectCount() - nObjects);
    EXPECT_EQ(nMade, 1u) << "one point, on the segment's board or in a board of its own";
    auto* pBoard = dynamic_cast<CPgCollect*>(m_pView->GetSelectTool()->GetPrimary());
    ASSERT_NE(pBoard, nullptr);
    const auto* pPoint = dynamic_cast<const CPgPointIFBase*>(pBoard->GetObjects().back()->GetImpl());
    ASSERT_NE(pPoint, nullptr);
    EXPECT_NEAR(pPoint->Pos().x, OnGrid(POINT{1700, 1000}).x, 2);
    EXPECT_NEAR(pPoint->Pos().y, 1000, 2);
    EXPECT_EQ(m_pView->GetCurrentTool(), m_pView->GetSelectTool());
}

// Shift keeps a free segment on the axis of the larger move, while dragged and at the release;
// equal moves leave it as it is.
TEST_F(CreateToolSnapTest, ShiftKeepsAFreeSegmentOnTheAxisOfTheLargerMove)
{
    struct Case {
        POINT ptTo;
        POINT ptEnd;
    };
    const POINT ptFrom = OnGrid(POINT{5000, 5000});
    const POINT ptSide = OnGrid(POINT{7000, 5300});
    const POINT ptDown = OnGrid(POINT{5200, 6500});
    const Case kCases[] = {{ptSide, {ptSide.x, ptFrom.y}}, {ptDown, {ptFrom.x, ptDown.y}}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.ptTo.x);
        Arm(kArmedSegment);
        Drag(ptFrom, c.ptTo, kMouseFlagShift);
        auto* pNewBoard = dynamic_cast<CPgCollect*>(m_pView->GetSelectTool()->GetPrimary());
        ASSERT_NE(pNewBoard, nullptr);
        const auto* pLine = dynamic_cast<const CPgLineIFBase*>(pNewBoard->GetObjects().back()->GetImpl());
        ASSERT_NE(pLine, nullptr);
        EXPECT_EQ(pLine->Point2().x, c.ptEnd.x);
        EXPECT_EQ(pLine->Point2().y, c.ptEnd.y);
    }
}

// A circle dragged from a point of the board turns on that point; from a free place it is a free
// circle in a board of its own.
TEST_F(CreateToolSnapTest, ACircleFromAPointTurnsOnItAndAFreeOneStandsInItsOwnBoard)
{
    CPgBase* pCentre = Point(POINT{2000, 2000});
    Arm(10301);
    Drag(POINT{2000, 2000}, POINT{2600, 2000});
    CPgBase* pMade = m_pBoard->GetObjects().back();
    EXPECT_EQ(pMade->GetImpl()->GetTypeId(), 10302);
    EXPECT_TRUE(pMade->GetImpl()->DependsOn(pCentre->GetObjectId()));

    Arm(10301);
    Drag(POINT{7000, 5000}, POINT{7500, 5000});
    auto* pNewBoard = dynamic_cast<CPgCollect*>(m_pView->GetSelectTool()->GetPrimary());
    ASSERT_NE(pNewBoard, nullptr);
    EXPECT_NE(pNewBoard, m_pBoard);
    EXPECT_EQ(pNewBoard->GetObjects().back()->GetImpl()->GetTypeId(), 10301);
}

// A point dropped on either intersection of two circles is the intersection point built
// there, and only that one: the release hands the snapped solution to the construction.
TEST_F(CreateToolSnapTest, APointOnEitherIntersectionOfTwoCirclesIsThatIntersectionAlone)
{
    m_types.RegisterObject(RUNTIME_CLASS(CPgPtLineCircleCrossIF), static_cast<WORD>(CPgPtLineCircleCrossIF::kTypeId));
    (void)Circle(POINT{3000, 3000}, 1000);
    (void)Circle(POINT{4600, 3000}, 1000);
    // The circles meet at x 3800, 600 units above and below the centres' line, clear of their
    // radius points.
    static const POINT kCrossings[] = {{3800, 2400}, {3800, 3600}};
    std::vector<int> arrKinds;
    for (const POINT& ptCross : kCrossings) {
        SCOPED_TRACE(ptCross.y);
        const size_t nBefore = m_pBoard->GetObjects().size();
        Arm(kArmedPoint);
        const POINT pt = Device(ptCross);
        CreateTool()->OnMouseMove(0, pt.x, pt.y);
        arrKinds.push_back(CreateTool()->GetCreationPoints().Entry(0).nKind);
        CreateTool()->OnLButtonDown(0, pt.x, pt.y);
        CreateTool()->OnLButtonUp(0, pt.x, pt.y);
        ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 1) << "one intersection point";
        const auto* pPoint = dynamic_cast<const CPgPtLineCircleCrossIF*>(m_pBoard->GetObjects().back()->GetImpl());
        ASSERT_NE(pPoint, nullptr);
        EXPECT_NEAR(pPoint->Pos().x, ptCross.x, 2);
        EXPECT_NEAR(pPoint->Pos().y, ptCross.y, 2) << "the intersection snapped to, not the other";
        m_pJournal->Undo();
        EXPECT_EQ(m_pBoard->GetObjects().size(), nBefore);
    }
    EXPECT_EQ(arrKinds, (std::vector<int>{kSnapCirclesSecond, kSnapCirclesFirst})) << "one kind for each";
}

// A circle drawn from a free place to where it touches another circle is the circle touching
// it, centred where the drawing started: from outside, or from inside for a start within it.
// It takes no centre point of the board's, and one undo takes it away.
TEST_F(CreateToolSnapTest, ACircleDrawnToWhereItTouchesAnotherIsTheTouchingCircle)
{
    m_types.RegisterObject(RUNTIME_CLASS(CPgCircleIOCircleIF), static_cast<WORD>(CPgCircleIOCircleIF::kTypeId));
    CPgBase* pCircle = Circle(POINT{6000, 3000}, 1000);
    struct Case {
        POINT ptStart;
        POINT ptEnd;
        short nOption;
    };
    static const Case kCases[] = {{{3000, 3000}, {5000, 3010}, kPgTangentOutside}, {{6400, 3000}, {7000, 2990}, kPgTangentInside}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nOption);
        const size_t nBefore = m_pBoard->GetObjects().size();
        const int nBoards = PageObjectCount();
        const POINT ptStart = OnGrid(c.ptStart);
        Arm(10301);
        Drag(ptStart, c.ptEnd);
        ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 1) << "the touching circle alone";
        EXPECT_EQ(PageObjectCount(), nBoards) << "no board for a free centre";
        const auto* pTouching = dynamic_cast<const CPgCircleIOCircleIF*>(m_pBoard->GetObjects().back()->GetImpl());
        ASSERT_NE(pTouching, nullptr);
        EXPECT_EQ(pTouching->GetOption(), c.nOption);
        EXPECT_EQ(pTouching->GetParentCircle(), pCircle);
        EXPECT_EQ(pTouching->GetCentrePos().x, ptStart.x);
        EXPECT_EQ(pTouching->GetCentrePos().y, ptStart.y);
        const double d = std::hypot(ptStart.x - 6000.0, ptStart.y - 3000.0);
        EXPECT_NEAR(pTouching->GetRadius(), c.nOption == kPgTangentOutside ? d - 1000 : 1000 - d, 1);
        m_pJournal->Undo();
        EXPECT_EQ(m_pBoard->GetObjects().size(), nBefore);
    }
}

// Each of the four divided-segment commands gives the segment it draws its own arrows.
TEST_F(CreateToolSnapTest, EachDividedSegmentCommandDrawsItsArrows)
{
    struct Case {
        int nCommand;
        BOOL bDivision1;
        BOOL bMiddle1;
        BOOL bMiddle2;
    };
    static const Case kCases[] = {{32881, TRUE, FALSE, FALSE}, {32882, FALSE, TRUE, TRUE}, {32883, FALSE, FALSE, TRUE},
                                  {32884, FALSE, TRUE, FALSE}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nCommand);
        m_pView->ArmTool(10216, c.nCommand, FALSE);
        ObjCreateParams& record = CreateTool()->GetGeometryRecord();
        record.nKind = kPgCreateElement;
        record.nClass = 10216;
        Drag(POINT{6000, 6000}, POINT{8000, 6200});
        auto* pBoard = dynamic_cast<CPgCollect*>(m_pView->GetSelectTool()->GetPrimary());
        ASSERT_NE(pBoard, nullptr);
        auto* pLine = dynamic_cast<CPg2SegmentLineIF*>(pBoard->GetObjects().back()->GetImpl());
        ASSERT_NE(pLine, nullptr);
        EXPECT_EQ(pLine->DivisionArrow1().byKind != kArrowNone, c.bDivision1 != FALSE);
        EXPECT_EQ(pLine->MiddleArrow1().byKind != kArrowNone, c.bMiddle1 != FALSE);
        EXPECT_EQ(pLine->MiddleArrow2().byKind != kArrowNone, c.bMiddle2 != FALSE);
    }
}

} // namespace create_snap_test
