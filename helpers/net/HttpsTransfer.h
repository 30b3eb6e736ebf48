#pragma once
// An HTTPS transfer as the helpers make every one: HTTPS only, the server's certificate and
// name checked against the system's authorities (or the file given), no redirects, no proxy,
// bounded waits. The caller sets what to do with the body and runs it.

#include <curl/curl.h>

#include <string>

namespace helpersnet {

struct TransferLimits {
    std::string strCaFile;      // empty: the system's authorities
    long nConnectTimeoutMs = 10000;
    long nTimeoutMs = 0;        // the whole transfer; 0: no bound but the stall limit
    long nStallSeconds = 30;    // a transfer that moves no byte for this long ends
};

// A new easy handle for strUrl with the checks above, or null. curl_easy_cleanup frees it.
CURL* OpenHttpsTransfer(const std::string& strUrl, const char* pszAgent, const TransferLimits& limits);

// While it lives, a write to a connection the server closed fails with EPIPE on this thread
// instead of raising SIGPIPE, which would end the process; a signal left pending is taken
// before the thread's mask is put back.
class CBrokenPipeGuard {
public:
    CBrokenPipeGuard();
    ~CBrokenPipeGuard();
    CBrokenPipeGuard(const CBrokenPipeGuard&) = delete;
    CBrokenPipeGuard& operator=(const CBrokenPipeGuard&) = delete;

private:
    bool m_bWasPending = false;
    bool m_bWasBlocked = false;
};

// Why a transfer failed, as the user is told it.
// Timeout: the transfer took longer than its size allowed.
enum class TransferFailure { None, Network, Certificate, Status, Size, Timeout };
TransferFailure ClassifyTransfer(CURLcode result, long nStatus);

}  // namespace helpersnet
