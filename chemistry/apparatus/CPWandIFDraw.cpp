// The glass rod's, the pointed tube's and the thermometer's pictures in the frame of their
// segment, their drag outlines and their extent.

#include "chemistry/apparatus/CPWandIF.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "Pg/PgView.h"
#include "framework/UnitMapper.h"
#include "chemistry/apparatus/CPFramedIF.h"
#include "chemistry/apparatus/CPSegmentFrame.h"
#include "mathkit/GeoMath.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

namespace cp_wand_draw {

constexpr BYTE M = kCPMoveTo;
constexpr BYTE L = kCPLineTo;
// PolyDraw takes Bezier points in threes, two controls and then an end point, so a run of B in the
// tables below must stay a multiple of three long.
constexpr BYTE B = kCPBezierTo;
constexpr int kHandleHalf = 4;
// A damaged record or an absurd zoom draws at most this many ticks rather than stalling.
constexpr long long kMostTicks = 65536;

// A figure point: a multiple of the segment's length plus a multiple of the radius along the
// segment, and a multiple of the radius across it.
struct WandPoint {
    double dLength;
    double dAlong;
    double dAcross;
    BYTE byType;
};

// The near end is a single Bezier whose two controls lie behind the start. In multiples of r it
// reaches (2 * 2.72 - 6 * 1.2) / 8 = -0.22, so the round cap stands slightly before the segment's
// first point.
constexpr WandPoint kRod[] = {{0, 2.72, 1, M},   {0, -1.2, 1, B},   {0, -1.2, -1, B}, {0, 2.72, -1, B},
                              {1, -1.2, -1, L},  {1, 2.72, -1, B},  {1, 2.72, 1, B},  {1, -1.2, 1, B},
                              {0, 2.72, 1, L}};
constexpr WandPoint kRodHighlight[] = {{0, 2.72, 0.5, M}, {1, -2.72, 0.5, L}};
// Straight walls run to 4.56 r before the end, then curve in to a flat tip 0.4 r wide at the end
// itself.
constexpr WandPoint kPointed[] = {{0, 0, 1, M},       {0, 0, -1, L},       {1, -4.56, -1, L},  {1, -4.56, -1, B},
                                  {1, -1.76, -0.2, B}, {1, 0, -0.2, B},    {1, 0, 0.2, L},     {1, -1.76, 0.2, B},
                                  {1, -4.56, 1, B},    {1, -4.56, 1, B},   {0, 0, 1, L}};
// The stem from x = r; the upper part is the same figure begun at 0.6 L.
constexpr WandPoint kStem[] = {{0, 1, -1, M},        {1, -2.78, -1, L},   {1, -2.78, -1, B}, {1, -1.25, 0, B},
                               {1, -1.25, -0.416, B}, {1, -1.25, -1, B},  {1, 0, -1, B},     {1, 0, 0, B},
                               {1, 0, 1, B},          {1, -1.25, 1, B},   {1, -1.25, 0.416, B}, {1, -1.25, 0, B},
                               {1, -2.78, 1, B},      {1, -2.78, 1, B},   {0, 1, 1, L},      {0, 1, -1, L}};
// Corners of a box from one radius before the start, where the bulb reaches, to the end. Only
// their bounds are used, so their order does not have to trace an outline.
constexpr WandPoint kThermometerExtent[] = {{0, -1, -1, M}, {0, -1, 1, L}, {1, 0, -1, L}, {1, 0, 1, L}};
constexpr double kUpperPartAt = 0.6;

// The two lists run in parallel, one type for each point, as PolyDraw reads them.
struct Figure {
    std::vector<POINT> points;
    std::vector<BYTE> types;
};

// Appends a table to the figure, so several tables can share one. With a length of 200 and r = 5,
// the point {1, -2.72, 0.5} gives x = 200 - 13.6 = 186.4 and 2.5 across, handed to the frame as
// 186 and 2. A negative dStartAt leaves the table's own start in force.
template <size_t N>
void Emit(const CPSegmentFrame& frame, double r, const WandPoint (&table)[N], Figure& figure, double dStartAt = -1.0)
{
    for (size_t i = 0; i < N; ++i) {
        const WandPoint& p = table[i];
        double x = p.dLength * frame.dLength + p.dAlong * r;
        // The first and the last two points of the stem begin the figure; the upper part moves
        // them to its own start.
        if (dStartAt >= 0.0 && p.dLength == 0.0)
            x = dStartAt;
        // Both offsets lose their fractions before the frame places them, so it gets whole units
        // along and across the segment.
        figure.points.push_back(frame.At(std::trunc(x), std::trunc(p.dAcross * r)));
        figure.types.push_back(p.byType);
    }
}

} // namespace cp_wand_draw

