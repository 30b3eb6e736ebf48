#pragma once
// The print dialog as a window for the user: the standard "打印" dialog described in code, or
// the caller's template (PD_ENABLEPRINTTEMPLATE) whose controls carry the standard ids below.
// CPrintDialogWindow is the controls' logic, not a window: it fills the controls from the
// record and, on OK, reads them into the answer a script would give, so that the record's
// results come from the one answer path.

#include <initializer_list>

#include "platform/ui/PrintDialog.h"

namespace lumora::printdlg {

// The standard controls' ids; a program's own template uses the same ones.
constexpr UINT kIdProperties = 1025;
constexpr UINT kIdPrintToFile = 1040;
constexpr UINT kIdCollate = 1041;
constexpr UINT kIdAllPages = 1056;
constexpr UINT kIdSelection = 1057;
constexpr UINT kIdPageNums = 1058;
constexpr UINT kIdRangeGroup = 1072;
constexpr UINT kIdCopiesGroup = 1073;
constexpr UINT kIdPrinterGroup = 1075;
constexpr UINT kIdCollatePicture = 1086;
constexpr UINT kIdFromLabel = 1089;
constexpr UINT kIdToLabel = 1090;
constexpr UINT kIdCopiesLabel = 1092;
constexpr UINT kIdNameLabel = 1093;
constexpr UINT kIdTypeLabel = 1094;
constexpr UINT kIdStatusLabel = 1095;
constexpr UINT kIdCommentLabel = 1096;
constexpr UINT kIdWhereLabel = 1097;
constexpr UINT kIdType = 1098;
constexpr UINT kIdStatus = 1099;
constexpr UINT kIdComment = 1100;
constexpr UINT kIdWhere = 1101;
constexpr UINT kIdPrinterName = 1139;
constexpr UINT kIdFromPage = 1152;
constexpr UINT kIdToPage = 1153;
constexpr UINT kIdCopies = 1154;
constexpr UINT kIdCopiesSpin = 1210;  // the standard window's own; a template need not have it

constexpr int kMaxCopies = 9999;
// The record's "not set" page number.
constexpr WORD kNoPage = 0xFFFF;

class CPrintDialogWindow : public CPrintWindowLogic {
public:
    explicit CPrintDialogWindow(PRINTDLGW& pd) : m_pd(pd) {}

    // The record's own template with PD_ENABLEPRINTTEMPLATE, else the standard one; null when
    // the record names a template that was never registered.
    static const CDialogTemplate* TemplateFor(const PRINTDLGW& pd);
    static const CDialogTemplate& StandardTemplate();

    // Fills the controls from the record, then gives the hook its WM_INITDIALOG.
    void Init(HWND hDlg) override;
    // Keeps the controls in step: typing a page number chooses the page range.
    void OnCommand(HWND hDlg, UINT nID, UINT nCode) override;
    // The controls as a script's answer.
    CommonDialogAnswer ReadAnswer(HWND hDlg) const;
    // Takes the answer into the record; false when a check failed (a box was shown, the focus
    // is on the field and the dialog stays open).
    [[nodiscard]] bool Accept(HWND hDlg) override;

private:
    PRINTDLGW& m_pd;
};

// Helpers on controls that a program's template may leave out: an id without a control is
// passed over (its text is empty, it is not checked).
void EnableItems(HWND hDlg, std::initializer_list<UINT> arrIds, bool bEnable);
// The control's text, at most nMaxChars - 1 characters of it.
CString ItemText(HWND hDlg, UINT nID, int nMaxChars);
bool IsChecked(HWND hDlg, UINT nID);
// Moves the focus to an edit field, its text selected.
void FocusEdit(HWND hDlg, UINT nID);
// Has a control (a picture that follows the other controls) painted again.
void RedrawItem(HWND hDlg, UINT nID);

// The printer group both windows have: the layer's printers in the name list (the one the
// device names give chosen, else the default), its status, type, place and comment lines, and
// the properties button, disabled: the layer's printers have no settings of their own.
void FillPrinterGroup(HWND hDlg, const PRINTDLGW& pd);
// The type and place lines of the printer group for the printer shown.
void FillPrinterDetails(HWND hDlg, const CString& strPrinter);
// The printer chosen in the name list; empty when the template has none.
CString ChosenPrinter(HWND hDlg);
// The printer group's controls in a standard template, in dialog units: the group box, the name
// list with the properties button at xProperties, and the status, type, place and comment
// lines nValueWidth wide.
void AddPrinterGroup(CDialogTemplate& d, int nGroupWidth, int xProperties, int nValueWidth);
// The record's own template when bOwnTemplate, else the standard one; null when the record
// names a template that was never registered (they are registered by number only).
const CDialogTemplate* ChooseTemplate(bool bOwnTemplate, LPCWSTR pszTemplateName, const CDialogTemplate& standard);

// Runs the window modally as pDialog's window (or one of its own when pDialog is null): IDOK
// with the record updated, IDCANCEL with it untouched, -1 when the window could not be made
// (the extended error says why).
INT_PTR RunPrintDialogWindow(PRINTDLGW& pd, HWND hOwner, CPrintDialog* pDialog);
// The same for any print window's logic and template (null: the record named a template that
// was never registered, CDERR_FINDRESFAILURE). As pDialog's window, *ppDialogLogic (the
// dialog's link to the logic) is set while it runs.
INT_PTR RunLogicWindow(CPrintWindowLogic& logic, const CDialogTemplate* pTemplate, HWND hOwner, CDialog* pDialog,
                       CPrintWindowLogic** ppDialogLogic);
// For the dialog objects that keep their logic in m_pWindow (CPrintDialog, CPageSetupDialog).
template <class TDialog>
INT_PTR RunPrintWindow(CPrintWindowLogic& logic, const CDialogTemplate* pTemplate, HWND hOwner, TDialog* pDialog)
{
    return RunLogicWindow(logic, pTemplate, hOwner, pDialog, pDialog ? &pDialog->m_pWindow : nullptr);
}

} // namespace lumora::printdlg
