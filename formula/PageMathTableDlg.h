#pragma once
// The first page ("全局") of the vertical-form arithmetic sheet: the expression, the show and
// frame flags of the character classes, the cell size and spacing, the division styles and the
// extra quotient decimals. It edits the attached record in place at every keystroke and click;
// RestoreRecord puts back the bytes found when the record was attached.

#include "formula/MathTableAttr.h"
#include "platform/ui/PropertySheet.h"

constexpr UINT IDD_PAGE_MATH_TABLE = 1549;
constexpr UINT IDC_MATH_EXPRESSION = 44050;
constexpr UINT IDC_MATH_CELL_WIDTH = 44051;
constexpr UINT IDC_MATH_CELL_HEIGHT = 44052;
constexpr UINT IDC_MATH_SPACING_X = 44053;
constexpr UINT IDC_MATH_SPACING_Y = 44054;
constexpr UINT IDC_MATH_EXTRA_DECIMALS = 44055;
constexpr UINT IDC_MATH_CHECK_FIRST = 44150;
constexpr UINT IDC_MATH_FRENCH_DIVISION = 44163;
constexpr UINT IDC_MATH_CHECK_LAST = 44164;
constexpr UINT IDC_MATH_DECIMALS_SPIN = 44400;

class CPageMathTableDlg : public CPropertyPage {
public:
    CPageMathTableDlg();

    void Attach(MathTableParams* pRecord);
    void RestoreRecord();

    BOOL OnInitDialog() override;

protected:
    // The record's byte of a check box; null for 44163, which is stored inverted as an int.
    BYTE* CheckTarget(UINT nID) const;
    void InitChecks();
    void DisableAll();
    void OnExpressionChanged();
    void OnSizeChanged(UINT nID);
    void OnDecimalsChanged();
    void OnEditKillFocus(UINT nID);
    void OnCheckClicked(UINT nID);
    int* SizeTarget(UINT nID) const;

    MathTableParams* m_pRecord = nullptr;
    MathTableParams m_kept;

    DECLARE_MESSAGE_MAP()
};
