/*
 * Moves values between dialog controls and variables, and checks them on the way back.
 * CWnd::UpdateData creates a CDataExchange and runs DoDataExchange, whose DDX_ calls fetch a
 * control through PrepareCtrl or PrepareEditCtrl and then read or write it depending on
 * m_bSaveAndValidate. The control fetched last is remembered, so a DDV_ check must directly follow
 * the DDX_ call for its control. A rejected entry shows a prompt and ends in Fail, which throws a
 * user exception that UpdateData turns into FALSE.
 */
#include "platform/ui/DataExchange.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/base/Debug.h"
#include "platform/base/Exception.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Number.h"
#include "platform/base/Resource.h"
#include "platform/ui/Wnd.h"

namespace lumora::ddx {
namespace {

// The prompts for rejected input; AfxFormatString2 fills in %1 and %2.
const StringTableEntry kDataExchangeStrings[] = {
    {AFX_IDP_PARSE_INT, u"请输入一个整数。"},
    {AFX_IDP_PARSE_REAL, u"请输入一个数字。"},
    {AFX_IDP_PARSE_INT_RANGE, u"请输入一个在 %1 和 %2 之间的整数。"},
    {AFX_IDP_PARSE_REAL_RANGE, u"请输入一个在 %1 和 %2 之间的数字。"},
    {AFX_IDP_PARSE_STRING_SIZE, u"请输入不超过 %1 个字符。"},
    {AFX_IDP_PARSE_RADIO_BUTTON, u"请选择一个按钮。"},
    {AFX_IDP_PARSE_BYTE, u"请输入一个在 0 和 255 之间的整数。"},
    {AFX_IDP_PARSE_UINT, u"请输入一个正整数。"},
};

} // namespace
} // namespace lumora::ddx

// Hands out the static table itself, which the caller must not free; pnCount may be null.
const StringTableEntry* LumoraDataExchangePrompts(size_t* pnCount)
{
    if (pnCount != nullptr)
        *pnCount = std::size(lumora::ddx::kDataExchangeStrings);
    return lumora::ddx::kDataExchangeStrings;
}

namespace lumora::ddx {
namespace {

CString WindowText(HWND hWnd)
{
    const int nLength = GetWindowTextLengthW(hWnd);
    // One extra element for the terminator. The zero fill makes an empty or failed read come back
    // as an empty string.
    std::vector<WCHAR> buf(static_cast<size_t>(nLength > 0 ? nLength : 0) + 1, 0);
    GetWindowTextW(hWnd, buf.data(), nLength + 1);
    return CString(buf.data());
}

// Lets the parsers accept trailing blanks while refusing any other leftover text; an empty
// remainder passes.
bool OnlySpaces(LPCWSTR p)
{
    while (*p == u' ' || *p == u'\t')
        ++p;
    return *p == 0;
}

// Leading spaces, an optional sign, decimal digits, trailing spaces; nothing else.
bool ParseSigned(const CString& str, long long nMin, long long nMax, long long& nValue)
{
    LPCWSTR p = str.GetString();
    while (*p == u' ' || *p == u'\t')
        ++p;
    LPCWSTR pEnd = nullptr;
    const long long n = WcsToInt64(p, &pEnd, 10);
    // pEnd still at p means that no digit was read. " 42 " gives 42, while "42a" and "4 2" fail on
    // what follows the number. nValue is written only on success.
    if (pEnd == p || !OnlySpaces(pEnd) || n < nMin || n > nMax)
        return false;
    nValue = n;
    return true;
}

bool ParseUnsigned(const CString& str, unsigned long long nMax, unsigned long long& nValue)
{
    LPCWSTR p = str.GetString();
    while (*p == u' ' || *p == u'\t')
        ++p;
    // Refused before converting, because unsigned conversions in the manner of wcstoull accept a
    // minus sign and wrap -1 round to a huge value.
    if (*p == u'-')
        return false;
    LPCWSTR pEnd = nullptr;
    const unsigned long long n = WcsToUInt64(p, &pEnd, 10);
    if (pEnd == p || !OnlySpaces(pEnd) || n > nMax)
        return false;
    nValue = n;
    return true;
}

bool ParseReal(const CString& str, double& dValue)
{
    LPCWSTR p = str.GetString();
    while (*p == u' ' || *p == u'\t')
        ++p;
    LPCWSTR pEnd = nullptr;
    const double d = WcsToDoubleDecimal(p, &pEnd);
    // Infinity and NaN are refused as well, so later range checks and formatting work with
    // ordinary numbers.
    if (pEnd == p || !OnlySpaces(pEnd) || !std::isfinite(d))
        return false;
    dValue = d;
    return true;
}

// Never returns, because both paths through Fail throw. Callers rely on this: the assignment after
// a failed parse is not reached, and the variable keeps its old value.
[[noreturn]] void FailWithPrompt(CDataExchange* pDX, UINT nIDPrompt)
{
    AfxMessageBox(nIDPrompt, MB_ICONEXCLAMATION, nIDPrompt);
    pDX->Fail();
}

// Shared by the signed DDX_Text overloads. The limits must lie within T, since the parsed 64-bit
// number is cast down without another check.
template <typename T>
void TextSigned(CDataExchange* pDX, int nIDC, T& value, long long nMin, long long nMax, UINT nIDPrompt)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        long long n = 0;
        if (!ParseSigned(WindowText(hWnd), nMin, nMax, n))
            FailWithPrompt(pDX, nIDPrompt);
        value = static_cast<T>(n);
    } else {
        CString str;
        // Widening to long long lets one format string serve every T.
        str.Format(u"%lld", static_cast<long long>(value));
        SetWindowTextW(hWnd, str);
    }
}

