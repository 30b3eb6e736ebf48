// The show window: its messages, its place on the screen and the start of a show in it. The
// ink lives in FullFrameWndInk.cpp, the menu and the pen cursors in FullFrameWndMenu.cpp.

#include "slides/FullFrame.h"

#include <algorithm>

#include "framework/DocPageContainer.h"
#include "framework/DrawingContext.h"
#include "framework/UnitMapper.h"
#include "platform/base/Time.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WinUser.h"
#include "slides/FullFrameRunnerLink.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"

// Runs a slide show inside a frame window sized to the page. Showing the window starts the show:
// OnShowWindow moves the view to the slides if needed and places the window, then StartShow resets
// pen and ink and hands over to the show runner; hiding it restores the view's zoom. Unless a
// stroke or the menu is in progress, input is offered to the runner first, and what it leaves goes
// through the message map. Painting draws nothing here but asks the runner for a repaint. The
// handlers share m_penKind, the pointer in use, and m_lastInputTick, from which the timer decides
// when to hide the pointer.
IMPLEMENT_DYNAMIC(CFullFrameWnd, CMiniFrameWnd)

namespace full_frame_wnd {

CQLView* GetActiveEditingView()
{
    // Null both when there is no active view and when the active one is of another class, so
    // callers need a single null test.
    return dynamic_cast<CQLView*>(GetActivePageView());
}

BOOL IsShowableContainer(const CRichTextObj* pContainer)
{
    return pContainer != nullptr &&
           (pContainer->GetKind() == kPageKindSlides || pContainer->GetKind() == kPageKindSlideMasters);
}

// The window rectangle of a page fitted to the screen at its largest, centred.
RECT FitPageToScreen(CRichTextObj* pContainer)
{
    RECT rcPage{0, 0, kDefaultPageWidth, kDefaultPageHeight};
    // The default page size stands in when there is no container, so the window still gets a
    // sensible rectangle.
    if (pContainer != nullptr)
        pContainer->OnGetPageRect(reinterpret_cast<LPARAM>(&rcPage));
    const SIZE szPage{rcPage.right - rcPage.left, rcPage.bottom - rcPage.top};
    CUnitMapper screen;
    screen.FitZoomToScreen(&szPage);
    const int w = screen.LogicalToDeviceLength(szPage.cx, kAxisX);
    const int h = screen.LogicalToDeviceLength(szPage.cy, kAxisY);
    int nScreenWidth = 0;
    int nScreenHeight = 0;
    GetScreenMetrics(&nScreenWidth, &nScreenHeight, nullptr);
    // Half of what the page leaves free goes to each side: a page fitted to 1440 x 1080 on a 1920
    // x 1080 screen gives x = 240, y = 0 and the rectangle 240, 0, 1680, 1080.
    const int x = (nScreenWidth - w) / 2;
    const int y = (nScreenHeight - h) / 2;
    return RECT{x, y, x + w, y + h};
}

} // namespace full_frame_wnd

