// The list view's items and columns: insertion, deletion, records, states, walking, finding
// and sorting, with their notifications.
#include <algorithm>
#include <numeric>

#include "platform/ui/ListCtrlImpl.h"

namespace lumora::listctrl {

// An owner-data list keeps its states in m_arrOwnerStates, which can be shorter than the item
// count because SetStateOne grows it on demand. An item past its end reads as state 0, the same
// answer an invalid index gets.
UINT CListImpl::StateOf(int n) const
{
    if (!IsValid(n))
        return 0;
    if (IsOwnerData())
        return static_cast<size_t>(n) < m_arrOwnerStates.size() ? m_arrOwnerStates[static_cast<size_t>(n)] : 0;
    return m_arrItems[static_cast<size_t>(n)].nState;
}

// Stored text is returned directly. For an owner-data list, or a first text marked as a callback,
// the parent is asked through LVN_GETDISPINFOW, so a call can run parent code.
CString CListImpl::TextOf(int nItem, int nSubItem)
{
    if (!IsValid(nItem) || nSubItem < 0)
        return CString();
    if (!IsOwnerData()) {
        const ListItem& item = m_arrItems[static_cast<size_t>(nItem)];
        // The callback flag covers sub-item 0 alone. A sub-item with no stored text yet gives an
        // empty string, so arrTexts may be shorter than the column list.
        if (!(nSubItem == 0 && item.bTextCallback))
            return static_cast<size_t>(nSubItem) < item.arrTexts.size() ? item.arrTexts[static_cast<size_t>(nSubItem)] : CString();
    }
    NMLVDISPINFOW di{};
    WCHAR sz[260] = {};
    di.item.mask = LVIF_TEXT;
    di.item.iItem = nItem;
    di.item.iSubItem = nSubItem;
    // The parent may fill this buffer or point pszText at a string of its own. The result is
    // therefore read from di.item.pszText rather than sz, and copied into a CString before sz goes
    // out of scope.
    di.item.pszText = sz;
    di.item.cchTextMax = 260;
    di.item.lParam = ParamOf(nItem);
    Notify(LVN_GETDISPINFOW, &di.hdr);
    return di.item.pszText ? CString(di.item.pszText) : CString();
}

// Works like TextOf: a stored image index is returned as it is, while the callback value or an
// owner-data list sends the question to the parent.
int CListImpl::ImageOf(int nItem)
{
    if (!IsValid(nItem))
        return -1;
    if (!IsOwnerData() && m_arrItems[static_cast<size_t>(nItem)].nImage != I_IMAGECALLBACK_LV)
        return m_arrItems[static_cast<size_t>(nItem)].nImage;
    NMLVDISPINFOW di{};
    di.item.mask = LVIF_IMAGE;
    di.item.iItem = nItem;
    di.item.lParam = ParamOf(nItem);
    // Preset so that a parent that leaves the field alone yields -1, the same value as an invalid
    // index.
    di.item.iImage = -1;
    Notify(LVN_GETDISPINFOW, &di.hdr);
    return di.item.iImage;
}

// Builds the NMLISTVIEW record for item and list changes and hands back the parent's answer.
// SetStateOne reads that answer as a veto and DeleteAll reads it as a request to skip the notices
// per item.
LRESULT CListImpl::NotifyList(UINT nCode, int nItem, int nSubItem, UINT uNew, UINT uOld, UINT uChanged, POINT pt)
{
    NMLISTVIEW nm{};
    nm.iItem = nItem;
    nm.iSubItem = nSubItem;
    nm.uNewState = uNew;
    nm.uOldState = uOld;
    nm.uChanged = uChanged;
    nm.ptAction = pt;
    nm.lParam = ParamOf(nItem);
    return Notify(nCode, &nm.hdr);
}

// Adds a stored item and returns the index it really got, which can differ from p->iItem through
// clamping or sorting. Owner-data lists and sub-items are refused with -1.
int CListImpl::Insert(const LVITEMW* p)
{
    if (!p || IsOwnerData() || p->iSubItem != 0)
        return -1;
    ListItem item;
    // At least one text slot exists even before the first column is added, because the sorted
    // insertion below reads arrTexts[0] of the items it passes.
    item.arrTexts.resize(std::max<size_t>(1, m_arrColumns.size()));
    if (p->mask & LVIF_TEXT) {
        // LPSTR_TEXTCALLBACKW_LV is a marker and not a string, so it must be recognised before
        // pszText is read as text.
        item.bTextCallback = p->pszText == LPSTR_TEXTCALLBACKW_LV;
        if (!item.bTextCallback && p->pszText)
            item.arrTexts[0] = p->pszText;
    }
    if (p->mask & LVIF_IMAGE)
        item.nImage = p->iImage;
    if (p->mask & LVIF_PARAM)
        item.lParam = p->lParam;
    if (p->mask & LVIF_INDENT)
        item.nIndent = p->iIndent;
    // An index out of range is pulled in: 100 in a list of 3 items becomes 3, which appends, and
    // -5 becomes 0.
    int n = std::clamp(p->iItem, 0, Count());
    const DWORD dwSort = Style() & (LVS_SORTASCENDING | LVS_SORTDESCENDING);
    // With a sort style the requested index is dropped and the place is found by comparing first
    // texts without regard to case. An item with callback text has nothing to compare yet, so it
    // stays at the clamped index.
    if (dwSort && !item.bTextCallback) {
        const bool bAscending = dwSort == LVS_SORTASCENDING;
        n = 0;
        while (n < Count()) {
            const int nCompare = item.arrTexts[0].CompareNoCase(m_arrItems[static_cast<size_t>(n)].arrTexts[0]);
            // Equal texts do not stop the walk, so a new item lands after its equals. Inserting
            // "b" into a, b, b, c in ascending order passes three items and stops at index 3.
            if (bAscending ? nCompare < 0 : nCompare > 0)
                break;
            ++n;
        }
    }
    m_arrItems.insert(m_arrItems.begin() + n, item);
    // The mark must follow its item: with the mark at 2, an insertion at 2 moves it to 3. A mark
    // of -1 is below any n and stays unset.
    if (m_nSelectionMark >= n)
        ++m_nSelectionMark;
    NotifyList(LVN_INSERTITEM, n, 0, 0, 0, 0);
    // The initial state is set as a change, so the parent hears of a selection made this way.
    if ((p->mask & LVIF_STATE) && ::IsWindow(m_hWnd))
        SetStateOne(n, p->state, p->stateMask);
    UpdateScrollBar();
    Redraw();
    return n;
}

// The parent is told before the record goes, so it can still query the item while it handles
// LVN_DELETEITEM.
bool CListImpl::Delete(int n)
{
    if (!IsValid(n))
        return false;
    // The handle is copied because the handler may destroy the window. The test after the
    // notification then checks the local copy first, and looks at the index again in case the
    // handler removed items itself.
    HWND hWnd = m_hWnd;
    NotifyList(LVN_DELETEITEM, n, 0, 0, 0, 0);
    if (!::IsWindow(hWnd) || !IsValid(n))
        return false;
    if (IsOwnerData()) {
        // An item whose state was never set may have no entry here, so there may be nothing to
        // erase.
        if (static_cast<size_t>(n) < m_arrOwnerStates.size())
            m_arrOwnerStates.erase(m_arrOwnerStates.begin() + n);
        --m_nOwnerCount;
    } else {
        m_arrItems.erase(m_arrItems.begin() + n);
    }
    // Deleting the marked item clears the mark; deleting an earlier one shifts it. With the mark
    // at 5, deleting item 3 leaves it at 4.
    if (m_nSelectionMark == n)
        m_nSelectionMark = -1;
    else if (m_nSelectionMark > n)
        --m_nSelectionMark;
    UpdateScrollBar();
    Redraw();
    return true;
}

// Sends the notifications first and clears afterwards, so ParamOf can still look up the items
// while the parent is being told.
bool CListImpl::DeleteAll()
{
    HWND hWnd = m_hWnd;
    // A parent that answers TRUE does without the notification of each item.
    const bool bQuiet = NotifyList(LVN_DELETEALLITEMS, -1, 0, 0, 0, 0) != 0;
    if (!::IsWindow(hWnd))
        return false;
    if (!bQuiet && !IsOwnerData())
        for (int n = 0; n < Count(); ++n)
            NotifyList(LVN_DELETEITEM, n, 0, 0, 0, 0);
    m_arrItems.clear();
    m_arrOwnerStates.clear();
    // Count, scroll position and mark are reset together; a stale m_nTop would make Bounds place
    // new items outside the view.
    m_nOwnerCount = 0;
    m_nTop = 0;
    m_nSelectionMark = -1;
    UpdateScrollBar();
    Redraw();
    return true;
}

// Fills the fields named in the mask. Text and image go through TextOf and ImageOf, so callback
// items are resolved by the parent here too.
bool CListImpl::GetItem(LVITEMW* p)
{
    if (!p || !IsValid(p->iItem))
        return false;
    if ((p->mask & LVIF_TEXT) && p->pszText && p->cchTextMax > 0) {
        const CString str = TextOf(p->iItem, p->iSubItem);
        // One place is kept for the terminator: a buffer of 10 takes at most 9 characters, and
        // longer text is cut.
        const int n = std::min(str.GetLength(), p->cchTextMax - 1);
        std::copy_n(str.GetString(), n, p->pszText);
        p->pszText[n] = 0;
    }
    if (p->mask & LVIF_IMAGE)
        p->iImage = ImageOf(p->iItem);
    if (p->mask & LVIF_PARAM)
        p->lParam = ParamOf(p->iItem);
    if (p->mask & LVIF_STATE)
        p->state = StateOf(p->iItem) & p->stateMask;
    // Owner-data lists store no indent, so the caller's iIndent is left as it was.
    if ((p->mask & LVIF_INDENT) && !IsOwnerData())
        p->iIndent = m_arrItems[static_cast<size_t>(p->iItem)].nIndent;
    return true;
}

// Changes the fields named in the mask. An owner-data list stores nothing but state, so for it the
// other fields are passed over and the call still returns true.
bool CListImpl::SetItem(const LVITEMW* p)
{
    if (!p || !IsValid(p->iItem) || p->iSubItem < 0)
        return false;
    // State comes first because it notifies the parent, whose handler may delete or insert items.
    // The index is checked again and the reference to the item taken after that; a reference taken
    // earlier could dangle.
    if (p->mask & LVIF_STATE)
        SetStateOne(p->iItem, p->state, p->stateMask);
    if (IsOwnerData() || !IsValid(p->iItem))
        return true;
    ListItem& item = m_arrItems[static_cast<size_t>(p->iItem)];
    if (p->mask & LVIF_TEXT) {
        // Text slots grow as needed: an item with one text that is given sub-item 3 ends up with
        // four, the gaps being empty.
        if (static_cast<size_t>(p->iSubItem) >= item.arrTexts.size())
            item.arrTexts.resize(static_cast<size_t>(p->iSubItem) + 1);
        const bool bCallback = p->pszText == LPSTR_TEXTCALLBACKW_LV;
        if (p->iSubItem == 0)
            item.bTextCallback = bCallback;
        item.arrTexts[static_cast<size_t>(p->iSubItem)] = (!bCallback && p->pszText) ? CString(p->pszText) : CString();
    }
    // Image, parameter and indent belong to the whole item, so they are ignored when a sub-item is
    // addressed.
    if (p->iSubItem == 0) {
        if (p->mask & LVIF_IMAGE)
            item.nImage = p->iImage;
        if (p->mask & LVIF_PARAM)
            item.lParam = p->lParam;
        if (p->mask & LVIF_INDENT)
            item.nIndent = p->iIndent;
    }
    Redraw();
    return true;
}

// Changes the state of one item as a transaction: ask the parent, clear rival items, check again,
// store, then report. SetState, SetItem and Insert come through here, so the focus and
// single-selection rules are kept in one place.
bool CListImpl::SetStateOne(int n, UINT nState, UINT nMask)
{
    const UINT nOld = StateOf(n);
    // Bits outside the mask survive. With LVIS_SELECTED (2) set, asking for LVIS_FOCUSED (1) under
    // mask 1 gives 3, while under mask 3 it gives 1.
    const UINT nNew = (nOld & ~nMask) | (nState & nMask);
    // No change means no notification.
    if (nNew == nOld)
        return true;
    HWND hWnd = m_hWnd;
    // A nonzero answer refuses the change. The handler may also have destroyed the window or
    // removed the item, so both are tested before going on.
    if (NotifyList(LVN_ITEMCHANGING, n, 0, nNew, nOld, LVIF_STATE) != 0 || !::IsWindow(hWnd) || !IsValid(n))
        return false;
    // One item has the focus; a single-selection list has one selected item.
    if ((nNew & LVIS_FOCUSED) && !(nOld & LVIS_FOCUSED))
        for (int i = 0; i < Count(); ++i)
            if (i != n && (StateOf(i) & LVIS_FOCUSED))
                SetStateOne(i, 0, LVIS_FOCUSED);
    // The nested calls here and in the focus loop above pass a state of 0 and so can only clear
    // bits; they do not enter these loops themselves. The loops run before n is stored, so two
    // items do not hold the focus at once.
    if ((nNew & LVIS_SELECTED) && !(nOld & LVIS_SELECTED) && (Style() & LVS_SINGLESEL))
        for (int i = 0; i < Count(); ++i)
            if (i != n && (StateOf(i) & LVIS_SELECTED))
                SetStateOne(i, 0, LVIS_SELECTED);
    // The nested calls sent notifications of their own, so the window and the index must be tested
    // once more before the write.
    if (!::IsWindow(hWnd) || !IsValid(n))
        return false;
    if (IsOwnerData()) {
        if (m_arrOwnerStates.size() < static_cast<size_t>(Count()))
            m_arrOwnerStates.resize(static_cast<size_t>(Count()), 0);
        m_arrOwnerStates[static_cast<size_t>(n)] = nNew;
    } else {
        m_arrItems[static_cast<size_t>(n)].nState = nNew;
    }
    // The selection mark moves to an item when it becomes selected, not when it is selected
    // already or loses its selection.
    if ((nNew & LVIS_SELECTED) && !(nOld & LVIS_SELECTED))
        m_nSelectionMark = n;
    Redraw();
    // Sent after the new state is stored, so a parent that asks for the item's state in its
    // handler gets the new value.
    NotifyList(LVN_ITEMCHANGED, n, 0, nNew, nOld, LVIF_STATE);
    return true;
}

// Index -1 addresses every item. The &= still makes the call after a failure, so one refused item
// does not stop the rest but does turn the result false.
bool CListImpl::SetState(int n, UINT nState, UINT nMask)
{
    if (n == -1) {
        bool bOk = true;
        for (int i = 0; i < Count(); ++i)
            bOk &= SetStateOne(i, nState, nMask);
        return bOk;
    }
    return IsValid(n) && SetStateOne(n, nState, nMask);
}

// The search leaves out nStart itself, so -1 starts at item 0 and passing back the last result
// walks the matches one by one.
int CListImpl::NextItem(int nStart, UINT nFlags) const
{
    const UINT nWanted = nFlags & (LVNI_FOCUSED | LVNI_SELECTED | LVNI_CUT | LVNI_DROPHILITED);
    // An item must have all the wanted bits. With no state bits asked for, nWanted is 0 and every
    // item matches, which makes this a plain step to the neighbour.
    auto matches = [&](int i) { return (StateOf(i) & nWanted) == nWanted; };
    // Direction is by index: LVNI_ABOVE and LVNI_TOLEFT both walk down towards 0, and other
    // requests walk up.
    if (nFlags & (LVNI_ABOVE | LVNI_TOLEFT)) {
        for (int i = nStart - 1; i >= 0; --i)
            if (matches(i))
                return i;
        return -1;
    }
    for (int i = nStart + 1; i < Count(); ++i)
        if (matches(i))
            return i;
    return -1;
}

// Looks for an item by parameter or by first text, ignoring case. If both kinds are requested,
// either one is enough for a match.
int CListImpl::Find(int nStart, const LVFINDINFOW* p)
{
    if (!p || Count() == 0)
        return -1;
    const CString strFind = p->psz ? CString(p->psz) : CString();
    const int nCount = Count();
    // With 5 items and nStart 1, a plain search tries 2, 3, 4. With LVFI_WRAP it makes five steps,
    // 2, 3, 4, 0, 1, so the starting item comes last.
    const int nLast = (p->flags & LVFI_WRAP) ? nCount : nCount - (nStart + 1);
    for (int k = 0; k < nLast; ++k) {
        const int i = (nStart + 1 + k) % nCount;
        if ((p->flags & LVFI_PARAM) && ParamOf(i) == p->lParam)
            return i;
        if (p->flags & (LVFI_STRING | LVFI_PARTIAL)) {
            const CString str = TextOf(i, 0);
            // A partial search compares just the beginning of the item's text, so "re" finds
            // "Report".
            const bool bMatch = (p->flags & LVFI_PARTIAL) ? str.Left(strFind.GetLength()).CompareNoCase(strFind) == 0
                                                          : str.CompareNoCase(strFind) == 0;
            if (bMatch)
                return i;
        }
    }
    return -1;
}

// Sorts a list of indexes and moves the records afterwards. m_arrItems keeps its order while pfn
// runs, so with bByIndex the callback gets positions that still lead to the right items.
bool CListImpl::Sort(PFNLVCOMPARE pfn, LPARAM lParamSort, bool bByIndex)
{
    if (!pfn || IsOwnerData())
        return false;
    std::vector<size_t> arrOrder(m_arrItems.size());
    std::iota(arrOrder.begin(), arrOrder.end(), size_t(0));
    // Items the callback calls equal keep their present order. The callback must order items
    // consistently, as std::stable_sort requires.
    std::stable_sort(arrOrder.begin(), arrOrder.end(), [&](size_t a, size_t b) {
        const LPARAM la = bByIndex ? static_cast<LPARAM>(a) : m_arrItems[a].lParam;
        const LPARAM lb = bByIndex ? static_cast<LPARAM>(b) : m_arrItems[b].lParam;
        return pfn(la, lb, lParamSort) < 0;
    });
    std::vector<ListItem> arrSorted;
    arrSorted.reserve(m_arrItems.size());
    // An order of 2, 0, 1 puts old item 2 first. State, texts and parameter travel with the
    // record.
    for (size_t i : arrOrder)
        arrSorted.push_back(std::move(m_arrItems[i]));
    m_arrItems = std::move(arrSorted);
    Redraw();
    return true;
}

// Turns list view messages into calls on the methods above. bHandled goes back to false for a
// message not listed here, so the caller can tell that case from a result of 0.
LRESULT CListImpl::ItemMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, bool& bHandled)
{
    bHandled = true;
    // The cast through INT_PTR keeps -1 intact, which LVM_SETITEMSTATE uses for every item and the
    // searches use for starting at the top.
    const int n = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (nMsg) {
    case LVM_GETITEMCOUNT: return Count();
    case LVM_SETITEMCOUNT:
        // For a list with stored items the count is merely a hint to reserve memory; no items are
        // created.
        if (!IsOwnerData()) {
            m_arrItems.reserve(static_cast<size_t>(std::max(0, n)));
            return TRUE;
        }
        m_nOwnerCount = std::max(0, n);
        // States of items below the new count are kept, and added items start at 0.
        m_arrOwnerStates.resize(static_cast<size_t>(m_nOwnerCount), 0);
        UpdateScrollBar();
        Redraw();
        return TRUE;
    case LVM_INSERTITEMW: return Insert(reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_DELETEITEM: return Delete(n);
    case LVM_DELETEALLITEMS: return DeleteAll();
    case LVM_GETITEMW: return GetItem(reinterpret_cast<LVITEMW*>(lParam));
    case LVM_SETITEMW: return SetItem(reinterpret_cast<const LVITEMW*>(lParam));
    case LVM_GETITEMTEXTW: {
        auto* p = reinterpret_cast<LVITEMW*>(lParam);
        if (!p || !p->pszText || p->cchTextMax <= 0 || !IsValid(n))
            return 0;
        const CString str = TextOf(n, p->iSubItem);
        const int nCopy = std::min(str.GetLength(), p->cchTextMax - 1);
        std::copy_n(str.GetString(), nCopy, p->pszText);
        p->pszText[nCopy] = 0;
        return nCopy;
    }
    case LVM_SETITEMTEXTW: {
        auto* p = reinterpret_cast<LVITEMW*>(lParam);
        if (!p)
            return FALSE;
        // Works on a copy so the caller's record stays unchanged. Sub-item and text are taken from
        // it, while mask and item index are replaced.
        LVITEMW item = *p;
        item.mask = LVIF_TEXT;
        item.iItem = n;
        return SetItem(&item);
    }
    case LVM_SETITEMSTATE: {
        auto* p = reinterpret_cast<const LVITEMW*>(lParam);
        return p && SetState(n, p->state, p->stateMask);
    }
    case LVM_GETITEMSTATE: return StateOf(n) & static_cast<UINT>(lParam);
    case LVM_GETNEXTITEM: return NextItem(n, static_cast<UINT>(lParam));
    case LVM_GETSELECTEDCOUNT: {
        int nCount = 0;
        for (int i = 0; i < Count(); ++i)
            nCount += (StateOf(i) & LVIS_SELECTED) ? 1 : 0;
        return nCount;
    }
    case LVM_GETSELECTIONMARK: return m_nSelectionMark;
    case LVM_SETSELECTIONMARK: { const int nOld = m_nSelectionMark; m_nSelectionMark = static_cast<int>(lParam); return nOld; }
    case LVM_FINDITEMW: return Find(n, reinterpret_cast<const LVFINDINFOW*>(lParam));
    // In both sort messages wParam carries the value handed to the callback and lParam the
    // callback itself.
    case LVM_SORTITEMS: return Sort(reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam), false);
    case LVM_SORTITEMSEX: return Sort(reinterpret_cast<PFNLVCOMPARE>(lParam), static_cast<LPARAM>(wParam), true);
    case LVM_INSERTCOLUMNW: {
        auto* p = reinterpret_cast<const LVCOLUMNW*>(lParam);
        if (!p || n < 0)
            return -1;
        ListColumn col;
        if (p->mask & LVCF_TEXT)
            col.str = p->pszText ? CString(p->pszText) : CString();
        if (p->mask & LVCF_FMT)
            col.nFormat = p->fmt;
        if (p->mask & LVCF_WIDTH)
            col.cx = p->cx;
        if (p->mask & LVCF_IMAGE)
            col.nImage = p->iImage;
        // A position past the end appends: 10 with two columns gives 2, and that is the index
        // returned.
        const int nAt = std::min(n, static_cast<int>(m_arrColumns.size()));
        // A column remembers which sub-item it shows, by default the position where it is
        // inserted. Later insertions before it therefore do not change its text.
        col.nSubItem = (p->mask & LVCF_SUBITEM) ? p->iSubItem : nAt;
        m_arrColumns.insert(m_arrColumns.begin() + nAt, col);
        Redraw();
        return nAt;
    }
    case LVM_DELETECOLUMN:
        if (n < 0 || n >= static_cast<int>(m_arrColumns.size()))
            return FALSE;
        // The texts of the items stay as they are, and the remaining columns keep their nSubItem.
        m_arrColumns.erase(m_arrColumns.begin() + n);
        Redraw();
        return TRUE;
    case LVM_GETCOLUMNW:
    case LVM_SETCOLUMNW: {
        auto* p = reinterpret_cast<LVCOLUMNW*>(lParam);
        if (!p || n < 0 || n >= static_cast<int>(m_arrColumns.size()))
            return FALSE;
        ListColumn& col = m_arrColumns[static_cast<size_t>(n)];
        if (nMsg == LVM_SETCOLUMNW) {
            if (p->mask & LVCF_TEXT) col.str = p->pszText ? CString(p->pszText) : CString();
            if (p->mask & LVCF_FMT) col.nFormat = p->fmt;
            if (p->mask & LVCF_WIDTH) col.cx = p->cx;
            if (p->mask & LVCF_IMAGE) col.nImage = p->iImage;
            if (p->mask & LVCF_SUBITEM) col.nSubItem = p->iSubItem;
            Redraw();
            return TRUE;
        }
        if ((p->mask & LVCF_TEXT) && p->pszText && p->cchTextMax > 0) {
            const int nCopy = std::min(col.str.GetLength(), p->cchTextMax - 1);
            std::copy_n(col.str.GetString(), nCopy, p->pszText);
            p->pszText[nCopy] = 0;
        }
        if (p->mask & LVCF_FMT) p->fmt = col.nFormat;
        if (p->mask & LVCF_WIDTH) p->cx = col.cx;
        if (p->mask & LVCF_SUBITEM) p->iSubItem = col.nSubItem;
        if (p->mask & LVCF_IMAGE) p->iImage = col.nImage;
        // Columns are drawn in array order, so the index is also the display order.
        if (p->mask & LVCF_ORDER) p->iOrder = n;
        return TRUE;
    }
    default:
        bHandled = false;
        return 0;
    }
}

} // namespace lumora::listctrl
