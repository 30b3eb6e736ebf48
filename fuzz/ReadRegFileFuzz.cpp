// Feeds arbitrary bytes to the setup program's reader of registry files. A file is refused with
// nothing taken, or every change it gives lies in the program's own key.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fuzz/FuzzSetup.h"
#include "helpers/fontsetup/RegFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    std::vector<fontsetup::RegChange> arrChanges;
    fontsetup::RegFileError error;
    if (!fontsetup::ReadRegFile(pData, nSize, arrChanges, error)) {
        if (!arrChanges.empty() || error.strMessage.empty())
            std::abort();
        return 0;
    }
    const std::u16string_view own(fontsetup::kOwnKey);
    for (const fontsetup::RegChange& change : arrChanges) {
        if (change.strKey.size() < own.size() || change.nLine <= 0)
            std::abort();
        if (change.strKey.size() > own.size() && change.strKey[own.size()] != u'\\')
            std::abort();
    }
    return 0;
}
