// The window tree, window data, text and dialog item helpers.
#include <algorithm>

#include "platform/base/Number.h"
#include "platform/base/System.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/WindowTable.h"

using lumora::ui::Lookup;
using lumora::ui::State;
using lumora::ui::WindowData;

namespace lumora::wndtree {
namespace {

// Looks at direct children only, taking ptClient in the parent's client coordinates, the same
// space as rcWindow. The list runs front first, so the first hit is the topmost one. Each CWP_
// flag removes one kind of window from the search; CWP_ALL removes none.
HWND FindFirstChildFromPoint(WindowData& parent, POINT ptClient, UINT uFlags)
{
    for (HWND h : parent.arrChildren) {
        WindowData* p = Lookup(h);
        if (!p)
            continue;
        if ((uFlags & CWP_SKIPINVISIBLE) && !(p->dwStyle & WS_VISIBLE))
            continue;
        if ((uFlags & CWP_SKIPDISABLED) && (p->dwStyle & WS_DISABLED))
            continue;
        if ((uFlags & CWP_SKIPTRANSPARENT) && (p->dwExStyle & WS_EX_TRANSPARENT))
            continue;
        if (p->rcWindow.PtInRect(ptClient))
            return h;
    }
    return nullptr;
}

// Group boxes let the mouse through to the windows beneath, as transparent hit tests do.
bool IsMouseTransparent(WindowData& w)
{
    // The button type is a number inside the style, not a single bit, so it is masked out and
    // compared as a whole. Testing the bits of BS_GROUPBOX alone would also match other button
    // types.
    if (w.pClass && w.pClass->strName.CompareNoCase(u"BUTTON") == 0 && (w.dwStyle & BS_TYPEMASK) == BS_GROUPBOX)
        return true;
    return false;
}

} // namespace
} // namespace lumora::wndtree

// Follows hParent upwards for as long as the window in hand is a WS_CHILD, so a pop-up is not a
// child of its owner, and no window is a child of itself.
BOOL IsChild(HWND hWndParent, HWND hWnd)
{
    if (hWndParent == nullptr || hWnd == hWndParent)
        return FALSE;
    for (WindowData* p = Lookup(hWnd); p && (p->dwStyle & WS_CHILD); p = Lookup(p->hParent))
        if (p->hParent == hWndParent)
            return TRUE;
    return FALSE;
}

// Depends on the whole parent chain: a window with WS_VISIBLE set inside a hidden parent gives
// FALSE. Code that wants the window's own flag must read the style.
BOOL IsWindowVisible(HWND hWnd)
{
    WindowData* p = Lookup(hWnd);
    return p && lumora::ui::IsReallyVisible(*p);
}

// Tests the window's own WS_DISABLED bit only, so a child of a disabled parent still counts as
// enabled.
BOOL IsWindowEnabled(HWND hWnd)
{
    WindowData* p = Lookup(hWnd);
    return p && !(p->dwStyle & WS_DISABLED);
}

BOOL IsIconic(HWND hWnd)
{
    WindowData* p = Lookup(hWnd);
    return p && (p->dwStyle & WS_MINIMIZE);
}

BOOL IsZoomed(HWND hWnd)
{
    WindowData* p = Lookup(hWnd);
    return p && (p->dwStyle & WS_MAXIMIZE);
}

HWND GetDesktopWindow() { return lumora::ui::Desktop()->hWnd; }

// Answers differently by style: a child gives hParent, a pop-up its owner, and any other top-level
// window null, although its hParent is the desktop. WS_CHILD is tested first and wins if both bits
// are set.
HWND GetParent(HWND hWnd)
{
    WindowData* p = Lookup(hWnd);
    if (!p)
        return nullptr;
    if (p->dwStyle & WS_CHILD)
        return p->hParent;
    // A pop-up's parent is its owner.
    return (p->dwStyle & WS_POPUP) ? p->hOwner : nullptr;
}

