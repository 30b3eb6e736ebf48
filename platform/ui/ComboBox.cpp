/*
 * Implements the COMBOBOX window class and the CComboBox wrapper's text and owner-draw handling.
 * CComboImpl keeps the items, the selection and the list's scroll position, and answers window
 * messages in WndProc; its edit field and its list window are helpers that hand their input back
 * to it. While a drop-down list is open the combo holds the mouse capture, so presses come to
 * WndProc and go on through DroppedPress. Choices by mouse and keys end in Select, which tells the
 * parent. Because the parent may destroy the combo during such a call, several paths test IsWindow
 * before going on.
 */
#include "platform/ui/ComboBox.h"

#include <algorithm>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/ui/ComboBoxImpl.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/SystemMetrics.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    // The length comes first because the pointer form copies without being told a size; the buffer
    // needs one more character for the terminating null. A bad index gives an empty string.
    const int n = GetLBTextLen(nIndex);
    if (n == CB_ERR) {
        rString.Empty();
        return;
    }
    std::vector<WCHAR> buf(static_cast<size_t>(n) + 1, 0);
    GetLBText(nIndex, buf.data());
    rString = buf.data();
}

BOOL CComboBox::OnChildNotify(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // TRUE only says that the message was handled. The result of a comparison therefore goes back
    // through pResult, which may be null.
    switch (nMsg) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return TRUE;
    case WM_COMPAREITEM: {
        const int n = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        if (pResult)
            *pResult = n;
        return TRUE;
    }
    case WM_DELETEITEM:
        DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        return TRUE;
    default:
        return CWnd::OnChildNotify(nMsg, wParam, lParam, pResult);
    }
}

namespace lumora::combo {
namespace {

constexpr WCHAR kListClass[] = u"LumoraComboList";
constexpr int kComboButtonWidth = 16;

// The dropped list: a pop-up window that shows the items and gives the click to the combo.
LRESULT ComboListProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);

} // namespace

// Looks at the item after nStartAfter first, wraps at the end and comes to nStartAfter itself
// last: with 5 items and a start of 3 the order is 4, 0, 1, 2, 3. A negative start begins at item
// 0. Case is ignored, and without bExact the item need only begin with the text.
int CComboImpl::Find(int nStartAfter, LPCWSTR psz, bool bExact) const
{
    const int n = static_cast<int>(m_arrItems.size());
    if (!psz || n == 0)
        return CB_ERR;
    const CString strFind(psz);
    for (int k = 1; k <= n; ++k) {
        const int i = ((nStartAfter < 0 ? -1 : nStartAfter) + k) % n;
        const CString& str = m_arrItems[static_cast<size_t>(i)].strText;
        if (bExact ? str.CompareNoCase(strFind) == 0
                   : str.GetLength() >= strFind.GetLength() && str.Left(strFind.GetLength()).CompareNoCase(strFind) == 0)
            return i;
    }
    return CB_ERR;
}

// Text the combo or the program puts into the field is no edit: only the user's edits notify.
BOOL CComboImpl::SetEditText(LPCWSTR pszText)
{
    // The edit sends EN_UPDATE and EN_CHANGE while the text is being set, and WM_COMMAND drops
    // them when this flag is up. The old value is put back rather than false, so a nested call
    // does not end the outer one's protection.
    const bool bWasSetting = m_bSettingEdit;
    m_bSettingEdit = true;
    const BOOL bSet = SetWindowTextW(m_hEdit, pszText);
    m_bSettingEdit = bWasSetting;
    return bSet;
}

// An invalid index means no selection and empties the field. The parent hears of a change only
// when the user made it, and last of all, when the index, the field and the list already agree and
// the combo's members are no longer needed.
void CComboImpl::Select(HWND hWnd, int n, bool bByUser)
{
    if (!IsValid(n))
        n = -1;
    const bool bChanged = n != m_nCurSel;
    m_nCurSel = n;
    if (m_hEdit)
        SetEditText(n >= 0 ? m_arrItems[static_cast<size_t>(n)].strText.GetString() : u"");
    InvalidateRect(hWnd, nullptr, TRUE);
    if (m_hList) {
        EnsureVisible(n);
        InvalidateRect(m_hList, nullptr, TRUE);
    }
    if (bByUser && bChanged)
        lumora::controls::NotifyParent(hWnd, CBN_SELCHANGE);
}

// A simple combo's list is visible all the time and does not count as dropped, so code that closes
// or captures for an open list leaves it alone.
bool CComboImpl::IsDropped() const
{
    return m_hList && m_hWnd && Kind(m_hWnd) != CBS_SIMPLE && IsWindowVisible(m_hList);
}

