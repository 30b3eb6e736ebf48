// Lines and the points built on them: free lines, segments through two points, rays and
// extensions, points on lines, division points and intersections, and a triangle whose mid-line
// and medians follow a dragged vertex.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <numbers>

#include "Pg/curves/PgCircleIF.h"
#include "Pg/board/PgDepend1PtLineIF.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgLineIF.h"
#include "Pg/board/PgLineRotateBySelPtIF.h"
#include "Pg/board/PgLineStretchIF.h"
#include "Pg/shapes/PgMarkIF.h"
#include "Pg/board/PgConnectPtOnPgIF.h"
#include "Pg/curves/PgCoordAxisIF.h"
#include "Pg/PgElementSites.h"
#include "Pg/board/PgPtLineCircleCrossIF.h"
#include "Pg/board/PgPtLineCrossIF.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "Pg/shapes/PgVarIF.h"
#include "Pg/board/PgPtOnLineDependVarIF.h"
#include "Pg/shapes/PgVarVal.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/PgRounding.h"
#include "Pg/tests/PgLegacyGraphWriter.h"
#include "Pg/tests/PgPointFixture.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/MemFile.h"
#include "platform/ui/Input.h"

namespace pglinetest {

using namespace pgtest;

// Exercises lines and the points derived from them on a real board, from creation through dragging
// and recomputing to saving, pasting and undo. The fixture registers the element classes and
// offers short builders for circles, segments and midpoints. Elements hang on their parents: after
// a parent is moved directly with SetPos(), a test recomputes the dependents, in parent-first
// order, before it reads positions, while a mouse drag on the board does this itself. Expected
// coordinates carry the rounding rule tested first, which is why some negative values are one
// nearer zero than the geometry gives.
class PgLine : public PgPoint {
protected:
    PgLine()
    {
        // The tests create these classes by type id, so they are registered before any element is
        // built. The variable class is not among them; the test that needs it registers it itself.
        m_registry.RegisterObject(RUNTIME_CLASS(CPgLineIFBase), CPgLineIFBase::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgLineIF), CPgLineIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgDepend2PtLineIF), CPgDepend2PtLineIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgDepend1PtLineIF), CPgDepend1PtLineIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgLineStretchIF), CPgLineStretchIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPtOnLineIF), CPgPtOnLineIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPtLineCenterIF), CPgPtLineCenterIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPtLineCrossIF), CPgPtLineCrossIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPtLineCircleCrossIF), CPgPtLineCircleCrossIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPtOnCircleIF), CPgPtOnCircleIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPtOnCircleDependVarIF), CPgPtOnCircleDependVarIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPtOnLineDependVarIF), CPgPtOnLineDependVarIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgConnectPtOnPgIF), CPgConnectPtOnPgIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgCircleIFBase), CPgCircleIFBase::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgCircleIF), CPgCircleIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgLineRotateBySelPtIF), CPgLineRotateBySelPtIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgLineMirrorIF), CPgLineMirrorIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgCoordAxisIF), CPgCoordAxisIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgMarkIF), CPgMarkIF::kTypeId);
    }
    // A circle has no parents and takes its shape from a rectangle, so it is shaped first and then
    // appended to the board by hand.
    CPgBase* Circle(POINT ptCentre, int nRadius)
    {
        PgCreateParams params;
        params.wImplClass = CPgCircleIF::kTypeId;
        CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &m_doc.Doc(), m_pBoard);
        SetCircle(pHandle, ptCentre, nRadius);
        m_pBoard->AppendElement(pHandle);
        return pHandle;
    }
    // The rectangle is the centre plus and minus the radius: centre (400, 400) with radius 399
    // gives (1, 1, 799, 799).
    static void SetCircle(CPgBase* pHandle, POINT ptCentre, int nRadius)
    {
        ImplOf<CPgCircleIF>(pHandle)->SetShapeRect(ptCentre.x - nRadius, ptCentre.y - nRadius, ptCentre.x + nRadius,
                                                   ptCentre.y + nRadius);
    }

    CPgBase* Segment(CPgBase* pA, CPgBase* pB) { return Build(CPgDepend2PtLineIF::kTypeId, {pA, pB}); }
    // Takes either one segment or two points as parents; the values set here place the point at
    // one half of the way.
    CPgBase* Midpoint(std::initializer_list<CPgBase*> parents)
    {
        PgCreateParams params;
        params.nSecond = 1;
        params.nThird = 1;
        params.nDenominator = 2;
        return Build(CPgPtLineCenterIF::kTypeId, parents, params);
    }
    static CPgLineIFBase* Line(CPgBase* pHandle) { return ImplOf<CPgLineIFBase>(pHandle); }
    // Measures the record by saving it to memory. A fatal ASSERT cannot be used here because it
    // returns without a value, so a failed save is reported and the length still comes back.
    static size_t RecordSize(CPgInterface* pImpl)
    {
        CMemFile file;
        CEasyFile stream(&file);
        EXPECT_TRUE(pImpl->SaveToStream(&stream));
        return static_cast<size_t>(file.GetLength());
    }
};

void ExpectAt(POINT pt, int x, int y)
{
    EXPECT_EQ(pt.x, x);
    EXPECT_EQ(pt.y, y);
}

