#pragma once
// The presentation style dialog: the eleven default formula style records (face, bold,
// italic, automatic) and the switch that applies them. The records are edited live while the
// dialog is open; Cancel puts them and the switch back. The table is program-wide; the
// switch is the caller's (the document's automatic formula adjustment).

#include <array>

#include "formula/EquationStyle.h"
#include "platform/ui/Dialog.h"
#include "textdialogs/YFontCombo.h"

constexpr UINT kIddEquationStyle = 340;
constexpr UINT kIdcEquationStyleAuto = 44150;
constexpr UINT kIdEquationStyleRestore = 1409;
// The result of the dialog when the built-in styles were restored.
constexpr int kEquationStyleRestored = 3;

// The controls of one row of the dialog.
struct EquationStyleRowControls {
    UINT nCombo;
    UINT nBold;
    UINT nItalic;
    UINT nAuto;
};
const EquationStyleRowControls& GetEquationStyleRowControls(int nRow);

class CEquStyleDlg : public CDialog {
public:
    explicit CEquStyleDlg(CWnd* pParentWnd = nullptr);

    // Remembers what is edited and keeps copies of it for Cancel.
    void Attach(int* pFlag, EquationStyleRecord* pTable, int nCount);

    BOOL OnInitDialog() override;
    void OnCancel() override;

private:
    void FillFaceCombos();
    void Refresh();
    void RefreshRow(int nRow, const EquationStyleRecord& record);
    EquationStyleRecord* RecordOfRow(int nRow) const;
    static int RowOfControl(UINT nID, UINT EquationStyleRowControls::* pField);

    void OnAutoSwitch();
    void OnRowBox(UINT nID);
    void OnRowAuto(UINT nID);
    void OnRowBold(UINT nID);
    void OnRowItalic(UINT nID);
    void OnRowFace(UINT nID);
    void OnRestoreDefaults();

    int* m_pFlag = nullptr;
    EquationStyleRecord* m_pTable = nullptr;
    int m_nCount = 0;
    std::array<EquationStyleRecord, kEquationStyleCount> m_arrBackup{};
    int m_nFlagBackup = 0;
    std::array<CYFontCombo, kEquationStyleCount> m_arrFaces;

    DECLARE_MESSAGE_MAP()
};

// Runs the dialog on the switch and the table; on OK the table goes to the profile and the
// answer is TRUE. Cancel and the restore of the built-in styles answer FALSE.
BOOL ShowEquationStyleDialog(int* pFlag, EquationStyleRecord* pTable, int nCount);
