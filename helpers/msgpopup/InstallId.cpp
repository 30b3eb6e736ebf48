/*
 * Yields the installation id once the stored consent allows it, and an empty string in every other
 * case. The settings key is opened, consent is read from it, and then the stored id is reused or a
 * fresh random one is written through the same handle. An id is returned only if it was read back
 * well formed or has just been stored.
 */
#include "helpers/msgpopup/InstallId.h"

#include <sys/random.h>

#include <cstdio>

#include "platform/base/Registry.h"

namespace halvex {

namespace {

constexpr size_t kIdDigits = 32;

LPCWSTR Wide(const char16_t* psz) { return reinterpret_cast<LPCWSTR>(psz); }

bool IsWellFormedId(const std::u16string& str)
{
    if (str.size() != kIdDigits)
        return false;
    for (char16_t ch : str)
        if (!((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'F')))
            return false;
    return true;
}

std::u16string NewId()
{
    // Each byte gives two digits, high half first: 0xA7 becomes "A7", so 16 bytes fill the 32
    // places.
    unsigned char bytes[kIdDigits / 2];
    if (::getrandom(bytes, sizeof(bytes), 0) != static_cast<ssize_t>(sizeof(bytes)))
        return {};
    std::u16string str;
    static const char16_t kDigits[] = u"0123456789ABCDEF";
    for (unsigned char b : bytes) {
        str.push_back(kDigits[b >> 4]);
        str.push_back(kDigits[b & 15]);
    }
    return str;
}

std::u16string StoredId(HKEY hKey)
{
    char16_t szId[kIdDigits + 1] = {};
    DWORD dwType = 0;
    DWORD cb = sizeof(szId);
    if (RegQueryValueEx(hKey, Wide(u"InstallId"), nullptr, &dwType, reinterpret_cast<BYTE*>(szId), &cb) !=
            ERROR_SUCCESS ||
        dwType != REG_SZ)
        return {};
    // The stored text may come without a terminator, so the last place is forced to zero before
    // the array is read as a string.
    szId[kIdDigits] = 0;
    return szId;
}

}  // namespace

std::u16string InstallIdToSend()
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, Wide(kSettingsKey), 0, KEY_READ | KEY_SET_VALUE, &hKey) != ERROR_SUCCESS)
        return {};
    DWORD dwConsent = 0;
    DWORD dwType = 0;
    DWORD cb = sizeof(dwConsent);
    // A missing value, another type or any number but 1 counts as no consent.
    const bool bConsent = RegQueryValueEx(hKey, Wide(u"SendInstallId"), nullptr, &dwType,
                                          reinterpret_cast<BYTE*>(&dwConsent), &cb) == ERROR_SUCCESS &&
                          dwType == REG_DWORD && dwConsent == 1;
    std::u16string strId;
    if (bConsent) {
        strId = StoredId(hKey);
        if (!IsWellFormedId(strId)) {
            strId = NewId();
            const DWORD cbId = static_cast<DWORD>((strId.size() + 1) * sizeof(char16_t));
            // An id that could not be stored is dropped, since the next call would make a
            // different one.
            if (strId.empty() || RegSetValueEx(hKey, Wide(u"InstallId"), 0, REG_SZ,
                                               reinterpret_cast<const BYTE*>(strId.c_str()), cbId) != ERROR_SUCCESS)
                strId.clear();
        }
    }
    RegCloseKey(hKey);
    return strId;
}

}  // namespace halvex
