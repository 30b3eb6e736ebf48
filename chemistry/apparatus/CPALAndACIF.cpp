/*
 * Draws and stores the burette from tables of points given as fractions of its frame. Emit takes a
 * table entry through ColumnX and RowY to an upright device point, turns it back to the element's
 * rotation and appends it to the caller's point and type lists. DrawShape fills and strokes such
 * lists layer by layer, while EmitOutline gathers the figures into one list for the drag outline.
 * The variant byte selects the lower figures and the plug colour, so it has to be set before
 * ApplyDefaults runs. Mark spacing and mark ratio drive EmitScale and are stored with the level by
 * WriteClassFields and ReadClassFields.
 */
#include "chemistry/apparatus/CPALAndACIF.h"

#include <cmath>
#include <cstring>

#include "Pg/ApparatusDefaultsSite.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "mathkit/GeoMath.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CCPALAndACIF, CCPLevelTubeIF)

namespace cp_burette {

LONG Trunc(double v)
{
    return CCPLevelTubeIF::TruncCoordinate(v);
}

// The rows a point is measured on: the frame's top and bottom edges, k times the nominal height
// below the top, and k down a box of the nominal height standing on the bottom.
enum class Row { Top, Bottom, FromTop, FromBottom };

// f runs across the width from the left edge (0) to the right edge (1) and may pass 1 for a part
// that sticks out. k counts in nominal heights and is not read for Top and Bottom. byType is
// stored beside the point as its path type.
struct BurettePoint {
    double f;
    Row row;
    double k;
    BYTE byType;
};

// The rim hangs from the top and the shoulders and tip stand on the bottom, so extra height goes
// into the straight walls between the two 0.01 and the two 0.77 entries. The last entry repeats
// the first to close the figure.
constexpr BurettePoint kBody[] = {
    {0, Row::Top, 0, kCPMoveTo},           {1, Row::Top, 0, kCPLineTo},          {0.833, Row::FromTop, 0.01, kCPLineTo},
    {0.833, Row::FromBottom, 0.77, kCPLineTo}, {0.625, Row::FromBottom, 0.8, kCPLineTo}, {0.583, Row::Bottom, 0, kCPLineTo},
    {0.417, Row::Bottom, 0, kCPLineTo},    {0.375, Row::FromBottom, 0.8, kCPLineTo}, {0.167, Row::FromBottom, 0.77, kCPLineTo},
    {0.167, Row::FromTop, 0.01, kCPLineTo}, {0, Row::Top, 0, kCPLineTo}};

constexpr BurettePoint D(double f, double k, BYTE byType)
{
    return BurettePoint{f, Row::FromBottom, k, byType};
}

// Bezier entries must come in threes, two control points and an end point: the fifteen here make
// five curves. Adding or dropping a single one would shift the role of those after it.
constexpr BurettePoint kConnector[] = {
    D(0.317, 0.815, kCPMoveTo), D(0.683, 0.815, kCPLineTo), D(0.683, 0.858, kCPLineTo), D(0.625, 0.866, kCPLineTo),
    D(0.75, 0.872, kCPBezierTo), D(0.767, 0.88, kCPBezierTo), D(0.625, 0.887, kCPBezierTo), D(0.583, 0.888, kCPBezierTo),
    D(0.767, 0.9, kCPBezierTo), D(0.667, 0.903, kCPBezierTo), D(0.567, 0.907, kCPBezierTo), D(0.433, 0.907, kCPBezierTo),
    D(0.317, 0.903, kCPBezierTo), D(0.242, 0.9, kCPBezierTo), D(0.4, 0.888, kCPBezierTo), D(0.367, 0.887, kCPBezierTo),
    D(0.242, 0.882, kCPBezierTo), D(0.242, 0.871, kCPBezierTo), D(0.367, 0.866, kCPBezierTo), D(0.317, 0.858, kCPLineTo),
    D(0.317, 0.815, kCPLineTo)};

constexpr BurettePoint kBarrel[] = {D(0.867, 0.851, kCPMoveTo), D(0.867, 0.873, kCPLineTo), D(0.117, 0.87, kCPLineTo),
                                    D(0.117, 0.854, kCPLineTo), D(0.867, 0.851, kCPLineTo)};
// Both end pieces are left open on the side that touches the barrel, whose own edge at 0.117 or
// 0.867 closes them.
constexpr BurettePoint kLeftEnd[] = {D(0.117, 0.857, kCPMoveTo), D(0.067, 0.857, kCPLineTo), D(0.067, 0.868, kCPLineTo),
                                     D(0.117, 0.868, kCPLineTo)};
constexpr BurettePoint kRightEnd[] = {D(0.867, 0.853, kCPMoveTo), D(0.9, 0.853, kCPLineTo), D(0.9, 0.871, kCPLineTo),
                                      D(0.867, 0.871, kCPLineTo)};
// Two curves, out and back, with f up to 1.158, so the handle reaches beyond the frame's right
// edge.
constexpr BurettePoint kHandle[] = {D(0.9, 0.862, kCPMoveTo),     D(0.9, 0.853, kCPBezierTo),   D(1.158, 0.853, kCPBezierTo),
                                    D(1.158, 0.862, kCPBezierTo), D(1.158, 0.872, kCPBezierTo), D(0.9, 0.872, kCPBezierTo),
                                    D(0.9, 0.862, kCPBezierTo)};
constexpr BurettePoint kHighlight[] = {{0.17, Row::FromTop, 0.01, kCPMoveTo}, {0.75, Row::FromTop, 0.01, kCPLineTo}};

constexpr double kMarksFrom = 0.115;   // below the top, in nominal heights
constexpr double kMarksTo = 0.69;      // in the box on the bottom
constexpr double kMarksAt = 0.167;     // the inside of the left wall
constexpr double kWidthPerHeight = 60.0 / 1000.0;
constexpr DWORD kScaleWidth = 10;
constexpr COLORREF kAcidPlugColor = 0xFFFFFF;

// The nominal height: the width the frame has kept through its proportions.
double Nominal(const CPUprightFrame& frame)
{
    // Depends on the width alone: 60 wide gives 1000, whether the frame is 1000 or 2000 high.
    return frame.nWidth * 1000.0 / 60.0;
}

// Rows are measured up from the bottom edge, and it is that distance which is truncated. With
// width 60 and height 2000 the nominal height is 1000: FromTop with k 0.01 lies 10 below the top,
// FromBottom with k 0.75 lies 250 above the bottom. At height 1000 both kinds of row use the same
// box.
LONG RowY(const CPUprightFrame& frame, Row row, double k)
{
    const double dBottom = static_cast<double>(frame.p0.y) + frame.nHeight;
    switch (row) {
    case Row::Top:
        return Trunc(dBottom - frame.nHeight);
    case Row::Bottom:
        return Trunc(dBottom);
    case Row::FromTop:
        return Trunc(dBottom - std::trunc(frame.nHeight - k * Nominal(frame)));
    case Row::FromBottom:
        return Trunc(dBottom - std::trunc((1 - k) * Nominal(frame)));
    }
    return 0;
}

// Truncates the distance from the right edge, so f 0 and f 1 land exactly on the frame's sides.
// With width 60, f 0.167 gives 60 - 49 = 11 from the left, and f 1.158 gives 69.
LONG ColumnX(const CPUprightFrame& frame, double f)
{
    return Trunc(static_cast<double>(frame.p0.x) + frame.nWidth - std::trunc((1 - f) * frame.nWidth));
}

// The table's points on the upright frame, turned back for drawing.
template <size_t N>
void Emit(const CPUprightFrame& frame, const BurettePoint (&table)[N], std::vector<POINT>& points, std::vector<BYTE>& types)
{
    // The lists may already hold figures that were turned; starting at nFirst keeps those from
    // being turned a second time.
    const size_t nFirst = points.size();
    for (const BurettePoint& p : table) {
        points.push_back(POINT{ColumnX(frame, p.f), RowY(frame, p.row, p.k)});
        types.push_back(p.byType);
    }
    CCPLevelTubeIF::TurnBack(frame, points, nFirst);
}

void AddMark(const CPUprightFrame& frame, LONG x0, LONG x1, LONG y, std::vector<POINT>& points, std::vector<BYTE>& types)
{
    POINT ends[2] = {{x0, y}, {x1, y}};
    for (POINT& pt : ends) {
        // The rotation writes into pt, so it reads from a copy. An unrotated frame skips it and
        // keeps the exact integers.
        const POINT upright = pt;
        if (frame.dAngle != 0.0)
            RotatePointInt(&pt, frame.p0, upright, frame.dAngle);
    }
    points.insert(points.end(), {ends[0], ends[1]});
    types.insert(types.end(), {kCPMoveTo, kCPLineTo});
}

} // namespace cp_burette

