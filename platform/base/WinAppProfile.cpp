/*
 * Stores an application's settings as registry values and reads them back, opening the key anew
 * for each call. The typed reads and writes get the section's key from GetSectionKey, which builds
 * the path in OpenProfileKey, and a CKeyCloser closes it on each way out. Opening also creates, so
 * even a read of an absent section leaves an empty key behind. The registry key and the profile
 * name must both be set first; until then no key is opened, reads fall back to their defaults and
 * writes return FALSE.
 */
#include "platform/base/WinAppProfile.h"

#include <cstdlib>
#include <cstring>

#include "platform/base/Registry.h"

namespace lumora::profile {
namespace {

// The copy comes from malloc because FreeWide releases it with free. The count includes the
// terminator, so "ab" takes 3 units or 6 bytes. Null comes back for a null input and also when
// memory runs out.
LPCWSTR DuplicateWide(LPCWSTR psz)
{
    if (psz == nullptr)
        return nullptr;
    const size_t nUnits = std::char_traits<WCHAR>::length(psz) + 1;
    auto* pszCopy = static_cast<WCHAR*>(std::malloc(nUnits * sizeof(WCHAR)));
    if (pszCopy != nullptr)
        std::memcpy(pszCopy, psz, nUnits * sizeof(WCHAR));
    return pszCopy;
}

// Takes the pointer by reference to null it after the free, so a second call on the same member
// does nothing.
void FreeWide(LPCWSTR& psz)
{
    std::free(const_cast<WCHAR*>(psz));
    psz = nullptr;
}

// Opens the key when it exists and creates it otherwise; the disposition that tells the two apart
// is not passed on. A failure becomes null, which callers test before they use the key.
HKEY CreateSubKey(HKEY hParent, LPCWSTR pszName)
{
    HKEY hKey = nullptr;
    DWORD dwDisposition = 0;
    if (RegCreateKeyEx(hParent, pszName, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ, nullptr,
                       &hKey, &dwDisposition)
        != ERROR_SUCCESS)
        return nullptr;
    return hKey;
}

// Closes a key when it goes out of scope.
class CKeyCloser {
public:
    // Takes over the handle. Null is accepted, so a caller can wrap the result of an open first
    // and test Get() afterwards.
    explicit CKeyCloser(HKEY hKey) : m_hKey(hKey) {}
    ~CKeyCloser()
    {
        if (m_hKey != nullptr)
            RegCloseKey(m_hKey);
    }
    // A copy would close the same handle a second time.
    CKeyCloser(const CKeyCloser&) = delete;
    CKeyCloser& operator=(const CKeyCloser&) = delete;
    HKEY Get() const { return m_hKey; }

private:
    HKEY m_hKey;
};

} // namespace
} // namespace lumora::profile

CWinAppProfile::~CWinAppProfile()
{
    lumora::profile::FreeWide(m_pszRegistryKey);
    lumora::profile::FreeWide(m_pszProfileName);
    lumora::profile::FreeWide(m_pszAppName);
}

void CWinAppProfile::SetRegistryKey(LPCWSTR pszRegistryKey)
{
    lumora::profile::FreeWide(m_pszRegistryKey);
    m_pszRegistryKey = lumora::profile::DuplicateWide(pszRegistryKey);
    // Without an application name the profile name stays as it was. If that is null,
    // OpenProfileKey goes on returning null although the registry key is now set.
    if (m_pszAppName != nullptr) {
        lumora::profile::FreeWide(m_pszProfileName);
        m_pszProfileName = lumora::profile::DuplicateWide(m_pszAppName);
    }
}

void CWinAppProfile::SetRegistryKey(UINT nIDRegistryKey)
{
    CString strKey;
    // When the string cannot be loaded, the present key and profile name are kept.
    if (strKey.LoadString(nIDRegistryKey))
        SetRegistryKey(strKey.GetString());
}

