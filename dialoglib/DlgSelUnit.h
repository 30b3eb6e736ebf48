#pragma once
// The child dialog that picks the unit of an angle, a length or an area.

#include "platform/ui/Dialog.h"

class CDlgSelUnit : public CDialog {
public:
    static constexpr UINT IDD = 13038;
    CDlgSelUnit() : CDialog(IDD) {}

    BOOL Init(CWnd* pParent, UINT nIDPlaceholder, int nKind, int nUnit);
    int GetUnit() const { return m_nUnit; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnUnitChosen();
    DECLARE_MESSAGE_MAP()

private:
    int m_nKind = 0;
    int m_nUnit = 0;
};
