/*
 * Writes a number as list-style text: letters, Roman numerals, Chinese numerals, stem and branch
 * signs or enclosed characters. FormatOrdinalText replaces a fixed-size buffer with the result of
 * Format, which picks the converter by style and turns to plain decimal for values a style cannot
 * show. FormatChineseNumber instead appends one group of up to four Chinese digits to text already
 * in the buffer. Both cut the result to the room there is and keep it terminated.
 */
#include "textdialogs/OrdinalText.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace ordinal_text {

constexpr char16_t kStems[] = u"甲乙丙丁戊己庚辛壬癸";
constexpr char16_t kBranches[] = u"子丑寅卯辰巳午未申酉戌亥";
// Entries 0 to 9 are the digits, and the units ten, hundred and thousand follow at 10, 11 and 12;
// ChineseGroup relies on these places in both numeral tables.
constexpr char16_t kPlainNumerals[] = u"零一二三四五六七八九十百千万";
constexpr char16_t kFinancialNumerals[] = u"零壹贰叁肆伍陆柒捌玖拾佰仟萬億";
constexpr char16_t kPlainTenThousand = u'万';
constexpr char16_t kPlainHundredMillion = u'亿';
constexpr char16_t kFinancialTenThousand = u'萬';
constexpr char16_t kFinancialHundredMillion = u'億';
constexpr int kStemCount = 10;
constexpr int kBranchCount = 12;
// One unit of the buffer is kept for the terminator.
constexpr int kMaxText = kOrdinalTextCapacity - 1;
constexpr LONG kTenThousand = 10000;
constexpr LONG kHundredMillion = 100000000;

struct RomanStep {
    int nValue;
    const char16_t* pszText;
};
// Must stay in descending order, since Roman takes the largest step that fits. Thousands are
// handled before the table is used.
constexpr RomanStep kRomanSteps[] = {
    {900, u"CM"}, {500, u"D"}, {400, u"CD"}, {100, u"C"}, {90, u"XC"}, {50, u"L"},
    {40, u"XL"}, {10, u"X"}, {9, u"IX"}, {5, u"V"}, {4, u"IV"}, {1, u"I"},
};

std::u16string Decimal(LONG nValue)
{
    const std::string str = std::to_string(nValue);
    return std::u16string(str.begin(), str.end());
}

// Empty for values of 0 or less; empty too when the thousands would not fit the buffer.
std::u16string Roman(LONG nValue, bool& bFits)
{
    bFits = true;
    std::u16string str;
    if (nValue <= 0)
        return str;
    const LONG nThousands = nValue / 1000;
    // Checked before the string is built, as a large value would ask for up to two million
    // letters.
    if (nThousands > kMaxText) {
        bFits = false;
        return str;
    }
    str.assign(static_cast<size_t>(nThousands), u'M');
    int nRest = static_cast<int>(nValue % 1000);
    // For 1994, one M leaves 994, which gives CM, XC and IV: MCMXCIV.
    for (const RomanStep& step : kRomanSteps) {
        while (nRest >= step.nValue) {
            str += step.pszText;
            nRest -= step.nValue;
        }
    }
    if (str.size() > static_cast<size_t>(kMaxText)) {
        bFits = false;
        str.clear();
    }
    return str;
}

// A group that follows a higher group spells out the one of 10..19 (十万零一十).
enum class GroupPlace { Leading, Following };

// Spells 1 to 9999 without a group mark; other values give an empty string.
std::u16string ChineseGroup(LONG nValue, bool bPlain, GroupPlace place = GroupPlace::Leading)
{
    if (nValue <= 0 || nValue >= kTenThousand)
        return std::u16string();
    const char16_t* pTable = bPlain ? kPlainNumerals : kFinancialNumerals;
    int nDigits[4] = {static_cast<int>(nValue % 10), static_cast<int>(nValue / 10 % 10),
                      static_cast<int>(nValue / 100 % 10), static_cast<int>(nValue / 1000)};
    int nHighest = 3;
    while (nHighest > 0 && nDigits[nHighest] == 0)
        --nHighest;
    // A leading 12 is written 十二, without the digit one before the ten.
    const bool bTeens = place == GroupPlace::Leading && nValue >= 10 && nValue <= 19;
    std::u16string str;
    bool bPendingZero = false;
    for (int nPos = nHighest; nPos >= 0; --nPos) {
        const int d = nDigits[nPos];
        if (d == 0) {
            // A zero is only noted here and written before the next nonzero digit. A run of zeros
            // thus gives one sign and trailing zeros give none: 1005 is 一千零五 and 1200 is 一千二百.
            bPendingZero = true;
            continue;
        }
        if (bPendingZero) {
            str += pTable[0];
            bPendingZero = false;
        }
        if (!(bTeens && nPos == 1))
            str += pTable[d];
        if (nPos > 0)
            str += pTable[9 + nPos];
    }
    return str;
}

