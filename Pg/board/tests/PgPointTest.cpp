// Points on a board: the point record in every form, the hit test, mirroring, and the free
// point's turns, rescales, drags and axis placement.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/board/PgPointMirrorIF.h"
#include "Pg/board/PgPointRotateBySelPtIF.h"
#include "Pg/shapes/PgVarVal.h"
#include "Pg/PgView.h"
#include "Pg/tests/PgPointFixture.h"
#include "Pg/tests/PgTestElements.h"
#include "framework/DocData.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "platform/base/MemFile.h"

namespace pgpointtest {

using namespace pgtest;


// Drives points through the calls that the board, a drag and a file make on them, and checks the
// resulting positions in whole document units. Points built on others (mirrored, rotated) take
// their place from their parents when they are recomputed, so these tests move a parent first and
// then recompute. The stream tests save to a memory file, rewind it, load into another object and
// resolve the parents by id before recomputing. The tests at the end cover elements dropped for
// missing parents and the collecting of a chain's dependents.
void ExpectAt(POINT pt, int x, int y)
{
    EXPECT_EQ(pt.x, x);
    EXPECT_EQ(pt.y, y);
}

TEST_F(PgPoint, ThePointRecordFollowsTheBaseRecordAndReadsBack)
{
    CPgBase* pHandle = AddPoint(POINT{1234, -567});
    ASSERT_NE(pHandle, nullptr);
    Point(pHandle)->SetRadius(42);
    CMemFile file;
    CEasyFile stream(&file);
    ASSERT_TRUE(Point(pHandle)->SaveToStream(&stream));
    EXPECT_EQ(file.GetLength(), kPgBaseRecordSize + kPgPointRecordSize);

    // The copy is a bare implementation object without handle or board, so position and radius can
    // come from the record alone.
    CPgPointIF copy;
    file.SeekToBegin();
    ASSERT_TRUE(copy.LoadFromStream(&stream));
    ExpectAt(copy.Pos(), 1234, -567);
    EXPECT_EQ(copy.GetRadius(), 42);

    // A record cut inside the point's bytes fails the load with the program's error.
    CMemFile cut;
    CEasyFile cutStream(&cut);
    file.SeekToBegin();
    // The base record stays whole and ten bytes of the point record follow, so it is the point's
    // own reading that runs out of data.
    std::vector<BYTE> bytes(kPgBaseRecordSize + 10);
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    cut.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    cut.SeekToBegin();
    CPgPointIF damaged;
    EXPECT_TRUE(ThrowsException([&] { damaged.LoadFromStream(&cutStream); }));
}

TEST_F(PgPoint, AFreePointIsCreatedSelectedAndDraggableWithTheDefaultRadius)
{
    PgCreateParams params;
    params.wImplClass = CPgPointIF::kTypeId;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard);
    ASSERT_NE(pHandle, nullptr);
    m_pBoard->AppendElement(pHandle);
    CPgPointIFBase* pPoint = Point(pHandle);
    // The position is set after creation, since the parameters here name only the class;
    // selection, edit mode and radius come from the creation itself.
    pPoint->SetPos(3072, 2048);
    EXPECT_TRUE(pPoint->IsSelected());
    EXPECT_TRUE(pPoint->IsEditMode1());
    EXPECT_FALSE(pPoint->IsRotatable());
    EXPECT_GT(pPoint->GetRadius(), 0);
    RECT rc{};
    pPoint->GetBoundRect(&rc);
    // The bounds have to hold the whole disc, so they reach at least one radius to either side of
    // the position.
    EXPECT_LE(rc.left, 3072 - pPoint->GetRadius());
    EXPECT_GE(rc.right, 3072 + pPoint->GetRadius());
}

TEST_F(PgPoint, TheHitTestAnswersNearThePointOnly)
{
    CPgBase* pHandle = AddPoint(POINT{5000, 4000});
    CPgPointIFBase* pPoint = Point(pHandle);
    EXPECT_NE(pPoint->HitTest(POINT{5000, 4000}, 0, 0), 0);
    // Three units right and two up is still a hit, so the caller need not strike the exact unit;
    // 600 units to the right is a miss.
    EXPECT_NE(pPoint->HitTest(POINT{5003, 3998}, 0, 0), 0);
    EXPECT_EQ(pPoint->HitTest(POINT{5600, 4000}, 0, 0), 0);
}

