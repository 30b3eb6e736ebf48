/*
 * Draws a separating funnel whose body scales with the frame width while its stem and liquid level
 * scale with the height. Emit turns the point tables into rotated points, which serve both the
 * regions and the strokes. The level is one stored ratio, 0 at the top edge and 1 at the bottom:
 * HitTestLateHandles records the handle's hit code, ReshapeStep then changes the ratio, and the
 * drawing methods read it through DrawnLevel. DrawShape and DrawDragOutline share DrawStrokes, so
 * the finished drawing and the drag outline show the same figures.
 */
#include "chemistry/apparatus/CPFillerIF.h"

#include <cmath>

#include "Pg/ApparatusDefaultsSite.h"
#include "Pg/board/PgAttachRecord.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CCPFillerIF, CCPStopperedVesselIF)

namespace cp_filler {

// A point of the funnel: x a fraction of W, y a fraction of the body unit F (or of H).
struct FillerPoint {
    double a;
    double b;
    BYTE byType;
    // Set only by LH; the other helpers leave y measured in body units.
    bool bOfHeight = false;
};
constexpr FillerPoint M(double a, double b) { return {a, b, kCPMoveTo}; }
constexpr FillerPoint L(double a, double b) { return {a, b, kCPLineTo}; }
constexpr FillerPoint B(double a, double b) { return {a, b, kCPBezierTo}; }
constexpr FillerPoint LH(double a, double b) { return {a, b, kCPLineTo, true}; }

// The two LH points form the slanted stem tip. With W 1000 and H 4000 they lie at 3868 and 4000,
// while the stem starts at 0.316 x 4904, about 1549, and stays there when only H changes.
constexpr FillerPoint kBody[] = {
    M(0, 0.204),     B(0, 0.132),     B(0.299, 0.122), B(0.299, 0.122), L(0.299, 0.102), L(0.75, 0.102),
    L(0.694, 0.122), B(0.694, 0.122), B(1, 0.132),     B(1, 0.204),     B(1, 0.285),     B(0.583, 0.296),
    B(0.583, 0.316), LH(0.583, 0.967), LH(0.417, 1),   L(0.417, 0.316), B(0.417, 0.296), B(0, 0.285),
    B(0, 0.204)};
constexpr FillerPoint kBarrel[] = {M(0.326, 0.326), L(0.694, 0.322), L(0.694, 0.351), L(0.326, 0.347),
                                   L(0.326, 0.326)};
// Several separate polylines in one table, each opened by its own move.
constexpr FillerPoint kStopcockDetails[] = {
    M(0.696, 0.326), L(0.736, 0.326), M(0.696, 0.347), L(0.736, 0.347), M(0.736, 0.323), L(0.756, 0.323),
    L(0.756, 0.353), L(0.736, 0.353), L(0.736, 0.323), M(0.328, 0.328), L(0.328, 0.347), L(0.29, 0.343),
    L(0.29, 0.33),   L(0.328, 0.328)};
constexpr FillerPoint kStopcockHandle[] = {M(0.757, 0.326), B(0.793, 0.326), B(0.793, 0.347), B(0.757, 0.347)};
constexpr FillerPoint kPlugSides[] = {M(0.354, 0.081), L(0.354, 0.102), M(0.649, 0.081), L(0.649, 0.102)};
constexpr FillerPoint kDome[] = {M(0.354, 0.081), B(0, 0.061),    B(1, 0.061),   B(0.649, 0.081),
                                 B(0.55, 0.088),  B(0.45, 0.088), B(0.354, 0.081)};
constexpr FillerPoint kKnob[] = {M(0.399, 0.067), B(0.149, 0), B(0.847, 0), B(0.601, 0.067)};
// This rectangle and kKnobClosed are the closed forms of kPlugSides and kKnob. They serve the hit
// region, while the strokes use the open forms so that no closing edge is drawn.
constexpr FillerPoint kPlugRect[] = {M(0.354, 0.081), L(0.649, 0.081), L(0.649, 0.102), L(0.354, 0.102)};
constexpr FillerPoint kKnobClosed[] = {M(0.399, 0.067), B(0.149, 0), B(0.847, 0), B(0.601, 0.067), L(0.399, 0.067)};
constexpr FillerPoint kBulbPolish[] = {M(0.125, 0.183), B(0.125, 0.163), B(0.25, 0.137), B(0.347, 0.137)};
constexpr FillerPoint kNeckPolish[] = {M(0.399, 0.123), L(0.698, 0.123)};
constexpr FillerPoint kKnobPolish[] = {M(0.451, 0.067), B(0.451, 0.013), B(0.549, 0.013), B(0.549, 0.067)};
constexpr FillerPoint kDomePolish[] = {M(0.549, 0.027), B(0.604, 0.027), B(0.628, 0.042), B(0.604, 0.048)};

// The body unit is the width divided by this, so width 1000 gives a unit of about 4904.
constexpr double kBodyUnitWidth = 0.2039;
constexpr double kDefaultLevel = 0.4;
constexpr BYTE kVariant = 2;
constexpr double kAttachRatio = 0.5;
constexpr COLORREF kWhite = 0xFFFFFF;

template <size_t N>
void Emit(const CPUprightFrame& frame, const FillerPoint (&table)[N], std::vector<POINT>& points,
          std::vector<BYTE>& types)
{
    const double dUnit = frame.nWidth / kBodyUnitWidth;
    // The vectors may already hold points from an earlier table. Remembering where this one starts
    // keeps the rotation from turning those a second time.
    const size_t nFirst = points.size();
    for (const FillerPoint& p : table) {
        const double dDown = p.bOfHeight ? p.b * frame.nHeight : p.b * dUnit;
        // The offset is cut to a whole number before the frame's origin is added, so the shape is
        // the same wherever the frame stands: 0.204 at width 1000 gives 1000.49, thus 1000. The
        // limits of 1e9 come before the cast because converting a double that does not fit a LONG
        // is undefined.
        points.push_back(POINT{frame.p0.x + static_cast<LONG>(p.a * frame.nWidth),
                               PgClampCoordinate(static_cast<LONG>(std::fmax(-1e9, std::fmin(1e9, frame.p0.y + std::trunc(dDown)))))});
        types.push_back(p.byType);
    }
    if (frame.dAngle != 0.0)
        RotatePointsInt(frame.p0, points.data() + nFirst, frame.dAngle, points.data() + nFirst, static_cast<int>(N));
}

template <size_t N>
void Stroke(CDC* pDC, const CPUprightFrame& frame, const FillerPoint (&table)[N], const LineAttr* pLine)
{
    std::vector<POINT> points;
    std::vector<BYTE> types;
    Emit(frame, table, points, types);
    StrokeOrTraceFigure(pDC, points, types, pLine);
}

} // namespace cp_filler

