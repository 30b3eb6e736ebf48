/*
 * Streams one HTTPS answer into a file and keeps the file only if the whole transfer succeeded.
 * DownloadToFile runs libcurl on the calling thread; Store receives the blocks and CheckTime
 * watches the stop flag and the time limit. Both work on one Sink, whose flags record why a
 * callback broke off, since libcurl's own code cannot tell a wrong size from a full disk.
 */
#include "helpers/updater/UpdateDownload.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>

namespace fenwold {

namespace {

constexpr char kAgent[] = "QMRT";

struct Sink {
    CURL* pCurl = nullptr;
    int fd = -1;
    int64_t nExpected = -1;
    uint64_t nMaxBytes = 0;
    int64_t nSize = -1;  // the Content-Length once taken
    uint64_t nReceived = 0;
    bool bWrongSize = false;
    bool bTimedOut = false;
    const DownloadProgress* pProgress = nullptr;
    const DownloadTime* pTime = nullptr;
    // Taken when the Sink is made, so connecting counts toward the time limit too.
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

bool IsStopped(const Sink& sink) { return sink.pProgress->pStop != nullptr && *sink.pProgress->pStop; }

// Called by the transfer at least once a second, whether bytes flow or not.
int CheckTime(void* pContext, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    Sink& sink = *static_cast<Sink*>(pContext);
    if (IsStopped(sink))
        return 1;
    // With neither size known, 0 leaves just the base time. With the default DownloadTime, 1638400
    // bytes allow 60000 + 100000 = 160000 ms.
    const int64_t nStated = sink.nExpected >= 0 ? sink.nExpected : sink.nSize;
    const uint64_t nLimitMs = sink.pTime->LimitMs(nStated > 0 ? static_cast<uint64_t>(nStated) : 0);
    const auto nElapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sink.start).count();
    if (static_cast<uint64_t>(nElapsed) <= nLimitMs)
        return 0;
    sink.bTimedOut = true;
    return 1;
}

// The answer's size is checked before the first byte is kept.
bool TakeSize(Sink& sink)
{
    curl_off_t nLength = -1;
    // libcurl reports -1 when the answer has no Content-Length, and such an answer is refused.
    if (curl_easy_getinfo(sink.pCurl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &nLength) != CURLE_OK || nLength < 0)
        return false;
    if ((sink.nExpected >= 0 && nLength != sink.nExpected) || static_cast<uint64_t>(nLength) > sink.nMaxBytes)
        return false;
    sink.nSize = nLength;
    if (sink.pProgress->accepted)
        sink.pProgress->accepted(nLength);
    return true;
}

size_t Store(char* pData, size_t nSize, size_t nCount, void* pContext)
{
    Sink& sink = *static_cast<Sink*>(pContext);
    const size_t nBytes = nSize * nCount;
    long nStatus = 0;
    curl_easy_getinfo(sink.pCurl, CURLINFO_RESPONSE_CODE, &nStatus);
    // Returning fewer bytes than were offered makes libcurl end the transfer with an error.
    if (nStatus != 200 || IsStopped(sink))
        return 0;
    if (sink.nSize < 0 && !TakeSize(sink)) {
        sink.bWrongSize = true;
        return 0;
    }
    // Tested before writing: with 900 of 1000 bytes stored, a block of 200 is refused whole.
    if (sink.nReceived + nBytes > static_cast<uint64_t>(sink.nSize)) {
        sink.bWrongSize = true;
        return 0;
    }
    // write may take only part of a block, so the rest is offered again.
    for (size_t nDone = 0; nDone < nBytes;) {
        const ssize_t n = ::write(sink.fd, pData + nDone, nBytes - nDone);
        if (n <= 0)
            return 0;
        nDone += static_cast<size_t>(n);
    }
    sink.nReceived += nBytes;
    if (sink.pProgress->received)
        sink.pProgress->received(sink.nReceived);
    return nBytes;
}

}  // namespace

DownloadResult DownloadToFile(const std::string& strUrl, const std::string& strNativeFile, int64_t nExpected,
                              uint64_t nMaxBytes, const helpersnet::TransferLimits& limits, const DownloadTime& time,
                              const DownloadProgress& progress)
{
    DownloadResult result;
    // Stands if the file cannot be opened.
    result.failure = helpersnet::TransferFailure::Network;
    Sink sink;
    sink.fd = ::open(strNativeFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (sink.fd < 0)
        return result;
    sink.pCurl = helpersnet::OpenHttpsTransfer(strUrl, kAgent, limits);
    sink.nExpected = nExpected;
    sink.nMaxBytes = nMaxBytes;
    sink.pProgress = &progress;
    sink.pTime = &time;
    CURLcode code = CURLE_FAILED_INIT;
    long nStatus = 0;
    if (sink.pCurl != nullptr) {
        curl_easy_setopt(sink.pCurl, CURLOPT_WRITEFUNCTION, Store);
        curl_easy_setopt(sink.pCurl, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(sink.pCurl, CURLOPT_XFERINFOFUNCTION, CheckTime);
        curl_easy_setopt(sink.pCurl, CURLOPT_XFERINFODATA, &sink);
        // libcurl calls CheckTime only with this option set to 0.
        curl_easy_setopt(sink.pCurl, CURLOPT_NOPROGRESS, 0L);
        // Lives until the block ends, past curl_easy_cleanup, which may still write to the
        // connection.
        const helpersnet::CBrokenPipeGuard guard;
        code = curl_easy_perform(sink.pCurl);
        curl_easy_getinfo(sink.pCurl, CURLINFO_RESPONSE_CODE, &nStatus);
        curl_easy_cleanup(sink.pCurl);
    }
    // close can report a write error that was delayed, so its result counts below.
    const bool bClosed = ::close(sink.fd) == 0;
    result.failure = helpersnet::ClassifyTransfer(code, nStatus);
    // An answer that ends before its stated length is a short answer, not a lost server.
    const bool bShort = sink.nSize >= 0 && sink.nReceived != static_cast<uint64_t>(sink.nSize) &&
                        (result.Ok() || result.failure == helpersnet::TransferFailure::Network);
    // Sizes override the transfer's own verdict: 3000 of 5000 stated bytes before a lost
    // connection is Size, not Network.
    if (sink.bWrongSize || bShort || (result.Ok() && sink.nSize < 0))
        result.failure = helpersnet::TransferFailure::Size;
    // Set after the size checks, because a download cut off by time is usually short as well.
    if (sink.bTimedOut)
        result.failure = helpersnet::TransferFailure::Timeout;
    if (result.Ok() && !bClosed)
        result.failure = helpersnet::TransferFailure::Network;
    result.nBytes = result.Ok() ? sink.nReceived : 0;
    if (!result.Ok())
        ::unlink(strNativeFile.c_str());
    return result;
}

}  // namespace fenwold
