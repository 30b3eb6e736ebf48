/*
 * Draws a stoppered flask whose neck stretches with the frame while the bulb and the mouth keep
 * their proportions to the width. Emit turns the point tables into document points for the body,
 * the strokes and the stopper. The liquid level is a ratio of the height of the hit region's box,
 * 0 at its top and 1 at its bottom, so the region must exist before the level can be placed, hit
 * or dragged. A hit on the level handle sets a hit code, and ReshapeStep reads that code to tell a
 * level drag from an ordinary reshape.
 */
#include "chemistry/apparatus/CPContainerIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/ApparatusDefaultsSite.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CCPContainerIF, CCPStopperedVesselIF)

namespace cp_container {

// A point of the flask: x a fraction of W from the right, y measured from the bottom on the
// nominal height, anchored at the top (T) or the bottom (B).
struct FlaskPoint {
    // In effect a runs from 0 at the left edge to 1 at the right, and b from 0 at the top to 1 at
    // the bottom of the nominal height. The flag picks the end of the real frame from which that
    // height is laid off.
    double a;
    double b;
    BYTE byType;
    bool bTop;
};
// In these helper names the first letter gives the point type (move, line or Bezier) and the
// second the anchor, top or bottom.
constexpr FlaskPoint MT(double a, double b) { return {a, b, kCPMoveTo, true}; }
constexpr FlaskPoint LT(double a, double b) { return {a, b, kCPLineTo, true}; }
constexpr FlaskPoint BT(double a, double b) { return {a, b, kCPBezierTo, true}; }
constexpr FlaskPoint MB(double a, double b) { return {a, b, kCPMoveTo, false}; }
constexpr FlaskPoint LB(double a, double b) { return {a, b, kCPLineTo, false}; }
constexpr FlaskPoint BB(double a, double b) { return {a, b, kCPBezierTo, false}; }

// The two long sides of the neck each join a top point at 0.106 to a bottom point at 0.561. Only
// these lines take up a change of height; the rim and the bulb keep their shape.
constexpr FlaskPoint kOutline[] = {
    MT(0.407, 0.092), LT(0.593, 0.092), BT(0.64, 0.092), BT(0.64, 0.106), BT(0.593, 0.106), LB(0.593, 0.561),
    BB(0.87, 0.66),   BB(1, 0.721),     BB(1, 0.865),    BB(1, 0.946),    BB(0.783, 1),     BB(0.5, 1),
    BB(0.217, 1),     BB(0, 0.946),     BB(0, 0.865),    BB(0, 0.721),    BB(0.13, 0.66),   BB(0.407, 0.561),
    LT(0.407, 0.106), BT(0.36, 0.106),  BT(0.36, 0.092), BT(0.407, 0.092)};
constexpr FlaskPoint kPolishNeck[] = {MT(0.407, 0.106), LT(0.593, 0.106), MT(0.433, 0.206), LB(0.433, 0.5)};
constexpr FlaskPoint kPolishBulb[] = {MB(0.407, 0.578), BB(0.187, 0.674), BB(0.1, 0.753), BB(0.13, 0.865),
                                      MB(0.167, 0.953), BB(0.167, 0.953), BB(0.5, 1),     BB(0.83, 0.953)};
// All points of the collar, head and plug hang from the top, so the stopper stays in the mouth
// however long the neck becomes.
constexpr FlaskPoint kCollar[] = {MT(0.407, 0.092), BT(0.36, 0.092),  BT(0.36, 0.082),  BT(0.407, 0.082),
                                  LT(0.593, 0.082), BT(0.64, 0.082),  BT(0.64, 0.092),  BT(0.593, 0.092),
                                  LT(0.407, 0.092)};
constexpr FlaskPoint kHead[] = {MT(0.5, 0.082),  BT(0.37, 0.082), BT(0.37, 0.006), BT(0.5, 0.006),
                                BT(0.63, 0.006), BT(0.63, 0.082), BT(0.5, 0.082)};
constexpr FlaskPoint kPlug[] = {MT(0.407, 0.106), LT(0.593, 0.106), LT(0.567, 0.176), LT(0.433, 0.176),
                                LT(0.407, 0.106)};

// The nominal height is 2.4 times the width. A frame of exactly that proportion, as creation makes
// it, puts both anchors on the same scale.
constexpr double kNominalPerWidth = 720.0 / 300.0;
constexpr double kDefaultLevel = 0.6;

LONG Clamped(double v)
{
    // The value is limited as a double first, because casting one outside the range of LONG is
    // undefined. A NaN comes out of fmin as 1e9 and so stays castable.
    return PgClampCoordinate(static_cast<LONG>(std::fmax(-1e9, std::fmin(1e9, v))));
}

template <size_t N>
void Emit(const CPUprightFrame& frame, const FlaskPoint (&table)[N], std::vector<POINT>& points,
          std::vector<BYTE>& types)
{
    // With p0 at (0, 0), a width of 300 and a height of 900, the nominal height is 720. The top
    // point at 0.106 lands on 900 - trunc(823.68) = 77, and the bottom point at 0.561 on 900 -
    // trunc(316.08) = 584. At a height of 720 that second point would be at 404, so the extra 180
    // goes into the neck.
    const double w = frame.nWidth;
    const double h = frame.nHeight;
    const double u = w * kNominalPerWidth;
    const double xRight = frame.p0.x + w;
    const double yBottom = frame.p0.y + h;
    const size_t nFirst = points.size();
    for (const FlaskPoint& p : table) {
        const double y = p.bTop ? yBottom - std::trunc(h - p.b * u) : yBottom - std::trunc(u - p.b * u);
        points.push_back(POINT{Clamped(xRight - std::trunc(w - p.a * w)), Clamped(y)});
        types.push_back(p.byType);
    }
    // Only the points added by this call are turned; figures already in the vector would otherwise
    // be rotated again. The start is kept as an index because push_back may move the storage.
    if (frame.dAngle != 0.0)
        RotatePointsInt(frame.p0, points.data() + nFirst, frame.dAngle, points.data() + nFirst, static_cast<int>(N));
}

template <size_t N>
void Stroke(CDC* pDC, const CPUprightFrame& frame, const FlaskPoint (&table)[N], const LineAttr* pLine)
{
    std::vector<POINT> points;
    std::vector<BYTE> types;
    Emit(frame, table, points, types);
    StrokeOrTraceFigure(pDC, points, types, pLine);
}

} // namespace cp_container

