#pragma once
// The add-effect button of the custom animation page: a menu button that tells its owner
// before it drops its menu, so the owner can rebuild the menu first. The command chosen stays
// in m_nMenuResult for the owner's handler of the button.

#include "platform/ui/MFCButton.h"

class CMenuButtonTVL : public CMFCMenuButton {
public:
    CMenuButtonTVL() = default;

    // The window that receives WM_ANIMPANE_MENU; the button's parent when none is set.
    void SetMenuOwner(CWnd* pOwner) { m_pMenuOwner = pOwner; }

protected:
    void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_pMenuOwner = nullptr;  // link
};
