// The gas generator's picture: glass, liquid, granules, the delivery tube with its stopcock,
// the outlines and the small pieces, and the hit region the body and the funnel make.

#include "chemistry/apparatus/CPProducerIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/PgView.h"
#include "framework/UnitMapper.h"
#include "chemistry/apparatus/CPFramedIF.h"
#include "mathkit/GeoMath.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

namespace cp_producer_draw {

constexpr BYTE M = kCPMoveTo;
constexpr BYTE L = kCPLineTo;
// Bezier points come in runs of three, two control points and an end point, each curve starting
// where the last point ended. The twelve B points after (0.241, 0.791) in kBody are therefore four
// curves; adding or dropping a single point would shift all the later curves of that run.
constexpr BYTE B = kCPBezierTo;

// A table point as fractions, which Emit hands to DeviceFrame::At, plus the drawing type that goes
// with it. Values may pass 1, as kTubeA's 1.119 does.
struct FramePoint {
    double fx;
    double fy;
    BYTE byType;
};

// The two globes, the funnel joint's neck, the side neck and the drain neck.
constexpr FramePoint kBody[] = {
    {0.068, 1, M},     {0.068, 0.908, B}, {0.16, 0.9, B},    {0.17, 0.875, B},  {0.17, 0.858, B},  {0.116, 0.851, B},
    {0.133, 0.843, B}, {0.241, 0.791, L}, {0.241, 0.791, B}, {0.276, 0.826, B}, {0.306, 0.823, B}, {0.357, 0.813, B},
    {0.429, 0.796, B}, {0.429, 0.764, B}, {0.429, 0.742, B}, {0.378, 0.734, B}, {0.34, 0.704, B},  {0.272, 0.647, B},
    {0.218, 0.557, B}, {0.452, 0.485, B}, {0.442, 0.434, L}, {0.633, 0.434, L}, {0.622, 0.485, L}, {0.701, 0.5, B},
    {0.701, 0.515, B}, {0.714, 0.509, B}, {0.826, 0.463, L}, {0.915, 0.549, L}, {0.776, 0.583, L}, {0.844, 0.691, B},
    {0.643, 0.732, B}, {0.643, 0.764, B}, {0.643, 0.829, B}, {1, 0.843, B},     {1, 1, B},         {0.068, 1, L},
};
// The mouth, the bulb and the long stem.
constexpr FramePoint kFunnel[] = {
    {0.442, 0.013, M}, {0.626, 0.013, L}, {0.626, 0.049, B}, {0.595, 0.117, B}, {0.612, 0.117, B}, {0.789, 0.149, B},
    {0.878, 0.321, B}, {0.605, 0.381, B}, {0.582, 0.977, L}, {0.486, 0.977, L}, {0.466, 0.381, L}, {0.177, 0.306, B},
    {0.296, 0.136, B}, {0.449, 0.117, B}, {0.473, 0.117, B}, {0.442, 0.049, B}, {0.442, 0.013, B},
};
constexpr FramePoint kTopRim[] = {{0.44, 0.015, M},  {0.417, 0.015, B}, {0.417, 0, B},     {0.44, 0, B},
                                  {0.624, 0, L},     {0.648, 0, B},     {0.648, 0.015, B}, {0.624, 0.015, B}};
// The path is left open along its lower side. It starts and ends at (0.442, 0.434) and (0.633,
// 0.434), two points that kBody joins with a straight line, so the body's outline supplies the
// missing edge. Move both tables together.
constexpr FramePoint kJointRim[] = {{0.442, 0.434, M}, {0.422, 0.434, B}, {0.422, 0.42, B},  {0.442, 0.42, B},
                                    {0.633, 0.42, L},  {0.653, 0.42, B},  {0.653, 0.434, B}, {0.633, 0.434, B}};
constexpr FramePoint kShoulders[] = {{0.437, 0.42, M},  {0.437, 0.42, B}, {0.454, 0.416, B}, {0.469, 0.408, B},
                                     {0.606, 0.407, M}, {0.602, 0.407, B}, {0.616, 0.416, B}, {0.636, 0.42, B}};
// Two separate strokes: the second M lifts the pen between them.
constexpr FramePoint kFunnelHighlights[] = {
    {0.476, 0.114, M}, {0.587, 0.114, L}, {0.486, 0.375, M}, {0.575, 0.375, L}};
constexpr FramePoint kDrainHighlight[] = {{0.187, 0.868, M}, {0.265, 0.834, L}};
constexpr FramePoint kDrainNeck[] = {{0.126, 0.844, M}, {0.111, 0.852, B}, {0.095, 0.84, B},  {0.107, 0.833, B},
                                     {0.224, 0.778, L}, {0.238, 0.774, B}, {0.255, 0.783, B}, {0.241, 0.792, B},
                                     {0.112, 0.83, M},  {0.107, 0.78, L},  {0.126, 0.772, L}, {0.218, 0.781, L}};
constexpr FramePoint kSideNeckRim[] = {{0.826, 0.463, M}, {0.815, 0.453, B}, {0.838, 0.446, B}, {0.85, 0.456, B},
                                       {0.94, 0.542, L},  {0.951, 0.553, B}, {0.927, 0.559, B}, {0.91, 0.545, B}};
// The first point is repeated at the end, because a stroke does not close itself. kOuterStopper
// does the same.
constexpr FramePoint kInnerStopper[] = {
    {0.826, 0.463, M}, {0.742, 0.5, L}, {0.82, 0.57, L}, {0.913, 0.547, L}, {0.826, 0.463, L}};
constexpr FramePoint kOuterStopper[] = {
    {0.85, 0.456, M}, {0.876, 0.444, L}, {0.97, 0.533, L}, {0.939, 0.541, L}, {0.85, 0.456, L}};
constexpr double kDrainKnob[2] = {0.109, 0.767};
// The knob's radius is a share of the drawn width, not of the height: a width of 500 gives a
// radius of about 29.
constexpr double kDrainKnobShare = 0.058;
// Left, top, right and bottom of the granules' rectangle, before DrawGranules cuts it to the body.
constexpr double kGranuleBand[4] = {0.323, 0.691, 0.748, 0.774};
// A and B give the slope only through their difference. B and C are the ends of the stub, and E is
// where the slanted tube starts.
constexpr double kTubeA[2] = {1.119, 0.428};
constexpr double kTubeB[2] = {0.752, 0.547};
constexpr double kTubeC[2] = {0.782, 0.538};
constexpr double kTubeE[2] = {0.929, 0.491};
// The stopcock's size P is this many tube diameters, so it grows with the tube's radius and not
// with the body.
constexpr double kStopcockShare = 8.54;
constexpr DWORD kNoFill = 1;

} // namespace cp_producer_draw