TEST(PgRounding, AComputedCoordinateIsHalfUpTruncatedTowardZeroAndHeldWithinReach)
{
    EXPECT_EQ(PgToDocument(2.5), 3);
    EXPECT_EQ(PgToDocument(-399.5), -399);
    EXPECT_EQ(PgToDocument(-399.6), -399);
    EXPECT_EQ(PgToDocument(-400.6), -400);
    EXPECT_EQ(PgToDocument(1e300), kPgCoordinateReach);
    EXPECT_EQ(PgToDocument(-1e300), -kPgCoordinateReach);
    EXPECT_EQ(PgToDocument(std::nan("")), kPgCoordinateReach);
    // The rule is the original's: a whole negative value comes back one nearer zero.
    const POINT pt = PgToDocument(PgToDouble(POINT{-7, 12}));
    // -7 + 0.5 is -6.5, which is cut to -6; 12 + 0.5 is 12.5, which is cut to 12.
    EXPECT_EQ(pt.x, -6);
    EXPECT_EQ(pt.y, 12);
}

TEST_F(PgLine, DraggingAVertexMovesTheMidLineTheMediansAndTheirIntersection)
{
    CPgBase* pA = AddPoint(POINT{3072, 2048});
    CPgBase* pB = AddPoint(POINT{2048, 6144});
    CPgBase* pC = AddPoint(POINT{6144, 6144});
    CPgBase* pAB = Segment(pA, pB);
    ASSERT_NE(Segment(pB, pC), nullptr);
    ASSERT_NE(Segment(pC, pA), nullptr);
    // D stands on the segment and E on two bare points, so the drag below runs through both kinds
    // of parent.
    CPgBase* pD = Midpoint({pAB});
    CPgBase* pE = Midpoint({pA, pC});
    ASSERT_NE(pD, nullptr);
    ASSERT_NE(pE, nullptr);
    CPgBase* pDE = Segment(pD, pE);
    CPgBase* pBE = Segment(pB, pE);
    CPgBase* pCD = Segment(pC, pD);
    // BE and CD are medians, so they meet in the centroid: x is (3072 + 2048 + 6144) / 3 =
    // 3754.67, rounded to 3755, and y is 14336 / 3 = 4778.67, rounded to 4779.
    CPgBase* pG = Build(CPgPtLineCrossIF::kTypeId, {pBE, pCD});
    ASSERT_NE(pG, nullptr);
    ExpectAt(PosOf(pD), 2560, 4096);
    ExpectAt(PosOf(pE), 4608, 4096);
    ExpectAt(PosOf(pG), 3755, 4779);

    // With the board selected, A is pressed, moved in steps and released.
    m_pBoard->SetSelected(TRUE);
    m_pBoard->ClearSelection();
    m_doc.Doc().ResetUndoJournal();
    // Read after the journal is reset, so that the difference at the end counts the drag alone and
    // not the building of the triangle.
    const int nUndoBefore = GetUndoRedo(&m_doc.Doc())->GetUndoIndex();
    // The press lands exactly on A. The three moves that follow must still add up to a single undo
    // record.
    ASSERT_TRUE(m_pBoard->OnLButtonDown(0, 3072, 2048));
    for (POINT pt : {POINT{3200, 2000}, POINT{3400, 1900}, POINT{3584, 1792}})
        ASSERT_TRUE(m_pBoard->OnMouseMove(0, pt.x, pt.y));
    ASSERT_TRUE(m_pBoard->OnLButtonUp(0, 3584, 1792));
    ExpectAt(PosOf(pA), 3584, 1792);
    ExpectAt(PosOf(pD), 2816, 3968);
    ExpectAt(PosOf(pE), 4864, 3968);
    // With A at (3584, 1792) the centroid is (11776 / 3, 14080 / 3) = (3925.33, 4693.33). The
    // points two levels below A, G among them, must be recomputed after the segments they stand
    // on.
    ExpectAt(PosOf(pG), 3925, 4693);
    ExpectAt(PosOf(pB), 2048, 6144);
    ExpectAt(PosOf(pC), 6144, 6144);
    const POINT d = Line(pDE)->Point1();
    const POINT e = Line(pDE)->Point2();
    // The mid-line is half as long as BC, which measures 6144 - 2048 = 4096.
    EXPECT_EQ(e.x - d.x, 2048);
    EXPECT_EQ(e.y, d.y) << "parallel to BC";
    EXPECT_EQ(GetUndoRedo(&m_doc.Doc())->GetUndoIndex(), nUndoBefore + 1) << "one record for the drag";

    // A segment is hit but offers nothing to drag; its points are its parents, not its parts.
    EXPECT_EQ(Line(pBE)->HitTest(POINT{3456, 5056}, 0, 0), -1);
    // Asking for the id of B yields the segment itself and not B, since a parent is not a
    // sub-object.
    EXPECT_EQ(Line(pBE)->FindSubObjectById(pB->GetObjectId()), pBE);
}