// The application's key and a section under it are made or opened in one call from the user's
// root, "Software\\<registry key>\\<profile>[\\<section>]": every lookup of a profile value
// goes through here, and each call costs a look at the store.
HKEY CWinAppProfile::OpenProfileKey(LPCWSTR pszSection)
{
    if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr)
        return nullptr;
    // With registry key "A\B", profile name "1.0" and section "View" the path is
    // "Software\A\B\1.0\View"; a null section stops at "1.0".
    CString strPath = CString(u"Software\\") + m_pszRegistryKey + u"\\" + m_pszProfileName;
    if (pszSection != nullptr)
        strPath += CString(u"\\") + pszSection;
    return lumora::profile::CreateSubKey(HKEY_CURRENT_USER, strPath);
}

HKEY CWinAppProfile::GetAppRegistryKey()
{
    return OpenProfileKey(nullptr);
}

HKEY CWinAppProfile::GetSectionKey(LPCWSTR pszSection)
{
    // OpenProfileKey takes a null section to mean the application's own key, so null is stopped
    // here; otherwise values without a section would land directly in that key.
    if (pszSection == nullptr)
        return nullptr;
    return OpenProfileKey(pszSection);
}

UINT CWinAppProfile::GetProfileInt(LPCWSTR pszSection, LPCWSTR pszEntry, int nDefault)
{
    lumora::profile::CKeyCloser section(GetSectionKey(pszSection));
    if (section.Get() == nullptr)
        return static_cast<UINT>(nDefault);
    DWORD dwValue = 0, dwType = 0, dwCount = sizeof(dwValue);
    const LONG nResult = RegQueryValueEx(section.Get(), pszEntry, nullptr, &dwType,
                                         reinterpret_cast<LPBYTE>(&dwValue), &dwCount);
    // dwCount goes in as the room available and comes back as the size of the data, so a value is
    // accepted when it is a REG_DWORD of exactly four bytes. A negative default comes back as its
    // unsigned pattern, -1 as 4294967295.
    if (nResult != ERROR_SUCCESS || dwType != REG_DWORD || dwCount != sizeof(dwValue))
        return static_cast<UINT>(nDefault);
    return dwValue;
}

CString CWinAppProfile::GetProfileString(LPCWSTR pszSection, LPCWSTR pszEntry, LPCWSTR pszDefault)
{
    const CString strDefault(pszDefault);
    lumora::profile::CKeyCloser section(GetSectionKey(pszSection));
    if (section.Get() == nullptr)
        return strDefault;
    DWORD dwType = 0, dwCount = 0;
    // With no buffer given, this first query reports just the type and the size in bytes; the
    // second one fetches the text.
    LONG nResult = RegQueryValueEx(section.Get(), pszEntry, nullptr, &dwType, nullptr, &dwCount);
    if (nResult != ERROR_SUCCESS || (dwType != REG_SZ && dwType != REG_EXPAND_SZ))
        return strDefault;
    CString strValue;
    // Adding 1 rounds an odd byte count up to a whole unit: 7 bytes give 4 units, while 6 bytes
    // still give 3.
    const int nUnits = static_cast<int>((dwCount + 1) / sizeof(WCHAR));
    // One unit more than the data, so a string stored without its terminator still gets one.
    DWORD dwRoom = static_cast<DWORD>((nUnits + 1) * sizeof(WCHAR));
    WCHAR* pBuffer = strValue.GetBuffer(nUnits + 1);
    nResult = RegQueryValueEx(section.Get(), pszEntry, nullptr, &dwType, reinterpret_cast<LPBYTE>(pBuffer), &dwRoom);
    if (nResult != ERROR_SUCCESS) {
        strValue.ReleaseBuffer(0);
        return strDefault;
    }
    // "ab" stored without a terminator is 4 bytes, so the zero goes to index 2; stored with one it
    // is 6 bytes and the zero goes to index 3. ReleaseBuffer then takes the length up to the first
    // zero, 2 in both cases.
    pBuffer[dwRoom / sizeof(WCHAR)] = 0;
    strValue.ReleaseBuffer();
    return strValue;
}

