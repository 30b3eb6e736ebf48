/*
 * Draws a tube with liquid in it and lets the user drag the level. The level is one ratio,
 * reckoned from the top of the upright frame, and the handle, the surface line and the liquid are
 * all placed from it. Dragging turns the pointer back into the upright frame to get a new ratio;
 * drawing turns the level point forward and cuts the body's hit region there. That region
 * therefore has to be rebuilt on the drawing DC before it is filled or measured. Derived tubes
 * supply the upright level point and a third line and fill.
 */
#include "chemistry/apparatus/CPLevelTubeIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/ApparatusDefaultsSite.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNAMIC(CCPLevelTubeIF, CCPFramedIF)

namespace cp_level_tube {

constexpr double kLeastLevel = 0.001;
constexpr double kMostLevel = 0.999;
constexpr int kLevelSquareHalf = 4;
constexpr UINT kIdsOutlinePage = 1324;
constexpr UINT kIdsPolishPage = 1325;
constexpr UINT kIdsBackgroundPage = 1327;
constexpr UINT kIdsLiquidPage = 1328;

} // namespace cp_level_tube

// Sets the five shared records and the level; the third line and fill are left to the derived
// tube. A ratio of 0.6 puts the surface three fifths of the way down, so the liquid takes the
// lower two fifths.
void CCPLevelTubeIF::ApplyLevelDefaults(const ApparatusDefaults& defaults)
{
    m_outlineStyle = defaults.outlineStyle;
    m_polishStyle = defaults.polishStyle;
    m_backgroundFill = defaults.backgroundFill;
    m_liquidFill = defaults.liquidFill;
    m_liquidBorder = defaults.liquidBorder;
    m_dLevelRatio = 0.6;
}

// The entries point at the tube's live records, not at copies, so they must not outlive the tube.
std::vector<CPStyleRecord> CCPLevelTubeIF::GetStyleRecords()
{
    using Kind = CPStyleRecord::Kind;
    return {{Kind::Line, &m_outlineStyle},  {Kind::Line, &m_polishStyle},  {Kind::Fill, &m_backgroundFill},
            {Kind::Fill, &m_liquidFill},    {Kind::Border, &m_liquidBorder}, {Kind::Line, GetThirdLine()},
            {Kind::Fill, GetThirdFill()}};
}

LONG CCPLevelTubeIF::TruncCoordinate(double v)
{
    // Written as a negated comparison so that NaN, which fails every comparison, lands here too.
    // Converting a double outside the range of LONG is undefined, hence both limits are handled
    // before the cast: -3.9 gives -3 and 3e9 gives 2147483647.
    if (!(v > -2147483648.0))
        return std::isnan(v) ? 0 : -2147483647 - 1;
    if (v >= 2147483647.0)
        return 2147483647;
    return static_cast<LONG>(v);
}

void CCPLevelTubeIF::TurnBack(const CPUprightFrame& frame, std::vector<POINT>& points, size_t nFirst)
{
    // Points before nFirst belong to figures already finished and stay as they are. The size test
    // also keeps the unsigned subtraction below from wrapping when nothing was appended.
    if (frame.dAngle != 0.0 && points.size() > nFirst)
        RotatePointsInt(frame.p0, points.data() + nFirst, frame.dAngle, points.data() + nFirst,
                        static_cast<int>(points.size() - nFirst));
}

void CCPLevelTubeIF::StrokeFigure(CDC* pDC, const std::function<void(std::vector<POINT>&, std::vector<BYTE>&)>& emit,
                                  const LineAttr* pStyle)
{
    std::vector<POINT> points;
    std::vector<BYTE> types;
    emit(points, types);
    DrawFigure(pDC, points, types, pStyle);
}

// ---- The level

POINT CCPLevelTubeIF::GetLevelPoint() const
{
    // A ratio that is infinite or NaN is treated as 0, so the handle still gets a finite place.
    return FramePointInDoc(0.5, std::isfinite(m_dLevelRatio) ? m_dLevelRatio : 0.0);
}

POINT CCPLevelTubeIF::GetDeviceLevelPoint() const
{
    const CPUprightFrame frame = GetUprightFrame();
    const POINT ptUpright = GetUprightLevelPoint(frame);
    POINT pt = ptUpright;
    if (frame.dAngle != 0.0)
        RotatePointInt(&pt, frame.p0, ptUpright, frame.dAngle);
    return pt;
}

// Works in document units. The hit code set here is what ReshapeStep later checks to tell a level
// drag from a drag of the frame.
int CCPLevelTubeIF::HitTestClassHandles(POINT pt)
{
    if (!IsPointNearPoint(GetLevelPoint(), pt, 0, kHitPointTolerance))
        return kPgHitMiss;
    SetHitCode(kLevelHandle);
    return kPgHitHandle;
}

