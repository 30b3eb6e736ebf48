#pragma once
// One HTTPS GET: the server's certificate is checked against the system's authorities (or the
// file given), redirects are not followed, and only a 200 answer counts. At most nMaxBytes of
// the body are kept; the rest is not read.

#include <atomic>
#include <string>

namespace halvex {

struct HttpsOptions {
    std::string strCaFile;        // empty: the system's authorities
    long nConnectTimeoutMs = 10000;
    long nTimeoutMs = 20000;
    size_t nMaxBytes = 2047;
    const std::atomic<bool>* pStop = nullptr;  // set: the transfer ends unfinished, within a second
};

bool HttpsGet(const std::string& strUrl, const HttpsOptions& options, std::string& strBody);

}  // namespace halvex
