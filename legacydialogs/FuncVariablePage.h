#pragma once
// The function-variable page: a formula f(x) in up to 26 variables, each bound to a constant
// or to one of the host's variables, the display precision, and the host's evaluator to
// compute it. The page edits its own copy of the sheet's FUNCVARPARAM block.

#include "legacydialogs/PropertyVariablePage.h"

constexpr UINT kFuncVariableTemplate = 232;
constexpr int kFuncVariableRows = 4;

class CFuncVariablePage : public CPropertyVariablePage {
public:
    // Templates come from hTemplates, the library's UI resource module.
    explicit CFuncVariablePage(HINSTANCE hTemplates);

    void CopyIn(const FUNCVARPARAM& block) { m_block = block; }
    void CopyOut(FUNCVARPARAM* pBlock) const { *pBlock = m_block; }
    const FUNCVARPARAM& GetBlock() const { return m_block; }
    // Has the host's evaluator compute the block: its ok field, or 0 without an evaluator.
    int Evaluate();

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void OnCompute();
    void OnFormulaLeft();
    void OnCountChanged();
    void OnRowLeft(UINT nID);
    void OnPrecisionLeft();
    void OnFunctionChosen();
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    void EnableRows();
    void SetUpScrollBar();
    void LabelRows();
    void RefreshRows();
    void FillRow(int r);
    void EnableSheetOk(BOOL bEnable);

    FUNCVARPARAM m_block{};
    int m_nFirst = 0;   // the variable in the top row
    int m_nCaret = 0;   // where a chosen function goes into the formula
};
