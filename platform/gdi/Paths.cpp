// Paths: recording figures while a path is open, and stroking, filling, flattening, widening
// and turning them into regions.

#include <cmath>

#include "platform/gdi/DCData.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PathRecorder.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Stroke.h"

// Tests for Open alone, so a path that EndPath has closed takes no more figures.
bool IsRecordingPath(const CDCData& dc)
{
    return dc.m_state.m_path.m_state == DCPath::State::Open;
}

// Points and types are parallel arrays with one type byte per point, so a push to one needs a push
// to the other. Moves to (0,0) and then (5,5) leave the single entry (5,5).
void PathMoveTo(CDCData& dc, POINT pt)
{
    DCPath& path = dc.m_state.m_path;
    // A move right after a move replaces it.
    if (!path.m_arrTypes.empty() && path.m_arrTypes.back() == PT_MOVETO) {
        path.m_arrPoints.back() = pt;
    } else {
        path.m_arrPoints.push_back(pt);
        path.m_arrTypes.push_back(PT_MOVETO);
    }
    path.m_bFigureOpen = true;
}

namespace gdipaths {

// A line or curve needs a start point. In a fresh path, or after PathCloseFigure, none is open, so
// a move to the current position is stored first, converted because the path holds device points.
void EnsureFigure(CDCData& dc)
{
    if (!dc.m_state.m_path.m_bFigureOpen)
        PathMoveTo(dc, dc.ToDevice(dc.m_state.m_ptCurrent));
}

// lround takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
POINT Round(const DPoint& p)
{
    return POINT{LONG(std::lround(p.x)), LONG(std::lround(p.y))};
}

}  // namespace gdipaths

void PathLineTo(CDCData& dc, POINT pt)
{
    gdipaths::EnsureFigure(dc);
    dc.m_state.m_path.m_arrPoints.push_back(pt);
    dc.m_state.m_path.m_arrTypes.push_back(PT_LINETO);
}

// A curve takes three PT_BEZIERTO entries and its start is the entry before them. FlattenDCPath
// reads them back in threes, so they must stay together.
void PathBezierTo(CDCData& dc, POINT c1, POINT c2, POINT pt)
{
    gdipaths::EnsureFigure(dc);
    DCPath& path = dc.m_state.m_path;
    for (POINT p : {c1, c2, pt}) {
        path.m_arrPoints.push_back(p);
        path.m_arrTypes.push_back(PT_BEZIERTO);
    }
}

// Closing adds no point: the flag is set on the last type byte, and the edge back to the start is
// implied. With no open figure nothing changes.
void PathCloseFigure(CDCData& dc)
{
    DCPath& path = dc.m_state.m_path;
    if (path.m_arrTypes.empty() || !path.m_bFigureOpen)
        return;
    path.m_arrTypes.back() |= PT_CLOSEFIGURE;
    path.m_bFigureOpen = false;
}

// The first point need not be repeated at the end: four corners give one move and three lines, and
// the close flag stands for the fourth side.
void PathAddPolygon(CDCData& dc, const POINT* pPoints, int nCount)
{
    if (nCount < 1)
        return;
    PathMoveTo(dc, pPoints[0]);
    for (int i = 1; i < nCount; ++i)
        PathLineTo(dc, pPoints[i]);
    PathCloseFigure(dc);
}

void PathLineToPoints(CDCData& dc, const std::vector<DPoint>& arrPoints)
{
    for (const DPoint& p : arrPoints)
        PathLineTo(dc, gdipaths::Round(p));
}

// Reads the path without changing it or checking its state. Each PT_MOVETO starts a new figure,
// and coordinates become doubles so that curve points need not fall on whole pixels.
std::vector<FlatFigure> FlattenDCPath(const CDCData& dc)
{
    const DCPath& path = dc.m_state.m_path;
    std::vector<FlatFigure> arrFigures;
    for (std::size_t i = 0; i < path.m_arrTypes.size(); ++i) {
        // The close flag shares the byte with the type, so it is masked off before comparing and
        // tested separately below.
        const BYTE nType = path.m_arrTypes[i] & ~PT_CLOSEFIGURE;
        const POINT pt = path.m_arrPoints[i];
        // The second test makes sure a figure exists before back() is used, even if the first
        // entry is not a move.
        if (nType == PT_MOVETO || arrFigures.empty()) {
            arrFigures.push_back({});
            arrFigures.back().arrPoints.push_back(DPoint{double(pt.x), double(pt.y)});
        } else if (nType == PT_LINETO) {
            arrFigures.back().arrPoints.push_back(DPoint{double(pt.x), double(pt.y)});
        } else if (nType == PT_BEZIERTO && i + 2 < path.m_arrTypes.size()) {
            // A copy of the curve's start, not a reference into the vector that FlattenBezier
            // receives for its output.
            const DPoint p0 = arrFigures.back().arrPoints.back();
            auto d = [&](std::size_t k) { return DPoint{double(path.m_arrPoints[k].x), double(path.m_arrPoints[k].y)}; };
            FlattenBezier(p0, d(i), d(i + 1), d(i + 2), arrFigures.back().arrPoints);
            // Together with the loop's own step this passes the three curve entries. It also
            // leaves i on the end point, whose type byte is where PathCloseFigure puts the flag
            // tested next.
            i += 2;
        }
        if (path.m_arrTypes[i] & PT_CLOSEFIGURE)
            arrFigures.back().bClosed = true;
    }
    return arrFigures;
}

