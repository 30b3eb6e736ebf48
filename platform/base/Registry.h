#pragma once
// The registry: a store of keys and typed values under the roots HKEY_CURRENT_USER and
// HKEY_LOCAL_MACHINE (HKEY_CLASSES_ROOT is local machine's "Software\Classes"), reached through
// the Reg... calls. Key and value names are matched without case (ASCII letters).
//
// Each root lives in one file in the registry store folder. Every call that changes a saved
// key is durable when it returns: the file is written whole to a temporary file in the same
// folder, synced and renamed over the old one, so a crash leaves either the old or the new
// file. Another store object, or another process, sees the change at its next call. Volatile
// keys (REG_OPTION_VOLATILE) live in the memory of their store object only and are never saved.

#include <memory>
#include <string>

#include "platform/base/System.h"
#include "platform/base/WinTypes.h"

struct FILETIME;

using REGSAM = DWORD;
using PHKEY = HKEY*;

inline const HKEY HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000000u));
inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000001u));
inline const HKEY HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000002u));
inline const HKEY HKEY_USERS = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x80000003u));

// Value types.
constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_DWORD_LITTLE_ENDIAN = 4;
constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
constexpr DWORD REG_LINK = 6;
constexpr DWORD REG_MULTI_SZ = 7;
constexpr DWORD REG_QWORD = 11;

// Options and dispositions of RegCreateKeyEx.
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_OPTION_VOLATILE = 1;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Access rights of a key handle; a call the handle was not opened for fails with
// ERROR_ACCESS_DENIED.
constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
constexpr REGSAM KEY_SET_VALUE = 0x0002;
constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr REGSAM KEY_NOTIFY = 0x0010;
constexpr REGSAM KEY_CREATE_LINK = 0x0020;
constexpr REGSAM KEY_WOW64_64KEY = 0x0100;
constexpr REGSAM KEY_WOW64_32KEY = 0x0200;
constexpr REGSAM KEY_READ = 0x20019;
constexpr REGSAM KEY_WRITE = 0x20006;
constexpr REGSAM KEY_EXECUTE = KEY_READ;
constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;
constexpr REGSAM REG_MAXIMUM_ALLOWED = 0x02000000;

// Error codes of the store beyond those of System.h.
constexpr DWORD ERROR_BADDB = 1009;
constexpr DWORD ERROR_BADKEY = 1010;
constexpr DWORD ERROR_CANTOPEN = 1011;
constexpr DWORD ERROR_CANTREAD = 1012;
constexpr DWORD ERROR_CANTWRITE = 1013;
constexpr DWORD ERROR_REGISTRY_CORRUPT = 1015;
constexpr DWORD ERROR_KEY_DELETED = 1018;
constexpr DWORD ERROR_CHILD_MUST_BE_VOLATILE = 1021;

// Limits of names, in UTF-16 units without the terminator.
constexpr DWORD kRegMaxKeyNameLength = 255;
constexpr DWORD kRegMaxValueNameLength = 16383;

LONG RegOpenKeyEx(HKEY hKey, LPCWSTR pszSubKey, DWORD dwOptions, REGSAM samDesired, PHKEY phkResult);
LONG RegOpenKey(HKEY hKey, LPCWSTR pszSubKey, PHKEY phkResult);
LONG RegCreateKeyEx(HKEY hKey, LPCWSTR pszSubKey, DWORD dwReserved, LPWSTR pszClass, DWORD dwOptions,
                    REGSAM samDesired, void* pSecurityAttributes, PHKEY phkResult, LPDWORD pdwDisposition);
LONG RegCreateKey(HKEY hKey, LPCWSTR pszSubKey, PHKEY phkResult);
LONG RegCloseKey(HKEY hKey);
// Everything is durable when a call returns, so there is nothing left to flush.
LONG RegFlushKey(HKEY hKey);

// A null pData with a non-null pcbData asks for the size only. A buffer that is too small
// gets nothing and ERROR_MORE_DATA, with the size needed in *pcbData.
LONG RegQueryValueEx(HKEY hKey, LPCWSTR pszValueName, LPDWORD pdwReserved, LPDWORD pdwType, LPBYTE pData,
                     LPDWORD pcbData);
