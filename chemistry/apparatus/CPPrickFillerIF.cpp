/*
 * Draws a stoppered funnel with a stopcock from constant tables of points, given as fractions of
 * an upright frame's width and height. The same tables serve three paths: closed figures become
 * regions for hit testing and filling, all line figures are stroked for the final picture, and
 * they are traced once more for the drag outline. Filling rebuilds the hit region first, because
 * the liquid is clipped to it. The frame, the liquid and the common styles come from the base
 * class, while this class adds one fill for the stopper and one for the stopcock.
 */
#include "chemistry/apparatus/CPPrickFillerIF.h"

#include "Pg/ApparatusDefaultsSite.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CCPPrickFillerIF, CCPFrameVesselIF)

namespace cp_prick_filler {

constexpr CPOutlinePoint M(double f, double k) { return {f, k, kCPMoveTo}; }
constexpr CPOutlinePoint L(double f, double k) { return {f, k, kCPLineTo}; }
constexpr CPOutlinePoint B(double f, double k) { return {f, k, kCPBezierTo}; }

// In these tables Bezier entries come in threes, two control points and an end point, so points
// must be added or removed in whole groups.
constexpr CPOutlinePoint kHighlights[] = {M(0.125, 0.183), B(0.125, 0.163), B(0.25, 0.137), B(0.347, 0.137),
                                          M(0.399, 0.123), L(0.698, 0.123)};
// The last point repeats the first, which closes the figure explicitly; the same table is used
// both as a region and as a stroked line.
constexpr CPOutlinePoint kBody[] = {
    M(0, 0.204),       B(0, 0.132),       B(0.299, 0.122),   B(0.299, 0.122), L(0.299, 0.102), L(0.75, 0.102),
    L(0.694, 0.122),   B(0.694, 0.122),   B(1, 0.132),       B(1, 0.204),     B(1, 0.285),     B(0.583, 0.496),
    B(0.583, 0.516),   L(0.583, 0.967),   L(0.417, 1),       L(0.417, 0.516), B(0.417, 0.496), B(0, 0.285),
    B(0, 0.204)};
// This table is only stroked, so it may hold several open pieces, each begun by a move. The three
// tables after it repeat parts of it as single closed figures for filling, and an edit here
// usually has to be made there too.
constexpr CPOutlinePoint kStopperLines[] = {
    M(0.354, 0.081), L(0.354, 0.102), M(0.649, 0.081), L(0.649, 0.102), M(0.354, 0.081), B(0, 0.061),
    B(1, 0.061),     B(0.649, 0.081), B(0.55, 0.088),  B(0.45, 0.088),  B(0.354, 0.081), M(0.399, 0.067),
    B(0.149, 0),     B(0.847, 0),     B(0.601, 0.067), M(0.451, 0.067), B(0.451, 0.013), B(0.549, 0.013),
    B(0.549, 0.067), M(0.549, 0.027), B(0.604, 0.027), B(0.628, 0.042), B(0.604, 0.048)};
constexpr CPOutlinePoint kStopperPlug[] = {M(0.354, 0.081), L(0.354, 0.102), L(0.649, 0.102), L(0.649, 0.081),
                                           L(0.354, 0.081)};
constexpr CPOutlinePoint kStopperKnob[] = {M(0.399, 0.067), B(0.149, 0), B(0.847, 0), B(0.601, 0.067),
                                           L(0.399, 0.067)};
constexpr CPOutlinePoint kStopperFlange[] = {M(0.354, 0.081), B(0, 0.061),    B(1, 0.061),   B(0.649, 0.081),
                                             B(0.55, 0.088),  B(0.45, 0.088), B(0.354, 0.081)};
constexpr CPOutlinePoint kStopcock[] = {
    M(0.326, 0.526), L(0.694, 0.522), L(0.694, 0.551), L(0.326, 0.547), L(0.326, 0.526), M(0.696, 0.526),
    L(0.736, 0.526), M(0.696, 0.547), L(0.736, 0.547), M(0.736, 0.523), L(0.756, 0.523), L(0.756, 0.553),
    L(0.736, 0.553), L(0.736, 0.523), M(0.328, 0.528), L(0.328, 0.547), L(0.29, 0.543),  L(0.29, 0.53),
    L(0.328, 0.528), M(0.757, 0.526), B(0.793, 0.526), B(0.793, 0.547), B(0.757, 0.547)};
// These are the first five points of kStopcock, the bar across the stem, separated so that it can
// be filled alone.
constexpr CPOutlinePoint kStopcockPlug[] = {M(0.326, 0.526), L(0.694, 0.522), L(0.694, 0.551), L(0.326, 0.547),
                                            L(0.326, 0.526)};

constexpr double kWidthPerHeight = 0.2039;
constexpr UINT kIdsHeadPage = 34058;
constexpr UINT kIdsPlugPage = 1332;
// Each figure turned into a region has its own slot number. RebuildHitRegion and DrawFilledParts
// must pass the same slot for the same figure.
constexpr size_t kStopperPlugSlot = 0;
constexpr size_t kStopperKnobSlot = 1;
constexpr size_t kBodySlot = 2;
constexpr size_t kStopperFlangeSlot = 3;
constexpr size_t kStopcockPlugSlot = 4;

} // namespace cp_prick_filler

