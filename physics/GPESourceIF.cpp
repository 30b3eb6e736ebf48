/*
 * Models a battery on a straight wire from one value block: two ends, a position in percent, a
 * cell size and a cell count. The geometry is worked out as if the wire ran horizontally from its
 * start, then turned about the start by the wire's angle. Creation, drags and loading write the
 * block first and then call AfterChange, which rebuilds the handle points, moves the two child
 * points and renews the bounding rectangle. Drawing turns a copy of the block into device units,
 * so the stored values stay in document units. SaveEnds must run before ScaleByRects or an end
 * drag, since both work from the saved ends.
 */
#include "physics/GPESourceIF.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UnitMapper.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/GeoMath.h"
#include "mathkit/PointGeometry.h"
#include "mathkit/SelectionHandles.h"
#include "mathkit/StyledDC.h"
#include "mathkit/ViewHitTest.h"
#include "physics/ApparatusDefaults.h"
#include "physics/PageESourceDlg.h"
#include "platform/ui/WinUser.h"

IMPLEMENT_DYNCREATE(CGPESourceIF, CGPCircuitSymbolIF)

namespace gp_esource {

constexpr int kDefaultCellSize = 350;   // 1/100 mm
constexpr int kClickLength = 2000;      // 1/100 mm
// A wire shorter than this many times 2 mm becomes the click's length.
constexpr int kShortWireFactor = 3;
constexpr double kHundred = 100.0;
// A group fills three places (a cell, the dots, a cell) whatever nCellCount holds.
constexpr int kGroupPlaces = 3;
constexpr int kDotsPerGroup = 3;

// The wire's length (truncated) and direction.
struct Wire {
    long long nLength = 0;
    double dAngle = 0.0;
};

// Subtracting 0.0 first makes the arithmetic double, so ends far apart can't overflow a LONG. Ends
// 3 across and 4 down give length 5; coinciding ends give length 0 and angle 0.
Wire WireOf(const SESourceBlock& b)
{
    const double dx = b.x2 - 0.0 - b.x1, dy = b.y2 - 0.0 - b.y1;
    return Wire{static_cast<long long>(std::sqrt(dx * dx + dy * dy)), std::atan2(dy, dx)};
}

// A negative count counts as no cells, so the widths built from it are never negative.
long long CellPlaces(const SESourceBlock& b)
{
    return b.byKind == kESourceGroup ? kGroupPlaces : std::max<LONG>(b.nCellCount, 0);
}

// The battery's centre along the wire laid out horizontally from the start.
long long CentreOf(const SESourceBlock& b, const Wire& wire)
{
    // With x1 = 100, a length of 1000 and position 30 the centre is at x = 400; the fraction is
    // cut off.
    return b.x1 + static_cast<long long>(static_cast<double>(wire.nLength) * b.nPosition / kHundred);
}

// A point of the unturned wire turned about the start by the wire's direction.
POINT Turned(const SESourceBlock& b, const Wire& wire, long long x, long long y)
{
    POINT pt = {PgSaturate(x), PgSaturate(y)};
    (void)RotatePointAbout(wire.dAngle, b.x1, b.y1, &pt);
    return pt;
}

} // namespace gp_esource

void CGPESourceIF::InitFromParams(const PgCreateParams* pParams)
{
    // Children 0 and 1 are the wire's two ends; ComputePoints places them by these indexes.
    SetChildCount(kTerminalCount);
    CGPIFBase::InitFromParams(pParams);
    m_block = SESourceBlock();
    // The new block already has two cells at 50 percent; only the cell size is replaced, by 3.5 mm
    // in document units.
    m_block.nCellSize = HundredthsMmToDocUnits(gp_esource::kDefaultCellSize);
    m_outline = GetApparatusDefaults(this).outlineStyle;
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
}

// The count is bounded first because the largest size depends on it: 1000 cells allow a size of
// 1073741, while one cell or none allows the full 2^30. The size never falls below 1.
void CGPESourceIF::BoundCells(SESourceBlock* pBlock)
{
    pBlock->nCellCount = std::clamp<LONG>(pBlock->nCellCount, 0, kESourceMostCells);
    const LONG nMostSize = kESourceMostWidth / std::max<LONG>(pBlock->nCellCount, 1);
    pBlock->nCellSize = std::clamp<LONG>(pBlock->nCellSize, 1, nMostSize);
}

