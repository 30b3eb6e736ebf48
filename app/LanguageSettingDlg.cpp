/*
 * Offers the user a choice of interface language and stores it for a later start; nothing here
 * switches the running interface. OnInitDialog walks a fixed table that pairs a name string with a
 * language id, drops languages without a library, and attaches the id to each combo item as its
 * data. OnOK therefore needs only the selected item, not the table, to write the choice to the
 * profile. The dialog template registers itself while statics are initialised.
 */
#include "app/LanguageSettingDlg.h"

#include <iterator>

#include "app/UiLanguage.h"
#include "platform/base/File.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Path.h"
#include "platform/base/Resource.h"
#include "platform/base/WinAppProfile.h"
#include "platform/ui/ComboBox.h"

namespace {

const StringTableEntry kLanguageStrings[] = {
    {1548, u"中文（繁体）"}, {1549, u"捷克"}, {1550, u"丹麦"}, {1551, u"德国"}, {1552, u"希腊"},
    {1553, u"英语（美国）"}, {1554, u"西班牙"}, {1555, u"芬兰"}, {1556, u"法国"}, {1557, u"以色列"},
    {1558, u"匈牙利"}, {1559, u"意大利"}, {1560, u"日本"}, {1561, u"朝鲜"}, {1562, u"荷兰语"},
    {1563, u"挪威"}, {1564, u"波兰"}, {1565, u"巴西"}, {1566, u"俄罗斯"}, {1567, u"斯洛伐克"},
    {1568, u"瑞典"}, {1569, u"泰国"}, {1570, u"土耳其"}, {1571, u"斯洛文尼亚"}, {1572, u"中文（简体）"},
    {1573, u"英语（英国）"}, {1574, u"法语（比利时、荷兰、卢森堡）"}, {1575, u"葡萄牙"},
    {1576, u"英语（澳大利亚）"}, {1577, u"法语（加拿大）"}, {1578, u"英语（加拿大）"},
    {1579, u"英语（新西兰）"}, {1580, u"菲律宾"}, {1581, u"印尼"}, {1582, u"英语（香港）"},
    {1583, u"英语（印度）"}, {1584, u"英语（马来西亚）"}, {1585, u"英语（新加坡）"},
    {1586, u"西班牙语（亚美尼亚）"}, {1587, u"法语（北非）"},
    {kIdsLanguageNeedsRestart, u"Lumora 重新启动后语言设置方能有效！"},
};
LUMORA_REGISTER_STRINGS(kLanguageStrings);

// The name ids run without a gap, the language ids do not (1038 is followed by 1040), so neither
// can be computed from the other. A new row needs both, and kLanguageRowCount must grow with it.
const LanguageRowEntry kLanguageRows[kLanguageRowCount] = {
    {1548, 1028},  {1549, 1029},  {1550, 1030},  {1551, 1031},  {1552, 1032},  {1553, 1033},  {1554, 1034},
    {1555, 1035},  {1556, 1036},  {1557, 1037},  {1558, 1038},  {1559, 1040},  {1560, 1041},  {1561, 1042},
    {1562, 1043},  {1563, 1044},  {1564, 1045},  {1565, 1046},  {1566, 1049},  {1567, 1051},  {1568, 1053},
    {1569, 1054},  {1570, 1055},  {1571, 1060},  {1572, 2052},  {1573, 2057},  {1574, 2060},  {1575, 2070},
    {1576, 3081},  {1577, 3084},  {1578, 4105},  {1579, 5129},  {1580, 13321}, {1581, 14345}, {1582, 15369},
    {1583, 16393}, {1584, 17417}, {1585, 18441}, {1586, 58378}, {1587, 58380},
};

const CDialogTemplate& LanguageSettingTemplate()
{
    // Built on the first call, so the registration below can use it whatever the order of static
    // initialisation, and its address stays valid afterwards.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"语言设置", 186, 62);
        d.AddComboBox(kIdcLanguageCombo, 12, 12, 162, 120);
        d.AddDefPushButton(u"确定", IDOK, 64, 38, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 124, 38, 50, 14);
        return d;
    }();
    return t;
}

// The value is only a means to run the registration before the dialog is used.
const bool g_bTemplateRegistered = [] {
    LumoraRegisterDialogTemplate(kIddLanguageSetting, &LanguageSettingTemplate());
    return true;
}();

} // namespace

const LanguageRowEntry* GetLanguageRows() { return kLanguageRows; }

BOOL HasMainLanguageLibrary(LANGID wLanguage)
{
    CString strPath;
    // The id goes in as decimal: 1031 gives Language/LMR1031.dll under the program folder.
    strPath.Format(u"%s/Language/LMR%d.dll", lumora::ProgramFolder().GetString(), static_cast<int>(wLanguage));
    CFile file;
    // Opening serves as the existence test, so a file that exists but cannot be read also counts
    // as absent.
    if (!file.Open(strPath, CFile::modeRead | CFile::shareDenyNone))
        return FALSE;
    file.Close();
    return TRUE;
}

CLanguageSettingDlg::CLanguageSettingDlg(CWinAppProfile* pProfile, CWnd* pParentWnd)
    : CDialog(&LanguageSettingTemplate(), pParentWnd), m_pProfile(pProfile)
{
    (void)g_bTemplateRegistered;
}

BOOL CLanguageSettingDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(kIdcLanguageCombo));
    for (const LanguageRowEntry& row : kLanguageRows) {
        // The program's own language skips the file test: its row needs no library.
        if (row.wLanguage != kProgramLanguageId && !HasMainLanguageLibrary(row.wLanguage))
            continue;
        CString strName;
        strName.LoadString(row.nNameId);
        // Skipped rows make the table position useless as an item index, so the index AddString
        // returns is used.
        const int nItem = pCombo->AddString(strName);
        pCombo->SetItemData(nItem, row.wLanguage);
        if (row.wLanguage == GetUILanguage())
            pCombo->SetCurSel(nItem);
    }
    return TRUE;
}

void CLanguageSettingDlg::OnOK()
{
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(kIdcLanguageCombo));
    const int nItem = pCombo->GetCurSel();
    // Without a selection the index is negative; the dialog then closes without writing or
    // announcing anything.
    if (nItem >= 0 && m_pProfile != nullptr) {
        m_pProfile->WriteProfileInt(u"UI\\Settings", u"UILang", static_cast<int>(pCombo->GetItemData(nItem)));
        AfxMessageBox(kIdsLanguageNeedsRestart, MB_ICONWARNING);
    }
    CDialog::OnOK();
}