TEST_F(PgLine, ASegmentNeedsTwoParentsAndKeepsThemByIdThroughItsRecord)
{
    CPgBase* pA = AddPoint(POINT{0, 0});
    CPgBase* pB = AddPoint(POINT{1000, 500});
    // Counted after both points are on the board, so the refused build with a single parent must
    // leave exactly this number.
    const size_t nBefore = m_pBoard->GetObjects().size();
    EXPECT_TRUE(ThrowsException([&] { (void)Build(CPgDepend2PtLineIF::kTypeId, {pA}); }));
    EXPECT_EQ(m_pBoard->GetObjects().size(), nBefore) << "no element was made";

    CPgBase* pSegment = Segment(pA, pB);
    ASSERT_NE(pSegment, nullptr);
    EXPECT_EQ(RecordSize(Line(pSegment)), 264u);
    EXPECT_TRUE(Line(pSegment)->DependsOn(pA->GetObjectId()));
    CString strName;
    Line(pSegment)->GetDisplayName(strName);
    EXPECT_EQ(strName, CString(u"两点之间的连线"));

    // The two parents are written as ids and looked up again on the same document, so the loaded
    // segment must point to the very same elements and not to copies.
    CMemFile file;
    CEasyFile stream(&file);
    ASSERT_TRUE(Line(pSegment)->SaveToStream(&stream));
    file.SeekToBegin();
    CPgBase* pLoaded = CreatePgObject(CPgDepend2PtLineIF::kTypeId, 0, &m_doc.Doc(), m_pBoard);
    ASSERT_TRUE(Line(pLoaded)->LoadFromStream(&stream));
    EXPECT_EQ(Line(pLoaded)->GetStartPoint(), pA);
    EXPECT_EQ(Line(pLoaded)->GetEndPoint(), pB);

    // Cut inside the ids, the record fails with the program's error.
    CMemFile cut;
    CEasyFile cutStream(&cut);
    // The two ids close the record, so leaving off the last two bytes cuts the id of the end point
    // in half.
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()) - 2);
    // Saving and loading have moved the position, so it goes back to the start before the bytes
    // are copied.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    cut.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    cut.SeekToBegin();
    EXPECT_TRUE(ThrowsException([&] { (void)Line(pLoaded)->LoadFromStream(&cutStream); }));
    DestroyDrawableObject(pLoaded);

    // Damaged ids that name the segment itself make a circle of parents: asking ends.
    CMemFile looped;
    CEasyFile loopedStream(&looped);
    // The qualified call writes the base part without the two ids that the segment's own save
    // adds, so that the ids written next take their place.
    ASSERT_TRUE(Line(pSegment)->CPgLineIFBase::SaveToStream(&loopedStream));
    loopedStream.WriteLong(pSegment->GetObjectId());
    loopedStream.WriteLong(pSegment->GetObjectId());
    looped.SeekToBegin();
    ASSERT_TRUE(Line(pSegment)->LoadFromStream(&loopedStream));
    // The segment is now its own start and end. DependsOn() follows parents upwards and would run
    // forever here if it did not stop at the loop; it answers FALSE because A is no longer among
    // them.
    EXPECT_EQ(Line(pSegment)->GetStartPoint(), pSegment);
    EXPECT_FALSE(Line(pSegment)->DependsOn(pA->GetObjectId()));
}

TEST_F(PgLine, AFreeLineOnlyClickedBecomesAHorizontalDefaultAndOwnsItsEnds)
{
    CPgBase* pLine = Build(CPgLineIF::kTypeId, {});
    ASSERT_NE(pLine, nullptr);
    auto* pImpl = ImplOf<CPgLineIF>(pLine);
    pImpl->OnCreateStart(1000, 2000, 0);
    // The pointer moved by only (30, -20), which counts as a click. The line keeps the start's x,
    // takes the y of the release for both ends and gets a default length of 806.
    pImpl->OnCreateDrag(1030, 1980, 0);
    pImpl->OnCreateEnd(1030, 1980, 0);
    ExpectAt(pImpl->Point1(), 1000, 1980);
    ExpectAt(pImpl->Point2(), 1806, 1980);
    // Unlike a segment's points, the ends of a free line are its own parts, which is why they are
    // saved within its record and can be dragged through it.
    EXPECT_EQ(pImpl->GetStartPoint()->GetOwner(), pLine);
    EXPECT_EQ(RecordSize(pImpl), 504u);

    // Arrow heads are five times the line width, never below 4 mm.
    pImpl->SetStyleItem(2, reinterpret_cast<const void*>(static_cast<UINT_PTR>(120)));
    EXPECT_EQ(pImpl->StartArrow().nLength, 600);
    pImpl->SetStyleItem(2, reinterpret_cast<const void*>(static_cast<UINT_PTR>(50)));
    EXPECT_EQ(pImpl->EndArrow().nLength, 400);

    // Dragging the end point reshapes the line through its hit code.
    PgDragRecord record;
    record.ptStart = record.ptPrevious = pImpl->Point2();
    CPgBase* pEnd = pImpl->GetEndPoint();
    // The press goes to the owned end point, which passes it to its line. The hit code the line
    // then holds tells the following steps which end to move, so BeginMove() must come first.
    pEnd->GetImpl()->BeginMove(&record);
    EXPECT_EQ(pImpl->GetHitCode(), kPgLineHitEnd);
    record.ptCurrent = POINT{1806, 2500};
    // The step is relative: 1980 + 520 = 2500, and the start must not move with it.
    record.szStep = record.szTotal = SIZE{0, 520};
    pEnd->GetImpl()->MoveStep(&record);
    pEnd->GetImpl()->EndMove(&record);
    ExpectAt(pImpl->Point2(), 1806, 2500);
    ExpectAt(pImpl->Point1(), 1000, 1980);

    // A general equation with B = 0 along x has no finite points: the line keeps its place.
    PgLineEquation equation;
    equation.nForm = 2;
    equation.a = 1.0;
    equation.b = 0.0;
    equation.dFrom = 0.0;
    equation.dTo = 1.0;
    pImpl->SetLineEquation(equation);
    ExpectAt(pImpl->Point2(), 1806, 2500);

    // The length page sets the length along the line from its start; a line of no length keeps
    // its ends.
    pImpl->SetLengthHiMetric(LengthToHiMetric(806) * 2);
    EXPECT_NEAR(std::hypot(pImpl->Point2().x - 1000.0, pImpl->Point2().y - 1980.0), 2 * 806, 2);
    CPgBase* pDot = Build(CPgLineIF::kTypeId, {});
    auto* pDotImpl = ImplOf<CPgLineIF>(pDot);
    // Only the start is given, so both ends lie on (500, 500) and there is no direction in which a
    // length could be laid off.
    pDotImpl->OnCreateStart(500, 500, 0);
    pDotImpl->SetLengthHiMetric(1000);
    ExpectAt(pDotImpl->Point2(), 500, 500);
}

