// Drawing a bond in its style, on the page and as a tracking outline.
#include "chemistry/structures/CDBondIF.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "chemistry/structures/CDPointIF.h"
#include "chemistry/structures/ChemPainter.h"
#include "framework/DrawableObjView.h"
#include "mathkit/GeoMath.h"
#include "mathkit/SelectionHandles.h"

namespace chem_bond_draw {

constexpr COLORREF kPlainColour = 0;
constexpr int kLeastWedgeEnd = 3;    // device pixels across the wide end
// A cubic Bezier whose two control points lie at height h peaks at 3/4 h, so controls raised by
// 4/3 make the curve reach the intended height.
constexpr double kBezierBulge = 4.0 / 3.0;
// The most hashes or waves one bond draws.
constexpr double kMostBondMarks = 4096;

struct DeviceLine {
    POINT a;
    POINT b;
};

// Everything a style needs in device pixels.
struct BondDevice {
    // The pointers are borrowed from DrawStyled and hold for one drawing only.
    CChemPainter* pPainter;
    const CCDBondIF* pBond;
    CUnitMapper* pMapper;
    float fLine;       // line width
    float fWide;       // wide width
    ChemCap cap;
    BOOL bTracking;
};

POINT Round(DPOINT pt)
{
    return POINT{RoundToInt(pt.x), RoundToInt(pt.y)};
}

DeviceLine ToDevice(const BondDevice& dev, DPOINT a, DPOINT b)
{
    // Points are rounded to whole document units before the mapping, which works on integer points
    // in place.
    POINT pts[2] = {Round(a), Round(b)};
    dev.pBond->ToDevice(dev.pMapper, pts, 2);
    return DeviceLine{pts[0], pts[1]};
}

DeviceLine Offset(DeviceLine line, double dOffset)
{
    // Shifts the line at right angles to its direction: a line from (0,0) to (10,0) with offset 3
    // becomes (0,3) to (10,3). At uses the same side for a positive distance across.
    const double dAngle = std::atan2(static_cast<double>(line.b.y - line.a.y), static_cast<double>(line.b.x - line.a.x)) +
                          kGeoPi / 2;
    const double dx = dOffset * std::cos(dAngle);
    const double dy = dOffset * std::sin(dAngle);
    return DeviceLine{{RoundToInt(line.a.x + dx), RoundToInt(line.a.y + dy)},
                      {RoundToInt(line.b.x + dx), RoundToInt(line.b.y + dy)}};
}

double Length(DeviceLine line)
{
    return std::hypot(static_cast<double>(line.b.x - line.a.x), static_cast<double>(line.b.y - line.a.y));
}

// A point t along the line and across it by dAcross.
POINT At(DeviceLine line, double t, double dAcross)
{
    // The floor avoids dividing by zero when both ends fall on one pixel; the direction is then
    // zero and the result is the start point.
    const double L = std::max(Length(line), 1e-9);
    const double ux = (line.b.x - line.a.x) / L, uy = (line.b.y - line.a.y) / L;
    return POINT{RoundToInt(line.a.x + ux * t - uy * dAcross), RoundToInt(line.a.y + uy * t + ux * dAcross)};
}

void Stroke(const BondDevice& dev, DeviceLine line, float fWidth, ChemCap cap, BOOL bDashed)
{
    dev.pPainter->Line(line.a, line.b, fWidth, cap, bDashed);
}

void DrawPair(const BondDevice& dev, double x, int nStyle)
{
    BondLinePair pair;
    // Lines are clipped at labels on the page, but a tracking outline runs unclipped.
    const BOOL bRing = dev.pBond->ComputeLinePair(x, !dev.bTracking, &pair);
    const DeviceLine axis = ToDevice(dev, pair.axis.a, pair.axis.b);
    const DeviceLine offset = ToDevice(dev, pair.offset.a, pair.offset.b);
    // In the ring form the offset line already ends on the bisectors, and a flat cap keeps it from
    // running past them.
    const ChemCap offsetCap = bRing ? ChemCap::Flat : dev.cap;
    switch (nStyle) {
    case kBondDoubleDashed:
        Stroke(dev, axis, dev.fLine, dev.cap, TRUE);
        Stroke(dev, offset, dev.fLine, offsetCap, TRUE);
        break;
    case kBondSolidDashed: {
        const BOOL bReversed = dev.pBond->IsReversed();
        // Reversing swaps which line is solid: normally the axis is dashed and the offset line
        // solid.
        Stroke(dev, axis, dev.fLine, dev.cap, bReversed ? FALSE : TRUE);
        Stroke(dev, offset, dev.fLine, offsetCap, bReversed ? TRUE : FALSE);
        break;
    }
    case kBondBoldDouble:
        Stroke(dev, axis, dev.fWide, dev.cap, FALSE);
        Stroke(dev, offset, dev.fLine, offsetCap, FALSE);
        break;
    case kBondCrossedDouble:
        // Joining the start of each line to the end of the other makes the two strokes cross.
        Stroke(dev, DeviceLine{offset.a, axis.b}, dev.fLine, ChemCap::Flat, FALSE);
        Stroke(dev, DeviceLine{axis.a, offset.b}, dev.fLine, ChemCap::Flat, FALSE);
        break;
    default:
        Stroke(dev, axis, dev.fLine, dev.cap, FALSE);
        Stroke(dev, offset, dev.fLine, offsetCap, FALSE);
        break;
    }
}

void DrawParallel(const BondDevice& dev, DeviceLine axis, const double* pOffsets, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        Stroke(dev, Offset(axis, pOffsets[i]), dev.fLine, dev.cap, FALSE);
}

void DrawArrow(const BondDevice& dev, DeviceLine axis)
{
    Stroke(dev, axis, dev.fLine, dev.cap, FALSE);
    const double a = dev.fWide;
    const double L = Length(axis);
    if (a <= 0 || L <= 0)
        return;
    // The head is 2a long and 2a across its base, with its tip at the bond's end. With a = 5 and a
    // 50 pixel axis, the base corners lie 40 pixels along, 5 to each side.
    const POINT head[3] = {axis.b, At(axis, L - 2 * a, a), At(axis, L - 2 * a, -a)};
    dev.pPainter->FillPolygon(head, 3);
}

void DrawWedge(const BondDevice& dev, BOOL bHollow)
{
    DPOINT corners[4];
    dev.pBond->ComputeWedge(corners, !dev.bTracking);
    POINT pts[4];
    for (int i = 0; i < 4; ++i)
        pts[i] = Round(corners[i]);
    dev.pBond->ToDevice(dev.pMapper, pts, 4);
    // The wide end stays visible at any zoom.
    const double dWide = std::hypot(static_cast<double>(pts[1].x - pts[2].x), static_cast<double>(pts[1].y - pts[2].y));
    if (dWide < kLeastWedgeEnd) {
        // Corners 1 and 2 form the wide end. If they are 1 pixel apart, each moves out by 1 to
        // make 3. This copy keeps the old corners, so moving the first does not disturb the
        // second.
        const DeviceLine across = {pts[2], pts[1]};
        const double dGrow = (kLeastWedgeEnd - dWide) / 2;
        pts[1] = At(across, dWide + dGrow, 0);
        pts[2] = At(across, -dGrow, 0);
    }
    if (bHollow)
        dev.pPainter->Polyline(pts, 4, dev.fLine, TRUE);
    else
        dev.pPainter->FillPolygon(pts, 4);
}

double HashStep(const CCDBondIF* pBond, float fLine)
{
    // A 4 pixel line with spacing 200 percent gives (4 + 8) / 2 = 6 pixels between hashes. The
    // floor of 1 below keeps the loop in DrawHashes advancing.
    const double dStep = std::fabs(fLine + fLine * pBond->GetFirstSpacing() / 100.0) / 2;
    return std::max(1.0, std::round(dStep));
}

void DrawHashes(const BondDevice& dev, DeviceLine axis, BOOL bGrowing)
{
    const double L = Length(axis);
    if (L <= 0)
        return;
    // While tracking, a hashed wedge is shown as a plain line along its axis.
    if (bGrowing && dev.bTracking) {
        Stroke(dev, axis, dev.fLine, dev.cap, FALSE);
        return;
    }
    // A bond stored far longer than any page keeps a bounded number of hashes.
    const double s = std::max(HashStep(dev.pBond, dev.fLine), L / kMostBondMarks);
    const int W = std::max(1, static_cast<int>(dev.fWide));
    // The first hash sits on the start; none is drawn exactly at the end.
    for (double t = 0; t < L; t += s) {
        double dFrom = -W / 2.0, dTo = W / 2.0;
        if (bGrowing) {
            // The hash widens with t, plus 1 pixel on each side so that the narrow end still
            // shows. With W = 10 it runs from -1 to 1 at the start and from -3.5 to 3.5 halfway. W
            // / 2 is an integer division, so an odd width puts its extra pixel on the other side.
            dFrom = -(t * (W / 2) / L) - 1;
            dTo = t * (W - W / 2) / L + 1;
        }
        Stroke(dev, DeviceLine{At(axis, t, dFrom), At(axis, t, dTo)}, dev.fLine, ChemCap::Flat, FALSE);
    }
}

void DrawWave(const BondDevice& dev, DeviceLine axis)
{
    // Both spacings are percentages of the line width in pixels, here used as wavelength and as
    // height from crest to trough.
    const double dWavelength = dev.fLine * dev.pBond->GetFirstSpacing() / 100.0;
    const double dAmplitude = dev.fLine * dev.pBond->GetSecondSpacing() / 100.0;
    const double L = Length(axis);
    if (dWavelength <= 0 || dAmplitude == 0 || L <= 0)
        return;
    // A bond stored far longer than any page, or with a tiny wavelength, keeps a bounded
    // number of waves.
    const int nPeriods = static_cast<int>(std::clamp(L / dWavelength, 1.0, kMostBondMarks));
    // The wave is stretched to fit a whole number of periods: 100 pixels at wavelength 30 gives 3
    // periods, with half waves of 16.7 pixels.
    const double dHalf = L / nPeriods / 2;
    std::vector<POINT> arr;
    arr.push_back(axis.a);
    // Each half wave adds two control points and an end point to the start point, so 3 periods
    // make 19 points, the 3n + 1 that a Bezier chain needs.
    for (int k = 0; k < 2 * nPeriods; ++k) {
        const double dSwing = (k % 2 == 0 ? 1 : -1) * kBezierBulge * dAmplitude / 2;
        const double t = k * dHalf;
        arr.push_back(At(axis, t + dHalf / 3, dSwing));
        arr.push_back(At(axis, t + 2 * dHalf / 3, dSwing));
        // The last point is the axis end itself, so rounding cannot leave the wave short of it.
        arr.push_back(k == 2 * nPeriods - 1 ? axis.b : At(axis, t + dHalf, 0));
    }
    dev.pPainter->Beziers(arr.data(), static_cast<int>(arr.size()), dev.fLine);
}

void DrawBracket(const BondDevice& dev, DeviceLine axis)
{
    Stroke(dev, axis, dev.fLine, dev.cap, FALSE);
    POINT bracket[4];
    // The bracket comes in document units and needs its own conversion, separate from the axis.
    dev.pBond->ComputeBracket(bracket);
    dev.pBond->ToDevice(dev.pMapper, bracket, 4);
    dev.pPainter->Polyline(bracket, 4, dev.fLine, FALSE);
}

} // namespace chem_bond_draw

