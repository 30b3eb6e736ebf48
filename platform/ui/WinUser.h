#pragma once
// The handle-level window interface: classes, windows, messages and the queue, timers, input,
// focus and capture, painting, the caret and cursors. CWnd and the controls sit on these.
// Everything runs on the one UI thread.

#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/WinMessages.h"

class CControlImpl;

struct HKL__;
using HKL = HKL__*;

// ---- Window classes ------------------------------------------------------------------------------
struct WNDCLASSW {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCWSTR lpszMenuName;
    LPCWSTR lpszClassName;
};
using WNDCLASS = WNDCLASSW;
using LPWNDCLASS = WNDCLASSW*;

// A class is found by name without case. Registering a name that exists fails.
ATOM RegisterClassW(const WNDCLASSW* pWndClass);
inline ATOM RegisterClass(const WNDCLASSW* pWndClass) { return RegisterClassW(pWndClass); }
BOOL UnregisterClassW(LPCWSTR pszClassName, HINSTANCE hInstance);
inline BOOL UnregisterClass(LPCWSTR pszClassName, HINSTANCE hInstance) { return UnregisterClassW(pszClassName, hInstance); }
BOOL GetClassInfoW(HINSTANCE hInstance, LPCWSTR pszClassName, LPWNDCLASS pWndClass);
inline BOOL GetClassInfo(HINSTANCE h, LPCWSTR p, LPWNDCLASS w) { return GetClassInfoW(h, p, w); }
int GetClassNameW(HWND hWnd, LPWSTR pszClassName, int nMaxCount);
inline int GetClassName(HWND h, LPWSTR p, int n) { return GetClassNameW(h, p, n); }
DWORD GetClassLongW(HWND hWnd, int nIndex);
constexpr int GCL_STYLE = -26;
constexpr int GCLP_HBRBACKGROUND = -10;
constexpr int GCLP_HCURSOR = -12;

// A control class: each window of the class gets its own implementation object from the
// factory, which receives every message of the window (as the class's window procedure) and
// is deleted after WM_NCDESTROY. "BUTTON", "EDIT", "COMBOBOX", ... are registered this way.
using ControlFactory = CControlImpl* (*)();
BOOL LumoraRegisterControlClass(LPCWSTR pszClassName, UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground,
                                ControlFactory pfnFactory);
// The implementation object of a control window, or null.
CControlImpl* LumoraGetControlImpl(HWND hWnd);

// The behaviour behind a control class.
class CControlImpl {
public:
    virtual ~CControlImpl() = default;
    // The class's window procedure for this window; DefWindowProc for what it leaves.
    virtual LRESULT WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) = 0;
};

// ---- Windows ---------------------------------------------------------------------------------------
HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle, int x, int y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID pParam);
inline HWND CreateWindowEx(DWORD ex, LPCWSTR c, LPCWSTR n, DWORD s, int x, int y, int w, int h, HWND p, HMENU m,
                           HINSTANCE i, LPVOID v)
{
    return CreateWindowExW(ex, c, n, s, x, y, w, h, p, m, i, v);
}
BOOL DestroyWindow(HWND hWnd);
BOOL IsWindow(HWND hWnd);
BOOL IsChild(HWND hWndParent, HWND hWnd);
BOOL IsWindowVisible(HWND hWnd);
BOOL IsWindowEnabled(HWND hWnd);
BOOL IsIconic(HWND hWnd);
BOOL IsZoomed(HWND hWnd);
BOOL EnableWindow(HWND hWnd, BOOL bEnable);
BOOL ShowWindow(HWND hWnd, int nCmdShow);
HWND GetDesktopWindow();
HWND GetParent(HWND hWnd);
HWND SetParent(HWND hWndChild, HWND hWndNewParent);
HWND GetAncestor(HWND hWnd, UINT gaFlags);
HWND GetWindow(HWND hWnd, UINT uCmd);
HWND GetTopWindow(HWND hWnd);
HWND GetNextWindow(HWND hWnd, UINT uCmd);
HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
int GetDlgCtrlID(HWND hWnd);
HWND FindWindowW(LPCWSTR pszClassName, LPCWSTR pszWindowName);
HWND WindowFromPoint(POINT pt);
HWND ChildWindowFromPoint(HWND hWndParent, POINT pt);
constexpr UINT CWP_ALL = 0x0000;
constexpr UINT CWP_SKIPINVISIBLE = 0x0001;
constexpr UINT CWP_SKIPDISABLED = 0x0002;
constexpr UINT CWP_SKIPTRANSPARENT = 0x0004;
HWND ChildWindowFromPointEx(HWND hWndParent, POINT pt, UINT uFlags);
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);
BOOL EnumChildWindows(HWND hWndParent, WNDENUMPROC pfnEnum, LPARAM lParam);
BOOL EnumWindows(WNDENUMPROC pfnEnum, LPARAM lParam);

