/*
 * Holds the geometry of a two-row terminal piece and edits it through creation, move, scale,
 * reshape and rotate drags. Edits change the unrotated m_layout, then UpdateTerminalPoints derives
 * the bus heights and sets the child points on the turned terminals. Scaling and rotating restart
 * from m_savedLayout at each step, so their Begin calls must come first; moves and single-handle
 * drags add to the current layout instead. HitTest stores a code with SetHitCode, which the
 * reshape calls read back to choose what to change.
 */
#include "physics/GPCircuitIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgView.h"
#include "mathkit/GeoMath.h"
#include "mathkit/RotatedFrame.h"
#include "mathkit/ViewHitTest.h"
#include "physics/ApparatusDefaults.h"

IMPLEMENT_DYNCREATE(CGPCircuitIF, CGPIFBase)

namespace gp_circuit {

constexpr int kExtentMargin = 60;
// Angles are whole hundredths of a degree, so 360 degrees is 36000.
constexpr int kFullTurn = 36000;
constexpr int kHitHandle = 0x1000;
constexpr int kCircuitHitBody = 0x4000;
// Separates the frame handle codes from the bus and terminal codes, which reach at most 31 (2 + 15
// + 15 - 1) and so never touch these bits.
constexpr int kFrameHandleBits = 0x0FF00000;
constexpr int kCreationNudge = 4;
constexpr int kDefaultSideHundredthsMm = 1000;
constexpr int kLeastSideHundredthsMm = 200;

// Brings an angle into 0 to 35999. The % operator keeps the sign of its left side, so -100 stays
// -100 and needs the added turn to become 35900.
int ReducedAngle(long long nAngle)
{
    nAngle %= kFullTurn;
    return static_cast<int>(nAngle < 0 ? nAngle + kFullTurn : nAngle);
}

// i / (n - 1) of the way from a to b, each coordinate made an integer by adding a half and
// truncating toward zero.
POINT Spread(POINT a, POINT b, int i, int n)
{
    // Needs n of 2 or more because of the division by n - 1; a row of one is placed separately.
    // From 0 to 100 with n = 4, the second point is 33.33 + 0.5, cut to 33, and the third is 66.67
    // + 0.5, cut to 67.
    const double t = static_cast<double>(i) / (n - 1);
    return POINT{TruncToInt(a.x + t * (b.x - 0.0 - a.x) + 0.5), TruncToInt(a.y + t * (b.y - 0.0 - a.y) + 0.5)};
}

// The long long steps widen the sum, so it cannot overflow before PgSaturate brings it back to a
// coordinate.
POINT Offset(POINT pt, long long dx, long long dy)
{
    return POINT{PgSaturate(pt.x + dx), PgSaturate(pt.y + dy)};
}

// The hit codes of the frame handles and the handle index each stands for.
struct FrameHandle {
    int nCode;
    int nIndex;
};
// ReshapeStep looks the hit code up here; a code that is not listed, such as 0x500000, leaves the
// layout alone.
const FrameHandle kFrameHandles[] = {{0x100000, 0}, {0x200000, 4}, {0x300000, 1}, {0x400000, 7},
                                     {0x600000, 5}, {0x700000, 3}, {0x800000, 6}, {0x900000, 2}};

} // namespace gp_circuit

// Bounds the loops over a row whatever count is stored: 0 acts as 1 and 40 as 15, both within the
// 16 slots.
int CGPCircuitIF::UsedCount(LONG nCount)
{
    return std::clamp<LONG>(nCount, 1, kCircuitMostTerminals);
}

// A starting style only: InitFromParams replaces it with the apparatus default, and ReadOwnData
// keeps the current style when a record carries none.
CGPCircuitIF::CGPCircuitIF()
{
    m_wireStyle.nWidth = 2;
    m_wireStyle.crColor = RGB(0, 0, 0);
    m_wireStyle.dwPenFlags = 2;
}

void CGPCircuitIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace gp_circuit;
    m_layout = SCircuitLayout();
    if (pParams != nullptr) {
        // Only the low byte of the option is kept, so an option of 0x101 selects variant 1.
        m_layout.byVariant = pParams->nOption != kPgNoOption ? static_cast<BYTE>(pParams->nOption & 0xFF) : 0;
        m_layout.nLeft = UsedCount(pParams->nSecond);
        m_layout.nRight = UsedCount(pParams->nThird);
    }
    // There is one child point per used terminal. ReadOwnData refuses a record whose counts do not
    // add up to the child count. Without parameters the default rows of one give two children.
    SetChildCount(m_layout.nLeft + m_layout.nRight);
    CGPIFBase::InitFromParams(pParams);
    m_wireStyle = GetApparatusDefaults(this).outlineStyle;
    SetRotatable(TRUE);
    SetRefPointMovable(TRUE);
    SetEditMode1(TRUE);
    SetSelectState(2, TRUE);
}

void CGPCircuitIF::Recompute()
{
    // The constrained points go first, so the terminal children end where the layout puts them,
    // and the bounds and reference point are taken after that.
    UpdateConstrainedPoints();
    UpdateTerminalPoints();
    RecomputeBoundRect();
    ResetRefPoint();
}

RECT CGPCircuitIF::GetTerminalBounds(const SCircuitLayout& layout, BOOL bLeft, BOOL bRight)
{
    using namespace gp_circuit;
    RECT rc = {0, 0, 0, 0};
    // The first terminal taken seeds the rectangle; starting from the zero rectangle would pull
    // the origin into it. With both flags off the result stays all zero.
    bool bFirst = true;
    auto take = [&](const POINT* pts, LONG nCount) {
        for (int i = 0; i < UsedCount(nCount); ++i) {
            if (bFirst) {
                rc = RECT{pts[i].x, pts[i].y, pts[i].x, pts[i].y};
                bFirst = false;
                continue;
            }
            rc = RECT{std::min(rc.left, pts[i].x), std::min(rc.top, pts[i].y), std::max(rc.right, pts[i].x),
                      std::max(rc.bottom, pts[i].y)};
        }
    };
    if (bLeft)
        take(layout.left, layout.nLeft);
    if (bRight)
        take(layout.right, layout.nRight);
    return rc;
}

RECT* CGPCircuitIF::GetTerminalBounds(RECT* pOut) const
{
    *pOut = GetTerminalBounds(m_layout);
    return pOut;
}

// The pivot of the rotation. Bus points do not count towards it, so dragging a bus leaves it in
// place while moving an outermost terminal can shift it. The 0LL keeps the sum of two coordinates
// from overflowing.
POINT CGPCircuitIF::GetCentre() const
{
    const RECT t = GetTerminalBounds(m_layout);
    return POINT{static_cast<LONG>((t.left + 0LL + t.right) / 2), static_cast<LONG>((t.top + 0LL + t.bottom) / 2)};
}

double CGPCircuitIF::GetRadians() const
{
    return gp_circuit::ReducedAngle(GetRotation()) * kGeoPi / 18000.0;
}

// Turns the corners of the terminal bounds and boxes them, then widens each side by the margin.
// Unturned bounds of 100 by 200 give an extent of 220 by 320.
RECT* CGPCircuitIF::ComputeExtent(RECT* pOut)
{
    using namespace gp_circuit;
    POINT corners[4], turned[4];
    RectToCorners(corners, GetTerminalBounds(m_layout));
    (void)RotatePointsInt(GetCentre(), corners, GetRadians(), turned, 4);
    BoundingRectOfPoints(turned, 4, pOut);
    *pOut = RECT{PgSaturate(pOut->left - 0LL - kExtentMargin), PgSaturate(pOut->top - 0LL - kExtentMargin),
                 PgSaturate(pOut->right + 0LL + kExtentMargin), PgSaturate(pOut->bottom + 0LL + kExtentMargin)};
    return pOut;
}

