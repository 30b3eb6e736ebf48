// The frame's commands that open tool windows: the find and replace sheet, and the
// insert-symbol window, the colour scheme editor, the task pane's pages and the table border
// of other subsystems.

#include "app/MainFrameCommands.h"

#include <memory>

#include "app/FindReplaceSheet.h"
#include "app/MainFrame.h"
#include "app/TableBar.h"
#include "app/ToolBarHelpers.h"
#include "graphics/LineAttr.h"
#include "graphics/SGDIColorPage.h"
#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/MFCToolBarComboBoxButton.h"
#include "table/TableSettings.h"
#include "textdialogs/InsertSymbolDlg.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace {

// A borrowed pointer: nothing here deletes it, so whoever sets it keeps the object alive until it
// is replaced. Null selects the built-in sites.
CMainFrameCommandSites* g_pCommandSites = nullptr;

CMainFrameCommandSites& DefaultCommandSites()
{
    static CMainFrameCommandSites s_sites;
    return s_sites;
}

int FindReplaceModeOf(UINT nID)
{
    switch (nID) {
    case kIdReplace:
        return 1;
    case kIdGoTo:
        return 2;
    default:
        return 0;
    }
}

} // namespace

void CMainFrameCommandSites::ApplyTableBorderColor(COLORREF clr)
{
    // The colour goes into the current line before the sync, so the controls are brought up to
    // date with the new value.
    GetCurrentTableLine().crColor = clr;
    SyncTableLineControls();
}

void CMainFrameCommandSites::SyncTableLineCombos()
{
    SyncTableLineControls();
}

void CMainFrameCommandSites::ShowInsertSymbol()
{
    ShowInsertSymbolDialog();
}

// Returns the pointer that was in force, so a caller can put it back later; passing null goes back
// to the built-in sites.
CMainFrameCommandSites* SetMainFrameCommandSites(CMainFrameCommandSites* pSites)
{
    CMainFrameCommandSites* pOld = g_pCommandSites;
    g_pCommandSites = pSites;
    return pOld;
}

CMainFrameCommandSites& GetMainFrameCommandSites()
{
    return g_pCommandSites != nullptr ? *g_pCommandSites : DefaultCommandSites();
}

void CMainFrame::OnFindReplace(UINT nID)
{
    if (GetActiveChildView() == nullptr)
        return;
    ShowFindReplace(FindReplaceModeOf(nID));
}

void CMainFrame::ShowFindReplace(int nPage)
{
    // A page number other than the replace page's falls back to the search page.
    const int nShown = nPage == kFindReplaceReplacePage ? kFindReplaceReplacePage : kFindReplaceSearchPage;
    if (auto* pSheet = dynamic_cast<CFindReplaceSheet*>(m_pFindReplaceSheet); pSheet != nullptr) {
        if (pSheet->GetSafeHwnd() != nullptr) {
            pSheet->SetActivePage(nShown);
            pSheet->ShowWindow(SW_SHOW);
            return;
        }
        // The object can outlive its window. It is then replaced, and the member is cleared first
        // so that a failing Create below leaves no dangling pointer.
        delete pSheet;
        m_pFindReplaceSheet = nullptr;
    }
    auto pSheet = std::make_unique<CFindReplaceSheet>(kIdsFindReplaceCaption, this, static_cast<UINT>(nShown));
    // On failure the unique_ptr deletes the sheet; the member takes ownership only of a sheet that
    // has a window.
    if (!pSheet->Create(this))
        return;
    m_pFindReplaceSheet = pSheet.release();
}

void CMainFrame::OnUpdateFindReplace(CCmdUI* pCmdUI)
{
    // A view of another class gives null here, which disables the command just as a selected
    // object does.
    auto* pView = dynamic_cast<CQLView*>(GetActiveChildView());
    pCmdUI->Enable(pView != nullptr && pView->GetSelectTool()->GetSelectedCount() == 0);
}

void CMainFrame::OnInsertSymbol() { GetMainFrameCommandSites().ShowInsertSymbol(); }

void CMainFrame::OnEditColorScheme() { (void)EditSlideColorScheme(); }

void CMainFrame::OnTaskPanePage(UINT nID)
{
    // The layout is recalculated only when the pane was hidden, since showing it takes room from
    // the other windows.
    if (!m_wndTaskPane.IsPaneVisible()) {
        m_wndTaskPane.ShowPane(TRUE, /*bDelay=*/FALSE, /*bActivate=*/TRUE);
        RecalcLayout();
    }
    (void)m_wndTaskPane.ShowCommandPage(nID);
}

void CMainFrame::OnUpdateTaskPanePage(CCmdUI* pCmdUI)
{
    // The master command opens the design page without being disabled on it.
    if (pCmdUI->m_nID == kIdMasterPage)
        return;
    pCmdUI->Enable(!m_wndTaskPane.IsCommandPageActive(pCmdUI->m_nID));
}

void CMainFrame::OnUpdateTableLine(CCmdUI* pCmdUI)
{
    if (GetActiveChildView() == nullptr || CMFCToolBarComboBoxButton::GetByCmd(pCmdUI->m_nID) == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(TRUE);
    // Command updates repeat while the program idles, so the controls follow the current line
    // without a message of their own.
    GetMainFrameCommandSites().SyncTableLineCombos();
}

void CMainFrame::OnTableBorderColor()
{
    const COLORREF clr = CMFCColorMenuButton::GetColorByCmdID(kIdTableBorderColor);
    // The value -1 lies outside the 0x00BBGGRR range and so is no colour; the line then keeps the
    // one it has.
    if (clr != static_cast<COLORREF>(-1))
        GetMainFrameCommandSites().ApplyTableBorderColor(clr);
}

void CMainFrame::OnUpdateTableBorderColor(CCmdUI* pCmdUI)
{
    if (GetActiveChildView() == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(TRUE);
    GetMainFrameCommandSites().SyncTableLineCombos();
}