struct CCPWandIF::Picture {
    // Both members are in device pixels, as DrawShape fills them.
    CPSegmentFrame frame;
    double r = 0.0;
};

// Works in document units: neither the ends nor the radius are converted to pixels here. Bezier
// controls count as points, and a curve never leaves the hull of its controls, so the box holds
// the curves but can be larger than they are. A variant that is neither rod nor pointed tube gets
// the thermometer's box.
RECT* CCPWandIF::ComputeExtent(RECT* pOut)
{
    using namespace cp_wand_draw;
    const CPSegmentFrame frame = MakeSegmentFrame(GetStart(), GetEnd());
    const double r = m_nRadius;
    Figure figure;
    if (m_byVariant == kGlassRod) {
        Emit(frame, r, kRod, figure);
        Emit(frame, r, kRodHighlight, figure);
    } else if (m_byVariant == kPointedTube) {
        Emit(frame, r, kPointed, figure);
    } else {
        Emit(frame, r, kThermometerExtent, figure);
    }
    return BoundingRectOfPoints(figure.points.data(), static_cast<int>(figure.points.size()), pOut);
}

// Draws ticks from one wall inward at an even pixel spacing. With a length of 210, r = 5 and a
// spacing of 10, the first tick is at 0.01 * 200 + 10 = 12 and the limit at 195; 183 / 10 gives n
// = 18, so 19 ticks stand at 12 to 192.
void CCPWandIF::DrawThermometerScale(CDC* pDC, const Picture& picture) const
{
    using namespace cp_wand_draw;
    const double r = picture.r;
    const double dLength = picture.frame.dLength;
    // At least one pixel, because the spacing divides the span below and a fine spacing can shrink
    // to 0 when zoomed out.
    const long long s = std::max(1, PgDocLengthToDevice(HundredthsMmToDocUnits(m_nTickSpacing), kAxisX));
    const long long x0 = TruncToInt(0.01 * (dLength - 2 * r) + 2 * r);
    const long long nSpan = std::llabs(static_cast<long long>(TruncToInt(dLength - 3 * r)) - x0);
    const long long n = std::min(nSpan / s, kMostTicks);
    // Integer half of the radius: r = 5 gives 2, so a tick runs from 5 to 3 across.
    const long long nHalf = static_cast<long long>(r) / 2;
    std::vector<POINT> ends;
    ends.reserve(static_cast<size_t>(2 * (n + 1)));
    for (long long k = 0; k <= n; ++k) {
        const double x = static_cast<double>(x0 + k * s);
        ends.push_back(picture.frame.At(x, r));
        ends.push_back(picture.frame.At(x, r - static_cast<double>(nHalf)));
    }
    StyledDC styled(pDC);
    styled.SetLineStyle(&m_scaleLine, ViewScale::ByView);
    styled.DrawSegments(ends.data(), static_cast<int>(ends.size()));
}

namespace {

// Fills first so that the outline lies on top of the fill. When the figure yields no region, the
// outline is still drawn.
void FillAndStroke(CDC* pDC, const cp_wand_draw::Figure& figure, const SFillStyle* pFill, const LineAttr* pLine)
{
    CRgn region;
    if (CCPFramedIF::FigureToRegion(pDC, figure.points, figure.types, &region))
        FillRegionStyled(pDC, &region, pFill, nullptr);
    CCPFramedIF::DrawFigure(pDC, figure.points, figure.types, pLine);
}

} // namespace

