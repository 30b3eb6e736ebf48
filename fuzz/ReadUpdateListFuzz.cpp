// Feeds arbitrary bytes to the update program's list reader. A list is refused whole, or every
// entry it gives is one the program may act on.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/FuzzSetup.h"
#include "helpers/updater/UpdateList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    const fenwold::ListResult result = fenwold::ReadUpdateList(std::string_view(reinterpret_cast<const char*>(pData), nSize));
    if (result.error != fenwold::ListError::None && !result.arrEntries.empty())
        std::abort();
    for (const fenwold::UpdateEntry& entry : result.arrEntries) {
        if (!fenwold::IsSafeEntry(entry) || entry.strLocalName.size() > fenwold::kMaxListField)
            std::abort();
    }
    return 0;
}
