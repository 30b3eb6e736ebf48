#pragma once
// The docking task pane of the main frame: nine pages on the platform's tasks pane (start,
// the three symbol palettes, and the slide layout, design, colour-scheme, custom animation and
// transition pages) with the windows they embed, three check buttons for the pane's flags, the
// refresh of a page when it is shown, and a layout in which a page's main control takes the
// free height. It is not the data behind the slide pages: that is CSlidePanData, through which
// the rest of the program reaches the pane.

#include <memory>

#include "platform/ui/MFCTasksPane.h"
#include "slides/SlidePanData.h"
#include "slides/TaskpanShowButton.h"

class CTaskMathbars;
class CTaskpanMorvathCtrl;
class CTaskpanSlideDesignCtrl;
class CTaskpanSlideSchemesCtrl;
class CTaskpanSlideTransitionCtrl;
class CTaskpanSlideTransitionWnd;
class CTaskSlideApplyAllWnd;
class CTaskSlidePlayWnd;
class CTaskSlideActionWnd;

constexpr UINT kIdbTaskPaneIcons = 407;
constexpr UINT kMsgTaskPaneUpdateFrameViews = 0x0400 + 1001;
constexpr int kTaskPaneShowButtonHeight = 16;
// The user data of a page's main control among its window tasks.
constexpr DWORD_PTR kTaskPaneMainControl = 1;
constexpr int kTaskPaneRecentFiles = 4;

class CTaskPane : public CMFCTasksPane, public CSlideTaskPaneLink {
    DECLARE_DYNAMIC(CTaskPane)
public:
    CTaskPane();
    ~CTaskPane() override;
    CTaskPane(const CTaskPane&) = delete;
    CTaskPane& operator=(const CTaskPane&) = delete;

    // Page activation: the embedded windows follow whether an editing view is active, the
    // page shown refreshes itself, and the frame updates the views of the active document.
    void OnActivateTasksPanePage() override;
    // The platform's layout, then the page's main control takes the free height.
    void RecalcLayout(BOOL bRedraw = TRUE) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // Input stops a running preview; Enter and Escape stop here so that the embedded dialogs
    // stay open.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The link the pane data reaches the pane through.
    BOOL HasLayoutPageWindow() override;
    void OnActivatePage() override { OnActivateTasksPanePage(); }
    CSlideActionListLink* GetSlideActionList() override;
    BOOL IsAutoPreview() override { return m_bAutoPreview; }
    BOOL IsShowLayoutOnNewSlide() override { return m_bShowOnNewSlide; }
    BOOL IsAnimationPageActive() override { return IsActionPageShown(); }
    // The custom animation page is the active page.
    BOOL IsActionPageShown() const { return m_nActionPage >= 0 && GetActivePage() == m_nActionPage; }

    // The page a page command of the frame shows (35551..35556, 35637, 35653); -1 for none.
    int GetCommandPage(UINT nCommand) const;
    // Activates the command's page; FALSE when it has none.
    BOOL ShowCommandPage(UINT nCommand);
    BOOL IsCommandPageActive(UINT nCommand) const;

    int GetLayoutPage() const { return m_nLayoutPage; }
    int GetDesignPage() const { return m_nDesignPage; }
    int GetSchemesPage() const { return m_nSchemesPage; }
    int GetActionPage() const { return m_nActionPage; }
    int GetTransitionPage() const { return m_nTransitionPage; }
    // The page of a palette kind (0..2); -1 before the window exists.
    int GetPalettePage(int nKind) const;
    CTaskMathbars* GetMathbars(int nKind) const;
    // The show buttons: 0 text edit, 1 new slide, 2 auto-preview.
    CTaskpanShowButton& GetShowButton(int nButton);
    // The eleven embedded windows; null for one that was not made.
    std::vector<CWnd*> GetEmbeddedWindows() const;
    CWnd* GetLayoutCtrl() const;
    CWnd* GetActionWnd() const;
    CWnd* GetPlayWnd() const;
    CWnd* GetTransitionWnd() const;

protected:
    int OnCreate(LPCREATESTRUCT pcs);
    void OnContextMenu(CWnd*, CPoint) {}

    // Creation, step by step (TaskPaneCreate.cpp).
    BOOL CreateShowButtons();
    void AddStartPage();
    BOOL AddPalettePages();
    BOOL AddLayoutPage();
    BOOL AddDesignPage();
    void AddSchemesPage();
    void AddActionPage();
    void AddTransitionPage();
    // Adds a control window to a group as its page's main control; FALSE when it cannot be made.
    template <class Ctrl>
    BOOL AddMainControl(int nGroup, Ctrl& ctrl, UINT nID);
    // Adds a modeless dialog at its template height; FALSE when it cannot be made.
    template <class Dialog>
    BOOL AddDialogWindow(int nGroup, Dialog& dlg, DWORD_PTR dwUserData);
    // Adds the tasks of the design and colour-scheme commands.
    void AddDesignCommandTasks(int nGroup);
    // The stopping of a preview by input (TaskPaneInput.cpp).
    static BOOL StopsPreview(UINT nMessage);

    // The window task of the active page that is its main control, or null.
    CMFCTasksPaneTask* FindMainControl() const;
    void EnableEmbeddedWindows(BOOL bEnable);

    BOOL m_bShowOnTextEdit = TRUE;    // "编辑文本时显示"
    BOOL m_bShowOnNewSlide = FALSE;   // "插入新幻灯片时显示"
    BOOL m_bAutoPreview = TRUE;       // "自动预览"
    CTaskpanShowButton m_btnShowOnTextEdit{&m_bShowOnTextEdit};
    CTaskpanShowButton m_btnShowOnNewSlide{&m_bShowOnNewSlide};
    CTaskpanShowButton m_btnAutoPreview{&m_bAutoPreview};

    int m_nLayoutPage = -1;
    int m_nDesignPage = -1;
    int m_nSchemesPage = -1;
    int m_nActionPage = -1;
    int m_nTransitionPage = -1;
    int m_arrPalettePages[3] = {-1, -1, -1};
    // The group of page 0 that holds the recent files.
    int m_nFirstGroup = -1;
    // TRUE while the layout runs again for the main control.
    BOOL m_bInLayout = FALSE;

    std::unique_ptr<CTaskpanMorvathCtrl> m_pLayoutCtrl;
    std::unique_ptr<CTaskpanSlideDesignCtrl> m_pDesignCtrl;
    std::unique_ptr<CTaskpanSlideSchemesCtrl> m_pSchemesCtrl;
    std::unique_ptr<CTaskpanSlideTransitionCtrl> m_pTransitionCtrl;
    std::unique_ptr<CTaskpanSlideTransitionWnd> m_pTransitionWnd;
    std::unique_ptr<CTaskSlidePlayWnd> m_pPlayWnd;
    std::unique_ptr<CTaskSlideApplyAllWnd> m_pApplyAllWnd;
    std::unique_ptr<CTaskSlideActionWnd> m_pActionWnd;
    std::unique_ptr<CTaskMathbars> m_arrMathbars[3];

    DECLARE_MESSAGE_MAP()
};
