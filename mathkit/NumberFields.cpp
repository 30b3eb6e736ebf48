// Text conversions of the number fields and the file-name routines.
#include "mathkit/NumberFields.h"

#include <cfloat>
#include <cstddef>
#include <cstring>

#include "mathkit/FormulaScanner.h"
#include "mathkit/GeoMath.h"

namespace {

// The divisor that turns whole thousandths into units, and the factor that turns them back.
constexpr double kNumberFieldThousand = 1000.0;
constexpr int kNumberFieldMaxDigits = 400;  // longer numbers are cut; they are not numbers anyone types

// Tab to carriage return is one range, so it takes in line feed, vertical tab and form feed as
// well.
bool NumberFieldIsBlank(WCHAR ch)
{
    return ch == u' ' || (ch >= u'\t' && ch <= u'\r');
}

bool NumberFieldIsNumberChar(WCHAR ch)
{
    return (ch >= u'0' && ch <= u'9') || ch == u'.' || ch == u'e' || ch == u'E' || ch == u'+' || ch == u'-' ||
           (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

WCHAR NumberFieldLower(WCHAR ch)
{
    return (ch >= u'A' && ch <= u'Z') ? static_cast<WCHAR>(ch - u'A' + u'a') : ch;
}

} // namespace

CString FormatThousandths(int nValue)
{
    // The value narrows to float before it is printed, so large values lose their last decimals:
    // 1234567891 prints as 1234567.875, not .891. Short results are padded to six characters: 1500
    // gives " 1.500".
    const float fValue = static_cast<float>(nValue / kNumberFieldThousand);
    CString str;
    str.Format(u"%6.3lf", static_cast<double>(fValue));
    return str;
}

double ParseDecimalText(LPCWSTR pszText)
{
    if (!pszText)
        return 0.0;
    while (NumberFieldIsBlank(*pszText))
        ++pszText;
    // The number's characters are ASCII; copy the run that may belong to it and read the
    // decimal number at its start with the formulas' own scanner, so that no other form
    // (hexadecimal, infinities, NaN) gets in.
    char szNumber[kNumberFieldMaxDigits + 1];
    int n = 0;
    // Stops at the first character that cannot belong to a number, so "12,5" hands on only "12".
    // The array gets no closing NUL, which is why the scanner takes the length n.
    while (n < kNumberFieldMaxDigits && NumberFieldIsNumberChar(pszText[n])) {
        szNumber[n] = static_cast<char>(pszText[n]);
        ++n;
    }
    double dValue = 0.0;
    switch (ScanLeadingFormulaNumber(szNumber, static_cast<std::size_t>(n), &dValue)) {
    case FormulaNumberScan::Number:
        return dValue;
    case FormulaNumberScan::TooBig:
        // A typed number past the range stays the largest one of its sign.
        return szNumber[0] == '-' ? -DBL_MAX : DBL_MAX;
    case FormulaNumberScan::NotANumber:
        break;
    }
    return 0.0;
}

int ParseThousandths(LPCWSTR pszText)
{
    return RoundToInt(ParseDecimalText(pszText) * kNumberFieldThousand);
}

CString FormatNumberWithUnit(double dValue, LPCWSTR pszFormat, UINT nUnitStringId)
{
    CString str;
    // pszFormat must take exactly one double, since dValue is the only argument passed.
    str.Format(pszFormat, dValue);
    CString strUnit;
    if (strUnit.LoadString(nUnitStringId))
        str += strUnit;
    return str;
}

int ParseScaled(LPCWSTR pszText, double dFactor)
{
    return RoundToInt(ParseDecimalText(pszText) * dFactor);
}

int ReverseFindChar(LPCWSTR pszText, WCHAR ch)
{
    if (!pszText)
        return -1;
    // Each match overwrites the one before, so the last one remains. The -1 for no match matters
    // to the extension routines: adding 1 gives 0, the start of the text.
    int iLast = -1;
    for (int i = 0; pszText[i]; ++i) {
        if (pszText[i] == ch)
            iLast = i;
    }
    return iLast;
}

CString GetFileExtension(LPCWSTR pszPath)
{
    if (!pszPath)
        return CString();
    const int iDot = ReverseFindChar(pszPath, u'.');
    // For "pic.jpg" the dot is at 3, so the copy starts at 4 and gives "jpg".
    return CString(pszPath + iDot + 1);
}

BOOL HasFileExtension(LPCWSTR pszPath, LPCWSTR pszExtension)
{
    if (!pszPath || !pszExtension)
        return FALSE;
    const LPCWSTR pszOwn = pszPath + ReverseFindChar(pszPath, u'.') + 1;
    int i = 0;
    for (; pszOwn[i] && pszExtension[i]; ++i) {
        // Only the path's letter is lowered. pszExtension must therefore come in lower case: "jpg"
        // matches "A.JPG", while "JPG" matches no path.
        if (NumberFieldLower(pszOwn[i]) != pszExtension[i])
            return FALSE;
    }
    // Both texts must end together, or "jp" would match "jpg".
    return pszOwn[i] == 0 && pszExtension[i] == 0;
}

BOOL AppendFilterPair(LPWSTR* ppCursor, LPCWSTR pszEnd, LPCWSTR pszLabel, LPCWSTR pszPattern)
{
    if (!ppCursor || !*ppCursor || !pszLabel || !pszPattern)
        return FALSE;
    const size_t nLabel = std::char_traits<char16_t>::length(pszLabel);
    const size_t nPattern = std::char_traits<char16_t>::length(pszPattern);
    LPWSTR p = *ppCursor;
    // The 2 stands for the two NULs: a label of 3 and a pattern of 5 characters need 10. The order
    // test comes first because a negative distance would turn into a huge size_t.
    if (pszEnd < p || static_cast<size_t>(pszEnd - p) < nLabel + nPattern + 2)
        return FALSE;
    std::memcpy(p, pszLabel, nLabel * sizeof(WCHAR));
    p += nLabel;
    *p++ = 0;
    std::memcpy(p, pszPattern, nPattern * sizeof(WCHAR));
    p += nPattern;
    *p++ = 0;
    *ppCursor = p;
    return TRUE;
}
