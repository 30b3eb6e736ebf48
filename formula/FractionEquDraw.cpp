// Drawing of the fraction family: rules, radical signs, division bows and fences.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "formula/FractionEqu.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/SaturatedMath.h"

namespace fraction_equ_draw {

// Strokes the lines of a placed formula with GDI. DrawDecorations maps the bounds to device units,
// drops empty or far-off rectangles and picks one drawing method by member number. The methods
// rebuild positions from the slots' placed bounds and the parameters stored while measuring, so
// measuring and placing must come first, and a distance changed in the layout needs the same
// change here. Straight rules go through DrawRule, while radicals and division bows are stroked as
// paths. Sums are mostly made in 64 bits and saturated when points are formed.
constexpr int kFarDevice = 1 << 26;

using Long = std::int64_t;

struct DeviceBox {
    Long l = 0, t = 0, r = 0, b = 0;
    Long w() const { return r - l; }
    Long h() const { return b - t; }
};

DeviceBox BoxOf(RECT rc)
{
    return DeviceBox{rc.left, rc.top, rc.right, rc.bottom};
}

POINT Pt(Long x, Long y)
{
    return POINT{SaturatedInt(x), SaturatedInt(y)};
}

// The horizontal distance a stroke of slope k covers over a height, cut toward zero: 100 at a
// slope of 1.732 gives 57. The clamp keeps the cast defined for a huge quotient.
Long Run(Long nLength, double k)
{
    return static_cast<Long>(std::clamp(std::trunc(static_cast<double>(nLength) / k), -2147483648.0, 2147483647.0));
}

// Edges within 67108864 of zero give a width of at most 134217728, which still fits an int.
BOOL IsFar(RECT rc)
{
    for (LONG nEdge : {rc.left, rc.top, rc.right, rc.bottom})
        if (nEdge < -kFarDevice || nEdge > kFarDevice)
            return TRUE;
    return FALSE;
}

} // namespace fraction_equ_draw

using fraction_equ_draw::BoxOf;
using fraction_equ_draw::DeviceBox;
using fraction_equ_draw::Long;

int CFractionEqu::DeviceLength(CUnitMapper* pMapper, std::int64_t nValue, int nAxis)
{
    const int nDevice = LengthToDevice(pMapper, SaturatedInt(nValue), nAxis);
    return std::clamp(nDevice, -fraction_equ_draw::kFarDevice, fraction_equ_draw::kFarDevice);
}

POINT CFractionEqu::PointToDevice(CDC* pDC, CUnitMapper* pMapper, std::int64_t x, std::int64_t y) const
{
    // The point travels as a rectangle without width or height, so its left top corner is the
    // mapped point.
    const RECT rc = ToDevice(pDC, pMapper, MakeRect(x, y, x, y));
    return POINT{rc.left, rc.top};
}

void CFractionEqu::StrokePath(CDC* pDC, const POINT* pPoints, int nCount, int nWidth, DWORD dwEnds) const
{
    CDCSaver saved(*pDC);
    const LOGBRUSH brush{BS_SOLID, m_crColor, 0};
    // With dwEnds zero the pen has round caps and joins, since those styles are the zero bits. A
    // width of at least 1 keeps a stroke visible when its thickness scales down to 0.
    CPen pen(static_cast<int>(PS_GEOMETRIC | PS_SOLID | dwEnds), std::max(nWidth, 1), &brush);
    pDC->SelectObject(&pen);
    pDC->BeginPath();
    pDC->MoveTo(pPoints[0]);
    for (int i = 1; i < nCount; ++i)
        pDC->LineTo(pPoints[i]);
    pDC->EndPath();
    pDC->StrokePath();
}

void CFractionEqu::StrokeBow(CDC* pDC, POINT ptBarStart, POINT ptBarEnd, POINT ptFoot, POINT ptControl, POINT ptTop,
                             int nWidth) const
{
    CDCSaver saved(*pDC);
    const LOGBRUSH brush{BS_SOLID, m_crColor, 0};
    CPen pen(static_cast<int>(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER), std::max(nWidth, 1), &brush);
    pDC->SelectObject(&pen);
    pDC->BeginPath();
    pDC->MoveTo(ptBarStart);
    pDC->LineTo(ptBarEnd);
    // This move opens a second figure in the same path, so the curve starts at the foot and is
    // stroked together with the bar, but no join is made between them.
    pDC->MoveTo(ptFoot);
    const POINT arrCurve[3] = {ptControl, ptTop, ptTop};
    pDC->PolyBezierTo(arrCurve, 3);
    pDC->EndPath();
    pDC->StrokePath();
}

