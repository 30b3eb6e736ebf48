/*
 * Tests the classic menu bar of a window from the outside: mouse and key input is injected, and
 * the window procedure records the menu messages it gets in one shared list. A pop-up gets its
 * choice from an answer queued on the headless host, so the answer must be queued before the input
 * that opens it. After pumping, the tests compare the recorded messages, in whole or for one
 * message, with the expected order. The list is cleared between steps, since it would otherwise
 * carry over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/ui/MenuBar.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/tests/UiTestFixture.h"

namespace {

class MenuBarTest : public UiTest {};

constexpr UINT kBarCmdNew = 101;
constexpr UINT kBarCmdOpen = 102;
constexpr UINT kBarCmdGrey = 103;
constexpr UINT kBarCmdCopy = 201;
constexpr UINT kBarCmdHelp = 301;
// Handed over when the owner-drawn item is appended, and expected back as itemData when the item
// is measured.
constexpr ULONG_PTR kBarOwnerData = 0x77;

struct MenuEvent {
    UINT nMsg;
    UINT nItem;   // WM_MENUSELECT item, WM_INITMENUPOPUP position, WM_COMMAND id, owner-draw item id
    UINT nFlags;  // WM_MENUSELECT flags
    // Compares all three fields, so whole vectors of events can be compared in one check.
    bool operator==(const MenuEvent&) const = default;
};

// One list for the whole program, made on first use, because the window procedure has no other way
// to reach a test's data.
std::vector<MenuEvent>& Events()
{
    static std::vector<MenuEvent> arr;
    return arr;
}

LRESULT MenuOwnerProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    switch (nMsg) {
    case WM_INITMENU:
    case WM_ENTERMENULOOP:
    case WM_EXITMENULOOP:
        Events().push_back({nMsg, 0, 0});
        return 0;
    case WM_INITMENUPOPUP:
        Events().push_back({nMsg, LOWORD(lParam), 0});
        return 0;
    case WM_MENUSELECT:
        // When the menu closes, the flags word is 0xFFFF and the item is 0, so a closing event is
        // recorded as {WM_MENUSELECT, 0, 0xFFFF}.
        Events().push_back({nMsg, LOWORD(wParam), HIWORD(wParam)});
        return 0;
    case WM_COMMAND:
        Events().push_back({nMsg, LOWORD(wParam), 0});
        return 0;
    case WM_MEASUREITEM: {
        auto* pmis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        EXPECT_EQ(pmis->CtlType, ODT_MENU);
        EXPECT_EQ(pmis->itemData, kBarOwnerData);
        // The bar adds a gap of 14 to this width, which makes the item 54 wide in the layout.
        pmis->itemWidth = 40;
        pmis->itemHeight = 18;
        Events().push_back({nMsg, pmis->itemID, 0});
        return TRUE;
    }
    case WM_DRAWITEM: {
        auto* pdis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        EXPECT_EQ(pdis->CtlType, ODT_MENU);
        // Blue when selected, green otherwise, so a single pixel tells the state in which the item
        // was last drawn.
        HBRUSH hbr = CreateSolidBrush((pdis->itemState & ODS_SELECTED) ? RGB(0, 0, 255) : RGB(0, 160, 0));
        FillRect(pdis->hDC, &pdis->rcItem, hbr);
        DeleteObject(hbr);
        Events().push_back({nMsg, pdis->itemID, pdis->itemState});
        return TRUE;
    }
    default:
        return DefWindowProcW(hWnd, nMsg, wParam, lParam);
    }
}

// A framed window with 文件(&F) [New, Open, a greyed item], 编辑(&E) [Copy] and an owner-drawn command.
HWND MakeMenuWindow()
{
    // A class name can be registered once per process and a second attempt fails, so the result is
    // remembered across tests.
    static bool bRegistered = false;
    if (!bRegistered) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = MenuOwnerProc;
        // A system colour may stand in for a brush as its index plus one; the one keeps index 0
        // apart from a null brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
        wc.lpszClassName = u"LumoraMenuBarTest";
        bRegistered = RegisterClassW(&wc) != 0;
    }
    HMENU hFile = CreatePopupMenu();
    AppendMenuW(hFile, MF_STRING, kBarCmdNew, u"新建(&N)");
    AppendMenuW(hFile, MF_STRING, kBarCmdOpen, u"打开(&O)");
    AppendMenuW(hFile, MF_STRING | MF_GRAYED, kBarCmdGrey, u"灰");
    HMENU hEdit = CreatePopupMenu();
    AppendMenuW(hEdit, MF_STRING, kBarCmdCopy, u"复制(&C)");
    HMENU hBar = CreateMenu();
    AppendMenuW(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hFile), u"文件(&F)");
    AppendMenuW(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hEdit), u"编辑(&E)");
    // With MF_OWNERDRAW the text argument is not a string: it carries the owner's value.
    AppendMenuW(hBar, MF_OWNERDRAW, kBarCmdHelp, reinterpret_cast<LPCWSTR>(kBarOwnerData));
    HWND h = CreateWindowExW(0, u"LumoraMenuBarTest", u"菜单", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200,
                             nullptr, hBar, nullptr, nullptr);
    SetActiveWindow(h);
    // Injected keys go to the window with the focus. The pump and the clear that follow drop the
    // messages of creation, so a test starts with an empty list.
    SetFocus(h);
    CHeadlessHost::Get().PumpMessages();
    Events().clear();
    return h;
}

// Copies the events of one message in the order they arrived and leaves the list itself unchanged.
std::vector<MenuEvent> Only(UINT nMsg)
{
    std::vector<MenuEvent> out;
    for (const MenuEvent& e : Events())
        if (e.nMsg == nMsg)
            out.push_back(e);
    return out;
}

// A full press and release. Alt held with a letter cannot be made from two such calls, so that
// test injects Alt down and up itself.
void Key(UINT vk)
{
    LumoraInjectKey(vk, TRUE);
    LumoraInjectKey(vk, FALSE);
}

TEST_F(MenuBarTest, ClickingTheBarOpensThePopupAndPostsTheChosenCommand)
{
    HWND h = MakeMenuWindow();
    CHeadlessHost::Get().QueueMenuAnswer(kBarCmdCopy);
    const CRect rcBar = lumora::ui::ScreenMenuBarRect(h);
    HDC hDC = GetDC(h);
    const auto arrItems = lumora::ui::MenuBarLayout(h, hDC, rcBar, GetMenu(h));
    ReleaseDC(h, hDC);
    ASSERT_EQ(arrItems.size(), 3u);
    EXPECT_EQ(arrItems[2].rc.Width(), 40 + 14);  // the owner's width and the gap
    Events().clear();
    // The item rectangles are relative to the bar, so the bar's left edge is added to get a screen
    // point; 5 pixels below its top is still inside the bar.
    const CPoint ptEdit(rcBar.left + arrItems[1].rc.CenterPoint().x, rcBar.top + 5);
    EXPECT_EQ(lumora::ui::MenuBarItemAt(h, ptEdit), 1);
    LumoraInjectMouseButton(VK_LBUTTON, TRUE, ptEdit.x, ptEdit.y);
    LumoraInjectMouseButton(VK_LBUTTON, FALSE, ptEdit.x, ptEdit.y);
    Pump();
    // A bar item with a pop-up is named by its position, here 1, but a command by its id. The
    // chosen command arrives only after the menu loop has ended.
    const std::vector<MenuEvent> kExpected = {
        {WM_ENTERMENULOOP, 0, 0},
        {WM_INITMENU, 0, 0},
        {WM_MENUSELECT, 1, MF_HILITE | MF_POPUP},
        {WM_INITMENUPOPUP, 1, 0},
        {WM_MENUSELECT, kBarCmdCopy, MF_HILITE},
        {WM_MENUSELECT, 0, 0xFFFF},
        {WM_EXITMENULOOP, 0, 0},
        {WM_COMMAND, kBarCmdCopy, 0},
    };
    std::vector<MenuEvent> arrSeen;
    // Measure and draw messages are left out, because they follow the painting and not the menu's
    // steps.
    for (const MenuEvent& e : Events())
        if (e.nMsg != WM_MEASUREITEM && e.nMsg != WM_DRAWITEM)
            arrSeen.push_back(e);
    EXPECT_EQ(arrSeen, kExpected);
    const auto arrPopups = CHeadlessHost::Get().GetPopupMenus();
    ASSERT_EQ(arrPopups.size(), 1u);
    EXPECT_EQ(arrPopups[0].hMenu, GetSubMenu(GetMenu(h), 1));
    // The pop-up hangs directly under the bar.
    EXPECT_EQ(arrPopups[0].y, rcBar.bottom);
}

TEST_F(MenuBarTest, KeyboardMenusMoveWithArrowsOpenWithMnemonicsAndLeaveWithEscape)
{
    MakeMenuWindow();
    auto& host = CHeadlessHost::Get();
    // Alt alone, Right, Escape: the bar is highlighted item by item, then left.
    Key(VK_MENU);
    Key(VK_RIGHT);
    Key(VK_ESCAPE);
    Pump();
    EXPECT_EQ(Only(WM_MENUSELECT), (std::vector<MenuEvent>{{WM_MENUSELECT, 0, MF_HILITE | MF_POPUP},
                                                           {WM_MENUSELECT, 1, MF_HILITE | MF_POPUP},
                                                           {WM_MENUSELECT, 0, 0xFFFF}}));
    // Moving along the bar highlights items without opening them.
    EXPECT_TRUE(Only(WM_INITMENUPOPUP).empty());
    EXPECT_TRUE(Only(WM_COMMAND).empty());

    // F10 then Enter opens the first pop-up; a greyed answer is refused.
    Events().clear();
    // The answer names the greyed item, so the pop-up opens but no command may follow.
    host.QueueMenuAnswer(kBarCmdGrey);
    Key(VK_F10);
    Key(VK_RETURN);
    Pump();
    EXPECT_EQ(Only(WM_INITMENUPOPUP), (std::vector<MenuEvent>{{WM_INITMENUPOPUP, 0, 0}}));
    EXPECT_TRUE(Only(WM_COMMAND).empty());

    // Alt+E opens 编辑 by its mnemonic, Right wraps past the owner-drawn item to 文件.
    Events().clear();
    host.QueueMenuAnswer(kBarCmdCopy);
    LumoraInjectKey(VK_MENU, TRUE);
    // A letter's virtual key code is its capital letter, and it is pressed while Alt is down.
    Key('E');
    LumoraInjectKey(VK_MENU, FALSE);
    Pump();
    EXPECT_EQ(Only(WM_INITMENUPOPUP), (std::vector<MenuEvent>{{WM_INITMENUPOPUP, 1, 0}}));
    EXPECT_EQ(Only(WM_COMMAND), (std::vector<MenuEvent>{{WM_COMMAND, kBarCmdCopy, 0}}));

    Events().clear();
    host.QueueMenuAnswer(kBarCmdNew);
    Key(VK_MENU);
    Key(VK_LEFT);  // from 文件 back onto the owner-drawn command
    Key(VK_RIGHT);
    Key(VK_RETURN);
    Pump();
    // The five are 文件, the owner-drawn item, 文件 again, 新建 in the pop-up, and the closing event.
    EXPECT_EQ(Only(WM_MENUSELECT).size(), 5u);
    // The owner-drawn item has no pop-up, so it is reported by its command id and not by position
    // 2.
    EXPECT_EQ(Only(WM_MENUSELECT)[1], (MenuEvent{WM_MENUSELECT, kBarCmdHelp, MF_HILITE | MF_OWNERDRAW}));
    EXPECT_EQ(Only(WM_COMMAND), (std::vector<MenuEvent>{{WM_COMMAND, kBarCmdNew, 0}}));
}

TEST_F(MenuBarTest, OwnerDrawnBarItemsAreMeasuredAndDrawnByTheOwnerAndRunWhenClicked)
{
    HWND h = MakeMenuWindow();
    DrawMenuBar(h);
    // Paints now, so that the draw messages are in the list before it is read.
    LumoraUpdateAllWindows();
    const auto arrDraws = Only(WM_DRAWITEM);
    ASSERT_FALSE(arrDraws.empty());
    // State 0 means not selected, which matches the green pixel checked below.
    EXPECT_EQ(arrDraws.back(), (MenuEvent{WM_DRAWITEM, kBarCmdHelp, 0}));
    const CRect rcBar = lumora::ui::ScreenMenuBarRect(h);
    HDC hDC = GetDC(h);
    const auto arrItems = lumora::ui::MenuBarLayout(h, hDC, rcBar, GetMenu(h));
    ReleaseDC(h, hDC);
    RECT rcWindow;
    GetWindowRect(h, &rcWindow);
    // The pixel is read relative to the whole window, bar included, so the window's corner is
    // subtracted here and added again for the click.
    const CPoint pt(rcBar.left - rcWindow.left + arrItems[2].rc.CenterPoint().x, rcBar.top - rcWindow.top + 5);
    EXPECT_EQ(LumoraGetWindowPixel(h, pt.x, pt.y), RGB(0, 160, 0));
    // Clicking the owner-drawn command highlights it, then runs it.
    Events().clear();
    // Only the press is injected: an item without a pop-up runs on button down, with no release
    // needed.
    LumoraInjectMouseButton(VK_LBUTTON, TRUE, rcWindow.left + pt.x, rcWindow.top + pt.y);
    Pump();
    EXPECT_EQ(Only(WM_COMMAND), (std::vector<MenuEvent>{{WM_COMMAND, kBarCmdHelp, 0}}));
    EXPECT_TRUE(Only(WM_INITMENUPOPUP).empty());
}

} // namespace
