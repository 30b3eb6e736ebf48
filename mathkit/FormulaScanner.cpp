/*
 * Recognises a decimal number in a character range and converts it to a double in two stages. The
 * form is first measured by hand, so that only an accepted spelling is converted; the sign is
 * handled apart and a minus is put back before conversion. Both entry points share these stages:
 * one lets only blanks follow the number and tries a second time with blanks after the sign, the
 * other stops where the number ends. The caller's double is written only when the result is
 * Number.
 */
#include "mathkit/FormulaScanner.h"

#include <charconv>
#include <string>
#include <system_error>

namespace FormulaScannerDetail {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsExponentLetter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }
bool IsSign(char c) { return c == '+' || c == '-'; }

// The length of the unsigned decimal form starting at p[nPos], or 0.
std::size_t UnsignedNumberLength(const char* p, std::size_t nLength, std::size_t nPos)
{
    std::size_t i = nPos;
    // Digits on both sides of the point are counted together, so ".5" and "5." pass with length 2
    // while a lone "." has none and gives 0.
    std::size_t nDigits = 0;
    while (i < nLength && IsDigit(p[i])) { ++i; ++nDigits; }
    if (i < nLength && p[i] == '.') {
        ++i;
        while (i < nLength && IsDigit(p[i])) { ++i; ++nDigits; }
    }
    if (nDigits == 0) return 0;
    // An exponent letter without digits is not part of the number.
    if (i < nLength && IsExponentLetter(p[i])) {
        // j looks ahead and i moves only once an exponent digit is found: "2e+3" has length 4,
        // "2e+" has length 1.
        std::size_t j = i + 1;
        if (j < nLength && IsSign(p[j])) ++j;
        if (j < nLength && IsDigit(p[j])) {
            while (j < nLength && IsDigit(p[j])) ++j;
            i = j;
        }
    }
    return i - nPos;
}

bool OnlyBlanksFrom(const char* p, std::size_t nLength, std::size_t nPos)
{
    for (std::size_t i = nPos; i < nLength; ++i) {
        if (!IsFormulaBlank(p[i])) return false;
    }
    return true;
}

// Whether a number whose value is out of range overflowed (rather than
// underflowed): the decimal exponent of its first non-zero digit is positive.
bool IsOverflowingNumber(const std::string& strNumber)
{
    // Ends as the power of ten when the number is written as 0.ddd with a non-zero first digit: 3
    // for "123.4", -1 for "0.05". With an exponent of 400 the latter gives 399, an overflow.
    long long nLeading = 0;  // position of the first non-zero digit relative to the point
    bool bSeenPoint = false;
    bool bFound = false;
    std::size_t i = 0;
    for (; i < strNumber.size() && strNumber[i] != 'e'; ++i) {
        const char c = strNumber[i];
        if (c == '.') { bSeenPoint = true; continue; }
        if (!IsDigit(c)) continue;
        if (!bFound && c != '0') bFound = true;
        if (bFound && !bSeenPoint) ++nLeading;
        if (!bFound && bSeenPoint) --nLeading;
    }
    long long nExponent = 0;
    bool bNegative = false;
    if (i < strNumber.size()) {
        ++i;
        if (i < strNumber.size() && IsSign(strNumber[i])) bNegative = strNumber[i++] == '-';
        for (; i < strNumber.size(); ++i) {
            // Digits stop being added once the exponent reaches 1000000000, so a very long
            // exponent cannot overflow nExponent and its sign still decides the answer.
            if (nExponent < 1000000000LL) nExponent = nExponent * 10 + (strNumber[i] - '0');
        }
    }
    return nLeading + (bNegative ? -nExponent : nExponent) > 0;
}

FormulaNumberScan Convert(bool bNegative, const char* p, std::size_t nLength, double* pValue)
{
    std::string strNumber;
    strNumber.reserve(nLength + 1);
    // from_chars takes a leading minus but no leading plus, so a plus is dropped here.
    if (bNegative) strNumber.push_back('-');
    for (std::size_t i = 0; i < nLength; ++i) strNumber.push_back(IsExponentLetter(p[i]) ? 'e' : p[i]);
    double dValue = 0.0;
    const char* pFirst = strNumber.data();
    const char* pLast = pFirst + strNumber.size();
    const std::from_chars_result r = std::from_chars(pFirst, pLast, dValue, std::chars_format::general);
    // from_chars reports overflow and underflow with the same code and leaves dValue untouched,
    // hence the separate look at the text. An underflow counts as a zero that keeps its sign.
    if (r.ec == std::errc::result_out_of_range) {
        if (IsOverflowingNumber(strNumber)) return FormulaNumberScan::TooBig;
        dValue = bNegative ? -0.0 : 0.0;
    } else if (r.ec != std::errc() || r.ptr != pLast) {
        return FormulaNumberScan::NotANumber;
    }
    *pValue = dValue;
    return FormulaNumberScan::Number;
}

// Sign (when bBlanksAfterSign, one is required), blanks when allowed, then
// the unsigned form up to trailing blanks.
FormulaNumberScan ScanForm(const char* p, std::size_t nLength, bool bBlanksAfterSign, double* pValue)
{
    std::size_t i = 0;
    bool bNegative = false;
    if (i < nLength && IsSign(p[i])) {
        bNegative = p[i] == '-';
        ++i;
    } else if (bBlanksAfterSign) {
        // Without a sign this form would only repeat the one with blanks forbidden.
        return FormulaNumberScan::NotANumber;
    }
    if (bBlanksAfterSign) {
        while (i < nLength && IsFormulaBlank(p[i])) ++i;
    }
    const std::size_t nNumber = UnsignedNumberLength(p, nLength, i);
    if (nNumber == 0 || !OnlyBlanksFrom(p, nLength, i + nNumber)) return FormulaNumberScan::NotANumber;
    return Convert(bNegative, p + i, nNumber, pValue);
}

}  // namespace FormulaScannerDetail

FormulaNumberScan ScanFormulaNumber(const char* p, std::size_t nLength, double* pValue)
{
    const FormulaNumberScan scan = FormulaScannerDetail::ScanForm(p, nLength, false, pValue);
    // TooBig is returned at once; only a refused form gets the second pass.
    if (scan != FormulaNumberScan::NotANumber) return scan;
    return FormulaScannerDetail::ScanForm(p, nLength, true, pValue);
}

FormulaNumberScan ScanLeadingFormulaNumber(const char* p, std::size_t nLength, double* pValue)
{
    // "3x" gives 3, but "- 3" fails here because the digits must follow the sign directly.
    const std::size_t nSign = nLength > 0 && FormulaScannerDetail::IsSign(p[0]) ? 1 : 0;
    const std::size_t nNumber = FormulaScannerDetail::UnsignedNumberLength(p, nLength, nSign);
    if (nNumber == 0)
        return FormulaNumberScan::NotANumber;
    return FormulaScannerDetail::Convert(nSign == 1 && p[0] == '-', p + nSign, nNumber, pValue);
}
