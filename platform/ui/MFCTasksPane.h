#pragma once
// CMFCTasksPane: a docking pane of pages; each page holds groups (with or without a caption,
// "special" ones drawn in the caption colour) and each group holds tasks: commands with an icon
// and a label, plain labels, separators, embedded windows of a given height, and the recent
// files. The navigation strip goes back, forward and home through the pages shown. A click on
// a task sends its command to the frame. RecalcLayout is the hook a derived pane changes the
// layout in.

#include <memory>
#include <vector>

#include "platform/ui/DockablePane.h"

class CImageList;
class CMFCTasksPaneTaskGroup;

class CMFCTasksPanePage {
public:
    CString m_strName;
};

class CMFCTasksPaneTask {
public:
    enum class Kind { Task, Label, Separator, Window };
    Kind m_kind = Kind::Task;
    CString m_strName;
    int m_nIcon = -1;
    UINT m_uiCommandID = 0;
    DWORD_PTR m_dwUserData = 0;
    HWND m_hwndTask = nullptr;
    int m_nWindowHeight = 0;
    BOOL m_bAutoDestroyWindow = FALSE;
    BOOL m_bIsBold = FALSE;
    BOOL m_bVisible = TRUE;
    BOOL m_bEnabled = TRUE;
    CRect m_rect;  // pane client coordinates, set by the layout
    CMFCTasksPaneTaskGroup* m_pGroup = nullptr;
};

class CMFCTasksPaneTaskGroup {
public:
    CString m_strName;
    int m_nPage = 0;
    BOOL m_bIsBottom = FALSE;
    BOOL m_bIsSpecial = FALSE;
    BOOL m_bIsCollapsed = FALSE;
    std::vector<std::unique_ptr<CMFCTasksPaneTask>> m_lstTasks;
    CRect m_rect;        // caption and tasks
    CRect m_rectCaption; // empty for a group without a caption
};

// Where the recent files come from (most recent first): the application's recent-file list
// unless a program sets its own.
using LumoraRecentFilesSource = std::vector<CString> (*)();

class CMFCTasksPane : public CDockablePane {
    DECLARE_SERIAL(CMFCTasksPane)
public:
    CMFCTasksPane();
    ~CMFCTasksPane() override;

    PaneKind GetPaneKind() const override { return PaneKind::TasksPane; }

    // Pages: page 0 is there from the start.
    int AddPage(LPCWSTR lpszPageLabel);
    int GetPageCount() const { return static_cast<int>(m_arrPages.size()); }
    void SetPageCaption(int nPage, LPCWSTR lpszName);
    void SetCaption(LPCWSTR lpszName);
    int GetActivePage() const;
    void SetActivePage(int nPageIdx);
    // Groups (indexes count over all pages) and their tasks.
    int AddGroup(int nPageIdx, LPCWSTR lpszGroupName, BOOL bBottomLocation = FALSE, BOOL bSpecial = FALSE, HICON hIcon = nullptr);
    int AddGroup(LPCWSTR lpszGroupName, BOOL bBottomLocation = FALSE, BOOL bSpecial = FALSE, HICON hIcon = nullptr)
    {
        return AddGroup(0, lpszGroupName, bBottomLocation, bSpecial, hIcon);
    }
    int AddTask(int nGroup, LPCWSTR lpszTaskName, int nTaskIcon = -1, UINT uiCommandID = 0, DWORD_PTR dwUserData = 0);
    int AddLabel(int nGroup, LPCWSTR lpszLabelName, int nTaskIcon = -1, BOOL bIsBold = FALSE);
    int AddSeparator(int nGroup);
    int AddWindow(int nGroup, HWND hwndTask, int nWndHeight, BOOL bAutoDestroy = FALSE, DWORD_PTR dwUserData = 0);
    // The recent files as tasks (commands 57616...); FALSE when the group does not exist.
    BOOL AddMRUFilesList(int nGroup, int nMaxFiles = 4);
    // Null gives the application's list back.
    static void SetRecentFilesSource(LumoraRecentFilesSource pfnSource);
    int GetGroupCount() const { return static_cast<int>(m_arrGroups.size()); }
    CMFCTasksPaneTaskGroup* GetTaskGroup(int nGroup) const;
    int GetTaskCount(int nGroup) const;
    CMFCTasksPaneTask* GetTask(int nGroup, int nTask) const;
    BOOL SetWindowHeight(int nGroup, HWND hwndTask, int nWndHeight);
    void RemoveAllGroups(int nPageIdx = 0);

