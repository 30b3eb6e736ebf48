#pragma once
// The matrix and table templates (types 31801 to 31813): text cells in rows and columns. Two
// pairs (a row and a column of two cells), seven fixed grids, three grids whose size is asked
// when they are inserted, and a simple table that draws its border and the rules between its
// cells. The matrices draw nothing of their own; they get their brackets from a bracket
// template around them.

#include <cstdint>
#include <vector>

#include "formula/EquationTemplate.h"
#include "graphics/LineAttr.h"

// Counts of rows and columns a grid accepts, each.
constexpr int kMetrixMinCount = 1;
constexpr int kMetrixMaxCount = 100;

// The pairs: one row or one column of two cells, with the nine stored words.
class CMetrixPairEqu : public CEquationTemplate {
    DECLARE_DYNAMIC(CMetrixPairEqu)
    DECLARE_OBJECT_MESSAGE_MAP()

public:
    enum Param {
        kRowCount,
        kColumnCount,
        kReserved1,
        kHorizontalMargin,
        kColumnGap,
        kVerticalMargin,
        kRowGap,
        kExtraSideMargin,
        kReserved2,
        kParamCount
    };

    BOOL IsRow() const { return m_bRow; }
    void MeasureLayout() override;
    void PlaceInRect(RECT rc) override;

protected:
    explicit CMetrixPairEqu(BOOL bRow);
    LONG OnCreate(LPARAM lParam);

private:
    BOOL m_bRow;
};

// The grids: rowCount x columnCount cells in row order, with the measured column widths, row
// heights and descents stored beside their seven words.
class CMetrixGridEqu : public CEquationTemplate {
    DECLARE_DYNAMIC(CMetrixGridEqu)
    DECLARE_OBJECT_MESSAGE_MAP()

public:
    enum Param { kReserved1, kHorizontalMargin, kColumnGap, kVerticalMargin, kRowGap, kReserved2, kReserved3, kParamCount };
    enum class Kind { Fixed, Free, Table };

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nColumns; }
    Kind GetKind() const { return m_kind; }
    int GetMember() const { return m_nMember; }
    const std::vector<std::int32_t>& GetColumnWidths() const { return m_arrColumnWidths; }
    const std::vector<std::int32_t>& GetRowHeights() const { return m_arrRowHeights; }
    const std::vector<std::int32_t>& GetRowDescents() const { return m_arrRowDescents; }

    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL LoadWithContext(CArchive& ar, void* pContext) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;

    void MeasureLayout() override;
    void PlaceInRect(RECT rc) override;
    // Empty cells and arrays for the counts, held to 1 .. 100 each, in place of the cells the
    // grid had; FALSE when a cell cannot be made.
    BOOL MakeCells(int nRows, int nColumns);

protected:
    CMetrixGridEqu(int nMember, Kind kind, int nRows, int nColumns);
    LONG OnCreate(LPARAM lParam);

    // The free grids and the table make their cells anew from the stored count.
    void PrepareSlotsForLoad(int nStoredCount) override;
    // Asks the counts with the dimension dialog, from the given ones; values below 1 become 1.
    void AskCounts(int* pnRows, int* pnColumns) const;
    // Counts stored with the record: each within the grid's range, their product the stored
    // child count, and for the fixed grids the fixed counts.
    BOOL AcceptsCounts(LONG nRows, LONG nColumns) const;
    virtual void WriteExtra(CArchive& /*ar*/) const {}
    virtual void ReadExtra(CArchive& /*ar*/) {}
    virtual void WriteExtra(CEasyFile* /*pFile*/) const {}
    virtual void ReadExtra(CEasyFile* /*pFile*/) {}
    virtual void OnArraysMade() {}
    BOOL HasCells() const { return GetSlotCount() > 0 && GetSlotCount() == m_nRows * m_nColumns; }

    int m_nRows;
    int m_nColumns;
    std::vector<std::int32_t> m_arrColumnWidths;
    std::vector<std::int32_t> m_arrRowHeights;
    std::vector<std::int32_t> m_arrRowDescents;
    std::vector<std::int32_t> m_arrColumnHalfWidths;

