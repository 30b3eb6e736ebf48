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

// How long a download may take as a whole: the base time, and the stated size (the expected
// one, else the answer's Content-Length once it came) at the lowest rate accepted. Before a
// size is known only the base time counts.
struct DownloadTime {
    uint64_t nBaseMs = 60000;
    uint64_t nMinBytesPerSecond = 16384;
    uint64_t LimitMs(uint64_t nSize) const { return nBaseMs + nSize * 1000 / (nMinBytesPerSecond == 0 ? 1 : nMinBytesPerSecond); }
};

struct DownloadResult {
    uint64_t nBytes = 0;
    helpersnet::TransferFailure failure = helpersnet::TransferFailure::None;
    bool Ok() const { return failure == helpersnet::TransferFailure::None; }
};

// nExpected: the exact size the answer must have, or -1 for any size up to nMaxBytes. A
// download past its time ends with TransferFailure::Timeout.
DownloadResult DownloadToFile(const std::string& strUrl, const std::string& strNativeFile, int64_t nExpected,
                              uint64_t nMaxBytes, const helpersnet::TransferLimits& limits, const DownloadTime& time,
                              const DownloadProgress& progress = {});

}  // namespace fenwold