namespace gdipaths {

// The common gate of the functions that use a finished path: null for an unknown handle, and for a
// path that is still open or was never begun.
CDCData* ClosedPathDC(HDC hDC)
{
    CDCData* pDC = LookupDC(hDC);
    return pDC && pDC->m_state.m_path.m_state == DCPath::State::Closed ? pDC : nullptr;
}

void DiscardPath(CDCData& dc)
{
    dc.m_state.m_path.Clear();
    dc.m_state.m_path.m_state = DCPath::State::None;
}

// Figures are laid end to end with their sizes beside them: a triangle and a square give 7 points
// and the counts {3, 4}. They are scanned in one call so that the fill mode applies across
// overlapping figures, as for a hole. Whether a figure was closed is not looked at.
CSpanSet FillSpans(const CDCData& dc)
{
    std::vector<DPoint> arrPoints;
    std::vector<int> arrCounts;
    for (const FlatFigure& f : FlattenDCPath(dc)) {
        if (f.arrPoints.size() < 2)
            continue;
        arrPoints.insert(arrPoints.end(), f.arrPoints.begin(), f.arrPoints.end());
        arrCounts.push_back(int(f.arrPoints.size()));
    }
    CSpanSet spans;
    if (!arrCounts.empty())
        ScanPolygons(arrPoints.data(), arrCounts.data(), int(arrCounts.size()), dc.m_state.m_nPolyFillMode, spans);
    return spans;
}

// Flattened points can round to the same pixel, as (1.2, 3) and (1.4, 3) both give (1, 3). Such
// repeats are dropped to keep zero-length segments out of the polyline.
void Stroke(CDCData& dc, CRasterTarget& target)
{
    CStroke stroke(dc);
    for (const FlatFigure& f : FlattenDCPath(dc)) {
        std::vector<POINT> arr;
        for (const DPoint& p : f.arrPoints) {
            const POINT pt = Round(p);
            if (arr.empty() || arr.back().x != pt.x || arr.back().y != pt.y)
                arr.push_back(pt);
        }
        // Reset for each figure, so the position reached on one does not carry over to the next.
        dc.m_nStylePosition = 0;
        stroke.DrawPolyline(target, arr.data(), int(arr.size()), f.bClosed);
    }
}

}  // namespace gdipaths

// Starting again drops whatever path the DC had, including one still being recorded.
BOOL BeginPath(HDC hDC)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC)
        return FALSE;
    pDC->m_state.m_path.Clear();
    pDC->m_state.m_path.m_state = DCPath::State::Open;
    return TRUE;
}

BOOL EndPath(HDC hDC)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !IsRecordingPath(*pDC))
        return FALSE;
    pDC->m_state.m_path.m_state = DCPath::State::Closed;
    return TRUE;
}

// Succeeds for any known DC, whatever state its path is in.
BOOL AbortPath(HDC hDC)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC)
        return FALSE;
    gdipaths::DiscardPath(*pDC);
    return TRUE;
}

// A second call in a row returns FALSE, because the first leaves no figure open.
BOOL CloseFigure(HDC hDC)
{
    CDCData* pDC = LookupDC(hDC);
    if (!pDC || !IsRecordingPath(*pDC) || !pDC->m_state.m_path.m_bFigureOpen)
        return FALSE;
    PathCloseFigure(*pDC);
    return TRUE;
}

// The path is used up even when the target is not valid and nothing is drawn; the result is TRUE
// then too. The inner block ends the target's life before the path is discarded.
BOOL StrokePath(HDC hDC)
{
    CDCData* pDC = gdipaths::ClosedPathDC(hDC);
    if (!pDC)
        return FALSE;
    {
        CRasterTarget target(*pDC);
        if (target.IsValid())
            gdipaths::Stroke(*pDC, target);
    }
    gdipaths::DiscardPath(*pDC);
    return TRUE;
}

BOOL FillPath(HDC hDC)
{
    CDCData* pDC = gdipaths::ClosedPathDC(hDC);
    if (!pDC)
        return FALSE;
    {
        CRasterTarget target(*pDC);
        if (target.IsValid())
            target.FillSpans(gdipaths::FillSpans(*pDC), MakeBrushInk(*pDC, nullptr));
    }
    gdipaths::DiscardPath(*pDC);
    return TRUE;
}

// The fill comes first so that the outline lies on top of it. Both steps flatten the stored path,
// so it is discarded only after the second.
BOOL StrokeAndFillPath(HDC hDC)
{
    CDCData* pDC = gdipaths::ClosedPathDC(hDC);
    if (!pDC)
        return FALSE;
    {
        CRasterTarget target(*pDC);
        if (target.IsValid()) {
            target.FillSpans(gdipaths::FillSpans(*pDC), MakeBrushInk(*pDC, nullptr));
            gdipaths::Stroke(*pDC, target);
        }
    }
    gdipaths::DiscardPath(*pDC);
    return TRUE;
}

