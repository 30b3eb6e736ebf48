/*
 * Answers the editing view's requests from the application's side: the methods ask a toolbar
 * control, a dialog or the print preview, and hand results back through return values and pointer
 * arguments. A cancelled dialog gives FALSE and leaves the caller's values as they were. One
 * object with static lifetime serves the views between the install and remove calls.
 */
#include "app/AppViewCommandServices.h"

#include "app/MainFrameCommands.h"
#include "app/PreviewViewEx2.h"
#include "formula/EquStyleDlg.h"
#include "framework/DocData.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/MFCToolBarComboBoxButton.h"
#include "table/TableInsertTblDlg.h"
#include "view/QLView.h"

namespace {
CAppViewCommandServices g_appViewCommandServices;
} // namespace

int CAppViewCommandServices::GetChosenZoom(BOOL /*bPageBrowse*/)
{
    // The box reads the active view's mode itself, and the view asking is the active one.
    return ::GetChosenZoom();
}

int CAppViewCommandServices::GetChosenLineEntry(UINT nBoxId)
{
    const CMFCToolBarComboBoxButton* pBox = CMFCToolBarComboBoxButton::GetByCmd(nBoxId);
    const CComboBox* pCombo = pBox != nullptr ? pBox->GetComboBox() : nullptr;
    // The button may be missing or its box may have no window yet; both give -1, which is also
    // what GetCurSel returns when nothing is selected.
    if (pCombo == nullptr || pCombo->GetSafeHwnd() == nullptr)
        return -1;
    return pCombo->GetCurSel();
}

BOOL CAppViewCommandServices::GetGalleryColour(UINT nID, COLORREF* pColour)
{
    const COLORREF crColour = CMFCColorMenuButton::GetColorByCmdID(nID);
    // As a COLORREF, -1 is 0xFFFFFFFF; RGB leaves the top byte zero, so no plain colour can be
    // mistaken for it.
    if (crColour == static_cast<COLORREF>(-1))
        return FALSE;
    *pColour = crColour;
    return TRUE;
}

BOOL CAppViewCommandServices::AskTableSize(CQLView* pView, int* pnRows, int* pnColumns)
{
    CREATETABLESTRUCT record{};
    record.nRows = *pnRows;
    record.nColumns = *pnColumns;
    if (!ShowInsertTableDialog(&record, pView))
        return FALSE;
    *pnRows = record.nRows;
    *pnColumns = record.nColumns;
    return TRUE;
}

void CAppViewCommandServices::RunPrintPreview(CQLView* pView) { RunProgramPrintPreview(pView); }

CDrawableObj* CAppViewCommandServices::InsertOleObject(CQLView* /*pView*/, BOOL* pbFailed)
{
    *pbFailed = TRUE;
    return nullptr;
}

// The style table is the program's; only the automatic switch is the document's, and it is
// taken only from an OK.
BOOL CAppViewCommandServices::EditFormulaStyles(CQLView* /*pView*/, CDocData* pData)
{
    if (pData == nullptr)
        return FALSE;
    // The dialog edits this local, so the document's switch changes only after OK.
    int nAuto = pData->GetAutoFormulaStyle();
    if (!ShowEquationStyleDialog(&nAuto, GetEquationStyleTable(), kEquationStyleCount))
        return FALSE;
    pData->SetAutoFormulaStyle(nAuto);
    return TRUE;
}

void InstallAppViewCommandServices() { SetViewCommandServices(&g_appViewCommandServices); }

void RemoveAppViewCommandServices()
{
    // Only this object is withdrawn: services that someone else has installed since stay in place,
    // and a second call does nothing.
    if (GetViewCommandServices() == &g_appViewCommandServices)
        SetViewCommandServices(nullptr);
}
