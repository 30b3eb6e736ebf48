// Moving, rotating and resizing a path's frame, from the corners saved when the drag began.
#include "animation/AnimationPath.h"

#include <cmath>
#include <cstdlib>

#include "framework/DrawingContext.h"
#include "framework/UnitMapper.h"
#include "mathkit/GeoMath.h"

namespace animation_path_frame {

// Works out a path's four frame corners during a drag, and converts between the units the path
// editor uses. SaveFrame must run first: MoveStep, RotateStep and ResizeStep start from its copy
// and take the whole drag so far, so rounding does not build up between steps. Their last act is
// Recompute, which brings the path in line with the new corners. Corners 0 to 3 run around the
// frame, so c and (c + 2) % 4 are opposite.
constexpr int kShiftAngleStep = 1500;   // 15 degrees
constexpr int kRightAngle = 9000;
constexpr int kRightAngleSnap = 500;    // 5 degrees

DPOINT ToD(POINT p)
{
    return DPOINT{static_cast<double>(p.x), static_cast<double>(p.y)};
}

DPOINT Mid(DPOINT a, DPOINT b)
{
    return DPOINT{(a.x + b.x) / 2, (a.y + b.y) / 2};
}

DPOINT Foot(DPOINT p, DPOINT a, DPOINT b)
{
    DPOINT out;
    PerpendicularFoot(&out, p, a, b);
    return out;
}

DPOINT Mirror(DPOINT centre, DPOINT p)
{
    DPOINT out;
    MirrorPointD(&out, centre, p);
    return out;
}

DPOINT Lerp(DPOINT a, DPOINT b, double t)
{
    DPOINT out;
    InterpolatePoint(&out, a, b, t);
    return out;
}

// The fraction of the side from a to b at which p lies.
double FractionAlong(DPOINT p, DPOINT a, DPOINT b)
{
    return RatioOfOffsets(a, b, p);
}

// Scales the two sides from the fixed point toward p1 and p2 so that the dragged point's
// larger fraction applies to both; the side that gave it takes the foot itself.
void ScaleSides(DPOINT fixed, DPOINT p1, DPOINT p2, DPOINT dragged, DPOINT* pOut1, DPOINT* pOut2)
{
    // With fixed (0,0), p1 (100,0), p2 (0,50) and the point at (150,60), the fractions are 1.5 and
    // 1.2, so the results are (150,0) and (0,75).
    const DPOINT foot1 = Foot(dragged, fixed, p1);
    const DPOINT foot2 = Foot(dragged, fixed, p2);
    const double s1 = FractionAlong(foot1, fixed, p1);
    const double s2 = FractionAlong(foot2, fixed, p2);
    // Sizes are compared without sign, but the signed fraction is applied, so a negative winner
    // flips both sides.
    if (std::fabs(s2) < std::fabs(s1)) {
        *pOut1 = foot1;
        *pOut2 = Lerp(fixed, p2, s1);
    } else {
        *pOut1 = Lerp(fixed, p1, s2);
        *pOut2 = foot2;
    }
}

} // namespace animation_path_frame

void CAnimationPath::SaveFrame()
{
    for (int i = 0; i < 4; ++i)
        m_arrSavedCorners[i] = m_arrCorners[i];
    m_nSavedAngle = m_nAngle;
    m_dwEditState = kEditFrameTracking;
}

void CAnimationPath::MoveStep(POINT ptOffset, UINT nModifiers)
{
    // Shift keeps the larger axis: (30, -40) becomes (0, -40), and a tie keeps x.
    if (nModifiers & kPathModShift) {
        if (std::abs(ptOffset.x) < std::abs(ptOffset.y))
            ptOffset.x = 0;
        else
            ptOffset.y = 0;
    }
    for (int i = 0; i < 4; ++i)
        m_arrCorners[i] = POINT{m_arrSavedCorners[i].x + ptOffset.x, m_arrSavedCorners[i].y + ptOffset.y};
    Recompute();
}

void CAnimationPath::EndMove(UINT nModifiers)
{
    // With Ctrl down at release the frame returns to the saved corners, undoing what MoveStep did
    // to it.
    if (nModifiers & kPathModCtrl) {
        SetCorners(m_arrSavedCorners);
        Recompute();
    }
    m_dwEditState = 0;
}

void CAnimationPath::RotateStep(double dTotalAngle, UINT nModifiers)
{
    using namespace animation_path_frame;
    int nAngle = RadiansToCentiDegrees(dTotalAngle) + m_nSavedAngle;
    // Rounds to the nearest step: 2300 gives 3050 / 1500 = 2, so 3000. The snap below then changes
    // nothing.
    if (nModifiers & kPathModShift)
        nAngle = (nAngle + kShiftAngleStep / 2) / kShiftAngleStep * kShiftAngleStep;
    // Two angles are added above, so the sum can pass a full turn; hence multiples beyond 36000.
    // The test is strict: 9499 becomes 9000, 9500 stays.
    for (int k = 0; k <= 9; ++k) {
        if (std::abs(nAngle - kRightAngle * k) < kRightAngleSnap)
            nAngle = kRightAngle * k;
    }
    nAngle = NormalizeAngle100(nAngle);
    // Corners 0 and 2 give the frame's centre; with Ctrl, 3 and 2 give the middle of one side.
    const POINT a = m_arrSavedCorners[(nModifiers & kPathModCtrl) ? 3 : 0];
    const POINT b = m_arrSavedCorners[2];
    const POINT pivot{(a.x + b.x) / 2, (a.y + b.y) / 2};
    // The saved corners already carry the saved angle, so only the difference is turned.
    RotatePointsInt(pivot, m_arrSavedCorners, CentiDegreesToRadians(nAngle - m_nSavedAngle), m_arrCorners, 4);
    m_nAngle = nAngle;
    Recompute();
}

