// The list box on screen: item geometry, scrolling, drawing, mouse and keyboard.
#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/ui/ListBoxImpl.h"
#include "platform/ui/SystemMetrics.h"

namespace lumora::listbox {

// Only variable owner-draw lists look at the item. In other styles, or for an invalid index, the
// shared height is returned, so the call also works on an empty list.
int CListBoxImpl::ItemHeight(int nIndex) const
{
    if ((Style() & LBS_OWNERDRAWVARIABLE) && IsValid(nIndex))
        return m_arrItems[static_cast<size_t>(nIndex)].nHeight;
    return m_nItemHeight;
}

// The result is negative for items scrolled off above. With fixed heights of 13 and item 5 on top,
// item 3 gives (3 - 5) * 13 = -26.
int CListBoxImpl::ItemTop(int nIndex) const
{
    if (!(Style() & LBS_OWNERDRAWVARIABLE))
        return (nIndex - m_nTop) * m_nItemHeight;
    // Heights may differ per item, so the distance is summed between the top item and nIndex; the
    // cost grows with that distance.
    int y = 0;
    if (nIndex >= m_nTop) {
        for (int i = m_nTop; i < nIndex; ++i)
            y += ItemHeight(i);
    } else {
        // Going upwards the heights are subtracted: if items 3 and 4 are 20 and 30 high and item 5
        // is on top, item 3 starts at -50.
        for (int i = nIndex; i < m_nTop; ++i)
            y -= ItemHeight(i);
    }
    return y;
}

// The row widens to the horizontal extent when that exceeds the client width. The rectangle is not
// clipped and may lie wholly outside the client area.
CRect CListBoxImpl::ItemRect(int nIndex) const
{
    const CRect rcClient = Client();
    const int y = ItemTop(nIndex);
    return CRect(0, y, std::max(rcClient.Width(), m_nHorzExtent), y + ItemHeight(nIndex));
}

// Counts the items from m_nTop that fit completely: a client height of 100 with items of 13 gives
// 7 (91 pixels), as an eighth would need 104. With variable heights the answer depends on the
// scroll position.
int CListBoxImpl::VisibleCount() const
{
    const int nHeight = Client().Height();
    int n = 0;
    int y = 0;
    for (int i = m_nTop; i < Count() && y + ItemHeight(i) <= nHeight; ++i, ++n)
        y += ItemHeight(i);
    // At least 1, so that page scrolling still moves when not even one item fits, and when the
    // list is empty.
    return std::max(1, n);
}

// Walks down from the top item and always returns an index, even for a miss. An empty list gives 0
// with the outside flag set, so callers need that flag or IsValid before touching an item. A point
// beside the client area at the height of a row returns that row, but counts as outside.
int CListBoxImpl::ItemFromPoint(POINT pt, bool* pbOutside) const
{
    const CRect rcClient = Client();
    bool bOutside = !rcClient.PtInRect(pt);
    int nFound = -1;
    int y = 0;
    for (int i = m_nTop; i < Count(); ++i) {
        const int h = ItemHeight(i);
        if (pt.y >= y && pt.y < y + h) {
            nFound = i;
            break;
        }
        y += h;
    }
    if (nFound < 0) {
        bOutside = true;
        // Above the client area the answer is the item just before the top one, so a drag up there
        // scrolls back item by item; below the last item it is the last.
        nFound = pt.y < 0 ? std::max(0, m_nTop - 1) : std::max(0, Count() - 1);
    }
    if (pbOutside)
        *pbOutside = bOutside;
    return nFound;
}

// Callers may pass any value, since the target is clamped here. With 20 items of which 7 fit, the
// highest top is 13, and a request for 18 ends there.
void CListBoxImpl::SetTop(int nTop)
{
    const int nMaxTop = std::max(0, Count() - VisibleCount());
    // On an empty list Count() - 1 is -1; the outer max lifts the upper bound to 0, as std::clamp
    // needs a bound not below the lower one.
    nTop = std::clamp(nTop, 0, std::max(0, std::min(nMaxTop, Count() - 1)));
    // An unchanged top skips the scroll bar update too, so code that alters the item count or
    // heights must call UpdateScrollBar itself.
    if (nTop == m_nTop)
        return;
    m_nTop = nTop;
    UpdateScrollBar();
    Redraw();
}

// Scrolls no further than needed: an item above the view becomes the top one, an item below is
// brought up until its bottom edge fits.
void CListBoxImpl::EnsureVisible(int nIndex)
{
    if (!IsValid(nIndex))
        return;
    if (nIndex < m_nTop) {
        SetTop(nIndex);
        return;
    }
    const int nHeight = Client().Height();
    int nTop = m_nTop;
    auto bottomOf = [&](int nFrom) {
        int y = 0;
        for (int i = nFrom; i <= nIndex; ++i)
            y += ItemHeight(i);
        return y;
    };
    // With top 0, a client height of 100 and heights of 13, item 9 needs 130 pixels; the top
    // advances to 3, where items 3 to 9 take 91. Stopping at nIndex ends the loop for an item
    // taller than the client area, which then sits on top.
    while (nTop < nIndex && bottomOf(nTop) > nHeight)
        ++nTop;
    SetTop(nTop);
}

void CListBoxImpl::UpdateScrollBar()
{
    if (!m_bVScroll)
        return;
    // The range is inclusive, hence Count() - 1. For 20 items and a page of 7, Windows limits the
    // position to 13, the same limit as in SetTop. Once the page covers the range the bar
    // disappears, unless LBS_DISABLENOSCROLL keeps it visible but disabled.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, Count() - 1),
                  static_cast<UINT>(VisibleCount()), m_nTop, 0};
    if (Style() & LBS_DISABLENOSCROLL)
        si.fMask |= SIF_DISABLENOSCROLL;
    ::SetScrollInfo(m_hWnd, SB_VERT, &si, TRUE);
}

