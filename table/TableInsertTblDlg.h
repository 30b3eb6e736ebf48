#pragma once
// The insert-table dialog (template 420): the columns and rows of a new table and whether the
// size is remembered. It edits the first 20 bytes of the caller's new-table record, which it
// copies back only on OK.

#include "platform/ui/Dialog.h"
#include "view/ObjCreateToolSites.h"

constexpr UINT kIddTableInsertTable = 420;
constexpr UINT kIdcTableColumns = 44050;
constexpr UINT kIdcTableRows = 44051;
constexpr UINT kIdcTableFixedWidth = 44052;
constexpr UINT kIdcTableStyle = 44053;
constexpr UINT kIdcTableAutoFormat = 44100;
constexpr UINT kIdcTableRemember = 44150;
constexpr UINT kIdcTableFitFirst = 44200;
// The text an edit shows for 0 or less ("自动").
constexpr UINT IDS_TABLE_AUTO = 327;
constexpr int kMaxTableColumns = 100;
constexpr int kMaxTableRows = 255;

class CTableInsertTblDlg : public CDialog {
public:
    explicit CTableInsertTblDlg(CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The record as the dialog edits it.
    CREATETABLESTRUCT m_record{};
    // The text shown for 0 or less; a library build of the dialog gives its own id.
    UINT m_nIDAutoText = IDS_TABLE_AUTO;

private:
    void OnColumnsLeft();
    void OnRowsLeft();
    void OnRememberClicked();
    // Reads the edit as a signed number: above 0 it is limited to nLimit and written back; 0
    // or less is stored as 0 and shown as "自动".
    int ReadCount(UINT nID, int nLimit);
    void ShowCount(UINT nID, int nValue);

    DECLARE_MESSAGE_MAP()
};

// Shows the dialog on the record; TRUE on OK with the record filled, FALSE on Cancel with the
// record unchanged.
BOOL ShowInsertTableDialog(CREATETABLESTRUCT* pRecord, CWnd* pParentWnd = nullptr);
