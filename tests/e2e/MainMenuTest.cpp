// Every item of the main frame's menu, with the sample deck open in the editing view: each
// command reaches a handler on its route, or its update handler disables it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/ShellWindows.h"
#include "platform/base/String.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinMessages.h"
#include "program/HeadlessRender.h"
#include "samples/SampleDeck.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"

namespace main_menu_test {

// A menu entry that carries a command. The path of captions names it in failure messages and lets
// a test look a command up by its place in the menu.
struct MenuCommand {
    UINT nID;
    std::string strPath;
};

// Walks the menu depth first and appends the commands in menu order. The caller still owns the
// menu. Each level puts " > " before its caption, so with an empty starting path even a top-level
// caption begins with it.
void CollectCommands(HMENU hMenu, const std::string& strPath, std::vector<MenuCommand>& arr)
{
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
        WCHAR szText[128] = {};
        ::GetMenuStringW(hMenu, static_cast<UINT>(i), szText, 128, MF_BYPOSITION);
        const std::string strItem = strPath + " > " + Utf16ToUtf8(szText);
        if (HMENU hSub = ::GetSubMenu(hMenu, i)) {
            CollectCommands(hSub, strItem, arr);
            continue;
        }
        const UINT nID = ::GetMenuItemID(hMenu, i);
        // A separator has the ID 0, and GetMenuItemID answers -1 for an entry without a command of
        // its own.
        if (nID != 0 && nID != static_cast<UINT>(-1))
            arr.push_back({nID, strItem});
    }
}

// Records what an update handler says.
class CRecordingCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        // Tells an item its handler left enabled from one that no handler spoke about, since
        // m_bEnabled starts as TRUE in both cases.
        m_bEnableChanged = TRUE;
        m_bEnabled = bOn;
    }
    // Handlers may also set a check mark or a text; there is no real menu item behind this object,
    // so those calls do nothing.
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCWSTR) override {}
    BOOL m_bEnabled = TRUE;
};

class MainMenu : public e2e::RenderAppTest {};

TEST_F(MainMenu, EveryItemReachesAHandlerOrIsDisabledByItsUpdate)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    ASSERT_NE(OpenRenderDocument(*m_pApp, strDeck), nullptr);
    CMainFrame* pFrame = GetMainFrame();
    ASSERT_NE(pFrame, nullptr);
    HMENU hMenu = ::LoadMenuW(nullptr, MAKEINTRESOURCEW(kIdrMainFrame));
    ASSERT_NE(hMenu, nullptr);
    std::vector<MenuCommand> arrCommands;
    CollectCommands(hMenu, "", arrCommands);
    ::DestroyMenu(hMenu);
    // An empty or barely filled list would let the loop below pass without testing much.
    ASSERT_GT(arrCommands.size(), 30u);
    for (const MenuCommand& item : arrCommands) {
        SCOPED_TRACE(item.strPath + " (" + std::to_string(item.nID) + ")");
        // The toolbar list is put in place of its placeholder when the popup opens.
        if (item.nID == kIdViewToolbarsPlaceholder)
            continue;
        AFX_CMDHANDLERINFO info{};
        // Given a handler info, OnCmdMsg only looks the handler up and does not run it, so no
        // command opens a dialog or changes the deck here.
        if (pFrame->OnCmdMsg(item.nID, CN_COMMAND, nullptr, &info))
            continue;
        CRecordingCmdUI ui;
        ui.m_nID = item.nID;
        // With TRUE, DoUpdate would itself disable an item that has no handler, and the check
        // below would then pass for exactly the items it has to catch.
        ui.DoUpdate(pFrame, /*bDisableIfNoHandler=*/FALSE);
        EXPECT_TRUE(ui.m_bEnableChanged && !ui.m_bEnabled) << "no handler, and the item is not disabled";
    }
}

TEST_F(MainMenu, FormatFontOpensTheFontDialog)
{
    const std::string strDeck = DocPath("Sample.lmd");
    ASSERT_TRUE(e2e::WriteSampleDeckCopy(strDeck));
    ASSERT_NE(OpenRenderDocument(*m_pApp, strDeck), nullptr);
    HMENU hMenu = ::LoadMenuW(nullptr, MAKEINTRESOURCEW(kIdrMainFrame));
    ASSERT_NE(hMenu, nullptr);
    std::vector<MenuCommand> arrCommands;
    CollectCommands(hMenu, "", arrCommands);
    ::DestroyMenu(hMenu);
    UINT nFont = 0;
    // Found by captions, so the ID is not assumed in the search. If no path matches, nFont stays 0
    // and the comparison fails.
    for (const MenuCommand& item : arrCommands)
        if (item.strPath == " > 格式(&O) > 字体")
            nFont = item.nID;
    // The font dialog's command, not the font-name box's.
    EXPECT_EQ(nFont, 33434u);
}

} // namespace main_menu_test