TEST_F(PgPoint, MirroringInAPointReflectsThePosition)
{
    CPgBase* pSource = AddPoint(POINT{4000, 4000});
    CPgBase* pMirror = AddPoint(POINT{5000, 4000});
    CPgBase* pTarget = AddPoint(POINT{0, 0}, CPgPointIFBase::kTypeId);
    ASSERT_NE(pTarget, nullptr);
    Point(pSource)->SetRadius(77);
    // The reflection is twice the centre minus the source: 2 * 5000 - 4000 = 6000 across and 2 *
    // 4000 - 4000 = 4000 down. With FALSE as the last argument the target takes the source's
    // radius as well.
    Point(pSource)->MirrorInto(0, pMirror, pTarget, FALSE);
    ExpectAt(PosOf(pTarget), 6000, 4000);
    EXPECT_EQ(Point(pTarget)->GetRadius(), 77);

    Point(pSource)->SetPos(4300, 4200);
    Point(pTarget)->SetRadius(5);
    // With TRUE only the position is renewed, (10000 - 4300, 8000 - 4200) = (5700, 3800), and the
    // target keeps its radius of 5. Recomputing a mirrored point relies on this difference,
    // because a size set on the reflection must outlive later recomputes.
    Point(pSource)->MirrorInto(0, pMirror, pTarget, TRUE);
    ExpectAt(PosOf(pTarget), 5700, 3800);
    EXPECT_EQ(Point(pTarget)->GetRadius(), 5);
}

// Angles are hundredths of a degree, and a positive one turns clockwise on the screen: 9000 takes
// the point from the right of the centre to below it. -3000 and 33000 are the same turn, with the
// offset (1000, 0) becoming (866, -500). -45000 is one full turn and -9000, which ends above the
// centre.
TEST_F(PgPoint, TurnsAreReducedToOneRevolutionAndTurnAboutTheCentre)
{
    struct Case {
        int nAngle;
        int x, y;
    };
    // (6000, 4000) about (5000, 4000); the page's y axis points down.
    const Case cases[] = {{-3000, 5866, 3500}, {33000, 5866, 3500}, {9000, 5000, 5000}, {-36000 - 9000, 5000, 3000}, {0, 6000, 4000}};
    CPgBase* pHandle = AddPoint(POINT{6000, 4000});
    for (const Case& c : cases) {
        // Turns add up on the point's own position, so it goes back to the start before the next
        // case.
        Point(pHandle)->SetPos(6000, 4000);
        Point(pHandle)->RotateBy(c.nAngle, 5000, 4000);
        SCOPED_TRACE(c.nAngle);
        ExpectAt(PosOf(pHandle), c.x, c.y);
    }
}

TEST_F(PgPoint, RescalingUsesOneFactorAndASourceWithoutWidthLeavesThePoint)
{
    CPgBase* pHandle = AddPoint(POINT{2000, 3000});
    CPgPointIFBase* pPoint = Point(pHandle);
    pPoint->BeginScale();
    // The factor comes from the widths, 4000 / 2000 = 2, and serves both axes. The offset (1000,
    // 2000) from the source's corner becomes (2000, 4000) from the target's corner at (0, 0). The
    // heights would have given 1000 / 4000 and a y of 500.
    pPoint->ScaleByRects(RECT{1000, 1000, 3000, 5000}, RECT{0, 0, 4000, 1000});
    ExpectAt(pPoint->Pos(), 2000, 4000);

    pPoint->BeginScale();
    // A source of zero width gives no factor to divide out, so the point stays where the first
    // scaling left it.
    pPoint->ScaleByRects(RECT{1000, 1000, 1000, 5000}, RECT{0, 0, 4000, 1000});
    ExpectAt(pPoint->Pos(), 2000, 4000);
}

