// The element base's hit test of its handles, its handle drawing and the walk of the cached
// path against the board's rectangle (extent, drawing, outline and clipping).

#include "Pg/board/PgInterface.h"

#include <algorithm>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/PgView.h"
#include "framework/UnitMapper.h"
#include "mathkit/DPoint.h"
#include "mathkit/RectHandles.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"
#include "view/HandleDrawing.h"

namespace pg_interface_draw {

constexpr int kHitSquarePixels = 10;
// Two pixels less than the hit square, so a handle can be grabbed slightly beyond its drawn edge.
constexpr int kDrawnSquarePixels = 8;
constexpr int kCurveHandleHalfPixels = 4;
constexpr int kPolylineGrowth = 256;
constexpr int kCentreHandle = 4;
constexpr int kOpenPolylineClass = 25195;

// Walks the path's device points against the board rectangle, calling back for each stroke
// start (bMove) and joined point. The walk of the extent, the drawing and the outline.
template <typename Visit>
void WalkPath(const CPgcCoord& coord, const DPOINT* pPoints, const BYTE* pTypes, int nCount, Visit visit)
{
    // Callers pass at least one point, because the branch for a path with no inside point reads
    // the last element. Points on the rectangle's edge count as inside.
    const RECT rc = coord.GetDeviceRect();
    auto inside = [&rc](POINT p) { return p.x >= rc.left && p.x <= rc.right && p.y >= rc.top && p.y <= rc.bottom; };
    std::vector<POINT> arrDevice(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i)
        arrDevice[static_cast<size_t>(i)] = coord.AxisToDevice(pPoints[i]);
    int j = 0;
    while (j < nCount && !inside(arrDevice[static_cast<size_t>(j)]))
        ++j;
    if (j == nCount) {
        // One call with the third flag set stands for a path with no point inside. ComputeExtent
        // still takes the point; the two drawing walks skip it.
        visit(arrDevice.back(), TRUE, TRUE);
        return;
    }
    visit(j > 0 ? coord.ClipSegmentToRect(arrDevice[static_cast<size_t>(j - 1)], arrDevice[static_cast<size_t>(j)])
                : arrDevice[static_cast<size_t>(j)],
          TRUE, FALSE);
    BOOL bOutside = FALSE;
    // Take points in, out, out, in, joined by lines, where p0 has started the stroke: p1 adds the
    // clipped exit point, p2 adds nothing, and p3 starts a new stroke at the clipped entry point
    // and then joins itself to it.
    for (int i = j + 1; i < nCount; ++i) {
        const POINT prev = arrDevice[static_cast<size_t>(i - 1)];
        const POINT cur = arrDevice[static_cast<size_t>(i)];
        if (inside(cur)) {
            if (pTypes[i] == kPgPathMoveTo) {
                visit(cur, TRUE, FALSE);
            } else if (bOutside) {
                visit(coord.ClipSegmentToRect(prev, cur), TRUE, FALSE);
                visit(cur, FALSE, FALSE);
            } else {
                visit(cur, FALSE, FALSE);
            }
            bOutside = FALSE;
        } else {
            if (!bOutside && pTypes[i] == kPgPathLineTo)
                visit(coord.ClipSegmentToRect(prev, cur), FALSE, FALSE);
            bOutside = TRUE;
        }
    }
}

} // namespace pg_interface_draw

