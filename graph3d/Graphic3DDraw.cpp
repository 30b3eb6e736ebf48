// Drawing a surface: the cell fill (one colour or the palette ramp), the visible mesh lines
// with their crossings, the XOR outline, the hit test over the cells and the selection marks.

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/DrawableObjView.h"
#include "framework/UnitMapper.h"
#include "graph3d/Graphic3D.h"
#include "graph3d/Graphic3DOwner.h"
#include "graph3d/SurfaceGeometry.h"
#include "mathkit/SelectionHandles.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

namespace graphic3d_draw {

constexpr WORD kPaletteVersion = 0x300;
constexpr int kRampStep = 30;
constexpr int kRampSpread = 15;
// A ramp channel starts 15 below its base value and climbs by at most 29, so a start of no more
// than 225 ends at 254 and never overflows a byte.
constexpr int kRampTop = 225;

// A palette of the 90 ramp colours, selected into a DC for a scope.
class CRampPalette {
public:
    CRampPalette(CDC* pDC, COLORREF crPalette) : m_pDC(pDC)
    {
        // LOGPALETTE already contains one entry, so only 89 more are added to its size.
        std::vector<BYTE> block(sizeof(LOGPALETTE) + (kSurfaceRampEntries - 1) * sizeof(PALETTEENTRY));
        auto* pLog = reinterpret_cast<LOGPALETTE*>(block.data());
        pLog->palVersion = kPaletteVersion;
        pLog->palNumEntries = kSurfaceRampEntries;
        COLORREF colors[kSurfaceRampEntries];
        CGraphic3D::BuildRampColors(crPalette, colors);
        for (int k = 0; k < kSurfaceRampEntries; ++k)
            pLog->palPalEntry[k] = {GetRValue(colors[k]), GetGValue(colors[k]), GetBValue(colors[k]), 0};
        // Without a palette the DC keeps the one it has, and the destructor has nothing to put
        // back.
        if (!m_palette.CreatePalette(pLog))
            return;
        m_pOld = m_pDC->SelectPalette(&m_palette, /*bForceBackground=*/FALSE);
        m_pDC->RealizePalette();
        m_bSelected = true;
    }
    // The old palette goes back before the member m_palette is destroyed, so the DC is not left
    // with a deleted object.
    ~CRampPalette()
    {
        if (m_bSelected)
            m_pDC->SelectPalette(m_pOld, /*bForceBackground=*/FALSE);
    }
    CRampPalette(const CRampPalette&) = delete;
    CRampPalette& operator=(const CRampPalette&) = delete;

private:
    CDC* m_pDC;
    CPalette m_palette;
    CPalette* m_pOld = nullptr;
    bool m_bSelected = false;
};

void FillCell(CDC* pDC, const POINT pts[4], CBrush& brush)
{
    CRgn region;
    if (region.CreatePolygonRgn(pts, 4, ALTERNATE))
        pDC->FillRgn(&region, &brush);
}

} // namespace graphic3d_draw

int CGraphic3D::GetRampIndex(int nFromLast)
{
    // The index runs up and down so that neighbouring cells never jump in colour: 0 to 89 give 0
    // to 89, 90 gives 89 again, 179 gives 0, and 180 starts over at 0. nFromLast must not be
    // negative.
    const int nPhase = nFromLast % (2 * kSurfaceRampEntries);
    return nPhase < kSurfaceRampEntries ? nPhase : 2 * kSurfaceRampEntries - 1 - nPhase;
}

void CGraphic3D::BuildRampColors(COLORREF crPalette, COLORREF out[kSurfaceRampEntries])
{
    using namespace graphic3d_draw;
    const int R = GetRValue(crPalette), G = GetGValue(crPalette), B = GetBValue(crPalette);
    auto low = [](int v) { return std::clamp(v - kRampSpread, 0, kRampTop); };
    const int r0 = low(R), g0 = low(G), b0 = low(B);
    // For kDefaultSurfacePalette the channels are 128, 0 and 255, and the starts are 113, 0 and
    // 225. The first 30 entries go from (128, 0, 225) to (128, 29, 254); the next 30 hold green at
    // 0, the last 30 hold blue at 255.
    for (int k = 0; k < kRampStep; ++k) {
        out[k] = RGB(R, g0 + k, b0 + k);
        out[kRampStep + k] = RGB(r0 + k, G, b0 + k);
        out[2 * kRampStep + k] = RGB(r0 + k, g0 + k, B);
    }
}

