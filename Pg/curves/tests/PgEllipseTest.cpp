// Ellipses on a board: a new ellipse's parts, its inscribed rectangle, path and equation, the
// free ellipse's creation and equation setter, its records in both class versions, paste, and
// the drags that reshape it by a corner or make an arc or a sector of it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "Pg/curves/tests/PgEllipseFixture.h"
#include "Pg/tests/PgLegacyGraphWriter.h"
#include "framework/DocData.h"
#include "mathkit/DPoint.h"
#include "mathkit/GeoMath.h"

namespace pgellipsetest {

using namespace pgtest;

// The own record comes to 174 bytes. Each part's record starts with 4 extra bytes, so the centre
// takes 4 + 88 + 32 = 124, a point on the curve 150 and a segment 268. The whole is 174 + 124 + 8
// * 150 + 2 * 268 = 2034 bytes. The load test below cuts and patches records at offsets counted
// from this first constant, so a change of layout must be carried over to those offsets as well.
constexpr UINT kBaseRecord = kPgEllipseRecordSize;   // 88 + 50 + 36
constexpr UINT kCentreRecord = 4 + 88 + 32;
constexpr UINT kOnCurveRecord = 4 + 88 + 32 + 26;
constexpr UINT kSegmentRecord = 4 + 88 + 168 + 8;
// One centre, eight points on the curve and two segments make the eleven parts that the paste test
// counts.
constexpr UINT kWholeRecord = kBaseRecord + kCentreRecord + 8 * kOnCurveRecord + 2 * kSegmentRecord;

// Adds to the board fixture the means to load records by hand: a class-version table for older
// documents, a loader, and the list that owns what was loaded.
class PgEllipse : public PgEllipseBoard {
protected:
    // A class-version table that records the ellipse family at the given version.
    void SetStoredEllipseVersion(DWORD dwVersion)
    {
        // The table holds a single entry, the family word followed by the version written twice.
        // The document data keeps it after this method returns, so a test that wants current
        // records again has to call ClearFileClassVersions.
        CMemFile file;
        CEasyFile stream(&file);
        stream.WriteLong(1);
        const WORD wFamily = 10500;
        file.Write(&wFamily, sizeof(wFamily));
        file.Write(&dwVersion, sizeof(dwVersion));
        file.Write(&dwVersion, sizeof(dwVersion));
        // Writing left the position at the end; without going back to the start the read would
        // find no bytes.
        file.SeekToBegin();
        m_doc.Doc().GetDocData()->ReadClassVersions(&stream);
    }
    // The record read into a new free ellipse that has the source's object id.
    CPgEllipseIF* Load(const std::vector<BYTE>& record, LONG nId)
    {
        CPgBase* pHandle = CreatePgObject(CPgEllipseIF::kTypeId, 0, &m_doc.Doc(), m_pBoard);
        // Listed before the load starts, so the destructor also destroys the object when
        // LoadFromStream throws, as the damaged records below make it do.
        m_arrLoaded.push_back(pHandle);
        pHandle->SetObjectIdDirect(nId);
        CMemFile file;
        file.Write(record.data(), static_cast<UINT>(record.size()));
        file.SeekToBegin();
        CEasyFile stream(&file);
        // A load that returns false gives a null pointer, while an exception passes through to the
        // caller. The tests tell the two apart.
        return ImplOf<CPgEllipseIF>(pHandle)->LoadFromStream(&stream) ? ImplOf<CPgEllipseIF>(pHandle) : nullptr;
    }
    // Runs before the base destructor takes the view link away, so the loaded ellipses are
    // destroyed while the surface, the link and the board still exist.
    ~PgEllipse() override
    {
        for (CPgBase* pHandle : m_arrLoaded)
            DestroyDrawableObject(pHandle);
    }
    // Owned handles: those made by CreatePgObject in a test or in Load, and the free copy of an
    // image. Each must be listed only once, because the destructor destroys every entry.
    std::vector<CPgBase*> m_arrLoaded;
};

// The box is 600 by 300, so the centre is (1300, 1150) and the half axes are 300 and 150. All the
// expected positions follow from these numbers.
TEST_F(PgEllipse, ANewEllipseIsWholeWithItsArcEndsOnTopAndItsVerticesAtTheQuarters)
{
    CPgEllipseIF* pEllipse = AddEllipse(RECT{1000, 1000, 1600, 1300});
    ASSERT_NE(pEllipse, nullptr);
    EXPECT_EQ(pEllipse->GetArcMode(), kPgArcFull);
    ExpectRect(pEllipse->ShapeRect(), RECT{1000, 1000, 1600, 1300});
    ExpectRect(pEllipse->BoundRect(), RECT{1000, 1000, 1600, 1300});
    // Both arc ends start at the same angle, which is what a whole ellipse looks like. A quarter
    // turn gives 1150 - 150 = 1000, the top, so angles run counter-clockwise on a page whose y
    // grows downwards.
    for (CPgBase* pEnd : {pEllipse->GetArcStartPoint(), pEllipse->GetArcEndPoint()}) {
        EXPECT_DOUBLE_EQ(ImplOf<CPgPtOnCircleIF>(pEnd)->GetAngle(), std::numbers::pi / 2.0);
        ExpectNear(PosOfPart(pEnd), POINT{1300, 1000});
    }
    // The order is right, left, bottom, top. Callers that use GetVertex by index depend on it;
    // GetVertex(0) is the right-hand one in the scaling test.
    const POINT vertices[4] = {{1600, 1150}, {1000, 1150}, {1300, 1300}, {1300, 1000}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ExpectNear(PosOfPart(pEllipse->GetVertex(i)), vertices[i]);
        EXPECT_EQ(PgPointOf(pEllipse->GetVertex(i))->GetRadius(), 0) << "a hidden control point";
        EXPECT_TRUE(PgPointOf(pEllipse->GetVertex(i))->IsEditMode4());
    }
    EXPECT_EQ(PosOfPart(pEllipse->GetCentre()).x, 1300);
    EXPECT_EQ(PosOfPart(pEllipse->GetCentre()).y, 1150);
    EXPECT_EQ(pEllipse->GetFamilyId(), kPgFamilyEllipse);
    EXPECT_TRUE(pEllipse->IsEditMode1());
    EXPECT_TRUE(pEllipse->IsRotatable());
}

// At 40.3 units to the millimetre, 30 mm are 1209 units and 12 mm are 483.6, rounded to 484. That
// gives the corner (3209, 2484) from an anchor at (2000, 2000).
TEST_F(PgEllipse, AClickOrAThinDragMakesThirtyByTwelveMillimetresFromTheAnchor)
{
    struct CreateCase {
        POINT ptStart;
        POINT ptEnd;
        RECT rcExpected;
    };
    // The second row shows that one side being too small is enough to replace both: the 2016 units
    // of width are dropped too. The third shows that a drag up and to the left ends in an ordered
    // rectangle.
    static const CreateCase kCases[] = {
        {{2000, 2000}, {2000, 2000}, {2000, 2000, 3209, 2484}},   // a click
        {{2000, 2000}, {4016, 2040}, {2000, 2000, 3209, 2484}},   // 50 mm wide, 1 mm high
        {{3000, 2500}, {2000, 2000}, {2000, 2000, 3000, 2500}},   // up and to the left
        {{2000, 2000}, {3000, 2500}, {2000, 2000, 3000, 2500}},
    };
    for (const CreateCase& c : kCases) {
        SCOPED_TRACE(c.ptEnd.x);
        CPgEllipseIF* pEllipse = AddEllipse(RECT{c.ptStart.x, c.ptStart.y, c.ptEnd.x, c.ptEnd.y});
        ASSERT_NE(pEllipse, nullptr);
        ExpectRect(pEllipse->ShapeRect(), c.rcExpected);
        // Corner 2 is the lower right one. It is checked separately because the frame corners are
        // kept beside the shape rectangle and have to follow the replaced size.
        EXPECT_EQ(pEllipse->FrameCorners()[2].x, c.rcExpected.right);
    }
}

// The largest rectangle inside an ellipse has the axes divided by the square root of two: 600
// gives 424 and 300 gives 212. The rectangle is upright, so the two sides change places when the
// long axis is nearer to the vertical.
TEST_F(PgEllipse, TheInscribedRectangleExchangesItsSidesPastFortyFiveDegrees)
{
    CPgEllipseIF* pEllipse = AddEllipse(RECT{0, 0, 600, 300});
    ASSERT_NE(pEllipse, nullptr);
    struct TurnCase {
        int nRotation;
        BOOL bExchanged;
    };
    // Rotations are in hundredths of a degree. The limits themselves do not exchange: 4500 and
    // 13500 keep the sides, 4501 exchanges them, and 22500 acts like 4500, half a turn further on.
    static const TurnCase kTurns[] = {{0, FALSE}, {4500, FALSE}, {4501, TRUE}, {9000, TRUE}, {13500, FALSE}, {22500, FALSE}};
    for (const TurnCase& t : kTurns) {
        SCOPED_TRACE(t.nRotation);
        pEllipse->SetRotation(t.nRotation);
        // After the angle is set directly, the corners, the bounding rectangle and the reference
        // point are brought up to date in this order before the shape rectangle is read.
        pEllipse->CornersFromShapeRect();
        pEllipse->RecomputeBoundRect();
        pEllipse->ResetRefPoint();
        RECT rc;
        pEllipse->GetShapeRect(&rc);
        const int nWide = t.bExchanged ? 212 : 424;
        const int nHigh = t.bExchanged ? 424 : 212;
        EXPECT_NEAR(rc.right - rc.left, nWide, 2);
        EXPECT_NEAR(rc.bottom - rc.top, nHigh, 2);
        // Only the sides change places; the middle stays at 300, the middle of the 0 to 600 box.
        EXPECT_NEAR((rc.left + rc.right) / 2, 300, 1);
    }
}

// Checks the copied path of a turned ellipse, then its measures in axis units, which need the
// board's axes to be shown and mapped.
TEST_F(PgEllipse, ThePathIsTenThousandClosedPointsAndTheEquationChangesNothing)
{
    m_pBoard->SetShown(TRUE);
    m_pBoard->UpdateMapping();
    CPgEllipseIF* pEllipse = AddEllipse(RECT{1000, 1000, 1806, 1403});
    ASSERT_NE(pEllipse, nullptr);
    pEllipse->RotateBy(3000, 1403, 1201);
    const int nRotation = pEllipse->GetRotation();
    // Two calls, so that a rotation altered while the path is being made would show up in the
    // second as well as the first.
    for (int nCall = 0; nCall < 2; ++nCall) {
        DPOINT* pPoints = nullptr;
        BYTE* pTypes = nullptr;
        int nCount = 0;
        // The caller owns both arrays and frees them with delete[].
        pEllipse->CopyPath(&pPoints, &pTypes, &nCount);
        ASSERT_EQ(nCount, kPgEllipsePathSamples);
        EXPECT_EQ(pTypes[0], kPgPathMoveTo);
        EXPECT_EQ(std::count(pTypes + 1, pTypes + nCount, kPgPathLineTo), nCount - 1);
        // Compared exactly, not within a tolerance: the last point must repeat the first for the
        // outline to close.
        EXPECT_EQ(pPoints[nCount - 1].x, pPoints[0].x);
        EXPECT_EQ(pPoints[nCount - 1].y, pPoints[0].y);
        delete[] pPoints;
        delete[] pTypes;
        EXPECT_EQ(pEllipse->GetRotation(), nRotation) << "call " << nCall;
    }
    PgEquationRecord equation;
    // The record holds half axes, so 20 mm of width is 1.0 and 10 mm of height is 0.5. The turn by
    // 30 degrees does not alter them.
    pEllipse->GetEquation(&equation);
    EXPECT_EQ(equation.nKind, 2);
    // 806 by 403 units are 20 by 10 mm: two by one axis units of 10 mm.
    EXPECT_NEAR(equation.first, 1.0, 0.01);
    EXPECT_NEAR(equation.second, 0.5, 0.01);
    EXPECT_NEAR(pEllipse->GetArea(), std::numbers::pi * 0.5, 0.02);
    // An ellipse with half axes 1 and 0.5 has a perimeter of about 4.844, which has no closed
    // formula, hence the bounds on both sides.
    EXPECT_GT(pEllipse->GetPerimeter(), 4.8);
    EXPECT_LT(pEllipse->GetPerimeter(), 4.9);
    m_pBoard->SetShown(FALSE);
    EXPECT_EQ(pEllipse->GetArea(), 0.0) << "no measures without the axes";
}

// The equation has half axes 2 and 1 about the point (1, -1) in axis units. The expected frame is
// worked out with the board's own conversions, so the test does not depend on where the axes lie.
TEST_F(PgEllipse, AnEquationSetsTheFrameAboutTheCentreAndTurnsTheStoredRotationByHalfATurn)
{
    m_pBoard->SetShown(TRUE);
    m_pBoard->UpdateMapping();
    CPgEllipseIF* pEllipse = AddEllipse(RECT{1000, 1000, 1600, 1300});
    ASSERT_NE(pEllipse, nullptr);
    PgEquationRecord equation;
    equation.nKind = 2;
    equation.first = 2.0;
    equation.second = 1.0;
    equation.third = 1.0;
    equation.fourth = -1.0;
    const POINT d = m_pBoard->AxisToDocumentRotated(DPOINT{1.0, -1.0});
    // The conversion yields a position, so the value for zero is subtracted to leave a pure
    // length.
    const int ax = m_pBoard->AxisLengthXToDoc(2.0) - m_pBoard->AxisLengthXToDoc(0.0);
    const int ay = m_pBoard->AxisLengthYToDoc(1.0) - m_pBoard->AxisLengthYToDoc(0.0);
    // The same equation is set twice. The rotation goes from 0 to 18000 and back to 0, while the
    // frame stays the same, since half a turn maps an ellipse onto itself.
    for (int nExpected : {18000, 0}) {
        SCOPED_TRACE(nExpected);
        pEllipse->SetFromEquation(equation);
        EXPECT_EQ(pEllipse->GetRotation(), nExpected);
        const RECT& rc = pEllipse->ShapeRect();
        EXPECT_NEAR(rc.left, d.x - ax, 1);
        EXPECT_NEAR(rc.right, d.x + ax, 1);
        EXPECT_NEAR(rc.top, d.y - ay, 1);
        EXPECT_NEAR(rc.bottom, d.y + ay, 1);
        ExpectNear(PosOfPart(pEllipse->GetCentre()), d);
    }
    // Not a number leaves the ellipse as it was.
    equation.first = std::nan("");
    // Copied by value, so that it still holds the old frame after the call.
    const RECT rcBefore = pEllipse->ShapeRect();
    pEllipse->SetFromEquation(equation);
    ExpectRect(pEllipse->ShapeRect(), rcBefore);
}

// The marker travels in the class word and the equation in the extra pointer. Three combinations
// are built, and only the one with both gets a frame; the others are still created, with a width
// of zero.
TEST_F(PgEllipse, AnEquationInTheCreationRecordNeedsBothTheMarkerAndTheRecord)
{
    m_pBoard->SetShown(TRUE);
    m_pBoard->UpdateMapping();
    PgEquationRecord equation;
    equation.first = 2.0;
    equation.second = 1.0;
    const int ax = m_pBoard->AxisLengthXToDoc(2.0) - m_pBoard->AxisLengthXToDoc(0.0);
    struct MarkerCase {
        LONG nMarker;
        BOOL bRecord;
        BOOL bShaped;
    };
    for (const MarkerCase& c : {MarkerCase{kPgEllipseEquationMarker, TRUE, TRUE}, MarkerCase{kPgEllipseEquationMarker, FALSE, FALSE},
                                MarkerCase{0, TRUE, FALSE}}) {
        SCOPED_TRACE(c.nMarker + c.bRecord);
        PgCreateParams params;
        // The builder sees the equation only through this pair, so a null extra pointer has to be
        // accepted even when the marker is present.
        params.nClassWord = c.nMarker;
        params.pExtra = c.bRecord ? &equation : nullptr;
        CPgEllipseIFBase* pEllipse = Ellipse(Build(CPgEllipseIF::kTypeId, {}, params));
        ASSERT_NE(pEllipse, nullptr);
        // The equation's first value is a half axis, so the frame is twice as wide.
        EXPECT_EQ(pEllipse->ShapeRect().right - pEllipse->ShapeRect().left, c.bShaped ? 2 * ax : 0);
        EXPECT_TRUE(pEllipse->IsEditMode1());
    }
}

// Covers a round trip in the current version, a record without the second style, and two records
// that must not load. All of them start from the same bytes.
TEST_F(PgEllipse, RecordsKeepEveryPartAndAnOlderDocumentHasNoSecondStyle)
{
    CPgEllipseIF* pEllipse = AddEllipse(RECT{1000, 1000, 1600, 1300});
    ASSERT_NE(pEllipse, nullptr);
    // A colour set by hand, so that the comparison after the load cannot pass on a default style.
    pEllipse->GetSecondLineStyle()->crColor = RGB(0, 0, 255);
    // The mouse is 100 units below the centre, where the half height is 150. It is therefore
    // inside the curve and the drag makes a sector.
    Drag(pEllipse, kPgEllipseHitArcStart, POINT{1300, 1250});
    ASSERT_EQ(pEllipse->GetArcMode(), kPgArcSector);
    const std::vector<BYTE> bytes = StreamBytes(pEllipse);
    EXPECT_EQ(bytes.size(), kWholeRecord);

    CPgEllipseIF* pCopy = Load(bytes, pEllipse->GetHandle()->GetObjectId());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetArcMode(), kPgArcSector);
    EXPECT_EQ(pCopy->GetSecondLineStyle()->crColor, RGB(0, 0, 255));
    // A plain load keeps the stored ids of the parts, unlike a paste, which gives new ones.
    EXPECT_EQ(pCopy->GetArcStartPoint()->GetObjectId(), pEllipse->GetArcStartPoint()->GetObjectId());
    EXPECT_EQ(pCopy->GetVertex(3)->GetObjectId(), pEllipse->GetVertex(3)->GetObjectId());
    EXPECT_TRUE(pCopy->IsSameGeometry(pEllipse->GetHandle()));
    EXPECT_EQ(StreamBytes(pCopy), bytes);

