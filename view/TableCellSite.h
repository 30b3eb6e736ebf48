#pragma once
// What the editing view's clipboard, format and text-drop commands ask of a table: its
// selected cells cleared, a pasted table or text block taken into its cells, its cells
// shaded, and the texts of its cells as places a dragged text drops into. The tables answer through a process-wide binding; the fallback answers as an
// object that has no cells would, changing nothing.

#include <cstddef>

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDrawableObj;

class CTableCellSite {
public:
    virtual ~CTableCellSite() = default;
    virtual BOOL HasSelectedCells(CDrawableObj* /*pTable*/) { return FALSE; }
    // Empties the selected cells' texts, or deletes rows or columns the selection spans
    // whole; a selection of every cell deletes the table itself, so the caller must not
    // touch pTable after a TRUE answer.
    virtual BOOL ClearSelectedCells(CDrawableObj* /*pTable*/) { return FALSE; }
    // Copies the pasted table's cells onto the table from its current cell, inserting its
    // columns (same row count) or rows (same column count) first. The pasted table stays the
    // caller's. FALSE when nothing was taken.
    virtual BOOL PasteTable(CDrawableObj* /*pTable*/, CDrawableObj* /*pPasted*/) { return FALSE; }
    // Pastes a text block into every selected cell. FALSE, with the table and the journal
    // untouched, when the block does not read back whole; the archive error's cause goes to
    // *pnCause.
    virtual BOOL PasteTextIntoSelectedCells(CDrawableObj* /*pTable*/, const BYTE* /*pData*/, size_t /*nSize*/,
                                            int* /*pnCause*/)
    {
        return FALSE;
    }
    // The selected cells (the current one without a selection) take a solid fill.
    virtual BOOL ShadeCells(CDrawableObj* /*pTable*/, COLORREF /*color*/) { return FALSE; }
    // The text of the cell (of its block's first cell, for a covered one) under the point in
    // page units; null outside every cell.
    virtual CDrawableObj* CellTextAt(CDrawableObj* /*pTable*/, POINT /*pt*/) { return nullptr; }
    // The table whose cell holds the text; null for any other text.
    virtual CDrawableObj* TableOfCellText(CDrawableObj* /*pText*/) { return nullptr; }
    // Around a change of its cells' texts made from outside the table: before it, the table's
    // record in the journal (its cells' texts keep none of their own); after it, its layout.
    virtual void BeginCellTextChange(CDrawableObj* /*pTable*/) {}
    virtual void EndCellTextChange(CDrawableObj* /*pTable*/) {}
};
CTableCellSite* GetTableCellSite();
// Null restores the fallback.
void SetTableCellSite(CTableCellSite* pSite);
