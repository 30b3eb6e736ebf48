/*
 * Creates the document windows of an MDI frame and keeps them in step with the client window that
 * parents them. Create makes the window inside the client, OnCreate gives it a place if it has
 * none, and the first ActivateFrame puts it on the client's list. From then on the client decides
 * which child is active: the MDI calls here send it messages, and it answers with WM_MDIACTIVATE,
 * which is passed on to the view. OnDestroy takes the window off the list again.
 */
#include "platform/ui/MDIChildWnd.h"

#include <algorithm>

#include "platform/base/Resource.h"
#include "platform/ui/Document.h"
#include "platform/ui/MDIFrameWnd.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinApp.h"

IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_MOUSEACTIVATE()
    ON_MESSAGE(WM_MDIACTIVATE, OnMDIActivateMessage)
END_MESSAGE_MAP()

namespace lumora::mdichild {
namespace {

CMDIFrameWnd* MainMDIFrame()
{
    return dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
}

// Where a child made without a place goes: a step down and right of the last one, three
// quarters of the client's size.
CRect DefaultChildRect(HWND hClient, size_t nChildren)
{
    CRect rc;
    ::GetClientRect(hClient, &rc);
    // One step is a caption plus a frame edge, so the caption of the child beneath stays in sight.
    const int nStep = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    // The offset starts again after eight children: with 10 already there, 10 % 8 = 2 gives two
    // steps.
    const int nOffset = nStep * static_cast<int>(nChildren % 8);
    // The minimum of 1 keeps the rectangle from being empty when the client has no size yet.
    return CRect(nOffset, nOffset, nOffset + std::max(rc.Width() * 3 / 4, 1), nOffset + std::max(rc.Height() * 3 / 4, 1));
}

} // namespace
} // namespace lumora::mdichild

BOOL CMDIChildWnd::Create(LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                          CMDIFrameWnd* pParentWnd, CCreateContext* pContext)
{
    // Without a parent that is an MDI frame with its client already made, creation fails.
    CMDIFrameWnd* pFrame = pParentWnd ? pParentWnd : lumora::mdichild::MainMDIFrame();
    if (!pFrame || !pFrame->m_hWndMDIClient)
        return FALSE;
    // Only the left edge is tested. The extents must then be CW_USEDEFAULT as well, because right
    // minus left would mean nothing.
    const bool bDefault = rect.left == CW_USEDEFAULT;
    // The parent is the client, not the frame. The casts of GetParent() to CMDIClient elsewhere
    // depend on this.
    return CreateEx(WS_EX_MDICHILD, pszClassName, pszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    bDefault ? CW_USEDEFAULT : rect.right - rect.left, bDefault ? CW_USEDEFAULT : rect.bottom - rect.top,
                    pFrame->m_hWndMDIClient, nullptr, pContext);
}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strFull;
    strFull.LoadString(nIDResource);
    // The title is the string's first line: "Report\nText" gives "Report", and a string with no
    // line break is used whole.
    const int nLf = strFull.Find(u'\n');
    m_strTitle = nLf < 0 ? strFull : strFull.Left(nLf);
    // The document windows share the main frame's menu.
    return Create(nullptr, m_strTitle, dwDefaultStyle | WS_CHILD, kDefaultRect, dynamic_cast<CMDIFrameWnd*>(pParentWnd),
                  pContext);
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Added whatever the caller asked for, since the window can live only inside the client.
    cs.style |= WS_CHILD | WS_CLIPSIBLINGS;
    cs.dwExStyle |= WS_EX_MDICHILD;
    return CFrameWnd::PreCreateWindow(cs);
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT pcs)
{
    if (CFrameWnd::OnCreate(pcs) == -1)
        return -1;
    auto* pClient = dynamic_cast<lumora::ui::CMDIClient*>(GetParent());
    if (!pClient)
        return 0;
    // A child made without a place (CW_USEDEFAULT leaves it empty) gets the default one.
    CRect rc;
    GetWindowRect(&rc);
    if (rc.IsRectEmpty()) {
        // This child joins the list later, in ActivateFrame, so the count is of the earlier ones
        // and the first child gets offset 0.
        const CRect rcDefault = lumora::mdichild::DefaultChildRect(pClient->m_hWnd, pClient->Children().size());
        MoveWindow(&rcDefault, FALSE);
    }
    return 0;
}

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    if (nCmdShow == -1)
        nCmdShow = SW_SHOW;
    ShowWindow(nCmdShow);
    auto* pClient = dynamic_cast<lumora::ui::CMDIClient*>(GetParent());
    if (!pClient)
        return;
    // The first call enters the child in the list, and AddChild activates it too; later calls only
    // activate. Until this has run, the client ignores requests to activate the child.
    const auto& arr = pClient->Children();
    if (std::find(arr.begin(), arr.end(), m_hWnd) == arr.end())
        pClient->AddChild(m_hWnd);
    else
        pClient->Activate(m_hWnd);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    CWnd* pClient = GetParent();
    // Two levels up: the child's parent is the client, and the client's parent is the frame.
    return pClient ? dynamic_cast<CMDIFrameWnd*>(pClient->GetParent()) : nullptr;
}

