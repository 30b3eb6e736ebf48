#include "graphics/ArrowHeadOutline.h"

#include <algorithm>
#include <cmath>

#include "framework/DrawingContext.h"
#include "framework/UnitMapper.h"
#include "graphics/QLArrow.h"
#include "mathkit/GeoMath.h"
#include "mathkit/LineEnds.h"

namespace arrow_head_outline {

constexpr int kFullTurn = 36000;  // 1/100 degree
constexpr double kPi = 3.14159265358979323846;

double Radians(LONG nAngle)
{
    int n = static_cast<int>(nAngle % kFullTurn);
    if (n < 0)
        n += kFullTurn;
    return n * kPi / (kFullTurn / 2);
}

// B + (s, 0) turned by nAngle about B.
POINT Wing(POINT B, int s, LONG nAngle)
{
    POINT pt = {B.x + s, B.y};
    RotatePointAbout(Radians(nAngle), B.x, B.y, &pt);
    return pt;
}

POINT Turned(POINT pt, POINT centre, LONG nAngle)
{
    RotatePointAbout(Radians(nAngle), centre.x, centre.y, &pt);
    return pt;
}

void TurnAll(POINT* pPoints, int nCount, POINT centre, LONG nAngle)
{
    for (int i = 0; i < nCount; ++i)
        pPoints[i] = Turned(pPoints[i], centre, nAngle);
}

// The notch or tip offset of kinds 5 and 6.
int NotchOffset(const QLArrow& head)
{
    return static_cast<int>(std::cos(Radians(head.nAngle)) * head.nLength * head.nRatio / 100.0);
}

// The mapped copy goes to the drawing routine with its length in pixels of the active view.
BOOL DrawConverted(CDC* pDC, QLArrow copy, POINT* pLineEnd, BOOL bPathOnly)
{
    const int nDocUnits = HundredthsMmToDocUnits(copy.nLength);
    copy.nLength = GetUnitConverter(0)->LogicalToDeviceLength(nDocUnits, kAxisX);
    return DrawArrowHead(pDC, &copy, pLineEnd, bPathOnly);
}

// A head as the outline can take it: a damaged record's tip, length or ratio far beyond any
// page is brought into a range where every sum of the outline stays within int.
QLArrow Bounded(const QLArrow& head)
{
    constexpr LONG kTipLimit = 1 << 29;
    constexpr LONG kLengthLimit = 1 << 22;
    constexpr LONG kRatioLimit = 1000;
    QLArrow bounded = head;
    bounded.ptTip.x = std::clamp(head.ptTip.x, -kTipLimit, kTipLimit);
    bounded.ptTip.y = std::clamp(head.ptTip.y, -kTipLimit, kTipLimit);
    bounded.nLength = std::clamp(head.nLength, -kLengthLimit, kLengthLimit);
    bounded.nRatio = std::clamp(head.nRatio, -kRatioLimit, kRatioLimit);
    return bounded;
}

} // namespace arrow_head_outline

void CalcArrowHeadOutline(const QLArrow& source, POINT out[kArrowOutlinePoints])
{
    using namespace arrow_head_outline;
    const QLArrow head = Bounded(source);
    const POINT T = head.ptTip;
    const int L = head.nLength;
    const LONG A = head.nAngle;
    switch (head.byKind) {
    case kArrowHeadNone:
        out[0] = out[1] = out[2] = out[3] = T;
        return;
    case kArrowHeadTriangle:
        out[0] = T;
        out[1] = Wing(T, -L, A);
        out[2] = Wing(T, -L, -A);
        TurnAll(out, 3, T, head.nRotation);
        out[3] = out[2];
        return;
    case kArrowHeadTriangleAhead:
        out[0] = {T.x + L, T.y};
        out[1] = Turned(T, out[0], A);
        out[2] = Turned(T, out[0], -A);
        TurnAll(out, 3, T, head.nRotation);
        out[3] = out[2];
        return;
    case kArrowHeadOpen:
    case kArrowHeadOpenAhead: {
        const int s = head.byKind == kArrowHeadOpen ? -L : L;
        out[1] = T;
        out[0] = Wing(T, s, A);
        out[2] = Wing(T, s, -A);
        TurnAll(out, 3, T, head.nRotation);
        out[3] = out[2];
        return;
    }
    case kArrowHeadNotched:
        out[0] = Wing(T, -L, A);
        out[2] = Wing(T, -L, -A);
        out[1] = {T.x - NotchOffset(head), T.y};
        out[3] = T;
        TurnAll(out, 4, T, head.nRotation);
        return;
    case kArrowHeadNotchedAhead: {
        const POINT notch = {T.x + NotchOffset(head), T.y};
        out[3] = notch;
        out[1] = T;
        out[0] = Wing(notch, -L, A);
        out[2] = Wing(notch, -L, -A);
        TurnAll(out, 4, T, head.nRotation);
        return;
    }
    case kArrowHeadDiamond: {
        const double a = Radians(A);
        const int c = static_cast<int>(std::cos(a) * L);
        const int s = static_cast<int>(std::sin(a) * L);
        out[0] = {T.x, T.y - s};
        out[1] = {T.x - c, T.y};
        out[2] = {T.x, T.y + s};
        out[3] = {T.x + c, T.y};
        TurnAll(out, 4, T, head.nRotation);
        return;
    }
    case kArrowHeadCircle: {
        const int h = L / 2;
        out[0] = {T.x - h, T.y - h};
        out[1] = {T.x + h, T.y - h};
        out[2] = {T.x + h, T.y + h};
        out[3] = {T.x - h, T.y + h};
        return;
    }
    default:
        return;
    }
}

BOOL DrawArrowHeadMapped(CDC* pDC, const QLArrow& head, POINT* pLineEnd, int nMapping, BOOL bPathOnly)
{
    // The mapping argument is the board's view context (its page index); the page view maps
    // every page alike, so the tip goes through the active view's zoom.
    QLArrow copy = head;
    GetActiveViewUnitMapper()->LogicalToDevicePoints(&copy.ptTip, 1);
    return arrow_head_outline::DrawConverted(pDC, copy, pLineEnd, bPathOnly);
}

BOOL DrawArrowHeadScaled(CDC* pDC, const QLArrow& head, POINT* pLineEnd, BOOL bPathOnly)
{
    return arrow_head_outline::DrawConverted(pDC, head, pLineEnd, bPathOnly);
}
