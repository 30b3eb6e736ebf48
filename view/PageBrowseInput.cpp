// The window messages browse mode takes from the page view: the mouse, focus, size and cursor.

#include "view/PageBrowse.h"

#include <cstdlib>

#include "app/StatusIndicators.h"
#include "framework/CmdObject.h"
#include "platform/ui/ContextMenuManager.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/Wnd.h"
#include "slides/RichTextObj.h"
#include "view/PageView.h"

namespace page_browse_input {

// Cursor table entries.
constexpr int kCursorDragMove = 22;
constexpr int kCursorDragCopy = 23;
constexpr int kCursorSelection = 24;
constexpr int kBrowseCursorArrow = 30;
// A press turns into a page drag once the pointer has gone this far (|dx| + |dy|).
constexpr int kDragThreshold = 4;

POINT PointOf(LPARAM lParam)
{
    // Captured moves can lie left of or above the client area, so each half goes through short to
    // keep its sign: 0xFFFF becomes -1, not 65535.
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

BOOL IsCtrlHeld()
{
    // The sign bit means the key is down. The low bit only tells the toggle state, so a test for
    // nonzero would be wrong here.
    return ::GetKeyState(VK_CONTROL) < 0 ? TRUE : FALSE;
}

} // namespace page_browse_input

// Returns TRUE with the answer in *pResult for a message the grid took, and FALSE for one it
// leaves alone. Each case decides for itself whether the default processing runs, and where it
// does, it runs before the grid's own handler.
BOOL CPageBrowse::OnWndMsg(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    using namespace page_browse_input;
    if (!HasOwnerWindow())
        return FALSE;
    LRESULT lResult = 0;
    const auto defaultProcessing = [&] { return m_pOwner->DefWindowProc(nMsg, wParam, lParam); };
    switch (nMsg) {
    case WM_SIZE: defaultProcessing(); OnSize(static_cast<UINT>(wParam)); break;
    case WM_SETFOCUS: defaultProcessing(); OnSetFocus(); break;
    case WM_KILLFOCUS: defaultProcessing(); OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(wParam))); break;
    case WM_PAINT: OnPaint(); break;
    // A nonzero answer tells Windows the background is done, so nothing is filled before the paint
    // and the grid doesn't flicker.
    case WM_ERASEBKGND: lResult = 1; break;
    case WM_SETCURSOR:
        lResult = defaultProcessing();
        // HTERROR is -2, so the low word has to be read as a signed short; as an unsigned word it
        // would be 65534 and never match.
        if (static_cast<short>(LOWORD(lParam)) != HTERROR)
            lResult = OnSetCursor();
        break;
    case WM_KEYDOWN:
    case WM_KEYUP:
        // A refused key goes back unhandled and without default processing. Ctrl counts as handled
        // only while pages are being dragged.
        if (!IsKeyHandled(static_cast<UINT>(wParam)))
            return FALSE;
        defaultProcessing();
        if (nMsg == WM_KEYDOWN)
            OnKeyDown(static_cast<UINT>(wParam));
        else
            OnKeyUp(static_cast<UINT>(wParam));
        break;
    case WM_TIMER: defaultProcessing(); OnTimer(static_cast<UINT_PTR>(wParam)); break;
    case WM_HSCROLL:
    case WM_VSCROLL:
        // Only the view's own bars scroll the grid.
        if (lParam != 0)
            return FALSE;
        if (nMsg == WM_HSCROLL)
            OnHScroll(LOWORD(wParam));
        else
            OnVScroll(LOWORD(wParam));
        break;
    case WM_MOUSEMOVE: OnMouseMove(static_cast<UINT>(wParam), PointOf(lParam)); break;
    case WM_LBUTTONDOWN: OnLButtonDown(static_cast<UINT>(wParam), PointOf(lParam)); break;
    case WM_LBUTTONUP: OnLButtonUp(static_cast<UINT>(wParam), PointOf(lParam)); break;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(static_cast<UINT>(wParam), PointOf(lParam)); break;
    case WM_RBUTTONDOWN: OnRButtonDown(static_cast<UINT>(wParam), PointOf(lParam)); break;
    case WM_MOUSEWHEEL:
        if (!OnMouseWheel(LOWORD(wParam), GET_WHEEL_DELTA_WPARAM(wParam)))
            return FALSE;
        lResult = 1;
        break;
    case WM_SIZING: defaultProcessing(); lResult = 1; break;
    default: return FALSE;
    }
    // Messages with no answer of their own leave lResult at 0. The pointer is optional.
    if (pResult != nullptr)
        *pResult = lResult;
    return TRUE;
}