// Returns the previous parent, or null when nothing was changed. The style bits stay as they are,
// so a caller that turns a child into a top-level window, or the reverse, has to set WS_CHILD or
// WS_POPUP itself.
HWND SetParent(HWND hWndChild, HWND hWndNewParent)
{
    WindowData* p = Lookup(hWndChild);
    if (!p || hWndChild == GetDesktopWindow())
        return nullptr;
    WindowData* pNew = hWndNewParent ? Lookup(hWndNewParent) : lumora::ui::Desktop();
    // A window cannot go under itself or one of its descendants: that would close a ring in the
    // tree, and recursive walks such as ForEachInTree would not end.
    if (!pNew || lumora::ui::IsInTree(hWndChild, pNew->hWnd))
        return nullptr;
    const HWND hOld = p->hParent;
    if (WindowData* pOld = Lookup(hOld)) {
        // The uncovered area is reported while the window's place in the old parent is still
        // known; a hidden window covered nothing, so there is nothing to repaint.
        if (p->dwStyle & WS_VISIBLE)
            lumora::ui::InvalidateScreenArea(*pOld, p->rcWindow);
        auto& arr = pOld->arrChildren;
        arr.erase(std::remove(arr.begin(), arr.end(), hWndChild), arr.end());
    }
    // rcWindow is left alone, so its numbers now count from the new parent: a child at (10, 20) in
    // the old client area lands at (10, 20) in the new one.
    p->hParent = pNew->hWnd;
    pNew->arrChildren.insert(pNew->arrChildren.begin(), hWndChild);
    // A child draws into the buffer of its top-level window, but a window that now sits directly
    // under the desktop needs a buffer of its own before the redraw below.
    if (lumora::ui::IsTopLevel(*p))
        lumora::ui::EnsureBackBuffer(*p);
    RedrawWindow(hWndChild, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return hOld;
}

// GA_PARENT gives the raw hParent, so unlike GetParent it returns the desktop for a top-level
// window and never an owner.
HWND GetAncestor(HWND hWnd, UINT gaFlags)
{
    WindowData* p = Lookup(hWnd);
    if (!p || hWnd == GetDesktopWindow())
        return nullptr;
    switch (gaFlags) {
    case GA_PARENT:
        return p->hParent;
    case GA_ROOT:
        return lumora::ui::RootOf(p)->hWnd;
    case GA_ROOTOWNER: {
        HWND h = lumora::ui::RootOf(p)->hWnd;
        // Climbs from owner to owner, starting at the top-level window. For a control in a dialog
        // owned by a dialog that a frame owns, the result is the frame.
        for (WindowData* pw = Lookup(h); pw && pw->hOwner; pw = Lookup(pw->hOwner))
            h = pw->hOwner;
        return h;
    }
    default:
        return nullptr;
    }
}

HWND GetWindow(HWND hWnd, UINT uCmd)
{
    WindowData* p = Lookup(hWnd);
    if (!p)
        return nullptr;
    // Child and owner are answered before the parent is looked up, so they also work for a window
    // without one; GetTopWindow counts on this when it asks for the desktop's first child.
    if (uCmd == GW_CHILD)
        return p->arrChildren.empty() ? nullptr : p->arrChildren.front();
    if (uCmd == GW_OWNER)
        return p->hOwner;
    WindowData* pParent = Lookup(p->hParent);
    if (!pParent)
        return nullptr;
    // Sibling order is the order of the parent's arrChildren, front first: GW_HWNDNEXT therefore
    // means the window just below in the z-order and GW_HWNDPREV the one just above.
    const auto& arr = pParent->arrChildren;
    auto it = std::find(arr.begin(), arr.end(), hWnd);
    if (it == arr.end())
        return nullptr;
    switch (uCmd) {
    case GW_HWNDFIRST:
        return arr.front();
    case GW_HWNDLAST:
        return arr.back();
    case GW_HWNDNEXT:
        return (it + 1) == arr.end() ? nullptr : *(it + 1);
    case GW_HWNDPREV:
        return it == arr.begin() ? nullptr : *(it - 1);
    default:
        return nullptr;
    }
}

HWND GetTopWindow(HWND hWnd) { return GetWindow(hWnd ? hWnd : GetDesktopWindow(), GW_CHILD); }
HWND GetNextWindow(HWND hWnd, UINT uCmd) { return GetWindow(hWnd, uCmd); }

// Searches direct children only, and with duplicate IDs the one nearest the front wins, so the
// answer can change with the z-order.
HWND GetDlgItem(HWND hDlg, int nIDDlgItem)
{
    WindowData* p = Lookup(hDlg);
    if (!p)
        return nullptr;
    for (HWND h : p->arrChildren) {
        WindowData* pc = Lookup(h);
        // The stored ID is wider than int and is narrowed before comparing, so an ID kept as
        // 4294967295 is found when the caller asks for -1.
        if (pc && static_cast<int>(pc->nID) == nIDDlgItem)
            return h;
    }
    return nullptr;
}

// Returns 0 for a window that is not a child, since there the menu takes the place of the ID.
int GetDlgCtrlID(HWND hWnd)
{
    WindowData* p = Lookup(hWnd);
    return p && (p->dwStyle & WS_CHILD) ? static_cast<int>(p->nID) : 0;
}

// Searches top-level windows from the front. A null argument matches anything; the class name is
// compared without regard to case, the title exactly.
HWND FindWindowW(LPCWSTR pszClassName, LPCWSTR pszWindowName)
{
    for (HWND h : lumora::ui::Desktop()->arrChildren) {
        WindowData* p = Lookup(h);
        if (!p)
            continue;
        if (pszClassName && (!p->pClass || p->pClass->strName.CompareNoCase(pszClassName) != 0))
            continue;
        if (pszWindowName && p->strText != pszWindowName)
            continue;
        return h;
    }
    return nullptr;
}

HWND ChildWindowFromPointEx(HWND hWndParent, POINT pt, UINT uFlags)
{
    WindowData* p = Lookup(hWndParent);
    if (!p)
        return nullptr;
    CRect rcClient;
    GetClientRect(hWndParent, &rcClient);
    // A point outside the client area gives null, while a point inside that hits no child gives
    // the parent itself, so callers can tell the two apart. The desktop is exempt from the test.
    if (!rcClient.PtInRect(pt) && hWndParent != GetDesktopWindow())
        return nullptr;
    HWND h = lumora::wndtree::FindFirstChildFromPoint(*p, pt, uFlags);
    return h ? h : hWndParent;
}

HWND ChildWindowFromPoint(HWND hWndParent, POINT pt) { return ChildWindowFromPointEx(hWndParent, pt, CWP_ALL); }

// Descends from the top-level window under the screen point to the deepest visible child there.
// Disabled windows are not skipped, so the result may be one that takes no input.
HWND WindowFromPoint(POINT pt)
{
    HWND hTop = lumora::wndtree::FindFirstChildFromPoint(*lumora::ui::Desktop(), pt, CWP_SKIPINVISIBLE);
    if (!hTop)
        return nullptr;
    HWND hCurrent = hTop;
    for (;;) {
        WindowData* p = Lookup(hCurrent);
        if (!p)
            return nullptr;
        POINT ptClient = pt;
        ScreenToClient(hCurrent, &ptClient);
        CRect rcClient;
        GetClientRect(hCurrent, &rcClient);
        // The point lies on the border, caption or another non-client part, where children cannot
        // be, so the window itself is the answer.
        if (!rcClient.PtInRect(ptClient))
            return hCurrent;
        HWND hChild = nullptr;
        // Searches here rather than through FindFirstChildFromPoint because group boxes have to be
        // passed over: a radio button lying behind its group box in the z-order is still found.
        for (HWND h : p->arrChildren) {
            WindowData* pc = Lookup(h);
            if (pc && (pc->dwStyle & WS_VISIBLE) && pc->rcWindow.PtInRect(ptClient) &&
                !lumora::wndtree::IsMouseTransparent(*pc)) {
                hChild = h;
                break;
            }
        }
        if (!hChild)
            return hCurrent;
        hCurrent = hChild;
    }
}

BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC pfnEnum, LPARAM lParam)
{
    if (!pfnEnum)
        return FALSE;
    // The handles are gathered before the first callback, because a callback may create, destroy
    // or reorder windows while the tree is walked. The list holds descendants at every depth,
    // parents before their children, without the starting window.
    std::vector<HWND> arr;
    WindowData* p = Lookup(hWndParent ? hWndParent : GetDesktopWindow());
    if (!p)
        return FALSE;
    lumora::ui::ForEachInTree(p->hWnd, [&](WindowData& w) {
        if (w.hWnd != p->hWnd)
            arr.push_back(w.hWnd);
    });
    // A window destroyed by an earlier callback is passed over. A callback that returns FALSE ends
    // the enumeration, and the caller gets FALSE as well.
    for (HWND h : arr)
        if (IsWindow(h) && !pfnEnum(h, lParam))
            return FALSE;
    return TRUE;
}