void CComboImpl::Drop(HWND hWnd, bool bShow)
{
    // Asking for the state the list is already in does nothing, so callers may close freely
    // without a second CBN_CLOSEUP.
    if (Kind(hWnd) == CBS_SIMPLE || bShow == IsDropped())
        return;
    if (!bShow) {
        // The list is hidden before the capture is released. ReleaseCapture sends
        // WM_CAPTURECHANGED at once, and its handler would close the list again, with another
        // CBN_CLOSEUP, if it still counted as dropped.
        ShowWindow(m_hList, SW_HIDE);
        if (GetCapture() == hWnd)
            ReleaseCapture();
        lumora::controls::NotifyParent(hWnd, CBN_CLOSEUP);
        return;
    }
    // Sent before anything is measured, since a parent may fill the list in answer to it; the size
    // and scroll bar below then suit the new items. It may also destroy the combo.
    lumora::controls::NotifyParent(hWnd, CBN_DROPDOWN);
    if (!IsWindow(hWnd))
        return;
    RECT rc;
    GetWindowRect(hWnd, &rc);
    // The list is at least as wide as the combo, whatever width was set. The 2 added to the height
    // are the border's top and bottom lines.
    const int cx = std::max<int>(m_nDroppedWidth, rc.right - rc.left);
    const int cy = ListHeight() + 2;
    // Decided at each drop, because the number of items may have changed. A list window from an
    // earlier drop is used again, and SWP_FRAMECHANGED below makes its changed style take effect.
    const DWORD dwListStyle = WS_POPUP | WS_BORDER | (MaxTop() > 0 ? WS_VSCROLL : 0);
    if (!m_hList) {
        m_hList = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, kListClass, u"", dwListStyle, rc.left,
                                  rc.bottom, cx, cy, hWnd, nullptr, nullptr, this);
    } else {
        SetWindowLongPtrW(m_hList, GWL_STYLE, static_cast<LONG_PTR>(dwListStyle));
    }
    SetWindowPos(m_hList, HWND_TOP, rc.left, rc.bottom, cx, cy, SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The old top is clamped to the present items and the scroll bar set before the selected item
    // is brought into view, as EnsureVisible works from m_nTop.
    ScrollListTo(m_nTop);
    EnsureVisible(m_nCurSel);
    // Shown without being activated, so the focus stays with the combo or its edit field; losing
    // it would close the list.
    ShowWindow(m_hList, SW_SHOWNA);
    // The combo holds the mouse while its list is down, so a click anywhere else closes it.
    SetCapture(hWnd);
}

