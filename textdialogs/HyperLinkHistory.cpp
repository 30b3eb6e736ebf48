#include "textdialogs/HyperLinkHistory.h"

#include <algorithm>
#include <vector>

#include "platform/base/Registry.h"
#include "platform/base/System.h"

namespace hyperlink_history {

constexpr DWORD kNameChars = 260;
constexpr LPCWSTR kEmailValueFormat = u"Email%d";

// The value's stored bytes as text: an odd length drops its last byte, and the text ends at
// the stored length whether or not a NUL was stored.
BOOL ReadValueText(HKEY hKey, LPCWSTR pszName, CString* pstrText)
{
    DWORD dwType = 0;
    DWORD cbData = 0;
    if (RegQueryValueEx(hKey, pszName, nullptr, &dwType, nullptr, &cbData) != ERROR_SUCCESS || cbData < sizeof(WCHAR))
        return FALSE;
    // Room for every stored byte and a terminator after them.
    std::vector<WCHAR> arrUnits((cbData + 1) / sizeof(WCHAR) + 1, 0);
    DWORD cbRead = cbData;
    if (RegQueryValueEx(hKey, pszName, nullptr, &dwType, reinterpret_cast<LPBYTE>(arrUnits.data()), &cbRead) !=
        ERROR_SUCCESS)
        return FALSE;
    const size_t nUnits = std::min<size_t>(cbRead / sizeof(WCHAR), arrUnits.size() - 1);
    arrUnits[nUnits] = 0;
    *pstrText = CString(arrUnits.data());
    return TRUE;
}

// Drops one trailing backslash of a key path.
CString TrimKeyPath(LPCWSTR pszKey)
{
    CString strKey(pszKey);
    if (!strKey.IsEmpty() && strKey[strKey.GetLength() - 1] == u'\\')
        strKey.Delete(strKey.GetLength() - 1);
    return strKey;
}

// Only the history key itself is volatile: its missing parents are made as lasting keys,
// since a volatile parent would refuse every lasting setting stored under it later.
BOOL CreateVolatileLeaf(const CString& strKey)
{
    const int nSeparator = strKey.ReverseFind(u'\\');
    HKEY hParent = HKEY_CURRENT_USER;
    BOOL bOwnParent = FALSE;
    if (nSeparator > 0) {
        if (RegCreateKeyEx(HKEY_CURRENT_USER, strKey.Left(nSeparator).GetString(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_ALL_ACCESS, nullptr, &hParent, nullptr) != ERROR_SUCCESS)
            return FALSE;
        bOwnParent = TRUE;
    }
    HKEY hKey = nullptr;
    const LONG nResult = RegCreateKeyEx(hParent, strKey.Mid(nSeparator + 1).GetString(), 0, nullptr,
                                        REG_OPTION_VOLATILE, KEY_ALL_ACCESS, nullptr, &hKey, nullptr);
    if (bOwnParent)
        RegCloseKey(hParent);
    if (nResult != ERROR_SUCCESS)
        return FALSE;
    RegCloseKey(hKey);
    return TRUE;
}

} // namespace hyperlink_history

std::vector<CString> ReadLinkHistory(LPCWSTR pszKey)
{
    using namespace hyperlink_history;
    std::vector<CString> arrTexts;
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, TrimKeyPath(pszKey).GetString(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return arrTexts;
    for (DWORD dwIndex = 0;; ++dwIndex) {
        WCHAR szName[kNameChars] = {};
        DWORD cchName = kNameChars;
        if (RegEnumValue(hKey, dwIndex, szName, &cchName, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        szName[kNameChars - 1] = 0;
        CString strText;
        if (ReadValueText(hKey, szName, &strText) && !strText.IsEmpty())
            arrTexts.push_back(strText);
    }
    RegCloseKey(hKey);
    return arrTexts;
}

void WriteLinkHistory(LPCWSTR pszKey, const std::vector<CString>& arrTexts)
{
    using namespace hyperlink_history;
    const CString strKey = TrimKeyPath(pszKey);
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, strKey.GetString(), 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS) {
        if (!CreateVolatileLeaf(strKey))
            return;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, strKey.GetString(), 0, KEY_ALL_ACCESS, &hKey) != ERROR_SUCCESS)
            return;
    }
    for (size_t i = 0; i < arrTexts.size(); ++i) {
        CString strName;
        strName.Format(kEmailValueFormat, static_cast<int>(i));
        const CString& strText = arrTexts[i];
        if (RegSetValueEx(hKey, strName.GetString(), 0, REG_SZ, reinterpret_cast<const BYTE*>(strText.GetString()),
                          static_cast<DWORD>(strText.GetLength() * sizeof(WCHAR))) != ERROR_SUCCESS)
            break;
    }
    RegCloseKey(hKey);
}
