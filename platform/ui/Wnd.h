/*
 * Wraps a Win32 window handle in an object, so that window calls become method calls and messages
 * arrive at virtual methods and message-map handlers. An object gets its handle by creation,
 * Attach or subclassing; the inline wrappers then pass m_hWnd to Win32 without testing it. Where
 * Win32 answers with a window or device context, the wrapper usually turns the handle into an
 * object through FromHandle, which may be a temporary one. Messages run the other way: the
 * handlers at the end take the decoded arguments but fall back on Default, which works from the
 * current message instead. Derived classes replace the virtual hooks and handlers they need.
 */
#pragma once
// CWnd: the object side of a window. A CWnd attached to a handle is the window's permanent
// object and receives its messages through its message map; FromHandle gives a temporary
// object for a handle without one. Controls, dialogs, views and frames derive from it.

#include "platform/base/MessageBox.h"
#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinUser.h"

// The window procedure of every window that a CWnd owns.
LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
// A class name for windows of the given class style, cursor, background and icon; the
// same arguments give the same name. Its procedure is DefWindowProc.
LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                            HICON hIcon = nullptr);
// The classes CWnd::Create uses when no class is named.
inline constexpr const WCHAR* kAfxWndClass = u"AfxWnd";
inline constexpr const WCHAR* kAfxFrameOrViewClass = u"AfxFrameOrView";
// The next window made gets pWnd as its object before its first message (null cancels).
void LumoraHookWindowCreate(CWnd* pWnd);
// Runs one message through pre-translation and dispatch; FALSE on WM_QUIT (WinApp.cpp).
BOOL AfxPumpMessage();

// m_nFlags of CWnd.
constexpr UINT WF_TOOLTIPS = 0x0001;
constexpr UINT WF_TEMPHIDE = 0x0002;
constexpr UINT WF_STAYDISABLED = 0x0004;
// Each flag has its own bit, so a window can hold several at once: 0x0008 | 0x0010 gives 0x0018,
// and clearing one leaves the other.
constexpr UINT WF_MODALLOOP = 0x0008;
constexpr UINT WF_CONTINUEMODAL = 0x0010;
constexpr UINT WF_OLECTLCONTAINER = 0x0100;
// RunModalLoop flags.
constexpr DWORD MLF_NOIDLEMSG = 0x0001;
// These bits share the values 0x0001, 0x0002 and 0x0004 with the first WF_ flags but belong in the
// argument of RunModalLoop. Mixing the two sets still compiles, so keep them apart by prefix.
constexpr DWORD MLF_NOKICKIDLE = 0x0002;
constexpr DWORD MLF_SHOWONIDLE = 0x0004;
constexpr WPARAM MSGF_DIALOGBOX = 0;
constexpr WPARAM MSGF_MENU = 2;
// CenterWindow and friends.
constexpr UINT CWP_CENTER_OWNER = 0;

