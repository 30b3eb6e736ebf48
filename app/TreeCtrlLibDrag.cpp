// Dragging entries of the library tree onto folders: the drop target and its mark, the
// cursors, scrolling at the edges and the drop itself.

#include "app/TreeCtrlLib.h"

#include <algorithm>

#include "graphics/ShellFileOp.h"
#include "platform/base/FileSystem.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Time.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowDC.h"

namespace tree_ctrl_lib_drag {

constexpr UINT IDS_CONFIRM_OVERWRITE = 34045;   // "目标文件已存在，是否覆盖？"
constexpr int kMarkWidth = 20;
constexpr int kMarkHeight = 2;
// Within this distance of the left edge there is no drop target.
constexpr int kLeftMargin = 20;
// Scrolling starts this close to the top or the bottom.
constexpr int kScrollZone = 10;
constexpr int kScrollStepDivisor = 20;
constexpr int kScrollSlowest = 6;

BOOL IsCtrlDown()
{
    return (::GetKeyState(VK_CONTROL) & 0x8000) != 0 ? TRUE : FALSE;
}

} // namespace tree_ctrl_lib_drag

void CTreeCtrlLib::OnLButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    // Taken before Default, because the tree's own handling of the press can already send the
    // begin-drag notification that BeginDragItem measures against this time.
    m_dwButtonDownTime = GetTickCount();
    Default();
}

void CTreeCtrlLib::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    BeginDragItem(reinterpret_cast<NMTREEVIEWW*>(pNMHDR)->itemNew.hItem);
}

BOOL CTreeCtrlLib::BeginDragItem(HTREEITEM hItem)
{
    // The unsigned difference stays right when the tick count wraps. A press at 1000 and a begin
    // at 1040 give 40, below 60, so no drag starts.
    if (hItem == nullptr || GetTickCount() - m_dwButtonDownTime < kLibDragDelay)
        return FALSE;
    m_hDragItem = hItem;
    m_hDropTarget = nullptr;
    m_rcDropMarker.SetRectEmpty();
    m_bDragging = TRUE;
    m_nScrollTicks = 0;
    // With the capture, moves and the release reach the tree outside its window too. EndDrag
    // undoes the capture and the timer.
    SetCapture();
    SetTimer(kLibScrollTimer, kLibScrollDelay);
    return TRUE;
}

void CTreeCtrlLib::OnMouseMove(UINT nFlags, CPoint point)
{
    m_ptHover = point;
    // Setting a running timer starts it afresh, so it fires after 400 ms without a move.
    SetTimer(kLibHoverTimer, kLibHoverDelay);
    // Ctrl is asked from the keyboard, not from nFlags: the key handlers call this with 0 to
    // refresh the cursor.
    if (m_bDragging)
        TrackDrag(point, tree_ctrl_lib_drag::IsCtrlDown());
    (void)nFlags;
    Default();
}

BOOL CTreeCtrlLib::IsDescendantOf(HTREEITEM hItem, HTREEITEM hAncestor) const
{
    // The walk starts at the item itself, so an item counts as its own descendant.
    for (HTREEITEM h = hItem; h != nullptr; h = GetParentItem(h)) {
        if (h == hAncestor)
            return TRUE;
    }
    return FALSE;
}

BOOL CTreeCtrlLib::IsValidDropTarget(HTREEITEM hTarget) const
{
    // Refuses the dragged item and its branch, which cannot hold itself, and the parent it is
    // already in.
    return hTarget != nullptr && GetItemKind(hTarget) == kLibKindFolder && !IsDescendantOf(hTarget, m_hDragItem) &&
                   hTarget != GetParentItem(m_hDragItem)
               ? TRUE
               : FALSE;
}

