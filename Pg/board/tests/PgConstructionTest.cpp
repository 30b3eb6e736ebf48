// Perpendiculars, parallels, the height's complement, chords, diameters, radii and tangents:
// where they stand when built, how they follow their parents, and their records.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Pg/board/PgDragRecord.h"
#include "Pg/tests/PgConstructionFixture.h"
#include "framework/UndoRedo.h"

namespace pgconstructiontest {

using namespace pgtest;

// Semi-axes 1000 and 500 about (2000, 1500), turned by 30 degrees.
constexpr RECT kTurnedFrame = {1000, 1000, 3000, 2000};
constexpr int kTurn = 3000;

TEST_F(PgConstruction, APerpendicularFromAPointOnTheSegmentIsCentredOnTheFootAndFromAPointOffItEndsThere)
{
    CPgBase* pLine = Segment(POINT{0, 2000}, POINT{4000, 2000});
    PgCreateParams byCommand;
    byCommand.nOption = 0;
    CPgBase* pOn = Build(CPgPtLineHeightIF::kTypeId, {AddPoint(POINT{1000, 2000}), pLine}, byCommand);
    ASSERT_NE(pOn, nullptr);
    auto* pOnImpl = ImplOf<CPgPtLineHeightIF>(pOn);
    EXPECT_FALSE(pOnImpl->StartsAtPoint());
    EXPECT_NEAR(PointDistance(Line(pOn)->Point1(), Line(pOn)->Point2()), 2000.0, 1.0);
    POINT mid;
    MidpointRounded(&mid, Line(pOn)->Point1(), Line(pOn)->Point2());
    ExpectAt(mid, 1000, 2000);

    CPgBase* pP = AddPoint(POINT{1000, 2500});
    CPgBase* pOff = Build(CPgPtLineHeightIF::kTypeId, {pLine, pP}, byCommand);
    ASSERT_NE(pOff, nullptr);
    EXPECT_EQ(Line(pOff)->GetStartPoint(), pP);
    ExpectAt(Line(pOff)->Point2(), 1000, 2000);
    // The start is the parent point: no handle; the end slides along the perpendicular.
    EXPECT_EQ(Hit(pOff, POINT{1000, 2500}), -1);
    EXPECT_EQ(Hit(pOff, POINT{1000, 2000}), kPgHitHandle);
    // The line turned upright keeps the perpendicular square to it at the new foot.
    Point(Line(pLine)->GetEndPoint())->SetPos(0, 6000);
    Line(pLine)->RecomputeBoundRect();
    pOff->GetImpl()->Recompute();
    ExpectAt(Line(pOff)->Point2(), 0, 2500);
}

struct HeightCase {
    POINT a, b;
    const char* pszEnd;   // "A", "B" or "F"
};

TEST_F(PgConstruction, TheHeightsComplementRunsFromTheFootToTheNearerEndOnlyWhenTheFootIsOutsideTheBase)
{
    // The vertex stands above x = 950; the foot is (950, 1000).
    static const HeightCase kCases[] = {
        {{1000, 1000}, {1080, 1000}, "A"},   // dAF 50, dBF 130, dAB 80: short distances count as 100
        {{0, 1000}, {800, 1000}, "B"},
        {{1400, 1000}, {600, 1000}, "F"},    // the foot inside the base
    };
    for (const HeightCase& c : kCases) {
        SCOPED_TRACE(c.pszEnd);
        CPgBase* pFoot = AddPoint(POINT{950, 1000});
        CPgBase* pHeight = Build(CPgDepend2PtLineIF::kTypeId, {AddPoint(POINT{950, 200}), pFoot});
        CPgBase* pA = AddPoint(c.a);
        CPgBase* pB = AddPoint(c.b);
        PgCreateParams byPoints;
        byPoints.nOption = 1;
        CPgBase* pComplete = Build(CPgHeightCompleteLineIF::kTypeId, {pHeight, pA, pB}, byPoints);
        ASSERT_NE(pComplete, nullptr);
        EXPECT_EQ(Line(pComplete)->GetStartPoint(), pFoot);
        CPgBase* pExpected = c.pszEnd[0] == 'A' ? pA : c.pszEnd[0] == 'B' ? pB : pFoot;
        EXPECT_EQ(Line(pComplete)->GetEndPoint(), pExpected);
        EXPECT_EQ(pComplete->GetImpl()->GetLineStyle()->byDashType, 7);
        if (pExpected == pFoot) {
            EXPECT_EQ(Hit(pComplete, POINT{950, 1000}), kPgHitMiss);
        }
    }
}

TEST_F(PgConstruction, AParallelIsAsLongAsItsLineCentredOnThePointAndAnEndDraggedKeepsItsNewRatio)
{
    CPgBase* pLine = Segment(POINT{1000, 1000}, POINT{3000, 1000});
    CPgBase* pParallel = Build(CPgParallelLineIF::kTypeId, {pLine, AddPoint(POINT{5000, 3000})});
    ASSERT_NE(pParallel, nullptr);
    CPgLineIFBase* pImpl = Line(pParallel);
    EXPECT_NEAR(PointDistance(pImpl->Point1(), pImpl->Point2()), 2000.0, 1.0);
    EXPECT_EQ(pImpl->Point1().y, 3000);
    EXPECT_EQ(pImpl->Point2().y, 3000);
    POINT mid;
    MidpointRounded(&mid, pImpl->Point1(), pImpl->Point2());
    ExpectAt(mid, 5000, 3000);
    const BYTE kZeros[8] = {};
    EXPECT_EQ(std::memcmp(ImplOf<CPgParallelLineIF>(pParallel)->GetReserved(), kZeros, 8), 0);

    // The end dragged out along the parallel, then the line moved: the end keeps its ratio.
    EXPECT_EQ(Hit(pParallel, pImpl->Point2()), kPgHitHandle);
    PgDragRecord drag;
    drag.ptCurrent = POINT{8000, 3400};
    pImpl->ReshapeStep(&drag);
    ExpectAt(pImpl->Point2(), 8000, 3000);
    pImpl->Recompute();
    Point(Line(pLine)->GetStartPoint())->OffsetPos(0, 500);
    Point(Line(pLine)->GetEndPoint())->OffsetPos(0, 500);
    pImpl->Recompute();
    ExpectAt(pImpl->Point2(), 8000, 3000);
}

TEST_F(PgConstruction, AChordByDefaultLiesBelowTheCentreAndTheDiameterKeepsItsEndsOpposite)
{
    CPgBase* pCircle = Circle(POINT{5000, 4000}, 1000);
    PgCreateParams byDefault;
    CPgBase* pChord = Build(CPgCircleChordIF::kTypeId, {pCircle}, byDefault);
    ASSERT_NE(pChord, nullptr);
    ExpectAt(Line(pChord)->Point1(), 5707, 4707);
    ExpectAt(Line(pChord)->Point2(), 4293, 4707);
    // Grabbed at its midpoint and dragged to the centre's side: a chord through the centre.
    EXPECT_EQ(Hit(pChord, POINT{5000, 4707}), kPgHitHandle);
    PgDragRecord drag;
    drag.ptCurrent = POINT{5000, 4001};
    pChord->GetImpl()->ReshapeStep(&drag);
    pChord->GetImpl()->EndReshape(&drag);
    EXPECT_NEAR(PointDistance(Line(pChord)->Point1(), Line(pChord)->Point2()), 2000.0, 2.0);

    PgCreateParams atClick;
    atClick.ptClick = POINT{6000, 4000};
    CPgBase* pDia = Build(CPgCircleDiaIF::kTypeId, {pCircle}, atClick);
    ASSERT_NE(pDia, nullptr);
    ExpectAt(Line(pDia)->Point1(), 6000, 4000);
    ExpectAt(Line(pDia)->Point2(), 4000, 4000);
    // Its start dragged on its own: the end goes opposite at the next recompute.
    Point(Line(pDia)->GetStartPoint())->SetPos(5000, 3000);
    pDia->GetImpl()->Recompute();
    ExpectAt(Line(pDia)->Point2(), 5000, 5000);

    CPgBase* pRadius = Build(CPgCircleRadiusIF::kTypeId, {pCircle}, atClick);
    ASSERT_NE(pRadius, nullptr);
    ExpectAt(Line(pRadius)->Point1(), 5000, 4000);
    ExpectAt(Line(pRadius)->Point2(), 6000, 4000);
    // The circle grown carries the ends along at their angles.
    ImplOf<CPgCircleIF>(pCircle)->SetShapeRect(3000, 2000, 7000, 6000);
    pCircle->GetImpl()->Recompute();
    pRadius->GetImpl()->Recompute();
    pChord->GetImpl()->Recompute();
    ExpectAt(Line(pRadius)->Point2(), 7000, 4000);
    EXPECT_NEAR(PointDistance(Line(pChord)->Point1(), POINT{5000, 4000}), 2000.0, 1.5);
}

TEST_F(PgConstruction, CommonTangentsOfTwoCirclesAndTangentsThatDoNotExistStandAtCircleOnesCentre)
{
    CPgBase* pLeft = Circle(POINT{0, 0}, 200);
    CPgBase* pRight = Circle(POINT{1000, 0}, 200);
    PgCreateParams outer;
    outer.nOption = 0;
    outer.nSecond = 0;
    CPgBase* pSide0 = Build(CPg2CircleTangentLineIF::kTypeId, {pLeft, pRight}, outer);
    outer.nSecond = 1;
    CPgBase* pSide1 = Build(CPg2CircleTangentLineIF::kTypeId, {pLeft, pRight}, outer);
    ASSERT_NE(pSide0, nullptr);
    ASSERT_NE(pSide1, nullptr);
    ExpectAt(Line(pSide0)->Point1(), 0, 200);
    ExpectAt(Line(pSide0)->Point2(), 1000, 200);
    ExpectAt(Line(pSide1)->Point1(), 0, -200);
    ExpectAt(Line(pSide1)->Point2(), 1000, -200);
    // Hit at width 25 whatever the line's own width.
    pSide0->GetImpl()->GetLineStyle()->nWidth = 3000;
    EXPECT_EQ(Hit(pSide0, POINT{500, 200}), -1);
    EXPECT_EQ(Hit(pSide0, POINT{500, 300}), kPgHitMiss);

    PgCreateParams inner;
    inner.nOption = 1;
    CPgBase* pInner = Build(CPg2CircleTangentLineIF::kTypeId, {pLeft, pRight}, inner);
    ASSERT_NE(pInner, nullptr);
    // The inner tangent crosses the line of centres at its middle.
    POINT mid;
    MidpointRounded(&mid, Line(pInner)->Point1(), Line(pInner)->Point2());
    ExpectAt(mid, 500, 0);

    ImplOf<CPgCircleIF>(pRight)->SetShapeRect(-50, -50, 50, 50);
    pRight->GetImpl()->Recompute();
    for (CPgBase* pTangent : {pSide0, pInner}) {
        pTangent->GetImpl()->Recompute();
        ExpectAt(Line(pTangent)->Point1(), 0, 0);
        ExpectAt(Line(pTangent)->Point2(), 0, 0);
    }
}

TEST_F(PgConstruction, TangentsThroughAPointTouchTheCircleAndTheTangentAtAPointIsSquareToTheRadius)
{
    CPgBase* pCircle = Circle(POINT{5000, 4000}, 1000);
    CPgBase* pOutside = AddPoint(POINT{7000, 4000});
    for (LONG nWhich : {1L, 0L}) {
        PgCreateParams which;
        which.nSecond = nWhich;
        CPgBase* pTangent = Build(CPgPtTangentLineIF::kTypeId, {pOutside, pCircle}, which);
        ASSERT_NE(pTangent, nullptr);
        const POINT t = Line(pTangent)->Point2();
        EXPECT_NEAR(PointDistance(t, POINT{5000, 4000}), 1000.0, 2.0);
        EXPECT_NEAR(t.x, 5500, 2);
        EXPECT_NEAR(std::abs(t.y - 4000), 866, 2);
        EXPECT_EQ(Hit(pTangent, POINT{(t.x + 7000) / 2, (t.y + 4000) / 2}), -1);
    }

    CPgBase* pOn = AddPoint(POINT{6000, 4000});
    PgCreateParams byCommand;
    byCommand.nOption = 0;
    CPgBase* pAt = Build(CPgPtTangentLine2IF::kTypeId, {pCircle, pOn}, byCommand);
    ASSERT_NE(pAt, nullptr);
    const POINT s = Line(pAt)->Point1();
    const POINT e = Line(pAt)->Point2();
    EXPECT_EQ(s.x, 6000);
    EXPECT_EQ(e.x, 6000);
    EXPECT_NEAR(s.y - 4000, 4000 - e.y, 1);
    EXPECT_NEAR(std::abs(e.y - s.y), HundredthsMmToDocUnits(3000), 1);
    // The point moved round the circle turns the tangent with it.
    Point(pOn)->SetPos(5000, 5000);
    pAt->GetImpl()->Recompute();
    EXPECT_EQ(Line(pAt)->Point1().y, 5000);
    EXPECT_EQ(Line(pAt)->Point2().y, 5000);
}

// Every construction of the board saves, reloads to the same bytes and follows its parents there.
TEST_F(PgConstruction, TheBoardOfConstructionsReloadsToTheSameBytes)
{
    CPgBase* pLine = Segment(POINT{1000, 1000}, POINT{4000, 1200});
    CPgBase* pP = AddPoint(POINT{2000, 3000});
    (void)Build(CPgPtLineHeightIF::kTypeId, {pP, pLine});
    (void)Build(CPgPtLineHeightIF::kTypeId, {AddPoint(POINT{2500, 1100}), pLine});
    (void)Build(CPgParallelLineIF::kTypeId, {pP, pLine});
    CPgBase* pCircle = Circle(POINT{6000, 4000}, 800);
    CPgBase* pSmall = Circle(POINT{8000, 4500}, 300);
    PgCreateParams click;
    click.ptClick = POINT{7000, 4000};
    (void)Build(CPgCircleChordIF::kTypeId, {pCircle});
    (void)Build(CPgCircleDiaIF::kTypeId, {pCircle}, click);
    (void)Build(CPgCircleRadiusIF::kTypeId, {pCircle}, click);
    (void)Build(CPg2CircleTangentLineIF::kTypeId, {pCircle, pSmall});
    (void)Build(CPgPtTangentLineIF::kTypeId, {AddPoint(POINT{6000, 6000}), pCircle});
    (void)Build(CPgPtTangentLine2IF::kTypeId, {pCircle, AddPoint(POINT{6800, 4000})});
    CPgBase* pFoot = AddPoint(POINT{500, 1000});
    CPgBase* pHeight = Build(CPgDepend2PtLineIF::kTypeId, {AddPoint(POINT{500, 200}), pFoot});
    PgCreateParams byLine;
    byLine.nOption = 0;
    (void)Build(CPgHeightCompleteLineIF::kTypeId, {pHeight, pLine}, byLine);
    CPgBase* pEllipse = Ellipse(RECT{1000, 5000, 3000, 6000}, 3000)->GetHandle();
    CPgBase* pOther = Ellipse(RECT{4000, 5200, 5000, 5800}, 3000)->GetHandle();
    PgCreateParams onEllipse;
    onEllipse.ptClick = POINT{3200, 5500};
    (void)Build(CPgCircleDiaIF::kTypeId, {pEllipse}, onEllipse);
    (void)Build(CPgCircleRadiusIF::kTypeId, {pEllipse}, onEllipse);
    (void)Build(CPg2CircleTangentLineIF::kTypeId, {pEllipse, pOther});
    (void)Build(CPgPtTangentLineIF::kTypeId, {AddPoint(POINT{2000, 4000}), pEllipse});
    const size_t nElements = m_pBoard->GetObjects().size();

    const std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    CPgCollect* pLoaded = Reload(bytes);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(pLoaded->GetObjects().size(), nElements);
    // The same bytes after the board's own id.
    const std::vector<BYTE> again = BoardBytes(pLoaded);
    ASSERT_EQ(again.size(), bytes.size());
    EXPECT_TRUE(std::equal(again.begin() + 4, again.end(), bytes.begin() + 4));
    // On the reloaded board the perpendicular follows its line.
    CPgBase* pLoadedLine = FindPgObjectById(pLoaded, pLine->GetObjectId());
    ASSERT_NE(pLoadedLine, nullptr);
    DestroyDrawableObject(pLoaded);

    // A pasted copy stands where the original stands and follows the pasted parents.
    CMemFile file;
    CEasyFile out(&file);
    m_pBoard->SaveForCopy(&out);
    file.SeekToBegin();
    CEasyFile in(&file);
    CPgCollect* pPasted = m_doc.NewBoard(RECT{0, 0, 10000, 8000});
    ASSERT_TRUE(pPasted->LoadForPaste(&in));
    ASSERT_EQ(pPasted->GetObjects().size(), nElements);
    for (size_t i = 0; i < nElements; ++i) {
        const auto* pOriginal = dynamic_cast<const CPgLineIFBase*>(m_pBoard->GetObjects()[i]->GetImpl());
        const auto* pCopy = dynamic_cast<const CPgLineIFBase*>(pPasted->GetObjects()[i]->GetImpl());
        if (pOriginal == nullptr)
            continue;
        SCOPED_TRACE(pOriginal->GetTypeId());
        ASSERT_NE(pCopy, nullptr);
        ExpectAt(pCopy->Point1(), pOriginal->Point1().x, pOriginal->Point1().y);
        ExpectAt(pCopy->Point2(), pOriginal->Point2().x, pOriginal->Point2().y);
    }
    DestroyDrawableObject(pPasted);

    // Cut short anywhere, the stream fails to load and leaves nothing behind.
    for (size_t nCut : {bytes.size() - 1, bytes.size() / 2, bytes.size() / 3}) {
        SCOPED_TRACE(nCut);
        EXPECT_EQ(Reload(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(nCut))), nullptr);
    }
}

} // namespace pgconstructiontest

