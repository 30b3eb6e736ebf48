/*
 * Holds a framed coordinate system together with the surfaces plotted in it, and handles its
 * creation by dragging, hit testing, origin dragging and drawing. Frame and origin offset are the
 * shared state: GetCenter turns them into the origin point, ComputeAxisLines runs the axes from
 * there to the frame edges, and hit testing and drawing build on those two. Surfaces keep a clip
 * and origin of their own, so PlaceSurfaces has to pass changes on. A creation drag runs
 * BeginCreate, TrackCreate, EndCreate; TrackHandle needs a HitTest that found the origin.
 */
#include "graph3d/Coordinate3D.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "framework/DrawableObjView.h"
#include "framework/UnitMapper.h"
#include "graph3d/Graphic3D.h"
#include "graph3d/Graphic3DOwner.h"
#include "mathkit/GeoMath.h"
#include "mathkit/SelectionHandles.h"
#include "mathkit/ViewHitTest.h"
#include "platform/gdi/DC.h"
#include "text/TextAnimationRange.h"

namespace coordinate3d {

constexpr LONG kArrowLength = 300;   // 1/100 mm
constexpr LONG kArrowAngle = 2000;   // 1/100 degree
// The y axis runs this many degrees below the horizontal.
constexpr double kYAxisDegrees = 13.6;

// One colour for all coordinate systems, reached through static accessors, so a temporary change
// has to be put back as DrawForMask does.
COLORREF g_crLabelText = 0;

double TanYAxis()
{
    return std::tan(kYAxisDegrees * 3.141592653589793 / 180);
}

LONG Bounded(LONG v)
{
    // With each value held to 16,777,216 either way, adding two frame edges gives at most
    // 33,554,432, far inside a 32-bit LONG.
    return std::clamp(v, -kCoordMaxCoordinate, kCoordMaxCoordinate);
}

// Normalised, within the coordinate limit.
RECT BoundedFrame(const RECT& rc)
{
    return {Bounded(std::min(rc.left, rc.right)), Bounded(std::min(rc.top, rc.bottom)),
            Bounded(std::max(rc.left, rc.right)), Bounded(std::max(rc.top, rc.bottom))};
}

// The styles of a surface that mask drawing replaces for the time of one draw.
struct SurfaceStyles {
    LineAttr line;
    int nFillMode;
    COLORREF crFill;
};

} // namespace coordinate3d

CCoordinate3D::CCoordinate3D(CGraphic3DOwner* pOwner) : m_pOwner(pOwner)
{
    for (QLArrow& arrow : m_arrow) {
        arrow.byKind = kArrowDefault;
        arrow.nLength = coordinate3d::kArrowLength;
        arrow.nAngle = coordinate3d::kArrowAngle;
    }
    // Shown, axes, major and minor ticks on; labels shown, counting by 1, on the other side.
    for (int i = 0; i < 10; ++i)
        m_options[i] = 1;
    for (int nAxis = 0; nAxis < 3; ++nAxis)
        m_options[kCoordOptionOtherSide + nAxis] = 1;
    const WCHAR kNames[4] = {u'X', u'Y', u'Z', u'O'};
    for (int i = 0; i < 4; ++i)
        m_names[i].chName = kNames[i];
    UpdateLayout();
}

// Defined here because the header only forward-declares CGraphic3D, and unique_ptr needs the
// complete type to delete a surface.
CCoordinate3D::~CCoordinate3D() = default;

COLORREF CCoordinate3D::GetLabelTextColor()
{
    return coordinate3d::g_crLabelText;
}

void CCoordinate3D::SetLabelTextColor(COLORREF cr)
{
    coordinate3d::g_crLabelText = cr;
}

CGraphic3D* CCoordinate3D::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return nullptr;
    return m_arrSurfaces[static_cast<size_t>(nIndex)].get();
}

int CCoordinate3D::Add(CGraphic3D* pSurface)
{
    // The vector owns the surface from here on; it must not be null, since it is dereferenced
    // below.
    m_arrSurfaces.emplace_back(pSurface);
    m_nCurrent = GetCount() - 1;
    POINT ptCentre{};
    GetCenter(&ptCentre);
    pSurface->SetClipRect(m_rcFrame.left, m_rcFrame.top, m_rcFrame.right, m_rcFrame.bottom);
    pSurface->SetOrigin(ptCentre.x, ptCentre.y);
    return m_nCurrent;
}

int CCoordinate3D::DeleteCurrent()
{
    if (m_nCurrent < 0 || m_nCurrent >= GetCount())
        return 0;
    // The index stays where it was, so the next surface becomes current; deleting the last one
    // steps back. With three surfaces, deleting 0 leaves 0 current and deleting 2 leaves 1;
    // deleting a sole surface leaves -1.
    m_arrSurfaces.erase(m_arrSurfaces.begin() + m_nCurrent);
    if (m_nCurrent >= GetCount())
        m_nCurrent = GetCount() - 1;
    return 1;
}

