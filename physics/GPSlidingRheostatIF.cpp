/*
 * Keeps a sliding rheostat as an upright frame, a slider position in percent and a rotation, and
 * derives every drawn or draggable point from these three. The static ComputePoints does the
 * geometry; the member overload stores its result and moves the four terminals. Drags alter the
 * frame, position or rotation and finish with AfterChange, which refreshes the points and then the
 * bounds. Drawing runs the same geometry on the frame in device units, so screen and hit test
 * agree on the layout.
 */
#include "physics/GPSlidingRheostatIF.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UnitMapper.h"
#include "graphics/AttribSheetDlg.h"
#include "mathkit/Coils.h"
#include "mathkit/GeoMath.h"
#include "mathkit/LineEnds.h"
#include "mathkit/PointGeometry.h"
#include "mathkit/RotatedFrame.h"
#include "mathkit/SelectionHandles.h"
#include "mathkit/StyledDC.h"
#include "mathkit/ViewHitTest.h"
#include "physics/ApparatusDefaults.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

IMPLEMENT_DYNCREATE(CGPSlidingRheostatIF, CGPCircuitSymbolIF)

namespace gp_rheostat {

constexpr int kDefaultWidth = 2400;   // 1/100 mm
constexpr int kDefaultHeight = 800;
constexpr int kArrowPercent = 100;
constexpr double kPi = 3.14159265358979323846;

// Coordinates are worked out in 64 bits and limited to the LONG range only here.
POINT Pt(long long x, long long y)
{
    return POINT{PgSaturate(x), PgSaturate(y)};
}

} // namespace gp_rheostat

// The frame starts empty and gets its size from the creation calls. The slider starts halfway
// along the rail.
void CGPSlidingRheostatIF::InitFromParams(const PgCreateParams* pParams)
{
    SetChildCount(kTerminalCount);
    CGPIFBase::InitFromParams(pParams);
    m_rcFrame = RECT{0, 0, 0, 0};
    m_nPosition = 50;
    m_outline = GetApparatusDefaults(this).outlineStyle;
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
    SetRotatable(TRUE);
    SetRefPointMovable(TRUE);
}

void CGPSlidingRheostatIF::ComputePoints(const RECT& rc, LONG nPosition, int nRotation,
                                         POINT p[kRheostatHandleCount], POINT s[kRheostatSliderPoints])
{
    using gp_rheostat::Pt;
    const long long l = rc.left, t = rc.top, r = rc.right, b = rc.bottom, w = r - l, h = b - t;
    p[0] = Pt(l, t);
    p[1] = Pt(r, t);
    p[2] = Pt(r, b);
    p[3] = Pt(l, b);
    p[4] = Pt(l + w / 2, t);
    p[5] = Pt(r, t + h / 2);
    p[6] = Pt(l + w / 2, b);
    p[7] = Pt(l, t + h / 2);
    // The position is a percentage of the width. In a frame of 240 by 60 at the origin, position
    // 50 gives a stem from (120,0) down to (120,40), and the resistor's ends lie at y = 50, the
    // middle of the bottom third.
    const long long k = nPosition * w / 100;
    s[0] = Pt(l + k, t);
    s[1] = Pt(l + k, b - h / 3);
    s[2] = Pt(l, b - h / 6);
    s[3] = Pt(r, b - h / 6);
    // The stem handle is taken before the turn and then turned with the rest, so it stays on the
    // stem.
    MidpointRounded(&p[kRheostatStemHandle], s[0], s[1]);
    const POINT centre = Pt((l + r) / 2, (t + b) / 2);
    // Rotation is in hundredths of a degree: 9000 becomes a quarter turn. Both arrays must turn
    // about the same centre, or the slider would drift away from the frame.
    const double a = nRotation * gp_rheostat::kPi / 18000.0;
    (void)RotatePointsAbout(a, &centre, p, kRheostatHandleCount);
    (void)RotatePointsAbout(a, &centre, s, kRheostatSliderPoints);
}

void CGPSlidingRheostatIF::ComputePoints()
{
    ComputePoints(m_rcFrame, m_nPosition, GetRotation(), m_pts, m_ptSlider);
    PlaceChild(0, m_pts[0]);
    PlaceChild(1, m_pts[1]);
    PlaceChild(2, m_ptSlider[2]);
    PlaceChild(3, m_ptSlider[3]);
}

