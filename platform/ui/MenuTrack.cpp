// Tracking a pop-up menu: the loop of a menu shown in windows (mouse and keyboard), the choice
// between that and the host's answer, and TrackPopupMenu with its notifications.
#include "platform/ui/MenuPopupImpl.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/ui/UiHost.h"
#include "platform/ui/WinUser.h"

namespace lumora::menupopup {
namespace {

// The character after the first single '&', upper-cased; 0 when there is none.
WCHAR Mnemonic(const CString& str)
{
    for (int i = 0; i + 1 < str.GetLength(); ++i) {
        if (str[i] != u'&')
            continue;
        if (str[i + 1] == u'&') {
            ++i;
            continue;
        }
        const WCHAR c = str[i + 1];
        return (c >= u'a' && c <= u'z') ? static_cast<WCHAR>(c - u'a' + u'A') : c;
    }
    return 0;
}

// Opens the sub-menu of the hot item of the top level; with bSelectFirst its first item is hot.
void OpenSubMenu(Session& s, bool bSelectFirst)
{
    Level& top = s.arrLevels.back();
    const MenuItem* pItem = ItemAt(top.hMenu, top.nHot);
    if (!pItem || !pItem->hSubMenu || !IsSelectable(*pItem) || !IsMenu(pItem->hSubMenu))
        return;
    HMENU hSub = pItem->hSubMenu;
    RECT rc = top.arrRects[static_cast<size_t>(top.nHot)];
    POINT pt{rc.right, rc.top - 2};
    ClientToScreen(top.hWnd, &pt);
    SendMessageW(s.hWndOwner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hSub), MAKELPARAM(top.nHot, FALSE));
    if (!IsWindow(s.hWndOwner) || !IsMenu(hSub) || !OpenLevel(s, hSub, pt.x, pt.y))
        return;
    if (bSelectFirst) {
        Level& sub = s.arrLevels.back();
        for (int i = 0; i < static_cast<int>(sub.arrRects.size()); ++i)
            if (const MenuItem* p = ItemAt(sub.hMenu, i); p && IsSelectable(*p)) {
                SetHot(s, sub, i);
                break;
            }
    }
}

void Finish(Session& s, UINT nCommand)
{
    s.nCommand = nCommand;
    s.bDone = true;
}

// Chooses the hot item of the top level: a command ends the menu, a sub-menu opens.
void ChooseHot(Session& s)
{
    Level& top = s.arrLevels.back();
    const MenuItem* pItem = ItemAt(top.hMenu, top.nHot);
    if (!pItem || !IsSelectable(*pItem))
        return;
    if (pItem->hSubMenu)
        OpenSubMenu(s, true);
    else
        Finish(s, pItem->nID);
}

void MoveHot(Session& s, int nStep)
{
    Level& top = s.arrLevels.back();
    const int nCount = static_cast<int>(top.arrRects.size());
    int i = top.nHot;
    for (int k = 0; k < nCount; ++k) {
        i = i < 0 ? (nStep > 0 ? 0 : nCount - 1) : ((i + nStep) % nCount + nCount) % nCount;
        if (const MenuItem* p = ItemAt(top.hMenu, i); p && IsSelectable(*p)) {
            SetHot(s, top, i);
            return;
        }
    }
}

// The items of a level shown in several columns (a menu broken into columns, a palette) move
// by their places: up and down within the hot item's column, left and right to the item
// beside it in the next column. Palette separators have empty rectangles and no place.
bool HasPlace(const Level& level, int i)
{
    const RECT& rc = level.arrRects[static_cast<size_t>(i)];
    const MenuItem* p = ItemAt(level.hMenu, i);
    return p && IsSelectable(*p) && rc.right > rc.left;
}

bool HasColumns(const Level& level)
{
    int nFirst = -1;
    for (int i = 0; i < static_cast<int>(level.arrRects.size()); ++i) {
        if (!HasPlace(level, i))
            continue;
        if (nFirst < 0)
            nFirst = i;
        else if (level.arrRects[static_cast<size_t>(i)].left != level.arrRects[static_cast<size_t>(nFirst)].left)
            return true;
    }
    return false;
}

// The next item up (nStep -1) or down (1) in the hot item's column, round from its end.
int NextInColumn(const Level& level, int nStep)
{
    const RECT& rcHot = level.arrRects[static_cast<size_t>(level.nHot)];
    std::vector<int> arrColumn;
    for (int i = 0; i < static_cast<int>(level.arrRects.size()); ++i)
        if (HasPlace(level, i) && level.arrRects[static_cast<size_t>(i)].left == rcHot.left)
            arrColumn.push_back(i);
    std::sort(arrColumn.begin(), arrColumn.end(), [&level](int a, int b) {
        return level.arrRects[static_cast<size_t>(a)].top < level.arrRects[static_cast<size_t>(b)].top;
    });
    const auto it = std::find(arrColumn.begin(), arrColumn.end(), level.nHot);
    if (it == arrColumn.end())
        return level.nHot;
    const int nAt = static_cast<int>(it - arrColumn.begin());
    const int nCount = static_cast<int>(arrColumn.size());
    return arrColumn[static_cast<size_t>(((nAt + nStep) % nCount + nCount) % nCount)];
}

// The item of the nearest column to the left (nDir -1) or right (1) whose middle is nearest
// the hot item's; -1 when there is no column that way.
int BesideInRow(const Level& level, int nDir)
{
    const RECT& rcHot = level.arrRects[static_cast<size_t>(level.nHot)];
    const int yHot = (rcHot.top + rcHot.bottom) / 2;
    int nBest = -1;
    for (int i = 0; i < static_cast<int>(level.arrRects.size()); ++i) {
        if (!HasPlace(level, i))
            continue;
        const RECT& rc = level.arrRects[static_cast<size_t>(i)];
        if ((rc.left - rcHot.left) * nDir <= 0)
            continue;
        if (nBest < 0) {
            nBest = i;
            continue;
        }
        const RECT& rcBest = level.arrRects[static_cast<size_t>(nBest)];
        const int nCloser = (rcBest.left - rc.left) * nDir;   // > 0: rc's column is nearer
        const int nDistance = std::abs((rc.top + rc.bottom) / 2 - yHot);
        const int nBestDistance = std::abs((rcBest.top + rcBest.bottom) / 2 - yHot);
        if (nCloser > 0 || (nCloser == 0 && nDistance < nBestDistance))
            nBest = i;
    }
    return nBest;
}

// Up and down in a column, left and right across columns; false when the level has no columns
// or no hot item, so the key keeps its meaning for menus.
bool MoveInGrid(Session& s, UINT nKey)
{
    Level& top = s.arrLevels.back();
    if (top.nHot < 0 || top.nHot >= static_cast<int>(top.arrRects.size()) || !HasPlace(top, top.nHot) || !HasColumns(top))
        return false;
    int nNext = -1;
    switch (nKey) {
    case VK_UP: nNext = NextInColumn(top, -1); break;
    case VK_DOWN: nNext = NextInColumn(top, 1); break;
    case VK_LEFT: nNext = BesideInRow(top, -1); break;
    case VK_RIGHT: nNext = BesideInRow(top, 1); break;
    default: return false;
    }
    if (nNext < 0)
        return false;
    SetHot(s, top, nNext);
    return true;
}

void OnKey(Session& s, UINT nKey)
{
    switch (nKey) {
    case VK_DOWN:
        if (!MoveInGrid(s, nKey))
            MoveHot(s, 1);
        break;
    case VK_UP:
        if (!MoveInGrid(s, nKey))
            MoveHot(s, -1);
        break;
    case VK_RETURN:
        ChooseHot(s);
        break;
    case VK_RIGHT: {
        const Level& top = s.arrLevels.back();
        const MenuItem* pItem = ItemAt(top.hMenu, top.nHot);
        if (pItem && pItem->hSubMenu)
            OpenSubMenu(s, true);
        else
            (void)MoveInGrid(s, nKey);
        break;
    }
    case VK_LEFT:
        if (MoveInGrid(s, nKey))
            break;
        if (s.arrLevels.size() > 1)
            CloseLevelsAbove(s, s.arrLevels.size() - 1);
        break;
    case VK_ESCAPE:
        if (s.arrLevels.size() > 1)
            CloseLevelsAbove(s, s.arrLevels.size() - 1);
        else
            Finish(s, 0);
        break;
    default:
        break;
    }
}

void OnChar(Session& s, WCHAR c)
{
    if (c >= u'a' && c <= u'z')
        c = static_cast<WCHAR>(c - u'a' + u'A');
    Level& top = s.arrLevels.back();
    for (int i = 0; i < static_cast<int>(top.arrRects.size()); ++i) {
        const MenuItem* p = ItemAt(top.hMenu, i);
        if (p && IsSelectable(*p) && Mnemonic(p->strText) == c) {
            SetHot(s, top, i);
            ChooseHot(s);
            return;
        }
    }
}

// The level and item under a screen point, from the topmost level down; false when outside.
bool HitTest(const Session& s, POINT ptScreen, size_t* pnLevel, int* pnItem)
{
    for (size_t k = s.arrLevels.size(); k-- > 0;) {
        const Level& level = s.arrLevels[k];
        RECT rcWindow;
        GetWindowRect(level.hWnd, &rcWindow);
        if (!PtInRect(&rcWindow, ptScreen))
            continue;
        POINT pt = ptScreen;
        ScreenToClient(level.hWnd, &pt);
        *pnLevel = k;
        *pnItem = -1;
        for (size_t i = 0; i < level.arrRects.size(); ++i)
            if (PtInRect(&level.arrRects[i], pt))
                *pnItem = static_cast<int>(i);
        return true;
    }
    return false;
}

// A press on a tearable palette's caption strip starts a tear-off; let go out of the palette's
// window, the menu ends with that palette torn off there; let go inside, nothing is.
bool OnTearOffMouse(Session& s, UINT nMsg, POINT ptScreen, bool bHit, size_t nLevel)
{
    if (s.nTearing >= 0 && static_cast<size_t>(s.nTearing) < s.arrLevels.size()) {
        const Level& level = s.arrLevels[static_cast<size_t>(s.nTearing)];
        RECT rcWindow{};
        GetWindowRect(level.hWnd, &rcWindow);
        if (nMsg == WM_LBUTTONUP)
            s.nTearing = -1;
        if (nMsg == WM_LBUTTONUP && !PtInRect(&rcWindow, ptScreen)) {
            s.hTornOff = level.hMenu;
            s.ptTornOff = ptScreen;
            Finish(s, 0);
        }
        return true;
    }
    if (nMsg != WM_LBUTTONDOWN || !bHit || !IsTearable(s.arrLevels[nLevel].hMenu))
        return false;
    POINT pt = ptScreen;
    ScreenToClient(s.arrLevels[nLevel].hWnd, &pt);
    if (pt.y >= 2 + kTearOffStripHeight)
        return false;
    s.nTearing = static_cast<int>(nLevel);
    return true;
}

void OnMouse(Session& s, UINT nMsg, POINT ptScreen)
{
    size_t nLevel = 0;
    int nItem = -1;
    const bool bHit = HitTest(s, ptScreen, &nLevel, &nItem);
    if (OnTearOffMouse(s, nMsg, ptScreen, bHit, nLevel))
        return;
    if (!bHit) {
        if (nMsg == WM_LBUTTONDOWN || nMsg == WM_RBUTTONDOWN || nMsg == WM_MBUTTONDOWN)
            Finish(s, 0);  // a click outside dismisses the menu
        return;
    }
    if (nItem < 0)
        return;
    // An item of a lower level closes the sub-menus opened from another item.
    const bool bOpensChild = nLevel + 1 < s.arrLevels.size() && s.arrLevels[nLevel].nHot == nItem;
    if (!bOpensChild)
        CloseLevelsAbove(s, nLevel + 1);
    Level& level = s.arrLevels[nLevel];
    const MenuItem* pItem = ItemAt(level.hMenu, nItem);
    if (!pItem)
        return;
    if (nMsg == WM_MOUSEMOVE || nMsg == WM_LBUTTONDOWN || nMsg == WM_RBUTTONDOWN) {
        SetHot(s, level, IsSeparator(*pItem) ? -1 : nItem);
        if (pItem->hSubMenu && !bOpensChild && s.arrLevels.size() == nLevel + 1)
            OpenSubMenu(s, false);
        return;
    }
    if ((nMsg == WM_LBUTTONUP || nMsg == WM_RBUTTONUP) && IsSelectable(*pItem) && !pItem->hSubMenu)
        Finish(s, pItem->nID);
}

bool IsMouseMessage(UINT nMsg) { return nMsg >= WM_MOUSEFIRST && nMsg <= WM_MOUSELAST; }

void RunLoop(Session& s)
{
    while (!s.bDone) {
        if (!IsWindow(s.hWndOwner) || s.arrLevels.empty() || GetCapture() != s.arrLevels.front().hWnd) {
            Finish(s, 0);  // the owner went away or another window took the mouse
            break;
        }
        MSG msg{};
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            if (!LumoraIsInputExhausted())
                PostQuitMessage(static_cast<int>(msg.wParam));
            Finish(s, 0);
            break;
        }
        if (IsMouseMessage(msg.message)) {
            POINT pt{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
            if (msg.message != WM_MOUSEWHEEL)
                ClientToScreen(msg.hwnd, &pt);
            OnMouse(s, msg.message, pt);
        } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            OnKey(s, static_cast<UINT>(msg.wParam));
        } else if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
            OnChar(s, static_cast<WCHAR>(msg.wParam));
        } else if (msg.message != WM_KEYUP && msg.message != WM_SYSKEYUP) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
}

} // namespace
} // namespace lumora::menupopup

