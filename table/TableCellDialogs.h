#pragma once
// The two dialogs of the cell commands: where inserted cells go (template 421) and how the
// current cell is split (template 422). Each edits a record the caller owns and copies it back
// only on OK.

#include "platform/ui/Dialog.h"

// The cell to split: the rows and columns it spans, and those to split it into.
struct SPLITECELLSTRUCT {
    int nSpannedRows = 1;
    int nSpannedColumns = 1;
    int nSplitRows = 1;
    int nSplitColumns = 1;
};
static_assert(sizeof(SPLITECELLSTRUCT) == 16, "the split record is four int32");

constexpr UINT kIddTableInsertCells = 421;
constexpr UINT kIddTableSplitCell = 422;
constexpr UINT kIdcCellsShiftRight = 44200;
constexpr UINT kIdcCellsWholeColumn = 44203;
constexpr UINT kIdcSplitRows = 44050;
constexpr UINT kIdcSplitColumns = 44051;
constexpr int kInsertCellsNone = 255;
// "此处数值必须是：%d 或者 %d。"
constexpr UINT IDS_TABLE_SPLIT_ROWS = 1528;

class CTableInstCellDlg : public CDialog {
public:
    explicit CTableInstCellDlg(CWnd* pParentWnd = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;
    // 0 shift right, 1 shift down, 2 whole rows, 3 whole columns, 255 none.
    int m_nChoice = 0;
};

class CTableSplitCellDlg : public CDialog {
public:
    explicit CTableSplitCellDlg(CWnd* pParentWnd = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;
    SPLITECELLSTRUCT m_record;
    // The refusal of a row count; a library build of the dialog gives its own id.
    UINT m_nIDRowsWarning = IDS_TABLE_SPLIT_ROWS;

private:
    void OnRowsLeft();
    void OnColumnsLeft();
    DECLARE_MESSAGE_MAP()
};

// The choice (0-3) on OK, 255 when cancelled or when no choice is checked.
int ShowInsertCellsDialog(int nChoice, CWnd* pParentWnd = nullptr);
// TRUE on OK with the record filled; FALSE on Cancel with the record unchanged.
BOOL ShowSplitCellDialog(SPLITECELLSTRUCT* pRecord, CWnd* pParentWnd = nullptr);
