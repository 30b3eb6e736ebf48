#pragma once
// Vertical-form arithmetic on a page: an arithmetic expression worked out as column addition
// or subtraction, multiplication with partial products, long division (bracket or French
// layout) or short division into factors, drawn as a grid of character cells with its rules.
// The object checks the expression, computes the rows of the working, turns them into cells
// and draws them; the user may retype single cells, which keep their characters until the
// working is computed again. It is not a formula template and holds no text slots.

#include <string>
#include <vector>

#include "formula/MathTableAttr.h"
#include "framework/DrawableObj.h"

class CEasyFile;
struct MathCellFrames;

// Which cells belong to one row, in the order they were added; in memory only.
struct MATHROW {
    int nRow = 0;
    std::vector<int> arrCells;
    // The shift of the row's divisor cell in the trapezoid short-division layout.
    int nShift = 0;
    int GetCellCount() const { return static_cast<int>(arrCells.size()); }
};

// The code HitTestHandles answers on the outline or inside a cell of a selected form.
constexpr int kHitMathTableBody = 0x10000;

class CGPMathTableIF : public CDrawableObj {
    DECLARE_DYNCREATE(CGPMathTableIF)
    DECLARE_OBJECT_TYPEID(60020)
    DECLARE_OBJECT_MESSAGE_MAP()

public:
    CGPMathTableIF();
    ~CGPMathTableIF() override = default;
    CGPMathTableIF(const CGPMathTableIF&) = delete;
    CGPMathTableIF& operator=(const CGPMathTableIF&) = delete;

    // ---- Attributes (GPMathTableIF.cpp)
    void ApplyAttributes(const MATHTABLEATTR& attr);
    void GetAttributes(MATHTABLEATTR& attr);
    void ResetToDefaults();
    int GetSelectedCell() const { return m_nSelectedCell; }
    void SetSelectedCell(int nIndex) { m_nSelectedCell = nIndex; }
    const std::vector<MATHGRID>& GetCells() const { return m_arrCells; }
    std::vector<MATHGRID>& GetCells() { return m_arrCells; }
    const std::vector<MATHROW>& GetRows() const { return m_arrRows; }
    const char* GetExpression() const { return m_strExpression.c_str(); }
    int GetKind() const { return m_nKind; }
    int GetRowCount() const { return m_nRowCount; }
    int GetOperandCount() const { return m_nOperandCount; }
    int GetBracketColumn() const { return m_nBracketColumn; }
    int GetFrenchBlockWidth() const { return m_nFrenchBlockWidth; }
    int GetFontSize() const { return m_nFontSize; }
    POINT GetPosition() const { return m_ptPosition; }

    // ---- Rows (GPMathTableIF.cpp)
    int FindRow(int nRow) const;
    // Appends the cell and registers it in the row of its row number, which must exist.
    void AddCell(const MATHGRID& cell);
    void RebuildRows();
    int GetColumnCount() const;
    int GetOperandColumnCount() const;
    BOOL RowHasDecimalPoint(int nRowIndex) const;
    int GetRowNumberWidth(int nRow) const;

    // ---- The working (GPMathTableIFLayout.cpp)
    // FALSE, with no cells, when the rows cannot be computed.
    BOOL BuildLayout(const MATHTABLEATTR& attr);
    // FALSE after showing "除数为零" for a zero divisor.
    BOOL ComputeRows(const MATHTABLEATTR& attr, std::vector<std::string>& rows);
    void RestyleCells();
    void MergeDecimalPointColumns();

