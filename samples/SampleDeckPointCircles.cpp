/*
 * Builds two circles that depend on points of a board. The first has both of its points as parents
 * and needs no drag. The second has its centre as its one parent, so its radius comes from a
 * simulated press, drag and release. Parents are made before the circle that refers to them.
 */
#include "samples/SampleDeckPointCircles.h"

#include "Pg/board/PgBase.h"
#include "Pg/curves/PgCirleBy2PtIF.h"
#include "Pg/curves/PgPtCircleIF.h"
#include "app/QLDoc.h"
#include "samples/SampleBoardElements.h"

namespace sample_point_circles {

constexpr COLORREF kThroughColour = RGB(0, 128, 64);
constexpr COLORREF kOnPointColour = RGB(128, 64, 160);
constexpr DWORD kLineWidth = 50;   // 1/100 mm

// Changes the line style in place, so its other attributes stay as created. The handle must not be
// null.
void Outline(CPgBase* pHandle, COLORREF crLine)
{
    pHandle->GetImpl()->GetLineStyle()->crColor = crLine;
    pHandle->GetImpl()->GetLineStyle()->nWidth = kLineWidth;
}

} // namespace sample_point_circles

BOOL AddSamplePointCircles(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_point_circles;
    CPgBase* pA = AddSamplePoint(doc, pBoard, kSampleThroughCentre);
    CPgBase* pC = AddSamplePoint(doc, pBoard, kSampleThroughPoint);
    if (pA == nullptr || pC == nullptr)
        return FALSE;
    CPgBase* pThrough = AddSampleElement(doc, pBoard, static_cast<WORD>(CPgCirleBy2PtIF::kTypeId), {pA, pC});
    CPgBase* pB = AddSamplePoint(doc, pBoard, kSampleOnPointCentre);
    if (pThrough == nullptr || pB == nullptr)
        return FALSE;
    // The centre alone leaves the radius open. The drag below runs 300 units right and 300 down, a
    // distance of about 424 from B.
    CPgBase* pOnPoint = AddSampleElement(doc, pBoard, static_cast<WORD>(CPgPtCircleIF::kTypeId), {pB});
    if (pOnPoint == nullptr)
        return FALSE;
    // Sized as the mouse sizes it: pressed on the centre, let go on the circle.
    CPgInterface* pCircle = pOnPoint->GetImpl();
    (void)pCircle->OnCreateStart(kSampleOnPointCentre.x, kSampleOnPointCentre.y, 0);
    (void)pCircle->OnCreateDrag(kSampleOnPointRelease.x, kSampleOnPointRelease.y, 0);
    (void)pCircle->OnCreateEnd(kSampleOnPointRelease.x, kSampleOnPointRelease.y, 0);
    Outline(pThrough, kThroughColour);
    Outline(pOnPoint, kOnPointColour);
    return TRUE;
}
