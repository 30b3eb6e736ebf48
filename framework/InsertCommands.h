#pragma once
// The insert commands of the menus and toolbars: each command id creates objects of one type
// id. Several commands may share a type id; the creation tool tells them apart by the command.

#include <span>

#include "platform/base/WinTypes.h"

struct InsertCommandEntry {
    DWORD dwCommandId;
    // A type id of the type table, or a kind id that the creation tool resolves into one.
    WORD wTypeId;
    // The tooltip part of the command's string; null for a command without a string.
    const char16_t* pszTooltip;
};

// Sorted by command id.
std::span<const InsertCommandEntry> GetInsertCommandTable();
// Null when no insert command has the id.
const InsertCommandEntry* FindInsertCommand(DWORD dwCommandId);
// Null when the command is unknown or has no string.
const char16_t* GetInsertCommandTooltip(DWORD dwCommandId);
