// The polyline through points and the crossing dots of two curves.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Pg/curves/PgEllipseIF.h"
#include "Pg/curves/tests/PgAgCurveFixture.h"

using namespace pgtest;

// Covers the polyline, the dots that mark where two curves cross, and the plain function that
// intersects two point lists. A polyline owns an object for each vertex and segment; its capacity
// counts the vertices it has parts for and may exceed the points in use. Crossing dots are built
// on two parent curves and move when a parent is recomputed. Several tests compare object ids
// before and after a change, because parts must be reused and not replaced. The undo test relies
// on the same rule, since the parts recorded must still be there to be restored.
class PgAgMultiLine : public PgAgCurveBoard {
protected:
    CPgAgMultiLineIF* AddPolyline(const DPOINT* pPoints, int nCount)
    {
        return AddCurve<CPgAgMultiLineIF>(pPoints, nCount);
    }
    // The position is read from the vertex object and not from the point array, so a test can see
    // whether the objects follow the points.
    POINT VertexOf(CPgAgMultiLineIF* pLine, int i) { return PosOf(pLine->GetPointHandle(i)); }
    CPgAgCrossDotIF* AddDots(CPgInterface* pFirst, CPgInterface* pSecond)
    {
        // The two curves are the parents, so both must exist before the dots are built.
        return ImplOf<CPgAgCrossDotIF>(Build(CPgAgCrossDotIF::kTypeId, {pFirst->GetHandle(), pSecond->GetHandle()}));
    }
    CPgAgParabolaIF* AddUpwardParabola()
    {
        // With y = x² / 2 the range of ±4 reaches up to y = 8, and a horizontal line at y = 2
        // meets the curve at x = ±2.
        PgEquationRecord equation;
        equation.first = 1.0;   // x^2 = 2y
        equation.dRangeStart = -4.0;
        equation.dRangeEnd = 4.0;
        return AddCurve<CPgAgParabolaIF>(&equation);
    }
};

TEST_F(PgAgMultiLine, APolylineWithoutPointsShowsTheDefaultVertices)
{
    CPgAgMultiLineIF* pLine = AddPolyline(nullptr, 0);
    ASSERT_NE(pLine, nullptr);
    // The count must be asserted before the loop, which indexes four points and four vertex
    // objects.
    ASSERT_EQ(pLine->GetPointCount(), 4);
    const DPOINT kDefaults[] = {{0, 1}, {1, 2}, {11, 2}, {12, 1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pLine->GetPoints()[i].x, kDefaults[i].x);
        EXPECT_EQ(pLine->GetPoints()[i].y, kDefaults[i].y);
        const POINT expected = DocOf(kDefaults[i].x, kDefaults[i].y);
        EXPECT_EQ(VertexOf(pLine, i).x, expected.x);
        EXPECT_EQ(VertexOf(pLine, i).y, expected.y);
    }
    // A click on a vertex finds that vertex, one on a segment the segment.
    EXPECT_EQ(pLine->FindSubObjectAt(DocOf(1, 2)), pLine->GetPointHandle(1));
    // Segment i joins vertices i and i + 1. The point (6, 2) lies on the flat stretch from (1, 2)
    // to (11, 2), which is segment 1.
    EXPECT_EQ(pLine->FindSubObjectAt(DocOf(6, 2)), pLine->GetSegmentHandle(1));
    EXPECT_EQ(pLine->HitTest(DocOf(6, 2), 0, 0), -1);
    EXPECT_EQ(pLine->HitTest(DocOf(6, 5), 0, 0), 0);
}

