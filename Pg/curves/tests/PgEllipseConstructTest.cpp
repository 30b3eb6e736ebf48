// Ellipses built on other elements: on two points, similar and congruent copies, and the
// mirrored, turned, shifted and scaled images of a source ellipse, with their records, the
// drags they allow, undo and redo from the board's selection, and a lost parent.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "Pg/curves/tests/PgEllipseFixture.h"
#include "framework/DocData.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"

namespace pgellipseconstructtest {

using namespace pgtest;

// Checks ellipses that are computed from parent elements. The tests put parents on the fixture's
// board, build the dependent ellipse by its type id, and compare its frame, rotation and hit
// answers with figures worked out by hand. Where a parent is moved or turned afterwards,
// RecomputeAll runs before the dependent ellipse is looked at, since that call carries the change
// across. The last two tests take a shifted ellipse through a stream onto another board and run
// creation commands through the undo journal. Rotations are in hundredths of a degree, and a frame
// is that of the unturned ellipse about the same centre.
class PgEllipseConstruct : public PgEllipseBoard {
protected:
    // The minor semi-axis of an ellipse on two points.
    static int Minor(const CPgEllipseIFBase* pEllipse) { return pEllipse->RadiusY(); }
    // Rotations are compared modulo 18000 because a half turn maps an ellipse onto itself: 0 and
    // 18000 cover the same curve, while 0 and 9000 do not.
    static BOOL Coincide(const CPgEllipseIFBase* a, const CPgEllipseIFBase* b)
    {
        return EqualRect(&a->ShapeRect(), &b->ShapeRect()) && a->GetRotation() % 18000 == b->GetRotation() % 18000;
    }
};

TEST_F(PgEllipseConstruct, AnEllipseOnTwoPointsTakesThemAsItsMajorAxis)
{
    struct AxisCase {
        POINT p1;
        POINT p2;
        RECT rcFrame;
        int nRotation;
    };
    // The minor semi-axis starts as a third of the distance between the points: 600 apart gives
    // 200, so the frame runs from -200 to 200; 900 apart gives 300. The rotation is the direction
    // from the first point to the second, so swapping the points gives 18000 with the same frame.
    // In the last case the frame lies 900 wide about the centre (0, 450), and only the rotation of
    // 9000 stands it upright.
    static const AxisCase kCases[] = {
        {{0, 0}, {600, 0}, {0, -200, 600, 200}, 0},
        {{600, 0}, {0, 0}, {0, -200, 600, 200}, 18000},
        {{0, 0}, {0, 900}, {-450, 150, 450, 750}, 9000},
    };
    for (const AxisCase& c : kCases) {
        SCOPED_TRACE(c.nRotation);
        CPgBase* pFirst = AddPoint(c.p1);
        CPgBase* pSecond = AddPoint(c.p2);
        CPgEllipseIFBase* pEllipse = Ellipse(Build(CPgEllipseBy2PtIF::kTypeId, {pFirst, pSecond}));
        ASSERT_NE(pEllipse, nullptr);
        ExpectRect(pEllipse->ShapeRect(), c.rcFrame);
        EXPECT_EQ(pEllipse->GetRotation(), c.nRotation);
        EXPECT_TRUE(pEllipse->DependsOn(pSecond->GetObjectId()));
        EXPECT_TRUE(pEllipse->IsEditMode3());
    }
    // A creation record with one point makes nothing.
    CPgBase* pAlone = AddPoint(POINT{0, 0});
    // Both parents are required, and a short parent list is answered with an exception rather than
    // a null element, so the build has to be wrapped.
    EXPECT_TRUE(ThrowsException([&] { (void)Build(CPgEllipseBy2PtIF::kTypeId, {pAlone}); }));
}

TEST_F(PgEllipseConstruct, ItsMinorAxisEndsDragItsWidthAndItFollowsItsPoints)
{
    CPgBase* pFirst = AddPoint(POINT{0, 0});
    CPgBase* pSecond = AddPoint(POINT{0, 900});
    CPgEllipseIFBase* pEllipse = Ellipse(Build(CPgEllipseBy2PtIF::kTypeId, {pFirst, pSecond}));
    ASSERT_NE(pEllipse, nullptr);
    // A third of the 900 between the points; the drags below must change this value.
    ASSERT_EQ(Minor(pEllipse), 300);
    // The minor axis's ends are handles 14 and 15; dragged 150 from the axis on either side.
    const POINT ptLow = PosOfPart(pEllipse->GetVertex(2));
    EXPECT_EQ(pEllipse->HitTest(ptLow, 0, 0), kPgHitHandle);
    EXPECT_EQ(pEllipse->GetHitCode(), kPgEllipseHitMinorLow);
    // Only the distance from the axis x = 0 counts. The mouse's place along the axis, 500 or 100,
    // is ignored, and the same handle may cross to the other side without turning the ellipse or
    // making the width negative.
    for (const POINT& ptMouse : {POINT{150, 500}, POINT{-150, 100}}) {
        Drag(pEllipse, kPgEllipseHitMinorLow, ptMouse);
        EXPECT_EQ(Minor(pEllipse), 150);
        EXPECT_EQ(pEllipse->GetRotation(), 9000);
    }
    // The body is hit but not dragged; moving it leaves it where its points put it.
    EXPECT_EQ(pEllipse->HitTest(POINT{0, 0}, 0, 0), -1);
    // The frame expected next is still centred on (0, 450), midway between the points, and is 300
    // high from the dragged semi-axis of 150.
    pEllipse->MoveBy(300, 300);
    ExpectRect(pEllipse->ShapeRect(), RECT{-450, 300, 450, 600});
    // The points are now 600 apart along x. The dragged minor semi-axis stays at 150 and is not
    // set back to a third of the new distance, which would be 200.
    Point(pSecond)->SetPos(600, 0);
    m_pBoard->RecomputeAll();
    ExpectRect(pEllipse->ShapeRect(), RECT{0, -150, 600, 150});
    EXPECT_EQ(pEllipse->GetRotation(), 0);
    // Records: the ellipse's, then both point ids.
    EXPECT_EQ(StreamBytes(pEllipse).size(), StreamBytes(AddEllipse(RECT{0, 0, 10, 10})).size() + 8);
}

TEST_F(PgEllipseConstruct, CopiesStandBesideTheSourceAtTheirRatio)
{
    CPgEllipseIF* pSource = AddEllipse(RECT{0, 0, 600, 300});
    ASSERT_NE(pSource, nullptr);
    struct CopyCase {
        LONG nMode;
        RECT rcFrame;
        double dRatio;
        int nCornerAnswer;
    };
    // Mode 1 is the congruent copy, mode 0 the similar one. Either starts 180 to the right of the
    // source's right edge, 600 + 180 = 780, with its top at the source's bottom, 300. At 0.6 the
    // size is 360 by 180, which ends at 1140 and 480. The corner is a handle only where the ratio
    // may change.
    static const CopyCase kCases[] = {{1, {780, 300, 1380, 600}, 1.0, kPgHitFixed},
                                      {0, {780, 300, 1140, 480}, 0.6, kPgHitHandle}};
    for (const CopyCase& c : kCases) {
        SCOPED_TRACE(c.nMode);
        PgCreateParams params;
        params.nOption = c.nMode;
        auto* pCopy = ImplOf<CPgEllipseByRatioIF>(Build(CPgEllipseByRatioIF::kTypeId, {pSource->GetHandle()}, params));
        ASSERT_NE(pCopy, nullptr);
        ExpectRect(pCopy->ShapeRect(), c.rcFrame);
        EXPECT_DOUBLE_EQ(pCopy->GetRatio(), c.dRatio);
        EXPECT_EQ(pCopy->HitTest(pCopy->FrameCorners()[2], 0, 0), c.nCornerAnswer);
        EXPECT_TRUE(pCopy->DependsOn(pSource->GetHandle()->GetObjectId()));
    }
}

// The ratio is what a similar copy keeps of its own besides its centre: changes of the source are
// scaled by it, and a drag of the copy's corner writes it. The steps build on one another, so
// their order matters.
TEST_F(PgEllipseConstruct, ASimilarCopyFollowsTheSourceAboutItsOwnCentreAndItsCornerSetsTheRatio)
{
    CPgEllipseIF* pSource = AddEllipse(RECT{1000, 1000, 1400, 1200});
    ASSERT_NE(pSource, nullptr);
    PgCreateParams params;
    params.nOption = 0;
    auto* pCopy = ImplOf<CPgEllipseByRatioIF>(Build(CPgEllipseByRatioIF::kTypeId, {pSource->GetHandle()}, params));
    ASSERT_NE(pCopy, nullptr);
    // 0.6 of 400 by 200 is 240 by 120, placed at 1400 + 180 and 1200, which puts the centre at
    // (1700, 1260).
    ExpectRect(pCopy->ShapeRect(), RECT{1580, 1200, 1820, 1320});
    // The source made wider: the copy keeps its centre and takes 0.6 of the new size.
    Drag(pSource, 2, POINT{1600, 1200});
    m_pBoard->RecomputeAll();
    ExpectRect(pCopy->ShapeRect(), RECT{1520, 1200, 1880, 1320});
    // The source turned: the copy turns to the same rotation about its own centre.
    pSource->RotateBy(3000, 1300, 1100);
    m_pBoard->RecomputeAll();
    EXPECT_EQ(pCopy->GetRotation(), pSource->GetRotation());
    ExpectNear(PosOfPart(pCopy->GetCentre()), POINT{1700, 1260}, 2);
    // The turn is taken back so that the corner drag below works on an upright frame, whose sides
    // can be read straight from the rectangle.
    pSource->RotateBy(-3000, 1300, 1100);
    m_pBoard->RecomputeAll();
    // A corner of the copy dragged: the aspect stays, the ratio is the new width over the source's.
    Drag(pCopy, 2, POINT{1940, 1380});
    const RECT& rc = pCopy->ShapeRect();
    // The source is 600 by 200, hence 3.0. The frame is held in whole units, so the aspect is only
    // met to within a small tolerance.
    EXPECT_NEAR(static_cast<double>(rc.right - rc.left) / (rc.bottom - rc.top), 3.0, 0.02);
    EXPECT_NEAR(pCopy->GetRatio(), (rc.right - rc.left) / 600.0, 1e-9);
    // A source without width leaves the ratio as it was.
    const double dRatio = pCopy->GetRatio();
    // With left equal to right, dividing the copy's width by the source's would be a division by
    // zero. The drag must leave the ratio alone; an infinite or undefined one would spoil later
    // recomputes.
    pSource->SetShapeRectDirect(RECT{1000, 1000, 1000, 1200});
    Drag(pCopy, 2, POINT{1990, 1400});
    EXPECT_DOUBLE_EQ(pCopy->GetRatio(), dRatio);
    EXPECT_TRUE(std::isfinite(pCopy->GetRatio()));
}

// Option 1 mirrors in a line and option 0 through a point, with the second parent chosen to match.
// Mirroring reverses the order of the corners, which is why corner 2 of the source, not corner 0,
// is paired with corner 0 of the image.
TEST_F(PgEllipseConstruct, AMirrorImageInALineTakesSourceCornerTwoAsItsCornerZero)
{
    CPgEllipseIF* pSource = AddEllipse(RECT{1000, 1000, 1600, 1300});
    ASSERT_NE(pSource, nullptr);
    CPgBase* pLine = Build(CPgDepend2PtLineIF::kTypeId, {AddPoint(POINT{2000, 0}), AddPoint(POINT{2000, 3000})});
    PgCreateParams params;
    params.nOption = 1;
    CPgEllipseIFBase* pImage = Ellipse(Build(CPgEllipseMirrorIF::kTypeId, {pSource->GetHandle(), pLine}, params));
    ASSERT_NE(pImage, nullptr);
    const POINT ptCorner2 = pSource->FrameCorners()[2];
    // Mirroring in x = 2000 takes x to 4000 - x and leaves y alone: the corner (1600, 1300) lands
    // on (2400, 1300).
    ExpectNear(pImage->FrameCorners()[0], POINT{4000 - ptCorner2.x, ptCorner2.y});
    EXPECT_NEAR(pImage->ShapeRect().left, 2400, 1);
    EXPECT_NEAR(pImage->ShapeRect().right, 3000, 1);
    EXPECT_EQ(pImage->HitTest(pImage->FrameCorners()[0], 0, 0), -1) << "nothing of it drags";
    // The source's right end (1600, 1150), carried across the line.
    ExpectNear(PosOfPart(pImage->GetVertex(0)), POINT{2400, 1150});

    // In a line through its centre along an axis the image coincides with the source.
    CPgBase* pAxis = Build(CPgDepend2PtLineIF::kTypeId, {AddPoint(POINT{0, 1150}), AddPoint(POINT{3000, 1150})});
    CPgEllipseIFBase* pSame = Ellipse(Build(CPgEllipseMirrorIF::kTypeId, {pSource->GetHandle(), pAxis}, params));
    ASSERT_NE(pSame, nullptr);
    // The frames must be equal to the unit, but the stored rotation may differ by a half turn,
    // which Coincide allows.
    EXPECT_TRUE(Coincide(pSame, pSource));
    // Through a point: turned half round.
    params.nOption = 0;
    CPgEllipseIFBase* pThrough = Ellipse(Build(CPgEllipseMirrorIF::kTypeId, {pSource->GetHandle(), AddPoint(POINT{2000, 2000})}, params));
    ASSERT_NE(pThrough, nullptr);
    // Both coordinates go to 4000 minus themselves: 1000 to 1600 becomes 2400 to 3000, and 1000 to
    // 1300 becomes 2700 to 3000.
    ExpectRect(pThrough->ShapeRect(), RECT{2400, 2700, 3000, 3000});
    EXPECT_EQ(pThrough->GetRotation(), 18000);
    // Moving the source moves its images.
    pSource->MoveBy(0, 100);
    m_pBoard->RecomputeAll();
    EXPECT_NEAR(pImage->ShapeRect().top, 1100, 1);
    EXPECT_NEAR(pThrough->ShapeRect().top, 2600, 1);
}

TEST_F(PgEllipseConstruct, ATurnAboutTheCentreByNinetyDegreesStoresTheRotationTheCornersCarry)
{
    CPgEllipseIF* pSource = AddEllipse(RECT{1000, 1000, 1600, 1300});
    ASSERT_NE(pSource, nullptr);
    CPgBase* pCentre = AddPoint(POINT{1300, 1150});
    CPgEllipseIFBase* pTurned = Ellipse(BuildWithValue(CPgEllipseRotateBySelPtIF::kTypeId, pSource->GetHandle(), pCentre, 90.0, 0));
    ASSERT_NE(pTurned, nullptr);
    // The angle given counts in the opposite sense to the stored rotation, so 90 degrees is kept
    // as 36000 - 9000 = 27000.
    EXPECT_EQ(pTurned->GetRotation(), 27000);
    ExpectNear(PosOfPart(pTurned->GetCentre()), POINT{1300, 1150});
    // The bounding box is that of the turned curve, unlike the frame: the 600 long axis now stands
    // upright.
    EXPECT_NEAR(pTurned->BoundRect().bottom - pTurned->BoundRect().top, 600, 2);
    // A turned source: the image stores the source's rotation plus the turn.
    pSource->RotateBy(3000, 1300, 1150);
    m_pBoard->RecomputeAll();
    // The sum is reduced modulo 36000 because the stored rotation stays within one full turn.
    EXPECT_EQ(pTurned->GetRotation(), (pSource->GetRotation() + 27000) % 36000);
    // The direction from corner 0 to corner 1, turned from radians into hundredths of a degree,
    // shows that the corners really carry the stored rotation. The angle may come out negative, so
    // a full turn is added before the remainder is taken; -6000 becomes 30000.
    const double dCornerTurn = LineAngle(pTurned->FrameCorners()[0], pTurned->FrameCorners()[1]) * 18000.0 / std::numbers::pi;
    EXPECT_NEAR(std::fmod(dCornerTurn + 36000.0, 36000.0), pTurned->GetRotation(), 2.0);
    // Only its points drag.
    EXPECT_EQ(pTurned->HitTest(pTurned->FrameCorners()[0], 0, 0), -1);
}

TEST_F(PgEllipseConstruct, AShiftMovesEverythingByTheVectorAndTakesNoObjectId)
{
    CPgEllipseIF* pSource = AddEllipse(RECT{1000, 1000, 1600, 1300});
    ASSERT_NE(pSource, nullptr);
    CPgBase* pVector = AddVector(POINT{0, 0}, POINT{100, 0});
    CPgEllipseIFBase* pShifted = Ellipse(Build(CPgEllipseShiftByVectorIF::kTypeId, {pSource->GetHandle(), pVector}));
    ASSERT_NE(pShifted, nullptr);
    // The vector's length and direction count, not where it stands: 100 is added to x and nothing
    // to y. The centre and the arc's start, taken from the source's top at (1300, 1000), must
    // shift along with the frame.
    ExpectRect(pShifted->ShapeRect(), RECT{1100, 1000, 1700, 1300});
    ExpectNear(PosOfPart(pShifted->GetCentre()), POINT{1400, 1150});
    ExpectNear(PosOfPart(pShifted->GetArcStartPoint()), POINT{1400, 1000});
    // A recompute has to move the existing parts. If it built new ones, the document's id counter
    // would advance here and ids saved in records would go stale.
    const LONG nNext = m_doc.Doc().GetDocData()->GetNextObjectId();
    pShifted->Recompute();
    EXPECT_EQ(m_doc.Doc().GetDocData()->GetNextObjectId(), nNext);
}

TEST_F(PgEllipseConstruct, AScaleByMinusTwoWithANullVectorDoublesTheSizeAboutTheSameCentre)
{
    CPgEllipseIF* pSource = AddEllipse(RECT{1000, 1000, 1600, 1300});
    ASSERT_NE(pSource, nullptr);
    CPgBase* pVector = AddVector(POINT{0, 0}, POINT{0, 0});
    // The last argument chooses the mapping: 1 takes a vector as second parent, 2 a point. With
    // the null vector the centre stays at (1300, 1150), and the ratio of -2 still gives a size of
    // 1200 by 600, not a reversed frame.
    CPgEllipseIFBase* pScaled = Ellipse(BuildWithValue(CPgEllipseResizeShiftIF::kTypeId, pSource->GetHandle(), pVector, -2.0, 1));
    ASSERT_NE(pScaled, nullptr);
    const RECT& rc = pScaled->ShapeRect();
    EXPECT_NEAR(rc.right - rc.left, 1200, 2);
    EXPECT_NEAR(rc.bottom - rc.top, 600, 2);
    EXPECT_NEAR((rc.left + rc.right) / 2, 1300, 1);
    EXPECT_NEAR((rc.top + rc.bottom) / 2, 1150, 1);
    // About a point, the ratio's sign kept: mapped through the point.
    CPgEllipseIFBase* pThrough =
        Ellipse(BuildWithValue(CPgEllipseResizeShiftIF::kTypeId, pSource->GetHandle(), AddPoint(POINT{1000, 1000}), -1.0, 2));
    ASSERT_NE(pThrough, nullptr);
    // The centre lies 300 and 150 from the point, and a ratio of -1 puts it as far on the other
    // side: 1000 - 300 and 1000 - 150.
    ExpectNear(PosOfPart(pThrough->GetCentre()), POINT{700, 850});
}

TEST_F(PgEllipseConstruct, TransformedEllipsesKeepTheirPartInEveryRecordAndLoseThemselvesWithTheirSource)
{
    CPgEllipseIF* pSource = AddEllipse(RECT{1000, 1000, 1600, 1300});
    ASSERT_NE(pSource, nullptr);
    CPgBase* pVector = AddVector(POINT{0, 0}, POINT{100, 0});
    CPgBase* pShifted = Build(CPgEllipseShiftByVectorIF::kTypeId, {pSource->GetHandle(), pVector});
    ASSERT_NE(pShifted, nullptr);
    const std::vector<BYTE> plain = StreamBytes(pSource);
    const std::vector<BYTE> bytes = StreamBytes(pShifted->GetImpl());
    // The shift record follows a complete ellipse record, so its length is the plain length plus a
    // fixed part.
    EXPECT_EQ(bytes.size(), plain.size() + kPgShiftRecordSize);

    // Read on a board without the vector, it goes, and the copy built on it with it.
    CPgCollect* pOther = m_doc.NewBoard(RECT{0, 0, 8000, 8000});
    CPgBase* pKept = CreatePgObject(CPgEllipseIF::kTypeId, 0, &m_doc.Doc(), pOther);
    pOther->AppendElement(pKept);
    // The element has to be made with the class whose record is about to be read, as the bytes are
    // loaded into an object that already exists.
    CPgBase* pOrphan = CreatePgObject(CPgEllipseShiftByVectorIF::kTypeId, 0, &m_doc.Doc(), pOther);
    pOther->AppendElement(pOrphan);
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    // Writing leaves the position at the end of the file; without going back the load would find
    // nothing to read.
    file.SeekToBegin();
    CEasyFile stream(&file);
    ASSERT_TRUE(pOrphan->GetImpl()->LoadFromStream(&stream));
    PgCreateParams params;
    params.nOption = 1;
    CPtrArray parents;
    parents.Add(pOrphan);
    params.wImplClass = CPgEllipseByRatioIF::kTypeId;
    params.pParents = &parents;
    // The copy is built while its parent's own parents are still unresolved. That gives a chain of
    // two, so the removal has to travel from the orphan to its dependant.
    CPgBase* pCopy = CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), pOther);
    ASSERT_NE(pCopy, nullptr);
    pOther->AppendElement(pCopy);
    pOther->RegisterLoaded(pOrphan);
    // Parents are looked up only here, after registration. Afterwards pOrphan and pCopy are off
    // the board and are not used again; only the plain ellipse, which has no parents, remains.
    pOther->ResolveLoaded();
    EXPECT_EQ(pOther->GetObjects(), std::vector<CPgBase*>{pKept});
    DestroyDrawableObject(pOther);
}

