// The program's customisation dialog: its pages and their order, and the shortcut assignment
// on the commands page that the keyboard manager then uses.
#include "app/MFCToolBarsCustomizeDialogExt.h"

#include <cstdlib>

#include "app/MainFrame.h"
#include "app/tests/QLAppFixture.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/MFCPopupMenu.h"
#include "platform/ui/WindowRender.h"

namespace customize_dialog_ext_test {

// Opens the dialog over a running frame with the commands page already active, because most tests
// work on that page's controls. The dialog needs the frame as its parent, so the app is started
// first.
class CustomizeDialogExtTest : public qlapp_start_test::QLAppStart {
protected:
    void SetUp() override
    {
        QLAppStart::SetUp();
        CQLApp& app = StartApp();
        m_pFrame = dynamic_cast<CMainFrame*>(app.GetMainFrame());
        ASSERT_NE(m_pFrame, nullptr);
        m_pDialog = new CMFCToolBarsCustomizeDialogExt(m_pFrame, TRUE,
                                                       AFX_CUSTOMIZE_MENU_SHADOWS | AFX_CUSTOMIZE_TEXT_LABELS |
                                                           AFX_CUSTOMIZE_MENU_ANIMATIONS | AFX_CUSTOMIZE_NOHELP);
        ASSERT_TRUE(m_pDialog->Create());
        // Page 1 must be active before its controls are used: the checks below require its window,
        // and GetDlgItem and SendDlgItemMessage work through that window.
        m_pDialog->SetActivePage(1);
        m_pPage = m_pDialog->GetCommandsPageExt();
        ASSERT_NE(m_pPage, nullptr);
        ASSERT_NE(m_pPage->GetSafeHwnd(), nullptr);
        ASSERT_NE(afxKeyboardManager, nullptr);
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, so the dialog may be null or have
        // no window here. It goes before the base fixture ends the app that owns its parent frame.
        if (m_pDialog != nullptr && m_pDialog->GetSafeHwnd() != nullptr)
            m_pDialog->DestroyWindow();
        QLAppStart::TearDown();
    }
    // Selects the first command of the first category; its id.
    UINT SelectFirstCommand()
    {
        m_pPage->SendDlgItemMessage(AFX_IDC_COMMANDS_CATEGORIES, LB_SETCURSEL, 0);
        // LB_SETCURSEL sent by a program raises no selection notification, so the handler is
        // called by hand; it has to follow the new selection.
        m_pPage->OnSelchangeCategory();
        return m_pPage->GetSelectedCommand();
    }
    BOOL IsAssignEnabled() { return m_pPage->GetDlgItem(kIdcAssignKey)->IsWindowEnabled(); }
    // The command field stays 0, as comparisons with this key look only at the key and its flags.
    static ACCEL CtrlKey(WORD wKey) { return ACCEL{static_cast<BYTE>(FVIRTKEY | FCONTROL), wKey, 0}; }
    size_t FrameKeyCount(UINT nCommand, const ACCEL& key)
    {
        // Reads the accelerator table through the frame's current handle on each call, so a table
        // replaced by an assignment is the one counted. Flags must match exactly: Ctrl+Shift+N
        // does not count as Ctrl+N.
        size_t n = 0;
        for (const ACCEL& a : CKeyboardManager::GetEntries(m_pFrame->m_hAccelTable))
            n += a.cmd == nCommand && a.key == key.key && a.fVirt == key.fVirt;
        return n;
    }

