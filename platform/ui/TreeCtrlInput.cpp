// The tree view's mouse and keyboard, and the messages about its look and layout.
#include <algorithm>
#include <cstdlib>

#include "platform/ui/TreeCtrlImpl.h"

namespace lumora::treectrl {
namespace {

constexpr int kDragThreshold = 4;
constexpr UINT_PTR kTimerStartEdit = 1;

} // namespace

void CTreeImpl::OnButtonDown(POINT pt, bool bRight, bool bDouble)
{
    HWND hWnd = m_hWnd;
    if (m_hEdit)
        EndEdit(false);
    if (::GetFocus() != hWnd)
        ::SetFocus(hWnd);
    if (!::IsWindow(hWnd))
        return;
    UINT nFlags = 0;
    TreeNode* p = Find(HitTest(pt, &nFlags));
    if (bDouble) {
        ::KillTimer(hWnd, kTimerStartEdit);
        HWND hSelf = hWnd;
        if (Notify(bRight ? NM_RDBLCLK : NM_DBLCLK) == 0 && ::IsWindow(hSelf) && p && (nFlags & TVHT_ONITEM) && !bRight)
            Expand(p, TVE_TOGGLE, true);
        return;
    }
    if (p && (nFlags & TVHT_ONITEMBUTTON) && !bRight) {
        Expand(p, TVE_TOGGLE, true);
        return;
    }
    if (!p || !(nFlags & (TVHT_ONITEM | TVHT_ONITEMRIGHT | TVHT_ONITEMINDENT))) {
        m_pPressed = nullptr;
        return;
    }
    const bool bWasSelected = p == m_pSelected;
    m_pPressed = p;
    m_ptPressed = pt;
    m_bRightPressed = bRight;
    ::SetCapture(hWnd);
    if (!bRight && !bWasSelected)
        Select(p, TVGN_CARET, TVC_BYMOUSE);
    if (!bRight && bWasSelected && (nFlags & TVHT_ONITEMLABEL) && (Style() & TVS_EDITLABELS))
        ::SetTimer(hWnd, kTimerStartEdit, ::GetDoubleClickTime(), nullptr);
}

void CTreeImpl::OnMouseMove(POINT pt, UINT nFlags)
{
    if (!m_pPressed || !(nFlags & (m_bRightPressed ? MK_RBUTTON : MK_LBUTTON)))
        return;
    if (std::abs(pt.x - m_ptPressed.x) < kDragThreshold && std::abs(pt.y - m_ptPressed.y) < kDragThreshold)
        return;
    TreeNode* p = m_pPressed;
    m_pPressed = nullptr;
    ::KillTimer(m_hWnd, kTimerStartEdit);
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (!(Style() & TVS_DISABLEDRAGDROP))
        NotifyTree(m_bRightPressed ? TVN_BEGINRDRAGW : TVN_BEGINDRAGW, 0, nullptr, p, m_ptPressed);
}

void CTreeImpl::OnKey(UINT nVirtKey)
{
    NMTVKEYDOWN key{};
    key.wVKey = static_cast<WORD>(nVirtKey);
    HWND hWnd = m_hWnd;
    if (Notify(TVN_KEYDOWN, &key.hdr) != 0 || !::IsWindow(hWnd))
        return;
    TreeNode* p = m_pSelected;
    auto select = [&](TreeNode* q) {
        if (q)
            Select(q, TVGN_CARET, TVC_BYKEYBOARD);
    };
    if (!p) {
        if (!m_arrRoots.empty() && (nVirtKey == VK_DOWN || nVirtKey == VK_HOME))
            select(m_arrRoots.front());
        return;
    }
    switch (nVirtKey) {
    case VK_UP: select(PrevVisible(p)); break;
    case VK_DOWN: select(NextVisible(p)); break;
    case VK_HOME: select(m_arrRoots.front()); break;
    case VK_END: {
        const auto arr = VisibleItems();
        select(arr.empty() ? nullptr : arr.back());
        break;
    }
    case VK_LEFT:
        if ((p->nState & TVIS_EXPANDED) && HasChildren(p))
            Expand(p, TVE_COLLAPSE, true);
        else
            select(p->pParent);
        break;
    case VK_RIGHT:
        if (!(p->nState & TVIS_EXPANDED) && HasChildren(p))
            Expand(p, TVE_EXPAND, true);
        else if (!p->arrChildren.empty())
            select(p->arrChildren.front());
        break;
    case VK_ADD: Expand(p, TVE_EXPAND, true); break;
    case VK_SUBTRACT: Expand(p, TVE_COLLAPSE, true); break;
    case VK_F2: StartEdit(p); break;
    case VK_RETURN: Notify(NM_RETURN); break;
    default: break;
    }
}

LRESULT CTreeImpl::ViewMessage(UINT nMsg, WPARAM wParam, LPARAM lParam, bool& bHandled)
{
    bHandled = true;
    const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (nMsg) {
    case TVM_GETITEMRECT: {
        auto* prc = reinterpret_cast<RECT*>(lParam);
        if (!prc)
            return FALSE;
        TreeNode* p = Find(*reinterpret_cast<HTREEITEM*>(prc));
        const int nRow = p ? RowOf(p) : -1;
        if (nRow < 0)
            return FALSE;
        *prc = wParam ? LabelRect(p, nRow) : RowRect(nRow);
        return TRUE;
    }
    case TVM_GETINDENT: return m_nIndent;
    case TVM_SETINDENT: m_nIndent = std::max(static_cast<int>(wParam), 8); Redraw(); return 0;
    case TVM_GETIMAGELIST: return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? m_hState : m_hNormal);
    case TVM_SETIMAGELIST: {
        HIMAGELIST& h = wParam == TVSIL_STATE ? m_hState : m_hNormal;
        HIMAGELIST hOld = h;
        h = reinterpret_cast<HIMAGELIST>(lParam);
        UpdateScrollBar();
        Redraw();
        return reinterpret_cast<LRESULT>(hOld);
    }
    case TVM_GETVISIBLECOUNT: return Client().Height() / std::max(1, RowRect(0).Height());
    case TVM_HITTEST: {
        auto* p = reinterpret_cast<TVHITTESTINFO*>(lParam);
        if (!p)
            return 0;
        p->hItem = HitTest(p->pt, &p->flags);
        return reinterpret_cast<LRESULT>(p->hItem);
    }
    case TVM_ENSUREVISIBLE: {
        TreeNode* p = Find(reinterpret_cast<HTREEITEM>(lParam));
        if (!p)
            return FALSE;
        EnsureVisible(p);
        return TRUE;
    }
    case TVM_EDITLABELW: return reinterpret_cast<LRESULT>(StartEdit(Find(reinterpret_cast<HTREEITEM>(lParam))));
    case TVM_GETEDITCONTROL: return reinterpret_cast<LRESULT>(m_hEdit);
    case TVM_ENDEDITLABELNOW: return EndEdit(wParam != 0);
    case TVM_CREATEDRAGIMAGE: {
        TreeNode* p = Find(reinterpret_cast<HTREEITEM>(lParam));
        return p ? reinterpret_cast<LRESULT>(MakeDragImage(p)) : 0;
    }
    case TVM_SETINSERTMARK:
        m_pInsertMark = Find(reinterpret_cast<HTREEITEM>(lParam));
        m_bInsertAfter = wParam != 0;
        Redraw();
        return TRUE;
    case TVM_SETINSERTMARKCOLOR: { const COLORREF cr = m_crInsertMark; m_crInsertMark = static_cast<COLORREF>(lParam); return cr; }
    case TVM_GETINSERTMARKCOLOR: return m_crInsertMark;
    case TVM_SETITEMHEIGHT: {
        const int nOld = RowRect(0).Height();
        m_nItemHeight = static_cast<short>(wParam) <= 0 ? 0 : static_cast<int>(wParam);
        UpdateScrollBar();
        Redraw();
        return nOld;
    }
    case TVM_GETITEMHEIGHT: return RowRect(0).Height();
    case TVM_SETBKCOLOR: { const COLORREF cr = m_crBack; m_crBack = static_cast<COLORREF>(lParam); Redraw(); return cr; }
    case TVM_SETTEXTCOLOR: { const COLORREF cr = m_crText; m_crText = static_cast<COLORREF>(lParam); Redraw(); return cr; }
    case TVM_GETBKCOLOR: return m_crBack;
    case TVM_GETTEXTCOLOR: return m_crText;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: OnButtonDown(pt, false, false); return 0;
    case WM_RBUTTONDOWN: OnButtonDown(pt, true, false); return 0;
    case WM_LBUTTONDBLCLK: OnButtonDown(pt, false, true); return 0;
    case WM_RBUTTONDBLCLK: OnButtonDown(pt, true, true); return 0;
    case WM_MOUSEMOVE: OnMouseMove(pt, static_cast<UINT>(wParam)); return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        const bool bWasPressed = m_pPressed != nullptr;
        m_pPressed = nullptr;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        if (bWasPressed)
            Notify(nMsg == WM_RBUTTONUP ? NM_RCLICK : NM_CLICK);
        return 0;
    }
    case WM_TIMER:
        if (wParam == kTimerStartEdit) {
            ::KillTimer(m_hWnd, kTimerStartEdit);
            StartEdit(m_pSelected);
        }
        return 0;
    case WM_KEYDOWN: OnKey(static_cast<UINT>(wParam)); return 0;
    case WM_VSCROLL: {
        const int nVisible = std::max(1, Client().Height() / std::max(1, RowRect(0).Height()));
        switch (LOWORD(wParam)) {
        case SB_LINEUP: --m_nTop; break;
        case SB_LINEDOWN: ++m_nTop; break;
        case SB_PAGEUP: m_nTop -= nVisible; break;
        case SB_PAGEDOWN: m_nTop += nVisible; break;
        case SB_THUMBTRACK: case SB_THUMBPOSITION: m_nTop = static_cast<short>(HIWORD(wParam)); break;
        case SB_TOP: m_nTop = 0; break;
        case SB_BOTTOM: m_nTop = static_cast<int>(m_mapNodes.size()); break;
        default: break;
        }
        UpdateScrollBar();
        Redraw();
        return 0;
    }
    case WM_MOUSEWHEEL:
        m_nTop -= static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA * 3;
        UpdateScrollBar();
        Redraw();
        return 0;
    case WM_SETFOCUS:
        m_bFocused = true;
        Redraw();
        Notify(NM_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        m_bFocused = false;
        Redraw();
        Notify(NM_KILLFOCUS);
        return 0;
    case WM_SIZE: UpdateScrollBar(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_DESTROY:
        if (m_hEdit)
            EndEdit(true);
        Delete(TVI_ROOT);
        return 0;
    default:
        bHandled = false;
        return 0;
    }
}

LRESULT CTreeImpl::Handle(UINT nMsg, WPARAM wParam, LPARAM lParam)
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

} // namespace lumora::treectrl
