// The table's drawing entry points, through the bound painter.

#include "table/TableCollect.h"

#include "table/TablePainter.h"

void CTableCollect::Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    GetTablePainter()->Draw(this, pDC, pMapper, nFlags);
}

void CTableCollect::DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    GetTablePainter()->DrawForOutput(this, pDC, pMapper, nFlags);
}

void CTableCollect::DrawTrackingOutline(WPARAM wParam, LPARAM /*lParam*/, LPARAM /*lExtra*/)
{
    GetTablePainter()->DrawHandles(this, reinterpret_cast<CDC*>(wParam));
}
