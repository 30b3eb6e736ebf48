#include "helpers/net/HttpsTransfer.h"

#include <signal.h>

#include <ctime>
#include <mutex>

namespace helpersnet {

CURL* OpenHttpsTransfer(const std::string& strUrl, const char* pszAgent, const TransferLimits& limits)
{
    static std::once_flag s_once;
    std::call_once(s_once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    CURL* pCurl = curl_easy_init();
    if (pCurl == nullptr)
        return nullptr;
    curl_easy_setopt(pCurl, CURLOPT_URL, strUrl.c_str());
    curl_easy_setopt(pCurl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(pCurl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(pCurl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(pCurl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!limits.strCaFile.empty())
        curl_easy_setopt(pCurl, CURLOPT_CAINFO, limits.strCaFile.c_str());
    curl_easy_setopt(pCurl, CURLOPT_USERAGENT, pszAgent);
    curl_easy_setopt(pCurl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(pCurl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(pCurl, CURLOPT_CONNECTTIMEOUT_MS, limits.nConnectTimeoutMs);
    if (limits.nTimeoutMs > 0)
        curl_easy_setopt(pCurl, CURLOPT_TIMEOUT_MS, limits.nTimeoutMs);
    curl_easy_setopt(pCurl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(pCurl, CURLOPT_LOW_SPEED_TIME, limits.nStallSeconds);
    return pCurl;
}

CBrokenPipeGuard::CBrokenPipeGuard()
{
    sigset_t pending, blocked, pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    sigpending(&pending);
    m_bWasPending = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe, &blocked);
    m_bWasBlocked = sigismember(&blocked, SIGPIPE) == 1;
}

CBrokenPipeGuard::~CBrokenPipeGuard()
{
    if (m_bWasBlocked)
        return;
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    if (!m_bWasPending) {
        const timespec none{0, 0};
        while (sigtimedwait(&pipe, nullptr, &none) == SIGPIPE) {
        }
    }
    pthread_sigmask(SIG_UNBLOCK, &pipe, nullptr);
}

TransferFailure ClassifyTransfer(CURLcode result, long nStatus)
{
    switch (result) {
    case CURLE_OK:
        return nStatus == 200 ? TransferFailure::None : TransferFailure::Status;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        return TransferFailure::Certificate;
    default:
        return nStatus >= 300 ? TransferFailure::Status : TransferFailure::Network;
    }
}

}  // namespace helpersnet
