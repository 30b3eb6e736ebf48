#pragma once
// The format bar: the font name and size boxes, the character scale menu and the font colour
// button replace their plain buttons on every reset.

#include "app/ToolBarHelpers.h"

class CMFCColorMenuButton;
class CMFCPopupMenu;
class CToolBarComboBoxButtonEx;

class CFormatBar : public CMFCToolBar {
    DECLARE_SERIAL(CFormatBar)
public:
    void OnReset() override;
    // The font colour menu button; null when the colour palette cannot be made.
    static CMFCColorMenuButton* CreateFontColorButton();
    // The font name box (its width follows the toolbar's character width).
    static CToolBarComboBoxButtonEx* CreateFontNameCombo(CWnd* pToolBar);
    // Replaces every font colour item of the popup by the colour menu button.
    static void ReplacePopupItems(CMFCPopupMenu* pMenuPopup);
};