// The unsigned counterpart of TextSigned; it needs only an upper limit, because ParseUnsigned
// refuses a minus sign.
template <typename T>
void TextUnsigned(CDataExchange* pDX, int nIDC, T& value, unsigned long long nMax, UINT nIDPrompt)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        unsigned long long n = 0;
        if (!ParseUnsigned(WindowText(hWnd), nMax, n))
            FailWithPrompt(pDX, nIDPrompt);
        value = static_cast<T>(n);
    } else {
        CString str;
        str.Format(u"%llu", static_cast<unsigned long long>(value));
        SetWindowTextW(hWnd, str);
    }
}

void FailRange(CDataExchange* pDX, UINT nIDPrompt, const CString& strMin, const CString& strMax)
{
    // A variable that is out of range when the dialog is filled therefore still appears, and is
    // challenged only when the user's entry is read.
    if (!pDX->m_bSaveAndValidate)
        return;  // only checked when reading back
    const CString strPrompt = AfxFormatString2(nIDPrompt, strMin, strMax);
    AfxMessageBox(strPrompt, MB_ICONEXCLAMATION, nIDPrompt);
    pDX->Fail();
}

// Both limits are allowed values: with 1 to 10, both 1 and 10 pass and 11 brings the prompt.
template <typename T>
void MinMaxSigned(CDataExchange* pDX, T value, T minVal, T maxVal)
{
    if (value >= minVal && value <= maxVal)
        return;
    CString strMin, strMax;
    strMin.Format(u"%lld", static_cast<long long>(minVal));
    strMax.Format(u"%lld", static_cast<long long>(maxVal));
    FailRange(pDX, AFX_IDP_PARSE_INT_RANGE, strMin, strMax);
}

template <typename T>
void MinMaxUnsigned(CDataExchange* pDX, T value, T minVal, T maxVal)
{
    if (value >= minVal && value <= maxVal)
        return;
    CString strMin, strMax;
    // Formatted as unsigned, so a limit such as 4294967295 appears as that number and not as -1.
    strMin.Format(u"%llu", static_cast<unsigned long long>(minVal));
    strMax.Format(u"%llu", static_cast<unsigned long long>(maxVal));
    FailRange(pDX, AFX_IDP_PARSE_INT_RANGE, strMin, strMax);
}

void MinMaxReal(CDataExchange* pDX, double value, double minVal, double maxVal, int nPrecision)
{
    // A NaN fails both comparisons and is therefore treated as out of range.
    if (value >= minVal && value <= maxVal)
        return;
    CString strMin, strMax;
    // nPrecision follows the type of the variable: with the six digits of a float, a limit of 0.1f
    // reads 0.1, while fifteen would show 0.100000001490116.
    strMin.Format(u"%.*g", nPrecision, minVal);
    strMax.Format(u"%.*g", nPrecision, maxVal);
    FailRange(pDX, AFX_IDP_PARSE_REAL_RANGE, strMin, strMax);
}

} // namespace
} // namespace lumora::ddx

void LumoraRegisterDataExchangeStrings()
{
    // The initializer of a local static runs once, so repeated calls from the constructor and from
    // AfxFormatString2 register the table a single time.
    static const bool bDone = [] {
        LumoraRegisterStrings(lumora::ddx::kDataExchangeStrings, std::size(lumora::ddx::kDataExchangeStrings));
        return true;
    }();
    (void)bDone;
}

CString AfxFormatString2(UINT nIDS, LPCWSTR psz1, LPCWSTR psz2)
{
    // Needed here too, because this function can be called before any CDataExchange exists.
    LumoraRegisterDataExchangeStrings();
    CString str;
    str.LoadString(nIDS);
    // A null argument removes its placeholder. With "1" and "10", the integer range prompt asks
    // for a number between 1 and 10.
    str.Replace(u"%1", psz1 ? psz1 : u"");
    str.Replace(u"%2", psz2 ? psz2 : u"");
    return str;
}