LONG_PTR GetWindowLongPtrW(HWND hWnd, int nIndex);
LONG_PTR SetWindowLongPtrW(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
inline LONG_PTR GetWindowLongPtr(HWND h, int n) { return GetWindowLongPtrW(h, n); }
inline LONG_PTR SetWindowLongPtr(HWND h, int n, LONG_PTR v) { return SetWindowLongPtrW(h, n, v); }
inline LONG GetWindowLong(HWND h, int n) { return static_cast<LONG>(GetWindowLongPtrW(h, n)); }
inline LONG SetWindowLong(HWND h, int n, LONG v) { return static_cast<LONG>(SetWindowLongPtrW(h, n, v)); }
inline LONG GetWindowLongW(HWND h, int n) { return GetWindowLong(h, n); }
inline LONG SetWindowLongW(HWND h, int n, LONG v) { return SetWindowLong(h, n, v); }

BOOL SetPropW(HWND hWnd, LPCWSTR pszName, HANDLE hData);
HANDLE GetPropW(HWND hWnd, LPCWSTR pszName);
HANDLE RemovePropW(HWND hWnd, LPCWSTR pszName);
inline BOOL SetProp(HWND h, LPCWSTR n, HANDLE d) { return SetPropW(h, n, d); }
inline HANDLE GetProp(HWND h, LPCWSTR n) { return GetPropW(h, n); }
inline HANDLE RemoveProp(HWND h, LPCWSTR n) { return RemovePropW(h, n); }

BOOL SetWindowTextW(HWND hWnd, LPCWSTR pszString);
int GetWindowTextW(HWND hWnd, LPWSTR pszString, int nMaxCount);
int GetWindowTextLengthW(HWND hWnd);
inline BOOL SetWindowText(HWND h, LPCWSTR p) { return SetWindowTextW(h, p); }
inline int GetWindowText(HWND h, LPWSTR p, int n) { return GetWindowTextW(h, p, n); }
inline int GetWindowTextLength(HWND h) { return GetWindowTextLengthW(h); }
BOOL SetDlgItemTextW(HWND hDlg, int nID, LPCWSTR pszString);
UINT GetDlgItemTextW(HWND hDlg, int nID, LPWSTR pszString, int nMaxCount);
inline BOOL SetDlgItemText(HWND h, int n, LPCWSTR p) { return SetDlgItemTextW(h, n, p); }
inline UINT GetDlgItemText(HWND h, int n, LPWSTR p, int c) { return GetDlgItemTextW(h, n, p, c); }
BOOL SetDlgItemInt(HWND hDlg, int nID, UINT uValue, BOOL bSigned);
UINT GetDlgItemInt(HWND hDlg, int nID, BOOL* pbTranslated, BOOL bSigned);
LRESULT SendDlgItemMessageW(HWND hDlg, int nID, UINT nMsg, WPARAM wParam, LPARAM lParam);
inline LRESULT SendDlgItemMessage(HWND h, int n, UINT m, WPARAM w, LPARAM l) { return SendDlgItemMessageW(h, n, m, w, l); }
BOOL CheckDlgButton(HWND hDlg, int nID, UINT uCheck);
UINT IsDlgButtonChecked(HWND hDlg, int nID);
BOOL CheckRadioButton(HWND hDlg, int nIDFirst, int nIDLast, int nIDCheck);

// Rectangles: window rectangles are in screen coordinates, client rectangles start at (0, 0).
BOOL GetWindowRect(HWND hWnd, LPRECT prc);
BOOL GetClientRect(HWND hWnd, LPRECT prc);
BOOL MoveWindow(HWND hWnd, int x, int y, int nWidth, int nHeight, BOOL bRepaint);
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy, UINT uFlags);
// The opacity of a window with WS_EX_LAYERED (LWA_ALPHA: 0 clear .. 255 opaque); the host
// shows it so. A colour key (LWA_COLORKEY) is kept but not shown. FALSE for a window without
// the style.
constexpr DWORD LWA_COLORKEY = 0x00000001;
constexpr DWORD LWA_ALPHA = 0x00000002;
BOOL SetLayeredWindowAttributes(HWND hWnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags);
BOOL GetLayeredWindowAttributes(HWND hWnd, COLORREF* pcrKey, BYTE* pbAlpha, DWORD* pdwFlags);
BOOL BringWindowToTop(HWND hWnd);
BOOL ClientToScreen(HWND hWnd, LPPOINT ppt);
BOOL ScreenToClient(HWND hWnd, LPPOINT ppt);
int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT ppt, UINT cPoints);
BOOL AdjustWindowRectEx(LPRECT prc, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle);
BOOL AdjustWindowRect(LPRECT prc, DWORD dwStyle, BOOL bMenu);
BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* pwndpl);
BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* pwndpl);

