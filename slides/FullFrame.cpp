/*
 * Creates, shows, hides and destroys the pair of slide-show windows, and holds the commands that
 * start a show. The getters build the windows on demand through CreateWindows, while ShowFullFrame
 * works on windows that already exist and does nothing without them. Showing the window is what
 * gets the runner going, so the order of play is prepared before ShowFullFrame, which hides both
 * windows again if no show is active. Input reaching the back window is offered to the runner
 * first and then, when not consumed, to the show window.
 */
#include "slides/FullFrame.h"

#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "framework/DrawingContext.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "slides/FullFrameRunnerLink.h"
#include "slides/FullFrameShowWindowSite.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"

IMPLEMENT_DYNAMIC(CFullFrameBackWnd, CMiniFrameWnd)

namespace full_frame {

constexpr DWORD kShowWindowStyle = WS_POPUP | MFS_SYNCACTIVE;
// The messages the back window hands on to the show window.
constexpr UINT kFirstMouseMessage = 0x200;
constexpr UINT kLastMouseMessage = 0x20D;
constexpr UINT kFirstKeyMessage = 0x100;
constexpr UINT kLastKeyMessage = 0x108;

BOOL IsMouseMessage(UINT nMsg)
{
    return nMsg >= kFirstMouseMessage && nMsg <= kLastMouseMessage;
}

BOOL IsKeyMessage(UINT nMsg)
{
    return nMsg >= kFirstKeyMessage && nMsg <= kLastKeyMessage;
}

// A client point of another window moves into the show window's client coordinates, so that
// a click on the border never lands on what the slide shows at that place of the border.
// The wheel's point is a screen point already; keys carry no point.
LPARAM PointForShowWindow(const MSG& msg, HWND hShow)
{
    if (!IsMouseMessage(msg.message) || msg.message == WM_MOUSEWHEEL)
        return msg.lParam;
    // The casts to short keep the sign of points left of or above the window. With the back window
    // at 0,0 and the show window at 240,0, a click at 100,50 maps to -140,50.
    POINT pt{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
    ::MapWindowPoints(msg.hwnd, hShow, &pt, 1);
    return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
}

CShowViewSwitch g_fallbackSwitch;
// Not owned, and not null: SetShowViewSwitch puts the fallback here in place of null.
CShowViewSwitch* g_pSwitch = &g_fallbackSwitch;

} // namespace full_frame

// ---- CFullFrame

CFullFrame::~CFullFrame()
{
    DestroyWindows();
}

BOOL CFullFrame::CreateWindows()
{
    if (m_pShowWnd != nullptr)
        return TRUE;
    CWnd* pMainWnd = AfxGetMainWnd();
    const RECT rcEmpty{0, 0, 0, 0};
    // A back window left from an attempt whose show window failed is used again.
    auto* pBack = m_pBackWnd != nullptr ? m_pBackWnd : new CFullFrameBackWnd;
    if (pBack->GetSafeHwnd() == nullptr &&
        !pBack->Create(nullptr, u"", full_frame::kShowWindowStyle, rcEmpty, pMainWnd)) {
        // PostNcDestroy is empty in this class, so a failed Create has not freed the object and
        // the delete is due here.
        delete pBack;
        m_pBackWnd = nullptr;
        return FALSE;
    }
    m_pBackWnd = pBack;
    auto* pShow = new CFullFrameWnd;
    if (!pShow->Create(nullptr, u"", full_frame::kShowWindowStyle, rcEmpty, pBack)) {
        delete pShow;
        return FALSE;
    }
    pShow->m_timerId = pShow->SetTimer(kPointerTimerId, kPointerTimerInterval);
    m_pShowWnd = pShow;
    InstallFullFrameSites(TRUE);
    return TRUE;
}

void CFullFrame::DestroyWindows()
{
    if (m_pShowWnd != nullptr) {
        // The sites go first, so the runner stops reaching for a window about to vanish. The show
        // window is owned by the back window and goes before it, since destroying an owner
        // destroys its owned windows too.
        InstallFullFrameSites(FALSE);
        if (m_pShowWnd->GetSafeHwnd() != nullptr)
            m_pShowWnd->DestroyWindow();
        delete m_pShowWnd;
        m_pShowWnd = nullptr;
    }
    if (m_pBackWnd != nullptr) {
        if (m_pBackWnd->GetSafeHwnd() != nullptr)
            m_pBackWnd->DestroyWindow();
        delete m_pBackWnd;
        m_pBackWnd = nullptr;
    }
}

CFullFrame& GetFullFrame()
{
    static CFullFrame s_fullFrame;
    return s_fullFrame;
}

CFullFrameWnd* GetFullFrameWnd()
{
    CFullFrame& frame = GetFullFrame();
    return frame.CreateWindows() ? frame.m_pShowWnd : nullptr;
}

CFullFrameBackWnd* GetFullFrameBackWnd()
{
    CFullFrame& frame = GetFullFrame();
    return frame.CreateWindows() ? frame.m_pBackWnd : nullptr;
}

void ShowFullFrame(BOOL bShow)
{
    CFullFrame& frame = GetFullFrame();
    if (frame.m_pShowWnd == nullptr || frame.m_pShowWnd->GetSafeHwnd() == nullptr)
        return;
    if (!bShow)
        ShowMouseCursor(TRUE);
    if (frame.m_pBackWnd != nullptr && frame.m_pBackWnd->GetSafeHwnd() != nullptr)
        frame.m_pBackWnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    // Showing the window runs its handlers, which may end with it destroyed; the handle is kept to
    // test for that afterwards.
    HWND hShow = frame.m_pShowWnd->GetSafeHwnd();
    frame.m_pShowWnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    if (!::IsWindow(hShow))
        return;
    ::SetFocus(hShow);
    // When the runner refused to start (it said why), the presenter gets the editing view back
    // at once rather than two windows that no key or menu can end.
    if (bShow && !show_runner_link::HasFrame())
        ShowFullFrame(FALSE);
}

BOOL IsFullFrameVisible()
{
    CFullFrameWnd* pShow = GetFullFrame().m_pShowWnd;
    return pShow != nullptr && pShow->GetSafeHwnd() != nullptr && pShow->IsWindowVisible() ? TRUE : FALSE;
}

BOOL IsFullFramePenBusy()
{
    CFullFrameWnd* pShow = GetFullFrame().m_pShowWnd;
    return pShow != nullptr && (pShow->IsDrawing() || pShow->IsMenuOpen()) ? TRUE : FALSE;
}

BOOL IsMouseCursorShown()
{
    CURSORINFO info{};
    info.cbSize = sizeof(info);
    return ::GetCursorInfo(&info) && info.flags != 0 ? TRUE : FALSE;
}

BOOL ShowMouseCursor(BOOL bShow)
{
    // ShowCursor moves a counter, and the cursor shows while it is 0 or more. Testing first keeps
    // repeated calls from piling up: from -1 one call gives 0 and the loop ends.
    if (bShow) {
        if (!IsMouseCursorShown())
            while (::ShowCursor(TRUE) < 0) {
            }
    } else if (IsMouseCursorShown()) {
        while (::ShowCursor(FALSE) >= 0) {
        }
    }
    return TRUE;
}

// ---- The back window

BEGIN_MESSAGE_MAP(CFullFrameBackWnd, CMiniFrameWnd)
    ON_WM_ERASEBKGND()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

BOOL CFullFrameBackWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    CBrush brush(RGB(0, 0, 0));
    pDC->FillRect(&rcClient, &brush);
    return TRUE;
}

