#pragma once
// The frame of the pages whose curve is a formula typed by the user: the formula with its Test
// button, the range of the variable, the message of the last test, the Preview button and the
// reference list of functions. The preview draws the curve only while the formula has passed
// its test (or, on an editing page, came from the curve); there is no live reading of the
// fields: Test and Preview exchange them.

#include "Pg/curves/AgCurvePage.h"
#include "Pg/curves/AgFormulaCheck.h"
#include "platform/ui/ListBox.h"

constexpr UINT IDC_AG_FORMULA = 1079;
constexpr UINT IDC_AG_FORMULA_Y = 1080;
constexpr UINT IDC_AG_TEST = 1447;
constexpr UINT IDC_AG_RANGE_START = 1085;
constexpr UINT IDC_AG_RANGE_END = 1078;
constexpr UINT IDC_AG_MESSAGE = 1059;
constexpr UINT IDC_AG_PREVIEW = 1399;
constexpr UINT IDC_AG_FUNCTION_LIST = 1210;
// The preview frame of the expression pages, in dialog units.
constexpr int kAgExpressionFrameDlu = 175;

// What an expression page's template shows.
struct AgExpressionTemplateLayout {
    LPCWSTR pszCaption = nullptr;
    LPCWSTR pszFormulaLabel = nullptr;
    // The second formula's label; null for one formula.
    LPCWSTR pszSecondLabel = nullptr;
    LPCWSTR pszStartLabel = nullptr;
    LPCWSTR pszEndLabel = nullptr;
    // The check box "角度以∏为单位" beside the range.
    BOOL bAngleInPi = FALSE;
};
CDialogTemplate MakeAgExpressionTemplate(const AgExpressionTemplateLayout& layout);

class CAgExpressionPage : public CAgCurvePage {
    DECLARE_DYNAMIC(CAgExpressionPage)
public:
    BOOL OnInitDialog() override;

    // The test of the page's formulas; its outcome is the message and the accepted flag.
    virtual void TestFormula() = 0;
    BOOL IsFormulaAccepted() const { return m_bFormulaAccepted; }
    const CString& GetFormula() const { return m_strFormula; }
    const CString& GetMessage() const { return m_strMessage; }
    double GetRangeStart() const { return m_dStart; }
    double GetRangeEnd() const { return m_dEnd; }

    void OnTest();
    void OnPreview();

    // The 20 entries of the reference list.
    static int GetFunctionEntryCount();
    static LPCWSTR GetFunctionEntry(int nIndex);

protected:
    CAgExpressionPage(const CDialogTemplate* pTemplate, UINT nTemplateId);

    // The range and the formula as the page's exchange moves them: the list, the end, the
    // start, the formula and the message (the formula before the start when bFormulaFirst).
    void ExchangeExpression(CDataExchange* pDX, BOOL bFormulaFirst);
    void ExchangeFields(CDataExchange* pDX) override { ExchangeExpression(pDX, FALSE); }
    BOOL CanDrawPreview() const override { return m_bFormulaAccepted; }
    // One formula's test with the page's range and message.
    BOOL TestOne(CAgFormulaCheck& check, CString& strFormula, const char* pszVariable, const AgFormulaTexts& texts);

    CListBox m_listFunctions;
    double m_dEnd = 6.0;
    double m_dStart = -6.0;
    CString m_strFormula;
    CString m_strMessage;
    int m_bFormulaAccepted = FALSE;
    CAgFormulaCheck m_check;

    DECLARE_MESSAGE_MAP()
};
