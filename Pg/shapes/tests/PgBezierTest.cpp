// Bezier curves: the click-by-click creation of a free curve and its end, the single drag of
// the arrowed segment, the reshapes of anchors, handles and the middle head, the length and
// the records.

#include <gtest/gtest.h>

#include "Pg/shapes/tests/PgMarkFixture.h"
#include "platform/base/MemFile.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinMessages.h"

namespace pgbeziertest {

using namespace pgtest;

// Points lie in groups of three: anchor n has its in-handle in slot 3n, itself in slot 3n + 1 and
// its out-handle in slot 3n + 2. The slot numbers in these tests follow from that, so 4 is the
// second anchor and 7 the third.
class PgBezier : public PgMark {
protected:
    // The curve is not yet among the board's objects; a test that does not append it destroys it
    // by hand.
    CPgBezierIF* NewCurve()
    {
        PgCreateParams params;
        params.wImplClass = CPgBezierIF::kTypeId;
        return ImplOf<CPgBezierIF>(CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard));
    }
    // A press, the creation tool's drag of 50 units and a release, as a click gives them.
    static int Click(CPgBezierIF* pCurve, POINT pt)
    {
        (void)pCurve->OnCreateStart(pt.x, pt.y, MK_LBUTTON);
        (void)pCurve->OnCreateDrag(pt.x + 50, pt.y + 50, MK_LBUTTON);
        // The release comes back to the pressed spot, but the handles keep the 50 units that the
        // drag gave them.
        return pCurve->OnCreateEnd(pt.x, pt.y, 0);
    }
    // A curve of three anchors clicked at (1000, 1000), (2000, 1500) and (3000, 1000).
    CPgBezierIF* ThreeAnchors()
    {
        CPgBezierIF* pCurve = NewCurve();
        for (POINT pt : {POINT{1000, 1000}, POINT{2000, 1500}, POINT{3000, 1000}})
            EXPECT_EQ(Click(pCurve, pt), 0);
        // With two or more anchors set this answers 1, and the release after it then answers 1 as
        // well, where the releases of the clicks answered 0. The curve is appended only once it is
        // finished.
        EXPECT_EQ(pCurve->OnCreateMove(3000, 1000, 0), 1);
        EXPECT_EQ(pCurve->OnCreateEnd(3000, 1000, 0), 1);
        m_pBoard->AppendElement(pCurve->GetHandle());
        return pCurve;
    }
    CPgBezier4PtsArrowIF* DragArrowed(POINT ptFrom, POINT ptTo)
    {
        auto* pCurve = ImplOf<CPgBezier4PtsArrowIF>(Build(CPgBezier4PtsArrowIF::kTypeId, {}));
        pCurve->OnCreateStart(ptFrom.x, ptFrom.y, MK_LBUTTON);
        // A plain click skips the drag call, so the curve must find its own size when it is
        // released where it was pressed.
        if (ptTo.x != ptFrom.x || ptTo.y != ptFrom.y)
            pCurve->OnCreateDrag(ptTo.x, ptTo.y, MK_LBUTTON);
        pCurve->OnCreateEnd(ptTo.x, ptTo.y, 0);
        return pCurve;
    }
    // Compares from slot 0 on and does not check the count, so a shorter list tests just the first
    // points of a longer curve.
    static void ExpectPoints(const CPgBezierIFBase* pCurve, std::initializer_list<POINT> points)
    {
        int i = 0;
        for (POINT pt : points) {
            SCOPED_TRACE(i);
            ExpectPoint(pCurve->PointPos(i++), pt.x, pt.y);
        }
    }
};

TEST_F(PgBezier, AFourPointCurveDraggedOutHasItsHandlesOnTheDragAndAClickSpansTwentyMillimetres)
{
    CPgBezier4PtsArrowIF* pCurve = DragArrowed(POINT{0, 0}, POINT{300, 600});
    // The out-handle in slot 2 stands at half the height straight under the start, (0, 300), and
    // the in-handle in slot 3 at a third of the width and half the height, (100, 300). Slots 0 and
    // 5 lie outside the one segment and do not shape it.
    ExpectPoints(pCurve, {{0, 300}, {0, 0}, {0, 300}, {100, 300}, {300, 600}, {500, 300}});
    EXPECT_EQ(pCurve->StartArrow().byKind, kArrowNone);
    EXPECT_EQ(pCurve->EndArrow().byKind, kArrowDefault);
    EXPECT_EQ(pCurve->MiddleArrow().byKind, kArrowDefault);
    EXPECT_EQ(pCurve->GetMiddlePosition(), 500);

    CPgBezier4PtsArrowIF* pClicked = DragArrowed(POINT{1000, 1000}, POINT{1000, 1000});
    ExpectPoint(pClicked->PointPos(4), 1000 + 806 + 2, 1000 + 806 + 2);
}

