#pragma once
// A program on the layer with every kind of bar: an MDI frame with a menu bar, two toolbars
// docked in one row at the top (the first with the routed command, a menu button and a colour
// button), a floating toolbar, a docking pane at the left, a tasks pane at the right and an
// eight-pane status bar whose fourth pane shows a progress bar. The documents, views and
// children are those of the framework's tests, so a command's route shows in Route().

#include <cstdlib>
#include <map>
#include <string>

#include "platform/ui/DockablePane.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/MFCMenuBar.h"
#include "platform/ui/MFCStatusBar.h"
#include "platform/ui/MFCTasksPane.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/tests/AppTestFixture.h"

namespace apptest {

constexpr UINT kWorkspaceToolBar = AFX_IDW_TOOLBAR;   // buttons: routed, menu, -, colour, 704
constexpr UINT kWorkspaceToolBar2 = 35369;
constexpr UINT kWorkspaceFloatingBar = 35370;
constexpr UINT kWorkspaceLeftPane = 9750;
constexpr UINT kWorkspaceTasksPane = 9751;
constexpr UINT kWorkspaceMenuFirst = 9760;            // the menu button's two items
constexpr int kWorkspaceProgressPane = 3;
constexpr UINT kWorkspaceOpenTask = ID_FILE_OPEN;

class CWorkspaceFrame : public CTestMainFrame {
    DECLARE_DYNCREATE(CWorkspaceFrame)
public:
    CMFCMenuBar m_wndMenuBar;
    CMFCToolBar m_wndToolBar;
    CMFCToolBar m_wndToolBar2;
    CMFCToolBar m_wndFloatingBar;
    CDockablePane m_wndLeftPane;
    CMFCTasksPane m_wndTasksPane;
    CMFCStatusBar m_wndStatusBar;

    int m_nPopupsShown = 0;

    // Every bar of the frame, in the order they were made.
    std::vector<CBasePane*> Panes();
    BOOL OnShowPopupMenu(CMFCPopupMenu*) override
    {
        ++m_nPopupsShown;
        return TRUE;
    }

protected:
    int OnCreate(LPCREATESTRUCT pcs);
    BOOL CreateToolBars();
    BOOL CreateStatusBar();
    DECLARE_MESSAGE_MAP()
};

class CWorkspaceApp : public CTestApp {
public:
    BOOL InitInstance() override;
    CWorkspaceFrame* Frame() const { return static_cast<CWorkspaceFrame*>(m_pMainWnd); }
};

class WorkspaceTest : public AppTest {
protected:
    void SetUp() override;
    // A new run of the program; documents a.lmd and b.lmd are written for it to open.
    CWorkspaceApp& StartWorkspace();
    CWorkspaceFrame* Frame() const { return m_pApp ? static_cast<CWorkspaceApp*>(m_pApp.get())->Frame() : nullptr; }
    // Opens the two documents, b last (active).
    void OpenTwo();
    // Where each bar sits, in the frame's client coordinates (the floating ones on the screen).
    std::map<CBasePane*, CRect> BarPlaces() const
    {
        std::map<CBasePane*, CRect> map;
        for (CBasePane* p : Frame()->Panes()) {
            CRect rc;
            p->GetWindowRect(&rc);
            if (!p->IsFloating())
                Frame()->ScreenToClient(&rc);
            map[p] = rc;
        }
        return map;
    }
    // A pixel of the frame's window at a point of a bar's client area.
    COLORREF BarPixel(CWnd* pBar, int x, int y) const
    {
        CPoint pt(x, y);
        pBar->ClientToScreen(&pt);
        CRect rcFrame;
        Frame()->GetWindowRect(&rcFrame);
        return LumoraGetWindowPixel(Frame()->m_hWnd, pt.x - rcFrame.left, pt.y - rcFrame.top);
    }
    std::string PngPath(const char* pszName) const
    {
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        return std::string(pszRoot && *pszRoot ? pszRoot : "/tmp") + "/" + pszName;
    }
    void ClickButton(CMFCToolBar* pBar, int iIndex, bool bArrow = false)
    {
        const CRect rc = pBar->GetButton(iIndex)->m_rect;
        CHeadlessHost::Get().QueueClickIn(pBar->m_hWnd, bArrow ? rc.right - 3 : rc.CenterPoint().x, rc.CenterPoint().y);
        while (AfxPumpMessage()) {
        }
        Pump();
    }
    static CMDIChildWnd* ChildOf(CDocument* pDoc)
    {
        POSITION pos = pDoc->GetFirstViewPosition();
        CView* pView = pDoc->GetNextView(pos);
        return pView ? dynamic_cast<CMDIChildWnd*>(pView->GetParentFrame()) : nullptr;
    }

    CDocument* m_pDocA = nullptr;
    CDocument* m_pDocB = nullptr;
};

} // namespace apptest
