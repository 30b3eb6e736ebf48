// The coordinate system on screen: axes, grid lines, ticks and labels, its hit test, the drag
// that creates it and its property sheet. Everything here works in device pixels.

#include "Pg/board/PgcCoord.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

// FIXME: the board reaches the coordinate system's property sheet of the curves; needs a sheet factory the board declares and the curves register.
#include "Pg/curves/AgCoordinateAttiDlg.h"
// FIXME: the board reaches the axis text sheet of the curves; needs a sheet factory the board declares and the curves register.
#include "Pg/curves/AxisTextPropertyDlg.h"
#include "Pg/PgView.h"
#include "framework/UnitMapper.h"
#include "graphics/ArrowHeadOutline.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/LineStylePage.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/RectHandles.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/Dialog.h"

namespace pg_coord_draw {

constexpr double kPi = 3.14159265358979323846;
// Angles are in hundredths of a degree throughout, so a quarter turn is 9000.
constexpr int kFullTurn = 36000;
constexpr int kEndMargin = 10;             // pixels before the negative ends
constexpr int kLabelGap = 100;             // 1/100 mm
constexpr int kUnrotatedBelow = 100;       // below one degree the grid stops at whole units
constexpr int kHandleHalfPixels = 4;
constexpr int kTrackingHalfPixels = 2;
// Compared with distances in document coordinates, since HitTestHandles passes the point
// unconverted to the axis test; the two half sizes above are pixels.
constexpr int kAxisHitTolerance = 34;
// In document units, like m_rcCoord; EndDrawing applies it to the longer side only.
constexpr int kMinCreateSide = 200;
constexpr UINT kIdsCoordSheet = 1296;
constexpr UINT kIdsLabelPage = 1448;
constexpr UINT kLinePageTemplate = 179;
// Entry i is the caption of property page i, and the table below names the style that page edits;
// the two must stay in step.
constexpr UINT kLinePageCaptions[kCoordStyleCount] = {33994, 33995, 33996, 33997, 34000, 34001, 33998, 33999};
constexpr int kLinePageOfStyle[kCoordStyleCount] = {0, 1, 2, 3, 4, 5, 6, 7};

// 9000 gives pi / 2.
double Radians(int nAngle)
{
    return nAngle * kPi / 18000.0;
}

// The % operator keeps the sign of its left operand, so a negative remainder needs one more turn:
// -9000 stays -9000 and becomes 27000, while 45000 becomes 9000.
int NonNegativeAngle(int nAngle)
{
    nAngle %= kFullTurn;
    return nAngle < 0 ? nAngle + kFullTurn : nAngle;
}

double Distance(POINT a, POINT b)
{
    return std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
}

int Trunc(double d)
{
    return static_cast<int>(std::trunc(d));
}

// The positions along one axis: major positions from the origin both ways (the origin first),
// then the minor positions around each major one, all within [low, high].
struct AxisPositions {
    // Runs parallel to arrMajorIndex: CollectPositions pushes to both together, and DrawAxes reads
    // them with one subscript.
    std::vector<double> arrMajor;
    std::vector<int> arrMajorIndex;   // signed unit count of each major position
    std::vector<double> arrMinor;
};

// More ticks than this along one axis are finer than any view shows apart.
constexpr double kMostTicks = 20000;

// Walks from the origin towards dHigh, then from the origin towards dLow. With origin 100, unit 20
// and range 35 to 150 it yields 100, 120, 140 and then 80, 60, 40. The result is empty when the
// unit, span or origin is unusable, so callers simply draw no ticks or grid lines.
AxisPositions CollectPositions(double dOrigin, double dUnit, int nSubdivisions, double dLow, double dHigh,
                               BOOL bPositiveDown)
{
    AxisPositions positions;
    // Ticks are laid out only over the axis that is drawn, and only while they stay apart: a
    // damaged unit or origin never makes more ticks than the axis has pixels.
    const double dSpan = dHigh - dLow;
    // The negated comparisons also reject NaN, for which dUnit <= 0 or dSpan < 0 would be false
    // and let it through.
    if (!(dUnit > 0) || !(dSpan >= 0) || !std::isfinite(dOrigin) || dSpan / dUnit > kMostTicks)
        return positions;
    // TRUE makes the indices fall as the coordinate grows. Device y grows downwards, so positions
    // above the origin get positive numbers and those below it negative ones.
    const int nSign = bPositiveDown ? -1 : 1;
    const double dFirstUp = std::max(0.0, std::ceil((dLow - dOrigin) / dUnit));
    for (int k = static_cast<int>(std::min(dFirstUp, double(kMostTicks) * 4)); dOrigin + k * dUnit <= dHigh; ++k) {
        positions.arrMajor.push_back(dOrigin + k * dUnit);
        positions.arrMajorIndex.push_back(nSign * k);
    }
    // Starting at 1 rather than 0 keeps the origin from being collected a second time.
    const double dFirstDown = std::max(1.0, std::ceil((dOrigin - dHigh) / dUnit));
    for (int k = static_cast<int>(std::min(dFirstDown, double(kMostTicks) * 4)); dOrigin - k * dUnit >= dLow; ++k) {
        positions.arrMajor.push_back(dOrigin - k * dUnit);
        positions.arrMajorIndex.push_back(-nSign * k);
    }
    // n subdivisions cut a unit into n + 1 parts: with a unit of 20 and 4 subdivisions the minor
    // step is 4.
    const double dMinor = dUnit / (nSubdivisions + 1.0);
    // Minor positions have their own density limit. When they would be too close, the major ones
    // already collected are still returned.
    if (dMinor <= 0 || nSubdivisions <= 0 || dSpan / dMinor > kMostTicks)
        return positions;
    for (double a : positions.arrMajor) {
        for (int i = 1; i <= nSubdivisions; ++i) {
            // Going both ways from each major position also fills the partial units beyond the
            // outermost ones. Between two neighbouring majors the same minor positions are reached
            // from either side and so are listed twice.
            for (double p : {a + i * dMinor, a - i * dMinor}) {
                if (p >= dLow && p <= dHigh)
                    positions.arrMinor.push_back(p);
            }
        }
    }
    return positions;
}

} // namespace pg_coord_draw

