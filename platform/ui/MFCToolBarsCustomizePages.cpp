// The pages of the customisation dialog and the templates they use when the program gives none.

#include "platform/ui/MFCToolBarsCustomizeDialog.h"

#include "platform/base/Resource.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/MFCMenuBar.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/ToolBarMessages.h"
#include "platform/ui/TooltipManager.h"

namespace {
constexpr UINT kResetKeyboardQuestion = 16115;
// Registering the question under its ID lets the keyboard page fetch it with LoadString like any
// other string resource.
const StringTableEntry kCustomizeStrings[] = {{kResetKeyboardQuestion, u"所有更改都将丢失! 是否确实要重置键盘分配?"}};
LUMORA_REGISTER_STRINGS(kCustomizeStrings);

// The template is built on the first call and lives until the program ends, so a page can be given
// its address. The control IDs are what the page's handlers look for, and a program's own template
// has to use the same ones.
const CDialogTemplate& ToolbarsTemplate()
{
    static const CDialogTemplate t = [] {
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
    }();
    return t;
}

const CDialogTemplate& CommandsTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"命令", 230, 150, WS_CHILD | DS_SETFONT);
        // A label stands directly before its list because the mnemonic of a static text moves the
        // focus to the next control in the template's order.
        d.AddLabel(u"类别(&G):", IDC_STATIC, 4, 4, 80, 8);
        d.AddListBox(AFX_IDC_COMMANDS_CATEGORIES, 4, 14, 80, 110);
        d.AddLabel(u"命令(&D):", IDC_STATIC, 90, 4, 130, 8);
        d.AddListBox(AFX_IDC_COMMANDS_LIST, 90, 14, 136, 110);
        // This label has an ID of its own, since OnSelchangeCommands writes the prompt of the
        // selected command into it.
        d.AddLabel(u"", AFX_IDC_COMMANDS_DESCRIPTION, 4, 130, 222, 16);
        return d;
    }();
    return t;
}

const CDialogTemplate& KeyboardTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"键盘", 230, 150, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"命令(&D):", IDC_STATIC, 4, 4, 110, 8);
        d.AddListBox(AFX_IDC_KEYBOARD_COMMANDS, 4, 14, 110, 110);
        d.AddLabel(u"当前键(&U):", IDC_STATIC, 120, 4, 106, 8);
        // The rows of this list are matched with m_arrShownKeys by position, so they must stay in
        // the order in which they are added.
        d.AddListBox(AFX_IDC_KEYBOARD_CURRENT_KEYS, 120, 14, 106, 60);
        d.AddPushButton(u"删除(&R)", AFX_IDC_KEYBOARD_REMOVE, 120, 80, 50, 14);
        d.AddPushButton(u"全部重置(&S)", AFX_IDC_KEYBOARD_RESET_ALL, 176, 80, 50, 14);
        return d;
    }();
    return t;
}

const CDialogTemplate& MenuTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"菜单", 230, 150, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"应用程序框架菜单:", IDC_STATIC, 4, 4, 150, 8);
        d.AddPushButton(u"重置(&R)", AFX_IDC_MENU_RESET, 4, 16, 64, 14);
        return d;
    }();
    return t;
}

const CDialogTemplate& OptionsTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"选项", 230, 150, WS_CHILD | DS_SETFONT);
        d.AddCheckBox(u"菜单首先显示最近使用的命令(&N)", AFX_IDC_OPTIONS_RECENT_FIRST, 4, 4, 222, 10);
        // Set in by 10 units to show that it belongs to the box above. Its width shrinks by the
        // same amount, so both end at 226 (4 + 222 and 14 + 212).
        d.AddCheckBox(u"短暂延迟后显示完整菜单(&U)", AFX_IDC_OPTIONS_FULL_MENUS, 14, 18, 212, 10);
        d.AddPushButton(u"重置惯用数据(&R)", AFX_IDC_OPTIONS_RESET_USAGE, 4, 32, 90, 14);
        d.AddCheckBox(u"在工具栏上显示屏幕提示(&T)", AFX_IDC_OPTIONS_TOOLTIPS, 4, 54, 222, 10);
        d.AddCheckBox(u"在屏幕提示中显示快捷键(&K)", AFX_IDC_OPTIONS_SHORTCUTS, 14, 68, 212, 10);
        d.AddCheckBox(u"大图标(&L)", AFX_IDC_OPTIONS_LARGE_ICONS, 4, 82, 222, 10);
        return d;
    }();
    return t;
}