TEST_F(PgLine, ShiftKeepsADrawnLineOrRayLevelOrUpright)
{
    CPgBase* pLine = Build(CPgLineIF::kTypeId, {});
    ASSERT_NE(pLine, nullptr);
    auto* pImpl = ImplOf<CPgLineIF>(pLine);
    LumoraSetKeyState(VK_SHIFT, TRUE, FALSE);
    pImpl->OnCreateStart(1000, 2000, 0);
    // The larger of the two distances decides: 2000 across against 600 down keeps the line level
    // at y = 2000. On release it is 500 across against 2000 down, so the line turns upright at x =
    // 1000.
    pImpl->OnCreateDrag(3000, 2600, 0);
    ExpectAt(pImpl->Point2(), 3000, 2000);
    pImpl->OnCreateEnd(1500, 4000, 0);
    ExpectAt(pImpl->Point2(), 1000, 4000);

    CPgBase* pRay = Build(CPgDepend1PtLineIF::kTypeId, {AddPoint(POINT{0, 0})});
    ASSERT_NE(pRay, nullptr);
    auto* pRayImpl = ImplOf<CPgDepend1PtLineIF>(pRay);
    pRayImpl->OnCreateStart(0, 0, 0);
    pRayImpl->OnCreateDrag(-900, 300, 0);
    ExpectAt(pRayImpl->Point2(), -900, 0);
    // The key is read at each call and not just at the start, so the same point that was levelled
    // a moment ago is now taken as it is.
    LumoraSetKeyState(VK_SHIFT, FALSE, FALSE);
    pRayImpl->OnCreateEnd(-900, 300, 0);
    ExpectAt(pRayImpl->Point2(), -900, 300);
}

TEST_F(PgLine, AScaledFreeLineTakesBothEndsAlongAndASourceWithoutWidthLeavesIt)
{
    CPgBase* pLine = Build(CPgLineIF::kTypeId, {});
    ASSERT_NE(pLine, nullptr);
    auto* pImpl = ImplOf<CPgLineIF>(pLine);
    pImpl->OnCreateStart(1000, 1000, 0);
    pImpl->OnCreateEnd(3001, 2000, 0);
    pImpl->BeginScale();
    // The source rectangle is 0 wide, so a factor along x would divide by zero; neither end
    // changes, not even along y.
    pImpl->ScaleByRects(RECT{1000, 1000, 1000, 3000}, RECT{0, 0, 4000, 4000});
    ExpectAt(pImpl->Point1(), 1000, 1000);
    ExpectAt(pImpl->Point2(), 3001, 2000);
    // The source is 4000 by 2000 and the target 2000 by 1000, so both factors are 0.5. For the
    // second end (3001 - 1000) * 0.5 = 1000.5, which rounds to 1001.
    pImpl->ScaleByRects(RECT{1000, 1000, 5000, 3000}, RECT{0, 0, 2000, 1000});
    ExpectAt(pImpl->Point1(), 0, 0);
    ExpectAt(pImpl->Point2(), 1001, 500);
}

TEST_F(PgLine, TheEquationOfAVerticalOrHorizontalLineTakesTheGeneralForm)
{
    CPgBase* pA = AddPoint(POINT{4000, 1000});
    CPgBase* pB = AddPoint(POINT{4000, 3000});
    CPgBase* pC = AddPoint(POINT{6000, 3000});
    PgLineEquation equation;
    // The form is both a wish and an answer: form 0 is asked for, but a vertical line cannot give
    // y from x, so form 2 comes back.
    equation.nForm = 0;
    Line(Segment(pA, pB))->GetLineEquation(&equation);
    double xy[2];
    // The equation is in axis coordinates, not document ones, so the expected constant is read
    // from the point in the same units.
    Point(pB)->GetAxisCoords(xy);
    EXPECT_EQ(equation.nForm, 2);
    EXPECT_DOUBLE_EQ(equation.a, 1.0);
    EXPECT_DOUBLE_EQ(equation.b, 0.0);
    // With a = 1 and b = 0 the equation reads x + c = 0, hence c is the negated x of the line.
    EXPECT_DOUBLE_EQ(equation.c, -xy[0]);
    EXPECT_EQ(equation.nSteep, 1);

    equation.nForm = 2;
    Line(Segment(pB, pC))->GetLineEquation(&equation);
    Point(pC)->GetAxisCoords(xy);
    EXPECT_DOUBLE_EQ(equation.a, 0.0);
    EXPECT_DOUBLE_EQ(equation.b, -1.0);
    // With a = 0 and b = -1 the equation reads -y + c = 0, hence c is the y of the line itself.
    EXPECT_DOUBLE_EQ(equation.c, xy[1]);
    EXPECT_EQ(equation.nSteep, 0);
}

