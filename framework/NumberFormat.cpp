/*
 * Splits the pattern at its first number specification into literal text before it, the number,
 * and literal text behind it, and joins the three in a local string. Integer arithmetic does all
 * the scaling, so no rounding takes place. The caller's buffer is touched only at the end: a
 * rejected pattern leaves it as it was, a text that is too long leaves it empty.
 */
#include "framework/NumberFormat.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace numberformat {

constexpr int kMaxDecimals = 9;

// The first "%" that is not part of a "%%" pair, or npos.
size_t FindSpecification(const std::u16string& strPattern)
{
    for (size_t i = 0; i < strPattern.size(); ++i) {
        if (strPattern[i] != u'%')
            continue;
        // Stepping over both characters keeps the second "%" of a pair from starting a
        // specification: in "%%%d" the result is 2.
        if (i + 1 < strPattern.size() && strPattern[i + 1] == u'%') {
            ++i;
            continue;
        }
        return i;
    }
    return std::u16string::npos;
}

// Literal text of the pattern: "%%" becomes "%".
void AppendLiteral(std::u16string& strOut, const std::u16string& strText)
{
    for (size_t i = 0; i < strText.size(); ++i) {
        strOut += strText[i];
        // A "%" without a partner is copied as it stands, so a second "%d" in the pattern prints
        // as those two characters.
        if (strText[i] == u'%' && i + 1 < strText.size() && strText[i + 1] == u'%')
            ++i;
    }
}

// Pads with zeros on the left up to nDigits: 5 with 3 digits gives "005", which keeps 1005 at
// three decimals "1.005". A minus sign would count as a digit here, so padding is asked for only
// with the non-negative fraction.
void AppendNumber(std::u16string& strOut, long long nValue, int nDigits)
{
    const std::string strDigits = std::to_string(nValue);
    for (int i = static_cast<int>(strDigits.size()); i < nDigits; ++i)
        strOut += u'0';
    for (char ch : strDigits)
        strOut += static_cast<char16_t>(ch);
}

} // namespace numberformat

LPWSTR FormatFixedPoint(int nValue, LPWSTR pszOut, UINT nCapacity, LPCWSTR pszPattern)
{
    if (pszOut == nullptr || pszPattern == nullptr)
        return nullptr;
    const std::u16string strPattern(pszPattern);
    const size_t nPercent = numberformat::FindSpecification(strPattern);
    if (nPercent == std::u16string::npos || nPercent + 1 >= strPattern.size() || strPattern[nPercent + 1] != u'd')
        return nullptr;
    size_t nRest = nPercent + 2;
    int nDecimals = 0;
    if (nRest + 1 < strPattern.size() && strPattern[nRest] == u'.' && strPattern[nRest + 1] >= u'0' && strPattern[nRest + 1] <= u'9') {
        size_t nDigitEnd = nRest + 1;
        long long nRead = 0;
        while (nDigitEnd < strPattern.size() && strPattern[nDigitEnd] >= u'0' && strPattern[nDigitEnd] <= u'9') {
            // The cap keeps a long run of digits from overflowing and is still far above
            // kMaxDecimals, so such a count is refused below.
            nRead = std::min<long long>(nRead * 10 + (strPattern[nDigitEnd] - u'0'), 1000);
            ++nDigitEnd;
        }
        // Without a nonzero count and a closing "d" the point belongs to the literal text: "%d.5
        // cm" prints 7 as "7.5 cm".
        if (nRead != 0 && nDigitEnd < strPattern.size() && strPattern[nDigitEnd] == u'd') {
            if (nRead > numberformat::kMaxDecimals)
                return nullptr;
            nDecimals = static_cast<int>(nRead);
            nRest = nDigitEnd + 1;
        }
    }

    long long nScale = 1;
    for (int i = 0; i < nDecimals; ++i)
        nScale *= 10;
    const long long nInteger = nValue / nScale;
    long long nFraction = std::llabs(nValue % nScale);
    // Trailing zeros go together with their decimal places: 1250 at three decimals has fraction
    // 250, which becomes 25 with two places, giving "1.25". A zero fraction runs the count down to
    // 0 and drops the point too.
    while (nDecimals > 0 && nFraction % 10 == 0) {
        nFraction /= 10;
        --nDecimals;
    }

    std::u16string strText;
    numberformat::AppendLiteral(strText, strPattern.substr(0, nPercent));
    // Division cuts toward zero, so -5 at one decimal has integer part 0 and its sign would be
    // lost.
    if (nValue < 0 && nInteger == 0)
        strText += u'-';
    numberformat::AppendNumber(strText, nInteger, 0);
    if (nDecimals > 0) {
        strText += u'.';
        numberformat::AppendNumber(strText, nFraction, nDecimals);
    }
    numberformat::AppendLiteral(strText, strPattern.substr(nRest));
    if (strText.size() + 1 > nCapacity) {
        if (nCapacity > 0)
            pszOut[0] = u'\0';
        return nullptr;
    }
    strText.copy(pszOut, strText.size());
    pszOut[strText.size()] = u'\0';
    return pszOut;
}