// The pointer turned upright about P0 sets the level; the frame stays.
void CCPLevelTubeIF::ReshapeStep(PgDragRecord* pRecord)
{
    using namespace cp_level_tube;
    if (GetHitCode() != kLevelHandle) {
        CCPFramedIF::ReshapeStep(pRecord);
        return;
    }
    const POINT* f = GetFrame();
    // GetRotation counts hundredths of a degree, so 18000 is half a turn, or pi radians.
    const double dAngle = NormalizeAngle100(GetRotation()) * kGeoPi / 18000.0;
    POINT upright[4];
    RotatePointsInt(f[0], f, -dAngle, upright, 4);
    POINT ptPointer = pRecord->ptCurrent;
    RotatePointInt(&ptPointer, f[0], pRecord->ptCurrent, -dAngle);
    const double dHeight = static_cast<double>(upright[2].y) - upright[1].y;
    // A frame of no height has no level to measure, and the division below would fail.
    if (dHeight == 0.0)
        return;
    // With the top at 100, the bottom at 300 and the pointer at 150, the ratio is 1 - 150 / 200 =
    // 0.25. A pointer at 350 gives 1.25 and is held at 0.999, so a drag cannot quite empty or fill
    // the tube.
    m_dLevelRatio = std::clamp(1.0 - (upright[2].y - ptPointer.y) / dHeight, kLeastLevel, kMostLevel);
}

// ---- Drawing

void CCPLevelTubeIF::FillBody(CDC* pDC)
{
    if (RebuildHitRegion(pDC))
        FillRegionStyled(pDC, const_cast<CRgn*>(&GetHitRegion()), &m_backgroundFill, nullptr);
}

BOOL CCPLevelTubeIF::GetSurfaceLine(CDC* pDC, POINT* pLeft, POINT* pRight)
{
    // The row is measured on the region itself, so without a region there is no surface.
    if (!RebuildHitRegion(pDC))
        return FALSE;
    return GetRegionRowExtent(GetDeviceLevelPoint(), const_cast<CRgn*>(&GetHitRegion()), pLeft, pRight);
}

// The liquid is the body cut by a level line across the element's bounding rectangle, so its
// surface stays level on the page at any turn.
void CCPLevelTubeIF::DrawLiquid(CDC* pDC)
{
    if (!RebuildHitRegion(pDC))
        return;
    RECT rc = BoundRect();
    // The bounds are in document units while the level point and the region are in device pixels,
    // so they are converted before the two are combined.
    PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
    const LONG nLevel = GetDeviceLevelPoint().y;
    const std::vector<POINT> below = {{rc.left, nLevel}, {rc.right, nLevel}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
    const std::vector<BYTE> types = {kCPMoveTo, kCPLineTo, kCPLineTo, kCPLineTo};
    CRgn liquid;
    if (!FigureToRegion(pDC, below, types, &liquid))
        return;
    (void)liquid.CombineRgn(&liquid, &GetHitRegion(), RGN_AND);
    FillRegionStyled(pDC, &liquid, &m_liquidFill, &m_liquidBorder);
    // The surface line takes its colour from the fill, so a liquid without a fill gets none.
    if (m_liquidFill.nType == kFillNone)
        return;
    POINT ptLeft;
    POINT ptRight;
    if (!GetSurfaceLine(pDC, &ptLeft, &ptRight))
        return;
    LineAttr surface;
    surface.crColor = m_liquidFill.crColor;
    DrawLineStyled(pDC, ptLeft, ptRight, &surface, FALSE);
}

// The outline, then the hit region rebuilt on the same DC and the surface across its row.
void CCPLevelTubeIF::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    CCPFramedIF::DrawDragOutline(pDC);
    POINT ptLeft;
    POINT ptRight;
    if (!GetSurfaceLine(pDC, &ptLeft, &ptRight))
        return;
    pDC->MoveTo(ptLeft);
    pDC->LineTo(ptRight);
}

void CCPLevelTubeIF::DrawControlPoints(CDC* pDC)
{
    using cp_level_tube::kLevelSquareHalf;
    CCPFramedIF::DrawControlPoints(pDC);
    const POINT pt = GetDeviceLevelPoint();
    // GDI leaves out the right and bottom edges, so a level point at x = 100 gives a square
    // covering pixels 96 to 103.
    pDC->Rectangle(pt.x - kLevelSquareHalf, pt.y - kLevelSquareHalf, pt.x + kLevelSquareHalf, pt.y + kLevelSquareHalf);
}

// Three line pages and three fill pages; the check page for the two flag bits is not offered,
// so OK leaves the flags as they were.
void CCPLevelTubeIF::AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int /*flagCopies*/[kCPFlagCopies])
{
    using namespace cp_level_tube;
    AddLinePage(sheet, pages, &m_outlineStyle, kIdsOutlinePage);
    AddLinePage(sheet, pages, &m_polishStyle, kIdsPolishPage);
    AddLinePage(sheet, pages, GetThirdLine(), GetThirdLineCaption());
    AddFillPage(sheet, pages, &m_backgroundFill, nullptr, kIdsBackgroundPage);
    AddFillPage(sheet, pages, &m_liquidFill, &m_liquidBorder, kIdsLiquidPage);
    AddFillPage(sheet, pages, GetThirdFill(), nullptr, GetThirdFillCaption());
}