TEST_F(PgPoint, ADragMovesAFreePointByEachStep)
{
    CPgBase* pHandle = AddPoint(POINT{4000, 4000});
    CPgPointIFBase* pPoint = Point(pHandle);
    PgDragRecord record;
    pPoint->BeginMove(&record);
    for (SIZE step : {SIZE{100, 50}, SIZE{100, 50}, SIZE{100, 100}}) {
        // The record carries the latest step and the running total, and a point moves by the step.
        // The mirrored point's test below sets only szStep and sees its source move just the same.
        record.szStep = step;
        record.szTotal = SIZE{record.szTotal.cx + step.cx, record.szTotal.cy + step.cy};
        pPoint->MoveStep(&record);
    }
    pPoint->EndMove(&record);
    ExpectAt(pPoint->Pos(), 4300, 4200);

    // A point whose parents fix it (edit mode 4) is not reshaped.
    pPoint->SetEditMode4(TRUE);
    record.szStep = SIZE{500, 500};
    pPoint->BeginReshape(&record);
    // Had the step been applied, the point would stand at (4800, 4700).
    pPoint->ReshapeStep(&record);
    ExpectAt(pPoint->Pos(), 4300, 4200);
}

TEST_F(PgPoint, AxisCoordinatesPlaceThePointThroughTheBoard)
{
    CPgBase* pHandle = AddPoint(POINT{0, 0});
    CPgPointIFBase* pPoint = Point(pHandle);
    const double xy[2] = {2.0, -1.5};
    pPoint->SetAxisPos(xy);
    double back[2] = {};
    pPoint->GetAxisCoords(back);
    // The point is kept in whole document units, so axis values come back rounded and are compared
    // within 0.01.
    EXPECT_NEAR(back[0], 2.0, 0.01);
    EXPECT_NEAR(back[1], -1.5, 0.01);

    // Coordinates that are no numbers leave the point where it is.
    const POINT before = pPoint->Pos();
    // Only x is not a number here; the valid y must not be applied by itself either.
    const double bad[2] = {std::nan(""), 1.0};
    pPoint->SetAxisPos(bad);
    ExpectAt(pPoint->Pos(), before.x, before.y);
}

TEST_F(PgPoint, AnOldGraphsPointTakesItsAxisPositionAndSize)
{
    CPgBase* pHandle = AddPoint(POINT{0, 0});
    CPgPointIFBase* pPoint = Point(pHandle);
    // Writes the body as two doubles for the axis position and a LONG for the size. The file is
    // returned and not the stream, so the caller keeps the file alive while its own CEasyFile
    // reads from it.
    auto body = [](double x, double y, LONG nSize) {
        auto pFile = std::make_unique<CMemFile>();
        CEasyFile stream(pFile.get());
        const double xy[2] = {x, y};
        stream.Write(xy, sizeof(xy));
        stream.WriteLong(nSize);
        pFile->SeekToBegin();
        return pFile;
    };
    auto pGood = body(1.0, 2.0, 254);
    CEasyFile good(pGood.get());
    ASSERT_TRUE(pPoint->LoadLegacyBody(&good, 28090, pGood->GetLength()));
    double xy[2] = {};
    pPoint->GetAxisCoords(xy);
    EXPECT_NEAR(xy[0], 1.0, 0.01);
    EXPECT_NEAR(xy[1], 2.0, 0.01);
    // The stored size is in hundredths of a millimetre and becomes the radius after conversion to
    // document units.
    EXPECT_EQ(pPoint->GetRadius(), HundredthsMmToDocUnits(254));
    EXPECT_TRUE(pPoint->IsDraggableMode() && !pPoint->IsEditMode1());
    EXPECT_EQ(pPoint->GetFillStyle()->nType, 0u);

    auto pNegative = body(0.0, 0.0, -500);
    CEasyFile negative(pNegative.get());
    ASSERT_TRUE(pPoint->LoadLegacyBody(&negative, 28090, pNegative->GetLength()));
    // A negative size does not fail the load; the radius becomes 0 instead of going below it.
    EXPECT_EQ(pPoint->GetRadius(), 0);

    CMemFile cut;
    cut.Write("\1\2\3", 3);
    cut.SeekToBegin();
    CEasyFile cutStream(&cut);
    // Three bytes do not even hold the first coordinate, so the read throws although the length
    // passed in agrees with the file.
    EXPECT_TRUE(ThrowsException([&] { pPoint->LoadLegacyBody(&cutStream, 28090, 3); }));
}

