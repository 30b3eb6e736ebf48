// Circles on a board: the free circle's shape, parts, hit codes, path, measures, creation, the
// radius-point drags that make a sector or an arc, and its records.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "Pg/curves/PgCircleIF.h"
#include "Pg/curves/PgCirleBy2PtIF.h"
#include "Pg/curves/PgPtCircleIF.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/tests/PgCircleFixture.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "mathkit/DPoint.h"
#include "mathkit/GeoMath.h"
#include "platform/base/MemFile.h"
#include "slides/RichTextObj.h"

namespace pgcircletest {

using namespace pgtest;

// Wraps the shared circle helpers so that the tests can work with the board element (the handle)
// and reach the circle behind it through Circle(). StreamBytes gives the saved form that the
// record tests measure and patch.
class PgCircle : public PgCircleBoard {
protected:
    CPgBase* AddCircle(POINT ptCentre, int nRadius)
    {
        // The fixture hands back the implementation, while board calls and parent lists take the
        // handle. A failed creation is passed on as null instead of being dereferenced.
        CPgCircleIF* pCircle = AddFreeCircle(ptCentre, nRadius);
        return pCircle != nullptr ? pCircle->GetHandle() : nullptr;
    }
    static CPgCircleIF* Circle(CPgBase* pHandle) { return ImplOf<CPgCircleIF>(pHandle); }
    static POINT First(CPgCircleIFBase* pCircle) { return FirstOf(pCircle); }
    static POINT Second(CPgCircleIFBase* pCircle) { return SecondOf(pCircle); }
    static void DragRadiusPoint(CPgCircleIFBase* pCircle, int nHitCode, POINT ptMouse)
    {
        DragRadius(pCircle, nHitCode, ptMouse);
    }
    // Saves the object into a memory file and returns the bytes. A failed save is reported but
    // does not stop the test, so the bytes are then whatever had been written.
    static std::vector<BYTE> StreamBytes(CPgInterface* pImpl)
    {
        CMemFile file;
        CEasyFile stream(&file);
        EXPECT_TRUE(pImpl->SaveToStream(&stream));
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        // Saving leaves the position at the end of the file, so without the rewind the read would
        // find nothing.
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
};

TEST_F(PgCircle, AShapeRectMakesTheSquareAtItsCornerAndANewCircleIsFull)
{
    CPgBase* pHandle = AddCircle(POINT{500, 500}, 100);
    CPgCircleIF* pCircle = Circle(pHandle);
    // The corners come in reversed order and the sides differ. The shorter side, 60, sets the
    // square, which lies at the corner (0, 0): radius 30 and centre (30, 30). A square kept at the
    // corner (100, 60) would have its centre at x = 70.
    pCircle->SetShapeRect(100, 60, 0, 0);
    EXPECT_EQ(pCircle->GetRadius(), 30);
    const POINT c = pCircle->GetCentrePos();
    EXPECT_EQ(c.x, 30);
    EXPECT_EQ(c.y, 30);

    EXPECT_EQ(pCircle->GetArcMode(), kPgArcFull);
    for (CPgBase* pPart : {pCircle->GetFirstRadiusHandle(), pCircle->GetSecondRadiusHandle()}) {
        auto* pPoint = ImplOf<CPgPtOnCircleIF>(pPart);
        ASSERT_NE(pPoint, nullptr);
        // Both radius points start at the same angle, so a new circle has no gap between them and
        // counts as full.
        EXPECT_DOUBLE_EQ(pPoint->GetAngle(), std::numbers::pi / 4.0);
        EXPECT_EQ(pPoint->GetRadius(), 0);
    }
    // The radius points sit on the circle, at 45 degrees below the centre to the right.
    EXPECT_NEAR(First(pCircle).x, 30 + 30 * std::cos(std::numbers::pi / 4.0), 1.0);
    // Document y grows downwards, so a positive sine lies below the centre: 30 + 21.2 = 51.2. The
    // tolerance of 1 covers rounding to whole units.
    EXPECT_NEAR(First(pCircle).y, 30 + 30 * std::sin(std::numbers::pi / 4.0), 1.0);

    // The parts are found by position and by id, and the circle depends on them only.
    EXPECT_EQ(pCircle->FindSubObjectById(pCircle->GetCentre()->GetObjectId()), pCircle->GetCentre());
    // An id that belongs to no part answers with the circle's own handle, not with null, so a
    // caller cannot use null to tell that the part was not found.
    EXPECT_EQ(pCircle->FindSubObjectById(-5), pHandle);
    EXPECT_TRUE(pCircle->DependsOn(pCircle->GetFirstRadiusHandle()->GetObjectId()));
    EXPECT_FALSE(pCircle->DependsOn(m_pBoard->GetObjectId()));
}

TEST_F(PgCircle, ThePathIsTenThousandClosedPointsAndTheEquationChangesNothing)
{
    // With the axes shown the equation is in axis units, which is why the radius is compared
    // through DocLengthToAxis below.
    m_pBoard->SetShown(TRUE);
    CPgCircleIF* pCircle = Circle(AddCircle(POINT{2000, 2000}, 1024));
    // Rotation and reference point get values other than zero first, so that reading them again
    // after GetEquation shows that the query left them alone.
    pCircle->SetRotation(4500);
    pCircle->SetRefPoint(7, 9);
    PgEquationRecord equation;
    pCircle->GetEquation(&equation);
    EXPECT_EQ(equation.nKind, 3);
    EXPECT_DOUBLE_EQ(equation.first, m_pBoard->DocLengthToAxis(1024));
    EXPECT_EQ(pCircle->GetRotation(), 4500);
    POINT ptRef;
    pCircle->GetRefPoint(&ptRef);
    EXPECT_EQ(ptRef.x, 7);
    EXPECT_EQ(ptRef.y, 9);

    DPOINT* pPoints = nullptr;
    BYTE* pTypes = nullptr;
    int nCount = 0;
    // CopyPath allocates both arrays and hands them to the caller, who frees them with delete[] as
    // at the end of this test.
    pCircle->CopyPath(&pPoints, &pTypes, &nCount);
    ASSERT_EQ(nCount, kPgCirclePathSamples);
    // The last sample repeats the first exactly, so the outline closes without a separate closing
    // type; its last entry is an ordinary line.
    EXPECT_EQ(pPoints[nCount - 1].x, pPoints[0].x);
    EXPECT_EQ(pPoints[nCount - 1].y, pPoints[0].y);
    EXPECT_EQ(pTypes[0], kPgPathMoveTo);
    EXPECT_EQ(pTypes[1], kPgPathLineTo);
    EXPECT_EQ(pTypes[nCount - 1], kPgPathLineTo);
    for (int i : {0, 2500, 9998}) {
        SCOPED_TRACE(i);
        // The samples are measured against the equation's centre and radius, so the path is in
        // axis coordinates too. The tight tolerance holds because the points are doubles that were
        // not rounded to document units.
        EXPECT_NEAR(std::hypot(pPoints[i].x - equation.third, pPoints[i].y - equation.fourth), equation.first, 1e-9);
    }
    delete[] pPoints;
    delete[] pTypes;
}

TEST_F(PgCircle, MeasuresAreInMillimetresWithTheAxesHidden)
{
    CPgCircleIF* pCircle = Circle(AddCircle(POINT{2000, 2000}, 1024));
    // A radius of 1024 document units is 25.4 mm, so the perimeter is about 159.59 mm. The
    // tolerance allows the radius an error of 0.01 mm.
    EXPECT_NEAR(pCircle->GetPerimeter(), 25.4 * 2.0 * std::numbers::pi, 0.01 * 2.0 * std::numbers::pi);
    EXPECT_NEAR(pCircle->GetArea(), std::numbers::pi * 25.4 * 25.4, 0.1);
    CString strName;
    pCircle->GetDisplayName(strName);
    EXPECT_EQ(strName, CString(u"圆"));
    // The caption is the circle sign before the centre's caption.
    pCircle->GetCaption(strName);
    EXPECT_EQ(strName.Left(1), CString(u"⊙"));
}

TEST_F(PgCircle, AClickWithoutADragMakesACircleOfTwoMillimetres)
{
    PgCreateParams params;
    params.wImplClass = CPgCircleIF::kTypeId;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard);
    ASSERT_NE(pHandle, nullptr);
    m_pBoard->AppendElement(pHandle);
    CPgCircleIF* pCircle = Circle(pHandle);
    // Start and end fall on the same point with no drag between them, so there is no distance to
    // take a radius from and the default applies: 200 hundredths of a millimetre as the radius,
    // not the diameter.
    EXPECT_EQ(pCircle->OnCreateStart(3000, 3000, 0), 1);
    EXPECT_EQ(pCircle->OnCreateEnd(3000, 3000, 0), 1);
    EXPECT_EQ(pCircle->GetRadius(), HundredthsMmToDocUnits(200));
    EXPECT_EQ(pCircle->GetArcMode(), kPgArcFull);
    EXPECT_EQ(pCircle->GetCentrePos().x, 3000);