void CCPALAndACIF::ApplyDefaults(const ApparatusDefaults& defaults)
{
    using namespace cp_burette;
    ApplyLevelDefaults(defaults);
    m_arrPadding = {};
    m_nMarkSpacing = 200;
    m_dMarkRatio = 0.3;
    m_scaleStyle = LineAttr();
    m_scaleStyle.byDashType = 1;
    m_scaleStyle.byStyle = 0;
    m_scaleStyle.nWidth = kScaleWidth;
    m_scaleStyle.crColor = 0;
    m_plugFill = defaults.plugFill;
    // Every kind but the alkaline one gets the fixed colour; the other fill fields still come from
    // the defaults.
    if (GetVariant() != kAlkaline)
        m_plugFill.crColor = kAcidPlugColor;
}

// The width is always 6 % of the height dragged; the pointer's x is not used.
int CCPALAndACIF::OnCreateDrag(int /*x*/, int y, UINT /*nFlags*/)
{
    using namespace cp_burette;
    CDC* pTracking = PgTrackingDC();
    // Goes over the outline of the old frame, so it must run before SetFrame; the call at the end
    // draws the new one.
    DrawDragOutline(pTracking);
    POINT frame[4] = {GetFrame()[0], GetFrame()[1], GetFrame()[2], GetFrame()[3]};
    // Dragging 1000 down gives a width of 60. Dragging up makes the width negative too, so the
    // frame then grows up and to the left.
    const LONG nWidth = Trunc((static_cast<double>(y) - frame[0].y) * kWidthPerHeight);
    frame[2].y = frame[3].y = y;
    frame[1].x = frame[2].x = PgSaturate(static_cast<long long>(frame[0].x) + nWidth);
    SetFrame(frame);
    (void)RebuildHitRegion(pTracking);
    DrawDragOutline(pTracking);
    return 1;
}