    // Stored by a program whose ellipses had no second style: the parts follow the arc mode.
    SetStoredEllipseVersion(0x300);
    std::vector<BYTE> older = bytes;
    // The second style is the last 36 bytes of the ellipse's own record, offsets 138 to 173. The
    // part records after it move up unchanged.
    older.erase(older.begin() + kBaseRecord - 36, older.begin() + kBaseRecord);
    CPgEllipseIF* pOlder = Load(older, pEllipse->GetHandle()->GetObjectId());
    ASSERT_NE(pOlder, nullptr);
    EXPECT_EQ(pOlder->GetSecondLineStyle()->byDashType, kPgEllipseSecondDash);
    EXPECT_EQ(pOlder->GetArcMode(), kPgArcSector);
    EXPECT_TRUE(pOlder->IsSameGeometry(pEllipse->GetHandle()));
    // The record saved next holds the second style again, so the old version entry must be gone
    // before it is loaded, or the reader would take the wrong layout.
    m_doc.Doc().GetDocData()->ClearFileClassVersions();
    const std::vector<BYTE> saved = StreamBytes(pOlder);
    EXPECT_EQ(saved.size(), kWholeRecord) << "saved again it writes the second style";
    CPgEllipseIF* pAgain = Load(saved, pEllipse->GetHandle()->GetObjectId());
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(StreamBytes(pAgain), saved);