    // A drag makes the radius the distance from the anchor.
    pCircle->OnCreateStart(1000, 1000, 0);
    // The offset from the anchor is (300, 400), which gives a radius of 500. Starting again on the
    // same circle replaces both the anchor and the default radius from before.
    pCircle->OnCreateDrag(1300, 1400, 0);
    pCircle->OnCreateEnd(1300, 1400, 0);
    EXPECT_EQ(pCircle->GetRadius(), 500);
    EXPECT_EQ(pCircle->GetCentrePos().x, 1000);
}

TEST_F(PgCircle, DraggingARadiusPointMakesAnArcOutsideASectorInsideAndMeetingTheOtherAFullCircle)
{
    CPgCircleIF* pCircle = Circle(AddCircle(POINT{5000, 5000}, 1000));
    // The mouse is 2000 from the centre of a circle of radius 1000, so it is outside and the
    // result is an arc.
    DragRadiusPoint(pCircle, kPgCircleHitFirstRadius, POINT{5000, 3000});
    EXPECT_EQ(pCircle->GetArcMode(), kPgArcOnly);
    // The point stays on the circle, straight above the centre.
    EXPECT_EQ(First(pCircle).x, 5000);
    // Only the direction of the mouse counts for the position: the point is put back on the circle
    // at 5000 - 1000 = 4000.
    EXPECT_EQ(First(pCircle).y, 4000);

    // Here the mouse is 500 from the centre, inside the circle, which makes the same drag give a
    // sector.
    DragRadiusPoint(pCircle, kPgCircleHitFirstRadius, POINT{4500, 5000});
    EXPECT_EQ(pCircle->GetArcMode(), kPgArcSector);

    const POINT ptSecond = Second(pCircle);
    // The second point is still near (5707, 5707), so the mouse is about 1007 from the centre,
    // just outside. Distance alone would give an arc; meeting the other radius point takes
    // precedence and closes the circle.
    DragRadiusPoint(pCircle, kPgCircleHitFirstRadius, POINT{ptSecond.x + 5, ptSecond.y + 5});
    EXPECT_EQ(pCircle->GetArcMode(), kPgArcFull);
}

// Walks one circle through its three arc modes, because the same position can hit in one mode and
// miss in another.
TEST_F(PgCircle, HitCodesTellTheCentreTheRadiusPartsAndTheCurve)
{
    CPgCircleIF* pCircle = Circle(AddCircle(POINT{5000, 5000}, 1000));
    struct HitCase {
        POINT pt;
        int nAnswer;
        int nCode;
    };
    // Full circle: every point of the curve hits.
    static const HitCase kFull[] = {
        {{5000, 5000}, kPgHitInside, kPgCircleHitCentre},
        {{6000, 5000}, kPgHitInside, kPgCircleHitCurve},
        {{5000, 4000}, kPgHitInside, kPgCircleHitCurve},
        {{5500, 5000}, kPgHitMiss, 0},
    };
    for (const HitCase& hit : kFull) {
        // Packs the position into one number for the failure message, for example 50005000 for
        // (5000, 5000).
        SCOPED_TRACE(hit.pt.x * 10000 + hit.pt.y);
        EXPECT_EQ(pCircle->HitTest(hit.pt, 0, 0), hit.nAnswer);
        // The code belongs to the last HitTest, so it has to be read after that call and before
        // the next one. A miss sets it back to 0.
        EXPECT_EQ(pCircle->GetHitCode(), hit.nCode);
    }
    // An arc from straight above clockwise to 45 degrees below: the left half misses.
    DragRadiusPoint(pCircle, kPgCircleHitFirstRadius, POINT{5000, 3000});
    ASSERT_EQ(pCircle->GetArcMode(), kPgArcOnly);
    EXPECT_EQ(pCircle->HitTest(POINT{6000, 5000}, 0, 0), kPgHitInside);
    // This position is on the circle of radius 1000 but outside the arc that remains, so the curve
    // is tested against the arc's range as well as the radius.
    EXPECT_EQ(pCircle->HitTest(POINT{4000, 5000}, 0, 0), kPgHitMiss);
    // A radius segment counts only in a sector.
    EXPECT_EQ(pCircle->HitTest(POINT{5000, 4500}, 0, 0), kPgHitMiss);
    // Setting the mode directly leaves the radius points where they are. The position (5000,
    // 4500), halfway along the segment from the centre to the first radius point, therefore turns
    // from a miss into a hit by the mode alone.
    pCircle->SetArcMode(kPgArcSector);
    EXPECT_EQ(pCircle->HitTest(POINT{5000, 4500}, 0, 0), kPgHitHandle);
    EXPECT_EQ(pCircle->GetHitCode(), kPgCircleHitFirstRadius);
}

TEST_F(PgCircle, MovingTheCircleCarriesItsPartsAndPointsBuiltOnIt)
{
    CPgBase* pHandle = AddCircle(POINT{5000, 5000}, 1000);
    CPgCircleIF* pCircle = Circle(pHandle);
    CPtrArray parents;
    parents.Add(pHandle);
    PgCreateParams onCircle;
    onCircle.wImplClass = CPgPtOnCircleIF::kTypeId;
    onCircle.nOption = 0;
    // The click lies outside the circle; the new point is projected onto it, to x = 5000 + 1000 =
    // 6000.
    onCircle.ptClick = POINT{7000, 5000};
    onCircle.pParents = &parents;
    CPgBase* pOn = CreatePgObjectFromParams(&onCircle, 0, &m_doc.Doc(), m_pBoard);
    ASSERT_NE(pOn, nullptr);
    m_pBoard->AppendElement(pOn);
    EXPECT_EQ(PosOf(pOn).x, 6000);

    PgDragRecord record;
    record.szStep = SIZE{300, -200};
    // The three calls share one record and run in this order. The step (300, -200) takes the
    // centre from (5000, 5000) to (5300, 4800).
    pCircle->BeginMove(&record);
    pCircle->MoveStep(&record);
    pCircle->EndMove(&record);
    // The move is made on the circle itself and not through the board, so the test recomputes the
    // dependent point by hand. It keeps its direction from the centre: 5300 + 1000 = 6300.
    pOn->GetImpl()->Recompute();
    EXPECT_EQ(pCircle->GetCentrePos().x, 5300);
    EXPECT_EQ(pCircle->GetCentrePos().y, 4800);
    EXPECT_EQ(PosOf(pOn).x, 6300);
    EXPECT_EQ(PosOf(pOn).y, 4800);
    EXPECT_NEAR(First(pCircle).x, 5300 + 1000 * std::cos(std::numbers::pi / 4.0), 1.0);
}

TEST_F(PgCircle, RecordsKeepThePartsAndADamagedArcModeOrAShortRecordFailsTheLoad)
{
    CPgCircleIF* pCircle = Circle(AddCircle(POINT{4000, 3000}, 800));
    // The mouse is 500 from the centre of a circle of radius 800, so the saved record holds a
    // sector, not the default full circle.
    DragRadiusPoint(pCircle, kPgCircleHitFirstRadius, POINT{4000, 3500});
    ASSERT_EQ(pCircle->GetArcMode(), kPgArcSector);
    const std::vector<BYTE> bytes = StreamBytes(pCircle);
    // Circle 94, centre 4 + 88 + 32, two radius points 4 + 88 + 32 + 26, two segments 4 + 88 + 168 + 8.
    EXPECT_EQ(bytes.size(), 94u + 124 + 2 * 150 + 2 * 268);

    // Creates an empty circle and loads the record into it. The new handle is stored in *ppLoaded
    // before the load starts, so the caller can still destroy the object when the load throws.
    auto load = [&](const std::vector<BYTE>& record, CPgBase** ppLoaded) {
        *ppLoaded = CreatePgObject(CPgCircleIF::kTypeId, 0, &m_doc.Doc(), m_pBoard);
        CMemFile file;
        file.Write(record.data(), static_cast<UINT>(record.size()));
        file.SeekToBegin();
        CEasyFile stream(&file);
        return Circle(*ppLoaded)->LoadFromStream(&stream);
    };
    CPgBase* pLoaded = nullptr;
    ASSERT_TRUE(load(bytes, &pLoaded));
    CPgCircleIF* pCopy = Circle(pLoaded);
    EXPECT_EQ(pCopy->GetRadius(), 800);
    EXPECT_EQ(pCopy->GetArcMode(), kPgArcSector);
    // The parts take their ids from the record, while the circle keeps the id it was created with.
    // This is why the expected bytes are patched below.
    EXPECT_EQ(pCopy->GetCentre()->GetObjectId(), pCircle->GetCentre()->GetObjectId());
    EXPECT_EQ(pCopy->GetFirstRadiusHandle()->GetObjectId(), pCircle->GetFirstRadiusHandle()->GetObjectId());
    EXPECT_TRUE(pCopy->IsSameGeometry(pCircle->GetHandle()));
    // The radius points name the circle that read them.
    std::vector<BYTE> expected = bytes;
    const LONG nLoadedId = pLoaded->GetObjectId();
    // The id of the owning circle stands 124 bytes into a radius point's record: offsets 342 and
    // 492, one record of 150 bytes apart. Apart from these two ids the saved copy must match byte
    // for byte.
    for (size_t nOffset : {94u + 124 + 124, 94u + 124 + 150 + 124})
        std::memcpy(&expected[nOffset], &nLoadedId, sizeof(nLoadedId));
    EXPECT_EQ(StreamBytes(pCopy), expected);
    pCopy->Recompute();
    EXPECT_EQ(First(pCopy).x, First(pCircle).x);
    EXPECT_EQ(First(pCopy).y, First(pCircle).y);
    DestroyDrawableObject(pLoaded);

    std::vector<BYTE> badMode = bytes;
    // The const reference gives both entries of the loop's list the same pointer type; a braced
    // list mixing pointers to const and to non-const vectors would not compile.
    const std::vector<BYTE>& badModeRecord = badMode;
    const WORD wMode = 7;
    // The arc mode is the last WORD of the circle's own 94 bytes, hence offset 92.
    std::memcpy(&badMode[92], &wMode, sizeof(wMode));
    // Cutting 40 of the 1054 bytes ends the record inside the last segment, so the loss shows only
    // after the other parts have been read.
    const std::vector<BYTE> shortRecord(bytes.begin(), bytes.end() - 40);
    for (const std::vector<BYTE>* pRecord : {&badModeRecord, &shortRecord}) {
        SCOPED_TRACE(pRecord->size());
        CPgBase* pDamaged = nullptr;
        // Damage is reported by an exception, not by a FALSE result. The half-loaded object
        // remains and is destroyed on the next line.
        EXPECT_TRUE(ThrowsException([&] { (void)load(*pRecord, &pDamaged); }));
        DestroyDrawableObject(pDamaged);
    }
}

TEST_F(PgCircle, ACircleThroughAPointFollowsBothParentsAndOnlyItsRadiusPointsDrag)
{
    CPgBase* pCentre = AddPoint(POINT{4000, 4000});
    CPgBase* pThrough = AddPoint(POINT{4600, 4800});
    CPtrArray parents;
    parents.Add(pCentre);
    PgCreateParams params;
    params.wImplClass = CPgCirleBy2PtIF::kTypeId;
    params.pParents = &parents;
    // One parent is too few. The parameters point at the same array, so adding the second parent
    // below is enough for the next attempt.
    EXPECT_TRUE(ThrowsException([&] { (void)CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard); }));
    parents.Add(pThrough);
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard);
    ASSERT_NE(pHandle, nullptr);
    m_pBoard->AppendElement(pHandle);
    auto* pCircle = ImplOf<CPgCirleBy2PtIF>(pHandle);
    EXPECT_EQ(pCircle->GetRadius(), 1000);
    // The centre is the parent point itself, not a part the circle owns, and the radius is the
    // distance between the parents: (600, 800) gives 1000.
    EXPECT_EQ(pCircle->GetCentre(), pCentre);
    EXPECT_TRUE(pCircle->DependsOn(pThrough->GetObjectId()));
    // The through point is now 500 below the centre. The circle takes up the new distance in
    // Recompute.
    Point(pThrough)->SetPos(4000, 4500);
    pCircle->Recompute();
    EXPECT_EQ(pCircle->GetRadius(), 500);
    pCircle->SetSelectState(0, TRUE);
    EXPECT_EQ(pCircle->HitTest(POINT{4500, 4000}, 0, 0), -1) << "the curve is hit but not dragged";
    POINT ptFirst;
    pCircle->GetFirstRadiusPoint(&ptFirst);
    EXPECT_EQ(pCircle->HitTest(ptFirst, 0, 0), kPgHitHandle);

    // Through its record the circle finds its parents again; a missing parent fails the
    // resolution, so that the board drops it.
    const std::vector<BYTE> bytes = StreamBytes(pCircle);
    // Two parent ids of 4 bytes stand where the free circle stores its own centre of 124 bytes.
    EXPECT_EQ(bytes.size(), 94u + 8 + 2 * 150 + 2 * 268);
    CPgBase* pLoaded = CreatePgObject(CPgCirleBy2PtIF::kTypeId, 0, &m_doc.Doc(), m_pBoard);
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CEasyFile stream(&file);
    ASSERT_TRUE(pLoaded->GetImpl()->LoadFromStream(&stream));
    // Loading reads only the ids; ResolveParents turns them into objects, and Recompute needs
    // those objects for the radius. The order is therefore fixed.
    ASSERT_TRUE(pLoaded->GetImpl()->ResolveParents());
    pLoaded->GetImpl()->Recompute();
    EXPECT_EQ(ImplOf<CPgCirleBy2PtIF>(pLoaded)->GetRadius(), 500);
    EXPECT_EQ(ImplOf<CPgCirleBy2PtIF>(pLoaded)->GetCentre(), pCentre);
    std::vector<BYTE> orphan = bytes;
    const LONG nMissing = 987654;
    // Offset 94 is the first parent id, directly after the circle's own part.
    std::memcpy(&orphan[94], &nMissing, sizeof(nMissing));
    // Emptied first, so that the file holds the changed record alone.
    file.SetLength(0);
    file.Write(orphan.data(), static_cast<UINT>(orphan.size()));
    file.SeekToBegin();
    // The load still succeeds with an unknown id, since the parent is first looked up in
    // ResolveParents.
    ASSERT_TRUE(pLoaded->GetImpl()->LoadFromStream(&stream));
    EXPECT_FALSE(pLoaded->GetImpl()->ResolveParents());
    DestroyDrawableObject(pLoaded);
}

