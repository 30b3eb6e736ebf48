// Region handles and the DC's clip region.

#include <algorithm>
#include <cstring>

#include "platform/gdi/DCData.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/Raster.h"
#include "platform/gdi/Region.h"

namespace gdiregions {

// Sorts the corners, so (10, 20, 4, 5) becomes {4, 5, 10, 20}. CRegion takes a rectangle with
// reversed edges as empty, which is why callers pass theirs through here.
RECT Normalized(int left, int top, int right, int bottom)
{
    return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

HRGN FromSpans(CSpanSet& spans)
{
    // SetSpans merges only rows that follow each other in the list, so the set is normalized in
    // place before the region is built from it.
    spans.Normalize();
    return AddRegion(CRegion(spans));
}

}  // namespace gdiregions

HRGN CreateRectRgn(int left, int top, int right, int bottom)
{
    // A rectangle of zero width or height is no failure: it is registered as an empty region.
    return AddRegion(CRegion(gdiregions::Normalized(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* prc)
{
    return prc ? CreateRectRgn(prc->left, prc->top, prc->right, prc->bottom) : nullptr;
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom)
{
    const RECT rc = gdiregions::Normalized(left, top, right, bottom);
    CSpanSet spans;
    ScanEllipse(rc.left, rc.top, rc.right, rc.bottom, spans);
    return gdiregions::FromSpans(spans);
}

HRGN CreateEllipticRgnIndirect(const RECT* prc)
{
    return prc ? CreateEllipticRgn(prc->left, prc->top, prc->right, prc->bottom) : nullptr;
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int nWidth, int nHeight)
{
    const RECT rc = gdiregions::Normalized(left, top, right, bottom);
    CSpanSet spans;
    ScanRoundRect(rc.left, rc.top, rc.right, rc.bottom, nWidth, nHeight, spans);
    return gdiregions::FromSpans(spans);
}

HRGN CreatePolyPolygonRgn(const POINT* pPoints, const INT* pCounts, int nPolygons, int nFillMode)
{
    if (!pPoints || !pCounts || nPolygons <= 0 || (nFillMode != ALTERNATE && nFillMode != WINDING))
        return nullptr;
    std::vector<DPoint> arrPoints;
    // nAt runs on across the polygons because their points lie end to end: with counts {3, 4} the
    // second polygon reads points 3 to 6. A negative count rejects the whole call before anything
    // is registered.
    for (int i = 0, nAt = 0; i < nPolygons; ++i) {
        if (pCounts[i] < 0)
            return nullptr;
        for (int k = 0; k < pCounts[i]; ++k, ++nAt)
            arrPoints.push_back(DPoint{double(pPoints[nAt].x), double(pPoints[nAt].y)});
    }
    CSpanSet spans;
    ScanPolygons(arrPoints.data(), pCounts, nPolygons, nFillMode, spans);
    return gdiregions::FromSpans(spans);
}

HRGN CreatePolygonRgn(const POINT* pPoints, int nCount, int nFillMode)
{
    // The single count is passed as an array of one; null points and bad counts or fill modes are
    // refused there.
    return CreatePolyPolygonRgn(pPoints, &nCount, 1, nFillMode);
}

HRGN ExtCreateRegion(const void* pXform, DWORD nCount, const RGNDATA* pData)
{
    // Transformed regions are not offered; the data is checked before it is read.
    if (pXform || !pData || nCount < sizeof(RGNDATAHEADER) || pData->rdh.dwSize < sizeof(RGNDATAHEADER) ||
        pData->rdh.iType != RDH_RECTANGLES)
        return nullptr;
    const std::size_t nRects = pData->rdh.nCount;
    if (nRects > (nCount - pData->rdh.dwSize) / sizeof(RECT))
        return nullptr;
    CRegion region;
    const BYTE* pRects = reinterpret_cast<const BYTE*>(pData) + pData->rdh.dwSize;
    for (std::size_t i = 0; i < nRects; ++i) {
        RECT rc;
        // The rectangles start at a byte offset taken from the data, which need not suit RECT's
        // alignment, so each one is copied out instead of being read through a cast pointer.
        std::memcpy(&rc, pRects + i * sizeof(RECT), sizeof(RECT));
        // Union accepts rectangles in any order and overlapping ones; those without area add
        // nothing.
        region.Union(CRegion(rc));
    }
    return AddRegion(region);
}

int CombineRgn(HRGN hDest, HRGN hSrc1, HRGN hSrc2, int nMode)
{
    CRegionData* pDest = LookupRegion(hDest);
    CRegionData* pSrc1 = LookupRegion(hSrc1);
    if (!pDest || !pSrc1)
        return ERROR;
    // A copy does not look at hSrc2, so that handle may be null in this mode.
    if (nMode == RGN_COPY) {
        pDest->m_region = pSrc1->m_region;
        return pDest->m_region.Kind();
    }
    CRegionData* pSrc2 = LookupRegion(hSrc2);
    if (!pSrc2)
        return ERROR;
    // Working on a copy lets hDest be the same handle as either source, and leaves the destination
    // as it was when the mode is unknown. Order matters for RGN_DIFF, which keeps the pixels of
    // hSrc1 that are not in hSrc2.
    CRegion result = pSrc1->m_region;
    switch (nMode) {
    case RGN_AND: result.Intersect(pSrc2->m_region); break;
    case RGN_OR: result.Union(pSrc2->m_region); break;
    case RGN_XOR: result.Xor(pSrc2->m_region); break;
    case RGN_DIFF: result.Subtract(pSrc2->m_region); break;
    default: return ERROR;
    }
    pDest->m_region = result;
    return pDest->m_region.Kind();
}

BOOL EqualRgn(HRGN hRgn1, HRGN hRgn2)
{
    CRegionData* p1 = LookupRegion(hRgn1);
    CRegionData* p2 = LookupRegion(hRgn2);
    if (!p1 || !p2)
        return ERROR;
    return p1->m_region.Equals(p2->m_region);
}

BOOL PtInRegion(HRGN hRgn, int x, int y)
{
    CRegionData* p = LookupRegion(hRgn);
    return p && p->m_region.Contains(x, y);
}

BOOL RectInRegion(HRGN hRgn, const RECT* prc)
{
    CRegionData* p = LookupRegion(hRgn);
    if (!p || !prc)
        return FALSE;
    // Overlaps reports FALSE for reversed edges, so the corners are sorted first.
    return p->m_region.Overlaps(gdiregions::Normalized(prc->left, prc->top, prc->right, prc->bottom));
}

int OffsetRgn(HRGN hRgn, int dx, int dy)
{
    CRegionData* p = LookupRegion(hRgn);
    if (!p)
        return ERROR;
    p->m_region.Offset(dx, dy);
    return p->m_region.Kind();
}

int GetRgnBox(HRGN hRgn, LPRECT prc)
{
    CRegionData* p = LookupRegion(hRgn);
    if (!p || !prc)
        return ERROR;
    *prc = p->m_region.Box();
    return p->m_region.Kind();
}

BOOL SetRectRgn(HRGN hRgn, int left, int top, int right, int bottom)
{
    CRegionData* p = LookupRegion(hRgn);
    if (!p)
        return FALSE;
    p->m_region.SetRect(gdiregions::Normalized(left, top, right, bottom));
    return TRUE;
}

DWORD GetRegionData(HRGN hRgn, DWORD nCount, LPRGNDATA pData)
{
    CRegionData* p = LookupRegion(hRgn);
    if (!p)
        return 0;
    const std::vector<RECT> arrRects = p->m_region.Rects();
    // A null pData asks for this size only, so a caller can allocate and call again. Three
    // rectangles need 32 + 3 * 16 = 80 bytes; a smaller buffer gets 0 and is left unwritten.
    const DWORD nSize = DWORD(sizeof(RGNDATAHEADER) + arrRects.size() * sizeof(RECT));
    if (!pData)
        return nSize;
    if (nCount < nSize)
        return 0;
    pData->rdh.dwSize = sizeof(RGNDATAHEADER);
    pData->rdh.iType = RDH_RECTANGLES;
    pData->rdh.nCount = DWORD(arrRects.size());
    pData->rdh.nRgnSize = DWORD(arrRects.size() * sizeof(RECT));
    pData->rdh.rcBound = p->m_region.Box();
    std::memcpy(reinterpret_cast<BYTE*>(pData) + sizeof(RGNDATAHEADER), arrRects.data(), arrRects.size() * sizeof(RECT));
    return nSize;
}

namespace gdiregions {

// A region in logical coordinates as device pixels of the DC.
CRegion ToDevice(const CDCData& dc, const CRegion& region)
{
    CRegion out(region);
    // Without scaling the mapping is a plain shift, so the region moves as a whole by the device
    // position of the logical origin, with no rectangle rebuilt.
    if (dc.IsIdentityScale()) {
        const POINT o = dc.ToDevice(0, 0);
        out.Offset(o.x, o.y);
        return out;
    }
    out.SetEmpty();
    for (const RECT& rc : region.Rects()) {
        // Opposite corners are mapped separately and then sorted, since an axis that runs the
        // other way swaps them and the rectangle would otherwise come out empty. A rectangle that
        // scales down to zero width or height disappears.
        const POINT a = dc.ToDevice(rc.left, rc.top), b = dc.ToDevice(rc.right, rc.bottom);
        out.Union(CRegion(Normalized(a.x, a.y, b.x, b.y)));
    }
    return out;
}

// Paints a region given in the DC's logical coordinates.
void PaintLogicalRegion(CDCData& dc, const CRegion& region, const CInk* pInk, HBRUSH hBrush)
{
    // The target must outlive the painting: its destructor stores a bitmap that is drawn through a
    // shadow.
    CRasterTarget target(dc);
    if (!target.IsValid())
        return;
    // A given ink takes precedence, and hBrush is looked at only without one.
    const CInk ink = pInk ? *pInk : MakeBrushInk(dc, hBrush);
    target.FillRegion(ToDevice(dc, region), ink);
}

BOOL PaintRegion(HDC hDC, HRGN hRgn, const CInk* pInk, HBRUSH hBrush)
{
    CDCData* pDC = LookupDC(hDC);
    CRegionData* pRgn = LookupRegion(hRgn);
    if (!pDC || !pRgn)
        return FALSE;
    // TRUE means that both handles were good; it is returned even if the clip hides the whole
    // region.
    PaintLogicalRegion(*pDC, pRgn->m_region, pInk, hBrush);
    return TRUE;
}

}  // namespace gdiregions

BOOL FillRgn(HDC hDC, HRGN hRgn, HBRUSH hBrush)
{
    // The brush is checked here because the painting below reports no failure for it.
    if (!GdiLookup<CGdiObjectData>(hBrush, OBJ_BRUSH))
        return FALSE;
    return gdiregions::PaintRegion(hDC, hRgn, nullptr, hBrush);
}

BOOL PaintRgn(HDC hDC, HRGN hRgn)
{
    CDCData* pDC = LookupDC(hDC);
    return pDC ? gdiregions::PaintRegion(hDC, hRgn, nullptr, static_cast<HBRUSH>(pDC->m_state.m_hBrush)) : FALSE;
}

BOOL InvertRgn(HDC hDC, HRGN hRgn)
{
    // R2_NOT inverts the destination and ignores the ink's colour, so the 0 has no effect. With an
    // ink given, the null brush is not used.
    const CInk ink = CInk::Solid(0, R2_NOT);
    return gdiregions::PaintRegion(hDC, hRgn, &ink, nullptr);
}

BOOL FrameRgn(HDC hDC, HRGN hRgn, HBRUSH hBrush, int nWidth, int nHeight)
{
    CDCData* pDC = LookupDC(hDC);
    CRegionData* pRgn = LookupRegion(hRgn);
    if (!pDC || !pRgn || !GdiLookup<CGdiObjectData>(hBrush, OBJ_BRUSH) || nWidth < 0 || nHeight < 0)
        return FALSE;
    // The frame is the region less the region shrunk by the frame's width and height: a pixel
    // stays inside when its neighbours that far away in every direction are inside too.
    const CRegion& region = pRgn->m_region;
    // Each shifted copy is made from the full region, not from the shrinking one, so the steps do
    // not add up. For a 10 x 10 square at 0 with width 2 and height 1, the shifts leave x 2..8 and
    // y 1..9, and the frame is two columns at each side and one row at top and bottom. A zero
    // width or height takes nothing off in that direction.
    CRegion inner(region);
    for (int dx : {-nWidth, nWidth}) {
        CRegion shifted(region);
        shifted.Offset(dx, 0);
        inner.Intersect(shifted);
    }
    for (int dy : {-nHeight, nHeight}) {
        CRegion shifted(region);
        shifted.Offset(0, dy);
        inner.Intersect(shifted);
    }
    CRegion frame(region);
    frame.Subtract(inner);
    // The frame is still in logical coordinates here, so its width and height scale with the DC's
    // mapping.
    gdiregions::PaintLogicalRegion(*pDC, frame, nullptr, hBrush);
    return TRUE;
}

// ---- Clipping ----------------------------------------------------------------------------------

namespace gdiregions {

int ClipKind(const CDCData& dc)
{
    if (!dc.m_state.m_clip)
        return SIMPLEREGION;
    return dc.m_state.m_clip->Kind();
}

// The surface the DC covers, in device pixels.
CRegion SurfaceRegion(const CDCData& dc)
{
    return CRegion(RECT{0, 0, dc.DeviceWidth(), dc.DeviceHeight()});
}

}  // namespace gdiregions

int ExtSelectClipRgn(HDC hDC, HRGN hRgn, int nMode)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC)
        return ERROR;
    std::optional<CRegion>& clip = pDC->m_state.m_clip;
    // A null region with RGN_COPY removes the clip altogether. That differs from an empty region,
    // which stays set as a clip and hides everything.
    if (!hRgn) {
        if (nMode != RGN_COPY)
            return ERROR;
        clip.reset();
        return SIMPLEREGION;
    }
    CRegionData* pRgn = LookupRegion(hRgn);
    if (!pRgn)
        return ERROR;
    // The region is in device pixels already.
    const CRegion& region = pRgn->m_region;
    // A DC without a clip counts as clipped to its surface, so RGN_DIFF cuts a hole in the whole
    // surface. RGN_COPY and RGN_OR do not trim the result, so a stored clip may reach beyond the
    // surface.
    CRegion current = clip ? *clip : gdiregions::SurfaceRegion(*pDC);
    switch (nMode) {
    case RGN_COPY: current = region; break;
    case RGN_AND: current.Intersect(region); break;
    case RGN_OR: current.Union(region); break;
    case RGN_XOR: current.Xor(region); break;
    case RGN_DIFF: current.Subtract(region); break;
    default: return ERROR;
    }
    // The DC keeps its own copy, so later changes to hRgn do not affect the clip. An unknown mode
    // has returned by now with the old clip intact.
    clip = current;
    return clip->Kind();
}

int SelectClipRgn(HDC hDC, HRGN hRgn)
{
    return ExtSelectClipRgn(hDC, hRgn, RGN_COPY);
}

int IntersectClipRect(HDC hDC, int left, int top, int right, int bottom)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC)
        return ERROR;
    // The rectangle is logical but the clip is kept in device pixels, so the corners are mapped
    // first, then sorted in case an axis is flipped.
    const POINT a = pDC->ToDevice(left, top), b = pDC->ToDevice(right, bottom);
    CRegion current = pDC->m_state.m_clip ? *pDC->m_state.m_clip : gdiregions::SurfaceRegion(*pDC);
    current.IntersectRect(gdiregions::Normalized(a.x, a.y, b.x, b.y));
    pDC->m_state.m_clip = current;
    return current.Kind();
}

