/*
 * Keeps the list of document windows, the active one and a maximised state shared by them, and
 * lays the windows out. WindowProc turns the WM_MDI* messages into calls to the methods, which can
 * also be called directly. Changes of the active child go through Activate, which tells the old
 * child, then the new one, then the frame; RemoveChild tells a closing child itself and hands over
 * to the next. The list holds arrival order, while next and previous follow the z-order read from
 * the system.
 */
#include "platform/ui/MDIClient.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/FrameWnd.h"
#include "platform/ui/SystemMetrics.h"

namespace lumora::ui {

// With no active child the answer is FALSE, even if the maximised state is still set.
BOOL CMDIClient::IsActiveMaximized() const { return m_hActive && m_bMaximized ? TRUE : FALSE; }

void CMDIClient::AddChild(HWND hChild)
{
    // A child added twice keeps its first place in the list.
    if (std::find(m_arrChildren.begin(), m_arrChildren.end(), hChild) == m_arrChildren.end())
        m_arrChildren.push_back(hChild);
    // Document windows overlap: each clips the ones above it, whatever style it asked for, so
    // that one under another (its view and its bars too) never paints over the one on top.
    CWnd::ModifyStyle(hChild, 0, WS_CLIPSIBLINGS, 0);
    // A child made while the others show maximised shows maximised too.
    if (m_bMaximized || (::GetWindowLongPtrW(hChild, GWL_STYLE) & WS_MAXIMIZE))
        Maximize(hChild);
    // Must come after the child is in the list, since Activate ignores windows it does not find
    // there.
    Activate(hChild);
}

void CMDIClient::RemoveChild(HWND hChild)
{
    // Taken out first, so the search and the activation below cannot pick the child that is going.
    m_arrChildren.erase(std::remove(m_arrChildren.begin(), m_arrChildren.end(), hChild), m_arrChildren.end());
    // The active child stays, but the window list has to be numbered again.
    if (m_hActive != hChild) {
        TellFrame();
        return;
    }
    // Cleared so that Activate below sees no old child; the one going gets its deactivation
    // message here instead, exactly once.
    m_hActive = nullptr;
    // The next child in z-order takes over.
    HWND hNext = nullptr;
    // GW_CHILD starts at the top of the z-order. Windows that are not on the list are passed over.
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (h != hChild && std::find(m_arrChildren.begin(), m_arrChildren.end(), h) != m_arrChildren.end()) {
            hNext = h;
            break;
        }
    }
    // The last child takes the maximised state with it, so the next one opens at its own size
    // unless its style asks otherwise.
    if (!hNext)
        m_bMaximized = false;
    ::SendMessageW(hChild, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hChild), reinterpret_cast<LPARAM>(hNext));
    if (hNext)
        Activate(hNext);
    else
        TellFrame();
}

