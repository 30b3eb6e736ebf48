/*
 * Shows a modal dialog whose list box and m_arrWindows are filled in step, so that a list index is
 * also an index into the vector. FillList writes both, Selected turns the chosen items back into
 * window handles, and the button handlers work on that result. Activating a window ends the
 * dialog, while saving and closing keep it open. OnCommand leads the buttons and a double click on
 * the list to the handlers and leaves the rest to CDialog.
 */
#include "platform/ui/MFCWindowsManagerDialog.h"

#include "platform/ui/AppIds.h"
#include "platform/ui/Document.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MDIFrameWnd.h"

namespace lumora::windowsdlg {
namespace {

CString TextOf(UINT nID)
{
    // The strings are registered ahead of the lookup, since the constructor already asks for the
    // caption in its initialiser list.
    LumoraRegisterAppStrings();
    CString str;
    str.LoadString(nID);
    return str;
}

} // namespace
} // namespace lumora::windowsdlg



CMFCWindowsManagerDialog::CMFCWindowsManagerDialog(CMDIFrameWnd* pFrame)
    : m_pFrame(pFrame), m_template(lumora::windowsdlg::TextOf(AFX_IDS_WINDOWS_CAPTION), 260, 130)
{
    // There is no LBS_SORT here: LB_ADDSTRING has to append, or item i would no longer be entry i
    // of m_arrWindows.
    m_template.AddListBox(kIdList, 7, 7, 180, 116, LBS_NOTIFY | LBS_EXTENDEDSEL | WS_VSCROLL | WS_BORDER | WS_TABSTOP);
    m_template.AddDefPushButton(lumora::windowsdlg::TextOf(AFX_IDS_WINDOWS_ACTIVATE), kIdActivate, 195, 7, 58, 14);
    m_template.AddPushButton(lumora::windowsdlg::TextOf(AFX_IDS_WINDOWS_OK), IDOK, 195, 25, 58, 14);
    m_template.AddPushButton(lumora::windowsdlg::TextOf(AFX_IDS_WINDOWS_SAVE), kIdSave, 195, 43, 58, 14);
    m_template.AddPushButton(lumora::windowsdlg::TextOf(AFX_IDS_WINDOWS_CLOSE), kIdCloseWindows, 195, 61, 58, 14);
    InitModalIndirect(&m_template, pFrame);
}

BOOL CMFCWindowsManagerDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillList();
    return TRUE;
}

void CMFCWindowsManagerDialog::FillList()
{
    SendDlgItemMessage(kIdList, LB_RESETCONTENT);
    m_arrWindows.clear();
    lumora::ui::CMDIClient* pClient = m_pFrame ? m_pFrame->GetMDIClient() : nullptr;
    if (!pClient)
        return;
    for (HWND hChild : pClient->Children()) {
        CString strTitle;
        CWnd::FromHandle(hChild)->GetWindowText(strTitle);
        SendDlgItemMessage(kIdList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strTitle.GetString()));
        m_arrWindows.push_back(hChild);
        if (hChild == pClient->GetActive())
            SendDlgItemMessage(kIdList, LB_SETSEL, TRUE, static_cast<LPARAM>(m_arrWindows.size() - 1));
    }
}

std::vector<HWND> CMFCWindowsManagerDialog::Selected() const
{
    std::vector<HWND> arr;
    // LB_GETSEL gives 0 for an unchosen item and LB_ERR (-1) on failure, hence the test for more
    // than 0. Windows destroyed since the list was filled are left out.
    for (size_t i = 0; i < m_arrWindows.size(); ++i)
        if (SendDlgItemMessage(kIdList, LB_GETSEL, static_cast<WPARAM>(i)) > 0 && ::IsWindow(m_arrWindows[i]))
            arr.push_back(m_arrWindows[i]);
    return arr;
}

void CMFCWindowsManagerDialog::OnActivate()
{
    const std::vector<HWND> arr = Selected();
    if (arr.size() != 1)
        return;  // one window at a time
    // m_pFrame is not null here: without a frame FillList lists nothing, so the size test has
    // already returned.
    m_pFrame->MDIActivate(CWnd::FromHandle(arr.front()));
    EndDialog(IDOK);
}

void CMFCWindowsManagerDialog::OnSave()
{
    for (HWND hChild : Selected())
        if (auto* pChild = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hChild)))
            if (CDocument* pDoc = pChild->GetActiveDocument())
                pDoc->DoFileSave();
}

void CMFCWindowsManagerDialog::OnCloseWindows()
{
    for (HWND hChild : Selected()) {
        auto* pChild = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(hChild));
        if (!pChild)
            continue;
        // Each asks to save as closing it from its own menu would.
        CDocument* pDoc = pChild->GetActiveDocument();
        // One refusal ends the run: if the second of three windows refuses, the first is already
        // destroyed and the third stays open.
        if (pDoc && !pDoc->CanCloseFrame(pChild))
            break;
        ::DestroyWindow(hChild);
    }
    // Reached after a refusal too, so that the windows already destroyed leave the list.
    FillList();
}

BOOL CMFCWindowsManagerDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case kIdActivate:
        OnActivate();
        return TRUE;
    case kIdSave:
        OnSave();
        return TRUE;
    case kIdCloseWindows:
        OnCloseWindows();
        return TRUE;
    case kIdList:
        if (HIWORD(wParam) == LBN_DBLCLK) {
            OnActivate();
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CDialog::OnCommand(wParam, lParam);
}
