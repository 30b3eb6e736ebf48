/*
 * Binds CWnd objects to entries of the window table and turns window messages into handler calls.
 * A created or subclassed window gets AfxWndProc as its procedure, which finds the permanent
 * object, pushes the message on a stack and calls WindowProc; that tries OnWndMsg and then falls
 * back to the procedure the window had before. Default and the reflection of notifications read
 * the top of that stack, so they work only while a message is being handled. CreateEx passes its
 * object through pWndInit before the first message, and OnNcDestroy parts object and window after
 * the last.
 */
#include "platform/ui/Wnd.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "platform/base/MessageBox.h"
#include "platform/base/Resource.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowTable.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace lumora::wnd {
namespace {

// State shared by the functions below. mapTemp owns the wrappers FromHandle makes for windows
// without a permanent object; arrTempGraveyard owns those whose window has gone or has gained a
// permanent object, until DeleteTempMap frees them.
struct WndState {
    CWnd* pWndInit = nullptr;  // the object CreateEx is creating a window for
    std::vector<MSG> arrCurrent;  // the messages being handled, innermost last
    std::unordered_map<HWND, std::unique_ptr<CWnd>> mapTemp;
    std::vector<std::unique_ptr<CWnd>> arrTempGraveyard;
    std::map<CString, CString> mapClassNames;
    bool bClassesRegistered = false;
};

WndState& State()
{
    // Created on first use and not deleted, so CWnd destructors that run during program exit still
    // find it.
    static auto* pState = new WndState;
    return *pState;
}

void RegisterFrameworkClasses()
{
    auto& s = State();
    if (s.bClassesRegistered)
        return;
    s.bClassesRegistered = true;
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kAfxWndClass;
    RegisterClassW(&wc);
    wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    // A class may name a system colour in place of a brush, as the colour index plus one; the plus
    // one keeps index 0 distinct from no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = kAfxFrameOrViewClass;
    RegisterClassW(&wc);
}

// A temporary object dies at idle time; until then it must stay valid for its users.
void RetireTemp(HWND hWnd)
{
    auto& s = State();
    auto it = s.mapTemp.find(hWnd);
    if (it == s.mapTemp.end())
        return;
    // The handle is cleared before the object is set aside, so a caller still holding the pointer
    // sees an object without a window.
    it->second->m_hWnd = nullptr;
    s.arrTempGraveyard.push_back(std::move(it->second));
    s.mapTemp.erase(it);
}

} // namespace
} // namespace lumora::wnd

// ---- The hooks of the window table ----------------------------------------------------------------

namespace lumora::ui {

// Called for a window being created. If CreateEx or LumoraHookWindowCreate left an object in
// pWndInit, the object is attached and the window's procedure replaced, so that even the earliest
// messages reach the object's handlers.
void AttachCreatingWindow(HWND hWnd)
{
    auto& s = lumora::wnd::State();
    CWnd* pWnd = s.pWndInit;
    if (!pWnd)
        return;
    // Cleared before anything else runs: a window created from within PreSubclassWindow or a
    // creation handler must not be attached to the same object.
    s.pWndInit = nullptr;
    pWnd->Attach(hWnd);
    WindowData* p = Lookup(hWnd);
    if (!p)
        return;
    // The class's own procedure is kept as the fallback for DefWindowProc. A window that already
    // has AfxWndProc is left out, or the fallback would call straight back into the object.
    if (p->pfnWndProc != AfxWndProc) {
        pWnd->m_pfnSuper = p->pfnWndProc;
        p->pfnWndProc = AfxWndProc;
    }
    pWnd->PreSubclassWindow();
}

void DetachDestroyedWindow(WindowData& w)
{
    lumora::wnd::RetireTemp(w.hWnd);
    CWnd* pWnd = w.pWnd;
    if (!pWnd)
        return;
    // OnNcDestroy did not run (a handler did not pass it on): detach here.
    w.pWnd = nullptr;
    // Both links are cut before PostNcDestroy, because that call may delete the object: its
    // destructor then finds no handle and does not try to destroy the window again.
    if (pWnd->m_hWnd == w.hWnd) {
        pWnd->m_hWnd = nullptr;
        pWnd->PostNcDestroy();
    }
}

} // namespace lumora::ui