    BOOL SetIconsList(UINT uiImageListResID, int cx, COLORREF clrTransparent = RGB(255, 0, 255));
    void EnableNavigationToolbar(BOOL bEnable = TRUE, UINT uiToolbarBmpRes = 0, CSize sizeToolbarImage = CSize(0, 0),
                                 CSize sizeToolbarButton = CSize(0, 0));
    BOOL IsNavigationToolbarEnabled() const { return m_bNavigationToolbar; }
    // With history menus, back and forward drop the list of pages to go to.
    void EnableHistoryMenuButtons(BOOL bEnable = TRUE) { m_bHistoryMenuButtons = bEnable; }
    // Groups open and close at once; the setting is kept for the program that asks.
    void EnableAnimation(BOOL bEnable = TRUE) { m_bAnimation = bEnable; }
    BOOL IsAnimationEnabled() const { return m_bAnimation; }
    void EnableGroupCollapse(BOOL bEnable) { m_bCanCollapse = bEnable; }
    void CollapseAllGroups(BOOL bCollapse = TRUE);
    void SetVertMargin(int n) { m_nVertMargin = n; }
    void SetHorzMargin(int n) { m_nHorzMargin = n; }
    void SetGroupVertOffset(int n) { m_nGroupVertOffset = n; }
    void SetGroupCaptionHeight(int n) { m_nGroupCaptionHeight = n; }
    void SetTasksHorzOffset(int n) { m_nTasksHorzOffset = n; }
    void SetTasksIconHorzOffset(int n) { m_nTasksIconHorzOffset = n; }
    void SetTasksIconVertOffset(int n) { m_nTasksIconVertOffset = n; }
    void EnableOffsetCustomControls(BOOL bEnable) { m_bOffsetCustomControls = bEnable; }

    // Navigation through the pages shown.
    BOOL IsBackButtonEnabled() const { return m_iCurrentHistory > 0; }
    BOOL IsForwardButtonEnabled() const { return m_iCurrentHistory + 1 < static_cast<int>(m_arrHistory.size()); }
    virtual void OnPressBackButton();
    virtual void OnPressForwardButton();
    virtual void OnPressHomeButton();
    // Runs when a page becomes the active one.
    virtual void OnActivateTasksPanePage() {}
    virtual void OnClickTask(int nGroupNumber, int nTaskNumber, UINT uiCommandID, DWORD_PTR dwUserData);
    // Lays the active page out: positions of groups, tasks and windows; TotalContentHeight after it.
    virtual void RecalcLayout(BOOL bRedraw = TRUE);
    int GetTotalContentHeight() const { return m_nContentHeight; }
    // The task under a client point: its group and index, or FALSE.
    BOOL HitTestTask(CPoint pt, int& nGroup, int& nTask) const;
    CRect GetNavigationButtonRect(int nButton) const;  // 0 back, 1 forward, 2 home
    // The drop-down at the right end of the navigation strip that lists every page, so that a
    // page no command opens can be gone to; empty with a single page.
    CRect GetPagesMenuButtonRect() const;

    void DoPaint(CDC* pDC) override;
    void AdjustLayout() override { RecalcLayout(TRUE); }

protected:
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnDestroy();
    void ActivatePage(int nPage);
    void UpdateCaption();
    void DrawTask(CDC* pDC, const CMFCTasksPaneTask& task) const;
    void ShowHistoryMenu(BOOL bBack, const CRect& rectButton);
    void ShowPagesMenu(const CRect& rectButton);

    std::vector<CMFCTasksPanePage> m_arrPages;
    std::vector<std::unique_ptr<CMFCTasksPaneTaskGroup>> m_arrGroups;
    std::vector<int> m_arrHistory{0};
    int m_iCurrentHistory = 0;
    CString m_strCaption;
    std::unique_ptr<CImageList> m_pImages;
    BOOL m_bNavigationToolbar = FALSE;
    BOOL m_bHistoryMenuButtons = FALSE;
    BOOL m_bAnimation = FALSE;
    BOOL m_bCanCollapse = TRUE;
    BOOL m_bOffsetCustomControls = TRUE;
    int m_nVertMargin = 12;
    int m_nHorzMargin = 12;
    int m_nGroupVertOffset = 15;
    int m_nGroupCaptionHeight = 25;
    int m_nTasksHorzOffset = 12;
    int m_nTasksIconHorzOffset = 5;
    int m_nTasksIconVertOffset = 4;
    int m_nContentHeight = 0;
    static LumoraRecentFilesSource m_pfnRecentFiles;

    DECLARE_MESSAGE_MAP()
};
