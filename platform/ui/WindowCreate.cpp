// Window classes, creation and destruction.
#include <algorithm>

#include "platform/base/System.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowTable.h"

using lumora::ui::Lookup;
using lumora::ui::State;
using lumora::ui::WindowClass;
using lumora::ui::WindowData;

namespace lumora::wndcreate {
namespace {

// Keeps window classes and windows in one shared State: a list of classes and a map from handle to
// window data, where each window points at its class. Creation finds the class, enters the window
// in the map and in its parent's list, and only then sends the creation messages. Destruction
// sends WM_DESTROY while the tree is still linked, unlinks the window, then sends WM_NCDESTROY and
// drops the data from the bottom up. Message handlers may destroy windows, so the code looks a
// handle up again after sending and does not rely on an older pointer.
constexpr DWORD kErrorCannotFindClass = 1407;
constexpr DWORD kErrorTlwWithWsChild = 1406;

// One procedure serves every control class, and the window's own object makes the difference. Once
// that object has been moved out of the window data, late messages fall through to DefWindowProc.
LRESULT ControlWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    WindowData* p = Lookup(hWnd);
    if (p == nullptr || !p->pControl)
        return DefWindowProcW(hWnd, nMsg, wParam, lParam);
    return p->pControl->WndProc(hWnd, nMsg, wParam, lParam);
}

ATOM AddClass(std::unique_ptr<WindowClass> pClass)
{
    auto& s = State();
    static ATOM nNextAtom = 0xC100;
    pClass->nAtom = nNextAtom++;
    // The atom is copied out first because pClass is null after the move. The list holds pointers,
    // so a WindowClass keeps its address when the list grows, and windows can point to it
    // directly.
    const ATOM nAtom = pClass->nAtom;
    s.arrClasses.push_back(std::move(pClass));
    return nAtom;
}

// Where a window goes when its creator leaves the place to the system.
CRect DefaultRect(int x, int y, int cx, int cy, bool bChild)
{
    if (bChild) {
        if (x == CW_USEDEFAULT) x = 0;
        if (y == CW_USEDEFAULT) y = 0;
        if (cx == CW_USEDEFAULT) cx = 0;
        if (cy == CW_USEDEFAULT) cy = 0;
        return CRect(x, y, x + cx, y + cy);
    }
    const CSize szScreen = LumoraGetScreenSize();
    // A default x replaces y too, and a default cx replaces cy, whatever the caller passed for
    // them. On a 1920 by 1080 screen, a fully defaulted window is 1440 by 810 at (26, 26).
    if (x == CW_USEDEFAULT) {
        x = 26;
        y = 26;
    }
    if (cx == CW_USEDEFAULT) {
        cx = szScreen.cx * 3 / 4;
        cy = szScreen.cy * 3 / 4;
    }
    return CRect(x, y, x + cx, y + cy);
}

void InsertIntoParent(WindowData& parent, HWND hWnd, bool bChild)
{
    // Children keep creation order (the first is on top and first in tab order); new
    // top-level windows come to the front.
    if (bChild)
        parent.arrChildren.push_back(hWnd);
    else
        parent.arrChildren.insert(parent.arrChildren.begin(), hWnd);
}

// Only the link in the parent's child list goes; the window stays in the map and can still receive
// WM_NCDESTROY. A parent that no longer exists leaves nothing to do.
void RemoveFromParent(WindowData& w)
{
    WindowData* pParent = Lookup(w.hParent);
    if (!pParent)
        return;
    auto& arr = pParent->arrChildren;
    arr.erase(std::remove(arr.begin(), arr.end(), w.hWnd), arr.end());
}

void SendDestroy(HWND hWnd)
{
    // The whole tree is marked before the first message, so a handler that calls DestroyWindow on
    // any window in it returns early and does not start a second teardown.
    lumora::ui::ForEachInTree(hWnd, [](WindowData& w) { w.bDestroying = true; });
    // WM_DESTROY goes to the window first, then down to its children.
    std::vector<HWND> arrOrder;
    // Handles are gathered before sending because a handler can change the tree during the walk.
    // Each one is looked up again before its turn.
    lumora::ui::ForEachInTree(hWnd, [&](WindowData& w) { arrOrder.push_back(w.hWnd); });
    for (HWND h : arrOrder)
        if (Lookup(h))
            SendMessageW(h, WM_DESTROY, 0, 0);
}

void SendNcDestroyAndFree(HWND hWnd)
{
    WindowData* p = Lookup(hWnd);
    if (!p)
        return;
    // The list is copied because the handlers run by the recursion can change it or free this
    // window's data. Children are finished before their parent gets WM_NCDESTROY.
    const std::vector<HWND> arrChildren = p->arrChildren;
    for (HWND h : arrChildren)
        SendNcDestroyAndFree(h);
    lumora::ui::ForgetWindow(hWnd);
    SendMessageW(hWnd, WM_NCDESTROY, 0, 0);
    p = Lookup(hWnd);
    if (!p)
        return;
    lumora::ui::DetachDestroyedWindow(*p);
    auto& s = State();
    auto it = s.mapWindows.find(hWnd);
    if (it == s.mapWindows.end())
        return;
    // The control object and the window data are moved to graveyards, not deleted here: a control
    // may be destroyed from inside its own WndProc, and that call still has to return through live
    // objects.
    if (it->second->pControl)
        s.arrControlGraveyard.push_back(std::move(it->second->pControl));
    s.arrGraveyard.push_back(std::move(it->second));
    s.mapWindows.erase(it);
}

} // namespace
} // namespace lumora::wndcreate

