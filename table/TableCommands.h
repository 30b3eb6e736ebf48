#pragma once
// The editing view's table commands on one table: rows and columns inserted and deleted, parts
// selected, cells merged and split, rows and columns distributed, each change with its modify
// record in the journal, so that one Undo brings the table back as it was.

#include <vector>

#include "table/TableAttribBorderPage.h"
#include "table/TableAttribNormalPage.h"
#include "view/QLViewObjectCommands.h"

class CTableCollect;

class CTableCommands : public CTableCommandSite {
public:
    void InsertColumn(CDrawableObj* pTable, BOOL bRight) override;
    void InsertRow(CDrawableObj* pTable, BOOL bBelow) override;
    int AskInsertCells(CDrawableObj* pTable) override;
    // Choices 0-2 insert a row at the current row; 3 and 255 change nothing.
    void InsertCells(CDrawableObj* pTable, int nChoice) override;
    BOOL SelectionSpansEveryLine(CDrawableObj* pTable, BOOL bRows) override;
    // Each selected column (the current one without a selection), from the last to the first;
    // a selection over every column deletes nothing here, the table's deletion being the view's.
    void DeleteColumns(CDrawableObj* pTable) override;
    void DeleteRows(CDrawableObj* pTable) override;
    void SelectPart(CDrawableObj* pTable, int nWhat) override;
    BOOL CanMerge(CDrawableObj* pTable) override;
    void Merge(CDrawableObj* pTable) override;
    // Split is offered while no cells are selected.
    BOOL IsMergedBlockSelected(CDrawableObj* pTable) override;
    void GetCurrentCellSpan(CDrawableObj* pTable, int* pnRows, int* pnColumns) override;
    BOOL AskSplit(CDrawableObj* pTable, int* pnRows, int* pnColumns) override;
    // Counts the table refuses change nothing and record nothing.
    void Split(CDrawableObj* pTable, int nRows, int nColumns) override;
    void DistributeRows(CDrawableObj* pTable) override;
    void DistributeColumns(CDrawableObj* pTable) override;
    void Relayout(CDrawableObj* pTable) override;
    // Heading rows over the rows the selection touches (the current row without one): offered
    // while the heading rows reach the first of them, checked while they hold them all.
    BOOL HasHeaderRow(CDrawableObj* pTable) override;
    BOOL IsHeaderRowRepeated(CDrawableObj* pTable) override;
    void ToggleHeaderRowRepeat(CDrawableObj* pTable) override;
    // nIndex 1-9: top, middle or bottom (in threes) of left, centre or right.
    void ApplyTableFormat(CDrawableObj* pTable, int nIndex) override;
    // The property sheet with its five pages; an OK applies what they hold, with one undo step.
    void ShowProperties(CDrawableObj* pTable) override;

    // The records the sheet's pages start from: every cell border as it is (state 2), the
    // table's four outer borders (the rest missing), and the table's margins and spacing.
    static TABLEBORDERRECORD CellBorderRecord();
    static TABLEBORDERRECORD TableBorderRecord(const CTableCollect& table);
    static TABLENORMALRECORD NormalRecord(const CTableCollect& table);
    // What an OK does with the records: the cell borders go to the current cell, or to the
    // selected cells by their place in the selection's block; then the table's borders,
    // margins and spacing; then the table lays out again.
    static void ApplyPropertyRecords(CTableCollect& table, const TABLEBORDERRECORD& cellBorders,
                                     const TABLEBORDERRECORD& tableBorders, const TABLENORMALRECORD& normal);

private:
    static CTableCollect* TableOf(CDrawableObj* pTable);
    // The rows (bRows) or columns the selection touches, the current one without a selection.
    static std::vector<int> TouchedLines(CTableCollect& table, BOOL bRows);
    static void AfterStructureChange(CTableCollect& table);
    // The cells a format goes to: the selected ones, or the current one.
    static std::vector<int> FormattedCells(CTableCollect& table);
};
