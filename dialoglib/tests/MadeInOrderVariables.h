#pragma once
// A board's variables as the host's enumerator offers them to an element being edited.

#include <vector>

#include "dialoglib/HostCallbacks.h"
#include "platform/base/String.h"
#include "platform/ui/WinUser.h"

namespace made_in_order {

// Three variables and an element of the board in the order they were made: a, b, the edited
// element, c. The enumerator offers an element only the variables made before it, last first,
// as the host's does.
inline int g_arrMade[4] = {};
inline int* const g_pEdited = &g_arrMade[2];

inline int EnumMadeInOrder(void*, ENUMPGVARITEMFUNC pfnItem, void* pUser)
{
    const void* pCurrent = static_cast<const PGVARENUMUSER*>(pUser)->pCurrent;
    const struct {
        int* pVariable;
        const char16_t* pszName;
    } arrVariables[] = {{&g_arrMade[3], u"c"}, {&g_arrMade[1], u"b"}, {&g_arrMade[0], u"a"}};
    int nResult = 0;
    for (const auto& variable : arrVariables) {
        if (pCurrent != nullptr && variable.pVariable >= pCurrent)
            continue;
        PGVARPARAM info;
        info.pVariable = variable.pVariable;
        const CString strName = variable.pszName;
        if ((nResult = pfnItem(&info, &strName, pUser)) == 0)
            break;
    }
    return nResult;
}

// Every variable list on a page, in the order of its windows (a unit list has no typed-number
// radio beside it).
inline std::vector<HWND> VariableListWindows(HWND hPage)
{
    std::vector<HWND> arrLists;
    auto collect = [](HWND h, LPARAM lParam) -> BOOL {
        if (::GetDlgCtrlID(h) == 44250 && ::GetDlgItem(::GetParent(h), 44201) != nullptr)
            reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(h);
        return TRUE;
    };
    ::EnumChildWindows(hPage, collect, reinterpret_cast<LPARAM>(&arrLists));
    return arrLists;
}

} // namespace made_in_order
