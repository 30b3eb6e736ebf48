/*
 * Shapes a vessel from three tables of points given as fractions of an upright frame, the first
 * number across and the second down. The methods fetch the frame afresh, so the same tables serve
 * the hit region, the fills, the strokes and the drag outline at whatever size the vessel has.
 * Filling rebuilds the hit region, then paints liquid, glass and bulb in that order, while the
 * strokes are a separate step.
 */
#include "chemistry/apparatus/CPRgntBrttIF.h"

#include "Pg/ApparatusDefaultsSite.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CCPRgntBrttIF, CCPFrameVesselIF)

namespace cp_rgnt_brtt {

constexpr CPOutlinePoint M(double f, double k) { return {f, k, kCPMoveTo}; }
constexpr CPOutlinePoint L(double f, double k) { return {f, k, kCPLineTo}; }
constexpr CPOutlinePoint B(double f, double k) { return {f, k, kCPBezierTo}; }

// Five separate strokes, two curves and three straight lines: a move point starts a new one, so
// nothing joins them.
constexpr CPOutlinePoint kHighlights[] = {
    M(0.36, 0.307), B(0.533, 0.324), B(0.533, 0.324), B(0.707, 0.307), M(0.091, 0.364), B(0.533, 0.413),
    B(0.533, 0.413), B(0.976, 0.364), M(0.94, 0.392), L(0.94, 0.517), M(0.887, 0.42), L(0.887, 0.502),
    M(0.653, 0.628), L(0.62, 0.828)};
// Bezier points come in threes, two controls and an end point, so one point added or dropped
// shifts the role of those after it. The figure ends on its first point, (0.36, 0.276), and is
// closed by that alone.
constexpr CPOutlinePoint kGlass[] = {
    M(0.36, 0.276),  L(0.36, 0.307),   B(0.36, 0.307),   B(0.107, 0.347), B(0.091, 0.364), B(0.061, 0.383),
    B(0.069, 0.529), B(0.089, 0.534),  B(0.208, 0.559),  B(0.293, 0.554), B(0.36, 0.567),  L(0.445, 1),
    L(0.62, 1),      L(0.707, 0.567),  B(0.773, 0.554),  B(0.859, 0.559), B(0.977, 0.534), B(0.997, 0.529),
    B(1.005, 0.383), B(0.976, 0.364),  B(0.96, 0.347),   B(0.707, 0.307), B(0.707, 0.307), L(0.707, 0.276),
    B(0.5, 0.3),     B(0.5, 0.29),     B(0.36, 0.276)};
// The last four points repeat the end of the glass table, so both figures share one seam; change
// them together or a gap opens.
constexpr CPOutlinePoint kBulb[] = {
    M(0.36, 0.276),  L(0.36, 0.253),  B(0.36, 0.253),  B(0.32, 0.253),  B(0.291, 0.237), B(0.247, 0.216),
    B(0.36, 0.195),  B(0.36, 0.145),  B(0.36, 0.083),  B(0.133, 0),     B(0.533, 0),     B(0.933, 0),
    B(0.707, 0.083), B(0.707, 0.145), B(0.707, 0.195), B(0.82, 0.216),  B(0.776, 0.237), B(0.747, 0.253),
    B(0.707, 0.253), B(0.707, 0.253), L(0.707, 0.276), B(0.5, 0.3),     B(0.5, 0.29),    B(0.36, 0.276)};

constexpr double kWidthPart = 75.0;
constexpr double kHeightPart = 302.5;
constexpr COLORREF kBulbRed = 255;
constexpr UINT kIdsBulbPage = 1334;
constexpr size_t kBulbSlot = 0;
constexpr size_t kGlassSlot = 1;

} // namespace cp_rgnt_brtt

CCPRgntBrttIF::CCPRgntBrttIF()
{
    // Solid black until ApplyClassDefaults brings the red.
    m_bulbFill = SFillStyle(kFillSolid, 0, 0, -1);
}