// Groups of ten thousand from the highest; a zero joins a group to a lower one that lacks
// its thousands or that follows a skipped group (10005: 一万零五, 100010: 十万零一十).
std::u16string Chinese(LONG nValue, bool bPlain)
{
    std::u16string str;
    if (nValue <= 0)
        return str;
    const char16_t* pTable = bPlain ? kPlainNumerals : kFinancialNumerals;
    // 120005 splits into 0, 12 and 5 and becomes 十二万零五. With a 32-bit LONG the top group is at
    // most 21, so each group suits ChineseGroup.
    const LONG arrGroups[3] = {nValue / kHundredMillion, nValue / kTenThousand % kTenThousand,
                               nValue % kTenThousand};
    const char16_t arrMarks[3] = {bPlain ? kPlainHundredMillion : kFinancialHundredMillion,
                                  bPlain ? kPlainTenThousand : kFinancialTenThousand, 0};
    bool bPendingZero = false;
    for (int i = 0; i < 3; ++i) {
        const LONG nGroup = arrGroups[i];
        if (nGroup == 0) {
            // Empty groups before the first written one must not produce a zero.
            bPendingZero = !str.empty();
            continue;
        }
        if (!str.empty() && (bPendingZero || nGroup < 1000))
            str += pTable[0];
        bPendingZero = false;
        str += ChineseGroup(nGroup, bPlain, str.empty() ? GroupPlace::Leading : GroupPlace::Following);
        if (arrMarks[i] != 0)
            str += arrMarks[i];
    }
    return str;
}

bool InRange(LONG nValue, LONG nLow, LONG nHigh)
{
    return nValue >= nLow && nValue <= nHigh;
}

// A break out of the switch leads to the decimal text. Roman and Chinese styles do not take that
// way for 0 or negative values: they return an empty string.
std::u16string Format(LONG nValue, BYTE byStyle)
{
    switch (byStyle) {
    case kOrdinalUpperLetter:
    case kOrdinalLowerLetter:
        if (!InRange(nValue, 1, 26))
            break;
        return std::u16string(1, static_cast<char16_t>((byStyle == kOrdinalUpperLetter ? u'A' : u'a') + nValue - 1));
    case kOrdinalUpperRoman:
    case kOrdinalLowerRoman: {
        bool bFits = true;
        std::u16string str = Roman(nValue, bFits);
        if (!bFits)
            break;
        if (byStyle == kOrdinalLowerRoman) {
            for (char16_t& ch : str)
                ch = static_cast<char16_t>(ch + (u'a' - u'A'));
        }
        return str;
    }
    case kOrdinalStem:
        if (!InRange(nValue, 1, kStemCount))
            break;
        return std::u16string(1, kStems[nValue - 1]);
    case kOrdinalBranch:
        if (!InRange(nValue, 1, kBranchCount))
            break;
        return std::u16string(1, kBranches[nValue - 1]);
    case kOrdinalStemBranch:
        if (!InRange(nValue, 1, 60))
            break;
        // Both cycles advance together and the pairs repeat after 60, the least common multiple of
        // 10 and 12. Value 11 takes stem 0 and branch 10: 甲戌.
        return std::u16string{kStems[(nValue - 1) % kStemCount], kBranches[(nValue - 1) % kBranchCount]};
    case kOrdinalChineseFinancial:
        return Chinese(nValue, false);
    case kOrdinalChinesePlain:
        return Chinese(nValue, true);
    case kOrdinalParenthesized:
        if (!InRange(nValue, 1, 20))
            break;
        // The bases in this and the next two styles are one below the first character, so 1 gives
        // U+2474 here.
        return std::u16string(1, static_cast<char16_t>(0x2473 + nValue));
    case kOrdinalCircled:
        if (!InRange(nValue, 1, 10))
            break;
        return std::u16string(1, static_cast<char16_t>(0x245F + nValue));
    case kOrdinalParenIdeograph:
        if (!InRange(nValue, 1, 10))
            break;
        return std::u16string(1, static_cast<char16_t>(0x321F + nValue));
    default:
        break;
    }
    return Decimal(nValue);
}

} // namespace ordinal_text

void FormatOrdinalText(WCHAR* pszOut, LONG nValue, BYTE byStyle)
{
    // Clearing the whole buffer also supplies the terminator. pszOut must have room for
    // kOrdinalTextCapacity units.
    std::memset(pszOut, 0, kOrdinalTextCapacity * sizeof(WCHAR));
    const std::u16string str = ordinal_text::Format(nValue, byStyle);
    const size_t n = std::min(str.size(), static_cast<size_t>(ordinal_text::kMaxText));
    std::memcpy(pszOut, str.data(), n * sizeof(WCHAR));
}

// Appends to the text in pszOut, so the buffer must hold a terminated string on entry. If no
// terminator lies within nCapacity, it is left unchanged; values outside 1 to 9999 add nothing.
void FormatChineseNumber(WCHAR* pszOut, int nCapacity, LONG nValue, BOOL bPlain)
{
    if (pszOut == nullptr || nCapacity <= 0)
        return;
    int nLength = 0;
    while (nLength < nCapacity && pszOut[nLength] != 0)
        ++nLength;
    if (nLength >= nCapacity)
        return;
    const std::u16string str = ordinal_text::ChineseGroup(nValue, bPlain != FALSE);
    // The room excludes the terminator: a capacity of 8 with 5 units in use leaves 2.
    const size_t nRoom = static_cast<size_t>(nCapacity - 1 - nLength);
    const size_t n = std::min(str.size(), nRoom);
    std::memcpy(pszOut + nLength, str.data(), n * sizeof(WCHAR));
    pszOut[nLength + static_cast<int>(n)] = 0;
}