    // A damaged arc mode or a cut record fails the load.
    std::vector<BYTE> badMode = bytes;
    const WORD wMode = 9;
    // The arc mode is the word just before the second style, at offset 174 - 38 = 136. Nine is
    // outside the accepted modes.
    std::memcpy(&badMode[kBaseRecord - 38], &wMode, sizeof(wMode));
    // Even the shortest part record is 124 bytes, so taking 60 off the end leaves the last part
    // incomplete.
    std::vector<BYTE> cut(bytes.begin(), bytes.end() - 60);
    for (const std::vector<BYTE>* pRecord : {&badMode, &cut}) {
        SCOPED_TRACE(pRecord->size());
        // An exception is required here; a null result from Load would not satisfy the check.
        EXPECT_TRUE(ThrowsException([&] { (void)Load(*pRecord, 1); }));
    }
}

// Goes through SaveForCopy and LoadForPaste, not the plain stream, because the new ids are given
// on the way back in.
TEST_F(PgEllipse, APastedEllipseGivesAllElevenPartsNewIds)
{
    CPgEllipseIF* pEllipse = AddEllipse(RECT{1000, 1000, 1600, 1300});
    ASSERT_NE(pEllipse, nullptr);
    CMemFile file;
    CEasyFile stream(&file);
    pEllipse->GetHandle()->SaveForCopy(&stream);
    file.SeekToBegin();
    CPgBase* pPasted = CreatePgObject(CPgEllipseIF::kTypeId, 0, &m_doc.Doc(), m_pBoard);
    m_arrLoaded.push_back(pPasted);
    pPasted->LoadForPaste(&stream, 0);
    // The board resolves the pasted object before its parts are collected and its geometry is
    // compared.
    m_pBoard->ResolveLoaded();
    std::vector<CPgBase*> arrMine, arrPasted;
    pEllipse->CollectSubObjects(&arrMine);
    Ellipse(pPasted)->CollectSubObjects(&arrPasted);
    ASSERT_EQ(arrMine.size(), 11u);
    ASSERT_EQ(arrPasted.size(), 11u);
    for (size_t i = 0; i < arrMine.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(arrPasted[i]->GetObjectId(), arrMine[i]->GetObjectId());
        // Each pasted id is compared with all the source's ids, since a new part must not take the
        // id of a different source part either.
        for (CPgBase* pOther : arrMine)
            EXPECT_NE(arrPasted[i]->GetObjectId(), pOther->GetObjectId());
    }
    EXPECT_TRUE(Ellipse(pPasted)->IsSameGeometry(pEllipse->GetHandle()));
}