int ExcludeClipRect(HDC hDC, int left, int top, int right, int bottom)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC)
        return ERROR;
    const POINT a = pDC->ToDevice(left, top), b = pDC->ToDevice(right, bottom);
    CRegion current = pDC->m_state.m_clip ? *pDC->m_state.m_clip : gdiregions::SurfaceRegion(*pDC);
    // A rectangle without area removes nothing, yet the DC has an explicit clip from here on, even
    // if it is just the surface.
    current.SubtractRect(gdiregions::Normalized(a.x, a.y, b.x, b.y));
    pDC->m_state.m_clip = current;
    return current.Kind();
}

int OffsetClipRgn(HDC hDC, int dx, int dy)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC)
        return ERROR;
    if (!pDC->m_state.m_clip)
        return SIMPLEREGION;
    // dx and dy are logical distances, so the mapped origin is subtracted to leave the scale
    // alone. With a mapping that doubles and adds 100, dx = 5 gives 110 - 100 = 10 pixels.
    const POINT a = pDC->ToDevice(0, 0), b = pDC->ToDevice(dx, dy);
    pDC->m_state.m_clip->Offset(b.x - a.x, b.y - a.y);
    return pDC->m_state.m_clip->Kind();
}

int GetClipBox(HDC hDC, LPRECT prc)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !prc)
        return ERROR;
    // The clip may extend past the surface, so the two are intersected before the box is taken.
    CRegion visible = gdiregions::SurfaceRegion(*pDC);
    if (pDC->m_state.m_clip)
        visible.Intersect(*pDC->m_state.m_clip);
    // When nothing is visible this is all zeros; both corners then map to the same logical point,
    // and NULLREGION in the return value tells the caller.
    const RECT rc = visible.Box();
    // Reported in logical coordinates.
    POINT arr[2] = {pDC->ToLogical(POINT{rc.left, rc.top}), pDC->ToLogical(POINT{rc.right, rc.bottom})};
    *prc = gdiregions::Normalized(arr[0].x, arr[0].y, arr[1].x, arr[1].y);
    return visible.Kind();
}

