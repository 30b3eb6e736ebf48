// Transformed circles: the images of a source circle translated by a vector, turned about a
// point, scaled and mirrored follow their parents, keep their parents in every record form,
// and are made from the selection as the transformed points are.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <numbers>
#include <vector>

#include "Pg/board/PgCollect.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/tests/PgTransformFixture.h"
#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"

namespace pgcircletransformtest {

using namespace pgtest;

// Shared setup for the circle tests: each one starts from the same source circle, already dragged
// into an arc, so that a test can compare an image's centre, radius and both arc ends with the
// source's. A test builds an image with the source as first parent, changes a parent, calls
// Recompute and looks again.
class PgCircleTransform : public PgTransform {
protected:
    PgCircleTransform()
    {
        m_pSource = AddCircle(POINT{2000, 2000}, 500);
        // The first radius point dragged out of the circle: an arc whose ends tell the image's.
        PgDragRecord record;
        // The hit code tells the reshape which handle is held. The target (1000, 2000) is 1000
        // left of the centre, twice the radius, yet the tests still expect a radius of 500: the
        // drag sets an arc end, not the size.
        record.nHitCode = kPgCircleHitFirstRadius;
        record.ptCurrent = POINT{1000, 2000};
        // The drag runs through its three calls in order with one record, which carries the hit
        // code and the position from one call to the next.
        Circle(m_pSource)->BeginReshape(&record);
        Circle(m_pSource)->ReshapeStep(&record);
        Circle(m_pSource)->EndReshape(&record);
    }
    // Reading this value before and after a call shows whether the call used up an object id. The
    // read itself leaves the value alone, otherwise the comparison around Recompute could not
    // hold.
    LONG NextId() { return m_doc.Doc().GetDocData()->GetNextObjectId(); }
    static POINT Centre(CPgBase* pHandle) { return Circle(pHandle)->GetCentrePos(); }

