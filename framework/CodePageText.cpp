/*
 * Wraps the two system conversion calls, measuring a negative length itself and returning 0 for a
 * null pointer without calling the system.
 */
#include "framework/CodePageText.h"

#include <cstring>
#include <string>

#include "platform/base/CodePage.h"

int MultiByteToWide(UINT nCodePage, LPWSTR pszOut, const char* pszIn, int nLength)
{
    if (pszIn == nullptr || pszOut == nullptr)
        return 0;
    // For "abc" this gives 4, so the terminator is converted and the capacity passed on is 8.
    if (nLength < 0)
        nLength = static_cast<int>(std::strlen(pszIn)) + 1;
    return MultiByteToWideChar(nCodePage, 0, pszIn, nLength, pszOut, nLength * 2);
}

int WideToMultiByte(UINT nCodePage, char* pszOut, LPCWSTR pszIn, int nLength)
{
    if (pszIn == nullptr || pszOut == nullptr)
        return 0;
    if (nLength < 0)
        nLength = static_cast<int>(std::char_traits<char16_t>::length(pszIn)) + 1;
    return WideCharToMultiByte(nCodePage, 0, pszIn, nLength, pszOut, nLength * 2, nullptr, nullptr);
}