namespace {

using cp_producer_draw::FramePoint;

// Points and types are parallel arrays: entry i of one belongs to entry i of the other. Add
// extends both together, so go through it to keep their lengths equal.
struct ProducerFigure {
    std::vector<POINT> points;
    std::vector<BYTE> types;

    void Add(POINT pt, BYTE byType)
    {
        points.push_back(pt);
        types.push_back(byType);
    }
    // Starts with a move, so several polylines can follow each other in one figure without a line
    // joining them.
    void Polyline(std::initializer_list<POINT> pts)
    {
        BYTE byType = cp_producer_draw::M;
        for (const POINT& pt : pts) {
            Add(pt, byType);
            byType = cp_producer_draw::L;
        }
    }
};

// Appends to whatever the figure holds. Tables can share a figure because each one starts with M.
// The frame's type is deduced because DeviceFrame is private to the class and cannot be named
// here.
template <class Frame, size_t N>
void Emit(const Frame& frame, const FramePoint (&table)[N], ProducerFigure& figure)
{
    for (const FramePoint& p : table)
        figure.Add(frame.At(p.fx, p.fy), p.byType);
}

RECT ProducerCircleRect(POINT ptCentre, int nRadius)
{
    // The 0LL terms widen the sums to 64 bits, so a centre near the limit of LONG cannot overflow
    // before PgSaturate gets the result.
    return RECT{PgSaturate(ptCentre.x - 0LL - nRadius), PgSaturate(ptCentre.y - 0LL - nRadius),
                PgSaturate(ptCentre.x + 0LL + nRadius), PgSaturate(ptCentre.y + 0LL + nRadius)};
}

void StrokeFigure(CDC* pDC, const ProducerFigure& figure, const LineAttr* pStyle, BOOL bPlain)
{
    // An empty figure is an ordinary case: DrawSmallPieces passes one for the highlights when the
    // polish flag is off.
    if (figure.points.empty())
        return;
    // The plain path leaves pStyle unread, which is why the drag outline may pass a null style,
    // and uses whatever pen the DC has selected.
    if (bPlain) {
        (void)PolyDrawCompat(pDC, figure.points.data(), figure.types.data(), static_cast<int>(figure.points.size()));
        return;
    }
    CCPFramedIF::DrawFigure(pDC, figure.points, figure.types, pStyle);
}

void StrokeCircle(CDC* pDC, POINT ptCentre, int nRadius, const LineAttr* pStyle, BOOL bPlain)
{
    const RECT rc = ProducerCircleRect(ptCentre, nRadius);
    // Equal start and end points make Arc go all the way round. Unlike Ellipse, it leaves the
    // inside unfilled, so the feedback consists of lines alone.
    if (bPlain) {
        (void)pDC->Arc(&rc, POINT{rc.right, ptCentre.y}, POINT{rc.right, ptCentre.y});
        return;
    }
    StyledDC styled(pDC);
    styled.SetLineStyle(pStyle, ViewScale::ByView);
    styled.Ellipse(&rc);
}

} // namespace