// Points 3 to 6 are the corners of the box round the cells: half the total width to either side of
// the centre and one cell size off the wire. A wire from (0,0) to (1000,0) at 50 percent with two
// cells of 100 gives corners at x 400 and 600, y -100 and 100. With no cells the box shrinks to a
// line across the wire.
void CGPESourceIF::ComputePoints(const SESourceBlock& b, POINT pts[kESrcPointCount])
{
    using namespace gp_esource;
    const Wire wire = WireOf(b);
    const long long D = CentreOf(b, wire);
    const long long W = CellPlaces(b) * b.nCellSize, g = b.nCellSize;
    pts[kESrcStart] = POINT{b.x1, b.y1};
    pts[kESrcEnd] = POINT{b.x2, b.y2};
    pts[kESrcCentre] = Turned(b, wire, D, b.y1);
    pts[3] = Turned(b, wire, D - W / 2, b.y1 - g);
    pts[4] = Turned(b, wire, D + W / 2, b.y1 - g);
    pts[5] = Turned(b, wire, D - W / 2, b.y1 + g);
    pts[6] = Turned(b, wire, D + W / 2, b.y1 + g);
}

void CGPESourceIF::ComputePoints()
{
    // The child points take their places from the block, so whoever changes an end in the block
    // must come through here for attached wires to see it.
    ComputePoints(m_block, m_pts);
    PlaceChild(0, m_pts[kESrcStart]);
    PlaceChild(1, m_pts[kESrcEnd]);
}

void CGPESourceIF::AfterChange()
{
    // ComputeExtent reads m_pts, so the points have to be current before the bounding rectangle is
    // renewed.
    ComputePoints();
    RecomputeBoundRect();
}

void CGPESourceIF::Recompute()
{
    UpdateConstrainedPoints();
    AfterChange();
    ResetRefPoint();
}

RECT* CGPESourceIF::ComputeExtent(RECT* pOut)
{
    POINT bounds[2];
    // The corners count as well as the ends, so the extent has height even when the wire is
    // horizontal.
    GetPointsBounds(bounds, m_pts, kESrcPointCount);
    *pOut = RECT{bounds[0].x, bounds[0].y, bounds[1].x, bounds[1].y};
    return pOut;
}

// ---- Creation

int CGPESourceIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    // Both ends start at the pressed point; the wire has no length until the first drag moves the
    // second end.
    m_block.x1 = m_block.x2 = x;
    m_block.y1 = m_block.y2 = y;
    ComputePoints();
    return 1;
}

int CGPESourceIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    // The outline call stands on both sides of the change: the first works with the old end, the
    // second with the new one. Nothing may alter the block before the first.
    DrawOutlineOnTracker();
    POINT pt = {x, y};
    // Shift ties the new end to an axis through the start while creating; in a later drag of an
    // end, Alt does this.
    if (IsKeyDown(VK_SHIFT))
        pt = SnapToAxis(pt, POINT{m_block.x1, m_block.y1});
    m_block.x2 = pt.x;
    m_block.y2 = pt.y;
    AfterChange();
    DrawOutlineOnTracker();
    return 1;
}

int CGPESourceIF::OnCreateEnd(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace gp_esource;
    AfterChange();
    const double dLength = PointDistance(POINT{m_block.x1, m_block.y1}, POINT{m_block.x2, m_block.y2});
    // A plain click leaves a length of 0 and so lands here: the end goes 20 mm to the right of the
    // start, level with it, and the direction of a very short drag is dropped.
    if (dLength < kShortWireFactor * HundredthsMmToDocUnits(kGPLeastFrameHundredthsMm)) {
        m_block.x2 = PgSaturate(m_block.x1 + 0LL + HundredthsMmToDocUnits(kClickLength));
        m_block.y2 = m_block.y1;
        // The end has moved since the first call, so points, children and bounds are built again.
        AfterChange();
    }
    return 1;
}

// ---- Drags

void CGPESourceIF::SaveEnds()
{
    // Scaling and end drags start from these copies at each step, so rounding doesn't add up over
    // a long drag.
    m_ptSavedStart = POINT{m_block.x1, m_block.y1};
    m_ptSavedEnd = POINT{m_block.x2, m_block.y2};
}