void CPgcCoord::Draw(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    CPgDrawMapperScope mapper(pMapper);
    // Runs inside the mapper scope and before DrawAxes, which takes the origin, unit and tick
    // sizes in pixels from members and does not work them out itself.
    UpdateMapping();
    if (IsShown())
        DrawAxes(pDC);
}

void CPgcCoord::DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // DrawAxes reads its styles straight from m_settings, so the adjustment for output has to be
    // made there. The whole structure is kept and put back afterwards, so that the adjusted colors
    // and arrows never reach the saved record.
    const PgCoordSettings saved = m_settings;
    for (LineAttr& style : m_settings.arrStyles)
        LineAttr::AdjustForMaskRender(style);
    QLArrow::AdjustForMaskRender(m_settings.xArrow);
    QLArrow::AdjustForMaskRender(m_settings.yArrow);
    Draw(pDC, pMapper, nFlags);
    m_settings = saved;
}

// Places the text as if the axes were not rotated, then turns its corner about the tick. The
// caller must already have selected the label font, because the extent is measured with it, and
// set left and top alignment, because pt is the text's top left corner.
void CPgcCoord::DrawAxisLabel(CDC* pDC, POINT ptTick, double dValue, BOOL bXAxis)
{
    using namespace pg_coord_draw;
    CString strFormat;
    // The high four bits of byLabelFormat hold the number of decimals: 0x20 builds the format
    // %.2f, and 1.5 is then shown as 1.50.
    strFormat.Format(u"%%.%df", m_settings.byLabelFormat >> 4);
    CString strText;
    strText.Format(static_cast<const WCHAR*>(strFormat), dValue);
    const CSize extent = pDC->GetTextExtent(strText);
    const int nGap = PgDocLengthToDevice(HundredthsMmToDocUnits(kLabelGap), kAxisX);
    POINT pt;
    if (bXAxis) {
        const BOOL bAbove = (m_settings.byLabelFormat & 0x4) != 0;
        // The x ticks point upwards, so a label above must clear the tick, while one below needs
        // only the gap. For a tick at (200, 300), text of 20 by 12, a gap of 4 and ticks of 6
        // pixels, the corner is (190, 304) below or (190, 282) above.
        pt = POINT{ptTick.x - extent.cx / 2, bAbove ? ptTick.y - extent.cy - m_nTickPixels : ptTick.y + nGap};
    } else {
        const BOOL bRight = (m_settings.byLabelFormat & 0x8) != 0;
        // The y ticks point to the right, so only a label on that side adds the tick length to the
        // gap.
        pt = POINT{bRight ? ptTick.x + nGap + m_nTickPixels : ptTick.x - nGap - extent.cx, ptTick.y - extent.cy / 2};
    }
    // This moves only the corner; the letters themselves are turned by the escapement of the font
    // DrawAxes selected.
    RotatePointAbout(Radians(m_nRotationAngle), ptTick.x, ptTick.y, &pt);
    pDC->TextOut(pt.x, pt.y, strText);
}

