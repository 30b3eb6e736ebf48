// Feeds arbitrary bytes to the reader of the message a second start hands over. A message is
// either refused or gives a request whose path fits the receiving buffer with its terminator,
// and which frames back to the same bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/FuzzSetup.h"
#include "platform/ui/HandOverMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    lumora::HandOverRequest request;
    if (!lumora::ParseHandOverMessage(pData, nSize, request))
        return 0;
    if (request.strPath.GetLength() >= lumora::kHandOverPathChars)
        std::abort();
    std::vector<unsigned char> arrBytes;
    if (!lumora::FormatHandOverMessage(request, arrBytes) || arrBytes.size() != nSize ||
        std::memcmp(arrBytes.data(), pData, nSize) != 0)
        std::abort();
    return 0;
}
