// The vertical form on the page: its bounds, the cells with their frames and characters, the
// rules of each operation, the selection outline and the hit tests. Geometry is worked out in
// document units (in 64 bits, since stored cells may lie anywhere) and converted to device
// units just before drawing.

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "formula/GPMathTableIF.h"
#include "framework/DrawableObjView.h"
#include "framework/UnitMapper.h"
#include "mathkit/RectHandles.h"
#include "mathkit/SelectionHandles.h"
#include "mathkit/StyledDC.h"
#include "mathkit/ViewHitTest.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

namespace math_table_draw {

// GetHandlePoints fills exactly this many points, and DrawTrackingOutline sizes its array by it.
constexpr int kHandlePoints = 8;
// The grid of all cell positions is drawn for at most this many cells.
constexpr long long kMostGridCells = 1 << 16;

// Limits to half the int range, so that the sum or difference of two clamped values still fits an
// int.
int ClampToInt(long long v)
{
    return static_cast<int>(std::clamp<long long>(v, INT_MIN / 2, INT_MAX / 2));
}

// The four corners and the four edge midpoints.
void GetHandlePoints(const RECT& rc, POINT pOut[kHandlePoints])
{
    // The two edges are added in 64 bits, since their sum can exceed an int.
    const int xMid = ClampToInt((static_cast<long long>(rc.left) + rc.right) / 2);
    const int yMid = ClampToInt((static_cast<long long>(rc.top) + rc.bottom) / 2);
    const POINT pts[kHandlePoints] = {{rc.left, rc.top},    {xMid, rc.top},       {rc.right, rc.top}, {rc.right, yMid},
                                      {rc.right, rc.bottom}, {xMid, rc.bottom}, {rc.left, rc.bottom}, {rc.left, yMid}};
    std::copy(std::begin(pts), std::end(pts), pOut);
}

// GDI's flags name the side of the text that sits on the reference point, here the cell centre, so
// TA_RIGHT puts the character left of the centre and TA_TOP puts it below. Codes 7 to 9 use the
// top and the others the bottom; a code outside 1 to 9 ends up as bottom and centre.
UINT TextAlignFor(int nCode)
{
    UINT nAlign = TA_BOTTOM;
    if (nCode == 7 || nCode == 8 || nCode == 9)
        nAlign = TA_TOP;
    if (nCode == 1 || nCode == 4 || nCode == 7)
        return nAlign | TA_RIGHT;
    if (nCode == 3 || nCode == 6 || nCode == 9)
        return nAlign | TA_LEFT;
    return nAlign | TA_CENTER;
}

// TextAlignFor gives these codes TA_BOTTOM, which leaves the text standing on the centre; DrawCell
// then lowers it by half its height.
bool CentresVertically(int nCode)
{
    return nCode == 4 || nCode == 5 || nCode == 6;
}

} // namespace math_table_draw

namespace {

// Document units to device units: the mapper the page drawing hands in, else the active
// view's conversions for the object's page.
struct DeviceConverter {
    CUnitMapper* pMapper;
    // Read only when pMapper is null.
    int nPage;

