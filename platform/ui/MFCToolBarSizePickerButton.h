#pragma once
// CMFCToolBarSizePickerButton: a menu-only toolbar button that drops a grid of cells for
// picking a size (columns x rows, as a table toolbar inserts a table): choosing the cell in
// row r and column c picks c + 1 columns and r + 1 rows and sends the button's command.

#include "platform/ui/MFCToolBarMenuButton.h"

class CMFCToolBarSizePickerButton : public CMFCToolBarMenuButton {
    DECLARE_SERIAL(CMFCToolBarSizePickerButton)
public:
    CMFCToolBarSizePickerButton() = default;
    CMFCToolBarSizePickerButton(UINT uiCmdID, LPCWSTR lpszText, int nMaxColumns = 8, int nMaxRows = 10);

    void CopyFrom(const CMFCToolBarButton& src) override;
    void Serialize(CArchive& ar) override;
    HMENU CreateMenu() const override;
    CMFCPopupMenu* CreatePopupMenu() override;
    BOOL TranslateMenuChoice(UINT nChosen, UINT& nCommand) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;

    // The size last picked (columns, rows); (0, 0) before the first pick.
    CSize GetChosenSize() const { return m_sizeChosen; }
    CSize GetMaxSize() const { return CSize(m_nMaxColumns, m_nMaxRows); }
    // The popup's item of a cell.
    static UINT CellItemID(int nRow, int nColumn, int nMaxColumns) { return kFirstCellItemID + static_cast<UINT>(nRow * nMaxColumns + nColumn); }
    static constexpr UINT kFirstCellItemID = 0xF800;

protected:
    int m_nMaxColumns = 8;
    int m_nMaxRows = 10;
    CSize m_sizeChosen;
};
