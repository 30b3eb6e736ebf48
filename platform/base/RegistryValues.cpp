// The calls on values, and the enumeration and description of keys.

#include <algorithm>
#include <cstring>

#include "platform/base/Registry.h"
#include "platform/base/RegistryStore.h"
#include "platform/base/Time.h"

namespace lumora::registry {
namespace {

// Carries out the Reg... calls that read, set, delete and list values, and those that list and
// describe keys. Each goes through ReadKey or WriteKey, which look up the handle, check its
// rights, enter the store and find the key again by its path before running the call's own
// function on it. Results are copied into the caller's buffers inside that function, while the
// store's mutex still guards the tree. After a successful change WriteKey stamps the key's time
// and asks the store to save it, unless the key is volatile.
bool IsStringValueType(DWORD dwType) { return dwType == REG_SZ || dwType == REG_EXPAND_SZ || dwType == REG_MULTI_SZ; }

// A null name and an empty name mean the same value, the key's unnamed one.
std::u16string NameOfValue(LPCWSTR pszName) { return pszName == nullptr ? std::u16string() : std::u16string(pszName); }

// Copies a value out as RegQueryValueEx and RegEnumValue do.
LONG CopyValueData(const CValue& value, LPDWORD pdwType, LPBYTE pData, LPDWORD pcbData)
{
    if (pdwType != nullptr)
        *pdwType = value.dwType;
    // Without a size pointer the caller gets the type alone.
    if (pcbData == nullptr)
        return ERROR_SUCCESS;
    const auto nSize = static_cast<DWORD>(value.data.size());
    if (pData == nullptr) {
        *pcbData = nSize;
        return ERROR_SUCCESS;
    }
    // *pcbData is the room on entry and the size on return, so the room is read before it is
    // overwritten.
    const DWORD nRoom = *pcbData;
    *pcbData = nSize;
    if (nRoom < nSize)
        return static_cast<LONG>(ERROR_MORE_DATA);
    if (nSize > 0)
        std::memcpy(pData, value.data.data(), nSize);
    // A string stored without its terminator gets one when the buffer has room for it, so a
    // caller that trusts the terminator never reads past the data.
    const bool bTerminated = nSize >= 2 && value.data[nSize - 1] == 0 && value.data[nSize - 2] == 0;
    // "AB" stored as 4 bytes gets two zero bytes at offsets 4 and 5 when the buffer has 6 or more,
    // and *pcbData stays 4. With room for exactly 4 the call still succeeds, without a terminator.
    // Data of odd length is left as it is.
    if (IsStringValueType(value.dwType) && !bTerminated && nSize % 2 == 0 && nRoom >= nSize + 2) {
        pData[nSize] = 0;
        pData[nSize + 1] = 0;
    }
    return ERROR_SUCCESS;
}

// Copies a name into a caller's buffer of *pcchName units, terminator included.
LONG CopyName(const std::u16string& strName, LPWSTR pszName, LPDWORD pcchName)
{
    if (pszName == nullptr || pcchName == nullptr)
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    // A name of 5 units needs room for 6. On failure *pcchName keeps the caller's number, so
    // unlike CopyValueData this does not tell the size needed.
    if (*pcchName <= strName.size())
        return static_cast<LONG>(ERROR_MORE_DATA);
    std::copy(strName.begin(), strName.end(), pszName);
    pszName[strName.size()] = 0;
    *pcchName = static_cast<DWORD>(strName.size());
    return ERROR_SUCCESS;
}

void StoreFileTime(FILETIME* pft, ULONGLONG nTime)
{
    if (pft == nullptr)
        return;
    // The cast keeps the low 32 bits; the shift below brings down the high ones.
    pft->dwLowDateTime = static_cast<DWORD>(nTime);
    pft->dwHighDateTime = static_cast<DWORD>(nTime >> 32);
}

// A null pointer means the caller does not want this number, which lets RegQueryInfoKey pass its
// optional outputs straight through.
void StoreCount(LPDWORD pn, size_t n)
{
    if (pn != nullptr)
        *pn = static_cast<DWORD>(n);
}

// Looks the handle up, checks its rights and runs fnRead on its key.
LONG ReadKey(HKEY hKey, REGSAM needed, const std::function<LONG(CKey&)>& fnRead)
{
    // The local record shares ownership of the store, so the store lives until the call ends even
    // if the process store is reset meanwhile.
    CKeyHandle handle;
    if (LONG nResult = FindHandle(hKey, handle); nResult != ERROR_SUCCESS)
        return nResult;
    if (!Allows(handle.sam, needed))
        return static_cast<LONG>(ERROR_ACCESS_DENIED);
    return handle.pStore->Read(handle.nRoot, [&](CKey& root) -> LONG {
        CKey* pKey = nullptr;
        // The key is looked up inside the callback because entering the store may have reloaded
        // the tree; pKey is good only until the callback returns.
        if (LONG nResult = KeyOf(root, handle, pKey); nResult != ERROR_SUCCESS)
            return nResult;
        return fnRead(*pKey);
    });
}

// fnWrite must report its errors before it changes the key: after an error neither the time stamp
// nor the save takes place, and nothing is rolled back.
LONG WriteKey(HKEY hKey, REGSAM needed, const std::function<LONG(CKey&)>& fnWrite)
{
    CKeyHandle handle;
    if (LONG nResult = FindHandle(hKey, handle); nResult != ERROR_SUCCESS)
        return nResult;
    if (!Allows(handle.sam, needed))
        return static_cast<LONG>(ERROR_ACCESS_DENIED);
    return handle.pStore->Write(handle.nRoot, [&](CKey& root, bool& bSave) -> LONG {
        CKey* pKey = nullptr;
        if (LONG nResult = KeyOf(root, handle, pKey); nResult != ERROR_SUCCESS)
            return nResult;
        const LONG nResult = fnWrite(*pKey);
        if (nResult == ERROR_SUCCESS) {
            // Stamped before the store saves, so the file holds the new time. For a volatile key
            // bSave stays false and the change lives in memory only.
            pKey->nLastWrite = CurrentFileTime();
            bSave = !pKey->bVolatile;
        }
        return nResult;
    });
}

} // namespace
} // namespace lumora::registry