BOOL CWinAppProfile::GetProfileBinary(LPCWSTR pszSection, LPCWSTR pszEntry, LPBYTE* ppData, UINT* pBytes)
{
    if (ppData == nullptr || pBytes == nullptr)
        return FALSE;
    *ppData = nullptr;
    *pBytes = 0;
    lumora::profile::CKeyCloser section(GetSectionKey(pszSection));
    if (section.Get() == nullptr)
        return FALSE;
    DWORD dwType = 0, dwCount = 0;
    if (RegQueryValueEx(section.Get(), pszEntry, nullptr, &dwType, nullptr, &dwCount) != ERROR_SUCCESS
        || dwType != REG_BINARY)
        return FALSE;
    // At least one byte is allocated, so an empty value still succeeds with a non-null pointer and
    // a size of 0.
    auto* pData = new BYTE[dwCount > 0 ? dwCount : 1];
    DWORD dwRoom = dwCount;
    // The value may have changed since its size was asked for, so the result and the type are
    // checked again and the buffer is freed on failure.
    if (RegQueryValueEx(section.Get(), pszEntry, nullptr, &dwType, pData, &dwRoom) != ERROR_SUCCESS
        || dwType != REG_BINARY) {
        delete[] pData;
        return FALSE;
    }
    *ppData = pData;
    *pBytes = dwRoom;
    return TRUE;
}

BOOL CWinAppProfile::WriteProfileInt(LPCWSTR pszSection, LPCWSTR pszEntry, int nValue)
{
    lumora::profile::CKeyCloser section(GetSectionKey(pszSection));
    if (section.Get() == nullptr)
        return FALSE;
    // The bit pattern is stored, so -1 is kept as 0xFFFFFFFF and is -1 again once the result of
    // GetProfileInt is cast to int.
    const auto dwValue = static_cast<DWORD>(nValue);
    return RegSetValueEx(section.Get(), pszEntry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue),
                         sizeof(dwValue))
           == ERROR_SUCCESS;
}

BOOL CWinAppProfile::WriteProfileString(LPCWSTR pszSection, LPCWSTR pszEntry, LPCWSTR pszValue)
{
    if (pszSection == nullptr)
        return FALSE;
    // Deleting a section needs its parent key and the section's name. This is handled before
    // GetSectionKey is called, because that call would create the very section to be deleted.
    if (pszEntry == nullptr) {
        lumora::profile::CKeyCloser app(GetAppRegistryKey());
        return app.Get() != nullptr && RegDeleteKey(app.Get(), pszSection) == ERROR_SUCCESS;
    }
    lumora::profile::CKeyCloser section(GetSectionKey(pszSection));
    if (section.Get() == nullptr)
        return FALSE;
    if (pszValue == nullptr)
        return RegDeleteValue(section.Get(), pszEntry) == ERROR_SUCCESS;
    // The terminator is part of the stored size, so "ab" is written as 6 bytes and an empty string
    // as 2.
    const size_t nBytes = (std::char_traits<WCHAR>::length(pszValue) + 1) * sizeof(WCHAR);
    return RegSetValueEx(section.Get(), pszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(pszValue),
                         static_cast<DWORD>(nBytes))
           == ERROR_SUCCESS;
}

BOOL CWinAppProfile::WriteProfileBinary(LPCWSTR pszSection, LPCWSTR pszEntry, LPBYTE pData, UINT nBytes)
{
    lumora::profile::CKeyCloser section(GetSectionKey(pszSection));
    if (section.Get() == nullptr)
        return FALSE;
    return RegSetValueEx(section.Get(), pszEntry, 0, REG_BINARY, pData, nBytes) == ERROR_SUCCESS;
}
