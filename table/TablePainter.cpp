// The drawing of a table, area by area.

#include "table/TablePainter.h"

#include <algorithm>

#include "framework/DrawableObjView.h"
#include "framework/UnitMapper.h"
#include "mathkit/SelectionHandles.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/SaturatedMath.h"
#include "table/TableCell.h"
#include "table/TableCollect.h"
#include "text/TextEffectPainter.h"

namespace table_painter {

CTablePainter g_default;
// Held as a bare pointer and not owned, so a painter must outlive its binding; g_default serves
// while none is bound.
CTablePainter* g_pBound = nullptr;

// The size handle's centre lies this far beyond the table's bottom-right corner.
constexpr int kSizeHandleInset = 4;
// The heading clip reaches this far past the heading's right and bottom edges.
constexpr int kHeadingClipSlack = 2;

// The stale flag is cleared last, and further calls then do nothing until the layout is marked
// stale again.
void EnsureLayout(CTableCollect& table)
{
    if (!table.IsLayoutStale())
        return;
    table.RebuildMergeLinks();
    table.RecalcLayout();
    table.ClearLayoutStale();
}

// Overwrites the table's live attributes, so the caller has to save and restore them, as Draw
// does. The cells' own colours are not touched here.
void MakeMonochrome(TABLEATTR& attr)
{
    attr.fill.crColor = 0;
    attr.fill.nReserved = 0;
    for (LineAttr* pLine : {&attr.lineLeft, &attr.lineTop, &attr.lineRight, &attr.lineBottom})
        pLine->crColor = 0;
}

struct AreaDrawing {
    CTableCollect& table;
    CDC* pDC;
    CUnitMapper* pMapper;
    int nFlags;
};

// Without a mapper the view's link converts, using the table's page.
RECT ToDevice(const AreaDrawing& d, RECT rc)
{
    if (d.pMapper != nullptr)
        d.pMapper->LogicalToDeviceRects(&rc, 1);
    else
        GetObjectViewLink()->PageToDeviceRects(&rc, 1, d.table.GetPageIndex());
    return rc;
}

// The sides come from the table's bounds, the top and height from the area. The sums saturate, so
// an extreme value stops at the limit of the range instead of wrapping round.
RECT AreaRect(CTableCollect& table, const TABLEAREADATA& area)
{
    RECT rcBounds{};
    table.GetBounds(&rcBounds);
    if (table.IsSelected())
        rcBounds.left = SaturatedSum(rcBounds.left, table.GetAttr().nGridOffset);
    return NormalizedRect(RECT{rcBounds.left, area.nTop, rcBounds.right, SaturatedSum(area.nTop, area.nHeight)});
}

// The heading rows drawn again at the top of an area, clipped to the heading's band.
void DrawHeading(const AreaDrawing& d, const TABLEAREADATA& area, RECT rcArea)
{
    CTableCollect& table = d.table;
    const int s = table.GetEffectiveSpacing();
    RECT rcClip = ToDevice(d, RECT{rcArea.left, rcArea.top, rcArea.right,
                                   SaturatedInt(std::int64_t(rcArea.top) + area.nHeadingHeight + s)});
    rcClip.right += kHeadingClipSlack;
    rcClip.bottom += kHeadingClipSlack;
    CDCSaver saved(*d.pDC);
    d.pDC->IntersectClipRect(&rcClip);
    // Each row has the spacing above it: with an area top of 1000, a spacing of 20 and a first row
    // 300 high, the rows start at 1020 and 1340.
    int y = rcArea.top + s;
    for (int r = 0; r < table.GetAttr().nHeadingRows && r < table.GetRowCount(); ++r) {
        for (int c = 0; c < table.GetColumnCount(); ++c) {
            CTableCell* pCell = table.GetCell(r, c);
            const int dy = y - pCell->GetRect().top;
            // The cell itself is moved to the heading's place, drawn, and moved back by the same
            // amount, so its own position in the table is kept.
            pCell->OffsetBy(0, dy);
            pCell->Draw(d.pDC, d.pMapper, d.nFlags);
            pCell->OffsetBy(0, -dy);
        }
        y += s + table.GetRowSize(r).cy;
    }
}

// With spacing all four sides are drawn. Without it only the cuts between areas are: of three
// areas the first draws its bottom, the second its top and bottom, the last its top.
void DrawOuterLines(const AreaDrawing& d, RECT rc, int nArea)
{
    const TABLEATTR& attr = d.table.GetAttr();
    const BOOL bSpacing = (attr.dwFlags & kTableSpacingAllowed) != 0 && attr.nSpacing > 0;
    const POINT tl{rc.left, rc.top};
    const POINT tr{rc.right, rc.top};
    const POINT bl{rc.left, rc.bottom};
    const POINT br{rc.right, rc.bottom};
    if (bSpacing) {
        DrawLineStyled(d.pDC, tl, bl, &attr.lineLeft, FALSE);
        DrawLineStyled(d.pDC, tr, br, &attr.lineRight, FALSE);
    }
    if (bSpacing || nArea > 0)
        DrawLineStyled(d.pDC, tl, tr, &attr.lineTop, FALSE);
    if (bSpacing || nArea < d.table.GetAreaCount() - 1)
        DrawLineStyled(d.pDC, bl, br, &attr.lineBottom, FALSE);
}

void DrawAreaCells(const AreaDrawing& d, const TABLEAREADATA& area, int nArea)
{
    CTableCollect& table = d.table;
    const int nFirst = area.nFirstRow * table.GetColumnCount();
    // Capped by the cell count: rows 2 to 4 of a 3-column table give cells 6 to 14, or 6 to 11 if
    // the table has only 12 cells.
    const int nLast = std::min((area.nLastRow + 1) * table.GetColumnCount(), table.GetCellCount()) - 1;
    // The selection marks are for the screen and stay off a printed page.
    const BOOL bShowSelection = !d.pDC->IsPrinting();
    for (int i = std::max(nFirst, 0); i <= nLast; ++i) {
        CTableCell* pCell = table.GetCell(i);
        pCell->Draw(d.pDC, d.pMapper, d.nFlags);
        if (bShowSelection && table.Contains(i))
            pCell->DrawSelection(d.pDC, nArea);
    }
}

void DrawAreas(const AreaDrawing& d)
{
    EnsureLayout(d.table);
    const int nPage = d.table.GetPageIndex();
    // The index runs over the areas of all pages, because DrawOuterLines has to know whether an
    // area is the table's first or last.
    for (int i = 0; i < d.table.GetAreaCount(); ++i) {
        const TABLEAREADATA& area = d.table.GetArea(i);
        if (area.nPage != nPage)
            continue;
        const RECT rcArea = AreaRect(d.table, area);
        const RECT rcDevice = ToDevice(d, rcArea);
        // The background goes first, so the repeated heading rows stand on it.
        FillRectStyled(d.pDC, &rcDevice, &d.table.GetAttr().fill, nullptr);
        if (area.nHeadingHeight > 0)
            DrawHeading(d, area, rcArea);
        DrawOuterLines(d, rcDevice, i);
        DrawAreaCells(d, area, i);
    }
}

// The move handle: a square with a four-way arrow cross, drawn with the DC's pen so that the
// inverting tracking DC erases it when it is drawn again.
void DrawMoveHandle(CDC* pDC, POINT ptTopLeft)
{
    const int n = kTableMoveHandlePixels;
    CDCSaver saved(*pDC);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->SelectStockObject(BLACK_PEN);
    pDC->Rectangle(ptTopLeft.x, ptTopLeft.y, ptTopLeft.x + n, ptTopLeft.y + n);
    const int cx = ptTopLeft.x + n / 2;
    const int cy = ptTopLeft.y + n / 2;
    pDC->MoveTo(cx, ptTopLeft.y + 2);
    pDC->LineTo(cx, ptTopLeft.y + n - 2);
    pDC->MoveTo(ptTopLeft.x + 2, cy);
    pDC->LineTo(ptTopLeft.x + n - 2, cy);
    // Each arrowhead is two bars, 3 and 5 pixels long, behind its tip; the + 1 is needed because
    // LineTo leaves out its end point. For the same reason the far tips lie at n - 3, and their
    // bars count back from there.
    for (int k = 1; k <= 2; ++k) {
        pDC->MoveTo(cx - k, ptTopLeft.y + 2 + k);
        pDC->LineTo(cx + k + 1, ptTopLeft.y + 2 + k);
        pDC->MoveTo(cx - k, ptTopLeft.y + n - 3 - k);
        pDC->LineTo(cx + k + 1, ptTopLeft.y + n - 3 - k);
        pDC->MoveTo(ptTopLeft.x + 2 + k, cy - k);
        pDC->LineTo(ptTopLeft.x + 2 + k, cy + k + 1);
        pDC->MoveTo(ptTopLeft.x + n - 3 - k, cy - k);
        pDC->LineTo(ptTopLeft.x + n - 3 - k, cy + k + 1);
    }
}

} // namespace table_painter

