/*
 * Lets the user enter a formula, the number of its variables and a variable or constant for each,
 * and has the host's evaluator judge the result. The member record is the state behind all
 * controls: fields are copied into it as they lose focus or change, and the evaluator works on
 * that record. A fixed set of rows looks onto the longer list of variables, row r showing variable
 * m_nFirstRow + r, so a change of count or scroll position must redraw the rows. The outcome of an
 * evaluation also enables or disables the OK button of the surrounding sheet.
 */
#include "dialoglib/FuncVariablePage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "dialoglib/HostServices.h"
#include "dialoglib/PrecisionChoices.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Resource.h"
#include "platform/ui/WinUser.h"

namespace func_variable_page {

constexpr int kFormulaEdit = 44050;
constexpr int kCountEdit = 44051;
constexpr int kMessageEdit = 44052;
constexpr int kLimitLabel = 44004;
constexpr int kPrecisionList = 44254;
constexpr int kFirstRowLabel = 44000;
constexpr int kFirstRowList = 44250;
constexpr int kScrollBar = 44350;
constexpr int kFunctionList = 44300;
constexpr int kComputeButton = 44101;
constexpr UINT IDS_VARIABLE_LIMIT = 28048;
constexpr int kFormulaUnits = kFuncVarTextLength - 1;
constexpr int kPageStep = 5;
// The letter of variable k: 0 to 2 are x, y, z, then a follows at 3 and w ends the run at 25.
constexpr const char16_t* kLetters = u"xyzabcdefghijklmnopqrstuvw";

constexpr const char16_t* kFunctions[] = {u"+",       u"-",      u"*",      u"/",       u"x^y = pow(x, y)",
                                          u"sin(x)",  u"cos(x)", u"tan(x)", u"sinh(x)", u"cosh(x)",
                                          u"tanh(x)", u"asin(x)", u"acos(x)", u"atan(x)", u"exp(x)",
                                          u"ln(x)",   u"log(x)", u"pow(x, y)", u"sqrt(x)", u"abs(x)"};

// The starting record: formula "x", one variable, precision 100, everything else zero. The zeroed
// rest also terminates the formula.
FUNCVARPARAM FreshRecord()
{
    FUNCVARPARAM record{};
    record.szFormula[0] = u'x';
    record.nCount = 1;
    record.nPrecision = 100;
    return record;
}

CString Constant(double d)
{
    CString str;
    str.Format(u"%.3f", d);
    return str;
}

// Reads the leading number and ignores what follows: "12ab" gives 12, and text without a number
// gives 0.
double ReadNumber(const CString& str) { return std::strtod(Utf16ToUtf8(str).c_str(), nullptr); }

CString ItemText(HWND hWnd, int nID)
{
    WCHAR szText[kFuncVarTextLength] = {};
    ::GetDlgItemTextW(hWnd, nID, szText, kFuncVarTextLength);
    return CString(szText);
}

// Copies at most kFormulaUnits units and always terminates, so the target needs room for
// kFuncVarTextLength units; longer text is cut.
void CopyText(WCHAR* pszOut, const CString& str)
{
    const int n = std::min(str.GetLength(), kFormulaUnits);
    std::memcpy(pszOut, str.GetString(), static_cast<size_t>(n) * sizeof(WCHAR));
    pszOut[n] = 0;
}

// The variable item callback of a row: its list is the user record's list; no copies kept.
int AddRowVariable(const PGVARPARAM* pInfo, const CString* pName, void* pUser)
{
    // The variable's pointer becomes the entry's item data, by which RefreshRows finds a row's
    // entry again and OnRowLeft stores the choice.
    const auto* pListUser = static_cast<const PGVARENUMUSER*>(pUser);
    if (pInfo == nullptr || pListUser == nullptr)
        return 1;
    const auto hList = static_cast<HWND>(pListUser->pList);
    const LRESULT nEntry =
        ::SendMessageW(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pName != nullptr ? pName->GetString() : u""));
    // A negative index means the list refused the text, so there is no entry to attach the pointer
    // to.
    if (nEntry >= 0)
        ::SendMessageW(hList, CB_SETITEMDATA, static_cast<WPARAM>(nEntry), reinterpret_cast<LPARAM>(pInfo->pVariable));
    return 1;
}

} // namespace func_variable_page

