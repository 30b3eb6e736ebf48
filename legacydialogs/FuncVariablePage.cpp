/*
 * Lets the user enter a formula, give its variables either an object from a list or a constant,
 * and have a callback evaluate it. m_block holds these inputs and the result and is what the
 * callback gets; the formula and the rows go into it as they lose focus, so Evaluate reads the
 * block and not the fields. The rows are a window onto the block's variables: row r stands for
 * variable m_nFirst + r, and scrolling or a new count moves m_nFirst and then refreshes labels and
 * rows. The outcome of a computation, nOk, also switches the sheet's OK button.
 */
#include "legacydialogs/FuncVariablePage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "legacydialogs/VarnetApp.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Resource.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/WinUser.h"

namespace func_variable_page {

constexpr UINT kFormula = 1201, kCompute = 1002, kMessage = 1203, kCount = 1202, kLimit = 2009;
// Row r uses kFirstLabel + r and kFirstRow + r, so the rows' numbers must run on without gaps and
// end before kPrecision. The message map repeats these numbers as literals.
constexpr UINT kFirstLabel = 1501, kFirstRow = 1301, kPrecision = 1305, kFunctions = 1401, kScrollBar = 1701;
constexpr UINT kLimitText = 3402, kFirstPrecisionText = 3364;
constexpr int kPrecisionChoices = 6;
constexpr int kFormulaUnits = kFuncVarTextLength - 1;

const char16_t* const kFunctionList[] = {
    u"+",      u"-",       u"*",       u"/",       u"x^y = pow(x, y)", u"sin(x)", u"cos(x)",
    u"tan(x)", u"sinh(x)", u"cosh(x)", u"tanh(x)", u"asin(x)",         u"acos(x)", u"atan(x)",
    u"exp(x)", u"ln(x)",   u"log(x)",  u"pow(x, y)", u"sqrt(x)",       u"abs(x)",
};

// Value initialisation zeroes the rest, which also terminates the one-letter formula. A precision
// of 100 makes PrecisionItem select item 2, and OnPrecisionLeft turns item 2 back into 100.
FUNCVARPARAM FreshBlock()
{
    FUNCVARPARAM block{};
    block.szFormula[0] = u'x';
    block.nCount = 1;
    block.nPrecision = 100;
    return block;
}

// The precision item a block's precision selects: log10 of it when that is 1 to 5, else 0.
int PrecisionItem(int nPrecision)
{
    if (nPrecision == 0)
        return 0;
    // The sign is dropped and the fraction cut: 250 gives about 2.4 and so item 2, while 1000000
    // gives 6 and falls back to 0.
    const int n = static_cast<int>(std::log10(std::fabs(static_cast<double>(nPrecision))));
    return n >= 1 && n <= 5 ? n : 0;
}

// A control's text as the C number readers take it: anything beyond ASCII stops the number.
std::string NarrowAscii(const CString& str)
{
    std::string out;
    for (int i = 0; i < str.GetLength(); ++i)
        out.push_back(str[i] < 0x80 ? static_cast<char>(str[i]) : '?');
    return out;
}

CString Constant(double d)
{
    CString str;
    str.Format(u"%.3f", d);
    return str;
}

} // namespace func_variable_page

BEGIN_MESSAGE_MAP(CFuncVariablePage, CPropertyVariablePage)
    ON_BN_CLICKED(1002, OnCompute)
    ON_EN_KILLFOCUS(1201, OnFormulaLeft)
    ON_EN_CHANGE(1202, OnCountChanged)
    ON_CONTROL_RANGE(CBN_KILLFOCUS, 1301, 1304, OnRowLeft)
    ON_CBN_KILLFOCUS(1305, OnPrecisionLeft)
    ON_LBN_SELCHANGE(1401, OnFunctionChosen)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CFuncVariablePage::CFuncVariablePage(HINSTANCE hTemplates)
    : CPropertyVariablePage(kFuncVariableTemplate), m_block(func_variable_page::FreshBlock())
{
    m_hTemplateInstance = hTemplates;
}

