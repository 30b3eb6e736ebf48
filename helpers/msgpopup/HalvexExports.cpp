// Halvex's exports: the language hand-over and the popup the main frame asks for once.
#include "helpers/msgpopup/InstallId.h"
#include "helpers/msgpopup/MessageUrl.h"
#include "helpers/msgpopup/PopupFetch.h"
#include "platform/base/WinTypes.h"
#include "platform/ui/Wnd.h"

namespace {

HMODULE g_hResource = nullptr;

}  // namespace

extern "C" __attribute__((visibility("default"))) HMODULE HALVEXSetDLLUIRes(HMODULE hResource)
{
    g_hResource = hResource;
    return g_hResource;
}

// 1 when the fetch started. Only the id the user agreed to send goes with the request.
extern "C" __attribute__((visibility("default"))) int HALVEXPopupMsgWindow(LPCWSTR pszUrl, CWnd* pParent)
{
    if (pszUrl == nullptr)
        return 0;
    const std::u16string strUrl = halvex::WithInstallId(reinterpret_cast<const char16_t*>(pszUrl), halvex::InstallIdToSend());
    bool bStarted = false;
    (void)halvex::ShowPopupMessage(strUrl, pParent != nullptr ? pParent->GetSafeHwnd() : nullptr, {}, &bStarted);
    return bStarted ? 1 : 0;
}