BEGIN_MESSAGE_MAP(CFuncVariablePage, CPropertyPage)
    ON_EN_KILLFOCUS(func_variable_page::kFormulaEdit, OnFormulaLeft)
    ON_LBN_SELCHANGE(func_variable_page::kFunctionList, OnFunctionChosen)
    ON_EN_CHANGE(func_variable_page::kCountEdit, OnCountChanged)
    ON_CONTROL_RANGE(CBN_KILLFOCUS, func_variable_page::kFirstRowList,
                     func_variable_page::kFirstRowList + kVisibleRows - 1, OnRowLeft)
    ON_CBN_KILLFOCUS(func_variable_page::kPrecisionList, OnPrecisionLeft)
    ON_BN_CLICKED(func_variable_page::kComputeButton, OnCompute)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CFuncVariablePage::CFuncVariablePage() : CPropertyPage(IDD), m_record(func_variable_page::FreshRecord()) {}

// Only stores the two pointers. They are read when OnInitDialog fills the row lists, so this must
// be called before the page's window is created.
void CFuncVariablePage::SetData(void* pBoard, void* pCurrent)
{
    m_pBoard = pBoard;
    m_pCurrent = pCurrent;
}

BOOL CFuncVariablePage::OnInitDialog()
{
    using namespace func_variable_page;
    CPropertyPage::OnInitDialog();
    ::SetDlgItemTextW(m_hWnd, kFormulaEdit, m_record.szFormula);
    CString str;
    // Setting the count's text raises EN_CHANGE, so OnCountChanged already draws the rows here,
    // while their lists are still empty.
    str.Format(u"%d", m_record.nCount);
    ::SetDlgItemTextW(m_hWnd, kCountEdit, str.GetString());
    str.Format(LoadText(IDS_VARIABLE_LIMIT).GetString(), kFuncVarMaxVariables);
    ::SetDlgItemTextW(m_hWnd, kLimitLabel, str.GetString());
    // Must come before ShowRows: a row bound to a variable is shown by selecting its list entry,
    // and without entries it would stay blank.
    FillRowLists();
    ShowRows();
    const HWND hFunctions = ::GetDlgItem(m_hWnd, kFunctionList);
    for (const char16_t* pszFunction : kFunctions)
        ::SendMessageW(hFunctions, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszFunction));
    const HWND hPrecision = ::GetDlgItem(m_hWnd, kPrecisionList);
    for (int i = 0; i < kPrecisionChoiceCount; ++i) {
        ::SendMessageW(hPrecision, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kPrecisionChoiceTexts[i]));
        ::SendMessageW(hPrecision, CB_SETITEMDATA, static_cast<WPARAM>(i), kPrecisionChoices[i]);
    }
    // The precision is a power of ten and its exponent is the list index: 100 selects entry 2.
    // Zero, negative values and exponents beyond 5 fall back to entry 0.
    const int nDecimals = m_record.nPrecision > 0 ? static_cast<int>(std::log10(m_record.nPrecision)) : 0;
    ::SendMessageW(hPrecision, CB_SETCURSEL, nDecimals >= 1 && nDecimals <= 5 ? nDecimals : 0, 0);
    return TRUE;
}

// Each row's list receives the full enumeration of the board's variables. Entries are appended
// without clearing, so a second call would double them.
void CFuncVariablePage::FillRowLists()
{
    for (int r = 0; r < kVisibleRows; ++r) {
        PGVARENUMUSER user{::GetDlgItem(m_hWnd, func_variable_page::kFirstRowList + r), nullptr, m_pCurrent};
        CallEnumPgVarFunc(m_pBoard, &func_variable_page::AddRowVariable, &user);
    }
}

// Rows enabled below the count, the scroll bar, and the rows' labels and values.
void CFuncVariablePage::ShowRows()
{
    for (int r = 0; r < kVisibleRows; ++r)
        ::EnableWindow(::GetDlgItem(m_hWnd, func_variable_page::kFirstRowList + r), r < m_record.nCount);
    SetScrollBar();
    RefreshRows();
}

void CFuncVariablePage::SetScrollBar()
{
    const HWND hBar = ::GetDlgItem(m_hWnd, func_variable_page::kScrollBar);
    if (m_record.nCount <= kVisibleRows) {
        ::ShowWindow(hBar, SW_HIDE);
        return;
    }
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // With the page size set, the furthest position a scroll bar reaches is nMax - nPage + 1, here
    // nCount - kVisibleRows, the same limit OnVScroll clamps to. For example, 12 variables and 5
    // rows would give 11 - 5 + 1 = 7.
    si.nMax = m_record.nCount - 1;
    si.nPage = kVisibleRows;
    si.nPos = m_nFirstRow;
    ::SetScrollInfo(hBar, SB_CTL, &si, TRUE);
    ::ShowWindow(hBar, SW_SHOW);
}

