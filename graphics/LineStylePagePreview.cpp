// The live preview of the line page: the line across the middle of the preview frame and the
// heads at its ends, outlined and filled in the line's colour.

#include <cstring>

#include "graphics/ArrowHeadPreview.h"
#include "graphics/LineStylePage.h"
#include "graphics/PropertyPageIds.h"
#include "graphics/PreviewSampleSite.h"
#include "graphics/PropertyPageSupport.h"
#include "mathkit/LineEnds.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"

namespace {

// Pixels kept free on both sides for the heads: a frame 300 wide leaves a line of 200.
constexpr int kPreviewSideMargin = 50;
// Half a turn in hundredths of a degree, measured from a head that points right at 0.
constexpr LONG kPointingLeft = 18000;
constexpr LONG kPointingRight = 0;

} // namespace

// The paint DC is created before the empty check on purpose: it validates the window, and without
// it WM_PAINT would keep coming back.
void CLineStylePage::OnPaint()
{
    CPaintDC dc(this);
    const CRect rcFrame = property_pages::ControlRect(m_hWnd, IDC_LINE_PREVIEW);
    if (rcFrame.IsRectEmpty())
        return;
    const int nSaved = dc.SaveDC();
    DrawPreview(&dc, rcFrame);
    dc.RestoreDC(nSaved);
}

void CLineStylePage::DrawPreview(CDC* pDC, const CRect& rcFrame)
{
    pDC->FillSolidRect(&rcFrame, ::GetSysColor(COLOR_WINDOW));
    CRect rcLine = rcFrame;
    rcLine.DeflateRect(kPreviewSideMargin, 0);
    const int y = rcLine.CenterPoint().y;
    const LineAttr& line = m_pLine ? *m_pLine : m_lineCopy;
    const PreviewLineWithArrows sample{m_pLine, m_pStart, m_pEnd};
    // Outside drawing is tried only with a line present, and with the arrows passed along if there
    // are any. When it reports success the page draws nothing more; otherwise the code below draws
    // the sample over the background already filled.
    if (m_pLine != nullptr &&
        (m_pStart != nullptr || m_pEnd != nullptr ? DrawPreviewSampleOutside(PreviewSample::LineWithArrows, pDC, rcLine, &sample)
                                                  : DrawPreviewSampleOutside(PreviewSample::Line, pDC, rcLine, m_pLine)))
        return;
    if (m_pLine)
        DrawLineWithDash(pDC, rcLine.left, y, rcLine.right, y, line.byDashType,
                         HundredthsMmToPixels(pDC, static_cast<int>(line.nWidth)), line.crColor, line.HasSquareCap());
    if (m_pStart)
        DrawPreviewHead(pDC, *m_pStart, CPoint(rcLine.left, y), kPointingLeft);
    if (m_pEnd)
        DrawPreviewHead(pDC, *m_pEnd, CPoint(rcLine.right, y), kPointingRight);
}

// The head is drawn from a copy, because its tip, colours, rotation and length are replaced for
// the preview and the user's arrow must keep its own.
void CLineStylePage::DrawPreviewHead(CDC* pDC, const QLArrow& target, POINT ptTip, LONG nRotation)
{
    if (target.byKind == kArrowNone || target.byKind >= kArrowHeadKinds)
        return;
    QLArrow head;
    std::memcpy(&head, &target, sizeof(QLArrow));
    const COLORREF crLine = m_pLine ? m_pLine->crColor : m_lineCopy.crColor;
    head.ptTip = ptTip;
    head.fill.crColor = crLine;
    head.outline.crColor = crLine;
    head.nRotation = nRotation;
    // The stored length is in hundredths of a millimetre, while the tip is already in pixels.
    head.nLength = HundredthsMmToPixels(pDC, head.nLength);
    DrawPreviewArrowHead(pDC, head);
}
