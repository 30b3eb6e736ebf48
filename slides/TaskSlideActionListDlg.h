#pragma once
// "添加效果": every effect of one class in a grid; the user focuses one (previewing it while
// "预览效果(&P)" is checked) and OK gives it to the selected objects, or to the selected items
// of the custom animation list when that list is in its change mode.

#include <memory>

#include "platform/ui/Dialog.h"

class CTaskSlideActionListCtrl;

constexpr UINT kIddTaskSlideActionList = 472;
constexpr UINT kIdcActionListPreview = 44150;
constexpr UINT kIdcActionListFrame = 44000;
constexpr UINT kIdcActionListGrid = 44001;

class CTaskSlideActionListDlg : public CDialog {
public:
    // dwEffectClass: 0x0000 entrance, 0x1000 emphasis, 0x2000 exit or 0x3000 motion path.
    explicit CTaskSlideActionListDlg(DWORD dwEffectClass, CWnd* pParentWnd = nullptr);
    ~CTaskSlideActionListDlg() override;

    // The chosen effect index once DoModal returned IDOK; 0 when none was focused.
    int GetResult() const { return m_nResult; }
    CTaskSlideActionListCtrl* GetGrid() const { return m_pGrid.get(); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void ApplyEffect(int nEffectCode);

    DWORD m_dwClass;
    std::unique_ptr<CTaskSlideActionListCtrl> m_pGrid;
    int m_nResult = 0;
};
