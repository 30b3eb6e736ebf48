/*
 * Turns calls about a window and a tool id into the records and TTM_ messages that the tooltip
 * window understands. FillInToolInfo derives the owner handle and id for every method that names a
 * tool, so a tool added one way is found again by later calls with the same pWnd and nIDTool. The
 * methods then add a rectangle or text where needed and send the record, which lives on the stack
 * or with the caller for the length of the call.
 */
#include "platform/ui/ToolTipCtrl.h"

#include <algorithm>

#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "platform/ui/CommonControls.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) { return CreateEx(pParentWnd, dwStyle, 0); }

BOOL CToolTipCtrl::CreateEx(CWnd* pParentWnd, DWORD dwStyle, DWORD dwStyleEx)
{
    // The window class must be registered before CreateEx can name it.
    LumoraRegisterStandardControls();
    // As a WS_POPUP the tip is not clipped to pParentWnd, which becomes its owner instead of its
    // container.
    return CWnd::CreateEx(dwStyleEx | WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CWnd::SafeHwnd(pParentWnd),
                          nullptr);
}

// The control finds tools by the pair hwnd and uId, so any change here has to hold for adding,
// changing and deleting alike.
void CToolTipCtrl::FillInToolInfo(TTTOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    // Clearing first leaves rectangle, module and text null for callers that do not set them.
    ti = TTTOOLINFOW{};
    ti.cbSize = sizeof(TTTOOLINFOW);
    if (nIDTool == 0) {
        // A tool without an id is the whole window, known by its handle.
        ti.hwnd = ::GetParent(CWnd::SafeHwnd(pWnd));
        // A window without parent or owner receives its own notifications. For a button 0x200 in a
        // dialog 0x100 the pair is (0x100, 0x200), and the dialog is asked for text.
        if (ti.hwnd == nullptr)
            ti.hwnd = CWnd::SafeHwnd(pWnd);
        ti.uFlags = TTF_IDISHWND;
        ti.uId = reinterpret_cast<UINT_PTR>(CWnd::SafeHwnd(pWnd));
    } else {
        ti.hwnd = CWnd::SafeHwnd(pWnd);
        ti.uId = nIDTool;
    }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCWSTR pszText, LPCRECT prcTool, UINT_PTR nIDTool)
{
    // An id names a part of the window and so needs a rectangle. Without an id the rectangle may
    // be missing, as the whole window is the tool.
    if (!pWnd || (prcTool == nullptr && nIDTool != 0))
        return FALSE;
    TTTOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    if (prcTool)
        ti.rect = *prcTool;
    // The cast only fits the record's type; the control copies the string, or recognises the
    // callback marker by its value.
    ti.lpszText = const_cast<LPWSTR>(pszText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT prcTool, UINT_PTR nIDTool)
{
    if (!pWnd || nIDText == 0 || (prcTool == nullptr && nIDTool != 0))
        return FALSE;
    TTTOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    if (prcTool)
        ti.rect = *prcTool;
    // The control loads the string from this module while it handles the message.
    ti.hinst = AfxGetResourceHandle();
    ti.lpszText = MAKEINTRESOURCEW(nIDText);
    return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT prc)
{
    if (!prc)
        return;
    TTTOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    ti.rect = *prc;
    SendMessage(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCWSTR pszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TTTOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    // The control keeps the tool's flags, rectangle and lParam and takes just the text from this
    // record.
    ti.lpszText = const_cast<LPWSTR>(pszText);
    SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    TTTOOLINFOW ti;
    FillInToolInfo(ti, pWnd, nIDTool);
    constexpr int kMaxText = 256;
    ti.lpszText = str.GetBuffer(kMaxText);
    // The control writes nothing for an unknown tool, so ending the buffer here makes that case an
    // empty string. Otherwise at most 255 characters and the zero arrive.
    ti.lpszText[0] = 0;
    SendMessage(TTM_GETTEXTW, kMaxText, reinterpret_cast<LPARAM>(&ti));
    str.ReleaseBuffer();
}

BOOL CToolTipCtrl::GetToolInfo(TTTOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    // This resets ti, including any text buffer the caller put there; GetText is the way to read
    // the text.
    FillInToolInfo(ti, pWnd, nIDTool);
    return static_cast<BOOL>(SendMessage(TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&ti)));
}

BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, TTTOOLINFOW* pti) const
{
    if (!pWnd || !pti)
        return FALSE;
    TTHITTESTINFOW hti{};
    hti.hwnd = pWnd->m_hWnd;
    hti.pt = pt;
    hti.ti.cbSize = sizeof(TTTOOLINFOW);
    // A buffer passed in pti->lpszText must hold 80 units, as the control may copy up to 79
    // characters and a zero into it. Null asks for no text.
    hti.ti.lpszText = pti->lpszText;
    if (!SendMessage(TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hti)))
        return FALSE;
    *pti = hti.ti;
    return TRUE;
}
