/*
 * Builds the dialog template for pages whose curve comes from typed formulas, and handles what
 * those pages share: the function list, the exchange of formula and range, and the test and
 * preview buttons. ExchangeExpression moves values between controls and members, the test works on
 * the members, and its message reaches the page with the exchange that follows. Preview is a test
 * followed by a repaint.
 */
#include "Pg/curves/AgExpressionPage.h"

#include <iterator>

#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageMap.h"

namespace ag_expression_page {

const LPCWSTR kFunctionEntries[] = {
    u"+",      u"-",      u"*",      u"/",      u"x^y = pow(x,y)", u"sin(x)", u"cos(x)",   u"tan(x)", u"sinh(x)", u"cosh(x)",
    u"tanh(x)", u"asin(x)", u"acos(x)", u"atan(x)", u"exp(x)",        u"ln(x)",  u"log10(x)", u"pow(x,y)", u"sqrt(x)", u"abs(x)",
};

constexpr int kMargin = 7;
constexpr int kPageWidth = 2 * kMargin + 190 + kAgExpressionFrameDlu;
constexpr int kPageHeight = 215;
constexpr int kLabelWidth = 26;
constexpr int kFormulaWidth = 116;
constexpr int kRowHeight = 16;
// The left column runs from 7 to 189 and the frame starts at 197, a gap of 8 whatever the frame's
// size, since the page width grows with it.
constexpr int kLeftWidth = 182;

} // namespace ag_expression_page

CDialogTemplate MakeAgExpressionTemplate(const AgExpressionTemplateLayout& layout)
{
    using namespace ag_expression_page;
    CDialogTemplate t(layout.pszCaption, kPageWidth, kPageHeight, WS_CHILD | DS_SETFONT);
    int y = kMargin;
    const int xEdit = kMargin + kLabelWidth;
    t.AddLabel(layout.pszFormulaLabel, 0xFFFF, kMargin, y + 2, kLabelWidth, 10);
    t.AddEdit(IDC_AG_FORMULA, xEdit, y, kFormulaWidth, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
    // The button starts at 33 + 116 + 4 = 153 and ends at 189, flush with the left column.
    t.AddPushButton(u"测试", IDC_AG_TEST, xEdit + kFormulaWidth + 4, y, 36, 13);
    y += kRowHeight;
    if (layout.pszSecondLabel != nullptr) {
        t.AddLabel(layout.pszSecondLabel, 0xFFFF, kMargin, y + 2, kLabelWidth, 10);
        t.AddEdit(IDC_AG_FORMULA_Y, xEdit, y, kFormulaWidth, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
        y += kRowHeight;
    }
    t.AddLabel(layout.pszStartLabel, 0xFFFF, kMargin, y + 2, kLabelWidth, 10);
    t.AddEdit(IDC_AG_RANGE_START, xEdit, y, 60, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
    if (layout.bAngleInPi)
        t.AddCheckBox(u"角度以∏为单位", 1056, xEdit + 66, y, 90, 12);
    y += kRowHeight;
    t.AddLabel(layout.pszEndLabel, 0xFFFF, kMargin, y + 2, kLabelWidth, 10);
    t.AddEdit(IDC_AG_RANGE_END, xEdit, y, 60, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
    y += kRowHeight + 2;
    t.AddEdit(IDC_AG_MESSAGE, kMargin, y, kLeftWidth, 48, ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | WS_HSCROLL | WS_BORDER);
    y += 52;
    t.AddLabel(u"函数列表", 0xFFFF, kMargin, y, 60, 10);
    y += 11;
    // The list takes the height that is left. With one formula y is 120 here, giving 215 - 7 - 120
    // = 88; a second formula row moves y to 136 and leaves 72.
    t.AddListBox(IDC_AG_FUNCTION_LIST, kMargin, y, kLeftWidth, kPageHeight - kMargin - y, LBS_NOSEL | WS_VSCROLL | WS_BORDER);
    const int xFrame = kPageWidth - kMargin - kAgExpressionFrameDlu;
    t.AddControl(u"Static", u"", IDC_AG_PREVIEW_FRAME, SS_BLACKFRAME, xFrame, kMargin, kAgExpressionFrameDlu,
                 kAgExpressionFrameDlu);
    t.AddPushButton(u"预览", IDC_AG_PREVIEW, xFrame + kAgExpressionFrameDlu - 50, kMargin + kAgExpressionFrameDlu + 6, 50, 14);
    return t;
}

IMPLEMENT_DYNAMIC(CAgExpressionPage, CAgCurvePage)

BEGIN_MESSAGE_MAP(CAgExpressionPage, CAgCurvePage)
    ON_BN_CLICKED(IDC_AG_TEST, OnTest)
    ON_BN_CLICKED(IDC_AG_PREVIEW, OnPreview)
END_MESSAGE_MAP()

CAgExpressionPage::CAgExpressionPage(const CDialogTemplate* pTemplate, UINT nTemplateId)
    : CAgCurvePage(pTemplate, nTemplateId)
{
}

int CAgExpressionPage::GetFunctionEntryCount()
{
    return static_cast<int>(std::size(ag_expression_page::kFunctionEntries));
}

LPCWSTR CAgExpressionPage::GetFunctionEntry(int nIndex)
{
    return nIndex >= 0 && nIndex < GetFunctionEntryCount() ? ag_expression_page::kFunctionEntries[nIndex] : nullptr;
}

BOOL CAgExpressionPage::OnInitDialog()
{
    // The base call must come first: it runs the exchange in which DDX_Control binds
    // m_listFunctions, and AddString needs that window.
    CAgCurvePage::OnInitDialog();
    for (int i = 0; i < GetFunctionEntryCount(); ++i)
        m_listFunctions.AddString(GetFunctionEntry(i));
    return TRUE;
}

// The order matters when a field is no number, since the exchange stops there. With a bad start
// value, bFormulaFirst has already taken the new formula; without it the old formula stays.
void CAgExpressionPage::ExchangeExpression(CDataExchange* pDX, BOOL bFormulaFirst)
{
    DDX_Control(pDX, IDC_AG_FUNCTION_LIST, m_listFunctions);
    DDX_Text(pDX, IDC_AG_RANGE_END, m_dEnd);
    if (bFormulaFirst)
        DDX_Text(pDX, IDC_AG_FORMULA, m_strFormula);
    DDX_Text(pDX, IDC_AG_RANGE_START, m_dStart);
    if (!bFormulaFirst)
        DDX_Text(pDX, IDC_AG_FORMULA, m_strFormula);
    DDX_Text(pDX, IDC_AG_MESSAGE, m_strMessage);
}

BOOL CAgExpressionPage::TestOne(CAgFormulaCheck& check, CString& strFormula, const char* pszVariable,
                                const AgFormulaTexts& texts)
{
    // The range comes from the members, so a page with two formulas tests both over the same
    // interval.
    return check.Test(strFormula, m_dStart, m_dEnd, pszVariable, texts, m_strMessage);
}

void CAgExpressionPage::OnTest()
{
    // A field that is no number was reported by the exchange; the test runs on what it left.
    (void)UpdateData(TRUE);
    TestFormula();
    // Writes the members back, which is what makes the new message visible.
    UpdateData(FALSE);
}

void CAgExpressionPage::OnPreview()
{
    // The test runs first because it reads the fields into the members; its result does not hold
    // back the repaint.
    OnTest();
    InvalidateCurvePreview();
}
