/*
 * Adds polygons to a geometry board, together with points and a segment that rest on them. One
 * helper creates each element from its parameters and parents and lists it on the board, so a
 * parent has to exist before what is built on it. The drawn shapes get their geometry from a
 * simulated mouse drag, the hexagon from a centre and a radius. The first failure ends the run and
 * leaves the earlier elements on the board.
 */
#include "samples/SampleDeckPolygons.h"

#include <initializer_list>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/shapes/PgNRightPolyIF.h"
#include "Pg/shapes/PgParallelogramIF.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/shapes/PgPtOnPolygonIF.h"
#include "Pg/shapes/PgRoundRectIF.h"
#include "Pg/shapes/PgTriangleIF.h"
#include "app/QLDoc.h"
#include "graphics/FillStyle.h"
#include "platform/base/Array.h"

namespace sample_polygons {

constexpr COLORREF kHexagonFill = RGB(176, 208, 240);
constexpr COLORREF kParallelogramFill = RGB(240, 216, 160);
constexpr COLORREF kRoundRectFill = RGB(200, 232, 184);
constexpr int kHexagonSides = 6;

CPgBase* AddElement(CQLDoc& doc, CPgCollect* pBoard, PgCreateParams& params, std::initializer_list<CPgBase*> parents)
{
    CPtrArray arrParents;
    for (CPgBase* pParent : parents)
        arrParents.Add(pParent);
    if (!arrParents.IsEmpty())
        params.pParents = &arrParents;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    // The array is local to this call while the caller may use params again, as the two midpoints
    // do, so the pointer is cleared before returning.
    params.pParents = nullptr;
    if (pHandle != nullptr)
        pBoard->AppendElement(pHandle);
    return pHandle;
}

// nCount travels in the class word, where the hexagon puts its number of sides; the other shapes
// here leave it at 0.
CPgBase* AddShape(CQLDoc& doc, CPgCollect* pBoard, WORD wClass, int nCount = 0)
{
    PgCreateParams params;
    params.wImplClass = wClass;
    params.nClassWord = nCount;
    return AddElement(doc, pBoard, params, {});
}

// The shape drawn out as the mouse would: pressed at the box's first corner, released at the
// other.
BOOL DrawOut(CPgBase* pHandle, POINT ptFrom, POINT ptTo)
{
    CPgInterface* pImpl = PgImplOf(pHandle);
    if (pImpl == nullptr)
        return FALSE;
    (void)pImpl->OnCreateStart(ptFrom.x, ptFrom.y, 0);
    (void)pImpl->OnCreateDrag(ptTo.x, ptTo.y, 0);
    (void)pImpl->OnCreateEnd(ptTo.x, ptTo.y, 0);
    return TRUE;
}

void Fill(CPgBase* pHandle, COLORREF crFill)
{
    CPgInterface* pImpl = PgImplOf(pHandle);
    const SFillStyle fill(kFillSolid, crFill, 0, -1);
    // SetStyles takes line and fill together, so the current line is copied and handed back
    // unchanged beside the new fill.
    const LineAttr line = *pImpl->GetLineStyle();
    pImpl->SetStyles(&line, &fill);
}

BOOL AddTriangleWithMidLine(CQLDoc& doc, CPgCollect* pBoard)
{
    CPgBase* pTriangle = AddShape(doc, pBoard, static_cast<WORD>(CPgTriangleIF::kTypeId));
    auto* pShape = dynamic_cast<CPgPolygonIFBase*>(PgImplOf(pTriangle));
    if (pShape == nullptr || !DrawOut(pTriangle, kSampleTriangleFrom, kSampleTriangleTo))
        return FALSE;
    // One set of parameters serves both midpoints and just the parents differ. With A at (2720,
    // 4950) and B at (2560, 6050) the first falls at ((2720 + 2560) / 2, (4950 + 6050) / 2) =
    // (2640, 5500).
    PgCreateParams midpoint;
    midpoint.wImplClass = static_cast<WORD>(CPgPtLineCenterIF::kTypeId);
    midpoint.nSecond = 1;
    midpoint.nThird = 1;
    midpoint.nDenominator = 2;
    CPgBase* pMidAB = AddElement(doc, pBoard, midpoint, {pShape->GetVertex(0), pShape->GetVertex(1)});
    CPgBase* pMidAC = AddElement(doc, pBoard, midpoint, {pShape->GetVertex(0), pShape->GetVertex(2)});
    if (pMidAB == nullptr || pMidAC == nullptr)
        return FALSE;
    PgCreateParams segment;
    segment.wImplClass = static_cast<WORD>(CPgDepend2PtLineIF::kTypeId);
    return AddElement(doc, pBoard, segment, {pMidAB, pMidAC}) != nullptr;
}

BOOL AddHexagonWithPoint(CQLDoc& doc, CPgCollect* pBoard)
{
    CPgBase* pHexagon = AddShape(doc, pBoard, static_cast<WORD>(CPgNRightPolyIF::kTypeId), kHexagonSides);
    auto* pShape = dynamic_cast<CPgNRightPolyIF*>(PgImplOf(pHexagon));
    if (pShape == nullptr)
        return FALSE;
    // The circle is set before the point is added, because the click is chosen for the final
    // outline. It lies 420 right of and 242 below the centre, about 485 away, which is 560 times
    // cos 30°, the distance from the centre to the middle of a side.
    pShape->SetCircle(kSampleHexagonCentre, kSampleHexagonRadius);
    pShape->ResetRefPoint();
    Fill(pHexagon, kHexagonFill);
    PgCreateParams point;
    point.wImplClass = static_cast<WORD>(CPgPtOnPolygonIF::kTypeId);
    point.ptClick = kSampleHexagonClick;
    return AddElement(doc, pBoard, point, {pHexagon}) != nullptr;
}

BOOL AddBoxShape(CQLDoc& doc, CPgCollect* pBoard, WORD wClass, const RECT& rcBox, COLORREF crFill)
{
    CPgBase* pShape = AddShape(doc, pBoard, wClass);
    if (pShape == nullptr || !DrawOut(pShape, POINT{rcBox.left, rcBox.top}, POINT{rcBox.right, rcBox.bottom}))
        return FALSE;
    Fill(pShape, crFill);
    return TRUE;
}

} // namespace sample_polygons

BOOL AddSamplePolygons(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_polygons;
    // The calls run from left to right, which also fixes the order of the elements on the board.
    return AddTriangleWithMidLine(doc, pBoard) && AddHexagonWithPoint(doc, pBoard) &&
           AddBoxShape(doc, pBoard, static_cast<WORD>(CPgParallelogramIF::kTypeId), kSampleParallelogramBox,
                       kParallelogramFill) &&
           AddBoxShape(doc, pBoard, static_cast<WORD>(CPgRoundRectIF::kTypeId), kSampleRoundRectBox, kRoundRectFill);
}
