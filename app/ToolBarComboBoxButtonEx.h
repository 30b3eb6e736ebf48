#pragma once
// A toolbar combo box button that makes its combo window from any combo box class (the font
// name box, the table bar's boxes) and can widen its dropped list.

#include "platform/ui/ComboBox.h"
#include "platform/ui/MFCToolBarComboBoxButton.h"

// A combo box that fills its own list (the button holds no items for it).
class COwnListComboBox : public CComboBox {
public:
    virtual void FillList() = 0;
};

class CToolBarComboBoxButtonEx : public CMFCToolBarComboBoxButton {
    DECLARE_SERIAL(CToolBarComboBoxButtonEx)
public:
    CToolBarComboBoxButtonEx() = default;
    CToolBarComboBoxButtonEx(CRuntimeClass* pComboClass, UINT uiID, int iImage, DWORD dwStyle, int iWidth);

    void CopyFrom(const CMFCToolBarButton& src) override;
    void Serialize(CArchive& ar) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    CComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect) override;

    void SetDroppedWidth(int nWidth) { m_nDroppedWidth = nWidth; }
    int GetDroppedWidth() const { return m_nDroppedWidth; }
    CRuntimeClass* GetComboClass() const { return m_pComboClass; }

protected:
    CRuntimeClass* m_pComboClass = nullptr;
    int m_nDroppedWidth = 0;
};