TEST_F(PgBezier, ClickedAnchorsKeepTheirFiftyUnitHandlesAndAClickOnTheLastAnchorEndsTheCurve)
{
    CPgBezierIF* pCurve = NewCurve();
    EXPECT_EQ(Click(pCurve, POINT{1000, 1000}), 0);
    EXPECT_EQ(pCurve->OnCreateMove(1000, 1000, 0), 0) << "one anchor: a right press goes on";
    EXPECT_EQ(Click(pCurve, POINT{2000, 1000}), 0);
    ASSERT_EQ(pCurve->GetCount(), 6);
    // The out-handle goes to the pointer and the in-handle to its mirror image through the anchor:
    // 2 x 1000 - 1050 = 950.
    ExpectPoints(pCurve, {{950, 950}, {1000, 1000}, {1050, 1050}, {1950, 950}, {2000, 1000}, {2050, 1050}});
    // A press within 51 units of the last anchor finishes without a new anchor.
    EXPECT_EQ(pCurve->OnCreateStart(2030, 1020, MK_LBUTTON), 1);
    // The press is 30 and 20 units off the anchor, about 36 in all. It moves the curve to state
    // 10, and the release that follows must still be passed on to get the final answer.
    EXPECT_EQ(pCurve->GetCreationState(), 10);
    EXPECT_EQ(pCurve->OnCreateEnd(2030, 1020, 0), 1);
    EXPECT_EQ(pCurve->GetCount(), 6);
    DestroyDrawableObject(pCurve->GetHandle());

    CPgBezierIF* pSecond = NewCurve();
    (void)Click(pSecond, POINT{1000, 1000});
    (void)Click(pSecond, POINT{2000, 1000});
    EXPECT_EQ(pSecond->OnCreateMove(2500, 1000, 0), 1) << "two anchors: a right press ends it";
    DestroyDrawableObject(pSecond->GetHandle());
}

TEST_F(PgBezier, ADragWithTheButtonPullsTheHandlesAndTheSegmentFollowsThePointerWithItUp)
{
    CPgBezierIF* pCurve = NewCurve();
    (void)pCurve->OnCreateStart(1000, 1000, MK_LBUTTON);
    (void)pCurve->OnCreateDrag(1300, 1100, MK_LBUTTON);
    EXPECT_EQ(pCurve->OnCreateEnd(1300, 1100, 0), 0);
    // Mirrored through the anchor again: 2 x 1000 - 1300 = 700 and 2 x 1000 - 1100 = 900.
    ExpectPoints(pCurve, {{700, 900}, {1000, 1000}, {1300, 1100}});
    (void)pCurve->OnCreateDrag(2000, 1500, 0);
    EXPECT_EQ(pCurve->GetCreationState(), 1);
    EXPECT_EQ(pCurve->GetCount(), 3) << "the following segment is not yet the curve's";
    DestroyDrawableObject(pCurve->GetHandle());
}

TEST_F(PgBezier, AnchorsTakeTheirHandlesAlongUnlessAltIsHeldAndHandlesKeepTheNodeSmooth)
{
    CPgBezierIF* pCurve = ThreeAnchors();
    // The hit code tells the curve which slot the drag moves, so it is set before each reshape.
    auto drag = [pCurve](int nPoint, POINT ptTo) {
        pCurve->SetHitCode(nPoint);
        Reshape(pCurve, pCurve->PointPos(nPoint), ptTo);
    };
    drag(4, POINT{2100, 1600});
    // The anchor moved by (100, 100), and both its handles moved by the same amount, slot 3 from
    // (1950, 1450) to (2050, 1550).
    ExpectPoints(pCurve, {{950, 950}, {1000, 1000}, {1050, 1050}, {2050, 1550}, {2100, 1600}, {2150, 1650}});
    LumoraSetKeyState(VK_MENU, TRUE, FALSE);
    drag(4, POINT{2000, 1500});
    // The key state outlives the call, so Alt is let go at once; otherwise the next drags would
    // run as if it were still held.
    LumoraSetKeyState(VK_MENU, FALSE, FALSE);
    ExpectPoint(pCurve->PointPos(3), 2050, 1550);
    ExpectPoint(pCurve->PointPos(5), 2150, 1650);
    // The first anchor leaves its out-handle where it is.
    drag(1, POINT{900, 900});
    ExpectPoint(pCurve->PointPos(0), 850, 850);
    ExpectPoint(pCurve->PointPos(2), 1050, 1050);
    // A handle keeps the opposite one on its line through the anchor, at its distance.
    drag(5, POINT{2000 + 300, 1500});
    // Before this drag slot 3 was at (2050, 1550), 70.7 units from the anchor at (2000, 1500). The
    // dragged handle is now level with the anchor on its right, so the opposite one keeps that
    // distance and lands level on its left, near x 1929.
    const POINT opposite = pCurve->PointPos(3);
    EXPECT_EQ(opposite.y, 1500);
    EXPECT_NEAR(opposite.x, 2000 - 71, 1);
    LumoraSetKeyState(VK_MENU, TRUE, FALSE);
    drag(5, POINT{2000, 1800});
    LumoraSetKeyState(VK_MENU, FALSE, FALSE);
    // With Alt held the two handles part: slot 5 moves and slot 3 stays.
    ExpectPoint(pCurve->PointPos(3), opposite.x, opposite.y);
}