// The list box answers LB_ERR, which is -1, when no row is selected, so callers test for a
// negative result before using it as an index.
int ListSelection(const CWnd* pPage, UINT nID) { return static_cast<int>(pPage->SendDlgItemMessage(nID, LB_GETCURSEL)); }
} // namespace

CMFCToolBarsPage::CMFCToolBarsPage(const CDialogTemplate* pTemplate, UINT nIDTemplate)
    : CPropertyPage(TemplateOrDefault(nIDTemplate, pTemplate))
{
}

// An ID of 0 or one that is not found falls back to the platform's template. The method is static
// because it runs while the base class is still being constructed.
const CDialogTemplate* CMFCToolBarsPage::TemplateOrDefault(UINT nIDTemplate, const CDialogTemplate* pDefault)
{
    const CDialogTemplate* pOwn = nIDTemplate ? LumoraFindDialogTemplate(nIDTemplate) : nullptr;
    return pOwn ? pOwn : pDefault;
}

// Null when the page is not in a customisation dialog, for instance in an ordinary property sheet;
// the handlers check for this.
CMFCToolBarsCustomizeDialog* CMFCToolBarsPage::GetParentDialog() const
{
    return dynamic_cast<CMFCToolBarsCustomizeDialog*>(GetSheet());
}

// ---- Toolbars -----------------------------------------------------------------------------------

CMFCToolBarsListPropertyPage::CMFCToolBarsListPropertyPage(CFrameWnd* pParentFrame, UINT nIDTemplate)
    : CMFCToolBarsPage(&ToolbarsTemplate(), nIDTemplate), m_pParentFrame(pParentFrame)
{
}

BOOL CMFCToolBarsListPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The frame has to be settled before the list is filled: with a null frame FillToolbarList
    // would show the toolbars of every frame.
    if (!m_pParentFrame && GetParentDialog())
        m_pParentFrame = GetParentDialog()->GetParentFrame();
    FillToolbarList();
    if (CMFCToolBarsCustomizeDialog* pDialog = GetParentDialog()) {
        const BOOL bUser = pDialog->IsUserDefinedToolbars();
        // A program's template may leave controls out, so each one is looked up and tested before
        // use.
        for (UINT nID : {AFX_IDC_TOOLBAR_NEW, AFX_IDC_TOOLBAR_RENAME, AFX_IDC_TOOLBAR_DELETE})
            if (CWnd* p = GetDlgItem(static_cast<int>(nID)))
                p->EnableWindow(bUser);
        if (!(pDialog->GetFlags() & AFX_CUSTOMIZE_TEXT_LABELS))
            if (CWnd* p = GetDlgItem(AFX_IDC_TOOLBAR_TEXT_LABELS))
                p->ShowWindow(SW_HIDE);
    }
    return TRUE;
}

// Rebuilds the list box and m_arrListed together. Row i must always stand for m_arrListed[i],
// because selection works by position, so the list box must not sort its rows. It has to run again
// whenever a toolbar is made or deleted.
void CMFCToolBarsListPropertyPage::FillToolbarList()
{
    m_arrListed.clear();
    SendDlgItemMessage(AFX_IDC_TOOLBAR_LIST, LB_RESETCONTENT);
    for (CMFCToolBar* pBar : CMFCToolBar::GetAllToolbars()) {
        // Bars without a window have no title to show, and those of other frames are not this
        // dialog's concern.
        if (!pBar->m_hWnd || (m_pParentFrame && pBar->GetDockSiteFrameWnd() != m_pParentFrame))
            continue;
        CString strName;
        pBar->GetWindowText(strName);
        SendDlgItemMessage(AFX_IDC_TOOLBAR_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(strName)));
        m_arrListed.push_back(pBar);
    }
}

