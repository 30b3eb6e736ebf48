/*
 * Builds the number dialog and turns the typed value into text. The row picked in the list box
 * doubles as the style index, so kStyleTexts, the Style enum and the switch in FormatInStyle must
 * keep one order. On OK, or on a double-click in the list, the edit text goes through ParseValue
 * and FormatInStyle, and the outcome is kept in m_strResult before the base class ends the dialog.
 * RunInsertNumberDialog then hands that text to its caller. A value outside a style's range raises
 * no message: it comes back as plain decimal or as empty text, depending on the style.
 */
#include "textdialogs/InsertNumberDlg.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"

namespace insert_number {

constexpr LPCWSTR kStyleTexts[kInsertNumberStyles] = {
    u"1, 2, 3, ...",        u"A, B, C, ...",       u"a, b, c ...",   u"I, II, III, ...", u"i, ii, iii, ...",
    u"甲, 乙, 丙, ...",     u"子, 丑, 寅, ...",    u"甲子, 乙丑, 丙寅 ...", u"壹, 贰, 叁, ...", u"一, 二, 三, ...",
    u"⑴, ⑵, ⑶, ...",       u"①, ②, ③, ...",       u"㈠, ㈡, ㈢, ...",
};

constexpr char16_t kStems[] = u"甲乙丙丁戊己庚辛壬癸";
constexpr char16_t kBranches[] = u"子丑寅卯辰巳午未申酉戌亥";
// Digits 0 to 9 sit at their own index, with ten, hundred and thousand at 10, 11 and 12.
// FormatChineseGroup relies on this layout in both numeral tables.
constexpr char16_t kPlainNumerals[] = u"零一二三四五六七八九十百千万";
constexpr char16_t kFinancialNumerals[] = u"零壹贰叁肆伍陆柒捌玖拾佰仟萬億";
constexpr int kStemCount = 10;
constexpr int kBranchCount = 12;
constexpr int kTenThousand = 10000;
constexpr int kHundredMillion = 100000000;

enum Style {
    kArabic, kUpperLetter, kLowerLetter, kUpperRoman, kLowerRoman, kStem, kBranch, kStemBranch,
    kFinancial, kPlain, kParenthesized, kCircled, kParenIdeograph,
};

const CDialogTemplate& Template()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"数字", 150, 150, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER);
        d.AddLabel(u"数字(&N)", IDC_STATIC, 7, 7, 80, 9);
        d.AddEdit(IDC_INSERT_NUMBER_VALUE, 7, 18, 136, 13, ES_AUTOHSCROLL | ES_NUMBER);
        d.AddLabel(u"数字类型(&T)", IDC_STATIC, 7, 37, 80, 9);
        d.AddListBox(IDC_INSERT_NUMBER_STYLES, 7, 48, 136, 74, LBS_NOTIFY | WS_VSCROLL | WS_BORDER);
        d.AddDefPushButton(u"确定", IDOK, 37, 129, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 93, 129, 50, 14);
        return d;
    }();
    return t;
}

// The initializer runs for its side effect, registering the template under its ID during static
// initialization. The registered pointer stays usable because Template() returns a function-local
// static, built on first call.
const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_INSERT_NUMBER, &Template());
    return true;
}();

bool InRange(int nValue, int nLow, int nHigh)
{
    return nValue >= nLow && nValue <= nHigh;
}

CString Decimal(int nValue)
{
    CString str;
    str.Format(u"%d", nValue);
    return str;
}

CString Single(char16_t ch)
{
    return CString(static_cast<WCHAR>(ch));
}

// One letter per full thousand, without a limit, then the hundreds, tens and units.
CString Roman(int nValue, bool bLower)
{
    CString str;
    if (nValue < 1)
        return str;
    const char16_t arrOne[] = {u'I', u'X', u'C'};
    const char16_t arrFive[] = {u'V', u'L', u'D'};
    const char16_t arrTen[] = {u'X', u'C', u'M'};
    std::u16string strRoman(static_cast<size_t>(nValue / 1000), u'M');
    const int arrDigits[] = {nValue / 100 % 10, nValue / 10 % 10, nValue % 10};
    // Works from hundreds to units, so nPlace runs 2, 1, 0 through the letter tables. For 1994 the
    // M is already there, then 9 gives CM, 9 gives XC and 4 gives IV.
    for (int i = 0; i < 3; ++i) {
        const int nPlace = 2 - i;
        const int d = arrDigits[i];
        if (d == 9)
            strRoman += {arrOne[nPlace], arrTen[nPlace]};
        else if (d == 4)
            strRoman += {arrOne[nPlace], arrFive[nPlace]};
        else {
            // Covers 0 to 3 and 5 to 8: an optional five-letter, then d % 5 one-letters, so 8
            // becomes VIII and 0 adds nothing.
            if (d >= 5)
                strRoman += arrFive[nPlace];
            strRoman.append(static_cast<size_t>(d % 5), arrOne[nPlace]);
        }
    }
    // Adding the fixed offset is enough because the string holds only capital Latin letters at
    // this point.
    if (bLower)
        for (char16_t& ch : strRoman)
            ch = static_cast<char16_t>(ch + (u'a' - u'A'));
    str = CString(reinterpret_cast<LPCWSTR>(strRoman.c_str()));
    return str;
}