void CListBoxImpl::DrawItem(HDC hDC, int nIndex, const CRect& rc, HBRUSH hbrBack)
{
    const ListBoxItem& item = m_arrItems[static_cast<size_t>(nIndex)];
    // Multiple and extended lists keep the selection in the items; a single-selection list keeps
    // it only in m_nSingleSel, so bSelected must not be read there.
    const bool bSelected = IsMultiple() ? item.bSelected : nIndex == m_nSingleSel;
    const bool bCaretHere = m_bFocused && nIndex == m_nCaret;
    if (IsOwnerDraw()) {
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_LISTBOX;
        dis.CtlID = Id();
        dis.itemID = static_cast<UINT>(nIndex);
        // Selection and focus changes redraw through Paint as well, so the action is the same each
        // time and the parent must take the look from itemState.
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = (bSelected ? ODS_SELECTED : 0) | (bCaretHere ? ODS_FOCUS : 0) |
                        (::IsWindowEnabled(m_hWnd) ? 0 : ODS_DISABLED);
        dis.hwndItem = m_hWnd;
        dis.hDC = hDC;
        dis.rcItem = rc;
        dis.itemData = item.dwData;
        ::SendMessageW(Parent(), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    const RECT r = rc;
    if (bSelected) {
        ::FillRect(hDC, &r, ::GetSysColorBrush(COLOR_HIGHLIGHT));
        ::SetTextColor(hDC, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
        ::FillRect(hDC, &r, hbrBack);
    }
    // Comes after the highlight colour so that the grey text wins in a disabled list, for selected
    // items too.
    if (!::IsWindowEnabled(m_hWnd))
        ::SetTextColor(hDC, ::GetSysColor(COLOR_GRAYTEXT));
    RECT rText{rc.left + 2, rc.top, rc.right, rc.bottom};
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    // DT_NOPREFIX keeps an ampersand in the text literal instead of underlining the next
    // character.
    UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (Style() & LBS_USETABSTOPS)
        nFormat |= DT_EXPANDTABS;
    ::DrawTextW(hDC, item.str.GetString(), item.str.GetLength(), &rText, nFormat);
    ::SetBkMode(hDC, nOldMode);
    // DrawFocusRect works by XOR: it has to follow the background and text, and a second call on
    // the same rectangle would erase it.
    if (bCaretHere)
        ::DrawFocusRect(hDC, &r);
}

// Draws from the top item down and includes a last item that is only partly visible, which
// VisibleCount leaves out.
void CListBoxImpl::Paint(HDC hDC, const CRect& rcClient)
{
    HBRUSH hbrBack = ParentColours(hDC, WM_CTLCOLORLISTBOX);
    // DrawItem may leave the highlight or grey text colour in the DC, so the colour in force after
    // ParentColours is kept and set again before each item.
    const COLORREF crText = ::GetTextColor(hDC);
    int y = 0;
    for (int i = m_nTop; i < Count() && y < rcClient.bottom; ++i) {
        const CRect rc = ItemRect(i);
        ::SetTextColor(hDC, crText);
        DrawItem(hDC, i, rc, hbrBack);
        y = rc.bottom;
    }
    // WM_ERASEBKGND erases nothing, so the strip below the last item must be filled here or old
    // pixels would stay.
    if (y < rcClient.bottom) {
        const RECT rEmpty{rcClient.left, y, rcClient.right, rcClient.bottom};
        ::FillRect(hDC, &rEmpty, hbrBack);
    }
    // An empty list that has the focus still shows where the caret is.
    if (Count() == 0 && m_bFocused) {
        const RECT rFocus{0, 0, rcClient.right, m_nItemHeight};
        ::DrawFocusRect(hDC, &rFocus);
    }
}

void CListBoxImpl::NotifySelChange() const
{
    if (Style() & LBS_NOTIFY)
        NotifyCommand(LBN_SELCHANGE);
}

// A click or a caret move by the user on nIndex, with the key flags of the message.
void CListBoxImpl::SelectByUser(int nIndex, UINT nFlags)
{
    if (!IsValid(nIndex) || (Style() & LBS_NOSEL))
        return;
    const DWORD dwStyle = Style();
    bool bChanged = false;
    if (dwStyle & LBS_EXTENDEDSEL) {
        // Shift selects from the anchor to nIndex and leaves the anchor in place: with anchor 2, a
        // click on 5 selects 2 to 5, and a following one on 0 selects 0 to 2. Adding Ctrl keeps
        // items outside the range selected. Without a valid anchor, the click is treated as if
        // Shift were up.
        if ((nFlags & MK_SHIFT) && IsValid(m_nAnchor)) {
            const int nFirst = std::min(m_nAnchor, nIndex);
            const int nLast = std::max(m_nAnchor, nIndex);
            for (int i = 0; i < Count(); ++i) {
                const bool bWant = (i >= nFirst && i <= nLast) || ((nFlags & MK_CONTROL) && m_arrItems[static_cast<size_t>(i)].bSelected);
                bChanged |= m_arrItems[static_cast<size_t>(i)].bSelected != bWant;
                m_arrItems[static_cast<size_t>(i)].bSelected = bWant;
            }
        } else if (nFlags & MK_CONTROL) {
            m_arrItems[static_cast<size_t>(nIndex)].bSelected = !m_arrItems[static_cast<size_t>(nIndex)].bSelected;
            m_nAnchor = nIndex;
            bChanged = true;
        } else {
            for (int i = 0; i < Count(); ++i) {
                const bool bWant = i == nIndex;
                // The old state is compared before it is overwritten, so clicking the only
                // selected item again sends no notification.
                bChanged |= m_arrItems[static_cast<size_t>(i)].bSelected != bWant;
                m_arrItems[static_cast<size_t>(i)].bSelected = bWant;
            }
            m_nAnchor = nIndex;
        }
    } else if (dwStyle & LBS_MULTIPLESEL) {
        m_arrItems[static_cast<size_t>(nIndex)].bSelected = !m_arrItems[static_cast<size_t>(nIndex)].bSelected;
        m_nAnchor = nIndex;
        bChanged = true;
    } else {
        bChanged = m_nSingleSel != nIndex;
        m_nSingleSel = nIndex;
    }
    m_nCaret = nIndex;
    EnsureVisible(nIndex);
    Redraw();
    // The notification goes last, when caret, selection and scroll position agree, because the
    // parent's handler may query the list, change it or destroy the window.
    if (bChanged)
        NotifySelChange();
}

void CListBoxImpl::MoveCaretByUser(int nIndex, UINT nFlags)
{
    if (Count() == 0)
        return;
    // Callers can step past either end, such as caret - 1 on the first item; the caret then stays
    // at the edge.
    nIndex = std::clamp(nIndex, 0, Count() - 1);
    if ((Style() & LBS_MULTIPLESEL) && !(Style() & LBS_EXTENDEDSEL)) {
        // A multiple-selection list moves only the caret; the space bar toggles.
        m_nCaret = nIndex;
        EnsureVisible(nIndex);
        Redraw();
        return;
    }
    SelectByUser(nIndex, nFlags & (MK_SHIFT | MK_CONTROL));
}

void CListBoxImpl::OnKey(UINT nVirtKey)
{
    UINT nFlags = 0;
    if (::GetKeyState(VK_SHIFT) < 0)
        nFlags |= MK_SHIFT;
    // With no caret yet (-1), paging counts from item 0, while Up and Down both go to item 0
    // itself rather than a step beyond it.
    const int nCaret = std::max(0, m_nCaret);
    switch (nVirtKey) {
    case VK_UP: MoveCaretByUser(m_nCaret < 0 ? 0 : nCaret - 1, nFlags); break;
    case VK_DOWN: MoveCaretByUser(m_nCaret < 0 ? 0 : nCaret + 1, nFlags); break;
    case VK_HOME: MoveCaretByUser(0, nFlags); break;
    case VK_END: MoveCaretByUser(Count() - 1, nFlags); break;
    // A page is one item less than the visible count, so one item of the old view stays in sight:
    // 7 visible items give a step of 6.
    case VK_PRIOR: MoveCaretByUser(nCaret - std::max(1, VisibleCount() - 1), nFlags); break;
    case VK_NEXT: MoveCaretByUser(nCaret + std::max(1, VisibleCount() - 1), nFlags); break;
    case VK_SPACE:
        if (IsMultiple() && IsValid(m_nCaret))
            SelectByUser(m_nCaret, (Style() & LBS_EXTENDEDSEL) ? MK_CONTROL : 0);
        break;
    default:
        break;
    }
}

void CListBoxImpl::OnCharTyped(WCHAR ch)
{
    // Characters below 0x20 are control codes such as Tab, Enter and Backspace, not text to search
    // for.
    if (!HasStrings() || ch < 0x20)
        return;
    const WCHAR sz[2] = {ch, 0};
    // Searching starts after the caret, so typing the same letter again moves on to the next
    // match.
    const int nFound = Find(m_nCaret, sz, false);
    if (nFound != LB_ERR)
        MoveCaretByUser(nFound, 0);
}

void CListBoxImpl::OnVScroll(UINT nCode)
{
    switch (nCode) {
    case SB_LINEUP: SetTop(m_nTop - 1); break;
    case SB_LINEDOWN: SetTop(m_nTop + 1); break;
    case SB_PAGEUP: SetTop(m_nTop - VisibleCount()); break;
    case SB_PAGEDOWN: SetTop(m_nTop + VisibleCount()); break;
    case SB_TOP: SetTop(0); break;
    // Count() lies past the last valid top; SetTop brings it back to the limit.
    case SB_BOTTOM: SetTop(Count()); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The position is read back from the scroll bar because the scroll message carries only 16
        // bits of it, too few for lists beyond 65535 items.
        SCROLLINFO si{sizeof(SCROLLINFO), SIF_TRACKPOS | SIF_POS, 0, 0, 0, 0, 0};
        ::GetScrollInfo(m_hWnd, SB_VERT, &si);
        SetTop(nCode == SB_THUMBTRACK ? si.nTrackPos : si.nPos);
        break;
    }
    default:
        break;
    }
}

LRESULT CListBoxImpl::Input(UINT nMsg, WPARAM wParam, LPARAM lParam, bool& bHandled)
{
    // Assumed handled; only the default branch sets this back to false, which tells the caller
    // that the message was not dealt with here.
    bHandled = true;
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (nMsg) {
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SIZE: UpdateScrollBar(); return 0;
    case WM_LBUTTONDOWN: {
        // SetFocus runs focus handlers, the parent's among them, before it returns. The handle is
        // copied to a local so that IsWindow can be asked without touching members if one of them
        // destroyed the window.
        HWND hWnd = m_hWnd;
        if (::GetFocus() != hWnd)
            ::SetFocus(hWnd);
        if (!::IsWindow(hWnd))
            return 0;
        bool bOutside = false;
        const int nIndex = ItemFromPoint(pt, &bOutside);
        if (bOutside)
            return 0;
        SelectByUser(nIndex, static_cast<UINT>(wParam));
        // SelectByUser may have notified the parent, so the window is checked once more before any
        // member is used. Multiple-selection lists toggle on each click and do not track a drag.
        if (::IsWindow(hWnd) && !(Style() & LBS_MULTIPLESEL)) {
            m_bTracking = true;
            ::SetCapture(hWnd);
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if (m_bTracking && (wParam & MK_LBUTTON) && !(Style() & LBS_EXTENDEDSEL)) {
            bool bOutside = false;
            const int nIndex = ItemFromPoint(pt, &bOutside);
            // bOutside is ignored on purpose of the drag: the neighbouring item returned for a
            // point outside gets selected and scrolled into view. IsValid covers an empty list,
            // and comparing with the current selection avoids repeated work within one item.
            if (IsValid(nIndex) && nIndex != m_nSingleSel)
                SelectByUser(nIndex, 0);
        }
        return 0;
    case WM_LBUTTONUP:
        if (m_bTracking) {
            // Cleared first, since ReleaseCapture sends WM_CAPTURECHANGED to this window before it
            // returns.
            m_bTracking = false;
            ::ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED: m_bTracking = false; return 0;
    case WM_LBUTTONDBLCLK: {
        bool bOutside = false;
        ItemFromPoint(pt, &bOutside);
        if (!bOutside && (Style() & LBS_NOTIFY))
            NotifyCommand(LBN_DBLCLK);
        return 0;
    }
    case WM_MOUSEWHEEL:
        // One notch up (120) moves the top back by 3 items; a delta of -240 moves it forward by 6.
        SetTop(m_nTop - static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA * 3);
        return 0;
    case WM_VSCROLL: OnVScroll(LOWORD(wParam)); return 0;
    case WM_KEYDOWN:
        if (Style() & LBS_WANTKEYBOARDINPUT) {
            const LRESULT r = ::SendMessageW(Parent(), WM_VKEYTOITEM, MAKEWPARAM(wParam, std::max(0, m_nCaret)),
                                             reinterpret_cast<LPARAM>(m_hWnd));
            // A reply of -2 means the parent has dealt with the key completely; after other
            // replies the usual key handling runs.
            if (r == -2)
                return 0;
        }
        OnKey(static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR: OnCharTyped(static_cast<WCHAR>(wParam)); return 0;
    case WM_SETFOCUS:
        m_bFocused = true;
        Redraw();
        if (Style() & LBS_NOTIFY)
            NotifyCommand(LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        m_bFocused = false;
        Redraw();
        if (Style() & LBS_NOTIFY)
            NotifyCommand(LBN_KILLFOCUS);
        return 0;
    case WM_ENABLE: Redraw(); return 0;
    // Reports the background as erased; Paint covers the area itself, which avoids flicker.
    case WM_ERASEBKGND: return 1;
    case LB_GETTOPINDEX: return m_nTop;
    case LB_SETTOPINDEX:
        // Index 0 is accepted on an empty list, although IsValid rejects it.
        if (!IsValid(static_cast<int>(wParam)) && !(wParam == 0 && Count() == 0))
            return LB_ERR;
        SetTop(static_cast<int>(wParam));
        return LB_OKAY;
    case LB_GETITEMHEIGHT:
        return (Style() & LBS_OWNERDRAWVARIABLE) && !IsValid(static_cast<int>(wParam)) ? LB_ERR : ItemHeight(static_cast<int>(wParam));
    case LB_SETITEMHEIGHT: {
        const int nHeight = LOWORD(lParam);
        if (nHeight <= 0 || nHeight > 255)
            return LB_ERR;
        if (Style() & LBS_OWNERDRAWVARIABLE) {
            if (!IsValid(static_cast<int>(wParam)))
                return LB_ERR;
            m_arrItems[wParam].nHeight = nHeight;
        } else {
            m_nItemHeight = nHeight;
        }
        // A new height changes how many items fit, and with it the page size of the scroll bar.
        UpdateScrollBar();
        Redraw();
        return LB_OKAY;
    }
    case LB_GETITEMRECT: {
        const int nIndex = static_cast<int>(wParam);
        // For index 0 of an empty list the caller gets the rectangle a first item would occupy.
        if (!IsValid(nIndex) && !(nIndex == 0 && Count() == 0))
            return LB_ERR;
        if (auto* prc = reinterpret_cast<RECT*>(lParam))
            *prc = ItemRect(nIndex);
        return LB_OKAY;
    }
    case LB_ITEMFROMPOINT: {
        if (Count() == 0)
            return MAKELRESULT(0, 1);
        bool bOutside = false;
        const int nIndex = ItemFromPoint(pt, &bOutside);
        // The index goes in the low word and the outside flag in the high word: item 5 with the
        // point outside gives 0x00010005.
        return MAKELRESULT(nIndex, bOutside ? 1 : 0);
    }
    default:
        bHandled = false;
        return 0;
    }
}

} // namespace lumora::listbox
