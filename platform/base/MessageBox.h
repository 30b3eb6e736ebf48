#pragma once
// Message boxes. Every box goes to the message-box service of the host: the headless host
// (the default) records it, writes it to standard error and answers for the user; a host
// with a display shows it.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// Buttons.
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
constexpr UINT MB_CANCELTRYCONTINUE = 0x6;
// Icons.
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
// Default button.
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
constexpr UINT MB_DEFBUTTON4 = 0x300;
// Modality and the rest.
constexpr UINT MB_APPLMODAL = 0x0000;
constexpr UINT MB_SYSTEMMODAL = 0x1000;
constexpr UINT MB_TASKMODAL = 0x2000;
constexpr UINT MB_HELP = 0x4000;
constexpr UINT MB_SETFOREGROUND = 0x10000;
constexpr UINT MB_TOPMOST = 0x40000;
constexpr UINT MB_TYPEMASK = 0x000F;
constexpr UINT MB_ICONMASK = 0x00F0;
constexpr UINT MB_DEFMASK = 0x0F00;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDTRYAGAIN = 10;
constexpr int IDCONTINUE = 11;

// One box as the service receives it.
struct MessageBoxRequest {
    HWND hWndOwner = nullptr;
    CString strText;
    CString strCaption;
    UINT nType = MB_OK;
    UINT nHelpId = 0;
};

// The buttons of a box type (MB_TYPEMASK part) in their order on the box; the count is returned.
int MessageBoxButtons(UINT nType, int (&arrButtons)[3]);
// The answer the default button gives (MB_DEFBUTTONn, the first button when there is no n-th).
int MessageBoxDefaultAnswer(UINT nType);
// "OK", "Cancel", "Yes", ...: the name of an answer for reports.
const char* MessageBoxAnswerName(int nAnswer);

class IMessageBoxService {
public:
    virtual ~IMessageBoxService() = default;
    // Shows the box and returns the answer (IDOK, IDCANCEL, ...).
    virtual int ShowMessageBox(const MessageBoxRequest& request) = 0;
};

// Installs the service of a host; null goes back to the default, the headless host.
void LumoraSetMessageBoxService(IMessageBoxService* pService);
IMessageBoxService& LumoraGetMessageBoxService();
// The service of the headless host; the host layer provides it.
IMessageBoxService& LumoraDefaultMessageBoxService();

// The caption of AfxMessageBox: the application's name, which the application sets at start.
void LumoraSetMessageBoxCaption(LPCWSTR pszCaption);
CString LumoraGetMessageBoxCaption();

// A box without an icon gets one as the application framework gives it: OK and OK/Cancel the
// exclamation mark, Yes/No and Yes/No/Cancel the question mark.
int AfxMessageBox(LPCWSTR pszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is the string of the id; the help id defaults to the string id.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));
// A null caption is "Error".
int MessageBox(HWND hWnd, LPCWSTR pszText, LPCWSTR pszCaption, UINT uType);
inline int MessageBoxW(HWND hWnd, LPCWSTR pszText, LPCWSTR pszCaption, UINT uType)
{
    return MessageBox(hWnd, pszText, pszCaption, uType);
}