// Groups of ten thousand from the highest, marked 亿 and 万; a zero stands where the number
// skips a place between two groups (二万零三百, 一亿零五, 十万零一十).
CString Chinese(int nValue, bool bPlain)
{
    CString str;
    if (nValue <= 0)
        return str;
    const char16_t* pTable = bPlain ? kPlainNumerals : kFinancialNumerals;
    // Splits at 10^8 and 10^4: 100000005 gives {1, 0, 5}. The largest int gives 21 in the top
    // group, so each group stays below the 10000 limit of FormatChineseGroup.
    const int arrGroups[3] = {nValue / kHundredMillion, nValue / kTenThousand % kTenThousand, nValue % kTenThousand};
    const LPCWSTR arrMarks[3] = {u"亿", u"万", u""};
    bool bSkipped = false;
    for (int i = 0; i < 3; ++i) {
        const int nGroup = arrGroups[i];
        if (nGroup == 0) {
            // A leading empty group must not count as skipped, or 5 would start with a zero.
            bSkipped = !str.IsEmpty();
            continue;
        }
        // One zero covers both reasons, an empty group in between or a missing thousands digit.
        // 20300 has groups 2 and 300, and 300 is below 1000, so a zero goes between them.
        if (!str.IsEmpty() && (bSkipped || nGroup < 1000))
            str += Single(pTable[0]);
        bSkipped = false;
        // After a higher group the ten of 10..19 has its one (十万零一十).
        if (!str.IsEmpty() && nGroup >= 10 && nGroup <= 19)
            str += Single(pTable[1]);
        str += CInsertNumberDlg::FormatChineseGroup(nGroup, bPlain ? 1 : 0);
        str += arrMarks[i];
    }
    return str;
}

// A signed 32-bit number; anything else, an empty text included, is 0.
int ParseValue(const CString& strText)
{
    const std::u16string strUnits(strText.GetString(), static_cast<size_t>(strText.GetLength()));
    std::string strDigits;
    for (char16_t ch : strUnits) {
        // Rejecting non-ASCII units first keeps the narrowing cast below from turning a wide
        // character into a different, possibly valid, byte.
        if (ch > 0x7F)
            return 0;
        strDigits += static_cast<char>(ch);
    }
    if (strDigits.empty())
        return 0;
    // strtoll sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would make a good number read as 0.
    errno = 0;
    char* pEnd = nullptr;
    const long long nValue = std::strtoll(strDigits.c_str(), &pEnd, 10);
    // *pEnd must be the terminator, so "12a" gives 0 instead of 12. The int limits are tested
    // separately because long long is wider: 2147483648 converts without an error yet still gives
    // 0.
    if (errno != 0 || pEnd == nullptr || *pEnd != 0 || nValue < INT_MIN || nValue > INT_MAX)
        return 0;
    return static_cast<int>(nValue);
}

} // namespace insert_number

BEGIN_MESSAGE_MAP(CInsertNumberDlg, CDialog)
    ON_LBN_DBLCLK(IDC_INSERT_NUMBER_STYLES, OnStyleDoubleClicked)
END_MESSAGE_MAP()

CInsertNumberDlg::CInsertNumberDlg(CWnd* pParentWnd) : CDialog(&insert_number::Template(), pParentWnd)
{
    (void)insert_number::g_bRegistered;
}

BOOL CInsertNumberDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_INSERT_NUMBER_STYLES))) {
        for (LPCWSTR pszStyle : insert_number::kStyleTexts)
            pList->AddString(pszStyle);
        // Preselects the first style so that OK works without a click in the list.
        pList->SetCurSel(0);
    }
    return TRUE;
}

// With no row selected GetCurSel gives a negative index, which FormatInStyle sends to its default
// branch and writes as decimal.
int CInsertNumberDlg::GetSelectedStyle() const
{
    auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_INSERT_NUMBER_STYLES));
    return pList != nullptr ? pList->GetCurSel() : 0;
}

