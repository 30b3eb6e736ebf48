#pragma once
// CMFCPopupMenu: a popup menu of the bars: its items are toolbar buttons on a popup bar, which
// the owner frame may change before the popup shows (IPopupMenuOwner), laid out as a list or a
// palette grid. The user's choice comes from the host (a menu window on a display, the test's
// queued answer headless). A popup with a tear-off id can become a floating toolbar.

#include <memory>

#include "platform/ui/MFCToolBar.h"
#include "platform/ui/MFCToolBarMenuButton.h"

class CMFCPopupMenu;

// The popup bar: the popup's buttons. It has no window of its own.
class CMFCPopupMenuBar : public CMFCToolBar {
    DECLARE_SERIAL(CMFCPopupMenuBar)
public:
    PaneKind GetPaneKind() const override { return PaneKind::Pane; }
    CMFCPopupMenu* m_pPopup = nullptr;
};

// What a frame implements to adjust every popup before it shows (FALSE refuses the popup).
// CFrameWndEx and CMDIFrameWndEx implement it; the program's main frame overrides theirs.
class IPopupMenuOwner {
public:
    virtual ~IPopupMenuOwner() = default;
    virtual BOOL OnShowPopupMenu(CMFCPopupMenu* pMenuPopup) = 0;
};

class CMFCPopupMenu : public CObject {
    DECLARE_DYNAMIC(CMFCPopupMenu)
public:
    CMFCPopupMenu();
    ~CMFCPopupMenu() override;
    CMFCPopupMenu(const CMFCPopupMenu&) = delete;
    CMFCPopupMenu& operator=(const CMFCPopupMenu&) = delete;

    // How popups open and whether they cast a shadow: settings the customisation dialog keeps
    // for the run (popups here open at once and flat whatever they say).
    enum ANIMATION_TYPE { NO_ANIMATION = 0, UNFOLD, SLIDE, FADE, SYSTEM_DEFAULT_ANIMATION = 999 };
    static void SetAnimationType(int nType) { m_nAnimationType = nType; }
    static int GetAnimationType() { return m_nAnimationType; }
    static void SetMenuShadows(BOOL bShadows) { m_bMenuShadows = bShadows; }
    static BOOL IsMenuShadows() { return m_bMenuShadows; }

    // Shows the menu at the screen point and delivers the choice: to pWndParent itself with
    // bOwnMessage, else to its frame as a command. FALSE when the owner refused the popup.
    virtual BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE, BOOL bOwnMessage = FALSE);
    // Shows the menu and returns the chosen command without delivering it (0: none).
    UINT Track(CWnd* pWndParent, int x, int y, HMENU hMenu);

    CMFCPopupMenuBar* GetMenuBar() { return &m_wndMenuBar; }
    HMENU GetHMenu() const { return m_hMenu; }
    CWnd* GetParentWnd() const { return m_pParentWnd; }
    UINT GetChosenCommand() const { return m_nChosen; }
    // The button whose menu this popup is, if any.
    CMFCToolBarMenuButton* GetParentButton() const { return m_pParentButton; }
    void SetParentButton(CMFCToolBarMenuButton* pButton) { m_pParentButton = pButton; }

    void SetPaletteRows(int nRows) { m_nPaletteRows = nRows > 0 ? nRows : 1; m_bPalette = TRUE; }
    BOOL IsPalette() const { return m_bPalette; }
    // Rows and columns of the palette grid (columns = items / rows, rounded up).
    CSize GetPaletteGrid() const;
    // Where each item sits in the popup (popup client coordinates).
    std::vector<CRect> GetItemRects(CDC* pDC) const;
    CSize GetPopupSize(CDC* pDC) const;
    // Paints the popup at the origin of the DC.
    void DrawPopup(CDC* pDC) const;
    void SetTearOffID(UINT uiID) { m_uiTearOffID = uiID; }
    UINT GetTearOffID() const { return m_uiTearOffID; }
    // Pulls the items off as a floating toolbar of the owner frame, named after the popup: the
    // bar the source button makes for it, else a plain toolbar of the items.
    CMFCToolBar* TearOff(CFrameWnd* pFrame, CPoint ptScreen, LPCWSTR pszName,
                         const CMFCToolBarMenuButton* pSource = nullptr);

    // The owner's hook is never asked again while the popup runs.
    static CMFCPopupMenu* GetActiveMenu() { return m_pActivePopupMenu; }

protected:
    BOOL Prepare(CWnd* pWndParent, HMENU hMenu);
    // Tears off the popup itself or the palette of one of its groups, dragged off the display.
    CMFCToolBar* TearOffMenu(HMENU hTorn, CPoint ptScreen);
    UINT Choose(int x, int y);

    CMFCPopupMenuBar m_wndMenuBar;
    HMENU m_hMenu = nullptr;   // owned: a copy built from the bar's buttons
    CWnd* m_pParentWnd = nullptr;
    CMFCToolBarMenuButton* m_pParentButton = nullptr;
    UINT m_nChosen = 0;
    BOOL m_bPalette = FALSE;
    int m_nPaletteRows = 1;
    UINT m_uiTearOffID = 0;
    static CMFCPopupMenu* m_pActivePopupMenu;

private:
    static inline int m_nAnimationType = SYSTEM_DEFAULT_ANIMATION;
    static inline BOOL m_bMenuShadows = TRUE;
};