// The source becomes a sector, a rotated image is built from it, and the image is copied as a free
// ellipse. The recompute then has to work from what the copy itself holds, without the image's
// parents.
TEST_F(PgEllipse, AFreeCopyOfAnImageKeepsItsSectorThroughARecompute)
{
    CPgEllipseIF* pSource = AddEllipse(RECT{1000, 1000, 1600, 1300});
    ASSERT_NE(pSource, nullptr);
    // The mouse is 100 units right of the centre, well within the half width of 300, so a sector
    // results.
    Drag(pSource, kPgEllipseHitArcStart, POINT{1400, 1150});
    ASSERT_EQ(pSource->GetArcMode(), kPgArcSector);
    CPgBase* pImage = BuildWithValue(CPgEllipseRotateBySelPtIF::kTypeId, pSource->GetHandle(), AddPoint(POINT{1300, 1150}), 30.0, 0);
    ASSERT_NE(pImage, nullptr);
    CPgBase* pCopy = pImage->CopyAsFree(FALSE);
    ASSERT_NE(pCopy, nullptr);
    m_arrLoaded.push_back(pCopy);
    CPgEllipseIFBase* pFree = Ellipse(pCopy);
    ASSERT_EQ(pFree->GetTypeId(), CPgEllipseIF::kTypeId);
    pFree->Recompute();
    EXPECT_EQ(pFree->GetArcMode(), kPgArcSector);
    EXPECT_EQ(pFree->GetRotation(), Ellipse(pImage)->GetRotation());
    ExpectNear(PosOfPart(pFree->GetArcStartPoint()), PosOfPart(Ellipse(pImage)->GetArcStartPoint()), 2);
}

