#pragma once
// The profile calls of the application object: settings by section and entry, kept in the
// registry under HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section>.
// The application class of the window layer derives from this.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

// The system's registry key and profile name.
inline constexpr const WCHAR* kLumoraRegistryKey = u"Tavrel\\Lumora";
inline constexpr const WCHAR* kLumoraProfileName = u"6.0";

class CWinAppProfile {
public:
    CWinAppProfile() = default;
    virtual ~CWinAppProfile();
    CWinAppProfile(const CWinAppProfile&) = delete;
    CWinAppProfile& operator=(const CWinAppProfile&) = delete;

    // Sets the registry key; the profile name becomes the application name (when there is
    // one). All three strings are owned copies made with malloc, so a caller may free one and
    // put its own malloc'd copy in its place.
    void SetRegistryKey(LPCWSTR pszRegistryKey);
    // The same with the key text from the string table.
    void SetRegistryKey(UINT nIDRegistryKey);

    // The application's key and a section's key, made when missing; the caller closes them.
    // Null without a registry key, or when the store cannot make them.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCWSTR pszSection);

    // A value missing or of another type (or, for an int, of another size) gives the default.
    UINT GetProfileInt(LPCWSTR pszSection, LPCWSTR pszEntry, int nDefault);
    CString GetProfileString(LPCWSTR pszSection, LPCWSTR pszEntry, LPCWSTR pszDefault = nullptr);
    // On success *ppData is a new[] copy that the caller deletes with delete[], and *pBytes its
    // size; otherwise *ppData is null, *pBytes 0 and the result FALSE.
    BOOL GetProfileBinary(LPCWSTR pszSection, LPCWSTR pszEntry, LPBYTE* ppData, UINT* pBytes);

    BOOL WriteProfileInt(LPCWSTR pszSection, LPCWSTR pszEntry, int nValue);
    // A null entry deletes the section (when it has no subsections); a null value deletes the entry.
    BOOL WriteProfileString(LPCWSTR pszSection, LPCWSTR pszEntry, LPCWSTR pszValue);
    BOOL WriteProfileBinary(LPCWSTR pszSection, LPCWSTR pszEntry, LPBYTE pData, UINT nBytes);

    // Without a registry key the profile has nowhere to live: reads give their defaults and
    // writes fail.
    LPCWSTR m_pszRegistryKey = nullptr;
    LPCWSTR m_pszProfileName = nullptr;
    LPCWSTR m_pszAppName = nullptr;

private:
    // The application's key, or its section's key when one is named.
    HKEY OpenProfileKey(LPCWSTR pszSection);
};