    // ---- Drawing and hit tests (GPMathTableIFDraw.cpp)
    void GetBounds(RECT* pRect) override;
    void UpdateBounds() override;
    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused = 0) override;
    void DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawTrackingOutline(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    void ResetTracking() override;
    // The centre of a cell in document units, with the trapezoid shift where it applies.
    POINT GetCellCentre(int nIndex, const RECT& rcBounds) const;
    // The cell's own rectangle in document units.
    RECT GetCellRect(int nIndex, BOOL bWithShift) const;
    BOOL HitTestCells(POINT pt, int* pnIndex) const;
    int GetShortDivisionBarX(int nRow, const RECT& rcBounds) const;
    // Computes the rows' shifts of the trapezoid short-division layout.
    void ComputeTrapezoidShifts(const RECT& rcBounds);

    // ---- Storage (GPMathTableIFSerialize.cpp)
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;
    void WriteState(CEasyFile* pFile) override;
    void ReadState(CEasyFile* pFile, void* pContext) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    // ---- Editing (GPMathTableIFEdit.cpp)
    void SetBounds(int nLeft, int nTop, int nRight, int nBottom) override;
    BOOL OnLButtonDown(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    BOOL OnLButtonUp(WPARAM, LPARAM, LPARAM) override { return TRUE; }
    BOOL OnRButtonDown(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    int BeginDrawing(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    int TrackDrawing(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    int EndDrawing(WPARAM, LPARAM, LPARAM) override { return 1; }
    BOOL OnChar(UINT nChar) override;
    BOOL EditDrawingProperties() override;
    void OffsetBy(int dx, int dy) override;
    void TrackMove(LPARAM lRecord) override;
    void EndMoveTrack(LPARAM lRecord) override;
    // The cell dialog for a selected cell, else the property sheet; TRUE when the sheet or the
    // dialog was closed with OK.
    BOOL EditProperties();

protected:
    LONG OnCreate(LPARAM lParam);
    LONG OnActivate(WPARAM, LPARAM) { return 0; }

private:
    void ReadAttributeBlock(const MATHTABLEATTR& attr);
    void ReadCells(std::vector<MATHGRID>& arrCells, int nSelected);
    void WriteBody(CEasyFile* pFile);
    void ReadBody(CEasyFile* pFile);
    void WriteJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind);
    void ReadJournal(CEasyFile* pFile, BOOL bRedo, int nRecordKind);
    void SetCellFlags(MATHGRID& cell) const;
    void AddRowCells(int nRow, const std::string& text);
    void AddOperatorCells();
    BOOL EditCell(int nIndex);
    BOOL EditSheet();
    void DrawShortDivision(CDC* pDC, const RECT& rcBounds, CUnitMapper* pMapper);
    void DrawPairDivision(CDC* pDC, const RECT& rcBounds, CUnitMapper* pMapper);
    void DrawResultRules(CDC* pDC, const RECT& rcBounds, CUnitMapper* pMapper);
    void DrawDivisionRules(CDC* pDC, const RECT& rcBounds, CUnitMapper* pMapper);
    void DrawBracket(CDC* pDC, const RECT& rcBounds, CUnitMapper* pMapper);
    void DrawGrid(CDC* pDC, const RECT& rcBounds, CUnitMapper* pMapper);
    void DrawCell(CDC* pDC, int x0, int y0, int nIndex, MathCellFrames& frames, CUnitMapper* pMapper);
    void DrawVerticalRule(CDC* pDC, const RECT& rcBounds, int nColumn, int nRow1, int nRow2, BOOL bTop, BOOL bBottom,
                          CUnitMapper* pMapper);
    void DrawHorizontalRule(CDC* pDC, const RECT& rcBounds, int nRow, int nColumn1, int nColumn2, BOOL bLeft,
                            BOOL bRight, CUnitMapper* pMapper);
    void DrawDocLine(CDC* pDC, POINT ptFrom, POINT ptTo, const LineAttr& style, CUnitMapper* pMapper);
    // The outline of a cell's rectangle in document units, bounded by what the view shows.
    void DrawCellFrame(CDC* pDC, const RECT& rc, MathCellFrames& frames, CUnitMapper* pMapper);

    std::string m_strExpression;
    int m_nShowDivisionRules = 1;
    int m_nBracketDivision = 1;
    int m_nFrenchBlockWidth = 0;
    int m_nRowCount = 0;
    int m_nOperandCount = 0;
    POINT m_ptPosition = {0, 0};
    int m_nFontSize = 110;
    char m_szFaceName[kMathFaceNameBytes] = {'A', 'r', 'i', 'a', 'l'};
    LineAttr m_cellFrameStyle;
    int m_nNewCellHeight = 0;
    int m_nNewCellWidth = 0;
    int m_nTextAlignment = 5;
    MathClassFlags m_flags;
    LineAttr m_ruleStyle;
    LineAttr m_guideStyle;
    BYTE m_byShowGrid = 0;
    int m_nCellHeight = 0;
    int m_nCellWidth = 0;
    int m_nGapX = 0;
    int m_nGapY = 0;
    int m_nKind = kMathKindDivision;
    BYTE m_byUnevenRules = 1;
    BYTE m_byTrapezoid = 1;
    BYTE m_byCommaShow = 1;
    BYTE m_byCommaFrame = 0;
    int m_nBracketColumn = 0;
    int m_nExtraDecimals = 0;
    int m_nMaxExtraDecimals = 0;
    int m_nMinExtraDecimals = 0;
    std::vector<MATHGRID> m_arrCells;
    std::vector<MATHROW> m_arrRows;
    // -1 while no cell is selected; a stored index outside the cells reads as -1.
    int m_nSelectedCell = -1;
    // The characters' colours; black while drawing for output.
    COLORREF m_crBrush = RGB(255, 255, 255);
    COLORREF m_crPen = RGB(0, 0, 0);
    COLORREF m_crText = RGB(0, 0, 0);
};
