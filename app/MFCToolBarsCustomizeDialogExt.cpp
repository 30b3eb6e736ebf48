// The program's customisation dialog, its templates, and its toolbar list and options pages.

#include "app/MFCToolBarsCustomizeDialogExt.h"

#include <algorithm>

#include "platform/base/Resource.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MFCPopupMenu.h"
#include "platform/ui/WinMessages.h"

namespace {

// Used both as the number of fixed kinds and as the combo index of the system default after them.
// It must change together with the entries added in OnInitDialog.
constexpr int kAnimationEntries = 4;  // none, unfold, slide, fade; then the system default

// Shown by the commands page as the owner of a key that no entry uses.
const StringTableEntry kCustomizeDialogStrings[] = {
    {kIdsKeyNotAssigned, u"[未分配]"},
};
LUMORA_REGISTER_STRINGS(kCustomizeDialogStrings);

// WS_CHILD makes this a page inside the dialog's sheet instead of a window of its own. The page
// class passes only the template id to its platform base class, so the AFX_IDC ids are what
// connects these controls to it.
CDialogTemplate MakeToolbarsTemplate()
{
    CDialogTemplate d(u"工具栏", 230, 150, WS_CHILD | DS_SETFONT);
    d.AddLabel(u"工具栏(&A):", IDC_STATIC, 4, 4, 150, 8);
    d.AddListBox(AFX_IDC_TOOLBAR_LIST, 4, 14, 150, 110);
    d.AddPushButton(u"重置(&R)", AFX_IDC_TOOLBAR_RESET, 160, 14, 64, 14);
    d.AddPushButton(u"全部重置(&A)", AFX_IDC_TOOLBAR_RESET_ALL, 160, 32, 64, 14);
    d.AddPushButton(u"新建(&N)...", AFX_IDC_TOOLBAR_NEW, 160, 50, 64, 14);
    d.AddPushButton(u"重命名(&M)...", AFX_IDC_TOOLBAR_RENAME, 160, 68, 64, 14);
    d.AddPushButton(u"删除(&D)", AFX_IDC_TOOLBAR_DELETE, 160, 86, 64, 14);
    d.AddCheckBox(u"显示文本标签(&S)", AFX_IDC_TOOLBAR_TEXT_LABELS, 4, 130, 150, 10);
    return d;
}

// The left part, up to x = 190, carries the platform's category and command controls. The group
// box from 196 to 296 holds the shortcut controls, whose kIdc ids are handled by
// CMFCToolBarsCommandsPropertyPageExt.
CDialogTemplate MakeCommandsTemplate()
{
    CDialogTemplate d(u"命令", 300, 190, WS_CHILD | DS_SETFONT);
    d.AddLabel(u"类别(&G):", IDC_STATIC, 4, 4, 80, 8);
    d.AddListBox(AFX_IDC_COMMANDS_CATEGORIES, 4, 14, 80, 100);
    d.AddLabel(u"命令(&D):", IDC_STATIC, 90, 4, 100, 8);
    d.AddListBox(AFX_IDC_COMMANDS_LIST, 90, 14, 100, 100);
    d.AddLabel(u"", AFX_IDC_COMMANDS_DESCRIPTION, 4, 118, 186, 16);
    d.AddGroupBox(u"快捷键指定", IDC_STATIC, 196, 4, 100, 182);
    d.AddLabel(u"当前键(&U):", IDC_STATIC, 200, 16, 90, 8);
    d.AddListBox(kIdcCurrentKeys, 200, 26, 92, 50);
    d.AddLabel(u"按新快捷键(&N):", IDC_STATIC, 200, 80, 90, 8);
    // An ordinary edit control here; the page turns it into the key box by subclassing it in
    // OnInitDialog.
    d.AddEdit(kIdcNewKey, 200, 90, 92, 12);
    d.AddLabel(u"已分配给:", kIdcAssignedToLabel, 200, 106, 90, 8);
    // Empty in the template, filled by OnNewKeyChanged.
    d.AddLabel(u"", kIdcAssignedTo, 200, 116, 92, 16);
    d.AddPushButton(u"分配(&A)", kIdcAssignKey, 200, 136, 44, 14);
    d.AddPushButton(u"删除(&R)", kIdcRemoveKey, 248, 136, 44, 14);
    d.AddPushButton(u"全部重置(&S)", kIdcResetAllKeys, 200, 154, 92, 14);
    return d;
}

CDialogTemplate MakeOptionsTemplate()
{
    CDialogTemplate d(u"选项", 230, 150, WS_CHILD | DS_SETFONT);
    d.AddCheckBox(u"菜单首先显示最近使用的命令(&N)", AFX_IDC_OPTIONS_RECENT_FIRST, 4, 4, 222, 10);
    d.AddCheckBox(u"短暂延迟后显示完整菜单(&U)", AFX_IDC_OPTIONS_FULL_MENUS, 14, 18, 212, 10);
    d.AddPushButton(u"重置惯用数据(&R)", AFX_IDC_OPTIONS_RESET_USAGE, 4, 32, 90, 14);
    d.AddCheckBox(u"在工具栏上显示屏幕提示(&T)", AFX_IDC_OPTIONS_TOOLTIPS, 4, 54, 222, 10);
    d.AddCheckBox(u"在屏幕提示中显示快捷键(&K)", AFX_IDC_OPTIONS_SHORTCUTS, 14, 68, 212, 10);
    d.AddCheckBox(u"大图标(&L)", AFX_IDC_OPTIONS_LARGE_ICONS, 4, 82, 222, 10);
    d.AddLabel(u"菜单动画(&M):", kIdcMenuAnimationLabel, 4, 100, 60, 8);
    // The height of 80 includes the opened list, not just the closed box.
    d.AddComboBox(kIdcMenuAnimation, 66, 98, 90, 80);
    d.AddCheckBox(u"菜单阴影(&H)", kIdcMenuShadows, 4, 118, 150, 10);
    return d;
}

} // namespace