using namespace table_painter;

void CTablePainter::Draw(CTableCollect* pTable, CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (pTable == nullptr || pDC == nullptr || pTable->GetCellCount() == 0)
        return;
    // Must come before the attributes are copied: the layout writes the table's width and height
    // there, and restoring an earlier copy would undo them.
    EnsureLayout(*pTable);
    const TABLEATTR saved = pTable->GetAttr();
    if (IsMonochromeDrawing())
        MakeMonochrome(pTable->GetAttr());
    DrawAreas(AreaDrawing{*pTable, pDC, pMapper, nFlags});
    pTable->GetAttr() = saved;
}

void CTablePainter::DrawForOutput(CTableCollect* pTable, CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    // The earlier setting is put back afterwards, so a call made while monochrome drawing is
    // already on leaves it on.
    const BOOL bWasMonochrome = IsMonochromeDrawing();
    SetMonochromeDrawing(TRUE);
    Draw(pTable, pDC, pMapper, nFlags);
    SetMonochromeDrawing(bWasMonochrome);
}

void CTablePainter::DrawHandles(CTableCollect* pTable, CDC* pDC)
{
    if (pTable == nullptr || pDC == nullptr)
        return;
    RECT rc = pTable->GetTableRect();
    GetObjectViewLink()->PageToDeviceRects(&rc, 1, pTable->GetPageIndex());
    // The inset is added after the conversion, so the handle keeps the same distance in device
    // pixels at any scale.
    DrawHandleSquare(pDC, POINT{rc.right + kSizeHandleInset, rc.bottom + kSizeHandleInset});
    if (pTable->GetAreaCount() == 0)
        return;
    POINT ptCorner{pTable->GetTableRect().left, pTable->GetArea(0).nTop};
    GetObjectViewLink()->PageToDevicePoints(&ptCorner, 1, pTable->GetPageIndex());
    // Shifted by its full size, so the handle's bottom-right corner meets the top-left corner of
    // the first area.
    DrawMoveHandle(pDC, POINT{ptCorner.x - kTableMoveHandlePixels, ptCorner.y - kTableMoveHandlePixels});
}

CTablePainter* GetTablePainter()
{
    return g_pBound != nullptr ? g_pBound : &g_default;
}

void SetTablePainter(CTablePainter* pPainter)
{
    g_pBound = pPainter;
}
