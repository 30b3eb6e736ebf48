/*
 * Asks for a group's name in a modal dialog and hands it back only after OK. RunGroupNameDialog
 * copies the name into the dialog's buffer, OnInitDialog shows it, OnNameLeft reads the edit back
 * into the buffer, and the buffer is then copied to the caller. The settings block is separate
 * from this path and is copied in and out whole.
 */
#include "graphics/PageGroupDlg.h"

#include <cstring>

#include "graphics/PropertyPageIds.h"
#include "platform/ui/MessageMap.h"

namespace {

// The name keeps room for its terminator and one spare unit.
constexpr int kGroupNameCopied = kGroupNameLength - 1;

const CDialogTemplate& GroupNameTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"组", 200, 62);
        d.AddLabel(u"组名称(&N):", IDC_STATIC, 10, 14, 50, 10);
        d.AddEdit(IDC_GROUP_NAME, 62, 12, 128, 14);
        d.AddDefPushButton(u"确定", IDOK, 82, 38, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 140, 38, 50, 14);
        return d;
    }();
    return t;
}

const bool g_bGroupNameRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_PAGE_GROUP, &GroupNameTemplate());
    return true;
}();

} // namespace

BEGIN_MESSAGE_MAP(CPageGroupDlg, CDialog)
    ON_EN_KILLFOCUS(IDC_GROUP_NAME, OnNameLeft)
END_MESSAGE_MAP()

CPageGroupDlg::CPageGroupDlg(CWnd* pParent) : CDialog(&GroupNameTemplate(), pParent)
{
    (void)g_bGroupNameRegistered;
    m_nIDTemplate = IDD_PAGE_GROUP;
}

BOOL CPageGroupDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(static_cast<int>(IDC_GROUP_NAME), m_szName);
    return TRUE;
}

void CPageGroupDlg::OnNameLeft()
{
    // At most 126 units and the terminator.
    GetDlgItemText(static_cast<int>(IDC_GROUP_NAME), m_szName, kGroupNameCopied);
}

void CPageGroupDlg::OnOK()
{
    // Enter in the edit ends the dialog without the edit losing the focus first.
    OnNameLeft();
    CDialog::OnOK();
}

BOOL RunGroupNameDialog(WCHAR szName[kGroupNameLength])
{
    CPageGroupDlg dlg;
    std::memcpy(dlg.m_szName, szName, sizeof(dlg.m_szName));
    // The caller's 128 units may arrive without a terminator, so the last one is set to zero
    // before the text is shown.
    dlg.m_szName[kGroupNameLength - 1] = 0;
    // After Cancel the caller's name stays as it was, though OnNameLeft may already have changed
    // the dialog's buffer.
    if (dlg.DoModal() != IDOK)
        return FALSE;
    std::memcpy(szName, dlg.m_szName, sizeof(dlg.m_szName));
    return TRUE;
}

void CPageGroupDlg::SetSettingsBlock(const BYTE* pBlock)
{
    // A null pointer leaves the page's block unchanged; any other must cover the full 256 bytes.
    if (pBlock != nullptr)
        std::memcpy(m_settings, pBlock, sizeof(m_settings));
}

void CPageGroupDlg::GetSettingsBlock(BYTE* pBlock) const
{
    if (pBlock != nullptr)
        std::memcpy(pBlock, m_settings, sizeof(m_settings));
}
