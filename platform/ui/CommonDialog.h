#pragma once
// The common dialogs' shared ground: CCommonDialog (the base of CFileDialog, CColorDialog,
// CFontDialog, CPrintDialog, CPageSetupDialog), the extended error of the last dialog, and the
// one place where a dialog asks the host for the user's answer. Each dialog names its kind
// ("open", "save", "color", "font", "print", "pagesetup") in the request; the answer's strings
// and value mean what the dialog's header says.

#include "platform/ui/Dialog.h"
#include "platform/ui/UiHost.h"

constexpr DWORD CDERR_DIALOGFAILURE = 0xFFFF;
constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD CDERR_FINDRESFAILURE = 0x0006;
constexpr DWORD CDERR_NOHOOK = 0x000B;
constexpr DWORD FNERR_SUBCLASSFAILURE = 0x3001;
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
constexpr DWORD CFERR_NOFONTS = 0x2001;
constexpr DWORD CFERR_MAXLESSTHANMIN = 0x2002;
constexpr DWORD PDERR_NODEFAULTPRN = 0x1008;

// The error of the last common dialog that failed; 0 after one that ended with OK or Cancel.
DWORD CommDlgExtendedError();

// The hook procedure the dialog records take.
using LPCCHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* pParentWnd) : CDialog(static_cast<UINT>(0), pParentWnd) {}
};

namespace lumora::commdlg {

void SetExtendedError(DWORD dwError);
// The owner's top-level window (the main window when null), as the dialog's owner.
HWND ResolveOwner(HWND hWndOwner);
// Whether the dialog opens as a window of its own for the user (see IUiHost::ShowsCommonDialog);
// when not, Ask takes the host's answer.
bool ShowsWindow(LPCWSTR pszKind, HWND hWndOwner, const CString& strTitle, const CString& strInitial);
// Asks the host; logs nothing itself.
CommonDialogAnswer Ask(LPCWSTR pszKind, HWND hWndOwner, const CString& strTitle, const CString& strInitial);
// "key=value" strings of an answer: the value of a key, or pszDefault.
CString AnswerValue(const CommonDialogAnswer& answer, LPCWSTR pszKey, LPCWSTR pszDefault = u"");
bool HasAnswerValue(const CommonDialogAnswer& answer, LPCWSTR pszKey);
// An integer answer value, or nDefault when the key is missing.
int AnswerInt(const CommonDialogAnswer& answer, LPCWSTR pszKey, int nDefault);

// The hidden window a dialog's hook talks to while the dialog runs (destroyed with the object).
class CHookWindow {
public:
    CHookWindow(HWND hWndOwner, LPCWSTR pszTitle);
    ~CHookWindow();
    CHookWindow(const CHookWindow&) = delete;
    CHookWindow& operator=(const CHookWindow&) = delete;
    HWND Handle() const { return m_hWnd; }
    // Sends nMsg to the hook when there is one; its answer, or 0.
    UINT_PTR Call(LPCCHOOKPROC pfnHook, UINT nMsg, WPARAM wParam, LPARAM lParam) const;

private:
    HWND m_hWnd = nullptr;
};

} // namespace lumora::commdlg
