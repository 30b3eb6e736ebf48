#pragma once
// Modules: our shared libraries, loaded by the system's names.
//
// LoadLibrary(u"Name") and LoadLibrary(u"Name.dll") look for "<Name>.dll" in the program
// folder (the folder of the running executable) only, names matched without case; never in
// the current folder or a search path. A relative path with folders ("Language\\LMR1033.dll")
// is taken from the program folder as well; an absolute path is used as it stands. Windows
// separators are accepted everywhere.
//
// Every function a library of ours exports is a plain C function under its own name, which
// GetProcAddress finds by name. A library that is also bound by ordinal exports its table of
// functions in ordinal order under the symbol name kLumoraOrdinalTableSymbol:
//
//     extern "C" const LUMORA_ORDINAL_TABLE LumoraOrdinalTable = {1, _countof(kFunctions), kFunctions};
//
// GetProcAddress(hModule, MAKEINTRESOURCEA(n)) then gives pFunctions[n - nBase]; a null
// entry is an ordinal the library does not export.

#include <string>

#include "platform/base/WinTypes.h"

// Untyped function address; callers cast it to the function's own type (void (*)() casts to
// any function type without a warning).
using FARPROC = void (*)();

struct LUMORA_ORDINAL_TABLE {
    DWORD nBase; // ordinal of pFunctions[0], normally 1
    DWORD nCount;
    const FARPROC* pFunctions;
};
inline constexpr const char* kLumoraOrdinalTableSymbol = "LumoraOrdinalTable";

// A library that has work to do once it is loaded (its application object's InitInstance)
// exports its start-up routine under kLumoraModuleStartupSymbol:
//
//     extern "C" BOOL LumoraModuleStartup(HMODULE hModule) { ... }
//
// LoadLibrary runs it once, on the first load, after the library's static initialisers,
// handing the library its own module handle (GetModuleFileName then gives its own file).
// FALSE unloads the library again and the load fails with ERROR_DLL_INIT_FAILED.
using LUMORA_MODULE_STARTUP = BOOL (*)(HMODULE hModule);
inline constexpr const char* kLumoraModuleStartupSymbol = "LumoraModuleStartup";
// The symbol of a library's own dialog templates (platform/ui/DialogTemplate.h).
inline constexpr const char* kLumoraDialogTableSymbol = "LumoraDialogTable";

// Resource ids and ordinals in place of names: values below 0x10000 in a pointer.
inline bool IS_INTRESOURCE(const void* p) { return (reinterpret_cast<ULONG_PTR>(p) >> 16) == 0; }
inline LPSTR MAKEINTRESOURCEA(ULONG_PTR n) { return reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(n))); }
inline LPWSTR MAKEINTRESOURCEW(ULONG_PTR n) { return reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(n))); }
inline LPWSTR MAKEINTRESOURCE(ULONG_PTR n) { return MAKEINTRESOURCEW(n); }

// A failed load sets the last error: ERROR_MOD_NOT_FOUND when there is no such file,
// ERROR_BAD_EXE_FORMAT when the loader refused it (FormatMessage then gives the loader's text),
// ERROR_DLL_INIT_FAILED when the library's start-up routine refused.
HMODULE LoadLibrary(LPCWSTR pszFileName);
inline HMODULE LoadLibraryW(LPCWSTR pszFileName) { return LoadLibrary(pszFileName); }
// An 8-bit name is in the ANSI code page.
HMODULE LoadLibraryA(LPCSTR pszFileName);
// Each LoadLibrary of a module counts; the module goes when the last FreeLibrary comes.
BOOL FreeLibrary(HMODULE hModule);
// By name, or by ordinal (MAKEINTRESOURCEA) through the library's ordinal table.
FARPROC GetProcAddress(HMODULE hModule, LPCSTR pszProcName);

// Null stands for the executable. Returns the units copied without the terminator; a short
// buffer gets the path cut to nSize - 1 units, the result nSize and ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileName(HMODULE hModule, LPWSTR pszFileName, DWORD nSize);
inline DWORD GetModuleFileNameW(HMODULE h, LPWSTR psz, DWORD n) { return GetModuleFileName(h, psz, n); }
// Null gives the executable's handle; a name gives a module loaded by LoadLibrary whose file
// name matches without case (".dll" added when the name has no extension).
HMODULE GetModuleHandle(LPCWSTR pszModuleName);
inline HMODULE GetModuleHandleW(LPCWSTR psz) { return GetModuleHandle(psz); }

constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x00000100;
constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
constexpr DWORD FORMAT_MESSAGE_FROM_STRING = 0x00000400;
constexpr DWORD FORMAT_MESSAGE_FROM_HMODULE = 0x00000800;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;
constexpr DWORD FORMAT_MESSAGE_ARGUMENT_ARRAY = 0x00002000;
constexpr DWORD FORMAT_MESSAGE_MAX_WIDTH_MASK = 0x000000FF;
constexpr DWORD ERROR_MR_MID_NOT_FOUND = 317;
constexpr DWORD ERROR_DLL_INIT_FAILED = 1114;

// The system's text of an error code (FORMAT_MESSAGE_FROM_SYSTEM), ending in "\r\n" as the
// system's texts do. With FORMAT_MESSAGE_ALLOCATE_BUFFER, pBuffer is really an LPWSTR* that
// receives a buffer to be given back with LocalFree. Texts with inserts (%1) are only given
// with FORMAT_MESSAGE_IGNORE_INSERTS, inserts unexpanded; other sources are not supported and
// fail with ERROR_INVALID_PARAMETER. Returns the units written without the terminator, or 0.
DWORD FormatMessage(DWORD dwFlags, LPCVOID pSource, DWORD dwMessageId, DWORD dwLanguageId, LPWSTR pBuffer,
                    DWORD nSize, void* pArguments);
inline DWORD FormatMessageW(DWORD f, LPCVOID s, DWORD id, DWORD l, LPWSTR b, DWORD n, void* a)
{
    return FormatMessage(f, s, id, l, b, n, a);
}

namespace lumora {

// The file path a module was loaded from, as UTF-8; empty for a handle that is no module.
std::string ModulePathUtf8(HMODULE hModule);
// The dlsym address of a symbol of a module, or null.
void* ModuleSymbol(HMODULE hModule, const char* pszSymbol);

} // namespace lumora
