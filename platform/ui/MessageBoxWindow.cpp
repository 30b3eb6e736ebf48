/*
 * Shows a message box as an ordinary dialog built from a template in memory. StateOf works out the
 * buttons, BoxTemplate creates the controls with placeholder rectangles, and BoxProc, on
 * WM_INITDIALOG, has LayOut measure the text and move everything into place. The modal and the
 * modeless entry point share this path. A BoxState pointer travels through the init parameter into
 * the window's user data, so the state and the request it points to must outlive the dialog.
 */
#include "platform/ui/MessageBoxWindow.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Icon.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

namespace lumora::msgbox {
namespace {

// Buttons use their answer codes as control ids, so the text and the icon take ids at the top of
// the 16-bit range, away from those.
constexpr UINT kIdText = 0xFFFF;
constexpr UINT kIdIcon = 0xFFFE;
// Pixels, not dialog units: LayOut passes them straight to MoveWindow.
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 8;
constexpr int kMaxTextWidth = 420;
constexpr int kMinTextWidth = 120;

// Borrows the request and owns nothing. Of arrButtons the first nCount entries count, left to
// right, and each is both an answer code and a control id.
struct BoxState {
    const MessageBoxRequest* pRequest = nullptr;
    int arrButtons[3] = {};
    int nCount = 0;
};

LPCWSTR IconOf(UINT nType)
{
    switch (nType & MB_ICONMASK) {
    case MB_ICONERROR: return IDI_ERROR;
    case MB_ICONQUESTION: return IDI_QUESTION;
    case MB_ICONWARNING: return IDI_WARNING;
    case MB_ICONINFORMATION: return IDI_INFORMATION;
    default: return nullptr;
    }
}

bool HasButton(const BoxState& box, int nAnswer)
{
    return std::find(box.arrButtons, box.arrButtons + box.nCount, nAnswer) != box.arrButtons + box.nCount;
}

// What Esc and the close box answer; 0 where the box has no such way out (Yes/No).
int CancelAnswer(const BoxState& box)
{
    if (HasButton(box, IDCANCEL))
        return IDCANCEL;
    // A lone button leaves nothing to choose, so closing gives its answer. Yes/No and
    // Abort/Retry/Ignore fall through to 0.
    if (box.nCount == 1)
        return box.arrButtons[0];
    return 0;
}

SIZE MeasureText(HWND hDlg, const CString& strText)
{
    RECT rc{0, 0, kMaxTextWidth, 0};
    HDC hDC = GetDC(hDlg);
    HGDIOBJ hOld = SelectObject(hDC, reinterpret_cast<HGDIOBJ>(SendMessageW(hDlg, WM_GETFONT, 0, 0)));
    // DT_CALCRECT measures without drawing and writes the size into rc. DT_NOPREFIX counts an
    // ampersand as text, matching SS_NOPREFIX on the control.
    DrawTextW(hDC, strText.GetString(), strText.GetLength(), &rc, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    SelectObject(hDC, hOld);
    ReleaseDC(hDlg, hDC);
    return SIZE{std::max<LONG>(kMinTextWidth, rc.right - rc.left), std::max<LONG>(kIconSize / 2, rc.bottom - rc.top)};
}

// Sizes the box to its text and buttons and centres it over its owner (the screen without one).
void LayOut(HWND hDlg, const BoxState& box)
{
    const bool bIcon = IconOf(box.pRequest->nType) != nullptr;
    const SIZE szText = MeasureText(hDlg, box.pRequest->strText);
    const int xText = kMargin + (bIcon ? kIconSize + kMargin : 0);
    const int cyTop = std::max<int>(szText.cy, bIcon ? kIconSize : 0);
    const int cxButtons = box.nCount * kButtonWidth + (box.nCount - 1) * kButtonGap;
    // With an icon and text 200 wide, xText is 56 and the text needs 268; two buttons take 158,
    // with margins 182, so 268 wins.
    const int cxClient = std::max<int>(xText + szText.cx + kMargin, cxButtons + 2 * kMargin);
    const int yButtons = kMargin + cyTop + kMargin + 4;
    const int cyClient = yButtons + kButtonHeight + kMargin;
    if (bIcon)
        MoveWindow(GetDlgItem(hDlg, static_cast<int>(kIdIcon)), kMargin, kMargin, kIconSize, kIconSize, FALSE);
    // Centres short text beside the icon: 16 high against 32 gives 12 + 8 = 20. Taller text starts
    // at the margin.
    const int yText = kMargin + (cyTop - szText.cy) / 2;
    MoveWindow(GetDlgItem(hDlg, static_cast<int>(kIdText)), xText, yText, szText.cx, szText.cy, FALSE);
    int x = (cxClient - cxButtons) / 2;
    for (int i = 0; i < box.nCount; ++i, x += kButtonWidth + kButtonGap)
        MoveWindow(GetDlgItem(hDlg, box.arrButtons[i]), x, yButtons, kButtonWidth, kButtonHeight, FALSE);

    RECT rcWindow{0, 0, cxClient, cyClient};
    AdjustWindowRectEx(&rcWindow, static_cast<DWORD>(GetWindowLongPtrW(hDlg, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(hDlg, GWL_EXSTYLE)));
    const int cx = rcWindow.right - rcWindow.left;
    const int cy = rcWindow.bottom - rcWindow.top;
    RECT rcOver{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (HWND hOwner = GetWindow(hDlg, GW_OWNER); hOwner != nullptr && IsWindowVisible(hOwner))
        GetWindowRect(hOwner, &rcOver);
    // Keeps the top left corner on the screen: a box 300 wide over an owner spanning 0 to 200
    // would start at -50 and is moved to 0.
    const int xBox = std::max<int>(0, rcOver.left + (rcOver.right - rcOver.left - cx) / 2);
    const int yBox = std::max<int>(0, rcOver.top + (rcOver.bottom - rcOver.top - cy) / 2);
    SetWindowPos(hDlg, nullptr, xBox, yBox, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR BoxProc(HWND hDlg, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    auto* pBox = reinterpret_cast<BoxState*>(GetWindowLongPtrW(hDlg, GWLP_USERDATA));
    switch (nMsg) {
    case WM_INITDIALOG: {
        // The user data is not set yet at this point; storing the pointer lets later messages find
        // the state.
        pBox = reinterpret_cast<BoxState*>(lParam);
        SetWindowLongPtrW(hDlg, GWLP_USERDATA, lParam);
        if (LPCWSTR pszIcon = IconOf(pBox->pRequest->nType))
            SendDlgItemMessageW(hDlg, static_cast<int>(kIdIcon), STM_SETICON,
                                reinterpret_cast<WPARAM>(LoadIconW(nullptr, pszIcon)), 0);
        LayOut(hDlg, *pBox);
        const int nDefault = MessageBoxDefaultAnswer(pBox->pRequest->nType);
        SendMessageW(hDlg, DM_SETDEFID, static_cast<WPARAM>(nDefault), 0);
        SetFocus(GetDlgItem(hDlg, nDefault));
        // FALSE because the focus is already set; TRUE would let the dialog manager choose the
        // control.
        return FALSE;
    }
    case WM_COMMAND: {
        if (pBox == nullptr || HIWORD(wParam) != BN_CLICKED)
            return FALSE;
        int nAnswer = LOWORD(wParam);
        // Esc arrives as IDCANCEL even without a Cancel button: on an OK box it becomes IDOK, on
        // Yes/No it becomes 0 and the box stays open.
        if (!HasButton(*pBox, nAnswer))
            nAnswer = nAnswer == IDCANCEL ? CancelAnswer(*pBox) : 0;
        if (nAnswer != 0)
            EndDialog(hDlg, nAnswer);
        return TRUE;
    }
    case WM_CLOSE:
        if (pBox != nullptr && CancelAnswer(*pBox) != 0)
            EndDialog(hDlg, CancelAnswer(*pBox));
        return TRUE;
    default:
        return FALSE;
    }
}

CDialogTemplate BoxTemplate(const MessageBoxRequest& request, const BoxState& box)
{
    // Without a way to cancel there is no system menu, and so no close box.
    const bool bCloseBox = CancelAnswer(box) != 0;
    CDialogTemplate tpl(request.strCaption.GetString(), 100, 60,
                        DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | (bCloseBox ? WS_SYSMENU : 0));
    if ((request.nType & (MB_TOPMOST | MB_SYSTEMMODAL)) != 0)
        tpl.m_dwExStyle |= WS_EX_TOPMOST;
    if (IconOf(request.nType) != nullptr)
        tpl.AddControl(u"STATIC", u"", kIdIcon, SS_ICON, 0, 0, 10, 10);
    tpl.AddControl(u"STATIC", request.strText.GetString(), kIdText, SS_LEFT | SS_NOPREFIX, 0, 0, 10, 10);
    const int nDefault = MessageBoxDefaultAnswer(request.nType);
    for (int i = 0; i < box.nCount; ++i) {
        const int nAnswer = box.arrButtons[i];
        if (nAnswer == nDefault)
            tpl.AddDefPushButton(LumoraMessageBoxButtonText(nAnswer), static_cast<UINT>(nAnswer), 0, 0, 10, 10);
        else
            tpl.AddPushButton(LumoraMessageBoxButtonText(nAnswer), static_cast<UINT>(nAnswer), 0, 0, 10, 10);
    }
    return tpl;
}

BoxState StateOf(const MessageBoxRequest& request)
{
    BoxState box;
    box.pRequest = &request;
    box.nCount = MessageBoxButtons(request.nType, box.arrButtons);
    return box;
}

// A stale or null handle gives no owner; a child window is replaced by its top-level window.
HWND OwnerOf(const MessageBoxRequest& request)
{
    return request.hWndOwner != nullptr && IsWindow(request.hWndOwner) ? GetAncestor(request.hWndOwner, GA_ROOT)
                                                                       : nullptr;
}

} // namespace
} // namespace lumora::msgbox

LPCWSTR LumoraMessageBoxButtonText(int nAnswer)
{
    switch (nAnswer) {
    case IDCANCEL: return u"取消";
    case IDYES: return u"是(&Y)";
    case IDNO: return u"否(&N)";
    case IDABORT: return u"中止(&A)";
    case IDRETRY: return u"重试(&R)";
    case IDIGNORE: return u"忽略(&I)";
    case IDTRYAGAIN: return u"重试(&T)";
    case IDCONTINUE: return u"继续(&C)";
    default: return u"确定";
    }
}

int LumoraRunMessageBoxWindow(const MessageBoxRequest& request)
{
    using namespace lumora::msgbox;
    BoxState box = StateOf(request);
    const CDialogTemplate tpl = BoxTemplate(request, box);
    const INT_PTR nAnswer =
        DialogBoxIndirectParamW(nullptr, &tpl, OwnerOf(request), &BoxProc, reinterpret_cast<LPARAM>(&box));
    // BoxProc never ends the dialog with 0, so 0 or a negative value means the box did not run,
    // and the default answer stands in.
    return nAnswer > 0 ? static_cast<int>(nAnswer) : MessageBoxDefaultAnswer(request.nType);
}

HWND LumoraCreateMessageBoxWindow(const MessageBoxRequest& request)
{
    using namespace lumora::msgbox;
    // The box keeps reading its state while it lives: the state lives as long as the program.
    static BoxState s_box;
    static MessageBoxRequest s_request;
    // Copied first, so that s_box points at the lasting copy and not at the caller's request. The
    // next call overwrites both, so destroy one box before creating another.
    s_request = request;
    s_box = StateOf(s_request);
    const CDialogTemplate tpl = BoxTemplate(s_request, s_box);
    HWND hDlg = CreateDialogIndirectParamW(nullptr, &tpl, OwnerOf(s_request), &BoxProc, reinterpret_cast<LPARAM>(&s_box));
    if (hDlg != nullptr)
        ShowWindow(hDlg, SW_SHOWNA);
    return hDlg;
}
