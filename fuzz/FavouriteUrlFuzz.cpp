// Feeds arbitrary ".url" files to the favourites' line reader: UTF-16 with an odd byte, UTF-8
// that breaks off, GBK, lines without an end. The address is one line, never longer than the
// file.

#include <cstddef>
#include <cstdint>

#include "dialoglib/HyperLinkFavourites.h"
#include "fuzz/FuzzSetup.h"

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    const CString strUrl = FavouriteUrlFromBytes(pData, nSize);
    if (static_cast<size_t>(strUrl.GetLength()) > nSize || strUrl.Find(u'\n') >= 0)
        __builtin_trap();
    return 0;
}