// Lays out all positions along unrotated axes through the device origin and turns each point at
// the last moment. The order gives the stacking: grid lines first, then ticks and labels, and the
// axes with their arrow heads over everything.
void CPgcCoord::DrawAxes(CDC* pDC)
{
    using namespace pg_coord_draw;
    const double xu = m_nXUnitPixels;
    const double yu = m_nYUnitPixels;
    const int t = m_nTickPixels;
    const int ax = PgDocLengthToDevice(HundredthsMmToDocUnits(m_settings.xArrow.nLength), kAxisX);
    const int ay = PgDocLengthToDevice(HundredthsMmToDocUnits(m_settings.yArrow.nLength), kAxisY);
    const double theta = Radians(m_nRotationAngle);
    const POINT O = m_ptDeviceOrigin;
    const RECT R = GetDeviceRect();
    // Takes a point laid out on the unrotated axes and turns it about the origin, rounding to
    // whole pixels before the turn.
    auto rotate = [&](double x, double y) {
        POINT out;
        RotatePointInt(&out, O, POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))}, theta);
        return out;
    };

    // The axes, clipped in document units and converted.
    POINT ends[4];
    // The ends come in pairs: 0 to 1 is the x axis and 2 to 3 the y axis, with the arrow tip
    // second in each pair.
    ComputeAxisEnds(GetOriginPos(), m_rcCoord, m_nRotationAngle, &ends[0], &ends[1], &ends[2], &ends[3]);
    PgDocToDevice(ends, 4, m_nPageIndex);
    // An axis whose two ends coincide has no length and is treated like a hidden one, which also
    // drops its ticks, its labels and the grid lines that start from it.
    const BOOL bX = m_settings.byXAxisShown != 0 && (ends[0].x != ends[1].x || ends[0].y != ends[1].y);
    const BOOL bY = m_settings.byYAxisShown != 0 && (ends[2].x != ends[3].x || ends[2].y != ends[3].y);

    // The clipped ends lie on the rotated axes. Their distance from the origin gives the matching
    // coordinate on the unrotated axis: a tip 250 pixels from an origin at x 400 counts as x 650,
    // whatever the angle.
    const double xr = O.x + Distance(O, ends[1]);
    const double xl = O.x - Distance(O, ends[0]);
    const double yt = O.y - Distance(O, ends[3]);
    const double yb = O.y + Distance(O, ends[2]);
    // The last whole unit that still fits before the arrow head. With the origin at 400, the tip
    // at 650, a head of 10 and a unit of 50, 240 / 50 truncates to 4 and the grid ends at 600. The
    // other three sides work alike, with kEndMargin in place of the head at the negative ends.
    const double rx = O.x + std::abs(Trunc((xr - ax - O.x) / xu)) * xu;
    const double lx = O.x - std::abs(Trunc((xl - O.x + kEndMargin) / xu)) * xu;
    const double by = O.y + std::abs(Trunc((Distance(O, ends[2]) - kEndMargin) / yu)) * yu;
    const double tY = O.y - std::abs(Trunc((ay + yt - O.y) / yu)) * yu;
    // On nearly upright axes the grid lines end exactly on the outermost grid line across them. On
    // rotated axes a box of whole units would not line up with the grid, so the lines run to the
    // full rectangle.
    const RECT rcGrid = m_nRotationAngle < kUnrotatedBelow
                            ? RECT{static_cast<LONG>(lx), static_cast<LONG>(tY), static_cast<LONG>(rx), static_cast<LONG>(by)}
                            : R;

    const AxisPositions xs = CollectPositions(O.x, xu, m_settings.nXSubdivisions, xl + kEndMargin, xr - ax, FALSE);
    // Device y grows downwards, so the low end of the range is the arrow tip at the top and the
    // high end is the negative end.
    const AxisPositions ys = CollectPositions(O.y, yu, m_settings.nYSubdivisions, yt + ay, yb - kEndMargin, TRUE);

    // Reuses the axis clipping with a quarter turn added. The turned x axis through pt is
    // perpendicular to the real x axis, so a to b is a vertical grid line, and c to d in the same
    // way a horizontal one.
    auto gridLine = [&](POINT pt, BOOL bPerpendicularToX, int nStyle) {
        POINT a, b, c, d;
        ComputeAxisEnds(pt, rcGrid, m_nRotationAngle + 9000, &a, &b, &c, &d);
        if (bPerpendicularToX)
            DrawLineWithStyle(pDC, a, b, &m_settings.arrStyles[nStyle]);
        else
            DrawLineWithStyle(pDC, c, d, &m_settings.arrStyles[nStyle]);
    };
    if (bX) {
        // Value 1 draws major lines only and 2 draws both kinds. Minor lines go first so that the
        // major ones cover them where they meet.
        if (m_settings.byVerticalGrid == 2) {
            for (double p : xs.arrMinor)
                gridLine(rotate(p, O.y), TRUE, kCoordStyleMinorVertical);
        }
        if (m_settings.byVerticalGrid == 1 || m_settings.byVerticalGrid == 2) {
            for (double p : xs.arrMajor)
                gridLine(rotate(p, O.y), TRUE, kCoordStyleMajorVertical);
        }
    }
    if (bY) {
        if (m_settings.byHorizontalGrid == 2) {
            for (double p : ys.arrMinor)
                gridLine(rotate(O.x, p), FALSE, kCoordStyleMinorHorizontal);
        }
        if (m_settings.byHorizontalGrid == 1 || m_settings.byHorizontalGrid == 2) {
            for (double p : ys.arrMajor)
                gridLine(rotate(O.x, p), FALSE, kCoordStyleMajorHorizontal);
        }
    }

    // Ticks and labels.
    CFont font;
    LOGFONTW lf{};
    // The size is scaled by 10 * 1024 / 720 to document units, then to pixels: a size of 12 gives
    // 171 units. The negative sign makes GDI match the character height and not the cell height.
    lf.lfHeight = -PgDocLengthToDevice(MulDiv(GetLabelFontSize() * 10, 1024, 720), kAxisY);
    // GDI counts escapement in tenths of a degree counterclockwise, while the axes turn clockwise
    // on screen. A rotation of 3000 therefore becomes 33000 and then 3300.
    lf.lfEscapement = NonNegativeAngle(-m_nRotationAngle) / 10;
    lf.lfOrientation = lf.lfEscapement;
    lf.lfCharSet = 0;
    // The count of 16 is 15 characters plus the terminator.
    std::char_traits<WCHAR>::copy(lf.lfFaceName, u"Times New Roman", 16);
    font.CreateFontIndirect(&lf);
    CFont* pOldFont = pDC->SelectObject(&font);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const UINT nOldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
    const COLORREF crOldText = pDC->GetTextColor();
    if (bX) {
        if (m_settings.byXMinorTicks != 0 && xu / (m_settings.nXSubdivisions + 1) > 0) {
            // Minor ticks have half the length of major ones, in whole pixels: 7 gives 3.
            for (double p : xs.arrMinor)
                DrawLineWithStyle(pDC, rotate(p, O.y), rotate(p, O.y - t / 2), &m_settings.arrStyles[kCoordStyleXTicks]);
        }
        if (m_settings.byXMajorTicks != 0) {
            pDC->SetTextColor(m_settings.arrStyles[kCoordStyleXAxis].crColor);
            // Without the flag the labels count units as 1, 2, 3. With it they are multiplied by
            // the scale, so the third unit at a scale of 0.5 reads 1.5.
            const double dStep = (m_settings.byXLabelFlags & 0x8) != 0 ? m_settings.dXScale : 1.0;
            for (size_t i = 0; i < xs.arrMajor.size(); ++i) {
                const double p = xs.arrMajor[i];
                DrawLineWithStyle(pDC, rotate(p, O.y), rotate(p, O.y - t), &m_settings.arrStyles[kCoordStyleXTicks]);
                // The origin keeps its tick but gets no number, as both axes would write one at
                // the same spot. Labels are drawn only inside this branch, so turning off the
                // major ticks removes them too.
                if (xs.arrMajorIndex[i] != 0 && (m_settings.byXLabelFlags & 0x1) == 0)
                    DrawAxisLabel(pDC, rotate(p, O.y), xs.arrMajorIndex[i] * dStep, TRUE);
            }
        }
    }
    if (bY) {
        if (m_settings.byYMinorTicks != 0 && yu / (m_settings.nYSubdivisions + 1) > 0) {
            for (double p : ys.arrMinor)
                DrawLineWithStyle(pDC, rotate(O.x, p), rotate(O.x + t / 2, p), &m_settings.arrStyles[kCoordStyleYTicks]);
        }
        if (m_settings.byYMajorTicks != 0) {
            pDC->SetTextColor(m_settings.arrStyles[kCoordStyleYAxis].crColor);
            const double dStep = (m_settings.byYLabelFlags & 0x8) != 0 ? m_settings.dYScale : 1.0;
            for (size_t i = 0; i < ys.arrMajor.size(); ++i) {
                const double p = ys.arrMajor[i];
                DrawLineWithStyle(pDC, rotate(O.x, p), rotate(O.x + t, p), &m_settings.arrStyles[kCoordStyleYTicks]);
                if (ys.arrMajorIndex[i] != 0 && (m_settings.byYLabelFlags & 0x1) == 0)
                    DrawAxisLabel(pDC, rotate(O.x, p), ys.arrMajorIndex[i] * dStep, FALSE);
            }
        }
    }
    // The device context gets its former state back before the axes are drawn. The old font must
    // be selected again before the local font object is destroyed at the end of the function.
    pDC->SetTextColor(crOldText);
    pDC->SetTextAlign(nOldAlign);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);

    // The axes last, on top, each with its arrow head.
    auto axis = [&](POINT from, POINT tip, QLArrow arrow, int nAngle, const LineAttr& style) {
        arrow.nRotation = nAngle;
        arrow.ptTip = tip;
        arrow.fill.crColor = style.crColor;
        arrow.outline.crColor = style.crColor;
        POINT lineEnd = tip;
        // Called without a device context, this only reports through lineEnd where the shaft has
        // to stop for the head. The head itself is drawn after the line.
        DrawArrowHeadScaled(nullptr, arrow, &lineEnd, FALSE);
        DrawLineWithStyle(pDC, from, lineEnd, &style);
        DrawArrowHeadScaled(pDC, arrow, nullptr, FALSE);
    };
    if (bX)
        axis(ends[0], ends[1], m_settings.xArrow, m_nRotationAngle, m_settings.arrStyles[kCoordStyleXAxis]);
    // The y axis points a quarter turn counterclockwise from the x axis: at rotation 0 its arrow
    // gets 27000.
    if (bY)
        axis(ends[2], ends[3], m_settings.yArrow, NonNegativeAngle(m_nRotationAngle - 9000),
             m_settings.arrStyles[kCoordStyleYAxis]);
}

