/*
 * Hosts the find page and the replace page in a sheet that is hidden instead of closed, so both
 * pages keep their state between uses. OK, Cancel and Escape all end in ShowWindow(SW_HIDE). Enter
 * is caught before normal dialog handling and turned into a button click sent to the page that
 * owns the button.
 */
#include "app/FindReplaceSheet.h"

#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

IMPLEMENT_DYNAMIC(CFindReplaceSheet, CPropertySheet)

CFindReplaceSheet::CFindReplaceSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(nIDCaption, pParentWnd, iSelectPage)
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    // The order of these calls sets the page indexes and must match kFindReplaceSearchPage (0) and
    // kFindReplaceReplacePage (1).
    AddPage(&m_pageSearch);
    AddPage(&m_pageReplace);
}

BOOL CFindReplaceSheet::OnInitDialog()
{
    const BOOL bResult = CPropertySheet::OnInitDialog();
    // The pages carry their own buttons; the sheet's OK and Cancel are not shown.
    for (int nID : {IDOK, IDCANCEL}) {
        if (CWnd* pButton = GetDlgItem(nID))
            pButton->ShowWindow(SW_HIDE);
    }
    return bResult;
}

BOOL CFindReplaceSheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Cancel and OK hide the sheet; nothing is applied or reset.
    if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
        ShowWindow(SW_HIDE);
        return TRUE;
    }
    return CPropertySheet::OnCommand(wParam, lParam);
}

void CFindReplaceSheet::PressDefaultButton()
{
    CPropertyPage* pPage = GetActivePage();
    CWnd* pButton = pPage != nullptr ? pPage->GetDlgItem(static_cast<int>(kIdcFindNext)) : nullptr;
    // A sent WM_COMMAND would reach the page even with the button disabled, so the enabled state
    // is checked here; with an empty find text Enter then does nothing.
    if (pButton == nullptr || !pButton->IsWindowEnabled())
        return;
    pPage->SendMessage(WM_COMMAND, MAKEWPARAM(kIdcFindNext, BN_CLICKED), reinterpret_cast<LPARAM>(pButton->m_hWnd));
}

BOOL CFindReplaceSheet::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        ShowWindow(SW_HIDE);
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        // A focused push button is pressed itself; elsewhere Enter means find next.
        HWND hFocus = ::GetFocus();
        const UINT nCode = hFocus != nullptr ? static_cast<UINT>(::SendMessageW(hFocus, WM_GETDLGCODE, 0, 0)) : 0;
        // The focus must lie inside this sheet. The click goes to the button's direct parent,
        // because the page's handlers, not the sheet's, serve the page's own buttons.
        if ((nCode & (DLGC_UNDEFPUSHBUTTON | DLGC_DEFPUSHBUTTON)) && ::IsChild(m_hWnd, hFocus))
            ::SendMessageW(::GetParent(hFocus), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hFocus), BN_CLICKED),
                           reinterpret_cast<LPARAM>(hFocus));
        else
            PressDefaultButton();
        return TRUE;
    }
    return CPropertySheet::PreTranslateMessage(pMsg);
}