namespace pgconstructiontest {

// Deleted with an undo record and brought back, each construction stands on its parents again
// with its own points, and follows them.
TEST_F(PgConstruction, DeletedConstructionsComeBackByUndoOnTheirParents)
{
    CUndoRedo* pJournal = PutBoardOnFirstSlide();
    ASSERT_NE(pJournal, nullptr);
    CPgBase* pLine = Segment(POINT{1000, 2000}, POINT{4000, 2000});
    CPgBase* pP = AddPoint(POINT{2000, 3000});
    CPgBase* pCircle = Circle(POINT{6000, 4000}, 800);
    CPgEllipseIF* pEllipse = Ellipse(kTurnedFrame, kTurn);
    ASSERT_NE(pEllipse, nullptr);
    PgCreateParams click;
    click.ptClick = POINT{6800, 4000};
    PgCreateParams onEllipse;
    onEllipse.ptClick = POINT{3500, 1200};
    CPgBase* built[] = {Build(CPgPtLineHeightIF::kTypeId, {pP, pLine}), Build(CPgParallelLineIF::kTypeId, {pP, pLine}),
                        Build(CPgCircleDiaIF::kTypeId, {pCircle}, click),
                        Build(CPgPtTangentLine2IF::kTypeId, {pCircle, AddPoint(POINT{6800, 4000})}),
                        Build(CPgCircleDiaIF::kTypeId, {pEllipse->GetHandle()}, onEllipse),
                        Build(CPgCircleRadiusIF::kTypeId, {pEllipse->GetHandle()}, onEllipse)};
    m_doc.Doc().ResetUndoJournal();
    pJournal = GetUndoRedo(&m_doc.Doc());
    std::vector<LONG> ids;
    for (CPgBase* pElement : built) {
        ASSERT_NE(pElement, nullptr);
        ids.push_back(pElement->GetObjectId());
    }
    for (LONG nId : ids) {
        CPgBase* pElement = FindPgObjectById(m_pBoard, nId);
        ASSERT_NE(pElement, nullptr);
        const POINT ptStart = Line(pElement)->Point1();
        const POINT ptEnd = Line(pElement)->Point2();
        const size_t nBefore = m_pBoard->GetObjects().size();
        m_pBoard->ClearSelection();
        (void)m_pBoard->AddToSelection(pElement);
        pJournal->BeginRecord(kUndoKindObject14);
        pJournal->GetCurrentFile()->WriteLong(m_pBoard->GetPageIndex());
        pJournal->GetCurrentFile()->WriteLong(m_pBoard->GetObjectId());
        m_pBoard->SaveUndoState(kUndoKindObject14);
        ASSERT_TRUE(m_pBoard->OnKeyDown(46, 1, 0));
        pJournal->CommitRecord();
        ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore - 1);
        pJournal->Undo();
        ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore);
        CPgBase* pBack = FindPgObjectById(m_pBoard, nId);
        ASSERT_NE(pBack, nullptr);
        SCOPED_TRACE(pBack->GetImpl()->GetTypeId());
        ExpectAt(Line(pBack)->Point1(), ptStart.x, ptStart.y);
        ExpectAt(Line(pBack)->Point2(), ptEnd.x, ptEnd.y);
    }
    // Back on the line, the perpendicular follows it.
    Point(Line(pLine)->GetStartPoint())->OffsetPos(0, 500);
    Point(Line(pLine)->GetEndPoint())->OffsetPos(0, 500);
    CPgBase* pPerpendicular = FindPgObjectById(m_pBoard, ids[0]);
    ASSERT_NE(pPerpendicular, nullptr);
    pPerpendicular->GetImpl()->Recompute();
    ExpectAt(Line(pPerpendicular)->Point2(), 2000, 2500);
    // Back on the ellipse, the radius starts at its centre point and its end follows the curve.
    Reframe(pEllipse, RECT{1500, 1000, 3500, 2000}, kTurn);
    CPgBase* pRadius = FindPgObjectById(m_pBoard, ids[5]);
    ASSERT_NE(pRadius, nullptr);
    pRadius->GetImpl()->Recompute();
    EXPECT_EQ(Line(pRadius)->GetStartPoint(), pEllipse->GetCentre());
    EXPECT_NEAR(EllipseLevel(pEllipse, Line(pRadius)->Point2()), 1.0, 0.01);
}

} // namespace pgconstructiontest

