#pragma once
// The print set-up dialog as a window for the user: the printer, the paper (from the chosen
// printer's list) and its source, and the orientation with a small picture of the page; the
// standard "打印设置" dialog described in code, or the caller's template (PD_ENABLESETUPTEMPLATE)
// whose controls carry the ids below.
// CPrintSetupDialogWindow is the controls' logic, not a window: it fills the controls from the
// device mode and device names and, on OK, reads them into the answer a script would give.

#include <vector>

#include "platform/gdi/Printers.h"
#include "platform/ui/PageSetupDialogWindow.h"
#include "platform/ui/PrintDialogWindow.h"

namespace lumora::printdlg {

// The printer group's ids are the print window's; the paper and orientation ones are the page
// set-up window's.
constexpr UINT kIdSetupPaperGroup = pagesetupdlg::kIdPaperGroup;
constexpr UINT kIdSetupOrientationGroup = pagesetupdlg::kIdOrientationGroup;
constexpr UINT kIdSetupSizeLabel = pagesetupdlg::kIdSizeLabel;
constexpr UINT kIdSetupSourceLabel = pagesetupdlg::kIdSourceLabel;
constexpr UINT kIdSetupPaperSize = pagesetupdlg::kIdPaperSize;
constexpr UINT kIdSetupPaperSource = pagesetupdlg::kIdPaperSource;
constexpr UINT kIdSetupPortrait = pagesetupdlg::kIdPortrait;
constexpr UINT kIdSetupLandscape = pagesetupdlg::kIdLandscape;
constexpr UINT kIdOrientationPicture = 1084;

class CPrintSetupDialogWindow : public CPrintWindowLogic {
public:
    explicit CPrintSetupDialogWindow(PRINTDLGW& pd) : m_pd(pd) {}

    // The record's own template with PD_ENABLESETUPTEMPLATE, else the standard one; null when
    // the record names a template that was never registered.
    static const CDialogTemplate* TemplateFor(const PRINTDLGW& pd);
    static const CDialogTemplate& StandardTemplate();

    // Fills the controls from the record, then gives the set-up hook its WM_INITDIALOG.
    void Init(HWND hDlg) override;
    // Keeps the orientation picture in step with the buttons.
    void OnCommand(HWND hDlg, UINT nID, UINT nCode) override;
    // The controls as a script's answer; the custom size, when still chosen, is left out.
    CommonDialogAnswer ReadAnswer(HWND hDlg) const;
    // Takes the answer into the record; nothing here can be refused.
    [[nodiscard]] bool Accept(HWND hDlg) override;

private:
    // The paper list follows the printer chosen.
    void OnPrinterChanged(HWND hDlg);

    PRINTDLGW& m_pd;
    std::vector<printers::PrinterPaper> m_papers;  // the chosen printer's, in the list's order
};

// Runs the window modally as pDialog's window (or one of its own when pDialog is null): IDOK
// with the record updated, IDCANCEL with it untouched, -1 when the window could not be made
// (the extended error says why).
INT_PTR RunPrintSetupDialogWindow(PRINTDLGW& pd, HWND hOwner, CPrintDialog* pDialog);

} // namespace lumora::printdlg