void CMDIClient::Activate(HWND hChild)
{
    if (!hChild || std::find(m_arrChildren.begin(), m_arrChildren.end(), hChild) == m_arrChildren.end())
        return;
    const HWND hOld = m_hActive;
    if (hOld != hChild) {
        // Set before the messages go out, so a handler that asks for the active child already gets
        // the new one.
        m_hActive = hChild;
        const auto wOld = reinterpret_cast<WPARAM>(hOld);
        const auto lNew = reinterpret_cast<LPARAM>(hChild);
        if (hOld && ::IsWindow(hOld)) {
            ::SendMessageW(hOld, WM_NCACTIVATE, FALSE, 0);
            ::SendMessageW(hOld, WM_MDIACTIVATE, wOld, lNew);
        }
        // Fitted before it is raised and shown, so it appears at full size at once.
        if (m_bMaximized)
            Maximize(hChild);
        ::SetWindowPos(hChild, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        ::SendMessageW(hChild, WM_NCACTIVATE, TRUE, 0);
        ::SendMessageW(hChild, WM_MDIACTIVATE, wOld, lNew);
    }
    // Focus already inside the child, in its view for example, is left where it is.
    if (::GetFocus() != hChild && !::IsChild(hChild, ::GetFocus()))
        ::SetFocus(hChild);
    // Also told when the active child is unchanged.
    TellFrame();
}

std::vector<HWND> CMDIClient::ArrangedChildren() const
{
    std::vector<HWND> arr;
    // IsWindowVisible also looks at the parents, so the result is empty while the frame is hidden.
    for (HWND h : m_arrChildren)
        if (::IsWindowVisible(h) && !::IsIconic(h))
            arr.push_back(h);
    return arr;
}

CRect CMDIClient::MaximizedRect(HWND hChild) const
{
    CRect rc;
    ::GetClientRect(m_hWnd, &rc);
    ::AdjustWindowRectEx(&rc, static_cast<DWORD>(::GetWindowLongPtrW(hChild, GWL_STYLE)), FALSE,
                         static_cast<DWORD>(::GetWindowLongPtrW(hChild, GWL_EXSTYLE)));
    // The rectangle is larger than the client, so borders and caption fall outside and are
    // clipped. With 8-pixel borders and a 23-pixel caption, an 800 by 600 client gives -8, -31 to
    // 808, 608.
    return rc;
}

void CMDIClient::Maximize(HWND hChild)
{
    // The state covers the whole client: children activated later are maximised in their turn.
    m_bMaximized = true;
    CWnd::ModifyStyle(hChild, 0, WS_MAXIMIZE, 0);
    const CRect rc = MaximizedRect(hChild);
    ::SetWindowPos(hChild, nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMDIClient::Restore(HWND hChild)
{
    m_bMaximized = false;
    // Several children may carry the style by now, so it is cleared on the whole list. A null
    // hChild just ends the maximised state, as Tile and Cascade need.
    for (HWND h : m_arrChildren)
        CWnd::ModifyStyle(h, WS_MAXIMIZE, 0, 0);
    if (hChild)
        ::ShowWindow(hChild, SW_SHOWNOACTIVATE);
}

void CMDIClient::Tile(UINT nType)
{
    // Has to come first: a child still marked maximised would be stretched over the client again
    // at the next WM_SIZE.
    Restore(nullptr);
    const std::vector<HWND> arr = ArrangedChildren();
    if (arr.empty())
        return;
    CRect rc;
    ::GetClientRect(m_hWnd, &rc);
    const int n = static_cast<int>(arr.size());
    // A grid: side by side (vertical tiling) in the fewest rows, stacked (horizontal tiling)
    // in the fewest columns; the last lines take the children left over.
    const int nLines = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n))));
    const bool bSideBySide = (nType & MDITILE_HORIZONTAL) == 0;
    int nIndex = 0;
    for (int nLine = 0; nLine < nLines; ++nLine) {
        // Five children make two lines: 5 / 2 = 2 each, and the one left over goes to the last
        // line, giving 2 and 3.
        const int nInLine = n / nLines + (nLine >= nLines - n % nLines ? 1 : 0);
        for (int i = 0; i < nInLine; ++i, ++nIndex) {
            CRect rcChild;
            if (bSideBySide) {
                // Each edge is worked out from the full extent, so neighbours share it and
                // rounding leaves no gap: a width of 100 in three gives 0, 33, 66 and 100.
                rcChild.top = rc.top + rc.Height() * nLine / nLines;
                rcChild.bottom = rc.top + rc.Height() * (nLine + 1) / nLines;
                rcChild.left = rc.left + rc.Width() * i / nInLine;
                rcChild.right = rc.left + rc.Width() * (i + 1) / nInLine;
            } else {
                // The same division with the axes exchanged: lines are columns here.
                rcChild.left = rc.left + rc.Width() * nLine / nLines;
                rcChild.right = rc.left + rc.Width() * (nLine + 1) / nLines;
                rcChild.top = rc.top + rc.Height() * i / nInLine;
                rcChild.bottom = rc.top + rc.Height() * (i + 1) / nInLine;
            }
            ::SetWindowPos(arr[static_cast<size_t>(nIndex)], nullptr, rcChild.left, rcChild.top, rcChild.Width(),
                           rcChild.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

void CMDIClient::Cascade()
{
    Restore(nullptr);
    const std::vector<HWND> arr = ArrangedChildren();
    if (arr.empty())
        return;
    CRect rc;
    ::GetClientRect(m_hWnd, &rc);
    const int nStep = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    const int n = static_cast<int>(arr.size());
    // Each child gives up room for the steps of the others, but never below half the client. With
    // a width of 1000 and steps of 30, five children get 880; twenty would get 430, so they get
    // 500.
    const int cx = std::max(rc.Width() - nStep * (n - 1), rc.Width() / 2);
    const int cy = std::max(rc.Height() - nStep * (n - 1), rc.Height() / 2);
    // The active child ends on top, at the last step.
    std::vector<HWND> arrOrder = arr;
    auto it = std::find(arrOrder.begin(), arrOrder.end(), m_hActive);
    // The others keep their order: A, B, C, D with B active becomes A, C, D, B.
    if (it != arrOrder.end())
        std::rotate(it, it + 1, arrOrder.end());
    for (int i = 0; i < n; ++i)
        ::SetWindowPos(arrOrder[static_cast<size_t>(i)], HWND_TOP, nStep * i, nStep * i, cx, cy, SWP_NOACTIVATE);
}

void CMDIClient::Next(HWND hChild, BOOL bPrevious)
{
    if (m_arrChildren.size() < 2)
        return;
    HWND hFrom = hChild ? hChild : m_hActive;
    // Next: the current goes to the bottom and the one below it comes up. Previous: the
    // bottom one comes up.
    std::vector<HWND> arrZ;
    for (HWND h = ::GetWindow(m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        if (std::find(m_arrChildren.begin(), m_arrChildren.end(), h) != m_arrChildren.end())
            arrZ.push_back(h);
    if (arrZ.size() < 2)
        return;
    if (bPrevious) {
        // hChild plays no part in this direction.
        Activate(arrZ.back());
        return;
    }
    auto it = std::find(arrZ.begin(), arrZ.end(), hFrom);
    // Wraps to the top one when hFrom is last or not found.
    HWND hNext = (it == arrZ.end() || it + 1 == arrZ.end()) ? arrZ.front() : *(it + 1);
    // From A, B, C this leaves B, C, A, so repeated calls visit every child.
    Activate(hNext);
    ::SetWindowPos(hFrom, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CMDIClient::TellFrame()
{
    // The frame refreshes its title and its window list.
    if (CWnd* pFrame = GetParent())
        pFrame->SendMessage(WM_MDIREFRESHMENU);
}

LRESULT CMDIClient::WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Meaningful only for messages that carry a child; for others wParam holds flags or a device
    // context.
    const auto hChild = reinterpret_cast<HWND>(wParam);
    switch (nMsg) {
    case WM_MDIACTIVATE:
        Activate(hChild);
        return 0;
    case WM_MDIDESTROY:
        // Windows outside this client are refused. The list is updated by the child's own
        // OnDestroy, through RemoveChild.
        if (hChild && ::IsChild(m_hWnd, hChild))
            ::DestroyWindow(hChild);
        return 0;
    case WM_MDIGETACTIVE:
        // The caller may pass no place for the maximised flag.
        if (lParam)
            *reinterpret_cast<BOOL*>(lParam) = IsActiveMaximized();
        return reinterpret_cast<LRESULT>(m_hActive);
    case WM_MDINEXT:
        Next(hChild, lParam != 0);
        return 0;
    case WM_MDITILE:
        Tile(static_cast<UINT>(wParam));
        return TRUE;
    case WM_MDICASCADE:
        Cascade();
        return TRUE;
    case WM_MDIMAXIMIZE:
        Maximize(hChild);
        return 0;
    case WM_MDIRESTORE:
        Restore(hChild);
        return 0;
    case WM_MDIICONARRANGE:
        return 0;  // minimised children keep their places
    case WM_SIZE:
        // Maximised children are fitted to the new size before the base class sees the message.
        if (m_bMaximized)
            for (HWND h : m_arrChildren)
                if (::GetWindowLongPtrW(h, GWL_STYLE) & WS_MAXIMIZE)
                    Maximize(h);
        break;
    case WM_ERASEBKGND: {
        CRect rc;
        ::GetClientRect(m_hWnd, &rc);
        if (m_pfnPaintBackground && m_pfnPaintBackground(reinterpret_cast<HDC>(wParam), rc))
            return TRUE;
        ::FillRect(reinterpret_cast<HDC>(wParam), &rc, ::GetSysColorBrush(COLOR_APPWORKSPACE));
        return TRUE;
    }
    default:
        break;
    }
    return CWnd::WindowProc(nMsg, wParam, lParam);
}

} // namespace lumora::ui
