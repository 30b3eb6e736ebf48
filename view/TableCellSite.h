#pragma once
// What the editing view's clipboard and format commands ask of the one selected table: its
// selected cells cleared, a pasted table or text block taken into its cells, its cells
// shaded. The tables answer through a process-wide binding; the fallback answers as an
// object that has no cells would, changing nothing.

#include <cstddef>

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
};
CTableCellSite* GetTableCellSite();
// Null restores the fallback.
void SetTableCellSite(CTableCellSite* pSite);