// Hit codes 0 to 3 are not all tried; code 2 drags frame corner 2, and corner 0 opposite must stay
// put, first on an upright frame and then on a turned one.
TEST_F(PgEllipse, ACornerDraggedKeepsTheOppositeCornerAndTheTurnOfTheFrame)
{
    CPgEllipseIF* pEllipse = AddEllipse(RECT{1000, 1000, 1600, 1300});
    ASSERT_NE(pEllipse, nullptr);
    Drag(pEllipse, 2, POINT{1800, 1500});
    ExpectRect(pEllipse->ShapeRect(), RECT{1000, 1000, 1800, 1500});
    ExpectNear(PosOfPart(pEllipse->GetCentre()), POINT{1400, 1250});

    pEllipse->RotateBy(9000, 1400, 1250);
    EXPECT_EQ(pEllipse->GetRotation(), 9000);
    const POINT ptFixed = pEllipse->FrameCorners()[0];
    const POINT ptCorner = pEllipse->FrameCorners()[2];
    // After the quarter turn the 800 by 500 frame covers x 1150 to 1650 and y 850 to 1650, with
    // corner 2 at the lower left. Moving it 100 left and 200 down makes 600 across and 1000 down,
    // which are the frame's height and width.
    Drag(pEllipse, 2, POINT{ptCorner.x - 100, ptCorner.y + 200});
    ExpectNear(pEllipse->FrameCorners()[0], ptFixed);
    EXPECT_EQ(pEllipse->GetRotation(), 9000) << "the frame stays turned";
    // Turned a quarter, the frame's width runs down the page.
    EXPECT_NEAR(pEllipse->ShapeRect().right - pEllipse->ShapeRect().left, 1000, 2);
    EXPECT_NEAR(pEllipse->ShapeRect().bottom - pEllipse->ShapeRect().top, 600, 2);
}

