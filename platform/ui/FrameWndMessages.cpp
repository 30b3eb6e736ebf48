// CFrameWnd's titles, its message bar (prompts and the idle message), the lock-key
// indicators and the bar toggles.
#include "platform/ui/FrameWnd.h"

#include "platform/ui/AppIds.h"
#include "platform/ui/BasePane.h"
#include "platform/ui/Document.h"

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    // Only a frame with the FWS_ADDTOTITLE style has its caption managed here; others keep the
    // text they have.
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* pDoc = GetActiveDocument();
    UpdateFrameTitleForDocument(bAddToTitle && pDoc ? pDoc->GetTitle().GetString() : nullptr);
}

// Name "Report" with title "Editor" gives "Report - Editor"; an empty title gives "Report", and a
// null or empty name gives "Editor".
void CFrameWnd::UpdateFrameTitleForDocument(LPCWSTR pszDocName)
{
    CString strText;
    if (pszDocName && *pszDocName)
        strText = m_strTitle.IsEmpty() ? CString(pszDocName) : CString(pszDocName) + u" - " + m_strTitle;
    else
        strText = m_strTitle;
    // Comparing first spares the window a text change and caption repaint when nothing differs.
    CString strOld;
    GetWindowText(strOld);
    if (strOld != strText)
        SetWindowText(strText);
}

CWnd* CFrameWnd::GetMessageBar() { return CWnd::FromHandle(::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR)); }

void CFrameWnd::SetMessageText(LPCWSTR pszText)
{
    if (CWnd* pBar = GetMessageBar())
        pBar->SetWindowText(pszText);
}

void CFrameWnd::SetMessageText(UINT nID)
{
    CString str;
    GetMessageString(nID, str);
    SetMessageText(str);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    LumoraRegisterAppStrings();
    rMessage.LoadString(nID);
    // A string "Open a file\nOpen" yields "Open a file"; one without a line feed is kept whole.
    const int nLf = rMessage.Find(u'\n');
    if (nLf >= 0)
        rMessage = rMessage.Left(nLf);
}

LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    // Text in lParam wins over the id in wParam and sets the tracked id to 0, as no command's
    // prompt is showing. The previous id is returned.
    const UINT nOld = m_nIDTracking;
    if (lParam) {
        SetMessageText(reinterpret_cast<LPCWSTR>(lParam));
        m_nIDTracking = 0;
    } else {
        m_nIDTracking = static_cast<UINT>(wParam);
        SetMessageText(m_nIDTracking);
    }
    return nOld;
}

LRESULT CFrameWnd::OnMenuSelect(WPARAM wParam, LPARAM lParam)
{
    // For an item that opens a popup the low word is a position, not a command id, so such items
    // and separators leave the current prompt alone.
    const UINT nItemID = LOWORD(wParam);
    const UINT nFlags = HIWORD(wParam);
    // The menu closing puts the idle message back; a command shows its prompt.
    if (nFlags == 0xFFFF && lParam == 0)
        SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    else if (!(nFlags & (MF_POPUP | MF_SEPARATOR)) && nItemID != 0)
        SendMessage(WM_SETMESSAGESTRING, nItemID);
    return 0;
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    // The lock keys' indicators show while their key is toggled on.
    int nVirtKey = VK_CAPITAL;
    if (pCmdUI->m_nID == ID_INDICATOR_NUM)
        nVirtKey = VK_NUMLOCK;
    else if (pCmdUI->m_nID == ID_INDICATOR_SCRL)
        nVirtKey = VK_SCROLL;
    // The low bit of GetKeyState is the toggle state, not whether the key is held down. Any id
    // other than the two tested reads Caps Lock.
    pCmdUI->Enable((::GetKeyState(nVirtKey) & 1) != 0);
}

// ---- Bar toggles

CWnd* CFrameWnd::GetControlBar(UINT nID) { return CWnd::FromHandle(::GetDlgItem(m_hWnd, static_cast<int>(nID))); }

namespace {

// A pane reports its own visibility; for other windows IsWindowVisible also needs every parent to
// be visible.
BOOL IsBarShown(CWnd& bar)
{
    if (auto* pPane = dynamic_cast<CBasePane*>(&bar))
        return pPane->IsPaneVisible();
    return bar.IsWindowVisible();
}

} // namespace

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CWnd* pBar = GetControlBar(nID);
    if (pBar == nullptr)
        return FALSE;
    // A shown bar gives FALSE and is hidden, a hidden one TRUE. The layout must follow, because
    // the bar's strip is freed or taken again.
    const BOOL bShow = !IsBarShown(*pBar);
    if (auto* pPane = dynamic_cast<CBasePane*>(pBar))
        pPane->ShowPane(bShow, /*bDelay=*/FALSE, /*bActivate=*/FALSE);
    else
        pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    RecalcLayout();
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    // A frame without that bar (an MDI child) leaves the line to the frame that has it.
    CWnd* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar == nullptr) {
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->Enable(TRUE);
    // This is the same test that OnBarCheck inverts, so the check mark and the next toggle agree.
    pCmdUI->SetCheck(IsBarShown(*pBar));
}
