/*
 * Builds a geometry board of construction marks, curves and freehand strokes and places it on a
 * slide. The triangle comes first, because the angle arc and the altitude take its vertices and an
 * edge as parents; the arrow stands on a point of its own. One helper creates each of these
 * elements and lists it on the board. They are then shaped by direct setters, by a simulated drag
 * of a handle or by simulated mouse calls of the creation tool. The first failure ends the chain,
 * and the partly filled board is destroyed.
 */
#include "samples/SampleDeckStrokes.h"

#include <iterator>

#include "Pg/shapes/PgAngleFlagIF.h"
#include "Pg/shapes/PgArrowIF.h"
#include "Pg/board/PgBase.h"
#include "Pg/shapes/PgBezier4PtsArrowIF.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/shapes/PgHandDrawIF.h"
#include "Pg/shapes/PgHeightLineFootIF.h"
#include "Pg/board/PgPerpendicularLines.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/shapes/PgTriangleIF.h"
#include "graphics/FillStyle.h"
#include "platform/ui/WinMessages.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "platform/base/Array.h"
#include "samples/SampleDeckGeometry.h"
#include "samples/SampleStrokeScript.h"
#include "slides/RichTextObj.h"

namespace sample_strokes {

constexpr DWORD kEdgeWidth = 35;   // 1/100 mm
constexpr COLORREF kArcFill = RGB(255, 214, 120);
constexpr COLORREF kAltitudeColour = RGB(0, 128, 0);
constexpr COLORREF kArrowColour = RGB(200, 0, 0);
constexpr COLORREF kCurveColour = RGB(0, 64, 200);
constexpr COLORREF kArrowedColour = RGB(128, 0, 160);
constexpr COLORREF kFreehandColour = RGB(0, 140, 140);
constexpr COLORREF kFreehandFill = RGB(200, 240, 240);
constexpr DWORD kCurveWidth = 50;   // 1/100 mm
// The arc's radius and the foot square's side, dragged out from their defaults.
constexpr int kArcRadius = 450;
constexpr int kFootSide = 200;
// The arrow's knob dragged down and left of its tip: the arrow points up and right.
constexpr SIZE kArrowKnob = {-300, 300};
constexpr LONG kArrowLength = 600;   // 1/100 mm
// The handles each anchor of the Bezier curve is dragged out to.
constexpr SIZE kAnchorPull = {350, -250};

// The triangle ABC drawn out and then given its vertices.
CPgBase* AddTriangle(CQLDoc& doc, CPgCollect* pBoard)
{
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgTriangleIF::kTypeId);
    CPgBase* pHandle = AddStrokesSlideElement(doc, pBoard, params, {});
    auto* pTriangle = dynamic_cast<CPgTriangleIF*>(PgImplOf(pHandle));
    if (pTriangle == nullptr)
        return nullptr;
    for (int i = 0; i < 3; ++i)
        pTriangle->SetVertexPos(i, kSampleStrokesTriangle[i]);
    LineAttr line = *pTriangle->GetLineStyle();
    line.nWidth = kEdgeWidth;
    pTriangle->SetStyles(&line, pTriangle->GetFillStyle());
    // The new vertices and the new edge width both change the area the triangle covers, so its
    // bounds and reference point are renewed after them.
    pTriangle->RecomputeBoundRect();
    pTriangle->ResetRefPoint();
    return pHandle;
}

// One reshape step of the element from the point to the point, as a drag of its handle gives.
void DragHandle(CPgInterface* pImpl, POINT ptFrom, POINT ptTo)
{
    // The whole drag is a single step, so start and previous point are the same and step and total
    // are equal: from (100, 100) to (450, 80) both are (350, -20).
    PgDragRecord record;
    record.ptStart = record.ptPrevious = ptFrom;
    record.ptCurrent = ptTo;
    record.szStep = record.szTotal = SIZE{ptTo.x - ptFrom.x, ptTo.y - ptFrom.y};
    // No hit test is made here; the record carries the hit code the element holds at this moment.
    record.nHitCode = pImpl->GetHitCode();
    // The three calls share one record and keep the order of a real drag: begin, step, end.
    pImpl->BeginReshape(&record);
    pImpl->ReshapeStep(&record);
    pImpl->EndReshape(&record);
}

// Starts from a copy of the present line and passes the present fill back, so nothing but colour
// and width changes.
void SetLine(CPgInterface* pImpl, COLORREF cr, DWORD nWidth)
{
    LineAttr line = *pImpl->GetLineStyle();
    line.crColor = cr;
    line.nWidth = nWidth;
    pImpl->SetStyles(&line, pImpl->GetFillStyle());
}