// Names the object that the next created window will be attached to, for callers that create the
// window without CreateEx. Passing null withdraws it.
void LumoraHookWindowCreate(CWnd* pWnd) { lumora::wnd::State().pWndInit = pWnd; }

// ---- The window procedure ----------------------------------------------------------------------------

LRESULT AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd)
        return DefWindowProcW(hWnd, nMsg, wParam, lParam);
    auto& s = lumora::wnd::State();
    s.arrCurrent.push_back(MSG{hWnd, nMsg, wParam, lParam, GetMessageTime(), POINT{0, 0}});
    // Pops the message on every way out of the procedure. It goes through the shared state and not
    // through pWnd, since the object may have deleted itself while handling its last message.
    struct PopCurrent {
        ~PopCurrent() { lumora::wnd::State().arrCurrent.pop_back(); }
    } pop;
    return pWnd->WindowProc(nMsg, wParam, lParam);
}

LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon)
{
    auto& s = lumora::wnd::State();
    CString strName;
    // The name is built from all four arguments, so equal arguments give the same class and a
    // second call finds it in the map instead of registering it again.
    strName.Format(u"Afx:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor), static_cast<void*>(hbrBackground),
                   static_cast<void*>(hIcon));
    auto it = s.mapClassNames.find(strName);
    if (it != s.mapClassNames.end())
        return it->second.GetString();
    WNDCLASSW wc{};
    wc.style = nClassStyle;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = strName.GetString();
    RegisterClassW(&wc);
    // The pointer returned refers to the string kept in the map. Entries of std::map do not move
    // when others are added, so it stays valid after the local strName is gone.
    return (s.mapClassNames[strName] = strName).GetString();
}

// ---- CWnd: handles and objects -----------------------------------------------------------------------

CWnd::~CWnd()
{
    // Only a permanent object destroys its window. A temporary wrapper is not the one recorded in
    // the window table, so deleting it leaves the window alone.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
    // Normally OnNcDestroy has cleared m_hWnd by now. If the window still points here, the link is
    // cut so that the table does not keep a pointer to a dead object.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
        Detach();
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd)
{
    lumora::ui::WindowData* p = lumora::ui::Lookup(hWnd);
    return p ? p->pWnd : nullptr;
}

// Returns the permanent object if there is one, otherwise a shared temporary wrapper. The wrapper
// must not be stored, since DeleteTempMap may free it once no message is being handled.
CWnd* CWnd::FromHandle(HWND hWnd)
{
    if (!hWnd || !IsWindow(hWnd))
        return nullptr;
    if (CWnd* p = FromHandlePermanent(hWnd))
        return p;
    auto& s = lumora::wnd::State();
    auto& pTemp = s.mapTemp[hWnd];
    if (!pTemp)
        pTemp = std::make_unique<CWnd>(hWnd);
    return pTemp.get();
}

void CWnd::DeleteTempMap()
{
    auto& s = lumora::wnd::State();
    if (!s.arrCurrent.empty())
        return;  // objects may be in use by a handler
    // The wrappers lose their handles first, so that their destructors have no window to act on.
    for (auto& [h, p] : s.mapTemp)
        p->m_hWnd = nullptr;
    s.mapTemp.clear();
    s.arrTempGraveyard.clear();
}