// The points come first because ComputeExtent reads them; the other order would measure the bounds
// of the previous shape.
void CGPSlidingRheostatIF::AfterChange()
{
    ComputePoints();
    RecomputeBoundRect();
}

void CGPSlidingRheostatIF::Recompute()
{
    UpdateConstrainedPoints();
    AfterChange();
    ResetRefPoint();
}

// Covers the eight frame points only. A stem dragged past an end of the rail does not widen the
// extent.
RECT* CGPSlidingRheostatIF::ComputeExtent(RECT* pOut)
{
    POINT bounds[2];
    GetPointsBounds(bounds, m_pts, kRheostatFramePoints);
    *pOut = RECT{bounds[0].x, bounds[0].y, bounds[1].x, bounds[1].y};
    return pOut;
}

// ---- Creation

int CGPSlidingRheostatIF::OnCreateStart(int x, int y, UINT /*nFlags*/)
{
    using namespace gp_rheostat;
    m_rcFrame = RECT{x, y, PgSaturate(x + 0LL + HundredthsMmToDocUnits(kDefaultWidth)),
                     PgSaturate(y + 0LL + HundredthsMmToDocUnits(kDefaultHeight))};
    ComputePoints();
    DrawOutlineOnTracker();
    return 1;
}

int CGPSlidingRheostatIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    // Draws the shape the previous call left, before the frame changes; the call at the end draws
    // the new one. The pointer may lie left of or above the press, so width and height can be
    // negative from here on.
    DrawOutlineOnTracker();
    m_rcFrame.right = x;
    m_rcFrame.bottom = y;
    ComputePoints();
    RecomputeBoundRect();
    DrawOutlineOnTracker();
    return 1;
}

int CGPSlidingRheostatIF::OnCreateEnd(int x, int y, UINT /*nFlags*/)
{
    using namespace gp_rheostat;
    RECT rc;
    GetBoundRect(&rc);
    const int nLeast = HundredthsMmToDocUnits(kGPLeastFrameHundredthsMm);
    POINT pt = {x, y};
    // Too small in either direction counts as a click, and the default size is laid out from the
    // press point, which the frame still holds as its left and top.
    if (rc.right - rc.left < nLeast || rc.bottom - rc.top < nLeast)
        pt = POINT{PgSaturate(m_rcFrame.left + 0LL + HundredthsMmToDocUnits(kDefaultWidth)),
                   PgSaturate(m_rcFrame.top + 0LL + HundredthsMmToDocUnits(kDefaultHeight))};
    OnCreateDrag(pt.x, pt.y, 0);
    RecomputeBoundRect();
    ResetRefPoint();
    return 1;
}

// ---- Drags

void CGPSlidingRheostatIF::ScaleByRects(const RECT& rcOld, const RECT& rcNew)
{
    const long long nOldWidth = rcOld.right - 0LL - rcOld.left;
    // A frame of no width gives no factor; the rheostat stays.
    if (nOldWidth == 0)
        return;
    // One factor, taken from the widths, serves both directions, so the frame keeps its
    // proportions. With the width going from 100 to 150, a point 40 from the old left lands 60
    // from the new left, and heights grow by 1.5 too.
    const double f = static_cast<double>(rcNew.right - 0LL - rcNew.left) / static_cast<double>(nOldWidth);
    auto x = [&](LONG n) { return PgSaturate(rcNew.left + 0LL + RoundToInt((n - 0.0 - rcOld.left) * f)); };
    auto y = [&](LONG n) { return PgSaturate(rcNew.top + 0LL + RoundToInt((n - 0.0 - rcOld.top) * f)); };
    // Scales the frame saved by BeginScale, not the current one, so repeated steps do not
    // compound.
    const RECT& s = m_rcSavedScale;
    m_rcFrame = RECT{x(s.left), y(s.top), x(s.right), y(s.bottom)};
    AfterChange();
}

void CGPSlidingRheostatIF::EndScale()
{
    ResetRefPoint();
    RecomputeBoundRect();
}

void CGPSlidingRheostatIF::MoveStep(PgDragRecord* pRecord)
{
    // Uses the latest step rather than the total, because the frame itself is moved on at each
    // call.
    const SIZE d = pRecord->szStep;
    m_rcFrame = RECT{PgSaturate(m_rcFrame.left + 0LL + d.cx), PgSaturate(m_rcFrame.top + 0LL + d.cy),
                     PgSaturate(m_rcFrame.right + 0LL + d.cx), PgSaturate(m_rcFrame.bottom + 0LL + d.cy)};
    AfterChange();
}