TEST_F(PgLine, AnExtensionStartsAtTheSourcesEndSlidesOnItsCarrierAndIsPushedOut)
{
    CPgBase* pS = AddPoint(POINT{0, 0});
    CPgBase* pE = AddPoint(POINT{1000, 1000});
    CPgBase* pSource = Segment(pS, pE);
    CPgBase* pStretch = Build(CPgLineStretchIF::kTypeId, {pSource});
    ASSERT_NE(pStretch, nullptr);
    auto* pImpl = ImplOf<CPgLineStretchIF>(pStretch);
    ExpectAt(pImpl->Point1(), 1000, 1000);
    // A new extension reaches 0.3 of its source beyond the end: 1000 + 0.3 * 1000 = 1300.
    ExpectAt(pImpl->Point2(), 1300, 1300);
    EXPECT_EQ(pImpl->GetLineStyle()->byDashType, 7);

    EXPECT_EQ(pImpl->HitTest(POINT{1300, 1300}, 0, 0), kPgHitHandle);
    PgDragRecord record;
    record.ptCurrent = POINT{520, 500};
    pImpl->BeginReshape(&record);
    // During the drag the end may lie anywhere on the carrier, even inside the source. It comes to
    // (500, 500), the carrier's point at the pointer's y; a perpendicular projection would give
    // (510, 510).
    pImpl->ReshapeStep(&record);
    ExpectAt(pImpl->Point2(), 500, 500);
    // An extension may not end inside its source, so the release pushes it out to 0.1 beyond the
    // source's end, at 1000 + 100 = 1100.
    pImpl->EndReshape(&record);
    ExpectAt(pImpl->Point2(), 1100, 1100);

    // The untouched end keeps its ratio when the source moves.
    Point(pE)->SetPos(2000, 2000);
    // SetPos() changes the point alone. The dependents are collected first and then recomputed,
    // which brings the extension to 1.1 * 2000 = 2200.
    m_pBoard->CollectDependents(pE);
    m_pBoard->RecomputeDependents();
    ExpectAt(pImpl->Point2(), 2200, 2200);

    // Side 1 leaves before the source's start: -0.3 of (0, 100) is -30, taken as -29.
    CPgBase* pF = AddPoint(POINT{0, 0});
    CPgBase* pG = AddPoint(POINT{100, 0});
    PgCreateParams params;
    params.nSecond = 1;
    CPgBase* pBefore = Build(CPgLineStretchIF::kTypeId, {Segment(pF, pG)}, params);
    ExpectAt(Line(pBefore)->Point2(), -29, 0);
}

TEST_F(PgLine, APointOnALineSlidesAlongItAndARayDragsOnlyItsOwnEnd)
{
    CPgBase* pA = AddPoint(POINT{0, 0});
    CPgBase* pB = AddPoint(POINT{0, 800});
    CPgBase* pAB = Segment(pA, pB);
    PgCreateParams params;
    params.nOption = 0;
    // The click lies 30 beside the line. The point is put on the line at y = 400, which is 400 /
    // 800 = 0.5 of its length.
    params.ptClick = POINT{30, 400};
    CPgBase* pOn = Build(CPgPtOnLineIF::kTypeId, {pAB}, params);
    ASSERT_NE(pOn, nullptr);
    auto* pImpl = ImplOf<CPgPtOnLineIF>(pOn);
    ExpectAt(pImpl->Pos(), 0, 400);
    EXPECT_DOUBLE_EQ(pImpl->GetRatio(), 0.5);
    PgDragRecord record;
    record.ptCurrent = POINT{40, 1000};
    pImpl->ReshapeStep(&record);
    ExpectAt(pImpl->Pos(), 0, 1000);
    // The ratio is not held between 0 and 1: 1000 / 800 = 1.25 puts the point beyond B. It is the
    // ratio that is kept, so with B at 1600 the point goes to 1.25 * 1600 = 2000.
    EXPECT_DOUBLE_EQ(pImpl->GetRatio(), 1.25);
    Point(pB)->SetPos(0, 1600);
    pImpl->Recompute();
    ExpectAt(pImpl->Pos(), 0, 2000);

    CPgBase* pRay = Build(CPgDepend1PtLineIF::kTypeId, {pA});
    ASSERT_NE(pRay, nullptr);
    auto* pRayImpl = ImplOf<CPgDepend1PtLineIF>(pRay);
    pRayImpl->OnCreateStart(500, 500, 0);
    pRayImpl->OnCreateEnd(500, 500, 0);
    // A click gives no default length.
    ExpectAt(pRayImpl->Point2(), 500, 500);
    EXPECT_EQ(pRayImpl->HitTest(POINT{500, 500}, 0, 0), kPgHitHandle);
    // The ray moves its end by the step, giving (500 + 100, 500 - 50), and takes no notice of the
    // current point left in the record by the drag above.
    record.szStep = SIZE{100, -50};
    pRayImpl->ReshapeStep(&record);
    ExpectAt(pRayImpl->Point2(), 600, 450);
    ExpectAt(pRayImpl->Point1(), 0, 0);
    pRayImpl->MoveStep(&record);
    // A group move leaves the start to its own element.
    ExpectAt(pRayImpl->Point1(), 0, 0);
}

TEST_F(PgLine, ParallelLinesPutTheirIntersectionOnTheFirstStartAndTheDivisionRounds)
{
    CPgBase* pA = AddPoint(POINT{0, 0});
    CPgBase* pB = AddPoint(POINT{1000, 0});
    CPgBase* pC = AddPoint(POINT{0, 500});
    CPgBase* pD = AddPoint(POINT{1000, 500});
    // The order of the parents matters: CD comes first, so its start (0, 500) is the place taken
    // when the lines have no intersection.
    CPgBase* pCross = Build(CPgPtLineCrossIF::kTypeId, {Segment(pC, pD), Segment(pA, pB)});
    ExpectAt(PosOf(pCross), 0, 500);
    // Moved to cross outside both segments, the lines' intersection lies beyond them.
    Point(pD)->SetPos(1000, 400);
    pCross->GetImpl()->Recompute();
    ExpectAt(PosOf(pCross), 5000, 0);

    CPgBase* pE = AddPoint(POINT{3, 0});
    // Halfway between 0 and 3 is 1.5, which rounds up to 2.
    ExpectAt(PosOf(Midpoint({pA, pE})), 2, 0);
}

