#include "platform/ui/CommonDialog.h"

#include "platform/ui/WinApp.h"

IMPLEMENT_DYNAMIC(CCommonDialog, CDialog)

namespace lumora::commdlg {
namespace {

DWORD& LastError()
{
    static DWORD dwError = 0;
    return dwError;
}

} // namespace

void SetExtendedError(DWORD dwError) { LastError() = dwError; }

HWND ResolveOwner(HWND hWndOwner)
{
    if (hWndOwner && ::IsWindow(hWndOwner))
        return ::GetAncestor(hWndOwner, GA_ROOT);
    return ::GetActiveWindow();
}

CommonDialogAnswer Ask(LPCWSTR pszKind, HWND hWndOwner, const CString& strTitle, const CString& strInitial)
{
    CommonDialogRequest request;
    request.strKind = pszKind;
    request.hWndOwner = hWndOwner;
    request.strTitle = strTitle;
    request.strInitial = strInitial;
    return LumoraGetUiHost().AnswerCommonDialog(request);
}

CString AnswerValue(const CommonDialogAnswer& answer, LPCWSTR pszKey, LPCWSTR pszDefault)
{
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

} // namespace lumora::commdlg

DWORD CommDlgExtendedError() { return lumora::commdlg::LastError(); }
