// Rotated-frame handles: hit test, reshaping by a handle, drawing, and the resized rectangle.
#include "mathkit/RotatedFrame.h"

#include <cmath>

#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/PointGeometry.h"
#include "mathkit/ViewHitTest.h"
#include "platform/gdi/DC.h"

namespace {

POINT FrameMid(POINT a, POINT b)
{
    POINT m;
    return *Midpoint(&m, a, b);
}

// The nine positions in the order of their codes.
void FramePositions(const POINT f[4], POINT out[9])
{
    out[0] = f[0];
    out[1] = FrameMid(f[0], f[1]);
    out[2] = f[1];
    out[3] = FrameMid(f[0], f[3]);
    out[4] = FrameMid(f[0], f[2]);
    out[5] = FrameMid(f[1], f[2]);
    out[6] = f[3];
    out[7] = FrameMid(f[3], f[2]);
    out[8] = f[2];
}

// The foot of q on the line through a and b, rounded by adding 0.5 and truncating.
POINT FrameFoot(POINT q, POINT a, POINT b)
{
    DPOINT foot;
    PerpendicularFoot(&foot, DPOINT{static_cast<double>(q.x), static_cast<double>(q.y)},
                      DPOINT{static_cast<double>(a.x), static_cast<double>(a.y)},
                      DPOINT{static_cast<double>(b.x), static_cast<double>(b.y)});
    POINT out;
    return *RoundDoublePoint(foot, &out);
}

// Completes the rectangle from the opposite corners x and z and the third corner y.
POINT FrameMirror(POINT x, POINT y, POINT z)
{
    // In a rectangle both diagonals share a midpoint, so the missing corner is twice that midpoint
    // minus y. The halving truncates before the doubling, so an odd sum loses its last unit: 0 and
    // 101 count as 100.
    const long long mx = (static_cast<long long>(x.x) + z.x) / 2;
    const long long my = (static_cast<long long>(x.y) + z.y) / 2;
    return POINT{static_cast<LONG>(mx * 2 - y.x), static_cast<LONG>(my * 2 - y.y)};
}

POINT FrameFootInt(POINT q, POINT a, POINT b)
{
    POINT out;
    return *PerpendicularFootInt(&out, q, a, b);
}

// Draws one square per point, centred on its device position. nCount must not exceed 9, the size
// of the local array.
void FrameDrawAt(HDC hDC, const POINT* pPoints, int nCount, const CUnitMapper* pMapper)
{
    POINT device[9];
    // The conversion works in place, so it is given a copy and the caller's points stay in logical
    // units.
    for (int i = 0; i < nCount; ++i)
        device[i] = pPoints[i];
    const CUnitMapper* pView = pMapper ? pMapper : GetUnitConverter(0);
    pView->LogicalToDevicePoints(device, nCount);
    const int half = kHandleSize / 2;
    for (int i = 0; i < nCount; ++i)
        ::Rectangle(hDC, device[i].x - half, device[i].y - half, device[i].x + half, device[i].y + half);
}

} // namespace

// Returns 0 for a miss. The loop runs on after a hit, so on a frame small enough for handles to
// overlap the last one in row order wins, which favours the bottom-right corner.
int HitTestFrameHandles(const POINT frame[4], POINT pt)
{
    POINT positions[9];
    FramePositions(frame, positions);
    int code = 0;
    for (int i = 0; i < 9; ++i) {
        const int positionCode = kFrameHandleStep * (i + 1);
        if (positionCode != kFrameHandleCentre && IsPointNearPoint(positions[i], pt, 0, kFrameHandleTolerance))
            code = positionCode;
    }
    return code;
}

// Feet are dropped on the lines of start, which do not change during the drag, so the side
// directions do not drift from one mouse move to the next. The fixed corners are read from
// pEdited, which must therefore still hold them. An unknown code, including 0 and the centre,
// changes nothing.
void ResizeFrameByHandle(POINT pEdited[4], const POINT start[4], int nCode, POINT pt)
{
    POINT* p = pEdited;
    const POINT* s = start;
    switch (nCode) {
    case 256:
        p[0] = pt;
        // The foot has to be set before the mirror step reads it. For a frame (0,0), (100,0),
        // (100,50), (0,50) and pt (20,10), p[3] becomes (20,50) and the mirror puts p[1] at
        // (100,10).
        p[3] = FrameFoot(pt, s[2], s[3]);
        p[1] = FrameMirror(p[2], p[3], p[0]);
        break;
    case 512:
        // A side handle moves two corners, each along its own neighbouring side, so only the
        // component of the drag across the dragged side counts.
        p[0] = FrameFoot(pt, s[0], s[3]);
        p[1] = FrameFoot(pt, s[1], s[2]);
        break;
    case 768:
        p[1] = pt;
        p[2] = FrameFoot(pt, s[2], s[3]);
        p[0] = FrameMirror(p[3], p[2], p[1]);
        break;
    case 1024:
        p[0] = FrameFoot(pt, s[0], s[1]);
        p[3] = FrameFoot(pt, s[3], s[2]);
        break;
    case 1536:
        p[1] = FrameFoot(pt, s[0], s[1]);
        p[2] = FrameFoot(pt, s[3], s[2]);
        break;
    case 1792:
        p[3] = pt;
        p[2] = FrameFoot(pt, s[1], s[2]);
        p[0] = FrameMirror(p[1], p[2], p[3]);
        break;
    case 2048:
        p[3] = FrameFoot(pt, s[0], s[3]);
        p[2] = FrameFoot(pt, s[1], s[2]);
        break;
    case 2304:
        p[2] = pt;
        p[1] = FrameFoot(pt, s[0], s[1]);
        p[3] = FrameMirror(p[0], p[1], p[2]);
        break;
    default:
        break;
    }
}

