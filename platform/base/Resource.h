#pragma once
// Resources: the string tables of the program and of language libraries, the resource
// handle, and the language ids of the process.
//
// Each folder of the program registers its own strings in its own file:
//
//     static const StringTableEntry kFolderStrings[] = {{1853, u"对象 %d"}, ...};
//     LUMORA_REGISTER_STRINGS(kFolderStrings);
//
// Registration works from static initialisers and is kept for the whole run: the explicit
// start-up call never clears it. (A file of the static platform library is linked only when
// something else of it is used, so a table there is best registered by an explicit
// LumoraRegisterStrings call.)
//
// A language library is one of our shared libraries that exports its strings as
//
//     extern "C" const LUMORA_STRING_TABLE LumoraStringTable = {1033, _countof(kStrings), kStrings};
//
// Loaded with LoadLibrary and set with AfxSetResourceHandle, it gives CString::LoadString its
// texts first; ids it lacks come from the program's own tables.
//
// A library that also exports dialog templates of its own (kLumoraDialogTableSymbol, see
// platform/ui/DialogTemplate.h) is a resource module in its own right: its ids may mean other
// things than the program's, so while it is the resource handle its templates and strings come
// from it alone, and an id it lacks gives no template and an empty text.

#include <cstddef>

#include "platform/base/Module.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

struct StringTableEntry {
    UINT nID;
    const char16_t* pszText;
};

struct LUMORA_STRING_TABLE {
    LANGID wLanguage;
    UINT nCount;
    const StringTableEntry* pEntries;
};
inline constexpr const char* kLumoraStringTableSymbol = "LumoraStringTable";

// Whether a module is a library carrying its own dialogs (and so all of its own resources).
bool LumoraIsOwnResourceModule(HINSTANCE hModule);

// The language of the program's own resources.
constexpr LANGID kProgramLanguage = 2052;

// Adds a table of the program's own strings in a language. The entries must stay valid for
// the run (a static array). An id registered twice for one language keeps its first text.
void LumoraRegisterStrings(const StringTableEntry* pEntries, size_t nCount, LANGID wLanguage = kProgramLanguage);

namespace lumora {
class CStringTableRegistrar {
public:
    CStringTableRegistrar(const StringTableEntry* pEntries, size_t nCount, LANGID wLanguage = kProgramLanguage)
    {
        LumoraRegisterStrings(pEntries, nCount, wLanguage);
    }
};
} // namespace lumora

#define LUMORA_STRINGS_CONCAT2(a, b) a##b
#define LUMORA_STRINGS_CONCAT(a, b) LUMORA_STRINGS_CONCAT2(a, b)
#define LUMORA_REGISTER_STRINGS(table)                                                                        \
    static const ::lumora::CStringTableRegistrar LUMORA_STRINGS_CONCAT(s_lumoraStrings, __COUNTER__)(          \
        (table), sizeof(table) / sizeof((table)[0]))
#define LUMORA_REGISTER_STRINGS_LANG(table, language)                                                         \
    static const ::lumora::CStringTableRegistrar LUMORA_STRINGS_CONCAT(s_lumoraStrings, __COUNTER__)(          \
        (table), sizeof(table) / sizeof((table)[0]), (language))

// The text of an id in a module: the program's own tables for the executable's handle (or
// null), the library's exported table for a library. Copies at most cchBufferMax - 1 units
// and a terminator and returns the units copied; 0 when the id is missing. With
// cchBufferMax 0, *pBuffer receives a pointer to the text itself (not terminated by contract).
int LoadString(HINSTANCE hInstance, UINT uID, LPWSTR pBuffer, int cchBufferMax);
inline int LoadStringW(HINSTANCE h, UINT id, LPWSTR p, int n) { return LoadString(h, id, p, n); }

// The text of an id as CString::LoadString finds it: the resource handle's table first, then
// the program's own. Null when missing. The text lives for the run (or while its library is
// loaded).
const char16_t* LumoraFindString(UINT nID, int* pnLength = nullptr);
// The text of an id as CString::LoadString finds it; empty when missing.
CString LoadText(UINT nID);

// The module the program's resources come from: at first the executable; a language library
// once start-up sets one.
HINSTANCE AfxGetResourceHandle();
void AfxSetResourceHandle(HINSTANCE hResource);
HINSTANCE AfxGetInstanceHandle();

// The language of a language library's string table, or 0.
LANGID LumoraGetModuleLanguage(HMODULE hModule);

// The language ids of the process: 2052 unless a test sets another.
LANGID GetSystemDefaultLangID();
LANGID GetUserDefaultLangID();
LANGID GetUserDefaultUILanguage();
LANGID GetSystemDefaultUILanguage();
LCID GetUserDefaultLCID();
LCID GetSystemDefaultLCID();
LCID GetThreadLocale();
void LumoraSetDefaultLanguage(LANGID wLanguage);