POINT CCPALAndACIF::GetUprightLevelPoint(const CPUprightFrame& frame) const
{
    using cp_burette::Trunc;
        const double dRight = static_cast<double>(frame.p0.x) + frame.nWidth;
    const double dBottom = static_cast<double>(frame.p0.y) + frame.nHeight;
    // The level ratio counts down from the top: at height 1000, ratio 0.25 gives bottom - 750,
    // which is 250 below the top. Ratio 1 is the bottom edge.
    return POINT{Trunc(dRight - 0.5 * frame.nWidth), Trunc(dBottom + std::trunc(GetLevelRatio() * frame.nHeight - frame.nHeight))};
}

// ---- Figures

BOOL CCPALAndACIF::EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                            std::vector<BYTE>& types) const
{
    // The body is a single figure, so a higher index adds nothing and answers FALSE.
    if (nFigure > 0)
        return FALSE;
    cp_burette::Emit(frame, cp_burette::kBody, points, types);
    return TRUE;
}

void CCPALAndACIF::EmitLowerFill(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const
{
    using namespace cp_burette;
    if (GetVariant() == kAlkaline)
        Emit(frame, kConnector, points, types);
    else if (GetVariant() == kAcid)
        Emit(frame, kBarrel, points, types);
}

void CCPALAndACIF::EmitLowerLines(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const
{
    using namespace cp_burette;
    if (GetVariant() != kAcid)
        return;
    Emit(frame, kLeftEnd, points, types);
    Emit(frame, kRightEnd, points, types);
    Emit(frame, kHandle, points, types);
}

void CCPALAndACIF::EmitHighlight(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const
{
    cp_burette::Emit(frame, cp_burette::kHighlight, points, types);
}

void CCPALAndACIF::EmitScale(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const
{
    using namespace cp_burette;
    // The spacing is in 1/100 mm and becomes whole pixels; a result of 0 has to stop here because
    // s is the divisor below.
    const int s = PgDocLengthToDevice(HundredthsMmToDocUnits(m_nMarkSpacing), 1);
    if (s <= 0)
        return;
    const LONG y0 = RowY(frame, Row::FromTop, kMarksFrom);
    const LONG y1 = RowY(frame, Row::FromBottom, kMarksTo);
    // With 575 pixels between y0 and y1 and s 20, n is 28: 29 long marks, then 57 short ones at
    // half the spacing.
    const long long n = (static_cast<long long>(y1) - y0) / s;
    if (n < 0)
        return;
    const LONG x0 = ColumnX(frame, kMarksAt);
    // The ratio can come from a loaded record; one that is not finite gives marks of no length.
    const LONG nLength = Trunc(frame.nWidth * (std::isfinite(m_dMarkRatio) ? m_dMarkRatio : 0.0));
    for (long long i = 0; i <= n; ++i)
        AddMark(frame, x0, PgSaturate(static_cast<long long>(x0) + nLength), Trunc(y0 + static_cast<double>(i) * s), points, types);
    // Positions are computed from i rather than added up, so every second short mark falls on a
    // long one even when s is odd: s 5 gives 0, 2, 5, 7, 10.
    for (long long i = 0; i <= 2 * n; ++i)
        AddMark(frame, x0, PgSaturate(static_cast<long long>(x0) + nLength / 2), Trunc(y0 + std::trunc(static_cast<double>(i) * s / 2)),
                points, types);
}

std::vector<POINT> CCPALAndACIF::GetScaleMarks() const
{
    std::vector<POINT> points;
    std::vector<BYTE> types;
    EmitScale(GetUprightFrame(), points, types);
    return points;
}

// The drag outline: the body, the kind's lower figures (the alkaline kind's highlight too) and
// the scale.
void CCPALAndACIF::EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const
{
    // Each figure opens with a move, which lets them share one pair of lists without being joined
    // by a line.
    EmitBody(frame, 0, points, types);
    EmitLowerFill(frame, points, types);
    EmitLowerLines(frame, points, types);
    if (GetVariant() == kAlkaline)
        EmitHighlight(frame, points, types);
    EmitScale(frame, points, types);
}

void CCPALAndACIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    using Points = std::vector<POINT>;
    using Types = std::vector<BYTE>;
    const CPUprightFrame frame = GetUprightFrame();
    // Order matters: the liquid covers the body fill, and the outline, polish and scale are then
    // stroked over both.
    FillBody(pDC);
    if ((GetApparatusFlags() & kCPFlagLiquid) != 0)
        DrawLiquid(pDC);
    StrokeFigure(pDC, [&](Points& points, Types& types) { EmitBody(frame, 0, points, types); }, &m_outlineStyle);
    StrokeFigure(pDC, [&](Points& points, Types& types) {
        EmitLowerFill(frame, points, types);
        // The region is made before EmitLowerLines adds the stopcock's ends and handle, so those
        // get an outline but no plug fill.
        CRgn lower;
        if (FigureToRegion(pDC, points, types, &lower))
            FillRegionStyled(pDC, &lower, &m_plugFill, nullptr);
        EmitLowerLines(frame, points, types);
    }, &m_outlineStyle);
    if ((GetApparatusFlags() & kCPFlagPolish) != 0)
        StrokeFigure(pDC, [&](Points& points, Types& types) { EmitHighlight(frame, points, types); }, &m_polishStyle);
    StrokeFigure(pDC, [&](Points& points, Types& types) { EmitScale(frame, points, types); }, &m_scaleStyle);
    DrawShapeEnd(pDC, pMapper, nFlags);
}

// ---- The fields after the frame: four reserved bytes, the level, the mark spacing, four more
// reserved bytes and the mark length.

void CCPALAndACIF::WriteClassFields(CEasyFile* pFile) const
{
    // The fields are packed by hand at offsets 0, 4, 12, 16 and 20, 28 bytes with no alignment
    // gaps. ReadClassFields must use the same offsets. The reserved bytes go out as they came in.
    BYTE fields[28] = {};
    std::memcpy(fields, m_arrPadding.data(), 4);
    std::memcpy(fields + 4, &m_dLevelRatio, 8);
    std::memcpy(fields + 12, &m_nMarkSpacing, 4);
    std::memcpy(fields + 16, m_arrPadding.data() + 4, 4);
    std::memcpy(fields + 20, &m_dMarkRatio, 8);
    pFile->Write(fields, sizeof(fields));
}

void CCPALAndACIF::ReadClassFields(CEasyFile* pFile)
{
    BYTE fields[28] = {};
    // A short read throws before any member is changed.
    if (pFile->Read(fields, sizeof(fields)) != sizeof(fields))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    std::memcpy(m_arrPadding.data(), fields, 4);
    std::memcpy(&m_dLevelRatio, fields + 4, 8);
    std::memcpy(&m_nMarkSpacing, fields + 12, 4);
    std::memcpy(m_arrPadding.data() + 4, fields + 16, 4);
    std::memcpy(&m_dMarkRatio, fields + 20, 8);
}