// The cases share one ellipse and run in order, each drag starting from what the one before left.
// They cannot be reordered or run singly without changing the expected modes.
TEST_F(PgEllipse, AnArcEndDraggedOutMakesAnArcInsideASectorAndBackOnTheOtherTheWholeEllipse)
{
    CPgEllipseIF* pEllipse = AddEllipse(RECT{1000, 1000, 1600, 1300});
    ASSERT_NE(pEllipse, nullptr);
    struct ArcCase {
        int nHitCode;
        POINT ptMouse;
        short nMode;
    };
    // With centre (1300, 1150) and half width 300, x 1900 lies at twice the radius and x 1620 at
    // 320 / 300, about 1.07. The third drag leaves the start at (1600, 1150), which is why the
    // fourth, bringing the end there, closes the ellipse.
    static const ArcCase kCases[] = {
        {kPgEllipseHitArcStart, {1900, 1150}, kPgArcOnly},    // far outside: an arc
        {kPgEllipseHitArcStart, {1400, 1200}, kPgArcSector},  // inside: a sector
        {kPgEllipseHitArcStart, {1620, 1150}, kPgArcSector},  // out less than a tenth
        {kPgEllipseHitArcEnd, {1600, 1150}, kPgArcFull},      // onto the other end
        {kPgEllipseHitSplit1, {1000, 1150}, kPgArcFull},      // a split point changes nothing
    };
    for (const ArcCase& c : kCases) {
        SCOPED_TRACE(c.ptMouse.x);
        Drag(pEllipse, c.nHitCode, c.ptMouse);
        EXPECT_EQ(pEllipse->GetArcMode(), c.nMode);
    }
    // The start still lies where the third drag put it, and the split point has moved even though
    // the mode did not change.
    ExpectNear(PosOfPart(pEllipse->GetArcStartPoint()), POINT{1600, 1150});
    ExpectNear(PosOfPart(pEllipse->GetSplitPoint(0)), POINT{1000, 1150});
}

