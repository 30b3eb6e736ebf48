/*
 * Builds a triangle at fixed vertices, then two circles whose parents are the triangle's vertex
 * objects rather than the triangle itself. The triangle has to exist first, because AddCircleOf
 * reads its parents from the finished shape. One circle class serves for both circles, and nOption
 * tells them apart.
 */
#include "samples/SampleDeckTriangleCircles.h"

#include "Pg/board/PgBase.h"
#include "Pg/curves/PgCircleOfTriangleIF.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/shapes/PgTriangleIF.h"
#include "app/QLDoc.h"
#include "platform/base/Array.h"

namespace sample_triangle_circles {

constexpr COLORREF kOuterColour = RGB(192, 48, 48);
constexpr COLORREF kInnerColour = RGB(48, 128, 48);
constexpr DWORD kCircleWidth = 35;   // 1/100 mm
constexpr LONG kCircumscribed = 0;
constexpr LONG kInscribed = 1;

CPgBase* AddTriangle(CQLDoc& doc, CPgCollect* pBoard)
{
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgTriangleIF::kTypeId);
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    auto* pTriangle = dynamic_cast<CPgTriangleIF*>(PgImplOf(pHandle));
    if (pTriangle == nullptr)
        return nullptr;
    for (int i = 0; i < 3; ++i)
        pTriangle->SetVertexPos(i, kSampleCircledTriangle[i]);
    // Both calls come after the loop, so neither works from a triangle with only some of its
    // vertices set.
    pTriangle->RecomputeBoundRect();
    pTriangle->ResetRefPoint();
    pBoard->AppendElement(pHandle);
    return pHandle;
}

BOOL AddCircleOf(CQLDoc& doc, CPgCollect* pBoard, CPgTriangleIF* pTriangle, LONG nOption, COLORREF crLine)
{
    // params.pParents will point at this local array, so it has to stay alive until the create
    // call returns.
    CPtrArray arrVertices;
    for (int i = 0; i < 3; ++i)
        arrVertices.Add(pTriangle->GetVertex(i));
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgCircleOfTriangleIF::kTypeId);
    params.nOption = nOption;
    params.pParents = &arrVertices;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    // The impl is tested as well as the handle, since the line style below is written through it.
    if (pHandle == nullptr || pHandle->GetImpl() == nullptr)
        return FALSE;
    pHandle->GetImpl()->GetLineStyle()->crColor = crLine;
    pHandle->GetImpl()->GetLineStyle()->nWidth = kCircleWidth;
    pBoard->AppendElement(pHandle);
    return TRUE;
}

} // namespace sample_triangle_circles

BOOL AddSampleTriangleCircles(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_triangle_circles;
    auto* pTriangle = dynamic_cast<CPgTriangleIF*>(PgImplOf(AddTriangle(doc, pBoard)));
    if (pTriangle == nullptr)
        return FALSE;
    // The circumscribed circle comes first; if it fails, the inscribed one is not tried.
    return AddCircleOf(doc, pBoard, pTriangle, kCircumscribed, kOuterColour) &&
           AddCircleOf(doc, pBoard, pTriangle, kInscribed, kInnerColour);
}
