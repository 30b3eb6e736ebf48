/*
 * Keeps a wall as two end points packed into one RECT, start in left/top and end in right/bottom,
 * and turns that segment into a line with hatch strokes. Creation drags write the live segment
 * directly, while scale, reshape and rotate steps compute it from the copy SaveEnds took at the
 * start of the gesture, so rounding does not build up from step to step. Each gesture step that
 * moves an end then refreshes the bounds, because hit testing rejects points by the bounds first.
 * The strokes are not stored: drawing derives them again in pixels from the ends, gap, length and
 * angle.
 */
#include "physics/GPWallIF.h"

#include <cmath>
#include <cstdlib>

#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UnitMapper.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PageCommonEditDlg.h"
#include "graphics/PropertyPageIds.h"
#include "Pg/PgSheetItems.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/StyledDC.h"
#include "physics/ApparatusDefaults.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/WinUser.h"

IMPLEMENT_DYNCREATE(CGPWallIF, CGPPhysicsIF)

namespace gp_wall {

constexpr DWORD kWallLineWidth = 35;       // 1/100 mm
constexpr int kDefaultLength = 3000;       // 1/100 mm
constexpr int kSegmentTolerance = 34;
constexpr int kHandleHalf = 4;             // pixels
constexpr double kPi = 3.1415926;
// A damaged or absurdly zoomed wall draws at most this many strokes rather than stalling.
constexpr double kMostStrokes = 65536;
constexpr UINT kIdsWall = 1371;
constexpr UINT kIdsHatch = 1372;
constexpr UINT kIdsCustomSize = 1357;
constexpr UINT kIdsHatchGap = 1373;
constexpr UINT kIdsHatchLength = 1374;

} // namespace gp_wall

// A wall has no child points, hence the count of zero. The hatch starts with a 1 mm gap, 2 mm
// strokes and 60 degrees to the wall.
void CGPWallIF::InitFromParams(const PgCreateParams* pParams)
{
    SetChildCount(0);
    CGPIFBase::InitFromParams(pParams);
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
    SetRotatable(TRUE);
    SetRefPointMovable(TRUE);
    m_byReserved = 0;
    m_nHatchGap = 100;
    m_nHatchLength = 200;
    m_nHatchAngle = 6000;
    const ApparatusDefaults defaults = GetApparatusDefaults(this);
    m_wallLine = defaults.outlineStyle;
    // Must follow the copy of the default style, which would otherwise overwrite this width of
    // 0.35 mm.
    m_wallLine.nWidth = gp_wall::kWallLineWidth;
    m_hatchLine = defaults.polishStyle;
    SetEditMode2(TRUE);
}

// Hands out the raw segment, so right may be less than left and bottom less than top.
// ComputeExtent is the one that puts the sides in order.
RECT* CGPWallIF::GetFrameRect(RECT* pOut) const
{
    *pOut = m_rcSegment;
    return pOut;
}

void CGPWallIF::SetEnds(POINT ptStart, POINT ptEnd)
{
    m_rcSegment = RECT{ptStart.x, ptStart.y, ptEnd.x, ptEnd.y};
    RecomputeBoundRect();
}

RECT* CGPWallIF::ComputeExtent(RECT* pOut)
{
    // The margin of one unit keeps a level or upright wall from having an empty extent: ends
    // (90,50) and (10,50) give 9, 49, 91, 51. The sums are made in long long so that the margin
    // cannot overflow at the limits of LONG.
    const RECT& s = m_rcSegment;
    *pOut = RECT{PgSaturate(std::min(s.left, s.right) - 1LL), PgSaturate(std::min(s.top, s.bottom) - 1LL),
                 PgSaturate(std::max(s.left, s.right) + 1LL), PgSaturate(std::max(s.top, s.bottom) + 1LL)};
    return pOut;
}

int CGPWallIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    // The outline is drawn once with the old end and once with the new one, so the end may change
    // only between the two calls.
    DrawOutlineOnTracker();
    POINT pt = {x, y};
    if (IsKeyDown(VK_SHIFT))
        pt = SnapToAxis(pt, GetStart());
    m_rcSegment.right = pt.x;
    m_rcSegment.bottom = pt.y;
    RecomputeBoundRect();
    DrawOutlineOnTracker();
    return 1;
}

