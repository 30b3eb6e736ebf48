/*
 * Supplies what page objects ask of their view while they are hit-tested and drawn as selected:
 * the unit mapper, the conversion from page to device units, two kinds of frame, and the resize
 * and rotate handles. Objects reach these services through one global link; a default instance
 * answers while none is installed, so the accessor does not return null. Callers convert to device
 * units first and then call the drawing methods, which do nothing on a null device context. The
 * frames are drawn by XOR, so drawing one a second time at the same place removes it.
 */
#include "framework/DrawableObjView.h"

#include "framework/PasteFormatQuery.h"
#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

namespace drawable_view {

constexpr int kHatchedFrameWidth = 6;
constexpr int kHandleHalf = 7;   // the handle pictures are 15 x 15 pixels
constexpr int kCentreHandleIndex = 4;
// Bits 9, 11, 15 and 17, the rotate handles 0, 2, 6 and 8. The value must match kObjCapsRotatable,
// or the centre marker would be drawn for objects whose marker cannot be hit.
constexpr UINT kRotatableBits = 0x28A00;
constexpr UINT kRotateBitBase = 9;
constexpr COLORREF kHandleFrame = RGB(0, 0, 0);
constexpr COLORREF kHandleFill = RGB(255, 255, 255);
constexpr COLORREF kRotateFill = RGB(0, 192, 0);

CObjectViewLink g_defaultViewLink;
CObjectViewLink* g_pViewLink = nullptr;

} // namespace drawable_view

const CUnitMapper& CObjectViewLink::GetUnitMapper() const
{
    // The mapper is dereferenced without a test, so GetUnitConverter(0) has to yield one before
    // any conversion is asked for.
    return *GetUnitConverter(0);
}

void CObjectViewLink::PageToDevicePoints(POINT* pPoints, int nCount, int /*nPageIndex*/) const
{
    // Converts in place and ignores the page index, so every page is mapped alike here.
    GetUnitMapper().LogicalToDevicePoints(pPoints, nCount);
}

void CObjectViewLink::PageToDeviceRects(RECT* pRects, int nCount, int /*nPageIndex*/) const
{
    GetUnitMapper().LogicalToDeviceRects(pRects, nCount);
}

BOOL CObjectViewLink::IsQuintorNewPasteFormat() const
{
    return IsPastingQuintorNewFormat();
}

void CObjectViewLink::DrawHatchedFrame(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) const
{
    if (pDC == nullptr || nRight <= nLeft || nBottom <= nTop)
        return;
    // White hatch lines on black: XOR inverts the lines and keeps the gaps. The tools outlive
    // the saver, so they are deselected before they are deleted.
    CBrush brush(HS_BDIAGONAL, RGB(255, 255, 255));
    CDCSaver saved(*pDC);
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(RGB(0, 0, 0));
    pDC->SelectObject(&brush);
    const int w = drawable_view::kHatchedFrameWidth;
    // The top and bottom bands take in the corners and the side bands fill only the height between
    // them. Overlapping bands would invert the corners twice and leave them blank. For a frame of
    // 100, 50, 200, 90 the top band starts at 94, 44 and measures 112 x 6, and the left one starts
    // at 94, 50 and measures 6 x 40.
    const int nOuterWidth = nRight - nLeft + 2 * w;
    pDC->PatBlt(nLeft - w, nTop - w, nOuterWidth, w, PATINVERT);
    pDC->PatBlt(nLeft - w, nBottom, nOuterWidth, w, PATINVERT);
    pDC->PatBlt(nLeft - w, nTop, w, nBottom - nTop, PATINVERT);
    pDC->PatBlt(nRight, nTop, w, nBottom - nTop, PATINVERT);
}