// The message is sent, not posted, so the window is already destroyed when this returns.
void CMDIChildWnd::MDIDestroy()
{
    if (CWnd* pClient = GetParent())
        pClient->SendMessage(WM_MDIDESTROY, reinterpret_cast<WPARAM>(m_hWnd));
}

void CMDIChildWnd::MDIActivate()
{
    if (CWnd* pClient = GetParent())
        pClient->SendMessage(WM_MDIACTIVATE, reinterpret_cast<WPARAM>(m_hWnd));
}

void CMDIChildWnd::MDIMaximize()
{
    if (CWnd* pClient = GetParent())
        pClient->SendMessage(WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(m_hWnd));
}

void CMDIChildWnd::MDIRestore()
{
    if (CWnd* pClient = GetParent())
        pClient->SendMessage(WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_hWnd));
}

BOOL CMDIChildWnd::IsActive() const
{
    // Active means the client's current child, whether or not it has the focus.
    auto* pClient = dynamic_cast<lumora::ui::CMDIClient*>(GetParent());
    return pClient && pClient->GetActive() == m_hWnd;
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* pDoc = GetActiveDocument();
    if (!bAddToTitle || !pDoc || !(GetStyle() & FWS_ADDTOTITLE))
        return;
    // A document in several windows numbers them: "name:1", "name:2".
    int nFrames = 0;
    int nThis = 0;
    // GetNextView moves pos on, so the loop needs no step of its own and the continue below still
    // advances.
    for (POSITION pos = pDoc->GetFirstViewPosition(); pos;) {
        CFrameWnd* pFrame = pDoc->GetNextView(pos)->GetParentFrame();
        if (!pFrame)
            continue;
        ++nFrames;
        if (pFrame == this)
            nThis = nFrames;
    }
    CString strText = pDoc->GetTitle();
    if (nFrames > 1) {
        CString strNumber;
        strNumber.Format(u":%d", nThis);
        strText += strNumber;
    }
    CString strOld;
    GetWindowText(strOld);
    if (strOld != strText)
        SetWindowText(strText);
    // Sent even when the text is unchanged. The frame answers by updating its own title and menu,
    // not the child's, so this does not come back here.
    if (CMDIFrameWnd* pFrame = GetMDIFrame())
        pFrame->SendMessage(WM_MDIREFRESHMENU);
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    (void)pActivateWnd;
    (void)pDeactivateWnd;
    CView* pView = GetActiveView();
    // The view is named as the one coming or the one going, never both.
    if (pView)
        pView->OnActivateView(bActivate, bActivate ? pView : nullptr, bActivate ? nullptr : pView);
}

LRESULT CMDIChildWnd::OnMDIActivateMessage(WPARAM wParam, LPARAM lParam)
{
    const auto hDeactivate = reinterpret_cast<HWND>(wParam);
    const auto hActivate = reinterpret_cast<HWND>(lParam);
    // The client sends the same pair to the child going and the child coming, so each finds its
    // role by comparing lParam with itself. lParam is null when the last child closes.
    OnMDIActivate(hActivate == m_hWnd, CWnd::FromHandle(hActivate), CWnd::FromHandle(hDeactivate));
    return 0;
}

int CMDIChildWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT nMessage)
{
    const int nResult = CFrameWnd::OnMouseActivate(pDesktopWnd, nHitTest, nMessage);
    // A result that refuses activation is respected.
    if (nResult != MA_NOACTIVATE && nResult != MA_NOACTIVATEANDEAT && !IsActive())
        MDIActivate();
    return nResult;
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* pMsg)
{
    const UINT nMsg = pMsg->message;
    const bool bButtonDown = nMsg == WM_LBUTTONDOWN || nMsg == WM_RBUTTONDOWN || nMsg == WM_MBUTTONDOWN ||
                             nMsg == WM_NCLBUTTONDOWN;
    // The frame around may already be active, so no mouse activation comes: the press does it.
    if (bButtonDown && !IsActive() && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)))
        MDIActivate();
    return CFrameWnd::PreTranslateMessage(pMsg);
}

void CMDIChildWnd::OnDestroy()
{
    // Done before the base class runs, while the window can still take the deactivation message
    // RemoveChild sends and pass it to its view.
    if (auto* pClient = dynamic_cast<lumora::ui::CMDIClient*>(GetParent()))
        pClient->RemoveChild(m_hWnd);
    CFrameWnd::OnDestroy();
}