    void Points(POINT* pts, int n) const
    {
        if (pMapper != nullptr)
            pMapper->LogicalToDevicePoints(pts, n);
        else
            GetObjectViewLink()->PageToDevicePoints(pts, n, nPage);
    }
    // Works on its own copy, so the caller's point stays in document units, whereas Points
    // converts in place.
    POINT Point(POINT pt) const
    {
        Points(&pt, 1);
        return pt;
    }
    int Length(int v, int nAxis) const
    {
        return pMapper != nullptr ? pMapper->LogicalToDeviceLength(v, nAxis)
                                  : GetObjectViewLink()->GetUnitMapper().LogicalToDeviceLength(v, nAxis);
    }
};

// The device spans of a grid's cells along one axis, a cell starting every `pitch` units from
// `start` and `size` long, that meet the visible [lo, hi] when `bCull` is set. Cells far smaller
// than a pixel share their spans, and each span is kept once: what the grid draws is bounded by
// the pixels it covers, not by the count a damaged table claims.
struct GridSpan {
    // The ends are not ordered: from may exceed to when the device axis runs against the document
    // axis, so comparisons take the smaller and larger of the two.
    int from;
    int to;
};

std::vector<GridSpan> VisibleGridSpans(const DeviceConverter& to, long long start, long long pitch, int size,
                                       long long count, bool bAlongX, bool bCull, int lo, int hi)
{
    using math_table_draw::ClampToInt;
    std::vector<GridSpan> spans;
    for (long long i = 0; i < count; ++i) {
        // Each start is computed from the index in 64 bits and then clamped, so no error adds up
        // from cell to cell and a far-off grid cannot wrap around.
        const int from = ClampToInt(start + i * pitch);
        const int end = ClampToInt(static_cast<long long>(from) + size);
        // One axis is converted at a time with the other coordinate at 0, which relies on the
        // mapping treating the two axes independently.
        const POINT a = to.Point(bAlongX ? POINT{from, 0} : POINT{0, from});
        const POINT b = to.Point(bAlongX ? POINT{end, 0} : POINT{0, end});
        const GridSpan span{bAlongX ? a.x : a.y, bAlongX ? b.x : b.y};
        if (bCull && std::max(span.from, span.to) < lo)
            continue;
        if (bCull && std::min(span.from, span.to) > hi)
            continue;
        // Starts move in one direction with a fixed pitch, so equal spans follow one another and
        // comparing with the last kept one is enough. Four tiny cells that all map to 10 to 10
        // leave a single span.
        if (!spans.empty() && spans.back().from == span.from && spans.back().to == span.to)
            continue;
        spans.push_back(span);
    }
    return spans;
}

// Device units along a grid axis per cell, measured over the whole grid so that a pitch far
// below a unit still shows.
double DevicePitch(const DeviceConverter& to, long long start, long long pitch, long long count, bool bAlongX)
{
    using math_table_draw::ClampToInt;
    // Expects a positive count, which DrawGrid has checked. A thousand cells over 50 pixels give
    // 0.05, where converting a single cell would round to 0 or 1.
    const int from = ClampToInt(start), end = ClampToInt(start + pitch * count);
    const POINT a = to.Point(bAlongX ? POINT{from, 0} : POINT{0, from});
    const POINT b = to.Point(bAlongX ? POINT{end, 0} : POINT{0, end});
    return std::fabs(bAlongX ? double(b.x) - a.x : double(b.y) - a.y) / static_cast<double>(count);
}

// One grid line's pieces along the cross spans at `at`, each shared piece drawn once and all of
// them in one stroke. A solid line joins pieces that meet; a dashed one keeps them apart, each
// starting its pattern at the end the cell outline starts it from.
void DrawGridLine(CDC* pDC, int at, const std::vector<GridSpan>& across, bool bVertical, bool bForward,
                  const LineAttr& style)
{
    // For a vertical line `at` is the x and the span values run along y; for a horizontal one it
    // is the reverse.
    auto point = [&](int v) { return bVertical ? POINT{at, v} : POINT{v, at}; };
    const bool bSolid = style.byDashType == kDashSolid;
    std::vector<POINT> ends;
    size_t i = 0;
    while (i < across.size()) {
        int from = across[i].from, to = across[i].to;
        // With a solid pen the spans 0 to 10, 10 to 20 and 25 to 35 become the pieces 0 to 20 and
        // 25 to 35; with a dashed pen they remain three pieces.
        for (++i; bSolid && i < across.size() && across[i].from == to; ++i)
            to = across[i].to;
        // The swap comes after joining, because joining compares the ends in their original order.
        if (!bForward)
            std::swap(from, to);
        if (style.byDashType == kDashNone) {
            DrawLineWithStyle(pDC, point(from), point(to), &style);   // the path alone, nothing painted
            continue;
        }
        ends.push_back(point(from));
        ends.push_back(point(to));
    }
    // Empty when there were no spans or when the style paints nothing and its pieces were already
    // handed on above.
    if (ends.empty())
        return;
    StyledDC dc(pDC);
    dc.SetLineStyle(&style, ViewScale::ByView);
    // The points go in pairs, one pair to a segment, so pieces that do not meet stay separate.
    dc.DrawSegments(ends.data(), static_cast<int>(ends.size()));
}

// The grid lines at both ends of each span along one axis, a line two spans share drawn once.
void DrawGridLines(CDC* pDC, const std::vector<GridSpan>& along, const std::vector<GridSpan>& across,
                   bool bVertical, const LineAttr& style)
{
    for (size_t i = 0; i < along.size(); ++i) {
        // A cell outline runs its top and right edges forwards, its bottom and left ones back.
        if (i == 0 || along[i - 1].to != along[i].from)
            DrawGridLine(pDC, along[i].from, across, bVertical, !bVertical, style);
        // The far edge is drawn for each span, the near one only when the previous span did not
        // end there. Spans 0 to 10 and 10 to 20 give lines at 0, 10 and 20; with a gap, 0 to 10
        // and 12 to 22 give 0, 10, 12 and 22.
        DrawGridLine(pDC, along[i].to, across, bVertical, bVertical, style);
    }
}

// Grid lines too close to tell apart along an axis fill their spans across the other as solid
// bands.
void FillGridBands(CDC* pDC, const std::vector<GridSpan>& columns, const std::vector<GridSpan>& rows, bool bFineX,
                   bool bFineY, int nHalfPen, COLORREF crColor)
{
    using math_table_draw::ClampToInt;
    auto extent = [](const std::vector<GridSpan>& spans) {
        // Starts inverted so that the first span sets both ends. An empty list would leave it
        // inverted; DrawGrid returns before that can happen.
        GridSpan all{INT_MAX, INT_MIN};
        for (const GridSpan& s : spans)
            all = GridSpan{std::min({all.from, s.from, s.to}), std::max({all.to, s.from, s.to})};
        return all;
    };
    // An axis that is too fine is replaced by one span over its whole extent. If both axes are
    // fine, the result is a single filled rectangle; if one is, one band for each span of the
    // other.
    const std::vector<GridSpan> wholeColumns{extent(columns)}, wholeRows{extent(rows)};
    for (const GridSpan& row : bFineY ? wholeRows : rows)
        for (const GridSpan& column : bFineX ? wholeColumns : columns) {
            const long long h = nHalfPen;
            // Widens by half the pen on both sides, plus one because a RECT's right and bottom are
            // exclusive. A column from 10 to 20 with a half pen of 1 gives 9 to 22, which paints
            // pixels 9 to 21.
            const RECT rc{ClampToInt(std::min(column.from, column.to) - h), ClampToInt(std::min(row.from, row.to) - h),
                          ClampToInt(std::max(column.from, column.to) + h + 1), ClampToInt(std::max(row.from, row.to) + h + 1)};
            pDC->FillSolidRect(&rc, crColor);
        }
}

} // namespace

// The cell frames of one drawing: what the target shows, the pen's reach, and the frames drawn
// so far. A frame outside the view costs a comparison, a frame the same as one already drawn
// nothing, and a frame whose pen covers its inside is filled as the band the pen covers; what the
// frames draw is bounded by the pixels they cover, not by a damaged pen's width.
struct MathCellFrames {
    MathCellFrames(CDC* pDC, const LineAttr& style)
        : style(style), nHalfPen(static_cast<long long>(LineStyleWidthInPixels(pDC, &style, ViewScale::ByView)) / 2),
          bRoundEnds((style.dwPenFlags & kPenEndCapMask) == kPenEndCapRound)
    {
        // GetClipBox answers ERROR or NULLREGION when there is no usable box; culling is then off
        // and rcClip must not be read.
        bCull = pDC->GetClipBox(&rcClip) > NULLREGION;
    }

    // Held by reference, so the style must outlive this object and stay unchanged during the
    // drawing pass.
    const LineAttr& style;
    // Rounded down: a pen 3 pixels wide gives 1, one of 1 pixel gives 0.
    long long nHalfPen;
    bool bRoundEnds;
    bool bCull = false;
    RECT rcClip{};
    // Keyed by the device coordinates of the top left and bottom right corners, so cells that
    // differ in document units but land on the same pixels count as one frame.
    std::set<std::array<LONG, 4>> drawn;
};

