// The page preview the page setup pages and the columns dialog draw: the page in its
// proportions with a shadow, the gutter hatched, and each column's text as lines on every
// second row.

#include <algorithm>
#include <cmath>

#include "dialoglib/PageLayout.h"
#include "platform/gdi/DC.h"
#include "platform/ui/SystemMetrics.h"

namespace page_preview {

constexpr int kAreaInset = 3;
constexpr int kShadow = 3;
constexpr COLORREF kShadowGrey = RGB(128, 128, 128);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The gutter's diagonal hatch, eight rows repeating from the device origin.
constexpr BYTE kHatchRows[8] = {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88};

int Scaled(float fScale, int nLength)
{
    const double d = std::trunc(static_cast<double>(fScale) * nLength);
    return static_cast<int>(std::clamp(d, -1.0e6, 1.0e6));
}

// The page rectangle (right and bottom excluded) inside the drawing area, in its proportions.
CRect PageRect(const CRect& rcArea, const PAGE_LAYOUT& layout)
{
    const long long cx = rcArea.Width(), cy = rcArea.Height();
    if (layout.height < layout.width) {
        const int nHeight = static_cast<int>(cx * layout.height / layout.width);
        const int y = rcArea.top + static_cast<int>((cy - nHeight) / 2);
        return CRect(rcArea.left, y, rcArea.right, y + nHeight);
    }
    const int nWidth = static_cast<int>(cy * layout.width / layout.height);
    const int x = rcArea.left + static_cast<int>((cx - nWidth) / 2);
    return CRect(x, rcArea.top, x + nWidth, rcArea.bottom);
}

// The hatch's set pixels in the highlight colour; the others keep what lies below.
void HatchStrip(CDC* pDC, const CRect& rcStrip)
{
    const COLORREF crHatch = ::GetSysColor(COLOR_HIGHLIGHT);
    for (int y = rcStrip.top; y < rcStrip.bottom; ++y)
        for (int x = rcStrip.left; x < rcStrip.right; ++x)
            if (kHatchRows[y & 7] & (0x80 >> (x & 7)))
                pDC->SetPixelV(x, y, crHatch);
}

// Hatches the gutter strip of g pixels and moves the page's edge on that side past it.
void DrawGutter(CDC* pDC, CRect& rcPage, const PAGE_LAYOUT& layout, int g)
{
    if (g <= 0)
        return;
    g = std::min(g, std::max(rcPage.Width(), rcPage.Height()));
    switch (layout.gutterPos) {
    case kGutterLeft:
        HatchStrip(pDC, CRect(rcPage.left + 1, rcPage.top, rcPage.left + g + 1, rcPage.bottom));
        rcPage.left += g;
        break;
    case kGutterTop:
        HatchStrip(pDC, CRect(rcPage.left + 1, rcPage.top, rcPage.right, rcPage.top + g + 1));
        rcPage.top += g;
        break;
    case kGutterRight:
        HatchStrip(pDC, CRect(rcPage.right - g, rcPage.top, rcPage.right, rcPage.bottom));
        rcPage.right -= g;
        break;
    default: break;
    }
}

// Text lines on every second row of [x0, x1) from yStart to yEnd.
void DrawTextRows(CDC* pDC, int x0, int x1, int yStart, int yEnd, COLORREF cr)
{
    if (x1 <= x0)
        return;
    for (int y = yStart; y < yEnd; y += 2)
        pDC->FillSolidRect(x0, y, x1 - x0, 1, cr);
}

void DrawColumns(CDC* pDC, const CRect& rcText, int yStart, const PAGE_LAYOUT& layout, float fScale)
{
    const int n = std::clamp(layout.columnCount, 1, kPageLayoutMaxColumns);
    int x = rcText.left;
    for (int i = 0; i < n && x < rcText.right; ++i) {
        const int cx = std::max(1, Scaled(fScale, layout.columnWidth[i]));
        const int nSpacing = std::max(1, Scaled(fScale, layout.columnSpacing[i]));
        const int xRight = std::min(x + cx, static_cast<int>(rcText.right));
        DrawTextRows(pDC, x, xRight, yStart, rcText.bottom, kBlack);
        if (xRight >= rcText.right)
            break;
        if (layout.separatorLine && i + 1 < n) {
            const int xLine = xRight + nSpacing / 2;
            if (xLine < rcText.right)
                pDC->FillSolidRect(xLine, yStart, 1, rcText.bottom - yStart, kBlack);
        }
        x = xRight + nSpacing;
    }
}

} // namespace page_preview

BOOL DrawPagePreview(CDC* pDC, const CRect& rcControl, const PAGE_LAYOUT& layout, BOOL bSectionBand)
{
    using namespace page_preview;
    const CRect rcBitmap(0, 0, rcControl.Width(), rcControl.Height());
    pDC->FillSolidRect(&rcBitmap, ::GetSysColor(COLOR_BTNFACE));
    if (layout.width <= 0 || layout.height <= 0)
        return FALSE;
    const CRect rcArea(kAreaInset, kAreaInset, rcBitmap.right, rcBitmap.bottom);
    CRect rcPage = PageRect(rcArea, layout);
    if (rcPage.Width() <= kShadow || rcPage.Height() <= kShadow)
        return TRUE;
    pDC->FillSolidRect(&rcPage, kShadowGrey);
    rcPage.OffsetRect(-kShadow, -kShadow);
    pDC->FillSolidRect(&rcPage, kBlack);
    pDC->FillSolidRect(rcPage.left + 1, rcPage.top + 1, rcPage.Width() - 2, rcPage.Height() - 2, kWhite);
    const float fScale = static_cast<float>(rcPage.Width()) / static_cast<float>(layout.width);

    // The page's inside, right and bottom excluded.
    CRect rcInside(rcPage.left, rcPage.top, rcPage.right - 1, rcPage.bottom - 1);
    DrawGutter(pDC, rcInside, layout, Scaled(fScale, layout.gutter));
    CRect rcText(rcInside.left + Scaled(fScale, layout.marginLeft), rcInside.top + Scaled(fScale, layout.marginTop),
                 rcInside.right - Scaled(fScale, layout.marginRight), rcInside.bottom - Scaled(fScale, layout.marginBottom));
    if (rcText.right <= rcText.left || rcText.bottom <= rcText.top)
        return TRUE;

    int yStart = rcText.top;
    if (bSectionBand) {
        // The band ends at y0 + (y1 - 2 y0) / 3, as the layout has always drawn it.
        const int yBandEnd = rcText.top + (rcText.bottom - 2 * rcText.top) / 3;
        DrawTextRows(pDC, rcText.left, rcText.right, rcText.top, std::min(yBandEnd, static_cast<int>(rcText.bottom)),
                     ::GetSysColor(COLOR_BTNSHADOW));
        yStart = std::max(yStart, yBandEnd + 1);
    }
    DrawColumns(pDC, rcText, yStart, layout, fScale);
    return TRUE;
}