BOOL CWnd::Attach(HWND hWndNew)
{
    lumora::ui::WindowData* p = lumora::ui::Lookup(hWndNew);
    // One object holds one window and one window has one permanent object; a call that would break
    // either rule fails and changes nothing.
    if (!p || m_hWnd || (p->pWnd && p->pWnd != this))
        return FALSE;
    // From here on FromHandle returns this object, so a temporary wrapper for the same window is
    // retired and not left beside it.
    lumora::wnd::RetireTemp(hWndNew);
    p->pWnd = this;
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND h = m_hWnd;
    // The table entry is cleared only if it names this object, so detaching a temporary wrapper
    // does not unhook the permanent one.
    if (lumora::ui::WindowData* p = lumora::ui::Lookup(h); p && p->pWnd == this)
        p->pWnd = nullptr;
    m_hWnd = nullptr;
    return h;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    if (!Attach(hWnd))
        return FALSE;
    // Runs after the handle is attached but before the procedure is replaced, so messages sent
    // from inside it still go to the old procedure. During creation the order is the other way
    // round.
    PreSubclassWindow();
    const auto pfnOld = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    // If the window already ran AfxWndProc, storing that as the fallback would make DefWindowProc
    // call back into this object without end.
    if (pfnOld != AfxWndProc)
        m_pfnSuper = pfnOld;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    HWND h = ::GetDlgItem(SafeHwnd(pParent), static_cast<int>(nID));
    return h ? SubclassWindow(h) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    // The old procedure goes back while m_hWnd is still set; Detach clears it and returns the
    // handle, and the window lives on.
    if (m_pfnSuper)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// ---- CWnd: creation ----------------------------------------------------------------------------------

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // The framework classes are registered the first time a window is created without a class
    // name. An override that fills in lpszClass avoids them.
    if (cs.lpszClass == nullptr) {
        lumora::wnd::RegisterFrameworkClasses();
        cs.lpszClass = kAfxWndClass;
    }
    return TRUE;
}

BOOL CWnd::Create(LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, void* pContext)
{
    // WS_CHILD is added whatever the caller passes, and the control ID travels in the menu
    // parameter. The rectangle becomes position and size: left 10 and right 110 give x 10 and
    // width 100.
    return CreateEx(0, pszClassName, pszWindowName, dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, SafeHwnd(pParentWnd), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)),
                    pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID pParam)
{
    return CreateEx(dwExStyle, pszClassName, pszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, SafeHwnd(pParentWnd), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)),
                    pParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID pParam)
{
    if (m_hWnd)
        return FALSE;
    // The initialiser follows the field order of CREATESTRUCT, with height before width and y
    // before x. Swapping a pair would still compile.
    CREATESTRUCT cs{pParam, AfxGetInstanceHandle(), nIDorHMenu, hWndParent, nHeight, nWidth, y, x,
                    static_cast<LONG>(dwStyle), pszWindowName, pszClassName, dwExStyle};
    if (!PreCreateWindow(cs)) {
        // PostNcDestroy also runs when creation is refused, so an object that deletes itself there
        // does not leak. Such an object may be gone after the call, so no member is touched before
        // returning.
        PostNcDestroy();
        return FALSE;
    }
    lumora::wnd::State().pWndInit = this;
    // Arguments are taken from cs and not from the parameters, because PreCreateWindow may have
    // changed any of them.
    HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                  cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    // If the call failed before the hook ran, the object would still be waiting and would be
    // attached to the next window created, whichever that is.
    lumora::wnd::State().pWndInit = nullptr;
    if (!hWnd) {
        if (m_hWnd)
            Detach();
        PostNcDestroy();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

void CWnd::OnNcDestroy()
{
    // Default comes first because it needs both the handle and m_pfnSuper, which are cleared just
    // below. PostNcDestroy comes last because it may delete the object.
    Default();
    HWND h = m_hWnd;
    Detach();
    m_pfnSuper = nullptr;
    (void)h;
    PostNcDestroy();
}

// ---- CWnd: messages ----------------------------------------------------------------------------------

LRESULT CWnd::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(nMsg, wParam, lParam, &lResult))
        lResult = DefWindowProc(nMsg, wParam, lParam);
    return lResult;
}

