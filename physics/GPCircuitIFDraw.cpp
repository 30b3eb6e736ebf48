// The connection piece's wires and dots, their hit test, and its drawing in the view.

#include "physics/GPCircuitIF.h"

#include <cmath>
#include <vector>

#include "Pg/PgView.h"
#include "mathkit/GeoMath.h"
#include "mathkit/PointGeometry.h"
#include "mathkit/SelectionHandles.h"
#include "mathkit/StyledDC.h"
#include "mathkit/ViewHitTest.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

namespace {

// A smaller turn draws the layout as it stands.
constexpr double kLeastTurn = 1e-10;

} // namespace

// Appends to both lists without clearing them. Each two consecutive entries of pSegments form one
// segment, a pairing that the drawing and hit test loops rely on.
void CGPCircuitIF::CollectWires(const SCircuitLayout& l, std::vector<POINT>* pSegments, std::vector<POINT>* pDots)
{
    auto segment = [&](POINT a, POINT b) {
        pSegments->push_back(a);
        pSegments->push_back(b);
    };
    // Stubs run level from the terminal to the bus, so the dot takes the terminal's y and the
    // bus's x.
    auto stubs = [&](const POINT* pts, LONG nCount, LONG xBus) {
        for (int i = 0; i < UsedCount(nCount); ++i) {
            segment(pts[i], POINT{xBus, pts[i].y});
            pDots->push_back(POINT{xBus, pts[i].y});
        }
    };
    const LONG x1 = l.bus1.x, y1 = l.bus1.y;
    if (l.byVariant != kCircuitBridge) {
        // The single bus spans both rows: left terminals from 10 to 50 and right ones from 0 to 80
        // give a bus from 0 to 80.
        const RECT t = GetTerminalBounds(l);
        segment(POINT{x1, t.top}, POINT{x1, t.bottom});
        stubs(l.left, l.nLeft, x1);
        stubs(l.right, l.nRight, x1);
        return;
    }
    const LONG x2 = l.bus2.x, y2 = l.bus2.y;
    // The bridge steps halfway between the buses: with buses at (100, 40) and (200, 60) it runs
    // along y 40 to x 150, down to 60, then on to x 200.
    const LONG mx = static_cast<LONG>((x1 + 0LL + x2) / 2);
    const RECT lb = GetTerminalBounds(l, TRUE, FALSE);
    const RECT rb = GetTerminalBounds(l, FALSE, TRUE);
    segment(POINT{x1, lb.top}, POINT{x1, lb.bottom});
    segment(POINT{x2, rb.top}, POINT{x2, rb.bottom});
    segment(POINT{x1, y1}, POINT{mx, y1});
    pDots->push_back(POINT{x1, y1});
    segment(POINT{mx, y1}, POINT{mx, y2});
    segment(POINT{x2, y2}, POINT{mx, y2});
    pDots->push_back(POINT{x2, y2});
    stubs(l.left, l.nLeft, x1);
    stubs(l.right, l.nRight, x2);
}

void CGPCircuitIF::DrawWires(CDC* pDC, const SCircuitLayout& layout, BOOL bPlain) const
{
    std::vector<POINT> arrSegments, arrDots;
    CollectWires(layout, &arrSegments, &arrDots);
    // The centre comes from the layout passed in, not from GetCentre, because that layout may be
    // in device units.
    const RECT t = GetTerminalBounds(layout);
    const POINT c = {static_cast<LONG>((t.left + 0LL + t.right) / 2), static_cast<LONG>((t.top + 0LL + t.bottom) / 2)};
    const double a = GetRadians();
    if (std::fabs(a) >= kLeastTurn) {
        (void)RotatePointsAbout(a, &c, arrSegments.data(), static_cast<int>(arrSegments.size()));
        (void)RotatePointsAbout(a, &c, arrDots.data(), static_cast<int>(arrDots.size()));
    }
    for (size_t i = 0; i + 1 < arrSegments.size(); i += 2)
        DrawLineStyled(pDC, arrSegments[i], arrSegments[i + 1], &m_wireStyle, bPlain);
    // The dot radius is half the wire width, rounded down: width 5 gives 2, width 1 gives 0.
    const int nRadius = static_cast<int>(m_wireStyle.nWidth >> 1);
    CPen pen(PS_SOLID, 1, m_wireStyle.crColor);
    // Declared after the pen and so destroyed before it, which puts the DC's state back while the
    // pen still exists.
    CDCSaver saved(*pDC);
    if (!bPlain)
        pDC->SelectObject(&pen);
    for (const POINT& pt : arrDots)
        DrawFilledDot(pDC, pt, nRadius, /*bRadiusInPixels=*/FALSE);
}

