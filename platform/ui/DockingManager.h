#pragma once
// CDockingManager: the bars of one frame (a main frame or a child frame) and where each sits:
// docked in rows at a side, floating in a mini frame, tabbed with another pane, auto-hidden
// on a side strip, or hidden. The frame's layout asks it for the rectangle left for the view;
// the state is saved in the profile and restored by the next run.
//
// The feature-pack frames (CDockingFrame) each own one and forward the docking calls to it; a
// plain frame may make one itself and call AdjustDockingLayout from its own layout.

#include <vector>

#include "platform/ui/BasePane.h"

class CDockablePane;
class CDockSite;
class CAutoHideStrip;

class CDockingManager {
public:
    CDockingManager();
    ~CDockingManager();
    CDockingManager(const CDockingManager&) = delete;
    CDockingManager& operator=(const CDockingManager&) = delete;

    BOOL Create(CFrameWnd* pParentWnd);
    // The manager created for a frame, or null.
    static CDockingManager* FromFrame(const CWnd* pFrame);
    CFrameWnd* GetDockSiteFrameWnd() const { return m_pParentWnd; }

    BOOL EnableDocking(DWORD dwStyle);
    BOOL EnableAutoHidePanes(DWORD dwStyle);
    DWORD GetEnabledAlignment() const { return m_dwEnabledDockBars; }
    void SetDockingMode(AFX_DOCK_TYPE dockMode) { m_dockMode = dockMode; }
    AFX_DOCK_TYPE GetDockingMode() const { return m_dockMode; }

    // Registers a pane that is not docked (yet).
    BOOL AddPane(CBasePane* pWnd);
    void RemovePaneFromDockManager(CBasePane* pWnd);
    // Docks at the dock bar id (AFX_IDW_DOCKBAR_...), or, with 0, at the first side both the
    // pane and the frame allow (top, bottom, left, right), on a new row.
    void DockPane(CBasePane* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    // Puts pBar in the row of pLeftOf, just before it.
    BOOL DockPaneLeftOf(CBasePane* pBar, CBasePane* pLeftOf);
    // Floats the pane in a mini frame at the screen rectangle (empty: the recent floating one).
    BOOL FloatPane(CBasePane* pBar, CRect rectFloat = CRect());
    // Pane goes into pTabbedTo's place as another tab (and becomes the active one).
    BOOL AttachToTab(CDockablePane* pTabbedTo, CDockablePane* pBar, BOOL bSetActive = TRUE);
    void DetachFromTab(CDockablePane* pBar);
    BOOL SetAutoHideMode(CBasePane* pBar, BOOL bMode);
    // Shows an auto-hidden pane over the view, or hides it again.
    void SlideAutoHidePane(CBasePane* pBar, BOOL bOut);
    BOOL IsPaneSlidOut(const CBasePane* pBar) const { return m_pSlidOut == pBar; }
    void OnPaneVisibilityChanged(CBasePane* pBar);
    // A pane dragged by its gripper or caption and dropped at a screen point: near a side the
    // frame and the pane allow it docks there, elsewhere it floats there.
    void OnPaneDropped(CBasePane* pBar, CPoint ptScreen);
    // A floating pane goes back to the side it came from.
    void DockPaneBack(CBasePane* pBar);
    static constexpr int kDockDropMargin = 32;

    CBasePane* FindPaneByID(UINT nID, BOOL bSearchMiniFrames = TRUE) const;
    const std::vector<CBasePane*>& GetPaneList() const { return m_arrPanes; }
    // The panes of a side (0 top, 1 bottom, 2 left, 3 right), row by row.
    const std::vector<std::vector<CBasePane*>>& GetRows(int nSide) const { return m_arrRows[nSide]; }
    // The row of a docked pane at its side, or -1.
    int GetPaneRow(const CBasePane* pBar) const;

    // Lays the docked panes out in the client rectangle and returns what is left for the view.
    CRect AdjustDockingLayout(const CRect& rectClient);
    // The last rectangle left for the view.
    CRect GetClientAreaBounds() const { return m_rectClientArea; }
    // Asks the frame to lay itself out again (its RecalcLayout calls AdjustDockingLayout).
    void RecalcLayout();

    // While a print preview stands in the view area only its own bar and the status bar show;
    // the others are hidden and come back as they were when the preview ends.
    void SetPrintPreviewMode(BOOL bPreview, CBasePane* pPreviewBar);
    BOOL IsPrintPreviewValid() const { return m_bPrintPreview; }

    BOOL SaveState(LPCWSTR pszProfileName = u"UI", UINT uiID = 0);
    BOOL LoadState(LPCWSTR pszProfileName = u"UI", UINT uiID = 0);

    static constexpr int kAutoHideStripSize = 22;

private:
    friend class CAutoHideStrip;
    struct Place {
        int nSide = -1;
        int nRow = -1;
        int nIndex = -1;
    };
    Place Locate(const CBasePane* pBar) const;
    void Unplace(CBasePane* pBar);
    void Undock(CBasePane* pBar);
    void DropEmptyRows();
    CRect LayoutSide(int nSide, CRect rect);
    void FillRowRest(int nSide, const CRect& rectRest);
    CRect LayoutRow(int nSide, const std::vector<CBasePane*>& arrRow, CRect& rectLeft);
    void LayoutAutoHide(CRect& rect);
    void LayoutEdgePanes(CRect& rect);
    void PlacePane(CBasePane* pBar, const CRect& rect);
    void HidePaneWindow(CBasePane* pBar);
    BOOL IsPaneShownDocked(const CBasePane* pBar) const;

    CFrameWnd* m_pParentWnd = nullptr;
    DWORD m_dwEnabledDockBars = 0;
    DWORD m_dwEnabledAutoHide = 0;
    AFX_DOCK_TYPE m_dockMode = DT_STANDARD;
    std::vector<CBasePane*> m_arrPanes;                   // every pane the manager knows, in order added
    std::vector<std::vector<CBasePane*>> m_arrRows[4];    // docked panes by side (top, bottom, left, right)
    std::vector<CBasePane*> m_arrAutoHide[4];             // auto-hidden panes by side
    CAutoHideStrip* m_pStrips[4] = {};                    // owned: destroyed with the manager
    std::vector<CDockSite*> m_arrRowFillers;              // owned: destroyed with the manager
    size_t m_nRowFillersUsed = 0;
    CBasePane* m_pSlidOut = nullptr;
    BOOL m_bPrintPreview = FALSE;
    std::vector<CBasePane*> m_arrHiddenForPreview;        // the panes the preview hid
    CRect m_rectClientArea;
};

// The side index (0 top, 1 bottom, 2 left, 3 right) of an alignment or a dock bar id; -1 if none.
int LumoraDockSideIndex(DWORD dwAlignmentOrDockBar);
DWORD LumoraDockSideAlignment(int nSide);
