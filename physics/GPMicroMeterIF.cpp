/*
 * Draws a micrometer from four outline parts and two scales computed from the reading.
 * RecomputeDerived splits the reading into thimble division and tenth; GetSleeveScale and
 * GetThimbleScale turn these into upright tick and number positions that meet at the thimble edge,
 * 0.6 of the width. Outlines pass through one shared buffer: BuildPart fills it and returns the
 * count, and the fill, stroke or region step must use it before the next part is built. Drawing
 * the fills also renews the hit region.
 */
#include "physics/GPMicroMeterIF.h"

#include <cmath>

#include "Pg/PgView.h"
#include "mathkit/GeoMath.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CGPMicroMeterIF, CGPMeasureGaugeIF)

namespace gp_micrometer {

constexpr double kPi = 3.14159265358979323846;
constexpr int kPartBody = 0;
constexpr int kPartSleeve = 1;
constexpr int kPartThimbleFront = 2;
constexpr int kPartThimbleBody = 3;
constexpr int kHalfTickGap = 2;
constexpr int kThimbleNumberGap = 4;
constexpr int kThimbleDivisions = 50;

// Part corners are fractions of the frame's width and height. Each table closes by returning to
// its first point.
constexpr CPOutlinePoint kBody[] = {{0, 0.058, kCPMoveTo},    {0.15, 0.058, kCPLineTo}, {0.15, 0.942, kCPLineTo},
                                    {0, 0.942, kCPLineTo},    {0, 0.058, kCPLineTo}};
constexpr CPOutlinePoint kSleeve[] = {{0.15, 0.146, kCPMoveTo}, {0.6, 0.146, kCPLineTo}, {0.6, 0.833, kCPLineTo},
                                      {0.15, 0.833, kCPLineTo}, {0.15, 0.146, kCPLineTo}};
constexpr CPOutlinePoint kThimbleFront[] = {{0.6, 0.05, kCPMoveTo}, {0.75, 0, kCPLineTo}, {0.75, 1, kCPLineTo},
                                            {0.6, 0.95, kCPLineTo}, {0.6, 0.05, kCPLineTo}};
// The three Bezier points form one curve from (1, 0) to (1, 1), so they must stay together. With a
// control point at 1.055 the right end bulges slightly beyond the frame near the top and dips
// inside it lower down.
constexpr CPOutlinePoint kThimbleBody[] = {{0.75, 0, kCPMoveTo},       {1, 0, kCPLineTo},
                                           {1.055, 0.392, kCPBezierTo}, {0.923, 0.358, kCPBezierTo},
                                           {1, 1, kCPBezierTo},         {0.75, 1, kCPLineTo},
                                           {0.75, 0, kCPLineTo}};
// Drawn, filled and hit in this order.
constexpr int kOutlineOrder[] = {kPartBody, kPartSleeve, kPartThimbleFront, kPartThimbleBody};

} // namespace gp_micrometer

void CGPMicroMeterIF::RecomputeDerived()
{
    // Must come first, since the whole millimetres are subtracted below.
    CGPMeasureGaugeIF::RecomputeDerived();
    const int r = m_nReading;
    // Thousandths of a millimetre past the whole one. For 123450 this is 12345 - 12000 = 345,
    // giving tenth 5 and division 4 + 3 * 10 = 34. A turn is half a millimetre, so the % 5 makes
    // 845 give 34 as well.
    const int u = r / 10 - m_nWholeMm * 1000;
    m_nTenth = u % 10;
    m_nDivision = (u % 100) / 10 + ((u / 100) % 5) * 10;
}

int CGPMicroMeterIF::BuildPart(const CPUprightFrame& frame, int nPart)
{
    using namespace gp_micrometer;
    switch (nPart) {
    case kPartBody:
        return BuildOutline(frame, kBody);
    case kPartSleeve:
        return BuildOutline(frame, kSleeve);
    case kPartThimbleFront:
        return BuildOutline(frame, kThimbleFront);
    default:
        return BuildOutline(frame, kThimbleBody);
    }
}