// The caller must already have turned the point back, as HitTest does. The dots are not tested,
// since each lies on a segment.
BOOL CGPCircuitIF::HitTestWires(POINT pt) const
{
    std::vector<POINT> arrSegments, arrDots;
    CollectWires(m_layout, &arrSegments, &arrDots);
    for (size_t i = 0; i + 1 < arrSegments.size(); i += 2) {
        if (HitTestSegment(pt, arrSegments[i], arrSegments[i + 1]))
            return TRUE;
    }
    return FALSE;
}


// ---- Drawing

SCircuitLayout CGPCircuitIF::DeviceLayout() const
{
    // Works on a copy, so m_layout stays in document units. Only used slots are converted; the
    // spare ones in the result are still in document units and must not be drawn.
    SCircuitLayout device = m_layout;
    const int nContext = GetBoardViewContext();
    PgDocToDevice(device.left, UsedCount(device.nLeft), nContext);
    PgDocToDevice(device.right, UsedCount(device.nRight), nContext);
    PgDocToDevice(&device.bus1, 1, nContext);
    PgDocToDevice(&device.bus2, 1, nContext);
    return device;
}

void CGPCircuitIF::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // DrawWires reads the member style, so the mask adjustment is made in place and undone
    // afterwards, keeping it out of saved records.
    const LineAttr kept = m_wireStyle;
    LineAttr::AdjustForMaskRender(m_wireStyle);
    DrawShape(pDC, pMapper, nFlags);
    m_wireStyle = kept;
}

void CGPCircuitIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pDC == nullptr)
        return;
    // The wires go first, so whatever the base class draws lands on top.
    DrawWires(pDC, DeviceLayout(), FALSE);
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

void CGPCircuitIF::DrawDragOutline(CDC* pDC)
{
    // Uses the plain form of the lines and leaves out the base class drawing.
    if (pDC != nullptr)
        DrawWires(pDC, DeviceLayout(), TRUE);
}

void CGPCircuitIF::DrawControlPoints(CDC* pDC)
{
    SCircuitLayout device = DeviceLayout();
    // The centre must be taken before the rows are turned, because the bounds of turned terminals
    // can have another middle. Every handle then turns about this one point.
    const RECT t = GetTerminalBounds(device);
    const POINT c = {static_cast<LONG>((t.left + 0LL + t.right) / 2), static_cast<LONG>((t.top + 0LL + t.bottom) / 2)};
    const double a = GetRadians();
    const int nLeft = UsedCount(device.nLeft), nRight = UsedCount(device.nRight);
    (void)RotatePointArray(a, c, device.left, nLeft);
    (void)RotatePointArray(a, c, device.right, nRight);
    for (int i = 0; i < nLeft; ++i)
        DrawHandleSquare(pDC, device.left[i]);
    for (int j = 0; j < nRight; ++j)
        DrawHandleSquare(pDC, device.right[j]);
    (void)RotatePointAbout(a, c.x, c.y, &device.bus1);
    DrawHandleSquare(pDC, device.bus1);
    // The second bus gets a handle only in the bridge variant, the same condition under which
    // HitTest accepts it.
    if (device.byVariant == kCircuitBridge) {
        (void)RotatePointAbout(a, c.x, c.y, &device.bus2);
        DrawHandleSquare(pDC, device.bus2);
    }
}