LONG RegQueryValueEx(HKEY hKey, LPCWSTR pszValueName, LPDWORD, LPDWORD pdwType, LPBYTE pData, LPDWORD pcbData)
{
    // A buffer whose room is unknown cannot be filled, so this is refused before the handle is
    // even looked up.
    if (pData != nullptr && pcbData == nullptr)
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    const std::u16string strName = lumora::registry::NameOfValue(pszValueName);
    return lumora::registry::ReadKey(hKey, KEY_QUERY_VALUE, [&](lumora::registry::CKey& key) -> LONG {
        const lumora::registry::CValue* pValue = key.FindValue(strName);
        if (pValue == nullptr)
            return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
        return lumora::registry::CopyValueData(*pValue, pdwType, pData, pcbData);
    });
}

LONG RegSetValueEx(HKEY hKey, LPCWSTR pszValueName, DWORD, DWORD dwType, const BYTE* pData, DWORD cbData)
{
    // Null data with a size of 0 is allowed and stores an empty value.
    if (pData == nullptr && cbData != 0)
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    const std::u16string strName = lumora::registry::NameOfValue(pszValueName);
    // The file reader has the same limit of 16383 units; a longer name, once saved, would make it
    // refuse the whole file.
    if (strName.size() > kRegMaxValueNameLength)
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    return lumora::registry::WriteKey(hKey, KEY_SET_VALUE, [&](lumora::registry::CKey& key) -> LONG {
        lumora::registry::CValue* pValue = key.FindValue(strName);
        if (pValue == nullptr) {
            // A new value goes to the end, which sets its place in RegEnumValue. An existing one
            // keeps its place and the spelling of its name: setting "PATH" over "Path" still lists
            // "Path".
            key.values.push_back({strName, dwType, {}});
            pValue = &key.values.back();
        }
        pValue->dwType = dwType;
        pValue->data.assign(pData, pData + cbData);
        return ERROR_SUCCESS;
    });
}

LONG RegDeleteValue(HKEY hKey, LPCWSTR pszValueName)
{
    const std::u16string strName = lumora::registry::NameOfValue(pszValueName);
    return lumora::registry::WriteKey(hKey, KEY_SET_VALUE, [&](lumora::registry::CKey& key) -> LONG {
        const lumora::registry::CValue* pValue = key.FindValue(strName);
        if (pValue == nullptr)
            return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
        // The pointer's distance from the first element gives the index to erase. Later values
        // move down by one, so a caller that deletes while counting its index upwards skips the
        // value after each deleted one.
        key.values.erase(key.values.begin() + (pValue - key.values.data()));
        return ERROR_SUCCESS;
    });
}