TEST_F(PgCircle, ACircleOnAPointTakesItsRadiusFromTheDragAndACornerAtAThousandGives707)
{
    CPgBase* pCentre = AddPoint(POINT{4000, 4000});
    CPtrArray parents;
    PgCreateParams params;
    params.wImplClass = CPgPtCircleIF::kTypeId;
    params.pParents = &parents;
    EXPECT_TRUE(ThrowsException([&] { (void)CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard); }));
    parents.Add(pCentre);
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard);
    ASSERT_NE(pHandle, nullptr);
    m_pBoard->AppendElement(pHandle);
    auto* pCircle = ImplOf<CPgPtCircleIF>(pHandle);
    // Pressed and let go on the centre itself: radius 0 until it is resized.
    pCircle->OnCreateStart(4000, 4000, 0);
    // Unlike the free circle, this one has no default size for a click without a drag.
    pCircle->OnCreateEnd(4000, 4000, 0);
    EXPECT_EQ(pCircle->GetRadius(), 0);
    pCircle->OnCreateStart(4000, 4000, 0);
    pCircle->OnCreateDrag(4300, 4400, 0);
    pCircle->OnCreateEnd(4300, 4400, 0);
    EXPECT_EQ(pCircle->GetRadius(), 500);

    PgDragRecord corner;
    corner.nHitCode = 1;
    // The dragged corner belongs to the square around the circle, whose half diagonal is the
    // radius times the square root of 2. A corner 1000 from the centre thus gives 1000 / 1.414 =
    // 707.
    corner.ptCurrent = POINT{5000, 4000};
    pCircle->BeginReshape(&corner);
    pCircle->ReshapeStep(&corner);
    pCircle->EndReshape(&corner);
    EXPECT_EQ(pCircle->GetRadius(), 707);
    // The rectangle is 300 by 200, and half of the shorter side gives 100. Its middle is ignored,
    // because the centre belongs to the parent point.
    pCircle->SetShapeRect(100, 100, 400, 300);
    EXPECT_EQ(pCircle->GetRadius(), 100);
    EXPECT_EQ(pCircle->GetCentrePos().x, 4000) << "the centre stays where its point is";

    // The centre dragged takes the circle along with its radius; the curve is hit, not dragged.
    pCircle->SetRadius(600);
    Point(pCentre)->SetPos(5000, 4500);
    pCircle->Recompute();
    EXPECT_EQ(pCircle->GetCentrePos().x, 5000);
    EXPECT_EQ(pCircle->GetRadius(), 600);
    EXPECT_EQ(pCircle->HitTest(POINT{5600, 4500}, 0, 0), -1);
    EXPECT_TRUE(pCircle->DependsOn(pCentre->GetObjectId()));
    // A single parent id of 4 bytes takes the place of the centre's record.
    EXPECT_EQ(StreamBytes(pCircle).size(), 94u + 4 + 2 * 150 + 2 * 268);
}

