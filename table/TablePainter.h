#pragma once
// How a table reaches the screen and the printer: its background and outer lines per area, the
// heading rows repeated at the top of every area, its cells with the selection inverted, and
// the handles of a selected table.

class CDC;
class CTableCollect;
class CUnitMapper;

class CTablePainter {
public:
    virtual ~CTablePainter() = default;
    virtual void Draw(CTableCollect* pTable, CDC* pDC, CUnitMapper* pMapper, int nFlags);
    // Black and white: every colour of the table and its cells is drawn as 0.
    virtual void DrawForOutput(CTableCollect* pTable, CDC* pDC, CUnitMapper* pMapper, int nFlags);
    // The size handle and the move handle, on the view's inverting tracking DC.
    virtual void DrawHandles(CTableCollect* pTable, CDC* pDC);
};

// Never null; null restores the default.
CTablePainter* GetTablePainter();
void SetTablePainter(CTablePainter* pPainter);