void CCPContainerIF::ApplyDefaults(const ApparatusDefaults& defaults)
{
    ApplyVesselDefaults(defaults);
    // The surface starts 0.6 of the way down the box.
    m_dLevelRatio = cp_container::kDefaultLevel;
}

BOOL CCPContainerIF::EmitBody(const CPUprightFrame& frame, int nFigure, std::vector<POINT>& points,
                              std::vector<BYTE>& types) const
{
    if (nFigure != 0)
        return FALSE;
    cp_container::Emit(frame, cp_container::kOutline, points, types);
    return TRUE;
}

void CCPContainerIF::EmitOutline(const CPUprightFrame& frame, std::vector<POINT>& points, std::vector<BYTE>& types) const
{
    cp_container::Emit(frame, cp_container::kOutline, points, types);
}

// ---- Creation: the width is always 5/12 of the height.

int CCPContainerIF::OnCreateStart(int x, int y, UINT nFlags)
{
    CCPFramedIF::OnCreateStart(x, y, nFlags);
    (void)RebuildHitRegion(nullptr);
    return 1;
}

int CCPContainerIF::OnCreateDrag(int /*x*/, int y, UINT /*nFlags*/)
{
    CDC* pTracking = PgTrackingDC();
    // This trace must come before SetFrame, while the element still has its old corners. The
    // second one shows the new frame.
    DrawDragOutline(pTracking);
    POINT frame[4] = {GetFrame()[0], GetFrame()[1], GetFrame()[2], GetFrame()[3]};
    frame[2].y = y;
    frame[3].y = y;
    // The width follows from the height alone, and the pointer's x is ignored. Dragging 720 down
    // gives a width of 300, and dragging 720 up gives -300, so the flask then opens to the left.
    // The sum is made in long long and saturated, so it cannot wrap.
    frame[1].x = PgSaturate(frame[0].x + static_cast<long long>((static_cast<double>(y) - frame[0].y) * 300.0 / 720.0));
    frame[2].x = frame[1].x;
    SetFrame(frame);
    (void)RebuildHitRegion(nullptr);
    DrawDragOutline(pTracking);
    return 1;
}

// ---- The level: measured on the hit region's box, in device pixels.

BOOL CCPContainerIF::GetLevelRowPoint(POINT* pOut)
{
    if (HRGN(GetHitRegion()) == nullptr && !RebuildHitRegion(nullptr))
        return FALSE;
    RECT rcBox = {0, 0, 0, 0};
    (void)GetHitRegion().GetRgnBox(&rcBox);
    // With a box from 100 to 500 and a ratio of 0.6 the row is 340. The box is upright in device
    // pixels even when the flask is turned, so the ratio measures vertical height and not distance
    // along the neck.
    const double dLevel = std::isfinite(m_dLevelRatio) ? std::clamp(m_dLevelRatio, 0.0, 1.0) : cp_container::kDefaultLevel;
    *pOut = POINT{rcBox.left + (rcBox.right - rcBox.left) / 2,
                  rcBox.top + static_cast<LONG>((rcBox.bottom - rcBox.top) * dLevel)};
    return TRUE;
}

POINT CCPContainerIF::GetDeviceLevelPoint()
{
    POINT ptRow = {0, 0};
    if (!GetLevelRowPoint(&ptRow))
        return ptRow;
    POINT ptLeft;
    POINT ptRight;
    // In a turned flask the middle of the box need not be the middle of the glass, so the handle
    // is centred between the region's edges on that row. If the row has no extent, the box's
    // middle is used.
    if (!GetRegionRowExtent(ptRow, const_cast<CRgn*>(&GetHitRegion()), &ptLeft, &ptRight))
        return ptRow;
    POINT ptMiddle = ptRow;
    MidpointRounded(&ptMiddle, ptLeft, ptRight);
    return ptMiddle;
}

