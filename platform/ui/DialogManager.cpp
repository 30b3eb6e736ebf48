// Dialog windows: creation from templates, dialog units, the dialog procedure's defaults,
// keyboard navigation and modal dialog boxes.
#include <algorithm>
#include <map>
#include <memory>

#include "platform/base/Debug.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"

namespace lumora::dlgmgr {
namespace {

// State kept beside the window for each dialog made by CreateDialogIndirectParamW. An entry lives
// from just after the window is created until its WM_NCDESTROY, so a null from Find means the
// window is not yet, or no longer, such a dialog.
struct DialogInfo {
    DLGPROC pfnDialog = nullptr;
    HFONT hFont = nullptr;
    bool bOwnFont = false;
    SIZE szBaseUnits{8, 16};
    UINT nDefID = 0;
    HWND hSavedFocus = nullptr;
    bool bEnded = false;
    INT_PTR nResult = 0;
};

std::map<HWND, DialogInfo>& Infos()
{
    static auto* pMap = new std::map<HWND, DialogInfo>;
    return *pMap;
}

DialogInfo* Find(HWND hDlg)
{
    auto& m = Infos();
    auto it = m.find(hDlg);
    return it == m.end() ? nullptr : &it->second;
}

void RegisterDialogClass()
{
    static bool bRegistered = false;
    if (bRegistered)
        return;
    bRegistered = true;
    WNDCLASSW wc{};
    wc.style = CS_DBLCLKS | CS_SAVEBITS;
    wc.lpfnWndProc = DefDlgProcW;
    wc.cbWndExtra = 3 * static_cast<int>(sizeof(LONG_PTR));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kDialogClass;
    RegisterClassW(&wc);
}

SIZE BaseUnitsOf(HFONT hFont)
{
    HDC hDC = GetDC(nullptr);
    HGDIOBJ hOld = SelectObject(hDC, hFont ? static_cast<HGDIOBJ>(hFont) : GetStockObject(SYSTEM_FONT));
    static const WCHAR kAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE sz{0, 0};
    GetTextExtentPoint32W(hDC, kAlphabet, 52, &sz);
    TEXTMETRICW tm{};
    GetTextMetricsW(hDC, &tm);
    SelectObject(hDC, hOld);
    ReleaseDC(nullptr, hDC);
    // The 52 letters divided by 26 give twice the average width; adding 1 before halving rounds
    // it. A width of 364 gives 14, then 15 / 2 = 7.
    return SIZE{(sz.cx / 26 + 1) / 2, tm.tmHeight};
}

HFONT CreateDialogFont(const CDialogTemplate& t)
{
    LOGFONTW lf{};
    // A negative height asks for the character height without internal leading. 9 points at 96
    // dots per inch give MulDiv(9, 96, 72) = 12, so -12; a zero size or a resolution that is not
    // positive falls back to those same numbers.
    lf.lfHeight = -MulDiv(t.m_nPointSize ? t.m_nPointSize : 9, GetDeviceCaps(nullptr, LOGPIXELSY) > 0 ? GetDeviceCaps(nullptr, LOGPIXELSY) : 96, 72);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    const int n = std::min(t.m_strFaceName.GetLength(), static_cast<int>(LF_FACESIZE) - 1);
    for (int i = 0; i < n; ++i)
        lf.lfFaceName[i] = t.m_strFaceName[i];
    return CreateFontIndirectW(&lf);
}

bool IsTabStop(HWND h)
{
    const LONG_PTR dwStyle = GetWindowLongPtrW(h, GWL_STYLE);
    return (dwStyle & WS_TABSTOP) && (dwStyle & WS_VISIBLE) && !(dwStyle & WS_DISABLED);
}

bool IsUsable(HWND h)
{
    const LONG_PTR dwStyle = GetWindowLongPtrW(h, GWL_STYLE);
    return (dwStyle & WS_VISIBLE) && !(dwStyle & WS_DISABLED);
}

std::vector<HWND> Children(HWND hDlg)
{
    std::vector<HWND> arr;
    for (HWND h = GetWindow(hDlg, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        arr.push_back(h);
    return arr;
}

// The direct child of the dialog that holds hWnd.
HWND DirectChild(HWND hDlg, HWND hWnd)
{
    // Focus may sit deeper than the dialog's own controls, as in the edit inside a combo box;
    // climbing gives the control that tab and group order know. A window with no such ancestor
    // ends as null.
    while (hWnd && GetParent(hWnd) != hDlg)
        hWnd = GetParent(hWnd);
    return hWnd;
}

HWND FirstTabStop(HWND hDlg) { return GetNextDlgTabItem(hDlg, nullptr, FALSE); }

void FocusControl(HWND hCtl)
{
    if (!hCtl)
        return;
    SetFocus(hCtl);
    if (SendMessageW(hCtl, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(hCtl, EM_SETSEL, 0, -1);
}

UINT DefaultButtonId(HWND hDlg)
{
    if (DialogInfo* p = Find(hDlg); p && p->nDefID)
        return p->nDefID;
    for (HWND h : Children(hDlg))
        if (SendMessageW(h, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)
            return static_cast<UINT>(GetDlgCtrlID(h));
    return 0;
}

void PressButton(HWND hDlg, UINT nID)
{
    HWND hButton = GetDlgItem(hDlg, static_cast<int>(nID));
    // Only a disabled button blocks the command. With no such button the command is still sent
    // with a null handle, so Escape reaches the dialog as IDCANCEL even when it has no Cancel
    // button.
    if (hButton && !IsWindowEnabled(hButton))
        return;
    SendMessageW(hDlg, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), reinterpret_cast<LPARAM>(hButton));
}

BOOL HandleKey(HWND hDlg, MSG* pMsg)
{
    const UINT nCode = static_cast<UINT>(SendMessageW(pMsg->hwnd, WM_GETDLGCODE, pMsg->wParam, reinterpret_cast<LPARAM>(pMsg)));
    if (nCode & DLGC_WANTALLKEYS)
        return FALSE;
    const bool bShift = GetKeyState(VK_SHIFT) < 0;
    switch (pMsg->wParam) {
    case VK_TAB:
        if (nCode & DLGC_WANTTAB)
            return FALSE;
        FocusControl(GetNextDlgTabItem(hDlg, GetFocus(), bShift));
        return TRUE;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
        if (nCode & DLGC_WANTARROWS)
            return FALSE;
        const bool bPrevious = pMsg->wParam == VK_LEFT || pMsg->wParam == VK_UP;
        HWND hNext = GetNextDlgGroupItem(hDlg, GetFocus(), bPrevious);
        if (!hNext)
            return TRUE;
        SetFocus(hNext);
        // Moving onto a radio button also clicks it, so the choice follows the focus.
        if (SendMessageW(hNext, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
            SendMessageW(hNext, BM_CLICK, 0, 0);
        return TRUE;
    }
    case VK_RETURN: {
        HWND hFocus = GetFocus();
        const UINT nFocusCode = hFocus ? static_cast<UINT>(SendMessageW(hFocus, WM_GETDLGCODE, 0, 0)) : 0;
        if (nFocusCode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            PressButton(hDlg, static_cast<UINT>(GetDlgCtrlID(hFocus)));
            return TRUE;
        }
        const UINT nDef = DefaultButtonId(hDlg);
        PressButton(hDlg, nDef ? nDef : IDOK);
        return TRUE;
    }
    case VK_ESCAPE:
        PressButton(hDlg, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace
} // namespace lumora::dlgmgr

using lumora::dlgmgr::DialogInfo;

// With hCtl null, or not inside the dialog, the search starts at the first child, or at the last
// when going back. When no control qualifies, the starting control comes back, or null if there
// was none.
HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    const std::vector<HWND> arr = lumora::dlgmgr::Children(hDlg);
    if (arr.empty())
        return nullptr;
    const HWND hStart = lumora::dlgmgr::DirectChild(hDlg, hCtl);
    const int n = static_cast<int>(arr.size());
    int nIndex = -1;
    for (int i = 0; i < n; ++i)
        if (arr[static_cast<size_t>(i)] == hStart)
            nIndex = i;
    // k runs up to n, so the starting control is tested last. The second % n keeps steps back in
    // range: with 5 children, from index 1 two steps back, (-1 % 5 + 5) % 5 = 4.
    for (int k = 1; k <= n; ++k) {
        int i = 0;
        if (nIndex < 0)
            i = bPrevious ? n - k : k - 1;
        else
            i = ((nIndex + (bPrevious ? -k : k)) % n + n) % n;
        if (lumora::dlgmgr::IsTabStop(arr[static_cast<size_t>(i)]))
            return arr[static_cast<size_t>(i)];
    }
    return hStart;
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    const std::vector<HWND> arr = lumora::dlgmgr::Children(hDlg);
    const HWND hStart = lumora::dlgmgr::DirectChild(hDlg, hCtl);
    auto it = std::find(arr.begin(), arr.end(), hStart);
    if (it == arr.end())
        return nullptr;
    // The group: back to the control with WS_GROUP, forward to the one before the next.
    size_t nFirst = static_cast<size_t>(it - arr.begin());
    while (nFirst > 0 && !(GetWindowLongPtrW(arr[nFirst], GWL_STYLE) & WS_GROUP))
        --nFirst;
    size_t nEnd = static_cast<size_t>(it - arr.begin()) + 1;
    while (nEnd < arr.size() && !(GetWindowLongPtrW(arr[nEnd], GWL_STYLE) & WS_GROUP))
        ++nEnd;
    const size_t nCount = nEnd - nFirst;
    const size_t nSelf = static_cast<size_t>(it - arr.begin()) - nFirst;
    // Wraps inside the group. With WS_GROUP on children 1 and 4 and the start at 2, the group is 1
    // to 3, nCount 3 and nSelf 1: one step back gives offset 0, child 1, and two give offset 2,
    // child 3. Adding nCount before subtracting k keeps the unsigned sum from going below zero.
    for (size_t k = 1; k <= nCount; ++k) {
        const size_t i = bPrevious ? (nSelf + nCount - k) % nCount : (nSelf + k) % nCount;
        if (lumora::dlgmgr::IsUsable(arr[nFirst + i]))
            return arr[nFirst + i];
    }
    return hStart;
}

BOOL MapDialogRect(HWND hDlg, LPRECT prc)
{
    if (!prc)
        return FALSE;
    const SIZE sz = LumoraGetDialogBaseUnits(hDlg);
    // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
    // height. With a 7 by 15 base, 50 by 14 units at the origin become 88 by 26 pixels, as MulDiv
    // rounds to the nearest.
    prc->left = MulDiv(prc->left, sz.cx, 4);
    prc->right = MulDiv(prc->right, sz.cx, 4);
    prc->top = MulDiv(prc->top, sz.cy, 8);
    prc->bottom = MulDiv(prc->bottom, sz.cy, 8);
    return TRUE;
}

SIZE LumoraGetDialogBaseUnits(HWND hDlg)
{
    if (DialogInfo* p = lumora::dlgmgr::Find(hDlg))
        return p->szBaseUnits;
    return lumora::dlgmgr::BaseUnitsOf(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
}

LONG GetDialogBaseUnits()
{
    const SIZE sz = lumora::dlgmgr::BaseUnitsOf(static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    return static_cast<LONG>(MAKELONG(sz.cx, sz.cy));
}

BOOL EndDialog(HWND hDlg, INT_PTR nResult)
{
    DialogInfo* p = lumora::dlgmgr::Find(hDlg);
    if (!p)
        return FALSE;
    // The window is not destroyed here. The loop in DialogBoxIndirectParamW sees the flag on its
    // next pass, then destroys the window and returns the result; a modeless dialog stays until
    // something calls DestroyWindow.
    p->bEnded = true;
    p->nResult = nResult;
    PostMessageW(hDlg, WM_NULL, 0, 0);  // wakes the dialog's loop
    return TRUE;
}

LRESULT DefDlgProcW(HWND hDlg, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    DialogInfo* p = lumora::dlgmgr::Find(hDlg);
    if (p && p->pfnDialog) {
        // A message the procedure sends to its own dialog comes through here and clears the slot
        // again, so the procedure must set DWLP_MSGRESULT after such sends, just before it
        // returns.
        SetWindowLongPtrW(hDlg, DWLP_MSGRESULT, 0);
        const INT_PTR nResult = p->pfnDialog(hDlg, nMsg, wParam, lParam);
        if (nResult) {
            // For these messages the procedure's return value is itself the answer, such as a
            // brush or a comparison. For the others a nonzero return only means handled, and the
            // answer is in DWLP_MSGRESULT, which is gone if the handler destroyed the window.
            switch (nMsg) {
            case WM_CTLCOLORMSGBOX: case WM_CTLCOLOREDIT: case WM_CTLCOLORLISTBOX: case WM_CTLCOLORBTN:
            case WM_CTLCOLORDLG: case WM_CTLCOLORSCROLLBAR: case WM_CTLCOLORSTATIC: case WM_COMPAREITEM:
            case WM_VKEYTOITEM: case WM_CHARTOITEM: case WM_INITDIALOG:
                return nResult;
            default:
                return IsWindow(hDlg) ? GetWindowLongPtrW(hDlg, DWLP_MSGRESULT) : 0;
            }
        }
        // The procedure may have destroyed the window, and WM_NCDESTROY erases the entry p pointed
        // to.
        p = lumora::dlgmgr::Find(hDlg);
    }
    switch (nMsg) {
    case WM_ERASEBKGND: {
        auto hDC = reinterpret_cast<HDC>(wParam);
        auto hbr = reinterpret_cast<HBRUSH>(SendMessageW(hDlg, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hDlg)));
        if (!hbr)
            hbr = GetSysColorBrush(COLOR_BTNFACE);
        RECT rc;
        GetClientRect(hDlg, &rc);
        FillRect(hDC, &rc, hbr);
        return TRUE;
    }
    // Closing is turned into the Cancel command, so it takes the same path as the button and the
    // dialog can refuse it. A disabled Cancel button blocks closing altogether.
    case WM_CLOSE: {
        HWND hCancel = GetDlgItem(hDlg, IDCANCEL);
        if (hCancel && !IsWindowEnabled(hCancel))
            return 0;
        PostMessageW(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(hCancel));
        return 0;
    }
    case WM_ACTIVATE:
        if (p && LOWORD(wParam) == WA_INACTIVE) {
            HWND hFocus = GetFocus();
            if (hFocus && IsChild(hDlg, hFocus))
                p->hSavedFocus = hFocus;
            return 0;
        }
        [[fallthrough]];
    case WM_SETFOCUS: {
        HWND hTarget = p && p->hSavedFocus && IsWindow(p->hSavedFocus) && IsChild(hDlg, p->hSavedFocus)
                           ? p->hSavedFocus
                           : lumora::dlgmgr::FirstTabStop(hDlg);
        const HWND hFocus = GetFocus();
        if (hTarget && !(hFocus && IsChild(hDlg, hFocus)))
            SetFocus(hTarget);
        return 0;
    }
    case WM_NEXTDLGCTL: {
        HWND hTarget = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                      : GetNextDlgTabItem(hDlg, GetFocus(), wParam != 0);
        lumora::dlgmgr::FocusControl(hTarget);
        return 0;
    }
    case DM_GETDEFID: {
        const UINT nID = lumora::dlgmgr::DefaultButtonId(hDlg);
        return nID ? MAKELRESULT(nID, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID: {
        if (!p)
            return FALSE;
        // The old default loses its look before nDefID changes, because DefaultButtonId would
        // otherwise already report the new button.
        if (HWND hOld = GetDlgItem(hDlg, static_cast<int>(lumora::dlgmgr::DefaultButtonId(hDlg))))
            SendMessageW(hOld, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        p->nDefID = static_cast<UINT>(wParam);
        if (HWND hNew = GetDlgItem(hDlg, static_cast<int>(wParam)))
            SendMessageW(hNew, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        return TRUE;
    }
    case WM_GETFONT:
        if (p && p->hFont)
            return reinterpret_cast<LRESULT>(p->hFont);
        break;
    case WM_NCDESTROY:
        if (p) {
            // This is the window's last message and its controls are gone by now, so none of them
            // still draws with the shared font. Erasing the entry also ends a modal loop on this
            // dialog, whose next Find gives null.
            if (p->bOwnFont && p->hFont)
                DeleteObject(p->hFont);
            lumora::dlgmgr::Infos().erase(hDlg);
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(hDlg, nMsg, wParam, lParam);
}

// TRUE means the message was fully dealt with, by navigation or by the dispatch below, so the
// caller must not dispatch it again. Messages for other windows, and thread messages with no
// window, are refused.
BOOL IsDialogMessageW(HWND hDlg, LPMSG pMsg)
{
    if (!pMsg || !IsWindow(hDlg) || !pMsg->hwnd || (pMsg->hwnd != hDlg && !IsChild(hDlg, pMsg->hwnd)))
        return FALSE;
    if (pMsg->message == WM_KEYDOWN && lumora::dlgmgr::HandleKey(hDlg, pMsg))
        return TRUE;
    if (pMsg->message == WM_CHAR && (pMsg->wParam == VK_TAB || pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        // The characters of navigation keys the dialog took are dropped.
        const UINT nCode = static_cast<UINT>(SendMessageW(pMsg->hwnd, WM_GETDLGCODE, pMsg->wParam, reinterpret_cast<LPARAM>(pMsg)));
        if (!(nCode & (DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTTAB)))
            return TRUE;
    }
    TranslateMessage(pMsg);
    DispatchMessageW(pMsg);
    return TRUE;
}

HWND CreateDialogIndirectParamW(HINSTANCE hInstance, const CDialogTemplate* pTemplate, HWND hWndParent,
                                DLGPROC pfnDialog, LPARAM lParam)
{
    if (!pTemplate)
        return nullptr;
    lumora::dlgmgr::RegisterDialogClass();
    const CDialogTemplate& t = *pTemplate;
    HFONT hFont = lumora::dlgmgr::CreateDialogFont(t);
    const SIZE szBase = lumora::dlgmgr::BaseUnitsOf(hFont);
    DWORD dwStyle = t.m_dwStyle;
    DWORD dwExStyle = t.m_dwExStyle;
    if (dwStyle & DS_MODALFRAME)
        dwExStyle |= WS_EX_DLGMODALFRAME;
    if (dwStyle & DS_CONTROL) {
        dwStyle &= ~(WS_CAPTION | WS_SYSMENU);
        dwExStyle |= WS_EX_CONTROLPARENT;
    }
    // The template's size is that of the client area; the frame and caption are added around it.
    // With a 7 by 15 base, 200 by 100 units make a client area of 350 by 188 pixels.
    RECT rcWindow{0, 0, MulDiv(t.m_rcDlu.Width(), szBase.cx, 4), MulDiv(t.m_rcDlu.Height(), szBase.cy, 8)};
    AdjustWindowRectEx(&rcWindow, dwStyle, FALSE, dwExStyle);
    int x = MulDiv(t.m_rcDlu.left, szBase.cx, 4);
    int y = MulDiv(t.m_rcDlu.top, szBase.cy, 8);
    const int cx = rcWindow.right - rcWindow.left;
    const int cy = rcWindow.bottom - rcWindow.top;
    if (!(dwStyle & WS_CHILD)) {
        POINT ptOrigin{0, 0};
        if (hWndParent)
            ClientToScreen(hWndParent, &ptOrigin);
        x += ptOrigin.x;
        y += ptOrigin.y;
        if (dwStyle & DS_CENTER) {
            RECT rcCenter;
            if (hWndParent && IsWindowVisible(hWndParent))
                GetWindowRect(GetAncestor(hWndParent, GA_ROOT), &rcCenter);
            else
                SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcCenter, 0);
            x = (rcCenter.left + rcCenter.right - cx) / 2;
            y = (rcCenter.top + rcCenter.bottom - cy) / 2;
        }
    }
    // Made hidden even if the template asks for WS_VISIBLE, so the controls and WM_INITDIALOG are
    // done before it is shown.
    HWND hDlg = CreateWindowExW(dwExStyle, kDialogClass, t.m_strCaption, dwStyle & ~WS_VISIBLE, x, y, cx, cy,
                                hWndParent, nullptr, hInstance, reinterpret_cast<LPVOID>(lParam));
    // No entry owns the font yet, so it is freed here. Later failures leave that to WM_NCDESTROY.
    if (!hDlg) {
        DeleteObject(hFont);
        return nullptr;
    }
    // Messages sent during CreateWindowExW found no entry, so pfnDialog sees none of them. The
    // units must be stored before the loop, since MapDialogRect reads them from here.
    DialogInfo& info = lumora::dlgmgr::Infos()[hDlg];
    info.pfnDialog = pfnDialog;
    info.hFont = hFont;
    info.bOwnFont = true;
    info.szBaseUnits = szBase;
    SendMessageW(hDlg, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    for (const DialogControlTemplate& c : t.m_arrControls) {
        RECT rc = c.rcDlu;
        MapDialogRect(hDlg, &rc);
        HWND hCtl = CreateWindowExW(c.dwExStyle | WS_EX_NOPARENTNOTIFY, c.strClass, c.strText, c.dwStyle | WS_CHILD,
                                    rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, hDlg,
                                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(c.nID)), hInstance, nullptr);
        // Creating a control sends messages whose handlers may destroy the dialog, and the font
        // and entry with it.
        if (!IsWindow(hDlg))
            return nullptr;
        if (!hCtl) {
            TRACE("dialog: the control of class %s (id %u) could not be made\n", Utf16ToUtf8(c.strClass).c_str(), c.nID);
            if (!(t.m_dwStyle & DS_NOFAILCREATE)) {
                DestroyWindow(hDlg);
                return nullptr;
            }
            continue;
        }
        SendMessageW(hCtl, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
    }
    HWND hFocus = lumora::dlgmgr::FirstTabStop(hDlg);
    // TRUE asks for the default focus. The first tab stop is looked up again, as the handler may
    // have hidden or disabled controls; FALSE keeps the focus where the handler put it.
    if (SendMessageW(hDlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(hFocus), lParam) && IsWindow(hDlg)) {
        hFocus = lumora::dlgmgr::FirstTabStop(hDlg);
        if (hFocus && IsWindow(hFocus))
            lumora::dlgmgr::FocusControl(hFocus);
    }
    if (!IsWindow(hDlg))
        return nullptr;
    if (t.m_dwStyle & WS_VISIBLE)
        ShowWindow(hDlg, SW_SHOWNORMAL);
    return hDlg;
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE hInstance, const CDialogTemplate* pTemplate, HWND hWndParent,
                                DLGPROC pfnDialog, LPARAM lParam)
{
    HWND hOwner = hWndParent ? GetAncestor(hWndParent, GA_ROOT) : nullptr;
    // An owner that is already disabled, as by an outer modal dialog, must stay so when this one
    // ends.
    const bool bEnableOwner = hOwner && IsWindowEnabled(hOwner);
    HWND hDlg = CreateDialogIndirectParamW(hInstance, pTemplate, hOwner, pfnDialog, lParam);
    if (!hDlg)
        return -1;
    if (bEnableOwner)
        EnableWindow(hOwner, FALSE);
    INT_PTR nResult = -1;
    bool bShown = false;
    MSG msg;
    for (;;) {
        // Looked up on each pass, since dispatching can destroy the dialog and its entry. The
        // result then stays -1.
        DialogInfo* p = lumora::dlgmgr::Find(hDlg);
        if (!p || !IsWindow(hDlg))
            break;
        if (p->bEnded) {
            nResult = p->nResult;
            break;
        }
        if (!bShown && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            ShowWindow(hDlg, SW_SHOWNORMAL);
            UpdateWindow(hDlg);
            bShown = true;
        }
        if (!GetMessageW(&msg, nullptr, 0, 0)) {
            // This loop has taken WM_QUIT off the queue, so unless the input is exhausted it is
            // posted again for the loop outside, which would otherwise go on running.
            if (!LumoraIsInputExhausted())
                PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        // A message to the thread itself (a signal's, a hand-over's) belongs to the program,
        // whatever box is up: it would be lost here.
        if (msg.hwnd == nullptr && AfxPreTranslateMessage(&msg))
            continue;
        if (!IsDialogMessageW(hDlg, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    // The owner is enabled before the dialog goes, because a disabled window cannot be activated
    // and the activation would pass to another window.
    if (bEnableOwner && IsWindow(hOwner))
        EnableWindow(hOwner, TRUE);
    if (IsWindow(hDlg)) {
        if (GetActiveWindow() == hDlg && hOwner && IsWindow(hOwner))
            SetActiveWindow(hOwner);
        DestroyWindow(hDlg);
    }
    return nResult;
}