    CPgBase* m_pSource = nullptr;
};

TEST_F(PgCircleTransform, AShiftedCircleFollowsItsSourceAndVectorAndOnlyItsRadiusPointsDrag)
{
    // A precondition: if the source were a full circle, the checks on the image's arc mode and
    // ends would prove nothing.
    ASSERT_EQ(Circle(m_pSource)->GetArcMode(), kPgArcOnly);
    // The vector amounts to (300, -200), so the centre (2000, 2000) must land on (2300, 1800).
    CPgBase* pVector = AddVector(POINT{0, 0}, POINT{300, -200});
    CPgBase* pShifted = Build(CPgCircleShiftByVectorIF::kTypeId, {m_pSource, pVector});
    ASSERT_NE(pShifted, nullptr);
    CPgCircleIFBase* pCircle = Circle(pShifted);
    ExpectNear(Centre(pShifted), POINT{2300, 1800}, 0);
    EXPECT_EQ(pCircle->GetRadius(), 500);
    EXPECT_EQ(pCircle->GetArcMode(), kPgArcOnly);
    // The source's ends are read rather than written out as numbers, so the test does not depend
    // on where exactly the constructor's drag left them.
    const POINT ptFirst = First(Circle(m_pSource));
    const POINT ptSecond = Second(Circle(m_pSource));
    ExpectNear(First(pCircle), POINT{ptFirst.x + 300, ptFirst.y - 200});
    ExpectNear(Second(pCircle), POINT{ptSecond.x + 300, ptSecond.y - 200});

    // Recomputing may happen very often, so an id taken on each pass would use up the document's
    // numbers and make them depend on the number of passes.
    const LONG nNextId = NextId();
    pCircle->Recompute();
    EXPECT_EQ(NextId(), nNextId) << "the scratch circle takes no object id";
    // Moving the source by 1000 puts its centre at (3000, 2000), and the vector adds (300, -200),
    // which gives (3300, 1800). The image is read after its own Recompute.
    Circle(m_pSource)->MoveBy(1000, 0);
    pCircle->Recompute();
    ExpectNear(Centre(pShifted), POINT{3300, 1800}, 0);
    pCircle->MoveBy(500, 500);
    // It follows its parents only.
    ExpectNear(Centre(pShifted), POINT{3300, 1800}, 0);

    EXPECT_TRUE(pCircle->DependsOn(m_pSource->GetObjectId()));
    EXPECT_TRUE(pCircle->DependsOn(pVector->GetObjectId()));
    // An id that belongs to neither parent must be refused, which rules out an answer of TRUE for
    // whatever is asked.
    EXPECT_FALSE(pCircle->DependsOn(pShifted->GetObjectId() + 100));
    // HitTest comes first because GetHitCode reports which handle that test struck.
    EXPECT_EQ(pCircle->HitTest(First(pCircle), 0, 0), kPgHitHandle);
    EXPECT_EQ(pCircle->GetHitCode(), kPgCircleHitFirstRadius);
    // The point is the centre (3300, 1800) plus the radius of 500 to the right, so it lies on the
    // curve. The answer -1 differs from kPgHitMiss, which the far point below gets.
    EXPECT_EQ(pCircle->HitTest(POINT{3800, 1800}, 0, 0), -1) << "the curve selects but does not drag";
    EXPECT_EQ(pCircle->HitTest(POINT{9000, 9000}, 0, 0), kPgHitMiss);
    CString strName;
    pCircle->GetDisplayName(strName);
    EXPECT_TRUE(strName == CString(u"根据矢量平移后的圆"));
}

TEST_F(PgCircleTransform, ARotatedCircleTurnsToTheAngleAndItsArcIsTheImageOfTheSourcesArc)
{
    // The pivot lies off the source's centre, so a rotation has to move the centre as well as turn
    // the arc.
    CPgBase* pPivot = AddPoint(POINT{1000, 1000});
    // The source turned first: the image's ends are still the turned images of the source's.
    Circle(m_pSource)->RotateBy(3000, 2000, 2000);
    // 90 degrees counterclockwise on the page (y down): (x, y) goes to (cx + dy, cy - dx).
    auto turned = [](POINT p) { return POINT{1000 + (p.y - 1000), 1000 - (p.x - 1000)}; };
    // Four spellings of one quarter turn: codes 0 and 3 take 90 as degrees, code 1 counts in
    // multiples of pi and code 2 in radians. Each row must therefore give the same image.
    const struct {
        double dValue;
        BYTE byUnit;
    } kAngles[] = {{90.0, 0}, {0.5, 1}, {std::numbers::pi / 2.0, 2}, {90.0, 3}};
    for (const auto& angle : kAngles) {
        SCOPED_TRACE(angle.byUnit);
        CPgBase* pRotated = BuildWithValue(CPgCircleRotateBySelPtIF::kTypeId, m_pSource, pPivot, angle.dValue, angle.byUnit);
        ASSERT_NE(pRotated, nullptr);
        CPgCircleIFBase* pCircle = Circle(pRotated);
        // The rotation is kept in hundredths of a degree and runs against the counterclockwise
        // angle: 360 - 90 = 270, hence 27000. The 3000 by which the source itself was turned is
        // not added.
        EXPECT_EQ(pCircle->GetRotation(), 27000);
        // For the centre this is (1000 + 1000, 1000 - 1000) = (2000, 0).
        ExpectNear(Centre(pRotated), turned(POINT{2000, 2000}));
        EXPECT_EQ(pCircle->GetRadius(), 500);
        // A POINT holds whole numbers, so turned ends lose their fractions. The explicit tolerance
        // of 2 leaves room for that.
        ExpectNear(First(pCircle), turned(First(Circle(m_pSource))), 2);
        ExpectNear(Second(pCircle), turned(Second(Circle(m_pSource))), 2);
    }
    // The rotated point of the source's centre lands where the rotated circle's centre is.
    CPgBase* pRotated = BuildWithValue(CPgCircleRotateBySelPtIF::kTypeId, m_pSource, pPivot, 30.0, 0);
    // The same angle and pivot applied to the source's centre point give a second, separately
    // computed result. At 30 degrees the coordinates are not round, so the two are compared with
    // each other instead of with written numbers.
    CPgBase* pPoint = BuildWithValue(CPgPointRotateBySelPtIF::kTypeId, Circle(m_pSource)->GetCentre(), pPivot, 30.0, 0);
    ExpectNear(Centre(pRotated), PosOf(pPoint));
    // Both images have to be recomputed after the pivot moves. With just one refreshed, the
    // comparison would set a new position against an old one.
    Point(pPivot)->SetPos(0, 0);
    Circle(pRotated)->Recompute();
    Point(pPoint)->Recompute();
    ExpectNear(Centre(pRotated), PosOf(pPoint));
    EXPECT_TRUE(Circle(pRotated)->DependsOn(pPivot->GetObjectId()));
}

TEST_F(PgCircleTransform, AScaledCircleGrowsAboutItselfAndShiftsInModeOneOrScalesAboutAPoint)
{
    // The vector starts away from the origin on purpose: its length is (1000, 500), while its end
    // point is (1100, 600). Taking the end point for the shift would miss the expected centre
    // (2000 + 1000, 2000 + 500).
    CPgBase* pVector = AddVector(POINT{100, 100}, POINT{1100, 600});
    CPgBase* pShifted = BuildWithValue(CPgCircleResizeShiftIF::kTypeId, m_pSource, pVector, -2.0, kPgResizeByVector);
    ASSERT_NE(pShifted, nullptr);
    EXPECT_EQ(Circle(pShifted)->GetRadius(), 1000) << "the ratio's size, whatever its sign";
    ExpectNear(Centre(pShifted), POINT{3000, 2500});
    EXPECT_EQ(Circle(pShifted)->GetArcMode(), kPgArcOnly);

    CPgBase* pCentre = AddPoint(POINT{0, 0});
    // In mode 2 the second parent is the centre of scaling. About the origin a ratio of 0.5 halves
    // both the centre's coordinates and the radius: (1000, 1000) and 250.
    CPgBase* pScaled = BuildWithValue(CPgCircleResizeShiftIF::kTypeId, m_pSource, pCentre, 0.5, 2);
    ASSERT_NE(pScaled, nullptr);
    EXPECT_EQ(Circle(pScaled)->GetRadius(), 250);
    ExpectNear(Centre(pScaled), POINT{1000, 1000});
    // About (4000, 2000) the centre goes to 4000 + 0.5 * (2000 - 4000) = 3000 across and stays at
    // 2000 down, since it is level with the point.
    Point(pCentre)->SetPos(4000, 2000);
    Circle(pScaled)->Recompute();
    ExpectNear(Centre(pScaled), POINT{3000, 2000});
    // Each second parent is paired with the image made from it: the vector with the shifted
    // circle, the point with the scaled one.
    for (CPgBase* pParent : {pVector, pCentre})
        EXPECT_TRUE(Circle(pParent == pVector ? pShifted : pScaled)->DependsOn(pParent->GetObjectId()));
}

TEST_F(PgCircleTransform, AMirroredCircleSwapsItsArcEndsInALineTakesTheStylesOnceAndIsNeverDragged)
{
    // The colour is set before the image is built because the image copies its styles at that
    // moment. The later change to blue shows that nothing is copied again.
    Circle(m_pSource)->GetLineStyle()->crColor = RGB(255, 0, 0);
    CPgBase* pLine = Build(CPgDepend2PtLineIF::kTypeId, {AddPoint(POINT{3000, 0}), AddPoint(POINT{3000, 5000})});
    PgCreateParams inLine;
    // The option tells the mirror what its second parent is: 1 for a line, as here, and 0 for a
    // point, as further down.
    inLine.nOption = 1;
    CPgBase* pMirrored = Build(CPgCircleMirrorIF::kTypeId, {m_pSource, pLine}, inLine);
    ASSERT_NE(pMirrored, nullptr);
    CPgCircleIFBase* pCircle = Circle(pMirrored);
    ExpectNear(Centre(pMirrored), POINT{4000, 2000}, 0);
    EXPECT_EQ(pCircle->GetRadius(), 500);
    EXPECT_EQ(pCircle->GetArcMode(), kPgArcOnly);
    // Reflection in the vertical line x = 3000 sends x to 2 * 3000 - x and leaves y alone, so the
    // centre goes from 2000 to 4000.
    auto reflected = [](POINT p) { return POINT{6000 - p.x, p.y}; };
    // Reflection in a line reverses the sense of turning. The image's first end must therefore
    // come from the source's second, or the arc would cover the opposite part of the circle.
    ExpectNear(Second(pCircle), reflected(First(Circle(m_pSource))));
    ExpectNear(First(pCircle), reflected(Second(Circle(m_pSource))));
    // A further pass checks that the swap starts from the source's ends. Swapping the image's own
    // ends would exchange them again with each Recompute.
    pCircle->Recompute();
    // The ends stay where they were put.
    ExpectNear(Second(pCircle), reflected(First(Circle(m_pSource))));
    EXPECT_EQ(pCircle->GetLineStyle()->crColor, RGB(255, 0, 0));

    Circle(m_pSource)->GetLineStyle()->crColor = RGB(0, 0, 255);
    Circle(m_pSource)->MoveBy(0, 1000);
    pCircle->Recompute();
    ExpectNear(Centre(pMirrored), POINT{4000, 3000}, 0);
    EXPECT_EQ(pCircle->GetLineStyle()->crColor, RGB(255, 0, 0)) << "the image keeps its own styles";
    // The result is -1 and not kPgHitMiss: the element is still found there, so it can be
    // selected. This differs from the shifted circle, whose radius points answer as handles.
    EXPECT_EQ(pCircle->HitTest(First(pCircle), 0, 0), -1) << "not even its radius points drag";
    EXPECT_EQ(pCircle->HitTest(POINT{9000, 9000}, 0, 0), kPgHitMiss);

    // The source now stands at (2000, 3000) after the move above, so its image through (2500,
    // 2500) is (5000 - 2000, 5000 - 3000) = (3000, 2000).
    CPgBase* pPivot = AddPoint(POINT{2500, 2500});
    CPgBase* pThrough = Build(CPgCircleMirrorIF::kTypeId, {m_pSource, pPivot}, PgCreateParams{.nOption = 0});
    ASSERT_NE(pThrough, nullptr);
    ExpectNear(Centre(pThrough), POINT{3000, 2000}, 0);
    // Mirroring through a point is a half turn and keeps the sense of turning, so here first
    // matches first, without the swap that a line needs.
    const POINT ptFirst = First(Circle(m_pSource));
    ExpectNear(First(Circle(pThrough)), POINT{5000 - ptFirst.x, 5000 - ptFirst.y});

    // A mirror needs the circle and something to mirror it in. With the circle alone, creation has
    // to throw and not return an unfinished object.
    CPtrArray one;
    one.Add(m_pSource);
    PgCreateParams lonely;
    lonely.wImplClass = CPgCircleMirrorIF::kTypeId;
    lonely.pParents = &one;
    EXPECT_TRUE(ThrowsException([&] { (void)CreatePgObjectFromParams(&lonely, 0, &m_doc.Doc(), m_pBoard); }));
}

// The values of the board's variables as a test sets them, by handle.
class CVariableTable : public CPgVariableValueSite {
public:
    // The table installs itself, so a test need only declare one before the first Recompute that
    // reads a variable.
    CVariableTable() { SetPgVariableValueSite(this); }
    // The table is a local of the test. Leaving it installed would keep a pointer to a destroyed
    // object.
    ~CVariableTable() override { SetPgVariableValueSite(nullptr); }
    // Handles missing from the table answer FALSE and leave the caller's value untouched.
    BOOL GetVariableValue(CPgBase* pVar, double* pValue) override
    {
        // A lookup with find adds nothing, whereas indexing the map would insert a 0.0 for an
        // unknown handle and report it as a value.
        const auto it = m_values.find(pVar);
        if (it == m_values.end())
            return FALSE;
        *pValue = it->second;
        return TRUE;
    }
    std::map<CPgBase*, double> m_values;
};

TEST_F(PgCircleTransform, TheAngleAndTheRatioFollowTheirVariables)
{
    CVariableTable variables;
    // The table compares handles alone, so ordinary points can serve as the variables.
    CPgBase* pAngle = AddPoint(POINT{0, 0});
    CPgBase* pRatio = AddPoint(POINT{0, 0});
    variables.m_values = {{pAngle, 90.0}, {pRatio, 2.0}};
    CPgBase* pPivot = AddPoint(POINT{1000, 1000});
    // The starting values, no turn and a ratio of 1, would leave the circle as it is. Any change
    // seen later must come from the variables.
    CPgBase* pRotated = BuildWithValue(CPgCircleRotateBySelPtIF::kTypeId, m_pSource, pPivot, 0.0, 0);
    CPgBase* pScaled = BuildWithValue(CPgCircleResizeShiftIF::kTypeId, m_pSource, pPivot, 1.0, 2);
    auto* pRotation = ImplOf<CPgCircleRotateBySelPtIF>(pRotated);
    auto* pScaling = ImplOf<CPgCircleResizeShiftIF>(pScaled);
    // Once tied to a handle, the angle is read from the table at Recompute. The 0.0 passed here
    // differs from the table's 90, so the expected 27000 cannot come from it.
    pRotation->Angle().Set(pAngle, 0.0);
    pScaling->Ratio().Set(pRatio, 1.0);
    EXPECT_TRUE(pRotation->DependsOn(pAngle->GetObjectId()));
    EXPECT_TRUE(pScaling->DependsOn(pRatio->GetObjectId()));
    pRotation->Recompute();
    pScaling->Recompute();
    EXPECT_EQ(pRotation->GetRotation(), 27000);
    EXPECT_EQ(pScaling->GetRadius(), 1000);
    // Scaling by 2 about (1000, 1000) doubles the distance of 1000 on both axes: 1000 + 2 * 1000 =
    // 3000.
    ExpectNear(Centre(pScaled), POINT{3000, 3000});

    // The handles stay the same and their values change, so the next pass has to ask the table
    // again and not reuse what it read before.
    variables.m_values = {{pAngle, 180.0}, {pRatio, 0.5}};
    pRotation->Recompute();
    pScaling->Recompute();
    EXPECT_EQ(pRotation->GetRotation(), 18000);
    // A half turn about (1000, 1000) sends 2000 to 2 * 1000 - 2000 = 0 on both axes.
    ExpectNear(Centre(pRotated), POINT{0, 0});
    EXPECT_EQ(pScaling->GetRadius(), 250);
    // With the ratio at 0.5 the distance from the pivot is halved: 1000 + 0.5 * 1000 = 1500.
    ExpectNear(Centre(pScaled), POINT{1500, 1500});
}

// The four kinds, each with what its record adds after the free circle's.
class PgCircleTransformRecords : public PgCircleTransform {
protected:
    struct Kind {
        CPgBase* pHandle;
        // The number of bytes by which this kind's stream record is longer than a free circle's.
        // They stand at the end, so the record's length minus this value is where they begin.
        UINT nTransformBytes;
    };
    // Each call adds a new vector and a new pivot to the board as well as the four images. The
    // vector serves the shift and the resize, the pivot serves the rotation and the mirror.
    std::vector<Kind> BuildAll()
    {
        CPgBase* pVector = AddVector(POINT{0, 0}, POINT{700, 0});
        CPgBase* pPivot = AddPoint(POINT{500, 500});
        return {{BuildWithValue(CPgCircleRotateBySelPtIF::kTypeId, m_pSource, pPivot, 45.0, 0), kPgRotateRecordSize},
                {Build(CPgCircleShiftByVectorIF::kTypeId, {m_pSource, pVector}), kPgShiftRecordSize},
                {BuildWithValue(CPgCircleResizeShiftIF::kTypeId, m_pSource, pVector, 1.5, kPgResizeByVector),
                 kPgResizeRecordSize},
                {Build(CPgCircleMirrorIF::kTypeId, {m_pSource, pPivot}, PgCreateParams{.nOption = 0}), kPgMirrorRecordSize}};
    }
    static std::vector<BYTE> Bytes(CMemFile& file)
    {
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        // After saving, the file position is at the end, so reading without this step would yield
        // nothing.
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
    // The record read into a new element of the same class on the board.
    CPgBase* Reload(CPgBase* pHandle, const std::vector<BYTE>& bytes, BOOL bCopy)
    {
        // The new element goes on the original's board, because the parent ids in the record are
        // looked up there.
        CPgBase* pLoaded = CreatePgObject(pHandle->GetImpl()->GetTypeId(), 0, &m_doc.Doc(), m_pBoard);
        m_pBoard->AppendElement(pLoaded);
        CMemFile file;
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.SeekToBegin();
        CEasyFile stream(&file);
        // The two record forms have separate readers, so the flag must match the way the bytes
        // were saved.
        if (bCopy)
            pLoaded->GetImpl()->LoadForPaste(&stream, 0);
        else
            (void)pLoaded->GetImpl()->LoadFromStream(&stream);
        // The parents are still bare ids at this point. The caller has to run ResolveParents
        // before it relies on Recompute.
        return pLoaded;
    }
};

TEST_F(PgCircleTransformRecords, EveryRecordFormCarriesTheParentsAfterTheCircleAndAMissingIdFailsTheResolution)
{
    // The free source circle is saved first to give the base length that the images' records are
    // measured against.
    CMemFile freeFile;
    CEasyFile freeStream(&freeFile);
    ASSERT_TRUE(Circle(m_pSource)->SaveToStream(&freeStream));
    const ULONGLONG nFreeBytes = freeFile.GetLength();
    for (const Kind& kind : BuildAll()) {
        ASSERT_NE(kind.pHandle, nullptr);
        CPgCircleIFBase* pCircle = Circle(kind.pHandle);
        SCOPED_TRACE(pCircle->GetTypeId());
        // Neither the circle nor its own centre is dragged, turned or given a new reference point.
        EXPECT_TRUE(pCircle->GetCentre()->GetImpl()->IsEditMode4());
        EXPECT_FALSE(pCircle->IsDraggableMode());
        EXPECT_FALSE(pCircle->IsRotatable());
        EXPECT_FALSE(pCircle->IsRefPointMovable());
        for (BOOL bCopy : {FALSE, TRUE}) {
            CMemFile file;
            CEasyFile stream(&file);
            if (bCopy)
                pCircle->SaveForCopy(&stream);
            else
                ASSERT_TRUE(pCircle->SaveToStream(&stream));
            const std::vector<BYTE> bytes = Bytes(file);
            if (!bCopy) {
                // The length rule is checked for the stream form alone. The copy form is judged by
                // what it loads back to.
                EXPECT_EQ(bytes.size(), nFreeBytes + kind.nTransformBytes);
            }
            CPgBase* pLoaded = Reload(kind.pHandle, bytes, bCopy);
            // Resolving comes before recomputing: it turns the ids into parents, from which the
            // image is then worked out.
            ASSERT_TRUE(pLoaded->GetImpl()->ResolveParents());
            pLoaded->GetImpl()->Recompute();
            ExpectNear(Circle(pLoaded)->GetCentrePos(), pCircle->GetCentrePos(), 0);
            EXPECT_EQ(Circle(pLoaded)->GetRadius(), pCircle->GetRadius());
            EXPECT_EQ(Circle(pLoaded)->GetArcMode(), pCircle->GetArcMode());
            EXPECT_EQ(Circle(pLoaded)->GetRotation(), pCircle->GetRotation());
        }
        // The first id of the transformation's part names nothing on the board.
        CMemFile file;
        CEasyFile stream(&file);
        ASSERT_TRUE(pCircle->SaveToStream(&stream));
        std::vector<BYTE> bytes = Bytes(file);
        // The transformation's part fills the last nTransformBytes of the record. A mirror's part
        // has two bytes ahead of its first id, so the offset is moved on by 2 for that kind.
        const size_t nAt = bytes.size() - kind.nTransformBytes + (kind.nTransformBytes == kPgMirrorRecordSize ? 2 : 0);
        const LONG nMissing = 987654;
        // The id is overwritten in place, which keeps the record's length. A byte copy is used
        // because the offset need not be aligned for a LONG.
        std::memcpy(&bytes[nAt], &nMissing, sizeof(nMissing));
        CPgBase* pLost = Reload(kind.pHandle, bytes, FALSE);
        EXPECT_FALSE(pLost->GetImpl()->ResolveParents());
        // Recompute must also cope with an element whose parents were not found. No result is
        // checked, just that the call returns.
        pLost->GetImpl()->Recompute();
        // A record cut short fails the load.
        bytes.resize(bytes.size() - 3);
        // The bytes still hold the missing id, but loading does not look ids up, so the exception
        // comes from the shortened record.
        EXPECT_TRUE(ThrowsException([&] { (void)Reload(kind.pHandle, bytes, FALSE); }));
    }
}

// On a board without its vector, a shifted circle goes when the board resolves what it read,
// and the mirror image built on it goes with it; the free circle stays.
TEST_F(PgCircleTransformRecords, AShiftedCircleWithoutItsVectorIsDroppedWithItsImage)
{
    CPgBase* pVector = AddVector(POINT{0, 0}, POINT{700, 0});
    CPgBase* pShifted = Build(CPgCircleShiftByVectorIF::kTypeId, {m_pSource, pVector});
    CMemFile file;
    CEasyFile stream(&file);
    ASSERT_TRUE(pShifted->GetImpl()->SaveToStream(&stream));

    // The second board belongs to the same document but holds neither the source nor the vector,
    // so the ids in the record have nothing to match there.
    CPgCollect* pOther = m_doc.NewBoard(RECT{0, 0, 8000, 8000});
    CPgBase* pKept = CreatePgObject(CPgCircleIF::kTypeId, 0, &m_doc.Doc(), pOther);
    pOther->AppendElement(pKept);
    CPgBase* pOrphan = CreatePgObject(CPgCircleShiftByVectorIF::kTypeId, 0, &m_doc.Doc(), pOther);
    pOther->AppendElement(pOrphan);
    file.SeekToBegin();
    (void)pOrphan->GetImpl()->LoadFromStream(&stream);
    CPtrArray parents;
    // The order matters: the first parent is the circle to be mirrored, the second is what it is
    // mirrored in.
    parents.Add(pOrphan);
    parents.Add(pKept);
    PgCreateParams params;
    params.wImplClass = CPgCircleMirrorIF::kTypeId;
    params.nOption = 0;
    params.pParents = &parents;
    // The image is built while the orphan is still on the board, before its ids are resolved. This
    // sets up the chain that the removal has to follow.
    CPgBase* pImage = CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), pOther);
    ASSERT_NE(pImage, nullptr);
    pOther->AppendElement(pImage);
    // Just the orphan is registered for resolving. The image can therefore go only because it
    // depends on the orphan.
    pOther->RegisterLoaded(pOrphan);
    pOther->ResolveLoaded();
    EXPECT_EQ(pOther->GetObjects(), std::vector<CPgBase*>{pKept});
    DestroyDrawableObject(pOther);
}