// ---- Classes -------------------------------------------------------------------------------------

ATOM RegisterClassW(const WNDCLASSW* pWndClass)
{
    if (!pWndClass || !pWndClass->lpszClassName || !pWndClass->lpfnWndProc)
        return 0;
    if (lumora::ui::FindClass(pWndClass->lpszClassName)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto pClass = std::make_unique<WindowClass>();
    pClass->strName = pWndClass->lpszClassName;
    pClass->nStyle = pWndClass->style;
    pClass->pfnWndProc = pWndClass->lpfnWndProc;
    // A negative count becomes 0, so the size calculation at window creation starts from a valid
    // number.
    pClass->cbWndExtra = std::max(0, pWndClass->cbWndExtra);
    pClass->hInstance = pWndClass->hInstance;
    pClass->hIcon = pWndClass->hIcon;
    pClass->hCursor = pWndClass->hCursor;
    pClass->hbrBackground = pWndClass->hbrBackground;
    // Only a menu name given as text is kept; a numeric resource identifier is not a readable
    // string and must not be copied as one.
    if (pWndClass->lpszMenuName && !IS_INTRESOURCE(pWndClass->lpszMenuName))
        pClass->strMenuName = pWndClass->lpszMenuName;
    return lumora::wndcreate::AddClass(std::move(pClass));
}

BOOL UnregisterClassW(LPCWSTR pszClassName, HINSTANCE)
{
    auto& s = State();
    const WindowClass* pClass = lumora::ui::FindClass(pszClassName);
    if (!pClass)
        return FALSE;
    // Windows hold a plain pointer to their class, so erasing a class that is in use would leave
    // them pointing at freed memory.
    for (const auto& [h, p] : s.mapWindows)
        if (p->pClass == pClass)
            return FALSE;  // still in use
    s.arrClasses.erase(std::remove_if(s.arrClasses.begin(), s.arrClasses.end(),
                                      [&](const auto& p) { return p.get() == pClass; }),
                       s.arrClasses.end());
    return TRUE;
}

BOOL GetClassInfoW(HINSTANCE, LPCWSTR pszClassName, LPWNDCLASS pWndClass)
{
    // The name handed back points into the class's own string, so it is valid only while the class
    // stays registered. The class extra bytes are reported as 0 and the menu name as null.
    const WindowClass* p = lumora::ui::FindClass(pszClassName);
    if (!p || !pWndClass)
        return FALSE;
    *pWndClass = WNDCLASSW{p->nStyle, p->pfnWndProc, 0, p->cbWndExtra, p->hInstance, p->hIcon, p->hCursor,
                           p->hbrBackground, nullptr, p->strName.GetString()};
    return TRUE;
}

int GetClassNameW(HWND hWnd, LPWSTR pszClassName, int nMaxCount)
{
    WindowData* p = Lookup(hWnd);
    if (!p || !pszClassName || nMaxCount <= 0)
        return 0;
    const CString strName = p->pClass ? p->pClass->strName : CString(u"#32769");
    // nMaxCount includes the terminator: "BUTTON" with room for 4 gives "BUT" and returns 3.
    const int n = std::min(strName.GetLength(), nMaxCount - 1);
    std::copy_n(strName.GetString(), n, pszClassName);
    pszClassName[n] = 0;
    return n;
}

DWORD GetClassLongW(HWND hWnd, int nIndex)
{
    WindowData* p = Lookup(hWnd);
    if (!p || !p->pClass)
        return 0;
    switch (nIndex) {
    case GCL_STYLE:
        return p->pClass->nStyle;
    default:
        return 0;
    }
}

BOOL LumoraRegisterControlClass(LPCWSTR pszClassName, UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground,
                                ControlFactory pfnFactory)
{
    if (!pszClassName || !pfnFactory || lumora::ui::FindClass(pszClassName))
        return FALSE;
    auto pClass = std::make_unique<WindowClass>();
    pClass->strName = pszClassName;
    pClass->nStyle = nClassStyle | CS_GLOBALCLASS;
    pClass->pfnWndProc = lumora::wndcreate::ControlWndProc;
    pClass->hCursor = hCursor;
    pClass->hbrBackground = hbrBackground;
    pClass->pfnFactory = pfnFactory;
    return lumora::wndcreate::AddClass(std::move(pClass)) != 0;
}

CControlImpl* LumoraGetControlImpl(HWND hWnd)
{
    WindowData* p = Lookup(hWnd);
    return p ? p->pControl.get() : nullptr;
}

// ---- Creation ------------------------------------------------------------------------------------

HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle, int x, int y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID pParam)
{
    auto& s = State();
    const WindowClass* pClass = lumora::ui::FindClass(pszClassName);
    if (!pClass) {
        // Built-in controls are registered on demand, when a name is not found, and the search is
        // then repeated once. The error is set only if that also fails.
        LumoraRegisterCoreControls();
        pClass = lumora::ui::FindClass(pszClassName);
    }
    if (!pClass) {
        SetLastError(lumora::wndcreate::kErrorCannotFindClass);
        return nullptr;
    }
    const bool bChild = (dwStyle & WS_CHILD) != 0;
    WindowData* pDesktop = lumora::ui::Desktop();
    // A message-only parent is treated as no parent, giving an ordinary top-level window; combined
    // with WS_CHILD it fails the check below.
    if (hWndParent == HWND_MESSAGE)
        hWndParent = nullptr;
    WindowData* pParent = hWndParent ? Lookup(hWndParent) : nullptr;
    if (bChild && !pParent) {
        SetLastError(lumora::wndcreate::kErrorTlwWithWsChild);
        return nullptr;
    }
    if (hWndParent && !pParent) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }

    auto pWindow = std::make_unique<WindowData>();
    // The counter only moves forward here, so a stale handle is not given to a later window.
    HWND hWnd = reinterpret_cast<HWND>(s.nNextHandle);
    s.nNextHandle += 2;
    pWindow->hWnd = hWnd;
    pWindow->pClass = pClass;
    pWindow->pfnWndProc = pClass->pfnWndProc;
    pWindow->strText = pszWindowName ? CString(pszWindowName) : CString();
    // Overlapped windows always have a caption and a border.
    if (!bChild && !(dwStyle & WS_POPUP))
        dwStyle |= WS_CAPTION | WS_CLIPSIBLINGS;
    // WS_VISIBLE is held back so that ShowWindow, at the end, makes a real change from hidden to
    // shown. The local dwStyle keeps the bit for the create structure and for that final test.
    pWindow->dwStyle = dwStyle & ~WS_VISIBLE;
    pWindow->dwExStyle = dwExStyle;
    pWindow->hInstance = hInstance;
    // The extra bytes are rounded up to units of eight, plus one: 0 bytes give 1 element and 12
    // give 3.
    pWindow->arrExtra.assign(static_cast<size_t>((pClass->cbWndExtra + 7) / 8) + 1, 0);
    if (bChild) {
        pWindow->hParent = hWndParent;
        // For a child the hMenu argument carries the control's ID; only a top-level window takes
        // it as a menu.
        pWindow->nID = reinterpret_cast<LONG_PTR>(hMenu);
    } else {
        pWindow->hParent = pDesktop->hWnd;
        // The owner of a top-level window is the top-level window of the one given.
        WindowData* pOwner = pParent;
        while (pOwner && !lumora::ui::IsTopLevel(*pOwner))
            pOwner = Lookup(pOwner->hParent);
        pWindow->hOwner = pOwner ? pOwner->hWnd : nullptr;
        pWindow->hMenu = hMenu;
    }
    pWindow->rcWindow = lumora::wndcreate::DefaultRect(x, y, nWidth, nHeight, bChild);
    pWindow->rcNormal = pWindow->rcWindow;
    // The object must exist before WM_NCCREATE, or the control's first messages would go to
    // DefWindowProc.
    if (pClass->pfnFactory)
        pWindow->pControl.reset(pClass->pfnFactory());
    WindowData* pNew = pWindow.get();
    s.mapWindows[hWnd] = std::move(pWindow);
    if (bChild)
        lumora::wndcreate::InsertIntoParent(*pParent, hWnd, bChild);
    else
        lumora::ui::InsertTopLevel(*pDesktop, *pNew);
    if (!bChild)
        lumora::ui::EnsureBackBuffer(*pNew);

    lumora::ui::DispatchScope scope;
    lumora::ui::AttachCreatingWindow(hWnd);
    // The structure lists height before width and top before left. It carries the resolved
    // rectangle, not CW_USEDEFAULT, and both creation messages share it; changes a handler makes
    // to it are not copied back to the window.
    CREATESTRUCTW cs{pParam, hInstance, hMenu, hWndParent, pNew->rcWindow.Height(), pNew->rcWindow.Width(),
                     pNew->rcWindow.top, pNew->rcWindow.left, static_cast<LONG>(dwStyle), pszWindowName,
                     pszClassName, dwExStyle};
    if (!SendMessageW(hWnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DestroyWindow(hWnd);
        return nullptr;
    }
    if (!IsWindow(hWnd))
        return nullptr;
    // The two messages refuse in different ways: WM_NCCREATE with 0, WM_CREATE only with -1.
    if (SendMessageW(hWnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow(hWnd);
        return nullptr;
    }
    pNew = Lookup(hWnd);
    if (!pNew)
        return nullptr;
    pNew->bCreated = true;
    const CRect rcClient(CPoint(0, 0), lumora::ui::ScreenClientRect(*pNew).Size());
    SendMessageW(hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rcClient.Width(), rcClient.Height()));
    if (!IsWindow(hWnd))
        return nullptr;
    pNew = Lookup(hWnd);
    // The cast to WORD keeps the low 16 bits, so a left edge of -8 travels as 0xFFF8 and reads
    // back as -8 through a signed short.
    SendMessageW(hWnd, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(pNew->rcWindow.left), static_cast<WORD>(pNew->rcWindow.top)));
    if (!IsWindow(hWnd))
        return nullptr;
    if (bChild && !(dwExStyle & WS_EX_NOPARENTNOTIFY))
        SendMessageW(hWndParent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, static_cast<WORD>(reinterpret_cast<UINT_PTR>(hMenu))),
                     reinterpret_cast<LPARAM>(hWnd));
    if (IsWindow(hWnd) && (dwStyle & WS_VISIBLE))
        ShowWindow(hWnd, (dwStyle & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
    return IsWindow(hWnd) ? hWnd : nullptr;
}

BOOL DestroyWindow(HWND hWnd)
{
    WindowData* p = Lookup(hWnd);
    if (!p || hWnd == State().hDesktop)
        return FALSE;
    if (p->bDestroying)
        return TRUE;
    lumora::ui::DispatchScope scope;
    // Owned windows go first.
    std::vector<HWND> arrOwned;
    // Owned windows are collected first because destroying one erases it from this map, which
    // would break the loop.
    for (const auto& [h, pw] : State().mapWindows)
        if (pw->hOwner == hWnd)
            arrOwned.push_back(h);
    for (HWND h : arrOwned)
        DestroyWindow(h);
    // Handlers of the owned windows may already have destroyed this one, or begun to; either
    // counts as success.
    p = Lookup(hWnd);
    if (!p || p->bDestroying)
        return TRUE;
    const bool bChild = (p->dwStyle & WS_CHILD) != 0;
    if (bChild && !(p->dwExStyle & WS_EX_NOPARENTNOTIFY))
        SendMessageW(p->hParent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, static_cast<WORD>(p->nID)),
                     reinterpret_cast<LPARAM>(hWnd));
    p = Lookup(hWnd);
    if (!p || p->bDestroying)
        return TRUE;
    // The window is hidden while its tree is still whole, before WM_DESTROY. The zero position and
    // size are ignored because of the flags.
    if (p->dwStyle & WS_VISIBLE)
        SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (!Lookup(hWnd))
        return TRUE;
    lumora::wndcreate::SendDestroy(hWnd);
    p = Lookup(hWnd);
    if (!p)
        return TRUE;
    // Unlinking comes before activation moves on, so the dying window is no longer in its parent's
    // list when ActivateNextAfter runs.
    lumora::wndcreate::RemoveFromParent(*p);
    if (!bChild)
        lumora::ui::ActivateNextAfter(hWnd);
    lumora::wndcreate::SendNcDestroyAndFree(hWnd);
    return TRUE;
}

BOOL IsWindow(HWND hWnd) { return Lookup(hWnd) != nullptr; }
