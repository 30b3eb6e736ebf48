/*
 * Drives the toolbar customize dialog on a headless frame that holds a menu bar and one docked
 * toolbar. Every test calls Build first, then makes a dialog on that frame, because the
 * categories, toolbar list and reset results it checks come from those bars. Pages are worked
 * through synchronous button messages, and the outcome is read back from list boxes, from the bars
 * and from what the frame recorded. The tests end by destroying the dialog window before the frame
 * window.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/base/Resource.h"
#include "platform/ui/Accelerator.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MFCMenuBar.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/MFCToolBarComboBoxButton.h"
#include "platform/ui/MFCToolBarsCustomizeDialog.h"
#include "platform/ui/TooltipManager.h"
#include "platform/ui/tests/BarsTestFrame.h"

namespace barstest {
namespace {

// The part before the line break is what the first test expects as the description of command 705;
// the part after it equals the menu text of 705 without its mnemonic.
const StringTableEntry kCustomizeTestStrings[] = {{705, u"插入表格\n表格"}};
LUMORA_REGISTER_STRINGS(kCustomizeTestStrings);

// The program's own page.
class CShowPage : public CPropertyPage {
    // The dialog receives such pages as CRuntimeClass pointers, so the class must be creatable
    // from its runtime class.
    DECLARE_DYNCREATE(CShowPage)
public:
    CShowPage() : CPropertyPage(&Template()) {}
    // The base constructor takes the address of the template, so a function-local static is used:
    // it is built on first use and outlives the pages.
    static const CDialogTemplate& Template()
    {
        static const CDialogTemplate t(u"放映", 230, 150, WS_CHILD | DS_SETFONT);
        return t;
    }
};
IMPLEMENT_DYNCREATE(CShowPage, CPropertyPage)

// The program's form of the dialog: its own commands page, no keyboard and menu pages.
class CCustomizeDialogExt : public CMFCToolBarsCustomizeDialog {
public:
    class CCommandsPageExt : public CMFCToolBarsCommandsPropertyPage {};
    // pPages adds the program's pages to the standard ones. Five standard pages, less the two
    // removed in the body, plus one from the list gives the 4 pages the last test counts.
    explicit CCustomizeDialogExt(CFrameWnd* pFrame, const std::vector<CRuntimeClass*>* pPages)
        : CMFCToolBarsCustomizeDialog(pFrame, TRUE, AFX_CUSTOMIZE_MENU_SHADOWS | AFX_CUSTOMIZE_NOHELP, pPages)
    {
        // The pointer is kept with its own type, so that a test can compare it with what
        // GetPage(1) and GetCommandsPage() return.
        m_pOwnCommands = new CCommandsPageExt;
        SetCommandsPage(m_pOwnCommands);
        RemoveKeyboardPage();
        RemoveMenuPage();
    }
    CCommandsPageExt* m_pOwnCommands = nullptr;
};

class CustomizeDialogTest : public BarsTest {
protected:
    // Returns void because ASSERT_TRUE leaves a function with a bare return. A failure here ends
    // Build only; the test that called it goes on.
    void Build(CBarsTestFrame* pFrame)
    {
        HMENU hMenu = ::CreateMenu();
        HMENU hInsert = ::CreatePopupMenu();
        ::AppendMenuW(hInsert, MF_STRING, 705, u"表格(&T)");
        ::AppendMenuW(hInsert, MF_STRING, 706, u"图片(&P)");
        ::AppendMenuW(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hInsert), u"插入(&I)");
        ::SetMenu(pFrame->m_hWnd, hMenu);
        // CreateEx is given the frame and no menu, so the frame's menu is set before this point.
        // Its single top-level pop-up is the one button counted after the menu reset.
        m_pMenuBar = std::make_unique<CMFCMenuBar>();
        ASSERT_TRUE(m_pMenuBar->CreateEx(pFrame));
        m_pMenuBar->SetWindowText(u"菜单栏");
        m_pBar = std::make_unique<CMFCToolBar>();
        ASSERT_TRUE(m_pBar->Create(pFrame, AFX_DEFAULT_TOOLBAR_STYLE, 59392));
        ASSERT_TRUE(m_pBar->LoadToolBar(kBarA));
        m_pBar->SetWindowText(u"标准工具栏");
        // The list type is spelled out because the two pointers have different classes and no
        // common type would be deduced.
        for (CBasePane* p : std::initializer_list<CBasePane*>{m_pMenuBar.get(), m_pBar.get()}) {
            p->EnableDocking(CBRS_ALIGN_ANY);
            pFrame->m_dockManager.DockPane(p);
        }
        // New user toolbars take their control ids from this range: the first one made gets 59456.
        CMFCToolBar::SetUserToolbarRange(59456, 59471);
    }
    // Does what a click on the button would do. SendMessage returns after the page has handled the
    // command, so the result can be checked on the next line without pumping messages.
    void Press(CWnd* pPage, UINT nID) { pPage->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0); }
    // The fixture owns the bars, so these objects outlive the frame window that each test destroys
    // at its end.
    std::unique_ptr<CMFCMenuBar> m_pMenuBar;
    std::unique_ptr<CMFCToolBar> m_pBar;
};

TEST_F(CustomizeDialogTest, TheToolbarsPageResetsAndMakesToolbarsAndTheCommandsPageListsTheMenus)
{
    CBarsTestFrame* pFrame = MakeFrame();
    Build(pFrame);
    auto* pDialog = new CMFCToolBarsCustomizeDialog(pFrame, TRUE);
    // Needed for the New button further down; without this call CreateNewToolBar returns null, as
    // the last test shows.
    pDialog->EnableUserDefinedToolbars();
    EXPECT_EQ(pDialog->ReplaceButton(705, CMFCToolBarComboBoxButton(705, -1)), 2);  // its category and all commands
    ASSERT_TRUE(pDialog->Create());
    EXPECT_TRUE(CMFCToolBarsCustomizeDialog::IsCustomizing());
    ASSERT_EQ(pDialog->GetPageCount(), 5);
    // The pop-up's text is 插入(&I); the category is listed without the mnemonic part, and the
    // category of all commands comes after it.
    EXPECT_EQ(pDialog->GetCategories(), std::vector<CString>({u"插入", u"所有命令"}));
    EXPECT_EQ(pDialog->GetCommandName(705), CString(u"表格"));
    EXPECT_EQ(pDialog->GetCommandName(9999), CString());

    // The commands page: the first category, its first command and that command's prompt.
    pDialog->SetActivePage(pDialog->GetCommandsPage());
    CMFCToolBarsCommandsPropertyPage* pCommands = pDialog->GetCommandsPage();
    EXPECT_EQ(pCommands->SendDlgItemMessage(AFX_IDC_COMMANDS_LIST, LB_GETCOUNT), 2);
    EXPECT_EQ(pCommands->GetSelectedCommand(), 705u);
    CString strDescription;
    pCommands->GetDlgItemText(AFX_IDC_COMMANDS_DESCRIPTION, strDescription);
    EXPECT_EQ(strDescription, CString(u"插入表格"));

    // The toolbars page: reset brings a customised toolbar back; new makes a user toolbar.
    pDialog->SetActivePage(0);
    CMFCToolBarsListPropertyPage* pToolbars = pDialog->GetToolbarsPage();
    pToolbars->SelectToolBar(m_pBar.get());
    ASSERT_EQ(pToolbars->GetSelectedToolBar(), m_pBar.get());
    // Makes the toolbar differ from its resource first, so that the count of 5 below can only come
    // from the reset.
    m_pBar->RemoveButton(0);
    Press(pToolbars, AFX_IDC_TOOLBAR_RESET);
    EXPECT_EQ(m_pBar->GetCount(), 5);
    // The frame is told of the reset as well, with the resource id and not the control id 59392.
    EXPECT_EQ(pFrame->m_arrResets.back(), kBarA);
    Press(pToolbars, AFX_IDC_TOOLBAR_NEW);
    // New also selects the toolbar it makes, which is how the test gets hold of it.
    CMFCToolBar* pUser = pToolbars->GetSelectedToolBar();
    ASSERT_NE(pUser, nullptr);
    EXPECT_TRUE(pUser->IsUserDefined());
    EXPECT_EQ(pUser->GetDlgCtrlID(), 59456);
    CString strName;
    pUser->GetWindowText(strName);
    EXPECT_EQ(strName, CString(u"自定义 1"));
    // Delete acts on the selected toolbar, still the user one, so the menu bar and the standard
    // toolbar remain in the list.
    Press(pToolbars, AFX_IDC_TOOLBAR_DELETE);
    EXPECT_EQ(pToolbars->SendDlgItemMessage(AFX_IDC_TOOLBAR_LIST, LB_GETCOUNT), 2);

    // Options are stored when the dialog closes with OK.
    pDialog->SetActivePage(pDialog->GetOptionsPage());
    pDialog->GetOptionsPage()->CheckDlgButton(AFX_IDC_OPTIONS_TOOLTIPS, BST_UNCHECKED);
    pDialog->PressButton(PSBTN_OK);
    EXPECT_FALSE(CTooltipManager::IsShowTooltips());
    // The setting is static and would stay off for later tests, so it is switched on again.
    CTooltipManager::SetShowTooltips(TRUE);
    pDialog->DestroyWindow();
    EXPECT_FALSE(CMFCToolBarsCustomizeDialog::IsCustomizing());
    pFrame->DestroyWindow();
}

TEST_F(CustomizeDialogTest, TheKeyboardPageRemovesKeysAndResetsAllAfterAskingAndTheMenuPageResetsTheMenu)
{
    CBarsTestFrame* pFrame = MakeFrame();
    Build(pFrame);
    // Command 705 has two keys and 706 has one. Removing one key of 705 therefore leaves 2 entries
    // in the table and 1 in the page's list.
    const ACCEL kKeys[] = {{FVIRTKEY | FCONTROL, 'T', 705}, {FVIRTKEY, VK_F7, 705}, {FVIRTKEY | FCONTROL, 'P', 706}};
    pFrame->SetAccelTable(::CreateAcceleratorTableW(kKeys, 3));
    CKeyboardManager keyboard;
    // The global points to a local object, so it is set back to null before this test returns.
    afxKeyboardManager = &keyboard;
    auto* pDialog = new CMFCToolBarsCustomizeDialog(pFrame, TRUE);
    ASSERT_TRUE(pDialog->Create());
    CPropertyPage* pKeyboard = pDialog->GetPage(2);
    pDialog->SetActivePage(pKeyboard);
    auto* pPage = dynamic_cast<CMFCToolBarsKeyboardPropertyPage*>(pKeyboard);
    ASSERT_NE(pPage, nullptr);
    ASSERT_EQ(pPage->SendDlgItemMessage(AFX_IDC_KEYBOARD_CURRENT_KEYS, LB_GETCOUNT), 2);
    pPage->SendDlgItemMessage(AFX_IDC_KEYBOARD_CURRENT_KEYS, LB_SETCURSEL, 1);
    Press(pPage, AFX_IDC_KEYBOARD_REMOVE);
    EXPECT_EQ(CKeyboardManager::GetEntries(pFrame->m_hAccelTable).size(), 2u);
    EXPECT_EQ(pPage->SendDlgItemMessage(AFX_IDC_KEYBOARD_CURRENT_KEYS, LB_GETCOUNT), 1);
    // Reset all asks first; No changes nothing.
    CHeadlessHost::Get().QueueMessageBoxAnswer(IDNO);
    Press(pPage, AFX_IDC_KEYBOARD_RESET_ALL);
    EXPECT_EQ(CKeyboardManager::GetEntries(pFrame->m_hAccelTable).size(), 2u);
    EXPECT_EQ(pFrame->m_nKeyboardResets, 0);
    CHeadlessHost::Get().QueueMessageBoxAnswer(IDYES);
    Press(pPage, AFX_IDC_KEYBOARD_RESET_ALL);
    // The key removed above is back: the reset restores the table the frame was given, with all
    // three entries.
    EXPECT_EQ(CKeyboardManager::GetEntries(pFrame->m_hAccelTable).size(), 3u);
    EXPECT_EQ(pFrame->m_nKeyboardResets, 1);
    const auto arrBoxes = CHeadlessHost::Get().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 2u);
    EXPECT_EQ(arrBoxes[0].strText, CString(u"所有更改都将丢失! 是否确实要重置键盘分配?"));

    // The menu page gives the menu bar its default menu back.
    m_pMenuBar->RemoveButton(0);
    CPropertyPage* pMenu = pDialog->GetPage(3);
    pDialog->SetActivePage(pMenu);
    Press(pMenu, AFX_IDC_MENU_RESET);
    EXPECT_EQ(m_pMenuBar->GetCount(), 1);
    afxKeyboardManager = nullptr;
    pDialog->DestroyWindow();
    pFrame->DestroyWindow();
}

TEST_F(CustomizeDialogTest, TheProgramReplacesAndRemovesPagesAndAddsItsOwn)
{
    CBarsTestFrame* pFrame = MakeFrame();
    Build(pFrame);
    const std::vector<CRuntimeClass*> arrPages = {RUNTIME_CLASS(CShowPage)};
    auto* pDialog = new CCustomizeDialogExt(pFrame, &arrPages);
    // Counted before Create: the page list is already complete when the constructor returns.
    ASSERT_EQ(pDialog->GetPageCount(), 4);
    EXPECT_EQ(pDialog->GetPage(0), pDialog->GetToolbarsPage());
    EXPECT_EQ(pDialog->GetPage(1), pDialog->m_pOwnCommands);
    EXPECT_EQ(pDialog->GetCommandsPage(), pDialog->m_pOwnCommands);
    EXPECT_NE(dynamic_cast<CShowPage*>(pDialog->GetPage(3)), nullptr);
    ASSERT_TRUE(pDialog->Create());
    // Without user toolbars enabled, new makes nothing.
    EXPECT_EQ(pDialog->CreateNewToolBar(u"自定义 1"), nullptr);
    pDialog->DestroyWindow();
    pFrame->DestroyWindow();
}

} // namespace
} // namespace barstest