BOOL CCPProducerIF::BuildOutlineRegions(CDC* pDC, const DeviceFrame& frame, CRgn* pBody, CRgn* pFunnel) const
{
    using namespace cp_producer_draw;
    ProducerFigure body;
    ProducerFigure funnel;
    Emit(frame, kBody, body);
    Emit(frame, kFunnel, funnel);
    // Both conversions run before the results are joined. Calling them inside the || would skip
    // the funnel whenever the body succeeded.
    const BOOL bBody = CCPFramedIF::FigureToRegion(pDC, body.points, body.types, pBody);
    const BOOL bFunnel = CCPFramedIF::FigureToRegion(pDC, funnel.points, funnel.types, pFunnel);
    return bBody || bFunnel;
}

void CCPProducerIF::UniteOutlineRegions(const CRgn& body, const CRgn& funnel)
{
    // The old region goes first, so a null handle afterwards means that neither outline gave a
    // region. DrawShape, DrawSurfaceLines and RebuildHitRegion rely on that test.
    if (HRGN(m_hitRegion) != nullptr)
        m_hitRegion.DeleteObject();
    for (const CRgn* pRegion : {&body, &funnel}) {
        // One outline is enough; a missing one is passed over.
        if (HRGN(*pRegion) == nullptr)
            continue;
        if (HRGN(m_hitRegion) == nullptr)
            (void)m_hitRegion.CreateRectRgn(0, 0, 1, 1);
        (void)m_hitRegion.CombineRgn(&m_hitRegion, pRegion, RGN_OR);
    }
}

BOOL CCPProducerIF::RebuildHitRegion(CDC* pDC)
{
    CRgn body;
    CRgn funnel;
    (void)BuildOutlineRegions(pDC, GetDeviceFrame(), &body, &funnel);
    // Only the combined region outlives the call; the two separate outlines are dropped here,
    // while DrawShape keeps its own pair for the liquid and the granules.
    UniteOutlineRegions(body, funnel);
    return HRGN(m_hitRegion) != nullptr;
}