namespace {

// Fills [left, right) x [top, bottom) within the clip when one is known.
void FillClipped(CDC* pDC, const MathCellFrames& frames, long long left, long long top, long long right,
                 long long bottom)
{
    using math_table_draw::ClampToInt;
    // Clipping happens in 64 bits before the clamp, so a band of enormous width still shrinks to
    // the part in view.
    if (frames.bCull) {
        left = std::max<long long>(left, frames.rcClip.left);
        top = std::max<long long>(top, frames.rcClip.top);
        right = std::min<long long>(right, frames.rcClip.right);
        bottom = std::min<long long>(bottom, frames.rcClip.bottom);
    }
    if (left >= right || top >= bottom)
        return;
    const RECT rc{ClampToInt(left), ClampToInt(top), ClampToInt(right), ClampToInt(bottom)};
    pDC->FillSolidRect(&rc, frames.style.crColor);
}

// What the four sides of the device rectangle cover when the pen is as wide as its inside: the
// rectangle widened by half the pen across the sides' ends, and lengthened over them, with round
// ends rounding the corners row by row (only the rows the clip shows).
void FillFrameBand(CDC* pDC, const MathCellFrames& frames, const RECT& rc)
{
    const long long h = frames.nHalfPen;
    // The right and bottom become exclusive here, one past the last pixel of the side.
    const long long l = rc.left, t = rc.top, r = static_cast<long long>(rc.right) + 1,
                    b = static_cast<long long>(rc.bottom) + 1;
    // The main part reaches half a pen beyond the left and right sides but only from the top side
    // to the bottom one; the strips above and below are added separately.
    FillClipped(pDC, frames, l - h, t, r + h, b);
    if (h == 0)
        return;
    // Without round ends the strips above and below span just the width between the sides, leaving
    // the four corner squares unpainted.
    if (!frames.bRoundEnds) {
        FillClipped(pDC, frames, l, t - h, r, t);
        FillClipped(pDC, frames, l, b, r, b + h);
        return;
    }
    auto rowsOf = [&](long long from, long long to) {
        if (frames.bCull) {
            // The row range is cut to the clip before the loop, so the number of rows depends on
            // the view's height and not on the pen's width.
            from = std::max<long long>(from, frames.rcClip.top);
            to = std::min<long long>(to, frames.rcClip.bottom);
        }
        return std::pair<long long, long long>{from, to};
    };
    for (const auto& [from, to] : {rowsOf(t - h, t), rowsOf(b, b + h)})
        for (long long y = from; y < to; ++y) {
            // Distance from the nearest side, starting at 1 for the first row outside it, both
            // above (y = t - 1) and below (y = b).
            const double dy = static_cast<double>(y < t ? t - y : y - b + 1);
            // Half the chord of a circle with radius h: for h = 5 the row at distance 3 extends 4
            // pixels beyond the sides, and the row at distance 5 none.
            const auto dx = static_cast<long long>(std::sqrt(std::max(0.0, double(h) * double(h) - dy * dy)));
            FillClipped(pDC, frames, l - dx, y, r + dx, y + 1);
        }
}

} // namespace

// ---- Geometry

void CGPMathTableIF::GetBounds(RECT* pRect)
{
    using math_table_draw::ClampToInt;
    const long long pitchX = static_cast<long long>(m_nCellWidth) + m_nGapX;
    const long long pitchY = static_cast<long long>(m_nCellHeight) + m_nGapY;
    // A form without cells still gets a rectangle one cell in size at its position.
    if (m_arrCells.empty()) {
        *pRect = RECT{m_ptPosition.x, m_ptPosition.y, ClampToInt(static_cast<long long>(m_ptPosition.x) + m_nCellWidth),
                      ClampToInt(static_cast<long long>(m_ptPosition.y) + m_nCellHeight)};
        return;
    }
    long long left = LLONG_MAX, top = LLONG_MAX, right = LLONG_MIN, bottom = LLONG_MIN;
    for (const MATHGRID& cell : m_arrCells) {
        // Only the extent matters here, so columns may be measured from the left although they are
        // placed from the right. With columns 0 to 3, a pitch of 14, a width of 10 and position
        // 100, the bounds run from 100 to 152.
        left = std::min(left, pitchX * cell.nColumn);
        right = std::max(right, pitchX * cell.nColumn);
        top = std::min(top, pitchY * cell.nRow);
        bottom = std::max(bottom, pitchY * cell.nRow);
    }
    *pRect = RECT{ClampToInt(left + m_ptPosition.x), ClampToInt(top + m_ptPosition.y),
                  ClampToInt(right + m_nCellWidth + m_ptPosition.x), ClampToInt(bottom + m_nCellHeight + m_ptPosition.y)};
}

void CGPMathTableIF::UpdateBounds()
{
    RECT rc{};
    GetBounds(&rc);
    // Calls the base version explicitly, because this class overrides SetBounds.
    CDrawableObj::SetBounds(rc.left, rc.top, rc.right, rc.bottom);
    // The shifts are measured from the right edge of the bounds, so they come after the bounds are
    // known; GetCellCentre reads them later.
    ComputeTrapezoidShifts(rc);
}

POINT CGPMathTableIF::GetCellCentre(int nIndex, const RECT& rcBounds) const
{
    using math_table_draw::ClampToInt;
    const MATHGRID& cell = m_arrCells[nIndex];
    // Columns count leftwards from the right edge and rows downwards from the top, so the cell in
    // column 0 of row 0 lies in the top right corner.
    long long x = static_cast<long long>(rcBounds.right) - m_nCellWidth / 2 -
                  (static_cast<long long>(m_nCellWidth) + m_nGapX) * cell.nColumn;
    const long long y = static_cast<long long>(rcBounds.top) + m_nCellHeight / 2 +
                        (static_cast<long long>(m_nCellHeight) + m_nGapY) * cell.nRow;
    // The shift applies to cells at or beyond the expression's length, which stand left of the
    // number and have to follow the slanted bar. The digits of the number keep their columns.
    if (m_nKind == kMathKindFactors && m_byTrapezoid != 0 && cell.chChar != kMathPlaceholder &&
        cell.nColumn >= static_cast<int>(m_strExpression.size())) {
        const int nRowIndex = FindRow(cell.nRow);
        if (nRowIndex >= 0)
            x += m_arrRows[nRowIndex].nShift;
    }
    return POINT{ClampToInt(x), ClampToInt(y)};
}