void CGPSlidingRheostatIF::EndMove(PgDragRecord* /*pRecord*/)
{
    RecomputeBoundRect();
    ResetRefPoint();
}

void CGPSlidingRheostatIF::BeginReshape(PgDragRecord* /*pRecord*/)
{
    // ReshapeStep resizes against these turned points for the whole drag, so they must not follow
    // the frame while it changes.
    std::copy(m_pts, m_pts + kRheostatFramePoints, m_ptSavedPoints);
}

void CGPSlidingRheostatIF::DragStem(POINT pt)
{
    const long long w = m_rcFrame.right - 0LL - m_rcFrame.left;
    // A rail of no length gives no share to take: the stem stays.
    if (w == 0)
        return;
    // The same centre as in ComputePoints, so turning the pointer by the opposite angle puts it in
    // the upright frame where the rail is horizontal.
    const POINT centre = {static_cast<LONG>((m_rcFrame.left + 0LL + m_rcFrame.right) / 2),
                          static_cast<LONG>((m_rcFrame.top + 0LL + m_rcFrame.bottom) / 2)};
    (void)RotatePointAbout(-GetRotation() * gp_rheostat::kPi / 18000.0, centre.x, centre.y, &pt);
    // Multiplying before dividing keeps the share from being cut to 0. On a rail from 200 to 600,
    // a pointer at 500 gives 300 * 100 / 400 = 75.
    m_nPosition = PgSaturate((pt.x - 0LL - m_rcFrame.left) * 100 / w);
}

void CGPSlidingRheostatIF::ReshapeStep(PgDragRecord* pRecord)
{
    const int c = GetHitCode();
    if (c == kRheostatStemHandle)
        DragStem(pRecord->ptCurrent);
    else if (c >= 0 && c < kRheostatFramePoints)
        ResizeFrameToRect(&m_rcFrame, pRecord->ptCurrent, m_ptSavedPoints, c, FALSE);
    AfterChange();
}

void CGPSlidingRheostatIF::BeginRotate(PgDragRecord* /*pRecord*/)
{
    m_rcSavedRotate = m_rcFrame;
    m_nSavedRotation = GetRotation();
}

// The frame stays an upright rectangle; the turn itself is held by the rotation. Both are derived
// from the values saved at the start and the drag as a whole, so rounding does not build up.
void CGPSlidingRheostatIF::RotateStep(PgDragRecord* pRecord)
{
    m_rcFrame = TurnFrameByDrag(m_rcSavedRotate, pRecord);
    SetRotation(DragRotation(m_nSavedRotation, pRecord->dTotalAngle));
    AfterChange();
}

// ---- Hit test

int CGPSlidingRheostatIF::FindHandleAt(POINT pt) const
{
    for (int i = 0; i < kRheostatFramePoints; ++i) {
        if (IsNearPoint(pt, m_pts[i]))
            return i;
    }
    return HitTestSegment(pt, m_ptSlider[0], m_ptSlider[1]) ? kRheostatStemHandle : -1;
}

int CGPSlidingRheostatIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    const int nBase = CPgInterface::HitTest(pt, lFirst, lSecond);
    if (nBase != 0)
        return nBase;
    ComputePoints(m_rcFrame, m_nPosition, GetRotation(), m_pts, m_ptSlider);
    const int i = FindHandleAt(pt);
    if (i >= 0) {
        SetHitCode(i);
        return kGPHitHandle;
    }
    const POINT* p = m_pts;
    if (HitTestPolyline(pt, p, 4, TRUE))
        return kGPHitBody;
    // The body is the frame's outline plus its bottom third, where the resistor lies; a press in
    // the open area above misses. The points run p2, p3, left side, right side, so that the
    // polygon does not cross itself.
    POINT band[4] = {p[2], p[3]};
    DPOINT d;
    InterpolatePoint(&d, DPOINT{static_cast<double>(p[3].x), static_cast<double>(p[3].y)},
                     DPOINT{static_cast<double>(p[0].x), static_cast<double>(p[0].y)}, 1.0 / 3.0);
    band[2] = POINT{TruncToInt(d.x), TruncToInt(d.y)};
    InterpolatePoint(&d, DPOINT{static_cast<double>(p[2].x), static_cast<double>(p[2].y)},
                     DPOINT{static_cast<double>(p[1].x), static_cast<double>(p[1].y)}, 1.0 / 3.0);
    band[3] = POINT{TruncToInt(d.x), TruncToInt(d.y)};
    return PtInPolygon(pt, band, 4) ? kGPHitBody : 0;
}