// ---- Focus and size

void CPageBrowse::OnSetFocus()
{
    // The caret shows only when nothing is selected, so with a selection this call hides it.
    UpdateCaret();
    if (HasOwnerWindow() && m_pContainer != nullptr)
        DrawSelectionFrames(nullptr);
}

// Drops the caret and redraws the selection frames. If the focus went to a different page view
// while nothing was selected here, the container's current page is selected, so this grid doesn't
// stay without a selection.
void CPageBrowse::OnKillFocus(CWnd* pNewFocus)
{
    m_caret.Destroy();
    if (HasOwnerWindow() && m_pContainer != nullptr)
        DrawSelectionFrames(nullptr);
    // The cast gives null when no window gets the focus and when the new one is no page view; the
    // selection is left alone in both cases.
    auto* pOtherView = dynamic_cast<CPageView*>(pNewFocus);
    if (pOtherView != nullptr && pOtherView != m_pOwner && m_arrSelection.IsEmpty() && m_pContainer != nullptr)
        SelectItem(static_cast<int>(m_pContainer->SendObjectMessage(kObjMsgCurrentPage, 0, 0)), TRUE);
}

void CPageBrowse::OnSize(UINT nType)
{
    // The window that has the focus now gets it back at the end, in case the layout or the
    // scrolling moves it.
    const HWND hFocus = ::GetFocus();
    if (nType != SIZE_MINIMIZED && m_pOwner != nullptr) {
        Layout();
        // A new width can move the current item to another row, so this has to follow Layout.
        EnsureVisible(GetCurrentIndex());
        m_pOwner->Invalidate(/*bErase=*/FALSE);
    }
    // The remembered window may be gone by now, and setting an unchanged focus is skipped.
    if (hFocus != nullptr && ::IsWindow(hFocus) && ::GetFocus() != hFocus)
        ::SetFocus(hFocus);
}

BOOL CPageBrowse::OnSetCursor()
{
    using namespace page_browse_input;
    // WM_SETCURSOR carries no key flags, so Ctrl is read from the keyboard to choose between the
    // copy and the move cursor.
    if (m_nDragState == kBrowseDragPages)
        SetCursorFromTable(IsCtrlHeld() ? kCursorDragCopy : kCursorDragMove);
    else if (m_nDragState == kBrowseDragBand)
        SetCursorFromTable(kCursorSelection);
    else
        SetCursorFromTable(kBrowseCursorArrow);
    return TRUE;
}

// ---- Mouse

