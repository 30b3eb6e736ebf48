// The menu bar of a top-level window: its layout, its drawing (owner-drawn items included) and
// the menu loop that a click on it, Alt, F10 or a mnemonic starts. Pop-ups are chosen by the host.
#include "platform/ui/MenuBar.h"

#include <map>

#include "platform/gdi/Gdi.h"
#include "platform/ui/Menu.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/WindowTable.h"

namespace lumora::ui {

namespace {

constexpr int kMenuBarStart = 6;
constexpr int kMenuBarGap = 14;

// The highlighted item of each window's bar while its menu loop runs.
std::map<HWND, int>& MenuBarHot()
{
    // A window has an entry only while an item is highlighted; a missing entry means none.
    static auto* pHot = new std::map<HWND, int>;
    return *pHot;
}

// The character after a single '&' ("&&" is a plain ampersand), or 0.
WCHAR MenuMnemonic(const CString& str)
{
    // The loop stops one short of the end, so a lone '&' as the last character is no mnemonic.
    for (int i = 0; i + 1 < str.GetLength(); ++i) {
        if (str[i] != u'&')
            continue;
        if (str[i + 1] != u'&')
            return str[i + 1];
        // Steps over the second half of the pair, so that it does not start a mnemonic itself:
        // "A&&B" gives 0, "A&&B &C" gives 'C'.
        ++i;
    }
    return 0;
}

// Folds a to z only; other characters are compared as they are.
WCHAR MenuUpper(WCHAR ch) { return (ch >= u'a' && ch <= u'z') ? static_cast<WCHAR>(ch - u'a' + u'A') : ch; }

bool IsMenuItemEnabled(const MenuBarItem& item) { return !(item.fState & (MFS_GRAYED | MFS_DISABLED)); }

void SetMenuBarHot(HWND hWnd, int nItem)
{
    if (nItem < 0)
        MenuBarHot().erase(hWnd);
    else
        MenuBarHot()[hWnd] = nItem;
    // DrawMenuBarItems reads the map when the bar is repainted, so the highlight changes on screen
    // only through this redraw.
    DrawMenuBar(hWnd);
}

void SendMenuSelect(HWND hWnd, HMENU hMenu, const MenuBarItem& item, int nPos)
{
    UINT nFlags = MF_HILITE | (item.hSubMenu ? MF_POPUP : 0) | (IsMenuItemEnabled(item) ? 0 : MF_GRAYED) |
                  ((item.fType & MFT_OWNERDRAW) ? MF_OWNERDRAW : 0);
    // WM_MENUSELECT names an item with a sub-menu by its position and a command by its id, with
    // MF_POPUP telling the two apart.
    const UINT nItem = item.hSubMenu ? static_cast<UINT>(nPos) : item.nID;
    SendMessageW(hWnd, WM_MENUSELECT, MAKEWPARAM(nItem, nFlags), reinterpret_cast<LPARAM>(hMenu));
}

// Owner-drawn items of a pop-up are measured before it opens.
void MeasurePopupItems(HWND hWnd, HMENU hPopup)
{
    const int nCount = GetMenuItemCount(hPopup);
    for (int i = 0; i < nCount; ++i) {
        MENUITEMINFOW mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_FTYPE | MIIM_ID | MIIM_DATA;
        if (!GetMenuItemInfoW(hPopup, static_cast<UINT>(i), TRUE, &mii) || !(mii.fType & MFT_OWNERDRAW))
            continue;
        MEASUREITEMSTRUCT mis{ODT_MENU, 0, mii.wID, 0, 0, mii.dwItemData};
        SendMessageW(hWnd, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
        // The owner's answer may have destroyed the window, which ends the measuring.
        if (!IsWindow(hWnd))
            return;
    }
}

// Opens the item's pop-up and returns the command chosen in it, or the item's own command.
UINT OpenMenuBarItem(HWND hWnd, HMENU hBar, const std::vector<MenuBarItem>& arrItems, int nItem)
{
    const MenuBarItem& item = arrItems[static_cast<size_t>(nItem)];
    if (!IsMenuItemEnabled(item))
        return 0;
    if (!item.hSubMenu)
        return item.nID;
    HMENU hPopup = item.hSubMenu;
    // Sent ahead of the measuring and the choice, so that the owner can still change the pop-up's
    // items. Each message runs the owner's code, which may destroy the window, hence the repeated
    // IsWindow tests.
    SendMessageW(hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), MAKELPARAM(nItem, FALSE));
    if (!IsWindow(hWnd))
        return 0;
    MeasurePopupItems(hWnd, hPopup);
    if (!IsWindow(hWnd))
        return 0;
    const CRect rcBar = ScreenMenuBarRect(hWnd);
    UINT nCommand = LumoraChoosePopupMenu(hPopup, TPM_LEFTALIGN | TPM_TOPALIGN,
                                                          rcBar.left + item.rc.left, rcBar.bottom, hWnd);
    // GetMenuState gives -1, as a UINT, for an id the pop-up does not have.
    const UINT nState = nCommand ? GetMenuState(hPopup, nCommand, MF_BYCOMMAND) : 0;
    if (nCommand && (nState == static_cast<UINT>(-1) || (nState & (MF_GRAYED | MF_DISABLED | MF_POPUP))))
        nCommand = 0;  // only an enabled command of this pop-up can be chosen
    if (nCommand && IsWindow(hWnd))
        SendMessageW(hWnd, WM_MENUSELECT, MAKEWPARAM(nCommand, MF_HILITE), reinterpret_cast<LPARAM>(hPopup));
    // Sent for a dismissed pop-up as well, to match the WM_INITMENUPOPUP above.
    if (IsWindow(hWnd))
        SendMessageW(hWnd, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), 0);
    return nCommand;
}

int NextMenuBarItem(const std::vector<MenuBarItem>& arrItems, int nFrom, int nStep)
{
    const int nCount = static_cast<int>(arrItems.size());
    // k goes up to nCount, so the starting item is tried last and a bar with a single usable item
    // stays on it.
    for (int k = 1; k <= nCount; ++k) {
        // In C++ the inner remainder may be negative, so nCount is added and the remainder taken
        // again. With 4 items, a step of -1 from item 0 gives (-1 + 4) % 4 = 3; a step of 1 from
        // -1 gives 0.
        const int i = ((nFrom + k * nStep) % nCount + nCount) % nCount;
        if (!(arrItems[static_cast<size_t>(i)].fType & MFT_SEPARATOR))
            return i;
    }
    return nFrom;
}

// What TrackMenuBar does after a key: wait for another one, open the highlighted item or end the
// loop.
enum class MenuKey { Stay, Open, Leave };

// Only moves *pnHot and sends the owner nothing: TrackMenuBar notices the new value on its next
// pass, then redraws the bar and reports the item.
MenuKey MenuBarKey(HWND hWnd, const std::vector<MenuBarItem>& arrItems, const MSG& msg, int* pnHot)
{
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
        switch (msg.wParam) {
        case VK_LEFT:
            *pnHot = NextMenuBarItem(arrItems, *pnHot, -1);
            return MenuKey::Stay;
        case VK_RIGHT:
            *pnHot = NextMenuBarItem(arrItems, *pnHot, 1);
            return MenuKey::Stay;
        case VK_DOWN:
        case VK_RETURN:
            return MenuKey::Open;
        case VK_ESCAPE:
        case VK_MENU:
        case VK_F10:
            return MenuKey::Leave;
        // Another key changes nothing yet. If it makes a character, that arrives as a message of
        // its own and is tried as a mnemonic below.
        default:
            return MenuKey::Stay;
        }
    }
    // WM_CHAR or WM_SYSCHAR: a mnemonic opens its item.
    const int n = FindMenuBarMnemonic(hWnd, static_cast<WCHAR>(msg.wParam));
    if (n < 0) {
        MessageBeep(0);
        return MenuKey::Stay;
    }
    *pnHot = n;
    return MenuKey::Open;
}

} // namespace