RECT CGPMathTableIF::GetCellRect(int nIndex, BOOL bWithShift) const
{
    using math_table_draw::ClampToInt;
    // Uses the stored bounds, so UpdateBounds must have run since the cells or the position last
    // changed.
    POINT c = GetCellCentre(nIndex, m_rcBounds);
    if (!bWithShift) {
        const int nRowIndex = FindRow(m_arrCells[nIndex].nRow);
        if (nRowIndex >= 0 && m_nKind == kMathKindFactors && m_byTrapezoid != 0 &&
            m_arrCells[nIndex].nColumn >= static_cast<int>(m_strExpression.size()))
            c.x = ClampToInt(static_cast<long long>(c.x) - m_arrRows[nRowIndex].nShift);
    }
    const MATHGRID& cell = m_arrCells[nIndex];
    // The position follows the form's common pitch, but the size is the cell's own. Halving drops
    // a unit from odd sizes: a width of 11 gives a rectangle 10 wide.
    return RECT{ClampToInt(static_cast<long long>(c.x) - cell.nWidth / 2), ClampToInt(static_cast<long long>(c.y) - cell.nHeight / 2),
                ClampToInt(static_cast<long long>(c.x) + cell.nWidth / 2), ClampToInt(static_cast<long long>(c.y) + cell.nHeight / 2)};
}

int CGPMathTableIF::GetShortDivisionBarX(int nRow, const RECT& rcBounds) const
{
    const long long c = GetRowNumberWidth(nRow);
    // The bar stands in the middle of the gap left of the row's number. With the right edge at
    // 200, a width of 10, a gap of 4 and three digits, x is 200 + 2 - 42 = 160, while the leftmost
    // digit starts at 162.
    return math_table_draw::ClampToInt(static_cast<long long>(rcBounds.right) + m_nGapX / 2 -
                                       c * (static_cast<long long>(m_nCellWidth) + m_nGapX));
}

void CGPMathTableIF::ComputeTrapezoidShifts(const RECT& rcBounds)
{
    // Cleared before the early return, so that no shift survives a change of kind, layout or row
    // count.
    for (MATHROW& row : m_arrRows)
        row.nShift = 0;
    const int nRows = static_cast<int>(m_arrRows.size());
    // With two rows or fewer there is no slant to spread, and the division by nRows - 2 below
    // needs a positive divisor.
    if (m_nKind != kMathKindFactors || m_byTrapezoid == 0 || nRows <= 2)
        return;
    const long long pitch = static_cast<long long>(m_nCellWidth) + m_nGapX;
    const long long L = static_cast<long long>(m_strExpression.size());
    const long long K = GetRowNumberWidth(nRows - 2);
    // The slant runs from the bar of the full expression width L to the bar of the last divided
    // row, K wide. GetRowNumberWidth never exceeds L, so the distance is not negative.
    const long long d = (L - K) * pitch;
    const long long step = d / (nRows - 2);
    m_arrRows[nRows - 2].nShift = math_table_draw::ClampToInt(d);
    const long long x0 = static_cast<long long>(rcBounds.right) + m_nGapX / 2 - L * pitch;
    long long xPrevious = x0;
    for (int i = 1; i <= nRows - 3; ++i) {
        const long long e = x0 + i * step;
        const long long dBar = GetShortDivisionBarX(i, rcBounds);
        // A bar takes its even place on the slant unless its number reaches further left; then it
        // moves left to clear the number, but not past the bar above. For L = 4, K = 2, five rows
        // and a pitch of 14, the even places are 9 and 18; rows 4 and 3 digits wide get shifts 0
        // and 14, and the last divided row gets 28.
        const long long xBar = dBar < e ? std::max(dBar, xPrevious) : e;
        m_arrRows[i].nShift = math_table_draw::ClampToInt(xBar - x0);
        xPrevious = xBar;
    }
}

// The first matching cell in storage order wins, and *pnIndex is -1 on a miss. Decimal points are
// passed over because DrawCell places them between columns, not in a cell of their own.
BOOL CGPMathTableIF::HitTestCells(POINT pt, int* pnIndex) const
{
    *pnIndex = -1;
    for (size_t i = 0; i < m_arrCells.size(); ++i) {
        const MATHGRID& cell = m_arrCells[i];
        if (cell.chChar == '.' || (m_nKind == kMathKindFactors && cell.chChar == kMathPlaceholder))
            continue;
        // Outside the factor layout placeholders can be hit although DrawCell paints nothing for
        // them.
        const RECT rc = GetCellRect(static_cast<int>(i), /*bWithShift=*/cell.chChar != kMathPlaceholder);
        const POINT corners[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
        if (PtInPolygon(pt, corners, 4)) {
            *pnIndex = static_cast<int>(i);
            return TRUE;
        }
    }
    return FALSE;
}

// Answers the base class's code first, so its handles take precedence over the cells beneath. An
// unselected object answers -1 for a hit and 0 for a miss; cells and outline are tested once it is
// selected.
int CGPMathTableIF::HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused)
{
    const int nBase = CDrawableObj::HitTestHandles(pPoint, nFlags, lUnused);
    if (nBase != 0)
        return nBase;
    if (!GetObjectViewLink()->IsObjectSelected(this))
        return HitTestPoint(pPoint, 0) ? -1 : 0;
    int nCell = -1;
    if (HitTestCells(*pPoint, &nCell))
        return kHitMathTableBody;
    // At least 1, so that the outline keeps a band to hit even with very small handles.
    const int nTolerance = std::max(GetHandleLength() / 2, 1);
    RECT rcOuter = m_rcBounds;
    RECT rcInner = m_rcBounds;
    ::InflateRect(&rcOuter, nTolerance, nTolerance);
    ::InflateRect(&rcInner, -nTolerance, -nTolerance);
    // On a form smaller than twice the tolerance the inner rectangle turns inside out and contains
    // no point, so the whole outer rectangle counts as outline.
    const BOOL bOnOutline = ::PtInRect(&rcOuter, *pPoint) && !::PtInRect(&rcInner, *pPoint);
    return bOnOutline ? kHitMathTableBody : 0;
}

