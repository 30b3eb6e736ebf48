/*
 * Checks menus and the clipboard through the Win32-style calls an application makes. The menu
 * tests build a template menu, look items up by command and by position, and run it as a pop-up
 * whose choices are queued on the headless host beforehand. The clipboard test registers a format
 * name, then puts wide text on the clipboard and reads it back as code page bytes.
 */
#include <gtest/gtest.h>

#include "platform/base/Memory.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Menu.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

class MenuTest : public UiTest {};

constexpr UINT kCmdCut = 501;
constexpr UINT kCmdCopy = 502;
constexpr UINT kCmdGrey = 503;

HMENU MakeEditMenu()
{
    // The entries after MF_POPUP go into its sub-menu, up to the one marked MF_END. The result is
    // one top-level item with four below it, the separator counted.
    static const MenuTemplateItem kItems[] = {
        {MF_POPUP, 0, u"编辑(&E)"},
        {MF_STRING, kCmdCut, u"剪切(&T)"},
        {MF_STRING, kCmdCopy, u"复制(&C)"},
        {MF_SEPARATOR, 0, nullptr},
        {MF_STRING | MF_GRAYED | MF_END, kCmdGrey, u"灰色"},
    };
    return LumoraCreateMenuFromTemplate(kItems, std::size(kItems));
}

TEST_F(MenuTest, MenusBuiltFromTemplatesKeepItemsStatesAndSubMenus)
{
    HMENU hMenu = MakeEditMenu();
    ASSERT_EQ(::GetMenuItemCount(hMenu), 1);
    HMENU hEdit = ::GetSubMenu(hMenu, 0);
    ASSERT_EQ(::GetMenuItemCount(hEdit), 4);
    EXPECT_EQ(::GetMenuItemID(hEdit, 1), kCmdCopy);
    EXPECT_EQ(::GetMenuItemID(hEdit, 2), 0u);  // the separator
    // Lookup by command goes down into sub-menus: kCmdGrey is found from the top menu although it
    // sits in hEdit.
    EXPECT_EQ(::GetMenuState(hMenu, kCmdGrey, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    ::CheckMenuItem(hMenu, kCmdCut, MF_BYCOMMAND | MF_CHECKED);
    EXPECT_TRUE(::GetMenuState(hEdit, 0, MF_BYPOSITION) & MF_CHECKED);
    WCHAR sz[32];
    // The length leaves out the terminating null: two Chinese characters and the four of "(&C)"
    // make 6.
    EXPECT_EQ(::GetMenuStringW(hMenu, kCmdCopy, sz, 32, MF_BYCOMMAND), 6);
    EXPECT_EQ(CString(sz), CString(u"复制(&C)"));
    EXPECT_TRUE(::DestroyMenu(hMenu));
    EXPECT_FALSE(::IsMenu(hEdit));  // sub-menus go with their menu
}

TEST_F(MenuTest, APopupMenuReturnsTheQueuedCommandAndRefusesDisabledItems)
{
    HWND h = MakeTestWindow();
    HMENU hMenu = MakeEditMenu();
    HMENU hEdit = ::GetSubMenu(hMenu, 0);
    auto& host = CHeadlessHost::Get();
    // One answer is used up by each TrackPopupMenu call, in this order, so the greyed command
    // meets the second call, which returns 0.
    host.QueueMenuAnswer(kCmdCopy);
    host.QueueMenuAnswer(kCmdGrey);
    host.QueueMenuAnswer(kCmdCut);
    TestLog().arr.clear();
    EXPECT_EQ(::TrackPopupMenu(hEdit, TPM_RETURNCMD, 10, 20, 0, h, nullptr), static_cast<BOOL>(kCmdCopy));
    // Counted before the next call, which would add to the log.
    EXPECT_EQ(TestLog().Messages(h, {WM_INITMENUPOPUP}).size(), 1u);
    EXPECT_EQ(::TrackPopupMenu(hEdit, TPM_RETURNCMD, 10, 20, 0, h, nullptr), 0);
    // Without TPM_RETURNCMD the choice is posted as a command.
    EXPECT_TRUE(::TrackPopupMenu(hEdit, 0, 10, 20, 0, h, nullptr));
    Pump();
    const auto it = std::find_if(TestLog().arr.begin(), TestLog().arr.end(), [](const auto& e) { return e.nMsg == WM_COMMAND; });
    ASSERT_NE(it, TestLog().arr.end());
    EXPECT_EQ(LOWORD(it->wParam), kCmdCut);
    // The refused choice is recorded as well, hence 3 and not 2.
    ASSERT_EQ(host.GetPopupMenus().size(), 3u);
    EXPECT_EQ(host.GetPopupMenus()[0].x, 10);
    ::DestroyMenu(hMenu);
}

TEST_F(MenuTest, ClipboardFormatsShareTheRegisteredNamesAndTextConverts)
{
    const UINT nFormat = ::RegisterClipboardFormatW(u"Lumora Test Objects");
    // Registered formats have ids from 0xC000 up, clear of the predefined ones such as CF_TEXT.
    EXPECT_GE(nFormat, 0xC000u);
    // Names match without regard to case, and the spelling registered first is the one handed
    // back.
    EXPECT_EQ(::RegisterClipboardFormatW(u"LUMORA TEST OBJECTS"), nFormat);
    WCHAR sz[64];
    EXPECT_GT(::GetClipboardFormatNameW(nFormat, sz, 64), 0);
    EXPECT_EQ(CString(sz), CString(u"Lumora Test Objects"));
    HWND h = MakeTestWindow();
    ASSERT_TRUE(LumoraSetClipboardText(h, u"中文 text"));
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_TEXT));
    ASSERT_TRUE(::OpenClipboard(h));
    // Another window cannot open it meanwhile.
    HWND hOther = MakeTestWindow();
    EXPECT_FALSE(::OpenClipboard(hOther));
    HANDLE hText = ::GetClipboardData(CF_TEXT);
    ASSERT_NE(hText, nullptr);
    // Code page 936: two bytes per Chinese character.
    const auto* psz = static_cast<const unsigned char*>(GlobalLock(hText));
    // The space after \xC4 also ends the hex escape; a hex digit placed there would be read as
    // part of it.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(psz)), std::string("\xD6\xD0\xCE\xC4 text"));
    GlobalUnlock(hText);
    EXPECT_TRUE(::CloseClipboard());
    // Closing gives up the open clipboard but not its ownership, which stays with the window that
    // set the text.
    EXPECT_EQ(::GetClipboardOwner(), h);
}

} // namespace