// One factor, taken from the widths, serves both axes, so the wire keeps its angle. Going from
// width 200 to 300 gives 1.5: a saved end 100 right of the old left edge lands 150 right of the
// new one. Only the ends change; cell size and position stay.
void CGPESourceIF::ScaleByRects(const RECT& rcOld, const RECT& rcNew)
{
    const long long nOldWidth = rcOld.right - 0LL - rcOld.left;
    // A frame of no width gives no factor; the wire stays.
    if (nOldWidth == 0)
        return;
    const double f = static_cast<double>(rcNew.right - 0LL - rcNew.left) / static_cast<double>(nOldWidth);
    auto map = [&](POINT pt) {
        return POINT{PgSaturate(rcNew.left + 0LL + RoundToInt((pt.x - 0.0 - rcOld.left) * f)),
                     PgSaturate(rcNew.top + 0LL + RoundToInt((pt.y - 0.0 - rcOld.top) * f))};
    };
    const POINT a = map(m_ptSavedStart), b = map(m_ptSavedEnd);
    m_block.x1 = a.x;
    m_block.y1 = a.y;
    m_block.x2 = b.x;
    m_block.y2 = b.y;
    AfterChange();
}

void CGPESourceIF::MoveStep(PgDragRecord* pRecord)
{
    // szStep is the movement since the last step, so it is added to the current ends and needs no
    // saved copy, unlike szTotal in DragEnd.
    const SIZE d = pRecord->szStep;
    m_block.x1 = PgSaturate(m_block.x1 + 0LL + d.cx);
    m_block.y1 = PgSaturate(m_block.y1 + 0LL + d.cy);
    m_block.x2 = PgSaturate(m_block.x2 + 0LL + d.cx);
    m_block.y2 = PgSaturate(m_block.y2 + 0LL + d.cy);
    AfterChange();
}

// Adds the whole movement to the saved end, not to the current one, and leaves the other end
// alone. It only writes the block; ReshapeStep calls AfterChange afterwards.
void CGPESourceIF::DragEnd(BOOL bStart, const PgDragRecord* pRecord)
{
    const POINT ptSaved = bStart ? m_ptSavedStart : m_ptSavedEnd;
    POINT pt = {PgSaturate(ptSaved.x + 0LL + pRecord->szTotal.cx), PgSaturate(ptSaved.y + 0LL + pRecord->szTotal.cy)};
    const POINT ptOther = bStart ? POINT{m_block.x2, m_block.y2} : POINT{m_block.x1, m_block.y1};
    // The snap is taken against the end that stays put.
    if (IsKeyDown(VK_MENU))
        pt = SnapToAxis(pt, ptOther);
    (bStart ? m_block.x1 : m_block.x2) = pt.x;
    (bStart ? m_block.y1 : m_block.y2) = pt.y;
}

void CGPESourceIF::DragPosition(POINT ptCurrent)
{
    const POINT p0 = m_pts[kESrcStart], p1 = m_pts[kESrcEnd];
    const long long dx = p1.x - 0LL - p0.x, dy = p1.y - 0LL - p0.y;
    // A wire of no length has nowhere to put the battery: it stays.
    if (dx == 0 && dy == 0)
        return;
    // Measuring along the axis with the larger difference keeps the divisor from being zero; a tie
    // uses y, and then neither is zero. On a wire from (0,0) to (1000,200) a pointer at x = 300
    // gives 30.
    const long long nPosition = std::llabs(dy) < std::llabs(dx) ? (ptCurrent.x - 0LL - p0.x) * 100 / dx
                                                                 : (ptCurrent.y - 0LL - p0.y) * 100 / dy;
    // A pointer beyond an end is held at 10 or 90 percent, so the battery's centre never reaches
    // the end points.
    m_block.nPosition = static_cast<LONG>(std::clamp<long long>(nPosition, kESourceLeastPosition, kESourceMostPosition));
}