BOOL CFuncVariablePage::OnInitDialog()
{
    using namespace func_variable_page;
    CPropertyVariablePage::OnInitDialog();
    ::SendDlgItemMessageW(m_hWnd, kFormula, EM_LIMITTEXT, kFormulaUnits, 0);
    SetDlgItemText(kFormula, m_block.szFormula);
    CString str;
    str.Format(u"%d", m_block.nCount);
    // Setting this text can raise EN_CHANGE and so run OnCountChanged at once, while the row lists
    // are still empty; RefreshRows is therefore needed again after they are filled.
    SetDlgItemText(kCount, str);
    EnableRows();
    SetUpScrollBar();
    str.Format(LoadVarnetString(m_hTemplateInstance, kLimitText).GetString(), kFuncVarMaxVariables);
    SetDlgItemText(kLimit, str);
    for (int r = 0; r < kFuncVariableRows; ++r) {
        for (int i = 0; i < GetLists().GetCount(kVariableList); ++i) {
            const int nItem = static_cast<int>(::SendDlgItemMessageW(m_hWnd, kFirstRow + r, CB_ADDSTRING, 0,
                reinterpret_cast<LPARAM>(GetLists().GetName(kVariableList, i).GetString())));
            ::SendDlgItemMessageW(m_hWnd, kFirstRow + r, CB_SETITEMDATA, nItem,
                                  reinterpret_cast<LPARAM>(GetLists().GetHandle(kVariableList, i)));
        }
    }
    RefreshRows();
    for (const char16_t* pszEntry : kFunctionList)
        ::SendDlgItemMessageW(m_hWnd, kFunctions, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszEntry));
    for (int i = 0; i < kPrecisionChoices; ++i)
        ::SendDlgItemMessageW(m_hWnd, kPrecision, CB_ADDSTRING, 0,
                              reinterpret_cast<LPARAM>(LoadVarnetString(m_hTemplateInstance, kFirstPrecisionText + i).GetString()));
    ::SendDlgItemMessageW(m_hWnd, kPrecision, CB_SETCURSEL, PrecisionItem(m_block.nPrecision), 0);
    return TRUE;
}

void CFuncVariablePage::EnableRows()
{
    using namespace func_variable_page;
    for (int r = 0; r < kFuncVariableRows; ++r) {
        // The test ignores m_nFirst: scrolling needs more variables than rows, and then r is below
        // the count for all rows.
        const BOOL bEnable = r < m_block.nCount;
        ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(kFirstLabel + r)), bEnable);
        ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(kFirstRow + r)), bEnable);
    }
}

void CFuncVariablePage::SetUpScrollBar()
{
    using namespace func_variable_page;
    HWND hBar = ::GetDlgItem(m_hWnd, kScrollBar);
    if (m_block.nCount > kFuncVariableRows) {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        si.nMin = 0;
        // With a page of kFuncVariableRows the thumb stops at nMax - nPage + 1, which is nCount -
        // kFuncVariableRows, the same limit OnVScroll clamps to. Ten variables on four rows would
        // stop at 6.
        si.nMax = m_block.nCount - 1;
        si.nPage = kFuncVariableRows;
        si.nPos = m_nFirst;
        ::SetScrollInfo(hBar, SB_CTL, &si, TRUE);
        ::ShowWindow(hBar, SW_SHOW);
    } else {
        ::ShowWindow(hBar, SW_HIDE);
    }
    LabelRows();
}

void CFuncVariablePage::LabelRows()
{
    using namespace func_variable_page;
    for (int r = 0; r < kFuncVariableRows; ++r) {
        const int k = std::clamp(m_nFirst + r, 0, kFuncVarMaxVariables - 1);
        CString str;
        str.Format(u"%c = ", static_cast<int>(kFuncVarLetters[k]));
        SetDlgItemText(kFirstLabel + r, str);
    }
}

void CFuncVariablePage::RefreshRows()
{
    for (int r = 0; r < kFuncVariableRows; ++r)
        FillRow(r);
}

void CFuncVariablePage::FillRow(int r)
{
    using namespace func_variable_page;
    const int k = m_nFirst + r;
    if (k < 0 || k >= kFuncVarMaxVariables)
        return;
    const HWND hCombo = ::GetDlgItem(m_hWnd, static_cast<int>(kFirstRow + r));
    void* pHandle = m_block.arrVarObjects[k];
    // The value -1 clears the selection and the text, so an object that is not in the list shows
    // an empty row while the block keeps its handle.
    int nFound = -1;
    if (pHandle != nullptr) {
        const int nItems = static_cast<int>(::SendMessageW(hCombo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < nItems && nFound < 0; ++i)
            if (reinterpret_cast<void*>(::SendMessageW(hCombo, CB_GETITEMDATA, i, 0)) == pHandle)
                nFound = i;
    }
    ::SendMessageW(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nFound), 0);
    // Must follow the selection message above, which would wipe the constant.
    if (pHandle == nullptr)
        ::SetWindowTextW(hCombo, Constant(m_block.arrValues[k]).GetString());
}

