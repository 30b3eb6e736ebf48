#pragma once
// What the feature-pack frames share: each owns the docking manager of its bars and forwards the
// docking calls to it, and its layout gives the docked panes their strips before the other
// bars and the view (or the MDI client) take the rest.

#include "platform/ui/DockingManager.h"
#include "platform/ui/FrameWnd.h"

template <class TFrame>
class CDockingFrame : public TFrame {
public:
    CDockingFrame() { m_dockManager.Create(this); }

    CDockingManager* GetDockingManager() { return &m_dockManager; }
    BOOL EnableDocking(DWORD dwDockStyle) { return m_dockManager.EnableDocking(dwDockStyle); }
    BOOL EnableAutoHidePanes(DWORD dwDockStyle) { return m_dockManager.EnableAutoHidePanes(dwDockStyle); }
    // Registers a pane that the program places itself (or that sits at an edge, as the
    // status bar does).
    BOOL AddPane(CBasePane* pBar, BOOL /*bTail*/ = TRUE) { return m_dockManager.AddPane(pBar); }
    void RemovePaneFromDockManager(CBasePane* pBar) { m_dockManager.RemovePaneFromDockManager(pBar); }
    void DockPane(CBasePane* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr)
    {
        m_dockManager.DockPane(pBar, nDockBarID, lpRect);
    }
    BOOL DockPaneLeftOf(CBasePane* pBar, CBasePane* pLeftOf) { return m_dockManager.DockPaneLeftOf(pBar, pLeftOf); }
    BOOL FloatPane(CBasePane* pBar, CRect rectFloat = CRect()) { return m_dockManager.FloatPane(pBar, rectFloat); }
    void ShowPane(CBasePane* pBar, BOOL bShow, BOOL bDelay, BOOL bActivate)
    {
        if (pBar)
            pBar->ShowPane(bShow, bDelay, bActivate);
    }
    CBasePane* GetPane(UINT nID) { return m_dockManager.FindPaneByID(nID, TRUE); }

    CRect LayoutDockedPanes(const CRect& rectClient) override { return m_dockManager.AdjustDockingLayout(rectClient); }
    void UpdateFloatingPanes(BOOL bDisableIfNoHandler) override
    {
        for (CBasePane* pPane : m_dockManager.GetPaneList())
            if (pPane->IsFloating() && pPane->m_hWnd != nullptr)
                pPane->SendMessage(WM_IDLEUPDATECMDUI, static_cast<WPARAM>(bDisableIfNoHandler), 0);
    }

protected:
    CDockingManager m_dockManager;
};
