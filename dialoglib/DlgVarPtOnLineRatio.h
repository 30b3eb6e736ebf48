/*
 * Starts one child, m_var, from the given ratio and reads the answer back from it, so GetRatio
 * reflects that ratio only after OnInitDialog has run.
 */
#pragma once
// The page that asks a ratio: one number-or-variable choice.

#include "dialoglib/DlgVar.h"
#include "platform/ui/PropertySheet.h"

class CDlgVarPtOnLineRatio : public CPropertyPage {
public:
    static constexpr UINT IDD = 1576;
    CDlgVarPtOnLineRatio(void* pBoard, const PGVARPARAM& ratio) : CPropertyPage(IDD), m_pBoard(pBoard), m_ratio(ratio) {}

    PGVARPARAM GetRatio() const { return m_var.GetPlainResult(); }

protected:
    BOOL OnInitDialog() override;

private:
    void* m_pBoard = nullptr;
    PGVARPARAM m_ratio;
    CDlgVar m_var;
};