// The filled arc at A between AB and AC, widened by a drag of its arc.
BOOL AddAngleArc(CQLDoc& doc, CPgCollect* pBoard, CPgTriangleIF* pTriangle)
{
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgAngleFlagIF::kTypeId);
    // Vertex 0 is A, the corner of the angle; the other two give the directions of its arms.
    CPgBase* pArc = AddStrokesSlideElement(doc, pBoard, params, {pTriangle->GetVertex(0), pTriangle->GetVertex(1),
                                                                 pTriangle->GetVertex(2)});
    auto* pMark = dynamic_cast<CPgAngleFlagIF*>(PgImplOf(pArc));
    if (pMark == nullptr)
        return FALSE;
    const POINT a = kSampleStrokesTriangle[0];
    // Both points lie level with A, so the drag changes nothing but the distance from it, from the
    // default radius to 450.
    DragHandle(pMark, POINT{a.x + kPgAngleFlagRadius, a.y}, POINT{a.x + kArcRadius, a.y});
    const SFillStyle fill(kFillSolid, kArcFill, 0, -1);
    pMark->SetStyles(pMark->GetLineStyle(), &fill);
    return TRUE;
}

// The altitude from C onto AB and the square at its foot, dragged out to a larger side.
BOOL AddAltitude(CQLDoc& doc, CPgCollect* pBoard, CPgTriangleIF* pTriangle)
{
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgPtLineHeightIF::kTypeId);
    params.nOption = 0;
    // Vertex 2 is C and edge 2 is AB, the side facing it.
    CPgBase* pAltitude = AddStrokesSlideElement(doc, pBoard, params, {pTriangle->GetVertex(2), pTriangle->GetEdge(2)});
    if (pAltitude == nullptr)
        return FALSE;
    SetLine(pAltitude->GetImpl(), kAltitudeColour, kEdgeWidth);
    PgCreateParams footParams;
    footParams.wImplClass = static_cast<WORD>(CPgHeightLineFootIF::kTypeId);
    footParams.nOption = 0;
    // The square has the altitude itself as a parent, so the altitude must be created first; both
    // refer to the same edge.
    CPgBase* pFoot = AddStrokesSlideElement(doc, pBoard, footParams, {pAltitude, pTriangle->GetEdge(2)});
    auto* pSquare = dynamic_cast<CPgHeightLineFootIF*>(PgImplOf(pFoot));
    if (pSquare == nullptr)
        return FALSE;
    const POINT o = pSquare->GetOuterCorner();
    // This takes AB as horizontal, so that the foot has the x of C and the y of A. With a slanted
    // AB the foot would lie elsewhere and this line would have to change.
    const POINT foot = {kSampleStrokesTriangle[2].x, kSampleStrokesTriangle[0].y};
    // As y grows downwards, the corner goes right and up: a foot at (5000, 4000) gives a target of
    // (5200, 3800).
    DragHandle(pSquare, o, POINT{foot.x + kFootSide, foot.y - kFootSide});
    SetLine(pSquare, kAltitudeColour, kEdgeWidth);
    return TRUE;
}

// A free point with an arrow standing on it, turned by its knob.
BOOL AddArrowOnPoint(CQLDoc& doc, CPgCollect* pBoard)
{
    PgCreateParams pointParams;
    pointParams.wImplClass = static_cast<WORD>(CPgPointIF::kTypeId);
    CPgBase* pPoint = AddStrokesSlideElement(doc, pBoard, pointParams, {});
    auto* pFree = dynamic_cast<CPgPointIF*>(PgImplOf(pPoint));
    if (pFree == nullptr)
        return FALSE;
    // The point gets its place before the arrow is created on it.
    pFree->SetPos(kSampleArrowPoint.x, kSampleArrowPoint.y);
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgArrowIF::kTypeId);
    auto* pArrow = dynamic_cast<CPgArrowIF*>(PgImplOf(AddStrokesSlideElement(doc, pBoard, params, {pPoint})));
    if (pArrow == nullptr)
        return FALSE;
    pArrow->Head().nLength = kArrowLength;
    // The length was written straight into the head, so the arrow is recomputed before its tip and
    // knob are read for the drag.
    pArrow->Recompute();
    const POINT tip = pArrow->GetTip();
    // Both offsets are 300, so the knob lands on a diagonal through the tip and the arrow lies at
    // 45 degrees.
    DragHandle(pArrow, pArrow->GetKnob(), POINT{tip.x + kArrowKnob.cx, tip.y + kArrowKnob.cy});
    // Fill and outline have separate colours in the head, and both are set so that they match.
    pArrow->Head().fill.crColor = kArrowColour;
    pArrow->Head().outline.crColor = kArrowColour;
    return TRUE;
}

// The Bezier curve drawn as the creation tool draws it: a press and a drag at each anchor,
// then a right press.
BOOL AddBezierCurve(CQLDoc& doc, CPgCollect* pBoard)
{
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgBezierIF::kTypeId);
    auto* pCurve = dynamic_cast<CPgBezierIF*>(PgImplOf(AddStrokesSlideElement(doc, pBoard, params, {})));
    if (pCurve == nullptr)
        return FALSE;
    for (POINT a : kSampleBezierAnchors) {
        // The button is let go 350 right of and 250 above the anchor: an anchor at (1000, 1000) is
        // pulled to (1350, 750).
        const POINT pull = {a.x + kAnchorPull.cx, a.y + kAnchorPull.cy};
        (void)pCurve->OnCreateStart(a.x, a.y, MK_LBUTTON);
        (void)pCurve->OnCreateDrag(pull.x, pull.y, MK_LBUTTON);
        (void)pCurve->OnCreateEnd(pull.x, pull.y, 0);
    }
    // Index 2 has to remain the final anchor; if anchors are added or removed, this index must
    // follow.
    const POINT last = kSampleBezierAnchors[2];
    // A result of 0 counts as failure: the curve has to accept the finish here before the closing
    // OnCreateEnd.
    if (pCurve->OnCreateMove(last.x, last.y, 0) == 0)
        return FALSE;
    (void)pCurve->OnCreateEnd(last.x, last.y, 0);
    SetLine(pCurve, kCurveColour, kCurveWidth);
    return TRUE;
}

