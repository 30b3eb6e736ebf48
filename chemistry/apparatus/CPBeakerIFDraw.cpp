// The vessels' drawing pipeline, the shape and region kept between drawings, their shapes on a
// frame and their outline hit test.

#include "chemistry/apparatus/CPBeakerIF.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Pg/PgView.h"
#include "chemistry/apparatus/VesselDrawCache.h"
#include "chemistry/apparatus/VesselShape.h"
#include "framework/DrawingContext.h"
#include "mathkit/GeoMath.h"
#include "mathkit/LiquidLevel.h"
#include "mathkit/SelectionHandles.h"
#include "mathkit/StopperDrawing.h"
#include "mathkit/StyledDC.h"
#include "mathkit/ViewHitTest.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"

namespace cp_beaker_draw {

constexpr double kPi = 3.14159265358979323846;
// A fill's transparency byte: painted over what lies below, or masked into it.
constexpr BYTE kLiquidFillOpaque = 0;
constexpr BYTE kLiquidFillMask = 1;

double RotationRadians(int nRotation)
{
    long long n = nRotation % 36000;
    if (n < 0)
        n += 36000;
    return static_cast<double>(n) * kPi / 18000.0;
}

using Builder = void (*)(const VesselFrameSize&, VesselShape*);
constexpr Builder kBuilders[kVesselKindCount] = {
    BuildTestTube,          BuildBeaker,         BuildConicalFlask, BuildGasJar,          BuildRoundFlask,
    BuildFlatFlask,         BuildDistillingFlask, BuildMeasuringCylinder, BuildConnectingTube, BuildFunnel,
    BuildLongNeckFunnel,    BuildBulbFunnel,     BuildWaterTrough,
};

BOOL IsMirroredKind(VesselKind kind)
{
    return kind == VesselKind::Beaker || kind == VesselKind::RoundFlask || kind == VesselKind::DistillingFlask ||
           kind == VesselKind::MeasuringCylinder;
}

BOOL IsTurnedOverKind(VesselKind kind)
{
    return kind == VesselKind::RoundFlask || kind == VesselKind::DistillingFlask;
}

// The vessel's region from its closed figures, built as paths on the DC.
BOOL BuildRegion(CDC* pDC, const VesselShape& shape, CRgn* pRegion)
{
    for (const VesselFigure& figure : shape.region) {
        if (figure.points.empty() || !pDC->BeginPath())
            continue;
        (void)PolyDrawCompat(pDC, figure.points.data(), figure.types.data(), static_cast<int>(figure.points.size()));
        (void)pDC->CloseFigure();
        (void)pDC->EndPath();
        CRgn part;
        if (!PathToRegionAtOrigin(pDC, &part))
            continue;
        if (HRGN(*pRegion) == nullptr)
            (void)pRegion->CreateRectRgn(0, 0, 0, 0);
        (void)pRegion->CombineRgn(pRegion, &part, RGN_OR);
    }
    return HRGN(*pRegion) != nullptr;
}

} // namespace cp_beaker_draw

BOOL CCPBeakerIF::BuildShape(const RECT& rcFrame, VesselShape* pShape) const
{
    using namespace cp_beaker_draw;
    if (!IsKnownKind())
        return FALSE;
    const auto kind = static_cast<VesselKind>(m_byVariant);
    const bool bMirrored = IsMirroredKind(kind) && rcFrame.right < rcFrame.left;
    const bool bTurnedOver = IsTurnedOverKind(kind) && rcFrame.bottom < rcFrame.top;
    const long long L = std::min(rcFrame.left, rcFrame.right);
    const long long T = std::min(rcFrame.top, rcFrame.bottom);
    VesselFrameSize size;
    size.W = std::llabs(static_cast<long long>(rcFrame.right) - rcFrame.left);
    size.H = std::llabs(static_cast<long long>(rcFrame.bottom) - rcFrame.top);
    size.nNeckPercent = GetNeckPercent();
    size.bMirrored = bMirrored;
    if (!IsSizeAllowed(static_cast<LONG>(std::min(size.W, 2147483647LL)), static_cast<LONG>(std::min(size.H, 2147483647LL))))
        return FALSE;
    kBuilders[m_byVariant](size, pShape);
    pShape->ForEachPoint([&](POINT& pt) {
        pt = VesselPoint(L + (bMirrored ? size.W - pt.x : pt.x), T + (bTurnedOver ? size.H - pt.y : pt.y));
    });
    return TRUE;
}

// ---- Drawing

