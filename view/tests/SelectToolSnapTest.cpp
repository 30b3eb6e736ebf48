// The selection tool's snapping on the view's page: an attach target wins, constructions are
// offered only while the creation tool makes a point, a line, a divided segment or a circle,
// and elements of the page's boards are found by id.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/curves/PgCircleIF.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/shapes/PgTriangleIF.h"
#include "Pg/board/PgSnapSite.h"
#include "framework/tests/TypeRegistryScope.h"
#include "view/SelectTool.h"
#include "view/tests/QLViewEditCommandsFixture.h"
#include "view/tests/SnapBoardFixture.h"

namespace select_tool_snap_test {

using snap_board_test::SnapBoardTest;
using SelectToolSnapTest = SnapBoardTest;

constexpr WORD kCreateFreeLine = 10201;
constexpr WORD kCreateCircle = 10301;
constexpr WORD kCreateText = 4000;

TEST_F(SelectToolSnapTest, ConstructionsAreOfferedOnlyToTheArmedCreationToolAndAPointWinsOverThem)
{
    CPgBase* pA = Point(POINT{1000, 1000});
    CPgBase* pB = Point(POINT{3000, 1000});
    CPgBase* pLine = Segment(pA, pB);
    CSelectTool* pTool = m_pView->GetSelectTool();
    struct ArmCase {
        WORD wArmed;
        int nKind;
    };
    static const ArmCase kCases[] = {{kCreateTypeNone, 0}, {kCreateText, 0}, {kCreateFreeLine, kSnapLineMidpoint}};
    for (const ArmCase& c : kCases) {
        SCOPED_TRACE(c.wArmed);
        m_pView->ArmTool(c.wArmed, -1, FALSE);
        POINT pt = {2010, 1010};
        SnapResult result;
        EXPECT_EQ(pTool->SnapToConnectionPoint(0, nullptr, 1, &pt, 0, &result), nullptr);
        EXPECT_EQ(result.nKind, c.nKind);
        if (c.nKind != 0) {
            EXPECT_EQ(result.pTarget, pLine);
            EXPECT_EQ(result.x, 2000);
            EXPECT_EQ(result.y, 1000);
        }
    }
    // A point under the pointer is the target, whatever the construction.
    POINT ptOnA = {1005, 1000};
    SnapResult onA;
    EXPECT_EQ(pTool->SnapToConnectionPoint(0, nullptr, 1, &ptOnA, 0, &onA), pA);
    EXPECT_EQ(onA.nKind, kSnapOnPoint);
    m_pView->ArmTool(kCreateTypeNone, -1, FALSE);

    EXPECT_EQ(pTool->FindGeometryElement(pB->GetObjectId(), 0), pB);
    EXPECT_EQ(pTool->FindGeometryElement(987654, 0), nullptr);
    EXPECT_EQ(pTool->FindGeometryElement(pB->GetObjectId(), 1), nullptr) << "the board stands on page 0";
}

// A segment drawn from a start: the shares of a line under the pointer, and with nothing under
// it the extension of a line, the parallel to it and the perpendicular to it through the start.
TEST_F(SelectToolSnapTest, ASegmentsEndSnapsToTheSharesOfALineAndToLinesThroughItsStart)
{
    CPgBase* pLine = Segment(Point(POINT{1000, 1000}), Point(POINT{4000, 1000}));
    m_pView->ArmTool(kCreateFreeLine, -1, FALSE);
    struct Case {
        POINT pt;
        int nKind;
        POINT ptSnapped;
    };
    static const Case kCases[] = {
        {{2000, 1005}, kSnapOneThird, {2000, 1000}},     {{3250, 1004}, kSnapThreeQuarters, {3250, 1000}},
        {{2500, 1003}, kSnapLineMidpoint, {2500, 1000}}, {{4500, 1005}, kSnapExtensionEnd, {4500, 1000}},
        {{500, 995}, kSnapExtensionStart, {500, 1000}},  {{3000, 3006}, kSnapParallel, {3000, 3000}},
        {{1006, 2000}, kSnapPerpendicular, {1000, 2000}}, {{3000, 2000}, 0, {3000, 2000}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.pt.x << "," << c.pt.y);
        POINT pt = c.pt;
        SnapResult result;
        result.nContextFlags = kSnapContextHasStart;
        result.nContextState1 = 1000;
        result.nContextState2 = 3000;
        result.nContextOption = kCreateFreeLine;
        (void)m_pView->GetSelectTool()->SnapToConnectionPoint(0, nullptr, 1, &pt, 0, &result);
        EXPECT_EQ(result.nKind, c.nKind);
        EXPECT_EQ(result.x, c.ptSnapped.x);
        EXPECT_EQ(result.y, c.ptSnapped.y);
        EXPECT_EQ(result.pTarget, c.nKind != 0 ? pLine : nullptr);
    }
    // Along a tangent from the start to a circle it stands outside: 5000 from the centre, the
    // tangent passes 201 units off the line through the centre 2000 from the start.
    CPgBase* pCircle = Circle(POINT{6000, 3000}, 500);
    POINT pt = {3000, 2801};
    SnapResult tangent;
    tangent.nContextFlags = kSnapContextHasStart;
    tangent.nContextState1 = 1000;
    tangent.nContextState2 = 3000;
    tangent.nContextOption = kCreateFreeLine;
    (void)m_pView->GetSelectTool()->SnapToConnectionPoint(0, nullptr, 1, &pt, 0, &tangent);
    EXPECT_TRUE(tangent.nKind == kSnapTangentFromPoint || tangent.nKind == kSnapTangentFromPoint2) << tangent.nKind;
    EXPECT_EQ(tangent.pTarget, pCircle);
    EXPECT_NEAR(tangent.y, 2799, 2);
    m_pView->ArmTool(kCreateTypeNone, -1, FALSE);
}

// A circle drawn from a start: on another circle, the point nearest the start is where a circle
// on that centre touches it, from outside for a start outside it and from inside for one
// within; elsewhere on the circle, and for a segment, the end is on the circle.
TEST_F(SelectToolSnapTest, ACirclesRimSnapsWhereItTouchesAnotherCircleFromOutsideOrInside)
{
    CPgBase* pCircle = Circle(POINT{6000, 3000}, 1000);
    struct Case {
        WORD wArmed;
        POINT ptStart;
        POINT pt;
        int nKind;
        POINT ptSnapped;
    };
    static const Case kCases[] = {
        {kCreateCircle, {3000, 3000}, {5010, 3005}, kSnapTouchingOutside, {5000, 3000}},
        {kCreateCircle, {6300, 3000}, {6995, 3010}, kSnapTouchingInside, {7000, 3000}},
        {kCreateCircle, {3000, 3000}, {6005, 2004}, kSnapOnCircle, {6005, 2000}},
        {kCreateFreeLine, {3000, 3000}, {5010, 3000}, kSnapOnCircle, {5000, 3000}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.wArmed << " to " << c.pt.x << "," << c.pt.y);
        m_pView->ArmTool(c.wArmed, -1, FALSE);
        POINT pt = c.pt;
        SnapResult result;
        result.nContextFlags = kSnapContextHasStart;
        result.nContextState1 = c.ptStart.x;
        result.nContextState2 = c.ptStart.y;
        result.nContextOption = c.wArmed;
        (void)m_pView->GetSelectTool()->SnapToConnectionPoint(0, nullptr, 1, &pt, 0, &result);
        EXPECT_EQ(result.nKind, c.nKind);
        EXPECT_EQ(result.pTarget, pCircle);
        EXPECT_NEAR(result.x, c.ptSnapped.x, 1);
        EXPECT_NEAR(result.y, c.ptSnapped.y, 1);
    }
    m_pView->ArmTool(kCreateTypeNone, -1, FALSE);
}

TEST_F(SelectToolSnapTest, TheActiveSelectionToolIsTheGeometrysSnapSiteAndCollectsMovedElements)
{
    m_pView->GetSelectTool()->BindViewLink();
    CPgSnapSite* pSite = GetPgSnapSite();
    ASSERT_NE(pSite, nullptr);
    CPgBase* pA = Point(POINT{1000, 1000});
    EXPECT_EQ(pSite->FindGeometryElement(pA->GetObjectId(), 0), pA);
    m_pView->GetSelectTool()->GetMovedElements().clear();
    pSite->AddMovedElement(pA);
    ASSERT_EQ(m_pView->GetSelectTool()->GetMovedElements().size(), 1u);
    EXPECT_EQ(m_pView->GetSelectTool()->GetMovedElements().front(), pA);
    m_pView->GetSelectTool()->GetMovedElements().clear();
}

} // namespace select_tool_snap_test