TEST_F(PgEllipseConstruct, MadeFromTheSelectionTheyUndoAndRedoWithTheirParts)
{
    CUndoRedo* pJournal = PutOnSlide();
    ASSERT_NE(pJournal, nullptr);
    CPgEllipseIF* pSource = AddEllipse(RECT{1000, 1000, 1600, 1300});
    CPgBase* pLine = Build(CPgDepend2PtLineIF::kTypeId, {AddPoint(POINT{2000, 0}), AddPoint(POINT{2000, 3000})});
    CPgBase* pA = AddPoint(POINT{3000, 3000});
    CPgBase* pB = AddPoint(POINT{3600, 3000});
    m_doc.Doc().ResetUndoJournal();
    // The journal is fetched again after the reset instead of relying on the earlier pointer. The
    // parents were made before the reset, so undoing a command cannot reach them.
    pJournal = GetUndoRedo(&m_doc.Doc());
    const struct {
        WORD wCommandClass;
        std::vector<CPgBase*> selection;
        WORD wMadeClass;
    } kCommands[] = {{10003, {pSource->GetHandle(), pLine}, CPgEllipseMirrorIF::kTypeId},
                     {10498, {pSource->GetHandle()}, CPgEllipseByRatioIF::kTypeId},
                     {CPgEllipseBy2PtIF::kTypeId, {pA, pB}, CPgEllipseBy2PtIF::kTypeId}};
    for (const auto& command : kCommands) {
        SCOPED_TRACE(command.wMadeClass);
        const size_t nBefore = m_pBoard->GetObjects().size();
        m_pBoard->ClearSelection();
        for (CPgBase* pSelected : command.selection)
            m_pBoard->AddToSelection(pSelected);
        // The record is opened and given the board's page index before the command runs, so that
        // what the command writes falls into this record, behind the index.
        pJournal->BeginRecord(kUndoKindBoardChanged);
        pJournal->GetCurrentFile()->WriteLong(m_pBoard->GetPageIndex());
        PgCreateParams params;
        params.wImplClass = command.wCommandClass;
        params.nOption = 1;
        ASSERT_EQ(m_pBoard->CreateFromSelection(&params, 0), 1);
        ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 1);
        CPgBase* pMade = m_pBoard->GetObjects().back();
        ASSERT_EQ(pMade->GetImpl()->GetTypeId(), command.wMadeClass);
        // Taken by value, as the made element leaves the board with the undo and must not be read
        // after it.
        const RECT rcMade = Ellipse(pMade)->ShapeRect();
        const LONG nVertexId = Ellipse(pMade)->GetVertex(1)->GetObjectId();

        pJournal->Undo();
        EXPECT_EQ(m_pBoard->GetObjects().size(), nBefore);
        pJournal->Redo();
        ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 1);
        // Looked up afresh, since the redo need not bring back the same object. What must return
        // is the frame and the vertex's id, by which other elements may refer to it.
        CPgEllipseIFBase* pRedone = Ellipse(m_pBoard->GetObjects().back());
        ASSERT_NE(pRedone, nullptr);
        ExpectRect(pRedone->ShapeRect(), rcMade);
        EXPECT_EQ(pRedone->GetVertex(1)->GetObjectId(), nVertexId);
        // A recompute reads the parents again, so an unchanged frame shows that the redone ellipse
        // is tied to them and not merely restored as figures.
        pRedone->Recompute();
        ExpectRect(pRedone->ShapeRect(), rcMade);
    }
}

} // namespace pgellipseconstructtest