TEST_F(PgAgMultiLine, ShrinkingKeepsTheCapacityAndGrowingKeepsTheParts)
{
    const DPOINT kSix[] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {5, 1}};
    CPgAgMultiLineIF* pLine = AddPolyline(kSix, 6);
    // Using fewer points lowers the count only. The parts for all six vertices stay, so the
    // capacity remains 6.
    pLine->SetPoints(kSix, 3);
    EXPECT_EQ(pLine->GetPointCount(), 3);
    EXPECT_EQ(pLine->GetPointCapacity(), 6);
    const std::vector<BYTE> bytes = StreamOf(pLine);
    // After the base record and 24 more bytes the record holds two LONGs, the count in use and
    // then the capacity. Both are stored, so a shrunk polyline keeps its spare parts when it is
    // loaded.
    LONG arrCounts[2] = {};
    std::memcpy(arrCounts, bytes.data() + kPgBaseRecordSize + 24, sizeof(arrCounts));
    EXPECT_EQ(arrCounts[0], 3);
    EXPECT_EQ(arrCounts[1], 6);
    CPgBase* pLoaded = Reload(CPgAgMultiLineIF::kTypeId, bytes);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(StreamOf(pLoaded->GetImpl()), bytes);

    CPgAgMultiLineIF* pFour = AddPolyline(kSix, 4);
    // The ids are taken before growing. If SetPoints rebuilt the parts instead of adding to them,
    // vertex 0 and segment 2, the last segment of four points, would come back with other ids.
    const LONG nFirstId = pFour->GetPointHandle(0)->GetObjectId();
    const LONG nSegmentId = pFour->GetSegmentHandle(2)->GetObjectId();
    pFour->SetPoints(kSix, 6);
    EXPECT_EQ(pFour->GetPointCapacity(), 6);
    EXPECT_EQ(pFour->GetPointHandle(0)->GetObjectId(), nFirstId);
    EXPECT_EQ(pFour->GetSegmentHandle(2)->GetObjectId(), nSegmentId);
    // A vertex added by growing must also be placed, not just created.
    EXPECT_EQ(VertexOf(pFour, 5).x, DocOf(5, 1).x);
    // Null and -1 from a sheet that parsed nothing change nothing.
    pFour->SetPoints(nullptr, -1);
    EXPECT_EQ(pFour->GetPointCount(), 6);
}

TEST_F(PgAgMultiLine, StoredCountsOutsideTheirBoundsAreRefused)
{
    const DPOINT kThree[] = {{0, 0}, {1, 1}, {2, 0}};
    CPgAgMultiLineIF* pLine = AddPolyline(kThree, 3);
    const std::vector<BYTE> bytes = StreamOf(pLine);
    const size_t nCounts = kPgBaseRecordSize + 24;
    // Each pair is a count and a capacity. The cases are one point, too few for a segment; more
    // points than the capacity; a huge capacity; a negative count; and a capacity one above the
    // limit.
    const LONG arrBad[][2] = {{1, 3}, {4, 3}, {3, 0x7FFFFFFF}, {-1, 3}, {3, kMaxPointListPoints + 1}};
    for (const auto& counts : arrBad) {
        SCOPED_TRACE(counts[1]);
        // Each case starts from a fresh copy of the good record, so the two counts are the only
        // difference.
        std::vector<BYTE> damaged = bytes;
        std::memcpy(damaged.data() + nCounts, counts, sizeof(counts));
        EXPECT_EQ(Reload(CPgAgMultiLineIF::kTypeId, damaged), nullptr);
    }
}

TEST_F(PgAgMultiLine, DotsFollowTheCrossingsAndWaitAtTheOrigin)
{
    CPgAgGeneralIF* pLine = AddGeneral(u"2", -4.0, 4.0);
    CPgAgParabolaIF* pParabola = AddUpwardParabola();
    CPgAgCrossDotIF* pDots = AddDots(pLine, pParabola);
    ASSERT_NE(pDots, nullptr);
    ASSERT_EQ(pDots->GetDotCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const DPOINT at = m_pBoard->DocToAxis(pDots->GetDotPos(i));
        // The test does not fix which dot is on which side, so it compares the distance from the
        // axis.
        EXPECT_NEAR(std::fabs(at.x), 2.0, 0.01);
        EXPECT_NEAR(at.y, 2.0, 0.01);
    }
    const LONG nFirstId = pDots->GetDot(0)->GetObjectId();
    // The parabola never goes below y = 0, so a line at -2 has no crossing with it. The dots are
    // then expected at the axis origin, and their number stays at 2.
    pLine->SetFormula(u"-2");
    // Only the line is recomputed here. The dots must follow because the line is their parent.
    pLine->Recompute();
    ASSERT_EQ(pDots->GetDotCount(), 2);
    const POINT origin = DocOf(0, 0);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(pDots->GetDotPos(i).x, origin.x, 1);
        EXPECT_NEAR(pDots->GetDotPos(i).y, origin.y, 1);
    }
    pLine->SetFormula(u"2");
    pLine->Recompute();
    EXPECT_EQ(pDots->GetDotCount(), 2);
    // The same id after the crossings vanish and return shows that the dot was moved and not
    // created anew.
    EXPECT_EQ(pDots->GetDot(0)->GetObjectId(), nFirstId);
    EXPECT_EQ(pDots->HitTest(pDots->GetDotPos(1), 0, 0), -1);
}