// Redraws each row from the record; rows past the count are filled too, merely disabled by
// ShowRows. A bound variable takes precedence over the constant, and one that no list entry holds
// leaves the row blank.
void CFuncVariablePage::RefreshRows()
{
    using namespace func_variable_page;
    for (int r = 0; r < kVisibleRows; ++r) {
        const int k = m_nFirstRow + r;
        CString strLabel;
        strLabel.Format(u"%c = ", kLetters[k]);
        ::SetDlgItemTextW(m_hWnd, kFirstRowLabel + r, strLabel.GetString());
        const HWND hList = ::GetDlgItem(m_hWnd, kFirstRowList + r);
        ::SendMessageW(hList, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        void* pVariable = m_record.arrVarObjects[k];
        const auto nEntries = static_cast<int>(::SendMessageW(hList, CB_GETCOUNT, 0, 0));
        for (int i = 0; pVariable != nullptr && i < nEntries; ++i)
            if (reinterpret_cast<void*>(::SendMessageW(hList, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == pVariable)
                ::SendMessageW(hList, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
        if (pVariable == nullptr)
            ::SetWindowTextW(hList, Constant(m_record.arrValues[k]).GetString());
    }
}

void CFuncVariablePage::OnFormulaLeft()
{
    func_variable_page::CopyText(m_record.szFormula, func_variable_page::ItemText(m_hWnd, func_variable_page::kFormulaEdit));
    // The caret is remembered on leaving because choosing a function moves the focus to the list.
    // Only the start of a selection is kept, so the inserted text goes before selected text and
    // doesn't replace it.
    DWORD dwStart = 0;
    ::SendMessageW(::GetDlgItem(m_hWnd, func_variable_page::kFormulaEdit), EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart), 0);
    m_nCaret = static_cast<int>(dwStart);
}

void CFuncVariablePage::OnFunctionChosen()
{
    using namespace func_variable_page;
    // The list index is used directly as an index into kFunctions, so the list must keep the order
    // of that table.
    const LRESULT nChosen = ::SendMessageW(::GetDlgItem(m_hWnd, kFunctionList), LB_GETCURSEL, 0, 0);
    if (nChosen < 0 || nChosen >= static_cast<LRESULT>(std::size(kFunctions)))
        return;
    CString strFormula(m_record.szFormula);
    const CString strInsert(kFunctions[nChosen]);
    // A text that would not fit the formula is not inserted.
    if (strFormula.GetLength() + strInsert.GetLength() > kFormulaUnits)
        return;
    // The formula may have become shorter since the caret was saved, hence the clamp. With "x+"
    // and caret 2, choosing sin(x) gives "x+sin(x)" and moves the caret to 2 + 6 = 8, so the next
    // choice follows it.
    const int nAt = std::clamp(m_nCaret, 0, strFormula.GetLength());
    strFormula.Insert(nAt, strInsert);
    m_nCaret = nAt + strInsert.GetLength();
    CopyText(m_record.szFormula, strFormula);
    ::SetDlgItemTextW(m_hWnd, kFormulaEdit, m_record.szFormula);
}

void CFuncVariablePage::OnCountChanged()
{
    const int nCount = static_cast<int>(func_variable_page::ReadNumber(func_variable_page::ItemText(m_hWnd, func_variable_page::kCountEdit)));
    // An empty field gives 0 and disables all rows; "2.7" gives 2. The typed text itself isn't
    // corrected, only the record's count.
    m_record.nCount = std::clamp(nCount, 0, kFuncVarMaxVariables);
    // Back to the top, since the old first row could lie beyond what a smaller count allows.
    m_nFirstRow = 0;
    ShowRows();
}

// Stores one row as either a variable or a constant and clears the other, so RefreshRows can tell
// them apart by the pointer alone. Typed text leaves no list selection and is read as a number,
// then shown with three decimals: 1.5 becomes 1.500.
void CFuncVariablePage::OnRowLeft(UINT nID)
{
    using namespace func_variable_page;
    // From screen row to variable: with first row 3, id 44252 is the third row and gives k = 3 + 2
    // = 5, the letter c.
    const int k = m_nFirstRow + static_cast<int>(nID) - kFirstRowList;
    const HWND hList = ::GetDlgItem(m_hWnd, static_cast<int>(nID));
    const LRESULT nSelected = ::SendMessageW(hList, CB_GETCURSEL, 0, 0);
    if (nSelected >= 0) {
        m_record.arrVarObjects[k] =
            reinterpret_cast<CPgVarIF*>(::SendMessageW(hList, CB_GETITEMDATA, static_cast<WPARAM>(nSelected), 0));
        m_record.arrValues[k] = 0.0;
        return;
    }
    m_record.arrValues[k] = ReadNumber(ItemText(m_hWnd, static_cast<int>(nID)));
    m_record.arrVarObjects[k] = nullptr;
    ::SetWindowTextW(hList, Constant(m_record.arrValues[k]).GetString());
}

void CFuncVariablePage::OnPrecisionLeft()
{
    const HWND hList = ::GetDlgItem(m_hWnd, func_variable_page::kPrecisionList);
    const LRESULT nSelected = ::SendMessageW(hList, CB_GETCURSEL, 0, 0);
    if (nSelected >= 0)
        m_record.nPrecision = static_cast<int>(::SendMessageW(hList, CB_GETITEMDATA, static_cast<WPARAM>(nSelected), 0));
}

// The focus goes to the formula first, so that a row being edited loses it and OnRowLeft stores
// its text under the old m_nFirstRow. Moving the rows before that would file the value under the
// wrong variable.
void CFuncVariablePage::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    ::SetFocus(::GetDlgItem(m_hWnd, func_variable_page::kFormulaEdit));
    if (m_record.nCount <= kVisibleRows)
        return;
    int nFirst = m_nFirstRow;
    switch (nSBCode) {
    case SB_LINEUP: --nFirst; break;
    case SB_LINEDOWN: ++nFirst; break;
    case SB_PAGEUP: nFirst -= func_variable_page::kPageStep; break;
    case SB_PAGEDOWN: nFirst += func_variable_page::kPageStep; break;
    case SB_THUMBTRACK: nFirst = static_cast<int>(nPos); break;
    default: break;
    }
    // The early return above guarantees more variables than rows, so the upper limit is at least 1
    // and the clamp's range is valid.
    m_nFirstRow = std::clamp(nFirst, 0, m_record.nCount - kVisibleRows);
    SetScrollBar();
    RefreshRows();
}

// Runs the host's evaluator on the record and returns its verdict; without an evaluator it returns
// 0 and leaves the record and the controls alone.
int CFuncVariablePage::Evaluate()
{
    using namespace func_variable_page;
    const EEFUNC pfnEvaluator = KrvDlgEvaluator();
    if (pfnEvaluator == nullptr)
        return 0;
    // Cleared beforehand, so an evaluator that doesn't set it counts as a failure.
    m_record.nOk = 0;
    pfnEvaluator(&m_record);
    CString strNames;
    // Lists the letters in use, each followed by a space: a count of 3 gives "x y z ". The count
    // is clamped again because the evaluator had the record in between.
    for (int k = 0; k < std::clamp(m_record.nCount, 0, kFuncVarMaxVariables); ++k) {
        strNames += kLetters[k];
        strNames += u' ';
    }
    CopyText(m_record.szVariables, strNames);
    // The formula is written back as well, so the field shows what the record holds after the
    // evaluator has had it.
    if (::IsWindow(m_hWnd)) {
        ::SetDlgItemTextW(m_hWnd, kMessageEdit, m_record.szText);
        ::SetDlgItemTextW(m_hWnd, kFormulaEdit, m_record.szFormula);
    }
    return m_record.nOk;
}

void CFuncVariablePage::EnableSheetOk(BOOL bEnable)
{
    if (m_pSheet != nullptr)
        ::EnableWindow(::GetDlgItem(m_pSheet->GetSafeHwnd(), IDOK), bEnable);
}

void CFuncVariablePage::OnCompute()
{
    const BOOL bOk = Evaluate() != 0 ? TRUE : FALSE;
    if (!bOk && ::IsWindow(m_hWnd))
        ::SetDlgItemTextW(m_hWnd, func_variable_page::kMessageEdit, m_record.szText);
    EnableSheetOk(bOk);
}

// Evaluates once more, so the verdict belongs to the record as it now stands, and reports a
// failure with the evaluator's text in a message box.
void CFuncVariablePage::OnOK()
{
    OnCompute();
    if (m_record.nOk != 0)
        return;
    CString str;
    str.Format(u"Error! %s", m_record.szText);
    AfxMessageBox(str, MB_OK);
}
