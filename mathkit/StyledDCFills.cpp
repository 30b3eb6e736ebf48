// Fills of regions, paths, rectangles, polygons and pies with a fill style and its border, and
// the hatched strips of selection frames, and the DC mapping a region made from a path depends on.
#include "mathkit/StyledDC.h"

#include <algorithm>
#include <cmath>

#include "graphics/FillStyle.h"
#include "mathkit/RegionKey.h"
#include "mathkit/GeoMath.h"
#include "mathkit/PointGeometry.h"
#include "mathkit/StyledDCDetail.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SpanSet.h"

namespace {

// The values of bTransparent that FillRegionStyled tells apart. With any other value the fill and
// the border are drawn with the raster operation the context already has.
constexpr BYTE kFillsOpaque = 0;
constexpr BYTE kFillsMask = 1;
// About 2.9 degrees. FillPieStyled compares it with the plain difference of the two angles.
constexpr double kFillsWholeCircle = 0.05;  // radians between the ends that count as a full turn
// Slack to the left and right of the region's box for the row probe. The intersection cuts it off
// again, so it does not show in the result.
constexpr int kFillsRowReach = 100;

// Rows of the 8 x 8 hatch patterns, each padded to the 16-bit rows of a monochrome bitmap.
constexpr BYTE kFillsDiagonalRows[16] = {0x77, 0, 0xEE, 0, 0xDD, 0, 0xBB, 0, 0x77, 0, 0xEE, 0, 0xDD, 0, 0xBB, 0};
constexpr BYTE kFillsDotRows[16] = {0x77, 0, 0xDD, 0, 0x77, 0, 0xDD, 0, 0x77, 0, 0xDD, 0, 0x77, 0, 0xDD, 0};

// Closes a figure path into a region and fills it; the path is consumed.
void FillsPathRegion(CDC* pDC, const SFillStyle* pFill, const SFillBorder* pBorder)
{
    CRgn region;
    if (PathToRegionAtOrigin(pDC, &region))
        FillRegionStyled(pDC, &region, pFill, pBorder);
}

} // namespace

// Paints the fill first and the frame over it, then puts back the background mode, background
// colour and raster operation. If the fill brush cannot be made, the border is still drawn.
void FillRegionStyled(CDC* pDC, CRgn* pRegion, const SFillStyle* pFill, const SFillBorder* pBorder)
{
    if (!pDC || !pRegion || !pRegion->m_hObject || !pFill)
        return;
    CBrush brush;
    const BOOL bBrush = CreateStyleBrush(brush, *pFill);
    const int nOldBkMode = pDC->GetBkMode();
    const int nOldRop = pDC->GetROP2();
    const COLORREF crOldBk = pDC->GetBkColor();
    pDC->SetBkMode(TRANSPARENT);
    // The gaps of a hatched brush are painted in the background colour when the mode is OPAQUE, so
    // this case covers what lies below with white between the hatch lines.
    if (pFill->bTransparent == kFillsOpaque) {
        pDC->SetBkMode(OPAQUE);
        pDC->SetROP2(R2_COPYPEN);
        pDC->SetBkColor(RGB(255, 255, 255));
    } else if (pFill->bTransparent == kFillsMask) {
        // Combines brush and destination with a bitwise AND: white in the brush leaves the pixel
        // as it was, black makes it black.
        pDC->SetROP2(R2_MASKPEN);
    }
    if (bBrush)
        pDC->FillRgn(pRegion, &brush);
    // Restored before the frame, so the gaps of a hatched border follow the caller's mode. The
    // raster operation and background colour are restored only after it.
    pDC->SetBkMode(nOldBkMode);
    if (pBorder) {
        if (pFill->bTransparent == kFillsOpaque)
            pDC->SetROP2(R2_COPYPEN);
        else if (pFill->bTransparent == kFillsMask)
            pDC->SetROP2(R2_MASKPEN);
        CBrush borderBrush;
        if (CreateStyleBrush(borderBrush, *pBorder)) {
            // Width of the frame's vertical strokes; cy is the height of its horizontal ones, so
            // the two may differ.
            const int cx = HundredthsMmToViewPixels(static_cast<int>(pBorder->nThicknessX));
            const int cy = HundredthsMmToViewPixels(static_cast<int>(pBorder->nThicknessY));
            pDC->FrameRgn(pRegion, &borderBrush, cx, cy);
        }
    }
    pDC->SetROP2(nOldRop);
    pDC->SetBkColor(crOldBk);
}

// The path may stand on another context than the one painted. Its region is moved by the viewport
// origin of the context that held the path, and that path is used up.
void FillPathStyled(CDC* pDC, const SFillStyle* pFill, const SFillBorder* pBorder, CDC* pPathDC)
{
    if (!pDC)
        return;
    CDC* pSource = pPathDC ? pPathDC : pDC;
    CRgn region;
    if (PathToRegionAtOrigin(pSource, &region))
        FillRegionStyled(pDC, &region, pFill, pBorder);
}

