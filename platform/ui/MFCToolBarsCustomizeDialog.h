#pragma once
// CMFCToolBarsCustomizeDialog: the modeless dialog that customises the bars of a frame. Its
// pages: the toolbars (show, reset, reset all, new, rename, delete, text labels), the commands
// by category (the frame's menus and the menus added), the keyboard, the menus, and the
// options (tooltips, shortcut keys in tooltips, large icons, menu animation and shadows). A
// program replaces pages by its own subclasses (SetPage...) and adds pages of its own.

#include <map>
#include <memory>
#include <vector>

#include "platform/ui/MFCToolBarButton.h"
#include "platform/ui/PropertySheet.h"

class CFrameWnd;
class CMFCToolBar;
class CMFCToolBarsCustomizeDialog;

constexpr UINT AFX_CUSTOMIZE_MENU_SHADOWS = 0x0001;
constexpr UINT AFX_CUSTOMIZE_TEXT_LABELS = 0x0002;
constexpr UINT AFX_CUSTOMIZE_MENU_ANIMATIONS = 0x0004;
constexpr UINT AFX_CUSTOMIZE_NOHELP = 0x0008;
constexpr UINT AFX_CUSTOMIZE_CONTEXT_HELP = 0x0010;
constexpr UINT AFX_CUSTOMIZE_NOTOOLS = 0x0020;
constexpr UINT AFX_CUSTOMIZE_MENUAMPERS = 0x0040;
constexpr UINT AFX_CUSTOMIZE_NO_LARGE_ICONS = 0x0080;

// Control ids of the pages.
constexpr UINT AFX_IDC_TOOLBAR_LIST = 16611;
constexpr UINT AFX_IDC_TOOLBAR_TEXT_LABELS = 16612;
constexpr UINT AFX_IDC_TOOLBAR_RESET = 16613;
constexpr UINT AFX_IDC_TOOLBAR_RESET_ALL = 16614;
constexpr UINT AFX_IDC_TOOLBAR_NEW = 16615;
constexpr UINT AFX_IDC_TOOLBAR_RENAME = 16616;
constexpr UINT AFX_IDC_TOOLBAR_DELETE = 16617;
constexpr UINT AFX_IDC_COMMANDS_CATEGORIES = 16601;
constexpr UINT AFX_IDC_COMMANDS_LIST = 16602;
constexpr UINT AFX_IDC_COMMANDS_DESCRIPTION = 16603;
constexpr UINT AFX_IDC_KEYBOARD_COMMANDS = 16641;
constexpr UINT AFX_IDC_KEYBOARD_CURRENT_KEYS = 16643;
constexpr UINT AFX_IDC_KEYBOARD_REMOVE = 16646;
constexpr UINT AFX_IDC_KEYBOARD_RESET_ALL = 16647;
constexpr UINT AFX_IDC_MENU_RESET = 16631;
constexpr UINT AFX_IDC_OPTIONS_TOOLTIPS = 16651;
constexpr UINT AFX_IDC_OPTIONS_SHORTCUTS = 16652;
constexpr UINT AFX_IDC_OPTIONS_LARGE_ICONS = 16653;
constexpr UINT AFX_IDC_OPTIONS_RECENT_FIRST = 16655;
constexpr UINT AFX_IDC_OPTIONS_FULL_MENUS = 16656;
constexpr UINT AFX_IDC_OPTIONS_RESET_USAGE = 16657;

class CMFCToolBarsPage : public CPropertyPage {
public:
    CMFCToolBarsPage(const CDialogTemplate* pTemplate, UINT nIDTemplate);
    CMFCToolBarsCustomizeDialog* GetParentDialog() const;

protected:
    static const CDialogTemplate* TemplateOrDefault(UINT nIDTemplate, const CDialogTemplate* pDefault);
};

class CMFCToolBarsListPropertyPage : public CMFCToolBarsPage {
public:
    explicit CMFCToolBarsListPropertyPage(CFrameWnd* pParentFrame = nullptr, UINT nIDTemplate = 0);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The toolbar selected in the list, or null.
    CMFCToolBar* GetSelectedToolBar() const;
    void SelectToolBar(const CMFCToolBar* pBar);
    void FillToolbarList();

protected:
    CFrameWnd* m_pParentFrame;
    std::vector<CMFCToolBar*> m_arrListed;
};

class CMFCToolBarsCommandsPropertyPage : public CMFCToolBarsPage {
public:
    explicit CMFCToolBarsCommandsPropertyPage(UINT nIDTemplate = 0);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    virtual void OnSelchangeCategory();
    virtual void OnSelchangeCommands();
    // The command selected in the list (0: none).
    UINT GetSelectedCommand() const;
};

