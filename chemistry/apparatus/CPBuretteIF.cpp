/*
 * Draws a pipette from constant tables of fractional points and stores its level. Emit scales a
 * table onto the upright frame, appends the points and turns them back to the frame's angle; the
 * body, bulb and highlights all pass through it. DrawShape layers these figures from the body fill
 * up to the highlights, while EmitBody also serves as the outline. The level ratio set or read
 * here places the level point along the frame's height.
 */
#include "chemistry/apparatus/CPBuretteIF.h"

#include <cmath>
#include <cstring>

#include "Pg/ApparatusDefaultsSite.h"
#include "framework/EasyFile.h"
#include "mathkit/GeoMath.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CCPBuretteIF, CCPLevelTubeIF)

namespace cp_pipette {

LONG Trunc(double v)
{
    return CCPLevelTubeIF::TruncCoordinate(v);
}

// The stem and tip are measured on the frame's height; the bulb on five times the width.
enum class Scale { Height, Bulb };

// Here f is a fraction of the frame's width, k a multiple of the length that scale selects, and
// byType the move, line or Bézier code of the point.
struct PipettePoint {
    double f;
    Scale scale;
    double k;
    BYTE byType;
};

constexpr PipettePoint H(double f, double k, BYTE byType)
{
    return PipettePoint{f, Scale::Height, k, byType};
}

constexpr PipettePoint B(double f, double k, BYTE byType)
{
    return PipettePoint{f, Scale::Bulb, k, byType};
}

// The path starts and ends at the tip, going up the left side, over the bulb and down the right.
// Its nine Bézier entries form three curves, and they must stay in groups of three.
constexpr PipettePoint kBody[] = {
    H(0.489, 1, kCPMoveTo),      H(0.432, 0.991, kCPLineTo),  H(0.318, 0.85, kCPLineTo),   H(0.25, 0.831, kCPLineTo),
    B(0.25, 0.264, kCPLineTo),   B(0.25, 0.22, kCPBezierTo),  B(0, 0.24, kCPBezierTo),     B(0, 0.154, kCPBezierTo),
    B(0, 0, kCPBezierTo),        B(1, 0, kCPBezierTo),        B(1, 0.154, kCPBezierTo),    B(1, 0.24, kCPBezierTo),
    B(0.716, 0.22, kCPBezierTo), B(0.716, 0.264, kCPBezierTo), H(0.716, 0.831, kCPLineTo), H(0.648, 0.85, kCPLineTo),
    H(0.534, 0.991, kCPLineTo),  H(0.489, 1, kCPLineTo)};

// The curve points equal those in kBody, so the bulb lies exactly on the body's outline; change
// both tables together. Only the lower edge, at 0.306, is the bulb's own.
constexpr PipettePoint kBulb[] = {
    B(0.25, 0.306, kCPMoveTo),   B(0.25, 0.264, kCPLineTo),   B(0.25, 0.22, kCPBezierTo), B(0, 0.24, kCPBezierTo),
    B(0, 0.154, kCPBezierTo),    B(0, 0, kCPBezierTo),        B(1, 0, kCPBezierTo),       B(1, 0.154, kCPBezierTo),
    B(1, 0.24, kCPBezierTo),     B(0.716, 0.22, kCPBezierTo), B(0.716, 0.264, kCPBezierTo), B(0.716, 0.306, kCPLineTo),
    B(0.25, 0.306, kCPLineTo)};

constexpr PipettePoint kBulbHighlight[] = {B(0.489, 0.053, kCPMoveTo),   B(0.716, 0.053, kCPBezierTo), B(0.886, 0.104, kCPBezierTo),
                                           B(0.886, 0.149, kCPBezierTo), B(0.886, 0.219, kCPBezierTo), B(0.648, 0.227, kCPBezierTo),
                                           B(0.648, 0.247, kCPBezierTo), B(0.648, 0.306, kCPLineTo)};

// This starts at the point where kBulbHighlight ends, on the same scale, so the two strokes meet
// although their styles differ.
constexpr PipettePoint kStemHighlight[] = {B(0.648, 0.306, kCPMoveTo), H(0.648, 0.83, kCPLineTo), H(0.568, 0.85, kCPLineTo)};

constexpr DWORD kBulbPolishWidth = 10;
constexpr COLORREF kWhite = 0xFFFFFF;
// COLORREF keeps red in its low byte, so this value is red and not blue.
constexpr COLORREF kRed = 0x0000FF;

template <size_t N>
void Emit(const CPUprightFrame& frame, const PipettePoint (&table)[N], std::vector<POINT>& points, std::vector<BYTE>& types)
{
    // A frame 40 wide gives 200, so a bulb point with k 0.154 lies 30 below the top whatever the
    // frame's height.
    const double dBulb = frame.nWidth / 0.2;
    // The vectors may already hold other figures; only the points appended from here on are
    // turned.
    const size_t nFirst = points.size();
    for (const PipettePoint& p : table) {
        const double dScale = p.scale == Scale::Height ? frame.nHeight : dBulb;
        // The offset is truncated before P0 is added, so the figure keeps its size wherever the
        // frame stands.
        points.push_back(POINT{Trunc(frame.p0.x + std::trunc(p.f * frame.nWidth)), Trunc(frame.p0.y + std::trunc(p.k * dScale))});
        types.push_back(p.byType);
    }
    CCPLevelTubeIF::TurnBack(frame, points, nFirst);
}

} // namespace cp_pipette

