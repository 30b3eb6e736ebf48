#include "samples/SampleDeckTangentArc.h"

#include <initializer_list>

#include "Pg/PgArcIF.h"
#include "Pg/PgBase.h"
#include "Pg/PgCircleIF.h"
#include "Pg/PgCircleIOCircleIF.h"
#include "Pg/PgCollect.h"
#include "Pg/PgCreateParams.h"
#include "Pg/PgPointIF.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "graphics/FillStyle.h"
#include "platform/base/Array.h"

namespace sample_tangent_arc {

constexpr COLORREF kInsideFill = RGB(216, 240, 200);
constexpr COLORREF kArcFill = RGB(252, 228, 160);
constexpr COLORREF kOutsideColour = RGB(176, 48, 48);
constexpr DWORD kOutsideWidth = 50;   // 1/100 mm

CPgBase* Add(CQLDoc& doc, CPgCollect* pBoard, WORD wClass, std::initializer_list<CPgBase*> parents, LONG nOption = 0)
{
    CPtrArray arrParents;
    for (CPgBase* pParent : parents)
        arrParents.Add(pParent);
    PgCreateParams params;
    params.wImplClass = wClass;
    params.nOption = nOption;
    params.pParents = &arrParents;
    CPgBase* pHandle = CreatePgObjectFromParams(&params, 0, &doc, pBoard);
    if (pHandle != nullptr)
        pBoard->AppendElement(pHandle);
    return pHandle;
}

CPgBase* AddPoint(CQLDoc& doc, CPgCollect* pBoard, POINT pt)
{
    CPgBase* pHandle = Add(doc, pBoard, static_cast<WORD>(CPgPointIF::kTypeId), {});
    if (auto* pPoint = pHandle != nullptr ? dynamic_cast<CPgPointIF*>(pHandle->GetImpl()) : nullptr)
        pPoint->SetPos(pt.x, pt.y);
    return pHandle;
}

void Fill(CPgBase* pHandle, COLORREF crFill)
{
    CPgInterface* pImpl = pHandle->GetImpl();
    const SFillStyle fill(kFillSolid, crFill, 0, -1);
    const LineAttr line = *pImpl->GetLineStyle();
    pImpl->SetStyles(&line, &fill);
}

} // namespace sample_tangent_arc

BOOL AddSampleTangentCirclesAndArc(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_tangent_arc;
    CPgBase* pParent = Add(doc, pBoard, static_cast<WORD>(CPgCircleIF::kTypeId), {});
    if (pParent == nullptr)
        return FALSE;
    const POINT c = kSampleTangentParentCentre;
    const int r = kSampleTangentParentRadius;
    pParent->GetImpl()->SetShapeRect(c.x - r, c.y - r, c.x + r, c.y + r);
    CPgBase* pInside = Add(doc, pBoard, static_cast<WORD>(CPgCircleIOCircleIF::kTypeId), {pParent}, kPgTangentInside);
    CPgBase* pOutside = Add(doc, pBoard, static_cast<WORD>(CPgCircleIOCircleIF::kTypeId), {pParent}, kPgTangentOutside);
    if (pInside == nullptr || pOutside == nullptr)
        return FALSE;
    Fill(pInside, kInsideFill);
    pOutside->GetImpl()->GetLineStyle()->crColor = kOutsideColour;
    pOutside->GetImpl()->GetLineStyle()->nWidth = kOutsideWidth;
    CPgBase* pStart = AddPoint(doc, pBoard, kSampleArcStart);
    CPgBase* pThrough = AddPoint(doc, pBoard, kSampleArcThrough);
    CPgBase* pEnd = AddPoint(doc, pBoard, kSampleArcEnd);
    if (pStart == nullptr || pThrough == nullptr || pEnd == nullptr)
        return FALSE;
    CPgBase* pArc = Add(doc, pBoard, static_cast<WORD>(CPgArcIF::kTypeId), {pThrough, pStart, pEnd});
    if (pArc == nullptr)
        return FALSE;
    Fill(pArc, kArcFill);
    return TRUE;
}