// The keys of the frame's commands: listed per command, removed one by one, or all reset to
// the program's own (then "TOOLBAR_RESETKEYBAORD" goes to the frame). Needs the keyboard manager.
class CMFCToolBarsKeyboardPropertyPage : public CMFCToolBarsPage {
public:
    explicit CMFCToolBarsKeyboardPropertyPage(UINT nIDTemplate = 0);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void ListCurrentKeys();

protected:
    std::vector<ACCEL> m_arrShownKeys;
};

// The menus: the frame's menu bar goes back to its default menu.
class CMFCToolBarsMenuPropertyPage : public CMFCToolBarsPage {
public:
    explicit CMFCToolBarsMenuPropertyPage(UINT nIDTemplate = 0);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CMFCToolBarsOptionsPropertyPage : public CMFCToolBarsPage {
public:
    explicit CMFCToolBarsOptionsPropertyPage(BOOL bIsMenuBarExist = TRUE, UINT nIDTemplate = 0);
    BOOL OnInitDialog() override;
    // The options are stored when the dialog closes with OK.
    void OnOK() override;

protected:
    BOOL m_bIsMenuBarExist;
};

class CMFCToolBarsCustomizeDialog : public CPropertySheet {
public:
    CMFCToolBarsCustomizeDialog(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus = FALSE,
                                UINT uiFlags = AFX_CUSTOMIZE_MENU_SHADOWS | AFX_CUSTOMIZE_TEXT_LABELS |
                                               AFX_CUSTOMIZE_MENU_ANIMATIONS | AFX_CUSTOMIZE_NOHELP,
                                const std::vector<CRuntimeClass*>* plistCustomPages = nullptr);
    ~CMFCToolBarsCustomizeDialog() override;

    // The dialog runs modeless; TRUE while a customisation dialog is open.
    BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1), DWORD dwExStyle = 0) override;
    static BOOL IsCustomizing() { return m_nOpen > 0; }

    // Categories and their command buttons.
    BOOL AddMenu(UINT uiMenuResId);
    void AddMenuCommands(HMENU hMenu, LPCWSTR lpszCategory);
    void AddButton(LPCWSTR lpszCategory, const CMFCToolBarButton& button, int iInsertAfter = -1);
    int ReplaceButton(UINT uiCmd, const CMFCToolBarButton& button);
    std::vector<CString> GetCategories() const;
    const std::vector<std::unique_ptr<CMFCToolBarButton>>* GetCategoryButtons(LPCWSTR lpszCategory) const;
    // The name of a command as the dialog lists it; empty when unknown.
    CString GetCommandName(UINT uiCmd) const;
    void EnableUserDefinedToolbars(BOOL bEnable = TRUE) { m_bUserToolbars = bEnable; }
    BOOL IsUserDefinedToolbars() const { return m_bUserToolbars; }
    UINT GetFlags() const { return m_uiFlags; }
    CFrameWnd* GetParentFrame() const { return m_pParentFrame; }
    // Whether a key may be given to a command; a program may refuse some.
    virtual BOOL CheckKeyAssignment(const ACCEL& accel) { (void)accel; return TRUE; }
    // Makes a user toolbar: the frame's "TOOLBAR_CREATE" first, else the platform's own.
    CMFCToolBar* CreateNewToolBar(LPCWSTR lpszName);

    CMFCToolBarsListPropertyPage* GetToolbarsPage() const { return m_pToolbarsPage; }
    CMFCToolBarsCommandsPropertyPage* GetCommandsPage() const { return m_pCommandsPage; }
    CMFCToolBarsOptionsPropertyPage* GetOptionsPage() const { return m_pOptionsPage; }

protected:
    // A program's subclass puts its own page in place of one of the platform's (the dialog owns it).
    void SetToolbarsPage(CMFCToolBarsListPropertyPage* pPage);
    void SetCommandsPage(CMFCToolBarsCommandsPropertyPage* pPage);
    void SetOptionsPage(CMFCToolBarsOptionsPropertyPage* pPage);
    void RemoveKeyboardPage();
    void RemoveMenuPage();
    void ReplacePage(CPropertyPage* pOld, CPropertyPage* pNew);
    void PostNcDestroy() override;

    CFrameWnd* m_pParentFrame;
    UINT m_uiFlags;
    BOOL m_bUserToolbars = FALSE;
    std::vector<std::pair<CString, std::vector<std::unique_ptr<CMFCToolBarButton>>>> m_arrCategories;
    std::vector<std::unique_ptr<CPropertyPage>> m_arrOwnedPages;
    CMFCToolBarsListPropertyPage* m_pToolbarsPage = nullptr;
    CMFCToolBarsCommandsPropertyPage* m_pCommandsPage = nullptr;
    CMFCToolBarsKeyboardPropertyPage* m_pKeyboardPage = nullptr;
    CMFCToolBarsMenuPropertyPage* m_pMenuPage = nullptr;
    CMFCToolBarsOptionsPropertyPage* m_pOptionsPage = nullptr;
    BOOL m_bCounted = FALSE;
    BOOL m_bDeleting = FALSE;
    static int m_nOpen;
};