// Turns the pointer and the centre back so that the wire lies level, then reads the size from
// their distance. A corner lies n x g / 2 along and g across, so each distance gives its own g and
// the larger wins: two cells, 300 along and 100 across give max(100, 300) = 300.
void CGPESourceIF::DragCellSize(POINT ptCurrent)
{
    const long long n = gp_esource::CellPlaces(m_block);
    // No cells give no width to measure: the size stays.
    if (n == 0)
        return;
    const POINT p0 = m_pts[kESrcStart];
    const double a = std::atan2(m_pts[kESrcEnd].y - 0.0 - p0.y, m_pts[kESrcEnd].x - 0.0 - p0.x);
    POINT pt = ptCurrent, ptCentre = m_pts[kESrcCentre];
    (void)RotatePointAbout(-a, p0.x, p0.y, &pt);
    (void)RotatePointAbout(-a, p0.x, p0.y, &ptCentre);
    const long long dx = std::llabs(pt.x - 0LL - ptCentre.x), dy = std::llabs(pt.y - 0LL - ptCentre.y);
    m_block.nCellSize = PgSaturate(std::max(dy, dx * 2 / n));
    // A pointer right on the centre gives 0, which this raises to 1.
    BoundCells(&m_block);
}

void CGPESourceIF::ReshapeStep(PgDragRecord* pRecord)
{
    // The hit code was set by HitTest when a handle was hit and selects what this drag changes.
    // All four corners act alike, as only distances from the centre count.
    const int h = GetHitCode();
    if (h == kESrcStart || h == kESrcEnd)
        DragEnd(h == kESrcStart, pRecord);
    else if (h == kESrcCentre)
        DragPosition(pRecord->ptCurrent);
    else if (h >= kESrcFirstCorner && h < kESrcPointCount)
        DragCellSize(pRecord->ptCurrent);
    // Besides renewing the bounds this refreshes m_pts, which the next step of a position or size
    // drag reads.
    AfterChange();
}

// ---- Hit test

int CGPESourceIF::FindHandleAt(POINT pt) const
{
    // Where handles overlap the lowest index wins, so an end goes before the centre and the centre
    // before a corner.
    for (int i = 0; i < kESrcPointCount; ++i) {
        if (IsNearPoint(pt, m_pts[i]))
            return i;
    }
    return -1;
}

int CGPESourceIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    // Handles are tried before the wire, because the end and centre handles lie on it and would
    // otherwise be taken for the body.
    const int h = FindHandleAt(pt);
    if (h >= 0) {
        SetHitCode(h);
        return kGPHitHandle;
    }
    return HitTestSegment(pt, m_pts[kESrcStart], m_pts[kESrcEnd]) ? kGPHitBody : 0;
}

// ---- Drawing

void CGPESourceIF::DrawBattery(CDC* pDC, const SESourceBlock& b, BOOL bPlain) const
{
    using namespace gp_esource;
    const Wire wire = WireOf(b);
    const long long D = CentreOf(b, wire);
    const long long n = CellPlaces(b), g = b.nCellSize, W = n * g;
    const bool bPositiveLeft = b.nPositiveLeft != 0;
    // B0 is the first plate and Re the last, where the two leads stop. With the centre at 500 and
    // two cells of 100, long plate first, the plates stand at 400, 450, 500 and 550 and the leads
    // stop at 400 and 550; with the short plate first they run from 450 to 600.
    const long long B0 = bPositiveLeft ? D - W / 2 : D - W / 2 + g / 2;
    const long long Re = bPositiveLeft ? D - W / 2 - g / 2 + W : D - W / 2 + W;
    const LineAttr* pStyle = &m_outline;
    DrawLineStyled(pDC, POINT{b.x1, b.y1}, Turned(b, wire, B0, b.y1), pStyle, bPlain);
    DrawLineStyled(pDC, POINT{b.x2, b.y2}, Turned(b, wire, Re, b.y1), pStyle, bPlain);
    // The short plate is drawn twice as thick and reaches half as far off the wire as the long
    // one.
    LineAttr thick = m_outline;
    thick.nWidth *= 2;
    const long long y = b.y1;
    for (long long i = 0; i < n; ++i) {
        const long long B = B0 + i * g;
        // The middle place of a group holds dots a third of a cell apart: with g = 100 they lie 0,
        // 33 and 66 past the start of that place.
        if (b.byKind == kESourceGroup && i == 1) {
            for (int k = 0; k < kDotsPerGroup; ++k) {
                const POINT pt = Turned(b, wire, B + k * g / kDotsPerGroup, y);
                if (bPlain)
                    DrawFilledDot(pDC, pt, 2, /*bRadiusInPixels=*/TRUE);
                else
                    DrawStyleDot(pDC, pt, pStyle);
            }
            continue;
        }
        const long long xLong = bPositiveLeft ? B : B + g / 2;
        const long long xShort = bPositiveLeft ? B + g / 2 : B;
        DrawLineStyled(pDC, Turned(b, wire, xLong, y - g), Turned(b, wire, xLong, y + g), pStyle, bPlain);
        DrawLineStyled(pDC, Turned(b, wire, xShort, y - g / 2), Turned(b, wire, xShort, y + g / 2), &thick, bPlain);
    }
}