// Tries the rotation handles first when they are in use, then the outer squares of the frame. A
// grabbed square returns the general kPgHitHandle and leaves its number in the stored hit code. A
// hidden or hit-disabled element returns a miss without touching that code.
int CPgInterface::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    using namespace pg_interface_draw;
    if (IsHidden() || IsHitDisabled())
        return kPgHitMiss;
    if (m_pHandle == nullptr || !m_pHandle->IsElementSelected())
        return SetHitCode(kPgHitMiss);
    if (IsRotatable() && PgIsRotateMode()) {
        const int nRotateHit = HitTestRotateHandle(&m_ptRef, &pt, m_nRotation);
        if (nRotateHit == kRotateHitCentre)
            return SetHitCode(IsRefPointMovable() ? kPgHitRefPoint : kPgHitFixed);
        if (nRotateHit == kRotateHitKnob)
            return SetHitCode(kPgHitRotation);
    }
    // The pixel size is turned into document units, the units of pt and the frame, so the squares
    // follow the zoom.
    const int nHalf = PgDeviceLengthToDoc(kHitSquarePixels, kAxisX) / 2;
    RECT rcHit;
    GetHitRect(&rcHit);
    RECT arrSquares[9];
    GetRectHandleRects(rcHit, arrSquares, nHalf, 0);
    int nIndex = -1;
    // The first match ends the search, so the lower index wins where squares overlap on a small
    // frame.
    for (int i = 0; i < 9 && nIndex < 0; ++i) {
        if (::PtInRect(&arrSquares[i], pt))
            nIndex = i;
    }
    if (nIndex < 0 || nIndex == kCentreHandle)
        return SetHitCode(kPgHitMiss);
    // Even and odd indices are two groups switched on separately; a square of a group that is off
    // reports a fixed element.
    if (IsPartSelected(nIndex % 2)) {
        // Adding 1 keeps index 0 from storing zero: index 0 gives 1 << 20, index 2 gives 3 << 20.
        SetHitCode((nIndex + 1) << 20);
        return kPgHitHandle;
    }
    return SetHitCode(kPgHitFixed);
}

void CPgInterface::DrawHandles(CDC* pDC)
{
    using namespace pg_interface_draw;
    // Axis curves get all eight outer squares whatever parts are selected, and no rotation handle.
    // The rectangle is converted first here, because the half size is already in pixels.
    if (IsAxisCurve() && GetTypeId() != kOpenPolylineClass) {
        RECT rc = m_rcBound;
        PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
        RECT arrSquares[9];
        GetRectHandleRects(rc, arrSquares, kCurveHandleHalfPixels, 0);
        for (int i = 0; i < 9; ++i) {
            if (i != kCentreHandle)
                pDC->Rectangle(&arrSquares[i]);
        }
        return;
    }
    const int nHalf = PgDeviceLengthToDoc(kDrawnSquarePixels, kAxisX) / 2;
    RECT rcHit;
    GetHitRect(&rcHit);
    RECT arrSquares[9];
    GetRectHandleRects(rcHit, arrSquares, nHalf, 0);
    PgDocToDeviceRects(arrSquares, 9, GetBoardViewContext());
    for (int i = 0; i < 9; ++i) {
        // The parity test is the one in HitTest, so squares that would report a fixed element are
        // not shown.
        if (i != kCentreHandle && IsPartSelected(i % 2))
            pDC->Rectangle(&arrSquares[i]);
    }
    if (IsRotatable())
        DrawRotationHandle(pDC, FALSE);
}

void CPgInterface::DrawRotationHandle(CDC* pDC, BOOL bHideCentre)
{
    if (!IsRotatable() || !PgIsRotateMode())
        return;
    POINT pt = m_ptRef;
    PgDocToDevice(&pt, 1, GetBoardViewContext());
    DrawRotateHandle(pDC, &pt, m_nRotation, bHideCentre);
}

// Folds the walked device points of the cached path into one rectangle and converts it back to
// document units. Without a path or a board the current bound rectangle is returned.
RECT* CPgInterface::ComputeExtent(RECT* pOut)
{
    CPgCollect* pBoard = GetBoard();
    if (m_nPathCount < 1 || pBoard == nullptr) {
        *pOut = m_rcBound;
        return pOut;
    }
    BOOL bFirst = TRUE;
    RECT rc = {0, 0, 0, 0};
    pg_interface_draw::WalkPath(*pBoard, m_pPathPoints, m_pPathTypes, m_nPathCount, [&](POINT p, BOOL, BOOL) {
        // The first point seeds the rectangle; growing from the zeros would pull in the device
        // origin. Points (10,40) and (30,20) give 10, 20, 30, 40.
        if (bFirst) {
            rc = RECT{p.x, p.y, p.x, p.y};
            bFirst = FALSE;
            return;
        }
        rc.left = std::min(rc.left, p.x);
        rc.top = std::min(rc.top, p.y);
        rc.right = std::max(rc.right, p.x);
        rc.bottom = std::max(rc.bottom, p.y);
    });
    PgDeviceToDocRects(&rc, 1, GetBoardViewContext());
    *pOut = rc;
    return pOut;
}