void CObjectViewLink::DrawDottedFrame(CDC* pDC, int nLeft, int nTop, int nRight, int nBottom) const
{
    if (pDC == nullptr || nRight <= nLeft || nBottom <= nTop)
        return;
    // Every other pixel, in a checker: the 0 bits take the text colour and invert under XOR.
    static const WORD kCheckerRows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    // The bitmap and the brush are made before the device context is touched, so a failure returns
    // with nothing to restore.
    CBitmap pattern;
    if (!pattern.CreateBitmap(8, 8, 1, 1, kCheckerRows))
        return;
    CBrush brush;
    if (!brush.CreatePatternBrush(&pattern))
        return;
    CDCSaver saved(*pDC);
    // The 1 bits take this black background colour, which XOR leaves without effect, so half of
    // the pixels in the band stay as they are.
    pDC->SetBkColor(RGB(0, 0, 0));
    pDC->SetTextColor(RGB(255, 255, 255));
    pDC->SelectObject(&brush);
    const int w = drawable_view::kHatchedFrameWidth;
    const int nOuterWidth = nRight - nLeft + 2 * w;
    pDC->PatBlt(nLeft - w, nTop - w, nOuterWidth, w, PATINVERT);
    pDC->PatBlt(nLeft - w, nBottom, nOuterWidth, w, PATINVERT);
    pDC->PatBlt(nLeft - w, nTop, w, nBottom - nTop, PATINVERT);
    pDC->PatBlt(nRight, nTop, w, nBottom - nTop, PATINVERT);
}

void CObjectViewLink::DrawResizeHandles(CDC* pDC, const POINT pPoints[9], UINT nCapabilities) const
{
    if (pDC == nullptr)
        return;
    CPen pen(PS_SOLID, 1, drawable_view::kHandleFrame);
    CBrush brush(drawable_view::kHandleFill);
    CDCSaver saved(*pDC);
    pDC->SelectObject(&pen);
    pDC->SelectObject(&brush);
    const int h = drawable_view::kHandleHalf;
    for (int i = 0; i < 9; ++i) {
        // The centre has no resize handle, in step with HitTestHandles, which reports a miss
        // there. Disabled handles are not drawn, though they can still be hit.
        if (i == drawable_view::kCentreHandleIndex || (nCapabilities & (1u << i)) == 0)
            continue;
        // Rectangle leaves out its right and bottom edges, hence the + 1: a centre at x = 100
        // covers 93 to 107, which is 15 pixels.
        pDC->Rectangle(pPoints[i].x - h, pPoints[i].y - h, pPoints[i].x + h + 1, pPoints[i].y + h + 1);
    }
}

void CObjectViewLink::DrawRotateHandles(CDC* pDC, const POINT pPoints[9], UINT nCapabilities) const
{
    if (pDC == nullptr)
        return;
    CPen pen(PS_SOLID, 1, drawable_view::kHandleFrame);
    CBrush brush(drawable_view::kRotateFill);
    CDCSaver saved(*pDC);
    pDC->SelectObject(&pen);
    pDC->SelectObject(&brush);
    const int h = drawable_view::kHandleHalf;
    for (int i = 0; i < 9; ++i) {
        // Handle i is governed by bit 9 + i, so handle 2 needs 0x800. The centre is left for the
        // marker below.
        if (i == drawable_view::kCentreHandleIndex || (nCapabilities & (1u << (drawable_view::kRotateBitBase + i))) == 0)
            continue;
        pDC->Ellipse(pPoints[i].x - h, pPoints[i].y - h, pPoints[i].x + h + 1, pPoints[i].y + h + 1);
    }
    // One corner bit is enough for the marker, the same condition under which HitTestPoint accepts
    // the rotation centre.
    if ((nCapabilities & drawable_view::kRotatableBits) == 0)
        return;
    // The centre marker: a ring with a cross through it.
    const POINT c = pPoints[drawable_view::kCentreHandleIndex];
    // The hollow brush keeps the inside of the ring clear, so the content under the rotation
    // centre stays visible; the pen selected above still draws the outline.
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->Ellipse(c.x - h, c.y - h, c.x + h + 1, c.y + h + 1);
    pDC->MoveTo(c.x - h, c.y);
    // LineTo does not draw its end point, so the + 1 makes the cross reach the ring on both sides.
    pDC->LineTo(c.x + h + 1, c.y);
    pDC->MoveTo(c.x, c.y - h);
    pDC->LineTo(c.x, c.y + h + 1);
}

// Keeps the bare pointer and takes no ownership: the link must live until another one is set.
// Passing null brings back the default link.
void SetObjectViewLink(CObjectViewLink* pLink)
{
    drawable_view::g_pViewLink = pLink;
}

CObjectViewLink* GetObjectViewLink()
{
    return drawable_view::g_pViewLink != nullptr ? drawable_view::g_pViewLink : &drawable_view::g_defaultViewLink;
}