TEST_F(PgEllipse, ScalingAboutAPointByOneChangesNothingAndByMinusOneMapsThroughIt)
{
    CPgEllipseIF* pEllipse = AddEllipse(RECT{1000, 1000, 1600, 1300});
    ASSERT_NE(pEllipse, nullptr);
    const POINT ptVertex = PosOfPart(pEllipse->GetVertex(0));
    pEllipse->ScaleAbout(POINT{500, 500}, 1.0);
    ExpectRect(pEllipse->ShapeRect(), RECT{1000, 1000, 1600, 1300});
    EXPECT_EQ(PosOfPart(pEllipse->GetVertex(0)).x, ptVertex.x);
    pEllipse->ScaleAbout(POINT{500, 500}, -1.0);
    // Each coordinate is made whole by adding a half and truncating; the frame is not normalised.
    ExpectRect(pEllipse->ShapeRect(), RECT{0, 0, -599, -299});
    ExpectNear(PosOfPart(pEllipse->GetVertex(0)), POINT{1000 - ptVertex.x, 1000 - ptVertex.y});
    ExpectNear(PosOfPart(pEllipse->GetCentre()), POINT{-300, -150});
}

// The first pair of rectangles changes only the height, so the ratio is 1 and nothing moves. The
// second doubles the width from 600 to 1200, and the height grows from 300 to 600 although the
// target rectangle keeps it.
TEST_F(PgEllipse, ScalingThroughAFrameTakesTheWidthRatioForBothSides)
{
    CPgEllipseIF* pEllipse = AddEllipse(RECT{1000, 1000, 1600, 1300});
    ASSERT_NE(pEllipse, nullptr);
    pEllipse->BeginScale();
    pEllipse->ScaleByRects(RECT{1000, 1000, 1600, 1300}, RECT{1000, 1000, 1600, 2000});
    pEllipse->EndScale();
    ExpectRect(pEllipse->ShapeRect(), RECT{1000, 1000, 1600, 1300});
    pEllipse->BeginScale();
    pEllipse->ScaleByRects(RECT{1000, 1000, 1600, 1300}, RECT{1000, 1000, 2200, 1300});
    pEllipse->EndScale();
    ExpectRect(pEllipse->ShapeRect(), RECT{1000, 1000, 2200, 1600});
}

