#pragma once
// The page set-up dialog as a window for the user: a preview of the page, the paper size and
// source, the orientation and the four margins in the record's unit. CPageSetupDialogWindow is
// the controls' logic, not a window: it keeps the choices while the dialog runs (the preview
// draws them) and, on OK, turns them into the answer a script would give.

#include "platform/ui/PageSetupDialog.h"

namespace lumora::pagesetupdlg {

// The controls' ids, the usual ones of this dialog.
constexpr UINT kIdPrinter = 1026;
constexpr UINT kIdPortrait = 1056;
constexpr UINT kIdLandscape = 1057;
constexpr UINT kIdOrientationGroup = 1072;
constexpr UINT kIdPaperGroup = 1073;
constexpr UINT kIdMarginsGroup = 1075;
constexpr UINT kIdPreview = 1080;
constexpr UINT kIdSizeLabel = 1089;
constexpr UINT kIdSourceLabel = 1090;
constexpr UINT kIdLeftLabel = 1102;
constexpr UINT kIdTopLabel = 1103;
constexpr UINT kIdRightLabel = 1104;
constexpr UINT kIdBottomLabel = 1105;
constexpr UINT kIdPaperSize = 1137;
constexpr UINT kIdPaperSource = 1138;
constexpr UINT kIdLeft = 1155;
constexpr UINT kIdTop = 1156;
constexpr UINT kIdRight = 1157;
constexpr UINT kIdBottom = 1158;

// The paper lists the page set-up and print set-up windows share: the known papers in their
// order, and "自定义大小" after them for a starting paper the list does not have (pStart
// null); the starting one is chosen.
void FillPaperSizeList(HWND hCombo, const PaperInfo* pStart);
// The paper chosen in such a list; null for the custom size or when nothing is chosen.
const PaperInfo* ChosenPaperSize(HWND hCombo);
// The paper sources: the layer's printers take paper from one tray, chosen by themselves.
void FillPaperSourceList(HWND hCombo);

class CPageSetupDialogWindow : public printdlg::CPrintWindowLogic {
public:
    explicit CPageSetupDialogWindow(PAGESETUPDLGW& psd);

    static const CDialogTemplate& StandardTemplate(DWORD dwFlags);

    // Fills the controls from the record, then gives the hook its WM_INITDIALOG.
    void Init(HWND hDlg) override;
    // Follows the user's choices: paper, orientation, margins typed (raised to the minimum
    // when the field is left).
    void OnCommand(HWND hDlg, UINT nID, UINT nCode) override;
    // The choices as a script's answer.
    CommonDialogAnswer ReadAnswer() const;
    // Takes the answer into the record; false when the margins leave no room on the paper (a
    // box was shown and the dialog stays open).
    [[nodiscard]] bool Accept(HWND hDlg) override;

    // The paper as the page lies (landscape swapped) and the margins, in the record's unit.
    POINT PageSize() const;
    const RECT& Margins() const { return m_rcMargin; }
    DWORD Flags() const { return m_psd.Flags; }

    // A margin typed into a field, in the record's unit; false when the text is no number.
    static bool ParseMargin(const CString& str, DWORD dwFlags, LONG& nValue);
    static CString FormatMargin(LONG nValue, DWORD dwFlags);

private:
    LONG& MarginFor(UINT nID);
    LONG MinimumFor(UINT nID) const;
    // Reads a margin field; a bad text goes back to the last value, a small one up to the
    // minimum, and the field shows what was taken.
    void TakeMargin(HWND hDlg, UINT nID, bool bRewrite);
    void SelectPaper(HWND hDlg);
    void UpdatePreview(HWND hDlg) const;

    PAGESETUPDLGW& m_psd;
    POINT m_ptPortrait{};  // the paper, portrait, in the record's unit
    POINT m_ptStart{};     // the paper the dialog began with (a size the list may not have)
    bool m_bLandscape = false;
    RECT m_rcMargin{};
};

// Runs the window modally as pDialog's window (or one of its own when pDialog is null): IDOK
// with the record updated, IDCANCEL with it untouched, -1 when the window could not be made
// (the extended error says why).
INT_PTR RunPageSetupDialogWindow(PAGESETUPDLGW& psd, HWND hOwner, CPageSetupDialog* pDialog);

} // namespace lumora::pagesetupdlg
