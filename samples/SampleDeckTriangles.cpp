/*
 * Fills a board with triangles, a colour-controlling constant, fills, circles and triangle lines,
 * then places it on a slide. Most helpers fill a PgCreateParams and pass it to AddSampleElement,
 * and the handles they get back serve as parents of later elements, so the order of the calls
 * matters. Triangles and circles get their geometry by replaying a mouse drag instead of having
 * coordinates set. Failure travels up as null or FALSE to AddTrianglesBoard, which destroys the
 * board instead of placing it.
 */
#include "samples/SampleDeckTriangles.h"

#include <initializer_list>

#include "Pg/board/PgBase.h"
#include "Pg/curves/PgCircleIF.h"
#include "Pg/shapes/PgColorControlIF.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/shapes/PgFillIF.h"
#include "Pg/shapes/PgMarkIF.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/shapes/PgShapedTriangles.h"
#include "Pg/shapes/PgTriangleLines.h"
#include "Pg/shapes/PgVarConstIF.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "graphics/FillStyle.h"
#include "platform/base/Array.h"
#include "samples/SampleBoardElements.h"
#include "samples/SampleBoardPictures.h"
#include "samples/SampleDeckGeometry.h"
#include "slides/RichTextObj.h"

namespace sample_triangles {

constexpr COLORREF kIsoscelesRightFill = RGB(216, 236, 200);
constexpr COLORREF kRightFill = RGB(248, 224, 176);
constexpr DWORD kEdgeWidth = 35;   // 1/100 mm
constexpr COLORREF kPointFill = RGB(168, 216, 232);
constexpr COLORREF kLensFill = RGB(240, 160, 192);
constexpr LONG kAlternate = 1;
constexpr LONG kIntersection = 1;


// A triangle of the class drawn out as the mouse would, filled when a fill colour is given.
CPgBase* DrawTriangle(CQLDoc& doc, CPgCollect* pBoard, int nClass, POINT ptFrom, POINT ptTo, COLORREF crFill)
{
    // The element is made without parents; its geometry comes from the start, drag and end calls
    // below, in that order. The styles are set after the drag has ended.
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(nClass);
    CPgBase* pHandle = AddSampleElement(doc, pBoard, params, {});
    CPgInterface* pImpl = PgImplOf(pHandle);
    if (pImpl == nullptr)
        return nullptr;
    (void)pImpl->OnCreateStart(ptFrom.x, ptFrom.y, 0);
    (void)pImpl->OnCreateDrag(ptTo.x, ptTo.y, 0);
    (void)pImpl->OnCreateEnd(ptTo.x, ptTo.y, 0);
    // This is a copy of the element's own line style with just the width changed, so SetStyles
    // hands back the other attributes, such as the colour, as they were.
    LineAttr line = *pImpl->GetLineStyle();
    line.nWidth = kEdgeWidth;
    // The fill is solid whatever the colour, so the white passed for the equilateral triangle is
    // set as a fill too.
    const SFillStyle fill(kFillSolid, crFill, 0, -1);
    pImpl->SetStyles(&line, &fill);
    return pHandle;
}

// A constant on the board and a colour control that paints the triangle by its value.
BOOL ColourByConstant(CQLDoc& doc, CPgCollect* pBoard, CPgBase* pTriangle)
{
    // The value 0.25 lies within this range of 0 to 1. The struct is passed by address through
    // pExtra and so must outlive the call that makes the constant.
    PgConstParams constant;
    constant.dMinimum = 0.0;
    constant.dMaximum = 1.0;
    PgCreateParams constParams;
    constParams.wImplClass = static_cast<WORD>(CPgVarConstIF::kTypeId);
    constParams.dValue = kSampleColourValue;
    constParams.pExtra = &constant;
    CPgBase* pValue = AddSampleElement(doc, pBoard, constParams, {});
    auto* pMark = pValue != nullptr ? dynamic_cast<CPgMarkIF*>(pBoard->EnsureMarkFor(pValue)) : nullptr;
    if (pMark == nullptr)
        return FALSE;
    CPgCollect::SetMarkName(u"t", &pMark->Label());
    const RECT& rc = pValue->GetImpl()->BoundRect();
    // MoveBy takes an offset, not a position. With the face's corner at (100, 200), the offset is
    // (2200, 5000) and the corner lands on (2300, 5200). Both differences are worked out before
    // the call, so a change to rc during the move does no harm.
    pValue->GetImpl()->MoveBy(kSampleColourFace.x - rc.left, kSampleColourFace.y - rc.top);
    pValue->GetImpl()->Recompute();
    PARAMCOLOR settings = {0, 0, 0.0, 1.0, 0, 0};
    PgCreateParams controlParams;
    controlParams.wImplClass = static_cast<WORD>(CPgColorControlIF::kTypeId);
    controlParams.pExtra = &settings;
    // The parents go in as the triangle first and the constant second; keep that order, since the
    // list carries nothing else to tell their roles apart.
    return AddSampleElement(doc, pBoard, controlParams, {pTriangle, pValue}) != nullptr;
}

// A fill of the class over the parents, with a solid fill of the colour and no border.
BOOL AddFill(CQLDoc& doc, CPgCollect* pBoard, int nClass, std::initializer_list<CPgBase*> parents, LONG nMode,
             COLORREF crFill)
{
    // The fill travels in pExtra and the border in pEndSnap. Both are locals passed by address, so
    // they must live until AddSampleElement returns.
    SFillStyle fill(kFillSolid, crFill, 0, -1);
    SFillBorder border;
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(nClass);
    params.nOption = nMode;
    params.pExtra = &fill;
    params.pEndSnap = &border;
    return AddSampleElement(doc, pBoard, params, parents) != nullptr;
}

BOOL AddPointFill(CQLDoc& doc, CPgCollect* pBoard)
{
    // The points are created one by one and kept in order, because they become the fill's parents.
    // Taken in that order, (4300, 5300), (5300, 5200), (5600, 6100) and (4400, 6300) go round a
    // four-sided outline without crossing it.
    CPgBase* points[4] = {};
    for (int i = 0; i < 4; ++i) {
        PgCreateParams params;
        params.wImplClass = static_cast<WORD>(CPgPointIF::kTypeId);
        points[i] = AddSampleElement(doc, pBoard, params, {});
        auto* pPoint = dynamic_cast<CPgPointIF*>(PgImplOf(points[i]));
        if (pPoint == nullptr)
            return FALSE;
        pPoint->SetPos(kSampleFillPoints[i].x, kSampleFillPoints[i].y);
    }
    return AddFill(doc, pBoard, CPgPtPolygonFillIF::kTypeId, {points[0], points[1], points[2], points[3]}, kAlternate,
                   kPointFill);
}

// A free circle drawn out as the mouse would: pressed on the centre, released on the circle.
CPgBase* DrawCircle(CQLDoc& doc, CPgCollect* pBoard, POINT ptCentre, int nRadius)
{
    // The drag runs level to the right, so its length equals the radius: the left lens circle is
    // pressed at (6500, 5900) and released at (7100, 5900).
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgCircleIF::kTypeId);
    CPgBase* pHandle = AddSampleElement(doc, pBoard, params, {});
    CPgInterface* pCircle = PgImplOf(pHandle);
    if (pCircle == nullptr)
        return nullptr;
    (void)pCircle->OnCreateStart(ptCentre.x, ptCentre.y, 0);
    (void)pCircle->OnCreateDrag(ptCentre.x + nRadius, ptCentre.y, 0);
    (void)pCircle->OnCreateEnd(ptCentre.x + nRadius, ptCentre.y, 0);
    return pHandle;
}