TEST_F(PgPoint, AFreePointNobodyOwnsDependsOnNothing)
{
    CPgBase* pA = AddPoint(POINT{1000, 1000});
    CPgBase* pB = AddPoint(POINT{2000, 1000});
    EXPECT_FALSE(Point(pA)->DependsOn(pB->GetObjectId()));
    EXPECT_FALSE(Point(pA)->DependsOn(m_pBoard->GetObjectId()));
    EXPECT_FALSE(Point(pA)->DependsOnForDelete(pB->GetObjectId()));
}

TEST_F(PgPoint, AMirroredPointFollowsItsSourceThroughRecomputeAndSaveAndReload)
{
    CPgBase* pSource = AddPoint(POINT{4000, 4000});
    CPgBase* pCentre = AddPoint(POINT{5000, 4000});
    Point(pSource)->SetRadius(61);
    CPgBase* pMirror = AddMirror(pSource, pCentre, 0);
    ASSERT_NE(pMirror, nullptr);
    ExpectAt(PosOf(pMirror), 6000, 4000);
    EXPECT_EQ(Point(pMirror)->GetRadius(), 61);
    EXPECT_TRUE(Point(pMirror)->DependsOn(pSource->GetObjectId()));
    EXPECT_TRUE(Point(pMirror)->DependsOn(pCentre->GetObjectId()));
    EXPECT_FALSE(Point(pSource)->DependsOn(pMirror->GetObjectId()));
    // Fixed by its parents: a hit on it asks for no drag.
    EXPECT_EQ(Point(pMirror)->HitTest(POINT{6000, 4000}, 0, 0), -1);

    // Dragging the source by (+300, +200) in three steps: the reflection follows each step.
    m_pBoard->CollectDependents(pSource);
    PgDragRecord record;
    Point(pSource)->BeginMove(&record);
    // The source passes (4100, 4000), (4200, 4100) and (4300, 4200); each reflection is (10000 -
    // x, 8000 - y), so it moves against the drag.
    const POINT expected[] = {{5900, 4000}, {5800, 3900}, {5700, 3800}};
    const SIZE steps[] = {{100, 0}, {100, 100}, {100, 100}};
    for (int i = 0; i < 3; ++i) {
        record.szStep = steps[i];
        Point(pSource)->MoveStep(&record);
        m_pBoard->RecomputeDependents();
        ExpectAt(PosOf(pMirror), expected[i].x, expected[i].y);
    }
    Point(pSource)->EndMove(&record);
    m_pBoard->ClearDependents();
    // Only its creation copied the source's size: a later change of the source's stays there.
    Point(pSource)->SetRadius(120);
    Point(pMirror)->Recompute();
    EXPECT_EQ(Point(pMirror)->GetRadius(), 61);

    // The stream record is the point's, then mode, mirror id and source id.
    CMemFile file;
    CEasyFile stream(&file);
    ASSERT_TRUE(Point(pMirror)->SaveToStream(&stream));
    EXPECT_EQ(file.GetLength(), kPgBaseRecordSize + kPgPointRecordSize + kPgMirrorRecordSize);
    CPgBase* pLoaded = CreatePgObject(CPgPointMirrorIF::kTypeId, 0, &m_doc.Doc(), m_pBoard);
    ASSERT_NE(pLoaded, nullptr);
    m_pBoard->AppendElement(pLoaded);
    file.SeekToBegin();
    ASSERT_TRUE(Point(pLoaded)->LoadFromStream(&stream));
    // The load brings only the parents' ids. Once they are resolved the copy follows the same live
    // source as the first reflection: the source at (3000, 5000) gives (7000, 3000).
    ASSERT_TRUE(Point(pLoaded)->ResolveParents());
    Point(pSource)->SetPos(3000, 5000);
    Point(pLoaded)->Recompute();
    ExpectAt(PosOf(pLoaded), 7000, 3000);
}