void FillRectStyled(CDC* pDC, const RECT* prc, const SFillStyle* pFill, const SFillBorder* pBorder)
{
    if (!pDC || !prc)
        return;
    CRgn region;
    if (region.CreateRectRgnIndirect(prc))
        FillRegionStyled(pDC, &region, pFill, pBorder);
}

void FillPolygonStyled(CDC* pDC, const POINT* pPoints, int nCount, const SFillStyle* pFill,
                       const SFillBorder* pBorder)
{
    if (!pDC || !pPoints || nCount < 3)
        return;
    CRgn region;
    // ALTERNATE leaves areas crossed an even number of times empty, such as the middle of a
    // five-pointed star drawn in one stroke.
    if (region.CreatePolygonRgn(pPoints, nCount, ALTERNATE))
        FillRegionStyled(pDC, &region, pFill, pBorder);
}

void FillPieStyled(CDC* pDC, POINT ptCentre, POINT ptStart, POINT ptEnd, int nRadius, const SFillStyle* pFill,
                   const SFillBorder* pBorder)
{
    if (!pDC)
        return;
    const double aS = DirectionAngleRadians(ptCentre, ptStart);
    const double aE = DirectionAngleRadians(ptCentre, ptEnd);
    const RECT rcCircle = styled_detail::CircleRect(ptCentre, nRadius);
    pDC->BeginPath();
    // Ends this close would give a sliver or nothing, so they are taken as the whole circle,
    // without the lines to the centre.
    if (std::fabs(aE - aS) < kFillsWholeCircle) {
        PathEllipse(pDC, &rcCircle);
    } else {
        // Starts at the rim's rightmost point and turns by the start angle, so the radius ends on
        // the circle even when ptStart lies off it. For centre (100, 100) and radius 50 it starts
        // at (150, 100).
        POINT ptRim = {rcCircle.right, ptCentre.y};
        RotatePointAbout(aS, ptCentre.x, ptCentre.y, &ptRim);
        pDC->MoveTo(ptCentre);
        pDC->LineTo(ptRim);
        PathArcToRect(pDC, &rcCircle, ptStart.x, ptStart.y, ptEnd.x, ptEnd.y);
        pDC->LineTo(ptCentre);
    }
    pDC->EndPath();
    FillsPathRegion(pDC, pFill, pBorder);
}

// The region comes back in device pixels, while filling takes logical ones. With viewport origin
// (30, 40) and no scaling, a path point at (10, 10) lies at (40, 50) in the region and is moved
// back to (10, 10). The path must have been ended; a successful call consumes it.
BOOL PathToRegionAtOrigin(CDC* pDC, CRgn* pRegion)
{
    if (!pDC || !pRegion)
        return FALSE;
    const HRGN hRegion = ::PathToRegion(pDC->m_hDC);
    if (!hRegion)
        return FALSE;
    // Reached only once the new region exists, so a failed conversion leaves the caller's region
    // as it was.
    pRegion->DeleteObject();
    pRegion->Attach(hRegion);
    const CPoint ptOrigin = pDC->GetViewportOrg();
    ::OffsetRgn(hRegion, -ptOrigin.x, -ptOrigin.y);
    return TRUE;
}

CRegionSight::CRegionSight(const RECT& rcDevice)
{
    Narrow(rcDevice);
}