void CCoordinate3D::DeleteSurfaces()
{
    // The last first, as a reload takes them down.
    while (!m_arrSurfaces.empty())
        m_arrSurfaces.pop_back();
}

void CCoordinate3D::GetCenter(POINT* pPoint) const
{
    if (pPoint == nullptr)
        return;
    // The offset is measured from the frame's midpoint: edges 200 and 600 with an offset of 30 put
    // the origin at 430.
    pPoint->x = (m_rcFrame.left + m_rcFrame.right) / 2 + m_ptOriginOffset.x;
    pPoint->y = (m_rcFrame.top + m_rcFrame.bottom) / 2 + m_ptOriginOffset.y;
}

void CCoordinate3D::PlaceSurfaces()
{
    POINT ptCentre{};
    GetCenter(&ptCentre);
    for (const auto& pSurface : m_arrSurfaces) {
        pSurface->SetClipRect(m_rcFrame.left, m_rcFrame.top, m_rcFrame.right, m_rcFrame.bottom);
        pSurface->SetOrigin(ptCentre.x, ptCentre.y);
    }
}

void CCoordinate3D::SetFrameRect(const RECT& rc)
{
    m_rcFrame = coordinate3d::BoundedFrame(rc);
    PlaceSurfaces();
}

void CCoordinate3D::SetOriginOffset(int dx, int dy)
{
    // Surfaces are not moved here; they keep the old origin until PlaceSurfaces runs, for instance
    // through SetFrameRect.
    m_ptOriginOffset = {coordinate3d::Bounded(dx), coordinate3d::Bounded(dy)};
}

// For a frame of (0, 0) to (1000, 600) with the origin at (500, 300), x ends at (200, 600); y
// would reach x = 1740 on the bottom edge, so it is cut at the right edge, at (1000, 420); z ends
// at (500, 0).
void CCoordinate3D::ComputeAxisLines(POINT ends[3]) const
{
    POINT c{};
    GetCenter(&c);
    const RECT& f = m_rcFrame;
    // x: 45 degrees down to the left, cut by the bottom or else the left edge.
    ends[kAxis3DX] = {c.x - (f.bottom - c.y), f.bottom};
    // At 45 degrees the drop equals the run: in a frame of (0, 0) to (1000, 600), an origin at
    // (100, 300) would give x = -200, so the end becomes (0, 400).
    if (ends[kAxis3DX].x < f.left)
        ends[kAxis3DX] = {f.left, c.y + c.x - f.left};
    // y: 13.6 degrees down to the right, cut by the bottom or else the right edge.
    const double dTan = coordinate3d::TanYAxis();
    ends[kAxis3DY] = {c.x + static_cast<LONG>((f.bottom - c.y) / dTan), f.bottom};
    if (ends[kAxis3DY].x > f.right)
        ends[kAxis3DY] = {f.right, static_cast<LONG>(dTan * (f.right - c.x)) + c.y};
    ends[kAxis3DZ] = {c.x, f.top};
}

void CCoordinate3D::GetAttributes(Coord3DAttr* pAttr) const
{
    if (pAttr == nullptr)
        return;
    // Filled in a fresh local whose reserved members start at 0, so old contents of the caller's
    // record do not survive.
    Coord3DAttr attr;
    for (int i = 0; i < 3; ++i) {
        attr.axisLine[i] = m_axisLine[i];
        attr.tickLine[i] = m_tickLine[i];
        attr.arrow[i] = m_arrow[i];
        attr.tickSpacing[i] = m_tickSpacing[i];
        attr.minorCount[i] = m_minorCount[i];
        attr.labelStep[i] = m_labelStep[i];
        attr.percent[i] = m_percent[i];
    }
    std::copy(std::begin(m_options), std::end(m_options), attr.options);
    attr.nTickLength = m_nTickLength;
    // Only the characters: the reserved parts of the names are written as 0.
    for (int i = 0; i < 4; ++i)
        attr.names[i].chName = m_names[i].chName;
    attr.nLabelSize = m_nLabelSize;
    attr.percent[3] = m_nOverallPercent;
    attr.ptOriginOffset = m_ptOriginOffset;
    attr.rcFrame = m_rcFrame;
    *pAttr = attr;
}

