#pragma once
// The popup's fetch: on a thread of its own, the message address is asked for its three-line
// reply; a page to show must be an https page of the message address's origin and is fetched
// too (no redirect followed); the reply goes to the popup window by a posted message.

#include <string>

#include "helpers/msgpopup/HttpsGet.h"
#include "platform/base/WinTypes.h"

namespace halvex {

// Handed to the fetch thread, which owns it from then on.
struct PopupFetchBlock {
    std::u16string strUrl;  // the message address, with its query
    HWND hWnd = nullptr;    // the popup that receives the reply
    HttpsOptions options;   // the certificate authorities and time-outs
};

// The fetch thread's body: what it posts, if anything, the window frees. ShowPopupMessage
// counts the thread as a source of posts for as long as it runs.
void FetchPopupMessage(PopupFetchBlock block);

// Makes the popup owned by hWndParent and starts its fetch of strUrl; the popup window, or
// null when the popup could not be made. *pbStarted tells whether the thread started.
HWND ShowPopupMessage(const std::u16string& strUrl, HWND hWndParent, const HttpsOptions& options, bool* pbStarted);

// Stops every fetch still running and waits for its thread, so that nothing of the library runs
// once it returns. The library runs it when it is unloaded.
void StopPopupFetches();

// The fetch threads not yet waited for.
size_t CountPopupFetches();

}  // namespace halvex
