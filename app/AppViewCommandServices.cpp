#include "app/AppViewCommandServices.h"

#include "app/MainFrameCommands.h"
#include "app/PreviewViewEx2.h"
#include "platform/ui/MFCColorMenuButton.h"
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

BOOL CAppViewCommandServices::GetGalleryColour(UINT nID, COLORREF* pColour)
{
    const COLORREF crColour = CMFCColorMenuButton::GetColorByCmdID(nID);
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

void InstallAppViewCommandServices() { SetViewCommandServices(&g_appViewCommandServices); }

void RemoveAppViewCommandServices()
{
    if (GetViewCommandServices() == &g_appViewCommandServices)
        SetViewCommandServices(nullptr);
}