// Null when no row is selected, or when the row has no counterpart in m_arrListed.
CMFCToolBar* CMFCToolBarsListPropertyPage::GetSelectedToolBar() const
{
    const int i = ListSelection(this, AFX_IDC_TOOLBAR_LIST);
    return i >= 0 && i < static_cast<int>(m_arrListed.size()) ? m_arrListed[static_cast<size_t>(i)] : nullptr;
}

// A null bar, or one not in the list, matches no row and leaves the selection as it is.
void CMFCToolBarsListPropertyPage::SelectToolBar(const CMFCToolBar* pBar)
{
    for (size_t i = 0; i < m_arrListed.size(); ++i)
        if (m_arrListed[i] == pBar)
            SendDlgItemMessage(AFX_IDC_TOOLBAR_LIST, LB_SETCURSEL, i);
}

BOOL CMFCToolBarsListPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != BN_CLICKED)
        return CPropertyPage::OnCommand(wParam, lParam);
    CMFCToolBar* pSelected = GetSelectedToolBar();
    switch (LOWORD(wParam)) {
    case AFX_IDC_TOOLBAR_RESET:
        if (pSelected)
            pSelected->RestoreOriginalState();
        return TRUE;
    case AFX_IDC_TOOLBAR_RESET_ALL:
        // Only the listed bars are reset, so other frames keep theirs.
        for (CMFCToolBar* pBar : m_arrListed)
            pBar->RestoreOriginalState();
        return TRUE;
    case AFX_IDC_TOOLBAR_NEW: {
        CString strName;
        // The proposed number is one more than the count of user toolbars listed: with two of them
        // the new one is called "自定义 3".
        int nUser = 1;
        for (CMFCToolBar* pBar : m_arrListed)
            nUser += pBar->IsUserDefined() ? 1 : 0;
        strName.Format(u"自定义 %d", nUser);
        CMFCToolBar* pNew = GetParentDialog() ? GetParentDialog()->CreateNewToolBar(strName) : nullptr;
        // The list is filled before selecting, since the new bar has no row until then. If no bar
        // was made, pNew is null and nothing is selected.
        FillToolbarList();
        SelectToolBar(pNew);
        return TRUE;
    }
    case AFX_IDC_TOOLBAR_DELETE:
        // Toolbars of the program itself cannot be deleted. The list is rebuilt at once so that
        // m_arrListed does not keep a pointer to the deleted bar.
        if (pSelected && pSelected->IsUserDefined()) {
            CMFCToolBar::DeleteUserToolBar(pSelected);
            FillToolbarList();
        }
        return TRUE;
    case AFX_IDC_TOOLBAR_TEXT_LABELS:
        if (pSelected) {
            // The box sets every button of the selected toolbar alike, replacing differences
            // between them. The layout follows because text changes the space a button needs.
            const BOOL bText = IsDlgButtonChecked(AFX_IDC_TOOLBAR_TEXT_LABELS) == BST_CHECKED;
            for (CMFCToolBarButton* p : pSelected->GetAllButtons())
                p->m_bText = bText;
            pSelected->AdjustLayout();
        }
        return TRUE;
    default:
        return CPropertyPage::OnCommand(wParam, lParam);
    }
}

// ---- Commands -----------------------------------------------------------------------------------

CMFCToolBarsCommandsPropertyPage::CMFCToolBarsCommandsPropertyPage(UINT nIDTemplate)
    : CMFCToolBarsPage(&CommandsTemplate(), nIDTemplate)
{
}

BOOL CMFCToolBarsCommandsPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (CMFCToolBarsCustomizeDialog* pDialog = GetParentDialog())
        for (const CString& str : pDialog->GetCategories())
            SendDlgItemMessage(AFX_IDC_COMMANDS_CATEGORIES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(str)));
    // Selecting a row by message does not send LBN_SELCHANGE, so the command list has to be filled
    // by the explicit call that follows.
    SendDlgItemMessage(AFX_IDC_COMMANDS_CATEGORIES, LB_SETCURSEL, 0);
    OnSelchangeCategory();
    return TRUE;
}

BOOL CMFCToolBarsCommandsPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == LBN_SELCHANGE && LOWORD(wParam) == AFX_IDC_COMMANDS_CATEGORIES) {
        OnSelchangeCategory();
        return TRUE;
    }
    if (HIWORD(wParam) == LBN_SELCHANGE && LOWORD(wParam) == AFX_IDC_COMMANDS_LIST) {
        OnSelchangeCommands();
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

// Refills the commands from the selected category. The row number is used as an index into a fresh
// GetCategories result, which fits only while the categories are the same as when OnInitDialog
// listed them.
void CMFCToolBarsCommandsPropertyPage::OnSelchangeCategory()
{
    SendDlgItemMessage(AFX_IDC_COMMANDS_LIST, LB_RESETCONTENT);
    CMFCToolBarsCustomizeDialog* pDialog = GetParentDialog();
    const int iCategory = ListSelection(this, AFX_IDC_COMMANDS_CATEGORIES);
    const std::vector<CString> arrCategories = pDialog ? pDialog->GetCategories() : std::vector<CString>();
    if (iCategory >= 0 && iCategory < static_cast<int>(arrCategories.size()))
        if (const auto* pButtons = pDialog->GetCategoryButtons(arrCategories[static_cast<size_t>(iCategory)]))
            for (const auto& pButton : *pButtons) {
                const CString strName = pDialog->GetCommandName(pButton->m_nID);
                const int i = static_cast<int>(SendDlgItemMessage(AFX_IDC_COMMANDS_LIST, LB_ADDSTRING, 0,
                                                                  reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(strName))));
                // The command ID is kept with its row, so GetSelectedCommand does not depend on
                // the row's position or on names being different.
                SendDlgItemMessage(AFX_IDC_COMMANDS_LIST, LB_SETITEMDATA, static_cast<WPARAM>(i), pButton->m_nID);
            }
    // In an empty list this selects nothing; the call below then finds command 0 and clears the
    // old description.
    SendDlgItemMessage(AFX_IDC_COMMANDS_LIST, LB_SETCURSEL, 0);
    OnSelchangeCommands();
}

// 0 is free to mean "none" because AddMenuCommands leaves out items with that ID.
UINT CMFCToolBarsCommandsPropertyPage::GetSelectedCommand() const
{
    const int i = ListSelection(this, AFX_IDC_COMMANDS_LIST);
    return i >= 0 ? static_cast<UINT>(SendDlgItemMessage(AFX_IDC_COMMANDS_LIST, LB_GETITEMDATA, static_cast<WPARAM>(i))) : 0;
}

void CMFCToolBarsCommandsPropertyPage::OnSelchangeCommands()
{
    // The description is the command's prompt: its string up to the line feed.
    CString str;
    // Without a selection or a string, str stays empty and wipes the previous description. "Opens
    // a file\nOpen" shows "Opens a file"; GetCommandName uses the other half.
    if (const UINT nID = GetSelectedCommand(); nID && str.LoadString(nID)) {
        const int nLineFeed = str.Find(u'\n');
        if (nLineFeed >= 0)
            str = str.Left(nLineFeed);
    }
    SetDlgItemText(AFX_IDC_COMMANDS_DESCRIPTION, str);
}

// ---- Keyboard, menu, options ---------------------------------------------------------------------

CMFCToolBarsKeyboardPropertyPage::CMFCToolBarsKeyboardPropertyPage(UINT nIDTemplate)
    : CMFCToolBarsPage(&KeyboardTemplate(), nIDTemplate)
{
}

BOOL CMFCToolBarsKeyboardPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (CMFCToolBarsCustomizeDialog* pDialog = GetParentDialog()) {
        // This text must equal the dialog's name for the category of all commands. With another
        // text, or before a command was added, the lookup gives null and the list stays empty.
        if (const auto* pButtons = pDialog->GetCategoryButtons(u"所有命令"))
            for (const auto& pButton : *pButtons) {
                const CString strName = pDialog->GetCommandName(pButton->m_nID);
                const int i = static_cast<int>(SendDlgItemMessage(AFX_IDC_KEYBOARD_COMMANDS, LB_ADDSTRING, 0,
                                                                  reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(strName))));
                SendDlgItemMessage(AFX_IDC_KEYBOARD_COMMANDS, LB_SETITEMDATA, static_cast<WPARAM>(i), pButton->m_nID);
            }
    }
    // The first command is selected by message, which sends no notification, so its keys are
    // listed by a direct call.
    SendDlgItemMessage(AFX_IDC_KEYBOARD_COMMANDS, LB_SETCURSEL, 0);
    ListCurrentKeys();
    // Without the keyboard manager the keys cannot change.
    for (UINT nID : {AFX_IDC_KEYBOARD_REMOVE, AFX_IDC_KEYBOARD_RESET_ALL})
        if (CWnd* p = GetDlgItem(static_cast<int>(nID)))
            p->EnableWindow(afxKeyboardManager != nullptr);
    return TRUE;
}