void CCoordinate3D::SetAttributes(const Coord3DAttr& attr)
{
    for (int i = 0; i < 3; ++i) {
        m_axisLine[i] = attr.axisLine[i];
        m_tickLine[i] = attr.tickLine[i];
        m_arrow[i] = attr.arrow[i];
        m_tickSpacing[i] = attr.tickSpacing[i];
        m_minorCount[i] = attr.minorCount[i];
        m_labelStep[i] = attr.labelStep[i];
        m_percent[i] = attr.percent[i];
    }
    std::copy(std::begin(attr.options), std::end(attr.options), m_options);
    m_nTickLength = attr.nTickLength;
    std::copy(std::begin(attr.names), std::end(attr.names), m_names);
    m_nLabelSize = attr.nLabelSize;
    m_nOverallPercent = attr.percent[3];
    // The offset and the frame are the two values limited on the way in; the rest is taken as
    // given.
    SetOriginOffset(attr.ptOriginOffset.x, attr.ptOriginOffset.y);
    m_rcFrame = coordinate3d::BoundedFrame(attr.rcFrame);
}

int CCoordinate3D::HitTest(POINT* pPoint)
{
    m_nHitPart = kCoord3DHitNone;
    if (pPoint == nullptr)
        return 0;
    POINT c{};
    GetCenter(&c);
    if (IsNearPoint(*pPoint, c)) {
        m_nHitPart = kCoord3DHitOrigin;
        m_nHitHandle = 0;
        return kCoord3DHit;
    }
    // An axis hit returns with m_nHitPart still kCoord3DHitNone, so TrackHandle ignores a drag
    // that starts there.
    POINT ends[3];
    ComputeAxisLines(ends);
    for (const POINT& ptEnd : ends)
        if (HitTestSegment(*pPoint, c, ptEnd))
            return kCoord3DHit;
    // Backwards, because Draw paints in ascending order and the last surface lies on top.
    for (int i = GetCount() - 1; i >= 0; --i)
        if (m_arrSurfaces[static_cast<size_t>(i)]->HitTest(pPoint->x, pPoint->y)) {
            m_nHitPart = i;
            return kCoord3DHit;
        }
    return 0;
}

void CCoordinate3D::TrackHandle(POINT pt)
{
    if (m_nHitPart != kCoord3DHitOrigin)
        return;
    // std::clamp needs left <= right, which the normalised frame provides. Dragging to x = 700 in
    // a frame of 200 to 600 gives 600 and so an offset of 200, from which GetCenter yields 600
    // again.
    pt.x = std::clamp(pt.x, m_rcFrame.left, m_rcFrame.right);
    pt.y = std::clamp(pt.y, m_rcFrame.top, m_rcFrame.bottom);
    m_ptOriginOffset = {pt.x - (m_rcFrame.left + m_rcFrame.right) / 2, pt.y - (m_rcFrame.top + m_rcFrame.bottom) / 2};
    PlaceSurfaces();
}

int CCoordinate3D::BeginCreate(int /*nUnused*/, int x, int y)
{
    m_ptAnchor = m_ptAnchorCopy = {coordinate3d::Bounded(x), coordinate3d::Bounded(y)};
    m_rcFrame = {m_ptAnchor.x, m_ptAnchor.y, m_ptAnchor.x, m_ptAnchor.y};
    DrawTrackingFrame(GetObjectViewLink()->GetTrackingDC());
    return 1;
}

int CCoordinate3D::TrackCreate(int /*nUnused*/, int x, int y)
{
    CDC* pTracking = GetObjectViewLink()->GetTrackingDC();
    // The old frame is drawn again before it changes; on a DC in an inverting raster mode this
    // second pass erases it.
    DrawTrackingFrame(pTracking);
    m_rcFrame = coordinate3d::BoundedFrame({m_ptAnchor.x, m_ptAnchor.y, x, y});
    DrawTrackingFrame(pTracking);
    return 1;
}

int CCoordinate3D::EndCreate(int nUnused)
{
    const LONG nLarger = std::max(m_rcFrame.right - m_rcFrame.left, m_rcFrame.bottom - m_rcFrame.top);
    // A mere click or tiny drag is replaced: 150 by 40 becomes 200 by 200, right and down from the
    // anchor, while 250 by 0 stays since its larger side suffices. Going through TrackCreate keeps
    // the tracking picture in step.
    if (nLarger < kCoord3DMinFrame)
        TrackCreate(nUnused, m_ptAnchor.x + kCoord3DMinFrame, m_ptAnchor.y + kCoord3DMinFrame);
    UpdateLayout();
    return 1;
}

POINT CCoordinate3D::ToDevice(POINT pt) const
{
    const int nPage = m_pOwner != nullptr ? m_pOwner->GetGraphPageIndex() : 0;
    GetObjectViewLink()->PageToDevicePoints(&pt, 1, nPage);
    return pt;
}

int CCoordinate3D::ToDeviceLength(int nHundredthsMm) const
{
    const int nUnits = HundredthsMmToDocUnits(nHundredthsMm);
    // At least one pixel, so a short length does not vanish at a small zoom.
    return std::max(1, GetObjectViewLink()->GetUnitMapper().LogicalToDeviceLength(nUnits, kAxisX));
}

