/*
 * Carries a dialog's request to the UI host and reads the reply. ShowsWindow and Ask build the
 * request alike, one to learn whether a window will appear, the other to fetch the answer, whose
 * strings the lookup helpers then search. Separately, one error code is kept for
 * CommDlgExtendedError, and CHookWindow gives hook procedures a real window handle.
 */
#include "platform/ui/CommonDialog.h"

#include <cstdlib>
#include <string>

#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

namespace lumora::commdlg {
namespace {

DWORD& LastError()
{
    // One value shared by all threads; it stays until SetExtendedError overwrites it.
    static DWORD dwError = 0;
    return dwError;
}

} // namespace

void SetExtendedError(DWORD dwError) { LastError() = dwError; }

HWND ResolveOwner(HWND hWndOwner)
{
    // GA_ROOT climbs from a child control to its top-level window. A null or destroyed owner falls
    // back to the active window, which can itself be null.
    if (hWndOwner && ::IsWindow(hWndOwner))
        return ::GetAncestor(hWndOwner, GA_ROOT);
    return ::GetActiveWindow();
}

namespace {

CommonDialogRequest MakeRequest(LPCWSTR pszKind, HWND hWndOwner, const CString& strTitle, const CString& strInitial)
{
    CommonDialogRequest request;
    request.strKind = pszKind;
    request.hWndOwner = hWndOwner;
    request.strTitle = strTitle;
    request.strInitial = strInitial;
    return request;
}

} // namespace

bool ShowsWindow(LPCWSTR pszKind, HWND hWndOwner, const CString& strTitle, const CString& strInitial)
{
    return LumoraGetUiHost().ShowsCommonDialog(MakeRequest(pszKind, hWndOwner, strTitle, strInitial)) != FALSE;
}

CommonDialogAnswer Ask(LPCWSTR pszKind, HWND hWndOwner, const CString& strTitle, const CString& strInitial)
{
    return LumoraGetUiHost().AnswerCommonDialog(MakeRequest(pszKind, hWndOwner, strTitle, strInitial));
}

CString AnswerValue(const CommonDialogAnswer& answer, LPCWSTR pszKey, LPCWSTR pszDefault)
{
    // With "=" in the prefix, the key "file" does not match "filename=x". The first matching
    // string wins.
    const CString strPrefix = CString(pszKey) + u"=";
    for (const CString& str : answer.arrStrings)
        if (str.Left(strPrefix.GetLength()) == strPrefix)
            return str.Mid(strPrefix.GetLength());
    return CString(pszDefault);
}

bool HasAnswerValue(const CommonDialogAnswer& answer, LPCWSTR pszKey)
{
    const CString strPrefix = CString(pszKey) + u"=";
    for (const CString& str : answer.arrStrings)
        if (str.Left(strPrefix.GetLength()) == strPrefix)
            return true;
    return false;
}

int AnswerInt(const CommonDialogAnswer& answer, LPCWSTR pszKey, int nDefault)
{
    // The default covers a missing key only: an empty or non-numeric value gives 0, and "12pt"
    // gives 12.
    if (!HasAnswerValue(answer, pszKey))
        return nDefault;
    const std::string str = Utf16ToUtf8(AnswerValue(answer, pszKey));
    return static_cast<int>(std::strtol(str.c_str(), nullptr, 10));
}

CHookWindow::CHookWindow(HWND hWndOwner, LPCWSTR pszTitle)
{
    static bool bRegistered = false;
    if (!bRegistered) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = ::DefWindowProcW;
        wc.cbWndExtra = 4 * static_cast<int>(sizeof(LONG_PTR));
        wc.lpszClassName = u"LumoraCommonDialog";
        // Takes the result of the call, so a failed registration is tried again by the next
        // object.
        bRegistered = ::RegisterClassW(&wc) != 0;
    }
    m_hWnd = ::CreateWindowExW(0, u"LumoraCommonDialog", pszTitle ? pszTitle : u"", WS_POPUP | WS_CAPTION, 0, 0, 400,
                               300, hWndOwner, nullptr, nullptr, nullptr);
}

CHookWindow::~CHookWindow()
{
    // The window may be gone already, as destroying an owner also destroys the windows it owns.
    if (::IsWindow(m_hWnd))
        ::DestroyWindow(m_hWnd);
}

UINT_PTR CHookWindow::Call(LPCCHOOKPROC pfnHook, UINT nMsg, WPARAM wParam, LPARAM lParam) const
{
    if (!pfnHook || !::IsWindow(m_hWnd))
        return 0;
    return pfnHook(m_hWnd, nMsg, wParam, lParam);
}

} // namespace lumora::commdlg

DWORD CommDlgExtendedError() { return lumora::commdlg::LastError(); }
