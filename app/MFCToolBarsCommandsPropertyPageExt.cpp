// The commands page of the program's customisation dialog: beside the platform's commands by
// category, the keyboard shortcuts of the main frame: the keys of the chosen command, a new key
// with the command it already belongs to, assign, remove and reset all.

#include <algorithm>

#include "app/MFCToolBarsCustomizeDialogExt.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Resource.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/ToolBarMessages.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"

namespace {

constexpr UINT kIdsResetKeyboardQuestion = 16115;

// These keys only modify another key and make no shortcut by themselves.
BOOL IsShortcutModifierKey(UINT nVirtKey)
{
    return nVirtKey == VK_SHIFT || nVirtKey == VK_CONTROL || nVirtKey == VK_MENU;
}

// The command is left out of the comparison, since the question is who owns the key. Other flag
// bits are masked off, while the modifiers count: Ctrl+S and Ctrl+Shift+S are different keys.
BOOL IsSameKey(const ACCEL& a, const ACCEL& b)
{
    constexpr BYTE kKeyFlags = FVIRTKEY | FSHIFT | FCONTROL | FALT;
    return a.key == b.key && (a.fVirt & kKeyFlags) == (b.fVirt & kKeyFlags);
}

} // namespace

// ---- The new-key box

BEGIN_MESSAGE_MAP(CKeyAssignEdit, CEdit)
    ON_WM_KEYDOWN()
    ON_WM_SYSKEYDOWN()
    ON_WM_CHAR()
END_MESSAGE_MAP()

void CKeyAssignEdit::SetAccel(const ACCEL& accel)
{
    // Both fields must be set before the text, because the change notification makes the page read
    // them at once.
    m_accel = accel;
    m_bKeyDefined = TRUE;
    // Setting the text tells the page (EN_CHANGE).
    SetWindowText(CKeyboardManager::FormatAccelerator(m_accel));
}

void CKeyAssignEdit::ResetKey()
{
    // Clearing the flag before the text lets the page see "no key" when the change reaches it.
    m_accel = ACCEL{};
    m_bKeyDefined = FALSE;
    SetWindowText(u"");
}

void CKeyAssignEdit::TakeKey(UINT nVirtKey)
{
    // Ctrl+Shift+K arrives as three key presses. The first two end here and leave the box as it
    // was; the third stores K with the Ctrl and Shift flags.
    if (IsShortcutModifierKey(nVirtKey))
        return;
    ACCEL accel{};
    accel.fVirt = FVIRTKEY;
    // GetKeyState returns a negative value while the key is held down.
    if (::GetKeyState(VK_SHIFT) < 0)
        accel.fVirt |= FSHIFT;
    if (::GetKeyState(VK_CONTROL) < 0)
        accel.fVirt |= FCONTROL;
    if (::GetKeyState(VK_MENU) < 0)
        accel.fVirt |= FALT;
    accel.key = static_cast<WORD>(nVirtKey);
    SetAccel(accel);
}

// The base handler is not called, so editing keys such as Delete are taken as shortcuts instead of
// changing the text.
void CKeyAssignEdit::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) { TakeKey(nChar); }
// Windows reports keys pressed with Alt, and F10, through this message; without it such shortcuts
// could not be typed.
void CKeyAssignEdit::OnSysKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) { TakeKey(nChar); }
// The typed key is the text; characters add nothing.
void CKeyAssignEdit::OnChar(UINT /*nChar*/, UINT /*nRepCnt*/, UINT /*nFlags*/) {}

// ---- The page

CMFCToolBarsCommandsPropertyPageExt::CMFCToolBarsCommandsPropertyPageExt()
    : CMFCToolBarsCommandsPropertyPage(kIddCustomizeCommands)
{
}

// Null when the page has no parent dialog, so callers test the result.
CFrameWnd* CMFCToolBarsCommandsPropertyPageExt::GetFrame() const
{
    CMFCToolBarsCustomizeDialog* pDialog = GetParentDialog();
    return pDialog != nullptr ? pDialog->GetParentFrame() : nullptr;
}

// The page edits its own copy of the frame's table. m_nSelectedKey is an index into that copy and
// loses its meaning when the copy is replaced.
void CMFCToolBarsCommandsPropertyPageExt::CopyFrameTable()
{
    CFrameWnd* pFrame = GetFrame();
    m_arrAccel = pFrame != nullptr ? CKeyboardManager::GetEntries(pFrame->m_hAccelTable) : std::vector<ACCEL>();
    m_nSelectedKey = -1;
}