void CInsertNumberDlg::OnOK()
{
    CString strValue;
    if (CWnd* pEdit = GetDlgItem(IDC_INSERT_NUMBER_VALUE))
        pEdit->GetWindowText(strValue);
    // Must run before the base OnOK, while the edit and list controls can still be read. Without
    // an edit control strValue stays empty and parses as 0.
    m_strResult = FormatInsertNumber(insert_number::ParseValue(strValue));
    CDialog::OnOK();
}

void CInsertNumberDlg::OnStyleDoubleClicked()
{
    OnOK();
}

CString CInsertNumberDlg::FormatInsertNumber(int nValue) const
{
    return FormatInStyle(nValue, GetSelectedStyle());
}

// Needs no window, so it can be called without a dialog. Out of range, letters and unknown styles
// fall back to decimal (27 gives "27"); the other styles return empty text.
CString CInsertNumberDlg::FormatInStyle(int nValue, int nStyle)
{
    using namespace insert_number;
    switch (nStyle) {
    case kUpperLetter:
    case kLowerLetter:
        if (!InRange(nValue, 1, 26))
            return Decimal(nValue);
        return Single(static_cast<char16_t>((nStyle == kUpperLetter ? u'A' : u'a') + nValue - 1));
    case kUpperRoman:
    case kLowerRoman:
        return Roman(nValue, nStyle == kLowerRoman);
    case kStem:
        return InRange(nValue, 1, kStemCount) ? Single(kStems[nValue - 1]) : CString();
    case kBranch:
        return InRange(nValue, 1, kBranchCount) ? Single(kBranches[nValue - 1]) : CString();
    case kStemBranch:
        if (!InRange(nValue, 1, 60))
            return CString();
        // Both cycles advance together and the pair repeats after 60, the least common multiple of
        // 10 and 12. For 11 the indexes are 0 and 10, giving 甲戌.
        return Single(kStems[(nValue - 1) % kStemCount]) + Single(kBranches[(nValue - 1) % kBranchCount]);
    case kFinancial:
    case kPlain:
        return Chinese(nValue, nStyle == kPlain);
    case kParenthesized:
        // The bases here and in the next two cases are one below the first character of a
        // consecutive Unicode run, so 1 lands on it: 0x2474 is ⑴, 0x2460 is ①, 0x3220 is ㈠.
        return InRange(nValue, 1, 20) ? Single(static_cast<char16_t>(0x2473 + nValue)) : CString();
    case kCircled:
        return InRange(nValue, 1, 10) ? Single(static_cast<char16_t>(0x245F + nValue)) : CString();
    case kParenIdeograph:
        return InRange(nValue, 1, 10) ? Single(static_cast<char16_t>(0x321F + nValue)) : CString();
    default:
        return Decimal(nValue);
    }
}

// A pending zero is written before the next non-zero digit; 10 to 19 write no digit before
// 十; trailing zeros write nothing.
CString CInsertNumberDlg::FormatChineseGroup(int nValue, int nPlain)
{
    CString str;
    if (nValue <= 0 || nValue >= insert_number::kTenThousand)
        return str;
    const char16_t* pTable = nPlain != 0 ? insert_number::kPlainNumerals : insert_number::kFinancialNumerals;
    // Units come first, so an index is also the power of ten of its digit.
    const int arrDigits[4] = {nValue % 10, nValue / 10 % 10, nValue / 100 % 10, nValue / 1000};
    int nHighest = 3;
    while (nHighest > 0 && arrDigits[nHighest] == 0)
        --nHighest;
    bool bPendingZero = false;
    for (int nPos = nHighest; nPos >= 0; --nPos) {
        const int d = arrDigits[nPos];
        if (d == 0) {
            bPendingZero = true;
            continue;
        }
        if (bPendingZero)
            str += insert_number::Single(pTable[0]);
        bPendingZero = false;
        // Drops the one only when the ten is the leading digit: 15 gives 十五, while 115 gives 一百一十五
        // because nHighest is 2.
        if (!(nPos == 1 && d == 1 && nHighest == 1))
            str += insert_number::Single(pTable[d]);
        // The place unit follows its digit, and units have none. For 1010 the loop writes 一千,
        // holds the zero, then writes 零一十; the last zero stays pending and is never written.
        if (nPos > 0)
            str += insert_number::Single(pTable[9 + nPos]);
    }
    return str;
}

int CInsertNumberDlg::ParseNumberValue(const CString& strText) { return insert_number::ParseValue(strText); }

// An empty return does not prove that the user cancelled: OK with 0 in a Roman style also gives
// empty text.
CString RunInsertNumberDialog()
{
    CInsertNumberDlg dlg(AfxGetMainWnd());
    return dlg.DoModal() == IDOK ? dlg.GetResult() : CString();
}