void CGPESourceIF::DrawInView(CDC* pDC, BOOL bPlain)
{
    // Ends and cell size are converted on a copy; position and count have no unit and carry over.
    SESourceBlock device = m_block;
    POINT ends[2] = {{m_block.x1, m_block.y1}, {m_block.x2, m_block.y2}};
    PgDocToDevice(ends, 2, GetBoardViewContext());
    device.x1 = ends[0].x;
    device.y1 = ends[0].y;
    device.x2 = ends[1].x;
    device.y2 = ends[1].y;
    device.nCellSize = PgDocLengthToDevice(m_block.nCellSize, kAxisX);
    // Different ends can fall on one pixel when zoomed out; the wire then has no direction and
    // nothing is drawn.
    if (device.x1 != device.x2 || device.y1 != device.y2)
        DrawBattery(pDC, device, bPlain);
    ComputePoints();
}

void CGPESourceIF::DrawControlPoints(CDC* pDC)
{
    // Converting a local array leaves m_pts in document units, which hit testing and drags rely
    // on.
    POINT pts[kESrcPointCount];
    ComputePoints(m_block, pts);
    PgDocToDevice(pts, kESrcPointCount, GetBoardViewContext());
    for (const POINT& pt : pts)
        DrawHandleSquare(pDC, pt);
    ComputePoints();
}

// ---- Records

void CGPESourceIF::WriteLeadingBlock(CEasyFile* pFile) const
{
    // The field order here must match ReadLeadingBlock: four bytes, then eight longs.
    const BYTE head[4] = {m_block.byKind, m_block.reserved[0], m_block.reserved[1], m_block.reserved[2]};
    pFile->Write(head, sizeof(head));
    for (LONG n : {m_block.x1, m_block.y1, m_block.x2, m_block.y2, m_block.nPosition, m_block.nCellSize,
                   m_block.nCellCount, m_block.nPositiveLeft})
        pFile->WriteLong(n);
}

void CGPESourceIF::ReadLeadingBlock(CEasyFile* pFile)
{
    // Bytes that the read doesn't fill stay 0, which means counted cells.
    BYTE head[4] = {};
    (void)pFile->Read(head, sizeof(head));
    m_block.byKind = head[0];
    std::copy(head + 1, head + 4, m_block.reserved);
    for (LONG* p : {&m_block.x1, &m_block.y1, &m_block.x2, &m_block.y2, &m_block.nPosition, &m_block.nCellSize,
                    &m_block.nCellCount, &m_block.nPositiveLeft})
        *p = pFile->ReadLong();
}

void CGPESourceIF::GetAttribRecords(std::vector<GPAttribRecord>* pRecords)
{
    *pRecords = {{&m_outline, nullptr, nullptr}};
}

void CGPESourceIF::OnOwnDataRead()
{
    CheckChildCount(kTerminalCount);
    // Count and size come straight from the record, so they are bounded before any width is worked
    // out: a count of 5000 becomes 1000.
    BoundCells(&m_block);
    AfterChange();
}

// ---- Sheet

int CGPESourceIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    CAttribSheetDlg sheet;
    CPageESourceDlg typePage;
    // The page works on m_block itself, so there is nothing to copy back after OK.
    typePage.Attach(&m_block);
    sheet.AddPage(&typePage, kAttribPageOther, IDD_PAGE_ESOURCE, kIdsSymbolTypePage, 0, 0u);
    CGPAttribPages recordPages;
    recordPages.Add(&sheet, {{&m_outline, nullptr, nullptr}}, {kIdsSymbolOutline});
    if (sheet.DoModal() != IDOK)
        return 0;
    // The ends, position or cells may have been edited, so handles and child points are rebuilt
    // from the block.
    ComputePoints();
    return 1;
}
