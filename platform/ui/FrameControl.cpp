// Classic frame controls: the scroll-bar arrow buttons.

#include <algorithm>

#include "platform/base/Rect.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

namespace {

// FillRect leaves out the right and bottom edges, so exactly cx by cy pixels are painted. The
// brush lives only for this call.
void FillSpan(HDC hDC, int x, int y, int cx, int cy, COLORREF cr)
{
    HBRUSH hBrush = CreateSolidBrush(cr);
    const RECT rc{x, y, x + cx, y + cy};
    FillRect(hDC, &rc, hBrush);
    DeleteObject(hBrush);
}

// A solid triangle pointing the arrow's way, g rows deep, centred on (xc, yc).
void DrawArrowGlyph(HDC hDC, UINT nDirection, int xc, int yc, int g, COLORREF cr)
{
    // Each pass draws one row, or one column for the sideways arrows, 2 * nHalf + 1 pixels long.
    // For an up arrow with g = 3 the rows at yc - 1, yc and yc + 1 are 1, 3 and 5 pixels wide; a
    // down arrow has them as 5, 3 and 1.
    for (int i = 0; i < g; ++i) {
        const int nHalf = (nDirection == DFCS_SCROLLDOWN || nDirection == DFCS_SCROLLRIGHT) ? g - 1 - i : i;
        const int nStep = i - g / 2;
        switch (nDirection) {
        case DFCS_SCROLLUP:
        case DFCS_SCROLLDOWN: FillSpan(hDC, xc - nHalf, yc + nStep, 2 * nHalf + 1, 1, cr); break;
        default: FillSpan(hDC, xc + nStep, yc - nHalf, 1, 2 * nHalf + 1, cr); break;
        }
    }
}

// The ring is one pixel thick and lies inside rc, whose right and bottom edges are exclusive.
void FrameRing(HDC hDC, const CRect& rc, COLORREF cr)
{
    FillSpan(hDC, rc.left, rc.top, rc.Width(), 1, cr);
    FillSpan(hDC, rc.left, rc.bottom - 1, rc.Width(), 1, cr);
    FillSpan(hDC, rc.left, rc.top, 1, rc.Height(), cr);
    FillSpan(hDC, rc.right - 1, rc.top, 1, rc.Height(), cr);
}

} // namespace

// Draws push buttons and scroll arrows; other types return FALSE with nothing painted. An empty
// rectangle counts as success.
BOOL DrawFrameControl(HDC hDC, LPRECT prc, UINT uType, UINT uState)
{
    if (hDC == nullptr || prc == nullptr)
        return FALSE;
    if (uType == DFC_BUTTON && (uState & DFCS_BUTTONPUSH) != 0) {
        // A push button's face: raised, or sunken while pushed.
        CRect rcButton(*prc);
        if (rcButton.IsRectEmpty())
            return TRUE;
        FillSpan(hDC, rcButton.left, rcButton.top, rcButton.Width(), rcButton.Height(), GetSysColor(COLOR_BTNFACE));
        DrawEdge(hDC, &rcButton, (uState & DFCS_PUSHED) != 0 ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        return TRUE;
    }
    if (uType != DFC_SCROLL)
        return FALSE;
    CRect rc(*prc);
    if (rc.IsRectEmpty())
        return TRUE;
    FillSpan(hDC, rc.left, rc.top, rc.Width(), rc.Height(), GetSysColor(COLOR_BTNFACE));
    const bool bPushed = (uState & DFCS_PUSHED) != 0;
    // Pushed and flat buttons get a plain one-pixel ring in place of the raised edge.
    if (bPushed || (uState & DFCS_FLAT)) {
        FrameRing(hDC, rc, GetSysColor(COLOR_BTNSHADOW));
    } else {
        CRect rcEdge = rc;
        DrawEdge(hDC, &rcEdge, EDGE_RAISED, BF_RECT);
    }
    const int nSide = std::min(rc.Width(), rc.Height());
    // A button of 17 by 17 pixels gives (17 - 4) / 3 = 4 rows, centred 8 pixels from its left and
    // top. Sides under 7 pixels would give zero or less, so one row is the minimum.
    const int g = std::max(1, (nSide - 4) / 3);
    // A pushed button moves its glyph one pixel down and right.
    const int nShift = bPushed ? 1 : 0;
    const int xc = rc.left + (rc.Width() - 1) / 2 + nShift;
    const int yc = rc.top + (rc.Height() - 1) / 2 + nShift;
    // The low four bits hold the arrow's direction; the state flags lie above them.
    const UINT nDirection = uState & 0x000F;
    if (uState & DFCS_INACTIVE) {
        // The highlight copy, one pixel down and right, must come first so that the shadow glyph
        // covers it and leaves only an engraved rim.
        DrawArrowGlyph(hDC, nDirection, xc + 1, yc + 1, g, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawArrowGlyph(hDC, nDirection, xc, yc, g, GetSysColor(COLOR_BTNSHADOW));
    } else {
        DrawArrowGlyph(hDC, nDirection, xc, yc, g, GetSysColor(COLOR_BTNTEXT));
    }
    return TRUE;
}