// Builds the old record byte by byte, loads it into a board of its own and reads the equation
// back.
TEST_F(PgEllipse, AnOldDocumentsEllipseBecomesAFreeEllipseOfTheSameEquation)
{
    // The old body: the equation as it lay in memory, each int32 padded to 8 bytes.
    std::vector<BYTE> body;
    auto append = [&](const void* p, size_t n) { body.insert(body.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n); };
    const LONG header[2] = {2, 0};
    append(header, sizeof(header));
    for (double d : {2.0, 1.0, 1.0, 0.5})
        append(&d, sizeof(d));
    append(header, sizeof(header));
    for (double d : {0.0, 0.0})
        append(&d, sizeof(d));
    // The body is 8 + 32 + 8 + 16 = 64 bytes; a mismatch stops the test before a wrong layout
    // reaches the reader.
    ASSERT_EQ(body.size(), kPgLegacyEllipseBodyBytes);
    CLegacyGraphWriter writer(m_pBoard);
    writer.Record(28150, 81, body);
    const std::vector<BYTE> bytes = writer.Bytes();
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CEasyFile stream(&file);
    // A second board, apart from the fixture's, so the loaded ellipse is its only object. The test
    // destroys it at the end.
    CPgCollect* pBoard = m_doc.NewBoard(RECT{0, 0, 10000, 8000});
    ASSERT_TRUE(pBoard->LoadLegacyGraph(&stream));
    ASSERT_EQ(pBoard->GetObjects().size(), 1u);
    auto* pEllipse = ImplOf<CPgEllipseIF>(pBoard->GetObjects()[0]);
    ASSERT_NE(pEllipse, nullptr);
    EXPECT_EQ(pBoard->GetObjects()[0]->GetObjectId(), 81);
    PgEquationRecord equation;
    pEllipse->GetEquation(&equation);
    // The equation is worked back from a frame in whole units, so it matches only within a
    // tolerance.
    EXPECT_NEAR(equation.first, 2.0, 0.02);
    EXPECT_NEAR(equation.second, 1.0, 0.02);
    EXPECT_NEAR(equation.third, 1.0, 0.02);
    EXPECT_NEAR(equation.fourth, 0.5, 0.02);
    EXPECT_FALSE(IsRectEmpty(&pEllipse->BoundRect())) << "its corners follow the frame";
    EXPECT_TRUE(pEllipse->IsEditMode1());
    DestroyDrawableObject(pBoard);
}

} // namespace pgellipsetest
