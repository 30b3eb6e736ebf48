// Lines, curves and single pixels.

#include <cmath>
#include <vector>

#include "platform/gdi/DCData.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PathRecorder.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/gdi/Stroke.h"

namespace gdidrawing {

// A count of zero or less gives an empty vector.
std::vector<POINT> ToDevice(const CDCData& dc, const POINT* pPoints, int nCount)
{
    std::vector<POINT> arr(std::size_t(nCount > 0 ? nCount : 0));
    for (int i = 0; i < nCount; ++i)
        arr[std::size_t(i)] = dc.ToDevice(pPoints[i]);
    return arr;
}

// Rounds to whole pixels and drops a point equal to the one before it, so a finely flattened curve
// has no zero-length segments. (3.2, 4.1), (3.4, 4.3), (3.6, 4.4) become (3, 4), (4, 4).
std::vector<POINT> RoundPoints(const std::vector<DPoint>& arrPoints)
{
    std::vector<POINT> arr;
    arr.reserve(arrPoints.size());
    for (const DPoint& p : arrPoints) {
        const POINT pt{LONG(std::lround(p.x)), LONG(std::lround(p.y))};
        if (arr.empty() || arr.back().x != pt.x || arr.back().y != pt.y)
            arr.push_back(pt);
    }
    return arr;
}

// Draws device points as one polyline with the DC's pen.
void StrokeDevicePolyline(CDCData& dc, const std::vector<POINT>& arrPoints, bool bClosed)
{
    if (arrPoints.empty())
        return;
    // With no valid target nothing is drawn, but the callers still report success.
    CRasterTarget target(dc);
    if (!target.IsValid())
        return;
    CStroke stroke(dc);
    stroke.DrawPolyline(target, arrPoints.data(), int(arrPoints.size()), bClosed);
}

// The flattened points of a run of Bezier segments after p0 (device coordinates).
std::vector<DPoint> FlattenBeziers(POINT p0, const POINT* pPoints, DWORD nCount)
{
    std::vector<DPoint> arr;
    DPoint from{double(p0.x), double(p0.y)};
    arr.push_back(from);
    // Takes three points per segment, each segment starting where the last one ended. One or two
    // left-over points at the end are ignored.
    for (DWORD i = 0; i + 2 < nCount; i += 3) {
        const DPoint c1{double(pPoints[i].x), double(pPoints[i].y)};
        const DPoint c2{double(pPoints[i + 1].x), double(pPoints[i + 1].y)};
        const DPoint to{double(pPoints[i + 2].x), double(pPoints[i + 2].y)};
        FlattenBezier(from, c1, c2, to, arr);
        from = to;
    }
    return arr;
}

}  // namespace gdidrawing

BOOL MoveToEx(HDC hDC, int x, int y, LPPOINT pptOld)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC)
        return FALSE;
    if (pptOld)
        *pptOld = pDC->m_state.m_ptCurrent;
    // The current position is kept in logical units and converted only when used, so a mapping
    // change between MoveToEx and LineTo affects both ends of the line.
    pDC->m_state.m_ptCurrent = POINT{x, y};
    // Reset here but not in LineTo, so a chain of LineTo calls carries on from the style position
    // it has reached.
    pDC->m_nStylePosition = 0;
    if (IsRecordingPath(*pDC))
        PathMoveTo(*pDC, pDC->ToDevice(x, y));
    return TRUE;
}

BOOL LineTo(HDC hDC, int x, int y)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC)
        return FALSE;
    // Must be read before m_ptCurrent is overwritten two lines down, or the line would start at
    // its own end.
    const POINT ptFrom = pDC->ToDevice(pDC->m_state.m_ptCurrent);
    const POINT ptTo = pDC->ToDevice(x, y);
    pDC->m_state.m_ptCurrent = POINT{x, y};
    if (IsRecordingPath(*pDC)) {
        PathLineTo(*pDC, ptTo);
        return TRUE;
    }
    // A null pen draws nothing, but the current position has already moved, as callers expect.
    if (!CStroke::IsNullPen(*pDC))
        gdidrawing::StrokeDevicePolyline(*pDC, {ptFrom, ptTo}, false);
    return TRUE;
}