void CFractionEqu::DrawDecorations(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    const RECT R = ToDevice(pDC, pMapper, m_rcBounds);
    // A formula this far off the page, or without width or height, draws nothing.
    if (fraction_equ_draw::IsFar(R) || R.right == R.left || R.bottom == R.top)
        return;
    switch (m_nMember) {
    case 1:
    case 2:
        DrawStacked(pDC, pMapper, R);
        break;
    case 3:
    case 4:
        DrawSlanted(pDC, pMapper, R);
        break;
    case 5:
        DrawSlash(pDC, pMapper, R);
        break;
    case 7:
    case 8:
        DrawRadical(pDC, pMapper, R);
        break;
    case 9:
    case 10:
        DrawDivision(pDC, pMapper, R);
        break;
    default:
        DrawFence(pDC, pMapper, R);
        break;
    }
}

void CFractionEqu::DrawStacked(CDC* pDC, CUnitMapper* pMapper, RECT R) const
{
    const DeviceBox N = BoxOf(ToDevice(pDC, pMapper, BoundsOf(GetSlot(0))));
    const int t = DeviceLength(pMapper, GetParam(kStackRule), kEquationAxisY);
    const Long g = DeviceLength(pMapper, GetParam(kStackGap), kEquationAxisX);
    const Long p1 = DeviceLength(pMapper, GetParam(kStackPadInner), kEquationAxisY);
    const Long p2 = DeviceLength(pMapper, GetParam(kStackPadOuter), kEquationAxisY);
    // The rule sits one outer pad below the numerator. With pads of 10 and 5 and a numerator 100
    // high it is 115 below the top; PlaceStacked leaves the thickness plus two outer pads between
    // the slots for it.
    const int y = SaturatedInt(R.top + p1 + N.h() + p2);
    DrawRule(pDC, SaturatedInt(R.left + g), y, SaturatedInt(R.right - g), y, t);
}

// The stroke rises to the right from the denominator's foot to the numerator's head.
void CFractionEqu::DrawSlanted(CDC* pDC, CUnitMapper* pMapper, RECT /*R*/) const
{
    const double k = SlantTangent(GetParam(kSlantAngle));
    const Long W = GetParam(kSlantFenceWidth), P1 = GetParam(kSlantPadInner), P2 = GetParam(kSlantPadOuter);
    const RECT rcN = BoundsOf(GetSlot(0));
    const RECT rcD = BoundsOf(GetSlot(1));
    const Long hN = Long(rcN.bottom) - rcN.top, wN = Long(rcN.right) - rcN.left;
    const Long hD = Long(rcD.bottom) - rcD.top, wD = Long(rcD.right) - rcD.left;
    // The head follows the denominator's left edge while that slot is at least as wide as the
    // numerator's run, otherwise it falls back to the right bound. At slope 1, a numerator 100
    // high and a denominator 150 wide starting at 200 with an inner pad of 5 give 295. The foot
    // below mirrors this from the numerator's right edge.
    const Long x1 = wD >= hN / k ? rcD.left + fraction_equ_draw::Run(hN, k) - P1 : m_rcBounds.right - W;
    const Long x2 = wN >= hD / k ? rcN.right - fraction_equ_draw::Run(hD, k) + P1 : m_rcBounds.left + W;
    const POINT ptTop = PointToDevice(pDC, pMapper, x1, m_rcBounds.top + P2);
    const POINT ptFoot = PointToDevice(pDC, pMapper, x2, m_rcBounds.bottom - P2);
    DrawRule(pDC, ptTop.x, ptTop.y, ptFoot.x, ptFoot.y, DeviceLength(pMapper, GetParam(kSlantRule), kEquationAxisY));
}