// A press while the list is down: on the list's items it chooses, on its scroll bar it
// scrolls, anywhere else (the field included) it closes the list.
void CComboImpl::DroppedPress(HWND hWnd, POINT ptClient)
{
    // The combo gets the press in its own client coordinates through the capture. The list is a
    // separate window, so the point goes through screen coordinates to be compared with it.
    POINT pt = ptClient;
    ClientToScreen(hWnd, &pt);
    RECT rcList;
    GetWindowRect(m_hList, &rcList);
    if (!PtInRect(&rcList, pt)) {
        Drop(hWnd, false);
        return;
    }
    POINT ptList = pt;
    ScreenToClient(m_hList, &ptList);
    RECT rcClient;
    GetClientRect(m_hList, &rcClient);
    if (PtInRect(&rcClient, ptList)) {
        ListClicked(ptList.y);
        return;
    }
    // Inside the window but outside its client area lies the frame with the scroll bar. The list
    // is asked which part was hit and gets the press as its own non-client press, so the default
    // handling works the bar.
    const LRESULT nHit = SendMessageW(m_hList, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    SendMessageW(m_hList, WM_NCLBUTTONDOWN, static_cast<WPARAM>(nHit), MAKELPARAM(pt.x, pt.y));
    // If the list is still down but the mouse went elsewhere meanwhile, the combo takes it back,
    // or later presses would miss it.
    if (IsWindow(hWnd) && IsDropped() && GetCapture() != hWnd)
        SetCapture(hWnd);
}

// The clamp is here so that callers can ask for a line or page past either end, such as m_nTop - 1
// at the top, without checking.
void CComboImpl::ScrollListTo(int nTop)
{
    m_nTop = std::clamp(nTop, 0, MaxTop());
    UpdateListScrollBar();
    if (m_hList)
        InvalidateRect(m_hList, nullptr, TRUE);
}

void CComboImpl::EnsureVisible(int nIndex)
{
    // With nothing selected the index is -1 and the list stays where it is.
    if (!IsValid(nIndex))
        return;
    if (nIndex < m_nTop) {
        ScrollListTo(nIndex);
        return;
    }
    // The first top from the current one on that shows the whole item: one walk up from the item,
    // summing heights while they fit the list.
    const int cyList = ListHeight();
    // With items 20 high, a list of 100 and top 0, item 7 takes in 6, 5, 4 and 3 before the sum
    // would pass 100, so the top becomes 3. An item already in full view leads the walk back to
    // m_nTop, and nothing scrolls.
    int nTop = nIndex;
    int cy = HeightOf(nIndex);
    while (nTop > m_nTop && cy + HeightOf(nTop - 1) <= cyList)
        cy += HeightOf(--nTop);
    if (nTop != m_nTop)
        ScrollListTo(nTop);
}

void CComboImpl::UpdateListScrollBar()
{
    if (!m_hList || !(GetWindowLongPtrW(m_hList, GWL_STYLE) & WS_VSCROLL))
        return;
    // The bar counts items, not pixels. Windows stops the thumb at nMax - nPage + 1, so 20 items
    // with 5 to a page give a last top of 19 - 5 + 1 = 15.
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMax = std::max(0, Count() - 1);
    si.nPage = static_cast<UINT>(PageCount());
    si.nPos = m_nTop;
    SetScrollInfo(m_hList, SB_VERT, &si, TRUE);
}

void CComboImpl::ListScrolled(int nCode)
{
    switch (nCode) {
    case SB_LINEUP: ScrollListTo(m_nTop - 1); break;
    case SB_LINEDOWN: ScrollListTo(m_nTop + 1); break;
    case SB_PAGEUP: ScrollListTo(m_nTop - PageCount()); break;
    case SB_PAGEDOWN: ScrollListTo(m_nTop + PageCount()); break;
    case SB_TOP: ScrollListTo(0); break;
    case SB_BOTTOM: ScrollListTo(MaxTop()); break;
    case SB_THUMBTRACK:
    // The thumb's place is read from the bar itself, since only the scroll code is passed in, and
    // the message would carry just 16 bits of it.
    case SB_THUMBPOSITION: {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_TRACKPOS;
        if (m_hList && GetScrollInfo(m_hList, SB_VERT, &si))
            ScrollListTo(si.nTrackPos);
        break;
    }
    default: break;
    }
}

void CComboImpl::ListWheel(int nNotches)
{
    // Three items a notch; a turn away from the user is positive and moves towards the first item.
    ScrollListTo(m_nTop - 3 * nNotches);
}

void CComboImpl::ListClicked(int y)
{
    // The handle is copied because Select may tell the parent, which may destroy the combo. For a
    // drop-down combo the parent hears CBN_SELCHANGE if the item changed, then CBN_SELENDOK, then
    // CBN_CLOSEUP. A press that hits no item selects nothing but still closes the list.
    const int n = ItemAt(y);
    HWND hWnd = m_hWnd;
    if (n >= 0)
        Select(hWnd, n, true);
    if (IsWindow(hWnd) && Kind(hWnd) != CBS_SIMPLE) {
        lumora::controls::NotifyParent(hWnd, CBN_SELENDOK);
        if (IsWindow(hWnd))
            Drop(hWnd, false);
    }
}

// Finds where a new item belongs, after the equal ones already there: with "Apple" and "pear" in
// the list, "apple" gets index 1. Both searches halve the range, so they rely on the items being
// in order already.
int CComboImpl::SortedIndex(HWND hWnd, const ComboItem& item)
{
    if (HasStrings(hWnd))
        return static_cast<int>(std::upper_bound(m_arrItems.begin(), m_arrItems.end(), item,
                                                 [](const ComboItem& a, const ComboItem& b) {
                                                     return a.strText.CompareNoCase(b.strText) < 0;
                                                 }) -
                                m_arrItems.begin());
    // Without strings only the owner knows the order, so it is asked with WM_COMPAREITEM at each
    // step. The new item has no index yet and goes in as -1; a negative answer puts it before the
    // one at nMid.
    const UINT nId = static_cast<UINT>(GetDlgCtrlID(hWnd));
    int nLow = 0;
    int nHigh = Count();
    while (nLow < nHigh) {
        const int nMid = (nLow + nHigh) / 2;
        COMPAREITEMSTRUCT cis{ODT_COMBOBOX, nId, hWnd, static_cast<UINT>(-1), item.dwData,
                              static_cast<UINT>(nMid), m_arrItems[static_cast<size_t>(nMid)].dwData, 0};
        const int nCompare =
            static_cast<int>(SendMessageW(GetParent(hWnd), WM_COMPAREITEM, nId, reinterpret_cast<LPARAM>(&cis)));
        // The owner may destroy the combo while comparing; -1 tells Insert to stop without
        // touching the items.
        if (!IsWindow(hWnd))
            return -1;
        if (nCompare < 0)
            nHigh = nMid;
        else
            nLow = nMid + 1;  // equal items go after the ones already there
        nHigh = std::min(nHigh, Count());  // the owner may have removed items meanwhile
        nLow = std::min(nLow, nHigh);
    }
    return nLow;
}

int CComboImpl::Insert(HWND hWnd, int nIndex, LPARAM lParam)
{
    // lParam is the text when the combo keeps strings, and otherwise the item's data itself. A
    // null text becomes an empty string.
    ComboItem item;
    if (HasStrings(hWnd))
        item.strText = lParam ? CString(reinterpret_cast<LPCWSTR>(lParam)) : CString();
    else
        item.dwData = static_cast<DWORD_PTR>(lParam);
    // Only a negative index asks for sorting. CB_ADDSTRING passes -1, while CB_INSERTSTRING passes
    // a real position and so places its item there even under CBS_SORT.
    if (nIndex < 0 && (Style(hWnd) & CBS_SORT)) {
        nIndex = SortedIndex(hWnd, item);
        if (nIndex < 0)
            return CB_ERR;
    }
    if (nIndex < 0 || nIndex > Count())
        nIndex = Count();
    m_arrItems.insert(m_arrItems.begin() + nIndex, item);
    // Keeps the selection on the same item: with item 2 selected, an insertion at 1 makes it 3. A
    // selection of -1 stays as it is.
    if (m_nCurSel >= nIndex)
        ++m_nCurSel;
    HWND hSelf = hWnd;
    // Measured after the insertion, because the call takes the index of an item that must already
    // be there. The window is tested afterwards, before it is used again.
    MeasureItem(hWnd, nIndex);
    if (!IsWindow(hSelf))
        return CB_ERR;
    InvalidateRect(hWnd, nullptr, TRUE);
    if (m_hList)
        InvalidateRect(m_hList, nullptr, TRUE);
    return nIndex;
}

// While the list is down it follows the first item the text begins; closed, nothing is chosen.
void CComboImpl::EditTyped()
{
    // Sets m_nCurSel directly and not through Select, which would overwrite what the user is
    // typing with the item's whole text.
    int nMatch = -1;
    if (IsDropped()) {
        // At most 255 characters take part in the search, as the last place is for the terminating
        // null.
        WCHAR sz[256] = {};
        if (GetWindowTextW(m_hEdit, sz, 256) > 0)
            nMatch = Find(-1, sz, false);
    }
    m_nCurSel = nMatch;
    if (nMatch >= 0)
        EnsureVisible(nMatch);
    if (m_hList)
        InvalidateRect(m_hList, nullptr, TRUE);
}

void CComboImpl::EditKilledFocus(HWND hWnd)
{
    // Leaving the field closes the list first, so the parent hears CBN_CLOSEUP before CBN_KILLFOCUS.
    m_bFocus = false;
    Drop(hWnd, false);
    if (IsWindow(hWnd))
        lumora::controls::NotifyParent(hWnd, CBN_KILLFOCUS);
}

void CComboImpl::Layout(HWND hWnd)
{
    if (!IsOwnerDraw(hWnd)) {
        HDC hDC = GetDC(hWnd);
        TEXTMETRICW tm{};
        GetTextMetricsW(hDC, &tm);
        ReleaseDC(hWnd, hDC);
        // A font 16 high gives items of 18, and the field below is then 18 + 6 = 24. An
        // owner-drawn combo keeps the heights it already has.
        m_nItemHeight = m_nFieldHeight = std::max<int>(1, tm.tmHeight + 2);
    }
    RECT rc;
    GetWindowRect(hWnd, &rc);
    // The field is as high as one item and its frame; the template's height was the list's.
    const int cyField = m_nFieldHeight + 6;
    // This passes through WM_WINDOWPOSCHANGING, which sees the field's own height and so leaves
    // m_nDroppedHeight alone. Any other height would be taken for the list's.
    if (Kind(hWnd) != CBS_SIMPLE && rc.bottom - rc.top != cyField)
        SetWindowPos(hWnd, nullptr, 0, 0, rc.right - rc.left, cyField, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceChildren(hWnd);
}

// The edit field fills the field but for the button; a simple combo's list stands open below
// its field and takes the rest of the combo.
void CComboImpl::PlaceChildren(HWND hWnd)
{
    RECT rcClient;
    GetClientRect(hWnd, &rcClient);
    const bool bSimple = Kind(hWnd) == CBS_SIMPLE;
    if (m_hEdit) {
        const int cxButton = bSimple ? 0 : kComboButtonWidth;
        // A margin of 3 pixels on each side: a client 100 wide with a button of 16 leaves the edit
        // 100 - 16 - 6 = 78.
        MoveWindow(m_hEdit, 3, 3, std::max<int>(0, rcClient.right - cxButton - 6), m_nFieldHeight, TRUE);
    }
    if (bSimple && m_hList) {
        const int cyField = m_nFieldHeight + 6;
        const int cyList = std::max<int>(0, rcClient.bottom - cyField);
        // The list's two border lines do not show items and come off its height.
        m_nDroppedHeight = std::max(0, cyList - 2);
        MoveWindow(m_hList, 0, cyField, rcClient.right, cyList, TRUE);
        // A new height changes how far the list can scroll, so the top is clamped again and the
        // scroll bar updated.
        ScrollListTo(m_nTop);
    }
}

namespace {

// The EDIT class's own procedure, shared by the edit fields of all combos; ComboEditProc passes on
// to it what it does not take.
WNDPROC g_pfnEditProc = nullptr;

// The keys that work the list reach the combo from its edit field.
LRESULT ComboEditProc(HWND hEdit, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    HWND hCombo = GetParent(hEdit);
    if ((nMsg == WM_KEYDOWN || nMsg == WM_SYSKEYDOWN) && hCombo != nullptr) {
        // The focus sits in the edit, so it sees the keys first. Enter and Esc belong to the list
        // only while it is down; closed, they stay with the edit.
        const bool bDropped = SendMessageW(hCombo, CB_GETDROPPEDSTATE, 0, 0) != 0;
        const bool bListKey = wParam == VK_UP || wParam == VK_DOWN || wParam == VK_F4 || wParam == VK_PRIOR ||
                              wParam == VK_NEXT || (bDropped && (wParam == VK_RETURN || wParam == VK_ESCAPE));
        if (bListKey)
            return SendMessageW(hCombo, nMsg, wParam, lParam);
    }
    if ((nMsg == WM_CHAR) && (wParam == VK_RETURN || wParam == VK_ESCAPE) && hCombo != nullptr &&
        SendMessageW(hCombo, CB_GETDROPPEDSTATE, 0, 0) != 0)
        return 0;
    // Here wParam is the key the dialog asks about. Claiming it keeps Enter from pressing the
    // default button and Esc from cancelling the dialog while the list is down. The edit's own
    // answer is kept and added to.
    if (nMsg == WM_GETDLGCODE && hCombo != nullptr && (wParam == VK_RETURN || wParam == VK_ESCAPE) &&
        SendMessageW(hCombo, CB_GETDROPPEDSTATE, 0, 0) != 0)
        return CallWindowProcW(g_pfnEditProc, hEdit, nMsg, wParam, lParam) | DLGC_WANTALLKEYS;
    return CallWindowProcW(g_pfnEditProc, hEdit, nMsg, wParam, lParam);
}

} // namespace

void CComboImpl::SubclassEdit()
{
    // The old procedure is kept from the first edit only. Windows of one class start with the same
    // procedure, so later edits have nothing new to store.
    const auto pfnOld = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(m_hEdit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboEditProc)));
    if (g_pfnEditProc == nullptr)
        g_pfnEditProc = pfnOld;
}