int CFuncVariablePage::Evaluate()
{
    using namespace func_variable_page;
    const PFNEVALUATE pfnEvaluate = VarnetApp().m_pfnEvaluate;
    if (pfnEvaluate == nullptr)
        return 0;
    // Cleared first, so a callback that sets nothing counts as a failure.
    m_block.nOk = 0;
    pfnEvaluate(&m_block);
    // The callback can write to both texts, so their last unit is set to zero before they are read
    // as strings.
    m_block.szFormula[kFuncVarTextLength - 1] = 0;
    m_block.szText[kFuncVarTextLength - 1] = 0;
    const int nCount = std::clamp(m_block.nCount, 0, kFuncVarMaxVariables);
    int n = 0;
    // Writes a letter and a space per variable: a count of 3 fills units 0 to 5 and the terminator
    // goes to 6. szVariables thus needs twice kFuncVarMaxVariables plus one.
    for (int k = 0; k < nCount; ++k) {
        m_block.szVariables[n++] = static_cast<WCHAR>(kFuncVarLetters[k]);
        m_block.szVariables[n++] = u' ';
    }
    m_block.szVariables[n] = 0;
    if (m_hWnd != nullptr) {
        SetDlgItemText(kMessage, m_block.szText);
        SetDlgItemText(kFormula, m_block.szFormula);
    }
    return m_block.nOk;
}

void CFuncVariablePage::EnableSheetOk(BOOL bEnable)
{
    if (HWND hParent = ::GetParent(m_hWnd))
        ::EnableWindow(::GetDlgItem(hParent, IDOK), bEnable);
}

// The typed text has to be in the block by now, through OnFormulaLeft, since Evaluate takes the
// formula from the block and then writes it back over the field.
void CFuncVariablePage::OnCompute()
{
    Evaluate();
    if (m_block.nOk != 0) {
        EnableSheetOk(TRUE);
    } else {
        SetDlgItemText(func_variable_page::kMessage, m_block.szText);
        EnableSheetOk(FALSE);
    }
}

void CFuncVariablePage::OnOK()
{
    OnCompute();
    if (m_block.nOk == 0) {
        CString str;
        str.Format(u"Error! %s", m_block.szText);
        ::MessageBox(m_hWnd, str.GetString(), nullptr, MB_OK);
    }
}

void CFuncVariablePage::OnFormulaLeft()
{
    using namespace func_variable_page;
    CString str;
    GetDlgItemText(kFormula, str);
    const int n = std::min(str.GetLength(), kFormulaUnits);
    std::copy(str.GetString(), str.GetString() + n, m_block.szFormula);
    m_block.szFormula[n] = 0;
    DWORD dwStart = 0;
    ::SendDlgItemMessageW(m_hWnd, kFormula, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), 0);
    // The insertion point is kept for OnFunctionChosen, which runs once the focus has moved to the
    // function list; the limit covers text that was cut.
    m_nCaret = std::min(static_cast<int>(dwStart), n);
}

void CFuncVariablePage::OnCountChanged()
{
    using namespace func_variable_page;
    CString str;
    GetDlgItemText(kCount, str);
    // Empty or unreadable text gives 0, which disables the rows; a number too large for long comes
    // back as its limit and is clamped like the others.
    const long nTyped = std::strtol(NarrowAscii(str).c_str(), nullptr, 10);
    m_block.nCount = static_cast<int>(std::clamp<long>(nTyped, 0, kFuncVarMaxVariables));
    EnableRows();
    // Reset before SetUpScrollBar, which takes the scroll position and the labels from it.
    m_nFirst = 0;
    SetUpScrollBar();
    RefreshRows();
}