BOOL Polyline(HDC hDC, const POINT* pPoints, int nCount)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !pPoints || nCount < 2)
        return FALSE;
    const std::vector<POINT> arr = gdidrawing::ToDevice(*pDC, pPoints, nCount);
    if (IsRecordingPath(*pDC)) {
        // Starts a new figure from the first point. Unlike PolylineTo, this function neither reads
        // nor changes the DC's current position.
        PathMoveTo(*pDC, arr[0]);
        for (std::size_t i = 1; i < arr.size(); ++i)
            PathLineTo(*pDC, arr[i]);
        return TRUE;
    }
    pDC->m_nStylePosition = 0;
    gdidrawing::StrokeDevicePolyline(*pDC, arr, false);
    return TRUE;
}

BOOL PolylineTo(HDC hDC, const POINT* pPoints, DWORD nCount)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !pPoints || nCount == 0)
        return FALSE;
    // With nothing to record or draw, moving the position is all that is left to do, so the point
    // conversion is skipped.
    if (!IsRecordingPath(*pDC) && CStroke::IsNullPen(*pDC)) {
        pDC->m_state.m_ptCurrent = pPoints[nCount - 1];
        return TRUE;
    }
    // The current position becomes the first point of the line. While a path is recorded that
    // point is skipped below, since only the new points are to be added.
    std::vector<POINT> arr{pDC->ToDevice(pDC->m_state.m_ptCurrent)};
    for (DWORD i = 0; i < nCount; ++i)
        arr.push_back(pDC->ToDevice(pPoints[i]));
    pDC->m_state.m_ptCurrent = pPoints[nCount - 1];
    if (IsRecordingPath(*pDC)) {
        for (std::size_t i = 1; i < arr.size(); ++i)
            PathLineTo(*pDC, arr[i]);
        return TRUE;
    }
    gdidrawing::StrokeDevicePolyline(*pDC, arr, false);
    return TRUE;
}

BOOL PolyPolyline(HDC hDC, const POINT* pPoints, const DWORD* pCounts, DWORD nPolylines)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !pPoints || !pCounts)
        return FALSE;
    // All counts are checked before the first line is drawn, so a bad one fails the call without
    // leaving half a picture. Zero polylines succeed and draw nothing.
    for (DWORD i = 0; i < nPolylines; ++i)
        if (pCounts[i] < 2)
            return FALSE;
    const POINT* p = pPoints;
    for (DWORD i = 0; i < nPolylines; ++i) {
        // Going through Polyline restarts the pen style for each line and also covers path
        // recording.
        Polyline(hDC, p, int(pCounts[i]));
        p += pCounts[i];
    }
    return TRUE;
}

BOOL PolyBezier(HDC hDC, const POINT* pPoints, DWORD nCount)
{
    CDCData* pDC = LookupDC(hDC);
    // One start point and three points per segment: 4, 7 and 10 are accepted, while 5 fails
    // because (5 - 1) % 3 is 1.
    if (!pDC || !pPoints || nCount < 4 || (nCount - 1) % 3 != 0)
        return FALSE;
    const std::vector<POINT> arr = gdidrawing::ToDevice(*pDC, pPoints, int(nCount));
    if (IsRecordingPath(*pDC)) {
        PathMoveTo(*pDC, arr[0]);
        for (std::size_t i = 1; i + 2 < arr.size(); i += 3)
            PathBezierTo(*pDC, arr[i], arr[i + 1], arr[i + 2]);
        return TRUE;
    }
    pDC->m_nStylePosition = 0;
    const auto arrFlat = gdidrawing::FlattenBeziers(arr[0], arr.data() + 1, nCount - 1);
    gdidrawing::StrokeDevicePolyline(*pDC, gdidrawing::RoundPoints(arrFlat), false);
    return TRUE;
}

