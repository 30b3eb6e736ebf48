// Plays the show of arbitrary documents headless: the first byte gives the length of a key
// script that follows it, the rest is the document image. A document that opens is played for
// a bounded number of ticks with the keys of the script and a click whenever the show waits;
// nothing may crash, hang or leak, and the end of the run must leave the runner empty.

#include <cstddef>
#include <cstdint>
#include <limits>

#include "fuzz/FuzzSetup.h"
#include "fuzz/ShowFuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    if (nSize < 1 || nSize > std::numeric_limits<UINT>::max())
        return 0;
    const size_t nScript = pData[0] < nSize - 1 ? pData[0] : nSize - 1;
    PlayShowOfImage(pData + 1 + nScript, static_cast<UINT>(nSize - 1 - nScript), pData + 1, static_cast<UINT>(nScript));
    return 0;
}
