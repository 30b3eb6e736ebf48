// The insert menu's formula submenu: every item's shown key is the main frame's accelerator for
// that item's command.
#include <string>

#include <gtest/gtest.h>

#include "app/MainFrameResources.h"
#include "app/ShellWindows.h"
#include "platform/ui/Accelerator.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinMessages.h"

namespace mainframe_formula_menu_test {

// Checks the formula submenu against the accelerator table by turning each caption's key text into
// an ACCEL and looking it up. FormulaSubmenu finds the menu, KeyOfCaption does the parsing, and
// the test compares both with a fixed list of commands in menu order. The resources must be
// registered before the menu and the accelerators are loaded.
constexpr int kInsertMenuPosition = 3;

// Searches by caption, so the submenu may move within the insert menu. Returns null if the insert
// menu or the caption is not found.
HMENU FormulaSubmenu(HMENU hMain)
{
    HMENU hInsert = ::GetSubMenu(hMain, kInsertMenuPosition);
    for (int i = 0; hInsert != nullptr && i < ::GetMenuItemCount(hInsert); ++i) {
        WCHAR sz[64] = {};
        ::GetMenuStringW(hInsert, static_cast<UINT>(i), sz, 64, MF_BYPOSITION);
        if (std::u16string(sz) == u"[常用公式]")
            return ::GetSubMenu(hInsert, i);
    }
    return nullptr;
}

// The key a caption shows after its tab ("Ctrl + Shift + 9") as an accelerator entry.
ACCEL KeyOfCaption(const std::u16string& strCaption)
{
    ACCEL a{FVIRTKEY, 0, 0};
    // Takes what follows the tab. Without a tab, find gives npos and npos + 1 wraps to 0, so the
    // whole caption is parsed.
    std::u16string str = strCaption.substr(strCaption.find(u'\t') + 1);
    // Each round strips one modifier and its three-character " + ". "Ctrl + Shift + 9" adds
    // FCONTROL, then FSHIFT, and leaves "9".
    for (size_t nPlus; (nPlus = str.find(u" + ")) != std::u16string::npos; str = str.substr(nPlus + 3)) {
        const std::u16string strModifier = str.substr(0, nPlus);
        a.fVirt |= strModifier == u"Ctrl" ? FCONTROL : strModifier == u"Shift" ? FSHIFT : strModifier == u"Alt" ? FALT : 0;
    }
    // Punctuation has virtual key codes of its own, while digits and capital letters equal their
    // characters. F keys count up from VK_F1, so "F5" is VK_F1 + 4. Anything else leaves the key
    // at 0.
    if (str == u"[")
        a.key = VK_OEM_4;
    else if (str == u"-")
        a.key = VK_OEM_MINUS;
    else if (str.size() == 2 && str[0] == u'F')
        a.key = static_cast<WORD>(VK_F1 + (str[1] - u'1'));
    else if (str.size() == 1)
        a.key = str[0];
    return a;
}

TEST(MainFrameFormulaMenu, EveryItemShowsTheKeyTheFrameAnswersWithItsCommand)
{
    RegisterMainFrameResources();
    HMENU hMain = ::LoadMenuW(nullptr, MAKEINTRESOURCEW(kIdrMainFrame));
    ASSERT_NE(hMain, nullptr);
    HMENU hFormulas = FormulaSubmenu(hMain);
    ASSERT_NE(hFormulas, nullptr) << "the insert menu has no formula submenu";
    HACCEL hKeys = ::LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(kIdrMainFrame));
    ACCEL arrKeys[256];
    const int nKeys = ::CopyAcceleratorTableW(hKeys, arrKeys, 256);

    const UINT kCommands[] = {40500, 40501, 40502, 40504, 40532, 40538, 40539, 40547, 40548, 40549, 40590, 40611};
    // Asserted rather than expected, because the loop uses the menu position as an index into
    // kCommands.
    ASSERT_EQ(::GetMenuItemCount(hFormulas), static_cast<int>(std::size(kCommands)));
    for (int i = 0; i < ::GetMenuItemCount(hFormulas); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(::GetMenuItemID(hFormulas, i), kCommands[i]);
        WCHAR sz[64] = {};
        ::GetMenuStringW(hFormulas, static_cast<UINT>(i), sz, 64, MF_BYPOSITION);
        const ACCEL wanted = KeyOfCaption(sz);
        int nFound = 0;
        for (int k = 0; k < nKeys; ++k) {
            // The flags must match as a whole, so Ctrl + 9 does not pass for Ctrl + Shift + 9.
            if (arrKeys[k].key == wanted.key && arrKeys[k].fVirt == wanted.fVirt) {
                EXPECT_EQ(arrKeys[k].cmd, kCommands[i]) << "the shown key gives another command";
                ++nFound;
            }
        }
        // Zero means the frame does not know the shown key; more than one means the key is listed
        // twice.
        EXPECT_EQ(nFound, 1) << "the shown key is not the frame's";
    }
    ::DestroyAcceleratorTable(hKeys);
    ::DestroyMenu(hMain);
}

} // namespace mainframe_formula_menu_test
