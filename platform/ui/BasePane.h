#pragma once
// CBasePane: what every bar of a frame is (toolbars, the menu bar, docking panes, the tasks
// pane): a child window with a bar style (its sides), a pane style (float, close, resize,
// auto-hide) and a place in the frame's docking manager. CPane adds the sizes and the
// remembered floating rectangle a pane needs to float and dock again.

#include "platform/ui/AppIds.h"
#include "platform/ui/Wnd.h"

class CDockingManager;
class CFrameWnd;
class CPaneFrameWnd;

// Bar styles (the low word is the window's own; the sides are where it may dock).
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_FLOAT_MULTI = 0x0040;
constexpr DWORD CBRS_BORDER_3D = 0x0080;
constexpr DWORD CBRS_HIDE_INPLACE = 0x0008;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
constexpr DWORD CBRS_FLOATING = 0x0001;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
constexpr DWORD CBRS_ALL = 0x0040FFFF;

// Pane styles.
constexpr DWORD AFX_CBRS_FLOAT = 0x1;
constexpr DWORD AFX_CBRS_AUTOHIDE = 0x2;
constexpr DWORD AFX_CBRS_RESIZE = 0x4;
constexpr DWORD AFX_CBRS_CLOSE = 0x8;
constexpr DWORD AFX_CBRS_AUTO_ROLLUP = 0x10;
constexpr DWORD AFX_DEFAULT_PANE_STYLE = AFX_CBRS_FLOAT;
constexpr DWORD AFX_DEFAULT_DOCKING_PANE_STYLE = AFX_CBRS_FLOAT | AFX_CBRS_CLOSE | AFX_CBRS_RESIZE | AFX_CBRS_AUTOHIDE;
constexpr DWORD AFX_CBRS_REGULAR_TABS = 0x20;
constexpr DWORD AFX_CBRS_OUTLOOK_TABS = 0x40;

// The frame's dock sites (the bars' own ids are in AppIds.h).
constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;
constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;
constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;
constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;
constexpr UINT AFX_IDW_DOCKBAR_FLOAT = 0xE81F;

// Docking modes of the docking manager.
enum AFX_DOCK_TYPE { DT_UNDEFINED = 0, DT_IMMEDIATE = 1, DT_STANDARD = 2, DT_SMART = 0x80 };

enum class PaneKind { Pane, ToolBar, MenuBar, DockablePane, TasksPane, StatusBar };

class CBasePane : public CWnd {
    DECLARE_DYNAMIC(CBasePane)
public:
    CBasePane() = default;
    ~CBasePane() override;

    BOOL CreateEx(DWORD dwStyleEx, LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, DWORD dwControlBarStyle = 0);

    virtual PaneKind GetPaneKind() const { return PaneKind::Pane; }
    // The size the pane wants: along its side (bHorz: a top or bottom row) at full stretch or not.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // Lays out the pane's own content after its size changed.
    virtual void AdjustLayout() {}
    // Command-UI updates of the pane's items (buttons); the frame routes them.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
    // Paints the whole client area; the default fills it with the look's bar background.
    virtual void DoPaint(CDC* pDC);
    virtual BOOL IsHorizontal() const;
    // Resizable panes take the size they are given along the side (docking panes); the rest
    // keep their fixed size (toolbars).
    virtual BOOL IsResizable() const { return FALSE; }

    void EnableDocking(DWORD dwAlignment);
    DWORD GetEnabledAlignment() const { return m_dwEnabledAlignment; }
    BOOL CanFloat() const { return (m_dwControlBarStyle & AFX_CBRS_FLOAT) != 0; }
    BOOL CanBeClosed() const { return (m_dwControlBarStyle & AFX_CBRS_CLOSE) != 0; }
    BOOL CanAutoHide() const { return (m_dwControlBarStyle & AFX_CBRS_AUTOHIDE) != 0; }
    DWORD GetControlBarStyle() const { return m_dwControlBarStyle; }
    void SetControlBarStyle(DWORD dwNewStyle) { m_dwControlBarStyle = dwNewStyle; }
    DWORD GetPaneStyle() const { return m_dwStyle; }
    virtual void SetPaneStyle(DWORD dwNewStyle) { m_dwStyle = dwNewStyle; }

    // The side the pane is docked at (CBRS_ALIGN_...), 0 while it floats.
    DWORD GetCurrentAlignment() const { return m_dwDockSide; }
    BOOL IsDocked() const { return m_dwDockSide != 0 && !m_pMiniFrame; }
    BOOL IsFloating() const { return m_pMiniFrame != nullptr; }
    CPaneFrameWnd* GetParentMiniFrame() const { return m_pMiniFrame; }
    BOOL IsAutoHideMode() const { return m_bAutoHide; }
    // Visible as the user set it (a pane in a hidden floating frame or auto-hidden still counts).
    BOOL IsPaneVisible() const { return m_bPaneVisible; }
    virtual void ShowPane(BOOL bShow, BOOL bDelay, BOOL bActivate);
    CDockingManager* GetDockingManager() const { return m_pDockingManager; }
    // The frame that docks the pane (its parent while docked, its mini frame's owner while floating).
    CFrameWnd* GetDockSiteFrameWnd() const { return m_pDockSite; }

protected:
    friend class CDockingManager;
    friend class CPaneFrameWnd;

    int OnCreate(LPCREATESTRUCT pcs);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM);
    void OnContextMenu(CWnd* pWnd, CPoint pos);

    DWORD m_dwStyle = 0;             // CBRS_ bar style
    DWORD m_dwControlBarStyle = 0;   // AFX_CBRS_ pane style
    DWORD m_dwEnabledAlignment = 0;
    DWORD m_dwDockSide = 0;
    BOOL m_bPaneVisible = TRUE;
    BOOL m_bAutoHide = FALSE;
    CDockingManager* m_pDockingManager = nullptr;
    CFrameWnd* m_pDockSite = nullptr;
    CPaneFrameWnd* m_pMiniFrame = nullptr;

    DECLARE_MESSAGE_MAP()
};

// Where a pane was before it floated or docked, for the way back.
struct CRecentDockSiteInfo {
    CRect m_rectRecentFloatingRect;
    DWORD m_dwRecentAlignment = 0;
    int m_nRecentRow = -1;
};

class CPane : public CBasePane {
    DECLARE_DYNAMIC(CPane)
public:
    CPane() = default;

    void SetMinSize(const CSize& size) { m_sizeMin = size; }
    void GetMinSize(CSize& size) const { size = m_sizeMin; }
    // The floating rectangle (screen) used when the pane is first floated.
    CRecentDockSiteInfo m_recentDockInfo;

protected:
    CSize m_sizeMin{16, 16};
};