LONG RegEnumKeyEx(HKEY hKey, DWORD dwIndex, LPWSTR pszName, LPDWORD pcchName, LPDWORD, LPWSTR pszClass,
                  LPDWORD pcchClass, FILETIME* pftLastWriteTime)
{
    return lumora::registry::ReadKey(hKey, KEY_ENUMERATE_SUB_KEYS, [&](lumora::registry::CKey& key) -> LONG {
        // The index counts the subkeys as they stand at this call, volatile ones included; a key
        // added or deleted between two calls shifts the ones after it.
        if (dwIndex >= key.subkeys.size())
            return static_cast<LONG>(ERROR_NO_MORE_ITEMS);
        auto it = key.subkeys.begin();
        // Map iterators go step by step, so a call costs time in proportion to the index.
        std::advance(it, dwIndex);
        const lumora::registry::CKey& subkey = *it->second;
        // The name comes first: if it does not fit, the class and time outputs are left untouched.
        if (LONG nResult = lumora::registry::CopyName(subkey.strName, pszName, pcchName); nResult != ERROR_SUCCESS)
            return nResult;
        // Keys have no class.
        if (pszClass != nullptr && pcchClass != nullptr && *pcchClass > 0)
            pszClass[0] = 0;
        lumora::registry::StoreCount(pcchClass, 0);
        lumora::registry::StoreFileTime(pftLastWriteTime, subkey.nLastWrite);
        return ERROR_SUCCESS;
    });
}

LONG RegEnumKey(HKEY hKey, DWORD dwIndex, LPWSTR pszName, DWORD cchName)
{
    // cchName is this function's own copy, so the length written back is lost and the caller
    // relies on the terminator.
    return RegEnumKeyEx(hKey, dwIndex, pszName, &cchName, nullptr, nullptr, nullptr, nullptr);
}

LONG RegEnumValue(HKEY hKey, DWORD dwIndex, LPWSTR pszValueName, LPDWORD pcchValueName, LPDWORD,
                  LPDWORD pdwType, LPBYTE pData, LPDWORD pcbData)
{
    if (pData != nullptr && pcbData == nullptr)
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    return lumora::registry::ReadKey(hKey, KEY_QUERY_VALUE, [&](lumora::registry::CKey& key) -> LONG {
        if (dwIndex >= key.values.size())
            return static_cast<LONG>(ERROR_NO_MORE_ITEMS);
        const lumora::registry::CValue& value = key.values[dwIndex];
        if (LONG nResult = lumora::registry::CopyName(value.strName, pszValueName, pcchValueName);
            nResult != ERROR_SUCCESS)
            return nResult;
        // By now the name and its length are already written. If the data does not fit, a retry
        // must reset *pcchValueName: a room of 16 has become 4 for "Path", and 4 is too little for
        // it plus the terminator.
        return lumora::registry::CopyValueData(value, pdwType, pData, pcbData);
    });
}

LONG RegQueryInfoKey(HKEY hKey, LPWSTR pszClass, LPDWORD pcchClass, LPDWORD, LPDWORD pcSubKeys,
                     LPDWORD pcchMaxSubKeyLen, LPDWORD pcchMaxClassLen, LPDWORD pcValues,
                     LPDWORD pcchMaxValueNameLen, LPDWORD pcbMaxValueLen, LPDWORD pcbSecurityDescriptor,
                     FILETIME* pftLastWriteTime)
{
    return lumora::registry::ReadKey(hKey, KEY_QUERY_VALUE, [&](lumora::registry::CKey& key) -> LONG {
        // Names are measured in units without the terminator, data in bytes. Subkeys "Run" and
        // "Services" give 8, so a buffer for RegEnumKeyEx needs 9 units. A key with no subkeys or
        // values gives 0.
        size_t nMaxSubkey = 0, nMaxValueName = 0, nMaxValue = 0;
        for (const auto& entry : key.subkeys)
            nMaxSubkey = std::max(nMaxSubkey, entry.second->strName.size());
        for (const lumora::registry::CValue& value : key.values) {
            nMaxValueName = std::max(nMaxValueName, value.strName.size());
            nMaxValue = std::max(nMaxValue, value.data.size());
        }
        if (pszClass != nullptr && pcchClass != nullptr && *pcchClass > 0)
            pszClass[0] = 0;
        lumora::registry::StoreCount(pcchClass, 0);
        lumora::registry::StoreCount(pcSubKeys, key.subkeys.size());
        lumora::registry::StoreCount(pcchMaxSubKeyLen, nMaxSubkey);
        lumora::registry::StoreCount(pcchMaxClassLen, 0);
        lumora::registry::StoreCount(pcValues, key.values.size());
        lumora::registry::StoreCount(pcchMaxValueNameLen, nMaxValueName);
        lumora::registry::StoreCount(pcbMaxValueLen, nMaxValue);
        // No security descriptor is kept for a key, so its size is given as 0.
        lumora::registry::StoreCount(pcbSecurityDescriptor, 0);
        lumora::registry::StoreFileTime(pftLastWriteTime, key.nLastWrite);
        return ERROR_SUCCESS;
    });
}
