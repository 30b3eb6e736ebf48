/*
 * Keeps a toolbar docked in the frame for as long as a preview is open. OnCreate docks it and
 * notes which panes were there before; SetPrintView drops it again when another pane has been
 * docked since. RemoveToolBar undoes everything, reached from OnPreviewEnded or OnDestroy,
 * whichever comes first. m_pDockingManager ties these together: it is set only while the docking
 * manager is in preview mode for this view, and while it is null the other methods leave the
 * frame's bars alone.
 */
#include "platform/ui/PreviewViewEx.h"

#include <algorithm>

#include "platform/ui/AppIds.h"
#include "platform/ui/DockingManager.h"
#include "platform/ui/FrameWnd.h"

IMPLEMENT_DYNCREATE(CPreviewViewEx, CPreviewView)

BEGIN_MESSAGE_MAP(CPreviewViewEx, CPreviewView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

const UINT CPreviewViewEx::kToolBarCommands[7] = {AFX_ID_PREVIEW_PRINT,   AFX_ID_PREVIEW_NEXT,    AFX_ID_PREVIEW_PREV,
                                                  AFX_ID_PREVIEW_NUMPAGE, AFX_ID_PREVIEW_ZOOMIN, AFX_ID_PREVIEW_ZOOMOUT,
                                                  AFX_ID_PREVIEW_CLOSE};

namespace lumora::previewex {
namespace {

// A button's label: the short name of its command's string ("prompt\nname") when the program
// has one, else the preview's own.
CString ButtonText(UINT nID)
{
    CString str;
    if (str.LoadString(nID)) {
        // "Prints the document\nPrint" gives "Print", and a string without a break is used whole.
        // One that ends at the break has an empty name and falls through to the built-in labels.
        const int nBreak = str.Find(u'\n');
        CString strName = nBreak >= 0 ? str.Mid(nBreak + 1) : str;
        if (!strName.IsEmpty())
            return strName;
    }
    switch (nID) {
    case AFX_ID_PREVIEW_PRINT: return u"打印(&P)";
    case AFX_ID_PREVIEW_NEXT: return u"下一页";
    case AFX_ID_PREVIEW_PREV: return u"上一页";
    case AFX_ID_PREVIEW_NUMPAGE: return u"单页/双页";
    case AFX_ID_PREVIEW_ZOOMIN: return u"放大";
    case AFX_ID_PREVIEW_ZOOMOUT: return u"缩小";
    default: return u"关闭(&C)";
    }
}

} // namespace
} // namespace lumora::previewex

int CPreviewViewEx::OnCreate(LPCREATESTRUCT pcs)
{
    if (CPreviewView::OnCreate(pcs) == -1)
        return -1;
    CFrameWnd* pFrame = GetParentFrame();
    // No docking manager is not a failure: the view opens without a bar. A bar that cannot be
    // created does fail the view's creation.
    if (CDockingManager* pManager = CDockingManager::FromFrame(pFrame); pManager && !CreateToolBar(pFrame, *pManager))
        return -1;
    return 0;
}

BOOL CPreviewViewEx::CreateToolBar(CFrameWnd* pFrame, CDockingManager& manager)
{
    if (!m_wndToolBar.Create(pFrame, AFX_DEFAULT_TOOLBAR_STYLE, AFX_IDW_PREVIEW_BAR))
        return FALSE;
    m_wndToolBar.SetWindowText(lumora::previewex::ButtonText(AFX_ID_PREVIEW_CLOSE));
    for (UINT nID : kToolBarCommands) {
        CMFCToolBarButton button(nID, -1, lumora::previewex::ButtonText(nID));
        button.m_bText = TRUE;
        button.m_bImage = FALSE;
        m_wndToolBar.InsertButton(button);
    }
    m_wndToolBar.EnableDocking(CBRS_ALIGN_TOP);
    m_pDockingManager = &manager;
    // Taken before the bar is docked, so that it lists the frame's panes alone. Any pane missing
    // from it later counts as the preview's.
    m_arrPanesBefore = manager.GetPaneList();
    manager.DockPane(&m_wndToolBar, AFX_IDW_DOCKBAR_TOP);
    manager.SetPrintPreviewMode(TRUE, &m_wndToolBar);
    return TRUE;
}

void CPreviewViewEx::RemoveToolBar()
{
    if (!m_pDockingManager)
        return;
    CDockingManager* pManager = m_pDockingManager;
    // Cleared before the work starts, so that the second of the two calls, from OnPreviewEnded and
    // OnDestroy, returns at once.
    m_pDockingManager = nullptr;
    if (m_wndToolBar.m_hWnd) {
        pManager->RemovePaneFromDockManager(&m_wndToolBar);
        m_wndToolBar.DestroyWindow();
    }
    // A derived view's own bars leave with the preview, before the view itself goes.
    for (CBasePane* p : std::vector<CBasePane*>(pManager->GetPaneList()))
        if (std::find(m_arrPanesBefore.begin(), m_arrPanesBefore.end(), p) == m_arrPanesBefore.end()) {
            // The loop walks a copy of the pane list, because removing a pane can change the
            // manager's own.
            pManager->RemovePaneFromDockManager(p);
            if (p->m_hWnd)
                p->ShowWindow(SW_HIDE);
        }
    pManager->SetPrintPreviewMode(FALSE, nullptr);
}

// The derived view's creation has run by now: a bar it docked stands in for the standard one.
BOOL CPreviewViewEx::SetPrintView(CView* pPrintView)
{
    if (!CPreviewView::SetPrintView(pPrintView))
        return FALSE;
    if (!m_pDockingManager || !m_wndToolBar.m_hWnd)
        return TRUE;
    for (CBasePane* p : m_pDockingManager->GetPaneList())
        if (p != &m_wndToolBar && std::find(m_arrPanesBefore.begin(), m_arrPanesBefore.end(), p) == m_arrPanesBefore.end()) {
            m_pDockingManager->RemovePaneFromDockManager(&m_wndToolBar);
            // m_pDockingManager stays set, so RemoveToolBar still ends preview mode later; it
            // skips this bar by its null m_hWnd.
            m_wndToolBar.DestroyWindow();
            m_pDockingManager->RecalcLayout();
            // Leaving at once also keeps the loop off a list that the removal may have changed.
            break;
        }
    return TRUE;
}

void CPreviewViewEx::OnPreviewEnded() { RemoveToolBar(); }

void CPreviewViewEx::OnDestroy()
{
    RemoveToolBar();
    CPreviewView::OnDestroy();
}