BOOL EnumWindows(WNDENUMPROC pfnEnum, LPARAM lParam)
{
    if (!pfnEnum)
        return FALSE;
    // Works on a copy, since a callback that closes or activates a window changes the desktop's
    // own list.
    const std::vector<HWND> arr = lumora::ui::Desktop()->arrChildren;
    for (HWND h : arr)
        if (IsWindow(h) && !pfnEnum(h, lParam))
            return FALSE;
    return TRUE;
}

// ---- Window data -----------------------------------------------------------------------------------

LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex)
{
    WindowData* p = Lookup(hWnd);
    if (!p) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    switch (nIndex) {
    case GWL_STYLE:
        return static_cast<LONG_PTR>(p->dwStyle);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(p->dwExStyle);
    case GWLP_ID:
        // The ID and the menu share one index, as they share one parameter at creation; WS_CHILD
        // decides which of them is meant.
        return (p->dwStyle & WS_CHILD) ? p->nID : reinterpret_cast<LONG_PTR>(p->hMenu);
    case GWLP_USERDATA:
        return p->lUserData;
    case GWLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(p->pfnWndProc);
    case GWLP_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(p->hInstance);
    case GWLP_HWNDPARENT:
        return reinterpret_cast<LONG_PTR>((p->dwStyle & WS_CHILD) ? p->hParent : p->hOwner);
    default:
        // Extra data is addressed by byte offset but kept in slots of 8 bytes: offset 0 is slot 0,
        // offset 8 is slot 1. An offset past the last slot sets the last error and gives 0, which
        // can also be a stored value.
        if (nIndex >= 0 && static_cast<size_t>(nIndex / 8) < p->arrExtra.size())
            return p->arrExtra[static_cast<size_t>(nIndex / 8)];
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
}

LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong)
{
    WindowData* p = Lookup(hWnd);
    if (!p) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    LONG_PTR nOld = 0;
    switch (nIndex) {
    case GWL_STYLE:
    case GWL_EXSTYLE: {
        DWORD& dwField = nIndex == GWL_STYLE ? p->dwStyle : p->dwExStyle;
        STYLESTRUCT ss{dwField, static_cast<DWORD>(dwNewLong)};
        nOld = static_cast<LONG_PTR>(dwField);
        // The handler gets a pointer to ss and may change styleNew, so the value stored afterwards
        // is the one in ss, not dwNewLong.
        SendMessageW(hWnd, WM_STYLECHANGING, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&ss));
        // The handler may have destroyed the window, which leaves p and dwField pointing at a
        // removed entry. Both are obtained again before anything is written.
        p = Lookup(hWnd);
        if (!p)
            return nOld;
        DWORD& dwTarget = nIndex == GWL_STYLE ? p->dwStyle : p->dwExStyle;
        dwTarget = ss.styleNew;
        SendMessageW(hWnd, WM_STYLECHANGED, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(&ss));
        return nOld;
    }
    case GWLP_ID:
        if (p->dwStyle & WS_CHILD) {
            nOld = p->nID;
            p->nID = dwNewLong;
        } else {
            nOld = reinterpret_cast<LONG_PTR>(p->hMenu);
            p->hMenu = reinterpret_cast<HMENU>(dwNewLong);
        }
        return nOld;
    case GWLP_USERDATA:
        nOld = p->lUserData;
        p->lUserData = dwNewLong;
        return nOld;
    case GWLP_WNDPROC:
        nOld = reinterpret_cast<LONG_PTR>(p->pfnWndProc);
        // A null procedure is ignored, so messages always have somewhere to go; the call still
        // returns the current one.
        if (dwNewLong)
            p->pfnWndProc = reinterpret_cast<WNDPROC>(dwNewLong);
        return nOld;
    case GWLP_HWNDPARENT:
        // For a child this moves the window in the tree through SetParent; for other windows it
        // only records a new owner, and their place under the desktop stays.
        if (p->dwStyle & WS_CHILD)
            return reinterpret_cast<LONG_PTR>(SetParent(hWnd, reinterpret_cast<HWND>(dwNewLong)));
        nOld = reinterpret_cast<LONG_PTR>(p->hOwner);
        p->hOwner = reinterpret_cast<HWND>(dwNewLong);
        return nOld;
    default:
        if (nIndex >= 0 && static_cast<size_t>(nIndex / 8) < p->arrExtra.size()) {
            nOld = p->arrExtra[static_cast<size_t>(nIndex / 8)];
            p->arrExtra[static_cast<size_t>(nIndex / 8)] = dwNewLong;
            return nOld;
        }
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
}