// Shows the keys of the selected command and records them in m_arrShownKeys, row for row. Both are
// emptied first, so an early return leaves neither with old entries.
void CMFCToolBarsKeyboardPropertyPage::ListCurrentKeys()
{
    SendDlgItemMessage(AFX_IDC_KEYBOARD_CURRENT_KEYS, LB_RESETCONTENT);
    m_arrShownKeys.clear();
    CMFCToolBarsCustomizeDialog* pDialog = GetParentDialog();
    const int iCommand = ListSelection(this, AFX_IDC_KEYBOARD_COMMANDS);
    if (!pDialog || !pDialog->GetParentFrame() || iCommand < 0)
        return;
    const UINT nID = static_cast<UINT>(SendDlgItemMessage(AFX_IDC_KEYBOARD_COMMANDS, LB_GETITEMDATA, static_cast<WPARAM>(iCommand)));
    // The frame's accelerator table is read anew each time, so a call after a change shows the new
    // state. A command with several keys gets several rows.
    for (const ACCEL& a : CKeyboardManager::GetEntries(pDialog->GetParentFrame()->m_hAccelTable)) {
        if (a.cmd != nID)
            continue;
        const CString strKey = CKeyboardManager::FormatAccelerator(a);
        SendDlgItemMessage(AFX_IDC_KEYBOARD_CURRENT_KEYS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(static_cast<LPCWSTR>(strKey)));
        m_arrShownKeys.push_back(a);
    }
}

BOOL CMFCToolBarsKeyboardPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CMFCToolBarsCustomizeDialog* pDialog = GetParentDialog();
    CFrameWnd* pFrame = pDialog ? pDialog->GetParentFrame() : nullptr;
    if (HIWORD(wParam) == LBN_SELCHANGE && LOWORD(wParam) == AFX_IDC_KEYBOARD_COMMANDS) {
        ListCurrentKeys();
        return TRUE;
    }
    // Without a frame there is no table to change, and without the manager nothing to change it
    // with, so such clicks go to the base class.
    if (HIWORD(wParam) != BN_CLICKED || !pFrame || !afxKeyboardManager)
        return CPropertyPage::OnCommand(wParam, lParam);
    if (LOWORD(wParam) == AFX_IDC_KEYBOARD_REMOVE) {
        const int iKey = ListSelection(this, AFX_IDC_KEYBOARD_CURRENT_KEYS);
        if (iKey < 0 || iKey >= static_cast<int>(m_arrShownKeys.size()))
            return TRUE;
        const ACCEL removed = m_arrShownKeys[static_cast<size_t>(iKey)];
        // The manager is given a complete table, so all entries are fetched, one is taken out and
        // the rest go back. Passing only this command's keys would drop those of the other
        // commands.
        std::vector<ACCEL> arr = CKeyboardManager::GetEntries(pFrame->m_hAccelTable);
        // Key, modifiers and command must all match: Ctrl+S and Ctrl+Shift+S have the same key and
        // differ only in fVirt.
        std::erase_if(arr, [&](const ACCEL& a) { return a.fVirt == removed.fVirt && a.key == removed.key && a.cmd == removed.cmd; });
        afxKeyboardManager->UpdateAccelTable(nullptr, arr.data(), static_cast<int>(arr.size()), pFrame);
        ListCurrentKeys();
        return TRUE;
    }
    if (LOWORD(wParam) == AFX_IDC_KEYBOARD_RESET_ALL) {
        CString strQuestion;
        strQuestion.LoadString(kResetKeyboardQuestion);
        // Closing the box or answering No leaves all keys unchanged.
        if (AfxMessageBox(strQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return TRUE;
        // The order matters: the manager resets its tables, the frame is told and may react before
        // SendMessage returns, and only then is the list read again, so that it shows the final
        // keys.
        afxKeyboardManager->ResetAll();
        pFrame->SendMessage(AfxGetResetKeyboardMessage());
        ListCurrentKeys();
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

CMFCToolBarsMenuPropertyPage::CMFCToolBarsMenuPropertyPage(UINT nIDTemplate) : CMFCToolBarsPage(&MenuTemplate(), nIDTemplate) {}

// Handles only a click on the reset button. Menu bars are kept in the same list as toolbars, so
// the cast picks them out, and only those docked to the dialog's frame are restored. Without a
// dialog nothing is reset, but the click still counts as handled.
BOOL CMFCToolBarsMenuPropertyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) != BN_CLICKED || LOWORD(wParam) != AFX_IDC_MENU_RESET)
        return CPropertyPage::OnCommand(wParam, lParam);
    CMFCToolBarsCustomizeDialog* pDialog = GetParentDialog();
    for (CMFCToolBar* pBar : CMFCToolBar::GetAllToolbars())
        if (auto* pMenuBar = dynamic_cast<CMFCMenuBar*>(pBar); pMenuBar && pDialog && pMenuBar->GetDockSiteFrameWnd() == pDialog->GetParentFrame())
            pMenuBar->RestoreOriginalState();
    return TRUE;
}

