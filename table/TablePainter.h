#pragma once
// How a table reaches the screen and the printer: the table's drawing, with its heading rows,
// handles and selection, goes through this binding.

class CDC;
class CTableCollect;
class CUnitMapper;

// FIXME: the table's own drawing (the background, the heading rows clipped per area, the move
// and size handles, the monochrome output) binds this with its hit tests and mouse tracking;
// until then the default lays a stale table out again and draws its cells alone.
class CTablePainter {
public:
    virtual ~CTablePainter() = default;
    virtual void Draw(CTableCollect* pTable, CDC* pDC, CUnitMapper* pMapper, int nFlags);
    virtual void DrawForOutput(CTableCollect* pTable, CDC* pDC, CUnitMapper* pMapper, int nFlags)
    {
        Draw(pTable, pDC, pMapper, nFlags);
    }
};

// Never null; null restores the default.
CTablePainter* GetTablePainter();
void SetTablePainter(CTablePainter* pPainter);
