// Freehand lines: how the capture samples the mouse path under each key, how a release ends it,
// the closed spline's ends, the hits with Alt, the two scalings and the records.

#include <gtest/gtest.h>

#include <cstring>

#include "Pg/shapes/tests/PgMarkFixture.h"
#include "platform/base/MemFile.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinMessages.h"

namespace pghanddrawtest {

using namespace pgtest;

class PgHandDraw : public PgMark {
protected:
    // The pressed keys are global state, so they are reset even when a test stops early with a key
    // still down.
    ~PgHandDraw() override { LumoraResetInputState(); }
    // A line of the kind drawn along the path: a press, moves and a release at the last point.
    CPgHandDrawIF* DrawAlong(std::initializer_list<POINT> path, LONG nKind = kPgHandDrawSpline, UINT nFlags = 0)
    {
        PgCreateParams params;
        params.nClassWord = nKind;
        auto* pLine = ImplOf<CPgHandDrawIF>(Build(CPgHandDrawIF::kTypeId, {}, params));
        const POINT* p = path.begin();
        pLine->OnCreateStart(p->x, p->y, nFlags);
        // Only the points between the first and the last are sent as moves, because the last one
        // belongs to the release. A path of two points therefore has no move at all, and a path
        // needs at least two.
        for (++p; p + 1 < path.end(); ++p)
            pLine->OnCreateDrag(p->x, p->y, nFlags | MK_LBUTTON);
        const POINT last = *(path.end() - 1);
        pLine->OnCreateEnd(last.x, last.y, nFlags);
        return pLine;
    }
    // Gives only the x coordinates, which is enough for paths that run along the x axis.
    static std::vector<int> Xs(const CPgHandDrawIF* pLine)
    {
        std::vector<int> xs;
        for (int i = 0; i < pLine->GetCount(); ++i)
            xs.push_back(pLine->PointPos(i).x);
        return xs;
    }
};

TEST_F(PgHandDraw, AQuickClickGivesTwoPointsTheSecondMovedByOne)
{
    CPgHandDrawIF* pLine = DrawAlong({{1000, 1000}, {1000, 1000}});
    ASSERT_EQ(pLine->GetCount(), 2);
    ExpectPoint(pLine->PointPos(0), 1000, 1000);
    // Press and release fall on the same point, so the second point is moved by one in both
    // directions and the two stay distinct.
    ExpectPoint(pLine->PointPos(1), 1001, 1001);
    EXPECT_EQ(pLine->GetKind(), kPgHandDrawSpline);
    EXPECT_TRUE(HandDrawCapture().empty());
}

// With Shift all four moves are sampled, 50 to 90 apart. With Alt, 50 is passed over, 100 is
// taken, 170 is only 70 further and passed over, and 260 is taken. The release at 300 is 40 from
// that sample and replaces it in both cases.
TEST_F(PgHandDraw, EachKeySetsTheSampleDistanceAndAReleaseNearTheLastSampleTakesItsPlace)
{
    const struct {
        UINT nKey;
        std::vector<int> xs;
    } kKeys[] = {
        // Moves to 50, 100, 170, 260 and a release at 300.
        {0, {0, 300}},
        {VK_MENU, {0, 100, 300}},
        {VK_SHIFT, {0, 50, 100, 170, 300}},
        {VK_CONTROL, {0, 300}},
    };
    for (const auto& c : kKeys) {
        SCOPED_TRACE(c.nKey);
        if (c.nKey != 0)
            LumoraSetKeyState(c.nKey, TRUE, FALSE);
        // The flags stay 0, so the sampling is steered by the key state alone. The key is released
        // right after the line, which lets the next case start without it.
        CPgHandDrawIF* pLine = DrawAlong({{0, 0}, {50, 0}, {100, 0}, {170, 0}, {260, 0}, {300, 0}});
        if (c.nKey != 0)
            LumoraSetKeyState(c.nKey, FALSE, FALSE);
        EXPECT_EQ(Xs(pLine), c.xs);
    }
}

TEST_F(PgHandDraw, AClosedSplineNeverJoinsItsEndsAndWithAltAPointHitsAsTheBody)
{
    CPgHandDrawIF* pLine =
        DrawAlong({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}, {0, 500}}, kPgHandDrawPolyline | kPgHandDrawJoin);
    // The release at (0, 500) is far enough from the sample at (0, 1000) to become a point of its
    // own, so all five remain.
    ASSERT_EQ(pLine->GetCount(), 5);
    EXPECT_EQ(pLine->HitTest(POINT{500, 0}, 0, 0), kPgHitInside);
    // The join from (0, 500) back to (0, 0).
    EXPECT_EQ(pLine->HitTest(POINT{0, 250}, 0, 0), kPgHitInside);
    pLine->SetKind(kPgHandDrawClosedSpline);
    pLine->Recompute();
    // Taken before the join bit is added, as a straight join from the last point to the first
    // would make the line longer.
    const int nClosed = pLine->GetLengthHiMetric();
    pLine->SetKind(kPgHandDrawClosedSpline | kPgHandDrawJoin);
    pLine->Recompute();
    EXPECT_EQ(pLine->GetLengthHiMetric(), nClosed) << "no straight join on a closed spline";
    EXPECT_EQ(pLine->HitTest(POINT{1000, 1000}, 0, 0), kPgHitHandle);
    // Counts from 0 in drawing order, so (1000, 1000) is the third point. With Alt held the same
    // position answers as the body instead.
    EXPECT_EQ(pLine->GetHitPoint(), 2);
    LumoraSetKeyState(VK_MENU, TRUE, FALSE);
    EXPECT_EQ(pLine->HitTest(POINT{1000, 1000}, 0, 0), kPgHitInside);
    LumoraSetKeyState(VK_MENU, FALSE, FALSE);
    pLine->SetKind(0x1);
    pLine->Recompute();
    RECT rc;
    pLine->ComputeExtent(&rc);
    EXPECT_TRUE(::IsRectEmpty(&rc)) << "no shape bit: no path, no extent";
}