// Next, previous, black, white and end show have update handlers but no ON_COMMAND entry, because
// their commands are carried out by the runner through TranslateShowInput. The update entries are
// still needed: MFC greys a menu item for which it finds no handler.
BEGIN_MESSAGE_MAP(CFullFrameWnd, CMiniFrameWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_SHOWWINDOW()
    ON_WM_TIMER()
    ON_WM_ACTIVATE()
    ON_MESSAGE(kMsgShowFromCurrentSlide, OnShowFromCurrentSlide)
    ON_COMMAND_RANGE(kIdPenArrow, kIdPenHighlighter, OnPenCommand)
    ON_UPDATE_COMMAND_UI_RANGE(kIdPenArrow, kIdPenHighlighter, OnUpdatePenCommand)
    ON_UPDATE_COMMAND_UI(kIdShowPrevious, OnUpdatePrevious)
    ON_UPDATE_COMMAND_UI(kIdShowNext, OnUpdateNext)
    ON_UPDATE_COMMAND_UI(kIdShowBlack, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(kIdShowWhite, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(kIdInkColour, OnUpdateAlwaysEnabled)
    // The entries of the ink-colour button's list are the button's own, not commands.
    ON_UPDATE_COMMAND_UI_RANGE(CMFCColorMenuButton::kAutomaticItemID, CMFCColorMenuButton::kLastColorItemID,
                               OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(kIdMenuEndShow, OnUpdateAlwaysEnabled)
    ON_COMMAND(kIdInkColour, OnInkColour)
    ON_UPDATE_COMMAND_UI(kIdInkEraser, OnUpdateEraseItems)
    ON_UPDATE_COMMAND_UI(kIdInkEraseAll, OnUpdateEraseItems)
    ON_COMMAND(kIdInkEraser, OnEraserCommand)
    ON_COMMAND(kIdInkEraseAll, OnEraseSlideInkCommand)
END_MESSAGE_MAP()

CFullFrameWnd::CFullFrameWnd() = default;

CFullFrameWnd::~CFullFrameWnd()
{
    // The window owns both the cursor handles and the strokes through plain pointers, so they must
    // be released here.
    FreeCursors();
    ClearAllStrokes();
}

BOOL CFullFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // While a stroke is being drawn or the menu is open, keys and clicks bypass the runner and
    // cannot change the slide. WM_COMMAND is exempt, so a chosen command still reaches it.
    if ((!IsDrawing() && !IsMenuOpen()) || pMsg->message == WM_COMMAND) {
        if (show_runner_link::TranslateShowInput(pMsg))
            return TRUE;
    }
    return CMiniFrameWnd::PreTranslateMessage(pMsg);
}

// ---- Showing and hiding

void CFullFrameWnd::OnShowWindow(BOOL bShow, UINT nStatus)
{
    // Only a show or hide of this window starts or ends a show, not its owner's minimising.
    if (nStatus != 0) {
        CMiniFrameWnd::OnShowWindow(bShow, nStatus);
        return;
    }
    // The switch to the slides comes before the container is read below; read earlier, it would be
    // the container the view has just left.
    CQLView* pView = full_frame_wnd::GetActiveEditingView();
    if (bShow && pView != nullptr && !full_frame_wnd::IsShowableContainer(pView->GetPageContainer()))
        GetShowViewSwitch().SwitchToPageContainer(pView, kPageKindSlides);
    CMiniFrameWnd::OnShowWindow(bShow, nStatus);
    CRichTextObj* pContainer = pView != nullptr ? pView->GetPageContainer() : nullptr;
    // The window takes its final size before StartShow, which passes the client rectangle to the
    // runner.
    PlaceOnScreen(pContainer);
    if (bShow) {
        StartShow(pView, pContainer);
        return;
    }
    if (CFullFrameBackWnd* pBack = GetFullFrame().m_pBackWnd; pBack != nullptr && pBack->GetSafeHwnd() != nullptr)
        pBack->ShowWindow(SW_HIDE);
    EndShowMapping(pView);
}

void CFullFrameWnd::PlaceOnScreen(CRichTextObj* pContainer)
{
    const RECT rc = full_frame_wnd::FitPageToScreen(pContainer);
    MoveWindow(&rc, /*bRepaint=*/TRUE);
}

void CFullFrameWnd::StartShow(CQLView* pView, CRichTextObj* pContainer)
{
    m_penKind = kPenArrow;
    // One stroke slot per page, all empty: ink from an earlier show does not carry over. Without a
    // container the table has no slots and strokes are dropped.
    ResetStrokes(pContainer != nullptr ? pContainer->GetPageCount() : 0);
    // Pairs with RestoreZoomAfterShow in EndShowMapping, so it has to run before the show starts.
    if (pView != nullptr)
        pView->SaveZoomForShow();
    CRect rcClient;
    GetClientRect(&rcClient);
    if (pContainer != nullptr)
        (void)show_runner_link::StartShow(this, rcClient, pContainer);
}

void CFullFrameWnd::EndShowMapping(CQLView* pView)
{
    if (pView != nullptr)
        pView->RestoreZoomAfterShow();
    m_penKind = kPenArrow;
}

LRESULT CFullFrameWnd::OnShowFromCurrentSlide(WPARAM, LPARAM)
{
    CQLView* pView = full_frame_wnd::GetActiveEditingView();
    CRichTextObj* pContainer = pView != nullptr ? pView->GetPageContainer() : nullptr;
    if (pContainer == nullptr)
        return 0;
    // The lower bound of 0 keeps the clamp range valid for a container without pages. With 5
    // pages, index 7 becomes 4 and index -1 becomes 0.
    const int nLast = std::max(0, pContainer->GetPageCount() - 1);
    const int nPage = std::clamp(pContainer->GetCurPageIndex(), 0, nLast);
    // The order is prepared before the window is shown, since the show starts while OnShowWindow
    // runs.
    pContainer->PrepareShowOrder(nPage, kShowOrderFromNearest);
    ShowFullFrame(TRUE);
    return 0;
}

// ---- Repainting and the pointer

void CFullFrameWnd::OnPaint()
{
    // Constructing the paint DC validates the update region; without it Windows would keep sending
    // WM_PAINT.
    CPaintDC dc(this);
    show_runner_link::SetRepaint();
}

void CFullFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CMiniFrameWnd::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_ACTIVE && !bMinimized)
        show_runner_link::SetRepaint();
}

void CFullFrameWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (full_frame_wnd::GetActiveEditingView() != nullptr && nIDEvent == m_timerId && !IsMenuOpen()) {
        const POINT ptPage = GetPointerPagePoint();
        // Tick counts are unsigned, so the difference below stays right when the counter wraps
        // past zero.
        const DWORD dwNow = ::GetTickCount();
        // The pointer never hides while it rests over something a click acts on.
        if (show_runner_link::HasFrame() && show_runner_link::IsClickTarget(ptPage))
            m_lastInputTick = dwNow;
        if (IsWindowVisible() && dwNow - m_lastInputTick >= kPointerIdleHide)
            ShowMouseCursor(FALSE);
    }
    CMiniFrameWnd::OnTimer(nIDEvent);
}

