// The view's message map, its private messages and the tracking tooltip.

#include "view/QLView.h"

#include <algorithm>

#include "platform/ui/CommonControls.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowDC.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "slides/SlideActionMessage.h"
#include "view/QLViewEditCommands.h"
#include "view/QLViewTextInsert.h"
#include "view/RulerBar.h"

namespace qlview_messages {

// Routes the window, input method, private and ruler messages to CQLView's handlers, answers page
// lookups sent by message, and drives a tooltip that the view itself places beside the pointer.
// The tip has a fixed order of calls: create, activate, show, destroy. Activation does nothing
// until the tip window exists, and showing does nothing until the tip is active. m_trackingTip
// holds the state shared by these steps, and its one tool record goes with the registration,
// activation and text messages.
constexpr int kTipMaxWidth = 512;
// The tip stands this far right of and below the pointer.
constexpr int kTipOffsetX = 16;
constexpr int kTipOffsetY = 8;

// Stands in the tool record whenever no caller's text is being handed over. The record keeps only
// a pointer, so this buffer has to live as long as the program.
WCHAR g_szEmptyTip[1] = {0};

} // namespace qlview_messages

BEGIN_MESSAGE_MAP(CQLView, CPageView)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_IME_COMPOSITION, OnImeComposition)
    ON_MESSAGE(kMsgGetPageObject, OnGetPageObject)
    ON_MESSAGE(kMsgViewAccepted310, OnAcceptedMessage)
    ON_MESSAGE(kMsgViewAccepted504, OnAcceptedMessage)
    // The window, focus, input method and private messages of the view's window.
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_SETCURSOR()
    ON_WM_INITMENUPOPUP()
    ON_WM_KEYUP()
    ON_WM_RBUTTONDBLCLK()
    ON_MESSAGE(WM_IME_STARTCOMPOSITION, OnImeStartComposition)
    ON_MESSAGE(WM_IME_CHAR, OnImeChar)
    ON_MESSAGE(kMsgCreateObjectByType, OnCreateObjectByType)
    ON_MESSAGE(kMsgGetPageLayout, OnGetPageLayout)
    ON_MESSAGE(kMsgGetPageSize, OnGetPageSizeMessage)
    ON_MESSAGE(kMsgBriefPaneShowPage, OnBriefPaneCurrent)
    ON_MESSAGE(kMsgBriefPaneRelayout, OnBriefPaneRefresh)
    ON_MESSAGE(kMsgInsertSymbolRecord, OnInsertSymbolRecord)
    // The task pane's requests.
    ON_MESSAGE(WM_SLIDE_ACTION, OnSlideAction)
    ON_MESSAGE(kMsgAddStrokeAnimation, OnAddStrokeAnimation)
    ON_MESSAGE(kMsgSelectGeometryElement, OnSelectGeometryElement)
    // The paragraph and tab-stop dialogs, also sent by the rulers.
    ON_COMMAND(kRulerCmdParagraph, OnParagraphDialog)
    ON_COMMAND(kRulerCmdTabStops, OnTabStopDialog)
END_MESSAGE_MAP()

void CQLView::OnDestroy()
{
    m_pTrackingDC.reset();
    ReleasePageContainer();
    CPageView::OnDestroy();
}

// wParam is a zero-based page index and lParam the address of the caller's pointer. The result
// comes back through that pointer alone: the return value is 0 either way, so the sender tests for
// null.
LRESULT CQLView::OnGetPageObject(WPARAM wParam, LPARAM lParam)
{
    auto* ppPage = reinterpret_cast<CPageInfo**>(lParam);
    if (ppPage == nullptr)
        return 0;
    *ppPage = nullptr;
    // The count is raised to at least 0 before it becomes unsigned, since a negative one would
    // turn huge and let every index through. With 3 pages, 0 to 2 are served and 3 leaves the
    // pointer null.
    if (m_pPageContainer != nullptr && wParam < static_cast<WPARAM>(std::max(m_pPageContainer->GetPageCount(), 0)))
        *ppPage = m_pPageContainer->GetPage(static_cast<int>(wParam));
    return 0;
}

LRESULT CQLView::OnAcceptedMessage(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 0;
}

// ---- The tracking tooltip

void CQLView::CreateTrackingTip()
{
    // A second call finds the handle set and keeps the existing tip. The view's window must exist,
    // as it owns the tip.
    if (m_trackingTip.hWnd != nullptr || m_hWnd == nullptr)
        return;
    m_trackingTip.hOwner = m_hWnd;
    m_trackingTip.hWnd = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASS, nullptr,
                                           WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                           CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr, nullptr, nullptr);
    if (m_trackingTip.hWnd == nullptr)
        return;
    m_trackingTip.info.hwnd = m_hWnd;
    // The control knows a tool by hwnd and uId together, so every later message has to carry this
    // same pair.
    m_trackingTip.info.uId = reinterpret_cast<UINT_PTR>(m_hWnd);
    m_trackingTip.info.lpszText = qlview_messages::g_szEmptyTip;
    ::SendMessageW(m_trackingTip.hWnd, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&m_trackingTip.info));
    ::SendMessageW(m_trackingTip.hWnd, TTM_SETMAXTIPWIDTH, 0, qlview_messages::kTipMaxWidth);
}

void CQLView::DestroyTrackingTip()
{
    // Windows destroys an owned window along with its owner, so the handle may already be dead
    // here.
    if (m_trackingTip.hWnd != nullptr && ::IsWindow(m_trackingTip.hWnd))
        ::DestroyWindow(m_trackingTip.hWnd);
    m_trackingTip.hWnd = nullptr;
    m_trackingTip.bActive = 0;
}

void CQLView::ActivateTrackingTip(BOOL bActive)
{
    if (m_trackingTip.hWnd == nullptr)
        return;
    m_trackingTip.bActive = bActive ? 1 : 0;
    // Forgets the last position, so that the first move after the next activation is not skipped
    // as a repeat.
    if (!bActive)
        m_trackingTip.ptLast = POINT{-1, -1};
    ::SendMessageW(m_trackingTip.hWnd, TTM_TRACKACTIVATE, bActive, reinterpret_cast<LPARAM>(&m_trackingTip.info));
}

void CQLView::ShowTrackingTip(POINT ptClient, LPCWSTR pszText)
{
    if (m_trackingTip.hWnd == nullptr || !m_trackingTip.bActive)
        return;
    // Null text means only the position may have changed, so an unmoved pointer needs no message.
    // A call with text goes through even at the same point.
    if (pszText == nullptr && ptClient.x == m_trackingTip.ptLast.x && ptClient.y == m_trackingTip.ptLast.y)
        return;
    m_trackingTip.ptLast = ptClient;
    if (pszText != nullptr) {
        m_trackingTip.info.lpszText = const_cast<LPWSTR>(pszText);
        ::SendMessageW(m_trackingTip.hWnd, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&m_trackingTip.info));
        // The caller's text is only borrowed for the send above. Pointing back at the static
        // buffer keeps later messages from carrying a pointer that may have expired.
        m_trackingTip.info.lpszText = qlview_messages::g_szEmptyTip;
    }
    // The control wants screen coordinates. A pointer at screen (300, 200) puts the tip at (316,
    // 208).
    POINT ptScreen = ptClient;
    ::ClientToScreen(m_hWnd, &ptScreen);
    ::SendMessageW(m_trackingTip.hWnd, TTM_TRACKPOSITION, 0,
                   MAKELPARAM(ptScreen.x + qlview_messages::kTipOffsetX, ptScreen.y + qlview_messages::kTipOffsetY));
}