bool VesselShapeKey::operator==(const VesselShapeKey& other) const
{
    return rcDevice.left == other.rcDevice.left && rcDevice.top == other.rcDevice.top &&
           rcDevice.right == other.rcDevice.right && rcDevice.bottom == other.rcDevice.bottom &&
           nRotation == other.nRotation && byVariant == other.byVariant && nNeckPercent == other.nNeckPercent &&
           dSizeRatio == other.dSizeRatio;
}

void CVesselDrawCache::ForgetRegion()
{
    if (HRGN(m_region) != nullptr)
        (void)m_region.DeleteObject();
    m_bRegionKnown = false;
    m_bRegion = FALSE;
    m_pLiquid.reset();
}

void CVesselDrawCache::ForgetPolygons()
{
    m_arrPolygonRegions.clear();
    m_arrPolygonKnown.clear();
}

CRgn* CVesselDrawCache::PolygonRegion(size_t nSlot, const POINT* pPoints, int nCount)
{
    if (nSlot >= m_arrPolygonRegions.size()) {
        m_arrPolygonRegions.resize(nSlot + 1);
        m_arrPolygonKnown.resize(nSlot + 1, false);
    }
    if (!m_arrPolygonKnown[nSlot]) {
        m_arrPolygonKnown[nSlot] = true;
        auto pRegion = std::make_unique<CRgn>();
        if (pPoints != nullptr && nCount >= 3 && pRegion->CreatePolygonRgn(pPoints, nCount, ALTERNATE))
            m_arrPolygonRegions[nSlot] = std::move(pRegion);
    }
    return m_arrPolygonRegions[nSlot].get();
}


void CCPBeakerIF::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    const LineAttr lines[3] = {m_outlineStyle, m_polishStyle, m_plugLineStyle};
    const SFillStyle fills[3] = {m_backgroundFill, m_liquidFill, m_plugFill};
    const SFillBorder border = m_liquidBorder;
    for (LineAttr* pLine : {&m_outlineStyle, &m_polishStyle, &m_plugLineStyle})
        LineAttr::AdjustForMaskRender(*pLine);
    for (SFillStyle* pFill : {&m_backgroundFill, &m_liquidFill, &m_plugFill})
        SFillStyle::AdjustForMaskRender(*pFill);
    AdjustFillForMaskRender(m_liquidBorder);
    DrawShape(pDC, pMapper, nFlags);
    m_outlineStyle = lines[0];
    m_polishStyle = lines[1];
    m_plugLineStyle = lines[2];
    m_backgroundFill = fills[0];
    m_liquidFill = fills[1];
    m_plugFill = fills[2];
    m_liquidBorder = border;
}

void CCPBeakerIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    DrawVessel(pDC, GetDeviceFrame(), FALSE);
    RecomputeHandles();
    CGPIFBase::DrawShape(pDC, pMapper, nFlags);
}

void CCPBeakerIF::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    DrawVessel(pDC, GetDeviceFrame(), TRUE);
}