// The stub inside the stopper, the slanted and horizontal tube and the stopcock's parts, as
// open polylines; the circles of the key ring and the bore (the last one) as centre and radius.
void CCPProducerIF::EmitTube(const DeviceFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types,
                             std::vector<POINT>* pCircles) const
{
    using namespace cp_producer_draw;
    // The length goes straight from document units to device units, but the radius is held in
    // hundredths of a millimetre and needs one more conversion first.
    const int nLength = PgDocLengthToDevice(m_nTubeLength, kAxisX);
    const int r = PgDocLengthToDevice(HundredthsMmToDocUnits(m_nTubeRadius), kAxisX);
    const long long D = 2LL * r;
    // With r = 5, D is 10 and P comes from 85.4. All the stopcock's measures below are fractions
    // of P.
    const int P = TruncToInt(kStopcockShare * static_cast<double>(D));
    const POINT a = frame.At(kTubeA[0], kTubeA[1]);
    const POINT b = frame.At(kTubeB[0], kTubeB[1]);
    const POINT c = frame.At(kTubeC[0], kTubeC[1]);
    const POINT e = frame.At(kTubeE[0], kTubeE[1]);
    const double d = PointDistance(b, a);
    // The unit vector from B to A, without signs. When both points fall together, as on a
    // collapsed frame, the components stay 0 instead of dividing by zero.
    const double ux = d > 0.0 ? std::fabs(static_cast<double>(a.x) - b.x) / d : 0.0;
    const double uy = d > 0.0 ? std::fabs(static_cast<double>(a.y) - b.y) / d : 0.0;
    const long long rx = TruncToInt(ux * r);
    const long long ry = TruncToInt(uy * r);
    const auto Pt = [](long long x, long long y) { return POINT{PgSaturate(x), PgSaturate(y)}; };
    ProducerFigure figure;
    figure.Polyline({Pt(c.x - rx, c.y - ry), Pt(b.x - rx, b.y - ry),
                     Pt(b.x - rx + TruncToInt(ux * static_cast<double>(D)), b.y - ry + TruncToInt(uy * static_cast<double>(D))),
                     Pt(c.x + TruncToInt(ux * r + 1), c.y + TruncToInt(uy * r + 1))});
    const TubeGeometry tube = GetTubeGeometry(frame, r, nLength);
    const POINT k = tube.ptBend;
    // The edges start at E offset by (ry, rx), which is square to the slope. If A lies 3 right of
    // B and 4 above it, ux = 0.6 and uy = 0.8; r = 10 gives rx = 6 and ry = 8, so the edges start
    // at (-8, -6) and (8, 6) from E, 20 apart. The bend lies on the upper edge, and the horizontal
    // part hangs D below it. The far end is closed, the end at E open.
    figure.Polyline({Pt(e.x - ry, e.y - rx), k, Pt(k.x + 0LL + nLength, k.y), Pt(k.x + 0LL + nLength, k.y + D),
                     Pt(k.x, k.y + D), Pt(e.x + ry, e.y + rx)});
    // N is the x of the tube's far end and O the y of its lower edge; the stopcock is placed from
    // these two, so it follows when the length changes.
    const long long N = k.x + 0LL + nLength;
    const long long O = k.y + D;
    // X counts leftwards from a point 0.2 P beyond the tube's end, so a larger fraction lies
    // further left. With N = 500 and P = 100, X(0.6) is 460 and X(0.5) is 470.
    const auto X = [N, P](double f) { return N + TruncToInt(0.2 * P - f * P); };
    const auto F = [P](double f) { return static_cast<long long>(TruncToInt(f * P)); };
    // The plug tapers downwards, from 0.16 P wide at the top to 0.1 P at the bottom. D is about
    // 0.117 P, so a top 0.17 P above the lower edge stands clear of the tube, and the bottom
    // sticks out 0.1 P below it.
    figure.Polyline({Pt(X(0.6), O + F(0.1)), Pt(X(0.63), O - F(0.17)), Pt(X(0.47), O - F(0.17)), Pt(X(0.5), O + F(0.1)),
                     Pt(X(0.6), O + F(0.1))});
    figure.Polyline({Pt(X(0.65), O - F(0.17)), Pt(X(0.65), O - F(0.2)), Pt(X(0.45), O - F(0.2)), Pt(X(0.45), O - F(0.17)),
                     Pt(X(0.65), O - F(0.17))});
    // Left open at the top, where the plug's bottom edge already closes it.
    figure.Polyline({Pt(X(0.589), O + F(0.1)), Pt(X(0.589), O + F(0.11)), Pt(X(0.511), O + F(0.11)), Pt(X(0.511), O + F(0.1))});
    figure.Polyline({Pt(X(0.5), O - F(0.2)), Pt(X(0.5), O - F(0.4))});
    figure.Polyline({Pt(X(0.6), O - F(0.2)), Pt(X(0.6), O - F(0.4))});
    points.insert(points.end(), figure.points.begin(), figure.points.end());
    types.insert(types.end(), figure.types.begin(), figure.types.end());
    // Each circle takes two entries, the centre and then a point whose x is the radius. The bore
    // must stay last: DrawTube knows it by its position and gives it the polish style.
    if (pCircles != nullptr) {
        const POINT ring = Pt(X(0.554), O - F(0.4));
        pCircles->push_back(ring);
        pCircles->push_back(POINT{TruncToInt(0.06 * P), 0});
        pCircles->push_back(ring);
        pCircles->push_back(POINT{TruncToInt(0.03 * P), 0});
        // O - r is the middle of the tube's height, and 0.55 lies halfway between the plug's lower
        // corners at 0.5 and 0.6.
        pCircles->push_back(Pt(X(0.55), O - r));
        pCircles->push_back(POINT{TruncToInt(0.03 * P), 0});
    }
}