void CCPFillerIF::ApplyDefaults(const ApparatusDefaults& defaults)
{
    using namespace cp_filler;
    // Goes first, so that the variant, level, white plug colour and attach position set below
    // override whatever it assigns.
    ApplyVesselDefaults(defaults);
    SetVariantByte(kVariant);
    m_dLevelRatio = kDefaultLevel;
    m_plugFill.crColor = kWhite;
    SetAttachPosition(*GetAttachRecord(), kAttachRatio);
}

// The hit region: the body, the plug rectangle, the dome and the knob closed by its chord.
BOOL CCPFillerIF::EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                           std::vector<BYTE>& types) const
{
    using namespace cp_filler;
    // Figures 1 to 3 belong to the stopper and are handed out whether or not its flag is set.
    switch (nFigure) {
    case 0:
        Emit(frame, kBody, points, types);
        return TRUE;
    case 1:
        Emit(frame, kPlugRect, points, types);
        return TRUE;
    case 2:
        Emit(frame, kDome, points, types);
        return TRUE;
    case 3:
        Emit(frame, kKnobClosed, points, types);
        return TRUE;
    default:
        return FALSE;
    }
}

void CCPFillerIF::EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const
{
    cp_filler::Emit(frame, cp_filler::kBody, points, types);
}

// The level's fraction of the height, as drawn: a damaged stored value draws within the frame.
namespace cp_filler {
double DrawnLevel(double dLevel)
{
    // The finite test cannot be dropped: fmin and fmax ignore a NaN, so a NaN level would come out
    // as 1.0, the bottom edge, instead of the default 0.4.
    return std::isfinite(dLevel) ? std::fmax(0.0, std::fmin(1.0, dLevel)) : kDefaultLevel;
}
} // namespace cp_filler

POINT CCPFillerIF::GetLevelPoint() const
{
    return FramePointInDoc(0.5, cp_filler::DrawnLevel(m_dLevelRatio));
}

// Finds the level point on the upright frame first and then turns it about p0, as Emit does, so
// the liquid surface agrees with the drawn body. A 1000 by 4000 frame at level 0.4 gives an offset
// of (500, 1600) before the turn.
POINT CCPFillerIF::GetDeviceLevelPoint()
{
    const CPUprightFrame frame = GetUprightFrame();
    const POINT pt = {frame.p0.x + static_cast<LONG>(0.5 * frame.nWidth),
                      frame.p0.y + static_cast<LONG>(cp_filler::DrawnLevel(m_dLevelRatio) * frame.nHeight)};
    POINT ptTurned = pt;
    if (frame.dAngle != 0.0)
        RotatePointInt(&ptTurned, frame.p0, pt, frame.dAngle);
    return ptTurned;
}

// After the frame handles: a frame handle that covers the level handle wins.
int CCPFillerIF::HitTestLateHandles(POINT pt)
{
    if (!IsPointNearPoint(GetLevelPoint(), pt, 0, kHitPointTolerance))
        return kPgHitMiss;
    // ReshapeStep looks at this code to tell a level drag from a frame drag.
    SetHitCode(kLevelHitCode);
    return kPgHitHandle;
}

