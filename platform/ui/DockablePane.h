#pragma once
// CDockablePane: a resizable pane with a caption (title, close button, or the tabs of the
// panes tabbed with it) that docks at any side it allows, floats, hides and auto-hides. The
// caption is a strip window of its own above the pane, so the pane's client area is all
// content: AdjustLayout sizes the content to GetClientRect.

#include <vector>

#include "platform/ui/BasePane.h"

class CPaneCaptionStrip;

class CDockablePane : public CPane {
    DECLARE_DYNCREATE(CDockablePane)
public:
    CDockablePane();
    ~CDockablePane() override;

    virtual BOOL Create(LPCWSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper, UINT nID,
                        DWORD dwStyle, DWORD dwTabbedStyle = AFX_CBRS_REGULAR_TABS,
                        DWORD dwControlBarStyle = AFX_DEFAULT_DOCKING_PANE_STYLE);

    PaneKind GetPaneKind() const override { return PaneKind::DockablePane; }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    BOOL IsResizable() const override { return TRUE; }
    void ShowPane(BOOL bShow, BOOL bDelay, BOOL bActivate) override;

    // The size the pane takes when docked (width at a left or right side, height at a top or
    // bottom side).
    CSize GetDockedSize() const { return m_sizeDocked; }
    void SetDockedSize(CSize size) { m_sizeDocked = size; }
    int GetCaptionHeight() const;
    BOOL HasGripper() const { return m_bHasGripper; }
    BOOL IsActiveCaption() const { return m_bActive; }

    // Tabs: the first pane of a group is its leader; it holds the members, itself first.
    CDockablePane* GetTabLeader() { return m_pTabLeader ? m_pTabLeader : this; }
    const std::vector<CDockablePane*>& GetTabs() const { return m_arrTabs; }
    int GetActiveTab() const { return m_nActiveTab; }
    void SetActiveTab(int nTab);
    BOOL IsTabbed() const { return m_pTabLeader != nullptr || m_arrTabs.size() > 1; }

    // Puts the caption strip and the pane into a slot of the frame (frame client coordinates).
    void PlaceInSlot(const CRect& rectSlot);
    void HideInSlot();
    // Repaints the caption strip after the pane's text changed.
    void RedrawCaption();

protected:
    friend class CDockingManager;
    friend class CPaneCaptionStrip;
    int OnCreate(LPCREATESTRUCT pcs);
    void OnDestroy();

    CSize m_sizeDocked{200, 200};
    BOOL m_bHasGripper = TRUE;
    BOOL m_bActive = FALSE;
    DWORD m_dwTabbedStyle = AFX_CBRS_REGULAR_TABS;
    CPaneCaptionStrip* m_pCaption = nullptr;  // owned: destroyed with the pane
    CDockablePane* m_pTabLeader = nullptr;    // null for a leader or a pane on its own
    std::vector<CDockablePane*> m_arrTabs;    // the leader's group, itself first; empty when alone
    int m_nActiveTab = 0;

    DECLARE_MESSAGE_MAP()
};
