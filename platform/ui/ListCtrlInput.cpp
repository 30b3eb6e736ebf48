// The list view's mouse and keyboard, and the messages about its look and layout.
#include <algorithm>
#include <cstdlib>

#include "platform/gdi/Gdi.h"
#include "platform/ui/ListCtrlImpl.h"
#include "platform/ui/SystemMetrics.h"

namespace lumora::listctrl {
namespace {

// Applies to each axis by itself: from a press at (10, 10), a move to (13, 13) is still a click,
// while (14, 10) starts a drag.
constexpr int kListDragThreshold = 4;  // a press that moves this far becomes a drag

} // namespace

// Applies the selection rules shared by mouse and keyboard. Ctrl toggles item n, Shift selects
// from the selection mark to n, and otherwise n becomes the sole selection. Ctrl wins when both
// are down, and a single-selection list ignores both. In each case n then gets the focus and is
// scrolled into view.
void CListImpl::SelectByUser(int n, UINT nFlags)
{
    // State changes notify the parent, whose handler may destroy the list. The handle is copied so
    // that IsWindow can be asked about it between the steps.
    HWND hWnd = m_hWnd;
    const bool bMulti = !(Style() & LVS_SINGLESEL);
    if (bMulti && (nFlags & MK_CONTROL)) {
        SetStateOne(n, (StateOf(n) & LVIS_SELECTED) ? 0 : LVIS_SELECTED, LVIS_SELECTED);
    } else if (bMulti && (nFlags & MK_SHIFT) && IsValid(m_nSelectionMark)) {
        // With the mark at 5 and n at 2, the items 2 to 5 are selected and the others deselected.
        // Taking the minimum and maximum makes the direction irrelevant.
        const int nMark = m_nSelectionMark;
        const int nFirst = std::min(nMark, n);
        const int nLast = std::max(nMark, n);
        for (int i = 0; i < Count() && ::IsWindow(hWnd); ++i)
            SetStateOne(i, (i >= nFirst && i <= nLast) ? LVIS_SELECTED : 0, LVIS_SELECTED);
        m_nSelectionMark = nMark;
    } else {
        // The other items are cleared first and n is left out, so an item that is already selected
        // is not deselected and selected again with needless notifications.
        for (int i = 0; i < Count() && ::IsWindow(hWnd); ++i)
            if (i != n && (StateOf(i) & LVIS_SELECTED))
                SetStateOne(i, 0, LVIS_SELECTED);
        if (::IsWindow(hWnd) && IsValid(n))
            SetStateOne(n, LVIS_SELECTED, LVIS_SELECTED);
    }
    if (::IsWindow(hWnd) && IsValid(n)) {
        SetStateOne(n, LVIS_FOCUSED, LVIS_FOCUSED);
        EnsureVisible(n);
    }
}

// Handles single and double presses of both buttons. The steps run in order: focus, header, double
// click, selection, and last the recording of the press, which the mouse-move and button-up cases
// of ViewMessage turn into a drag or a click.
void CListImpl::OnButtonDown(POINT pt, UINT nFlags, bool bRight, bool bDouble)
{
    HWND hWnd = m_hWnd;
    if (::GetFocus() != hWnd)
        ::SetFocus(hWnd);
    // Taking the focus runs other handlers, which may have destroyed the window.
    if (!::IsWindow(hWnd))
        return;
    // A left press in the header strip ends here, so it neither changes the selection nor starts a
    // drag. The column is reported in place of a sub-item, with -1 as the item.
    if (pt.y < HeaderHeight() && !bRight) {
        const int nColumn = ColumnAt(pt.x);
        if (nColumn >= 0 && !(Style() & LVS_NOSORTHEADER))
            NotifyList(LVN_COLUMNCLICK, -1, nColumn, 0, 0, 0, pt);
        return;
    }
    UINT nHit = 0;
    int nSub = 0;
    const int n = HitTest(pt, &nHit, &nSub);
    NMITEMACTIVATE nm{};
    nm.iItem = n;
    nm.iSubItem = nSub;
    nm.ptAction = pt;
    nm.lParam = ParamOf(n);
    nm.uKeyFlags = (nFlags & MK_SHIFT ? 0x0002u : 0u) | (nFlags & MK_CONTROL ? 0x0001u : 0u);
    // A double click records no press and takes no capture, so the button release after it finds
    // no capture and sends no further click. The left button on an item also activates it.
    if (bDouble) {
        Notify(bRight ? NM_RDBLCLK : NM_DBLCLK, &nm.hdr);
        if (::IsWindow(hWnd) && n >= 0 && !bRight)
            Notify(LVN_ITEMACTIVATE, &nm.hdr);
        return;
    }
    if (n < 0) {
        // A click on no item clears the selection, unless Ctrl or Shift keeps it.
        if (!(nFlags & (MK_CONTROL | MK_SHIFT)))
            for (int i = 0; i < Count() && ::IsWindow(hWnd); ++i)
                if (StateOf(i) & LVIS_SELECTED)
                    SetStateOne(i, 0, LVIS_SELECTED);
    } else if (!bRight || !(StateOf(n) & LVIS_SELECTED)) {
        // A right press on an item that is already selected skips this, so a context menu can act
        // on the whole selection.
        SelectByUser(n, nFlags);
    }
    if (!::IsWindow(hWnd))
        return;
    // n may be -1 here. The capture is taken even so, and the release then reports a click on no
    // item; a drag needs an item and does not start.
    m_nPressed = n;
    m_ptPressed = pt;
    m_bRightPressed = bRight;
    ::SetCapture(hWnd);
}

// Tells the parent about the key first, even when the list is empty, then works out a target item
// from the focused one. Ctrl is not looked at, so Ctrl with an arrow acts like the arrow alone.
void CListImpl::OnKey(UINT nVirtKey)
{
    NMLVKEYDOWN key{};
    key.wVKey = static_cast<WORD>(nVirtKey);
    HWND hWnd = m_hWnd;
    Notify(LVN_KEYDOWN, &key.hdr);
    if (!::IsWindow(hWnd) || Count() == 0)
        return;
    // Without a focused item the count starts at item 0, so the first Down goes to item 1.
    const int nFocus = std::max(0, NextItem(-1, LVNI_FOCUSED));
    int nStep = 1;
    if (View() == LVS_ICON)
        nStep = PerRow();
    else if (View() == LVS_LIST || View() == LVS_SMALLICON)
        nStep = 1;
    UINT nFlags = ::GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0;
    int nNew = -1;
    switch (nVirtKey) {
    // Icons run along rows, so Up and Down jump by a row. With five icons in a row, Down from item
    // 7 aims at 12 and Up aims at 2.
    case VK_UP: nNew = nFocus - (View() == LVS_ICON ? nStep : 1); break;
    case VK_DOWN: nNew = nFocus + (View() == LVS_ICON ? nStep : 1); break;
    // List modes fill columns from top to bottom, so a step sideways is a whole column of items.
    // Report mode has nothing beside a row, and the -1 makes the key do nothing.
    case VK_LEFT: nNew = View() == LVS_REPORT ? -1 : nFocus - (View() == LVS_ICON ? 1 : PerColumn()); break;
    case VK_RIGHT: nNew = View() == LVS_REPORT ? -1 : nFocus + (View() == LVS_ICON ? 1 : PerColumn()); break;
    case VK_HOME: nNew = 0; break;
    case VK_END: nNew = Count() - 1; break;
    case VK_PRIOR: nNew = nFocus - PageCount(); break;
    case VK_NEXT: nNew = nFocus + PageCount(); break;
    // Passed as a Ctrl click, so Space toggles the focused item in a multiple-selection list and
    // selects it in a single-selection one.
    case VK_SPACE: SelectByUser(nFocus, MK_CONTROL); return;
    case VK_RETURN: {
        NMITEMACTIVATE nm{};
        nm.iItem = nFocus;
        nm.lParam = ParamOf(nFocus);
        Notify(NM_RETURN);
        if (::IsWindow(hWnd))
            Notify(LVN_ITEMACTIVATE, &nm.hdr);
        return;
    }
    default: return;
    }
    // A step before the first item is ignored, except for Page Up, which clamps: from item 3 with
    // a page of 10, -7 becomes 0. Steps past the end clamp to the last item.
    if (nNew < 0 && nVirtKey != VK_PRIOR)
        return;
    SelectByUser(std::clamp(nNew, 0, Count() - 1), nFlags);
}

// Answers the messages about look, layout and input. bHandled starts true and only the default
// case clears it, so a new case that returns counts as handled without further work.
LRESULT CListImpl::ViewMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, bool& bHandled)
{
    bHandled = true;
    // Goes through INT_PTR to restore negative indexes, so that a -1 sent as WPARAM is -1 again.
    const int n = static_cast<int>(static_cast<INT_PTR>(wParam));
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (nMsg) {
    // CLR_INVALID stands for "no colour set" and is resolved at each call, so the list follows a
    // change of the system colours. The text background further down is returned as stored.
    case LVM_GETBKCOLOR: return m_crBack == CLR_INVALID ? ::GetSysColor(COLOR_WINDOW) : m_crBack;
    case LVM_SETBKCOLOR: m_crBack = static_cast<COLORREF>(lParam); Redraw(); return TRUE;
    case LVM_GETTEXTCOLOR: return m_crText == CLR_INVALID ? ::GetSysColor(COLOR_WINDOWTEXT) : m_crText;
    case LVM_SETTEXTCOLOR: m_crText = static_cast<COLORREF>(lParam); Redraw(); return TRUE;
    case LVM_GETTEXTBKCOLOR: return m_crTextBack;
    case LVM_SETTEXTBKCOLOR: m_crTextBack = static_cast<COLORREF>(lParam); Redraw(); return TRUE;
    case LVM_GETIMAGELIST: return reinterpret_cast<LRESULT>(n == LVSIL_NORMAL ? m_hNormal : n == LVSIL_SMALL ? m_hSmall : m_hState);
    case LVM_SETIMAGELIST: {
        // The reference selects the slot to change, and any type other than normal or small means
        // the state images. The old handle is returned and nothing is destroyed here.
        HIMAGELIST& h = n == LVSIL_NORMAL ? m_hNormal : n == LVSIL_SMALL ? m_hSmall : m_hState;
        HIMAGELIST hOld = h;
        h = reinterpret_cast<HIMAGELIST>(lParam);
        UpdateScrollBar();
        Redraw();
        return reinterpret_cast<LRESULT>(hOld);
    }
    case LVM_GETITEMRECT: {
        auto* prc = reinterpret_cast<RECT*>(lParam);
        if (!prc || !IsValid(n))
            return FALSE;
        // Read before the rectangle is overwritten, since left holds the request. Codes other than
        // icon and label give the full bounds.
        const int nCode = prc->left;
        *prc = nCode == LVIR_ICON ? IconRect(n) : nCode == LVIR_LABEL ? LabelRect(n) : Bounds(n);
        return TRUE;
    }
    case LVM_GETSUBITEMRECT: {
        auto* prc = reinterpret_cast<RECT*>(lParam);
        // The sub-item comes in top and the area code in left. Only report mode has sub-item
        // rectangles; a list without columns still accepts sub-item 0.
        if (!prc || !IsValid(n) || View() != LVS_REPORT || prc->top < 0 || prc->top >= static_cast<int>(std::max<size_t>(1, m_arrColumns.size())))
            return FALSE;
        const int nSub = prc->top;
        CRect rc = Bounds(n);
        int x = 0;
        // Adds up the widths of the columns before it: with widths of 100, 60 and 80, sub-item 2
        // runs from 160 to 240. Sub-item 0 keeps the whole row unless its label is asked for.
        for (int c = 0; c < nSub; ++c)
            x += m_arrColumns[static_cast<size_t>(c)].cx;
        if (nSub > 0 || prc->left == LVIR_LABEL) {
            rc.left = nSub > 0 ? x : LabelRect(n).left;
            rc.right = x + (m_arrColumns.empty() ? rc.Width() : m_arrColumns[static_cast<size_t>(nSub)].cx);
        }
        *prc = rc;
        return TRUE;
    }
    case LVM_GETITEMPOSITION: {
        auto* ppt = reinterpret_cast<POINT*>(lParam);
        if (!ppt || !IsValid(n))
            return FALSE;
        *ppt = Bounds(n).TopLeft();
        return TRUE;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
        auto* p = reinterpret_cast<LVHITTESTINFO*>(lParam);
        if (!p)
            return -1;
        p->iItem = HitTest(p->pt, &p->flags, &p->iSubItem);
        // The search is the same for both messages, but only LVM_SUBITEMHITTEST reports the
        // sub-item.
        if (nMsg == LVM_HITTEST)
            p->iSubItem = 0;
        return p->iItem;
    }
    case LVM_ENSUREVISIBLE: EnsureVisible(n); return IsValid(n);
    // The item numbers are not used, as the whole control is repainted.
    case LVM_REDRAWITEMS: case LVM_UPDATE: case LVM_ARRANGE: Redraw(); return TRUE;
    case LVM_SCROLL:
        // The distance is in pixels and m_nTop in rows, so 50 with rows of 20 moves two rows and
        // drops the remainder.
        if (View() == LVS_REPORT)
            m_nTop += static_cast<int>(lParam) / RowHeight();
        UpdateScrollBar();
        Redraw();
        return TRUE;
    // In list and small-icon modes m_nTop counts columns: a value of 2 with ten items in each
    // gives item 20.
    case LVM_GETTOPINDEX: return View() == LVS_REPORT ? m_nTop : (View() == LVS_ICON ? 0 : m_nTop * PerColumn());
    case LVM_GETCOUNTPERPAGE: return PageCount();
    case LVM_GETCOLUMNWIDTH:
        if (View() == LVS_LIST)
            return m_nListColumnWidth;
        return (n >= 0 && n < static_cast<int>(m_arrColumns.size())) ? m_arrColumns[static_cast<size_t>(n)].cx : 0;
    case LVM_SETCOLUMNWIDTH: {
        // The signed cast turns 0xFFFF and 0xFFFE back into the two negative autosize requests.
        int cx = static_cast<short>(LOWORD(lParam));
        if (View() == LVS_LIST) {
            m_nListColumnWidth = std::max(1, cx);
            Redraw();
            return TRUE;
        }
        if (n < 0 || n >= static_cast<int>(m_arrColumns.size()))
            return FALSE;
        if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) {
            HDC hDC = ::CreateCompatibleDC(nullptr);
            ::SelectObject(hDC, Font());
            // A heading 80 wide and a widest text of 65 give 92 with the header and 77 without,
            // after the 12 added below. The text of every item is fetched and measured, so the
            // cost grows with the list.
            cx = cx == LVSCW_AUTOSIZE_USEHEADER ? lumora::ctl::TextWidth(hDC, m_arrColumns[static_cast<size_t>(n)].str) : 0;
            for (int i = 0; i < Count(); ++i)
                cx = std::max(cx, lumora::ctl::TextWidth(hDC, TextOf(i, m_arrColumns[static_cast<size_t>(n)].nSubItem)));
            ::DeleteDC(hDC);
            cx += 12;
        }
        m_arrColumns[static_cast<size_t>(n)].cx = std::max(0, cx);
        Redraw();
        return TRUE;
    }
    case LVM_GETHEADER: return 0;  // the header is drawn by the list itself
    case LVM_GETVIEWRECT: {
        auto* prc = reinterpret_cast<RECT*>(lParam);
        if (!prc)
            return FALSE;
        CRect rc = Count() ? Bounds(0) : CRect();
        for (int i = 1; i < Count(); ++i) {
            const CRect rcItem = Bounds(i);
            rc.UnionRect(&rc, &rcItem);
        }
        *prc = rc;
        return TRUE;
    }
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD dwOld = m_dwExStyle;
        // A zero mask means all bits. Otherwise the bits outside it survive: 0x21 with mask 0x20
        // and value 0 becomes 0x01.
        const DWORD dwMask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFF;
        m_dwExStyle = (m_dwExStyle & ~dwMask) | (static_cast<DWORD>(lParam) & dwMask);
        Redraw();
        return dwOld;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return m_dwExStyle;
    case LVM_GETSTRINGWIDTHW: {
        HDC hDC = ::CreateCompatibleDC(nullptr);
        ::SelectObject(hDC, Font());
        const int cx = lParam ? lumora::ctl::TextWidth(hDC, CString(reinterpret_cast<LPCWSTR>(lParam))) : 0;
        ::DeleteDC(hDC);
        return cx;
    }
    case LVM_GETVIEW: return View();
    case LVM_SETVIEW:
        if (wParam > LV_VIEW_LIST)
            return -1;
        ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, static_cast<LONG_PTR>((Style() & ~LVS_TYPEMASK) | static_cast<DWORD>(wParam)));
        // The unit of m_nTop depends on the mode, so an old position would mean a different place
        // in the new one.
        m_nTop = 0;
        UpdateScrollBar();
        Redraw();
        return 1;
    case LVM_GETEDITCONTROL: return 0;
    // Asks a dialog to leave the arrow keys to the list instead of moving the focus with them.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: OnButtonDown(pt, static_cast<UINT>(wParam), false, false); return 0;
    case WM_RBUTTONDOWN: OnButtonDown(pt, static_cast<UINT>(wParam), true, false); return 0;
    case WM_LBUTTONDBLCLK: OnButtonDown(pt, static_cast<UINT>(wParam), false, true); return 0;
    case WM_RBUTTONDBLCLK: OnButtonDown(pt, static_cast<UINT>(wParam), true, true); return 0;
    case WM_MOUSEMOVE:
        if (m_nPressed >= 0 && (wParam & (m_bRightPressed ? MK_RBUTTON : MK_LBUTTON)) &&
            (std::abs(pt.x - m_ptPressed.x) >= kListDragThreshold || std::abs(pt.y - m_ptPressed.y) >= kListDragThreshold)) {
            // Copied first, because ReleaseCapture sends WM_CAPTURECHANGED, which resets
            // m_nPressed. With the capture gone, the later button release returns early, so a
            // press ends as a drag or as a click but not as both.
            const int nItem = m_nPressed;
            m_nPressed = -1;
            if (::GetCapture() == m_hWnd)
                ::ReleaseCapture();
            NotifyList(m_bRightPressed ? LVN_BEGINRDRAG : LVN_BEGINDRAG, nItem, 0, 0, 0, 0, m_ptPressed);
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        // Without the capture there is no press to finish: it became a drag, was a double click or
        // was taken over by another window.
        if (::GetCapture() != m_hWnd)
            return 0;
        const int nItem = m_nPressed;
        m_nPressed = -1;
        ::ReleaseCapture();
        NMITEMACTIVATE nm{};
        // The item is the one under the press, while ptAction is the place of the release.
        nm.iItem = nItem;
        nm.ptAction = pt;
        nm.lParam = ParamOf(nItem);
        Notify(nMsg == WM_RBUTTONUP ? NM_RCLICK : NM_CLICK, &nm.hdr);
        return 0;
    }
    case WM_CAPTURECHANGED: m_nPressed = -1; return 0;
    case WM_KEYDOWN: OnKey(static_cast<UINT>(wParam)); return 0;
    case WM_VSCROLL: {
        // No bounds are applied in this switch: a line up from 0 gives -1, and SB_BOTTOM gives
        // Count(), one past the last index. UpdateScrollBar gets the value before Redraw does.
        switch (LOWORD(wParam)) {
        case SB_LINEUP: --m_nTop; break;
        case SB_LINEDOWN: ++m_nTop; break;
        case SB_PAGEUP: m_nTop -= PageCount(); break;
        case SB_PAGEDOWN: m_nTop += PageCount(); break;
        case SB_THUMBTRACK: case SB_THUMBPOSITION: m_nTop = static_cast<short>(HIWORD(wParam)); break;
        case SB_TOP: m_nTop = 0; break;
        case SB_BOTTOM: m_nTop = Count(); break;
        default: break;
        }
        UpdateScrollBar();
        Redraw();
        return 0;
    }
    case WM_MOUSEWHEEL:
        // One notch of 120 moves three steps, and turning the wheel away from the user scrolls up.
        // A delta of -240 adds 6 to m_nTop.
        m_nTop -= static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA * 3;
        UpdateScrollBar();
        Redraw();
        return 0;
    case WM_SETFOCUS: m_bFocused = true; Redraw(); Notify(NM_SETFOCUS); return 0;
    case WM_KILLFOCUS: m_bFocused = false; Redraw(); Notify(NM_KILLFOCUS); return 0;
    case WM_SIZE: UpdateScrollBar(); return 0;
    // Claims the background as erased, which avoids flicker but leaves Paint to cover the whole
    // client area.
    case WM_ERASEBKGND: return 1;
    case WM_DESTROY: DeleteAll(); return 0;
    default:
        bHandled = false;
        return 0;
    }
}

// Offers each message to the item part, then to the view part, then to the base class. The flag
// decides and not the result, because 0 is a valid answer. A handled message stops there, so the
// base class does not see WM_SIZE or WM_DESTROY, for example.
LRESULT CListImpl::Handle(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    bool bHandled = false;
    LRESULT r = ItemMessage(nMsg, wParam, lParam, bHandled);
    if (bHandled)
        return r;
    r = ViewMessage(nMsg, wParam, lParam, bHandled);
    if (bHandled)
        return r;
    return CControlBase::Handle(nMsg, wParam, lParam);
}

} // namespace lumora::listctrl
