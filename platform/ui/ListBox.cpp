/*
 * Keeps a list box's items, selection, caret and anchor, and answers the LB_ messages.
 * CListBoxImpl::Handle offers a message first to Content, then to Input, then to the base control,
 * and a flag rather than the result says who took it. Methods that change items or selection
 * update the stored indexes before redrawing. Owner-drawn lists ask their parent to measure,
 * compare and release items, and CListBox::OnChildNotify turns those messages into calls of its
 * own methods.
 */
#include "platform/ui/ListBox.h"

#include <algorithm>
#include <cstring>

#include "platform/ui/CommonControls.h"
#include "platform/ui/ListBoxImpl.h"

IMPLEMENT_DYNAMIC(CListBox, CWnd)

namespace lumora::listbox {

int CListBoxImpl::OnCreate(const CREATESTRUCTW& cs)
{
    m_bVScroll = (cs.style & WS_VSCROLL) != 0;
    m_nItemHeight = LineHeight();
    if (Style() & LBS_OWNERDRAWFIXED) {
        // A fixed owner-drawn list asks its parent for the height once.
        MEASUREITEMSTRUCT mis{ODT_LISTBOX, Id(), 0, 0, static_cast<UINT>(m_nItemHeight), 0};
        ::SendMessageW(Parent(), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        // The field was filled with the line height before sending, so a parent that doesn't
        // answer leaves the default in place.
        if (mis.itemHeight > 0)
            m_nItemHeight = static_cast<int>(mis.itemHeight);
    }
    return 0;
}

void CListBoxImpl::MeasureItem(int nIndex)
{
    ListBoxItem& item = m_arrItems[static_cast<size_t>(nIndex)];
    // Items start with the common height, and only LBS_OWNERDRAWVARIABLE asks the parent about
    // each one.
    item.nHeight = m_nItemHeight;
    if (!(Style() & LBS_OWNERDRAWVARIABLE))
        return;
    MEASUREITEMSTRUCT mis{ODT_LISTBOX, Id(), static_cast<UINT>(nIndex), 0, static_cast<UINT>(m_nItemHeight), item.dwData};
    ::SendMessageW(Parent(), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    // Keeps a height usable: an answer of 0 becomes 1 and 300 becomes 255.
    item.nHeight = std::clamp(static_cast<int>(mis.itemHeight), 1, 255);
}

// A binary search for the end of the equal run, which needs the items to be in order already.
// Adding b to a, b, b, d tries index 2 (equal, low 3), then 3 (smaller, high 3), and returns 3.
int CListBoxImpl::SortedPosition(const ListBoxItem& item, LPARAM lParam)
{
    int nLow = 0;
    int nHigh = Count();
    while (nLow < nHigh) {
        const int nMid = (nLow + nHigh) / 2;
        int nCompare = 0;
        if (HasStrings()) {
            nCompare = item.str.CompareNoCase(m_arrItems[static_cast<size_t>(nMid)].str);
        } else {
            // The new item has no index yet, so -1 is passed and the parent compares by item data.
            COMPAREITEMSTRUCT cis{ODT_LISTBOX, Id(), m_hWnd, static_cast<UINT>(-1), static_cast<ULONG_PTR>(lParam),
                                  static_cast<UINT>(nMid), m_arrItems[static_cast<size_t>(nMid)].dwData, 0};
            nCompare = static_cast<int>(::SendMessageW(Parent(), WM_COMPAREITEM, cis.CtlID, reinterpret_cast<LPARAM>(&cis)));
        }
        if (nCompare < 0)
            nHigh = nMid;
        else
            nLow = nMid + 1;  // equal items go after the ones already there
    }
    return nLow;
}

LRESULT CListBoxImpl::Insert(int nIndex, LPARAM lParam, bool bSorted)
{
    ListBoxItem item;
    // With strings lParam is text and is copied; without them it is the item's data itself.
    if (HasStrings()) {
        item.str = lParam ? CString(reinterpret_cast<LPCWSTR>(lParam)) : CString();
    } else {
        item.dwData = static_cast<ULONG_PTR>(lParam);
    }
    if (bSorted)
        nIndex = SortedPosition(item, lParam);
    else if (nIndex < 0 || nIndex > Count())
        nIndex = nIndex == -1 ? Count() : -1;
    if (nIndex < 0)
        return LB_ERR;
    m_arrItems.insert(m_arrItems.begin() + nIndex, std::move(item));
    // Keeps the stored indexes on the same items: with item 2 selected, inserting at 1 moves the
    // selection to 3. An index of -1 is below any position and stays.
    if (m_nSingleSel >= nIndex)
        ++m_nSingleSel;
    if (m_nCaret >= nIndex && Count() > 1)
        ++m_nCaret;
    if (m_nAnchor >= nIndex)
        ++m_nAnchor;
    // Reads the item from the list by index, so it must follow the insertion.
    MeasureItem(nIndex);
    UpdateScrollBar();
    Redraw();
    return nIndex;
}

void CListBoxImpl::SendDeleteItem(int nIndex)
{
    if (!IsOwnerDraw())
        return;
    DELETEITEMSTRUCT dis{ODT_LISTBOX, Id(), static_cast<UINT>(nIndex), m_hWnd, m_arrItems[static_cast<size_t>(nIndex)].dwData};
    ::SendMessageW(Parent(), WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

LRESULT CListBoxImpl::Delete(int nIndex)
{
    if (!IsValid(nIndex))
        return LB_ERR;
    // Sent while the item still exists, so the parent gets its data. The handler may close the
    // list or remove items, hence the second check.
    SendDeleteItem(nIndex);
    if (!::IsWindow(m_hWnd) || !IsValid(nIndex))
        return LB_ERR;
    m_arrItems.erase(m_arrItems.begin() + nIndex);
    // An index on the deleted item becomes -1, and a later one moves down. Deleting item 2 clears
    // a selection of 2 and turns 5 into 4.
    auto shift = [&](int& n) {
        if (n == nIndex)
            n = -1;
        else if (n > nIndex)
            --n;
    };
    shift(m_nSingleSel);
    shift(m_nAnchor);
    // The caret keeps its position instead of being cleared and moves only when it is past the
    // end; an emptied list gives -1.
    if (m_nCaret >= Count())
        m_nCaret = Count() - 1;
    // The inner max keeps the upper bound at 0 for an empty list, as clamp needs its bounds in
    // order.
    m_nTop = std::clamp(m_nTop, 0, std::max(0, Count() - 1));
    UpdateScrollBar();
    Redraw();
    return Count();
}

void CListBoxImpl::Reset()
{
    // The parent is told about each item before the list is cleared, since the messages carry the
    // items' data.
    for (int i = 0; i < Count(); ++i)
        SendDeleteItem(i);
    m_arrItems.clear();
    m_nTop = 0;
    m_nCaret = -1;
    m_nAnchor = -1;
    m_nSingleSel = -1;
    UpdateScrollBar();
    Redraw();
}

int CListBoxImpl::Find(int nStartAfter, LPCWSTR psz, bool bExact) const
{
    if (Count() == 0 || psz == nullptr)
        return LB_ERR;
    const CString strFind(psz);
    // An index out of range starts the search from the top, as -1 does.
    const int nStart = (nStartAfter < -1 || nStartAfter >= Count()) ? -1 : nStartAfter;
    // Wraps round and tries the starting item last: with 4 items and a start of 2 the order is 3,
    // 0, 1, 2.
    for (int n = 1; n <= Count(); ++n) {
        const int i = (nStart + n) % Count();
        const ListBoxItem& item = m_arrItems[static_cast<size_t>(i)];
        if (!HasStrings()) {
            if (item.dwData == reinterpret_cast<ULONG_PTR>(psz))
                return i;
            continue;
        }
        // An inexact search compares only the beginning of the item. Case is ignored either way.
        if (bExact ? item.str.CompareNoCase(strFind) == 0
                   : item.str.Left(strFind.GetLength()).CompareNoCase(strFind) == 0)
            return i;
    }
    return LB_ERR;
}

// There is no buffer size to check, so the caller must provide room for the LB_GETTEXTLEN result
// plus a terminator. Without strings the item's data is copied as raw bytes, with no terminator.
LRESULT CListBoxImpl::GetText(int nIndex, LPWSTR pszOut) const
{
    if (!IsValid(nIndex) || pszOut == nullptr)
        return LB_ERR;
    const ListBoxItem& item = m_arrItems[static_cast<size_t>(nIndex)];
    if (!HasStrings()) {
        std::memcpy(pszOut, &item.dwData, sizeof(item.dwData));
        return sizeof(item.dwData);
    }
    std::copy_n(item.str.GetString(), item.str.GetLength(), pszOut);
    pszOut[item.str.GetLength()] = 0;
    return item.str.GetLength();
}

int CListBoxImpl::CurSel() const
{
    // A multiple-selection list has no single selected item, so the caret stands in for it.
    if (IsMultiple())
        return m_nCaret;
    return m_nSingleSel;
}

LRESULT CListBoxImpl::SetCurSel(int nIndex)
{
    if (IsMultiple())
        return LB_ERR;
    // An invalid index clears the selection, just as -1 does. Both then return LB_ERR, although
    // the -1 request was carried out; the caret stays where it was.
    if (nIndex != -1 && !IsValid(nIndex))
        nIndex = -1;
    m_nSingleSel = nIndex;
    if (nIndex >= 0) {
        m_nCaret = nIndex;
        EnsureVisible(nIndex);
    }
    Redraw();
    return nIndex < 0 ? LB_ERR : nIndex;
}

LRESULT CListBoxImpl::SetSel(bool bSelect, int nIndex)
{
    if (!IsMultiple() || (nIndex != -1 && !IsValid(nIndex)))
        return LB_ERR;
    // -1 addresses every item and leaves caret and anchor alone; a single item takes both with it.
    if (nIndex == -1) {
        for (auto& item : m_arrItems)
            item.bSelected = bSelect;
    } else {
        m_arrItems[static_cast<size_t>(nIndex)].bSelected = bSelect;
        m_nCaret = m_nAnchor = nIndex;
    }
    Redraw();
    return LB_OKAY;
}

LRESULT CListBoxImpl::SelectRange(bool bSelect, int nFirst, int nLast)
{
    if (!IsMultiple() || Count() == 0)
        return LB_ERR;
    // The ends may come in either order and beyond the list. In a list of 10, the range 100 to 3
    // selects 3 to 9.
    if (nFirst > nLast)
        std::swap(nFirst, nLast);
    nFirst = std::max(0, nFirst);
    nLast = std::min(Count() - 1, nLast);
    for (int i = nFirst; i <= nLast; ++i)
        m_arrItems[static_cast<size_t>(i)].bSelected = bSelect;
    Redraw();
    return LB_OKAY;
}

LRESULT CListBoxImpl::GetSelItems(int nMax, int* pnOut) const
{
    if (!IsMultiple() || (pnOut == nullptr && nMax > 0))
        return LB_ERR;
    int n = 0;
    // Stops after nMax entries, so the result is the number written, which can be less than the
    // number selected.
    for (int i = 0; i < Count() && n < nMax; ++i)
        if (m_arrItems[static_cast<size_t>(i)].bSelected)
            pnOut[n++] = i;
    return n;
}

LRESULT CListBoxImpl::Content(UINT nMsg, WPARAM wParam, LPARAM lParam, bool& bHandled)
{
    // The cast to a signed type first lets -1 survive the trip through the unsigned wParam.
    const int nIndex = static_cast<int>(static_cast<INT_PTR>(wParam));
    bHandled = true;
    switch (nMsg) {
    case LB_ADDSTRING: return Insert(-1, lParam, (Style() & LBS_SORT) != 0);
    // Puts the item where it is told even in a sorted list, which can break the order
    // SortedPosition relies on.
    case LB_INSERTSTRING: return Insert(nIndex, lParam, false);
    case LB_DELETESTRING: return Delete(nIndex);
    case LB_RESETCONTENT: Reset(); return 0;
    case LB_GETCOUNT: return Count();
    case LB_GETTEXT: return GetText(nIndex, reinterpret_cast<LPWSTR>(lParam));
    case LB_GETTEXTLEN:
        if (!IsValid(nIndex))
            return LB_ERR;
        return HasStrings() ? m_arrItems[static_cast<size_t>(nIndex)].str.GetLength() : static_cast<int>(sizeof(ULONG_PTR));
    case LB_GETITEMDATA: return IsValid(nIndex) ? static_cast<LRESULT>(m_arrItems[static_cast<size_t>(nIndex)].dwData) : LB_ERR;
    case LB_SETITEMDATA:
        if (!IsValid(nIndex))
            return LB_ERR;
        m_arrItems[static_cast<size_t>(nIndex)].dwData = static_cast<ULONG_PTR>(lParam);
        return LB_OKAY;
    case LB_GETCURSEL: return CurSel();
    case LB_SETCURSEL: return SetCurSel(nIndex);
    case LB_GETSEL:
        if (!IsValid(nIndex))
            return LB_ERR;
        return IsMultiple() ? (m_arrItems[static_cast<size_t>(nIndex)].bSelected ? 1 : 0) : (nIndex == m_nSingleSel ? 1 : 0);
    // Here wParam is the flag and the index comes in lParam, so nIndex is not used.
    case LB_SETSEL: return SetSel(wParam != 0, static_cast<int>(lParam));
    case LB_GETSELCOUNT:
        if (!IsMultiple())
            return LB_ERR;
        return std::count_if(m_arrItems.begin(), m_arrItems.end(), [](const ListBoxItem& i) { return i.bSelected; });
    case LB_GETSELITEMS: return GetSelItems(nIndex, reinterpret_cast<int*>(lParam));
    // Both ends are packed in 16 bits each; the message below takes full integers.
    case LB_SELITEMRANGE: return SelectRange(wParam != 0, LOWORD(lParam), HIWORD(lParam));
    case LB_SELITEMRANGEEX: {
        const int nFirst = nIndex;
        const int nLast = static_cast<int>(lParam);
        // The order of the ends chooses the action: 2 to 5 selects those items, 5 to 2 deselects
        // them.
        return nFirst <= nLast ? SelectRange(true, nFirst, nLast) : SelectRange(false, nLast, nFirst);
    }
    case LB_FINDSTRING: return Find(nIndex, reinterpret_cast<LPCWSTR>(lParam), false);
    case LB_FINDSTRINGEXACT: return Find(nIndex, reinterpret_cast<LPCWSTR>(lParam), true);
    case LB_SELECTSTRING: {
        const int nFound = Find(nIndex, reinterpret_cast<LPCWSTR>(lParam), false);
        if (nFound == LB_ERR)
            return LB_ERR;
        // The selection is kept differently in the two kinds of list: a flag in each item, or one
        // index.
        if (IsMultiple())
            SetSel(true, nFound);
        else
            SetCurSel(nFound);
        return nFound;
    }
    case LB_GETANCHORINDEX: return m_nAnchor;
    case LB_SETANCHORINDEX:
        if (!IsValid(nIndex))
            return LB_ERR;
        m_nAnchor = nIndex;
        return LB_OKAY;
    case LB_GETCARETINDEX: return m_nCaret;
    case LB_SETCARETINDEX:
        if (!IsValid(nIndex))
            return LB_ERR;
        m_nCaret = nIndex;
        EnsureVisible(nIndex);
        Redraw();
        return LB_OKAY;
    case LB_SETTABSTOPS: {
        m_arrTabStops.clear();
        const int* pn = reinterpret_cast<const int*>(lParam);
        // A null array clears the stops whatever the count says.
        for (int i = 0; pn && i < nIndex; ++i)
            m_arrTabStops.push_back(pn[i]);
        return TRUE;
    }
    case LB_SETHORIZONTALEXTENT: m_nHorzExtent = nIndex; return 0;
    case LB_GETHORIZONTALEXTENT: return m_nHorzExtent;
    case LB_SETCOLUMNWIDTH: m_nColumnWidth = nIndex; return 0;
    case LB_INITSTORAGE:
        m_arrItems.reserve(m_arrItems.size() + static_cast<size_t>(std::max(0, nIndex)));
        return static_cast<LRESULT>(m_arrItems.capacity());
    case LB_SETLOCALE: case LB_GETLOCALE: return 2052;
    default:
        // Tells Handle to try the next stage; the 0 returned with it has no meaning.
        bHandled = false;
        return 0;
    }
}

LRESULT CListBoxImpl::Handle(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    bool bHandled = false;
    LRESULT r = Content(nMsg, wParam, lParam, bHandled);
    if (bHandled)
        return r;
    r = Input(nMsg, wParam, lParam, bHandled);
    if (bHandled)
        return r;
    if (nMsg == WM_DESTROY) {
        // Lets an owner-drawn list's parent release its item data before the control goes.
        Reset();
        return 0;
    }
    return CControlBase::Handle(nMsg, wParam, lParam);
}

} // namespace lumora::listbox

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The window class must exist before a window of it can be created.
    LumoraRegisterStandardControls();
    return CWnd::Create(WC_LISTBOX, nullptr, dwStyle, rect, pParentWnd, nID);
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    const int nLength = GetTextLen(nIndex);
    // A failed length request means no such item, so the result is emptied and no buffer is asked
    // for.
    if (nLength < 0) {
        rString.Empty();
        return;
    }
    // The extra unit is for the terminator that the copy writes. Releasing with the known length
    // sets the string's size.
    GetText(nIndex, rString.GetBuffer(nLength + 1));
    rString.ReleaseBuffer(nLength);
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const
{
    // The answer packs the item index in the low word and the outside flag in the high word.
    const LRESULT r = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    bOutside = HIWORD(r) != 0;
    return LOWORD(r);
}

BOOL CListBox::OnChildNotify(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    switch (nMsg) {
    case WM_DRAWITEM:
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    case WM_MEASUREITEM:
        MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return TRUE;
    case WM_COMPAREITEM: {
        const int n = CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        // The comparison result is the answer the sorted insertion waits for; a caller may pass no
        // place for it.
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

void LumoraRegisterListBoxClass()
{
    // CS_DBLCLKS matters to the input code, which makes double clicks only for classes that have
    // it.
    LumoraRegisterControlClass(WC_LISTBOX, CS_DBLCLKS | CS_PARENTDC, ::LoadCursorW(nullptr, IDC_ARROW), nullptr,
                               lumora::ctl::MakeControl<lumora::listbox::CListBoxImpl>);
}