TEST_F(PgPoint, AMirroredPointWhoseParentsAreGoneStaysWhereItIs)
{
    CPgBase* pSource = AddPoint(POINT{4000, 4000});
    CPgBase* pCentre = AddPoint(POINT{5000, 4000});
    CPgBase* pMirror = AddMirror(pSource, pCentre, 0);
    CMemFile file;
    CEasyFile stream(&file);
    ASSERT_TRUE(Point(pMirror)->SaveToStream(&stream));

    // Loaded on a board without its parents: resolving fails and recomputing touches nothing.
    CPgCollect* pOther = m_doc.NewBoard(RECT{0, 0, 5000, 5000});
    CPgBase* pOrphan = CreatePgObject(CPgPointMirrorIF::kTypeId, 0, &m_doc.Doc(), pOther);
    pOther->AppendElement(pOrphan);
    file.SeekToBegin();
    ASSERT_TRUE(Point(pOrphan)->LoadFromStream(&stream));
    EXPECT_FALSE(Point(pOrphan)->ResolveParents());
    Point(pOrphan)->Recompute();
    // The position comes from the point record, which was saved with the reflection at (6000,
    // 4000).
    ExpectAt(PosOf(pOrphan), 6000, 4000);
    DestroyDrawableObject(pOther);
}

} // namespace pgpointtest

namespace pgpointtest {

// A variable whose value the test sets, answered for every variable handle.
class CTestVariableValues : public CPgVariableValueSite {
public:
    // The handle is ignored, so any element can be bound as the variable; the test below binds the
    // centre point.
    BOOL GetVariableValue(CPgBase* /*pVar*/, double* pValue) override
    {
        *pValue = m_dValue;
        return TRUE;
    }
    double m_dValue = 0.0;
};

TEST_F(PgPoint, ARotatedPointTurnsItsSourceAboutTheCentreByAConstantOrAVariable)
{
    m_registry.RegisterObject(RUNTIME_CLASS(CPgPointRotateBySelPtIF), CPgPointRotateBySelPtIF::kTypeId);
    CPgBase* pSource = AddPoint(POINT{6000, 4000});
    CPgBase* pCentre = AddPoint(POINT{5000, 4000});
    // The order of the parents counts: first the point to turn, then the centre. The stream record
    // holds them the other way round.
    CPtrArray parents;
    parents.Add(pSource);
    parents.Add(pCentre);
    CPgVarVal angle(30.0);
    PgCreateParams params;
    params.wImplClass = CPgPointRotateBySelPtIF::kTypeId;
    params.pParents = &parents;
    params.pVarValue = &angle;
    CPgBase* pRotated = CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard);
    ASSERT_NE(pRotated, nullptr);
    m_pBoard->AppendElement(pRotated);
    // A positive angle here turns counterclockwise on the screen, against the sense of RotateBy:
    // 30 degrees takes the offset (1000, 0) to (866, -500), which RotateBy reaches with -3000.
    ExpectAt(PosOf(pRotated), 5866, 3500);
    EXPECT_TRUE(Point(pRotated)->DependsOn(pSource->GetObjectId()));
    EXPECT_EQ(Point(pRotated)->HitTest(POINT{5866, 3500}, 0, 0), -1) << "fixed by its parents";

    // Bound to a variable that reads 60: the next recompute turns it by 60 degrees.
    CTestVariableValues values;
    // The site is set for the whole program and points to a local object, so it has to be taken
    // back before this test ends.
    SetPgVariableValueSite(&values);
    values.m_dValue = 60.0;
    auto* pImpl = ImplOf<CPgPointRotateBySelPtIF>(pRotated);
    // The constant 30 goes in along with the variable, and the variable's 60 wins: the offset
    // becomes (500, -866) and the point (5500, 3134).
    pImpl->Angle().Set(pCentre, 30.0);
    pImpl->Recompute();
    ExpectAt(PosOf(pRotated), 5500, 3134);
    // Turns go by whole hundredths of a degree: 45.004 degrees turn as 45.00, which shows a
    // million units out.
    SetPgVariableValueSite(nullptr);
    // The source now lies a million units from the centre, where 0.004 degrees is an arc of about
    // 70 units. An angle that was not cut to hundredths would therefore change the position
    // visibly, as the 45.01 further down does.
    Point(pSource)->SetPos(1005000, 4000);
    pImpl->Angle().Set(nullptr, 45.0);
    pImpl->Recompute();
    const POINT ptAt45 = PosOf(pRotated);
    pImpl->Angle().Set(nullptr, 45.004);
    pImpl->Recompute();
    ExpectAt(PosOf(pRotated), ptAt45.x, ptAt45.y);
    pImpl->Angle().Set(nullptr, 45.01);
    pImpl->Recompute();
    EXPECT_NE(PosOf(pRotated).x, ptAt45.x);
    Point(pSource)->SetPos(6000, 4000);
    // Unit 1 is multiples of pi: 0.5 turns by a right angle.
    pImpl->Angle().Set(nullptr, 0.5);
    // The angle is then 0.5 * pi, or 90 degrees, and the point moves from the right of the centre
    // to 1000 units above it.
    pImpl->SetAngleUnit(1);
    pImpl->Recompute();
    ExpectAt(PosOf(pRotated), 5000, 3000);