// Can be called for every dialog: the statics are built and registered on the first call only.
// They are static because the registration receives their addresses, which must outlive this
// function.
void RegisterCustomizeTemplates()
{
    static const CDialogTemplate s_toolbars = MakeToolbarsTemplate();
    static const CDialogTemplate s_commands = MakeCommandsTemplate();
    static const CDialogTemplate s_options = MakeOptionsTemplate();
    static const bool s_bDone = [] {
        LumoraRegisterDialogTemplate(kIddCustomizeToolbars, &s_toolbars);
        LumoraRegisterDialogTemplate(kIddCustomizeCommands, &s_commands);
        LumoraRegisterDialogTemplate(kIddCustomizeOptions, &s_options);
        return true;
    }();
    (void)s_bDone;
}

// ---- The dialog

CMFCToolBarsCustomizeDialogExt::CMFCToolBarsCustomizeDialogExt(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus,
                                                               UINT uiFlags)
    : CMFCToolBarsCustomizeDialog(pWndParentFrame, bAutoSetFromMenus, uiFlags)
{
    // Comes before the pages are created, as their constructors refer to the templates by id.
    RegisterCustomizeTemplates();
    m_pCommandsExt = new CMFCToolBarsCommandsPropertyPageExt;
    SetCommandsPage(m_pCommandsExt);
    BOOL bMenuBar = FALSE;
    // Looks for a menu bar docked in this very frame; one belonging to another frame does not
    // count. The flag is only ever raised, so a later toolbar cannot clear it, and without a frame
    // it stays FALSE.
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(pWndParentFrame))
        for (CMFCToolBar* pBar : CMFCToolBar::GetAllToolbars())
            bMenuBar |= pBar->GetPaneKind() == PaneKind::MenuBar && pBar->GetDockSiteFrameWnd() == pFrame;
    m_pOptionsExt = new CMFCToolBarsOptionsPropertyPageExt(bMenuBar);
    SetOptionsPage(m_pOptionsExt);
    SetToolbarsPage(new CMFCToolBarsListPropertyPageExt(pWndParentFrame));
    // The commands page already edits the shortcuts, so a separate keyboard page would repeat it.
    RemoveKeyboardPage();
    RemoveMenuPage();
}