void CAnimationPath::ResizeStep(int nHandle, POINT ptOffset, UINT nModifiers)
{
    using namespace animation_path_frame;
    if (nHandle < 0 || nHandle > 7)
        return;
    DPOINT saved[4];
    for (int i = 0; i < 4; ++i)
        saved[i] = ToD(m_arrSavedCorners[i]);
    DPOINT out[4] = {saved[0], saved[1], saved[2], saved[3]};
    const DPOINT offset = ToD(ptOffset);
    // Even handles are corners, odd ones the middle of side c to cA. Handle 3 gives c = 1, cA = 2,
    // cO = 3, cB = 0.
    const int c = nHandle / 2;
    const int cA = (c + 1) % 4;
    const int cO = (c + 2) % 4;
    const int cB = (c + 3) % 4;
    if (nHandle % 2 == 1) {
        const DPOINT m = Mid(saved[c], saved[cA]);
        const DPOINT moved{m.x + offset.x, m.y + offset.y};
        // The feet on the two adjoining sides keep only the drag's part across the moved side; cO
        // and cB stay put.
        out[c] = Foot(moved, saved[c], saved[cB]);
        out[cA] = Foot(moved, saved[cA], saved[cO]);
    } else {
        const DPOINT C = saved[c];
        const DPOINT O = saved[cO];
        const DPOINT A = saved[cA];
        const DPOINT B = saved[cB];
        const DPOINT dragged{C.x + offset.x, C.y + offset.y};
        const DPOINT Z = Mid(C, O);
        const bool bCtrl = (nModifiers & kPathModCtrl) != 0;
        const bool bShift = (nModifiers & kPathModShift) != 0;
        DPOINT C2 = dragged;
        if (bShift && !bCtrl) {
            ScaleSides(O, A, B, dragged, &out[cA], &out[cB]);
            C2 = Mirror(Mid(out[cA], out[cB]), O);
            out[c] = C2;
            out[cO] = O;
        } else if (!bCtrl) {
            out[c] = dragged;
            // O stays fixed. With C (10,5), O (-10,-5), B (10,-5) and a drag to (14,8), cB becomes
            // (14,-5) and cA (-10,8).
            out[cB] = Foot(dragged, B, O);
            out[cA] = Mirror(Mid(dragged, O), out[cB]);
        } else {
            if (bShift) {
                DPOINT m1, m2;
                ScaleSides(Z, Mid(C, A), Mid(C, B), dragged, &m1, &m2);
                C2 = Mirror(Mid(m1, m2), Z);
            }
            const DPOINT O2 = Mirror(Z, C2);
            // C2 to F runs along the direction of the saved side from C to B, so the frame keeps
            // its angle. In the same example F is (14,-5), cB (14,-8) and cA (-14,8).
            const DPOINT F = Foot(C2, O, B);
            out[c] = C2;
            out[cO] = O2;
            out[cB] = Foot(O2, C2, F);
            out[cA] = Mirror(Z, out[cB]);
        }
    }
    for (int i = 0; i < 4; ++i)
        RoundDoublePoint(out[i], &m_arrCorners[i]);
    Recompute();
}

// ---- shared helpers

BOOL IsPathCoordinate(POINT pt)
{
    return pt.x >= -kPathMostCoordinate && pt.x <= kPathMostCoordinate && pt.y >= -kPathMostCoordinate &&
                   pt.y <= kPathMostCoordinate
               ? TRUE
               : FALSE;
}

void MakeSquareAroundPoint(RECT* pRect, int x, int y, int r)
{
    *pRect = RECT{x - r, y - r, x + r, y + r};
}

// The conversions of the active page view: its zoom and resolution. The mode argument is the
// caller's board view context (its page index); the page view maps every page alike.
void ViewLPtoDPPoints(POINT* pPoints, int nCount, int nMode)
{
    GetActiveViewUnitMapper()->LogicalToDevicePoints(pPoints, nCount);
}

void ViewDPtoLPPoints(POINT* pPoints, int nCount, int nMode)
{
    GetActiveViewUnitMapper()->DeviceToLogicalPoints(pPoints, nCount);
}

int LengthToViewDevice(int nLength)
{
    return GetActiveViewUnitMapper()->LogicalToDeviceLength(HundredthsMmToDocUnits(nLength), kAxisX);
}

double CentiDegreesToRadians(int nAngle)
{
    return NormalizeAngle100(nAngle) * kGeoPi / 18000;
}

int RadiansToCentiDegrees(double dAngle)
{
    // The fraction is cut, not rounded: 0.01 radians is about 57.3 and gives 57.
    return NormalizeAngle100(TruncToInt(dAngle * 18000 / kGeoPi));
}
