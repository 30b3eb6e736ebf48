// Feeds arbitrary bytes to the popup's reader of the message server's answer. An answer is
// refused, or it gives a positive size and an address that came from its third line.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzSetup.h"
#include "helpers/msgpopup/PopupReply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    const std::string_view bytes(reinterpret_cast<const char*>(pData), nSize);
    halvex::PopupReply reply;
    if (!halvex::ParsePopupReply(bytes, reply))
        return 0;
    if (reply.nWidth <= 0 || reply.nHeight <= 0 || reply.strUrl.size() > nSize)
        std::abort();
    return 0;
}