BOOL PolyBezierTo(HDC hDC, const POINT* pPoints, DWORD nCount)
{
    CDCData* pDC = LookupDC(hDC);
    // The current position serves as the start, so the count is a plain multiple of three: 6
    // points make two segments.
    if (!pDC || !pPoints || nCount < 3 || nCount % 3 != 0)
        return FALSE;
    if (!IsRecordingPath(*pDC) && CStroke::IsNullPen(*pDC)) {
        pDC->m_state.m_ptCurrent = pPoints[nCount - 1];
        return TRUE;
    }
    // Taken before the position moves to the last point below, because both the path and the drawn
    // curve start here.
    const POINT ptStart = pDC->ToDevice(pDC->m_state.m_ptCurrent);
    const std::vector<POINT> arr = gdidrawing::ToDevice(*pDC, pPoints, int(nCount));
    pDC->m_state.m_ptCurrent = pPoints[nCount - 1];
    if (IsRecordingPath(*pDC)) {
        for (std::size_t i = 0; i + 2 < arr.size(); i += 3)
            PathBezierTo(*pDC, arr[i], arr[i + 1], arr[i + 2]);
        return TRUE;
    }
    const auto arrFlat = gdidrawing::FlattenBeziers(ptStart, arr.data(), nCount);
    gdidrawing::StrokeDevicePolyline(*pDC, gdidrawing::RoundPoints(arrFlat), false);
    return TRUE;
}

BOOL PolyDraw(HDC hDC, const POINT* pPoints, const BYTE* pTypes, int nCount)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !pPoints || !pTypes || nCount < 0)
        return FALSE;
    // Checked first: a malformed run draws nothing.
    for (int i = 0; i < nCount; ++i) {
        // The close flag can be combined with a type, so it is masked off before comparing.
        const BYTE nType = pTypes[i] & ~PT_CLOSEFIGURE;
        if (nType == PT_BEZIERTO) {
            if (i + 2 >= nCount || (pTypes[i + 1] & ~PT_CLOSEFIGURE) != PT_BEZIERTO ||
                (pTypes[i + 2] & ~PT_CLOSEFIGURE) != PT_BEZIERTO)
                return FALSE;
            // Together with the loop's own step this passes over all three points of the segment.
            i += 2;
        } else if (nType != PT_MOVETO && nType != PT_LINETO) {
            return FALSE;
        }
    }
    // The start of the open figure in logical units, used for closing it. Before the first
    // PT_MOVETO it is the current position.
    POINT ptFigure = pDC->m_state.m_ptCurrent;
    for (int i = 0; i < nCount; ++i) {
        const BYTE nType = pTypes[i] & ~PT_CLOSEFIGURE;
        if (nType == PT_MOVETO) {
            MoveToEx(hDC, pPoints[i].x, pPoints[i].y, nullptr);
            ptFigure = pPoints[i];
        } else if (nType == PT_LINETO) {
            LineTo(hDC, pPoints[i].x, pPoints[i].y);
        } else {
            PolyBezierTo(hDC, pPoints + i, 3);
            i += 2;
        }
        // After a Bezier segment i stands on its third point, so that entry's flag decides whether
        // the figure closes. Outside a path, closing is an ordinary line back to ptFigure.
        if (pTypes[i] & PT_CLOSEFIGURE) {
            if (IsRecordingPath(*pDC))
                PathCloseFigure(*pDC);
            else
                LineTo(hDC, ptFigure.x, ptFigure.y);
        }
    }
    return TRUE;
}

COLORREF SetPixel(HDC hDC, int x, int y, COLORREF crColor)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC)
        return CLR_INVALID;
    const POINT pt = pDC->ToDevice(x, y);
    CRasterTarget target(*pDC);
    // A pixel outside the visible region is reported as a failure and not written.
    if (!target.IsValid() || !target.IsVisible(pt.x, pt.y))
        return CLR_INVALID;
    // SetPixel writes the colour as it stands, whatever the raster operation.
    const DWORD dwPixel = ResolveColor(*pDC, crColor);
    DWORD& dest = target.Buffer().Row(pt.y)[pt.x];
    // The top byte of the stored pixel survives: 0xFF102030 overwritten with 0x00FF0000 becomes
    // 0xFFFF0000.
    dest = (dest & 0xFF000000) | dwPixel;
    // Returns the colour as resolved for this DC, which can differ from the crColor passed in.
    return CPixelBuffer::ToColorRef(dwPixel);
}

