/*
 * Finds insert commands by binary search, which works only while the table stays sorted by command
 * id.
 */
#include "framework/InsertCommands.h"

#include <algorithm>

const InsertCommandEntry* FindInsertCommand(DWORD dwCommandId)
{
    const std::span<const InsertCommandEntry> commands = GetInsertCommandTable();
    const auto it = std::lower_bound(commands.begin(), commands.end(), dwCommandId,
        [](const InsertCommandEntry& entry, DWORD dwId) { return entry.dwCommandId < dwId; });
    // The search stops at the first id that is not lower, so an unknown id lands on its higher
    // neighbour or the end.
    if (it == commands.end() || it->dwCommandId != dwCommandId)
        return nullptr;
    return &*it;
}

const char16_t* GetInsertCommandTooltip(DWORD dwCommandId)
{
    const InsertCommandEntry* pEntry = FindInsertCommand(dwCommandId);
    return pEntry != nullptr ? pEntry->pszTooltip : nullptr;
}
