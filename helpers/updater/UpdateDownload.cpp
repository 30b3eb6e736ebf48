#include "helpers/updater/UpdateDownload.h"

#include <fcntl.h>
#include <unistd.h>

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
    const DownloadProgress* pProgress = nullptr;
};

// The answer's size is checked before the first byte is kept.
bool TakeSize(Sink& sink)
{
    curl_off_t nLength = -1;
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
    if (nStatus != 200 || (sink.pProgress->pStop != nullptr && *sink.pProgress->pStop))
        return 0;
    if (sink.nSize < 0 && !TakeSize(sink)) {
        sink.bWrongSize = true;
        return 0;
    }
    if (sink.nReceived + nBytes > static_cast<uint64_t>(sink.nSize)) {
        sink.bWrongSize = true;
        return 0;
    }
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
                              uint64_t nMaxBytes, const helpersnet::TransferLimits& limits,
                              const DownloadProgress& progress)
{
    DownloadResult result;
    result.failure = helpersnet::TransferFailure::Network;
    Sink sink;
    sink.fd = ::open(strNativeFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (sink.fd < 0)
        return result;
    sink.pCurl = helpersnet::OpenHttpsTransfer(strUrl, kAgent, limits);
    sink.nExpected = nExpected;
    sink.nMaxBytes = nMaxBytes;
    sink.pProgress = &progress;
    CURLcode code = CURLE_FAILED_INIT;
    long nStatus = 0;
    if (sink.pCurl != nullptr) {
        curl_easy_setopt(sink.pCurl, CURLOPT_WRITEFUNCTION, Store);
        curl_easy_setopt(sink.pCurl, CURLOPT_WRITEDATA, &sink);
        const helpersnet::CBrokenPipeGuard guard;
        code = curl_easy_perform(sink.pCurl);
        curl_easy_getinfo(sink.pCurl, CURLINFO_RESPONSE_CODE, &nStatus);
        curl_easy_cleanup(sink.pCurl);
    }
    const bool bClosed = ::close(sink.fd) == 0;
    result.failure = helpersnet::ClassifyTransfer(code, nStatus);
    if (sink.bWrongSize || (result.Ok() && (sink.nSize < 0 || sink.nReceived != static_cast<uint64_t>(sink.nSize))))
        result.failure = helpersnet::TransferFailure::Size;
    if (result.Ok() && !bClosed)
        result.failure = helpersnet::TransferFailure::Network;
    result.nBytes = result.Ok() ? sink.nReceived : 0;
    if (!result.Ok())
        ::unlink(strNativeFile.c_str());
    return result;
}

}  // namespace fenwold