void CCPBuretteIF::ApplyDefaults(const ApparatusDefaults& defaults)
{
    using namespace cp_pipette;
    ApplyLevelDefaults(defaults);
    m_arrPadding = {};
    m_bulbPolishStyle = LineAttr();
    m_bulbPolishStyle.byDashType = 1;
    m_bulbPolishStyle.byStyle = 0;
    m_bulbPolishStyle.nWidth = kBulbPolishWidth;
    m_bulbPolishStyle.crColor = kWhite;
    m_bulbFill = SFillStyle(0, kRed, 0, -1);
}

POINT CCPBuretteIF::GetUprightLevelPoint(const CPUprightFrame& frame) const
{
    using cp_pipette::Trunc;
        // The point stays on the upright frame and is not turned here. A ratio of 0.5 on a height
        // of 301 gives 150 below P0.
        return POINT{Trunc(frame.p0.x + 0.5 * frame.nWidth), Trunc(frame.p0.y + std::trunc(GetLevelRatio() * frame.nHeight))};
}

BOOL CCPBuretteIF::EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                            std::vector<BYTE>& types) const
{
    // The body is a single figure: a higher index appends nothing and returns FALSE.
    if (nFigure > 0)
        return FALSE;
    cp_pipette::Emit(frame, cp_pipette::kBody, points, types);
    return TRUE;
}

void CCPBuretteIF::EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const
{
    EmitBody(frame, 0, points, types);
}

// The bulb lies inside the body's outline, so a click on it hits the pipette.
void CCPBuretteIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    using namespace cp_pipette;
    using Points = std::vector<POINT>;
    using Types = std::vector<BYTE>;
    const CPUprightFrame frame = GetUprightFrame();
    // The order matters: the liquid covers the body fill, the outline covers the liquid's edge,
    // and the filled bulb then hides what lies behind it.
    FillBody(pDC);
    if ((GetApparatusFlags() & kCPFlagLiquid) != 0)
        DrawLiquid(pDC);
    StrokeFigure(pDC, [&](Points& points, Types& types) { EmitBody(frame, 0, points, types); }, &m_outlineStyle);
    // The callback fills the bulb from the points it has just emitted, so the fill lies under the
    // stroke. If no region can be made, only the fill is left out.
    StrokeFigure(pDC, [&](Points& points, Types& types) {
        Emit(frame, kBulb, points, types);
        CRgn bulb;
        if (FigureToRegion(pDC, points, types, &bulb))
            FillRegionStyled(pDC, &bulb, &m_bulbFill, nullptr);
    }, &m_outlineStyle);
    if ((GetApparatusFlags() & kCPFlagPolish) != 0) {
        StrokeFigure(pDC, [&](Points& points, Types& types) { Emit(frame, kBulbHighlight, points, types); }, &m_bulbPolishStyle);
        StrokeFigure(pDC, [&](Points& points, Types& types) { Emit(frame, kStemHighlight, points, types); }, &m_polishStyle);
    }
    DrawShapeEnd(pDC, pMapper, nFlags);
}

// ---- The fields after the frame: four reserved bytes and the level.

void CCPBuretteIF::WriteClassFields(CEasyFile* pFile) const
{
    // The level is an eight-byte double at offset 4; copying through a byte array keeps the record
    // at 12 bytes, free of compiler padding.
    BYTE fields[12] = {};
    std::memcpy(fields, m_arrPadding.data(), 4);
    std::memcpy(fields + 4, &m_dLevelRatio, 8);
    pFile->Write(fields, sizeof(fields));
}

void CCPBuretteIF::ReadClassFields(CEasyFile* pFile)
{
    BYTE fields[12] = {};
    // A short read throws before either member has changed.
    if (pFile->Read(fields, sizeof(fields)) != sizeof(fields))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    std::memcpy(m_arrPadding.data(), fields, 4);
    std::memcpy(&m_dLevelRatio, fields + 4, 8);
}