// The journal finds a board only on a page: this board stands on the first slide and holds a
// point already (the first elements of an empty board are recorded with the board itself).
class PgCircleUndo : public PgCircle {
protected:
    // The point goes in before the board is placed on the slide. It stays first in the object
    // list, so a circle added later is found at index 1. Callers check the returned journal for
    // null.
    CUndoRedo* PutBoardOnASlide()
    {
        (void)AddPoint(POINT{100, 100});
        return PutBoardOnFirstSlide();
    }
};

TEST_F(PgCircleUndo, ADrawnCircleUndoesWholeAndComesBackWithItsParts)
{
    CUndoRedo* pJournal = PutBoardOnASlide();
    ASSERT_NE(pJournal, nullptr);
    PgCreateParams record;
    record.wImplClass = CPgCircleIF::kTypeId;
    m_pBoard->SetCreationClass(record.wImplClass);
    // The class is set and the creation begun before the drawing calls, which then feed press,
    // move and release to the new circle.
    ASSERT_NE(m_pBoard->BeginCreation(&record), nullptr);
    EXPECT_EQ(m_pBoard->BeginDrawing(0, 3000, 3000), 1);
    EXPECT_EQ(m_pBoard->TrackDrawing(0, 3300, 3400), 1);
    EXPECT_EQ(m_pBoard->EndDrawing(0, 3300, 3400), 1);
    ASSERT_EQ(m_pBoard->GetObjects().size(), 2u);
    CPgCircleIF* pDrawn = Circle(m_pBoard->GetObjects()[1]);
    ASSERT_NE(pDrawn, nullptr);
    EXPECT_EQ(pDrawn->GetRadius(), 500);
    // The id is kept, not the pointer, because after undo and redo the circle is fetched from the
    // board anew and compared by id.
    const LONG nFirstId = pDrawn->GetFirstRadiusHandle()->GetObjectId();

    pJournal->Undo();
    EXPECT_EQ(m_pBoard->GetObjects().size(), 1u);
    pJournal->Redo();
    ASSERT_EQ(m_pBoard->GetObjects().size(), 2u);
    CPgCircleIF* pRedone = Circle(m_pBoard->GetObjects()[1]);
    ASSERT_NE(pRedone, nullptr);
    EXPECT_EQ(pRedone->GetRadius(), 500);
    EXPECT_EQ(pRedone->GetCentrePos().x, 3000);
    EXPECT_EQ(pRedone->GetArcMode(), kPgArcFull);
    ASSERT_NE(pRedone->GetFirstRadiusHandle(), nullptr);
    EXPECT_EQ(pRedone->GetFirstRadiusHandle()->GetObjectId(), nFirstId);
    pRedone->Recompute();
    EXPECT_NEAR(First(pRedone).x, 3000 + 500 * std::cos(std::numbers::pi / 4.0), 1.0);
}