// ---- Toolbar list

CMFCToolBarsListPropertyPageExt::CMFCToolBarsListPropertyPageExt(CFrameWnd* pParentFrame)
    : CMFCToolBarsListPropertyPage(pParentFrame, kIddCustomizeToolbars)
{
}

// ---- Options

CMFCToolBarsOptionsPropertyPageExt::CMFCToolBarsOptionsPropertyPageExt(BOOL bIsMenuBarExist)
    : CMFCToolBarsOptionsPropertyPage(bIsMenuBarExist, kIddCustomizeOptions)
{
}

BOOL CMFCToolBarsOptionsPropertyPageExt::OnInitDialog()
{
    CMFCToolBarsOptionsPropertyPage::OnInitDialog();
    // The order is fixed: the index of each of the first four entries is used directly as the
    // animation type, both here and in OnOK.
    for (LPCWSTR pszEntry : {u"(无)", u"展开", u"滑动", u"淡入淡出", u"(系统默认)"})
        SendDlgItemMessage(kIdcMenuAnimation, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszEntry));
    m_nMenuAnimation = CMFCPopupMenu::GetAnimationType();
    // The system default is tested by name and shown as entry 4. Other values are clamped to the
    // list: 2 selects entry 2, -1 selects entry 0, and 9 would select entry 4.
    const int nShown = m_nMenuAnimation == CMFCPopupMenu::SYSTEM_DEFAULT_ANIMATION
                           ? kAnimationEntries
                           : std::clamp(m_nMenuAnimation, 0, kAnimationEntries);
    SendDlgItemMessage(kIdcMenuAnimation, CB_SETCURSEL, static_cast<WPARAM>(nShown));
    m_bMenuShadows = CMFCPopupMenu::IsMenuShadows();
    CheckDlgButton(kIdcMenuShadows, m_bMenuShadows ? BST_CHECKED : BST_UNCHECKED);
    // Without a parent dialog the flags are 0, which hides both the shadow and the animation
    // controls.
    const UINT uiFlags = GetParentDialog() != nullptr ? GetParentDialog()->GetFlags() : 0;
    // The controls are hidden, not removed, and have been given the current settings above. OnOK
    // can therefore still read them and writes the same settings back.
    if ((uiFlags & AFX_CUSTOMIZE_MENU_SHADOWS) == 0)
        if (CWnd* p = GetDlgItem(kIdcMenuShadows))
            p->ShowWindow(SW_HIDE);
    if ((uiFlags & AFX_CUSTOMIZE_MENU_ANIMATIONS) == 0)
        for (UINT nID : {kIdcMenuAnimationLabel, kIdcMenuAnimation})
            if (CWnd* p = GetDlgItem(static_cast<int>(nID)))
                p->ShowWindow(SW_HIDE);
    return TRUE;
}

void CMFCToolBarsOptionsPropertyPageExt::OnOK()
{
    CMFCToolBarsOptionsPropertyPage::OnOK();
    const int nChosen = static_cast<int>(SendDlgItemMessage(kIdcMenuAnimation, CB_GETCURSEL));
    // Reverses the mapping of OnInitDialog: entry 4 becomes the system default, 0 to 3 are taken
    // as they are. A combo without a selection reports -1, which becomes 0, no animation.
    m_nMenuAnimation = nChosen == kAnimationEntries ? CMFCPopupMenu::SYSTEM_DEFAULT_ANIMATION : std::max(0, nChosen);
    CMFCPopupMenu::SetAnimationType(m_nMenuAnimation);
    m_bMenuShadows = IsDlgButtonChecked(kIdcMenuShadows) == BST_CHECKED;
    // Like the animation type, this is set on the class and not on one menu, so it does not depend
    // on this page staying open.
    CMFCPopupMenu::SetMenuShadows(m_bMenuShadows);
}