// ---- Rules

void CGPMathTableIF::DrawDocLine(CDC* pDC, POINT ptFrom, POINT ptTo, const LineAttr& style, CUnitMapper* pMapper)
{
    const DeviceConverter to{pMapper, m_nPageIndex};
    DrawLineWithStyle(pDC, to.Point(ptFrom), to.Point(ptTo), &style);
}

void CGPMathTableIF::DrawCellFrame(CDC* pDC, const RECT& rc, MathCellFrames& frames, CUnitMapper* pMapper)
{
    const DeviceConverter to{pMapper, m_nPageIndex};
    // The corners run clockwise and return to the start, so that each side is the step from one
    // point to the next.
    POINT pts[5] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}, {rc.left, rc.top}};
    to.Points(pts, 5);
    if (frames.style.byDashType == kDashNone) {
        // Nothing painted: the sides go only to an open path, each as the outline gives it.
        for (int i = 0; i < 4; ++i)
            DrawLineWithStyle(pDC, pts[i], pts[i + 1], &frames.style);
        return;
    }
    // The insertion both tests and records the frame. It follows the branch above because an open
    // path must receive repeated sides too.
    if (!frames.drawn.insert({pts[0].x, pts[0].y, pts[2].x, pts[2].y}).second)
        return;
    // Ordered again, since the conversion may flip an axis and the comparisons below need left
    // before right and top before bottom.
    const RECT rcDevice{std::min(pts[0].x, pts[2].x), std::min(pts[0].y, pts[2].y), std::max(pts[0].x, pts[2].x),
                        std::max(pts[0].y, pts[2].y)};
    const long long nReach = frames.nHalfPen + 1;
    if (frames.bCull && (rcDevice.right + nReach < frames.rcClip.left || rcDevice.left - nReach > frames.rcClip.right ||
                         rcDevice.bottom + nReach < frames.rcClip.top || rcDevice.top - nReach > frames.rcClip.bottom))
        return;
    const long long nInside = std::min<long long>(static_cast<long long>(rcDevice.right) - rcDevice.left,
                                                  static_cast<long long>(rcDevice.bottom) - rcDevice.top);
    // Sides whose pens meet in the middle leave no inside, so one filled band replaces four
    // strokes. With a half pen of 2 a rectangle 5 pixels across is filled, one 6 pixels across is
    // stroked.
    if (2 * frames.nHalfPen + 1 >= nInside) {
        FillFrameBand(pDC, frames, rcDevice);
        return;
    }
    for (int i = 0; i < 4; ++i)
        DrawLineWithStyle(pDC, pts[i], pts[i + 1], &frames.style);
}

void CGPMathTableIF::DrawVerticalRule(CDC* pDC, const RECT& rcBounds, int nColumn, int nRow1, int nRow2, BOOL bTop,
                                      BOOL bBottom, CUnitMapper* pMapper)
{
    using math_table_draw::ClampToInt;
    const long long pitchX = static_cast<long long>(m_nCellWidth) + m_nGapX;
    const long long pitchY = static_cast<long long>(m_nCellHeight) + m_nGapY;
    // The rule runs in the middle of the gap between columns nColumn - 1 and nColumn.
    const int x = ClampToInt(rcBounds.right + m_nGapX / 2 - nColumn * pitchX);
    const int y1 = ClampToInt(rcBounds.top + nRow1 * pitchY - (bTop ? m_nGapY / 2 : 0));
    // Both forms end above row nRow2: with bBottom in the middle of the gap, where a horizontal
    // rule can meet it, else at the bottom edge of the cells above. For a pitch of 14, a gap of 4
    // and nRow2 = 1 that is 12 or 10 below the top.
    const int y2 = ClampToInt(rcBounds.top + nRow2 * pitchY - (bBottom ? m_nGapY / 2 : m_nGapY));
    DrawDocLine(pDC, POINT{x, y1}, POINT{x, y2}, m_ruleStyle, pMapper);
}

void CGPMathTableIF::DrawHorizontalRule(CDC* pDC, const RECT& rcBounds, int nRow, int nColumn1, int nColumn2,
                                        BOOL bLeft, BOOL bRight, CUnitMapper* pMapper)
{
    using math_table_draw::ClampToInt;
    const long long pitchX = static_cast<long long>(m_nCellWidth) + m_nGapX;
    const long long pitchY = static_cast<long long>(m_nCellHeight) + m_nGapY;
    // The rule lies in the middle of the gap above nRow.
    const int y = ClampToInt(rcBounds.top + nRow * pitchY - m_nGapY / 2);
    // It covers columns nColumn1 - 1 down to nColumn2. With the right edge at 200, a pitch of 14,
    // a gap of 4 and columns 3 and 0, it runs from 162 to 200; bLeft moves the start to 160, where
    // DrawVerticalRule puts the rule for column 3.
    const int x1 = ClampToInt(rcBounds.right - nColumn1 * pitchX + (bLeft ? m_nGapX / 2 : m_nGapX));
    const int x2 = ClampToInt(rcBounds.right - nColumn2 * pitchX + (bRight ? m_nGapX / 2 : 0));
    DrawDocLine(pDC, POINT{x1, y}, POINT{x2, y}, m_ruleStyle, pMapper);
}