void CFuncVariablePage::OnRowLeft(UINT nID)
{
    using namespace func_variable_page;
    const int r = static_cast<int>(nID - kFirstRow);
    const int k = m_nFirst + r;
    if (k < 0 || k >= kFuncVarMaxVariables)
        return;
    const HWND hCombo = ::GetDlgItem(m_hWnd, static_cast<int>(nID));
    const LRESULT nItem = ::SendMessageW(hCombo, CB_GETCURSEL, 0, 0);
    // A variable is either an object or a constant: storing one clears the other, and FillRow
    // shows the constant just when the handle is null.
    if (nItem != CB_ERR) {
        m_block.arrVarObjects[k] = reinterpret_cast<CPgVarIF*>(::SendMessageW(hCombo, CB_GETITEMDATA, nItem, 0));
        m_block.arrValues[k] = 0;
        return;
    }
    CString str;
    CWnd::FromHandle(hCombo)->GetWindowText(str);
    m_block.arrValues[k] = std::strtod(NarrowAscii(str).c_str(), nullptr);
    m_block.arrVarObjects[k] = nullptr;
    ::SetWindowTextW(hCombo, Constant(m_block.arrValues[k]).GetString());
}

void CFuncVariablePage::OnPrecisionLeft()
{
    // Indexed by list item, the inverse of PrecisionItem; CB_ERR is negative and changes nothing.
    static const int kValues[] = {1, 10, 100, 1000, 10000, 100000};
    const LRESULT nItem = ::SendDlgItemMessageW(m_hWnd, func_variable_page::kPrecision, CB_GETCURSEL, 0, 0);
    if (nItem >= 0 && nItem < func_variable_page::kPrecisionChoices)
        m_block.nPrecision = kValues[nItem];
}

void CFuncVariablePage::OnFunctionChosen()
{
    using namespace func_variable_page;
    const LRESULT nIndex = ::SendDlgItemMessageW(m_hWnd, kFunctions, LB_GETCURSEL, 0, 0);
    if (nIndex < 0 || nIndex >= LRESULT(std::size(kFunctionList)))
        return;
    const std::u16string_view entry(kFunctionList[nIndex]);
    std::u16string formula(m_block.szFormula);
    // The block holds 1023 units: an insertion that would pass them is refused.
    if (formula.size() + entry.size() > size_t(kFormulaUnits))
        return;
    const size_t nAt = std::min(size_t(std::max(m_nCaret, 0)), formula.size());
    formula.insert(nAt, entry);
    std::copy(formula.begin(), formula.end(), m_block.szFormula);
    m_block.szFormula[formula.size()] = 0;
    // The position moves past the inserted text, so choices follow each other: in x with position
    // 1, + gives x+ and position 2, then sin(x) gives x+sin(x) and position 8.
    m_nCaret = static_cast<int>(nAt + entry.size());
    SetDlgItemText(kFormula, m_block.szFormula);
}

// The focus goes to the formula first: a row being edited then loses it and OnRowLeft stores its
// text under the old m_nFirst, before the rows are refilled for other variables.
void CFuncVariablePage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    using namespace func_variable_page;
    ::SetFocus(::GetDlgItem(m_hWnd, kFormula));
    const HWND hBar = ::GetDlgItem(m_hWnd, kScrollBar);
    if (m_block.nCount - kFuncVariableRows > 0 && hBar != nullptr &&
        CWnd::SafeHwnd(reinterpret_cast<CWnd*>(pScrollBar)) == hBar) {
        int nFirst = m_nFirst;
        switch (nSBCode) {
        case SB_LINEUP: nFirst -= 1; break;
        case SB_LINEDOWN: nFirst += 1; break;
        case SB_PAGEUP: nFirst -= 5; break;
        case SB_PAGEDOWN: nFirst += 5; break;
        case SB_THUMBTRACK: nFirst = static_cast<int>(nPos); break;
        default: break;
        }
        // The test above makes the upper limit at least 1, as std::clamp needs its limits in
        // order. Page steps of 5 and the tracked position are cut to it.
        m_nFirst = std::clamp(nFirst, 0, m_block.nCount - kFuncVariableRows);
        ::SetScrollPos(hBar, SB_CTL, m_nFirst, TRUE);
        LabelRows();
        RefreshRows();
    }
    CPropertyVariablePage::OnVScroll(nSBCode, nPos, pScrollBar);
}