BOOL AddLens(CQLDoc& doc, CPgCollect* pBoard)
{
    // The circles must overlap for the intersection to hold an area. Their centres are 800 apart
    // and the radii add up to 1200, so the lens reaches from x = 6700 to x = 7100.
    CPgBase* pLeft = DrawCircle(doc, pBoard, kSampleLensLeft, kSampleLensRadius);
    CPgBase* pRight = DrawCircle(doc, pBoard, kSampleLensRight, kSampleLensRadius);
    if (pLeft == nullptr || pRight == nullptr)
        return FALSE;
    return AddFill(doc, pBoard, CPgRgnCombineFillIF::kTypeId, {pLeft, pRight}, kIntersection, kLensFill);
}

// A line of the class built on the triangle's three vertices, from vertex 0.
BOOL AddTriangleLine(CQLDoc& doc, CPgCollect* pBoard, WORD wClass, LONG nKind, CPgBase* pTriangle)
{
    // The parents are the vertex objects, not the triangle, so the shape has to be a polygon with
    // exactly three of them. Anything else is refused before an element is made.
    const auto* pShape = dynamic_cast<const CPgPolygonIFBase*>(PgImplOf(pTriangle));
    if (pShape == nullptr || pShape->GetVertexCount() != 3)
        return FALSE;
    PgCreateParams params;
    params.wImplClass = wClass;
    params.nOption = nKind;
    return AddSampleElement(doc, pBoard, params, {pShape->GetVertex(0), pShape->GetVertex(1), pShape->GetVertex(2)}) !=
           nullptr;
}

} // namespace sample_triangles

BOOL AddSampleTriangles(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_triangles;
    // The three triangles come first because the constant's colouring and the triangle lines need
    // their handles.
    CPgBase* pEquilateral = DrawTriangle(doc, pBoard, CPgDBTriangleIF::kTypeId, kSampleEquilateralFrom,
                                         kSampleEquilateralTo, RGB(255, 255, 255));
    CPgBase* pIsoscelesRight = DrawTriangle(doc, pBoard, CPgDYZJTriangleIF::kTypeId, kSampleIsoscelesRightFrom,
                                            kSampleIsoscelesRightTo, kIsoscelesRightFill);
    CPgBase* pRight = DrawTriangle(doc, pBoard, CPgZJTriangleIF::kTypeId, kSampleRightFrom, kSampleRightTo, kRightFill);
    if (pEquilateral == nullptr || pIsoscelesRight == nullptr || pRight == nullptr)
        return FALSE;
    // The chain runs from left to right and stops at the first failure, which can leave earlier
    // elements on the board; the caller has to deal with that.
    return ColourByConstant(doc, pBoard, pEquilateral) && AddPointFill(doc, pBoard) && AddLens(doc, pBoard) &&
           AddTriangleLine(doc, pBoard, CPgTriangleHMDIF::kTypeId, kPgTriangleAltitude, pRight) &&
           AddTriangleLine(doc, pBoard, CPgTriangleHMDIF::kTypeId, kPgTriangleMedian, pIsoscelesRight) &&
           AddTriangleLine(doc, pBoard, CPgTriangleMidPosLineIF::kTypeId, 0, pEquilateral) &&
           AddSampleBoardPictures(doc, pBoard);
}

BOOL AddTrianglesBoard(CQLDoc& doc, CRichTextObj& slides, int nPage)
{
    CPgCollect* pBoard = NewHiddenAxesBoard(doc, nPage);
    if (pBoard == nullptr)
        return FALSE;
    // A failure can leave the board partly filled, so it is destroyed here, before it has been
    // placed on the slide. pBoard must not be used after that.
    if (!AddSampleTriangles(doc, pBoard)) {
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    return PlaceSampleBoard(slides, pBoard);
}