TEST_F(PgCircleTransformRecords, MadeFromTheSelectionTheyUndoAndRedoWithTheirParents)
{
    CUndoRedo* pJournal = PutOnSlide();
    ASSERT_NE(pJournal, nullptr);
    CPgBase* pVector = AddVector(POINT{0, 0}, POINT{0, 900});
    CPgBase* pLine = Build(CPgDepend2PtLineIF::kTypeId, {AddPoint(POINT{0, 3000}), AddPoint(POINT{5000, 3000})});
    // Emptying the journal keeps the making of the parents out of the undo steps. The journal is
    // then fetched afresh rather than kept from before the reset.
    m_doc.Doc().ResetUndoJournal();
    pJournal = GetUndoRedo(&m_doc.Doc());
    const struct {
        // The class asked for and the class made can differ: 10003 with a circle and a line
        // selected yields a CPgCircleMirrorIF.
        WORD wCommandClass;
        CPgBase* pSecond;
        WORD wMadeClass;
        // The shift adds 900 to 2000 and gives 2900. The mirror in the line y = 3000 gives 2 *
        // 3000 - 2000 = 4000.
        POINT ptCentre;
    } kCommands[] = {{CPgCircleShiftByVectorIF::kTypeId, pVector, CPgCircleShiftByVectorIF::kTypeId, {2000, 2900}},
                     {10003, pLine, CPgCircleMirrorIF::kTypeId, {2000, 4000}}};
    for (const auto& command : kCommands) {
        SCOPED_TRACE(command.wMadeClass);
        const size_t nBefore = m_pBoard->GetObjects().size();
        m_pBoard->ClearSelection();
        m_pBoard->AddToSelection(m_pSource);
        m_pBoard->AddToSelection(command.pSecond);
        // The test opens the undo record itself and writes the page index first, before
        // CreateFromSelection adds its own part.
        pJournal->BeginRecord(kUndoKindBoardChanged);
        pJournal->GetCurrentFile()->WriteLong(m_pBoard->GetPageIndex());
        PgCreateParams params;
        params.wImplClass = command.wCommandClass;
        ASSERT_EQ(m_pBoard->CreateFromSelection(&params, 0), 1);
        ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 1);
        CPgBase* pMade = m_pBoard->GetObjects().back();
        ASSERT_EQ(pMade->GetImpl()->GetTypeId(), command.wMadeClass);
        ExpectNear(Centre(pMade), command.ptCentre, 0);

        pJournal->Undo();
        EXPECT_EQ(m_pBoard->GetObjects().size(), nBefore);
        pJournal->Redo();
        ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 1);
        // The element is taken from the list again, because undo removed the one pMade stood for.
        CPgBase* pRedone = m_pBoard->GetObjects().back();
        // Moving the source shows that redo restored the link to the parents and not merely the
        // picture.
        Circle(m_pSource)->MoveBy(0, 100);
        m_pBoard->RecomputeAll();
        // The mirror line is horizontal, so the mirrored centre rises when the source goes down:
        // 4000 becomes 3900, while the shifted one goes from 2900 to 3000.
        const int nDown = command.wMadeClass == CPgCircleMirrorIF::kTypeId ? -100 : 100;
        ExpectNear(Centre(pRedone), POINT{command.ptCentre.x, command.ptCentre.y + nDown}, 0);
        // The source is put back, since the next row's expected centre again assumes (2000, 2000).
        Circle(m_pSource)->MoveBy(0, -100);
        m_pBoard->RecomputeAll();
    }
}

} // namespace pgcircletransformtest