BOOL CMFCToolBarsCommandsPropertyPageExt::OnInitDialog()
{
    // The edit control must be subclassed before OnNewKeyChanged asks m_wndNewKey for its key.
    m_wndNewKey.SubclassDlgItem(kIdcNewKey, this);
    CMFCToolBarsCommandsPropertyPage::OnInitDialog();
    CopyFrameTable();
    OnNewKeyChanged();
    // Comes after CopyFrameTable, because listing the keys of the command reads the copied table.
    OnSelchangeCommands();
    return TRUE;
}

BOOL CMFCToolBarsCommandsPropertyPageExt::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nID == kIdcCurrentKeys && nCode == LBN_SELCHANGE) {
        OnSelchangeCurrentKeys();
        return TRUE;
    }
    if (nID == kIdcNewKey && nCode == EN_CHANGE) {
        OnNewKeyChanged();
        return TRUE;
    }
    // BN_CLICKED is 0, a code other commands can carry too, so unknown ids drop out of the switch
    // and go on to the base class.
    if (nCode == BN_CLICKED) {
        switch (nID) {
        case kIdcAssignKey:
            OnAssign();
            return TRUE;
        case kIdcRemoveKey:
            OnRemove();
            return TRUE;
        case kIdcResetAllKeys:
            OnResetAll();
            return TRUE;
        default:
            break;
        }
    }
    return CMFCToolBarsCommandsPropertyPage::OnCommand(wParam, lParam);
}

void CMFCToolBarsCommandsPropertyPageExt::OnSelchangeCategory()
{
    if (CWnd* p = GetDlgItem(kIdcAssignKey))
        p->EnableWindow(FALSE);
    CMFCToolBarsCommandsPropertyPage::OnSelchangeCategory();
}

void CMFCToolBarsCommandsPropertyPageExt::ListKeysOfCommand(UINT nCommand)
{
    SendDlgItemMessage(kIdcCurrentKeys, LB_RESETCONTENT);
    // The emptied list has no selection, so the index and the Remove button are reset with it.
    m_nSelectedKey = -1;
    if (CWnd* p = GetDlgItem(kIdcRemoveKey))
        p->EnableWindow(FALSE);
    for (size_t i = 0; i < m_arrAccel.size(); ++i) {
        if (m_arrAccel[i].cmd != nCommand)
            continue;
        const CString strKey = CKeyboardManager::FormatAccelerator(m_arrAccel[i]);
        const int nAt = static_cast<int>(
            SendDlgItemMessage(kIdcCurrentKeys, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(strKey))));
        // Each item carries its index in m_arrAccel, as its place in the list says nothing about
        // it: if entries 2 and 7 belong to the command, the items hold 2 and 7. Any change to the
        // table makes these numbers stale, so the list must be filled again after it.
        SendDlgItemMessage(kIdcCurrentKeys, LB_SETITEMDATA, static_cast<WPARAM>(nAt), static_cast<LPARAM>(i));
    }
}

void CMFCToolBarsCommandsPropertyPageExt::OnSelchangeCommands()
{
    CMFCToolBarsCommandsPropertyPage::OnSelchangeCommands();
    // Without a window there are no controls to fill.
    if (GetSafeHwnd() == nullptr)
        return;
    const UINT nCommand = GetSelectedCommand();
    ListKeysOfCommand(nCommand);
    if (CWnd* p = GetDlgItem(kIdcAssignKey))
        p->EnableWindow(nCommand != 0 && m_wndNewKey.IsKeyDefined() && m_strAssignedTo.IsEmpty());
}

void CMFCToolBarsCommandsPropertyPageExt::OnSelchangeCurrentKeys()
{
    // LB_GETCURSEL gives -1 when nothing is selected; m_nSelectedKey then becomes -1 too, which
    // OnRemove refuses.
    const int nItem = static_cast<int>(SendDlgItemMessage(kIdcCurrentKeys, LB_GETCURSEL));
    m_nSelectedKey =
        nItem >= 0 ? static_cast<int>(SendDlgItemMessage(kIdcCurrentKeys, LB_GETITEMDATA, static_cast<WPARAM>(nItem)))
                   : -1;
    if (CWnd* p = GetDlgItem(kIdcRemoveKey))
        p->EnableWindow(nItem >= 0);
}

