// The lines built in a triangle: altitude, median and angle bisector on three points or on a
// point and a segment, the mid-line, their records, and a line whose vertex is gone after a
// load.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Pg/shapes/PgHeightLineFootIF.h"
#include "Pg/shapes/PgTriangleLines.h"
#include "Pg/tests/PgConstructionFixture.h"

namespace pgtrianglelinestest {

using namespace pgtest;

// Registers the two line classes up front, so that each test can build them by type id on top of
// the construction fixture.
class PgTriangleLines : public PgConstruction {
protected:
    PgTriangleLines()
    {
        RegisterImplClasses(m_registry, {RUNTIME_CLASS(CPgTriangleHMDIF), RUNTIME_CLASS(CPgTriangleMidPosLineIF)});
    }
    // The kind of line travels in nOption, while the parents are either three points or a point
    // and a segment. A failed Build comes back as null for the caller to assert on.
    CPgTriangleHMDIF* Hmd(WORD wKind, std::initializer_list<CPgBase*> parents)
    {
        PgCreateParams params;
        params.nOption = wKind;
        CPgBase* pHandle = Build(CPgTriangleHMDIF::kTypeId, parents, params);
        return pHandle != nullptr ? ImplOf<CPgTriangleHMDIF>(pHandle) : nullptr;
    }
    // The line runs from the vertex, Point1, to the foot on the opposite side, Point2.
    static POINT FootOf(const CPgTriangleHMDIF* pLine) { return pLine->Point2(); }
};

TEST_F(PgTriangleLines, TheFootIsThePerpendicularsTheMiddleOrTheBisectorsOnTheOppositeSide)
{
    struct FootCase {
        const char* pszName;
        WORD wKind;
        POINT v, p, q, foot;
    };
    // The altitudes meet a level side, so the foot keeps the vertex's x and takes the side's y.
    // Medians round halves up: (0 + 301) / 2 = 150.5 gives 151, and (100 + 301) / 2 = 200.5 gives
    // 201. The bisector lies between two sides of 300 each, so its foot is the middle, (150, 150).
    static const FootCase kCases[] = {
        {"altitude", kPgTriangleAltitude, {0, 0}, {100, 300}, {400, 300}, {0, 300}},
        {"altitude of an obtuse angle, on the side's extension", kPgTriangleAltitude, {0, 0}, {100, 200}, {300, 200}, {0, 200}},
        {"median", kPgTriangleMedian, {0, 0}, {0, 301}, {301, 0}, {151, 151}},
        {"median, halves rounded up", kPgTriangleMedian, {0, 0}, {100, 300}, {301, 300}, {201, 300}},
        {"bisector", kPgTriangleBisector, {0, 0}, {300, 0}, {0, 300}, {150, 150}},
    };
    for (const FootCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        CPgBase* pV = AddPoint(c.v);
        CPgTriangleHMDIF* pLine = Hmd(c.wKind, {pV, AddPoint(c.p), AddPoint(c.q)});
        ASSERT_NE(pLine, nullptr);
        ExpectAt(pLine->Point1(), c.v.x, c.v.y);
        ExpectAt(FootOf(pLine), c.foot.x, c.foot.y);
        // The line starts at the very point element it was given, so moving that element moves the
        // line.
        EXPECT_EQ(pLine->GetStartPoint(), pV);
        EXPECT_TRUE(pLine->GetFoot()->GetImpl()->IsEditMode4());
        EXPECT_TRUE(pLine->DependsOn(pV->GetObjectId()));
    }
}

TEST_F(PgTriangleLines, APointAndASegmentInEitherOrderBuildTheLineAndAnyOtherPairIsRefused)
{
    CPgBase* pV = AddPoint(POINT{0, 0});
    CPgBase* pSide = Segment(POINT{100, 300}, POINT{400, 300});
    for (bool bPointFirst : {true, false}) {
        SCOPED_TRACE(bPointFirst);
        CPgTriangleHMDIF* pLine = bPointFirst ? Hmd(kPgTriangleAltitude, {pV, pSide}) : Hmd(kPgTriangleAltitude, {pSide, pV});
        ASSERT_NE(pLine, nullptr);
        // Whichever parent comes first, the single point becomes vertex 0 and the segment's ends
        // follow it. Code that reads the vertices by index relies on this.
        EXPECT_EQ(pLine->GetVertex(0), pV);
        EXPECT_EQ(pLine->GetVertex(1), Line(pSide)->GetStartPoint());
        ExpectAt(FootOf(pLine), 0, 300);
    }
    PgCreateParams params;
    params.nOption = kPgTriangleMedian;
    // Two segments name no single vertex, and two points leave the opposite side without a second
    // end. Both must throw and build nothing.
    EXPECT_TRUE(ThrowsException([&] { (void)Build(CPgTriangleHMDIF::kTypeId, {pSide, Segment(POINT{0, 0}, POINT{9, 9})}, params); }));
    EXPECT_TRUE(ThrowsException([&] { (void)Build(CPgTriangleHMDIF::kTypeId, {pV, AddPoint(POINT{5, 5})}, params); }));
    EXPECT_TRUE(ThrowsException([&] { (void)Build(CPgTriangleMidPosLineIF::kTypeId, {pV, AddPoint(POINT{5, 5})}); }));
}

TEST_F(PgTriangleLines, TheMidLineJoinsTheMiddlesOfABAndACAndFollowsTheVertices)
{
    CPgBase* pA = AddPoint(POINT{0, 0});
    CPgBase* pB = AddPoint(POINT{100, 0});
    CPgBase* pC = AddPoint(POINT{0, 101});
    auto* pMid = ImplOf<CPgTriangleMidPosLineIF>(Build(CPgTriangleMidPosLineIF::kTypeId, {pA, pB, pC}));
    ASSERT_NE(pMid, nullptr);
    ExpectAt(pMid->Point1(), 50, 0);
    // The middle of 0 and 101 is 50.5, rounded up to 51.
    ExpectAt(pMid->Point2(), 0, 51);
    EXPECT_TRUE(pMid->DependsOn(pC->GetObjectId()));
    PgPointOf(pB)->SetPos(300, 200);
    // Moving B changes only the point. The mid-line follows once the board is recomputed, and its
    // first end goes to the middle of (0, 0) and (300, 200).
    m_pBoard->RecomputeAll();
    ExpectAt(pMid->Point1(), 150, 100);
    // The line now runs from (150, 100) to (0, 51), about 24 units from the point tested, so this
    // also relies on the hit test's tolerance.
    EXPECT_EQ(Hit(pMid->GetHandle(), POINT{75, 50}), -1);
}

TEST_F(PgTriangleLines, AnAltitudeDrawnFromAClickedVertexBringsTheDashedPieceOfItsBase)
{
    CPgBase* pA = AddPoint(POINT{4000, 1000});
    CPgBase* pB = AddPoint(POINT{1000, 3000});
    CPgBase* pC = AddPoint(POINT{3000, 3000});
    // The order of selection is the order of the vertices and makes A, which is clicked below,
    // vertex 0.
    for (CPgBase* pVertex : {pA, pB, pC})
        m_pBoard->AddToSelection(pVertex);
    PgCreateParams record;
    record.wImplClass = CPgTriangleHMDIF::kTypeId;
    record.nOption = kPgTriangleAltitude;
    m_pBoard->GetCreationRecord() = record;
    m_pBoard->SetCreationClass(CPgTriangleHMDIF::kTypeId);
    // Beginning and ending at the same place makes this a click on A and not a drag.
    ASSERT_EQ(m_pBoard->BeginDrawing(0, 4000, 1000), 1);
    ASSERT_EQ(m_pBoard->EndDrawing(0, 4000, 1000), 1);
    // The foot falls beyond C, so the dashed piece runs from the foot to C; the foot has its
    // mark.
    const std::vector<CPgBase*>& objects = m_pBoard->GetObjects();
    // Three points, then the altitude, the foot's mark and the dashed piece. The indexes used
    // below depend on this order of creation.
    ASSERT_EQ(objects.size(), 6u);
    EXPECT_NE(ImplOf<CPgHeightLineFootIF>(objects[4]), nullptr);
    auto* pAltitude = ImplOf<CPgTriangleHMDIF>(objects[3]);
    ASSERT_NE(pAltitude, nullptr);
    EXPECT_EQ(pAltitude->GetVertex(0), pA);
    // The base lies at y = 3000 from x = 1000 to 3000, so the foot under A at x = 4000 falls 1000
    // beyond C.
    ExpectAt(FootOf(pAltitude), 4000, 3000);
    auto* pPiece = ImplOf<CPgHeightCompleteLineIF>(objects[5]);
    ASSERT_NE(pPiece, nullptr);
    EXPECT_TRUE(pPiece->DependsOn(pAltitude->GetHandle()->GetObjectId()));
    ExpectAt(pPiece->Point1(), 4000, 3000);
    ExpectAt(pPiece->Point2(), 3000, 3000);
}

TEST_F(PgTriangleLines, ALoadedBoardKeepsItsLinesAndDropsOneWhoseVertexIsGone)
{
    CPgBase* pV = AddPoint(POINT{0, 0});
    CPgTriangleHMDIF* pMedian = Hmd(kPgTriangleMedian, {pV, AddPoint(POINT{0, 301}), AddPoint(POINT{301, 0})});
    (void)Build(CPgTriangleMidPosLineIF::kTypeId, {pV, pMedian->GetVertex(1), pMedian->GetVertex(2)});
    const std::vector<BYTE> bytes = BoardBytes(m_pBoard);
    CPgCollect* pLoaded = Reload(bytes);
    ASSERT_NE(pLoaded, nullptr);
    // The three points come first, so the median is element 3 and the mid-line element 4.
    auto* pLoadedMedian = ImplOf<CPgTriangleHMDIF>(pLoaded->GetObjects()[3]);
    ASSERT_NE(pLoadedMedian, nullptr);
    EXPECT_EQ(StreamBytes([&](CEasyFile* p) { (void)pLoadedMedian->SaveToStream(p); }),
              StreamBytes([&](CEasyFile* p) { (void)pMedian->SaveToStream(p); }));
    EXPECT_EQ(pLoadedMedian->GetLineKind(), kPgTriangleMedian);
    ExpectAt(FootOf(pLoadedMedian), 151, 151);
    DestroyDrawableObject(pLoaded);

    // The median's V made an id no element has: the median goes, the mid-line stays.
    const std::vector<BYTE> own = StreamBytes([&](CEasyFile* p) { (void)pMedian->SaveToStream(p); });
    // The qualified call writes only the base class's part of the record. Its length shows where
    // the median's own fields begin.
    const std::vector<BYTE> line = StreamBytes([&](CEasyFile* p) { (void)pMedian->CPgLineIFBase::SaveToStream(p); });
    const auto at = std::search(bytes.begin(), bytes.end(), own.begin(), own.end());
    // Without a match the iterator would stand at the end, and the write below would run past the
    // buffer.
    ASSERT_NE(at, bytes.end());
    std::vector<BYTE> orphan = bytes;
    const LONG nMissing = 987654;
    // The base part and one WORD stand before the id of V. A change to the order of these fields
    // must be followed here, or another field gets overwritten.
    std::memcpy(&orphan[static_cast<size_t>(at - bytes.begin()) + line.size() + sizeof(WORD)], &nMissing, sizeof(nMissing));
    CPgCollect* pOrphaned = Reload(orphan);
    ASSERT_NE(pOrphaned, nullptr);
    // Five elements were saved and only the median is dropped. The mid-line uses the same V, but
    // its own record still holds the right id.
    EXPECT_EQ(pOrphaned->GetObjects().size(), 4u);
    for (CPgBase* pElement : pOrphaned->GetObjects())
        EXPECT_EQ(dynamic_cast<CPgTriangleHMDIF*>(pElement->GetImpl()), nullptr);
    DestroyDrawableObject(pOrphaned);
}

} // namespace pgtrianglelinestest
