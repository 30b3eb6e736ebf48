#pragma once
// The dimension dialog ("设置维数") of the grids and the table: the row and the column count,
// each 1 to 100. It has no Cancel button; Escape and the close box end it with the counts it
// was given.

#include "platform/ui/Dialog.h"

constexpr UINT IDD_METRIX_SET = 270;
constexpr UINT IDC_METRIX_ROWS = 1417;
constexpr UINT IDC_METRIX_COLUMNS = 1135;

class CMetrixSetDlg : public CDialog {
public:
    explicit CMetrixSetDlg(CWnd* pParent = nullptr);

    int m_nRows = 0;
    int m_nColumns = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
