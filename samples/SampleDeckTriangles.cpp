#include "samples/SampleDeckTriangles.h"

#include <initializer_list>

#include "Pg/PgBase.h"
#include "Pg/PgColorControlIF.h"
#include "Pg/PgCollect.h"
#include "Pg/PgCreateParams.h"
#include "Pg/PgMarkIF.h"
#include "Pg/PgSpecialTriangles.h"
#include "Pg/PgVarConstIF.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "graphics/FillStyle.h"
#include "platform/base/Array.h"
#include "samples/SampleDeckGeometry.h"
#include "slides/RichTextObj.h"

namespace sample_triangles {

constexpr COLORREF kIsoscelesRightFill = RGB(216, 236, 200);
constexpr COLORREF kRightFill = RGB(248, 224, 176);
constexpr DWORD kEdgeWidth = 35;   // 1/100 mm

CPgBase* AddElement(CQLDoc& doc, CPgCollect* pBoard, PgCreateParams params, std::initializer_list<CPgBase*> parents)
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

// A triangle of the class drawn out as the mouse would, filled when a fill colour is given.
CPgBase* DrawTriangle(CQLDoc& doc, CPgCollect* pBoard, int nClass, POINT ptFrom, POINT ptTo, COLORREF crFill)
{
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(nClass);
    CPgBase* pHandle = AddElement(doc, pBoard, params, {});
    CPgInterface* pImpl = PgImplOf(pHandle);
    if (pImpl == nullptr)
        return nullptr;
    (void)pImpl->OnCreateStart(ptFrom.x, ptFrom.y, 0);
    (void)pImpl->OnCreateDrag(ptTo.x, ptTo.y, 0);
    (void)pImpl->OnCreateEnd(ptTo.x, ptTo.y, 0);
    LineAttr line = *pImpl->GetLineStyle();
    line.nWidth = kEdgeWidth;
    const SFillStyle fill(kFillSolid, crFill, 0, -1);
    pImpl->SetStyles(&line, &fill);
    return pHandle;
}

// A constant on the board and a colour control that paints the triangle by its value.
BOOL ColourByConstant(CQLDoc& doc, CPgCollect* pBoard, CPgBase* pTriangle)
{
    PgConstParams constant;
    constant.dMinimum = 0.0;
    constant.dMaximum = 1.0;
    PgCreateParams constParams;
    constParams.wImplClass = static_cast<WORD>(CPgVarConstIF::kTypeId);
    constParams.dValue = kSampleColourValue;
    constParams.pExtra = &constant;
    CPgBase* pValue = AddElement(doc, pBoard, constParams, {});
    auto* pMark = pValue != nullptr ? dynamic_cast<CPgMarkIF*>(pBoard->EnsureMarkFor(pValue)) : nullptr;
    if (pMark == nullptr)
        return FALSE;
    CPgCollect::SetMarkName(u"t", &pMark->Label());
    const RECT& rc = pValue->GetImpl()->BoundRect();
    pValue->GetImpl()->MoveBy(kSampleColourFace.x - rc.left, kSampleColourFace.y - rc.top);
    pValue->GetImpl()->Recompute();
    PARAMCOLOR settings = {0, 0, 0.0, 1.0, 0, 0};
    PgCreateParams controlParams;
    controlParams.wImplClass = static_cast<WORD>(CPgColorControlIF::kTypeId);
    controlParams.pExtra = &settings;
    return AddElement(doc, pBoard, controlParams, {pTriangle, pValue}) != nullptr;
}

} // namespace sample_triangles

BOOL AddSampleTriangles(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_triangles;
    CPgBase* pEquilateral = DrawTriangle(doc, pBoard, CPgDBTriangleIF::kTypeId, kSampleEquilateralFrom,
                                         kSampleEquilateralTo, RGB(255, 255, 255));
    CPgBase* pIsoscelesRight = DrawTriangle(doc, pBoard, CPgDYZJTriangleIF::kTypeId, kSampleIsoscelesRightFrom,
                                            kSampleIsoscelesRightTo, kIsoscelesRightFill);
    CPgBase* pRight = DrawTriangle(doc, pBoard, CPgZJTriangleIF::kTypeId, kSampleRightFrom, kSampleRightTo, kRightFill);
    if (pEquilateral == nullptr || pIsoscelesRight == nullptr || pRight == nullptr)
        return FALSE;
    return ColourByConstant(doc, pBoard, pEquilateral);
}

BOOL AddTrianglesBoard(CQLDoc& doc, CRichTextObj& slides, int nPage)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = static_cast<WORD>(CPgCollect::kTypeId);
    auto* pBoard = dynamic_cast<CPgCollect*>(CreateDrawableObject(&doc, &create));
    if (pBoard == nullptr)
        return FALSE;
    pBoard->SetPageIndex(nPage);
    pBoard->SetRect(kSampleBoardFrame);
    pBoard->SetShown(FALSE);
    pBoard->UpdateMapping();
    if (!AddSampleTriangles(doc, pBoard)) {
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    pBoard->RecomputeAll();
    pBoard->UpdateBounds();
    if (!slides.InsertObject(pBoard)) {
        DestroyDrawableObject(pBoard);
        return FALSE;
    }
    return TRUE;
}
