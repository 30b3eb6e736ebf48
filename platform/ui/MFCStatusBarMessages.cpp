// CMFCStatusBar's messages: its place in the frame's layout, the first pane as the window
// text, and the panes' update handlers at idle time.
#include "platform/ui/MFCStatusBar.h"

#include <algorithm>

#include "platform/ui/AppIds.h"
#include "platform/ui/FrameWnd.h"

// The update request for one pane: enabling shows its text, SetText changes it.
class CStatusCmdUI : public CCmdUI {
public:
    CMFCStatusBar* m_pBar = nullptr;
    void Enable(BOOL bOn) override
    {
        m_bEnableChanged = TRUE;
        const UINT nStyle = m_pBar->GetPaneStyle(static_cast<int>(m_nIndex));
        const UINT nNew = bOn ? (nStyle & ~SBPS_DISABLED) : (nStyle | SBPS_DISABLED);
        if (nNew != nStyle)
            m_pBar->SetPaneStyle(static_cast<int>(m_nIndex), nNew);
    }
    void SetCheck(int nCheck) override
    {
        const UINT nStyle = m_pBar->GetPaneStyle(static_cast<int>(m_nIndex));
        m_pBar->SetPaneStyle(static_cast<int>(m_nIndex), nCheck ? (nStyle | SBPS_POPOUT) : (nStyle & ~SBPS_POPOUT));
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCWSTR pszText) override { m_pBar->SetPaneText(static_cast<int>(m_nIndex), pszText); }
};

LRESULT CMFCStatusBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    auto* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    // A docking manager lays the bar out with its panes.
    if (!pLayout || !IsWindowVisible() || m_pDockingManager)
        return 0;
    // The bottom strip of what is left.
    const int cy = std::min(CalcHeight(), std::max(static_cast<int>(pLayout->rect.Height()), 0));
    CRect rc(pLayout->rect.left, pLayout->rect.bottom - cy, pLayout->rect.right, pLayout->rect.bottom);
    pLayout->rect.bottom -= cy;
    if (pLayout->bStretch)
        MoveWindow(&rc);
    return 0;
}

void CMFCStatusBar::UpdatePanes(CWnd* pTarget, BOOL bDisableIfNoHandler)
{
    CStatusCmdUI state;
    state.m_pBar = this;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = m_arrPanes[state.m_nIndex].nID;
        if (state.m_nID == ID_SEPARATOR)
            continue;
        state.DoUpdate(pTarget, bDisableIfNoHandler);
    }
}

LRESULT CMFCStatusBar::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return TRUE;  // OnPaint fills everything
    case WM_SIZEPARENT:
        return OnSizeParent(wParam, lParam);
    case WM_SIZE:
        RecalcPaneRects();
        Invalidate();
        break;
    case WM_SETTEXT:
        // The window text is the first pane's: prompts and the idle message.
        SetPaneText(0, reinterpret_cast<LPCWSTR>(lParam));
        return TRUE;
    case WM_GETTEXTLENGTH:
        return GetPaneText(0).GetLength();
    case WM_GETTEXT: {
        const CString str = GetPaneText(0);
        auto* psz = reinterpret_cast<LPWSTR>(lParam);
        const int nMax = static_cast<int>(wParam);
        if (!psz || nMax <= 0)
            return 0;
        const int n = std::min(str.GetLength(), nMax - 1);
        std::copy_n(str.GetString(), n, psz);
        psz[n] = 0;
        return n;
    }
    case WM_IDLEUPDATECMDUI:
        if (CFrameWnd* pFrame = GetParentFrame())
            UpdatePanes(pFrame, static_cast<BOOL>(wParam));
        return 0;
    default:
        break;
    }
    return CBasePane::WindowProc(nMsg, wParam, lParam);
}
