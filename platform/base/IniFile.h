#pragma once
// Initialisation files: "[section]" lines and "key=value" lines below them, read once and
// looked up by section and key without case. Lines starting with ';' are comments; blanks
// around names and values are dropped and one pair of enclosing quotes is taken off a value.
// The text may be UTF-16 (FF FE), UTF-8 (EF BB BF) or the ANSI code page. The profile-shaped
// functions below read the file on each call; a reader that asks many keys keeps a CIniFile.

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CIniFile {
public:
    CIniFile() = default;
    CIniFile(const CIniFile&) = delete;
    CIniFile& operator=(const CIniFile&) = delete;

    // FALSE when the file cannot be opened; the file then reads as empty.
    BOOL Load(LPCWSTR pszPath);
    // The same from text already in memory.
    void Parse(const CString& strText);

    BOOL HasSection(LPCWSTR pszSection) const;
    // The sections the text holds, repeated names counted each time.
    int GetSectionCount() const { return static_cast<int>(m_arrSections.size()); }
    // The value, or null when the section or the key is missing. The first of repeated keys wins.
    const CString* Find(LPCWSTR pszSection, LPCWSTR pszKey) const;
    CString GetString(LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszDefault) const;
    // The decimal integer at the start of the value, with an optional sign; a missing key gives
    // the default and a value without digits 0. Values out of range keep the nearest limit.
    int GetInt(LPCWSTR pszSection, LPCWSTR pszKey, int nDefault) const;

private:
    struct Entry {
        CString strKey;
        CString strValue;
    };
    struct Section {
        CString strName;
        std::vector<Entry> arrEntries;
    };
    const Section* FindSection(LPCWSTR pszSection) const;

    std::vector<Section> m_arrSections;
    // The sections of each folded name, in file order, so that a file of many sections is
    // looked up in constant time.
    std::unordered_map<std::u16string, std::vector<size_t>> m_mapSections;
};

// The value as text into the buffer, cut to nSize - 1 units and terminated; the count of units
// copied. A missing key copies the default (empty when null).
DWORD GetPrivateProfileStringW(LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszDefault, LPWSTR pszReturned,
                               DWORD nSize, LPCWSTR pszFileName);
inline DWORD GetPrivateProfileString(LPCWSTR pszSection, LPCWSTR pszKey, LPCWSTR pszDefault, LPWSTR pszReturned,
                                     DWORD nSize, LPCWSTR pszFileName)
{
    return GetPrivateProfileStringW(pszSection, pszKey, pszDefault, pszReturned, nSize, pszFileName);
}
// Negative values are read as negative.
UINT GetPrivateProfileIntW(LPCWSTR pszSection, LPCWSTR pszKey, int nDefault, LPCWSTR pszFileName);
inline UINT GetPrivateProfileInt(LPCWSTR pszSection, LPCWSTR pszKey, int nDefault, LPCWSTR pszFileName)
{
    return GetPrivateProfileIntW(pszSection, pszKey, nDefault, pszFileName);
}