    // The stream record is the point's, then centre, source, unit, value and variable id.
    CMemFile file;
    CEasyFile stream(&file);
    ASSERT_TRUE(pImpl->SaveToStream(&stream));
    EXPECT_EQ(file.GetLength(), kPgBaseRecordSize + kPgPointRecordSize + kPgRotateRecordSize);
    CPgBase* pLoaded = CreatePgObject(CPgPointRotateBySelPtIF::kTypeId, 0, &m_doc.Doc(), m_pBoard);
    m_pBoard->AppendElement(pLoaded);
    file.SeekToBegin();
    ASSERT_TRUE(Point(pLoaded)->LoadFromStream(&stream));
    ASSERT_TRUE(Point(pLoaded)->ResolveParents());
    // The source goes straight below the centre, and the quarter turn takes it to the right, to
    // (6000, 4000). This holds only if the unit was read back with the value, since 0.5 degrees
    // would hardly move it.
    Point(pSource)->SetPos(5000, 5000);
    Point(pLoaded)->Recompute();
    ExpectAt(PosOf(pLoaded), 6000, 4000);

    // A record cut short fails the load instead of reading past its end.
    CMemFile cut;
    CEasyFile cutStream(&cut);
    ASSERT_TRUE(pImpl->SaveToStream(&cutStream));
    cut.SetLength(cut.GetLength() - 3);
    cut.SeekToBegin();
    EXPECT_TRUE(ThrowsException([&] { (void)Point(pLoaded)->LoadFromStream(&cutStream); }));
}

TEST(PgVarArray, AStoredCountBeyondTheBytesLeftFailsBeforeAllocating)
{
    CPgVarArray values;
    values.Values() = {CPgVarVal(1.5), CPgVarVal(-2.0)};
    CMemFile file;
    CEasyFile stream(&file);
    values.Write(&stream);
    // The count takes four bytes and is followed by one fixed-size record for each value.
    EXPECT_EQ(file.GetLength(), 4u + 2 * kPgVarValRecordSize);
    file.SeekToBegin();
    CPgVarArray read;
    read.Read(&stream);
    ASSERT_EQ(read.Values().size(), 2u);
    EXPECT_EQ(read.Values()[1].GetValue(), -2.0);
    EXPECT_TRUE(read.Values()[1].IsConstant());

    CMemFile huge;
    CEasyFile hugeStream(&huge);
    // The count claims about 268 million values and no byte follows it, so the read must compare
    // it with what is left in the file before it makes room.
    hugeStream.WriteLong(0x10000000);
    huge.SeekToBegin();
    // The array that already holds two values is used again on purpose: a failed read must not
    // clear or shorten it.
    EXPECT_TRUE(ThrowsException([&] { read.Read(&hugeStream); }));
    EXPECT_EQ(read.Values().size(), 2u) << "the values read before stay";
}

} // namespace pgpointtest

