// Feeds arbitrary stored values to the hyperlink dialog's e-mail history reader: counts and
// stepped lengths past the data, odd UTF-16 lengths, 8-bit text that is no GBK. Any input gives
// a history of at most the newest hundred links or none, and what is read writes and reads
// back the same.

#include <cstddef>
#include <cstdint>

#include "dialoglib/HyperLinkEmailHistory.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    const auto arrLinks = ParseEmailHistory(pData, nSize);
    if (!arrLinks)
        return 0;
    if (arrLinks->size() > kEmailHistoryMaxEntries)
        __builtin_trap();
    const std::vector<BYTE> arrValue = SerializeEmailHistory(*arrLinks);
    const auto arrAgain = ParseEmailHistory(arrValue.data(), arrValue.size());
    if (!arrAgain || *arrAgain != *arrLinks)
        __builtin_trap();
    return 0;
}