void CGPCircuitIF::LayoutTerminals(int x1, int y1, int x2, int y2)
{
    using namespace gp_circuit;
    SCircuitLayout& l = m_layout;
    const LONG nMiddle = static_cast<LONG>((y1 + 0LL + y2) / 2);
    const bool bBridge = l.byVariant == kCircuitBridge;
    if (bBridge) {
        // The signed third also serves a drag to the left: x from 0 to 300 puts the buses at 100
        // and 200, and x from 300 to 0 puts them at 200 and 100.
        const long long k = (x2 - 0LL - x1) / 3;
        l.bus1 = POINT{PgSaturate(x1 + k), nMiddle};
        l.bus2 = POINT{PgSaturate(x2 - k), nMiddle};
    } else {
        l.bus1 = POINT{static_cast<LONG>((x1 + 0LL + x2) / 2), nMiddle};
    }
    auto place = [&](POINT* pts, LONG nCount, int x) {
        const int n = UsedCount(nCount);
        // A lone terminal sits at mid height; Spread would divide by zero for it.
        if (n == 1) {
            if (bBridge)
                MidpointRounded(&pts[0], POINT{x, y1}, POINT{x, y2});
            else
                pts[0] = POINT{x, nMiddle};
            return;
        }
        for (int i = 0; i < n; ++i)
            pts[i] = Spread(POINT{x, y1}, POINT{x, y2}, i, n);
    };
    place(l.left, l.nLeft, x1);
    place(l.right, l.nRight, x2);
    UpdateTerminalPoints();
}

// To be called after each change to the layout. Only the y of a bus is derived here, while its x
// is free and stays as dragged. In the bridge variant each bus takes the middle of its own row,
// otherwise the one bus takes the middle of both rows together.
void CGPCircuitIF::UpdateTerminalPoints()
{
    using namespace gp_circuit;
    SCircuitLayout& l = m_layout;
    if (l.byVariant == kCircuitBridge) {
        const RECT lb = GetTerminalBounds(l, TRUE, FALSE);
        const RECT rb = GetTerminalBounds(l, FALSE, TRUE);
        l.bus1.y = static_cast<LONG>((lb.top + 0LL + lb.bottom) / 2);
        l.bus2.y = static_cast<LONG>((rb.top + 0LL + rb.bottom) / 2);
    } else {
        const RECT t = GetTerminalBounds(l);
        l.bus1.y = static_cast<LONG>((t.top + 0LL + t.bottom) / 2);
    }
    const POINT c = GetCentre();
    const double a = GetRadians();
    const int nLeft = UsedCount(l.nLeft);
    // Children are ordered left row first, then right: with 3 on the left, child 4 is right[1].
    // Changing this order would attach wires to other terminals.
    for (int i = 0; i < nLeft + UsedCount(l.nRight); ++i) {
        auto* pPoint = dynamic_cast<CPgPointIFBase*>(GetChildPoint(i));
        if (pPoint == nullptr)
            continue;
        POINT pt;
        RotatePointInt(&pt, c, i < nLeft ? l.left[i] : l.right[i - nLeft], a);
        pPoint->SetPos(pt.x, pt.y);
    }
}

// ---- Creation and drags

int CGPCircuitIF::OnCreateStart(int x, int y, UINT nFlags)
{
    // The outline is drawn once before OnCreateDrag, which begins by drawing the current outline
    // again. Each outline is thus drawn a second time before the layout under it is replaced.
    m_ptCreationStart = POINT{x, y};
    LayoutTerminals(x, y, x, y);
    if (CDC* pDC = PgTrackingDC())
        DrawDragOutline(pDC);
    OnCreateDrag(PgSaturate(x + 0LL + gp_circuit::kCreationNudge), PgSaturate(y + 0LL + gp_circuit::kCreationNudge),
                 nFlags);
    return 1;
}

int CGPCircuitIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    CDC* pTracker = PgTrackingDC();
    if (pTracker != nullptr)
        DrawDragOutline(pTracker);
    // Laid out afresh from the fixed start point, so nothing accumulates over the drag.
    LayoutTerminals(m_ptCreationStart.x, m_ptCreationStart.y, x, y);
    if (pTracker != nullptr)
        DrawDragOutline(pTracker);
    return 1;
}

int CGPCircuitIF::OnCreateEnd(int x, int y, UINT nFlags)
{
    using namespace gp_circuit;
    // The drag steps do not refresh the bounds, so they must be recomputed before their size is
    // tested.
    RecomputeBoundRect();
    RECT rc;
    GetBoundRect(&rc);
    // Twice 2 mm: if either side of the bounds is under 4 mm, as after a mere click, the piece
    // becomes a 10 mm square from the start point.
    const int nLeast = 2 * HundredthsMmToDocUnits(kLeastSideHundredthsMm);
    POINT ptEnd = {x, y};
    if (rc.right - 0LL - rc.left < nLeast || rc.bottom - 0LL - rc.top < nLeast) {
        const int nSide = HundredthsMmToDocUnits(kDefaultSideHundredthsMm);
        ptEnd = Offset(m_ptCreationStart, nSide, nSide);
    }
    OnCreateDrag(ptEnd.x, ptEnd.y, nFlags);
    UpdateTerminalPoints();
    RecomputeBoundRect();
    ResetRefPoint();
    return 1;
}

void CGPCircuitIF::SaveLayout()
{
    m_savedLayout = m_layout;
}

void CGPCircuitIF::BeginScale()
{
    SaveLayout();
}

// The reference point is reset only here at the end; the scale steps leave it alone.
void CGPCircuitIF::EndScale()
{
    UpdateTerminalPoints();
    RecomputeBoundRect();
    ResetRefPoint();
}

// Maps the saved layout rather than the current one, so repeated steps do not pile up rounding;
// BeginScale must have run. With old x from 0 to 100 and new from 0 to 150, a saved x of 40
// becomes 60.
void CGPCircuitIF::ScaleByRects(const RECT& rcOld, const RECT& rcNew)
{
    const double dOldWidth = rcOld.right - 0.0 - rcOld.left;
    const double dOldHeight = rcOld.bottom - 0.0 - rcOld.top;
    // An old side of no extent gives no factor: that axis keeps its scale.
    const double sx = dOldWidth != 0 ? (rcNew.right - 0.0 - rcNew.left) / dOldWidth : 1.0;
    const double sy = dOldHeight != 0 ? (rcNew.bottom - 0.0 - rcNew.top) / dOldHeight : 1.0;
    auto map = [&](POINT pt) {
        return POINT{PgSaturate(rcNew.left + 0LL + RoundToInt((pt.x - 0.0 - rcOld.left) * sx)),
                     PgSaturate(rcNew.top + 0LL + RoundToInt((pt.y - 0.0 - rcOld.top) * sy))};
    };
    for (int i = 0; i < kCircuitTerminalSlots; ++i) {
        m_layout.left[i] = map(m_savedLayout.left[i]);
        m_layout.right[i] = map(m_savedLayout.right[i]);
    }
    m_layout.bus1 = map(m_savedLayout.bus1);
    m_layout.bus2 = map(m_savedLayout.bus2);
    UpdateTerminalPoints();
    RecomputeBoundRect();
}

// Shifts both bus points and the used terminals; the spare slots keep their values.
void CGPCircuitIF::OffsetLayout(SCircuitLayout* pLayout, long long dx, long long dy) const
{
    using namespace gp_circuit;
    pLayout->bus1 = Offset(pLayout->bus1, dx, dy);
    pLayout->bus2 = Offset(pLayout->bus2, dx, dy);
    for (int i = 0; i < UsedCount(pLayout->nLeft); ++i)
        pLayout->left[i] = Offset(pLayout->left[i], dx, dy);
    for (int i = 0; i < UsedCount(pLayout->nRight); ++i)
        pLayout->right[i] = Offset(pLayout->right[i], dx, dy);
}

