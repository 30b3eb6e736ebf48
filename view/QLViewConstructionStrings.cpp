// The tips of the geometry construction commands: each command's string is its prompt (none)
// and the tip of its row of the type registry, so that the bars and the menus of these
// commands name them.

#include <string>
#include <vector>

#include "framework/InsertCommands.h"
#include "platform/base/Resource.h"

namespace qlview_construction_strings {

BOOL IsConstructionCommand(DWORD dwID)
{
    return (dwID >= 32820 && dwID <= 32838) || (dwID >= 32860 && dwID <= 32963) || dwID == 33177 ||
                   dwID == 33198 || (dwID >= 33213 && dwID <= 33400) || dwID == 35501 ||
                   (dwID >= 36666 && dwID <= 36668) || dwID == 38002
               ? TRUE
               : FALSE;
}

struct CTipTable {
    std::vector<std::u16string> arrTexts;
    std::vector<StringTableEntry> arrEntries;

    CTipTable()
    {
        for (const InsertCommandEntry& entry : GetInsertCommandTable()) {
            if (entry.pszTooltip != nullptr && *entry.pszTooltip != 0 && IsConstructionCommand(entry.dwCommandId))
                arrTexts.push_back(u"\n" + std::u16string(entry.pszTooltip));
        }
        size_t i = 0;
        for (const InsertCommandEntry& entry : GetInsertCommandTable()) {
            if (entry.pszTooltip != nullptr && *entry.pszTooltip != 0 && IsConstructionCommand(entry.dwCommandId))
                arrEntries.push_back({static_cast<UINT>(entry.dwCommandId), arrTexts[i++].c_str()});
        }
        LumoraRegisterStrings(arrEntries.data(), arrEntries.size());
    }
};

const CTipTable s_tips;

} // namespace qlview_construction_strings