void CGPMicroMeterIF::RebuildHitRegion(CDC* pDC)
{
    using namespace gp_micrometer;
    if (pDC == nullptr)
        pDC = PgTrackingDC();
    // Only what the DC can show: a frame far larger than the view costs no more than the view.
    const CRegionSight sight(pDC);
    const CPUprightFrame frame = GetUprightFrame();
    // The parts are gathered in a local region and the old handle is deleted before the new one is
    // attached. Detach passes ownership on, so the local destructor does not delete it. With no
    // region built, the hit region stays empty.
    CRgn region;
    for (int nPart : kOutlineOrder)
        AddOutlineToRegion(pDC, BuildPart(frame, nPart), &region);
    HitRegion().DeleteObject();
    if (HRGN(region) != nullptr)
        HitRegion().Attach(region.Detach());
}

void CGPMicroMeterIF::DrawFilledParts(CDC* pDC)
{
    using namespace gp_micrometer;
    // Uses the same DC as the fill paths, so the hit region matches the parts as they are drawn.
    RebuildHitRegion(PathDC(pDC));
    const CPUprightFrame frame = GetUprightFrame();
    FillOutlinePath(pDC, BuildPart(frame, kPartSleeve), &m_mainFill);
    for (int nPart : {kPartBody, kPartThimbleFront, kPartThimbleBody})
        FillOutlinePath(pDC, BuildPart(frame, nPart), &m_extraFill);
}

void CGPMicroMeterIF::DrawDragOutline(CDC* pDC)
{
    using namespace gp_micrometer;
    if (pDC == nullptr)
        return;
    const CPUprightFrame frame = GetUprightFrame();
    for (int nPart : kOutlineOrder)
        PolyDrawOutline(pDC, BuildPart(frame, nPart));
}

GaugeScale CGPMicroMeterIF::GetSleeveScale(const CPUprightFrame& frame, int aw, int th) const
{
    using namespace gp_micrometer;
    GaugeScale scale;
    const int W = frame.nWidth;
    const int H = frame.nHeight;
    const int x0 = frame.p0.x;
    const int xe = x0 + Fraction(0.6, W);
    const int m = frame.p0.y + Fraction(0.5, H);
    // The sleeve's visible length, 0.45 of the width, stands for 20 mm, so step is one millimetre
    // in pixels.
    const double step = 0.45 * W / 20;
    const int s1 = TickLength(H, m_nSmallTickRatio);
    const int s2 = TickLength(H, m_nBigTickRatio);
    const double R = m_nReading / 10000.0;
    const double v = std::fmod(R, 10);
    const int N = m_nWholeMm;
    // X is the place of the next multiple of five above the whole millimetres, and m0 is its
    // number. For 12.345 and a width of 400, step is 9, m0 is 15 and X lies 23 pixels right of the
    // edge; tick 12 then falls at X - 27, 4 pixels left of it.
    const double X = N % 10 < 5 ? xe - std::trunc((v - 5) * step) : xe + std::trunc((10 - v) * step);
    const int m0 = 5 * (N / 5 + 1);
    const int xLeft = x0 + Fraction(0.15, W);
    const auto visible = [&](int x) { return xLeft < x && x < xe; };
    const auto tick = [&](std::vector<POINT>& ticks, int i, int nLength) {
        const int x = static_cast<int>(std::trunc(X - i * step));
        if (visible(x)) {
            ticks.push_back(POINT{x, m});
            ticks.push_back(POINT{x, m - nLength});
        }
    };
    // X is at most five steps right of the edge and the sleeve shows twenty, so a tick 25 would
    // lie at or beyond the left end.
    for (int i = 0; i <= 24; ++i)
        tick(scale.arrSmallTicks, i, s1);
    for (int i = 0; i <= 20; i += 5)
        tick(scale.arrBigTicks, i, s2);
    // Numbers start one character width left of their tick, so the limit moves left by the same
    // width and a number shows only once its tick has left the thimble.
    const int xNumbersEnd = x0 - static_cast<int>(std::trunc(aw - 0.6 * W));
    for (int i = 0; i <= 25 && m0 - i >= 0; i += 5) {
        const int x = static_cast<int>(std::trunc(X - i * step - aw));
        if (xLeft < x && x < xNumbersEnd) {
            CString str;
            str.Format(u" %d", m0 - i);
            scale.arrLabels.push_back({str, POINT{x, static_cast<int>(std::trunc(m - 1.1 * s2)) - th}});
        }
    }
    const double f = R - std::trunc(R);
    // The lower ticks sit about half a step right of the upper ones and mark the half millimetres.
    // They must keep kHalfTickGap pixels clear of the thimble edge.
    const double X2 = X + std::trunc(f + 0.5 * step);
    for (int i = 0; i <= 24; ++i) {
        const int x = static_cast<int>(std::trunc(X2 - i * step));
        if (xLeft < x && x <= xe - kHalfTickGap) {
            scale.arrSmallTicks.push_back(POINT{x, m});
            scale.arrSmallTicks.push_back(POINT{x, m + s1});
        }
    }
    return scale;
}