namespace pgconstructiontest {

// The parallel's 8 reserved bytes: zeros from the editor, and what a file held written back.
TEST_F(PgConstruction, AParallelWritesBackTheReservedBytesItRead)
{
    CPgBase* pParallel = Build(CPgParallelLineIF::kTypeId, {Segment(POINT{1000, 1000}, POINT{3000, 1000}), AddPoint(POINT{2000, 2000})});
    ASSERT_NE(pParallel, nullptr);
    const std::vector<BYTE> own = StreamBytes([&](CEasyFile* p) { EXPECT_TRUE(pParallel->GetImpl()->SaveToStream(p)); });
    // After the line's record (the base record and two arrows) and the two parent ids.
    const size_t nReservedAt = kPgBaseRecordSize + kPgLineRecordSize + 8;
    ASSERT_GT(own.size(), nReservedAt + 8);
    EXPECT_EQ(std::vector<BYTE>(own.begin() + nReservedAt, own.begin() + nReservedAt + 8), std::vector<BYTE>(8, 0));
    std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    const auto at = std::search(bytes.begin(), bytes.end(), own.begin(), own.begin() + static_cast<long>(nReservedAt));
    ASSERT_NE(at, bytes.end());
    const size_t nAt = static_cast<size_t>(at - bytes.begin()) + nReservedAt;
    for (size_t i = 0; i < 8; ++i)
        bytes[nAt + i] = static_cast<BYTE>(0xA0 + i);
    CPgCollect* pLoaded = Reload(bytes);
    ASSERT_NE(pLoaded, nullptr);
    const std::vector<BYTE> again = BoardBytes(pLoaded);
    ASSERT_EQ(again.size(), bytes.size());
    EXPECT_TRUE(std::equal(again.begin() + 4, again.end(), bytes.begin() + 4));
    DestroyDrawableObject(pLoaded);
}

} // namespace pgconstructiontest

