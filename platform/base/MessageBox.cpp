/*
 * Turns message box calls into a MessageBoxRequest and hands it to the service in force, whose
 * answer goes back to the caller. The AfxMessageBox forms first add the shared caption and a
 * default icon, while MessageBox passes its type through unchanged. The service is an atomic
 * pointer and the caption sits behind a mutex, so both can be replaced from another thread. The
 * button functions tell which answers a box type offers and which one is its default.
 */
#include "platform/base/MessageBox.h"

#include <atomic>
#include <iterator>
#include <mutex>

#include "platform/base/Resource.h"

namespace lumora::msgbox {
namespace {

// Not owned: the pointer is never deleted here, so a service must outlive its installation. Null
// selects the default service.
std::atomic<IMessageBoxService*> g_pService{nullptr};

std::mutex g_captionMutex;
// Hands out a reference to the shared string, so a caller must hold g_captionMutex for as long as
// it uses it.
CString& Caption()
{
    static auto* pCaption = new CString(u"Lumora");
    return *pCaption;
}

int Show(HWND hWnd, LPCWSTR pszText, const CString& strCaption, UINT nType, UINT nHelpId)
{
    MessageBoxRequest request;
    request.hWndOwner = hWnd;
    request.strText = pszText;
    request.strCaption = strCaption;
    request.nType = nType;
    request.nHelpId = nHelpId;
    return LumoraGetMessageBoxService().ShowMessageBox(request);
}

UINT WithFrameworkIcon(UINT nType)
{
    if ((nType & MB_ICONMASK) != 0)
        return nType;
    switch (nType & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL:
        return nType | MB_ICONEXCLAMATION;
    case MB_YESNO:
    case MB_YESNOCANCEL:
        return nType | MB_ICONQUESTION;
    default:
        return nType;
    }
}

} // namespace
} // namespace lumora::msgbox

int MessageBoxButtons(UINT nType, int (&arrButtons)[3])
{
    struct ButtonSet {
        int nCount;
        int arrIds[3];
    };
    static constexpr ButtonSet kSets[] = {
        {1, {IDOK, 0, 0}},                       // MB_OK
        {2, {IDOK, IDCANCEL, 0}},                // MB_OKCANCEL
        {3, {IDABORT, IDRETRY, IDIGNORE}},       // MB_ABORTRETRYIGNORE
        {3, {IDYES, IDNO, IDCANCEL}},            // MB_YESNOCANCEL
        {2, {IDYES, IDNO, 0}},                   // MB_YESNO
        {2, {IDRETRY, IDCANCEL, 0}},             // MB_RETRYCANCEL
        {3, {IDCANCEL, IDTRYAGAIN, IDCONTINUE}}, // MB_CANCELTRYCONTINUE
    };
    // The type bits index kSets, so its rows must stay in the order of the MB_ values; types 7 to
    // 15 have no row and fall back to the OK set.
    const UINT nSet = nType & MB_TYPEMASK;
    const ButtonSet& set = nSet < std::size(kSets) ? kSets[nSet] : kSets[0];
    for (int i = 0; i < 3; ++i)
        arrButtons[i] = set.arrIds[i];
    return set.nCount;
}

int MessageBoxDefaultAnswer(UINT nType)
{
    int arrButtons[3];
    const int nCount = MessageBoxButtons(nType, arrButtons);
    // MB_DEFBUTTON1 to 4 become indexes 0 to 3. MB_YESNO with MB_DEFBUTTON2 gives 1 and answers
    // IDNO; MB_OK with MB_DEFBUTTON3 gives 2, beyond its one button, and answers IDOK.
    const auto nDefault = static_cast<int>((nType & MB_DEFMASK) >> 8);
    return arrButtons[nDefault < nCount ? nDefault : 0];
}

const char* MessageBoxAnswerName(int nAnswer)
{
    switch (nAnswer) {
    case IDOK:
        return "OK";
    case IDCANCEL:
        return "Cancel";
    case IDABORT:
        return "Abort";
    case IDRETRY:
        return "Retry";
    case IDIGNORE:
        return "Ignore";
    case IDYES:
        return "Yes";
    case IDNO:
        return "No";
    case IDTRYAGAIN:
        return "Try Again";
    case IDCONTINUE:
        return "Continue";
    default:
        return "?";
    }
}

void LumoraSetMessageBoxService(IMessageBoxService* pService) { lumora::msgbox::g_pService.store(pService); }

IMessageBoxService& LumoraGetMessageBoxService()
{
    // One load serves both the test and the use, so a concurrent reset to null cannot slip in
    // between.
    IMessageBoxService* pService = lumora::msgbox::g_pService.load();
    return pService != nullptr ? *pService : LumoraDefaultMessageBoxService();
}

void LumoraSetMessageBoxCaption(LPCWSTR pszCaption)
{
    std::lock_guard<std::mutex> lock(lumora::msgbox::g_captionMutex);
    lumora::msgbox::Caption() = pszCaption != nullptr ? pszCaption : u"";
}

CString LumoraGetMessageBoxCaption()
{
    std::lock_guard<std::mutex> lock(lumora::msgbox::g_captionMutex);
    return lumora::msgbox::Caption();
}

int AfxMessageBox(LPCWSTR pszText, UINT nType, UINT nIDHelp)
{
    return lumora::msgbox::Show(nullptr, pszText, LumoraGetMessageBoxCaption(), lumora::msgbox::WithFrameworkIcon(nType),
                                nIDHelp);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString strPrompt;
    strPrompt.LoadString(nIDPrompt);
    // Only -1 is replaced; an explicit help id of 0 is passed on as it is.
    if (nIDHelp == static_cast<UINT>(-1))
        nIDHelp = nIDPrompt;
    return AfxMessageBox(strPrompt.GetString(), nType, nIDHelp);
}

int MessageBox(HWND hWnd, LPCWSTR pszText, LPCWSTR pszCaption, UINT uType)
{
    return lumora::msgbox::Show(hWnd, pszText, CString(pszCaption != nullptr ? pszCaption : u"Error"), uType, 0);
}