// The level handle is tested in document units with the square of every other handle.
int CCPContainerIF::HitTestClassHandles(POINT pt)
{
    POINT ptHandle = GetDeviceLevelPoint();
    // The handle is computed in device pixels and the click arrives in document units, so the
    // handle is converted before the two are compared.
    PgDeviceToDoc(&ptHandle, 1, GetBoardViewContext());
    if (!IsPointNearPoint(ptHandle, pt, 0, kHitPointTolerance))
        return kPgHitMiss;
    // ReshapeStep checks this code; without it the drag would reshape the frame.
    SetHitCode(kLevelHitCode);
    return kPgHitHandle;
}

void CCPContainerIF::ReshapeStep(PgDragRecord* pRecord)
{
    if (GetHitCode() != kLevelHitCode) {
        CCPFramedIF::ReshapeStep(pRecord);
        return;
    }
    if (HRGN(GetHitRegion()) == nullptr && !RebuildHitRegion(nullptr))
        return;
    // The pointer is taken to device pixels because the region's box is measured in them.
    POINT pt = pRecord->ptCurrent;
    PgDocToDevice(&pt, 1, GetBoardViewContext());
    RECT rcBox = {0, 0, 0, 0};
    (void)GetHitRegion().GetRgnBox(&rcBox);
    // A box of no height has no level to measure: the level stays.
    if (rcBox.bottom == rcBox.top)
        return;
    // The inverse of GetLevelRowPoint: in a box from 100 to 500 a pointer at 340 gives 0.6. A
    // pointer beyond the box is held at the nearer drag limit. The region needs no rebuild, since
    // the body does not depend on the level.
    const double dRatio = (static_cast<double>(pt.y) - rcBox.top) / (static_cast<double>(rcBox.bottom) - rcBox.top);
    m_dLevelRatio = std::clamp(dRatio, kLeastLevel, kMostLevel);
}

void CCPContainerIF::DrawShape(CDC* pDC, CUnitMapper* /*pMapper*/, int /*nFlags*/)
{
    using namespace cp_container;
    CDC* pPathDC = PathDC(pDC);
    // Without a region nothing is drawn, not even the outline.
    if (!RebuildHitRegion(pPathDC))
        return;
    FillRegionStyled(pDC, const_cast<CRgn*>(&GetHitRegion()), &m_backgroundFill, nullptr);
    const CPUprightFrame frame = GetUprightFrame();
    if ((GetApparatusFlags() & kCPFlagLiquid) != 0) {
        std::vector<POINT> points;
        std::vector<BYTE> types;
        Emit(frame, kOutline, points, types);
        CRgn* pBody = PartRegion(pPathDC, kBodyRegionSlot, points, types);
        POINT ptRow = {0, 0};
        // If the body region or the row is not to be had, only the liquid is left out. It is drawn
        // before the outline and the highlights so that they stay visible over it.
        if (pBody != nullptr && GetLevelRowPoint(&ptRow))
            DrawLiquid(pDC, pBody, ptRow);
    }
    Stroke(pDC, frame, kOutline, &m_outlineStyle);
    if ((GetApparatusFlags() & kCPFlagPolish) != 0) {
        Stroke(pDC, frame, kPolishNeck, &m_polishStyle);
        Stroke(pDC, frame, kPolishBulb, &m_polishStyle);
    }
    if ((GetApparatusFlags() & kCPFlagVesselStopper) != 0) {
        // The stopper comes last, so its fills cover the neck lines behind it. Each part uses its
        // own region slot, counted up from the first.
        for (int nPart = 0; nPart < 3; ++nPart) {
            std::vector<POINT> points;
            std::vector<BYTE> types;
            if (nPart == 0)
                Emit(frame, kCollar, points, types);
            else if (nPart == 1)
                Emit(frame, kHead, points, types);
            else
                Emit(frame, kPlug, points, types);
            FillAndStroke(pDC, kFirstPartRegionSlot + static_cast<size_t>(nPart), points, types, &m_plugFill,
                          &m_outlineStyle);
        }
    }
}

// The stopper shows whatever the flags, and so does the surface line.
void CCPContainerIF::DrawDragOutline(CDC* pDC)
{
    using namespace cp_container;
    if (pDC == nullptr)
        return;
    const CPUprightFrame frame = GetUprightFrame();
    Stroke(pDC, frame, kOutline, nullptr);
    Stroke(pDC, frame, kCollar, nullptr);
    Stroke(pDC, frame, kHead, nullptr);
    Stroke(pDC, frame, kPlug, nullptr);
    (void)RebuildHitRegion(pDC);
    // The region is rebuilt just before this because the row is read from its box, which has to
    // match the frame being dragged.
    POINT ptRow = {0, 0};
    if (GetLevelRowPoint(&ptRow))
        DrawSurfaceOnTracker(pDC, ptRow);
}