namespace {
struct TornOff {
    HMENU hMenu = nullptr;
    POINT pt{};
};
TornOff& LastTornOff()
{
    static TornOff torn;
    return torn;
}
} // namespace

BOOL LumoraTakeTornOffMenu(HMENU* phMenu, POINT* pptScreen)
{
    TornOff& torn = LastTornOff();
    if (!torn.hMenu)
        return FALSE;
    if (phMenu)
        *phMenu = torn.hMenu;
    if (pptScreen)
        *pptScreen = torn.pt;
    torn = TornOff{};
    return TRUE;
}

UINT LumoraShowPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, HWND hWndOwner, const RECT* prcExclude)
{
    using namespace lumora::menupopup;
    LastTornOff() = TornOff{};
    if (!IsMenu(hMenu) || !IsWindow(hWndOwner) || Current())
        return 0;  // one menu at a time
    Session s;
    s.hWndOwner = hWndOwner;
    s.nFlags = uFlags;
    if (prcExclude && !IsRectEmpty(prcExclude)) {
        s.rcExclude = *prcExclude;
        s.bExclude = true;
    }
    Current() = &s;
    UINT nCommand = 0;
    if (OpenLevel(s, hMenu, x, y)) {
        SetCapture(s.arrLevels.front().hWnd);
        RunLoop(s);
        nCommand = s.nCommand;
        if (GetCapture() && !s.arrLevels.empty() && GetCapture() == s.arrLevels.front().hWnd)
            ReleaseCapture();
        CloseLevelsAbove(s, 0);
        LastTornOff() = TornOff{s.hTornOff, s.ptTornOff};
        if (IsWindow(hWndOwner))
            SendMessageW(hWndOwner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    }
    Current() = nullptr;
    return nCommand;
}

UINT LumoraChoosePopupMenu(HMENU hMenu, UINT uFlags, int x, int y, HWND hWndOwner, const RECT* prcExclude)
{
    IUiHost& host = LumoraGetUiHost();
    auto* pDisplay = dynamic_cast<IPopupMenuDisplay*>(&host);
    if (pDisplay && pDisplay->ShowsPopupMenus() && !pDisplay->HasScriptedMenuAnswer())
        return LumoraShowPopupMenu(hMenu, uFlags, x, y, hWndOwner, prcExclude);
    return host.ChoosePopupMenuItem(hMenu, uFlags, x, y, hWndOwner);
}

namespace lumora::menupopup {
namespace {

BOOL TrackWithExclusion(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, const RECT* prcExclude)
{
    if (!IsMenu(hMenu) || !IsWindow(hWnd))
        return FALSE;
    const bool bNotify = !(uFlags & TPM_NONOTIFY);
    if (bNotify) {
        SendMessageW(hWnd, WM_ENTERMENULOOP, TRUE, 0);
        SendMessageW(hWnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(0, FALSE));
    }
    // The menu's own loop: what is already waiting is handled before the choice.
    MSG msg{};
    while (IsWindow(hWnd) && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE) && msg.message != WM_QUIT) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    if (msg.message == WM_QUIT)
        PostQuitMessage(static_cast<int>(msg.wParam));
    UINT nCommand = LumoraChoosePopupMenu(hMenu, uFlags, x, y, hWnd, prcExclude);
    if (nCommand != 0 && !lumora::menu::IsChoosable(hMenu, nCommand))
        nCommand = 0;  // only an enabled command can be chosen
    if (bNotify && IsWindow(hWnd)) {
        SendMessageW(hWnd, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), 0);
        SendMessageW(hWnd, WM_EXITMENULOOP, TRUE, 0);
    }
    if (uFlags & TPM_RETURNCMD)
        return static_cast<BOOL>(nCommand);
    if (nCommand != 0 && IsWindow(hWnd))
        PostMessageW(hWnd, WM_COMMAND, nCommand, 0);
    return nCommand != 0;
}

} // namespace
} // namespace lumora::menupopup

BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*)
{
    return lumora::menupopup::TrackWithExclusion(hMenu, uFlags, x, y, hWnd, nullptr);
}

BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hWnd, const TPMPARAMS* pParams)
{
    const RECT* prcExclude = pParams && pParams->cbSize >= sizeof(TPMPARAMS) ? &pParams->rcExclude : nullptr;
    return lumora::menupopup::TrackWithExclusion(hMenu, uFlags, x, y, hWnd, prcExclude);
}