// The level from the pointer's height between the top and bottom edges, rotation ignored; a
// frame whose edges coincide keeps its level.
void CCPFillerIF::ReshapeStep(PgDragRecord* pRecord)
{
    if (GetHitCode() != kLevelHitCode) {
        ReshapeCornersOnly(pRecord);
        return;
    }
    const double y = pRecord->ptCurrent.y;
    const double y0 = GetFrame()[0].y;
    const double y2 = GetFrame()[2].y;
    // A pointer below the bottom edge must be caught here, because the formula at the end uses
    // absolute distances and would raise the level again.
    if (y > y2) {
        m_dLevelRatio = 1.0;
        return;
    }
    // Guards the division below.
    if (y0 == y2)
        return;
    // With edges at 1000 and 5000, a pointer at 2600 gives 1 - 2400 / 4000 = 0.4. A pointer above
    // the top, at 0, gives -0.25, which is held at 0.
    m_dLevelRatio = std::fmax(0.0, 1.0 - std::fabs(y - y2) / std::fabs(y0 - y2));
}

// The point lies on the line between the middles of the two side edges, at the stored fraction of
// the way across. A fraction that is not finite counts as 0.5, the centre.
POINT* CCPFillerIF::GetAttachPoint(POINT* pOut) const
{
    const POINT* f = GetFrame();
    POINT left = {0, 0};
    POINT right = {0, 0};
    MidpointRounded(&left, f[0], f[3]);
    MidpointRounded(&right, f[1], f[2]);
    const double t = GetAttachPosition(AttachRecord());
    // One operand is widened to double first, so the difference of two far-apart coordinates
    // cannot overflow. With 100 and 1101 at 0.5 the result is 600.5, which becomes 601 below.
    const double x = left.x + (static_cast<double>(right.x) - left.x) * (std::isfinite(t) ? t : 0.5);
    const double y = left.y + (static_cast<double>(right.y) - left.y) * (std::isfinite(t) ? t : 0.5);
    *pOut = POINT{PgClampCoordinate(static_cast<LONG>(std::fmax(-1e9, std::fmin(1e9, std::trunc(x + 0.5))))),
                  PgClampCoordinate(static_cast<LONG>(std::fmax(-1e9, std::fmin(1e9, std::trunc(y + 0.5)))))};
    return pOut;
}

void CCPFillerIF::DrawStrokes(CDC* pDC, BOOL bTracker)
{
    using namespace cp_filler;
    const CPUprightFrame frame = GetUprightFrame();
    // A null style selects the tracker pen in Stroke, so one run of calls serves both modes.
    const LineAttr* pOutline = bTracker ? nullptr : &m_outlineStyle;
    const LineAttr* pPolish = bTracker ? nullptr : &m_polishStyle;
    const BOOL bPolish = (GetApparatusFlags() & kCPFlagPolish) != 0;
    Stroke(pDC, frame, kBody, pOutline);
    if (bPolish)
        Stroke(pDC, frame, kBulbPolish, pPolish);
    // The filled barrel has to follow the body, since it hides the stem lines that pass behind it,
    // and precede the stopcock details drawn against its ends. The tracker only traces it, without
    // a fill.
    if (!bTracker) {
        std::vector<POINT> points;
        std::vector<BYTE> types;
        Emit(frame, kBarrel, points, types);
        FillAndStroke(pDC, kFirstPartRegionSlot, points, types, &m_plugFill, &m_outlineStyle);
    } else {
        Stroke(pDC, frame, kBarrel, nullptr);
    }
    Stroke(pDC, frame, kStopcockDetails, pOutline);
    Stroke(pDC, frame, kStopcockHandle, pOutline);
    if (bPolish)
        Stroke(pDC, frame, kNeckPolish, pPolish);
    if ((GetApparatusFlags() & kCPFlagVesselStopper) != 0) {
        Stroke(pDC, frame, kPlugSides, pOutline);
        Stroke(pDC, frame, kDome, pOutline);
        Stroke(pDC, frame, kKnob, pOutline);
        if (bPolish) {
            Stroke(pDC, frame, kKnobPolish, pPolish);
            Stroke(pDC, frame, kDomePolish, pPolish);
        }
    }
}

void CCPFillerIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    using namespace cp_filler;
    CDC* pPathDC = PathDC(pDC);
    if (RebuildHitRegion(pPathDC))
        FillRegionStyled(pDC, const_cast<CRgn*>(&GetHitRegion()), &m_backgroundFill, nullptr);
    if ((GetApparatusFlags() & kCPFlagLiquid) != 0) {
        std::vector<POINT> points;
        std::vector<BYTE> types;
        Emit(GetUprightFrame(), kBody, points, types);
        // The liquid is confined to a region of the body alone, not the hit region, which also
        // covers the stopper.
        if (CRgn* pBody = PartRegion(pPathDC, kBodyRegionSlot, points, types))
            DrawLiquid(pDC, pBody, GetDeviceLevelPoint());
    }
    // Strokes come after both fills so that the background and liquid do not cover the lines.
    DrawStrokes(pDC, FALSE);
    DrawShapeEnd(pDC, pMapper, nFlags);
}

void CCPFillerIF::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    DrawStrokes(pDC, TRUE);
    (void)RebuildHitRegion(pDC);
    DrawSurfaceOnTracker(pDC, GetDeviceLevelPoint());
}