BOOL SetPropW(HWND hWnd, LPCWSTR pszName, HANDLE hData)
{
    WindowData* p = Lookup(hWnd);
    if (!p || !pszName)
        return FALSE;
    // Names are matched without regard to case, so setting "Key" after "KEY" replaces the value
    // instead of adding a second entry.
    for (auto& [strName, h] : p->arrProps)
        if (strName.CompareNoCase(pszName) == 0) {
            h = hData;
            return TRUE;
        }
    p->arrProps.emplace_back(CString(pszName), hData);
    return TRUE;
}

HANDLE GetPropW(HWND hWnd, LPCWSTR pszName)
{
    WindowData* p = Lookup(hWnd);
    if (!p || !pszName)
        return nullptr;
    for (auto& [strName, h] : p->arrProps)
        if (strName.CompareNoCase(pszName) == 0)
            return h;
    return nullptr;
}

HANDLE RemovePropW(HWND hWnd, LPCWSTR pszName)
{
    WindowData* p = Lookup(hWnd);
    if (!p || !pszName)
        return nullptr;
    for (auto it = p->arrProps.begin(); it != p->arrProps.end(); ++it)
        if (it->first.CompareNoCase(pszName) == 0) {
            // Hands the stored value back and drops only the entry; whatever the handle refers to
            // is left for the caller to free.
            HANDLE h = it->second;
            p->arrProps.erase(it);
            return h;
        }
    return nullptr;
}