int CGPWallIF::OnCreateEnd(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    RECT rc;
    GetBoundRect(&rc);
    const int nLeast = HundredthsMmToDocUnits(kGPLeastFrameHundredthsMm);
    // Both sides must be short before the default applies. A level wall has almost no height
    // however long it is, so testing either side alone would replace proper walls. The replacement
    // runs 30 mm level from the start point.
    if (rc.right - rc.left < nLeast && rc.bottom - rc.top < nLeast) {
        m_rcSegment.right = PgSaturate(m_rcSegment.left + 0LL + HundredthsMmToDocUnits(gp_wall::kDefaultLength));
        m_rcSegment.bottom = m_rcSegment.top;
    }
    RecomputeBoundRect();
    ResetRefPoint();
    return 1;
}

int CGPWallIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace gp_wall;
    CAttribSheetDlg sheet;
    CGPAttribPages pages;
    pages.Add(&sheet, {{&m_wallLine, nullptr}, {&m_hatchLine, nullptr}}, {kIdsWall, kIdsHatch});
    EDIT_ITEM items[2];
    // The edit items point at the members themselves, so nothing is copied back after the sheet
    // closes.
    PgMillimetreItem(&items[0], kIdsHatchGap, &m_nHatchGap);
    PgMillimetreItem(&items[1], kIdsHatchLength, &m_nHatchLength);
    CPageCommonEditDlg sizePage;
    sizePage.SetItems(items, 2);
    sheet.AddPage(&sizePage, kAttribPageOther, IDD_PAGE_COMMON_EDIT, kIdsCustomSize, 0, 0u);
    return sheet.DoModal() == IDOK ? 1 : 0;
}

// Shared by the begin handlers of scaling, reshaping and rotating. Their steps read this copy and
// would work from an older gesture's ends without it.
void CGPWallIF::SaveEnds()
{
    m_rcSavedSegment = m_rcSegment;
    m_nSavedRotation = GetRotation();
}

void CGPWallIF::ScaleByRects(const RECT& rcOld, const RECT& rcNew)
{
    // The factor divides by the old width, so a frame of no width leaves the wall as it is.
    const int nOldWidth = rcOld.right - rcOld.left;
    if (nOldWidth == 0)
        return;
    // One factor, taken from the widths, serves both axes and so keeps the wall's slope. From
    // width 200 to 300 it is 1.5, and an end 40 units right of the old left edge lands 60 units
    // right of the new one.
    const double k = static_cast<double>(rcNew.right - rcNew.left) / nOldWidth;
    const RECT& s = m_rcSavedSegment;
    m_rcSegment = RECT{RoundToInt(rcNew.left + k * (s.left - rcOld.left)), RoundToInt(rcNew.top + k * (s.top - rcOld.top)),
                       RoundToInt(rcNew.left + k * (s.right - rcOld.left)),
                       RoundToInt(rcNew.top + k * (s.bottom - rcOld.top))};
    RecomputeBoundRect();
}

void CGPWallIF::ReshapeStep(PgDragRecord* pRecord)
{
    const RECT& s = m_rcSavedSegment;
    // HitTest stored which end was grabbed. With any other code the segment stays put and only the
    // bounds are refreshed.
    const BOOL bStart = GetHitCode() == kGPWallStartHandle;
    if (!bStart && GetHitCode() != kGPWallEndHandle) {
        RecomputeBoundRect();
        return;
    }
    const POINT ptSaved = bStart ? POINT{s.left, s.top} : POINT{s.right, s.bottom};
    const POINT ptOther = bStart ? POINT{s.right, s.bottom} : POINT{s.left, s.top};
    // The total movement is added to the saved end, so repeating a step with the same record gives
    // the same point. A saved x of 100 and a total of 30 give 130 each time.
    POINT pt = {PgSaturate(ptSaved.x + 0LL + pRecord->szTotal.cx), PgSaturate(ptSaved.y + 0LL + pRecord->szTotal.cy)};
    if (IsKeyDown(VK_MENU))
        pt = SnapToAxis(pt, ptOther);
    if (bStart) {
        m_rcSegment.left = pt.x;
        m_rcSegment.top = pt.y;
    } else {
        m_rcSegment.right = pt.x;
        m_rcSegment.bottom = pt.y;
    }
    RecomputeBoundRect();
}

// Applies the final record once more before the base class finishes. This does not move the end
// twice, as the step starts from the saved ends.
void CGPWallIF::EndReshape(PgDragRecord* pRecord)
{
    ReshapeStep(pRecord);
    CGPPhysicsIF::EndReshape(pRecord);
}