TEST_F(PgLine, APastedCopyKeepsItsSegmentsAndIntersectionOnThePastedPoints)
{
    CPgBase* pA = AddPoint(POINT{0, 0});
    CPgBase* pB = AddPoint(POINT{1000, 1000});
    CPgBase* pC = AddPoint(POINT{0, 1000});
    CPgBase* pD = AddPoint(POINT{1000, 0});
    Build(CPgPtLineCrossIF::kTypeId, {Segment(pA, pB), Segment(pC, pD)});
    CMemFile file;
    CEasyFile out(&file);
    m_pBoard->SaveForCopy(&out);
    file.SeekToBegin();
    CEasyFile in(&file);
    CPgCollect* pPasted = m_doc.NewBoard(RECT{0, 0, 10000, 8000});
    ASSERT_TRUE(pPasted->LoadForPaste(&in));
    const std::vector<CPgBase*>& pasted = pPasted->GetObjects();
    // The order of the elements is kept: the four points have the places 0 to 3, the two segments
    // 4 and 5, and the intersection 6.
    ASSERT_EQ(pasted.size(), 7u);
    ExpectAt(PosOf(pasted[6]), 500, 500);
    // The pasted intersection hangs on the pasted segments: moving a pasted end moves it, and
    // the original stays.
    Point(pasted[1])->SetPos(1000, 3000);
    // The segments come before the intersection in the list, so going upwards recomputes each
    // parent before the point that needs it.
    for (size_t i = 4; i < pasted.size(); ++i)
        pasted[i]->GetImpl()->Recompute();
    ExpectAt(PosOf(pasted[6]), 250, 750);
    ExpectAt(PosOf(m_pBoard->GetObjects()[6]), 500, 500);
    DestroyDrawableObject(pPasted);
}

// The command for where a selected line meets a selected circle builds both points in one
// undo step with variant -1, and only the first or only the second with variant 0 or 1.
TEST_F(PgLine, TheLineAndCircleCommandBuildsBothPointsOrTheOneAsked)
{
    CUndoRedo* pJournal = PutBoardOnFirstSlide();
    ASSERT_NE(pJournal, nullptr);
    (void)Segment(AddPoint(POINT{-1000, 300}), AddPoint(POINT{1000, 300}));
    (void)Circle(POINT{0, 0}, 500);
    const size_t nBefore = m_pBoard->GetObjects().size();
    // An undo may read the elements anew: they are found by their place each time.
    const size_t nLine = 2;
    const size_t nCircle = nBefore - 1;
    const struct {
        int nVariant;
        // At y = 300 a circle of radius 500 is met at x = 400 and x = -400, the latter stored as
        // -399. For variant -1 the list also fixes the order in which the two points are appended.
        std::vector<int> arrX;
    } cases[] = {{-1, {400, -399}}, {0, {400}}, {1, {-399}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nVariant);
        m_pBoard->ClearSelection();
        m_pBoard->AddToSelection(m_pBoard->GetObjects()[nLine]);
        m_pBoard->AddToSelection(m_pBoard->GetObjects()[nCircle]);
        // The test opens the undo record itself before it runs the command, so whatever the
        // command builds belongs to this one record.
        pJournal->BeginRecord(kUndoKindBoardChanged);
        pJournal->GetCurrentFile()->WriteLong(m_pBoard->GetPageIndex());
        PgCreateParams params;
        params.wImplClass = CPgPtLineCircleCrossIF::kTypeId;
        // The result is 1 for each variant, also when two points are built, so the points are
        // counted on the board instead.
        ASSERT_EQ(m_pBoard->CreateFromSelection(&params, c.nVariant), 1);
        const std::vector<CPgBase*>& objects = m_pBoard->GetObjects();
        ASSERT_EQ(objects.size(), nBefore + c.arrX.size());
        for (size_t i = 0; i < c.arrX.size(); ++i)
            ExpectAt(PosOf(objects[nBefore + i]), c.arrX[i], 300);
        pJournal->Undo();
        EXPECT_EQ(m_pBoard->GetObjects().size(), nBefore) << "one undo takes them all";
    }
}