// Converts the ends and the radius to pixels, builds the variant's figures from them and paints
// back to front. An unknown variant adds no picture of its own but still reaches the base class
// call; a null DC skips both.
void CCPWandIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    using namespace cp_wand_draw;
    if (pDC == nullptr)
        return;
    // A local copy, since PgDocToDevice converts the points in place and the object must keep its
    // document coordinates.
    POINT ends[2] = {GetStart(), GetEnd()};
    PgDocToDevice(ends, 2, GetBoardViewContext());
    Picture picture;
    picture.frame = MakeSegmentFrame(ends[0], ends[1]);
    picture.r = PgDocLengthToDevice(m_nRadius, kAxisX);
    const double r = picture.r;
    if (m_byVariant == kGlassRod) {
        Figure rod;
        Emit(picture.frame, r, kRod, rod);
        FillAndStroke(pDC, rod, &m_background, &m_outline);
        Figure highlight;
        Emit(picture.frame, r, kRodHighlight, highlight);
        CCPFramedIF::DrawFigure(pDC, highlight.points, highlight.types, &m_highlightLine);
    } else if (m_byVariant == kPointedTube) {
        Figure tube;
        Emit(picture.frame, r, kPointed, tube);
        FillAndStroke(pDC, tube, &m_background, &m_outline);
    } else if (m_byVariant == kThermometer) {
        // One pixel more than r, so the bulb overlaps the stem, which starts at r on the axis. The
        // 64-bit type lets the sums below exceed a LONG before PgSaturate narrows them.
        const long long nBulb = static_cast<long long>(r) + 1;
        const RECT rcBulb = {PgSaturate(ends[0].x - nBulb), PgSaturate(ends[0].y - nBulb), PgSaturate(ends[0].x + nBulb),
                             PgSaturate(ends[0].y + nBulb)};
        if (pDC->BeginPath()) {
            PathEllipse(pDC, &rcBulb);
            (void)pDC->EndPath();
            FillPathStyled(pDC, &m_background, nullptr, nullptr);
        }
        {
            // Outside the path test, so the bulb keeps its outline even when no path could be
            // begun for its fill.
            StyledDC styled(pDC);
            styled.SetLineStyle(&m_outline, ViewScale::ByView);
            styled.Ellipse(&rcBulb);
        }
        Figure stem;
        Emit(picture.frame, r, kStem, stem, r);
        FillAndStroke(pDC, stem, &m_background, &m_outline);
        Figure upper;
        // Painted after the whole stem because it covers the stem's far part with the column fill:
        // at a length of 200 it starts at 120.
        Emit(picture.frame, r, kStem, upper, kUpperPartAt * picture.frame.dLength);
        FillAndStroke(pDC, upper, &m_columnFill, &m_outline);
        DrawThermometerScale(pDC, picture);
    }
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

// Strokes the figures with whatever pen the DC holds, without fills. The thermometer is reduced to
// its bulb and whole stem, leaving out the upper part and the scale.
void CCPWandIF::DrawDragOutline(CDC* pDC)
{
    using namespace cp_wand_draw;
    if (pDC == nullptr)
        return;
    POINT ends[2] = {GetStart(), GetEnd()};
    PgDocToDevice(ends, 2, GetBoardViewContext());
    const CPSegmentFrame frame = MakeSegmentFrame(ends[0], ends[1]);
    const double r = PgDocLengthToDevice(m_nRadius, kAxisX);
    Figure figure;
    if (m_byVariant == kGlassRod) {
        Emit(frame, r, kRod, figure);
        Emit(frame, r, kRodHighlight, figure);
    } else if (m_byVariant == kPointedTube) {
        Emit(frame, r, kPointed, figure);
    } else if (m_byVariant == kThermometer) {
        // Arc with equal start and end points draws the full ellipse, and unlike Ellipse it leaves
        // the inside unfilled.
        const int nRadius = static_cast<int>(r);
        (void)pDC->Arc(ends[0].x - nRadius, ends[0].y - nRadius, ends[0].x + nRadius, ends[0].y + nRadius,
                       ends[0].x + nRadius, ends[0].y, ends[0].x + nRadius, ends[0].y);
        Emit(frame, r, kStem, figure, r);
    }
    // Empty only for an unknown variant, which has nothing to draw.
    if (!figure.points.empty())
        (void)PolyDrawCompat(pDC, figure.points.data(), figure.types.data(), static_cast<int>(figure.points.size()));
}

// The handles are computed in document units and then converted together, but their squares are
// sized in pixels and so stay the same at any zoom. The caller must pass a valid DC.
void CCPWandIF::DrawControlPoints(CDC* pDC)
{
    CPSegmentHandles handles = GetSegmentHandles(GetStart(), GetEnd(), m_nRadius);
    PgDocToDevice(handles.data(), kSegmentHandles, GetBoardViewContext());
    // Handle 2 gets no square. A handle at (100, 50) is drawn as Rectangle(96, 46, 104, 54).
    for (int i : {0, 1, 3, 4}) {
        const POINT& pt = handles[static_cast<size_t>(i)];
        pDC->Rectangle(pt.x - cp_wand_draw::kHandleHalf, pt.y - cp_wand_draw::kHandleHalf, pt.x + cp_wand_draw::kHandleHalf,
                       pt.y + cp_wand_draw::kHandleHalf);
    }
}