// One drag from end to end makes this curve, so it needs neither a loop over anchors nor a
// finishing move.
BOOL AddArrowedBezier(CQLDoc& doc, CPgCollect* pBoard)
{
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgBezier4PtsArrowIF::kTypeId);
    auto* pCurve = dynamic_cast<CPgBezier4PtsArrowIF*>(PgImplOf(AddStrokesSlideElement(doc, pBoard, params, {})));
    if (pCurve == nullptr)
        return FALSE;
    const POINT from = kSampleArrowedBezierFrom, to = kSampleArrowedBezierTo;
    (void)pCurve->OnCreateStart(from.x, from.y, MK_LBUTTON);
    (void)pCurve->OnCreateDrag(to.x, to.y, MK_LBUTTON);
    (void)pCurve->OnCreateEnd(to.x, to.y, 0);
    SetLine(pCurve, kArrowedColour, kCurveWidth);
    return TRUE;
}

// The closed freehand spline drawn along its path, filled.
BOOL AddFreehandSpline(CQLDoc& doc, CPgCollect* pBoard)
{
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgHandDrawIF::kTypeId);
    // The class word selects the closed spline and so has to be set before the element is created.
    params.nClassWord = kPgHandDrawClosedSpline;
    auto* pLine = dynamic_cast<CPgHandDrawIF*>(PgImplOf(AddStrokesSlideElement(doc, pBoard, params, {})));
    if (pLine == nullptr)
        return FALSE;
    const POINT* p = std::begin(kSampleFreehandPath);
    (void)pLine->OnCreateStart(p->x, p->y, MK_LBUTTON);
    // The first point is the press, the last the release, and those between are drags: five points
    // give one press, three drags and one release. The loop stops with p on the last point, which
    // OnCreateEnd then uses. The path needs at least two points, or p would run past its end.
    for (++p; p + 1 < std::end(kSampleFreehandPath); ++p)
        (void)pLine->OnCreateDrag(p->x, p->y, MK_LBUTTON);
    (void)pLine->OnCreateEnd(p->x, p->y, 0);
    LineAttr line = *pLine->GetLineStyle();
    line.crColor = kFreehandColour;
    line.nWidth = kCurveWidth;
    const SFillStyle fill(kFillSolid, kFreehandFill, 0, -1);
    pLine->SetStyles(&line, &fill);
    return TRUE;
}

} // namespace sample_strokes

// params is taken by value, so the pointer to the local parent array is set in this copy and does
// not reach the caller. On failure nothing is appended and null is returned.
CPgBase* AddStrokesSlideElement(CQLDoc& doc, CPgCollect* pBoard, PgCreateParams params,
                                std::initializer_list<CPgBase*> parents)
{
    CPtrArray arrParents;
    for (CPgBase* pParent : parents)
        arrParents.Add(pParent);
    // With no parents the creation still gets an array, just an empty one.
    params.pParents = &arrParents;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    if (pHandle != nullptr)
        pBoard->AppendElement(pHandle);
    return pHandle;
}

BOOL AddSampleStrokesAndCurves(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_strokes;
    auto* pTriangle = dynamic_cast<CPgTriangleIF*>(PgImplOf(AddTriangle(doc, pBoard)));
    if (pTriangle == nullptr)
        return FALSE;
    // The order here is the order in which the elements are added to the board.
    // AddSampleStrokeScript returns a pointer, so it is compared with null to fit the chain.
    return AddAngleArc(doc, pBoard, pTriangle) && AddAltitude(doc, pBoard, pTriangle) && AddArrowOnPoint(doc, pBoard) &&
           AddBezierCurve(doc, pBoard) && AddArrowedBezier(doc, pBoard) && AddFreehandSpline(doc, pBoard) &&
           AddSampleStrokeScript(doc, pBoard) != nullptr;
}

BOOL AddStrokesBoard(CQLDoc& doc, CRichTextObj& slides, int nPage)
{
    CPgCollect* pBoard = NewHiddenAxesBoard(doc, nPage);
    if (pBoard == nullptr)
        return FALSE;
    if (!AddSampleStrokesAndCurves(doc, pBoard)) {
        // The board has not been placed on a slide yet, so it is still up to this function to
        // destroy it.
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    // The stroke script gets its show once the board is on the slide; if placing fails, the second
    // call is skipped.
    return PlaceSampleBoard(slides, pBoard) && GiveSampleStrokeScriptItsShow(slides, nPage, pBoard);
}