CRegionSight::CRegionSight(CDC* pDC)
{
    RECT rc{};
    // Covers both the error result and an empty clip box. m_pWindow then stays null and a standing
    // sight remains in force.
    if (pDC == nullptr || pDC->GetClipBox(&rc) <= NULLREGION)
        return;
    // The clip box is in logical units, a sight in device pixels. The corners are ordered
    // afterwards because a mapping may flip an axis.
    POINT corners[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
    (void)::LPtoDP(pDC->m_hDC, corners, 2);
    Narrow(RECT{std::min(corners[0].x, corners[1].x), std::min(corners[0].y, corners[1].y),
                std::max(corners[0].x, corners[1].x), std::max(corners[0].y, corners[1].y)});
}

// Defined here because the header only declares CScanWindow, and unique_ptr needs the complete
// type to delete it.
CRegionSight::~CRegionSight() = default;

void CRegionSight::Narrow(const RECT& rcDevice)
{
    // The window standing keeps a margin beyond what it was asked for; the sight stays inside it.
    constexpr LONG kMargin = 2;
    // Taking the margin off keeps nested sights from growing. After a sight from left 10 the
    // window starts at 8; an inner one asking for 5 gets max(5, 8 + 2) = 10.
    const RECT& rcStanding = CScanWindow::Current();
    const RECT rc{std::max(rcDevice.left, rcStanding.left + kMargin), std::max(rcDevice.top, rcStanding.top + kMargin),
                  std::min(rcDevice.right, rcStanding.right - kMargin), std::min(rcDevice.bottom, rcStanding.bottom - kMargin)};
    // Sights that do not meet leave a window of nothing.
    const RECT rcNothing{kMargin, kMargin, -kMargin, -kMargin};
    // Widened by the margin of two, rcNothing becomes (0, 0, 0, 0), which holds no pixel.
    m_pWindow = std::make_unique<CScanWindow>(rc.left < rc.right && rc.top < rc.bottom ? rc : rcNothing);
}

DCMapping DCMapping::Of(const CDC& dc)
{
    DCMapping mapping;
    mapping.nMapMode = dc.GetMapMode();
    mapping.viewportOrg = dc.GetViewportOrg();
    mapping.windowOrg = dc.GetWindowOrg();
    mapping.viewportExt = dc.GetViewportExt();
    mapping.windowExt = dc.GetWindowExt();
    return mapping;
}

bool DCMapping::operator==(const DCMapping& other) const
{
    auto samePoint = [](POINT a, POINT b) { return a.x == b.x && a.y == b.y; };
    auto sameSize = [](SIZE a, SIZE b) { return a.cx == b.cx && a.cy == b.cy; };
    return nMapMode == other.nMapMode && samePoint(viewportOrg, other.viewportOrg) &&
           samePoint(windowOrg, other.windowOrg) && sameSize(viewportExt, other.viewportExt) &&
           sameSize(windowExt, other.windowExt);
}

// The mapping is part of the key because the same points give another region under another
// mapping. Figures must match in order, types and points; the four-iterator form of equal also
// rejects lists of different length.
bool FigureRegionKey::operator==(const FigureRegionKey& other) const
{
    auto samePoints = [](const std::vector<POINT>& a, const std::vector<POINT>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](POINT p, POINT q) { return p.x == q.x && p.y == q.y; });
    };
    return mapping == other.mapping &&
           std::equal(figures.begin(), figures.end(), other.figures.begin(), other.figures.end(),
                      [&](const Figure& a, const Figure& b) { return a.types == b.types && samePoints(a.points, b.points); });
}

// Intersects the region with a strip one pixel high and takes the box of the result, so gaps
// within the row are ignored: spans 10-20 and 40-50 give 10 and 50. The right end is exclusive,
// and pt.x plays no part.
BOOL GetRegionRowExtent(POINT pt, CRgn* pRegion, POINT* pLeft, POINT* pRight)
{
    if (!pRegion || !pRegion->m_hObject)
        return FALSE;
    RECT rcBox;
    ::GetRgnBox(static_cast<HRGN>(pRegion->m_hObject), &rcBox);
    const HRGN hRow = ::CreateRectRgn(SaturatedSum(rcBox.left, -kFillsRowReach), pt.y, SaturatedSum(rcBox.right, kFillsRowReach),
                                      SaturatedSum(pt.y, 1));
    if (!hRow)
        return FALSE;
    ::CombineRgn(hRow, hRow, static_cast<HRGN>(pRegion->m_hObject), RGN_AND);
    RECT rcRow;
    const int nKind = ::GetRgnBox(hRow, &rcRow);
    ::DeleteObject(hRow);
    // The output points are left untouched on this path.
    if (nKind == NULLREGION || nKind == ERROR)
        return FALSE;
    if (pLeft)
        *pLeft = {rcRow.left, rcRow.top};
    if (pRight)
        *pRight = {rcRow.right, rcRow.top};
    return TRUE;
}

void DrawHatchedStrips(CDC* pDC, const RECT* prc, SIZE margin, int nPattern)
{
    if (!pDC || !prc || (nPattern != 0 && nPattern != 1))
        return;
    CBitmap bitmap;
    // A one-bit pattern has no colours of its own: zero bits are painted in the context's text
    // colour, one bits in its background colour.
    if (!bitmap.CreateBitmap(8, 8, 1, 1, nPattern == 0 ? kFillsDiagonalRows : kFillsDotRows))
        return;
    CBrush brush;
    if (!brush.CreatePatternBrush(&bitmap))
        return;
    const RECT& rc = *prc;
    // The margin is widened before it is negated, since the smallest LONG has no positive
    // counterpart in 32 bits.
    const RECT outer = {SaturatedSum(rc.left, -static_cast<long long>(margin.cx)), SaturatedSum(rc.top, -static_cast<long long>(margin.cy)),
                        SaturatedSum(rc.right, margin.cx), SaturatedSum(rc.bottom, margin.cy)};
    // The side strips run the full outer height and own the corners, so no pixel is painted twice.
    // For (10, 10, 50, 30) and margin (4, 3) the left strip is (6, 7, 10, 33) and the top one (10,
    // 7, 50, 10).
    const RECT strips[4] = {
        {outer.left, outer.top, rc.left, outer.bottom},
        {rc.right, outer.top, outer.right, outer.bottom},
        {rc.left, outer.top, rc.right, rc.top},
        {rc.left, rc.bottom, rc.right, outer.bottom},
    };
    for (const RECT& strip : strips) {
        // A margin of zero or less yields empty or reversed strips, which are skipped.
        if (strip.left < strip.right && strip.top < strip.bottom)
            pDC->FillRect(&strip, &brush);
    }
}