CString AfxFormatString1(UINT nIDS, LPCWSTR psz1) { return AfxFormatString2(nIDS, psz1, nullptr); }

// ---- CDataExchange ---------------------------------------------------------------------------------

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd)
{
    // Makes the prompt ids loadable before the first DDX_ call can fail.
    LumoraRegisterDataExchangeStrings();
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    HWND hWnd = m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
    if (!hWnd) {
        // A missing control is a fault of the program, not of the user.
        TRACE("data exchange: no control %d in the dialog\n", nIDC);
        // UpdateData catches only user exceptions, so this one passes through it to the caller
        // instead of looking like a rejected entry.
        AfxThrowNotSupportedException();
    }
    // Remembered for Fail, which returns the focus to it, and for DDV_MaxChars, which limits its
    // text.
    m_idLastControl = hWnd;
    m_bEditLastControl = FALSE;
    return hWnd;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWnd = PrepareCtrl(nIDC);
    // Has to come after PrepareCtrl, which resets the flag.
    m_bEditLastControl = TRUE;
    return hWnd;
}

// Ends the exchange by throwing in either direction; only when reading back does it first lead the
// user to the control at fault.
void CDataExchange::Fail()
{
    if (!m_bSaveAndValidate)
        AfxThrowUserException();
    if (m_idLastControl && IsWindow(m_idLastControl)) {
        ::SetFocus(m_idLastControl);
        // The range 0 to -1 selects the whole text, so that typing replaces the rejected entry.
        if (m_bEditLastControl)
            ::SendMessageW(m_idLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

// ---- DDX -------------------------------------------------------------------------------------------

void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value)
{
    lumora::ddx::TextUnsigned(pDX, nIDC, value, 255, AFX_IDP_PARSE_BYTE);
}
void DDX_Text(CDataExchange* pDX, int nIDC, short& value)
{
    lumora::ddx::TextSigned(pDX, nIDC, value, SHRT_MIN, SHRT_MAX, AFX_IDP_PARSE_INT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    lumora::ddx::TextSigned(pDX, nIDC, value, INT_MIN, INT_MAX, AFX_IDP_PARSE_INT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    // Uses the limits of int, so the accepted range stays the same on platforms where long has 64
    // bits.
    lumora::ddx::TextSigned(pDX, nIDC, value, INT_MIN, INT_MAX, AFX_IDP_PARSE_INT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, long long& value)
{
    lumora::ddx::TextSigned(pDX, nIDC, value, LLONG_MIN, LLONG_MAX, AFX_IDP_PARSE_INT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    lumora::ddx::TextUnsigned(pDX, nIDC, value, UINT_MAX, AFX_IDP_PARSE_UINT);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double d = 0;
        if (!lumora::ddx::ParseReal(lumora::ddx::WindowText(hWnd), d))
            lumora::ddx::FailWithPrompt(pDX, AFX_IDP_PARSE_REAL);
        value = d;
    } else {
        CString str;
        // DBL_DIG is 15, which shows 0.1 as 0.1; 17 digits would give 0.10000000000000001.
        str.Format(u"%.*g", DBL_DIG, value);
        SetWindowTextW(hWnd, str);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, float& value)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        double d = 0;
        // The size is tested before the cast, because converting a double beyond the range of
        // float is undefined. An entry of 1e39 is refused, as FLT_MAX is about 3.4e38.
        if (!lumora::ddx::ParseReal(lumora::ddx::WindowText(hWnd), d) || std::fabs(d) > FLT_MAX)
            lumora::ddx::FailWithPrompt(pDX, AFX_IDP_PARSE_REAL);
        value = static_cast<float>(d);
    } else {
        CString str;
        str.Format(u"%.*g", FLT_DIG, static_cast<double>(value));
        SetWindowTextW(hWnd, str);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWnd = pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = lumora::ddx::WindowText(hWnd);
    else
        SetWindowTextW(hWnd, value);
}

// The value is the button state: 0 unchecked, 1 checked, 2 indeterminate. Anything else, such as 3
// or -1, is shown as unchecked.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(SendMessageW(hWnd, BM_GETCHECK, 0, 0));
    else
        SendMessageW(hWnd, BM_SETCHECK, static_cast<WPARAM>(value < 0 || value > 2 ? 0 : value), 0);
}

// nIDC must name the first button of the group, and value is the index among its radio buttons.
// When reading back, -1 remains if none is checked; when filling in, -1 matches no index and
// clears them all.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int nButton = 0;
    // The group runs from the first button to the next control with WS_GROUP.
    do {
        // Other controls inside the group are passed over without using up an index: with a label
        // between the second and third button, the third still has index 2.
        if (SendMessageW(hWnd, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
            if (pDX->m_bSaveAndValidate) {
                if (SendMessageW(hWnd, BM_GETCHECK, 0, 0) != 0)
                    value = nButton;
            } else {
                SendMessageW(hWnd, BM_SETCHECK, nButton == value, 0);
            }
            ++nButton;
        }
        hWnd = GetWindow(hWnd, GW_HWNDNEXT);
    } while (hWnd && !(GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_GROUP));
}

// The index -1 stands for no selection in both directions, since CB_ERR is -1.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(SendMessageW(hWnd, CB_GETCURSEL, 0, 0));
    else
        SendMessageW(hWnd, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = lumora::ddx::WindowText(hWnd);
        return;
    }
    // Select the first item that starts with the text; the text itself otherwise.
    if (SendMessageW(hWnd, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) == CB_ERR)
        SetWindowTextW(hWnd, value);
}

// Differs from DDX_CBString in the match: with items "Redwood" and "Red", the text "Red" selects
// the second here, while a prefix search from the top stops at the first.
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        value = lumora::ddx::WindowText(hWnd);
        return;
    }
    // Starting at -1 searches from the first item.
    const LRESULT n = SendMessageW(hWnd, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
    if (n == CB_ERR)
        SetWindowTextW(hWnd, value);
    else
        SendMessageW(hWnd, CB_SETCURSEL, static_cast<WPARAM>(n), 0);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(SendMessageW(hWnd, LB_GETCURSEL, 0, 0));
    else
        SendMessageW(hWnd, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        const LRESULT n = SendMessageW(hWnd, LB_GETCURSEL, 0, 0);
        // Emptied first, so a list without a selection yields an empty string rather than the
        // previous value.
        value.Empty();
        if (n == LB_ERR)
            return;
        const LRESULT nLength = SendMessageW(hWnd, LB_GETTEXTLEN, static_cast<WPARAM>(n), 0);
        std::vector<WCHAR> buf(static_cast<size_t>(nLength > 0 ? nLength : 0) + 1, 0);
        SendMessageW(hWnd, LB_GETTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(buf.data()));
        value = buf.data();
        return;
    }
    // When no item starts with the text, the selection is cleared, so that an unrelated item does
    // not stay selected.
    if (SendMessageW(hWnd, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) == LB_ERR)
        SendMessageW(hWnd, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // DoDataExchange runs on each UpdateData, but a control can be attached only once; later
    // passes stop here.
    if (rControl.m_hWnd)
        return;
    HWND hWnd = pDX->PrepareCtrl(nIDC);
    if (!rControl.SubclassWindow(hWnd))
        AfxThrowNotSupportedException();
}

// ---- DDV -------------------------------------------------------------------------------------------

void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal)
{
    // BYTE limits are shown with the general integer range prompt, not with the fixed 0 to 255 one
    // that DDX_Text uses.
    lumora::ddx::MinMaxUnsigned(pDX, value, minVal, maxVal);
}
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal)
{
    lumora::ddx::MinMaxSigned(pDX, value, minVal, maxVal);
}
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    lumora::ddx::MinMaxSigned(pDX, value, minVal, maxVal);
}
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal)
{
    lumora::ddx::MinMaxSigned(pDX, value, minVal, maxVal);
}
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    lumora::ddx::MinMaxUnsigned(pDX, value, minVal, maxVal);
}
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal)
{
    lumora::ddx::MinMaxUnsigned(pDX, value, minVal, maxVal);
}
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    lumora::ddx::MinMaxReal(pDX, value, minVal, maxVal, DBL_DIG);
}
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minVal, float maxVal)
{
    // Widening float to double is exact, so the comparison gives the same result as it would in
    // float.
    lumora::ddx::MinMaxReal(pDX, value, minVal, maxVal, FLT_DIG);
}

// Works in both directions: filling the dialog caps what can be typed, and reading back checks the
// length again. The cap needs a preceding PrepareEditCtrl, so it is not applied after a combo box
// exchange.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (!pDX->m_bSaveAndValidate) {
        // On the way in the edit is limited instead.
        if (pDX->m_idLastControl && pDX->m_bEditLastControl)
            SendMessageW(pDX->m_idLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
        return;
    }
    // A text of exactly nChars characters is still accepted.
    if (value.GetLength() <= nChars)
        return;
    CString strChars;
    strChars.Format(u"%d", nChars);
    const CString strPrompt = AfxFormatString1(AFX_IDP_PARSE_STRING_SIZE, strChars);
    AfxMessageBox(strPrompt, MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
    pDX->Fail();
}

// ---- CWnd::UpdateData ------------------------------------------------------------------------------

BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    // A failure stops DoDataExchange at that control. Variables read before it already hold their
    // new values, and those after it keep their old ones.
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        // Exceptions of this kind are thrown by pointer, so the handler has to release the object
        // itself.
        e->Delete();
        return FALSE;
    }
    return TRUE;
}
