/*
 * Sets up a document window in two stages. Before the window exists, PreCreateWindow fixes its
 * style and, if position and size were both left to the system, has PlaceDefaultChild compute them
 * from the MDI client and the active child. Once it exists, OnCreate builds the bars and docks
 * them, each bar being created before it is docked and docking being enabled on the frame first. A
 * failed step returns -1, which makes Windows abandon the window.
 */
#include "view/MDIChildWndEx1.h"

#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr DWORD kBriefBarDockSides = CBRS_ALIGN_ANY;

} // namespace

IMPLEMENT_DYNCREATE(CMDIChildWndEx1, CMDIChildWndEx)

BEGIN_MESSAGE_MAP(CMDIChildWndEx1, CMDIChildWndEx)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CMDIChildWndEx1::CMDIChildWndEx1() = default;
CMDIChildWndEx1::~CMDIChildWndEx1() = default;

BOOL CMDIChildWndEx1::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMDIChildWndEx::PreCreateWindow(cs))
        return FALSE;
    cs.style = kChildFrameStyle;
    // One explicit value among the four is enough to skip the placement and leave the structure as
    // the caller filled it.
    if (cs.x == CW_USEDEFAULT && cs.y == CW_USEDEFAULT && cs.cx == CW_USEDEFAULT && cs.cy == CW_USEDEFAULT)
        PlaceDefaultChild(cs);
    return TRUE;
}

void CMDIChildWndEx1::PlaceDefaultChild(CREATESTRUCT& cs) const
{
    auto* pFrame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (pFrame == nullptr || pFrame->m_hWndMDIClient == nullptr)
        return;
    CWnd* pClient = CWnd::FromHandle(pFrame->m_hWndMDIClient);
    CRect rcClient;
    pClient->GetClientRect(&rcClient);
    CMDIChildWnd* pActive = pFrame->MDIGetActive();
    if (pActive == nullptr) {
        cs.x = 0;
        cs.y = 0;
        cs.cx = rcClient.Width();
        cs.cy = rcClient.Height();
        return;
    }
    CRect rcActive;
    pActive->GetWindowRect(&rcActive);
    // GetWindowRect gives screen coordinates, but a child is placed relative to the MDI client.
    pClient->ScreenToClient(&rcActive);
    cs.x = ::GetSystemMetrics(SM_CXICON) + rcActive.left;
    // The cascade restarts at the left edge once too little width remains: with a client 1000 wide
    // and a minimum of 136, an x above 864 becomes 0.
    if (cs.x > rcClient.Width() - ::GetSystemMetrics(SM_CXMINTRACK))
        cs.x = 0;
    cs.y = ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION) + rcActive.top;
    if (cs.y > rcClient.Height() - ::GetSystemMetrics(SM_CYMINTRACK))
        cs.y = 0;
    cs.cx = rcActive.Width();
    cs.cy = rcActive.Height();
}

int CMDIChildWndEx1::OnCreate(LPCREATESTRUCT pcs)
{
    if (CMDIChildWndEx::OnCreate(pcs) == -1)
        return -1;
    // This style differs from kRulerStyle by the WS_VISIBLE bit, so the ruler starts hidden, and
    // it is not docked below.
    if (!m_wndSpareVertRuler.CreateRuler(this, kSpareRulerStyle, kIdVertRuler))
        return -1;
    if (!m_wndBriefBar.Create(u"Class View", this, CRect(0, 0, 160, 160), /*bHasGripper=*/FALSE, kIdBriefBar,
                              kBriefBarStyle, kBriefBarTabbedStyle, kBriefBarPaneStyle))
        return -1;
    GetDockingManager()->SetDockingMode(DT_SMART);
    EnableDocking(kBriefBarDockSides);
    m_wndBriefBar.EnableDocking(kBriefBarDockSides);
    DockPane(&m_wndBriefBar, AFX_IDW_DOCKBAR_LEFT);
    if (!m_wndHorzRuler.CreateRuler(this, kRulerStyle, kIdHorzRuler))
        return -1;
    DockPane(&m_wndHorzRuler, AFX_IDW_DOCKBAR_TOP);
    if (!m_wndVertRuler.CreateRuler(this, kRulerStyle, kIdVertRuler))
        return -1;
    DockPane(&m_wndVertRuler, AFX_IDW_DOCKBAR_LEFT);
    return 0;
}

BOOL CMDIChildWndEx1::OnEraseBkgnd(CDC* /*pDC*/)
{
    return TRUE;
}
