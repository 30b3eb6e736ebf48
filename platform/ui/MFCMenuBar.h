#pragma once
// CMFCMenuBar: the frame's menu as a dockable bar: one menu button per top-level item, each
// dropping its popup through the bars' popup menus (so the frame's popup hook and command-UI
// handlers apply). Creating it takes the menu off the frame's non-client area.

#include "platform/ui/MFCToolBar.h"

class CMFCMenuBar : public CMFCToolBar {
    DECLARE_SERIAL(CMFCMenuBar)
public:
    CMFCMenuBar() = default;
    ~CMFCMenuBar() override;

    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT, DWORD dwStyle = AFX_DEFAULT_TOOLBAR_STYLE,
                  CRect rcBorders = CRect(1, 1, 1, 1), UINT nID = AFX_IDW_MENUBAR) override;
    // Builds the buttons from the menu (a copy is kept; the caller keeps hMenu).
    virtual void CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu = FALSE, BOOL bForceUpdate = FALSE);
    HMENU GetHMenu() const { return m_hMenu; }
    // Makes the buttons again from the bar's own menu.
    void RebuildButtons();
    // After the bar's menu changed in place (the window list): the buttons take their items
    // again, kept as they are when the top level still matches.
    void RefreshButtonItems();
    HMENU GetDefaultMenu() const { return m_hDefaultMenu; }
    BOOL RestoreOriginalState() override;
    DWORD GetOriginalLayoutDigest() const override;
    PaneKind GetPaneKind() const override { return PaneKind::MenuBar; }
    // Docked at the top or bottom, the menu bar stretches over the row.
    BOOL IsResizable() const override { return IsHorizontal(); }
    void SetPaneStyle(DWORD dwNewStyle) override { CMFCToolBar::SetPaneStyle(dwNewStyle); }

    // Drop arrows on the bar's buttons that have a command (off by default).
    static void SetForceDownArrows(BOOL bValue) { m_bForceDownArrows = bValue; }
    static BOOL IsForceDownArrows() { return m_bForceDownArrows; }

protected:
    HMENU m_hMenu = nullptr;         // owned copy of the menu shown
    HMENU m_hDefaultMenu = nullptr;  // owned copy of the default menu
    static BOOL m_bForceDownArrows;
};