// TRUE means handled, with the answer in pResult; FALSE makes WindowProc pass the message to
// DefWindowProc. WM_COMMAND and WM_NOTIFY leave the message map for command routing, where the ID
// and the code choose the handler.
BOOL CWnd::OnWndMsg(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    if (nMsg == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        if (pResult)
            *pResult = 1;
        return TRUE;
    }
    if (nMsg == WM_NOTIFY) {
        if (lParam == 0 || !OnNotify(wParam, lParam, &lResult))
            return FALSE;
        if (pResult)
            *pResult = lResult;
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* pEntry = AfxFindWindowMessageEntry(GetMessageMap(), nMsg);
    if (!pEntry)
        return FALSE;
    AfxMsgArgs args{nMsg, wParam, lParam, 0, nullptr, nullptr, nullptr};
    pEntry->pfn(this, args, lResult);
    if (pResult)
        *pResult = lResult;
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, nMsg, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, nMsg, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Repeats the default handling with the parameters as they arrived, not as a handler may have
    // changed them. If the innermost message belongs to another window, nothing is called and the
    // result is 0.
    const MSG* pMsg = GetCurrentMessage();
    if (!pMsg || pMsg->hwnd != m_hWnd)
        return 0;
    // Copied because a message sent during the call pushes onto the same vector, which may then
    // move its contents and leave pMsg dangling.
    const MSG msg = *pMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

const MSG* CWnd::GetCurrentMessage()
{
    auto& s = lumora::wnd::State();
    return s.arrCurrent.empty() ? nullptr : &s.arrCurrent.back();
}

namespace lumora::wnd {
namespace {
// A menu or accelerator command whose update handler disables it is not carried out.
class CTestCmdUI : public CCmdUI {
public:
    BOOL m_bEnabled = TRUE;
    void Enable(BOOL bOn) override
    {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCWSTR) override {}
};
} // namespace
} // namespace lumora::wnd

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    // No control handle means a menu or an accelerator. The high word of wParam only tells those
    // two apart, so it is dropped and CN_COMMAND used instead.
    if (hWndCtrl == nullptr) {
        if (nID == 0)
            return FALSE;
        lumora::wnd::CTestCmdUI state;
        state.m_nID = nID;
        // m_bEnabled starts as TRUE, so a command without an update handler goes ahead.
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.m_bEnabled)
            return TRUE;  // disabled: swallowed
        nCode = CN_COMMAND;
    } else {
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;  // the control handled its own notification
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult)
{
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    HWND hWndCtrl = pNMHDR->hwndFrom;
    // The control's own ID is preferred to idFrom, which serves when there is no control handle or
    // the ID is 0.
    const UINT nID = hWndCtrl ? static_cast<UINT>(::GetDlgCtrlID(hWndCtrl)) : static_cast<UINT>(pNMHDR->idFrom);
    const UINT nCode = pNMHDR->code;
    // The control's own class gets the first chance; the parent's handlers are tried only if it
    // declines.
    if (hWndCtrl && ReflectLastMsg(hWndCtrl, pResult))
        return TRUE;
    AFX_NOTIFY notify{pResult, pNMHDR};
    // Message and code are packed into one number, the code in the low word: code -2 is 0xFFFE
    // there, and with WM_NOTIFY, 0x4E, in the high word the result is 0x004EFFFE. The message map
    // entries have to be packed the same way to match.
    return OnCmdMsg(nID ? nID : static_cast<UINT>(pNMHDR->idFrom), static_cast<int>(MAKELONG(nCode, WM_NOTIFY)),
                    &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(nMsg, wParam, lParam, pResult);
}

// Runs on the control's object, with a message its parent received. Commands and notifications are
// looked up under ID 0 with a reflected code, the others as ordinary messages shifted by
// WM_REFLECT_BASE, so they cannot be confused with messages sent to the control itself.
BOOL CWnd::ReflectChildNotify(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (nMsg) {
    case WM_COMMAND: {
        const int nCode = HIWORD(wParam);
        if (OnCmdMsg(0, static_cast<int>(MAKELONG(static_cast<WORD>(nCode), WM_REFLECT_COMMAND)), nullptr, nullptr)) {
            if (pResult)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        // A handler writes its result through the pointer in notify, so a caller that wants no
        // result still has to supply somewhere to write.
        LRESULT lScratch = 0;
        AFX_NOTIFY notify{pResult ? pResult : &lScratch, pNMHDR};
        return OnCmdMsg(0, static_cast<int>(MAKELONG(static_cast<WORD>(pNMHDR->code), WM_REFLECT_NOTIFY)), &notify,
                        nullptr);
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_PARENTNOTIFY:
        return OnWndMsg(WM_REFLECT_BASE + nMsg, wParam, lParam, pResult);
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        LRESULT lr = 0;
        // The separate colour messages become one, with the control type as lParam: the distance
        // from WM_CTLCOLORMSGBOX, which is 0 for a message box and 6 for a static. A null brush
        // counts as not handled.
        if (!OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, wParam, static_cast<LPARAM>(nMsg - WM_CTLCOLORMSGBOX), &lr) ||
            lr == 0)
            return FALSE;
        if (pResult)
            *pResult = lr;
        return TRUE;
    }
    default:
        return FALSE;
    }
}

// Takes the message from the stack and not from the caller, so it must be called while the parent
// is handling the notification. Only a control with a permanent object can take it.
BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    const MSG* pMsg = GetCurrentMessage();
    if (!pWnd || !pMsg)
        return FALSE;
    const MSG msg = *pMsg;
    return pWnd->OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg)
{
    // Goes from the target window upwards and stops at the first object that takes the message.
    // hWndStop itself still gets its turn, since it is compared after its object was asked.
    for (HWND h = pMsg->hwnd; h != nullptr; h = ::GetParent(h)) {
        CWnd* pWnd = FromHandlePermanent(h);
        if (pWnd && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (h == hWndStop)
            break;
        // GetParent returns the owner of a pop-up, so without this test the walk would go on from
        // a dialog into the frame that owns it. A window destroyed meanwhile reads as style 0 and
        // ends the walk too.
        if (!(::GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD))
            break;  // pre-translation stays inside the top-level window
    }
    return FALSE;
}

void CWnd::SendMessageToDescendants(UINT nMsg, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    SendMessageToDescendants(m_hWnd, nMsg, wParam, lParam, bDeep, bOnlyPerm);
}

void CWnd::SendMessageToDescendants(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm)
{
    for (HWND hChild = ::GetTopWindow(hWnd); hChild != nullptr;) {
        // The next sibling is fetched before the message goes out, because a handler may destroy
        // hChild and with it the place in the list.
        const HWND hNext = ::GetWindow(hChild, GW_HWNDNEXT);
        if (!bOnlyPerm || FromHandlePermanent(hChild))
            ::SendMessageW(hChild, nMsg, wParam, lParam);
        if (bDeep && IsWindow(hChild))
            SendMessageToDescendants(hChild, nMsg, wParam, lParam, bDeep, bOnlyPerm);
        hChild = IsWindow(hNext) ? hNext : nullptr;
    }
}

// ---- CWnd: modal loops -------------------------------------------------------------------------------

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

void CWnd::EndModalLoop(int nResult)
{
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // The loop may be waiting for input inside AfxPumpMessage; the empty message wakes it so
        // that it sees the cleared flag. A later call replaces the result but posts nothing more.
        PostMessage(WM_NULL);
    }
}

int CWnd::RunModalLoop(DWORD dwFlags)
{
    // Kept in a local because m_hWnd is cleared, and the object may be deleted, when the window is
    // destroyed. Each IsWindow test below has to come before the next use of a member.
    HWND hWndSelf = m_hWnd;
    bool bIdle = true;
    LONG lIdleCount = 0;
    const bool bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND hWndParent = ::GetParent(m_hWnd);
    m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
    MSG msg{};
    for (;;) {
        // Idle work goes on only while the queue is empty and more of it is wanted. When bIdle
        // turns false, control falls through to AfxPumpMessage, which waits for the next message.
        while (bIdle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            // The count is 0 only on the first idle pass after a message, so the parent hears of
            // idling once per quiet period when WM_KICKIDLE is in use.
            if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent && lIdleCount == 0)
                ::SendMessageW(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(hWndSelf));
            if (!IsWindow(hWndSelf))
                return -1;
            if (bShowIdle && !(GetStyle() & WS_VISIBLE)) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
            }
            if (!ContinueModal())
                goto ExitModal;
            // A non-zero answer asks for another pass, with counts 0, 1, 2 and so on. With
            // MLF_NOKICKIDLE the message is not sent, and one pass is enough.
            if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
                bIdle = false;
        }
        do {
            if (!AfxPumpMessage()) {
                // Input that ended is not a request to quit: leave nothing behind for the outer loop.
                if (!LumoraIsInputExhausted())
                    ::PostQuitMessage(static_cast<int>(msg.wParam));
                if (IsWindow(hWndSelf))
                    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return -1;
            }
            if (!IsWindow(hWndSelf))
                return -1;
            // Tested after each message, so a handler that calls EndModalLoop ends the loop before
            // any further message is taken.
            if (!ContinueModal())
                goto ExitModal;
            bIdle = true;
            lIdleCount = 0;
        } while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
ExitModal:
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

