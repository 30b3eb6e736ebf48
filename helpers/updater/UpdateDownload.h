#pragma once
// One download of the update program into a file: HTTPS with the server's certificate
// checked, only a 200 answer with a Content-Length, and, where the list gives the size, that
// size exactly. The file is removed when the download fails.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "helpers/net/HttpsTransfer.h"

namespace fenwold {

struct DownloadProgress {
    std::function<void(int64_t nSize)> accepted;       // the answer's Content-Length was taken
    std::function<void(uint64_t nReceived)> received;  // after each block
    const std::atomic<bool>* pStop = nullptr;           // set: the download ends unfinished
};

struct DownloadResult {
    uint64_t nBytes = 0;
    helpersnet::TransferFailure failure = helpersnet::TransferFailure::None;
    bool Ok() const { return failure == helpersnet::TransferFailure::None; }
};

// nExpected: the exact size the answer must have, or -1 for any size up to nMaxBytes.
DownloadResult DownloadToFile(const std::string& strUrl, const std::string& strNativeFile, int64_t nExpected,
                              uint64_t nMaxBytes, const helpersnet::TransferLimits& limits,
                              const DownloadProgress& progress = {});

}  // namespace fenwold