// Tests from the most specific target to the least: the object's frame, then the handle squares
// and the origin, then the axis lines. Returning kCoordHit goes with an m_nHitIndex that says
// which part was hit; on a miss, or when the frame answers, the index stays -1.
int CPgcCoord::HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused)
{
    using namespace pg_coord_draw;
    UpdateMapping();
    m_nHitIndex = -1;
    const int nFrameHit = CDrawableObj::HitTestHandles(pPoint, nFlags, lUnused);
    // A disabled frame handle does not end the search, so the coordinate system's own parts can
    // still be hit.
    if (nFrameHit != 0 && nFrameHit != kHitHandleDisabled)
        return nFrameHit;
    if (!IsShown())
        return 0;
    POINT ptDevice = *pPoint;
    PgDocToDevice(&ptDevice, 1, m_nPageIndex);
    RECT arrSquares[9];
    GetRectHandleRects(GetDeviceRect(), arrSquares, kHandleHalfPixels, 0);
    // The origin has its own slot in the array, so the loop index can serve directly as the hit
    // index.
    arrSquares[kCoordHitOrigin] = RECT{m_ptDeviceOrigin.x - kHandleHalfPixels, m_ptDeviceOrigin.y - kHandleHalfPixels,
                                       m_ptDeviceOrigin.x + kHandleHalfPixels, m_ptDeviceOrigin.y + kHandleHalfPixels};
    for (int i = 0; i < 9; ++i) {
        // PtInRect leaves out the right and bottom edges, so a square reaches from 4 pixels before
        // its center to 3 after it.
        if (::PtInRect(&arrSquares[i], ptDevice)) {
            m_nHitIndex = i;
            return kCoordHit;
        }
    }
    POINT ends[4];
    // This part stays in document coordinates: the ends are not converted, the original *pPoint is
    // used instead of ptDevice, and the line widths are brought to the same units.
    ComputeAxisEnds(GetOriginPos(), m_rcCoord, m_nRotationAngle, &ends[0], &ends[1], &ends[2], &ends[3]);
    const int nWidthX = HundredthsMmToDocUnits(static_cast<int>(m_settings.arrStyles[kCoordStyleXAxis].nWidth));
    const int nWidthY = HundredthsMmToDocUnits(static_cast<int>(m_settings.arrStyles[kCoordStyleYAxis].nWidth));
    if (IsPointNearSegment(ends[0], ends[1], *pPoint, nWidthX, kAxisHitTolerance) ||
        IsPointNearSegment(ends[2], ends[3], *pPoint, nWidthY, kAxisHitTolerance)) {
        m_nHitIndex = kCoordHitAxis;
        return kCoordHit;
    }
    return 0;
}