// Ellipses and lines give their own paths: an ellipse keeps no cached path, a line has two
// points.
TEST_F(PgAgMultiLine, DotsCrossEllipsesAndSegmentsWithCurves)
{
    // The ellipse classes are registered before Build is asked for their type id.
    RegisterImplClasses(m_registry, {RUNTIME_CLASS(CPgEllipseIFBase), RUNTIME_CLASS(CPgEllipseIF)});
    auto* pEllipse = ImplOf<CPgEllipseIF>(Build(CPgEllipseIF::kTypeId, {}));
    ASSERT_NE(pEllipse, nullptr);
    PgEquationRecord equation;
    // These values describe x² / 4 + y² = 1.
    equation.nKind = 2;
    equation.first = 2.0;
    equation.second = 1.0;
    pEllipse->SetFromEquation(equation);
    ASSERT_EQ(pEllipse->GetPathCount(), 0);
    CPgBase* pA = AddPoint(DocOf(-4.0, 1.0));
    CPgBase* pB = AddPoint(DocOf(4.0, 1.0));
    CPgBase* pSegment = Build(CPgDepend2PtLineIF::kTypeId, {pA, pB});
    ASSERT_NE(pSegment, nullptr);
    // At y = 0.5 the ellipse gives x² = 4 * (1 - 0.25) = 3. The segment runs at y = 1, where the
    // parabola gives x² = 2.
    struct Case {
        CPgInterface* pFirst;
        CPgInterface* pSecond;
        DPOINT crossing;
    } const kCases[] = {
        {pEllipse, AddGeneral(u"0.5", -4.0, 4.0), {std::sqrt(3.0), 0.5}},
        {pSegment->GetImpl(), AddUpwardParabola(), {std::sqrt(2.0), 1.0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.crossing.y);
        CPgAgCrossDotIF* pDots = AddDots(c.pFirst, c.pSecond);
        ASSERT_NE(pDots, nullptr);
        ASSERT_EQ(pDots->GetDotCount(), 2);
        // The distance checks alone would pass with both dots on one side. The sum of their x
        // values is near 0 only when they lie opposite each other; on the ellipse, two dots on the
        // right would add up to about 3.46.
        double dSide = 0.0;
        for (int i = 0; i < 2; ++i) {
            const DPOINT at = m_pBoard->DocToAxis(pDots->GetDotPos(i));
            EXPECT_NEAR(std::fabs(at.x), c.crossing.x, 0.01);
            EXPECT_NEAR(at.y, c.crossing.y, 0.01);
            dSide += at.x;
        }
        EXPECT_NEAR(dSide, 0.0, 0.02) << "one dot on each side";
    }
}

TEST_F(PgAgMultiLine, DotsNeedTwoCurvesAndStoreAtMostTheirLimit)
{
    CPgAgGeneralIF* pLine = AddGeneral(u"2", -4.0, 4.0);
    // A single parent is not enough, and Build reports that by throwing, not by returning null.
    EXPECT_TRUE(ThrowsException([&] { (void)Build(CPgAgCrossDotIF::kTypeId, {pLine->GetHandle()}); }));
    CPgAgCrossDotIF* pDots = AddDots(pLine, AddUpwardParabola());
    const std::vector<BYTE> bytes = StreamOf(pDots);
    CPgBase* pLoaded = Reload(CPgAgCrossDotIF::kTypeId, bytes);
    ASSERT_NE(pLoaded, nullptr);
    // The parents are resolved before the dots are written again, so the bytes are compared with
    // both curves linked.
    EXPECT_TRUE(pLoaded->GetImpl()->ResolveParents());
    EXPECT_EQ(StreamOf(pLoaded->GetImpl()), bytes);
    std::vector<BYTE> damaged = bytes;
    const LONG nTooMany = kPgAgMostCrossDots + 1;
    // The number of dots is stored 8 bytes after the base record. One above the limit is enough
    // for the record to be refused.
    std::memcpy(damaged.data() + kPgBaseRecordSize + 8, &nTooMany, sizeof(nTooMany));
    EXPECT_EQ(Reload(CPgAgCrossDotIF::kTypeId, damaged), nullptr);
}

TEST(PgAgIntersect, TouchingCountsParallelDoesNotAndTheLimitHolds)
{
    // The diagonals y = x and y = 10 - x cross at (5, 5). The touching line begins exactly on the
    // first one, and the parallel one is the first moved right by 1.
    const DPOINT a[] = {{0, 0}, {10, 10}};
    const DPOINT b[] = {{0, 10}, {10, 0}};
    const DPOINT touching[] = {{5, 5}, {10, 0}};
    const DPOINT parallel[] = {{1, 0}, {11, 10}};
    const BYTE types[] = {kPgPathMoveTo, kPgPathLineTo};
    // Two move-to types make two separate points with no stroke between them, so nothing can
    // cross.
    const BYTE broken[] = {kPgPathMoveTo, kPgPathMoveTo};
    DPOINT out[4];
    ASSERT_EQ(IntersectPolylines(a, types, 2, b, types, 2, out, 4), 1);
    EXPECT_DOUBLE_EQ(out[0].x, 5.0);
    EXPECT_DOUBLE_EQ(out[0].y, 5.0);
    EXPECT_EQ(IntersectPolylines(a, types, 2, touching, types, 2, out, 4), 1);
    EXPECT_EQ(IntersectPolylines(a, types, 2, parallel, types, 2, out, 4), 0);
    EXPECT_EQ(IntersectPolylines(a, types, 2, b, broken, 2, out, 4), 0);
    // A limit of 0 leaves no room for results, so the count is 0 although the lines cross.
    EXPECT_EQ(IntersectPolylines(a, types, 2, b, types, 2, out, 0), 0);
    EXPECT_EQ(IntersectPolylines(a, types, 0, b, types, 2, out, 4), 0);
}

// A change recorded on the board before the polyline grew: undoing it gives the recorded
// points back through the parts it recorded, and the parts grown since stay owned.
TEST_F(PgAgMultiLine, UndoingAChangeRestoresTheRecordedPointsAndKeepsTheGrownParts)
{
    // The board is put on a slide first, which yields the journal that the test undoes and redoes
    // through.
    CUndoRedo* pJournal = PutBoardOnFirstSlide();
    ASSERT_NE(pJournal, nullptr);
    const DPOINT kFour[] = {{0, 0}, {1, 1}, {2, 0}, {3, 1}};
    // The first four points are those of kFour raised by 3, so a vertex that is not restored shows
    // in its y.
    const DPOINT kSix[] = {{0, 3}, {1, 4}, {2, 3}, {3, 4}, {4, 3}, {5, 4}};
    CPgAgMultiLineIF* pLine = AddPolyline(kFour, 4);
    CPgAgGeneralIF* pCurve = AddGeneral(u"x", -2.0, 2.0);
    const POINT ptBefore = VertexOf(pLine, 3);
    // The record must be made before either curve changes, because this state is what Undo brings
    // back.
    m_pBoard->RecordBoardUndo();
    pLine->SetPoints(kSix, 6);
    pCurve->SetFormula(u"x*x");
    pCurve->Recompute();
    ASSERT_NE(VertexOf(pLine, 3).y, ptBefore.y);
    pJournal->Undo();
    EXPECT_EQ(pLine->GetPointCount(), 4);
    // Undo restores the four points but not the capacity: the two added vertices keep their
    // objects.
    EXPECT_EQ(pLine->GetPointCapacity(), 6);
    EXPECT_EQ(pLine->GetPoints()[3].y, 1.0);
    EXPECT_EQ(VertexOf(pLine, 3).x, ptBefore.x);
    EXPECT_EQ(VertexOf(pLine, 3).y, ptBefore.y);
    EXPECT_EQ(pCurve->GetFormula(), CString(u"x"));
    // The point (1.5, 1.5) lies on y = x, while x * x gives 2.25 there. A hit shows that the path
    // was brought back and not just the formula text.
    EXPECT_EQ(pCurve->HitTest(DocOf(1.5, 1.5), 0, 0), -1);
    pJournal->Redo();
    EXPECT_EQ(pLine->GetPointCount(), 6);
    EXPECT_EQ(pCurve->GetFormula(), CString(u"x*x"));
}
