/*
 * Turns layout, group and thumbnail text ids into texts of the UI resource module. LookUpName maps
 * the id through kNameRanges and loads the string from the module UIResource gives at that moment,
 * so SetUIResource affects later lookups.
 */
#include "plugins/layouts/MorvathResources.h"

#include <algorithm>

#include "platform/base/Resource.h"

namespace morvath {

namespace {
bool g_bUIResourceKnown = false;
HMODULE g_hUIResource = nullptr;

struct CNameRange {
    int nFirstId, nLastId;
    UINT nFirstString;
};
// Layout or group id to string id.
constexpr CNameRange kNameRanges[] = {
    {0, 4, 1}, {30, 37, 8}, {60, 67, 16}, {90, 104, 24}, {kSchemeTitleId, kSchemeBodyId, 39},
};
}  // namespace

HMODULE UIResource()
{
    // Found on first use: the loader holds its lock while it attaches us.
    if (!g_bUIResourceKnown) {
        g_hUIResource = GetModuleHandle(u"Morvath.dll");
        g_bUIResourceKnown = g_hUIResource != nullptr;
    }
    return g_hUIResource;
}

// Even a null handle counts as known, so UIResource then stops looking for Morvath.dll.
void SetUIResource(HMODULE hModule)
{
    g_hUIResource = hModule;
    g_bUIResourceKnown = true;
}

// Id 31 lies in the range from 30 and gives 8 + 1 = 9; id 5 lies in none.
UINT NameStringOf(int nId)
{
    for (const CNameRange& range : kNameRanges)
        if (nId >= range.nFirstId && nId <= range.nLastId)
            return range.nFirstString + UINT(nId - range.nFirstId);
    return 0;
}

int LookUpName(int nId, WCHAR* pszName)
{
    std::fill(pszName, pszName + kNameBufferSize, WCHAR(0));
    const UINT nString = NameStringOf(nId);
    HMODULE hModule = UIResource();
    if (nString == 0 || hModule == nullptr)
        return 0;
    return LoadString(hModule, nString, pszName, kNameBufferSize);
}

}  // namespace morvath