// Starts with an empty rectangle at the anchor and puts out its first outline, which the next
// TrackDrawing call goes over again.
int CPgcCoord::BeginDrawing(WPARAM /*wParam*/, LPARAM x, LPARAM y)
{
    m_ptAnchor = POINT{static_cast<LONG>(x), static_cast<LONG>(y)};
    SetBounds(m_ptAnchor.x, m_ptAnchor.y, m_ptAnchor.x, m_ptAnchor.y);
    SetRect(RECT{m_ptAnchor.x, m_ptAnchor.y, m_ptAnchor.x, m_ptAnchor.y});
    ResetTracking();
    return 1;
}

int CPgcCoord::TrackDrawing(WPARAM /*wParam*/, LPARAM x, LPARAM y)
{
    // Goes over the old outline while m_rcCoord still holds it; the call at the end draws the new
    // one. The pair relies on a tracking context where drawing an outline twice removes it, so the
    // calls must stay on either side of SetRect.
    ResetTracking();
    RECT rc = {m_ptAnchor.x, m_ptAnchor.y, static_cast<LONG>(x), static_cast<LONG>(y)};
    SetRect(rc);
    // Read back so that the bounds follow the rectangle as SetRect stored it, not the raw drag
    // corners.
    rc = m_rcCoord;
    SetBounds(rc.left, rc.top, rc.right, rc.bottom);
    ResetTracking();
    return 1;
}

