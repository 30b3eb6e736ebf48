// Foot marks: where a new square stands and on which side, how it follows its lines, how a drag
// of its outer corner resizes and turns it, and what it does on a perpendicular or a base of no
// length.

#include <gtest/gtest.h>

#include <limits>

#include "Pg/board/PgLineIFBase.h"
#include "Pg/shapes/tests/PgMarkFixture.h"

namespace pgheightlinefoottest {

using namespace pgtest;

// Checks the small square that marks where a perpendicular meets its base line. Foot() adds both
// lines to the board and builds the mark on them, the perpendicular first. The tests then compare
// three corners: one on the perpendicular, one on the base and the outer one. MoveEnd() changes a
// line without recomputing the mark, so a test calls Recompute() on the mark before it looks at
// the corners again.
class PgHeightLineFoot : public PgMark {
protected:
    // The mark of the perpendicular from ptFrom (to its foot ptTo) on the base line A B.
    CPgHeightLineFootIF* Foot(POINT ptFrom, POINT ptTo, POINT a, POINT b)
    {
        m_pPerpendicular = AddSegment(ptFrom, ptTo);
        m_pBase = AddSegment(a, b);
        PgCreateParams params;
        params.nOption = 0;
        return ImplOf<CPgHeightLineFootIF>(Build(CPgHeightLineFootIF::kTypeId, {m_pPerpendicular, m_pBase}, params));
    }
    // Sets the end point's own element first and then recomputes the line that stands on it. The
    // mark stays as it was, so both ends can be moved before it follows.
    static void MoveEnd(CPgBase* pLine, BOOL bStart, POINT pt)
    {
        auto* pImpl = ImplOf<CPgLineIFBase>(pLine);
        Point(bStart ? pImpl->GetStartPoint() : pImpl->GetEndPoint())->SetPos(pt.x, pt.y);
        pImpl->Recompute();
    }
    static void ExpectCorners(const CPgHeightLineFootIF* pFoot, POINT c, POINT i, POINT o)
    {
        EXPECT_EQ(pFoot->GetLegCorner().x, c.x);
        EXPECT_EQ(pFoot->GetLegCorner().y, c.y);
        EXPECT_EQ(pFoot->GetBaseCorner().x, i.x);
        EXPECT_EQ(pFoot->GetBaseCorner().y, i.y);
        EXPECT_EQ(pFoot->GetOuterCorner().x, o.x);
        EXPECT_EQ(pFoot->GetOuterCorner().y, o.y);
    }
    CPgBase* m_pPerpendicular = nullptr;
    CPgBase* m_pBase = nullptr;
};

TEST_F(PgHeightLineFoot, ANewSquareStandsAtTheFootTowardsTheFartherEndOrIntoTheSegment)
{
    // Side 0 lays the base corner towards b, side 1 towards a. In the first row the foot is 200
    // from a and 800 from b, so the corner goes to 200 + 100 = 300. In the third row the distances
    // are 800 and 200, so it goes to 800 - 100 = 700.
    const struct {
        POINT ptFrom, ptTo, a, b;
        int nSide;
        POINT c, i, o;
    } kCases[] = {
        {{200, 0}, {200, 500}, {0, 500}, {1000, 500}, 0, {200, 400}, {300, 500}, {300, 400}},
        {{0, 0}, {0, 400}, {-500, 400}, {1000, 400}, 0, {0, 300}, {100, 400}, {100, 300}},
        {{800, 0}, {800, 400}, {0, 400}, {1000, 400}, 1, {800, 300}, {700, 400}, {700, 300}},
        // The foot beyond B: the square turns towards B, into the segment.
        {{1500, 0}, {1500, 400}, {0, 400}, {1000, 400}, 0, {1500, 300}, {1400, 400}, {1400, 300}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(testing::Message() << "from " << c.ptFrom.x << "," << c.ptFrom.y);
        CPgHeightLineFootIF* pFoot = Foot(c.ptFrom, c.ptTo, c.a, c.b);
        ASSERT_NE(pFoot, nullptr);
        EXPECT_EQ(pFoot->GetSide(), c.nSide);
        ExpectCorners(pFoot, c.c, c.i, c.o);
        // Recomputing over unchanged lines must neither shift the corners nor choose another side.
        pFoot->Recompute();
        ExpectCorners(pFoot, c.c, c.i, c.o);
        EXPECT_EQ(RecordSize(pFoot), kPgBaseRecordSize + kPgFootRecordSize);
    }
}

TEST_F(PgHeightLineFoot, DraggingTheOuterCornerResizesTheSquareAndAcrossThePerpendicularTurnsIt)
{
    CPgHeightLineFootIF* pFoot = Foot({200, 0}, {200, 500}, {0, 500}, {1000, 500});
    ASSERT_EQ(pFoot->HitTest(POINT{300, 400}, 0, 0), kPgHitHandle);
    // Seen from the foot (200, 500) the target lies 250 across and 250 up, so the size becomes
    // 250.
    Reshape(pFoot, POINT{300, 400}, POINT{450, 250});
    EXPECT_DOUBLE_EQ(pFoot->GetSize(), 250.0);
    ExpectCorners(pFoot, {200, 250}, {450, 500}, {450, 250});
    // The target is now 100 to the left of the perpendicular and 100 up: the size falls to 100 and
    // the side changes.
    Reshape(pFoot, POINT{450, 250}, POINT{100, 400});
    EXPECT_EQ(pFoot->GetSide(), 1);
    ExpectCorners(pFoot, {200, 400}, {100, 500}, {100, 400});
    // This point lies on the edge between the base corner (100, 500) and the outer corner (100,
    // 400), clear of the handle.
    EXPECT_EQ(pFoot->HitTest(POINT{100, 460}, 0, 0), -1) << "a leg selects";
    EXPECT_EQ(pFoot->HitTest(POINT{700, 100}, 0, 0), kPgHitMiss);
}

TEST_F(PgHeightLineFoot, TheSquareFollowsItsLinesAndAMovedSelectionOnlyUntilTheNextRecompute)
{
    CPgHeightLineFootIF* pFoot = Foot({200, 0}, {200, 500}, {0, 500}, {1000, 500});
    PgDragRecord move = Drag(POINT{0, 0}, POINT{50, 70});
    pFoot->MoveStep(&move);
    ExpectCorners(pFoot, {250, 470}, {350, 570}, {350, 470});
    pFoot->Recompute();
    ExpectCorners(pFoot, {200, 400}, {300, 500}, {300, 400});
    // The perpendicular now comes from below to the foot (600, 500), so its corner is at 500 + 100
    // = 600. End a is now the farther one, yet the square still points to b: the side is chosen at
    // creation and kept.
    MoveEnd(m_pPerpendicular, TRUE, POINT{600, 1000});
    MoveEnd(m_pPerpendicular, FALSE, POINT{600, 500});
    pFoot->Recompute();
    ExpectCorners(pFoot, {600, 600}, {700, 500}, {700, 600});
}

TEST_F(PgHeightLineFoot, APerpendicularOfNoLengthKeepsItsLegOnThePreviousSideAndABaseOfNoLengthKeepsTheCorners)
{
    CPgHeightLineFootIF* pFoot = Foot({200, 0}, {200, 500}, {0, 500}, {1000, 500});
    MoveEnd(m_pPerpendicular, TRUE, POINT{200, 1000});
    pFoot->Recompute();
    ExpectCorners(pFoot, {200, 600}, {300, 500}, {300, 600});
    // With both ends on the foot there is no direction to follow, so the corner stays below, where
    // the step before put it.
    MoveEnd(m_pPerpendicular, TRUE, POINT{200, 500});
    pFoot->Recompute();
    ExpectCorners(pFoot, {200, 600}, {300, 500}, {300, 600});

    MoveEnd(m_pBase, FALSE, POINT{0, 500});
    pFoot->Recompute();
    ExpectCorners(pFoot, {200, 600}, {300, 500}, {300, 600});
    // Without a base direction a drag has nothing to measure along, so it changes nothing.
    Reshape(pFoot, POINT{300, 600}, POINT{900, 900});
    ExpectCorners(pFoot, {200, 600}, {300, 500}, {300, 600});
}

TEST_F(PgHeightLineFoot, TheRecordReadsBackAndAMarkWithoutItsBaseIsNotMade)
{
    CPgHeightLineFootIF* pFoot = Foot({200, 0}, {200, 500}, {0, 500}, {1000, 500});
    CMemFile file;
    CEasyFile stream(&file);
    ASSERT_TRUE(pFoot->SaveToStream(&stream));
    file.SeekToBegin();
    CPgBase* pCopy = CreatePgObject(CPgHeightLineFootIF::kTypeId, 0, &m_doc.Doc(), m_pBoard);
    auto* pLoaded = ImplOf<CPgHeightLineFootIF>(pCopy);
    ASSERT_TRUE(pLoaded->LoadFromStream(&stream));
    EXPECT_TRUE(pLoaded->ResolveParents());
    // The corners are worked out from the parents, so these must be resolved first.
    pLoaded->Recompute();
    ExpectCorners(pLoaded, {200, 400}, {300, 500}, {300, 400});
    DestroyDrawableObject(pCopy);

    // A damaged size fails the load.
    CMemFile damaged;
    CEasyFile bad(&damaged);
    ASSERT_TRUE(pFoot->SaveToStream(&bad));
    const double dNaN = std::numeric_limits<double>::quiet_NaN();
    // The size is the double that directly follows the base record, so the NaN replaces just that
    // field.
    damaged.Seek(kPgBaseRecordSize, CFile::begin);
    damaged.Write(&dNaN, sizeof(dNaN));
    damaged.SeekToBegin();
    CPgBase* pOther = CreatePgObject(CPgHeightLineFootIF::kTypeId, 0, &m_doc.Doc(), m_pBoard);
    EXPECT_TRUE(IsRefused([&] { (void)PgImplOf(pOther)->LoadFromStream(&bad); }));
    DestroyDrawableObject(pOther);

    CPgBase* pLine = AddSegment(POINT{0, 0}, POINT{0, 100});
    EXPECT_TRUE(IsRefused([&] { (void)Build(CPgHeightLineFootIF::kTypeId, {pLine}); }));
}

} // namespace pgheightlinefoottest