TEST_F(PgBezier, ACurveHitsItsPointsAsHandlesAndItsBodyAsTheWholeAndMeasuresItsSegments)
{
    CPgBezierIF* pCurve = ThreeAnchors();
    pCurve->Recompute();
    EXPECT_EQ(pCurve->HitTest(POINT{1960, 1460}, 0, 0), kPgHitHandle);
    // The spot is nearer to the in-handle at (1950, 1450) than to the anchor at (2000, 1500), yet
    // the anchor's slot is the one stored.
    EXPECT_EQ(pCurve->GetHitCode(), 4);
    // The second segment passes through (2500, 1250) at its middle, so this spot is 10 units off
    // the line.
    EXPECT_EQ(pCurve->HitTest(POINT{2500, 1240}, 0, 0), kPgHitInside);
    EXPECT_EQ(pCurve->HitTest(POINT{2500, 600}, 0, 0), kPgHitMiss);
    EXPECT_EQ(pCurve->FindSubObjectAt(POINT{3030, 1030}), pCurve->GetPointHandle(7));
    // Two segments of roughly 1118 units each.
    EXPECT_NEAR(pCurve->GetLengthHiMetric(), LengthToHiMetric(2 * 1118), 40);
}

TEST_F(PgBezier, TheMiddleHeadSlidesInsideTheSegmentAndARecordOfItReversedPointsBackwards)
{
    CPgBezier4PtsArrowIF* pCurve = DragArrowed(POINT{0, 0}, POINT{3000, 0});
    int nDirection = 0;
    const POINT tip = pCurve->MiddleTip(&nDirection);
    // Half way along the parameter: (0 + 3 x 0 + 3 x 1000 + 3000) / 8.
    EXPECT_EQ(tip.x, 750);
    ASSERT_EQ(pCurve->HitTest(tip, 0, 0), kPgHitHandle);
    EXPECT_EQ(pCurve->GetHitCode(), kPgMiddleArrowHit);
    // A quarter along the parameter lies at 187.5.
    Reshape(pCurve, tip, POINT{188, 0});
    // The low ten bits hold the place in thousandths along the parameter, so a quarter is 250; the
    // mask strips the bit 0x8000, which reverses the head.
    const int nQuarter = pCurve->GetMiddlePosition() & 0x3FF;
    EXPECT_NEAR(nQuarter, 250, 2);
    // At the very end the place stays.
    pCurve->SetHitCode(kPgMiddleArrowHit);
    Reshape(pCurve, POINT{188, 0}, POINT{3000, 0});
    // A drag to the end is ignored, not held at some last allowed place: the earlier value
    // remains.
    EXPECT_EQ(pCurve->GetMiddlePosition() & 0x3FF, nQuarter);
    pCurve->SetMiddlePosition(0x8000 | 500);
    int nReversed = 0;
    ExpectPoint(pCurve->MiddleTip(&nReversed), tip.x, tip.y);
    // Directions are hundredths of a degree, so reversal adds a half turn of 18000 and wraps at
    // 36000, while the tip stays put.
    EXPECT_EQ(nReversed, (nDirection + 18000) % 36000);
}