namespace pgpointtest {

TEST_F(PgPoint, AnElementWhoseParentsAreMissingIsDroppedWithWhatIsBuiltOnIt)
{
    m_registry.RegisterObject(RUNTIME_CLASS(CPgPointRotateBySelPtIF), CPgPointRotateBySelPtIF::kTypeId);
    CPgBase* pSource = AddPoint(POINT{4000, 4000});
    CPgBase* pCentre = AddPoint(POINT{5000, 4000});
    CPgBase* pMirror = AddMirror(pSource, pCentre, 0);
    CMemFile file;
    CEasyFile stream(&file);
    ASSERT_TRUE(Point(pMirror)->SaveToStream(&stream));

    // On a board without its parents: the reflection and the point turned about it go, the
    // free point stays.
    CPgCollect* pOther = m_doc.NewBoard(RECT{0, 0, 5000, 5000});
    CPgBase* pKept = CreatePgObject(CPgPointIF::kTypeId, 0, &m_doc.Doc(), pOther);
    Point(pKept)->SetPos(100, 100);
    pOther->AppendElement(pKept);
    CPgBase* pOrphan = CreatePgObject(CPgPointMirrorIF::kTypeId, 0, &m_doc.Doc(), pOther);
    pOther->AppendElement(pOrphan);
    file.SeekToBegin();
    ASSERT_TRUE(Point(pOrphan)->LoadFromStream(&stream));
    CPtrArray parents;
    // The orphan is the point to turn and the kept point is the centre, so the new element has one
    // parent that will go and one that stays.
    parents.Add(pOrphan);
    parents.Add(pKept);
    PgCreateParams params;
    params.wImplClass = CPgPointRotateBySelPtIF::kTypeId;
    params.pParents = &parents;
    CPgBase* pBuiltOn = CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), pOther);
    pOther->AppendElement(pBuiltOn);
    // Only the orphan is registered as loaded. ResolveLoaded cannot find its parents and drops it,
    // and the element built on it goes too without having been registered. The kept point is a
    // parent of that element and not a dependent, so it stays.
    pOther->RegisterLoaded(pOrphan);
    pOther->ResolveLoaded();
    // Dropped elements must leave both lists, or one of them would still name an element that is
    // gone.
    EXPECT_EQ(pOther->GetObjects(), std::vector<CPgBase*>{pKept});
    EXPECT_EQ(pOther->GetDrawOrder(), std::vector<CPgBase*>{pKept});
    DestroyDrawableObject(pOther);
}

} // namespace pgpointtest

namespace pgpointtest {

// A drag collects a chain's dependents with each element's answer kept for the dragged id: the
// answers are the walk's own, for every element and every id, and come in the chain's order.
TEST_F(PgPoint, DependentsOfAChainAreCollectedInOrderAndTheKeptAnswersAreTheWalksOwn)
{
    CPgBase* pCentre = AddPoint(POINT{5000, 4000});
    std::vector<CPgBase*> arrChain{AddPoint(POINT{1000, 1000})};
    // Every new element mirrors the one before it in the same centre, so the last of the 41
    // reaches the first only through the 39 between them.
    for (int i = 0; i < 40; ++i)
        arrChain.push_back(AddMirror(arrChain.back(), pCentre, 0));
    // This table is filled before a memo exists, so it holds the answers of the plain walk; row is
    // the element asked and column the element it may depend on.
    std::vector<std::vector<BOOL>> arrWalked;
    for (CPgBase* pElement : arrChain) {
        std::vector<BOOL>& arrRow = arrWalked.emplace_back();
        for (CPgBase* pOn : arrChain)
            arrRow.push_back(PgElementDependsOn(pElement, pOn->GetObjectId()));
    }
    for (size_t nOn = 0; nOn < arrChain.size(); ++nOn) {
        SCOPED_TRACE(nOn);
        // The memo works by being in scope: PgElementDependsOn is called as before and can use the
        // answers kept for this one id until the memo is destroyed at the end of the pass.
        const CPgDependencyMemo memo(arrChain[nOn]->GetObjectId());
        // Going from the end of the chain backwards, the first question covers the longest way,
        // and the later ones can meet answers already kept.
        for (size_t nElement = arrChain.size(); nElement-- > 0;) {
            EXPECT_EQ(PgElementDependsOn(arrChain[nElement], arrChain[nOn]->GetObjectId()), arrWalked[nElement][nOn]);
            // An answer for another id is not taken from what is kept for this one.
            EXPECT_EQ(PgElementDependsOn(arrChain[nElement], pCentre->GetObjectId()), nElement > 0 ? TRUE : FALSE);
        }
    }
    // Dependents of element 5 are elements 6 to 40 in chain order; the dragged element itself is
    // not among them.
    m_pBoard->CollectDependents(arrChain[5]);
    EXPECT_EQ(m_pBoard->GetDependents(), std::vector<CPgBase*>(arrChain.begin() + 6, arrChain.end()));
    // A new collection replaces the earlier list instead of adding to it: all 40 reflections are
    // there once, and the first point, which has no parents, is left out.
    m_pBoard->CollectDependents(pCentre);
    EXPECT_EQ(m_pBoard->GetDependents(), std::vector<CPgBase*>(arrChain.begin() + 1, arrChain.end()));
    m_pBoard->ClearDependents();
}

} // namespace pgpointtest
