// The exports that name the library and list and give its layouts.

#include "plugins/layouts/MorvathExports.h"

#include "plugins/layouts/LayoutTable.h"
#include "plugins/layouts/MorvathResources.h"

namespace morvath {

namespace {

struct CLayoutGroup {
    int nId;
    int nFirstLayout, nLastLayout;
    int nFirstListed, nLastListed;
};
// Layouts 5 and 6, 91-98, 103 and 104 exist but are not listed.
constexpr CLayoutGroup kGroups[] = {
    {0, 1, 4, 1, 4},
    {30, 31, 37, 31, 37},
    {60, 61, 67, 61, 67},
    {90, 91, 104, 99, 102},
};

void EnumGroup(const CLayoutGroup& group, MORVATHENUMPROC pfnCallback, void* pUser, LayoutDef& def, WCHAR* pszName)
{
    LookUpName(group.nId, pszName);
    pfnCallback(nullptr, 1, group.nId, pszName, pUser);
    for (int nId = group.nFirstLayout; nId <= group.nLastLayout; ++nId) {
        if (nId < group.nFirstListed || nId > group.nLastListed)
            continue;
        if (!GetMorvath(&def, nId))
            return;
        LookUpName(nId, pszName);
        if (pfnCallback(&def, 0, nId, pszName, pUser) == 0)
            return;
    }
}

}  // namespace

}  // namespace morvath

using namespace morvath;

const WCHAR* GetDLLName() { return u"Morvath"; }

int* GetDLLVersion(int* pnMajor, int* pnMinor, int* pnBuild)
{
    *pnMajor = 1;
    *pnMinor = 1;
    *pnBuild = 1;
    return pnMajor;
}

HMODULE SetDLLUIRes(HMODULE hModule)
{
    SetUIResource(hModule);
    return hModule;
}

void EnumMorvath(MORVATHENUMPROC pfnCallback, void* pUser)
{
    // One record for every call, not cleared between layouts: callers read `count` entries.
    LayoutDef def{};
    WCHAR szName[kNameBufferSize];
    for (const CLayoutGroup& group : kGroups)
        EnumGroup(group, pfnCallback, pUser, def, szName);
}

int GetMorvath(LayoutDef* pDef, int nId)
{
    const CLayout* pLayout = FindLayout(nId);
    if (pLayout == nullptr)
        return 0;
    FillLayoutDef(*pLayout, Geometry::Exact, *pDef);
    return 1;
}