GaugeScale CGPMicroMeterIF::GetThimbleScale(const CPUprightFrame& frame, int th) const
{
    using namespace gp_micrometer;
    GaugeScale scale;
    const int W = frame.nWidth;
    const int H = frame.nHeight;
    const int xe = frame.p0.x + Fraction(0.6, W);
    const int ya = frame.p0.y + Fraction(0.5, H);
    // The thimble's front edge is 0.9 of the height, taken as a diameter: its circumference is
    // split into 50 divisions and laid out flat, with no narrowing towards the rims.
    const double dstep = 0.9 * kPi * H / kThimbleDivisions;
    const int s1 = TickLength(W, m_nSmallTickRatio);
    const int s2 = TickLength(W, m_nBigTickRatio);
    const int d = m_nDivision;
    // Y0 is the line of the full ten at or below the division. For division 34 and tenth 5 it lies
    // 4.5 divisions under the reading line and carries 30, so the reading line meets 34.5.
    const double Y0 = ya + std::trunc(((d % 5) + m_nTenth / 10.0) * dstep) + (d % 10 >= 5 ? std::trunc(5 * dstep) : 0);
    const int yTop = frame.p0.y + Fraction(0.05, H);
    const int yBottom = frame.p0.y + Fraction(0.95, H);
    const auto tick = [&](std::vector<POINT>& ticks, double y, int nLength) {
        const int n = static_cast<int>(std::trunc(y));
        if (yTop < n && n < yBottom) {
            ticks.push_back(POINT{xe, n});
            ticks.push_back(POINT{xe + nLength, n});
        }
    };
    // About 16 divisions fit between the rims and Y0 is less than 10 below the middle, so 24 each
    // way reach both rims; tick drops the rest.
    for (int i = 0; i <= 24; ++i) {
        tick(scale.arrSmallTicks, Y0 + i * dstep, s1);
        tick(scale.arrSmallTicks, Y0 - i * dstep, s1);
    }
    for (int i = -5; i <= 20; i += 5) {
        tick(scale.arrBigTicks, Y0 - i * dstep, s2);
        // The second modulo is needed because % keeps the sign: for division 3 and i = -5 the
        // value is -5, which becomes 45. Likewise 50 becomes 0.
        const int nValue = ((10 * (d / 10) + i) % kThimbleDivisions + kThimbleDivisions) % kThimbleDivisions;
        const int y = static_cast<int>(std::trunc(Y0 - i * dstep - th / 2));
        // A number is drawn only if its whole height lies inside the frame.
        if (frame.p0.y < y && y < frame.p0.y + H - th) {
            CString str;
            str.Format(u"%d", nValue);
            scale.arrLabels.push_back({str, POINT{frame.p0.x + Fraction(0.75, W) + kThimbleNumberGap, y}});
        }
    }
    return scale;
}

void CGPMicroMeterIF::DrawFrameLines(CDC* pDC)
{
    using namespace gp_micrometer;
    const CPUprightFrame frame = GetUprightFrame();
    for (int nPart : kOutlineOrder)
        StrokeOutline(pDC, BuildPart(frame, nPart), &m_outline);
    // The reading line along the sleeve.
    POINT line[2] = {{frame.p0.x + Fraction(0.15, frame.nWidth), frame.p0.y + Fraction(0.5, frame.nHeight)},
                     {frame.p0.x + Fraction(0.6, frame.nWidth), frame.p0.y + Fraction(0.5, frame.nHeight)}};
    // The line is made upright from the same fractions as the sleeve scale, so it needs the same
    // turn as the ticks standing on it.
    if (frame.dAngle != 0.0)
        RotatePointsInt(frame.p0, line, frame.dAngle, line, 2);
    StrokeSegments(pDC, std::vector<POINT>(line, line + 2), &m_outline);
    // Opened after the outlines and kept until both scales are drawn: it supplies the character
    // cell for the layout and the font for the numbers.
    CLabelScope labels(this, pDC, /*bTransparent=*/TRUE);
    DrawScale(pDC, frame, GetSleeveScale(frame, labels.nCharWidth, labels.nCharHeight));
    DrawScale(pDC, frame, GetThimbleScale(frame, labels.nCharHeight));
}
