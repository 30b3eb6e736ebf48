/*
 * Builds the rename prompt's template in code, registers it under its id at start-up and runs the
 * dialog on it, with DoDataExchange carrying the name between the edit and m_strName.
 */
#include "app/DlgRenameMasterPair.h"

#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WinMessages.h"

namespace dlg_rename_master_pair {

const CDialogTemplate& RenameMasterPairTemplate()
{
    // Built at the first call and kept, so the registration at start-up and each later constructor
    // share one object whose address stays valid.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"重命名母版", 220, 60);
        d.AddLabel(u"母版名称(&M):", IDC_STATIC, 10, 10, 200, 8);
        d.AddEdit(kIdcMasterPairName, 10, 22, 200, 14);
        d.AddDefPushButton(u"重命名(&R)", IDOK, 100, 42, 52, 14);
        d.AddPushButton(u"取消", IDCANCEL, 158, 42, 52, 14);
        return d;
    }();
    return t;
}

const bool g_bTemplateRegistered = [] {
    LumoraRegisterDialogTemplate(kIddRenameMasterPair, &RenameMasterPairTemplate());
    return true;
}();

} // namespace dlg_rename_master_pair

CDlgRenameMasterPair::CDlgRenameMasterPair(CWnd* pParentWnd)
    : CDialog(&dlg_rename_master_pair::RenameMasterPairTemplate(), pParentWnd)
{
    (void)dlg_rename_master_pair::g_bTemplateRegistered;
}

BOOL CDlgRenameMasterPair::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* pEdit = GetDlgItem(kIdcMasterPairName)) {
        pEdit->SetFocus();
        pEdit->SendMessage(EM_SETSEL, 0, -1);
    }
    // The focus was set here.
    return FALSE;
}

void CDlgRenameMasterPair::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdcMasterPairName, m_strName);
    // Comes after the exchange so that it tests the name just read: 256 characters pass, 257 do
    // not.
    DDV_MaxChars(pDX, m_strName, kMasterPairNameLimit);
}