void CCPProducerIF::DrawTube(CDC* pDC, const DeviceFrame& frame, BOOL bPlain) const
{
    // A frame less than one pixel wide gets no tube, although the tube's length and radius do not
    // depend on that width.
    if (frame.rc.right - frame.rc.left < 1)
        return;
    ProducerFigure tube;
    std::vector<POINT> circles;
    EmitTube(frame, tube.points, tube.types, &circles);
    StrokeFigure(pDC, tube, &m_outlineStyle, bPlain);
    // Centre and radius pairs: the key ring's two circles, then the bore.
    for (size_t i = 0; i + 1 < circles.size(); i += 2) {
        const BOOL bBore = i + 2 == circles.size();
        StrokeCircle(pDC, circles[i], circles[i + 1].x, bBore ? &m_polishStyle : &m_outlineStyle, bPlain);
    }
}

void CCPProducerIF::DrawLiquid(CDC* pDC, const DeviceFrame& frame, const CRgn& body, const CRgn& funnel)
{
    const LONG right = PgSaturate(frame.rc.left + 0LL + TruncToInt(frame.dWidth));
    const LONG bottom = PgSaturate(frame.rc.top + 0LL + frame.nHeight);
    // Levels are fractions of the height measured from the top, so a larger value means less
    // liquid. At a height of 400, a level of 0.3 puts the surface 120 below the top. Both bands
    // reach down to the frame's bottom and are then cut to their own outline, so the funnel's
    // liquid also fills its stem.
    const std::pair<const CRgn*, double> parts[2] = {{&funnel, m_dFunnelLevel}, {&body, m_dBodyLevel}};
    for (const auto& [pOutline, dLevel] : parts) {
        if (HRGN(*pOutline) == nullptr)
            continue;
        const LONG top = PgSaturate(frame.rc.top + 0LL + TruncToInt(dLevel * frame.nHeight));
        CRgn band;
        (void)band.CreateRectRgn(frame.rc.left, top, right, bottom);
        (void)band.CombineRgn(&band, pOutline, RGN_AND);
        FillRegionStyled(pDC, &band, &m_liquidFill, &m_liquidBorder);
    }
}