TEST_F(PgLine, ALineMeetsACircleAtTheChosenPointAndCirclesThatMissWaitOnACentre)
{
    CPgBase* pA = AddPoint(POINT{-1000, 300});
    CPgBase* pB = AddPoint(POINT{1000, 300});
    CPgBase* pLine = Segment(pA, pB);
    CPgBase* pCircle = Circle(POINT{0, 0}, 500);
    PgCreateParams choice;
    choice.nSecond = 0;
    CPgBase* pFirst = Build(CPgPtLineCircleCrossIF::kTypeId, {pLine, pCircle}, choice);
    choice.nSecond = 1;
    // The parents are given in the other order here, and the line and the circle must still be
    // told apart.
    CPgBase* pSecond = Build(CPgPtLineCircleCrossIF::kTypeId, {pCircle, pLine}, choice);
    // Positions take + 0.5 truncated toward zero: -400 becomes -399.
    ExpectAt(PosOf(pFirst), 400, 300);
    ExpectAt(PosOf(pSecond), -399, 300);
    // The flag stays clear for a line with a circle, although the circle is the second parent
    // here.
    EXPECT_EQ(ImplOf<CPgPtLineCircleCrossIF>(pFirst)->GetChoice() & kPgCrossSecondIsCircle, 0);

    // Two circles that do not meet: choice 0 waits on the second parent's centre.
    CPgBase* pFar = Circle(POINT{5000, 0}, 100);
    choice.nSecond = 0;
    CPgBase* pApart = Build(CPgPtLineCircleCrossIF::kTypeId, {pCircle, pFar}, choice);
    ExpectAt(PosOf(pApart), 5000, 0);

    // A point on the circle keeps its angle; driven by 90 degrees it stands straight above.
    PgCreateParams onCircle;
    onCircle.nOption = 0;
    // The click lies outside the circle and is drawn in along its radius to (500, 0). The drag to
    // (0, 2000) ends at (0, 500) in the same way.
    onCircle.ptClick = POINT{1000, 0};
    CPgBase* pOn = Build(CPgPtOnCircleIF::kTypeId, {pCircle}, onCircle);
    ExpectAt(PosOf(pOn), 500, 0);
    PgDragRecord record;
    record.ptCurrent = POINT{0, 2000};
    pOn->GetImpl()->ReshapeStep(&record);
    ExpectAt(PosOf(pOn), 0, 500);
    CPgVarVal angle(90.0);
    PgCreateParams driven;
    driven.nOption = 0;
    driven.pVarValue = &angle;
    CPgBase* pDriven = Build(CPgPtOnCircleDependVarIF::kTypeId, {pCircle}, driven);
    // The y axis points down, so straight above the centre is y = -500, stored as -499.
    ExpectAt(PosOf(pDriven), 0, -499);
    // Following an angle variable it takes the variable's radians, whatever its own unit says.
    m_registry.RegisterObject(RUNTIME_CLASS(CPgVarIF), CPgVarIF::kTypeId);
    PgCreateParams variable;
    // The value is given in radians, a quarter turn, whereas the plain number 90.0 above was taken
    // as degrees.
    variable.dValue = std::numbers::pi / 2;
    CPgBase* pRightAngle = Build(CPgVarIF::kTypeId, {}, variable);
    ASSERT_NE(pRightAngle, nullptr);
    PgVarOf(pRightAngle)->SetKind(kPgVarAngle);
    // The build parameters hold a pointer to this object, so after this call the same parameters
    // build a point that follows the variable.
    angle.Set(pRightAngle, 0.0);
    CPgBase* pFollowing = Build(CPgPtOnCircleDependVarIF::kTypeId, {pCircle}, driven);
    ExpectAt(PosOf(pFollowing), 0, -499);
}

TEST_F(PgLine, AConnectionPointKeepsItsPlaceOnItsTargetAndARatioFollowsItsVariable)
{
    // A circle's bounding rectangle is its square grown by 1: (0, 0, 800, 800), and the hit
    // rectangle (-100, -100, 900, 900) that rectangle grown by 100.
    CPgBase* pTarget = Circle(POINT{400, 400}, 399);
    PgCreateParams params;
    params.ptClick = POINT{150, 150};
    CPgBase* pConnect = Build(CPgConnectPtOnPgIF::kTypeId, {pTarget}, params);
    ASSERT_NE(pConnect, nullptr);
    auto* pImpl = ImplOf<CPgConnectPtOnPgIF>(pConnect);
    // The ratio is measured on the hit rectangle, which is 1000 wide and starts at -100: (150 +
    // 100) / 1000 = 0.25.
    EXPECT_DOUBLE_EQ(pImpl->GetRatioX(), 0.25);
    // The hit rectangle becomes (-100, -100, 1900, 1900), so the point goes to -100 + 0.25 * 2000
    // = 400.
    SetCircle(pTarget, POINT{900, 900}, 899);
    pImpl->Recompute();
    ExpectAt(pImpl->Pos(), 400, 400);

    CPgBase* pA = AddPoint(POINT{0, 0});
    CPgBase* pB = AddPoint(POINT{1000, 0});
    CPgVarVal ratio(0.75);
    PgCreateParams byRatio;
    byRatio.nOption = 1;
    byRatio.pVarValue = &ratio;
    // Two points serve as parents here in place of a segment, and 0.75 of the way from 0 to 1000
    // is 750.
    CPgBase* pOn = Build(CPgPtOnLineDependVarIF::kTypeId, {pA, pB}, byRatio);
    ExpectAt(PosOf(pOn), 750, 0);
    // The record is the sum of its layers, with the driving value added to what a plain point on a
    // line saves.
    EXPECT_EQ(RecordSize(pOn->GetImpl()), kPgBaseRecordSize + kPgPointRecordSize + kPgPtOnLineRecordSize + kPgVarValRecordSize);
}

TEST_F(PgLine, TurnedAndReflectedLinesFollowTheirSourceAndAreNeverDragged)
{
    CPgBase* pA = AddPoint(POINT{6000, 4000});
    CPgBase* pB = AddPoint(POINT{7000, 4000});
    CPgBase* pCentre = AddPoint(POINT{5000, 4000});
    CPgBase* pSource = Segment(pA, pB);
    CPgVarVal angle(90.0);
    PgCreateParams turn;
    turn.pVarValue = &angle;
    turn.byMode = 0;
    CPgBase* pTurned = Build(CPgLineRotateBySelPtIF::kTypeId, {pSource, pCentre}, turn);
    ASSERT_NE(pTurned, nullptr);
    // A positive angle turns counterclockwise on the page, whose y axis points down.
    ExpectAt(Line(pTurned)->Point1(), 5000, 3000);
    ExpectAt(Line(pTurned)->Point2(), 5000, 2000);
    EXPECT_EQ(Line(pTurned)->HitTest(POINT{5000, 2500}, 0, 0), -1);
    // The turned line has the segment as its parent and not A, so this only holds if the question
    // is passed on up the chain.
    EXPECT_TRUE(Line(pTurned)->DependsOn(pA->GetObjectId()));

    PgCreateParams reflect;
    reflect.nOption = 0;
    // The second parent is a point, so each end goes to the opposite side of it: 2 * 5000 - 6000 =
    // 4000 and 2 * 5000 - 7000 = 3000.
    CPgBase* pReflected = Build(CPgLineMirrorIF::kTypeId, {pSource, pCentre}, reflect);
    ASSERT_NE(pReflected, nullptr);
    ExpectAt(Line(pReflected)->Point1(), 4000, 4000);
    ExpectAt(Line(pReflected)->Point2(), 3000, 4000);
    Point(pB)->SetPos(7000, 5000);
    m_pBoard->CollectDependents(pB);
    m_pBoard->RecomputeDependents();
    ExpectAt(Line(pReflected)->Point2(), 3000, 3000);
    // B now lies at (2000, 1000) from the centre. A quarter turn counterclockwise makes this
    // (1000, -2000), hence (6000, 2000).
    ExpectAt(Line(pTurned)->Point2(), 6000, 2000);
    EXPECT_TRUE(ThrowsException([&] { (void)Build(CPgLineMirrorIF::kTypeId, {pSource}, reflect); }));
}