// Starts from the state for "no key": no owner, label hidden, Assign disabled. Only a defined key
// builds it up again, so a cleared box needs no branch of its own.
void CMFCToolBarsCommandsPropertyPageExt::OnNewKeyChanged()
{
    m_strAssignedTo.Empty();
    CWnd* pLabel = GetDlgItem(kIdcAssignedToLabel);
    if (pLabel != nullptr)
        pLabel->ShowWindow(SW_HIDE);
    CWnd* pAssign = GetDlgItem(kIdcAssignKey);
    if (pAssign != nullptr)
        pAssign->EnableWindow(FALSE);
    if (m_wndNewKey.GetSafeHwnd() != nullptr && m_wndNewKey.IsKeyDefined()) {
        const ACCEL& typed = m_wndNewKey.GetAccel();
        const auto it = std::find_if(m_arrAccel.begin(), m_arrAccel.end(),
                                     [&](const ACCEL& a) { return IsSameKey(a, typed); });
        if (it != m_arrAccel.end()) {
            CMFCToolBarsCustomizeDialog* pDialog = GetParentDialog();
            m_strAssignedTo = pDialog != nullptr ? pDialog->GetCommandName(it->cmd) : CString();
            // The key is taken even if the dialog has no name for the command; the placeholder
            // keeps the field from looking empty, and Assign stays disabled.
            if (m_strAssignedTo.IsEmpty())
                m_strAssignedTo = u"????";
        } else {
            m_strAssignedTo.LoadString(kIdsKeyNotAssigned);
            // Assign opens only for a key that no entry uses, and only while a command is
            // selected.
            if (pAssign != nullptr)
                pAssign->EnableWindow(GetSelectedCommand() != 0);
        }
        if (pLabel != nullptr)
            pLabel->ShowWindow(SW_SHOW);
    }
    SetDlgItemText(kIdcAssignedTo, m_strAssignedTo);
}

// Hands over the whole copy, not just the changed entry, so m_arrAccel must hold all shortcuts the
// frame is to keep.
void CMFCToolBarsCommandsPropertyPageExt::ApplyTableCopy()
{
    if (afxKeyboardManager != nullptr && GetFrame() != nullptr)
        afxKeyboardManager->UpdateAccelTable(nullptr, m_arrAccel.data(), static_cast<int>(m_arrAccel.size()),
                                             GetFrame());
}

void CMFCToolBarsCommandsPropertyPageExt::FocusCommands()
{
    // The Assign or Remove button just pressed has been disabled by now, and a disabled control
    // takes no keyboard input, so the focus moves to the command list.
    if (CWnd* p = GetDlgItem(AFX_IDC_COMMANDS_LIST))
        p->SetFocus();
}

void CMFCToolBarsCommandsPropertyPageExt::OnAssign()
{
    const UINT nCommand = GetSelectedCommand();
    if (nCommand == 0 || !m_wndNewKey.IsKeyDefined())
        return;
    ACCEL accel = m_wndNewKey.GetAccel();
    // The typed key carries no command until here; ACCEL stores it in 16 bits.
    accel.cmd = static_cast<WORD>(nCommand);
    CMFCToolBarsCustomizeDialog* pDialog = GetParentDialog();
    // The dialog can refuse the key, and does so before anything has changed.
    if (pDialog != nullptr && !pDialog->CheckKeyAssignment(accel))
        return;
    m_arrAccel.push_back(accel);
    ApplyTableCopy();
    ListKeysOfCommand(nCommand);
    m_wndNewKey.ResetKey();
    // Brings the label, owner text and Assign button back to the empty state, whether or not
    // ResetKey raised a change notification.
    OnNewKeyChanged();
    FocusCommands();
}

void CMFCToolBarsCommandsPropertyPageExt::OnRemove()
{
    // Guards the erase below, which needs an existing index.
    if (m_nSelectedKey < 0 || m_nSelectedKey >= static_cast<int>(m_arrAccel.size()))
        return;
    // Later entries move down by one: after removing entry 3, the former entry 5 is entry 4. The
    // list still holds the old numbers until ListKeysOfCommand refills it.
    m_arrAccel.erase(m_arrAccel.begin() + m_nSelectedKey);
    ApplyTableCopy();
    ListKeysOfCommand(GetSelectedCommand());
    FocusCommands();
}

void CMFCToolBarsCommandsPropertyPageExt::OnResetAll()
{
    CString strQuestion;
    strQuestion.LoadString(kIdsResetKeyboardQuestion);
    if (AfxMessageBox(strQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (afxKeyboardManager != nullptr)
        afxKeyboardManager->ResetAll();
    // SendMessage returns only after the frame has handled the message, so the copy taken next
    // includes whatever the frame changed in its table.
    if (CFrameWnd* pFrame = GetFrame())
        pFrame->SendMessage(AfxGetResetKeyboardMessage());
    CopyFrameTable();
    ListKeysOfCommand(GetSelectedCommand());
}