void CGPMathTableIF::DrawGrid(CDC* pDC, const RECT& rcBounds, CUnitMapper* pMapper)
{
    const long long nColumns = GetColumnCount();
    // nColumns is 64 bits wide, so the product cannot overflow before it is compared with the
    // limit.
    if (m_byShowGrid == 0 || nColumns <= 0 || m_nRowCount <= 0 ||
        nColumns * m_nRowCount > math_table_draw::kMostGridCells)
        return;
    // Only what the target shows is drawn; a target without a surface (a recording) takes all.
    RECT rcClip{};
    const bool bCull = pDC->GetClipBox(&rcClip) > NULLREGION;
    // The clip is widened by the pen's width and a pixel, so a line just outside the view whose
    // pen reaches into it is kept.
    const int nMargin = static_cast<int>(LineStyleWidthInPixels(pDC, &m_guideStyle, ViewScale::ByView)) + 1;
    ::InflateRect(&rcClip, nMargin, nMargin);
    const DeviceConverter to{pMapper, m_nPageIndex};
    // Columns are laid out from the left edge here. For cells that start in column 0 the bounds
    // are a whole number of pitches plus one cell wide, so the spans coincide with cells counted
    // from the right.
    const std::vector<GridSpan> columns =
        VisibleGridSpans(to, rcBounds.left, static_cast<long long>(m_nCellWidth) + m_nGapX, m_nCellWidth, nColumns,
                         true, bCull, rcClip.left, rcClip.right);
    const std::vector<GridSpan> rows =
        VisibleGridSpans(to, rcBounds.top, static_cast<long long>(m_nCellHeight) + m_nGapY, m_nCellHeight,
                         m_nRowCount, false, bCull, rcClip.top, rcClip.bottom);
    if (columns.empty() || rows.empty())
        return;
    // Lines closer than a pixel, or than the pen is wide, cover their whole band.
    const double dCovered = std::max(1.0, static_cast<double>(nMargin - 1));
    // Measured per axis: with a pen 3 pixels wide, columns 2.5 pixels apart merge into a band
    // while rows 8 pixels apart stay separate.
    const bool bFineX =
        DevicePitch(to, rcBounds.left, static_cast<long long>(m_nCellWidth) + m_nGapX, nColumns, true) <= dCovered;
    const bool bFineY =
        DevicePitch(to, rcBounds.top, static_cast<long long>(m_nCellHeight) + m_nGapY, m_nRowCount, false) <= dCovered;
    if (bFineX || bFineY) {
        if (m_guideStyle.byDashType != kDashNone)
            FillGridBands(pDC, columns, rows, bFineX, bFineY, nMargin / 2, m_guideStyle.crColor);
        return;
    }
    // The two calls swap the span lists: each list gives the line positions in one call and the
    // line lengths in the other.
    DrawGridLines(pDC, columns, rows, /*bVertical=*/true, m_guideStyle);
    DrawGridLines(pDC, rows, columns, /*bVertical=*/false, m_guideStyle);
}

void CGPMathTableIF::DrawShortDivision(CDC* pDC, const RECT& rcBounds, CUnitMapper* pMapper)
{
    using math_table_draw::ClampToInt;
    const int nRows = static_cast<int>(m_arrRows.size());
    const int L = static_cast<int>(m_strExpression.size());
    if (m_byTrapezoid == 0) {
        // The plain layout gives each row but the last the same bar and line at the full
        // expression width. The flags end both in the middle of the gap, so they meet in a corner.
        for (int i = 1; i < nRows; ++i) {
            DrawVerticalRule(pDC, rcBounds, L, i - 1, i, FALSE, TRUE, pMapper);
            DrawHorizontalRule(pDC, rcBounds, i, L, 0, TRUE, FALSE, pMapper);
        }
        return;
    }
    if (nRows < 2)
        return;
    DrawVerticalRule(pDC, rcBounds, L, 0, 1, FALSE, TRUE, pMapper);
    DrawHorizontalRule(pDC, rcBounds, 1, L, 0, TRUE, FALSE, pMapper);
    // The last division is drawn at the width of its own number, where ComputeTrapezoidShifts ends
    // the slant.
    const int K = GetRowNumberWidth(nRows - 2);
    DrawVerticalRule(pDC, rcBounds, K, nRows - 2, nRows - 1, FALSE, TRUE, pMapper);
    DrawHorizontalRule(pDC, rcBounds, nRows - 1, K, 0, TRUE, FALSE, pMapper);
    // Must run before the cells are drawn: DrawCell finds each divisor through the same shifts, so
    // bar and divisor move together.
    ComputeTrapezoidShifts(rcBounds);
    const long long pitchY = static_cast<long long>(m_nCellHeight) + m_nGapY;
    const long long x0 = static_cast<long long>(rcBounds.right) + m_nGapX / 2 -
                         static_cast<long long>(L) * (static_cast<long long>(m_nCellWidth) + m_nGapX);
    for (int i = 1; i <= nRows - 3; ++i) {
        const int xBar = ClampToInt(x0 + m_arrRows[i].nShift);
        // Each bar starts in the middle of the gap above its row, the height of the line drawn
        // under the row before, so the steps join up.
        const int yTop = ClampToInt(rcBounds.top + i * pitchY - m_nGapY / 2);
        const int yBottom = ClampToInt(rcBounds.top + (i + 1) * pitchY - m_nGapY / 2);
        DrawDocLine(pDC, POINT{xBar, yTop}, POINT{xBar, yBottom}, m_ruleStyle, pMapper);
        DrawDocLine(pDC, POINT{xBar, yBottom}, POINT{rcBounds.right, yBottom}, m_ruleStyle, pMapper);
    }
}

void CGPMathTableIF::DrawPairDivision(CDC* pDC, const RECT& rcBounds, CUnitMapper* pMapper)
{
    // The expression's length sets the bar's column for all rows; unlike the trapezoid layout,
    // nothing is shifted.
    const int W = static_cast<int>(m_strExpression.size());
    for (int i = 1; i < static_cast<int>(m_arrRows.size()); ++i) {
        DrawVerticalRule(pDC, rcBounds, W, i - 1, i, FALSE, TRUE, pMapper);
        DrawHorizontalRule(pDC, rcBounds, i, W, 0, TRUE, FALSE, pMapper);
    }
}

