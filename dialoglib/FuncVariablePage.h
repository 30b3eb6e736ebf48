#pragma once
// The page of a function variable: its formula, up to 26 variables each bound to a typed
// constant or a board variable, the precision of its result, and its evaluation by the host.

#include "mathkit/FuncVarParam.h"
#include "platform/ui/PropertySheet.h"

class CScrollBar;

class CFuncVariablePage : public CPropertyPage {
public:
    static constexpr UINT IDD = 13045;
    static constexpr int kVisibleRows = 4;

    CFuncVariablePage();

    void SetData(void* pBoard, void* pCurrent);
    void SetRecord(const FUNCVARPARAM& record) { m_record = record; }
    const FUNCVARPARAM& GetRecord() const { return m_record; }
    // The record's ok word after the host's evaluator ran; 0 without an evaluator.
    int Evaluate();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnFormulaLeft();
    void OnFunctionChosen();
    void OnCountChanged();
    void OnRowLeft(UINT nID);
    void OnPrecisionLeft();
    void OnCompute();
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

private:
    void ShowRows();
    void SetScrollBar();
    void RefreshRows();
    void FillRowLists();
    void EnableSheetOk(BOOL bEnable);

    FUNCVARPARAM m_record{};
    void* m_pBoard = nullptr;
    void* m_pCurrent = nullptr;
    int m_nFirstRow = 0;
    int m_nCaret = 0;
};
