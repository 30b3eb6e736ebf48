#pragma once
// The data behind window handles and the state of the UI thread: the class table, the
// window table, focus, activation, capture, the key and mouse state. Only the window layer
// includes this header.

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/ui/WinUser.h"

class CWnd;

namespace lumora::ui {

struct WindowClass {
    CString strName;
    UINT nStyle = 0;
    WNDPROC pfnWndProc = nullptr;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    CString strMenuName;
    ControlFactory pfnFactory = nullptr;
    ATOM nAtom = 0;
};

struct WindowData {
    HWND hWnd = nullptr;
    const WindowClass* pClass = nullptr;
    WNDPROC pfnWndProc = nullptr;
    CString strText;
    DWORD dwStyle = 0;
    DWORD dwExStyle = 0;
    LONG_PTR nID = 0;         // child windows
    HMENU hMenu = nullptr;    // top-level windows
    HINSTANCE hInstance = nullptr;
    HWND hParent = nullptr;   // the desktop for top-level windows
    HWND hOwner = nullptr;
    // The caption is drawn active: the last WM_NCACTIVATE said so (an owner kept looking
    // active while its synchronised pop-up has the activation), or the window is active.
    bool bNcActive = false;
    std::vector<HWND> arrChildren;  // front (top of the z-order) first
    CRect rcWindow;           // in the parent's client coordinates (the screen for top-level windows)
    LONG_PTR lUserData = 0;
    std::vector<LONG_PTR> arrExtra;
    std::vector<std::pair<CString, HANDLE>> arrProps;
    HFONT hFont = nullptr;
    HICON hIconBig = nullptr;
    HICON hIconSmall = nullptr;
    HRGN hUpdate = nullptr;   // client coordinates; null when valid
    bool bEraseNeeded = false;
    bool bFrameNeeded = false;
    bool bInternalPaint = false;
    bool bInPaint = false;
    bool bDestroying = false;
    bool bCreated = false;    // WM_CREATE has returned
    // Top-level windows: the back buffer of the window rectangle. Shared with the window DCs
    // that wrap it, so a DC kept across a resize draws into the old pixels, never freed ones.
    std::shared_ptr<CPixelBuffer> pBuffer;
    // Top-level windows: the parts of the back buffer changed since the host last showed them,
    // at most kMaxChangedAreas rectangles that do not overlap one another's neighbourhood.
    std::vector<CRect> arrChanged;
    std::unique_ptr<CControlImpl> pControl;
    CWnd* pWnd = nullptr;     // the permanent window object, when one is attached
    CRect rcNormal;           // the rectangle to restore after maximise or minimise
    // WS_EX_LAYERED windows: what SetLayeredWindowAttributes set (no flags: not set yet).
    BYTE bLayeredAlpha = 255;
    COLORREF crLayeredKey = 0;
    DWORD dwLayeredFlags = 0;
};

struct UiState {
    std::vector<std::unique_ptr<WindowClass>> arrClasses;
    std::unordered_map<HWND, std::unique_ptr<WindowData>> mapWindows;
    // Windows and implementations removed while a message was being handled; freed when the
    // outermost dispatch returns, so a handler that destroyed its own window can still return.
    std::vector<std::unique_ptr<WindowData>> arrGraveyard;
    std::vector<std::unique_ptr<CControlImpl>> arrControlGraveyard;
    int nDispatchDepth = 0;
    UINT_PTR nNextHandle = 0x10010;
    HWND hDesktop = nullptr;
    HWND hFocus = nullptr;
    HWND hActive = nullptr;
    HWND hCapture = nullptr;
    HWND hTrackLeave = nullptr;
    HWND hLastMouse = nullptr;
    BYTE arrKeys[256] = {};         // as the keys are now (GetAsyncKeyState)
    BYTE arrMessageKeys[256] = {};  // as of the key message last taken from the queue (GetKeyState)
    bool bHostTypesText = false;  // TranslateMessage makes control characters only
    POINT ptCursor{0, 0};
    UINT nDoubleClickTime = 500;
    // The last button press, for double clicks.
    UINT nLastClickMessage = 0;
    HWND hLastClick = nullptr;
    DWORD dwLastClickTime = 0;
    POINT ptLastClick{0, 0};
    DWORD dwMessageTime = 0;
    POINT ptMessage{0, 0};
    int nSendDepth = 0;
};

UiState& State();
WindowData* Lookup(HWND hWnd);
const WindowClass* FindClass(LPCWSTR pszName);
inline bool IsTopLevel(const WindowData& w) { return w.hParent == State().hDesktop; }
WindowData* Desktop();

// Border, caption, menu and scroll-bar thicknesses of a window's non-client area.
CRect NonClientInsets(const WindowData& w);
// The window's rectangle and its client rectangle in screen coordinates.
CRect ScreenWindowRect(const WindowData& w);
CRect ScreenClientRect(const WindowData& w);
// The top-level window whose back buffer holds this window (itself for a top-level window).
WindowData* RootOf(WindowData* pWindow);
// Whether the window and all its parents are visible.
bool IsReallyVisible(const WindowData& w);
// Preorder walk over a window and its descendants (z-order front first).
template <typename F>
void ForEachInTree(HWND hWnd, F&& f)
{
    WindowData* p = Lookup(hWnd);
    if (!p)
        return;
    f(*p);
    const std::vector<HWND> arrChildren = p->arrChildren;
    for (HWND h : arrChildren)
        ForEachInTree(h, f);
}
bool IsInTree(HWND hRoot, HWND hWnd);
// Puts a top-level window at the top of its band: the topmost windows, or the others below them.
void InsertTopLevel(WindowData& desktop, WindowData& w);
// (Re)makes the back buffer of a top-level window at its window size.
void EnsureBackBuffer(WindowData& w);
// Adds rc (buffer coordinates) to what the host must show again of the top-level window.
// The most rectangles a window's changed parts are kept in: a few strips far apart (a ruler, the
// status bar and a line of text) are shown apart, and more than that become their union.
constexpr int kMaxChangedAreas = 8;
void AddChangedArea(WindowData& root, const CRect& rc);

// The window object of CWnd::CreateEx gets the handle before the first message (Wnd.cpp).
void AttachCreatingWindow(HWND hWnd);
// Runs after the window's last message: detaches the window object (Wnd.cpp).
void DetachDestroyedWindow(WindowData& w);

// Frees what the graveyards hold once no dispatch is running.
void CollectGarbage();
struct DispatchScope {
    DispatchScope() { ++State().nDispatchDepth; }
    ~DispatchScope()
    {
        if (--State().nDispatchDepth == 0)
            CollectGarbage();
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;
};

// Part of the window that lost its contents: the parent repaints where a child was.
void InvalidateScreenArea(WindowData& parent, const CRect& rcInParentClient);
// Activation handed on when the active window goes away or hides.
void ActivateNextAfter(HWND hGoing);
// Forget timers, caret, focus and capture of a window being destroyed.
void ForgetWindow(HWND hWnd);
void KillWindowTimers(HWND hWnd);
void CaretWindowDestroyed(HWND hWnd);
// A key message taken from the queue (or dropped with its window): GetKeyState follows it.
void NoteKeyMessage(const MSG& msg);

} // namespace lumora::ui
