// The tips of the geometry construction commands: each command's string is the tip of its row of
// the type registry, both as its prompt and as its tip ("画点\n画点"), so that the bars and the
// menus name these commands and the status bar says what a pointed-at button does. The first
// table to name an id keeps it, so these texts must agree with the geometry bar's own.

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
                arrTexts.push_back(std::u16string(entry.pszTooltip) + u"\n" + entry.pszTooltip);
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
