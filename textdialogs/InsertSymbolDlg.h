#pragma once
// The insert symbol dialog "符号": a font's characters in the symbol grid, its subsets, the
// code of the chosen one in a notation, and a button that sends the character with its face
// to the active page view. Modeless and kept for the run: Cancel only hides it.

#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "textdialogs/InsertSymbolListCtrl.h"

constexpr UINT IDD_INSERT_SYMBOL = 350;
constexpr UINT IDC_SYMBOL_GRID = 44009;
constexpr UINT IDC_SYMBOL_GRID_PLACE = 1130;
constexpr UINT IDC_SYMBOL_FONT = 1136;
constexpr UINT IDC_SYMBOL_SUBSET = 1137;
constexpr UINT IDC_SYMBOL_SUBSET_LABEL = 44000;
constexpr UINT IDC_SYMBOL_NOTATION = 44250;
constexpr UINT IDC_SYMBOL_CODE = 1129;
constexpr UINT IDC_SYMBOL_INSERT = 1273;

class CInsertSymbolDlg : public CDialog {
public:
    CInsertSymbolDlg();
    static const CDialogTemplate& GetTemplate();
    BOOL OnInitDialog() override;
    void OnCancel() override { ShowWindow(SW_HIDE); }
    void OnOK() override {}

    CInsertSymbolListCtrl& GetGrid() { return m_grid; }
    // Sends the selected character and the grid's face to the active page view.
    virtual void InsertSelected();

protected:
    // Fills the font list with the installed faces.
    virtual void FillFontList();

    void UpdateFields();
    void FillSubsets();
    void OnGridCommand(UINT nID);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnFontChosen();
    void OnSubsetChosen();
    void OnNotationChosen();

    CInsertSymbolListCtrl m_grid;
    // The face the grid starts with.
    CString m_strStartFace;

    DECLARE_MESSAGE_MAP()
};

// Shows the run's one dialog, making it on first use.
void ShowInsertSymbolDialog();