void CGPMathTableIF::DrawDivisionRules(CDC* pDC, const RECT& rcBounds, CUnitMapper* pMapper)
{
    if (m_nShowDivisionRules == 0)
        return;
    const int nRows = static_cast<int>(m_arrRows.size());
    // The bracket's line lies above row 1, so its rules come one row later: above rows 3, 5, 7 and
    // so on, against 2, 4, 6 in the French layout.
    for (int i = m_nBracketDivision != 0 ? 3 : 2; i < nRows; i += 2) {
        if (m_byUnevenRules == 0) {
            if (m_nBracketDivision != 0)
                DrawHorizontalRule(pDC, rcBounds, i, m_nBracketColumn, 0, FALSE, FALSE, pMapper);
            else
                DrawHorizontalRule(pDC, rcBounds, i, GetColumnCount(), m_nFrenchBlockWidth, FALSE, FALSE, pMapper);
            continue;
        }
        // A decimal point has a cell in the row but is drawn between two columns, so it is not
        // counted in the width of the row above.
        const int nAbove = m_arrRows[i - 1].GetCellCount() - (RowHasDecimalPoint(i - 1) ? 1 : 0);
        const int c = std::max(nAbove, m_arrRows[i].GetCellCount());
        int d = 0;
        for (int nIndex : m_arrRows[i].arrCells)
            d += m_arrCells[nIndex].chChar == kMathPlaceholder ? 1 : 0;
        // The placeholders' count gives the right end, which takes them to fill the rightmost
        // columns. With 3 cells above and 4 in this row, 2 of them placeholders, the rule covers
        // columns 3 and 2.
        DrawHorizontalRule(pDC, rcBounds, i, c, d, FALSE, FALSE, pMapper);
    }
}

void CGPMathTableIF::DrawBracket(CDC* pDC, const RECT& rcBounds, CUnitMapper* pMapper)
{
    using math_table_draw::ClampToInt;
    const long long p = static_cast<long long>(m_nCellHeight) + m_nGapY;
    const long long m = m_nBracketColumn;
    const long long pitchX = static_cast<long long>(m_nCellWidth) + m_nGapX;
    const int y01 = ClampToInt(rcBounds.top + p - m_nGapY / 2);
    const int y12 = ClampToInt(rcBounds.top + 2 * p - m_nGapY / 2);
    // Foot and top of the curve both lie in the gap right of column m: for a gap of 20 the foot is
    // 4 and the top 15 from its left edge, so the bracket leans without touching a cell.
    const int xb = ClampToInt(rcBounds.right - pitchX * m + m_nGapX / 5);
    const int xt = ClampToInt(rcBounds.right - pitchX * m + 3LL * m_nGapX / 4);
    DrawDocLine(pDC, POINT{rcBounds.right, y01}, POINT{xt, y01}, m_ruleStyle, pMapper);
    // The first control point is straight below the start, so the curve leaves the line downwards;
    // the second is right of the foot and above it, which makes the curve bulge to the right.
    POINT curve[4] = {{xt, y01}, {xt, ClampToInt(y01 + p / 4)}, {ClampToInt(static_cast<long long>(xb) + m_nGapX / 2), ClampToInt(y12 - p / 5)}, {xb, y12}};
    // Converted in place, as DrawBeziersStyled receives the curve in device units.
    DeviceConverter{pMapper, m_nPageIndex}.Points(curve, 4);
    DrawBeziersStyled(pDC, curve, 4, &m_ruleStyle, /*bPlain=*/FALSE);
}

// Covers the kinds whose rules belong to the result; the two factor kinds get theirs earlier in
// Draw. The rule above row m_nOperandCount falls directly under the operands, and multiplication
// adds one above its last row.
void CGPMathTableIF::DrawResultRules(CDC* pDC, const RECT& rcBounds, CUnitMapper* pMapper)
{
    const int nRows = static_cast<int>(m_arrRows.size());
    if (m_nKind == kMathKindAddition || m_nKind == kMathKindMultiplication || m_nKind == kMathKindSubtraction) {
        DrawHorizontalRule(pDC, rcBounds, m_nOperandCount, GetColumnCount(), 0, FALSE, FALSE, pMapper);
        if (m_nKind == kMathKindMultiplication)
            DrawHorizontalRule(pDC, rcBounds, nRows - 1, GetColumnCount(), 0, FALSE, FALSE, pMapper);
        return;
    }
    if (m_nKind != kMathKindDivision)
        return;
    // The setting tested in there hides just the rules between the steps; the bracket or the
    // French layout's cross is still drawn.
    DrawDivisionRules(pDC, rcBounds, pMapper);
    if (m_nBracketDivision != 0) {
        DrawBracket(pDC, rcBounds, pMapper);
        return;
    }
    DrawVerticalRule(pDC, rcBounds, m_nFrenchBlockWidth, 0, m_nRowCount, FALSE, FALSE, pMapper);
    DrawHorizontalRule(pDC, rcBounds, 1, m_nFrenchBlockWidth, 0, TRUE, FALSE, pMapper);
}

// ---- Cells