TEST_F(PgLine, AnOldGraphsLineIsMadeFromItsEquationRecord)
{
    // Form 3 through (1, 1) and (3, 2), its int32 fields padded to 8 bytes as they lay.
    std::vector<BYTE> body;
    const auto Append = [&body](const void* p, size_t n) {
        body.insert(body.end(), static_cast<const BYTE*>(p), static_cast<const BYTE*>(p) + n);
    };
    // The second number only fills the gap before the doubles, which start on a multiple of 8.
    const LONG fields[] = {3, 0};
    Append(fields, sizeof(fields));
    for (double d : {1.0, 1.0, 3.0, 2.0})
        Append(&d, sizeof(d));
    const LONG steep[] = {0, 0};
    Append(steep, sizeof(steep));
    // The last two doubles are the range along x; its upper end, 3.0, is where the line's end
    // point is expected below.
    for (double d : {1.0, 3.0})
        Append(&d, sizeof(d));
    // 8 bytes for the form, 32 for the two points, 8 for the steep flag and 16 for the range make
    // 64; another size would shift the fields for the reader.
    ASSERT_EQ(body.size(), 64u);
    CLegacyGraphWriter writer(m_pBoard);
    writer.Record(28100, 81, body);
    const std::vector<BYTE> bytes = writer.Bytes();
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CEasyFile stream(&file);
    CPgCollect* pBoard = m_doc.NewBoard(RECT{0, 0, 10000, 8000});
    ASSERT_TRUE(pBoard->LoadLegacyGraph(&stream));
    ASSERT_EQ(pBoard->GetObjects().size(), 1u);
    auto* pLine = ImplOf<CPgLineIF>(pBoard->GetObjects()[0]);
    ASSERT_NE(pLine, nullptr);
    double xy[2];
    pLine->GetEndAxisCoords(xy);
    // The ends are stored as whole document coordinates, so reading them back in axis units cannot
    // be exact.
    EXPECT_NEAR(xy[0], 3.0, 0.01);
    EXPECT_NEAR(xy[1], 2.0, 0.01);
    DestroyDrawableObject(pBoard);
}

// Copy records that once broke the reader: an extension dropped while its own end point is
// highlighted, a line dropped after its parent, and an extension whose end point stands on a
// dropped ray. The lists keep no dropped element, so the board reads and saves no freed one.
TEST_F(PgLine, ADroppedLineTakesItsOwnEndPointOutOfTheLists)
{
    // The records are found from the place of this source file, so the working directory does not
    // matter.
    const std::filesystem::path folder = std::filesystem::path(__FILE__).parent_path() / "../../../tests/data/board";
    for (const char* pszName :
         {"owned-end-point-in-highlights.bin", "dropped-line-with-freed-parent.bin", "extension-end-on-dropped-ray.bin"}) {
        SCOPED_TRACE(pszName);
        std::ifstream in(folder / pszName, std::ios::binary);
        ASSERT_TRUE(in.good());
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The loader gets the bytes after the first one, so a file must hold at least two.
        ASSERT_GT(bytes.size(), 1u);
        CPgCollect* pBoard = m_doc.NewBoard(RECT{0, 0, 10000, 8000});
        CMemFile memory;
        memory.Write(bytes.data() + 1, static_cast<UINT>(bytes.size() - 1));
        memory.SeekToBegin();
        CEasyFile file;
        file.Attach(&memory);
        try {
            (void)pBoard->LoadForPaste(&file);
        } catch (CException* e) {
            // Whether the load succeeds, refuses or throws is left open; the lists must be in
            // order in each case. An exception caught by pointer has to be deleted by its catcher.
            e->Delete();
        }
        // An end point owned by a line is alive without standing in the board's own list, so
        // sub-objects are added too. The loop runs over the board's list and not over this copy,
        // which grows meanwhile.
        std::vector<CPgBase*> arrLive = pBoard->GetObjects();
        for (CPgBase* pElement : pBoard->GetObjects())
            pElement->GetImpl()->CollectSubObjects(&arrLive);
        for (const std::vector<CPgBase*>* pList : {&pBoard->GetHighlights(), &pBoard->GetDrawOrder(), &pBoard->GetSelection()}) {
            // The search compares addresses alone and does not look into the elements, so a
            // pointer to a freed one is reported without being read.
            for (CPgBase* pHandle : *pList)
                EXPECT_NE(std::find(arrLive.begin(), arrLive.end(), pHandle), arrLive.end()) << "a list keeps a dropped element";
        }
        // The stream lets go of the memory file before the board is destroyed and both go out of
        // scope.
        file.Detach();
        DestroyDrawableObject(pBoard);
    }
}

} // namespace pglinetest