    CMainFrame* m_pFrame = nullptr;
    CMFCToolBarsCustomizeDialogExt* m_pDialog = nullptr;
    CMFCToolBarsCommandsPropertyPageExt* m_pPage = nullptr;
};

TEST_F(CustomizeDialogExtTest, TheToolbarListComesFirstAndOnlyThreePagesAreShown)
{
    ASSERT_EQ(m_pDialog->GetPageCount(), 3);
    EXPECT_EQ(m_pDialog->GetPage(0), m_pDialog->GetToolbarsPage());
    EXPECT_EQ(m_pDialog->GetPage(1), m_pDialog->GetCommandsPage());
    EXPECT_EQ(m_pDialog->GetPage(2), m_pDialog->GetOptionsPage());
    EXPECT_NE(m_pPage->GetDlgItem(kIdcNewKey), nullptr);
    // A picture of the dialog is written only when the variable holds a non-empty path; its
    // outcome does not affect the test.
    if (const char* pszKeep = std::getenv("LUMORA_KEEP_PNG"); pszKeep != nullptr && *pszKeep != 0)
        (void)LumoraSaveWindowPng(m_pDialog->GetSafeHwnd(), pszKeep);
}

TEST_F(CustomizeDialogExtTest, AFreeKeyIsAssignedOnceAndThenShowsItsOwner)
{
    const UINT nCommand = SelectFirstCommand();
    ASSERT_NE(nCommand, 0u);
    // Kept as a separate copy, since the assignment below adds an entry to the page's table.
    const std::vector<ACCEL> arrBefore = m_pPage->GetTableCopy();
    const LRESULT nKeysBefore = m_pPage->SendDlgItemMessage(kIdcCurrentKeys, LB_GETCOUNT);
    // The first command of the first category is 新建, with the main frame's Ctrl+N.
    EXPECT_EQ(nCommand, static_cast<UINT>(ID_FILE_NEW));
    EXPECT_EQ(FrameKeyCount(nCommand, CtrlKey('N')), 1u);
    EXPECT_EQ(nKeysBefore, 1);
    const ACCEL key = CtrlKey('Q');
    m_pPage->GetNewKeyEdit().SetAccel(key);
    EXPECT_EQ(m_pPage->GetAssignedTo(), CString(u"[未分配]"));
    EXPECT_TRUE(IsAssignEnabled());

    // Sent as the button's click, so the page's message routing is covered as well as the
    // assignment. Table, frame and key list must then agree: the list of current keys goes from 1
    // to 2, as Ctrl+Q joins Ctrl+N.
    m_pPage->SendMessage(WM_COMMAND, MAKEWPARAM(kIdcAssignKey, BN_CLICKED), 0);
    ASSERT_EQ(m_pPage->GetTableCopy().size(), arrBefore.size() + 1);
    const ACCEL& added = m_pPage->GetTableCopy().back();
    EXPECT_EQ(added.cmd, nCommand);
    EXPECT_EQ(added.key, key.key);
    EXPECT_EQ(FrameKeyCount(nCommand, key), 1u);
    EXPECT_EQ(m_pPage->SendDlgItemMessage(kIdcCurrentKeys, LB_GETCOUNT), nKeysBefore + 1);

    // The same key typed again belongs to the command now: shown by name, not assignable.
    m_pPage->GetNewKeyEdit().SetAccel(key);
    EXPECT_EQ(m_pPage->GetAssignedTo(), m_pDialog->GetCommandName(nCommand));
    EXPECT_FALSE(m_pPage->GetAssignedTo().IsEmpty());
    EXPECT_FALSE(IsAssignEnabled());
}

// With n keys at the start, the assignment makes n + 1; No leaves n + 1 and Yes returns to n. Each
// answer is queued before OnResetAll, which asks its question during the call.
TEST_F(CustomizeDialogExtTest, ResetAllAnsweredNoChangesNothingAndYesBringsTheOriginalKeysBack)
{
    SelectFirstCommand();
    m_pPage->GetNewKeyEdit().SetAccel(CtrlKey('J'));
    m_pPage->OnAssign();
    const size_t nAfterAssign = m_pPage->GetTableCopy().size();
    apptest::Host().QueueMessageBoxAnswer(IDNO);
    m_pPage->OnResetAll();
    ASSERT_EQ(apptest::Host().GetMessageBoxes().size(), 1u);
    EXPECT_EQ(apptest::Host().GetMessageBoxes().back().strText,
              CString(u"所有更改都将丢失! 是否确实要重置键盘分配?"));
    EXPECT_EQ(m_pPage->GetTableCopy().size(), nAfterAssign);

    apptest::Host().QueueMessageBoxAnswer(IDYES);
    m_pPage->OnResetAll();
    EXPECT_EQ(m_pPage->GetTableCopy().size(), nAfterAssign - 1);
}

TEST_F(CustomizeDialogExtTest, TheOptionsPageShowsTheSystemDefaultAnimationLastAndStoresTheChoice)
{
    // Set before the options page is activated, so that the page opens on this value. The system
    // default is expected at index 4 of the combo box, while index 2 is stored as animation type
    // 2.
    CMFCPopupMenu::SetAnimationType(CMFCPopupMenu::SYSTEM_DEFAULT_ANIMATION);
    m_pDialog->SetActivePage(2);
    CMFCToolBarsOptionsPropertyPageExt* pOptions = m_pDialog->GetOptionsPageExt();
    ASSERT_NE(pOptions->GetSafeHwnd(), nullptr);
    EXPECT_EQ(pOptions->SendDlgItemMessage(kIdcMenuAnimation, CB_GETCURSEL), 4);
    pOptions->SendDlgItemMessage(kIdcMenuAnimation, CB_SETCURSEL, 2);
    pOptions->CheckDlgButton(kIdcMenuShadows, BST_UNCHECKED);
    pOptions->OnOK();
    EXPECT_EQ(CMFCPopupMenu::GetAnimationType(), 2);
    EXPECT_FALSE(CMFCPopupMenu::IsMenuShadows());
    // Animation type and menu shadows are static and outlive the dialog, so both are put back for
    // the tests that follow.
    CMFCPopupMenu::SetAnimationType(CMFCPopupMenu::SYSTEM_DEFAULT_ANIMATION);
    CMFCPopupMenu::SetMenuShadows(TRUE);
}

} // namespace customize_dialog_ext_test