void CFullFrameBackWnd::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CMiniFrameWnd::OnShowWindow(bShow, nStatus);
    // Created with an empty rectangle, the window gets its size here, on each show and hide, and
    // so follows a changed screen resolution.
    MoveWindow(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), /*bRepaint=*/TRUE);
}

BOOL CFullFrameBackWnd::PreTranslateMessage(MSG* pMsg)
{
    // While a stroke is being drawn or the menu is open, the runner is offered nothing but
    // commands.
    if ((!IsFullFramePenBusy() || pMsg->message == WM_COMMAND) && show_runner_link::TranslateShowInput(pMsg))
        return TRUE;
    // Clicks and keys on the black border act like those on the slide.
    CFullFrameWnd* pShow = GetFullFrame().m_pShowWnd;
    // Messages already addressed to the show window are left out, or it would receive them twice.
    if (pShow != nullptr && pShow->GetSafeHwnd() != nullptr && pMsg->hwnd != pShow->GetSafeHwnd() &&
        (full_frame::IsMouseMessage(pMsg->message) || full_frame::IsKeyMessage(pMsg->message)))
        pShow->SendMessage(pMsg->message, pMsg->wParam, full_frame::PointForShowWindow(*pMsg, pShow->GetSafeHwnd()));
    return CMiniFrameWnd::PreTranslateMessage(pMsg);
}

// ---- The view's container switch and show commands

void CShowViewSwitch::SwitchToPageContainer(CQLView* pView, int nKind)
{
    if (pView != nullptr)
        pView->SwitchToPageContainer(nKind);
}

CShowViewSwitch& GetShowViewSwitch()
{
    return *full_frame::g_pSwitch;
}

void SetShowViewSwitch(CShowViewSwitch* pSwitch)
{
    full_frame::g_pSwitch = pSwitch != nullptr ? pSwitch : &full_frame::g_fallbackSwitch;
}

void RunSlideShow(CQLView* pView)
{
    if (pView == nullptr || GetFullFrameWnd() == nullptr)
        return;
    CRichTextObj* pContainer = pView->GetPageContainer();
    if (pContainer == nullptr || pContainer->GetKind() != kPageKindSlides) {
        GetShowViewSwitch().SwitchToPageContainer(pView, kPageKindSlides);
        // The switch may put another container in the view, so the pointer is fetched anew.
        pContainer = pView->GetPageContainer();
    }
    if (pContainer == nullptr)
        return;
    pContainer->PrepareShowOrder(0, kShowOrderFromFirst);
    ShowFullFrame(TRUE);
}

void RunSlideShowFromCurrent(CQLView* pView)
{
    CFullFrameWnd* pShow = GetFullFrameWnd();
    if (pView == nullptr || pShow == nullptr)
        return;
    // Posted rather than sent, so this command returns before the show window starts the show.
    pShow->PostMessage(kMsgShowFromCurrentSlide, 0, 0);
}