TEST_F(PgHandDraw, AFrameReshapeScalesEachAxisAndAScaleTakesTheWidthRatioForBoth)
{
    CPgHandDrawIF* pLine = DrawAlong({{0, 0}, {1000, 0}, {1000, 1000}}, kPgHandDrawPolyline);
    pLine->SetHitCode(kPgHitHandle + (9 << 20));
    (void)pLine->HitTest(POINT{5000, 5000}, 0, 0);   // no point: a frame handle
    // The pointer moves by 1000 across but only 500 down, so the two axes must come out with
    // different growth.
    PgDragRecord record = Drag(POINT{1001, 1001}, POINT{2001, 1501}, 8);
    pLine->BeginReshape(&record);
    // Copied before the step, as the growth is measured from the upper left corner of the old
    // frame.
    const RECT rcSaved = pLine->BoundRect();
    pLine->ReshapeStep(&record);
    const POINT far = pLine->PointPos(2);
    EXPECT_GT(far.x - rcSaved.left, far.y - rcSaved.top) << "x grew by more than y";

    CPgHandDrawIF* pOther = DrawAlong({{0, 0}, {1000, 0}, {1000, 1000}}, kPgHandDrawPolyline);
    pOther->BeginScale();
    // The width doubles and the height stays, a ratio of 2 against 1. The point at (1000, 1000)
    // lands on (2000, 2000), so the factor 2 was used for y as well.
    pOther->ScaleByRects(RECT{0, 0, 1000, 1000}, RECT{0, 0, 2000, 1000});
    ExpectPoint(pOther->PointPos(2), 2000, 2000);
}

TEST_F(PgHandDraw, TheRecordComesBackAndACountBelowZeroOrBeyondTheBytesFailsTheLoad)
{
    CPgHandDrawIF* pLine = DrawAlong({{0, 0}, {1000, 0}, {1000, 1000}}, kPgHandDrawClosedSpline);
    CMemFile file;
    CEasyFile stream(&file);
    ASSERT_TRUE(pLine->SaveToStream(&stream));
    // The 8 bytes ahead of the points begin with the 4-byte count, which the damaged cases below
    // overwrite.
    EXPECT_EQ(file.GetLength(), kPgBaseRecordSize + 8 + 3 * (4 + kPgBaseRecordSize + kPgPointRecordSize));
    auto load = [this](CMemFile& from, BOOL* pbRefused) {
        from.SeekToBegin();
        CEasyFile in(&from);
        CPgBase* pCopy = CreatePgObject(CPgHandDrawIF::kTypeId, 0, &m_doc.Doc(), m_pBoard);
        *pbRefused = IsRefused([&] { (void)PgImplOf(pCopy)->LoadFromStream(&in); });
        // The handle is returned even when the load was refused, so the caller can still destroy
        // the element.
        return pCopy;
    };
    BOOL bRefused = FALSE;
    CPgBase* pCopy = load(file, &bRefused);
    ASSERT_FALSE(bRefused);
    auto* pLoaded = ImplOf<CPgHandDrawIF>(pCopy);
    EXPECT_EQ(pLoaded->GetKind(), kPgHandDrawClosedSpline);
    EXPECT_EQ(Xs(pLoaded), (std::vector<int>{0, 1000, 1000}));
    // The copy was not appended to the board, so the test destroys it itself.
    DestroyDrawableObject(pCopy);
    // Three points are stored, so 4 is the smallest count that runs past the end of the data.
    for (LONG nCount : {-1L, 4L, 1000000L}) {
        SCOPED_TRACE(nCount);
        CMemFile damaged;
        CEasyFile out(&damaged);
        ASSERT_TRUE(pLine->SaveToStream(&out));
        // The count comes directly behind the element part, and writing there changes nothing else
        // in the record.
        damaged.Seek(kPgBaseRecordSize, CFile::begin);
        damaged.Write(&nCount, sizeof(nCount));
        BOOL bBad = FALSE;
        CPgBase* pBad = load(damaged, &bBad);
        EXPECT_TRUE(bBad);
        DestroyDrawableObject(pBad);
    }
}

} // namespace pghanddrawtest
