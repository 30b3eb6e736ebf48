/*
 * Runs one blocking GET with libcurl and hands back the body as bytes. The transfer helper opens
 * the handle, Keep collects the body up to the limit, and CheckStop lets another thread end the
 * transfer through a shared flag. The verdict comes after the transfer, from curl's result, the
 * sink's state and the status together, and a failed call leaves strBody empty.
 */
#include "helpers/msgpopup/HttpsGet.h"

#include <algorithm>

#include "helpers/net/HttpsTransfer.h"

namespace halvex {

namespace {

constexpr char kAgent[] = "VUZEREZODA";

struct Sink {
    std::string* pBody;
    size_t nMax;
    bool bFull = false;
};

size_t Keep(char* pData, size_t nSize, size_t nCount, void* pContext)
{
    auto& sink = *static_cast<Sink*>(pContext);
    const size_t nBytes = nSize * nCount;
    // The inner min keeps the subtraction from wrapping. With nMax 2047 and 2000 bytes kept, a
    // chunk of 100 adds 47 and returns 0.
    const size_t nRoom = sink.nMax - std::min(sink.nMax, sink.pBody->size());
    sink.pBody->append(pData, std::min(nRoom, nBytes));
    if (nBytes > nRoom) {
        sink.bFull = true;
        return 0;  // enough: the transfer stops here
    }
    return nBytes;
}

// Called by the transfer at least once a second, whether bytes flow or not.
int CheckStop(void* pContext, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* pStop = static_cast<const std::atomic<bool>*>(pContext);
    return *pStop ? 1 : 0;
}

}  // namespace

bool HttpsGet(const std::string& strUrl, const HttpsOptions& options, std::string& strBody)
{
    strBody.clear();
    helpersnet::TransferLimits limits;
    limits.strCaFile = options.strCaFile;
    limits.nConnectTimeoutMs = options.nConnectTimeoutMs;
    limits.nTimeoutMs = options.nTimeoutMs;
    CURL* pCurl = helpersnet::OpenHttpsTransfer(strUrl, kAgent, limits);
    if (pCurl == nullptr)
        return false;
    Sink sink{&strBody, options.nMaxBytes};
    curl_easy_setopt(pCurl, CURLOPT_WRITEFUNCTION, Keep);
    curl_easy_setopt(pCurl, CURLOPT_WRITEDATA, &sink);
    if (options.pStop != nullptr) {
        curl_easy_setopt(pCurl, CURLOPT_XFERINFOFUNCTION, CheckStop);
        curl_easy_setopt(pCurl, CURLOPT_XFERINFODATA, options.pStop);
        // libcurl calls the progress function only while NOPROGRESS is 0, so without this line the
        // stop flag would not be looked at.
        curl_easy_setopt(pCurl, CURLOPT_NOPROGRESS, 0L);
    }
    const helpersnet::CBrokenPipeGuard guard;
    const CURLcode result = curl_easy_perform(pCurl);
    long nStatus = 0;
    curl_easy_getinfo(pCurl, CURLINFO_RESPONSE_CODE, &nStatus);
    curl_easy_cleanup(pCurl);
    // Keep's short count makes curl report a write error, and bFull tells that intended stop from
    // a real failure.
    const bool bTransferred = result == CURLE_OK || (result == CURLE_WRITE_ERROR && sink.bFull);
    if (!bTransferred || nStatus != 200) {
        strBody.clear();
        return false;
    }
    return true;
}

}  // namespace halvex
