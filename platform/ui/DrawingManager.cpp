/*
 * Paints a two-colour gradient as solid bands one pixel thick, one for each row or column of the
 * normalized rectangle, with BlendStep giving each band its colour.
 */
#include "platform/ui/DrawingManager.h"

#include "platform/gdi/DC.h"

namespace {

// The colour nStep of nLast steps from a to b; step 0 is a, step nLast is b.
COLORREF BlendStep(COLORREF a, COLORREF b, int nStep, int nLast)
{
    // A single band has nLast 0, and returning here avoids a division by zero.
    if (nLast <= 0)
        return a;
    // Integer arithmetic: from 0 to 100 with nLast 4, step 1 gives 25.
    auto mix = [&](int ca, int cb) { return ca + (cb - ca) * nStep / nLast; };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

} // namespace

void CDrawingManager::FillGradient(CRect rect, COLORREF colorStart, COLORREF colorFinish, BOOL bHorz)
{
    rect.NormalizeRect();
    if (rect.IsRectEmpty())
        return;
    if (colorStart == colorFinish) {
        m_dc.FillSolidRect(&rect, colorStart);
        return;
    }
    const int nBands = bHorz ? rect.Height() : rect.Width();
    for (int i = 0; i < nBands; ++i) {
        const COLORREF clr = BlendStep(colorStart, colorFinish, i, nBands - 1);
        if (bHorz)
            m_dc.FillSolidRect(rect.left, rect.top + i, rect.Width(), 1, clr);
        else
            m_dc.FillSolidRect(rect.left + i, rect.top, 1, rect.Height(), clr);
    }
}
