#include "samples/SampleDeckStrokes.h"

#include "Pg/PgBase.h"
#include "Pg/PgCollect.h"
#include "Pg/PgCreateParams.h"
#include "Pg/PgTriangleIF.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "platform/base/Array.h"
#include "samples/SampleDeckGeometry.h"
#include "samples/SampleStrokeScript.h"
#include "slides/RichTextObj.h"

namespace sample_strokes {

constexpr DWORD kEdgeWidth = 35;   // 1/100 mm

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
    pTriangle->RecomputeBoundRect();
    pTriangle->ResetRefPoint();
    return pHandle;
}

} // namespace sample_strokes

CPgBase* AddStrokesSlideElement(CQLDoc& doc, CPgCollect* pBoard, PgCreateParams params,
                                std::initializer_list<CPgBase*> parents)
{
    CPtrArray arrParents;
    for (CPgBase* pParent : parents)
        arrParents.Add(pParent);
    params.pParents = &arrParents;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    if (pHandle != nullptr)
        pBoard->AppendElement(pHandle);
    return pHandle;
}

BOOL AddSampleStrokesAndCurves(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_strokes;
    CPgBase* pTriangle = AddTriangle(doc, pBoard);
    return pTriangle != nullptr && AddSampleStrokeScript(doc, pBoard) != nullptr ? TRUE : FALSE;
}

BOOL AddStrokesBoard(CQLDoc& doc, CRichTextObj& slides, int nPage)
{
    CPgCollect* pBoard = NewHiddenAxesBoard(doc, nPage);
    if (pBoard == nullptr)
        return FALSE;
    if (!AddSampleStrokesAndCurves(doc, pBoard)) {
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    return PlaceSampleBoard(slides, pBoard) && GiveSampleStrokeScriptItsShow(slides, nPage, pBoard);
}