int CPgcCoord::EndDrawing(WPARAM wParam, LPARAM /*x*/, LPARAM /*y*/)
{
    using namespace pg_coord_draw;
    const int nLarger = std::max(m_rcCoord.right - m_rcCoord.left, m_rcCoord.bottom - m_rcCoord.top);
    // A click or a short drag gets a usable size: a drag of 150 by 40 becomes 200 by 200, to the
    // right of and below the anchor whichever way it went. One long side is enough to keep the
    // drag, so 250 by 10 stays.
    if (nLarger < kMinCreateSide)
        TrackDrawing(wParam, m_ptAnchor.x + kMinCreateSide, m_ptAnchor.y + kMinCreateSide);
    UpdateMapping();
    return 1;
}

// Puts the frame and both axes on the tracking context. It changes no state, so the same rectangle
// and rotation give the same outline again, which TrackDrawing depends on.
void CPgcCoord::ResetTracking()
{
    CDC* pDC = PgTrackingDC();
    if (!IsShown() || pDC == nullptr)
        return;
    RECT rc = GetDeviceRect();
    pDC->Rectangle(&rc);
    POINT ends[4];
    ComputeAxisEnds(GetOriginPos(), m_rcCoord, m_nRotationAngle, &ends[0], &ends[1], &ends[2], &ends[3]);
    PgDocToDevice(ends, 4, m_nPageIndex);
    for (int i = 0; i < 4; i += 2) {
        pDC->MoveTo(ends[i].x, ends[i].y);
        pDC->LineTo(ends[i + 1].x, ends[i + 1].y);
    }
}

