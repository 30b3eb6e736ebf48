/*
 * Works out which part of a turned figure falls inside the clip box. SightOf measures the pixel
 * length first, because the slack and the fallback box are both scaled by it, then turns the clip
 * corners back into the figure's frame. The queries on the finished DrawSight only read those
 * bounds, and CellRange and RowRange share Range for the arithmetic.
 */
#include "mathkit/DrawSight.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/DC.h"

namespace {

// Slack around the clip box, in device pixels, so that thick pens and caps of cells just outside
// it still reach in.
constexpr double kSightSlackPixels = 256.0;
// A context that cannot tell its clip box is taken to show this much around the centre.
constexpr double kSightBlindExtent = 65536.0;
// A long probe keeps the whole-pixel rounding of LPtoDP small in relation to the measured length.
constexpr int kSightScaleProbe = 1 << 16;

// Maps one long step along each axis and inverts the larger scale: if 65536 units become 131072
// pixels, the scale is 2 and a pixel is 0.5 units long. A mapping that collapses both steps to
// nothing gives 1.
double PixelLength(CDC* pDC)
{
    POINT probe[3] = {{0, 0}, {kSightScaleProbe, 0}, {0, kSightScaleProbe}};
    pDC->LPtoDP(probe, 3);
    const double sx = std::hypot(double(probe[1].x) - probe[0].x, double(probe[1].y) - probe[0].y);
    const double sy = std::hypot(double(probe[2].x) - probe[0].x, double(probe[2].y) - probe[0].y);
    const double dDevice = std::max(sx, sy) / kSightScaleProbe;
    return dDevice > 0 ? 1.0 / dDevice : 1.0;
}

bool Range(double dLow, double dHigh, double dStart, double dPitch, int nLast, int* pFirst, int* pLast)
{
    // Written as a negation so that a NaN pitch is refused too.
    if (!(dPitch > 0) || nLast < 0)
        return false;
    // One spare cell is added on either side: with start 0 and pitch 10, a view from 95 to 120
    // gives cells 8 to 13.
    const double kLow = std::floor((dLow - dStart) / dPitch) - 1;
    const double kHigh = std::ceil((dHigh - dStart) / dPitch) + 1;
    // NaN bounds fail here as well. The clamping below is done in doubles, before the casts, so a
    // huge quotient cannot overflow an int.
    if (!(kHigh >= 0) || !(kLow <= nLast))
        return false;
    *pFirst = static_cast<int>(std::max(0.0, kLow));
    *pLast = static_cast<int>(std::min<double>(nLast, kHigh));
    return true;
}

} // namespace

bool DrawSight::CellRange(double xStart, double dPitch, int nLast, int* pFirst, int* pLast) const
{
    return Range(xLow, xHigh, xStart, dPitch, nLast, pFirst, pLast);
}

bool DrawSight::RowRange(double yStart, double dPitch, int nLast, int* pFirst, int* pLast) const
{
    return Range(yLow, yHigh, yStart, dPitch, nLast, pFirst, pLast);
}

bool DrawSight::SeesBand(double yTop, double yBottom) const
{
    // The two edges may come in either order, and touching the boundary counts as seen.
    return std::max(yTop, yBottom) >= yLow && std::min(yTop, yBottom) <= yHigh;
}

bool DrawSight::IsBelowPixel(double dLength) const
{
    return std::fabs(dLength) < dPixel;
}

DrawSight SightOf(CDC* pDC, double dAngle, POINT ptCentre)
{
    DrawSight sight;
    sight.dPixel = PixelLength(pDC);
    RECT rc{};
    if (pDC->GetClipBox(&rc) == ERROR) {
        const double e = kSightBlindExtent * sight.dPixel;
        sight.xLow = ptCentre.x - e, sight.xHigh = ptCentre.x + e;
        sight.yLow = ptCentre.y - e, sight.yHigh = ptCentre.y + e;
        return sight;
    }
    // A frame point L shows at C + R(a)(L - C), so the clip's corners go back by R(-a).
    const double c = std::cos(dAngle), s = std::sin(dAngle);
    const double xs[2] = {double(rc.left), double(rc.right)}, ys[2] = {double(rc.top), double(rc.bottom)};
    // Bit 0 of i picks the x edge and bit 1 the y edge, giving the four corners; the first one
    // seeds the bounds that the others widen.
    for (int i = 0; i < 4; ++i) {
        const double dx = xs[i & 1] - ptCentre.x, dy = ys[i >> 1] - ptCentre.y;
        const double x = ptCentre.x + dx * c + dy * s, y = ptCentre.y - dx * s + dy * c;
        if (i == 0) {
            sight.xLow = sight.xHigh = x;
            sight.yLow = sight.yHigh = y;
        }
        sight.xLow = std::min(sight.xLow, x), sight.xHigh = std::max(sight.xHigh, x);
        sight.yLow = std::min(sight.yLow, y), sight.yHigh = std::max(sight.yHigh, y);
    }
    // The slack is given in pixels, so dPixel turns it into logical units.
    const double slack = kSightSlackPixels * sight.dPixel;
    sight.xLow -= slack, sight.xHigh += slack, sight.yLow -= slack, sight.yHigh += slack;
    return sight;
}