private:
    void MakeArrays();
    void WriteGrid(CArchive& ar) const;
    [[nodiscard]] BOOL ReadGrid(CArchive& ar);
    void WriteGrid(CEasyFile* pFile) const;
    [[nodiscard]] BOOL ReadGrid(CEasyFile* pFile);
    [[nodiscard]] BOOL FinishLoad(BOOL bFormulaRead);

    int m_nMember;
    Kind m_kind;
    // The child count the last load read, before the cells were loaded.
    int m_nStoredCount = -1;
};

// The simple table: a grid with its border and rules in two line styles.
class CMetrixTableEqu : public CMetrixGridEqu {
    DECLARE_DYNAMIC(CMetrixTableEqu)

public:
    const LineAttr& GetBorderLine() const { return m_borderLine; }
    const LineAttr& GetInnerLine() const { return m_innerLine; }
    void SetLines(const LineAttr& border, const LineAttr& inner);
    // The rules' offsets from the left and the top edge, in row and column order.
    const std::vector<std::int32_t>& GetColumnRules() const { return m_arrColumnRules; }
    const std::vector<std::int32_t>& GetRowRules() const { return m_arrRowRules; }

    void PlaceInRect(RECT rc) override;
    void DrawDecorations(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    BOOL OnRButtonDown(WPARAM wFlags, LPARAM x, LPARAM y) override;
    BOOL EditDrawingProperties() override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

protected:
    CMetrixTableEqu();
    LONG OnCreate(LPARAM lParam);

    void WriteExtra(CArchive& ar) const override;
    void ReadExtra(CArchive& ar) override;
    void WriteExtra(CEasyFile* pFile) const override;
    void ReadExtra(CEasyFile* pFile) override;
    void OnArraysMade() override { ComputeRules(); }

    DECLARE_OBJECT_MESSAGE_MAP()

private:
    void ComputeRules();
    void TakeDefaultLines();
    void DrawRules(CDC* pDC, CUnitMapper* pMapper);

    LineAttr m_borderLine;
    LineAttr m_innerLine;
    std::vector<std::int32_t> m_arrColumnRules;
    std::vector<std::int32_t> m_arrRowRules;
};

#define LUMORA_METRIX_PAIR(number, typeId, bRow)                                              \
    class CMetrixEqu##number : public CMetrixPairEqu {                                        \
        DECLARE_DYNCREATE(CMetrixEqu##number)                                                 \
        DECLARE_OBJECT_TYPEID(typeId)                                                         \
                                                                                              \
    public:                                                                                   \
        CMetrixEqu##number() : CMetrixPairEqu(bRow) {}                                        \
    };

#define LUMORA_METRIX_GRID(number, typeId, kind, rows, columns)                               \
    class CMetrixEqu##number : public CMetrixGridEqu {                                        \
        DECLARE_DYNCREATE(CMetrixEqu##number)                                                 \
        DECLARE_OBJECT_TYPEID(typeId)                                                         \
                                                                                              \
    public:                                                                                   \
        CMetrixEqu##number() : CMetrixGridEqu(typeId - 31800, kind, rows, columns) {}         \
    };

LUMORA_METRIX_PAIR(01, 31801, TRUE)
LUMORA_METRIX_PAIR(02, 31802, FALSE)
LUMORA_METRIX_GRID(03, 31803, Kind::Fixed, 2, 2)
LUMORA_METRIX_GRID(04, 31804, Kind::Fixed, 1, 3)
LUMORA_METRIX_GRID(05, 31805, Kind::Fixed, 3, 1)
LUMORA_METRIX_GRID(06, 31806, Kind::Fixed, 3, 3)
LUMORA_METRIX_GRID(07, 31807, Kind::Fixed, 1, 4)
LUMORA_METRIX_GRID(08, 31808, Kind::Fixed, 4, 1)
LUMORA_METRIX_GRID(09, 31809, Kind::Fixed, 4, 4)
LUMORA_METRIX_GRID(10, 31810, Kind::Free, 1, 1)
LUMORA_METRIX_GRID(11, 31811, Kind::Free, 1, 1)
LUMORA_METRIX_GRID(12, 31812, Kind::Free, 1, 1)

class CMetrixEqu13 : public CMetrixTableEqu {
    DECLARE_DYNCREATE(CMetrixEqu13)
    DECLARE_OBJECT_TYPEID(31813)

public:
    CMetrixEqu13() = default;
};

#undef LUMORA_METRIX_PAIR
#undef LUMORA_METRIX_GRID
