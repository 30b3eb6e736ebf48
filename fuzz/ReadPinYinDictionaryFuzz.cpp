// Feeds arbitrary bytes to the pinyin dictionary's file reader. It must read a whole file or
// nothing, never crash or read past the bytes, and what it keeps must hold the dictionary's
// invariants: at most 30000 entries, in character order, each reading ending by unit 10.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/FuzzSetup.h"
#include "platform/base/String.h"
#include "text/PinYinDictionary.h"

namespace {

CPinYinDictionary& FuzzDictionary()
{
    static CPinYinDictionary s_dictionary;
    if (!s_dictionary.IsLoaded()) {
        // Folders without a dictionary file, so that the load leaves it empty.
        const CString strFolder = Utf8ToUtf16(PrepareFuzzEnvironment() + "/pinyin-none");
        s_dictionary.SetFolders(strFolder, strFolder);
        s_dictionary.EnsureLoaded();
    }
    return s_dictionary;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    // A copy of exactly the input's size, so that AddressSanitizer sees any read beyond it.
    const std::vector<BYTE> arr(pData, pData + nSize);
    CPinYinDictionary& dictionary = FuzzDictionary();
    if (!dictionary.IsLoaded())
        return 0;
    const BOOL bRead = dictionary.ReadImage(arr.data(), arr.size());
    const int nCount = dictionary.GetCount();
    if ((!bRead && nCount != 0) || nCount > 30000 || dictionary.IsChanged())
        __builtin_trap();
    const PINYINNODE* pEntries = dictionary.GetEntries();
    for (int i = 0; i < nCount; ++i) {
        if (pEntries[i].szPinYin[kPinYinMaxLength] != 0 || (i > 0 && pEntries[i - 1].wChar > pEntries[i].wChar))
            __builtin_trap();
    }
    if (nCount > 0) {
        int nReadings = 0;
        const int nFirst = dictionary.Find(pEntries[nCount / 2].wChar, &nReadings);
        if (nFirst < 0 || nFirst > nCount / 2 || nReadings <= 0 || nFirst + nReadings > nCount)
            __builtin_trap();
    }
    return 0;
}
