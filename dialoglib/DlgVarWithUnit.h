#pragma once
// A number-or-variable choice with its unit: the result is the chosen variable's own record,
// or the typed number, with the chosen unit in the low four bits of its unit byte.

#include "dialoglib/DlgSelUnit.h"
#include "dialoglib/DlgVar.h"

class CDlgVarWithUnit : public CDialog {
public:
    static constexpr UINT IDD = 13047;
    CDlgVarWithUnit() : CDialog(IDD) {}

    BOOL Init(CWnd* pParent, UINT nIDPlaceholder, void* pBoard, BYTE byUnitFormat, int nKind, const PGVARPARAM* pRecord,
              void* pCurrent);
    PGVARPARAM GetResult() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    LRESULT OnChildChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void* m_pBoard = nullptr;
    void* m_pCurrent = nullptr;
    const PGVARPARAM* m_pRecord = nullptr;
    BYTE m_byUnitFormat = 0;
    int m_nKind = 0;
    CDlgVar m_var;
    CDlgSelUnit m_unit;
};

// The looked-up form of a choice: the listed variable's whole record, else the typed number
// with no variable, kind 0 and the caller's unit byte.
PGVARPARAM LookUpVarResult(const CDlgVar& var);