void CGPCircuitIF::MoveStep(PgDragRecord* pRecord)
{
    // Adds to the current layout, so the same record applied twice moves the piece twice.
    OffsetLayout(&m_layout, pRecord->szStep.cx, pRecord->szStep.cy);
    UpdateTerminalPoints();
    RecomputeBoundRect();
}

void CGPCircuitIF::EndMove(PgDragRecord* /*pRecord*/)
{
    UpdateTerminalPoints();
    RecomputeBoundRect();
    ResetRefPoint();
}

void CGPCircuitIF::BeginReshape(PgDragRecord* /*pRecord*/)
{
    // Bounds and centre are frozen at the start because the drag itself changes them. The layout
    // is saved only for frame handles, as the other handles move step by step.
    m_rcSavedBounds = GetTerminalBounds(m_layout);
    m_ptSavedCentre = GetCentre();
    if ((GetHitCode() & gp_circuit::kFrameHandleBits) != 0)
        BeginScale();
}

void CGPCircuitIF::ReshapeStep(PgDragRecord* pRecord)
{
    using namespace gp_circuit;
    const int h = GetHitCode();
    if (h < 0)
        return;
    // The pointer is turned back into the unrotated layout. In a piece turned by 90 degrees, a
    // horizontal pointer step becomes a vertical one here.
    const double a = -GetRadians();
    POINT ptCurrent = pRecord->ptCurrent, ptPrevious = pRecord->ptPrevious;
    (void)RotatePointAbout(a, m_ptSavedCentre.x, m_ptSavedCentre.y, &ptCurrent);
    (void)RotatePointAbout(a, m_ptSavedCentre.x, m_ptSavedCentre.y, &ptPrevious);
    const long long dx = ptCurrent.x - 0LL - ptPrevious.x, dy = ptCurrent.y - 0LL - ptPrevious.y;
    const int nLeft = UsedCount(m_layout.nLeft), nRight = UsedCount(m_layout.nRight);
    // Codes 0 and 1 are the buses, then come the left row and the right row: with 3 left and 2
    // right, codes 2 to 4 are left and 5 to 6 right. A bus moves only in x, since
    // UpdateTerminalPoints sets its y.
    if (h == 0 || h == 1) {
        POINT& bus = h == 0 ? m_layout.bus1 : m_layout.bus2;
        bus.x = PgSaturate(bus.x + dx);
    } else if (h < nLeft + 2) {
        // Only y changes, which keeps the terminals of a row in one column.
        m_layout.left[h - 2].y = PgSaturate(m_layout.left[h - 2].y + dy);
    } else if (h < nLeft + nRight + 2) {
        m_layout.right[h - nLeft - 2].y = PgSaturate(m_layout.right[h - nLeft - 2].y + dy);
    } else {
        const FrameHandle* pHandle =
            std::find_if(std::begin(kFrameHandles), std::end(kFrameHandles), [&](const FrameHandle& f) { return f.nCode == h; });
        if (pHandle == std::end(kFrameHandles))
            return;
        POINT corners[4];
        // The frame is measured from the bounds saved with the layout, so the old rectangle given
        // to ScaleByRects matches the points it maps.
        RectToCorners(corners, m_rcSavedBounds);
        RECT rcNew;
        ResizeFrameToRect(&rcNew, pRecord->ptCurrent, corners, pHandle->nIndex, FALSE);
        ScaleByRects(m_rcSavedBounds, rcNew);
    }
    UpdateTerminalPoints();
    RecomputeBoundRect();
}

void CGPCircuitIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    if ((GetHitCode() & gp_circuit::kFrameHandleBits) != 0)
        EndScale();
    UpdateTerminalPoints();
    RecomputeBoundRect();
    ResetRefPoint();
}

void CGPCircuitIF::BeginRotate(PgDragRecord* /*pRecord*/)
{
    // RotateStep applies the total angle since the start, so it needs the starting layout, centre
    // and angle.
    SaveLayout();
    m_ptSavedCentre = GetCentre();
    m_nSavedRotation = GetRotation();
}

void CGPCircuitIF::RotateStep(PgDragRecord* pRecord)
{
    using namespace gp_circuit;
    const double t = pRecord->dTotalAngle;
    POINT ptTurned;
    // A turn about any pivot equals carrying the piece's own centre round that pivot and adding
    // the angle to its rotation. With pivot (0, 0) and centre (100, 0), a half turn shifts the
    // layout by -200 in x and adds 18000.
    RotatePointInt(&ptTurned, pRecord->ptCentre, m_ptSavedCentre, t);
    m_layout = m_savedLayout;
    OffsetLayout(&m_layout, ptTurned.x - 0LL - m_ptSavedCentre.x, ptTurned.y - 0LL - m_ptSavedCentre.y);
    // The angle came from whole hundredths of a degree: a rounding error below them is no turn.
    const double dExact = t * 18000.0 / kGeoPi + m_nSavedRotation;
    // The small push before truncating lets 4499.99999999 count as 4500 instead of dropping to
    // 4499.
    const double dTurn = std::trunc(dExact + (dExact >= 0 ? 1e-7 : -1e-7));
    // The clamp keeps the conversion to long long in range.
    SetRotation(ReducedAngle(static_cast<long long>(std::clamp(dTurn, -1e15, 1e15))));
    UpdateTerminalPoints();
    RecomputeBoundRect();
}

int CGPCircuitIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    using namespace gp_circuit;
    if (const int nBase = CGPIFBase::HitTest(pt, lFirst, lSecond))
        return nBase;
    const POINT c = GetCentre();
    // The layout is unrotated, so the point is turned back once and all the tests below use it.
    POINT q = pt;
    (void)RotatePointAbout(-GetRadians(), c.x, c.y, &q);
    auto hit = [&](POINT ptHandle, int nCode) {
        if (!IsNearPoint(q, ptHandle))
            return false;
        SetHitCode(nCode);
        return true;
    };
    // Handles are tried before wires because they lie on them. The codes set here must match the
    // numbering ReshapeStep decodes, and the second bus counts only in the bridge variant.
    if (hit(m_layout.bus1, 0) || (m_layout.byVariant == kCircuitBridge && hit(m_layout.bus2, 1)))
        return kHitHandle;
    const int nLeft = UsedCount(m_layout.nLeft);
    for (int i = 0; i < nLeft; ++i) {
        if (hit(m_layout.left[i], 2 + i))
            return kHitHandle;
    }
    for (int j = 0; j < UsedCount(m_layout.nRight); ++j) {
        if (hit(m_layout.right[j], 2 + nLeft + j))
            return kHitHandle;
    }
    return HitTestWires(q) ? kCircuitHitBody : 0;
}

// The type behind pValue must fit nKind: COLORREF for 1, DWORD for 2, BYTE for 3, a whole LineAttr
// for -1. A null pointer or another kind changes nothing.
void CGPCircuitIF::SetStyleItem(int nKind, const void* pValue)
{
    if (pValue == nullptr)
        return;
    switch (nKind) {
    case 1:
        m_wireStyle.crColor = *static_cast<const COLORREF*>(pValue);
        break;
    case 2:
        m_wireStyle.nWidth = *static_cast<const DWORD*>(pValue);
        break;
    case 3:
        m_wireStyle.byDashType = *static_cast<const BYTE*>(pValue);
        break;
    case -1:
        m_wireStyle = *static_cast<const LineAttr*>(pValue);
        break;
    default:
        break;
    }
}
