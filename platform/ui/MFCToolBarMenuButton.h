#pragma once
// CMFCToolBarMenuButton: a button that drops a popup menu: the menu's items are kept as buttons
// of their own (so the program can replace them), shown as a list or, in palette mode, as a grid
// of rows; a tear-off id lets the popup be pulled off as a floating toolbar. With a command of
// its own and not menu-only, the button is split: the face sends the command, the arrow drops the menu.

#include <vector>

#include "platform/ui/MFCToolBarButton.h"

class CMFCPopupMenu;
class CMFCToolBar;

class CMFCToolBarMenuButton : public CMFCToolBarButton {
    DECLARE_SERIAL(CMFCToolBarMenuButton)
public:
    CMFCToolBarMenuButton() = default;
    CMFCToolBarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCWSTR lpszText = nullptr, BOOL bUserButton = FALSE);
    CMFCToolBarMenuButton(const CMFCToolBarMenuButton& src);
    ~CMFCToolBarMenuButton() override;

    void CopyFrom(const CMFCToolBarButton& src) override;
    void Serialize(CArchive& ar) override;
    CSize OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnDraw(CDC* pDC, const CRect& rect, BOOL bHorz, BOOL bHighlight, BOOL bPressed) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    BOOL IsDropDown() const override { return TRUE; }
    void AppendToMenu(HMENU hMenu) const override;
    BOOL TranslateMenuChoice(UINT nChosen, UINT& nCommand) override;

    // The items as a new menu handle (the caller destroys it).
    virtual HMENU CreateMenu() const;
    // The popup the button drops; the caller owns it.
    virtual CMFCPopupMenu* CreatePopupMenu();
    // Drops the menu under the button and delivers the chosen command; FALSE when none was chosen.
    virtual BOOL OpenPopupMenu(CWnd* pWnd = nullptr);
    // What a chosen item does: the default sends its command to the frame of the button.
    virtual void OnChooseCommand(UINT nCommand, CWnd* pWnd);
    // The bar the button's popup becomes when torn off, not yet created; once created it holds
    // its own buttons. Null: a plain toolbar of the popup's items.
    virtual CMFCToolBar* CreateTearOffBar() const { return nullptr; }

    void SetMenuPaletteMode(BOOL bMenuPaletteMode = TRUE, int nPaletteRows = 1);
    // Makes a menu handle show as a palette in nRows rows, each item as its command's picture;
    // a menu with an item without a picture stays a list.
    static void ShowMenuAsPalette(HMENU hMenu, int nRows);
    BOOL IsMenuPaletteMode() const { return m_bMenuPaletteMode; }
    int GetPaletteRows() const { return m_nPaletteRows; }
    void SetTearOff(UINT uiBarID) { m_uiTearOffBarID = uiBarID; }
    UINT GetTearOffID() const { return m_uiTearOffBarID; }
    void SetMenuOnly(BOOL bMenuOnly) { m_bMenuOnly = bMenuOnly; }
    BOOL IsMenuOnly() const { return m_bMenuOnly; }
    const std::vector<CMFCToolBarButton*>& GetCommands() const { return m_listCommands; }
    void SetMenuItems(HMENU hMenu);
    // Puts a copy of button in place of every item of uiCmd, in the submenus too; how many.
    int ReplaceCommand(UINT uiCmd, const CMFCToolBarButton& button);
    // The command last chosen through the menu (0 before the first choice).
    UINT GetLastChosenCommand() const { return m_nLastChosen; }

    BOOL m_bDrawDownArrow = TRUE;
    BOOL m_bMenuMode = FALSE;   // shown in a popup or the menu bar: text, no image

protected:
    void ClearCommands();
    BOOL IsArrowPoint(CPoint ptClient) const;

    std::vector<CMFCToolBarButton*> m_listCommands;  // owned
    BOOL m_bMenuPaletteMode = FALSE;
    int m_nPaletteRows = 1;
    UINT m_uiTearOffBarID = 0;
    BOOL m_bMenuOnly = FALSE;
    UINT m_nLastChosen = 0;
};
