#pragma once
// A table on a page: a grid of cells (CTableCell, row by row) with table-wide attributes
// (outer borders, background, cell spacing, default margins, heading rows), merged blocks of
// cells, a cell selection with a current cell (the second base) and the list of areas that
// says where its rows are drawn. The table lays its cells out, edits them with undo and stores
// them in the document, clipboard, raw-state and journal forms.

#include <cstddef>
#include <vector>

#include "framework/DrawableObj.h"
#include "platform/base/Array.h"
#include "table/TableRecords.h"
#include "table/TableSelection.h"

class CArchive;
class CEasyFile;
class CTableCell;
class CTextEditObj;
struct CREATETABLESTRUCT;

// What the caret of an active table stands in.
constexpr int kCaretInCell = 1;
constexpr int kCaretAtRowEnd = 2;
// The parts of a table under the mouse, kept as the hit kind until the next hit test.
constexpr int kTableHitTopEdge = 1;
constexpr int kTableHitLeftEdge = 2;
constexpr int kTableHitColumnBoundary = 3;
constexpr int kTableHitRowBoundary = 4;
constexpr int kTableHitCellInset = 5;
constexpr int kTableHitCellText = 6;
constexpr int kTableHitRightOfRow = 7;
constexpr int kTableHitLeftOfTable = 8;
constexpr int kTableHitSizeHandle = 9;
constexpr int kTableHitMoveHandle = 10;
constexpr int kTableHitPen = 11;
constexpr int kTableHitEraser = 12;
// HitTestHandles' answers for a hit: the table selected in the active view, or not.
constexpr int kTableHitSelected = 0x10000;
constexpr int kTableHitUnselected = -1;
// The handles' sides in pixels.
constexpr int kTableMoveHandlePixels = 13;
constexpr int kTableSizeHandlePixels = 8;

// What a table pen or eraser stroke does, from ClassifyStroke.
struct TABLESTROKE {
    // 0 nothing, 1 along a row boundary, 2 along a column boundary, 3 a cell's diagonal, 4 a new
    // row boundary, 5 a new column boundary, 6 an eraser rectangle.
    int nKind = 0;
    int nCell = 0;
    int nColumn0 = 0;
    int nRow0 = 0;
    int nColumn1 = 0;
    int nRow1 = 0;
    // Whose line a boundary stroke sets: 0 both cells, 1 the one above or left, 2 below or right.
    BYTE bySide = 0;
    // Kind 3: 1 the down diagonal, 2 the up diagonal.
    BYTE byDiagonal = 0;
};
constexpr int kStrokeNone = 0;
constexpr int kStrokeRowLine = 1;
constexpr int kStrokeColumnLine = 2;
constexpr int kStrokeDiagonal = 3;
constexpr int kStrokeNewRow = 4;
constexpr int kStrokeNewColumn = 5;
constexpr int kStrokeEraseRect = 6;

// Which way a boundary's feedback line runs.
enum class TrackLine { Vertical, Horizontal };

// The display name's string ("表格").
constexpr UINT IDS_TABLE_NAME = 1863;
// The warning when an edit would take a table past kTableMostCells.
constexpr UINT IDS_TABLE_TOO_MANY_CELLS = 44070;

// The most cells a table may have: two and a half times the largest grid the insert dialog makes
// (255 x 100). Each cell keeps a text of its own, so a stored grid past it is taken for damage,
// and no edit grows a table past it.
constexpr LONG kTableMostCells = 1 << 16;

class CTableCollect : public CDrawableObj, public CTableSelection {
    DECLARE_DYNCREATE(CTableCollect)
    DECLARE_OBJECT_MESSAGE_MAP()
    DECLARE_OBJECT_TYPEID(26010)

public:
    CTableCollect();
    ~CTableCollect() override;
    CTableCollect(const CTableCollect&) = delete;
    CTableCollect& operator=(const CTableCollect&) = delete;

    // ---- Construction (TableCollect.cpp)
    void CreateGrid(int nWidth, int nRows, int nColumns);
    // FALSE for a missing record.
    BOOL CreateFromRecord(const CREATETABLESTRUCT* pCreate, int nWidth);
    void DeleteAllCells();
    void RebuildMergeLinks();
    // The modify entry (kind 11) with the whole table, written before a change.
    void WriteModifyRecord();
    // The modify record in two steps, for a change the user may still cancel: a record begun
    // and never committed is taken over by the journal's next one.
    void BeginModifyRecord();
    void CommitModifyRecord();