// ---- Messages ------------------------------------------------------------------------------------
LRESULT CallWindowProcW(WNDPROC pfnPrevWndFunc, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
inline LRESULT CallWindowProc(WNDPROC p, HWND h, UINT m, WPARAM w, LPARAM l) { return CallWindowProcW(p, h, m, w, l); }
LRESULT DefWindowProcW(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
inline LRESULT DefWindowProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcW(h, m, w, l); }
// Calls the window's procedure now; 0 for a window that does not exist (or stops existing).
LRESULT SendMessageW(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
inline LRESULT SendMessage(HWND h, UINT m, WPARAM w = 0, LPARAM l = 0) { return SendMessageW(h, m, w, l); }
BOOL SendNotifyMessageW(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
BOOL PostMessageW(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
inline BOOL PostMessage(HWND h, UINT m, WPARAM w = 0, LPARAM l = 0) { return PostMessageW(h, m, w, l); }
BOOL PostThreadMessageW(DWORD idThread, UINT nMsg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int nExitCode);
// Waits for the next message (asking the host for input when the queue is empty); FALSE for
// WM_QUIT, -1 on error.
BOOL GetMessageW(LPMSG pMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
inline BOOL GetMessage(LPMSG p, HWND h, UINT a, UINT b) { return GetMessageW(p, h, a, b); }
BOOL PeekMessageW(LPMSG pMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
inline BOOL PeekMessage(LPMSG p, HWND h, UINT a, UINT b, UINT r) { return PeekMessageW(p, h, a, b, r); }
LRESULT DispatchMessageW(const MSG* pMsg);
inline LRESULT DispatchMessage(const MSG* p) { return DispatchMessageW(p); }
// Posts the WM_CHAR of a key press.
BOOL TranslateMessage(const MSG* pMsg);
BOOL WaitMessage();
DWORD GetMessageTime();
DWORD GetMessagePos();
BOOL InSendMessage();
// 0xC000 and up; the same name (without case) gives the same number.
UINT RegisterWindowMessageW(LPCWSTR pszString);
inline UINT RegisterWindowMessage(LPCWSTR p) { return RegisterWindowMessageW(p); }
DWORD GetQueueStatus(UINT flags);
constexpr UINT QS_KEY = 0x0001;
constexpr UINT QS_MOUSEMOVE = 0x0002;
constexpr UINT QS_MOUSEBUTTON = 0x0004;
constexpr UINT QS_POSTMESSAGE = 0x0008;
constexpr UINT QS_TIMER = 0x0010;
constexpr UINT QS_PAINT = 0x0020;
constexpr UINT QS_SENDMESSAGE = 0x0040;
constexpr UINT QS_ALLINPUT = 0x04FF;
BOOL IsDialogMessageW(HWND hDlg, LPMSG pMsg);
// The next (or previous) control with WS_TABSTOP, or of the same WS_GROUP, after hCtl.
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
BOOL EndDialog(HWND hDlg, INT_PTR nResult);
// Dialog units to pixels by the dialog's font.
BOOL MapDialogRect(HWND hDlg, LPRECT prc);
LONG GetDialogBaseUnits();
inline BOOL IsDialogMessage(HWND h, LPMSG p) { return IsDialogMessageW(h, p); }

// ---- Timers --------------------------------------------------------------------------------------
// WM_TIMER comes only when the queue holds nothing else; a timer that fell behind fires once.
UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC pfnTimer);
BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);
constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

// ---- Focus, activation, capture --------------------------------------------------------------------
HWND SetFocus(HWND hWnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hWnd);
HWND GetActiveWindow();
BOOL SetForegroundWindow(HWND hWnd);
HWND GetForegroundWindow();
HWND SetCapture(HWND hWnd);
BOOL ReleaseCapture();
HWND GetCapture();
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT pEventTrack);

// ---- Keyboard and mouse state -----------------------------------------------------------------------
// The high bit (0x8000 as a SHORT) tells a key is down; bit 0 that a toggle key (Caps Lock) is on.
SHORT GetKeyState(int nVirtKey);
SHORT GetAsyncKeyState(int nVirtKey);
BOOL GetKeyboardState(BYTE* pKeyState);
BOOL GetCursorPos(LPPOINT ppt);
BOOL SetCursorPos(int x, int y);
UINT GetDoubleClickTime();
BOOL SetDoubleClickTime(UINT uInterval);
UINT MapVirtualKeyW(UINT uCode, UINT uMapType);
inline UINT MapVirtualKey(UINT c, UINT t) { return MapVirtualKeyW(c, t); }
constexpr UINT MAPVK_VK_TO_VSC = 0;
constexpr UINT MAPVK_VSC_TO_VK = 1;
constexpr UINT MAPVK_VK_TO_CHAR = 2;
HKL GetKeyboardLayout(DWORD idThread);

// ---- Painting ------------------------------------------------------------------------------------
BOOL InvalidateRect(HWND hWnd, const RECT* prc, BOOL bErase);
BOOL InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase);
BOOL ValidateRect(HWND hWnd, const RECT* prc);
BOOL ValidateRgn(HWND hWnd, HRGN hRgn);
BOOL GetUpdateRect(HWND hWnd, LPRECT prc, BOOL bErase);
int GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL bErase);
BOOL UpdateWindow(HWND hWnd);
BOOL RedrawWindow(HWND hWnd, const RECT* prcUpdate, HRGN hrgnUpdate, UINT flags);
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT pps);
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* pps);
// A DC on the window's pixels (client area, or the whole window for GetWindowDC), clipped to
// what is visible of it; GetDC(nullptr) gives the screen.
HDC GetDC(HWND hWnd);
HDC GetDCEx(HWND hWnd, HRGN hrgnClip, DWORD flags);
HDC GetWindowDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);
HWND WindowFromDC(HDC hDC);
BOOL ScrollWindow(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip);
int ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate,
                   LPRECT prcUpdate, UINT flags);
