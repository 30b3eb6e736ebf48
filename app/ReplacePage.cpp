/*
 * Builds the replace page's dialog template and adds the replacement text to what the shared find
 * page base already does. Each override calls the base first and then does the same for the
 * replace combo box or buttons, so both texts go through exchange, history and request together.
 * The result of a search comes back through OnSearchDone, which decides whether to show the
 * closing message.
 */
#include "app/ReplacePage.h"

#include "platform/base/MessageBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"

namespace replace_page {

const CDialogTemplate& ReplacePageTemplate()
{
    // Built on first use and kept for the program's run, so the registration and the constructor
    // share one template whose address stays valid.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"替换", 300, 118, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"查找内容：", IDC_STATIC, 7, 9, 46, 8);
        d.AddComboBox(kIdcFindText, 55, 7, 170, 80, CBS_DROPDOWN | CBS_AUTOHSCROLL);
        d.AddLabel(u"替换为：", IDC_STATIC, 7, 27, 46, 8);
        d.AddComboBox(kIdcReplaceText, 55, 25, 170, 80, CBS_DROPDOWN | CBS_AUTOHSCROLL);
        // The shared controls start at 48, not at 30 as on the find page, because the replace row
        // takes 18 units (25 - 7).
        AddFindPageControls(d, 48);
        d.AddControl(u"BUTTON", u"替换", kIdcReplace, BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 232, 61, 60, 14);
        d.AddControl(u"BUTTON", u"全部替换", kIdcReplaceAll, BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 232, 79, 60, 14);
        return d;
    }();
    return t;
}

const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(kIddReplacePage, &ReplacePageTemplate());
    return true;
}();

} // namespace replace_page

IMPLEMENT_DYNAMIC(CReplacePage, CFindReplaceSheetPage)

BEGIN_MESSAGE_MAP(CReplacePage, CFindReplaceSheetPage)
    ON_BN_CLICKED(kIdcReplace, OnReplace)
    ON_BN_CLICKED(kIdcReplaceAll, OnReplaceAll)
END_MESSAGE_MAP()

CReplacePage::CReplacePage() : CFindReplaceSheetPage(&replace_page::ReplacePageTemplate())
{
    (void)replace_page::g_bRegistered;
}

BOOL CReplacePage::OnInitDialog()
{
    // The base call comes first because the combo box must be bound to its control before its text
    // can be limited.
    CFindReplaceSheetPage::OnInitDialog();
    m_comboReplace.LimitText(kFindTextMaxChars);
    return TRUE;
}

void CReplacePage::DoDataExchange(CDataExchange* pDX)
{
    CFindReplaceSheetPage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdcReplaceText, m_comboReplace);
    DDX_Text(pDX, kIdcReplaceText, m_strReplace);
    // Checks the length of the string exchanged just above, so it has to follow that DDX_Text
    // directly.
    DDV_MaxChars(pDX, m_strReplace, kFindTextMaxChars);
}

void CReplacePage::EnableActionButtons(BOOL bEnable)
{
    CFindReplaceSheetPage::EnableActionButtons(bEnable);
    for (UINT nID : {kIdcReplace, kIdcReplaceAll}) {
        // A button that does not exist is passed over.
        if (CWnd* pButton = GetDlgItem(static_cast<int>(nID)))
            pButton->EnableWindow(bEnable);
    }
}

void CReplacePage::UpdateHistories()
{
    CFindReplaceSheetPage::UpdateHistories();
    AddToHistory(m_comboReplace, m_strReplace);
}

void CReplacePage::CopyTexts()
{
    CFindReplaceSheetPage::CopyTexts();
    CopyText(m_request.szReplace, m_strReplace);
}

void CReplacePage::OnSearchDone(UINT nButton, int nResult, BOOL bSearched)
{
    if (!bSearched)
        return;
    // Replace all reports whatever its result, the other buttons only on 0: a single replace with
    // result 1 stays silent.
    if (nButton == kIdcReplaceAll || nResult == 0)
        AfxMessageBox(kIdsSearchFinished, MB_OK);
}