BOOL SetPixelV(HDC hDC, int x, int y, COLORREF crColor)
{
    return SetPixel(hDC, x, y, crColor) != CLR_INVALID;
}

COLORREF GetPixel(HDC hDC, int x, int y)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC)
        return CLR_INVALID;
    const POINT pt = pDC->ToDevice(x, y);
    CRasterTarget target(*pDC);
    if (!target.IsValid() || !target.IsVisible(pt.x, pt.y))
        return CLR_INVALID;
    // The top byte is masked off because it is not part of the colour.
    return CPixelBuffer::ToColorRef(target.Buffer().Row(pt.y)[pt.x] & 0xFFFFFF);
}

BOOL ExtFloodFill(HDC hDC, int x, int y, COLORREF crColor, UINT nFillType)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || (nFillType != FLOODFILLBORDER && nFillType != FLOODFILLSURFACE))
        return FALSE;
    const POINT pt = pDC->ToDevice(x, y);
    CRasterTarget target(*pDC);
    if (!target.IsValid() || !target.IsVisible(pt.x, pt.y))
        return FALSE;
    CPixelBuffer& buffer = target.Buffer();
    const DWORD dwColor = ResolveColor(*pDC, crColor);
    // Surface mode spreads over pixels equal to the colour, border mode over pixels that differ
    // from it. The buffer is read without a bounds check, so callers stay within the clip box.
    auto inside = [&](int px, int py) {
        const DWORD d = buffer.Row(py)[px] & 0xFFFFFF;
        return nFillType == FLOODFILLSURFACE ? d == dwColor : d != dwColor;
    };
    if (!inside(pt.x, pt.y))
        return FALSE;
    // Scanline fill into a span set first, so that the brush paints every pixel once.
    const RECT& rcClip = target.ClipBox();
    const int nWidth = rcClip.right - rcClip.left;
    // One byte for each pixel of the clip box, addressed relative to its corner. With left 10, top
    // 20 and width 100, pixel (13, 22) is at 2 * 100 + 3 = 203.
    std::vector<BYTE> arrSeen(std::size_t(nWidth) * std::size_t(rcClip.bottom - rcClip.top), 0);
    auto seen = [&](int px, int py) -> BYTE& { return arrSeen[std::size_t(py - rcClip.top) * nWidth + (px - rcClip.left)]; };
    CSpanSet spans;
    std::vector<POINT> arrStack{pt};
    while (!arrStack.empty()) {
        const POINT p = arrStack.back();
        arrStack.pop_back();
        // The same pixel can be pushed several times before its turn comes, and neighbours are
        // pushed without a visibility test, so everything is tested again here.
        if (seen(p.x, p.y) || !inside(p.x, p.y) || !target.IsVisible(p.x, p.y))
            continue;
        int x0 = p.x, x1 = p.x;
        while (x0 - 1 >= rcClip.left && !seen(x0 - 1, p.y) && inside(x0 - 1, p.y) && target.IsVisible(x0 - 1, p.y))
            --x0;
        while (x1 + 1 < rcClip.right && !seen(x1 + 1, p.y) && inside(x1 + 1, p.y) && target.IsVisible(x1 + 1, p.y))
            ++x1;
        for (int i = x0; i <= x1; ++i)
            seen(i, p.y) = 1;
        // x1 is the last pixel of the run, while the span takes an end one past it.
        spans.Add(p.y, x0, x1 + 1);
        for (int ny : {p.y - 1, p.y + 1}) {
            // The row has to be checked before seen and inside use it as an index.
            if (ny < rcClip.top || ny >= rcClip.bottom)
                continue;
            for (int i = x0; i <= x1; ++i)
                if (!seen(i, ny) && inside(i, ny))
                    arrStack.push_back(POINT{i, ny});
        }
    }
    // Runs were added in the order they came off the stack, not from top to bottom, so the set is
    // put in order before filling. Painting waits for the search to end because inside reads the
    // same buffer.
    spans.Normalize();
    target.FillSpans(spans, MakeBrushInk(*pDC, nullptr));
    return TRUE;
}

BOOL FloodFill(HDC hDC, int x, int y, COLORREF crColor)
{
    return ExtFloodFill(hDC, x, y, crColor, FLOODFILLBORDER);
}