void CFractionEqu::DrawSlash(CDC* pDC, CUnitMapper* pMapper, RECT R) const
{
    const double k = SlantTangent(GetParam(kSlantAngle));
    const DeviceBox N = BoxOf(ToDevice(pDC, pMapper, BoundsOf(GetSlot(0))));
    const DeviceBox D = BoxOf(ToDevice(pDC, pMapper, BoundsOf(GetSlot(1))));
    const Long dN = DeviceLength(pMapper, GetSlot(0) != nullptr ? GetSlot(0)->GetBaselineOffset() : 0, kEquationAxisY);
    const Long dD = DeviceLength(pMapper, GetSlot(1) != nullptr ? GetSlot(1)->GetBaselineOffset() : 0, kEquationAxisY);
    // SlashColumnsOf depends on the angle and not on a unit, so it can be fed device lengths here
    // and logical ones in the layout.
    const SlashColumns cols = SlashColumnsOf(N.h() - dN, dN, N.w(), D.h() - dD, dD, D.w());
    const Long w = DeviceLength(pMapper, GetParam(kSlantFenceWidth), kEquationAxisY);
    const Long p2 = DeviceLength(pMapper, GetParam(kSlantPadOuter), kEquationAxisY);
    const Long q = DeviceLength(pMapper, GetParam(kSlashPad), kEquationAxisY);
    // At baseline height the stroke would stand at the numerator column's right end. The foot lies
    // the larger descent plus the slash pad lower, so it moves left by that height's run: 25 for
    // 20 and 5 at slope 1. The head moves right in the same way.
    const POINT ptFoot = fraction_equ_draw::Pt(R.left + cols.nNumerator + w - fraction_equ_draw::Run(cols.nDescent + q, k), R.bottom - p2);
    const POINT ptHead = fraction_equ_draw::Pt(R.right - cols.nDenominator - w + fraction_equ_draw::Run(cols.nAscent + q, k), R.top + p2);
    DrawRule(pDC, ptFoot.x, ptFoot.y, ptHead.x, ptHead.y, DeviceLength(pMapper, GetParam(kSlantRule), kEquationAxisY));
}

// The overbar and the long stroke in the thin pen, the rising stroke in the thick one, and
// the small tick at its foot in the thin one again.
void CFractionEqu::DrawRadical(CDC* pDC, CUnitMapper* pMapper, RECT R) const
{
    const Long t = DeviceLength(pMapper, GetParam(kSignRule), kEquationAxisY);
    const Long g = DeviceLength(pMapper, GetParam(kSignGap), kEquationAxisX);
    const Long p1 = DeviceLength(pMapper, GetParam(kSignPadInner), kEquationAxisY);
    const Long p2 = DeviceLength(pMapper, GetParam(kSignPadOuter), kEquationAxisY);
    const Long s = DeviceLength(pMapper, GetParam(kSignWidth), kEquationAxisX);
    const Long k = DeviceLength(pMapper, GetParam(kTickWidth), kEquationAxisX);
    const Long hh = DeviceLength(pMapper, GetParam(kHookHeight), kEquationAxisY);
    const Long xe = R.right - g, yb = R.bottom - p1, yh = yb - hh;
    const Long nTickDrop = static_cast<Long>(std::trunc(static_cast<double>(k) / 1.8));
    // The foot's offset along the run: a run of 110 gives 45.
    const Long nJoint = static_cast<Long>(std::trunc(4.5 * static_cast<double>(s) / 11.0));
    Long xo = 0, yo = 0, xd = 0;
    POINT arrThick[2];
    POINT arrTick[2];
    if (m_nMember == 7) {
        xo = R.left + g + k + s;
        yo = R.top + p1;
        xd = R.left + g + k + nJoint;
        arrThick[0] = fraction_equ_draw::Pt(xd - t / 2, yb);
        arrThick[1] = fraction_equ_draw::Pt(R.left + g + k - t / 2, yh + t);
        arrTick[0] = fraction_equ_draw::Pt(R.left + g + k - t / 2, yh + t / 2);
        arrTick[1] = fraction_equ_draw::Pt(R.left + g, yh + t / 2 + nTickDrop);
    } else {
        const DeviceBox Q = BoxOf(ToDevice(pDC, pMapper, BoundsOf(GetSlot(0))));
        const Long w = DeviceLength(pMapper, GetParam(kSignFenceWidth), kEquationAxisX);
        // PlaceRoot leaves the gap and one fence width right of the radicand, so xe - Q.r is about
        // one fence width and the overbar starts one fence width left of the radicand. The sign is
        // built from the radicand because a large index can push the bounds past it to the left
        // and upward.
        xo = Q.l - 2 * w + (xe - Q.r);
        yo = Q.t + (R.bottom - Q.b) - p1 - p2 - t;
        xd = xo - nJoint;
        arrThick[0] = fraction_equ_draw::Pt(xd - t / 2, yb);
        arrThick[1] = fraction_equ_draw::Pt(xo - s + t / 2, yh);
        arrTick[0] = fraction_equ_draw::Pt(xo - s + t / 2, yh - t / 2);
        arrTick[1] = fraction_equ_draw::Pt(xo - s - k, yh + t / 2 + nTickDrop);
    }
    // One path through three points lets the overbar and the long stroke share a joined corner.
    const POINT arrLong[3] = {fraction_equ_draw::Pt(xe, yo), fraction_equ_draw::Pt(xo, yo), fraction_equ_draw::Pt(xd, yb)};
    const int nThin = SaturatedInt(t);
    StrokePath(pDC, arrLong, 3, nThin, 0);
    StrokePath(pDC, arrThick, 2, SaturatedInt(2 * t), 0);
    StrokePath(pDC, arrTick, 2, nThin, 0);
}