// Each surface spans its row of the whole region, the funnel's stem inside the body included.
void CCPProducerIF::DrawSurfaceLines(CDC* pDC, const DeviceFrame& frame, const LineAttr* pStyle, BOOL bPlain)
{
    // Reads the member region rather than building one, so UniteOutlineRegions must have run for
    // the present frame. DrawShape and DrawDragOutline both see to that first.
    if (HRGN(m_hitRegion) == nullptr)
        return;
    for (const double dLevel : {m_dFunnelLevel, m_dBodyLevel}) {
        const LONG y = PgSaturate(frame.rc.top + 0LL + TruncToInt(dLevel * frame.nHeight));
        POINT ptLeft;
        POINT ptRight;
        // A level whose row gives no extent in the region has no line; the other level is still
        // tried.
        if (!GetRegionRowExtent(POINT{frame.rc.left, y}, &m_hitRegion, &ptLeft, &ptRight))
            continue;
        if (bPlain) {
            pDC->MoveTo(ptLeft);
            pDC->LineTo(ptRight);
        } else {
            DrawLineStyled(pDC, ptLeft, ptRight, pStyle, FALSE);
        }
    }
}

void CCPProducerIF::DrawGranules(CDC* pDC, const DeviceFrame& frame, const CRgn& body)
{
    using namespace cp_producer_draw;
    if (HRGN(body) == nullptr)
        return;
    // The rectangle is wider than the glass in places; the intersection with the body keeps the
    // granules inside the outline.
    const POINT ptFrom = frame.At(kGranuleBand[0], kGranuleBand[1]);
    const POINT ptTo = frame.At(kGranuleBand[2], kGranuleBand[3]);
    CRgn band;
    (void)band.CreateRectRgn(ptFrom.x, ptFrom.y, ptTo.x, ptTo.y);
    (void)band.CombineRgn(&band, &body, RGN_AND);
    FillRegionStyled(pDC, &band, &m_particleFill, nullptr);
}

void CCPProducerIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    using namespace cp_producer_draw;
    const DeviceFrame frame = GetDeviceFrame();
    // The two outlines' regions serve the hit region, the liquid and the granules alike.
    CRgn body;
    CRgn funnel;
    (void)BuildOutlineRegions(pDC, frame, &body, &funnel);
    // Must come before DrawSurfaceLines, which takes the ends of its lines from this region. The
    // painting then runs from back to front: background, liquid, granules, tube and outlines. A
    // fill moved behind the outlines would cover them.
    UniteOutlineRegions(body, funnel);
    if (HRGN(m_hitRegion) != nullptr)
        FillRegionStyled(pDC, &m_hitRegion, &m_backgroundFill, nullptr);
    if ((m_byApparatusFlags & kFlagLiquid) != 0) {
        DrawLiquid(pDC, frame, body, funnel);
        // The surface line takes the liquid's colour, so without a fill it is left out as well.
        if (m_liquidFill.nType != kNoFill) {
            LineAttr surface;
            surface.crColor = m_liquidFill.crColor;
            DrawSurfaceLines(pDC, frame, &surface, FALSE);
        }
    }
    if (m_byShowParticles == 1)
        DrawGranules(pDC, frame, body);
    if (m_byShowTube == 1)
        DrawTube(pDC, frame, FALSE);
    DrawSmallPieces(pDC, frame);
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