// Common path of Draw, DrawPlain and DrawTracking: finds the drawn ends, converts widths and axis
// to pixels, then picks the drawing for the style.
void CCDBondIF::DrawStyled(CDC* pDC, CUnitMapper* pMapper, COLORREF crColor, BOOL bTracking)
{
    using namespace chem_bond_draw;
    DPOINT s = {0, 0}, e = {0, 0};
    if (pDC == nullptr || !GetDrawnEnds(&s, &e, !bTracking))
        return;
    // Atoms at the same position give the bond no direction, so nothing is drawn.
    if (m_pFirst->GetPos().x == m_pSecond->GetPos().x && m_pFirst->GetPos().y == m_pSecond->GetPos().y)
        return;
    CChemPainter painter(pDC, crColor, bTracking);
    // Both widths are at least 1 pixel, so lines do not vanish when zoomed far out.
    BondDevice dev{&painter,
                   this,
                   pMapper,
                   static_cast<float>(std::max(1, LengthToDevice(pMapper, LineWidthUnits()))),
                   static_cast<float>(std::max(1, LengthToDevice(pMapper, WideWidthUnits()))),
                   HasRoundedEnds() ? ChemCap::Round : ChemCap::Square,
                   bTracking};
    // The qualification is needed because the inherited member ToDevice hides the helper of that
    // name.
    const DeviceLine axis = chem_bond_draw::ToDevice(dev, s, e);
    // Distance between the centres of neighbouring parallel lines: a 2 pixel line with spacing 150
    // percent gives 2 + 3 = 5.
    const double d = std::fabs(dev.fLine + dev.fLine * m_nSecondSpacing / 100.0);
    if (IsDoubleLine()) {
        // The pair is spaced in document units and converted afterwards, so d plays no part here.
        DrawPair(dev, DoubleLineSpacing(), GetStyle());
        return;
    }
    switch (GetStyle()) {
    case kBondTriple: {
        const double offsets[] = {0, d, -d};
        DrawParallel(dev, axis, offsets, 3);
        break;
    }
    case kBondQuadruple: {
        // With d = 4 the lines lie at 2, -2, 6 and -6, evenly 4 apart around the axis.
        const double offsets[] = {d / 2, -d / 2, d / 2 + d, -(d / 2 + d)};
        DrawParallel(dev, axis, offsets, 4);
        break;
    }
    case kBondBold:
        Stroke(dev, axis, dev.fWide, dev.cap, FALSE);
        break;
    case kBondArrow:
        DrawArrow(dev, axis);
        break;
    case kBondWedge:
    case kBondHollowWedge:
        DrawWedge(dev, GetStyle() == kBondHollowWedge);
        break;
    case kBondDashed:
        Stroke(dev, axis, dev.fLine, dev.cap, TRUE);
        break;
    case kBondHashed:
    case kBondHashedWedge:
        DrawHashes(dev, axis, GetStyle() == kBondHashedWedge);
        break;
    case kBondWavy:
        DrawWave(dev, axis);
        break;
    case kBondBracketOpen:
    case kBondBracketClose:
        DrawBracket(dev, axis);
        break;
    // Single bonds come here, as does a style value without a case, since loading does not check
    // the style byte.
    default:
        Stroke(dev, axis, dev.fLine, dev.cap, FALSE);
        break;
    }
}

void CCDBondIF::Draw(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    DrawStyled(pDC, pMapper, m_crColor, /*bTracking=*/FALSE);
}

void CCDBondIF::DrawPlain(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    DrawStyled(pDC, pMapper, chem_bond_draw::kPlainColour, /*bTracking=*/FALSE);
}

void CCDBondIF::DrawTracking(CDC* pDC)
{
    // Having no mapper sends the conversion through the active view.
    DrawStyled(pDC, nullptr, 0, /*bTracking=*/TRUE);
}

void CCDBondIF::DrawSelection(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    if (pDC == nullptr || m_pFirst == nullptr || m_pSecond == nullptr)
        return;
    // Handles mark the atom positions, not the ends clipped at labels.
    POINT pts[2] = {m_pFirst->GetPos(), m_pSecond->GetPos()};
    ToDevice(pMapper, pts, 2);
    DrawHandleSquare(pDC, pts[0]);
    DrawHandleSquare(pDC, pts[1]);
}