// ---- Text ------------------------------------------------------------------------------------------

BOOL SetWindowTextW(HWND hWnd, LPCWSTR pszString)
{
    if (!IsWindow(hWnd))
        return FALSE;
    // The text travels as a message, so a control or subclass can store it in its own way; strText
    // is not touched here. A null string is sent as an empty one.
    return static_cast<BOOL>(SendMessageW(hWnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pszString ? pszString : u"")));
}

int GetWindowTextW(HWND hWnd, LPWSTR pszString, int nMaxCount)
{
    if (!pszString || nMaxCount <= 0)
        return 0;
    // The buffer is terminated first, so a caller that ignores the return value reads an empty
    // string when the window does not exist. nMaxCount includes the terminator.
    pszString[0] = 0;
    if (!IsWindow(hWnd))
        return 0;
    return static_cast<int>(SendMessageW(hWnd, WM_GETTEXT, static_cast<WPARAM>(nMaxCount), reinterpret_cast<LPARAM>(pszString)));
}

int GetWindowTextLengthW(HWND hWnd) { return static_cast<int>(SendMessageW(hWnd, WM_GETTEXTLENGTH, 0, 0)); }

BOOL SetDlgItemTextW(HWND hDlg, int nID, LPCWSTR pszString) { return SetWindowTextW(GetDlgItem(hDlg, nID), pszString); }

UINT GetDlgItemTextW(HWND hDlg, int nID, LPWSTR pszString, int nMaxCount)
{
    return static_cast<UINT>(GetWindowTextW(GetDlgItem(hDlg, nID), pszString, nMaxCount));
}

// bSigned only chooses how the same 32 bits are written: 0xFFFFFFFF becomes "-1" when signed and
// "4294967295" when not.
BOOL SetDlgItemInt(HWND hDlg, int nID, UINT uValue, BOOL bSigned)
{
    CString str;
    if (bSigned)
        str.Format(u"%d", static_cast<int>(uValue));
    else
        str.Format(u"%u", uValue);
    return SetDlgItemTextW(hDlg, nID, str);
}