// The product first, then the division.
LONG CCPRgntBrttIF::WidthForHeight(LONG nHeight) const
{
    using namespace cp_rgnt_brtt;
    // The factor is a double, so the product cannot overflow a LONG, and the cast drops the
    // fraction: 4000 gives 300000 / 302.5 = 991.7, hence 991.
    return static_cast<LONG>(nHeight * kWidthPart / kHeightPart);
}

std::vector<CPStyleRecord> CCPRgntBrttIF::GetStyleRecords()
{
    using K = CPStyleRecord::Kind;
    return {{K::Line, &m_outlineStyle},  {K::Fill, &m_backgroundFill}, {K::Fill, &m_liquidFill},
            {K::Border, &m_liquidBorder}, {K::Line, &m_bulbLineStyle},  {K::Fill, &m_bulbFill},
            {K::Line, &m_polishStyle}};
}

// The bulb is solid red; its index and flag bytes stay the document's.
void CCPRgntBrttIF::ApplyClassDefaults(const ApparatusDefaults& defaults)
{
    // The whole fill is copied before three of its fields are overwritten; the other order would
    // put the background's colour back over the red.
    m_bulbFill = defaults.backgroundFill;
    m_bulbLineStyle = defaults.polishStyle;
    m_bulbFill.nType = kFillSolid;
    m_bulbFill.crColor = cp_rgnt_brtt::kBulbRed;
    m_bulbFill.nValue = 0;
}

std::vector<std::pair<SFillStyle*, UINT>> CCPRgntBrttIF::GetClassFillPages()
{
    return {{&m_bulbFill, cp_rgnt_brtt::kIdsBulbPage}};
}

void CCPRgntBrttIF::RebuildHitRegion(CDC* pDC)
{
    using namespace cp_rgnt_brtt;
    const CPUprightFrame frame = GetUprightFrame();
    if (!BeginHitRegion(pDC, frame))
        return;
    // A slot number goes with one table here and in DrawFilledParts alike; keep the pairs matched.
    AddToHitRegion(FigureRegion(pDC, kBulbSlot, frame, kBulb));
    AddToHitRegion(FigureRegion(pDC, kGlassSlot, frame, kGlass));
}

// The liquid first: the glass fill covers it unless it leaves pixels unpainted.
void CCPRgntBrttIF::DrawFilledParts(CDC* pDC)
{
    using namespace cp_rgnt_brtt;
    const CPUprightFrame frame = GetUprightFrame();
    // Regions are built with this DC, but the painting goes to pDC itself.
    CDC* pPathDC = PathDC(pDC);
    RebuildHitRegion(pPathDC);
    FillVesselLiquid(pDC);
    FillRegionStyled(pDC, FigureRegion(pPathDC, kGlassSlot, frame, kGlass), &m_backgroundFill, nullptr);
    FillRegionStyled(pDC, FigureRegion(pPathDC, kBulbSlot, frame, kBulb), &m_bulbFill, nullptr);
}

void CCPRgntBrttIF::DrawFrameLines(CDC* pDC)
{
    using namespace cp_rgnt_brtt;
    const CPUprightFrame frame = GetUprightFrame();
    StrokeOutline(pDC, BuildOutline(frame, kGlass), &m_outlineStyle);
    StrokeOutline(pDC, BuildOutline(frame, kBulb), &m_outlineStyle);
    // Stroked last, so that the highlights lie over both outlines; the drag figures leave them
    // out.
    StrokeOutline(pDC, BuildOutline(frame, kHighlights), &m_polishStyle);
}

void CCPRgntBrttIF::DrawDragFigures(CDC* pDC)
{
    using namespace cp_rgnt_brtt;
    const CPUprightFrame frame = GetUprightFrame();
    PolyDrawOutline(pDC, BuildOutline(frame, kGlass));
    PolyDrawOutline(pDC, BuildOutline(frame, kBulb));
}