int GetClipRgn(HDC hDC, HRGN hRgn)
{
    CDCData* pDC = LookupDC(hDC);
    CRegionData* pRgn = LookupRegion(hRgn);
    if (!pDC || !pRgn)
        return -1;
    // 0 means that there is no clip and hRgn is left untouched; 1 means that it now holds a copy.
    // The copy stays in device pixels, the form ExtSelectClipRgn takes, so it can be selected back
    // later.
    if (!pDC->m_state.m_clip)
        return 0;
    pRgn->m_region = *pDC->m_state.m_clip;
    return 1;
}

BOOL PtVisible(HDC hDC, int x, int y)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC)
        return -1;
    const POINT pt = pDC->ToDevice(x, y);
    // The surface is tested separately because the clip alone may contain points outside it. Its
    // right and bottom edges are exclusive.
    if (pt.x < 0 || pt.y < 0 || pt.x >= pDC->DeviceWidth() || pt.y >= pDC->DeviceHeight())
        return FALSE;
    return !pDC->m_state.m_clip || pDC->m_state.m_clip->Contains(pt.x, pt.y);
}

BOOL RectVisible(HDC hDC, const RECT* prc)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !prc)
        return FALSE;
    const POINT a = pDC->ToDevice(prc->left, prc->top), b = pDC->ToDevice(prc->right, prc->bottom);
    CRegion visible = gdiregions::SurfaceRegion(*pDC);
    if (pDC->m_state.m_clip)
        visible.Intersect(*pDC->m_state.m_clip);
    // One shared pixel is enough for TRUE, while a rectangle that has no area in device pixels
    // gives FALSE.
    return visible.Overlaps(gdiregions::Normalized(a.x, a.y, b.x, b.y));
}