void CFractionEqu::DrawDivision(CDC* pDC, CUnitMapper* pMapper, RECT R) const
{
    const Long t = DeviceLength(pMapper, GetParam(kSignRule), kEquationAxisY);
    const Long g = DeviceLength(pMapper, GetParam(kSignGap), kEquationAxisX);
    const Long p1 = DeviceLength(pMapper, GetParam(kSignPadInner), kEquationAxisY);
    const Long p2 = DeviceLength(pMapper, GetParam(kSignPadOuter), kEquationAxisY);
    const Long s = DeviceLength(pMapper, GetParam(kSignWidth), kEquationAxisX);
    const Long xl = R.left + g, yb = R.bottom - p1;
    if (m_nMember == 9) {
        const Long yt = R.top + p1;
        // The curve bulges by 4/9 of the sign width, not by all of it, because just one control
        // point is off the vertical: a width of 90 gives a bow 40 deep.
        StrokeBow(pDC, fraction_equ_draw::Pt(R.right - g + 1, yt), fraction_equ_draw::Pt(xl, yt), fraction_equ_draw::Pt(xl, yb), fraction_equ_draw::Pt(xl + s, (Long(R.bottom) + R.top) / 2), fraction_equ_draw::Pt(xl, yt),
                  SaturatedInt(t));
        return;
    }
    const DeviceBox D = BoxOf(ToDevice(pDC, pMapper, BoundsOf(GetSlot(1))));
    // The bar is found upward from the foot, as the quotient occupies the top of the bounds. The
    // curve ends one thickness above the bar, and its control point is halfway up that height.
    const Long y = yb - D.h() - p2;
    StrokeBow(pDC, fraction_equ_draw::Pt(R.right - g, y), fraction_equ_draw::Pt(xl, y), fraction_equ_draw::Pt(xl, yb), fraction_equ_draw::Pt(xl + s, yb - (D.h() + p2 + t) / 2), fraction_equ_draw::Pt(xl, y - t),
              SaturatedInt(t));
}

void CFractionEqu::DrawFence(CDC* pDC, CUnitMapper* pMapper, RECT R) const
{
    const Long t = DeviceLength(pMapper, GetParam(kSignRule), kEquationAxisY);
    const Long g = DeviceLength(pMapper, GetParam(kSignGap), kEquationAxisX);
    const Long p1 = DeviceLength(pMapper, GetParam(kSignPadInner), kEquationAxisY);
    // The corner fences with a bottom bar draw it at yl, one thickness above yb; the box uses yb
    // itself.
    const Long xl = R.left + g, xr = R.right - g, yt = R.top + p1, yb = R.bottom - p1, yl = yb - t;
    const int nWidth = SaturatedInt(t);
    auto rule = [&](Long x0, Long y0, Long x1, Long y1) {
        DrawRule(pDC, SaturatedInt(x0), SaturatedInt(y0), SaturatedInt(x1), SaturatedInt(y1), nWidth);
    };
    switch (m_nMember) {
    case 11:
        rule(xl, yt, xr + 1, yt);
        rule(xl, yt, xl, yb);
        break;
    case 12:
        rule(xl, yt, xr, yt);
        rule(xr, yb, xr, yt);
        break;
    case 13:
        rule(xl, yl, xr + 1, yl);
        rule(xl, yl, xl, yt);
        break;
    case 14:
        rule(xl, yl, xr, yl);
        rule(xr, yt, xr, yl);
        break;
    default:
        rule(xl, yt, xr, yt);
        rule(xr, yb, xr, yt);
        rule(xr, yb, xl, yb);
        rule(xl, yt, xl, yb);
        break;
    }
}