POINT CFullFrameWnd::GetPointerPagePoint() const
{
    POINT pt{0, 0};
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    return ClientToPagePoint(pt);
}

POINT CFullFrameWnd::ClientToPagePoint(POINT ptClient) const
{
    // Without an editing view the point comes back unchanged, still in client coordinates.
    if (CQLView* pView = full_frame_wnd::GetActiveEditingView())
        pView->ClientToPagePoints(&ptClient, 1);
    return ptClient;
}

// ---- Commands

void CFullFrameWnd::OnPenCommand(UINT nID)
{
    // Relies on the command ids and the pen kinds running in the same order: the id two after
    // kIdPenArrow selects the kind two after kPenArrow.
    m_penKind = static_cast<int>(nID - kIdPenArrow) + kPenArrow;
}

void CFullFrameWnd::OnUpdatePenCommand(CCmdUI* pCmdUI)
{
    const int nKind = static_cast<int>(pCmdUI->m_nID - kIdPenArrow) + kPenArrow;
    // Checks against the saved kind because m_penKind is set to the arrow while the menu is open.
    pCmdUI->SetCheck(m_savedPenKind == nKind ? 1 : 0);
}

void CFullFrameWnd::OnUpdatePrevious(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(show_runner_link::GetShowPosition() > 0);
}

void CFullFrameWnd::OnUpdateNext(CCmdUI* pCmdUI)
{
    // With 10 slides the last position is 9, where 9 < 9 fails and the item is disabled; an empty
    // show disables it as well.
    pCmdUI->Enable(show_runner_link::GetShowPosition() < show_runner_link::GetShowCount() - 1);
}

void CFullFrameWnd::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CFullFrameWnd::OnEraserCommand()
{
    m_penKind = kPenEraser;
}

void CFullFrameWnd::OnEraseSlideInkCommand()
{
    EraseSlideInk();
    show_runner_link::SetRepaint();
}

// Both erase items serve while the slide has ink; the eraser is checked while it is the pointer.
void CFullFrameWnd::OnUpdateEraseItems(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(HasSlideInk());
    if (pCmdUI->m_nID == kIdInkEraser)
        pCmdUI->SetCheck(m_savedPenKind == kPenEraser ? 1 : 0);
}

COLORREF CFullFrameWnd::GetPenColour(int nKind) const
{
    // The arrow and the eraser have no colour of their own and yield 0, which is black.
    return nKind >= 0 && nKind < kPenKindCount ? m_penColours[nKind] : 0;
}

void CFullFrameWnd::SetPenColour(int nKind, COLORREF crColour)
{
    if (nKind >= 0 && nKind < kPenKindCount)
        m_penColours[nKind] = crColour;
}