void CTreeCtrlLib::TrackDrag(POINT pt, BOOL bCopy)
{
    using namespace tree_ctrl_lib_drag;
    if (!m_bDragging)
        return;
    UINT nFlags = 0;
    HTREEITEM hHit = HitTest(CPoint(pt), &nFlags);
    if (hHit == nullptr || (nFlags & (TVHT_ONITEM | TVHT_ONITEMINDENT | TVHT_ONITEMRIGHT)) == 0) {
        // One indent to the left of a row still counts as that row.
        hHit = HitTest(CPoint(pt.x + static_cast<int>(GetIndent()), pt.y), &nFlags);
        if ((nFlags & TVHT_ONITEMLABEL) == 0)
            hHit = nullptr;
    }
    if (IsValidDropTarget(hHit)) {
        ShowInsertMark(hHit);
        // Drag mode 0 marks the row but keeps the no-drop cursor; EndDrag then drops nothing.
        if (m_nDragMode == 1)
            SetDragCursor(bCopy ? IDC_LIB_COPY : IDC_LIB_MOVE);
        else if (m_nDragMode != 0)
            SetDragCursor(bCopy ? IDC_LIB_COPY_OTHER : IDC_LIB_MOVE_OTHER);
        else
            SetDragCursor(kLibNoCursor);
        m_hDropTarget = hHit;
    } else {
        HideInsertMark();
        SetDragCursor(kLibNoCursor);
    }
    if (pt.x < kLeftMargin)
        m_hDropTarget = nullptr;
}

void CTreeCtrlLib::ShowInsertMark(HTREEITEM hTarget)
{
    RECT rcLabel{};
    if (!GetItemRect(hTarget, &rcLabel, /*bTextOnly=*/TRUE))
        return;
    // A strip on the label's lower edge: left 40 and bottom 100 give (40, 98) to (60, 100).
    const CRect rcMark(rcLabel.left, rcLabel.bottom - tree_ctrl_lib_drag::kMarkHeight,
                       rcLabel.left + tree_ctrl_lib_drag::kMarkWidth, rcLabel.bottom);
    // Drawing the same mark again would invert it away.
    if (::EqualRect(&rcMark, &m_rcDropMarker))
        return;
    HideInsertMark();
    CClientDC dc(this);
    dc.PatBlt(rcMark.left, rcMark.top, rcMark.Width(), rcMark.Height(), PATINVERT);
    m_rcDropMarker = rcMark;
}

// Works while the pixels below are as they were when the mark was drawn, so ScrollTick calls it
// before scrolling.
void CTreeCtrlLib::HideInsertMark()
{
    if (m_rcDropMarker.IsRectEmpty())
        return;
    // Inverting again takes the mark away.
    CClientDC dc(this);
    dc.PatBlt(m_rcDropMarker.left, m_rcDropMarker.top, m_rcDropMarker.Width(), m_rcDropMarker.Height(), PATINVERT);
    m_rcDropMarker.SetRectEmpty();
}

void CTreeCtrlLib::SetDragCursor(UINT nCursorId)
{
    m_nCursorId = nCursorId;
    HCURSOR hCursor = nullptr;
    if (nCursorId == kLibNoCursor)
        hCursor = ::LoadCursor(nullptr, IDC_NO);
    else if (CWinApp* pApp = AfxGetApp())
        hCursor = pApp->LoadCursor(nCursorId);
    if (hCursor != nullptr)
        ::SetCursor(hCursor);
}

void CTreeCtrlLib::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kLibHoverTimer) {
        // A window timer repeats, so it is stopped here to expand once per rest.
        KillTimer(kLibHoverTimer);
        if (m_bDragging) {
            if (HTREEITEM hItem = HitTest(CPoint(m_ptHover)))
                Expand(hItem, TVE_EXPAND);
        }
        return;
    }
    if (nIDEvent == kLibScrollTimer) {
        POINT pt{};
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        ScrollTick(pt);
        return;
    }
    Default();
}

