#include "helpers/msgpopup/PopupFetch.h"

#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "helpers/msgpopup/ADPopupDlg.h"
#include "helpers/msgpopup/MessageUrl.h"
#include "platform/base/String.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WinUser.h"

namespace halvex {

namespace {

std::string Utf8(const std::u16string& str) { return Utf16ToUtf8(reinterpret_cast<LPCWSTR>(str.c_str()), static_cast<int>(str.size())); }

// The fetch threads the library started. Their code lies in the library, so none may outlive
// it: when the library goes (this object with it) every transfer is stopped and its thread
// waited for.
class CFetchThreads {
public:
    ~CFetchThreads() { StopAll(); }

    const std::atomic<bool>* StopFlag() const { return &m_bStop; }

    bool Start(PopupFetchBlock block)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        JoinEnded();
        auto pEnded = std::make_shared<std::atomic<bool>>(false);
        try {
            m_listThreads.push_back({std::thread([fetch = std::move(block), pEnded]() mutable {
                                         FetchPopupMessage(std::move(fetch));
                                         LumoraEndPostSource();
                                         *pEnded = true;
                                     }),
                                     pEnded});
        } catch (const std::system_error&) {
            return false;
        }
        return true;
    }

    void StopAll()
    {
        m_bStop = true;
        std::list<Fetch> listThreads;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            listThreads.swap(m_listThreads);
        }
        for (Fetch& fetch : listThreads)
            fetch.thread.join();
        m_bStop = false;
    }

    size_t Count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        JoinEnded();
        return m_listThreads.size();
    }

private:
    struct Fetch {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> pEnded;
    };
    void JoinEnded()
    {
        for (auto it = m_listThreads.begin(); it != m_listThreads.end();) {
            if (!*it->pEnded) {
                ++it;
                continue;
            }
            it->thread.join();
            it = m_listThreads.erase(it);
        }
    }

    std::mutex m_mutex;
    std::list<Fetch> m_listThreads;
    std::atomic<bool> m_bStop{false};
};

CFetchThreads& FetchThreads()
{
    static CFetchThreads s_threads;
    return s_threads;
}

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
    block.options.pStop = FetchThreads().StopFlag();
    // The fetch counts as a source of posts from before its thread runs, so a loop that waits
    // for the sources to end cannot find none while the thread is still starting.
    LumoraBeginPostSource();
    if (!FetchThreads().Start(std::move(block))) {
        LumoraEndPostSource();
        return hWnd;  // no thread: the popup stays hidden until its owner goes
    }
    if (pbStarted)
        *pbStarted = true;
    return hWnd;
}

void StopPopupFetches() { FetchThreads().StopAll(); }

size_t CountPopupFetches() { return FetchThreads().Count(); }

}  // namespace halvex