void CGPMathTableIF::DrawCell(CDC* pDC, int x0, int y0, int nIndex, MathCellFrames& frames, CUnitMapper* pMapper)
{
    using math_table_draw::ClampToInt;
    const MATHGRID& cell = m_arrCells[nIndex];
    // Leaves before the frame is considered, so a placeholder keeps its place in the row without
    // painting anything.
    if (cell.chChar == kMathPlaceholder)
        return;
    const DeviceConverter to{pMapper, m_nPageIndex};
    // The objects outlive the saver, which puts the context's own ones back first.
    CBrush brush(m_crBrush);
    CPen pen(PS_SOLID, 1, m_crPen);
    CFont font;
    CDCSaver saved(*pDC);
    pDC->SelectObject(&brush);
    pDC->SelectObject(&pen);
    LOGFONTW lf{};
    lf.lfCharSet = ANSI_CHARSET;
    const CString strFace(m_szFaceName);
    // At most LF_FACESIZE - 1 characters are copied into the zeroed structure, so the name stays
    // terminated.
    std::memcpy(lf.lfFaceName, strFace.GetString(), sizeof(WCHAR) * std::min(strFace.GetLength(), LF_FACESIZE - 1));
    // A negative height asks GDI for the character height rather than the cell height, which would
    // include the internal leading.
    lf.lfHeight = -to.Length(DecipointsToUnits(m_nFontSize), kAxisY);
    font.CreateFontIndirect(&lf);
    pDC->SelectObject(&font);
    pDC->SetTextAlign(math_table_draw::TextAlignFor(m_nTextAlignment));
    pDC->SetTextColor(m_crText);
    pDC->SetBkMode(TRANSPARENT);
    // Measured on a fixed sample, so the vertical offset is the same for each character of the
    // form.
    const int cy = pDC->GetTextExtent(CString(u"www")).cy;
    const CString strChar(reinterpret_cast<const char*>(&cell.chChar), 1);
    if (cell.chChar == '.') {
        const long long pitchX = static_cast<long long>(m_nCellWidth) + m_nGapX;
        const long long pitchY = static_cast<long long>(m_nCellHeight) + m_nGapY;
        // The point goes half a pitch right of its column's centre, into the gap before the next
        // lower column, and takes neither frame nor show flag into account.
        const POINT pt = to.Point(POINT{ClampToInt(x0 - cell.nColumn * pitchX + pitchX / 2),
                                        ClampToInt(y0 + cell.nRow * pitchY + m_nGapY / 2)});
        pDC->TextOut(pt.x, pt.y + 3 * (cy / 2) / 4, strChar);
        return;
    }
    RECT rcBounds = m_rcBounds;
    if (cell.bFrame != 0)
        DrawCellFrame(pDC, GetCellRect(nIndex, /*bWithShift=*/TRUE), frames, pMapper);
    // Tested after the frame, so a cell with a hidden character can still show its empty box.
    if (cell.bShow == 0)
        return;
    const POINT pt = to.Point(GetCellCentre(nIndex, rcBounds));
    pDC->TextOut(pt.x, pt.y + (math_table_draw::CentresVertically(m_nTextAlignment) ? cy / 2 : 0), strChar);
}

void CGPMathTableIF::Draw(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    if (pDC == nullptr || m_arrCells.empty())
        return;
    RECT rcBounds{};
    GetBounds(&rcBounds);
    // The grid goes first, so that rules and characters are painted over it.
    DrawGrid(pDC, rcBounds, pMapper);
    // Has to precede the cells, because DrawShortDivision computes the shifts that place the
    // divisors.
    if (m_nKind == kMathKindFactors)
        DrawShortDivision(pDC, rcBounds, pMapper);
    else if (m_nKind == kMathKindPairFactors)
        DrawPairDivision(pDC, rcBounds, pMapper);
    // Centre of the cell in column 0 of row 0, from which DrawCell measures the decimal points.
    const int x0 = rcBounds.right - m_nCellWidth / 2;
    const int y0 = rcBounds.top + m_nCellHeight / 2;
    // One object serves the whole pass, since it remembers the frames already drawn.
    MathCellFrames frames(pDC, m_cellFrameStyle);
    for (const MATHROW& row : m_arrRows)
        for (int nIndex : row.arrCells)
            DrawCell(pDC, x0, y0, nIndex, frames, pMapper);
    DrawResultRules(pDC, rcBounds, pMapper);
}

void CGPMathTableIF::DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // The output colours are set in the members themselves because Draw reads them there. The
    // originals are kept here and put back afterwards; otherwise the styles changed for output
    // would reach GetAttributes as the form's own.
    const LineAttr styles[3] = {m_cellFrameStyle, m_ruleStyle, m_guideStyle};
    const COLORREF colours[3] = {m_crBrush, m_crPen, m_crText};
    LineAttr::AdjustForMaskRender(m_cellFrameStyle);
    LineAttr::AdjustForMaskRender(m_ruleStyle);
    LineAttr::AdjustForMaskRender(m_guideStyle);
    m_crBrush = m_crPen = m_crText = RGB(0, 0, 0);
    Draw(pDC, pMapper, nFlags);
    m_cellFrameStyle = styles[0];
    m_ruleStyle = styles[1];
    m_guideStyle = styles[2];
    m_crBrush = colours[0];
    m_crPen = colours[1];
    m_crText = colours[2];
}

// ---- Selection

void CGPMathTableIF::DrawTrackingOutline(WPARAM wParam, LPARAM, LPARAM)
{
    CDC* pDC = reinterpret_cast<CDC*>(wParam);
    if (pDC == nullptr || m_arrCells.empty())
        return;
    // Without a mapper the converter uses the active view, where the handles are shown.
    const DeviceConverter to{nullptr, m_nPageIndex};
    POINT pts[math_table_draw::kHandlePoints];
    math_table_draw::GetHandlePoints(m_rcBounds, pts);
    to.Points(pts, math_table_draw::kHandlePoints);
    for (const POINT& pt : pts)
        DrawHandleSquare(pDC, pt);
    // The stored index may be -1 or lie beyond the cells, so it is checked before it is used.
    if (m_nSelectedCell < 0 || m_nSelectedCell >= static_cast<int>(m_arrCells.size()))
        return;
    RECT rc = GetCellRect(m_nSelectedCell, /*bWithShift=*/TRUE);
    math_table_draw::GetHandlePoints(rc, pts);
    to.Points(pts, math_table_draw::kHandlePoints);
    const POINT ptTopLeft = to.Point(POINT{rc.left, rc.top});
    const MATHGRID& cell = m_arrCells[m_nSelectedCell];
    // PATINVERT combines the brush with the pixels by exclusive or, so the same call with the same
    // brush a second time restores them.
    pDC->PatBlt(ptTopLeft.x, ptTopLeft.y, to.Length(cell.nWidth, kAxisX), to.Length(cell.nHeight, kAxisY), PATINVERT);
    for (const POINT& pt : pts)
        DrawHandleSquare(pDC, pt);
}

void CGPMathTableIF::ResetTracking()
{
    CDC* pDC = GetObjectViewLink()->GetTrackingDC();
    if (pDC == nullptr)
        return;
    // A copy is converted, so m_rcBounds remains in document units.
    RECT rc = m_rcBounds;
    GetObjectViewLink()->PageToDeviceRects(&rc, 1, m_nPageIndex);
    const POINT pts[5] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}, {rc.left, rc.top}};
    // The fifth point repeats the first, because Polyline does not close the figure itself.
    pDC->Polyline(pts, 5);
}