    // ---- Records (TableCollectSerialize.cpp)
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL LoadWithContext(CArchive& ar, void* pContext) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;
    void WriteState(CEasyFile* pFile) override;
    void ReadState(CEasyFile* pFile, void* pContext) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    // ---- Drawable operations
    int GetClassTypeId() const override { return kTypeId; }
    // Text formats and the editing keys go to the current cell's text.
    BOOL AcceptsTextFormat() override { return TRUE; }
    void GetDisplayName(CString& strName) const override;
    void OnContentChanged(CDrawableObj* pChild) override;
    void SetPageIndex(int nPageIndex) override;
    void UpdateBounds() override;
    void PlaceInRect(RECT rc) override;
    void OffsetBy(int dx, int dy) override;
    void TransformPoints(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    // The grid grows or shrinks in proportion to the size.
    void SetSize(int cx, int cy) override;
    void GetBounds(RECT* pRect) override;
    void RecalcLayout() override;
    void Relayout() override { RecalcLayout(); }
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    BOOL OnKeyDown(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    BOOL OnKeyUp(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    BOOL OnChar(UINT nChar) override;
    BOOL InsertText(const WCHAR* pszText, int nCount) override;

    // ---- Mouse (TableCollectHitTest.cpp, TableCollectMouse.cpp, TableCollectTrack.cpp)
    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused = 0) override;
    int GetCursorForPoint(POINT point) override;
    BOOL OnLButtonDown(WPARAM wFlags, LPARAM x, LPARAM y) override;
    BOOL OnMouseMove(WPARAM wFlags, LPARAM x, LPARAM y) override;
    BOOL OnLButtonUp(WPARAM wFlags, LPARAM x, LPARAM y) override;
    void DrawTrackingOutline(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    // Sets the hit kind and cell; 0 for a miss.
    int HitTestParts(POINT pt);
    int RowAtY(POINT pt);
    int ColumnAtX(POINT pt);
    // The cell containing the point with its part (5 or 6); -1 when none.
    int HitCell(POINT pt, int* pPart);
    int HitRowBoundary(POINT pt);
    int HitColumnBoundary(POINT pt);
    BOOL HitTableBand(POINT pt);
    // The bounds (with the grid offset while held in a text) down to the last area's bottom.
    RECT GetTableRect() const;
    RECT GetMoveHandleRect() const;
    RECT GetSizeHandleRect() const;
    int GetColumnWidth(int nColumn) const;
    void SetColumnWidth(int nColumn, int nWidth);
    // The releases; FALSE when the drag changed nothing.
    BOOL EndLeftEdgeDrag(POINT pt);
    BOOL EndColumnBoundaryDrag(POINT pt);
    BOOL EndRowBoundaryDrag(POINT pt);
    // FALSE when a table held in a text was dragged too far down.
    BOOL EndMoving(POINT pt);
    void EndResizing(POINT pt);

    // ---- Pen and eraser (TableCollectPen.cpp, TableCollectPenApply.cpp)
    TABLESTROKE ClassifyStroke(POINT ptStart, POINT ptEnd);
    // The releases of a pen and of an eraser stroke begun at the track start.
    void PenStroke(POINT pt);
    void EraserStroke(POINT pt);
    // The row (column) boundary 0..rows whose line lies within 200 units of the point; -1 none.
    int RowLineAt(POINT pt);
    int ColumnLineAt(POINT pt);
    // Ranges c0 .. c1 run from the smaller bound up to the larger, the larger left out.
    void ApplyLineToRowBoundary(const LineAttr& line, int nRow, int c0, int c1, int nSide);
    void ApplyLineToColumnBoundary(const LineAttr& line, int nColumn, int r0, int r1, int nSide);
    void SplitBlocksAtRow(int nRow, int c0, int c1);
    void SplitBlocksAtColumn(int nColumn, int r0, int r1);
    void MergeAcrossRow(int nRow, int c0, int c1);
    void MergeAcrossColumn(int nColumn, int r0, int r1);

    // ---- Layout (TableCollectLayout.cpp, TableCollectAreas.cpp)
    int BuildArea(int nHeightLimit, int nPage, int nNextAreaHeight);
    // Lays out again what a change of one row's content can move: that row, and the rows below
    // it shifted by its change of height. A table whose layout the row does not decide alone
    // (several areas, a merged cell in the row, cells cut into pieces, bounds moved since the
    // last layout) is laid out whole. With a cell, only that cell's text changed.
    void RelayoutRow(int nRow, int nChangedCell = -1);
    SIZE GetCellSize(int nIndex);
    SIZE GetRowSize(int nRow);
    int GetRowPieceHeight(int nRow, int nPiece);
    int GetRowPieceCount(int nRow);
    void ComputeEdgeOwnership();
    void RemeasureAllCells();
    void SetRowHeight(int nRow, int nHeight);
    int GetEffectiveSpacing() const;
    // A row's height as the last measurement found it.
    int GetRowHeight(int nRow);
    BOOL IsLayingOut() const { return m_nLayoutDepth > 0; }

    // ---- Grid structure (TableCollectGrid.cpp, TableCollectMerge.cpp)
    // Whether the grid stays within kTableMostCells with nMoreRows rows and nMoreColumns columns
    // added. CheckGrowth also tells the user when it does not.
    BOOL CanGrow(int nMoreRows, int nMoreColumns) const;
    BOOL CheckGrowth(int nMoreRows, int nMoreColumns) const;
    // FALSE, and nothing changes, when the table would pass kTableMostCells.
    BOOL InsertRow(int nAt);
    BOOL InsertColumn(int nAt);
    BOOL DeleteRow(int nRow);
    BOOL DeleteColumn(int nColumn);
    void InsertCellAt(int nIndex, CTableCell* pCell);
    void RemoveCellAt(int nIndex);
    void RemoveRedundantColumns();
    void RemoveRedundantRows();
    int MergeBlock(int nIndex, int nRowSpan, int nColumnSpan);
    int EnsureColumnBoundary(int x);
    // Whether SplitCell takes these counts: rows 1..255 and columns 1..100, and a cell merged
    // over rows splits into one row or one row per row it spans.
    BOOL CanSplitCell(int nIndex, int nRows, int nColumns) const;
    // The rows splitting the cell adds; each part of it may also need a column of its own. A split
    // that could take the table past kTableMostCells is refused.
    int SplitAddedRows(int nIndex, int nRows) const;
    int SplitCell(int nIndex, int nRows, int nColumns);
    void ResizeProportionally(int dx, int dy);
    void MakeCurrentCell(int nIndex);
    // The current cell is looked at first: it is the one being typed into.
    int IndexOfCell(const CTableCell* pCell) const;
    BOOL IsBlockCorner(int nIndex);

    // ---- Editing (TableCollectKeys.cpp, TableCollectNavigation.cpp)
    void ShowEndOfRowCaret();
    BOOL MoveToPreviousCell();
    BOOL MoveToNextCell();
    void TabToNextCell();
    void ShiftTabToPreviousCell();
    LONG MoveUpRow();
    LONG MoveDownRow();
    void ActivateCurrentCell();
    BOOL IsCaretAtTableStart();
    BOOL MakeCurrentCellOf(const CTableCell* pCell);
    // The current cell's text reports that its caret left it (1290..1293).
    LONG OnCellCaretExit(UINT nMessage);
    // Recomputes the layout with the caret left alone, then shows it in the current cell; with
    // a row, only what the current cell's change of content in that row can move.
    void Refresh(int nChangedRow = -1);
    // The row of the current cell whose text just changed height, laid out again with the
    // views told; the full layout for a cell merged over others.
    void RefreshCurrentRow();
    // Empties the text of every selected cell (with its undo entry), or deletes the rows or
    // columns a rectangular selection spans whole; TRUE when any was. A selection of every
    // cell deletes the table itself from the active view: the caller must not touch the
    // table after that.
    BOOL ClearSelectedCells();
    BOOL IsEveryCellSelected() const;
    // The active view's selection tool deletes the table; FALSE without an editing view.
    BOOL DeleteFromView();
    // Every selected cell (the current one without a selection) takes a solid fill of the
    // colour, after the modify record.
    void ShadeCells(COLORREF crColor);

    // ---- Paste (TableCollectClipboard.cpp)
    // The pasted table's cells are copied onto this one from the current cell, their texts,
    // fills, borders and diagonals; a pasted table with the same row count goes in as new
    // columns before the current one, one with the same column count as new rows. One undo
    // step; FALSE when nothing could be taken.
    BOOL PasteTableIntoTable(CTableCollect* pPasted);
    // The clipboard text block goes into the first selected cell, and every other selected
    // cell takes a copy. FALSE, with the table and the journal untouched, for a block that
    // does not read back whole; the archive error's cause goes to *pnCause.
    [[nodiscard]] BOOL PasteIntoSelectedCells(const BYTE* pData, size_t nSize, int* pnCause);

    // ---- Selection (TableCollectSelect.cpp)
    void SelectCell(int nIndex);
    void SelectRow(int nRow);
    void SelectColumn(int nColumn);
    void SelectTable();
    void SelectRows(int a, int b);
    void SelectColumns(int a, int b);
    void SelectRange(int a, int b);
    BOOL IsSelectionRectangular(RECT* pBlock);
    // Inverts the cells whose selection state differs between the shown one and the new one.
    void ShowSelectionChange(const CArray<int, int>& arrOld);
    void RemoveSelectionHighlight();
    int CellIndexAt(POINT pt);

    // ---- Access
    int GetRowCount() const { return m_nRowCount; }
    int GetColumnCount() const { return m_nColumnCount; }
    int GetCellCount() const { return static_cast<int>(m_arrCells.GetSize()); }
    // Raises the platform's invalid-argument exception outside the grid. The rows below a row
    // that changed height are moved to their places when one of their cells is first asked for.
    CTableCell* GetCell(int nIndex) const
    {
        if (m_nLaggingRow >= 0 && nIndex >= m_nLaggingRow * m_nColumnCount)
            CatchUpLaggingRows();
        return m_arrCells.GetAt(nIndex);
    }
    CTableCell* GetCell(int nRow, int nColumn) const;
    CTableCell* GetCurrentCellObject() const { return GetCell(GetCurrentCell()); }
    CTextEditObj* GetCurrentText() const;
    TABLEATTR& GetAttr() { return m_attr; }
    const TABLEATTR& GetAttr() const { return m_attr; }
    int GetAreaCount() const { return static_cast<int>(m_arrAreas.GetSize()); }
    const TABLEAREADATA& GetArea(int i) const { return m_arrAreas.GetAt(i); }
    int GetCaretPlace() const { return m_nCaretPlace; }
    void SetCaretPlace(int nPlace) { m_nCaretPlace = nPlace; }
    int GetHitKind() const { return m_nHitKind; }
    void SetHit(int nKind, int nCell)
    {
        m_nHitKind = nKind;
        m_nHitCell = nCell;
    }
    int GetHitCell() const { return m_nHitCell; }
    BOOL IsLayoutStale() const { return m_bLayoutStale; }
    void ClearLayoutStale() { m_bLayoutStale = FALSE; }
    // Repaints the cell's rectangle in every view.
    void UpdateCellViews(const RECT* pRect);

protected:
    // Object messages (TableCollectMessages.cpp).
    LONG OnActivate(WPARAM wParam, LPARAM lParam);
    LONG EnterFromAbove(WPARAM wParam, LPARAM lParam);
    LONG EnterFromBelow(WPARAM wParam, LPARAM lParam);
    LONG OnEnterAtStart(WPARAM wParam, LPARAM lParam);
    LONG OnEnterAtEnd(WPARAM wParam, LPARAM lParam);
    LONG OnCharacterFormat(WPARAM wParam, LPARAM lParam) { return ApplyTextMessage(2049, wParam, lParam); }
    LONG OnFontDialog(WPARAM wParam, LPARAM lParam) { return ApplyTextMessage(2063, wParam, lParam); }
    LONG OnParagraphFormat(WPARAM wParam, LPARAM lParam) { return ApplyTextMessage(2062, wParam, lParam); }
    LONG OnColorFormat(WPARAM wParam, LPARAM lParam);
    LONG OnAlignment(WPARAM wParam, LPARAM lParam);
    LONG OnGetAlignment(WPARAM wParam, LPARAM lParam);
    LONG OnGetParagraphFormat(WPARAM wParam, LPARAM lParam);
    LONG OnInsertObject(WPARAM wParam, LPARAM lParam);
    LONG OnGetTextState(WPARAM wParam, LPARAM lParam);
    LONG OnFindEmbedded(WPARAM wParam, LPARAM lParam);
    LONG OnInsertSymbol(WPARAM wParam, LPARAM lParam);
    // 2049, 2062, 2063: the current text, or the whole text of every selected cell.
    LONG ApplyTextMessage(UINT nMessage, WPARAM wParam, LPARAM lParam);
    LONG SendToCurrentText(UINT nMessage, WPARAM wParam, LPARAM lParam);

private:
    // TableCollectSerialize.cpp
    void WriteCellBlock(CEasyFile* pFile);
    void WriteCellBlock(CArchive& ar);
    // The first and last selected index as (row0, column0, row1, column1) after normalising;
    // the whole grid when no cells are selected.
    RECT StoredBlock();
    // Reads counts and cells; bStream the cells' stream form, else their archive form.
    // Reads the grid and its cells; with bWithAreas also the stored area block that follows
    // them, so a damaged block leaves the table as it was.
    void ReadCellsFromStream(CEasyFile* pFile, BOOL bWithAreas = FALSE);
    void SkipStoredAreas(CEasyFile* pFile);
    void ReadCellsFromArchive(CArchive& ar, void* pContext, BOOL bWithContext);
    void ReadGridCounts(LONG nRows, LONG nColumns, LONG nCells, ULONGLONG nBytesLeft);
    CTableCell* NewCell();
    // A new cell with the source's attributes and first area, for an inserted row or column.
    CTableCell* NewCellLike(const CTableCell& source);
    void WriteJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind);
    void ReadJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind);
    BOOL LoadArchive(CArchive& ar, void* pContext, BOOL bWithContext);

    // TableCollectLayout.cpp
    void PlaceAreaRows(const TABLEAREADATA& area, int x0, int* pWidest, int* pTotalHeight);
    void PlaceRow(int nRow, int x0, int y, int nPage);
    // Places one cell of a row whose cells before it end at x, at least as high as the minimum;
    // answers where the next cell starts.
    int PlaceRowCell(int nIndex, int x, int y, int nPage, const TC_MULTIAREA& minimum);
    void PlacePieceRow(int nRow, int nPiece, int x0, int y);
    BOOL IsEdgeDrawn(const LineAttr& own, const LineAttr& neighbour, BOOL bAtTableEdge, BOOL bStrict) const;
    // The table's width and height from its widest row and its rows' heights; TRUE when they
    // changed.
    BOOL StoreTableSize(int nWidest, int nTotalHeight);

    // TableCollectAreas.cpp
    // Every cell of the row (or only nOnlyCell, when not -1) builds its pieces for what is left
    // of the area (nUsed taken) and a next area below nHeading; FALSE when a cell cannot.
    BOOL BuildRowAreas(int nRow, long long nUsed, int nHeightLimit, int nNextAreaHeight, int nHeading, int nPage,
                       int nOnlyCell, BOOL* pbMultiple);
    // With a cell, the row keeps its height and only that cell's pieces changed.
    void FitRowPieces(int nRow, int nOnlyCell = -1);
    // TableCollectRowLayout.cpp
    BOOL CanRelayoutRowAlone(int nRow) const;
    // Where the full layout puts row nRow of the only area: the height the rows above it take
    // with their spacing, the row's top, and the grid's left edge.
    long long UsedHeightAbove(int nRow) const;
    int PlacedRowTop(int nRow) const;
    int PlacedGridLeft() const;
    // The rows below nRow are to move down by dy: they lag until one of their cells is asked
    // for, and rows that already lag further down are moved first.
    void ShiftRowsBelow(int nRow, int dy);
    // Moves the lagging rows to where the layout put them, as its placing of each row would.
    void CatchUpLaggingRows() const;
    // The widest row and the saturated sum of the row heights, as the last placing measured.
    void MeasurePlacedRows(int* pWidest, int* pTotalHeight) const;

    void AlignMergedPieces();
    void OffsetCoveredPieces(int nRow);
    int HeadingHeight();

    // TableCollectNavigation.cpp
    void DeactivateCurrentText();
    void ActivateCurrentText();
    void SelectTableInView();
    int CellBesideCaret() const;

    // TableCollectHitTest.cpp, TableCollectMouse.cpp, TableCollectTrack.cpp
    void HitTestInside(POINT pt);
    int ColumnUnder(POINT pt);
    int RowUnder(POINT pt);
    void BeginColumnSelection(POINT pt);
    void DragColumnSelection(POINT pt);
    void BeginRowSelection(POINT pt);
    void DragRowSelection(POINT pt);
    void BeginCellSelection(POINT pt);
    void DragCellSelection(POINT pt);
    void BeginTextPress(WPARAM wFlags, POINT pt);
    void DragTextPress(WPARAM wFlags, POINT pt);
    void InvertTrackLine(POINT pt, TrackLine line);
    void BeginLineTrack(POINT pt, TrackLine line);
    void TrackLineTo(POINT pt, TrackLine line);
    std::vector<RECT> OutlineRects(int dx, int dy) const;
    std::vector<RECT> ResizeOutline() const;
    int GetPageWidth() const;
    POINT LimitMove(POINT pt) const;
    POINT LimitResize(POINT pt) const;
    void BeginMoving(POINT pt);
    void TrackMoving(POINT pt);
    void BeginResizing(POINT pt);
    void TrackResizing(POINT pt);

    // TableCollectPen.cpp
    int MasterIndexAt(int nRow, int nColumn) const;
    void DrawStrokeFeedback(POINT ptStart, POINT ptEnd);
    BOOL IsErasing() const;
    TABLESTROKE ClassifyClick(POINT pt);
    TABLESTROKE ClassifyAlongRows(POINT ptStart, POINT ptEnd);
    TABLESTROKE ClassifyAlongColumns(POINT ptStart, POINT ptEnd);
    // TableCollectPenApply.cpp
    BOOL CutNewRow(const TABLESTROKE& stroke, POINT ptStart);
    BOOL CutNewColumn(const TABLESTROKE& stroke, POINT ptStart);
    // TableCollectClipboard.cpp
    BOOL InsertPastedColumns(const CTableCollect& pasted, int nAt);
    BOOL InsertPastedRows(const CTableCollect& pasted, int nAt);
    void TakePastedCell(CTableCell* pSource, int nTarget);

    // TableCollectMerge.cpp
    void SplitColumns(int nIndex, int nColumns, int* pFirstColumn, int* pAfterLast);
    void SplitRows(int nRow, int nColumn, int nAfterLast, int nRows, int nRowSpan);

    int m_nCaretPlace = kCaretInCell;
    TABLEATTR m_attr;
    int m_nRowCount = 0;
    int m_nColumnCount = 0;
    CArray<CTableCell*, CTableCell*> m_arrCells;   // owned: destroyed with the table
    CArray<TABLEAREADATA, const TABLEAREADATA&> m_arrAreas;
    CArray<int, int> m_arrToggledCells;
    CArray<int, int> m_arrNewSelection;
    CArray<LONG, LONG> m_arrRowHeights;
    CArray<SIZE, const SIZE&> m_arrRowSizes;
    POINT m_ptTrackStart = {0, 0};
    POINT m_ptTrackLast = {0, 0};
    int m_nTrackMinX = 0;
    int m_nTrackMinY = 0;
    int m_nAnchorCell = -1;
    int m_nEndCell = -1;
    // Set by the area building: the next drawing rebuilds the links and lays out once more.
    BOOL m_bLayoutStale = FALSE;
    int m_nHitKind = 6;
    // Between a press on the table and its release.
    BOOL m_bButtonDown = FALSE;
    int m_nHitCell = 0;
    // Nested layouts stop the cells' reports of their own re-layout.
    int m_nLayoutDepth = 0;
    // The cells of the rows from m_nLaggingRow on stand m_nLag units above the places the layout
    // gave them, until GetCell moves them; -1 while no row lags. Mutable: the rows catch up in
    // the getter.
    mutable int m_nLaggingRow = -1;
    mutable int m_nLag = 0;
};