void CPageBrowse::OnLButtonDown(UINT nFlags, POINT point)
{
    using namespace page_browse_input;
    if (!HasOwnerWindow())
        return;
    // With the capture the view still gets the moves and the release when the pointer leaves it;
    // AutoScroll depends on this too. OnLButtonUp gives it back.
    m_pOwner->SetCapture();
    m_ptButtonDown = point;
    m_ptLast = point;
    m_nLastKeyFlags = nFlags;
    m_nDragState = kBrowseDragIdle;
    // A negative item means the press hit empty ground.
    m_nAnchorItem = m_nHotItem = HitTestItem(point);
    // The position code is odd on an item and even in a gap: item 2 is 5, the gap before it 4, the
    // gap after it 6.
    const int nCode = HitTest(point);
    BOOL bMoveCaret = TRUE;
    if ((nFlags & MK_SHIFT) != 0) {
        // The caret code is the fixed end of the run and stays put, so a second Shift click pivots
        // on the same place. With the caret at 3 and a press at 9, items 1 to 4 are selected.
        SelectRange(m_nCaretCode, nCode, /*bRedraw=*/TRUE);
        bMoveCaret = FALSE;
    } else if (m_nAnchorItem >= 0 && IsSelected(m_nAnchorItem)) {
        // The selection stays whole here because this press may start a drag of all the selected
        // pages. OnLButtonUp narrows it if the pointer never moved.
        m_nDragState = kBrowseDragPressed;
        bMoveCaret = FALSE;
    } else if ((nFlags & MK_CONTROL) != 0) {
        if (m_nAnchorItem < 0) {
            m_nDragState = kBrowseDragBandArmed;
            bMoveCaret = FALSE;
        } else {
            // The drag state stays idle, so the release doesn't take the item out again.
            Select(m_nAnchorItem, /*bRedraw=*/TRUE);
        }
    } else if (m_nAnchorItem < 0) {
        DeselectAll(/*bRedraw=*/TRUE);
        SetCursorFromTable(kCursorSelection);
        // The caret code moves to the press below and becomes the fixed end of the rubber band.
        m_nDragState = kBrowseDragBandArmed;
    } else {
        SelectOnly(m_nAnchorItem, /*bSelect=*/TRUE, /*bRedraw=*/TRUE);
        m_nDragState = kBrowseDragPressed;
    }
    if (bMoveCaret)
        m_nCaretCode = nCode;
    UpdateCaret();
}

// Advances the drag begun by OnLButtonDown: an armed band becomes a band, a press becomes a page
// drag. AutoScroll also calls it to replay the last move after a scroll step.
void CPageBrowse::OnMouseMove(UINT nFlags, POINT point)
{
    using namespace page_browse_input;
    if (!HasOwnerWindow())
        return;
    // Kept for AutoScroll, whose timer ticks carry no key flags.
    m_nLastKeyFlags = nFlags;
    // A press that hasn't moved must not scroll. AutoScroll may call this method again from
    // inside, so the drag state can already have advanced when the switch below reads it.
    if (OwnerHasCapture() && (point.x != m_ptButtonDown.x || point.y != m_ptButtonDown.y))
        AutoScroll(point);
    switch (m_nDragState) {
    case kBrowseDragIdle: {
        const int nHot = HitTestItem(point);
        if (nHot != m_nHotItem) {
            DrawItemFrame(m_nHotItem, /*bHover=*/TRUE, /*bErase=*/TRUE, nullptr);
            m_nHotItem = nHot;
            DrawItemFrame(m_nHotItem, /*bHover=*/TRUE, /*bErase=*/FALSE, nullptr);
        }
        break;
    }
    case kBrowseDragBandArmed:
        // A band has no threshold: the first move starts it.
        m_nDragState = kBrowseDragBand;
        [[fallthrough]];
    case kBrowseDragBand:
        // The run is worked out afresh from the fixed caret code, so moving the pointer back
        // shrinks the selection again.
        SelectRange(m_nCaretCode, HitTest(point), /*bRedraw=*/TRUE);
        break;
    case kBrowseDragPressed:
        // A move of 2 across and 1 down sums to 3 and is still a press; 2 and 2 make 4 and start
        // the drag.
        if (std::abs(point.x - m_ptButtonDown.x) + std::abs(point.y - m_ptButtonDown.y) < kDragThreshold)
            break;
        m_nDragState = kBrowseDragPages;
        DrawInsertionMark(m_nCaretCode);
        break;
    case kBrowseDragPages: {
        SetCursorFromTable((nFlags & MK_CONTROL) != 0 || IsCtrlHeld() ? kCursorDragCopy : kCursorDragMove);
        const int nCode = HitTest(point);
        // During a page drag the caret code is the drop position, which OnLButtonUp reads. The
        // marks are drawn only when it changes.
        if (nCode != m_nCaretCode) {
            DrawInsertionMark(m_nCaretCode);
            DrawInsertionMark(nCode);
            m_nCaretCode = nCode;
        }
        break;
    }
    default: break;
    }
    m_ptLast = point;
    UpdateCaret();
}

