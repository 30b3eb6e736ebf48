// Feeds arbitrary bytes to the reader of the profile store's file (CurrentUser.store and its
// sibling). A file is either read whole, or refused and the tree left as it was; a tree it
// reads is written back to a file that reads to the same form again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/FuzzSetup.h"
#include "platform/base/RegistryStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    lumora::registry::CKey root;
    if (!lumora::registry::ParseTree(pData, nSize, root)) {
        if (!root.values.empty() || !root.subkeys.empty())
            std::abort();  // a refused file leaves the tree untouched
        return 0;
    }
    const std::vector<BYTE> arrWritten = lumora::registry::SerializeTree(root);
    lumora::registry::CKey again;
    if (!lumora::registry::ParseTree(arrWritten.data(), arrWritten.size(), again))
        std::abort();
    if (lumora::registry::SerializeTree(again) != arrWritten)
        std::abort();
    return 0;
}