void CPgInterface::DrawPath(CDC* pDC, CUnitMapper* /*pMapper*/, int /*nFlags*/)
{
    CPgCollect* pBoard = GetBoard();
    if (pBoard == nullptr || pDC == nullptr)
        return;
    // The rebuild for the printer comes before the count is tested, since it may change the count.
    if (pDC->IsPrinting())
        ComputePath();
    if (m_nPathCount < 1)
        return;
    StyledDC styled(pDC);
    styled.SetLineStyle(&m_lineStyle, ViewScale::ByView);
    std::vector<POINT> arrStroke;
    arrStroke.reserve(pg_interface_draw::kPolylineGrowth);
    // Sends the gathered stroke as one polyline; a lone start point is discarded.
    auto flush = [&]() {
        if (arrStroke.size() > 1)
            styled.DrawLines(arrStroke.data(), static_cast<int>(arrStroke.size()));
        arrStroke.clear();
    };
    pg_interface_draw::WalkPath(*pBoard, m_pPathPoints, m_pPathTypes, m_nPathCount, [&](POINT p, BOOL bMove, BOOL bNone) {
        if (bNone)
            return;
        if (bMove)
            flush();
        arrStroke.push_back(p);
    });
    // No further start follows the last stroke, so it has to be sent here.
    flush();
}

void CPgInterface::DrawPathOutline(CDC* pDC)
{
    CPgCollect* pBoard = GetBoard();
    if (m_nPathCount < 1 || pBoard == nullptr) {
        DrawDragOutline(pDC);
        return;
    }
    pg_interface_draw::WalkPath(*pBoard, m_pPathPoints, m_pPathTypes, m_nPathCount, [&](POINT p, BOOL bMove, BOOL bNone) {
        if (bNone)
            return;
        if (bMove)
            pDC->MoveTo(p.x, p.y);
        else
            pDC->LineTo(p.x, p.y);
    });
}

// Thins the cached path in axis coordinates. It keeps the inside points and, after an inside
// point, the one outside point a line leads to, so that WalkPath can still clip that segment.
// Points in, in, out, out, in joined by lines leave four: move, line, line, move.
void CPgInterface::ClipPathToBoard()
{
    CPgCollect* pBoard = GetBoard();
    if (m_nPathCount < 1 || pBoard == nullptr)
        return;
    const RECT rc = pBoard->GetDeviceRect();
    auto inside = [&](const DPOINT& d) {
        const POINT p = pBoard->AxisToDevice(d);
        return p.x >= rc.left && p.x <= rc.right && p.y >= rc.top && p.y <= rc.bottom;
    };
    std::vector<DPOINT> arrPoints;
    std::vector<BYTE> arrTypes;
    BOOL bPrevInside = FALSE;
    BOOL bStarted = FALSE;
    for (int i = 0; i < m_nPathCount; ++i) {
        const BOOL bInside = inside(m_pPathPoints[i]);
        const BYTE byType = m_pPathTypes[i];
        if (bInside) {
            if (!bStarted) {
                arrPoints.push_back(m_pPathPoints[i]);
                arrTypes.push_back(kPgPathMoveTo);
                bStarted = TRUE;
            } else if (byType == kPgPathMoveTo || byType == kPgPathLineTo) {
                arrPoints.push_back(m_pPathPoints[i]);
                arrTypes.push_back(byType == kPgPathLineTo && bPrevInside ? kPgPathLineTo : kPgPathMoveTo);
            }
        } else if (bStarted && bPrevInside && byType == kPgPathLineTo) {
            arrPoints.push_back(m_pPathPoints[i]);
            arrTypes.push_back(kPgPathLineTo);
        }
        bPrevInside = bInside;
    }
    // The arrays are resized and refilled only now, because the loop above still reads the old
    // ones.
    ResizePath(static_cast<int>(arrPoints.size()));
    for (size_t i = 0; i < arrPoints.size(); ++i) {
        m_pPathPoints[i] = arrPoints[i];
        m_pPathTypes[i] = arrTypes[i];
    }
}

// A cached path takes precedence. Without one, DrawShape decides, and the version in this class
// then draws nothing.
void CPgInterface::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (m_nPathCount > 0)
        DrawPath(pDC, pMapper, nFlags);
    else
        DrawShape(pDC, pMapper, nFlags);
}

void CPgInterface::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (m_nPathCount > 0)
        DrawPath(pDC, pMapper, nFlags);
}