TEST_F(PgCircleUndo, ARadiusPointDraggedOnTheBoardMakesAnArcAndOneUndoGivesTheCircleBack)
{
    CUndoRedo* pJournal = PutBoardOnASlide();
    ASSERT_NE(pJournal, nullptr);
    CPgCircleIF* pCircle = Circle(AddCircle(POINT{5000, 5000}, 1000));
    // A new journal: the one the board was put on the slide with goes.
    m_doc.Doc().ResetUndoJournal();
    // The earlier pointer belongs to the journal that was just reset, so it must be fetched again
    // before use.
    pJournal = GetUndoRedo(&m_doc.Doc());
    m_pBoard->SetSelected(TRUE);
    m_pBoard->ClearSelection();
    // The circle selected by a click on its curve, then its first radius point dragged out.
    ASSERT_TRUE(m_pBoard->OnLButtonDown(0, 6000, 5000));
    ASSERT_TRUE(m_pBoard->OnLButtonUp(0, 6000, 5000));
    const POINT ptFirst = First(pCircle);
    ASSERT_TRUE(m_pBoard->OnLButtonDown(0, ptFirst.x, ptFirst.y));
    // This first move is about 539 from the centre, inside the circle; the next is 2000 away,
    // outside. The last position decides the mode, and the point ends at 5000 - 1000 = 4000.
    ASSERT_TRUE(m_pBoard->OnMouseMove(0, 4500, 5200));
    ASSERT_TRUE(m_pBoard->OnMouseMove(0, 3000, 5000));
    ASSERT_TRUE(m_pBoard->OnLButtonUp(0, 3000, 5000));
    EXPECT_EQ(pCircle->GetArcMode(), kPgArcOnly);
    EXPECT_EQ(First(pCircle).x, 4000);
    EXPECT_EQ(pCircle->GetCentrePos().x, 5000) << "the circle itself stayed";
    // A single undo takes back the press, both moves and the release together, restoring the mode
    // as well as the point's position.
    pJournal->Undo();
    EXPECT_EQ(pCircle->GetArcMode(), kPgArcFull);
    EXPECT_EQ(First(pCircle).x, ptFirst.x);
}

} // namespace pgcircletest
