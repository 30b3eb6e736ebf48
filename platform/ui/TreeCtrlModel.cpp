// The tree view's items: insertion, deletion, item records, expansion, selection, walking and
// sorting, with their notifications.
#include <algorithm>

#include "platform/ui/TreeCtrlImpl.h"

namespace lumora::treectrl {

TreeNode* CTreeImpl::Find(HTREEITEM h) const
{
    if (!h || h == TVI_ROOT)
        return nullptr;
    auto it = m_mapNodes.find(reinterpret_cast<UINT_PTR>(h));
    return it == m_mapNodes.end() ? nullptr : it->second.get();
}

HTREEITEM CTreeImpl::Insert(const TVINSERTSTRUCTW* pInsert)
{
    if (!pInsert)
        return nullptr;
    TreeNode* pParent = nullptr;
    if (pInsert->hParent && pInsert->hParent != TVI_ROOT) {
        pParent = Find(pInsert->hParent);
        if (!pParent)
            return nullptr;
    }
    auto pNode = std::make_unique<TreeNode>();
    TreeNode* p = pNode.get();
    p->nId = m_nNextId++;
    p->pParent = pParent;
    const TVITEMW& item = pInsert->item;
    if (item.mask & TVIF_TEXT) {
        p->bTextCallback = item.pszText == reinterpret_cast<LPWSTR>(static_cast<INT_PTR>(-1));
        if (!p->bTextCallback && item.pszText)
            p->str = item.pszText;
    }
    if (item.mask & TVIF_IMAGE)
        p->nImage = item.iImage;
    if (item.mask & TVIF_SELECTEDIMAGE)
        p->nSelectedImage = item.iSelectedImage;
    if (item.mask & TVIF_STATE)
        p->nState = item.state & item.stateMask & ~TVIS_SELECTED;
    if (item.mask & TVIF_CHILDREN)
        p->nChildren = item.cChildren;
    if (item.mask & TVIF_PARAM)
        p->lParam = item.lParam;
    std::vector<TreeNode*>& arr = Siblings(pParent);
    auto itAt = arr.end();
    if (pInsert->hInsertAfter == TVI_FIRST) {
        itAt = arr.begin();
    } else if (pInsert->hInsertAfter == TVI_SORT) {
        const CString strText = TextOf(p);
        itAt = std::find_if(arr.begin(), arr.end(), [&](TreeNode* q) { return TextOf(q).CompareNoCase(strText) > 0; });
    } else if (pInsert->hInsertAfter != TVI_LAST && pInsert->hInsertAfter) {
        TreeNode* pAfter = Find(pInsert->hInsertAfter);
        auto it = std::find(arr.begin(), arr.end(), pAfter);
        itAt = it == arr.end() ? arr.end() : it + 1;
    }
    arr.insert(itAt, p);
    m_mapNodes.emplace(p->nId, std::move(pNode));
    UpdateScrollBar();
    Redraw();
    return ToHandle(p);
}

void CTreeImpl::DeleteNode(TreeNode* p)
{
    const std::vector<TreeNode*> arrChildren = p->arrChildren;
    for (TreeNode* c : arrChildren)
        DeleteNode(c);
    NotifyTree(TVN_DELETEITEMW, 0, p, nullptr);
    if (m_pSelected == p)
        m_pSelected = nullptr;
    if (m_pDropHilite == p)
        m_pDropHilite = nullptr;
    if (m_pInsertMark == p)
        m_pInsertMark = nullptr;
    if (m_pPressed == p)
        m_pPressed = nullptr;
    if (m_pEditing == p)
        EndEdit(true);
    std::vector<TreeNode*>& arr = Siblings(p->pParent);
    arr.erase(std::remove(arr.begin(), arr.end(), p), arr.end());
    m_mapNodes.erase(p->nId);
}

bool CTreeImpl::Delete(HTREEITEM h)
{
    if (h == TVI_ROOT || h == nullptr) {
        const std::vector<TreeNode*> arrRoots = m_arrRoots;
        for (TreeNode* p : arrRoots)
            DeleteNode(p);
        m_nTop = 0;
    } else {
        TreeNode* p = Find(h);
        if (!p)
            return false;
        const bool bHadSelection = m_pSelected != nullptr;
        const HTREEITEM hParent = ToHandle(p->pParent);
        DeleteNode(p);  // p is gone from here on
        // Deleting the selected item moves the selection to its parent (or the first item).
        if (bHadSelection && !m_pSelected && !m_arrRoots.empty()) {
            TreeNode* pParent = Find(hParent);
            Select(pParent ? pParent : m_arrRoots.front(), TVGN_CARET, TVC_UNKNOWN);
        }
    }
    UpdateScrollBar();
    Redraw();
    return true;
}

CString CTreeImpl::TextOf(TreeNode* p)
{
    if (!p->bTextCallback)
        return p->str;
    NMTVDISPINFOW di{};
    WCHAR sz[260] = {};
    di.item.mask = TVIF_TEXT;
    di.item.hItem = ToHandle(p);
    di.item.lParam = p->lParam;
    di.item.pszText = sz;
    di.item.cchTextMax = 260;
    Notify(TVN_GETDISPINFOW, &di.hdr);
    const CString str = di.item.pszText ? CString(di.item.pszText) : CString();
    if (di.item.mask & TVIF_DI_SETITEM) {
        p->str = str;
        p->bTextCallback = false;
    }
    return str;
}

int CTreeImpl::ImageOf(TreeNode* p, bool bSelected)
{
    const int nImage = bSelected ? p->nSelectedImage : p->nImage;
    if (nImage != I_IMAGECALLBACK)
        return nImage;
    NMTVDISPINFOW di{};
    di.item.mask = bSelected ? TVIF_SELECTEDIMAGE : TVIF_IMAGE;
    di.item.hItem = ToHandle(p);
    di.item.lParam = p->lParam;
    Notify(TVN_GETDISPINFOW, &di.hdr);
    return bSelected ? di.item.iSelectedImage : di.item.iImage;
}

bool CTreeImpl::HasChildren(TreeNode* p)
{
    if (p->nChildren == -2)
        return !p->arrChildren.empty();
    if (p->nChildren != I_CHILDRENCALLBACK)
        return p->nChildren != 0;
    NMTVDISPINFOW di{};
    di.item.mask = TVIF_CHILDREN;
    di.item.hItem = ToHandle(p);
    di.item.lParam = p->lParam;
    Notify(TVN_GETDISPINFOW, &di.hdr);
    return di.item.cChildren != 0;
}

void CTreeImpl::FillItem(TreeNode* p, TVITEMW& item, UINT nMask)
{
    item.mask = nMask;
    item.hItem = ToHandle(p);
    if (!p)
        return;
    item.state = p->nState | (p == m_pSelected ? TVIS_SELECTED : 0) | (p == m_pDropHilite ? TVIS_DROPHILITED : 0);
    item.stateMask = 0xFFFF;
    item.iImage = p->nImage;
    item.iSelectedImage = p->nSelectedImage;
    item.lParam = p->lParam;
    item.cChildren = p->nChildren == -2 ? static_cast<int>(!p->arrChildren.empty()) : p->nChildren;
}

LRESULT CTreeImpl::NotifyTree(UINT nCode, UINT nAction, TreeNode* pOld, TreeNode* pNew, POINT ptDrag)
{
    NMTREEVIEWW nm{};
    nm.action = nAction;
    FillItem(pOld, nm.itemOld, TVIF_HANDLE | TVIF_STATE | TVIF_PARAM);
    FillItem(pNew, nm.itemNew, TVIF_HANDLE | TVIF_STATE | TVIF_PARAM);
    nm.ptDrag = ptDrag;
    return Notify(nCode, &nm.hdr);
}

bool CTreeImpl::GetItem(TVITEMW* pItem)
{
    if (!pItem)
        return false;
    TreeNode* p = Find(pItem->hItem);
    if (!p)
        return false;
    if ((pItem->mask & TVIF_TEXT) && pItem->pszText && pItem->cchTextMax > 0) {
        const CString str = TextOf(p);
        if (!Find(pItem->hItem))
            return false;
        const int n = std::min(str.GetLength(), pItem->cchTextMax - 1);
        std::copy_n(str.GetString(), n, pItem->pszText);
        pItem->pszText[n] = 0;
    }
    const UINT nStateMask = pItem->stateMask;
    const UINT nMask = pItem->mask;
    LPWSTR pszText = pItem->pszText;
    const int cchTextMax = pItem->cchTextMax;
    FillItem(p, *pItem, nMask);
    pItem->pszText = pszText;
    pItem->cchTextMax = cchTextMax;
    pItem->state &= nStateMask;
    pItem->stateMask = nStateMask;
    return true;
}

bool CTreeImpl::SetItem(const TVITEMW* pItem)
{
    if (!pItem)
        return false;
    TreeNode* p = Find(pItem->hItem);
    if (!p)
        return false;
    if (pItem->mask & TVIF_TEXT) {
        p->bTextCallback = pItem->pszText == reinterpret_cast<LPWSTR>(static_cast<INT_PTR>(-1));
        p->str = (!p->bTextCallback && pItem->pszText) ? CString(pItem->pszText) : CString();
    }
    if (pItem->mask & TVIF_IMAGE)
        p->nImage = pItem->iImage;
    if (pItem->mask & TVIF_SELECTEDIMAGE)
        p->nSelectedImage = pItem->iSelectedImage;
    if (pItem->mask & TVIF_CHILDREN)
        p->nChildren = pItem->cChildren;
    if (pItem->mask & TVIF_PARAM)
        p->lParam = pItem->lParam;
    if (pItem->mask & TVIF_STATE) {
        const UINT nMask = pItem->stateMask & ~(TVIS_SELECTED | TVIS_DROPHILITED);
        p->nState = (p->nState & ~nMask) | (pItem->state & nMask);
        if (pItem->stateMask & TVIS_DROPHILITED)
            m_pDropHilite = (pItem->state & TVIS_DROPHILITED) ? p : (m_pDropHilite == p ? nullptr : m_pDropHilite);
        if ((pItem->stateMask & TVIS_SELECTED) && (pItem->state & TVIS_SELECTED))
            m_pSelected = p;
        UpdateScrollBar();
    }
    Redraw();
    return true;
}

bool CTreeImpl::Expand(TreeNode* p, UINT nCode, bool bNotify)
{
    if (!p)
        return false;
    const UINT nAction = nCode & 0x0003;
    const bool bExpanded = (p->nState & TVIS_EXPANDED) != 0;
    const bool bWant = nAction == TVE_TOGGLE ? !bExpanded : nAction == TVE_EXPAND;
    if (nAction == 0 || (bWant == bExpanded && !(nCode & TVE_COLLAPSERESET)))
        return false;
    if (!HasChildren(p) && bWant)
        return false;
    HWND hWnd = m_hWnd;
    const UINT_PTR nId = p->nId;
    // The parent may refuse, and may fill the children in while it is asked.
    if (bNotify && NotifyTree(TVN_ITEMEXPANDINGW, bWant ? TVE_EXPAND : TVE_COLLAPSE, nullptr, p) != 0)
        return false;
    if (!::IsWindow(hWnd) || !Find(reinterpret_cast<HTREEITEM>(nId)))
        return false;
    p->nState = bWant ? (p->nState | TVIS_EXPANDED | TVIS_EXPANDEDONCE) : (p->nState & ~TVIS_EXPANDED);
    if (!bWant && (nCode & TVE_COLLAPSERESET)) {
        const std::vector<TreeNode*> arr = p->arrChildren;
        for (TreeNode* c : arr)
            DeleteNode(c);
        p->nState &= ~TVIS_EXPANDEDONCE;
    }
    // A collapsed parent takes the selection of a hidden child.
    for (TreeNode* q = m_pSelected; !bWant && q; q = q->pParent)
        if (q->pParent == p)
            m_pSelected = p;
    if (bNotify)
        NotifyTree(TVN_ITEMEXPANDEDW, bWant ? TVE_EXPAND : TVE_COLLAPSE, nullptr, p);
    if (::IsWindow(hWnd)) {
        UpdateScrollBar();
        Redraw();
    }
    return true;
}

bool CTreeImpl::Select(TreeNode* p, UINT nCode, UINT nAction)
{
    switch (nCode) {
    case TVGN_CARET: {
        if (p == m_pSelected)
            return true;
        HWND hWnd = m_hWnd;
        TreeNode* pOld = m_pSelected;
        if (NotifyTree(TVN_SELCHANGINGW, nAction, pOld, p) != 0 || !::IsWindow(hWnd))
            return false;
        m_pSelected = p;
        // The new selection's parents open so that it shows.
        for (TreeNode* q = p ? p->pParent : nullptr; q; q = q->pParent)
            if (!(q->nState & TVIS_EXPANDED))
                Expand(q, TVE_EXPAND, true);
        if (p)
            EnsureVisible(p);
        Redraw();
        NotifyTree(TVN_SELCHANGEDW, nAction, pOld, p);
        return true;
    }
    case TVGN_DROPHILITE:
        m_pDropHilite = p;
        Redraw();
        return true;
    case TVGN_FIRSTVISIBLE: {
        const int nRow = p ? RowOf(p) : -1;
        if (nRow < 0)
            return false;
        m_nTop = nRow;
        UpdateScrollBar();
        Redraw();
        return true;
    }
    default:
        return false;
    }
}

bool CTreeImpl::IsShown(const TreeNode* p) const
{
    for (const TreeNode* q = p->pParent; q; q = q->pParent)
        if (!(q->nState & TVIS_EXPANDED))
            return false;
    return true;
}

TreeNode* CTreeImpl::NextVisible(const TreeNode* p) const
{
    if ((p->nState & TVIS_EXPANDED) && !p->arrChildren.empty())
        return p->arrChildren.front();
    for (const TreeNode* q = p; q; q = q->pParent) {
        const auto& arr = Siblings(q->pParent);
        auto it = std::find(arr.begin(), arr.end(), q);
        if (it != arr.end() && it + 1 != arr.end())
            return *(it + 1);
    }
    return nullptr;
}

TreeNode* CTreeImpl::PrevVisible(const TreeNode* p) const
{
    const auto& arr = Siblings(p->pParent);
    auto it = std::find(arr.begin(), arr.end(), p);
    if (it == arr.begin())
        return p->pParent;
    TreeNode* q = *(it - 1);
    while ((q->nState & TVIS_EXPANDED) && !q->arrChildren.empty())
        q = q->arrChildren.back();
    return q;
}

HTREEITEM CTreeImpl::Next(TreeNode* p, UINT nCode) const
{
    switch (nCode) {
    case TVGN_ROOT: return m_arrRoots.empty() ? nullptr : ToHandle(m_arrRoots.front());
    case TVGN_CARET: return ToHandle(m_pSelected);
    case TVGN_DROPHILITE: return ToHandle(m_pDropHilite);
    case TVGN_FIRSTVISIBLE: {
        const auto arr = VisibleItems();
        return m_nTop < static_cast<int>(arr.size()) ? ToHandle(arr[static_cast<size_t>(m_nTop)]) : nullptr;
    }
    case TVGN_LASTVISIBLE: {
        const auto arr = VisibleItems();
        return arr.empty() ? nullptr : ToHandle(arr.back());
    }
    default: break;
    }
    if (!p)
        return nCode == TVGN_CHILD && !m_arrRoots.empty() ? ToHandle(m_arrRoots.front()) : nullptr;
    const auto& arr = Siblings(p->pParent);
    auto it = std::find(arr.begin(), arr.end(), p);
    switch (nCode) {
    case TVGN_NEXT: return (it != arr.end() && it + 1 != arr.end()) ? ToHandle(*(it + 1)) : nullptr;
    case TVGN_PREVIOUS: return (it != arr.end() && it != arr.begin()) ? ToHandle(*(it - 1)) : nullptr;
    case TVGN_PARENT: return ToHandle(p->pParent);
    case TVGN_CHILD: return p->arrChildren.empty() ? nullptr : ToHandle(p->arrChildren.front());
    case TVGN_NEXTVISIBLE: return IsShown(p) ? ToHandle(NextVisible(p)) : nullptr;
    case TVGN_PREVIOUSVISIBLE: return IsShown(p) ? ToHandle(PrevVisible(p)) : nullptr;
    default: return nullptr;
    }
}

bool CTreeImpl::Sort(TreeNode* pParent, PFNTVCOMPARE pfn, LPARAM lParamSort, bool bRecurse)
{
    std::vector<TreeNode*>& arr = Siblings(pParent);
    if (pfn) {
        std::stable_sort(arr.begin(), arr.end(),
                         [&](TreeNode* a, TreeNode* b) { return pfn(a->lParam, b->lParam, lParamSort) < 0; });
    } else {
        std::vector<std::pair<CString, TreeNode*>> arrKeyed;
        for (TreeNode* p : arr)
            arrKeyed.emplace_back(TextOf(p), p);
        std::stable_sort(arrKeyed.begin(), arrKeyed.end(),
                         [](const auto& a, const auto& b) { return a.first.CompareNoCase(b.first) < 0; });
        for (size_t i = 0; i < arr.size(); ++i)
            arr[i] = arrKeyed[i].second;
    }
    if (bRecurse)
        for (TreeNode* p : arr)
            Sort(p, pfn, lParamSort, true);
    Redraw();
    return true;
}

LRESULT CTreeImpl::ItemMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, bool& bHandled)
{
    bHandled = true;
    auto hItem = reinterpret_cast<HTREEITEM>(lParam);
    switch (nMsg) {
    case TVM_INSERTITEMW: return reinterpret_cast<LRESULT>(Insert(reinterpret_cast<const TVINSERTSTRUCTW*>(lParam)));
    case TVM_DELETEITEM: return Delete(hItem);
    case TVM_EXPAND: return Expand(Find(hItem), static_cast<UINT>(wParam), true);
    case TVM_GETCOUNT: return static_cast<LRESULT>(m_mapNodes.size());
    case TVM_GETNEXTITEM: return reinterpret_cast<LRESULT>(Next(Find(hItem), static_cast<UINT>(wParam)));
    case TVM_SELECTITEM: {
        TreeNode* p = Find(hItem);
        if (hItem && !p)
            return FALSE;
        return Select(p, static_cast<UINT>(wParam), TVC_UNKNOWN);
    }
    case TVM_GETITEMW: return GetItem(reinterpret_cast<TVITEMW*>(lParam));
    case TVM_SETITEMW: return SetItem(reinterpret_cast<const TVITEMW*>(lParam));
    case TVM_GETITEMSTATE: {
        TreeNode* p = Find(reinterpret_cast<HTREEITEM>(wParam));
        if (!p)
            return 0;
        TVITEMW item{};
        FillItem(p, item, TVIF_STATE);
        return item.state & static_cast<UINT>(lParam);
    }
    case TVM_SORTCHILDREN: {
        TreeNode* p = Find(hItem);
        if (hItem && hItem != TVI_ROOT && !p)
            return FALSE;
        return Sort(p, nullptr, 0, wParam != 0);
    }
    case TVM_SORTCHILDRENCB: {
        auto* pSort = reinterpret_cast<const TVSORTCB*>(lParam);
        if (!pSort || !pSort->lpfnCompare)
            return FALSE;
        TreeNode* p = Find(pSort->hParent);
        if (pSort->hParent && pSort->hParent != TVI_ROOT && !p)
            return FALSE;
        return Sort(p, pSort->lpfnCompare, pSort->lParam, wParam != 0);
    }
    default:
        bHandled = false;
        return 0;
    }
}

} // namespace lumora::treectrl
