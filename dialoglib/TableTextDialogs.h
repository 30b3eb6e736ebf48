#pragma once
// The library's own table conversions: the separator a table becomes text with (template
// 472), and how text becomes a table (template 471), whose counts the host engine works out
// for each separator. Both edit the caller's record while open and put it back on Cancel.

#include "dialoglib/TableDlgRecords.h"
#include "dialoglib/KrvEngine.h"
#include "platform/ui/Dialog.h"

constexpr UINT IDD_TABLE_TBL2TXT = 472;
constexpr UINT IDD_TABLE_TXT2TBL = 471;
constexpr UINT IDC_TBL2TXT_OTHER_TEXT = 44050;
constexpr UINT IDC_TBL2TXT_PARAGRAPH = 44200;
constexpr UINT IDC_TBL2TXT_OTHER = 44203;
constexpr UINT IDC_TXT2TBL_COLUMNS = 44050;
constexpr UINT IDC_TXT2TBL_ROWS = 44051;
constexpr UINT IDC_TXT2TBL_OTHER_TEXT = 44052;
constexpr UINT IDC_TXT2TBL_PARAGRAPH = 44200;
constexpr UINT IDC_TXT2TBL_OTHER = 44204;

// The rows after the columns went from nOldColumns to nNewColumns (> 0): multiplied by the
// ceiling of old / new, at least 1, held within the int range.
LONG RecountText2TableRows(LONG nRows, LONG nOldColumns, LONG nNewColumns);

class CTableTbl2TxtDlg : public CDialog {
public:
    explicit CTableTbl2TxtDlg(UINT* pSeparator, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnCancel() override;

protected:
    void OnSeparatorClicked(UINT nID);
    void OnOtherTextLeft();

private:
    UINT* m_pSeparator; // link: the caller's
    UINT m_nKept;

    DECLARE_MESSAGE_MAP()
};

class CTableTxt2TblDlg : public CDialog {
public:
    CTableTxt2TblDlg(KRVDLG_TXT2TBL_PARAM* pParam, KRVPRECONVERTTEXT2TABLE pfnCount, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnCancel() override;

protected:
    void Refresh();
    void OnSeparatorClicked(UINT nID);
    void OnColumnsChanged();

private:
    KRVDLG_TXT2TBL_PARAM* m_pParam; // link: the caller's
    KRVDLG_TXT2TBL_PARAM m_kept;
    KRVPRECONVERTTEXT2TABLE m_pfnCount;

    DECLARE_MESSAGE_MAP()
};