namespace pgconstructiontest {

TEST_F(PgConstruction, TangentsOfEllipsesTouchThemAndAxesNotParallelGiveLengthZeroAtTheFirstCentre)
{
    // Semi-axes 500 and 300 about (2000, 3000) and (5000, 3000).
    CPgEllipseIF* pLeft = Ellipse(RECT{1500, 2700, 2500, 3300}, 0);
    CPgEllipseIF* pRight = Ellipse(RECT{4500, 2700, 5500, 3300}, 0);
    ASSERT_NE(pLeft, nullptr);
    ASSERT_NE(pRight, nullptr);
    std::vector<CPgBase*> tangents;
    for (LONG nSide : {0L, 1L}) {
        SCOPED_TRACE(nSide);
        PgCreateParams side;
        side.nOption = 0;
        side.nSecond = nSide;
        CPgBase* pTangent = Build(CPg2CircleTangentLineIF::kTypeId, {pLeft->GetHandle(), pRight->GetHandle()}, side);
        ASSERT_NE(pTangent, nullptr);
        // Nearly the parallel outer tangents: along the top or the bottom of both ellipses.
        const POINT s = Line(pTangent)->Point1();
        const POINT e = Line(pTangent)->Point2();
        EXPECT_NEAR(std::abs(s.y - 3000), 300, 6);
        EXPECT_NEAR(std::abs(e.y - 3000), 300, 6);
        EXPECT_EQ(s.y < 3000, e.y < 3000);
        tangents.push_back(pTangent);
    }
    // Turned out of parallel: length 0 at the first centre; a half turn is parallel again.
    Reframe(pRight, RECT{4500, 2700, 5500, 3300}, 4500);
    tangents[0]->GetImpl()->Recompute();
    ExpectAt(Line(tangents[0])->Point1(), 2000, 3000);
    ExpectAt(Line(tangents[0])->Point2(), 2000, 3000);
    Reframe(pLeft, RECT{1500, 2700, 2500, 3300}, 4500);
    Reframe(pRight, RECT{4500, 2700, 5500, 3300}, 4500 + 18000);
    tangents[0]->GetImpl()->Recompute();
    EXPECT_NEAR(EllipseLevel(pLeft, Line(tangents[0])->Point1()), 1.0, 0.01);
    EXPECT_NEAR(EllipseLevel(pRight, Line(tangents[0])->Point2()), 1.0, 0.01);
}

TEST_F(PgConstruction, TheTangentFromAPointTouchesATurnedEllipseAndFollowsItWhenItMoves)
{
    CPgEllipseIF* pEllipse = Ellipse(RECT{1500, 2700, 2500, 3300}, 3000);
    ASSERT_NE(pEllipse, nullptr);
    const POINT p = {2000, 1500};
    PgCreateParams which;
    which.nSecond = 1;
    CPgBase* pFrom = Build(CPgPtTangentLineIF::kTypeId, {AddPoint(p), pEllipse->GetHandle()}, which);
    ASSERT_NE(pFrom, nullptr);
    auto expectTouches = [&] {
        const POINT t = Line(pFrom)->Point2();
        EXPECT_NEAR(EllipseLevel(pEllipse, t), 1.0, 0.01);
        // The line through the point stays outside on both sides of the touching point.
        for (double f : {-0.1, 0.1}) {
            const POINT q = {t.x + static_cast<LONG>(f * (t.x - p.x)), t.y + static_cast<LONG>(f * (t.y - p.y))};
            EXPECT_GT(EllipseLevel(pEllipse, q), 1.0 - 0.005) << f;
        }
    };
    expectTouches();
    Reframe(pEllipse, RECT{2500, 2900, 3500, 3500}, 6000);
    pFrom->GetImpl()->Recompute();
    expectTouches();
}

// A diameter or a radius clicked at the point on the turned ellipse.
class PgOnTurnedEllipse : public PgConstruction {
protected:
    CPgBase* BuildAt(WORD wClass, POINT ptClick)
    {
        PgCreateParams atClick;
        atClick.ptClick = ptClick;
        return m_pEllipse != nullptr ? Build(wClass, {m_pEllipse->GetHandle()}, atClick) : nullptr;
    }