BOOL LockWindowUpdate(HWND hWndLock);
// Draws an edge like a classic 3-D control.
constexpr UINT BDR_RAISEDOUTER = 0x0001;
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_RAISEDINNER = 0x0004;
constexpr UINT BDR_SUNKENINNER = 0x0008;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
constexpr UINT BF_LEFT = 0x0001;
constexpr UINT BF_TOP = 0x0002;
constexpr UINT BF_RIGHT = 0x0004;
constexpr UINT BF_BOTTOM = 0x0008;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr UINT BF_ADJUST = 0x2000;
BOOL DrawEdge(HDC hDC, LPRECT prc, UINT edge, UINT grfFlags);
// Draws a classic frame control. The scroll-bar arrows (DFC_SCROLL) and the push button's face
// (DFC_BUTTON with DFCS_BUTTONPUSH) are drawn; other kinds return FALSE.
constexpr UINT DFC_SCROLL = 3;
constexpr UINT DFC_BUTTON = 4;
constexpr UINT DFCS_BUTTONPUSH = 0x0010;
constexpr UINT DFCS_SCROLLUP = 0x0000;
constexpr UINT DFCS_SCROLLDOWN = 0x0001;
constexpr UINT DFCS_SCROLLLEFT = 0x0002;
constexpr UINT DFCS_SCROLLRIGHT = 0x0003;
constexpr UINT DFCS_INACTIVE = 0x0100;
constexpr UINT DFCS_PUSHED = 0x0200;
constexpr UINT DFCS_FLAT = 0x4000;
BOOL DrawFrameControl(HDC hDC, LPRECT prc, UINT uType, UINT uState);