// The wrappers need a live handle in m_hWnd. A null one does not simply fail everywhere: GetDC
// then returns the screen's device context, PostMessage posts to the calling thread's queue, and
// InvalidateRect repaints other windows too.
class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd() = default;
    // Stores the handle and does nothing more: it does not call Attach, so constructing the object
    // does not route the window's messages to it. Being explicit, it keeps a bare HWND from
    // silently turning into a CWnd.
    explicit CWnd(HWND hWnd) { m_hWnd = hWnd; }
    ~CWnd() override;

    // Null while no window is attached. It is public, but assigning it directly skips whatever
    // Attach and Detach do besides.
    HWND m_hWnd = nullptr;
    // The procedure beneath ours when the window's class has one of its own (a control class).
    WNDPROC m_pfnSuper = nullptr;
    UINT m_nFlags = 0;
    int m_nModalResult = 0;

    operator HWND() const { return m_hWnd; }
    // Needs a real object, since it reads the member at once. For a pointer that may be null, use
    // the static SafeHwnd below.
    HWND GetSafeHwnd() const { return m_hWnd; }
    // The handle of a window object that may be null.
    static HWND SafeHwnd(const CWnd* pWnd) { return pWnd ? pWnd->m_hWnd : nullptr; }
    // Compares windows, not objects: a temporary and a permanent object for one handle are equal,
    // and so are two objects that both have a null handle.
    bool operator==(const CWnd& wnd) const { return wnd.m_hWnd == m_hWnd; }

    // ---- Handles and objects
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    // A pointer from FromHandle may refer to a temporary object, so don't store it beyond the
    // current message. Keep the HWND and ask again.
    static void DeleteTempMap();
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // ---- Creation
    virtual BOOL Create(LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, void* pContext = nullptr);
    // As in the Win32 call, nIDorHMenu carries the control ID for a child window and a menu handle
    // otherwise. The overload below is not virtual; a derived class that overrides this one hides
    // both names unless it adds a using declaration.
    virtual BOOL CreateEx(DWORD dwExStyle, LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle, int x, int y,
                          int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID pParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, LPVOID pParam = nullptr);
    virtual BOOL DestroyWindow();
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Empty here, so this hook does not free the object. A class whose objects live on the heap
    // and own themselves can override it with delete this, after which no member may be touched.
    virtual void PostNcDestroy() {}
    virtual void PreSubclassWindow() {}

    // ---- Messages
    virtual LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam);
    // The return value tells whether the message was handled, and the message's own result goes
    // through pResult. They must be separate because zero is a valid result of a handled message.
    virtual BOOL OnWndMsg(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual LRESULT DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    virtual BOOL OnChildNotify(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    static BOOL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = nullptr);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers a message to PreTranslateMessage of the window it is for and its parents up to hWndStop.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    // Passes the current message to the default procedure.
    LRESULT Default();
    static const MSG* GetCurrentMessage();

    // Waits until the receiving window has processed the message. It is const because the object
    // does not change, though the window may.
    LRESULT SendMessage(UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendMessageW(m_hWnd, nMsg, wParam, lParam);
    }
    // Returns as soon as the message is queued, and the result tells only about the queuing. Don't
    // pass the address of a local in lParam: it may be gone when the message is handled.
    BOOL PostMessage(UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::PostMessageW(m_hWnd, nMsg, wParam, lParam);
    }
    BOOL SendNotifyMessage(UINT nMsg, WPARAM wParam, LPARAM lParam) const
    {
        return ::SendNotifyMessageW(m_hWnd, nMsg, wParam, lParam);
    }
    void SendMessageToDescendants(UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                  BOOL bOnlyPerm = FALSE);
    static void SendMessageToDescendants(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                         BOOL bOnlyPerm);

    // ---- Modal loops
    int RunModalLoop(DWORD dwFlags = 0);
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int nResult);

    // ---- Styles
    DWORD GetStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)); }
    // Read from the window on each call, so nothing here can go stale. The cast keeps the low 32
    // bits, where the style bits are.
    DWORD GetExStyle() const { return static_cast<DWORD>(::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE)); }
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    static BOOL ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
    static BOOL ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);

    // ---- The window tree
    CWnd* GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
    // Returns the former parent, not the new one. A null argument makes the desktop the parent.
    // Win32 leaves WS_CHILD and WS_POPUP as they were, so the caller has to change those styles
    // itself.
    CWnd* SetParent(CWnd* pWndNewParent) { return FromHandle(::SetParent(m_hWnd, SafeHwnd(pWndNewParent))); }
    CWnd* GetOwner() const;
    void SetOwner(CWnd* pOwnerWnd);
    CWnd* GetTopLevelParent() const;
    CWnd* GetTopLevelOwner() const;
    CWnd* GetParentOwner() const;
    // Writing class in the return type declares CFrameWnd on the spot, so this header needs no
    // include of the frame class, which itself derives from CWnd.
    class CFrameWnd* GetParentFrame() const;
    class CFrameWnd* GetTopLevelFrame() const;
    CWnd* GetDlgItem(int nID) const { return FromHandle(::GetDlgItem(m_hWnd, nID)); }
    // Gives the bare handle without going through FromHandle, so no temporary object is made.
    void GetDlgItem(int nID, HWND* phWnd) const { *phWnd = ::GetDlgItem(m_hWnd, nID); }
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    int SetDlgCtrlID(int nID) { return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, nID)); }
    CWnd* GetWindow(UINT nCmd) const { return FromHandle(::GetWindow(m_hWnd, nCmd)); }
    CWnd* GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const { return FromHandle(::GetWindow(m_hWnd, nFlag)); }
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const
    {
        return FromHandle(::GetNextDlgTabItem(m_hWnd, SafeHwnd(pWndCtl), bPrevious));
    }
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const
    {
        return FromHandle(::GetNextDlgGroupItem(m_hWnd, SafeHwnd(pWndCtl), bPrevious));
    }
    // The point is in client coordinates, whereas WindowFromPoint takes screen coordinates. When
    // the point is inside this window but over no child, the result is this window itself.
    CWnd* ChildWindowFromPoint(POINT pt) const { return FromHandle(::ChildWindowFromPoint(m_hWnd, pt)); }
    CWnd* ChildWindowFromPoint(POINT pt, UINT nFlags) const
    {
        return FromHandle(::ChildWindowFromPointEx(m_hWnd, pt, nFlags));
    }
    static CWnd* WindowFromPoint(POINT pt) { return FromHandle(::WindowFromPoint(pt)); }
    BOOL IsChild(const CWnd* pWnd) const { return ::IsChild(m_hWnd, SafeHwnd(pWnd)); }
    static CWnd* GetDesktopWindow() { return FromHandle(::GetDesktopWindow()); }
    static CWnd* FindWindow(LPCWSTR pszClassName, LPCWSTR pszWindowName)
    {
        return FromHandle(::FindWindowW(pszClassName, pszWindowName));
    }

    // ---- Focus, activation, capture
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }
    // Returns the window that had the focus before, so that the caller can give it back.
    // SetActiveWindow and SetCapture follow the same pattern.
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
    CWnd* SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
    static CWnd* GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
    BOOL SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }

    // ---- Geometry
    void GetWindowRect(LPRECT prc) const { ::GetWindowRect(m_hWnd, prc); }
    // Left and top come back as zero, so right and bottom are the width and height. GetWindowRect
    // answers in screen coordinates instead.
    void GetClientRect(LPRECT prc) const { ::GetClientRect(m_hWnd, prc); }
    void ClientToScreen(LPPOINT ppt) const { ::ClientToScreen(m_hWnd, ppt); }
    void ClientToScreen(LPRECT prc) const;
    void ScreenToClient(LPPOINT ppt) const { ::ScreenToClient(m_hWnd, ppt); }
    void ScreenToClient(LPRECT prc) const;
    // A null pWndTo stands for the screen, so the points come out in screen coordinates.
    void MapWindowPoints(CWnd* pWndTo, LPPOINT ppt, UINT nCount) const
    {
        ::MapWindowPoints(m_hWnd, SafeHwnd(pWndTo), ppt, nCount);
    }
    // A RECT is laid out as two POINTs, hence the cast and the count of 2. With the client origin
    // at screen (100, 50) and a null target, (0, 0, 20, 10) becomes (100, 50, 120, 60).
    void MapWindowPoints(CWnd* pWndTo, LPRECT prc) const
    {
        ::MapWindowPoints(m_hWnd, SafeHwnd(pWndTo), reinterpret_cast<LPPOINT>(prc), 2);
    }
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE)
    {
        ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
    }
    // Turns edges into a size: left 10 and right 110 give a width of 100. For a child the position
    // is in the parent's client coordinates, so a rectangle from GetWindowRect has to be converted
    // first.
    void MoveWindow(LPCRECT prc, BOOL bRepaint = TRUE)
    {
        MoveWindow(prc->left, prc->top, prc->right - prc->left, prc->bottom - prc->top, bRepaint);
    }
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    // Centres over the owner (the parent of a child window) or the work area, kept on the screen.
    void CenterWindow(CWnd* pAlternateOwner = nullptr);
    // The result tells whether the window was visible before, not whether the call worked.
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    // Nonzero means the window was disabled before the call, so the result is not a sign of
    // success.
    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    BOOL IsZoomed() const { return ::IsZoomed(m_hWnd); }
    void BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
    BOOL GetWindowPlacement(WINDOWPLACEMENT* p) const { return ::GetWindowPlacement(m_hWnd, p); }
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* p) { return ::SetWindowPlacement(m_hWnd, p); }
    virtual void CalcWindowRect(LPRECT pClientRect, UINT nAdjustType = 0);

    // ---- Text and fonts
    void SetWindowText(LPCWSTR pszString) { ::SetWindowTextW(m_hWnd, pszString); }
    // nMaxCount includes the terminating null: a buffer of 10 receives at most 9 characters and
    // longer text is cut. Add 1 to GetWindowTextLength when sizing a buffer.
    int GetWindowText(LPWSTR pszString, int nMaxCount) const { return ::GetWindowTextW(m_hWnd, pszString, nMaxCount); }
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;
    void SetDlgItemText(int nID, LPCWSTR pszString) { ::SetDlgItemTextW(m_hWnd, nID, pszString); }
    int GetDlgItemText(int nID, LPWSTR pszString, int nMaxCount) const
    {
        return static_cast<int>(::GetDlgItemTextW(m_hWnd, nID, pszString, nMaxCount));
    }
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
    // Zero can be the number or a failed conversion; pass pbTrans to tell them apart. A signed
    // value comes back in a UINT, so -5 reads as 4294967291 until it is cast to int.
    UINT GetDlgItemInt(int nID, BOOL* pbTrans = nullptr, BOOL bSigned = TRUE) const
    {
        return ::GetDlgItemInt(m_hWnd, nID, pbTrans, bSigned);
    }
    void CheckDlgButton(int nID, UINT nCheck) { ::CheckDlgButton(m_hWnd, nID, nCheck); }
    UINT IsDlgButtonChecked(int nID) const { return ::IsDlgButtonChecked(m_hWnd, nID); }
    void CheckRadioButton(int nIDFirst, int nIDLast, int nIDCheck) { ::CheckRadioButton(m_hWnd, nIDFirst, nIDLast, nIDCheck); }
    int GetCheckedRadioButton(int nIDFirst, int nIDLast) const;
    LRESULT SendDlgItemMessage(int nID, UINT nMsg, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return ::SendDlgItemMessageW(m_hWnd, nID, nMsg, wParam, lParam);
    }
    // bBigIcon goes straight into wParam, where 1 is the large icon and 0 the small one. The
    // former icon is returned, and the window does not destroy either of them.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon)
    {
        return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bBigIcon, reinterpret_cast<LPARAM>(hIcon)));
    }
    HICON GetIcon(BOOL bBigIcon) const { return reinterpret_cast<HICON>(SendMessage(WM_GETICON, bBigIcon)); }

    // ---- Painting
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    // Marks the area for a later WM_PAINT and draws nothing yet; a null rectangle means the whole
    // client area. Call UpdateWindow to have the painting done at once.
    void InvalidateRect(LPCRECT prc, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, prc, bErase); }
    void InvalidateRgn(CRgn* pRgn, BOOL bErase = TRUE)
    {
        ::InvalidateRgn(m_hWnd, pRgn ? static_cast<HRGN>(pRgn->m_hObject) : nullptr, bErase);
    }
    void ValidateRect(LPCRECT prc) { ::ValidateRect(m_hWnd, prc); }
    void ValidateRgn(CRgn* pRgn) { ::ValidateRgn(m_hWnd, pRgn ? static_cast<HRGN>(pRgn->m_hObject) : nullptr); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    // With the default flags the window is erased and painted before the call returns. A region
    // takes precedence over the rectangle, and with both null the whole client area is redrawn.
    BOOL RedrawWindow(LPCRECT prcUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE)
    {
        return ::RedrawWindow(m_hWnd, prcUpdate, prgnUpdate ? static_cast<HRGN>(prgnUpdate->m_hObject) : nullptr, flags);
    }
    BOOL GetUpdateRect(LPRECT prc, BOOL bErase = FALSE) { return ::GetUpdateRect(m_hWnd, prc, bErase); }
    // For use while handling WM_PAINT, and to be closed by EndPaint with the same structure. It
    // validates the update region; without that the system keeps sending WM_PAINT.
    CDC* BeginPaint(LPPAINTSTRUCT pps) { return CDC::FromHandle(::BeginPaint(m_hWnd, pps)); }
    void EndPaint(LPPAINTSTRUCT pps) { ::EndPaint(m_hWnd, pps); }
    // Give the context back with ReleaseDC when done, as with GetWindowDC and GetDCEx. One from
    // BeginPaint goes to EndPaint instead.
    CDC* GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
    CDC* GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
    CDC* GetDCEx(CRgn* prgnClip, DWORD flags)
    {
        return CDC::FromHandle(::GetDCEx(m_hWnd, prgnClip ? static_cast<HRGN>(prgnClip->m_hObject) : nullptr, flags));
    }
    int ReleaseDC(CDC* pDC);
    void ScrollWindow(int dx, int dy, LPCRECT prcScroll = nullptr, LPCRECT prcClip = nullptr)
    {
        ::ScrollWindow(m_hWnd, dx, dy, prcScroll, prcClip);
    }
    // Unlike ScrollWindow, this leaves the uncovered strip unpainted unless flags contains
    // SW_INVALIDATE; otherwise the caller must repaint what prgnUpdate or prcUpdate reports.
    int ScrollWindowEx(int dx, int dy, LPCRECT prcScroll, LPCRECT prcClip, CRgn* prgnUpdate, LPRECT prcUpdate,
                       UINT flags)
    {
        return ::ScrollWindowEx(m_hWnd, dx, dy, prcScroll, prcClip,
                                prgnUpdate ? static_cast<HRGN>(prgnUpdate->m_hObject) : nullptr, prcUpdate, flags);
    }
    // Turning redraw back on does not repaint what changed meanwhile, so follow it with
    // Invalidate. The message also works through the visible style, so TRUE can make a hidden
    // window visible.
    void SetRedraw(BOOL bRedraw = TRUE) { SendMessage(WM_SETREDRAW, bRedraw); }

    // ---- Timers and the caret
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC pfnTimer = nullptr)
    {
        return ::SetTimer(m_hWnd, nIDEvent, nElapse, pfnTimer);
    }
    // A WM_TIMER already in the queue is not removed, so a handler may still run once after this.
    BOOL KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
    // The size is passed as 0, 0 because a bitmap brings its own. With a null bitmap the system
    // picks a default size for a solid caret.
    void CreateCaret(CBitmap* pBitmap)
    {
        ::CreateCaret(m_hWnd, pBitmap ? static_cast<HBITMAP>(pBitmap->m_hObject) : nullptr, 0, 0);
    }
    void CreateSolidCaret(int nWidth, int nHeight) { ::CreateCaret(m_hWnd, nullptr, nWidth, nHeight); }
    // CreateCaret reads the bitmap value 1 as a request for a gray caret, so this is a marker and
    // not a real handle.
    void CreateGrayCaret(int nWidth, int nHeight)
    {
        ::CreateCaret(m_hWnd, reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(1)), nWidth, nHeight);
    }
    static CPoint GetCaretPos();
    static void SetCaretPos(POINT pt) { ::SetCaretPos(pt.x, pt.y); }
    // Hiding is counted: after two calls, ShowCaret has to be called twice before the caret
    // appears.
    void HideCaret() { ::HideCaret(m_hWnd); }
    void ShowCaret() { ::ShowCaret(m_hWnd); }

    // ---- Scroll bars
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO psi, BOOL bRedraw = TRUE) { return ::SetScrollInfo(m_hWnd, nBar, psi, bRedraw); }
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO psi, UINT nMask = SIF_ALL);
    // Returns the previous position. With SB_CTL, m_hWnd must be the scroll bar control itself.
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE) { return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw); }
    int GetScrollPos(int nBar) const { return ::GetScrollPos(m_hWnd, nBar); }
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE)
    {
        ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
    }
    void GetScrollRange(int nBar, LPINT pnMin, LPINT pnMax) const { ::GetScrollRange(m_hWnd, nBar, pnMin, pnMax); }
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE) { ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow); }
    int GetScrollLimit(int nBar);

    // ---- Menus
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar();

    // ---- Dialog data and boxes
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // Empty, so UpdateData has no fields to move until a derived class overrides this.
    virtual void DoDataExchange(CDataExchange* pDX) {}
    int MessageBox(LPCWSTR pszText, LPCWSTR pszCaption = nullptr, UINT nType = MB_OK);
    // The flag goes in as either the bits to add or the bits to remove: TRUE calls
    // ModifyStyleEx(0, WS_EX_ACCEPTFILES), FALSE calls it with the two swapped.
    void DragAcceptFiles(BOOL bAccept = TRUE) { ModifyStyleEx(bAccept ? 0 : WS_EX_ACCEPTFILES, bAccept ? WS_EX_ACCEPTFILES : 0); }

    // ---- Handlers: each passes its message to the default procedure.
    int OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
    // The handlers are not virtual; a derived class declares its own and lists it in its message
    // map. Passing changed arguments to the base has no effect, because Default ignores them.
    // Changes made through a pointer, as in OnGetMinMaxInfo, do reach the default procedure.
    void OnDestroy() { Default(); }
    void OnNcDestroy();
    // The default procedure destroys the window, so an override that wants to keep it open must
    // not call this.
    void OnClose() { Default(); }
    void OnSize(UINT, int, int) { Default(); }
    void OnMove(int, int) { Default(); }
    void OnSizing(UINT, LPRECT) { Default(); }
    void OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
    void OnWindowPosChanging(WINDOWPOS*) { Default(); }
    // The default procedure sends WM_SIZE and WM_MOVE from here. An override that leaves out the
    // base call also stops OnSize and OnMove.
    void OnWindowPosChanged(WINDOWPOS*) { Default(); }
    void OnShowWindow(BOOL, UINT) { Default(); }
    void OnEnable(BOOL) { Default(); }
    void OnActivate(UINT, CWnd*, BOOL) { Default(); }
    // The default procedure validates the window without drawing its content. An override that
    // paints should use BeginPaint and EndPaint and not call this first, or the update region will
    // already be empty.
    void OnPaint() { Default(); }
    void OnNcPaint() { Default(); }
    BOOL OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
    void OnTimer(UINT_PTR) { Default(); }
    void OnSetFocus(CWnd*) { Default(); }
    void OnKillFocus(CWnd*) { Default(); }
    // Also arrives when the window releases the capture itself, so cleanup of a drag has to bear
    // running in both cases.
    void OnCaptureChanged(CWnd*) { Default(); }
    void OnCancelMode() { Default(); }
    BOOL OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
    int OnMouseActivate(CWnd*, UINT, UINT) { return static_cast<int>(Default()); }
    // The point is in screen coordinates, unlike that of OnMouseMove and the button handlers.
    LRESULT OnNcHitTest(CPoint) { return Default(); }
    UINT OnGetDlgCode() { return static_cast<UINT>(Default()); }
    void OnMouseMove(UINT, CPoint) { Default(); }
    void OnLButtonDown(UINT, CPoint) { Default(); }
    void OnLButtonUp(UINT, CPoint) { Default(); }
    void OnLButtonDblClk(UINT, CPoint) { Default(); }
    void OnRButtonDown(UINT, CPoint) { Default(); }
    void OnRButtonUp(UINT, CPoint) { Default(); }
    void OnRButtonDblClk(UINT, CPoint) { Default(); }
    void OnMButtonDown(UINT, CPoint) { Default(); }
    void OnMButtonUp(UINT, CPoint) { Default(); }
    BOOL OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
    void OnMouseLeave() { Default(); }
    void OnKeyDown(UINT, UINT, UINT) { Default(); }
    void OnKeyUp(UINT, UINT, UINT) { Default(); }
    // Default processing turns Alt combinations and F10 into menu and system commands, so
    // swallowing the message disables keys such as Alt+F4.
    void OnSysKeyDown(UINT, UINT, UINT) { Default(); }
    void OnSysKeyUp(UINT, UINT, UINT) { Default(); }
    void OnChar(UINT, UINT, UINT) { Default(); }
    void OnSysChar(UINT, UINT, UINT) { Default(); }
    void OnHScroll(UINT, UINT, CScrollBar* pScrollBar);
    void OnVScroll(UINT, UINT, CScrollBar* pScrollBar);
    void OnContextMenu(CWnd*, CPoint) { Default(); }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT pDrawItemStruct);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT pMeasureItemStruct);
    void OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
    BOOL OnCopyData(CWnd*, COPYDATASTRUCT*) { return static_cast<BOOL>(Default()); }
    // The low four bits of the command are used by the system, so mask them before comparing:
    // 0xF012 & 0xFFF0 is 0xF010, SC_MOVE. Commands not handled must reach Default, or moving,
    // sizing and closing stop working.
    void OnSysCommand(UINT, LPARAM) { Default(); }
    void OnStyleChanged(int, LPSTYLESTRUCT) { Default(); }

    DECLARE_MESSAGE_MAP()

private:
    friend class CWndTempMap;
};