TEST_F(PgBezier, TheRecordsComeBackAndACountBeyondTheSlotsOrTheBytesFailsTheLoad)
{
    CPgBezier4PtsArrowIF* pCurve = DragArrowed(POINT{0, 0}, POINT{300, 600});
    pCurve->SetMiddlePosition(0x8000 | 333);
    CMemFile file;
    CEasyFile stream(&file);
    ASSERT_TRUE(pCurve->SaveToStream(&stream));
    // Four bytes that include the count, six points each with 4 bytes and its own two records,
    // three heads of 84 bytes, and two bytes for the middle place.
    EXPECT_EQ(file.GetLength(), kPgBaseRecordSize + 4 + 6 * (4 + kPgBaseRecordSize + kPgPointRecordSize) + 3 * 84 + 2);
    auto load = [this](CMemFile& from) {
        from.SeekToBegin();
        CEasyFile in(&from);
        CPgBase* pCopy = CreatePgObject(CPgBezier4PtsArrowIF::kTypeId, 0, &m_doc.Doc(), m_pBoard);
        const BOOL bRefused = IsRefused([&] { (void)PgImplOf(pCopy)->LoadFromStream(&in); });
        // The object is returned even when the load was refused, because the caller has to destroy
        // it either way.
        return std::make_pair(pCopy, bRefused);
    };
    auto [pCopy, bRefused] = load(file);
    ASSERT_FALSE(bRefused);
    auto* pLoaded = ImplOf<CPgBezier4PtsArrowIF>(pCopy);
    EXPECT_EQ(pLoaded->GetMiddlePosition(), 0x8000 | 333);
    ExpectPoints(pLoaded, {{0, 300}, {0, 0}, {0, 300}, {100, 300}, {300, 600}, {500, 300}});
    DestroyDrawableObject(pCopy);

    // The bytes that follow hold six points, so either count promises more than the record has.
    for (WORD wCount : {WORD{253}, WORD{60}}) {
        SCOPED_TRACE(wCount);
        CMemFile damaged;
        CEasyFile out(&damaged);
        ASSERT_TRUE(pCurve->SaveToStream(&out));
        // Only the count word, two bytes past the base record, is overwritten; the rest stays as
        // saved.
        damaged.Seek(kPgBaseRecordSize + 2, CFile::begin);
        damaged.Write(&wCount, sizeof(wCount));
        auto [pBad, bBadRefused] = load(damaged);
        EXPECT_TRUE(bBadRefused);
        DestroyDrawableObject(pBad);
    }
}

} // namespace pgbeziertest

namespace pgbeziertest {

TEST_F(PgBezier, TheBoardHandsItsCurveToTheClicksAndARightPressCommitsItAsOneUndoStep)
{
    // The board goes onto a slide first to get the journal that the undo and redo below run on.
    CUndoRedo* pJournal = PutBoardOnFirstSlide();
    ASSERT_NE(pJournal, nullptr);
    (void)AddPoint(POINT{100, 100});
    const size_t nBefore = m_pBoard->GetObjects().size();
    m_pBoard->SetCreationClass(CPgBezierIF::kTypeId);
    PgCreateParams record;
    record.wImplClass = CPgBezierIF::kTypeId;
    ASSERT_NE(m_pBoard->BeginCreation(&record), nullptr);
    // The first press goes through the board, the tool then feeds the curve itself.
    ASSERT_EQ(m_pBoard->BeginDrawing(MK_LBUTTON, 1000, 1000), 1);
    CPgBase* pCurve = m_pBoard->GetMultiClickElement();
    ASSERT_NE(pCurve, nullptr);
    (void)pCurve->TrackElementDrawing(MK_LBUTTON, 1050, 1050);
    // An answer of 0 means that the curve wants more clicks, so the tool goes on feeding the same
    // element.
    EXPECT_EQ(pCurve->EndElementDrawing(0, 1000, 1000), 0);
    (void)pCurve->BeginElementDrawing(MK_LBUTTON, 2000, 1000);
    (void)pCurve->TrackElementDrawing(MK_LBUTTON, 2300, 800);
    EXPECT_EQ(pCurve->EndElementDrawing(0, 2300, 800), 0);
    // Two anchors are set, so the right press may end the curve. EndDrawing then puts it among the
    // board's objects.
    EXPECT_EQ(m_pBoard->CompleteDrawing(0, 2500, 1200), 1);
    ASSERT_EQ(m_pBoard->EndDrawing(0, 2500, 1200), 1);
    ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 1);
    auto* pMade = ImplOf<CPgBezierIF>(m_pBoard->GetObjects().back());
    ASSERT_NE(pMade, nullptr);
    // Two anchors of three slots each: the spot of the right press, (2500, 1200), adds none.
    EXPECT_EQ(pMade->GetCount(), 6);
    ExpectPoint(pMade->PointPos(5), 2300, 800);
    // One undo takes away the whole curve, not its last anchor.
    pJournal->Undo();
    EXPECT_EQ(m_pBoard->GetObjects().size(), nBefore);
    pJournal->Redo();
    ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 1);
    // The curve is fetched from the list again after the redo and not reached through the earlier
    // pointer.
    auto* pRedone = ImplOf<CPgBezierIF>(m_pBoard->GetObjects().back());
    ASSERT_NE(pRedone, nullptr);
    ExpectPoint(pRedone->PointPos(5), 2300, 800);
}

} // namespace pgbeziertest