RECT CCoordinate3D::DeviceFrame() const
{
    const POINT ptTopLeft = ToDevice({m_rcFrame.left, m_rcFrame.top});
    const POINT ptBottomRight = ToDevice({m_rcFrame.right, m_rcFrame.bottom});
    return {ptTopLeft.x, ptTopLeft.y, ptBottomRight.x, ptBottomRight.y};
}

void CCoordinate3D::DrawTrackingFrame(CDC* pDC)
{
    if (pDC == nullptr || !m_options[kCoordOptionShown])
        return;
    const RECT rc = DeviceFrame();
    pDC->Rectangle(rc.left, rc.top, rc.right, rc.bottom);
    POINT c{};
    GetCenter(&c);
    const POINT ptCentre = ToDevice(c);
    POINT ends[3];
    ComputeAxisLines(ends);
    for (const POINT& ptEnd : ends) {
        pDC->MoveTo(ptCentre);
        pDC->LineTo(ToDevice(ptEnd));
    }
}

void CCoordinate3D::Draw(CDC* pDC, CUnitMapper* pMapper)
{
    UpdateLayout();
    if (pDC == nullptr || !m_options[kCoordOptionShown])
        return;
    const BOOL bMask = GetMaskDrawing() != 0;
    for (const auto& pSurface : m_arrSurfaces) {
        if (!bMask) {
            pSurface->Draw(pDC, pMapper, /*bOutlineOnly=*/FALSE);
            continue;
        }
        // The line style is copied, because GetLineStyle hands out the surface's own style, which
        // the next line alters in place.
        const coordinate3d::SurfaceStyles saved = {pSurface->GetLineStyle(), pSurface->GetFillMode(),
                                                   pSurface->GetFillColor()};
        LineAttr::AdjustForMaskRender(pSurface->GetLineStyle());
        pSurface->SetFillMode(kSurfaceFillSolid);
        pSurface->SetFillColor(0);
        pSurface->Draw(pDC, pMapper, /*bOutlineOnly=*/FALSE);
        pSurface->GetLineStyle() = saved.line;
        pSurface->SetFillMode(saved.nFillMode);
        pSurface->SetFillColor(saved.crFill);
    }
    if (!bMask) {
        DrawAxes(pDC);
        return;
    }
    // The axes in black for the time of the mask.
    COLORREF crAxis[3], crTick[3], crArrow[3];
    for (int i = 0; i < 3; ++i) {
        crAxis[i] = std::exchange(m_axisLine[i].crColor, 0);
        crTick[i] = std::exchange(m_tickLine[i].crColor, 0);
        crArrow[i] = std::exchange(m_arrow[i].outline.crColor, 0);
    }
    DrawAxes(pDC);
    for (int i = 0; i < 3; ++i) {
        m_axisLine[i].crColor = crAxis[i];
        m_tickLine[i].crColor = crTick[i];
        m_arrow[i].outline.crColor = crArrow[i];
    }
}

void CCoordinate3D::DrawForMask(CDC* pDC, CUnitMapper* pMapper, int /*nUnused*/)
{
    // Draw saves and restores styles itself while mask drawing is on, but it then returns to the
    // adjusted ones, so the originals are kept here and put back last.
    LineAttr axisLine[3], tickLine[3];
    QLArrow arrow[3];
    for (int i = 0; i < 3; ++i) {
        axisLine[i] = m_axisLine[i];
        tickLine[i] = m_tickLine[i];
        arrow[i] = m_arrow[i];
        LineAttr::AdjustForMaskRender(m_axisLine[i]);
        LineAttr::AdjustForMaskRender(m_tickLine[i]);
        QLArrow::AdjustForMaskRender(m_arrow[i]);
    }
    const COLORREF crLabel = GetLabelTextColor();
    SetLabelTextColor(0);
    Draw(pDC, pMapper);
    SetLabelTextColor(crLabel);
    for (int i = 0; i < 3; ++i) {
        m_axisLine[i] = axisLine[i];
        m_tickLine[i] = tickLine[i];
        m_arrow[i] = arrow[i];
    }
}

void CCoordinate3D::DrawSelection(CDC* pDC, CUnitMapper* pMapper)
{
    if (pDC == nullptr)
        return;
    POINT c{};
    GetCenter(&c);
    DrawHandleSquare(pDC, ToDevice(c));
    // GetAt answers null when no surface is current, and then only the origin handle is drawn.
    if (CGraphic3D* pSurface = GetAt(m_nCurrent))
        pSurface->DrawSelection(pDC, pMapper);
}

int CCoordinate3D::EditProperties()
{
    // A coordinate system without a graph object (a page's own) has no sheet to open.
    if (m_pOwner == nullptr)
        return 1;
    return m_pOwner->EditGraphProperties(this);
}
