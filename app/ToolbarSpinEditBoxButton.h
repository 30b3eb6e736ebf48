#pragma once
// A toolbar edit box with an up-down control beside it that steps a decimal number between a
// minimum and a maximum.

#include <memory>

#include "app/ToolbarSpinButtonCtrl.h"
#include "platform/ui/MFCToolBarComboBoxButton.h"

class CToolbarSpinEditBoxButton : public CMFCToolBarEditBoxButton {
    DECLARE_SERIAL(CToolbarSpinEditBoxButton)
public:
    CToolbarSpinEditBoxButton();
    CToolbarSpinEditBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth);
    ~CToolbarSpinEditBoxButton() override;

    void CopyFrom(const CMFCToolBarButton& src) override;
    void Serialize(CArchive& ar) override;
    CEdit* CreateEdit(CWnd* pWndParent, const CRect& rect) override;
    void OnMove() override;

    void SetRange(double dMin, double dMax, double dStep, int nDecimals);
    void GetRange(double& dMin, double& dMax, double& dStep, int& nDecimals) const;
    CToolbarSpinButtonCtrl& GetSpinButton() { return *m_pSpin; }
    // The edit box's window rectangle up to the right edge of the up-down control, inflated by 1.
    CRect GetBorderRect() const;

private:
    std::unique_ptr<CToolbarSpinButtonCtrl> m_pSpin;
};