void DrawFrameHandles(HDC hDC, const POINT frame[4], const CUnitMapper* pMapper)
{
    POINT positions[9];
    FramePositions(frame, positions);
    POINT outer[8];
    for (int i = 0, j = 0; i < 9; ++i) {
        // Leaves out the centre, which the hit test does not report either.
        if (i != 4)
            outer[j++] = positions[i];
    }
    FrameDrawAt(hDC, outer, 8, pMapper);
}

void DrawFrameCornerHandles(HDC hDC, const POINT frame[4], const CUnitMapper* pMapper)
{
    const POINT corners[4] = {frame[0], frame[1], frame[3], frame[2]};
    FrameDrawAt(hDC, corners, 4, pMapper);
}

void DrawFrameHandles(CDC* pDC, const POINT frame[4], const CUnitMapper* pMapper)
{
    DrawFrameHandles(pDC->m_hDC, frame, pMapper);
}

void DrawFrameCornerHandles(CDC* pDC, const POINT frame[4], const CUnitMapper* pMapper)
{
    DrawFrameCornerHandles(pDC->m_hDC, frame, pMapper);
}

RECT* ResizeFrameToRect(RECT* pOut, POINT pt, const POINT frame[4], int nHandle, BOOL bKeepProportions)
{
    // A handle outside 0 to 7 yields an empty rectangle; pOut is filled and returned in either
    // case.
    if (nHandle < 0 || nHandle > 7) {
        *pOut = RECT{0, 0, 0, 0};
        return pOut;
    }
    const POINT* p = frame;
    int h = nHandle;
    POINT q = pt;
    if (bKeepProportions) {
        // With proportions kept, a side handle acts as a corner: top as p0, right as p1, bottom as
        // p2, left as p3. The point is then projected on the diagonal through that corner, which
        // holds the ratio of the sides.
        if (h >= 4)
            h -= 4;
        q = (h == 0 || h == 2) ? FrameFootInt(pt, p[0], p[2]) : FrameFootInt(pt, p[1], p[3]);
    }
    POINT c[4];
    // Builds the resized frame in c: corners on the side away from the handle are copied, the
    // others are feet of q on the old side lines. Cases 4 to 7 are reached only when proportions
    // are free.
    switch (h) {
    case 0:
        c[0] = q, c[1] = FrameFootInt(q, p[1], p[2]), c[2] = p[2], c[3] = FrameFootInt(q, p[3], p[2]);
        break;
    case 1:
        c[0] = FrameFootInt(q, p[0], p[3]), c[1] = q, c[2] = FrameFootInt(q, p[2], p[3]), c[3] = p[3];
        break;
    case 2:
        c[0] = p[0], c[1] = FrameFootInt(q, p[1], p[0]), c[2] = q, c[3] = FrameFootInt(q, p[3], p[0]);
        break;
    case 3:
        c[0] = FrameFootInt(q, p[0], p[1]), c[1] = p[1], c[2] = FrameFootInt(q, p[2], p[1]), c[3] = q;
        break;
    case 4:
        c[0] = FrameFootInt(q, p[0], p[3]), c[1] = FrameFootInt(q, p[1], p[2]), c[2] = p[2], c[3] = p[3];
        break;
    case 5:
        c[0] = p[0], c[1] = FrameFootInt(q, p[0], p[1]), c[2] = FrameFootInt(q, p[3], p[2]), c[3] = p[3];
        break;
    case 6:
        c[0] = p[0], c[1] = p[1], c[2] = FrameFootInt(q, p[1], p[2]), c[3] = FrameFootInt(q, p[0], p[3]);
        break;
    default:
        c[0] = FrameFootInt(q, p[0], p[1]), c[1] = p[1], c[2] = p[2], c[3] = FrameFootInt(q, p[3], p[2]);
        break;
    }
    int width = TruncToInt(PointDistanceInt(c[0], c[1]));
    // Lengths carry no sign, so the order of the top corners in x supplies it. Equal x, a top side
    // standing upright, counts as negative too.
    if (!(c[0].x < c[1].x))
        width = -width;
    const int height = TruncToInt(PointDistanceInt(c[0], c[3]));
    const POINT centre = FrameMid(c[0], c[2]);
    // The rectangle is laid about the centre of the resized frame. A width of -100 about x = 50
    // gives left 100 and right 0, so callers must expect left beyond right.
    const int left = centre.x - width / 2;
    const int top = centre.y - height / 2;
    *pOut = RECT{left, top, left + width, top + height};
    return pOut;
}