// ---- Scroll bars -------------------------------------------------------------------------------------
// A window's own bars (SB_HORZ, SB_VERT) are kept here; SB_CTL goes to the scroll-bar control.
int SetScrollInfo(HWND hWnd, int nBar, LPCSCROLLINFO psi, BOOL bRedraw);
BOOL GetScrollInfo(HWND hWnd, int nBar, LPSCROLLINFO psi);
int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw);
int GetScrollPos(HWND hWnd, int nBar);
BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw);
BOOL GetScrollRange(HWND hWnd, int nBar, LPINT pnMinPos, LPINT pnMaxPos);
BOOL ShowScrollBar(HWND hWnd, int nBar, BOOL bShow);
BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows);

// ---- Caret -------------------------------------------------------------------------------------------
// One caret for the thread. hBitmap null gives a solid caret, (HBITMAP)1 a grey one.
BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight);
BOOL DestroyCaret();
BOOL ShowCaret(HWND hWnd);
BOOL HideCaret(HWND hWnd);
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(LPPOINT ppt);
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT uMSeconds);

// ---- Cursors -----------------------------------------------------------------------------------------
HCURSOR LoadCursorW(HINSTANCE hInstance, LPCWSTR pszCursorName);
inline HCURSOR LoadCursor(HINSTANCE h, LPCWSTR p) { return LoadCursorW(h, p); }
HCURSOR SetCursor(HCURSOR hCursor);
HCURSOR GetCursor();
int ShowCursor(BOOL bShow);
BOOL DestroyCursor(HCURSOR hCursor);
HICON LoadIconW(HINSTANCE hInstance, LPCWSTR pszIconName);
inline HICON LoadIcon(HINSTANCE h, LPCWSTR p) { return LoadIconW(h, p); }
BOOL DestroyIcon(HICON hIcon);
struct CURSORINFO {
    DWORD cbSize;
    DWORD flags;
    HCURSOR hCursor;
    POINT ptScreenPos;
};
constexpr DWORD CURSOR_SHOWING = 0x00000001;
BOOL GetCursorInfo(CURSORINFO* pci);

// ---- Misc ---------------------------------------------------------------------------------------------
BOOL MessageBeep(UINT uType);
BOOL FlashWindow(HWND hWnd, BOOL bInvert);
