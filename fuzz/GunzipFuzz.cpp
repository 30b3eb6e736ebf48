// Feeds arbitrary bytes to the update program's gzip unpacker, bounded as a download is: the
// bytes unpack within the bound or give an error, and an error leaves nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSetup.h"
#include "helpers/updater/GzipModule.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    constexpr uint64_t kBound = 1 << 20;
    std::vector<unsigned char> arrOut;
    const bool bOk = fenwold::GunzipBytes(std::string_view(reinterpret_cast<const char*>(pData), nSize), arrOut, kBound);
    if (arrOut.size() > kBound || (!bOk && !arrOut.empty()))
        std::abort();
    return 0;
}
