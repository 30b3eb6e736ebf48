/*
 * Shapes a vessel from tables of fractions of an upright frame: a closed body, a mouth line and
 * highlight strokes. The body table alone makes the hit region, the glass fill and the drag
 * outline, while the other two are merely stroked. Filling must rebuild the region first, as both
 * the glass and the liquid work from it.
 */
#include "chemistry/apparatus/CPShiJiPingIF.h"

#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CCPShiJiPingIF, CCPFrameVesselIF)

namespace cp_shi_ji_ping {

constexpr CPOutlinePoint M(double f, double k) { return {f, k, kCPMoveTo}; }
constexpr CPOutlinePoint L(double f, double k) { return {f, k, kCPLineTo}; }
constexpr CPOutlinePoint B(double f, double k) { return {f, k, kCPBezierTo}; }

// Four strokes: the neck line, the long line round the left side and bottom, and two short lines
// on the right.
constexpr CPOutlinePoint kHighlights[] = {
    M(0.313, 0.083), L(0.313, 0.208), M(0.287, 0.233), B(0.144, 0.233), B(0.037, 0.333), B(0.037, 0.4),
    L(0.037, 0.946), B(0.037, 0.946), B(0.037, 0.979), B(0.069, 0.979), L(0.85, 0.979),  M(0.963, 0.442),
    L(0.963, 0.904), M(0.938, 0.5),   L(0.938, 0.808)};
// Runs clockwise from the upper left corner of the stopper back to the same point, which closes
// it. Curves take three points each.
constexpr CPOutlinePoint kBody[] = {
    M(0.25, 0),      L(0.75, 0),      L(0.75, 0.048), L(0.713, 0.048), L(0.713, 0.208), B(0.906, 0.208),
    B(1, 0.333),     B(1, 0.4),       L(1, 0.946),    B(1, 0.946),     B(1, 1),         B(0.906, 1),
    L(0.094, 1),     B(0, 1),         B(0, 0.946),    B(0, 0.946),     L(0, 0.4),       B(0, 0.333),
    B(0.094, 0.208), B(0.287, 0.208), L(0.287, 0.048), L(0.25, 0.048), L(0.25, 0)};
// The body outline goes down the neck without crossing it, so this line closes off the stopper
// from below.
constexpr CPOutlinePoint kMouth[] = {M(0.713, 0.048), L(0.287, 0.048)};

constexpr BYTE kBottleFlags = 3;
constexpr size_t kBodySlot = 0;

} // namespace cp_shi_ji_ping

LONG CCPShiJiPingIF::WidthForHeight(LONG nHeight) const
{
    // 2.0 makes the whole sum floating point; the cast then truncates, so a height of 1000 gives
    // 666.
    return static_cast<LONG>(2.0 * nHeight / 3.0);
}

std::vector<CPStyleRecord> CCPShiJiPingIF::GetStyleRecords()
{
    using K = CPStyleRecord::Kind;
    return {{K::Line, &m_outlineStyle}, {K::Fill, &m_backgroundFill}, {K::Fill, &m_liquidFill},
            {K::Border, &m_liquidBorder}, {K::Line, &m_polishStyle}};
}

void CCPShiJiPingIF::ApplyClassDefaults(const ApparatusDefaults& /*defaults*/)
{
    // The document's defaults have no say here: 3 sets bits 0 and 1.
    SetApparatusFlags(cp_shi_ji_ping::kBottleFlags);
}

void CCPShiJiPingIF::RebuildHitRegion(CDC* pDC)
{
    using namespace cp_shi_ji_ping;
    const CPUprightFrame frame = GetUprightFrame();
    // The mouth line and the highlights add no area, so the body is enough.
    if (BeginHitRegion(pDC, frame))
        AddToHitRegion(FigureRegion(pDC, kBodySlot, frame, kBody));
}

// The body's region is the hit region and the glass fill's; the liquid measures it as the
// drawing DC made it.
void CCPShiJiPingIF::DrawFilledParts(CDC* pDC)
{
    RebuildForDrawing(pDC);
    // With no region the glass fill is skipped, but the liquid is still asked for. The glass goes
    // under the liquid here, so the other order would paint over it.
    if (HRGN(HitRegion()) != nullptr)
        FillRegionStyled(pDC, &HitRegion(), &m_backgroundFill, nullptr);
    FillVesselLiquid(pDC);
}

// The mouth line lies on top of the body.
void CCPShiJiPingIF::DrawFrameLines(CDC* pDC)
{
    using namespace cp_shi_ji_ping;
    const CPUprightFrame frame = GetUprightFrame();
    StrokeOutline(pDC, BuildOutline(frame, kBody), &m_outlineStyle);
    StrokeOutline(pDC, BuildOutline(frame, kMouth), &m_outlineStyle);
    StrokeOutline(pDC, BuildOutline(frame, kHighlights), &m_polishStyle);
}

void CCPShiJiPingIF::DrawDragFigures(CDC* pDC)
{
    PolyDrawOutline(pDC, BuildOutline(GetUprightFrame(), cp_shi_ji_ping::kBody));
}