// Rewrites the path in place instead of discarding it. The figures are a separate copy, which is
// why the path can be cleared before they are stored back.
BOOL FlattenPath(HDC hDC)
{
    CDCData* pDC = gdipaths::ClosedPathDC(hDC);
    if (!pDC)
        return FALSE;
    const std::vector<FlatFigure> arrFigures = FlattenDCPath(*pDC);
    DCPath& path = pDC->m_state.m_path;
    path.Clear();
    for (const FlatFigure& f : arrFigures) {
        for (std::size_t i = 0; i < f.arrPoints.size(); ++i) {
            path.m_arrPoints.push_back(gdipaths::Round(f.arrPoints[i]));
            path.m_arrTypes.push_back(i == 0 ? PT_MOVETO : PT_LINETO);
        }
        if (f.bClosed && !path.m_arrTypes.empty())
            path.m_arrTypes.back() |= PT_CLOSEFIGURE;
    }
    return TRUE;
}

// Replaces the path with the outline of the pen's coverage. A null pen returns FALSE before the
// path is touched.
BOOL WidenPath(HDC hDC)
{
    CDCData* pDC = gdipaths::ClosedPathDC(hDC);
    if (!pDC)
        return FALSE;
    // The area the pen covers, traced back into closed figures along its spans' rectangles.
    CStroke stroke(*pDC);
    if (stroke.IsNull())
        return FALSE;
    CSpanSet covered;
    for (const FlatFigure& f : FlattenDCPath(*pDC)) {
        CSpanSet spans;
        if (stroke.IsThin()) {
            for (std::size_t i = 0; i + 1 < f.arrPoints.size(); ++i) {
                const POINT a = gdipaths::Round(f.arrPoints[i]), b = gdipaths::Round(f.arrPoints[i + 1]);
                // Each pixel of the walked line becomes a span one pixel wide, from x up to but
                // not including x + 1.
                WalkLine(a.x, a.y, b.x, b.y, [&](int x, int y) { spans.Add(y, x, x + 1); });
            }
        } else {
            stroke.StrokeSpans(f.arrPoints, f.bClosed, spans);
        }
        covered.Append(spans);
    }
    // Spans of different figures may overlap and come in no common order, so they are normalized
    // before a region is built from them.
    covered.Normalize();
    DCPath& path = pDC->m_state.m_path;
    path.Clear();
    for (const RECT& rc : CRegion(covered).Rects()) {
        // Corners run from the top left through the top right, with the close flag on the fourth.
        // A rectangle (2, 3, 5, 4) gives (2,3), (5,3), (5,4), (2,4).
        const POINT arr[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
        for (int i = 0; i < 4; ++i) {
            path.m_arrPoints.push_back(arr[i]);
            path.m_arrTypes.push_back(i == 0 ? PT_MOVETO : BYTE(PT_LINETO | (i == 3 ? PT_CLOSEFIGURE : 0)));
        }
    }
    return TRUE;
}

// A size of 0 asks for the count. For a path of 5 points, 0 returns 5, 4 returns -1 with nothing
// copied, and 5 or more copies the points in logical units. The path is kept.
int GetPath(HDC hDC, LPPOINT pPoints, LPBYTE pTypes, int nSize)
{
    CDCData* pDC = gdipaths::ClosedPathDC(hDC);
    if (!pDC)
        return -1;
    const DCPath& path = pDC->m_state.m_path;
    const int nCount = int(path.m_arrPoints.size());
    if (nSize == 0)
        return nCount;
    if (nSize < nCount || !pPoints || !pTypes)
        return -1;
    for (int i = 0; i < nCount; ++i) {
        pPoints[i] = pDC->ToLogical(path.m_arrPoints[std::size_t(i)]);
        pTypes[i] = path.m_arrTypes[std::size_t(i)];
    }
    return nCount;
}

// The new region belongs to the caller, and the path is used up.
HRGN PathToRegion(HDC hDC)
{
    CDCData* pDC = gdipaths::ClosedPathDC(hDC);
    if (!pDC)
        return nullptr;
    HRGN hRgn = AddRegion(CRegion(gdipaths::FillSpans(*pDC)));
    gdipaths::DiscardPath(*pDC);
    return hRgn;
}

BOOL SelectClipPath(HDC hDC, int nMode)
{
    CDCData* pDC = gdipaths::ClosedPathDC(hDC);
    if (!pDC)
        return FALSE;
    HRGN hRgn = AddRegion(CRegion(gdipaths::FillSpans(*pDC)));
    // The path is gone from here on, even if the clip change below fails.
    gdipaths::DiscardPath(*pDC);
    // The region is in device pixels already; ExtSelectClipRgn takes device pixels too.
    const int nResult = ExtSelectClipRgn(hDC, hRgn, nMode);
    DeleteObject(hRgn);
    // Only ERROR counts as failure; a clip that ends up empty is still a success.
    return nResult != ERROR;
}
