// The preview of the arrow page: a thin black line across the frame and the head at its
// middle, pointing left, drawn the way the line page draws its heads.

#include <cstring>

#include "graphics/ArrowHeadPreview.h"
#include "graphics/PageArrowDlg.h"
#include "graphics/PreviewSampleSite.h"
#include "mathkit/LineEnds.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/SystemMetrics.h"

namespace {

constexpr int kArrowPreviewSideMargin = 50;
constexpr LONG kArrowPointingLeft = 18000;

} // namespace

void CPageArrowDlg::DrawPreview(CDC* pDC, const CRect& rcFrame) const
{
    pDC->FillSolidRect(&rcFrame, GetSysColor(COLOR_WINDOW));
    CRect rcLine = rcFrame;
    rcLine.DeflateRect(kArrowPreviewSideMargin, 0);
    if (DrawPreviewSampleOutside(PreviewSample::Arrow, pDC, rcLine, m_pHead))
        return;
    const LineAttr line;
    const CPoint ptCentre = rcLine.CenterPoint();
    DrawLineWithDash(pDC, rcLine.left, ptCentre.y, rcLine.right, ptCentre.y, line.byDashType,
                     HundredthsMmToPixels(pDC, static_cast<int>(line.nWidth)), line.crColor, line.HasSquareCap());
    if (m_pHead == nullptr || m_pHead->byKind == kArrowHeadNone || m_pHead->byKind >= kArrowHeadKinds)
        return;
    QLArrow head;
    std::memcpy(&head, m_pHead, sizeof(QLArrow));
    head.ptTip = ptCentre;
    head.nRotation = kArrowPointingLeft;
    head.nLength = HundredthsMmToPixels(pDC, head.nLength);
    DrawPreviewArrowHead(pDC, head);
}
