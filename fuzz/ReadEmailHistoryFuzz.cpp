// Feeds arbitrary values of the e-mail history key to the history reader: odd lengths, values
// without a terminator, names longer than the reader's buffer. Every text read is terminated
// and no longer than the longest value stored.

#include <cstddef>
#include <cstdint>

#include "fuzz/EmailHistoryFuzzSupport.h"
#include "fuzz/FuzzSetup.h"
#include "textdialogs/HyperLinkHistory.h"

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    const size_t nLongest = WriteEmailHistoryInput(pData, nSize);
    for (const CString& strText : ReadLinkHistory(kEmailHistoryKey)) {
        const size_t nLength = static_cast<size_t>(strText.GetLength());
        if (nLength == 0 || nLength > nLongest / 2 || strText.GetString()[nLength] != 0)
            __builtin_trap();
    }
    return 0;
}