// Steps 6 to 11 of the picture: outlines, rims, highlights, drain and side stopper.
void CCPProducerIF::DrawSmallPieces(CDC* pDC, const DeviceFrame& frame)
{
    using namespace cp_producer_draw;
    const BOOL bPolish = (m_byApparatusFlags & kFlagPolish) != 0;
    ProducerFigure outline;
    Emit(frame, kBody, outline);
    Emit(frame, kFunnel, outline);
    Emit(frame, kTopRim, outline);
    StrokeFigure(pDC, outline, &m_outlineStyle, FALSE);
    ProducerFigure highlights;
    // With the flag off the figure stays empty and the stroke below does nothing.
    if (bPolish)
        Emit(frame, kFunnelHighlights, highlights);
    StrokeFigure(pDC, highlights, &m_polishStyle, FALSE);
    ProducerFigure rims;
    Emit(frame, kJointRim, rims);
    Emit(frame, kShoulders, rims);
    StrokeFigure(pDC, rims, &m_outlineStyle, FALSE);
    ProducerFigure drainHighlight;
    if (bPolish)
        Emit(frame, kDrainHighlight, drainHighlight);
    StrokeFigure(pDC, drainHighlight, &m_polishStyle, FALSE);
    if ((m_byApparatusFlags & kFlagDrainStopper) != 0) {
        ProducerFigure drain;
        Emit(frame, kDrainNeck, drain);
        StrokeFigure(pDC, drain, &m_outlineStyle, FALSE);
        StrokeCircle(pDC, frame.At(kDrainKnob[0], kDrainKnob[1]), TruncToInt(kDrainKnobShare * frame.dWidth),
                     &m_outlineStyle, FALSE);
    }
    // The side rim and both stopper pieces belong to the delivery tube and disappear with it.
    if (m_byShowTube != 1)
        return;
    ProducerFigure sideRim;
    Emit(frame, kSideNeckRim, sideRim);
    StrokeFigure(pDC, sideRim, &m_outlineStyle, FALSE);
    ProducerFigure inner;
    ProducerFigure outer;
    Emit(frame, kInnerStopper, inner);
    Emit(frame, kOuterStopper, outer);
    // Each piece is filled before it is stroked, so the fill cannot cover its own outline. Both
    // come after DrawTube, so the plug's fill lies over any tube lines it overlaps.
    for (const ProducerFigure* pStopper : {&inner, &outer}) {
        CRgn region;
        if (CCPFramedIF::FigureToRegion(pDC, pStopper->points, pStopper->types, &region))
            FillRegionStyled(pDC, &region, &m_plugFill, nullptr);
        StrokeFigure(pDC, *pStopper, &m_outlineStyle, FALSE);
    }
}

// Plain lines for the exclusive-or feedback, whatever the switches say.
void CCPProducerIF::DrawDragOutline(CDC* pDC)
{
    using namespace cp_producer_draw;
    if (pDC == nullptr)
        return;
    // Exclusive-or drawing erases a figure when it is drawn again in the same place, so the caller
    // must repeat the call with unchanged geometry before altering the frame, the levels or the
    // tube.
    const DeviceFrame frame = GetDeviceFrame();
    DrawTube(pDC, frame, TRUE);
    ProducerFigure figure;
    Emit(frame, kBody, figure);
    Emit(frame, kFunnel, figure);
    Emit(frame, kTopRim, figure);
    Emit(frame, kFunnelHighlights, figure);
    Emit(frame, kJointRim, figure);
    Emit(frame, kShoulders, figure);
    Emit(frame, kDrainHighlight, figure);
    Emit(frame, kDrainNeck, figure);
    Emit(frame, kSideNeckRim, figure);
    Emit(frame, kInnerStopper, figure);
    Emit(frame, kOuterStopper, figure);
    StrokeFigure(pDC, figure, nullptr, TRUE);
    StrokeCircle(pDC, frame.At(kDrainKnob[0], kDrainKnob[1]), TruncToInt(kDrainKnobShare * frame.dWidth), nullptr, TRUE);
    // The frame or a level may have changed since the last full drawing, so the region is rebuilt
    // before the surface lines are measured against it.
    if (RebuildHitRegion(pDC))
        DrawSurfaceLines(pDC, frame, nullptr, TRUE);
}