// The bytes are stored exactly as given: a REG_SZ keeps the terminator only when cbData counts it.
LONG RegSetValueEx(HKEY hKey, LPCWSTR pszValueName, DWORD dwReserved, DWORD dwType, const BYTE* pData,
                   DWORD cbData);
LONG RegDeleteValue(HKEY hKey, LPCWSTR pszValueName);
// Deletes a key that has no subkeys; a key with subkeys gives ERROR_ACCESS_DENIED.
LONG RegDeleteKey(HKEY hKey, LPCWSTR pszSubKey);
// Deletes a key with all its subkeys and values; a null or empty name empties hKey itself.
LONG RegDeleteTree(HKEY hKey, LPCWSTR pszSubKey);

// Subkeys come in the order of their names without case, values in the order they were made.
LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPWSTR pszName, LPDWORD pcchName, LPDWORD pdwReserved,
                  LPWSTR pszClass, LPDWORD pcchClass, FILETIME* pftLastWriteTime);
LONG RegEnumKey(HKEY hKey, DWORD dwIndex, LPWSTR pszName, DWORD cchName);
LONG RegEnumValue(HKEY hKey, DWORD dwIndex, LPWSTR pszValueName, LPDWORD pcchValueName, LPDWORD pdwReserved,
                  LPDWORD pdwType, LPBYTE pData, LPDWORD pcbData);
LONG RegQueryInfoKey(HKEY hKey, LPWSTR pszClass, LPDWORD pcchClass, LPDWORD pdwReserved, LPDWORD pcSubKeys,
                     LPDWORD pcchMaxSubKeyLen, LPDWORD pcchMaxClassLen, LPDWORD pcValues,
                     LPDWORD pcchMaxValueNameLen, LPDWORD pcbMaxValueLen, LPDWORD pcbSecurityDescriptor,
                     FILETIME* pftLastWriteTime);

inline LONG RegOpenKeyExW(HKEY h, LPCWSTR s, DWORD o, REGSAM sam, PHKEY ph) { return RegOpenKeyEx(h, s, o, sam, ph); }
inline LONG RegCreateKeyExW(HKEY h, LPCWSTR s, DWORD r, LPWSTR c, DWORD o, REGSAM sam, void* sa, PHKEY ph,
                            LPDWORD pd)
{
    return RegCreateKeyEx(h, s, r, c, o, sam, sa, ph, pd);
}
inline LONG RegQueryValueExW(HKEY h, LPCWSTR n, LPDWORD r, LPDWORD t, LPBYTE d, LPDWORD cb)
{
    return RegQueryValueEx(h, n, r, t, d, cb);
}
inline LONG RegSetValueExW(HKEY h, LPCWSTR n, DWORD r, DWORD t, const BYTE* d, DWORD cb)
{
    return RegSetValueEx(h, n, r, t, d, cb);
}
inline LONG RegDeleteValueW(HKEY h, LPCWSTR n) { return RegDeleteValue(h, n); }
inline LONG RegDeleteKeyW(HKEY h, LPCWSTR s) { return RegDeleteKey(h, s); }

namespace lumora::registry {
class CStoreImpl;
}

// One registry store over the files of one folder. The process has one, opened on first use
// in the registry store folder; tests may open more on the same folder and see what the
// others saved.
class CRegistryStore {
public:
    // pszFolder is the UTF-8 path of the folder that holds the store files; it is made when
    // the first change is saved.
    explicit CRegistryStore(const char* pszFolder);
    ~CRegistryStore();
    CRegistryStore(const CRegistryStore&) = delete;
    CRegistryStore& operator=(const CRegistryStore&) = delete;

    // A handle on a root of this store (HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE or
    // HKEY_CLASSES_ROOT) for the Reg... calls; close it with RegCloseKey. Null for another key.
    HKEY OpenRoot(HKEY hPredefined) const;

    const std::string& GetFolder() const;
    const std::shared_ptr<lumora::registry::CStoreImpl>& GetImpl() const { return m_pImpl; }

private:
    std::shared_ptr<lumora::registry::CStoreImpl> m_pImpl;
};

// The store of the process, opened on first use.
CRegistryStore& GetRegistryStore();
// Drops the process store; the next call opens the registry store folder again, as the
// environment then names it. Handles opened before keep the old store.
void ResetRegistryStore();
