#include "helpers/msgpopup/HttpsGet.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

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
    const size_t nRoom = sink.nMax - std::min(sink.nMax, sink.pBody->size());
    sink.pBody->append(pData, std::min(nRoom, nBytes));
    if (nBytes > nRoom) {
        sink.bFull = true;
        return 0;  // enough: the transfer stops here
    }
    return nBytes;
}

void InitOnce()
{
    static std::once_flag s_once;
    std::call_once(s_once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

bool HttpsGet(const std::string& strUrl, const HttpsOptions& options, std::string& strBody)
{
    strBody.clear();
    InitOnce();
    CURL* pCurl = curl_easy_init();
    if (pCurl == nullptr)
        return false;
    Sink sink{&strBody, options.nMaxBytes};
    curl_easy_setopt(pCurl, CURLOPT_URL, strUrl.c_str());
    curl_easy_setopt(pCurl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(pCurl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(pCurl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(pCurl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.strCaFile.empty())
        curl_easy_setopt(pCurl, CURLOPT_CAINFO, options.strCaFile.c_str());
    curl_easy_setopt(pCurl, CURLOPT_USERAGENT, kAgent);
    curl_easy_setopt(pCurl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(pCurl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(pCurl, CURLOPT_CONNECTTIMEOUT_MS, options.nConnectTimeoutMs);
    curl_easy_setopt(pCurl, CURLOPT_TIMEOUT_MS, options.nTimeoutMs);
    curl_easy_setopt(pCurl, CURLOPT_WRITEFUNCTION, Keep);
    curl_easy_setopt(pCurl, CURLOPT_WRITEDATA, &sink);
    const CURLcode result = curl_easy_perform(pCurl);
    long nStatus = 0;
    curl_easy_getinfo(pCurl, CURLINFO_RESPONSE_CODE, &nStatus);
    curl_easy_cleanup(pCurl);
    const bool bTransferred = result == CURLE_OK || (result == CURLE_WRITE_ERROR && sink.bFull);
    if (!bTransferred || nStatus != 200) {
        strBody.clear();
        return false;
    }
    return true;
}

}  // namespace halvex