namespace select_tool_snap_test {

// Each of the link line's five commands arms its creation with the shape it names.
TEST_F(SelectToolSnapTest, EachLinkLineCommandArmsItsShape)
{
    static const std::pair<UINT, LONG> kCommands[] = {{32873, 0}, {32872, 1}, {32871, 2}, {33305, 3}, {33304, 4}};
    for (const auto& [nCommand, nKind] : kCommands) {
        SCOPED_TRACE(nCommand);
        m_pView->RunCreationCommand(nCommand);
        EXPECT_EQ(m_pView->GetCreateTool()->GetArmedType(), 11010);
        EXPECT_EQ(m_pView->GetCreateTool()->GetGeometryRecord().anOptions[0], nKind);
    }
    m_pView->ArmTool(kCreateTypeNone, -1, FALSE);
}

} // namespace select_tool_snap_test

namespace select_tool_snap_test {

// The construction commands the selected elements allow, by flag number.
class GeometryFlagsTest : public SelectToolSnapTest {
protected:
    CPgBase* Bare(int nClass)
    {
        CPgBase* pHandle = CreatePgObject(nClass, 0, m_pDoc, m_pBoard);
        m_pBoard->AppendElement(pHandle);
        return pHandle;
    }
    // The flags that hold with the elements selected in the board.
    std::vector<int> FlagsWith(std::initializer_list<CPgBase*> arrElements)
    {
        m_boards.arrSelected.clear();
        for (CPgBase* pElement : arrElements)
            m_boards.arrSelected.push_back({m_pBoard, pElement});
        CSelectTool* pTool = m_pView->GetSelectTool();
        pTool->DeselectAll();
        (void)pTool->Select(m_pBoard);
        std::vector<int> arrOn;
        for (int i = 0; i < 30; ++i) {
            if (pTool->GetGeometryCommandFlags()[i])
                arrOn.push_back(i);
        }
        return arrOn;
    }
    static BOOL Has(const std::vector<int>& arrOn, int nFlag)
    {
        return std::find(arrOn.begin(), arrOn.end(), nFlag) != arrOn.end() ? TRUE : FALSE;
    }
};

TEST_F(GeometryFlagsTest, TwoLinesSetTheSharedEndFlagOnlyWhenTheyMeetAtAnEndPoint)
{
    CPgBase* pA = Point(POINT{0, 0});
    CPgBase* pB = Point(POINT{1000, 0});
    CPgBase* pC = Point(POINT{1000, 1000});
    CPgBase* pD = Point(POINT{0, 1000});
    const std::vector<int> shared = FlagsWith({Segment(pA, pB), Segment(pB, pC)});
    EXPECT_TRUE(Has(shared, 4));
    EXPECT_TRUE(Has(shared, 11));
    const std::vector<int> apart = FlagsWith({Segment(pA, pB), Segment(pC, pD)});
    EXPECT_FALSE(Has(apart, 4));
    EXPECT_TRUE(Has(apart, 11));
    EXPECT_EQ(FlagsWith({pA, pB}), (std::vector<int>{2, 20, 27, 28}));
    EXPECT_EQ(FlagsWith({pA, Segment(pC, pD)}), (std::vector<int>{7, 20, 27, 28}));
}

TEST_F(GeometryFlagsTest, ALoneTriangleSetsItsFlagsAndNoneOfAPointALineOrACircle)
{
    const std::vector<int> arrOn = FlagsWith({Bare(CPgTriangleIF::kTypeId)});
    for (int nFlag : {0, 12, 21, 24}) {
        SCOPED_TRACE(nFlag);
        EXPECT_TRUE(Has(arrOn, nFlag));
    }
    for (int nFlag : {1, 10, 14}) {
        SCOPED_TRACE(nFlag);
        EXPECT_FALSE(Has(arrOn, nFlag));
    }
}

// A point exactly radius + 10 from the centre is not outside; a little farther it is.
TEST_F(GeometryFlagsTest, APointCountsAsOutsideACircleOnlyBeyondTenUnitsPastItsRadius)
{
    CPgBase* pCircle = Bare(CPgCircleIF::kTypeId);
    static_cast<CPgCircleIF*>(pCircle->GetImpl())->SetRadius(500);
    const POINT ptCentre = static_cast<CPgCircleIF*>(pCircle->GetImpl())->GetCircleCentre();
    struct Case {
        int nDistance;
        BOOL bOutside;
    };
    static const Case kCases[] = {{510, FALSE}, {511, TRUE}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nDistance);
        EXPECT_EQ(Has(FlagsWith({Point(POINT{ptCentre.x + c.nDistance, ptCentre.y}), pCircle}), 8), c.bOutside);
    }
    // Anything but boards selected: no element, no flag.
    m_pView->GetSelectTool()->DeselectAll();
    EXPECT_EQ(std::count(m_pView->GetSelectTool()->GetGeometryCommandFlags(),
                         m_pView->GetSelectTool()->GetGeometryCommandFlags() + 30, TRUE),
              0);
}

// The pending elements become the selection, each through its own board.
TEST_F(GeometryFlagsTest, PendingElementsAreReselectedThroughTheirBoards)
{
    CPgBase* pA = Point(POINT{0, 0});
    CPgBase* pB = Point(POINT{1000, 0});
    CSelectTool* pTool = m_pView->GetSelectTool();
    pTool->SetPendingGeometrySelection({pA, pB});
    pTool->ReselectGeometryElements();
    ASSERT_EQ(pTool->GetSelectedCount(), 1);
    EXPECT_EQ(pTool->GetPrimary(), m_pBoard);
    EXPECT_EQ(m_pBoard->GetSelection(), (std::vector<CPgBase*>{pA, pB}));
    EXPECT_TRUE(pTool->GetElementsToReselect().empty());
}

} // namespace select_tool_snap_test