LRESULT CComboImpl::WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Set for every message, WM_NCCREATE included, because methods such as IsDropped and
    // ListClicked take no handle and rely on it.
    m_hWnd = hWnd;
    switch (nMsg) {
    case WM_NCCREATE:
        // WS_VSCROLL and WS_HSCROLL are meant for the dropped list, which scrolls by itself when
        // its items overflow; the combo's own frame has no scroll bars.
        SetWindowLongPtrW(hWnd, GWL_STYLE, static_cast<LONG_PTR>(Style(hWnd) & ~(WS_VSCROLL | WS_HSCROLL)));
        return DefWindowProcW(hWnd, nMsg, wParam, lParam);
    case WM_MOUSEWHEEL: {
        // Turns smaller than one notch divide to 0 and do nothing.
        const int nNotches = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
        // An open list scrolls; a closed combo moves its selection, with a turn towards the user
        // going down the list. From no selection one notch down gives -1 + 1 = 0. The count is
        // tested because the clamp needs an upper end of at least 0.
        if (IsDropped())
            ListWheel(nNotches);
        else if (Count() > 0 && nNotches != 0)
            Select(hWnd, std::clamp(m_nCurSel - nNotches, 0, Count() - 1), true);
        return 0;
    }
    case WM_CREATE: {
        const auto* pcs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // The height asked for at creation is the dropped list's; Layout later shrinks the combo
        // itself to its field.
        m_nDroppedHeight = pcs ? pcs->cy : 100;
        // The edit and a simple combo's list are made with a token size. They must exist before
        // Layout, whose PlaceChildren gives them their real places.
        if (HasEdit(hWnd)) {
            m_hEdit = CreateWindowExW(0, u"EDIT", u"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 10, 10, hWnd,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kComboEditId)), nullptr, nullptr);
            if (m_hEdit)
                SubclassEdit();
        }
        if (Kind(hWnd) == CBS_SIMPLE)
            m_hList = CreateWindowExW(0, kListClass, u"", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 0, 0, 10, 10,
                                      hWnd, nullptr, nullptr, this);
        if (IsOwnerDraw(hWnd)) {
            // The parent's answer starts from the height of the font.
            HDC hDC = GetDC(hWnd);
            TEXTMETRICW tm{};
            GetTextMetricsW(hDC, &tm);
            ReleaseDC(hWnd, hDC);
            m_nItemHeight = m_nFieldHeight = std::max<int>(1, tm.tmHeight + 2);
            MeasureFixed(hWnd);
        }
        Layout(hWnd);
        return 0;
    }
    case WM_SIZE:
        PlaceChildren(hWnd);
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the mouse: the list cannot stay down without it.
        if (IsDropped() && reinterpret_cast<HWND>(lParam) != hWnd)
            Drop(hWnd, false);
        return 0;
    case WM_SYSKEYDOWN:
        // With Alt held, Down and Up arrive as system keys. Either one opens a closed list and
        // closes an open one.
        if (wParam == VK_DOWN || wParam == VK_UP) {
            if (Kind(hWnd) != CBS_SIMPLE)
                Drop(hWnd, !IsDropped());
            return 0;
        }
        return DefWindowProcW(hWnd, nMsg, wParam, lParam);
    case WM_WINDOWPOSCHANGING: {
        // A drop-down combo sized as a whole keeps its field's height; the height asked for is
        // the dropped list's, as at creation.
        auto* pPos = reinterpret_cast<WINDOWPOS*>(lParam);
        // With a field of 24, a request for 200 is stored as the list's height and the window
        // stays at 24. A request for exactly 24 changes nothing, which is how Layout can resize
        // without losing the list's height.
        const int cyField = m_nFieldHeight + 6;
        if (pPos != nullptr && Kind(hWnd) != CBS_SIMPLE && !(pPos->flags & SWP_NOSIZE) && pPos->cy != cyField) {
            m_nDroppedHeight = pPos->cy;
            pPos->cy = cyField;
        }
        return DefWindowProcW(hWnd, nMsg, wParam, lParam);
    }
    case WM_SETFONT: {
        DefWindowProcW(hWnd, nMsg, wParam, lParam);
        if (m_hEdit)
            SendMessageW(m_hEdit, WM_SETFONT, wParam, lParam);
        if (m_hList)
            SendMessageW(m_hList, WM_SETFONT, wParam, 0);
        Layout(hWnd);
        return 0;
    }
    case WM_GETDLGCODE:
        // An open list takes Enter and Esc itself: they choose or close, and the dialog never sees them.
        if (IsDropped() && (wParam == VK_RETURN || wParam == VK_ESCAPE))
            return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_COMMAND:
        // The edit field's notifications become the combo's.
        if (m_hEdit && reinterpret_cast<HWND>(lParam) == m_hEdit) {
            // These come from SetEditText, during its own call, and are not the user's edits.
            if (m_bSettingEdit && (HIWORD(wParam) == EN_CHANGE || HIWORD(wParam) == EN_UPDATE))
                return 0;
            if (HIWORD(wParam) == EN_CHANGE) {
                // The matching item is found first, so a parent that asks for the selection on
                // CBN_EDITCHANGE gets the one for the new text.
                EditTyped();
                lumora::controls::NotifyParent(hWnd, CBN_EDITCHANGE);
            }
            else if (HIWORD(wParam) == EN_UPDATE)
                lumora::controls::NotifyParent(hWnd, CBN_EDITUPDATE);
            else if (HIWORD(wParam) == EN_SETFOCUS)
                lumora::controls::NotifyParent(hWnd, CBN_SETFOCUS);
            else if (HIWORD(wParam) == EN_KILLFOCUS)
                EditKilledFocus(hWnd);
        }
        return 0;
    case WM_SETTEXT:
        if (m_hEdit)
            return SetEditText(reinterpret_cast<LPCWSTR>(lParam));
        return CB_ERR;
    case WM_GETTEXT: {
        if (m_hEdit)
            return GetWindowTextW(m_hEdit, reinterpret_cast<LPWSTR>(lParam), static_cast<int>(wParam));
        auto* psz = reinterpret_cast<LPWSTR>(lParam);
        if (!psz || wParam == 0)
            return 0;
        const CString str = m_nCurSel >= 0 ? m_arrItems[static_cast<size_t>(m_nCurSel)].strText : CString();
        // wParam counts the terminating null: a text of 8 characters asked for with 5 gives 4 and
        // the null, and returns 4.
        const int n = std::min(str.GetLength(), static_cast<int>(wParam) - 1);
        std::copy_n(str.GetString(), n, psz);
        psz[n] = 0;
        return n;
    }
    case WM_GETTEXTLENGTH:
        if (m_hEdit)
            return GetWindowTextLengthW(m_hEdit);
        return m_nCurSel >= 0 ? m_arrItems[static_cast<size_t>(m_nCurSel)].strText.GetLength() : 0;
    case CB_ADDSTRING:
        return Insert(hWnd, -1, lParam);
    case CB_INSERTSTRING:
        // A negative index appends and one past the end is cut to the end, so Insert gets no
        // negative index from here and does not sort.
        return Insert(hWnd, static_cast<int>(wParam) < 0 ? Count() : std::min(static_cast<int>(wParam), Count()), lParam);
    case CB_DELETESTRING: {
        const int n = static_cast<int>(wParam);
        if (n < 0 || n >= static_cast<int>(m_arrItems.size()))
            return CB_ERR;
        m_arrItems.erase(m_arrItems.begin() + n);
        // Deleting the selected item leaves nothing selected; deleting one before it moves the
        // index down, so selected 3 becomes 2 after item 1 goes.
        if (m_nCurSel == n)
            m_nCurSel = -1;
        else if (m_nCurSel > n)
            --m_nCurSel;
        InvalidateRect(hWnd, nullptr, TRUE);
        return static_cast<LRESULT>(m_arrItems.size());
    }
    case CB_RESETCONTENT:
        m_arrItems.clear();
        // The selection and the top would otherwise point at items that are gone, and both are
        // used as indexes later.
        m_nCurSel = -1;
        m_nTop = 0;
        if (m_hEdit)
            SetEditText(u"");
        InvalidateRect(hWnd, nullptr, TRUE);
        return CB_OKAY;
    case CB_GETCOUNT:
        return static_cast<LRESULT>(m_arrItems.size());
    case CB_GETCURSEL:
        return m_nCurSel;
    case CB_SETCURSEL:
        // The program's own choice sends no CBN_SELCHANGE. An invalid index clears the selection,
        // and the answer is then -1, the same as CB_ERR.
        Select(hWnd, static_cast<int>(wParam), false);
        return m_nCurSel;
    case CB_GETLBTEXT: {
        const int n = static_cast<int>(wParam);
        if (n < 0 || n >= static_cast<int>(m_arrItems.size()) || !lParam)
            return CB_ERR;
        const CString& str = m_arrItems[static_cast<size_t>(n)].strText;
        // The message carries no buffer size, so the caller must have room for the length
        // CB_GETLBTEXTLEN gives and one character more.
        auto* psz = reinterpret_cast<LPWSTR>(lParam);
        std::copy_n(str.GetString(), str.GetLength(), psz);
        psz[str.GetLength()] = 0;
        return str.GetLength();
    }
    case CB_GETLBTEXTLEN: {
        const int n = static_cast<int>(wParam);
        if (n < 0 || n >= static_cast<int>(m_arrItems.size()))
            return CB_ERR;
        return m_arrItems[static_cast<size_t>(n)].strText.GetLength();
    }
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        return Find(static_cast<int>(wParam), reinterpret_cast<LPCWSTR>(lParam), nMsg == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
        // A search by beginning. If it finds nothing, the old selection stays.
        const int n = Find(static_cast<int>(wParam), reinterpret_cast<LPCWSTR>(lParam), false);
        if (n != CB_ERR)
            Select(hWnd, n, false);
        return n;
    }
    case CB_GETITEMDATA: {
        const int n = static_cast<int>(wParam);
        return (n < 0 || n >= static_cast<int>(m_arrItems.size())) ? CB_ERR
                                                                    : static_cast<LRESULT>(m_arrItems[static_cast<size_t>(n)].dwData);
    }
    case CB_SETITEMDATA: {
        const int n = static_cast<int>(wParam);
        if (n < 0 || n >= static_cast<int>(m_arrItems.size()))
            return CB_ERR;
        m_arrItems[static_cast<size_t>(n)].dwData = static_cast<DWORD_PTR>(lParam);
        return TRUE;
    }
    case CB_SHOWDROPDOWN:
        Drop(hWnd, wParam != 0);
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return IsDropped() ? TRUE : FALSE;
    case CB_SETDROPPEDWIDTH:
        // Kept as asked even when narrower than the combo; the larger of the two is taken when the
        // list is next dropped.
        m_nDroppedWidth = static_cast<int>(wParam);
        return m_nDroppedWidth;
    case CB_GETDROPPEDWIDTH: {
        RECT rc;
        GetWindowRect(hWnd, &rc);
        return std::max<int>(m_nDroppedWidth, rc.right - rc.left);
    }
    case CB_SETITEMHEIGHT:
        return SetItemHeight(hWnd, static_cast<int>(wParam), static_cast<int>(lParam));
    case CB_GETITEMHEIGHT:
        return GetItemHeight(static_cast<int>(wParam));
    case CB_LIMITTEXT:
        if (m_hEdit)
            SendMessageW(m_hEdit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_GETEDITSEL:
        return m_hEdit ? SendMessageW(m_hEdit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
        // The end is read as a signed 16-bit number, so 0xFFFF becomes -1, which EM_SETSEL takes
        // as the end of the text.
        return m_hEdit ? (SendMessageW(m_hEdit, EM_SETSEL, LOWORD(lParam), static_cast<short>(HIWORD(lParam))), TRUE) : CB_ERR;
    case CB_GETTOPINDEX:
        return m_nTop;
    case CB_SETTOPINDEX:
        if (static_cast<int>(wParam) < 0 || static_cast<int>(wParam) >= static_cast<int>(m_arrItems.size()))
            return CB_ERR;
        m_nTop = static_cast<int>(wParam);
        return CB_OKAY;
    case WM_LBUTTONDOWN:
        // While the list is down the capture brings presses from anywhere, so the coordinates may
        // be negative; these macros keep the sign.
        if (IsDropped()) {
            DroppedPress(hWnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
            return 0;
        }
        // The focus moves before the list opens, because a WM_KILLFOCUS on the way would close it
        // again.
        if (m_hEdit)
            SetFocus(m_hEdit);
        else
            SetFocus(hWnd);
        Drop(hWnd, true);
        return 0;
    case WM_KEYDOWN: {
        // A negative key state means that Alt is held down.
        if (wParam == VK_F4 || (wParam == VK_DOWN && GetKeyState(VK_MENU) < 0)) {
            Drop(hWnd, !IsDropped());
            return 0;
        }
        const int nCount = static_cast<int>(m_arrItems.size());
        // From no selection Down gives 0, and Up also ends at 0. At either end the selection stays
        // and does not wrap. In an empty combo n may be -1, so the count is tested before Select.
        int n = m_nCurSel;
        if (wParam == VK_DOWN || wParam == VK_RIGHT) n = std::min(nCount - 1, n + 1);
        else if (wParam == VK_UP || wParam == VK_LEFT) n = std::max(0, n - 1);
        else if (wParam == VK_HOME) n = 0;
        else if (wParam == VK_END) n = nCount - 1;
        else if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            // Enter and Esc both just close the list; the selection made while moving through it
            // stays.
            Drop(hWnd, false);
            return 0;
        } else
            return 0;
        if (nCount > 0)
            Select(hWnd, n, true);
        return 0;
    }
    case WM_SETFOCUS:
        m_bFocus = true;
        // The edit takes the focus over and its EN_SETFOCUS becomes CBN_SETFOCUS, so sending that
        // here as well would tell the parent twice.
        if (m_hEdit) {
            SetFocus(m_hEdit);
            return 0;
        }
        InvalidateRect(hWnd, nullptr, TRUE);
        lumora::controls::NotifyParent(hWnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        m_bFocus = false;
        Drop(hWnd, false);
        InvalidateRect(hWnd, nullptr, TRUE);
        // With an edit the combo loses the focus just by handing it on, so CBN_KILLFOCUS waits
        // until the edit itself loses it.
        if (!m_hEdit)
            lumora::controls::NotifyParent(hWnd, CBN_KILLFOCUS);
        return 0;
    case WM_ENABLE:
        if (m_hEdit)
            EnableWindow(m_hEdit, static_cast<BOOL>(wParam));
        InvalidateRect(hWnd, nullptr, TRUE);
        return 0;
    case WM_DESTROY:
        // Cleared after destruction, so messages that still reach the combo find no list to hide,
        // scroll or repaint.
        if (m_hList) {
            DestroyWindow(m_hList);
            m_hList = nullptr;
        }
        return 0;
    case WM_ERASEBKGND:
        // Reports the background as done, so no erased surface flashes up before WM_PAINT.
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hDC = BeginPaint(hWnd, &ps);
        if (hDC)
            Paint(hWnd, hDC);
        EndPaint(hWnd, &ps);
        return 0;
    }
    default:
        return DefWindowProcW(hWnd, nMsg, wParam, lParam);
    }
}

namespace {

LRESULT ComboListProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // The combo arrives as the last argument of CreateWindowExW and is kept in the window's user
    // data. Windows may send a message before WM_NCCREATE, and then the pointer is still null,
    // which is why the cases below test it.
    if (nMsg == WM_NCCREATE) {
        const auto* pcs = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pcs->lpCreateParams));
    }
    auto* pCombo = reinterpret_cast<CComboImpl*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    switch (nMsg) {
    // A click must not activate the list, or the combo would lose the focus and close it.
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    // A simple combo's list gets its presses here. For a dropped list the combo holds the capture
    // and calls ListClicked itself.
    case WM_LBUTTONDOWN:
        if (pCombo)
            pCombo->ListClicked(GET_Y_LPARAM(lParam));
        return 0;
    case WM_VSCROLL:
        if (pCombo)
            pCombo->ListScrolled(LOWORD(wParam));
        return 0;
    case WM_MOUSEWHEEL:
        if (pCombo)
            pCombo->ListWheel(GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA);
        return 0;
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC hDC = BeginPaint(hWnd, &ps);
        if (hDC && pCombo)
            pCombo->PaintList(hWnd, hDC);
        EndPaint(hWnd, &ps);
        return 0;
    }
    default:
        return DefWindowProcW(hWnd, nMsg, wParam, lParam);
    }
}

CControlImpl* CreateCombo() { return new CComboImpl; }

} // namespace
} // namespace lumora::combo

namespace lumora::controls {
// Registers two classes, and must run before the first combo is created. COMBOBOX windows get a
// CComboImpl from CreateCombo, while the list's class has a plain window procedure and finds its
// combo by the pointer passed at creation.
void RegisterComboBoxClass()
{
    LumoraRegisterControlClass(u"COMBOBOX", CS_DBLCLKS | CS_PARENTDC, LoadCursorW(nullptr, IDC_ARROW), nullptr,
                               lumora::combo::CreateCombo);
    WNDCLASSW wc{};
    // Windows keeps the screen beneath the list and puts it back on closing, which can spare the
    // windows below a repaint.
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = lumora::combo::ComboListProc;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = lumora::combo::kListClass;
    RegisterClassW(&wc);
}
} // namespace lumora::controls
