#include "helpers/msgpopup/PopupFetch.h"

#include <memory>
#include <thread>

#include "helpers/msgpopup/ADPopupDlg.h"
#include "helpers/msgpopup/MessageUrl.h"
#include "platform/base/String.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WinUser.h"

namespace halvex {

namespace {

std::string Utf8(const std::u16string& str) { return Utf16ToUtf8(reinterpret_cast<LPCWSTR>(str.c_str()), static_cast<int>(str.size())); }

}  // namespace

void FetchPopupMessage(PopupFetchBlock block)
{
    std::string strReply;
    if (!HttpsGet(Utf8(block.strUrl), block.options, strReply))
        return;
    auto pPost = std::make_unique<PopupPost>();
    if (!ParsePopupReply(strReply, pPost->reply))
        return;
    if (pPost->reply.nShow == 1) {
        // Only a page of the message server itself is shown, as it is (no redirect).
        if (!IsPageOfMessageOrigin(pPost->reply.strUrl, block.strUrl))
            return;
        HttpsOptions pageOptions = block.options;
        pageOptions.nMaxBytes = kMaxPageBytes;
        std::string strPage;
        if (!HttpsGet(Utf8(pPost->reply.strUrl), pageOptions, strPage))
            return;
        pPost->page = ReadPopupPage(strPage);
    }
    if (::PostMessageW(block.hWnd, kMsgPopupReply, reinterpret_cast<WPARAM>(pPost.get()), 0))
        (void)pPost.release();  // the window frees it
}

HWND ShowPopupMessage(const std::u16string& strUrl, HWND hWndParent, const HttpsOptions& options, bool* pbStarted)
{
    if (pbStarted)
        *pbStarted = false;
    auto* pPopup = new CADPopupDlg;
    if (!pPopup->CreatePopup(CWnd::FromHandle(hWndParent))) {
        delete pPopup;
        return nullptr;
    }
    const HWND hWnd = pPopup->GetSafeHwnd();
    PopupFetchBlock block{strUrl.substr(0, kMaxUrlChars), hWnd, options};
    // The fetch counts as a source of posts from before its thread runs, so a loop that waits
    // for the sources to end cannot find none while the thread is still starting.
    LumoraBeginPostSource();
    try {
        std::thread([fetch = std::move(block)]() mutable {
            FetchPopupMessage(std::move(fetch));
            LumoraEndPostSource();
        }).detach();
    } catch (const std::system_error&) {
        LumoraEndPostSource();
        return hWnd;  // no thread: the popup stays hidden until its owner goes
    }
    if (pbStarted)
        *pbStarted = true;
    return hWnd;
}

}  // namespace halvex