RECT CCPBeakerIF::GetDeviceFrame() const
{
    POINT corners[2] = {{m_frameRect.left, m_frameRect.top}, {m_frameRect.right, m_frameRect.bottom}};
    PgDocToDevice(corners, 2, GetBoardViewContext());
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

BOOL CCPBeakerIF::BuildDeviceShape(const RECT& rcDevice, VesselShape* pShape) const
{
    using namespace cp_beaker_draw;
    if (!BuildShape(rcDevice, pShape))
        return FALSE;
    const double dAngle = RotationRadians(GetRotation());
    const LONG cx = PgMid(rcDevice.left, rcDevice.right);
    const LONG cy = PgMid(rcDevice.top, rcDevice.bottom);
    if (dAngle != 0.0)
        pShape->ForEachPoint([&](POINT& pt) { (void)RotatePointAbout(dAngle, cx, cy, &pt); });
    return TRUE;
}

// The region box in the view's own pixels: a level drag measures against the vessel where the
// view shows it, whatever picture (a thumbnail, a preview) was drawn last.
BOOL CCPBeakerIF::GetViewRegionBox(RECT* pBox) const
{
    using namespace cp_beaker_draw;
    VesselShape shape;
    if (!BuildDeviceShape(GetDeviceFrame(), &shape))
        return FALSE;
    CDC scratch;
    CDC* pDC = PgTrackingDC();
    if (pDC == nullptr) {
        if (!scratch.CreateCompatibleDC(nullptr))
            return FALSE;
        pDC = &scratch;
    }
    CRgn region;
    return BuildRegion(pDC, shape, &region) && ::GetRgnBox(HRGN(region), pBox) != NULLREGION;
}

void CCPBeakerIF::DrawVessel(CDC* pDC, const RECT& rcDevice, BOOL bOutlineOnly)
{
    using namespace cp_beaker_draw;
    const VesselShapeKey key = {rcDevice, GetRotation(), m_byVariant, GetNeckPercent(), m_dSizeRatio};
    const VesselShape* pShape =
        m_pDrawCache->Shape(key, [&](VesselShape* pBuilt) { return BuildDeviceShape(rcDevice, pBuilt); });
    if (pShape == nullptr)
        return;
    const VesselShape& shape = *pShape;

    CDC* pPathDC = pDC;
    if (IsPrintPreview() && pDC->m_hAttribDC != nullptr && pDC->m_hAttribDC != pDC->m_hDC)
        pPathDC = CDC::FromHandle(pDC->m_hAttribDC);
    CRgn* pRegion = m_pDrawCache->Region(DCMapping::Of(*pPathDC),
                                         [&](CRgn* pBuilt) { return BuildRegion(pPathDC, shape, pBuilt); });
    if (pRegion != nullptr)
        (void)::GetRgnBox(HRGN(*pRegion), &m_regionBox);
    if (pRegion != nullptr && !bOutlineOnly)
        FillRegionStyled(pDC, pRegion, &m_backgroundFill, nullptr);
    if (pRegion != nullptr && (m_byApparatusFlags & kVesselLiquid) != 0) {
        // A stored level beyond 0..100 draws as the nearer end.
        const int nLevel = std::clamp(m_nLevelPercent, 0, 100);
        POINT ptSurface = {0, 0};
        if (bOutlineOnly)
            DrawLiquidLevel(&ptSurface, pDC, nLevel, pRegion, FALSE, &m_polishStyle, &m_liquidFill, &m_liquidBorder,
                            TRUE);
        else
            ptSurface = DrawLiquid(pDC, *pRegion, nLevel);
        PgDeviceToDoc(&ptSurface, 1, GetBoardViewContext());
        m_handlePoints[kLiquidHandle] = ptSurface;
    }

    // The strokes of a group with one line style share one styled drawing object: making one
    // costs more than the strokes it draws. The full drawing only paints: a path bracket takes a
    // vessel's strokes through its outline drawing, so the DC gets no second, invisible pass.
    std::vector<POINT> closedRun;
    auto strokeGroup = [&](VesselStroke::Group group) {
        std::unique_ptr<StyledDC> pStyled;
        const LineAttr* pActive = nullptr;
        POINT ptEnd = {0, 0};
        bool bEnded = false;
        for (size_t i = 0; i < shape.strokes.size(); ++i) {
            const VesselStroke& stroke = shape.strokes[i];
            if (stroke.group != group || stroke.points.empty())
                continue;
            const int n = static_cast<int>(stroke.points.size());
            const POINT* pts = stroke.points.data();
            if (stroke.kind == VesselStroke::Kind::FillPolygon) {
                // A region fill leaves the pen alone, so the styled object stays.
                if (CRgn* pPolygon = bOutlineOnly ? nullptr : m_pDrawCache->PolygonRegion(i, pts, n))
                    FillRegionStyled(pDC, pPolygon,
                                     stroke.style == VesselStroke::Style::PlugFill ? &m_plugFill : &m_backgroundFill,
                                     nullptr);
                continue;
            }
            const bool bBeziers = stroke.kind == VesselStroke::Kind::Beziers;
            const bool bClosed = stroke.kind == VesselStroke::Kind::ClosedPolyline;
            const LineAttr* pStyle = stroke.style == VesselStroke::Style::Polish ? &m_polishStyle : &m_outlineStyle;
            if (bOutlineOnly) {
                if (bBeziers)
                    DrawBeziersStyled(pDC, pts, n, pStyle, TRUE);
                else
                    DrawPolylineStyled(pDC, pts, n, pStyle, bClosed, TRUE);
                continue;
            }
            if (bBeziers && n < 4)
                continue;
            if (pStyle != pActive) {
                pStyled.reset();
                pStyled = std::make_unique<StyledDC>(pDC);
                pStyled->SetLineStyle(pStyle, ViewScale::ByView);
                pActive = pStyle;
            }
            // A whole chain or polyline is one stroke.
            if (bBeziers) {
                const int nPieces = (n - 1) / 3;
                pStyled->DrawBeziers(pts, 1 + 3 * nPieces);
                ptEnd = pts[3 * nPieces];
            } else if (bClosed) {
                closedRun.assign(pts, pts + n);
                closedRun.push_back(pts[0]);
                pStyled->DrawLines(closedRun.data(), n + 1);
                ptEnd = pts[0];
            } else {
                pStyled->DrawLines(pts, n);
                ptEnd = pts[n - 1];
            }
            bEnded = true;
        }
        // The DC's position ends where the group's last stroke ends.
        if (bEnded)
            (void)pDC->MoveTo(ptEnd);
    };
    auto decorations = [&] {
        if ((m_byApparatusFlags & kVesselPolish) != 0)
            strokeGroup(VesselStroke::Group::Polish);
        if ((m_byApparatusFlags & kVesselStopper) != 0 && shape.bHasStopper)
            DrawStopper(pDC, shape, bOutlineOnly);
    };
    if (shape.bOutlineFirst) {
        strokeGroup(VesselStroke::Group::Outline);
        decorations();
    } else {
        decorations();
        strokeGroup(VesselStroke::Group::Outline);
    }
    strokeGroup(VesselStroke::Group::Scale);
}

// The liquid's part of the vessel region filled below the level, with its surface line; answers
// the middle of the surface. The cut and the surface row are kept while region and level stand.
POINT CCPBeakerIF::DrawLiquid(CDC* pDC, CRgn& region, int nLevel)
{
    VesselLiquid* pLiquid = m_pDrawCache->Liquid(nLevel, [&](VesselLiquid* pBuilt) {
        RECT rcBounds;
        if (::GetRgnBox(HRGN(region), &rcBounds) == NULLREGION)
            return;
        pBuilt->nRow = LiquidSurfaceRow(&rcBounds, nLevel);
        pBuilt->ptLeft = pBuilt->ptRight = {rcBounds.left + (rcBounds.right - rcBounds.left) / 2, pBuilt->nRow};
        pBuilt->bRow = GetRegionRowExtent(POINT{rcBounds.left, pBuilt->nRow}, &region, &pBuilt->ptLeft, &pBuilt->ptRight);
        CRgn below;
        if (!below.CreateRectRgn(rcBounds.left, pBuilt->nRow, rcBounds.right, rcBounds.bottom) ||
            !pBuilt->region.CreateRectRgn(0, 0, 0, 0))
            return;
        (void)pBuilt->region.CombineRgn(&region, &below, RGN_AND);
        pBuilt->bRegion = TRUE;
    });
    const int xl = pLiquid->ptLeft.x, xr = pLiquid->ptRight.x;
    const POINT ptSurface = {xl + (xr - xl) / 2, pLiquid->ptLeft.y};
    if (!pLiquid->bRegion)
        return ptSurface;
    FillRegionStyled(pDC, &pLiquid->region, &m_liquidFill, nullptr);
    DrawLiquidBorder(pDC, *pLiquid);
    if (m_liquidFill.nType != kFillNone && pLiquid->bRow) {
        LineAttr surface;
        surface.crColor = m_liquidFill.crColor;
        DrawLineStyled(pDC, {xl, pLiquid->nRow}, {xr, pLiquid->nRow}, &surface, FALSE);
    }
    return ptSurface;
}

// The liquid's border as a region frame paints it, under the raster operation and background the
// liquid's fill leaves for it: the liquid less the liquid shrunk by the border's width and
// height, a pixel staying inside when its neighbours that far off on every side are inside too.
// The ring is kept with the liquid for its width and height.
void CCPBeakerIF::DrawLiquidBorder(CDC* pDC, VesselLiquid& liquid)
{
    using namespace cp_beaker_draw;
    CBrush brush;
    if (!CreateStyleBrush(brush, m_liquidBorder))
        return;
    const SIZE frame = {HundredthsMmToViewPixels(static_cast<int>(m_liquidBorder.nThicknessX)),
                        HundredthsMmToViewPixels(static_cast<int>(m_liquidBorder.nThicknessY))};
    if (frame.cx < 0 || frame.cy < 0)
        return;
    if (frame.cx != liquid.frameSize.cx || frame.cy != liquid.frameSize.cy) {
        liquid.frameSize = frame;
        if (HRGN(liquid.frame) != nullptr)
            (void)liquid.frame.DeleteObject();
        CRgn inner, shifted;
        if (!inner.CreateRectRgn(0, 0, 0, 0) || !shifted.CreateRectRgn(0, 0, 0, 0) ||
            !liquid.frame.CreateRectRgn(0, 0, 0, 0))
            return;
        (void)inner.CopyRgn(&liquid.region);
        for (const POINT step : {POINT{-frame.cx, 0}, POINT{frame.cx, 0}, POINT{0, -frame.cy}, POINT{0, frame.cy}}) {
            (void)shifted.CopyRgn(&liquid.region);
            (void)shifted.OffsetRgn(step.x, step.y);
            (void)inner.CombineRgn(&inner, &shifted, RGN_AND);
        }
        // An empty ring (a border of no width) is not painted at all.
        if (liquid.frame.CombineRgn(&liquid.region, &inner, RGN_DIFF) == NULLREGION)
            (void)liquid.frame.DeleteObject();
    }
    if (HRGN(liquid.frame) == nullptr)
        return;
    const int nOldRop = pDC->GetROP2();
    const COLORREF crOldBk = pDC->GetBkColor();
    if (m_liquidFill.bTransparent == kLiquidFillOpaque) {
        pDC->SetROP2(R2_COPYPEN);
        pDC->SetBkColor(RGB(255, 255, 255));
    } else if (m_liquidFill.bTransparent == kLiquidFillMask) {
        pDC->SetROP2(R2_MASKPEN);
    }
    (void)pDC->FillRgn(&liquid.frame, &brush);
    pDC->SetROP2(nOldRop);
    pDC->SetBkColor(crOldBk);
}

// The stopper filled through its region, kept with the shape, then outlined edge by edge.
void CCPBeakerIF::DrawStopper(CDC* pDC, const VesselShape& shape, BOOL bOutlineOnly)
{
    if (bOutlineOnly) {
        DrawStopperOnSegment(pDC, shape.ptStopperFrom.x, shape.ptStopperFrom.y, shape.ptStopperTo.x,
                             shape.ptStopperTo.y, shape.nStopperThickness, &m_plugFill, &m_plugLineStyle, TRUE);
        return;
    }
    POINT corners[4];
    StopperCorners(shape.ptStopperFrom.x, shape.ptStopperFrom.y, shape.ptStopperTo.x, shape.ptStopperTo.y,
                   shape.nStopperThickness, corners);
    // The slot after the strokes' own.
    if (CRgn* pPlug = m_pDrawCache->PolygonRegion(shape.strokes.size(), corners, 4))
        FillRegionStyled(pDC, pPlug, &m_plugFill, nullptr);
    DrawPolylineStyled(pDC, corners, 4, &m_plugLineStyle, TRUE, FALSE);
}

// The nine handles in the board's own conversion; the liquid handle only while the liquid shows.
void CCPBeakerIF::DrawControlPoints(CDC* pDC)
{
    std::array<POINT, kHandleCount> device = m_handlePoints;
    PgDocToDevice(device.data(), kHandleCount, GetBoardViewContext());
    const bool bLiquidHandle = (m_byApparatusFlags & kVesselLiquid) != 0 &&
                               m_byVariant != static_cast<BYTE>(VesselKind::ConnectingTube);
    for (int i = bLiquidHandle ? 0 : 1; i < kHandleCount; ++i)
        DrawHandleSquare(pDC, device[static_cast<size_t>(i)]);
}

// ---- The outline hit test

// Only the outline's curves and lines count, on the frame turned back upright; the inside of a
// vessel does not.
BOOL CCPBeakerIF::HitTestOutline(POINT pt) const
{
    using namespace cp_beaker_draw;
    if (!IsKnownKind())
        return FALSE;
    POINT upright = pt;
    const double dAngle = RotationRadians(GetRotation());
    if (dAngle != 0.0)
        (void)RotatePointAbout(-dAngle, m_ptRef.x, m_ptRef.y, &upright);
    // Every stroke lies within the frame, so a point beyond it by more than the tolerance misses
    // without the shape being built.
    const long long nReach = GetHitTolerance() + 1;
    const RECT& f = m_frameRect;
    if (upright.x < std::min(f.left, f.right) - nReach || upright.x > std::max(f.left, f.right) + nReach ||
        upright.y < std::min(f.top, f.bottom) - nReach || upright.y > std::max(f.top, f.bottom) + nReach)
        return FALSE;
    VesselShape shape;
    if (!BuildShape(m_frameRect, &shape))
        return FALSE;
    for (const VesselStroke& stroke : shape.strokes) {
        if (!stroke.bHit)
            continue;
        const int n = static_cast<int>(stroke.points.size());
        const BOOL bHit = stroke.kind == VesselStroke::Kind::Beziers
                              ? HitTestBezierChain(upright, stroke.points.data(), n)
                              : HitTestPolyline(upright, stroke.points.data(), n,
                                                stroke.kind == VesselStroke::Kind::ClosedPolyline);
        if (bHit)
            return TRUE;
    }
    return FALSE;
}
