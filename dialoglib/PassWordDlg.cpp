/*
 * Moves passwords from edit controls through self-wiping buffers into the ANSI code page, then
 * leaves them in the opening dialog or passes them to the engine. Both windows run the same pair
 * when confirmed: ReadPassWord fills a CPassWordText and PassWordToAnsi turns it into a
 * CPassWordAnsi. A failed check shows a message and returns before the base class can close the
 * window. The edits are cleared in WM_DESTROY, which reaches a parent while its child controls
 * still exist.
 */
#include "dialoglib/PassWordDlg.h"

#include "dialoglib/KrvEngineBinding.h"
#include "dialoglib/NoteFieldResources.h"
#include "platform/base/CodePage.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

namespace pass_word_dlg {

constexpr int kPassWordEdit = 44050;
constexpr int kConfirmEdit = 44051;
constexpr UINT IDS_ENTRIES_DIFFER = 5424;

// An entry's edit drops its text and undo copy, both zeroed by the password edit.
void WipeEntry(HWND hDlg, int nID)
{
    HWND hEdit = ::GetDlgItem(hDlg, nID);
    if (hEdit == nullptr)
        return;
    ::SetWindowTextW(hEdit, u"");
    ::SendMessageW(hEdit, EM_EMPTYUNDOBUFFER, 0, 0);
}

} // namespace pass_word_dlg

BEGIN_MESSAGE_MAP(CPassWordDlg, CDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPassWordPage, CPropertyPage)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void ReadPassWord(HWND hEdit, CPassWordText& text)
{
    const int nLength = ::GetWindowTextLengthW(hEdit);
    // Reserve adds a unit for the terminator, so nLength + 1 is the buffer's true capacity.
    WCHAR* pUnits = text.Reserve(nLength);
    ::GetWindowTextW(hEdit, pUnits, nLength + 1);
}

BOOL PassWordToAnsi(const CPassWordText& text, CPassWordAnsi& ansi)
{
    const int nUnits = text.GetLength();
    // WideCharToMultiByte fails for a source length of 0, so an empty password is answered here
    // with an empty, terminated string.
    if (nUnits == 0) {
        ansi.Reserve(0);
        return TRUE;
    }
    BOOL bDefaulted = FALSE;
    // This pass only measures. The source length is explicit, so nBytes leaves out the terminator,
    // which Reserve supplies as a zero.
    const int nBytes = ::WideCharToMultiByte(CP_ACP, 0, text.Get(), nUnits, nullptr, 0, nullptr, &bDefaulted);
    if (nBytes <= 0 || bDefaulted)
        return FALSE;
    char* pBytes = ansi.Reserve(nBytes);
    bDefaulted = FALSE;
    if (::WideCharToMultiByte(CP_ACP, 0, text.Get(), nUnits, pBytes, nBytes, nullptr, &bDefaulted) != nBytes ||
        bDefaulted) {
        // A partial result is wiped, so a caller that gets FALSE finds empty text.
        ansi.Wipe();
        return FALSE;
    }
    return TRUE;
}

BOOL CPassWordDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowWindow(SW_HIDE);
    CenterWindow();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ShowWindow(SW_SHOW);
    ::SetActiveWindow(m_hWnd);
    return TRUE;
}

void CPassWordDlg::OnOK()
{
    CPassWordText text;
    ReadPassWord(::GetDlgItem(m_hWnd, pass_word_dlg::kPassWordEdit), text);
    if (!PassWordToAnsi(text, m_password)) {
        AfxMessageBox(IDS_PASSWORD_BAD_CHARACTER, MB_OK | MB_ICONWARNING);
        return;
    }
    CDialog::OnOK();
}

void CPassWordDlg::OnDestroy()
{
    pass_word_dlg::WipeEntry(m_hWnd, pass_word_dlg::kPassWordEdit);
    CDialog::OnDestroy();
}

void CPassWordPage::OnDestroy()
{
    pass_word_dlg::WipeEntry(m_hWnd, pass_word_dlg::kPassWordEdit);
    pass_word_dlg::WipeEntry(m_hWnd, pass_word_dlg::kConfirmEdit);
    CPropertyPage::OnDestroy();
}

BOOL CPassWordPage::OnApply()
{
    using namespace pass_word_dlg;
    CPassWordText password, confirmation;
    ReadPassWord(::GetDlgItem(m_hWnd, kPassWordEdit), password);
    ReadPassWord(::GetDlgItem(m_hWnd, kConfirmEdit), confirmation);
    // The entries are compared as typed, before the conversion.
    if (!(password == confirmation)) {
        AfxMessageBox(IDS_ENTRIES_DIFFER, MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    CPassWordAnsi ansi;
    if (!PassWordToAnsi(password, ansi)) {
        AfxMessageBox(IDS_PASSWORD_BAD_CHARACTER, MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    // Two empty entries would take the document's password away: only a Yes does that.
    if (password.GetLength() == 0 && AfxMessageBox(IDS_PASSWORD_REMOVE, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    const KRVSETDOCUMENTPASSWORD pfnSet = KrvDlgEngine().pfnSetDocumentPassword;
    if (pfnSet != nullptr) {
        (void)pfnSet(m_pDocument, ansi.Get());
        // Records that the call was made; the engine's answer is discarded. Without an engine
        // function the page still applies and the flag stays FALSE.
        m_bHandedOn = TRUE;
    }
    return CPropertyPage::OnApply();
}