CCPPrickFillerIF::CCPPrickFillerIF()
{
    m_headFill = SFillStyle(kFillSolid, 0, 0, -1);
    m_plugFill = SFillStyle(kFillSolid, 0, 0, -1);
}

LONG CCPPrickFillerIF::WidthForHeight(LONG nHeight) const
{
    // The cast drops the fraction: a height of 4000 gives 815.6 and so a width of 815.
    return static_cast<LONG>(nHeight * cp_prick_filler::kWidthPerHeight);
}

std::vector<CPStyleRecord> CCPPrickFillerIF::GetStyleRecords()
{
    using K = CPStyleRecord::Kind;
    return {{K::Line, &m_outlineStyle}, {K::Fill, &m_backgroundFill}, {K::Fill, &m_liquidFill},
            {K::Border, &m_liquidBorder}, {K::Line, &m_polishStyle},   {K::Fill, &m_headFill},
            {K::Fill, &m_plugFill}};
}

// Stopper and stopcock both start with the background fill; the separate plug fill in the defaults
// is not used here.
void CCPPrickFillerIF::ApplyClassDefaults(const ApparatusDefaults& defaults)
{
    m_headFill = defaults.backgroundFill;
    m_plugFill = defaults.backgroundFill;
}

std::vector<std::pair<SFillStyle*, UINT>> CCPPrickFillerIF::GetClassFillPages()
{
    using namespace cp_prick_filler;
    return {{&m_headFill, kIdsHeadPage}, {&m_plugFill, kIdsPlugPage}};
}

// The stopcock is left out of the region, so the ends of its bar, from 0.326 to 0.694 of the width
// beside a stem of 0.417 to 0.583, do not belong to the area. When BeginHitRegion refuses, nothing
// is added.
void CCPPrickFillerIF::RebuildHitRegion(CDC* pDC)
{
    using namespace cp_prick_filler;
    const CPUprightFrame frame = GetUprightFrame();
    if (!BeginHitRegion(pDC, frame))
        return;
    AddToHitRegion(FigureRegion(pDC, kStopperPlugSlot, frame, kStopperPlug));
    AddToHitRegion(FigureRegion(pDC, kStopperKnobSlot, frame, kStopperKnob));
    AddToHitRegion(FigureRegion(pDC, kBodySlot, frame, kBody));
    AddToHitRegion(FigureRegion(pDC, kStopperFlangeSlot, frame, kStopperFlange));
}

// The liquid is clipped to the whole region, so a level above the neck fills the stopper too.
void CCPPrickFillerIF::DrawFilledParts(CDC* pDC)
{
    using namespace cp_prick_filler;
    const CPUprightFrame frame = GetUprightFrame();
    // Regions are built on the path context while the painting goes to pDC; keep the two apart.
    CDC* pPathDC = PathDC(pDC);
    RebuildHitRegion(pPathDC);
    // The stopcock bar is filled before the body, so the stem's fill lies over its middle. The
    // liquid comes last, above all the fills.
    FillRegionStyled(pDC, FigureRegion(pPathDC, kStopcockPlugSlot, frame, kStopcockPlug), &m_plugFill, nullptr);
    FillRegionStyled(pDC, FigureRegion(pPathDC, kBodySlot, frame, kBody), &m_backgroundFill, nullptr);
    FillRegionStyled(pDC, FigureRegion(pPathDC, kStopperPlugSlot, frame, kStopperPlug), &m_headFill, nullptr);
    FillRegionStyled(pDC, FigureRegion(pPathDC, kStopperKnobSlot, frame, kStopperKnob), &m_headFill, nullptr);
    FillRegionStyled(pDC, FigureRegion(pPathDC, kStopperFlangeSlot, frame, kStopperFlange), &m_headFill, nullptr);
    FillVesselLiquid(pDC);
}

void CCPPrickFillerIF::DrawFrameLines(CDC* pDC)
{
    using namespace cp_prick_filler;
    const CPUprightFrame frame = GetUprightFrame();
    StrokeOutline(pDC, BuildOutline(frame, kBody), &m_outlineStyle);
    StrokeOutline(pDC, BuildOutline(frame, kStopperLines), &m_outlineStyle);
    StrokeOutline(pDC, BuildOutline(frame, kStopcock), &m_outlineStyle);
    // The highlights alone use the polish style; the other three outlines share the outline style.
    StrokeOutline(pDC, BuildOutline(frame, kHighlights), &m_polishStyle);
}

// These are the four outlines of DrawFrameLines without their styles, and without fills or liquid.
void CCPPrickFillerIF::DrawDragFigures(CDC* pDC)
{
    using namespace cp_prick_filler;
    const CPUprightFrame frame = GetUprightFrame();
    PolyDrawOutline(pDC, BuildOutline(frame, kBody));
    PolyDrawOutline(pDC, BuildOutline(frame, kStopperLines));
    PolyDrawOutline(pDC, BuildOutline(frame, kHighlights));
    PolyDrawOutline(pDC, BuildOutline(frame, kStopcock));
}