void CGraphic3D::ToDevice(CDC* pDC, CUnitMapper* pMapper, POINT* pPoints, int nCount) const
{
    // A printed graph maps through the printer's converter; everything else through the view.
    if (pDC != nullptr && pDC->IsPrinting() && m_pOwner != nullptr && pMapper != nullptr) {
        pMapper->LogicalToDevicePoints(pPoints, nCount);
        return;
    }
    // A preview has no owner and is mapped as page 0.
    const int nPage = m_pOwner != nullptr ? m_pOwner->GetGraphPageIndex() : 0;
    GetObjectViewLink()->PageToDevicePoints(pPoints, nCount, nPage);
}

void CGraphic3D::FillSurface(CDC* pDC, CUnitMapper* pMapper)
{
    using namespace graphic3d_draw;
    if (m_bDegenerate || m_nFillMode == kSurfaceFillNone || m_nCellCount == 0)
        return;
    // Cells are stored as offsets, so the origin is added before the mapping, which works on page
    // points.
    auto devicePoints = [&](int k, POINT pts[4]) {
        for (int i = 0; i < 4; ++i)
            pts[i] = {m_arrCells[static_cast<size_t>(k)].pt[i].x + m_ptOrigin.x,
                      m_arrCells[static_cast<size_t>(k)].pt[i].y + m_ptOrigin.y};
        ToDevice(pDC, pMapper, pts, 4);
    };
    // From the last cell found, the nearest, to the first: nearer cells are painted over.
    if (m_nFillMode == kSurfaceFillSolid) {
        CBrush brush(m_crFill);
        for (int k = m_nCellCount - 1; k >= 0; --k) {
            POINT pts[4];
            devicePoints(k, pts);
            FillCell(pDC, pts, brush);
        }
        return;
    }
    CRampPalette palette(pDC, m_crPalette);
    for (int k = m_nCellCount - 1; k >= 0; --k) {
        POINT pts[4];
        devicePoints(k, pts);
        // The brush names an entry of the palette selected in the DC, so the CRampPalette must
        // outlive this loop. Of 529 cells the last listed gets entry 0; the first has 528 % 180 =
        // 168 and gets 179 - 168 = 11.
        CBrush brush(PALETTEINDEX(GetRampIndex(m_nCellCount - 1 - k)));
        FillCell(pDC, pts, brush);
    }
}

// Walks one row or column and draws its visible runs, each extended to the crossings stored for
// the edges at its ends. With points 2 and 3 of five hidden it draws 0 to 1, 1 to the crossing on
// edge 1, then from the crossing on edge 3 to point 4. An edge is stored under its lower index.
void CGraphic3D::DrawMeshLine(CDC* pDC, CUnitMapper* pMapper, BOOL bOutlineOnly, int nLine, BOOL bColumn)
{
    const int nCount = bColumn ? m_nGridRows : m_nGridColumns;
    auto index = [&](int i) { return bColumn ? Index(i, nLine) : Index(nLine, i); };
    const std::vector<POINT>& arrCross = bColumn ? m_arrColumnCross : m_arrRowCross;
    const std::vector<int>& arrCrossFlag = bColumn ? m_arrColumnCrossFlag : m_arrRowCrossFlag;
    auto device = [&](POINT pt) {
        pt.x += m_ptOrigin.x;
        pt.y += m_ptOrigin.y;
        ToDevice(pDC, pMapper, &pt, 1);
        return pt;
    };
    POINT ptPen{};
    // ptPen is in device units, so points that fall on the same pixel after mapping draw nothing.
    auto lineTo = [&](POINT ptOffset) {
        const POINT pt = device(ptOffset);
        if (pt.x != ptPen.x || pt.y != ptPen.y)
            DrawLineStyled(pDC, ptPen, pt, &m_line, bOutlineOnly);
        ptPen = pt;
    };
    int i = 0;
    while (i < nCount) {
        if (m_arrHidden[index(i)]) {
            ++i;
            continue;
        }
        // A run starts at its first point, or where the edge into it comes out from behind.
        if (i == 0) {
            ptPen = device(m_arrProjected[index(0)]);
            i = 1;
        } else {
            // Point i - 1 is hidden here, since the loop below ends a run only at a hidden point.
            // Without a crossing the run starts at point i itself, and the first lineTo has no
            // length.
            const size_t nEdge = index(i - 1);
            ptPen = device(arrCrossFlag[nEdge] ? arrCross[nEdge] : m_arrProjected[index(i)]);
        }
        while (i < nCount && !m_arrHidden[index(i)]) {
            lineTo(m_arrProjected[index(i)]);
            ++i;
        }
        if (i < nCount && arrCrossFlag[index(i - 1)])
            lineTo(arrCross[index(i - 1)]);
    }
}

