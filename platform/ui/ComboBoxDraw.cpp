/*
 * Works out the heights of the field and the list's items, and paints both. HeightOf is the base
 * of the geometry: ListHeight sums it from the first item, and MaxTop and PageCount measure
 * against that sum for scrolling. ItemAt and PaintList both walk down from m_nTop with the same
 * heights, which keeps the item under the mouse the same as the one drawn there. For owner-drawn
 * combos the parent supplies the heights through WM_MEASUREITEM and the pixels through
 * WM_DRAWITEM.
 */
#include "platform/ui/ComboBoxImpl.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/ui/ControlImpl.h"
#include "platform/ui/SystemMetrics.h"

namespace lumora::combo {

namespace {
// Both the button and the right edge of the field's text are placed with this width.
constexpr int kComboDrawButtonWidth = 16;
// Heights answered by the parent are clamped to this limit, while SetItemHeight refuses larger
// ones.
constexpr int kComboMaxItemHeight = 255;
} // namespace

// Sends the current heights as the proposal, so a parent that doesn't answer keeps them. Answers
// are clamped: 0 becomes 1 and 400 becomes 255, so no item ends up without height.
void CComboImpl::MeasureFixed(HWND hWnd)
{
    if (!IsOwnerDraw(hWnd))
        return;
    const UINT nId = static_cast<UINT>(GetDlgCtrlID(hWnd));
    // The field is measured as item -1; a fixed list measures its items once, as item 0.
    MEASUREITEMSTRUCT mis{ODT_COMBOBOX, nId, static_cast<UINT>(-1), 0, static_cast<UINT>(m_nFieldHeight), 0};
    SendMessageW(GetParent(hWnd), WM_MEASUREITEM, nId, reinterpret_cast<LPARAM>(&mis));
    m_nFieldHeight = std::clamp(static_cast<int>(mis.itemHeight), 1, kComboMaxItemHeight);
    // Items of variable height are measured one by one in MeasureItem instead.
    if (IsVariable(hWnd))
        return;
    mis = MEASUREITEMSTRUCT{ODT_COMBOBOX, nId, 0, 0, static_cast<UINT>(m_nItemHeight), 0};
    SendMessageW(GetParent(hWnd), WM_MEASUREITEM, nId, reinterpret_cast<LPARAM>(&mis));
    m_nItemHeight = std::clamp(static_cast<int>(mis.itemHeight), 1, kComboMaxItemHeight);
}

// The caller must pass a valid index, as the array is read before any check.
void CComboImpl::MeasureItem(HWND hWnd, int nIndex)
{
    ComboItem& item = m_arrItems[static_cast<size_t>(nIndex)];
    // The item gets a usable height before the parent is asked, as the parent may call back into
    // the combo while answering.
    item.nHeight = m_nItemHeight;
    if (!IsVariable(hWnd))
        return;
    const UINT nId = static_cast<UINT>(GetDlgCtrlID(hWnd));
    // The item reference is not used after this send: the parent's handler may change the array
    // and leave it dangling, so the result is stored through the index.
    MEASUREITEMSTRUCT mis{ODT_COMBOBOX, nId, static_cast<UINT>(nIndex), 0, static_cast<UINT>(m_nItemHeight), item.dwData};
    SendMessageW(GetParent(hWnd), WM_MEASUREITEM, nId, reinterpret_cast<LPARAM>(&mis));
    // The parent may have destroyed or emptied the combo while it answered.
    if (IsWindow(hWnd) && IsValid(nIndex))
        m_arrItems[static_cast<size_t>(nIndex)].nHeight = std::clamp(static_cast<int>(mis.itemHeight), 1, kComboMaxItemHeight);
}

// A stored height of 0 counts as not measured and falls back to the common height.
int CComboImpl::HeightOf(int nIndex) const
{
    const int cy = m_arrItems[static_cast<size_t>(nIndex)].nHeight;
    return cy > 0 ? cy : m_nItemHeight;
}

int CComboImpl::ListHeight() const
{
    // As many whole items from the first as the dropped height holds, at least one.
    int cy = 0;
    for (int i = 0; i < Count(); ++i) {
        const int cyItem = HeightOf(i);
        // The cy > 0 test lets the first item in even when it is too tall. With a dropped height
        // of 100, items of 30 give 90, and a first item of 150 gives 150.
        if (cy > 0 && cy + cyItem > m_nDroppedHeight)
            break;
        cy += cyItem;
    }
    // An empty list still gets the height of one item.
    return std::max(cy, m_nItemHeight);
}

// Finds the first index to show when scrolled to the end, by adding heights from the last item
// upwards. With ten items of 20 and a list of 100, items 9 to 5 fill it and item 4 overflows, so
// the answer is 5. If all items fit, it is 0.
int CComboImpl::MaxTop() const
{
    const int cyList = ListHeight();
    int cy = 0;
    for (int i = Count() - 1; i >= 0; --i) {
        cy += HeightOf(i);
        if (cy > cyList)
            return i + 1;
    }
    return 0;
}

// Counts the whole items visible from m_nTop. In a list 90 high, items of 40 give 2, as the third
// would reach 120. The result is at least 1, so paging by it always has a step.
int CComboImpl::PageCount() const
{
    const int cyList = ListHeight();
    int cy = 0;
    int n = 0;
    for (int i = m_nTop; i < Count(); ++i) {
        cy += HeightOf(i);
        if (n > 0 && cy > cyList)
            break;
        ++n;
    }
    return std::max(n, 1);
}

// y is measured from the top of the first visible item. An item's lower edge belongs to the next
// one: with heights of 20, y = 19 is m_nTop and y = 20 is the item after it. Above the list or
// below the last item the answer is -1.
int CComboImpl::ItemAt(int y) const
{
    if (y < 0)
        return -1;
    int yTop = 0;
    for (int i = m_nTop; i < Count(); ++i) {
        yTop += HeightOf(i);
        if (y < yTop)
            return i;
    }
    return -1;
}

// Index -1 sets the field, a variable combo sets just the given item, and a fixed one sets every
// item whatever the non-negative index, even in an empty list.
LRESULT CComboImpl::SetItemHeight(HWND hWnd, int nIndex, int cy)
{
    if (cy <= 0 || cy > kComboMaxItemHeight)
        return CB_ERR;
    if (nIndex == -1) {
        m_nFieldHeight = cy;
        Layout(hWnd);
    } else if (IsVariable(hWnd)) {
        if (!IsValid(nIndex))
            return CB_ERR;
        m_arrItems[static_cast<size_t>(nIndex)].nHeight = cy;
    } else if (nIndex >= 0) {
        m_nItemHeight = cy;
        // The new height is copied into the items too, because HeightOf prefers an item's own
        // height to m_nItemHeight.
        for (ComboItem& item : m_arrItems)
            item.nHeight = cy;
    } else {
        return CB_ERR;
    }
    InvalidateRect(hWnd, nullptr, TRUE);
    // The test matters: InvalidateRect with a null window would repaint all windows on the screen.
    if (m_hList)
        InvalidateRect(m_hList, nullptr, TRUE);
    return 0;
}

LRESULT CComboImpl::GetItemHeight(int nIndex) const
{
    if (nIndex == -1)
        return m_nFieldHeight;
    if (IsValid(nIndex))
        return HeightOf(nIndex);
    // An empty list answers with the common height for any non-negative index, so the height can
    // be read before items are added. With two items, index 3 is an error.
    return nIndex >= 0 && Count() == 0 ? m_nItemHeight : CB_ERR;
}

// Serves the field and the list alike. The parent sees the combo's handle and ID in both cases,
// even when hDC belongs to the list. Without a selection nIndex is -1 and the item data is 0, so
// handlers must check itemID before using it.
void CComboImpl::DrawOwnerItem(HWND hWnd, HDC hDC, int nIndex, UINT nState, const RECT& rc)
{
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_COMBOBOX;
    dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hWnd));
    dis.itemID = static_cast<UINT>(nIndex);
    dis.itemAction = ODA_DRAWENTIRE;
    dis.itemState = nState | (IsWindowEnabled(hWnd) ? 0 : ODS_DISABLED);
    dis.hwndItem = hWnd;
    dis.hDC = hDC;
    dis.rcItem = rc;
    dis.itemData = IsValid(nIndex) ? m_arrItems[static_cast<size_t>(nIndex)].dwData : 0;
    SendMessageW(GetParent(hWnd), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void CComboImpl::PaintButton(HWND hWnd, HDC hDC, const RECT& rc)
{
    // The inset of 2 leaves the sunken edge visible: in a client area 100 wide the button runs
    // from 82 to 98.
    RECT rcButton{rc.right - 2 - kComboDrawButtonWidth, 2, rc.right - 2, rc.bottom - 2};
    FillRect(hDC, &rcButton, GetSysColorBrush(COLOR_BTNFACE));
    RECT rcButtonEdge = rcButton;
    DrawEdge(hDC, &rcButtonEdge, EDGE_RAISED, BF_RECT);
    // The arrow: a small triangle pointing down.
    const int cx = (rcButton.left + rcButton.right) / 2;
    const int cy = (rcButton.top + rcButton.bottom) / 2 - 1;
    // The four rows are 7, 5, 3 and 1 pixels wide, centred on cx.
    for (int i = 0; i < 4; ++i) {
        RECT rcLine{cx - 3 + i, cy + i, cx + 4 - i, cy + i + 1};
        FillRect(hDC, &rcLine, GetSysColorBrush(IsWindowEnabled(hWnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    }
}

void CComboImpl::Paint(HWND hWnd, HDC hDC)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    HBRUSH hbr = lumora::controls::PrepareColors(hWnd, hDC, WM_CTLCOLOREDIT);
    if (Kind(hWnd) == CBS_SIMPLE) {
        // Only the field is the combo's to draw; its list, a child below it, draws itself.
        rc.bottom = std::min<LONG>(rc.bottom, m_nFieldHeight + 6);
        FillRect(hDC, &rc, hbr ? hbr : GetSysColorBrush(COLOR_WINDOW));
        DrawEdge(hDC, &rc, EDGE_SUNKEN, BF_RECT);
        return;
    }
    FillRect(hDC, &rc, hbr ? hbr : GetSysColorBrush(COLOR_WINDOW));
    RECT rcEdge = rc;
    DrawEdge(hDC, &rcEdge, EDGE_SUNKEN, BF_RECT);
    PaintButton(hWnd, hDC, rc);
    // The child edit draws its own text over this background.
    if (HasEdit(hWnd))
        return;
    RECT rcText{3, 3, rc.right - 3 - kComboDrawButtonWidth, rc.bottom - 3};
    if (IsOwnerDraw(hWnd)) {
        // ODS_COMBOBOXEDIT lets the parent tell the field from the same item in the list. The call
        // is made even with no selection, so the parent can paint an empty field.
        const UINT nState = ODS_COMBOBOXEDIT | (m_bFocus ? ODS_SELECTED | ODS_FOCUS : 0);
        DrawOwnerItem(hWnd, hDC, m_nCurSel, nState, rcText);
        return;
    }
    if (m_bFocus) {
        FillRect(hDC, &rcText, GetSysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(hDC, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else if (!IsWindowEnabled(hWnd)) {
        SetTextColor(hDC, GetSysColor(COLOR_GRAYTEXT));
    }
    SetBkMode(hDC, TRANSPARENT);
    if (IsValid(m_nCurSel)) {
        const CString& str = m_arrItems[static_cast<size_t>(m_nCurSel)].strText;
        RECT rcLabel = rcText;
        rcLabel.left += 2;
        // DT_NOPREFIX keeps an ampersand in the text as a character instead of underlining the
        // next one.
        DrawTextW(hDC, str.GetString(), str.GetLength(), &rcLabel, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    }
}

// Draws from m_nTop until the window is full, so the last row may be cut off. Styles are read from
// m_hWnd, the combo, since the list is a separate window.
void CComboImpl::PaintList(HWND hList, HDC hDC)
{
    RECT rc;
    GetClientRect(hList, &rc);
    FillRect(hDC, &rc, GetSysColorBrush(COLOR_WINDOW));
    SetBkMode(hDC, TRANSPARENT);
    const bool bOwnerDraw = IsOwnerDraw(m_hWnd);
    int y = 0;
    for (int i = m_nTop; i < Count() && y < rc.bottom; ++i) {
        RECT rcItem{0, y, rc.right, y + HeightOf(i)};
        // Moved on before the owner-drawn branch continues, so both kinds of row advance.
        y = rcItem.bottom;
        const bool bSelected = i == m_nCurSel;
        if (bOwnerDraw) {
            DrawOwnerItem(m_hWnd, hDC, i, bSelected ? ODS_SELECTED | ODS_FOCUS : 0, rcItem);
            continue;
        }
        if (bSelected)
            FillRect(hDC, &rcItem, GetSysColorBrush(COLOR_HIGHLIGHT));
        // Set for each row, as the row before may have left the highlight colour in the DC.
        SetTextColor(hDC, GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        rcItem.left += 2;
        const CString& str = m_arrItems[static_cast<size_t>(i)].strText;
        DrawTextW(hDC, str.GetString(), str.GetLength(), &rcItem, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    }
}

} // namespace lumora::combo
