/*
 * Ties the side pane and rulers of a document window to their commands and keeps the pane's
 * visibility in the profile. OnCreate reads the stored value and ShowBriefBar writes it, while the
 * update handlers set the commands' enabled and checked state from the panes themselves.
 */
#include "app/ChildFrame.h"

#include "app/QLDoc.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/View.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "view/PageView.h"

namespace {

constexpr int kFrameKindSlides = 1;
constexpr int kFrameKindSlideMasters = 2;
constexpr int kFrameKindNotesPages = 5;
constexpr DWORD kEdgeStyles = WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE;

// Gates the side pane command: it is enabled for kinds 1, 2 and 5 only.
BOOL IsBriefBarKind(int nKind)
{
    return nKind == kFrameKindSlides || nKind == kFrameKindSlideMasters || nKind == kFrameKindNotesPages;
}

} // namespace

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWndEx1)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWndEx1)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND(kIdShowBriefBar, OnToggleBriefBar)
    ON_UPDATE_COMMAND_UI(kIdShowBriefBar, OnUpdateToggleBriefBar)
    ON_COMMAND_RANGE(kIdHorzRuler, kIdVertRuler, OnToggleRuler)
    ON_UPDATE_COMMAND_UI_RANGE(kIdHorzRuler, kIdVertRuler, OnUpdateToggleRuler)
END_MESSAGE_MAP()

int CChildFrame::OnCreate(LPCREATESTRUCT pcs)
{
    if (CMDIChildWndEx1::OnCreate(pcs) == -1)
        return -1;
    CWinApp* pApp = AfxGetApp();
    // The default of 1 shows the pane when nothing has been stored yet.
    const BOOL bShow = pApp == nullptr || pApp->GetProfileInt(kBriefBarSection, kBriefBarEntry, 1) != 0;
    m_wndBriefBar.ShowPane(bShow, /*bDelay=*/FALSE, /*bActivate=*/FALSE);
    m_nBriefBarShown = m_wndBriefBar.IsPaneVisible() ? 1 : 0;
    return 0;
}

void CChildFrame::ShowBriefBar(BOOL bShow)
{
    m_wndBriefBar.ShowPane(bShow, /*bDelay=*/FALSE, /*bActivate=*/FALSE);
    // Read back from the pane, so the value stored below is what it really shows and not what was
    // asked for.
    m_nBriefBarShown = m_wndBriefBar.IsPaneVisible() ? 1 : 0;
    if (CWinApp* pApp = AfxGetApp())
        (void)pApp->WriteProfileInt(kBriefBarSection, kBriefBarEntry, m_nBriefBarShown);
    RecalcLayout();
}

void CChildFrame::OnSize(UINT nType, int cx, int cy)
{
    CMDIChildWndEx1::OnSize(nType, cx, cy);
    // Clears the edge bits after the base has handled the size. Once they are gone ModifyStyleEx
    // changes nothing, so a size message caused by the frame change does not repeat without end.
    ModifyStyleEx(kEdgeStyles, 0, SWP_FRAMECHANGED);
    if (CWnd* pClient = GetParent())
        pClient->ModifyStyleEx(kEdgeStyles, 0, SWP_FRAMECHANGED);
}

void CChildFrame::OnToggleBriefBar()
{
    ShowBriefBar(!m_wndBriefBar.IsPaneVisible());
}

void CChildFrame::OnUpdateToggleBriefBar(CCmdUI* pCmdUI)
{
    // While the active page view shows the page browser the command is disabled and a visible
    // pane is hidden.
    auto* pPageView = dynamic_cast<CPageView*>(GetActiveView());
    if (pPageView != nullptr && pPageView->GetViewMode() == kPageViewModeBrowse) {
        // Hides the pane directly and not through ShowBriefBar, which would store the hidden state
        // as the user's choice.
        if (m_wndBriefBar.IsPaneVisible())
            m_wndBriefBar.ShowPane(FALSE, /*bDelay=*/FALSE, /*bActivate=*/FALSE);
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(0);
        return;
    }
    auto* pDoc = dynamic_cast<CQLDoc*>(GetActiveDocument());
    pCmdUI->Enable(pDoc != nullptr && IsBriefBarKind(pDoc->GetCurrentKind()));
    pCmdUI->SetCheck(m_wndBriefBar.IsPaneVisible() ? 1 : 0);
}

void CChildFrame::OnToggleRuler(UINT nID)
{
    // The cast gives both branches the common type CRulerBar; any id other than the horizontal one
    // selects the vertical ruler. Ruler visibility is not stored in the profile here.
    CRulerBar& ruler = nID == kIdHorzRuler ? static_cast<CRulerBar&>(m_wndHorzRuler) : m_wndVertRuler;
    ruler.ShowPane(!ruler.IsPaneVisible(), /*bDelay=*/FALSE, /*bActivate=*/FALSE);
    RecalcLayout();
}

void CChildFrame::OnUpdateToggleRuler(CCmdUI* pCmdUI)
{
    const CRulerBar& ruler =
        pCmdUI->m_nID == kIdHorzRuler ? static_cast<const CRulerBar&>(m_wndHorzRuler) : m_wndVertRuler;
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(ruler.IsPaneVisible() ? 1 : 0);
}