CRect ScreenMenuBarRect(HWND hWnd)
{
    WindowData* p = Lookup(hWnd);
    // The empty rectangle contains no point, so MenuBarItemAt finds nothing on a window without a
    // bar.
    if (!p || !p->hMenu || (p->dwStyle & WS_CHILD))
        return CRect();
    const CRect rcWindow = ScreenWindowRect(*p);
    // The styles overlap, so the order counts: WS_CAPTION contains both WS_DLGFRAME and WS_BORDER.
    // A captioned window without a thick frame therefore gets the dialog frame, and the width of 1
    // is left to a bare border.
    int nFrame = 0;
    if (p->dwStyle & WS_THICKFRAME)
        nFrame = GetSystemMetrics(SM_CXFRAME);
    else if ((p->dwStyle & WS_DLGFRAME) || (p->dwExStyle & WS_EX_DLGMODALFRAME))
        nFrame = GetSystemMetrics(SM_CXDLGFRAME);
    else if (p->dwStyle & WS_BORDER)
        nFrame = 1;
    int nTop = rcWindow.top + nFrame;
    // WS_CAPTION is made of two bits, and both must be set; testing for either would give a window
    // with a plain border a caption.
    if ((p->dwStyle & WS_CAPTION) == WS_CAPTION)
        nTop += GetSystemMetrics((p->dwExStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    // For example, a window top at 100, a frame of 4, a caption of 22 and a menu height of 20 put
    // the bar at 126 to 146.
    return CRect(rcWindow.left + nFrame, nTop, rcWindow.right - nFrame, nTop + GetSystemMetrics(SM_CYMENU));
}

// Drawing, hit testing, mnemonics and the menu loop all take their items from here, so they agree
// on positions and indices.
std::vector<MenuBarItem> MenuBarLayout(HWND hWnd, HDC hDC, const CRect& rcBar, HMENU hMenu)
{
    std::vector<MenuBarItem> arr;
    const int nCount = GetMenuItemCount(hMenu);
    // This must be the font DrawMenuBarItems draws with, or the texts would not fit their
    // rectangles.
    HGDIOBJ hOld = SelectObject(hDC, GetStockObject(DEFAULT_GUI_FONT));
    int x = kMenuBarStart;
    for (int i = 0; i < nCount; ++i) {
        WCHAR szText[256] = {};
        MENUITEMINFOW mii{};
        mii.cbSize = sizeof(mii);
        mii.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_DATA | MIIM_STRING;
        mii.dwTypeData = szText;
        mii.cch = 256;
        if (!GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &mii))
            break;
        MenuBarItem item{CRect(), mii.fType, mii.fState, mii.wID, mii.hSubMenu, CString(szText), mii.dwItemData};
        int cx = 0;
        if (item.fType & MFT_OWNERDRAW) {
            // The width starts at 0, so an item the owner does not measure takes up just the gap.
            MEASUREITEMSTRUCT mis{ODT_MENU, 0, item.nID, 0, static_cast<UINT>(rcBar.Height()), item.dwData};
            if (hWnd)
                SendMessageW(hWnd, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
            cx = static_cast<int>(mis.itemWidth);
        } else if (!(item.fType & MFT_SEPARATOR)) {
            RECT rcCalc{0, 0, 0, 0};
            DrawTextW(hDC, item.strText.GetString(), item.strText.GetLength(), &rcCalc, DT_SINGLELINE | DT_CALCRECT);
            cx = rcCalc.right - rcCalc.left;
        }
        // Rectangles are relative to the bar; each takes its gap, half on either side.
        if (!(item.fType & MFT_SEPARATOR)) {
            // Neighbours touch: texts 30 and 40 wide give -1 to 43 and, with x moved on to 50, 43
            // to 97.
            item.rc = CRect(x - kMenuBarGap / 2, 0, x + cx + kMenuBarGap / 2, rcBar.Height());
            x += cx + kMenuBarGap;
        }
        // Separators are kept too, with an empty rectangle, so that the index in the vector stays
        // the item's position in the menu.
        arr.push_back(item);
    }
    SelectObject(hDC, hOld);
    return arr;
}

void DrawMenuBarItems(HWND hWnd, HDC hDC, const CRect& rcBar, HMENU hMenu)
{
    const std::vector<MenuBarItem> arr = MenuBarLayout(hWnd, hDC, rcBar, hMenu);
    const auto itHot = MenuBarHot().find(hWnd);
    const int nHot = itHot == MenuBarHot().end() ? -1 : itHot->second;
    HGDIOBJ hOld = SelectObject(hDC, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hDC, TRANSPARENT);
    for (int i = 0; i < static_cast<int>(arr.size()); ++i) {
        const MenuBarItem& item = arr[static_cast<size_t>(i)];
        if (item.fType & MFT_SEPARATOR)
            continue;
        CRect rc = item.rc;
        // The layout is relative to the bar, while the drawing needs the coordinates of hDC.
        rc.OffsetRect(rcBar.left, rcBar.top);
        // Items run from left to right, so nothing after this one can be visible either.
        if (rc.left >= rcBar.right)
            break;
        const bool bHot = i == nHot;
        if (item.fType & MFT_OWNERDRAW) {
            // For a menu item, hwndItem carries the menu's handle instead of a window, hence the
            // cast.
            DRAWITEMSTRUCT dis{ODT_MENU, 0, item.nID, ODA_DRAWENTIRE,
                               (bHot ? ODS_SELECTED : 0u) | (IsMenuItemEnabled(item) ? 0u : ODS_GRAYED),
                               reinterpret_cast<HWND>(hMenu), hDC, rc, item.dwData};
            SendMessageW(hWnd, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
            continue;
        }
        const RECT rcFill = rc;
        if (bHot)
            FillRect(hDC, &rcFill, GetSysColorBrush(COLOR_HIGHLIGHT));
        // Disabled comes before hot: a highlighted disabled item has the highlight behind it but
        // keeps its grey text.
        SetTextColor(hDC, GetSysColor(!IsMenuItemEnabled(item) ? COLOR_GRAYTEXT : bHot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        // Half a gap in from the left edge is the x at which the layout placed the text.
        RECT rcText{rc.left + kMenuBarGap / 2, rc.top, rc.right, rc.bottom};
        DrawTextW(hDC, item.strText.GetString(), item.strText.GetLength(), &rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    }
    SelectObject(hDC, hOld);
}

int MenuBarItemAt(HWND hWnd, POINT ptScreen)
{
    const CRect rcBar = ScreenMenuBarRect(hWnd);
    if (!rcBar.PtInRect(ptScreen))
        return -1;
    HDC hDC = GetDC(hWnd);
    const std::vector<MenuBarItem> arr = MenuBarLayout(hWnd, hDC, rcBar, GetMenu(hWnd));
    ReleaseDC(hWnd, hDC);
    const POINT pt{ptScreen.x - rcBar.left, ptScreen.y - rcBar.top};
    // PtInRect leaves out the right edge, so a point on the border between two items belongs to
    // the right one alone.
    for (int i = 0; i < static_cast<int>(arr.size()); ++i)
        if (!(arr[static_cast<size_t>(i)].fType & MFT_SEPARATOR) && arr[static_cast<size_t>(i)].rc.PtInRect(pt))
            return i;
    return -1;
}

int FindMenuBarMnemonic(HWND hWnd, WCHAR ch)
{
    HDC hDC = GetDC(hWnd);
    const std::vector<MenuBarItem> arr = MenuBarLayout(hWnd, hDC, ScreenMenuBarRect(hWnd), GetMenu(hWnd));
    ReleaseDC(hWnd, hDC);
    // The first item wins when two share a letter. Disabled items match as well; OpenMenuBarItem
    // then returns 0 for them.
    for (int i = 0; i < static_cast<int>(arr.size()); ++i) {
        const WCHAR chItem = MenuMnemonic(arr[static_cast<size_t>(i)].strText);
        if (chItem && MenuUpper(chItem) == MenuUpper(ch))
            return i;
    }
    return -1;
}

// Runs the bar's modal loop. Each pass reports a changed highlight, then either opens the item and
// ends, or waits for a key. Any entry but Keyboard opens the item straight away. The owner's code
// may destroy the window during each message, so IsWindow is asked again before going on.
void TrackMenuBar(HWND hWnd, int nItem, MenuBarEntry entry)
{
    HMENU hBar = GetMenu(hWnd);
    if (!IsMenu(hBar) || GetMenuItemCount(hBar) <= 0)
        return;
    HDC hDC = GetDC(hWnd);
    const std::vector<MenuBarItem> arrItems = MenuBarLayout(hWnd, hDC, ScreenMenuBarRect(hWnd), hBar);
    ReleaseDC(hWnd, hDC);
    // An index outside the bar, such as -1, starts at the first item that is no separator.
    if (nItem < 0 || nItem >= static_cast<int>(arrItems.size()))
        nItem = NextMenuBarItem(arrItems, -1, 1);
    SendMessageW(hWnd, WM_ENTERMENULOOP, FALSE, 0);
    SendMessageW(hWnd, WM_INITMENU, reinterpret_cast<WPARAM>(hBar), 0);
    bool bOpen = entry != MenuBarEntry::Keyboard;
    UINT nCommand = 0;
    int nHot = nItem;
    int nSelected = -1;  // the item the owner last heard of
    while (IsWindow(hWnd)) {
        // nSelected starts at -1, so the first pass reports the starting item; after that only a
        // real move is reported.
        if (nHot != nSelected) {
            nSelected = nHot;
            SetMenuBarHot(hWnd, nHot);
            SendMenuSelect(hWnd, hBar, arrItems[static_cast<size_t>(nHot)], nHot);
            if (!IsWindow(hWnd))
                return;
        }
        if (bOpen) {
            // The loop ends whatever comes back, so dismissing the pop-up leaves the bar too.
            nCommand = OpenMenuBarItem(hWnd, hBar, arrItems, nHot);
            break;
        }
        // Keyboard mode: the bar keeps the keys until an item opens or the loop is left.
        MSG msg{};
        // Leave is preset for the ways out that do not pass through MenuBarKey: a click, WM_QUIT
        // or the end of the window.
        MenuKey key = MenuKey::Leave;
        while (IsWindow(hWnd) && GetMessageW(&msg, nullptr, 0, 0)) {
            const bool bKey = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN || msg.message == WM_CHAR ||
                              msg.message == WM_SYSCHAR;
            // Key releases are dropped undispatched, so the window does not see Alt let go while
            // the bar holds the keys.
            if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP)
                continue;
            if (!bKey) {
                const bool bMouseDown = msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN ||
                                        msg.message == WM_RBUTTONDOWN;
                if (bMouseDown) {
                    // GetMessageW has already taken the click off the queue; posting it again lets
                    // it be handled once the loop is over.
                    PostMessageW(msg.hwnd, msg.message, msg.wParam, msg.lParam);
                    break;  // a click elsewhere leaves the menu
                }
                // Paint, timer and other messages still go to their windows while the bar waits.
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
                continue;
            }
            // Keys the bar answers itself make no characters; others may be mnemonics.
            const bool bOwnKey = msg.wParam == VK_LEFT || msg.wParam == VK_RIGHT || msg.wParam == VK_DOWN ||
                                 msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE || msg.wParam == VK_MENU ||
                                 msg.wParam == VK_F10;
            // Enter or Esc would otherwise leave a WM_CHAR in the queue behind the loop.
            if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && !bOwnKey)
                TranslateMessage(&msg);
            key = MenuBarKey(hWnd, arrItems, msg, &nHot);
            break;
        }
        // The WM_QUIT was taken off the queue here, so it is posted again for the message loop
        // outside to end as well.
        if (msg.message == WM_QUIT && !LumoraIsInputExhausted())
            PostQuitMessage(static_cast<int>(msg.wParam));
        if (key == MenuKey::Leave)
            break;
        // After Open the next pass first highlights and reports the item a mnemonic has moved to,
        // and only then opens it.
        bOpen = key == MenuKey::Open;
    }
    if (!IsWindow(hWnd))
        return;
    SetMenuBarHot(hWnd, -1);
    // Flags of 0xFFFF with no menu handle tell the owner that the menu has closed.
    SendMessageW(hWnd, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    if (!IsWindow(hWnd))
        return;
    SendMessageW(hWnd, WM_EXITMENULOOP, FALSE, 0);
    // Posted after WM_EXITMENULOOP, so the command runs from the message queue when the menu loop
    // is already over.
    if (nCommand && IsWindow(hWnd))
        PostMessageW(hWnd, WM_COMMAND, nCommand, 0);
}

} // namespace lumora::ui