void CPageBrowse::OnLButtonUp(UINT nFlags, POINT point)
{
    using namespace page_browse_input;
    if (!HasOwnerWindow())
        return;
    if (OwnerHasCapture())
        ::ReleaseCapture();
    // Without the capture AutoScroll returns before it can stop the timer, so it has to be stopped
    // here.
    KillScrollTimer();
    // Only a release on the very point of the press counts as a click. One that is 1 to 3 pixels
    // off starts no drag and leaves the selection as it is.
    if (m_nDragState == kBrowseDragPressed && point.x == m_ptButtonDown.x && point.y == m_ptButtonDown.y) {
        if ((nFlags & MK_CONTROL) != 0)
            Deselect(m_nAnchorItem, /*bRedraw=*/TRUE);
        else
            SelectOnly(m_nAnchorItem, /*bSelect=*/TRUE, /*bRedraw=*/TRUE);
    } else if (m_nDragState == kBrowseDragPages) {
        // Halving the code gives the target index: 4 (the gap before item 2) and 5 (on item 2)
        // both give 2. Ctrl at the release, not at the press, makes it a copy.
        MoveSelectedPages(m_nCaretCode / 2, (nFlags & MK_CONTROL) != 0 ? TRUE : FALSE);
        m_pOwner->Invalidate(/*bErase=*/FALSE);
    }
    m_nDragState = kBrowseDragIdle;
    SetCursorFromTable(kBrowseCursorArrow);
    UpdateCaret();
    m_pOwner->SetFocus();
}

void CPageBrowse::OnLButtonDblClk(UINT nFlags, POINT point)
{
    if (!HasOwnerWindow())
        return;
    m_ptButtonDown = point;
    m_nLastKeyFlags = nFlags;
    m_nDragState = kBrowseDragIdle;
    m_nAnchorItem = HitTestItem(point);
    // Only drops the other items. This item was already selected by the first click of the pair.
    SelectOnly(m_nAnchorItem, /*bSelect=*/FALSE, /*bRedraw=*/TRUE);
    m_nCaretCode = HitTest(point);
    UpdateCaret();
    // The command is sent last, once the grid's own state is settled. The release that follows
    // finds the drag state idle and moves nothing.
    if (m_nAnchorItem >= 0)
        m_pOwner->SendMessage(WM_COMMAND, kCmdPageNormalView, 0);
}

void CPageBrowse::OnRButtonDown(UINT nFlags, POINT point)
{
    if (!HasOwnerWindow())
        return;
    const int nItem = HitTestItem(point);
    // A right press outside the selection first acts as a plain left click, so the menu applies to
    // what is under the pointer. Inside the selection, all the selected pages are kept for the
    // command.
    if (nItem < 0 || !IsSelected(nItem)) {
        // Without Shift and Ctrl the simulated click can neither extend nor toggle the selection,
        // and as it goes down and up on one point it can't start a drag.
        const UINT nPlainFlags = nFlags & ~(MK_SHIFT | MK_CONTROL | MK_RBUTTON);
        OnLButtonDown(nPlainFlags | MK_LBUTTON, point);
        OnLButtonUp(nPlainFlags, point);
    }
    // A chosen command may close the view, and this grid with it.
    const HWND hOwner = m_pOwner->GetSafeHwnd();
    ShowContextMenu(point);
    // The saved handle is tested before any member is read again.
    if (::IsWindow(hOwner))
        m_pOwner->SetFocus();
}

void CPageBrowse::ShowContextMenu(POINT ptClient)
{
    if (afxContextMenuManager == nullptr || m_pContainer == nullptr)
        return;
    POINT ptScreen = ptClient;
    // The popup is placed in screen coordinates, while the mouse messages give client ones.
    m_pOwner->ClientToScreen(&ptScreen);
    // The chosen command goes to the view's frame, which hands it to the view.
    (void)afxContextMenuManager->ShowPopupMenu(IsMasters() ? kMenuSlideMastersContext : kMenuSlidesContext, ptScreen.x,
                                               ptScreen.y, m_pOwner);
}

void CPageBrowse::SendToMainWindow(UINT nCommand)
{
    // The send returns only after the command has run, so the caller has to expect changed pages
    // or a closed view, as OnKeyDown does.
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_COMMAND, nCommand, 0);
}