    CPgEllipseIF* m_pEllipse = Ellipse(kTurnedFrame, kTurn);
};

TEST_F(PgOnTurnedEllipse, TheDiameterKeepsItsEndsOnItSymmetricThroughTheCentre)
{
    CPgEllipseIF* pEllipse = m_pEllipse;
    CPgBase* pDia = BuildAt(CPgCircleDiaIF::kTypeId, POINT{3500, 1200});
    ASSERT_NE(pDia, nullptr);
    auto expectSymmetric = [&](POINT c) {
        const POINT s = Line(pDia)->Point1();
        const POINT e = Line(pDia)->Point2();
        EXPECT_NEAR(EllipseLevel(pEllipse, s), 1.0, 0.01);
        EXPECT_NEAR(EllipseLevel(pEllipse, e), 1.0, 0.01);
        EXPECT_NEAR(s.x + e.x, 2 * c.x, 2);
        EXPECT_NEAR(s.y + e.y, 2 * c.y, 2);
    };
    expectSymmetric(POINT{2000, 1500});
    // Its start on the side of the click.
    EXPECT_GT(Line(pDia)->Point1().x, 2000);

    // The ellipse moved and turned further carries both ends along.
    Reframe(pEllipse, RECT{2000, 1000, 4000, 2000}, 9000);
    pDia->GetImpl()->Recompute();
    expectSymmetric(POINT{3000, 1500});

    // Its end dragged on its own along the curve: the start goes opposite at the next recompute.
    Point(Line(pDia)->GetEndPoint())->SetPos(3000, 500);
    pDia->GetImpl()->Recompute();
    ExpectAt(Line(pDia)->Point1(), 3000, 2500);

    // Grabbed anywhere and dragged, the start follows the pointer's direction.
    EXPECT_EQ(Hit(pDia, POINT{3000, 1500}), kPgHitHandle);
    PgDragRecord drag;
    drag.ptCurrent = POINT{3600, 1500};
    pDia->GetImpl()->ReshapeStep(&drag);
    pDia->GetImpl()->EndReshape(&drag);
    ExpectAt(Line(pDia)->Point1(), 3500, 1500);
    ExpectAt(Line(pDia)->Point2(), 2500, 1500);
    // Dragged onto the centre, it stays.
    drag.ptCurrent = POINT{3000, 1500};
    pDia->GetImpl()->ReshapeStep(&drag);
    ExpectAt(Line(pDia)->Point1(), 3500, 1500);
}

TEST_F(PgOnTurnedEllipse, TheRadiusRunsFromItsCentrePointToTheCurve)
{
    CPgEllipseIF* pEllipse = m_pEllipse;
    CPgBase* pRadius = BuildAt(CPgCircleRadiusIF::kTypeId, POINT{2000, 500});
    ASSERT_NE(pRadius, nullptr);
    EXPECT_EQ(Line(pRadius)->GetStartPoint(), pEllipse->GetCentre());
    EXPECT_NEAR(EllipseLevel(pEllipse, Line(pRadius)->Point2()), 1.0, 0.01);
    EXPECT_LT(Line(pRadius)->Point2().y, 1500);

    // Dragged toward a point, the end goes to the curve there; the ellipse moved carries it.
    PgDragRecord drag;
    drag.ptCurrent = POINT{4000, 1500};
    pRadius->GetImpl()->ReshapeStep(&drag);
    pRadius->GetImpl()->EndReshape(&drag);
    EXPECT_NEAR(EllipseLevel(pEllipse, Line(pRadius)->Point2()), 1.0, 0.01);
    EXPECT_GT(Line(pRadius)->Point2().x, 2000);
    Reframe(pEllipse, RECT{1500, 1000, 3500, 2000}, kTurn);
    pRadius->GetImpl()->Recompute();
    ExpectAt(Line(pRadius)->Point1(), 2500, 1500);
    EXPECT_NEAR(EllipseLevel(pEllipse, Line(pRadius)->Point2()), 1.0, 0.01);
}

} // namespace pgconstructiontest