// ---- Drawing

void CGPSlidingRheostatIF::DrawInView(CDC* pDC, BOOL bPlain)
{
    // The conversion is done on the upright frame, and the points are turned afterwards in device
    // units.
    RECT rc = m_rcFrame;
    PgDocToDeviceRects(&rc, 1, GetBoardViewContext());
    POINT p[kRheostatHandleCount], s[kRheostatSliderPoints];
    ComputePoints(rc, m_nPosition, GetRotation(), p, s);
    const LineAttr* pStyle = bPlain ? nullptr : &m_outline;
    DrawLineStyled(pDC, p[0], p[1], &m_outline, bPlain);
    DrawLineStyled(pDC, s[0], s[1], &m_outline, bPlain);
    if (!bPlain) {
        const int a = PgDocLengthToDevice(HundredthsMmToDocUnits(static_cast<int>(2 * m_outline.nWidth)), kAxisX);
        // The arrow head has a solid pen of its own, apart from the outline's line style. The old
        // pen must be selected back before this one goes out of scope, since GDI cannot delete a
        // pen still in use.
        CPen pen(PS_SOLID, 1, m_outline.crColor);
        CPen* pOldPen = pDC->SelectObject(&pen);
        (void)DrawArrowOnSegment(pDC, s[0], s[1], a, gp_rheostat::kArrowPercent, /*bForward=*/TRUE, /*bASide=*/TRUE);
        pDC->SelectObject(pOldPen);
    }
    // A frame dragged upwards has a negative height, but tooth sizes must be positive. A height of
    // 60 gives a tooth of 10 by 20, as tall as the bottom third that HitTest accepts.
    const long long h = std::llabs(rc.bottom - 0LL - rc.top);
    const SIZE tooth = {PgSaturate(h / 6), PgSaturate(h / 3)};
    const BOOL bEndSegments = TRUE;
    (void)DrawZigzagSpring(pDC, s[2], s[3], tooth, pStyle, &bEndSegments);
    // The arrays above are local and in device units; this refreshes the stored points and
    // terminals in document units.
    ComputePoints();
}

void CGPSlidingRheostatIF::DrawControlPoints(CDC* pDC)
{
    POINT p[kRheostatHandleCount], s[kRheostatSliderPoints];
    ComputePoints(m_rcFrame, m_nPosition, GetRotation(), p, s);
    PgDocToDevice(p, kRheostatHandleCount, GetBoardViewContext());
    for (const POINT& pt : p)
        DrawHandleSquare(pDC, pt);
}

// ---- Records and sheet

void CGPSlidingRheostatIF::WriteLeadingBlock(CEasyFile* pFile) const
{
    // Five longs, 20 bytes, in the order ReadLeadingBlock expects. Only the upright frame and the
    // position are written; OnOwnDataRead derives the points again.
    for (LONG n : {m_rcFrame.left, m_rcFrame.top, m_rcFrame.right, m_rcFrame.bottom, m_nPosition})
        pFile->WriteLong(n);
}

void CGPSlidingRheostatIF::ReadLeadingBlock(CEasyFile* pFile)
{
    for (LONG* p : {&m_rcFrame.left, &m_rcFrame.top, &m_rcFrame.right, &m_rcFrame.bottom, &m_nPosition})
        *p = pFile->ReadLong();
}

void CGPSlidingRheostatIF::GetAttribRecords(std::vector<GPAttribRecord>* pRecords)
{
    *pRecords = {{&m_outline, nullptr, nullptr}};
}

void CGPSlidingRheostatIF::OnOwnDataRead()
{
    // Comes first because the recomputation places children 0 to 3.
    CheckChildCount(kTerminalCount);
    AfterChange();
}

int CGPSlidingRheostatIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    const int nResult = RunAttribSheetWithRotation({{&m_outline, nullptr, nullptr}}, {kIdsSymbolOutline});
    // The sheet can change the rotation, which moves the points and the terminals.
    if (nResult != 0)
        ComputePoints();
    return nResult;
}