void CGPWallIF::RotateStep(PgDragRecord* pRecord)
{
    const RECT& s = m_rcSavedSegment;
    POINT ptStart, ptEnd;
    // Both ends turn about the drag's centre from their saved places by the whole angle so far,
    // which keeps the wall's length from drifting through repeated rounding.
    RotatePointInt(&ptStart, pRecord->ptCentre, POINT{s.left, s.top}, pRecord->dTotalAngle);
    RotatePointInt(&ptEnd, pRecord->ptCentre, POINT{s.right, s.bottom}, pRecord->dTotalAngle);
    m_rcSegment = RECT{ptStart.x, ptStart.y, ptEnd.x, ptEnd.y};
    // Radians become hundredths of a degree, the unit of the stored rotation: a drag of pi/2 adds
    // 9000.
    const long long nTurn = std::llround(pRecord->dTotalAngle * 18000.0 / 3.14159265358979323846);
    SetRotation(ReducedAngle(m_nSavedRotation + nTurn));
    RecomputeBoundRect();
}

int CGPWallIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    if (const int nBase = CGPIFBase::HitTest(pt, lFirst, lSecond))
        return nBase;
    if (!IsNearBoundRect(pt))
        return 0;
    // The end handles are tried before the middle and the line, since a point near an end is
    // usually near the line too and would otherwise start a move instead of a reshape. If the ends
    // lie close together, the start wins.
    const POINT a = GetStart();
    const POINT b = GetEnd();
    if (IsPointNearPoint(a, pt, 0, kGPHandleTolerance)) {
        SetHitCode(kGPWallStartHandle);
        return kGPHitHandle;
    }
    if (IsPointNearPoint(b, pt, 0, kGPHandleTolerance)) {
        SetHitCode(kGPWallEndHandle);
        return kGPHitHandle;
    }
    // The sum is widened first: two coordinates of 2,000,000,000 add up to more than a LONG holds,
    // though their mean fits.
    const POINT mid = {static_cast<LONG>((a.x + 0LL + b.x) / 2), static_cast<LONG>((a.y + 0LL + b.y) / 2)};
    if (IsPointNearPoint(mid, pt, 0, kGPHandleTolerance))
        return kGPHitBody;
    return IsPointNearSegment(a, b, pt, 0, gp_wall::kSegmentTolerance) ? kGPHitBody : 0;
}

void CGPWallIF::GetPixelEnds(POINT* pStart, POINT* pEnd) const
{
    POINT pts[2] = {GetStart(), GetEnd()};
    PgDocToDevice(pts, 2, GetBoardViewContext());
    *pStart = pts[0];
    *pEnd = pts[1];
}

void CGPWallIF::GetHatchStrokes(std::vector<POINT>* pPoints) const
{
    using namespace gp_wall;
    pPoints->clear();
    POINT p1, p2;
    GetPixelEnds(&p1, &p2);
    // The gap is at least one pixel, because it divides the wall's length below and may shrink to
    // zero when zoomed far out.
    const double g = std::max(1, PgDocLengthToDevice(HundredthsMmToDocUnits(m_nHatchGap), kAxisX));
    const double len = PgDocLengthToDevice(HundredthsMmToDocUnits(m_nHatchLength), kAxisX);
    // The integer division drops fractions of a degree, so 6050 hatches at 60 degrees just as 6000
    // does.
    const double s = (m_nHatchAngle / 100) * kPi / 180.0;
    const double L = PointDistance(p1, p2);
    // Coincident ends give no direction, and dividing by L would fail, so the list stays empty.
    if (!(L > 0.0))
        return;
    const double ux = (p2.x - p1.x) / L;
    const double uy = (p2.y - p1.y) / L;
    // Turns the wall's unit direction by the hatch angle and stretches it to the stroke length.
    // For a wall along +x, 60 degrees and 20 pixels, the offset is about (10, 17.3). Swapping the
    // wall's ends moves the strokes to its other side.
    const double hx = (std::cos(s) * ux - std::sin(s) * uy) * len;
    const double hy = (std::cos(s) * uy + std::sin(s) * ux) * len;
    // The loop includes both limits: a length of 100 and a gap of 30 give 3, hence four strokes at
    // 0, 30, 60 and 90. The value is capped while still a double, so the cast to int cannot
    // overflow.
    const double nLast = std::min(std::trunc(L / g), kMostStrokes);
    for (int i = 0; i <= static_cast<int>(nLast); ++i) {
        // Measured from the first end rather than the previous stroke, so cutting to whole pixels
        // does not accumulate along the wall.
        const POINT a = {static_cast<LONG>(p1.x + i * ux * g), static_cast<LONG>(p1.y + i * uy * g)};
        pPoints->push_back(a);
        pPoints->push_back(POINT{static_cast<LONG>(a.x + hx), static_cast<LONG>(a.y + hy)});
    }
}

void CGPWallIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    std::vector<POINT> strokes;
    GetHatchStrokes(&strokes);
    {
        // The hatch goes first so that the wall line covers the stroke starts. The inner scopes
        // end one styled DC before the next is set up on the same device context.
        StyledDC styled(pDC);
        styled.SetLineStyle(&m_hatchLine, ViewScale::ByView);
        styled.DrawSegments(strokes.data(), static_cast<int>(strokes.size()));
    }
    POINT p1, p2;
    GetPixelEnds(&p1, &p2);
    {
        StyledDC styled(pDC);
        styled.SetLineStyle(&m_wallLine, ViewScale::ByView);
        styled.MoveTo(p1);
        styled.LineTo(p2);
    }
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

void CGPWallIF::DrawDragOutline(CDC* pDC)
{
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* pOldPen = pDC->SelectObject(&pen);
    POINT p1, p2;
    GetPixelEnds(&p1, &p2);
    pDC->MoveTo(p1);
    pDC->LineTo(p2);
    std::vector<POINT> strokes;
    GetHatchStrokes(&strokes);
    for (size_t i = 0; i + 1 < strokes.size(); i += 2) {
        pDC->MoveTo(strokes[i]);
        pDC->LineTo(strokes[i + 1]);
    }
    // The old pen goes back before the local one is destroyed, since GDI does not delete a pen
    // that is still selected.
    pDC->SelectObject(pOldPen);
}

void CGPWallIF::DrawControlPoints(CDC* pDC)
{
    using namespace gp_wall;
    const POINT a = GetStart();
    const POINT b = GetEnd();
    // The third square marks the middle, which HitTest reports as the body, so it does not reshape
    // the wall.
    POINT pts[3] = {a, b, {static_cast<LONG>((a.x + 0LL + b.x) / 2), static_cast<LONG>((a.y + 0LL + b.y) / 2)}};
    PgDocToDevice(pts, 3, GetBoardViewContext());
    for (const POINT& pt : pts)
        pDC->Rectangle(pt.x - kHandleHalf, pt.y - kHandleHalf, pt.x + kHandleHalf, pt.y + kHandleHalf);
}

// ---- Records

void CGPWallIF::WriteLeadingBlock(CEasyFile* pFile) const
{
    // Four head bytes and seven longs make the 32 bytes of kLeadingBlockSize. ReadLeadingBlock
    // takes them in the same order, so a change here needs the same change there.
    const BYTE head[4] = {m_byReserved, 0, 0, 0};
    pFile->Write(head, sizeof(head));
    for (LONG n : {m_rcSegment.left, m_rcSegment.top, m_rcSegment.right, m_rcSegment.bottom,
                   static_cast<LONG>(m_nHatchGap), static_cast<LONG>(m_nHatchLength), static_cast<LONG>(m_nHatchAngle)})
        pFile->WriteLong(n);
}

void CGPWallIF::ReadLeadingBlock(CEasyFile* pFile)
{
    // Zeroed first so that a short read leaves a defined value. Only the first byte is kept, and
    // it is written back on saving.
    BYTE head[4] = {};
    (void)pFile->Read(head, sizeof(head));
    m_byReserved = head[0];
    m_rcSegment.left = pFile->ReadLong();
    m_rcSegment.top = pFile->ReadLong();
    m_rcSegment.right = pFile->ReadLong();
    m_rcSegment.bottom = pFile->ReadLong();
    m_nHatchGap = pFile->ReadLong();
    m_nHatchLength = pFile->ReadLong();
    m_nHatchAngle = pFile->ReadLong();
}

void CGPWallIF::GetAttribRecords(std::vector<GPAttribRecord>* pRecords)
{
    *pRecords = {{&m_wallLine, nullptr}, {&m_hatchLine, nullptr}};
}
