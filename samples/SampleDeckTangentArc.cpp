/*
 * Draws a parent circle with two circles touching it, then a filled arc through three points.
 * Dependent elements are made from the handles of their parents, so the parents come first and are
 * checked for null before use. A failure returns at once without taking back what was added.
 */
#include "samples/SampleDeckTangentArc.h"

#include "Pg/curves/PgArcIF.h"
#include "Pg/board/PgBase.h"
#include "Pg/curves/PgCircleIF.h"
#include "Pg/curves/PgCircleIOCircleIF.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "graphics/FillStyle.h"
#include "samples/SampleBoardElements.h"

namespace sample_tangent_arc {

constexpr COLORREF kInsideFill = RGB(216, 240, 200);
constexpr COLORREF kArcFill = RGB(252, 228, 160);
constexpr COLORREF kOutsideColour = RGB(176, 48, 48);
constexpr DWORD kOutsideWidth = 50;   // 1/100 mm

// SetStyles takes line and fill together, so the element's own line style is copied and passed
// back to keep it while the fill changes.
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
    CPgBase* pParent = AddSampleElement(doc, pBoard, static_cast<WORD>(CPgCircleIF::kTypeId), {}, 0);
    if (pParent == nullptr)
        return FALSE;
    const POINT c = kSampleTangentParentCentre;
    const int r = kSampleTangentParentRadius;
    // The circle is given by its bounding square: 5900 - 480 = 5420 to 6380 across, 5990 to 6950
    // down.
    pParent->GetImpl()->SetShapeRect(c.x - r, c.y - r, c.x + r, c.y + r);
    const WORD wTangent = static_cast<WORD>(CPgCircleIOCircleIF::kTypeId);
    CPgBase* pInside = AddSampleElement(doc, pBoard, wTangent, {pParent}, kPgTangentInside);
    CPgBase* pOutside = AddSampleElement(doc, pBoard, wTangent, {pParent}, kPgTangentOutside);
    if (pInside == nullptr || pOutside == nullptr)
        return FALSE;
    Fill(pInside, kInsideFill);
    // Written straight into the line style the element hands out, so its fill is not touched.
    pOutside->GetImpl()->GetLineStyle()->crColor = kOutsideColour;
    pOutside->GetImpl()->GetLineStyle()->nWidth = kOutsideWidth;
    CPgBase* pStart = AddSamplePoint(doc, pBoard, kSampleArcStart);
    CPgBase* pThrough = AddSamplePoint(doc, pBoard, kSampleArcThrough);
    CPgBase* pEnd = AddSamplePoint(doc, pBoard, kSampleArcEnd);
    if (pStart == nullptr || pThrough == nullptr || pEnd == nullptr)
        return FALSE;
    // The through point is the first parent, ahead of the start and the end; this is not the order
    // along the arc.
    CPgBase* pArc = AddSampleElement(doc, pBoard, static_cast<WORD>(CPgArcIF::kTypeId), {pThrough, pStart, pEnd});
    if (pArc == nullptr)
        return FALSE;
    Fill(pArc, kArcFill);
    return TRUE;
}