UINT GetDlgItemInt(HWND hDlg, int nID, BOOL* pbTranslated, BOOL bSigned)
{
    // Failure is assumed until the end, so each early return below reports it. The returned 0
    // alone cannot tell a failure from a field that holds 0.
    if (pbTranslated)
        *pbTranslated = FALSE;
    HWND hItem = GetDlgItem(hDlg, nID);
    if (!hItem)
        return 0;
    const int nLength = GetWindowTextLengthW(hItem);
    CString str;
    if (nLength > 0) {
        std::vector<WCHAR> buf(static_cast<size_t>(nLength) + 1, 0);
        GetWindowTextW(hItem, buf.data(), nLength + 1);
        str = buf.data();
    }
    str.Trim();
    if (str.IsEmpty())
        return 0;
    int i = 0;
    bool bNegative = false;
    if (str[0] == u'-' || str[0] == u'+') {
        if (str[0] == u'-') {
            if (!bSigned)
                return 0;
            bNegative = true;
        }
        i = 1;
    }
    // A sign with no digit after it is not a number.
    if (i >= str.GetLength())
        return 0;
    long long nValue = 0;
    for (; i < str.GetLength(); ++i) {
        const WCHAR c = str[i];
        if (c < u'0' || c > u'9')
            return 0;
        nValue = nValue * 10 + (c - u'0');
        // Checked after each digit, so nValue stays far below the limit of long long however long
        // the text is.
        if (nValue > 0xFFFFFFFFll)
            return 0;  // out of range is not a translation
    }
    if (bNegative)
        nValue = -nValue;
    // The signed range is narrower than the digit loop allows: "4294967295" passes when unsigned
    // and is refused here when signed.
    if (bSigned && (nValue > 0x7FFFFFFFll || nValue < -0x80000000ll))
        return 0;
    if (pbTranslated)
        *pbTranslated = TRUE;
    // A negative result comes back as its 32-bit pattern: "-5" gives 0xFFFFFFFB, which the caller
    // casts to int.
    return static_cast<UINT>(static_cast<long long>(nValue));
}

LRESULT SendDlgItemMessageW(HWND hDlg, int nID, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    HWND h = GetDlgItem(hDlg, nID);
    return h ? SendMessageW(h, nMsg, wParam, lParam) : 0;
}

BOOL CheckDlgButton(HWND hDlg, int nID, UINT uCheck)
{
    HWND h = GetDlgItem(hDlg, nID);
    if (!h)
        return FALSE;
    SendMessageW(h, BM_SETCHECK, uCheck, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND hDlg, int nID)
{
    HWND h = GetDlgItem(hDlg, nID);
    return h ? static_cast<UINT>(SendMessageW(h, BM_GETCHECK, 0, 0)) : 0;
}

BOOL CheckRadioButton(HWND hDlg, int nIDFirst, int nIDLast, int nIDCheck)
{
    // Both ends are included and IDs without a control are passed over. With 100 to 102 and 101 to
    // check, 100 and 102 are cleared; an nIDCheck outside the range clears the whole group.
    for (int n = nIDFirst; n <= nIDLast; ++n)
        CheckDlgButton(hDlg, n, n == nIDCheck ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// ---- Layered windows -------------------------------------------------------------------------------

BOOL SetLayeredWindowAttributes(HWND hWnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags)
{
    WindowData* p = Lookup(hWnd);
    if (!p || !(p->dwExStyle & WS_EX_LAYERED)) {
        SetLastError(p ? ERROR_INVALID_PARAMETER : ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    p->crLayeredKey = crKey;
    p->bLayeredAlpha = bAlpha;
    // Only the two known flags are kept. If neither is given the stored value is 0, which
    // GetLayeredWindowAttributes reports as not set.
    p->dwLayeredFlags = dwFlags & (LWA_ALPHA | LWA_COLORKEY);
    // The host is told about top-level windows only. Without LWA_ALPHA it gets 255, fully opaque,
    // whatever bAlpha holds.
    if (!(p->dwStyle & WS_CHILD))
        LumoraGetUiHost().OpacityChanged(hWnd, dwFlags & LWA_ALPHA ? bAlpha : 255);
    return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hWnd, COLORREF* pcrKey, BYTE* pbAlpha, DWORD* pdwFlags)
{
    WindowData* p = Lookup(hWnd);
    if (!p || !(p->dwExStyle & WS_EX_LAYERED) || p->dwLayeredFlags == 0)
        return FALSE;
    if (pcrKey)
        *pcrKey = p->crLayeredKey;
    if (pbAlpha)
        *pbAlpha = p->bLayeredAlpha;
    if (pdwFlags)
        *pdwFlags = p->dwLayeredFlags;
    return TRUE;
}