void CGraphic3D::Draw(CDC* pDC, CUnitMapper* pMapper, BOOL bOutlineOnly)
{
    if (pDC != nullptr)
        SampleIfDeferred();
    if (pDC == nullptr || m_bDegenerate || !IsGridAllocated())
        return;
    // The fill goes first, or it would cover the mesh lines.
    if (!bOutlineOnly)
        FillSurface(pDC, pMapper);
    for (int r = 0; r < m_nGridRows; ++r)
        DrawMeshLine(pDC, pMapper, bOutlineOnly, r, /*bColumn=*/FALSE);
    for (int c = 0; c < m_nGridColumns; ++c)
        DrawMeshLine(pDC, pMapper, bOutlineOnly, c, /*bColumn=*/TRUE);
}

void CGraphic3D::DrawTracking(CDC* pDC, CUnitMapper* pMapper)
{
    if (pDC == nullptr)
        return;
    CPen pen(PS_DOT, 1, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    const int nOldRop = pDC->SetROP2(R2_XORPEN);
    Draw(pDC, pMapper, /*bOutlineOnly=*/TRUE);
    // The old mode and objects return before pen is destroyed, so it is no longer selected in the
    // DC by then.
    pDC->SetROP2(nOldRop);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

BOOL CGraphic3D::HitTest(int x, int y)
{
    using namespace surface_geometry;
    SampleIfDeferred();
    if (m_bDegenerate || m_nCellCount == 0)
        return FALSE;
    // The point as an offset from the origin, against the cells where they stand.
    const POINT p = {x - m_ptOrigin.x, y - m_ptOrigin.y};
    // The left and top edges belong to the box, the right and bottom ones do not, so boxes that
    // share an edge do not both claim it.
    auto inBox = [&p](int nLeft, int nRight, int nTop, int nBottom) {
        return p.x >= nLeft && p.x < nRight && p.y >= nTop && p.y < nBottom;
    };
    if (!inBox(m_nBounds[0], m_nBounds[1], m_nBounds[2], m_nBounds[3]))
        return FALSE;
    // m_arrCells has room for the full grid, but only the first m_nCellCount entries are filled.
    // The cheap box test spares most polygon tests.
    for (int k = 0; k < m_nCellCount; ++k) {
        const SurfaceCellBox& box = m_arrCellBoxes[static_cast<size_t>(k)];
        if (inBox(box.nMinX, box.nMaxX, box.nMinY, box.nMaxY) &&
            IsInPolygonRegion(p, m_arrCells[static_cast<size_t>(k)].pt, 4))
            return TRUE;
    }
    return FALSE;
}

void CGraphic3D::DrawSelection(CDC* pDC, CUnitMapper* pMapper)
{
    if (pDC == nullptr)
        return;
    SampleIfDeferred();
    // The bounds are offsets and the clip is in page coordinates, so the origin is added before
    // the two are intersected. The order in m_nBounds is left, right, top, bottom.
    const int nLeft = std::max<int>(m_nBounds[0] + m_ptOrigin.x, m_rcClip.left);
    const int nRight = std::min<int>(m_nBounds[1] + m_ptOrigin.x, m_rcClip.right);
    const int nTop = std::max<int>(m_nBounds[2] + m_ptOrigin.y, m_rcClip.top);
    const int nBottom = std::min<int>(m_nBounds[3] + m_ptOrigin.y, m_rcClip.bottom);
    // A surface wholly outside the frame shows no marks.
    if (nLeft > nRight || nTop > nBottom)
        return;
    const int mx = (nLeft + nRight) / 2, my = (nTop + nBottom) / 2;
    const POINT pts[8] = {{nLeft, nTop}, {nRight, nTop}, {nRight, nBottom}, {nLeft, nBottom},
                          {mx, nTop},    {nRight, my},   {mx, nBottom},    {nLeft, my}};
    // The marks are mapped in the member itself, which afterwards holds the device points of the
    // last drawing: four corners, then the four edge middles.
    std::copy(std::begin(pts), std::end(pts), m_ptHandles);
    ToDevice(pDC, pMapper, m_ptHandles, 8);
    for (const POINT& pt : m_ptHandles)
        DrawHandleSquare(pDC, pt);
}