BOOL CPgcCoord::OnRButtonDown(WPARAM /*wParam*/, LPARAM /*x*/, LPARAM /*y*/)
{
    return EditProperties();
}

// The line pages hold pointers into m_settings and the label page works on copies, so the two need
// opposite handling: Cancel must undo the first, and OK must store the second. Returns TRUE only
// after OK.
BOOL CPgcCoord::EditProperties()
{
    using namespace pg_coord_draw;
    CAttribSheetDlg sheet;
    sheet.m_strTitle.LoadString(kIdsCoordSheet);
    CAgCoordinateAttiDlg coordPage(this);
    sheet.AddPage(&coordPage, kAttribPageOther, IDD_AG_COORDINATE_PAGE, kIdsCoordSheet, 0, 0u);
    CLineStylePage pages[kCoordStyleCount];
    for (int i = 0; i < kCoordStyleCount; ++i) {
        // Only the first two pages also get an arrow to edit, the x arrow and then the y arrow.
        pages[i].Attach(&m_settings.arrStyles[kLinePageOfStyle[i]], nullptr,
                        i == 0 ? &m_settings.xArrow : (i == 1 ? &m_settings.yArrow : nullptr));
        sheet.AddPage(&pages[i], kAttribPageLine, kLinePageTemplate, kLinePageCaptions[i], 0, 0u);
    }
    CAxisTextPropertyDlg labelPage;
    labelPage.LoadFromBytes(m_settings.byXLabelFlags, m_settings.byYLabelFlags, m_settings.byLabelFormat);
    sheet.AddPage(&labelPage, kAttribPageOther, IDD_AXIS_TEXT_PAGE, kIdsLabelPage, 0, 0u);
    if (sheet.DoModal() != IDOK) {
        // The line pages may already have changed their targets while the sheet was open, so each
        // one puts its own back.
        for (CLineStylePage& page : pages)
            page.RestoreTargets();
        return FALSE;
    }
    labelPage.StoreIntoBytes(&m_settings.byXLabelFlags, &m_settings.byYLabelFlags, &m_settings.byLabelFormat);
    // The settings that the pixel values depend on may have changed, so they are worked out again
    // before the next drawing or hit test.
    UpdateMapping();
    return TRUE;
}