CMFCToolBarsOptionsPropertyPage::CMFCToolBarsOptionsPropertyPage(BOOL bIsMenuBarExist, UINT nIDTemplate)
    : CMFCToolBarsPage(&OptionsTemplate(), nIDTemplate), m_bIsMenuBarExist(bIsMenuBarExist)
{
}

// The boxes start from the settings now in force, so closing with OK without touching them writes
// the same values back.
BOOL CMFCToolBarsOptionsPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    CheckDlgButton(AFX_IDC_OPTIONS_TOOLTIPS, CTooltipManager::IsShowTooltips() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(AFX_IDC_OPTIONS_SHORTCUTS, CTooltipManager::IsShowShortcutKeys() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(AFX_IDC_OPTIONS_LARGE_ICONS, CMFCToolBar::IsLargeIcons() ? BST_CHECKED : BST_UNCHECKED);
    const CMFCToolBarsCustomizeDialog* pDialog = GetParentDialog();
    // The box is disabled, not hidden, and still shows the present icon size; OnOK therefore reads
    // that size back and changes nothing.
    if (pDialog != nullptr && (pDialog->GetFlags() & AFX_CUSTOMIZE_NO_LARGE_ICONS) != 0)
        if (CWnd* p = GetDlgItem(AFX_IDC_OPTIONS_LARGE_ICONS))
            p->EnableWindow(FALSE);
    // The menu options need a menu bar.
    for (UINT nID : {AFX_IDC_OPTIONS_RECENT_FIRST, AFX_IDC_OPTIONS_FULL_MENUS, AFX_IDC_OPTIONS_RESET_USAGE})
        if (CWnd* p = GetDlgItem(static_cast<int>(nID)))
            p->EnableWindow(m_bIsMenuBarExist);
    return TRUE;
}

// Applies the three display options for the whole program, not just for this frame, since they are
// set through static methods.
void CMFCToolBarsOptionsPropertyPage::OnOK()
{
    CTooltipManager::SetShowTooltips(IsDlgButtonChecked(AFX_IDC_OPTIONS_TOOLTIPS) == BST_CHECKED);
    CTooltipManager::SetShowShortcutKeys(IsDlgButtonChecked(AFX_IDC_OPTIONS_SHORTCUTS) == BST_CHECKED);
    const BOOL bLarge = IsDlgButtonChecked(AFX_IDC_OPTIONS_LARGE_ICONS) == BST_CHECKED;
    // The icon size is set only when it differs, which spares the toolbars a needless change.
    if (bLarge != CMFCToolBar::IsLargeIcons())
        CMFCToolBar::SetLargeIcons(bLarge);
}
