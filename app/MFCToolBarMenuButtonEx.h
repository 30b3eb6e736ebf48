#pragma once
// The palette menu button of the symbol bars: a menu button that can hide its drop arrow and
// that remembers a command whose image it takes when drawn, so a palette shows its own face.

#include "platform/ui/MFCToolBarMenuButton.h"

class CMFCToolBarMenuButtonEx : public CMFCToolBarMenuButton {
    DECLARE_SERIAL(CMFCToolBarMenuButtonEx)
public:
    CMFCToolBarMenuButtonEx() = default;
    CMFCToolBarMenuButtonEx(UINT uiID, HMENU hMenu, int iImage, LPCWSTR lpszText = nullptr, BOOL bUserButton = FALSE);

    void CopyFrom(const CMFCToolBarButton& src) override;
    void Serialize(CArchive& ar) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    void OnDraw(CDC* pDC, const CRect& rect, BOOL bHorz, BOOL bHighlight, BOOL bPressed) override;
    // The face of a split button does nothing; its arrow and every other button open the menu.
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;

    // A command chosen from the menu of a button whose image is not fixed becomes the button's
    // command, and its image the button's face.
    void OnChooseCommand(UINT nCommand, CWnd* pWnd) override;

    BOOL m_bShowDropArrow = TRUE;
    UINT m_nRememberedCommand = 0;
    BOOL m_bFixedImage = TRUE;

private:
    // Whether the arrow shows where the button was placed.
    BOOL CalcDropArrow(CWnd* pWndParent) const;
};

// A palette button for command nCommand from the first submenu of menu resource nMenuId: no
// drop arrow, as many rows as the square root of the item count, torn off under the command.
CMFCToolBarMenuButtonEx* CreatePaletteButton(UINT nMenuId, UINT nCommand);
// The rows a palette of so many items is shown in.
int GetPaletteRowCount(int nItems);
