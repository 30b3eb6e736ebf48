#pragma once
// The table of registered object types: every type id the documents know, the class that
// implements it and its two version words. The table is fixed data; the start-up registration
// (framework/TypeRegistration.h) copies it into the type registry.

#include <span>

#include "platform/base/WinTypes.h"

// A type id that has a class but no version words registered.
constexpr DWORD kTypeVersionNone = 0;

struct TypeTableEntry {
    WORD wTypeId;
    // Null for the earlier graph records, which carry version words only.
    const char* pszClassName;
    // kTypeVersionNone when the type registers no version words.
    DWORD dwVersion;
    DWORD dwCompatVersion;
};

// In registration order.
std::span<const TypeTableEntry> GetTypeTable();
// Null when the type id is not in the table.
const TypeTableEntry* FindTypeTableEntry(WORD wTypeId);
// The number of entries that register version words: the size of a document's
// class-version table.
INT_PTR GetTypeTableVersionCount();
