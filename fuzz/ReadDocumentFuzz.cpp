// Feeds arbitrary bytes to the document open road: the payload forms, the header checks and
// the reader of every block. Damage must end in the program's own message, never in a crash,
// a hang or an allocation the input size does not justify.

#include <cstddef>
#include <cstdint>
#include <limits>

#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    if (nSize > std::numeric_limits<UINT>::max())
        return 0;
    (void)OpenImageOnce(pData, static_cast<UINT>(nSize));
    return 0;
}
