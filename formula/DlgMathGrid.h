#pragma once
// The cell dialog ("格子属性") of the vertical form: width, height, character, frame and show
// flag of one cell. It edits the cell in place; the caller restores the kept copy on Cancel.

#include "formula/MathTableAttr.h"
#include "platform/ui/Dialog.h"

constexpr UINT IDD_MATH_GRID = 1548;
constexpr UINT IDC_GRID_WIDTH = 44050;
constexpr UINT IDC_GRID_HEIGHT = 44051;
constexpr UINT IDC_GRID_CHARACTER = 44052;
constexpr UINT IDC_GRID_FRAME = 44150;
constexpr UINT IDC_GRID_SHOW = 44151;

class CDlgMathGrid : public CDialog {
public:
    explicit CDlgMathGrid(CWnd* pParent = nullptr);

    void SetCell(MATHGRID* pCell);
    void RestoreCell();

    BOOL OnInitDialog() override;

    // The program's cells hold document units; a cell of a host's record holds hundredths of a
    // millimetre, as the dialog shows them.
    BOOL m_bSizesInHundredths = FALSE;

protected:
    void LoadControls();
    void ReformatControls();
    void OnSizeChanged(UINT nID);
    void OnCharacterChanged();
    void OnEditKillFocus(UINT nID);
    void OnCheckClicked(UINT nID);

    MATHGRID* m_pCell = nullptr;
    MATHGRID m_kept;

    DECLARE_MESSAGE_MAP()
};