void CTreeCtrlLib::ScrollTick(POINT pt)
{
    using namespace tree_ctrl_lib_drag;
    ++m_nScrollTicks;
    CRect rcClient;
    GetClientRect(&rcClient);
    const BOOL bUp = pt.y < rcClient.top + kScrollZone;
    const BOOL bDown = pt.y > rcClient.bottom - kScrollZone;
    if (!bUp && !bDown)
        return;
    // How far past the zone's inner edge the pointer is, in steps of 20 pixels: 50 above the top
    // gives (50 + 10) / 20 = 3, so nEvery is 6 - 3 = 3 and a line scrolls on every third tick.
    // Within the zone the step is 0 and the pace the slowest; from 90 pixels outside it scrolls on
    // every tick.
    const int nStep = bUp ? (rcClient.top - pt.y + kScrollZone) / kScrollStepDivisor
                          : (pt.y - rcClient.bottom + kScrollZone) / kScrollStepDivisor;
    const int nEvery = std::max(1, kScrollSlowest - std::min(nStep, kScrollSlowest - 1));
    if (m_nScrollTicks % nEvery != 0)
        return;
    // The inversion has to be undone before the pixels move.
    HideInsertMark();
    SendMessage(WM_VSCROLL, bUp ? SB_LINEUP : SB_LINEDOWN, 0);
    HTREEITEM hEdge = bUp ? GetFirstVisibleItem() : GetLastVisibleItem();
    if (hEdge != nullptr) {
        SelectDropTarget(hEdge);
        m_hDropTarget = hEdge;
    }
}

void CTreeCtrlLib::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/)
{
    if (m_bDragging)
        EndDrag(tree_ctrl_lib_drag::IsCtrlDown());
    Default();
}

// Copies the item with its whole branch, children in order; hParent must lie outside that branch,
// or the walk would meet its own copies.
HTREEITEM CTreeCtrlLib::CopyBranch(HTREEITEM hItem, HTREEITEM hParent)
{
    int nImage = 0;
    int nSelectedImage = 0;
    GetItemImage(hItem, nImage, nSelectedImage);
    HTREEITEM hCopy = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE, GetItemText(hItem),
                                 nImage, nSelectedImage, GetItemState(hItem, TVIS_STATEIMAGEMASK), TVIS_STATEIMAGEMASK,
                                 static_cast<LPARAM>(GetItemData(hItem)), hParent, TVI_LAST);
    for (HTREEITEM hChild = GetChildItem(hItem); hChild != nullptr && hCopy != nullptr; hChild = GetNextSiblingItem(hChild))
        CopyBranch(hChild, hCopy);
    return hCopy;
}

void CTreeCtrlLib::EndDrag(BOOL bCopy)
{
    using namespace tree_ctrl_lib_drag;
    // The drag's state is cleared first, because the message box and the shell operation below run
    // message loops that could otherwise bring mouse messages to a drag still marked as running.
    m_bDragging = FALSE;
    HideInsertMark();
    ReleaseCapture();
    SelectDropTarget(nullptr);
    const HTREEITEM hTarget = m_hDropTarget;
    const HTREEITEM hDragged = m_hDragItem;
    m_hDropTarget = nullptr;
    m_hDragItem = nullptr;
    KillTimer(kLibScrollTimer);
    // A release without a target (or on the dragged item itself) drops nothing.
    if (hTarget == nullptr || hTarget == hDragged || hDragged == nullptr)
        return;
    if (m_nDragMode != 0) {
        Expand(hTarget, TVE_EXPAND);
        const CString strName = GetItemText(hDragged);
        // Asked before the disk changes, as it later decides whether a new item is needed.
        const BOOL bExisted = FindChild(hTarget, strName, GetItemKind(hDragged)) != nullptr;
        if (!bExisted || AfxMessageBox(IDS_CONFIRM_OVERWRITE, MB_YESNO) == IDYES) {
            CShellFileOp op;
            op.SetOwner(this);
            op.SetFlags(kLibraryCopyFlags);
            op.AddPath(/*bTarget=*/FALSE, GetItemPath(hDragged));
            op.AddPath(/*bTarget=*/TRUE, JoinPath(GetItemPath(hTarget), strName));
            // Zero means success; on failure no item is added or removed.
            if ((bCopy ? op.Copy() : op.Move()) == 0) {
                // An overwritten entry keeps its item. Otherwise the branch is copied before the
                // old one is deleted, since CopyBranch reads from it.
                HTREEITEM hNew = bExisted ? nullptr : CopyBranch(hDragged, hTarget);
                // The base version drops the item alone; the class's own DeleteItem would also
                // start a deletion on disk.
                if (!bCopy)
                    CTreeCtrl::DeleteItem(hDragged);
                if (hNew != nullptr)
                    SelectItem(hNew);
            }
        }
    }
    SortByKind(hTarget);
}
