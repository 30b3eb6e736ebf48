// The mouse in the page group list: selecting pages, the rubber band over rows, and dragging
// pages to another place, also into another group, with the groups written back afterwards.

#include "view/PageGroupCtrl.h"

#include <cstdlib>
#include <cstring>

#include "app/StatusIndicators.h"
#include "framework/IntArray.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"

namespace page_group_mouse {

// Cursor table entries.
constexpr int kCursorDragMove = 22;
constexpr int kCursorDragCopy = 23;
constexpr int kCursorSelection = 24;
constexpr int kGroupCursorArrow = 30;
// A press becomes a drag once the pointer has gone this far (|dx| + |dy|).
constexpr int kDragThreshold = 4;

BOOL IsCtrlHeld()
{
    return (::GetKeyState(VK_CONTROL) & 0x8000) != 0 ? TRUE : FALSE;
}

} // namespace page_group_mouse

// Decides what the press selects and which drag state it leaves for OnMouseMove and OnLButtonUp.
// Pressed can grow into a page drag, armed into a rubber band, and idle into neither.
void CPageGroupCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    using namespace page_group_mouse;
    if (m_pContainer == nullptr)
        return;
    // With the capture held, moves and the release arrive even when the pointer leaves the window.
    // OnLButtonUp gives it back.
    SetCapture();
    m_ptButtonDown = point;
    m_ptLast = point;
    m_nDragState = kDragIdle;
    const int nItem = HitTestItem(point);
    // The item is the row hit, negative for none. The code also covers gaps: row i has code 2 * i
    // + 1, and 0 is the gap above the first row.
    const int nCode = HitTestCode(point);
    const BOOL bOnPage = IsValidItem(nItem) && m_arrItems[static_cast<size_t>(nItem)].nPage >= 0;
    const int nPage = bOnPage ? m_arrItems[static_cast<size_t>(nItem)].nPage : -1;
    if ((nFlags & MK_SHIFT) != 0) {
        // The range runs from the caret to the row hit. The caret code is left alone, so another
        // Shift press extends from the same anchor.
        SelectItemRange(ItemOfCode(m_nCaretCode), nItem >= 0 ? nItem : ItemOfCode(nCode));
        RedrawAllItems();
    } else if (bOnPage && IsPageSelected(nPage)) {
        // A press on a selected page leaves the selection whole, since it may begin a drag of all
        // selected pages. OnLButtonUp settles what it meant if no drag follows.
        m_nDragState = kDragPressed;
    } else if ((nFlags & MK_CONTROL) != 0) {
        if (nItem < 0) {
            m_nDragState = kDragBandArmed;
        } else if (bOnPage) {
            // The state stays idle here, so the release of this same Ctrl click does not deselect
            // the page just added.
            SelectPage(nPage);
            RedrawAllItems();
        }
    } else if (bOnPage) {
        PressOnItem(nFlags, nItem, nCode);
        // PressOnItem updates the caret itself and may return with the window destroyed, so
        // nothing may follow it.
        return;
    } else {
        m_arrSelection.clear();
        m_nCaretCode = nCode;
        SetCursorFromTable(kCursorSelection);
        m_nDragState = kDragBandArmed;
        RedrawAllItems();
    }
    UpdateCaret();
}

void CPageGroupCtrl::PressOnItem(UINT /*nFlags*/, int nItem, int nCode)
{
    const int nPage = m_arrItems[static_cast<size_t>(nItem)].nPage;
    SelectOnlyPage(nPage);
    m_nCaretCode = nCode;
    // The state is set before the page is shown, because showing it can destroy the window and
    // nothing may be written after that.
    m_nDragState = kDragPressed;
    HWND hWnd = m_hWnd;
    SelectAndShowPage(nPage);
    if (!::IsWindow(hWnd))
        return;
    RedrawAllItems();
    UpdateCaret();
}

void CPageGroupCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    using namespace page_group_mouse;
    if (m_pContainer == nullptr)
        return;
    // The previous point is turned into a code before m_ptLast is overwritten at the end; the
    // insertion line needs both the old and the new position.
    const int nCodeLast = HitTestCode(m_ptLast);
    const int nCodeNow = HitTestCode(point);
    // An armed band becomes live on the first move and is handled by the next test in the same
    // call.
    if (m_nDragState == kDragBandArmed)
        m_nDragState = kDragBand;
    if (m_nDragState == kDragBand) {
        const int nItem = HitTestItem(point);
        SelectItemRange(ItemOfCode(m_nCaretCode), nItem >= 0 ? nItem : ItemOfCode(nCodeNow));
        RedrawAllItems();
    } else if (m_nDragState == kDragPressed) {
        // The distance is the sum of both axes: 2 across and 1 down gives 3 and is still a click,
        // while 2 and 2 gives 4 and starts the drag.
        if (std::abs(point.x - m_ptButtonDown.x) + std::abs(point.y - m_ptButtonDown.y) >= kDragThreshold) {
            m_nDragState = kDragPages;
            DrawInsertLine(nCodeLast);
        }
    } else if (m_nDragState == kDragPages) {
        // The cursor follows the Ctrl key during the drag, but DropPages reads the key again from
        // the release, which decides between copy and move.
        SetCursorFromTable((nFlags & MK_CONTROL) != 0 ? kCursorDragCopy : kCursorDragMove);
        if (nCodeLast != nCodeNow) {
            DrawInsertLine(nCodeLast);
            DrawInsertLine(nCodeNow);
        }
    }
    m_ptLast = point;
    UpdateCaret();
}

void CPageGroupCtrl::OnLButtonUp(UINT nFlags, CPoint point)
{
    using namespace page_group_mouse;
    // The capture is given back before the container test, so a list that has lost its container
    // does not keep the mouse. The comparison avoids releasing a capture held by another window.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    if (m_pContainer == nullptr)
        return;
    HWND hWnd = m_hWnd;
    // Only a release on the very pixel of the press counts as a click. A release one pixel away,
    // short of a drag, leaves the selection as the press made it.
    if (m_nDragState == kDragPressed && point.x == m_ptButtonDown.x && point.y == m_ptButtonDown.y) {
        const int nItem = HitTestItem(m_ptButtonDown);
        if (IsValidItem(nItem) && m_arrItems[static_cast<size_t>(nItem)].nPage >= 0) {
            const int nPage = m_arrItems[static_cast<size_t>(nItem)].nPage;
            if ((nFlags & MK_CONTROL) != 0) {
                // Only pages that were selected before the press get here, so a Ctrl click
                // toggles: the press adds an unselected page, the release removes a selected one.
                DeselectPage(nPage);
            } else {
                SelectOnlyPage(nPage);
                m_nCaretCode = HitTestCode(point);
                SelectAndShowPage(nPage);
            }
        }
    } else if (m_nDragState == kDragPages) {
        DropPages(nFlags, point);
    }
    if (!::IsWindow(hWnd))
        return;
    m_nDragState = kDragIdle;
    SetCursorFromTable(kGroupCursorArrow);
    SetFocus();
    UpdateCaret();
    RedrawAllItems();
}

// The target is the index the pages are put in front of. A drop on the row of page 4 gives 5, and
// a drop on a header gives the first page of its group.
void CPageGroupCtrl::DropPages(UINT nFlags, CPoint point)
{
    const int nCode = HitTestCode(point);
    // The gap above the first row stands before the first page, where the insertion line showed.
    const int nTarget = nCode == 0 ? 0 : PageOfItem(ItemOfCode(nCode)) + 1;
    // CollectGroups finds the receiving group through the caret code, so it has to be set first.
    m_nCaretCode = nCode;
    const BOOL bCopy = (nFlags & MK_CONTROL) != 0 ? TRUE : FALSE;
    // The group sizes are worked out while rows and selection still show the old order. The move
    // then changes the pages, and WriteGroups lays the saved sizes over the new order.
    CollectGroups(bCopy);
    MovePagesToGroup(nTarget, bCopy);
    WriteGroups();
    RecalcLayout();
    Invalidate(/*bErase=*/TRUE);
}

void CPageGroupCtrl::OnRButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
}

// ---- Writing the groups back

void CPageGroupCtrl::CollectGroups(BOOL bCopy)
{
    m_arrGroups.clear();
    // Entry 0 is an untitled group for pages above the first header. It also keeps the array in
    // step with the nGroup of the rows, which is used as an index below.
    m_arrGroups.push_back(GROUP{});
    for (const ITEM& item : m_arrItems) {
        if (item.nPage < 0) {
            GROUP group{};
            std::memcpy(group.szTitle, item.szTitle, sizeof(group.szTitle));
            group.byTitled = 1;
            m_arrGroups.push_back(group);
            continue;
        }
        // Pages being moved are left out of their old group; when copied they stay counted there.
        if (bCopy || !IsPageSelected(item.nPage))
            ++m_arrGroups.back().nCount;
    }
    const int nItem = ItemOfCode(m_nCaretCode);
    const size_t nGroup = m_nCaretCode == 0 || !IsValidItem(nItem)
                              ? 0
                              : static_cast<size_t>(m_arrItems[static_cast<size_t>(nItem)].nGroup);
    // The dragged pages are added to the group they were dropped in. With titled groups of 3 and 2
    // pages, moving one page from the first to the second gives 0, 2, 3; copying it gives 0, 3, 3.
    if (nGroup < m_arrGroups.size())
        m_arrGroups[nGroup].nCount += static_cast<int>(m_arrSelection.size());
}

void CPageGroupCtrl::MovePagesToGroup(int nTarget, BOOL bCopy)
{
    // Notes pages list the slides and travel with them: the slides are moved.
    CRichTextObj* pListed = GetListedContainer();
    if (nTarget < 0 || pListed == nullptr)
        return;
    CIntArray arrPages;
    for (int nPage : m_arrSelection)
        arrPages.Add(nPage);
    PAGEMOVEINFO move;
    move.nTarget = nTarget;
    move.bCopy = bCopy;
    move.pPages = &arrPages;
    move.bWithUndo = TRUE;
    pListed->MoveOrCopyPages(&move);
    RecalcLayout();
    Invalidate(/*bErase=*/TRUE);
    m_arrSelection.clear();
    // MoveOrCopyPages gets the array by pointer, and its contents afterwards become the new
    // selection.
    for (int i = 0; i < arrPages.GetSize(); ++i)
        m_arrSelection.push_back(arrPages[i]);
    // A trailing -1 is no page, so it is dropped, and the caret stays where DropPages put it.
    if (!m_arrSelection.empty() && m_arrSelection.back() == -1) {
        m_arrSelection.pop_back();
        return;
    }
    if (!m_arrSelection.empty()) {
        // The caret goes to the row of the first selected page as laid out after the move: row 3
        // has code 7.
        const int nItem = ItemOfPage(m_arrSelection.front());
        if (nItem >= 0)
            m_nCaretCode = 2 * nItem + 1;
    }
}

void CPageGroupCtrl::WriteGroups()
{
    CRichTextObj* pListed = GetListedContainer();
    if (pListed == nullptr)
        return;
    const int nCount = pListed->GetPageCount();
    // Every page is cleared first, because start flags and names may have travelled with moved
    // pages to places where no group begins now.
    for (int i = 0; i < nCount; ++i) {
        if (CPageInfo* pPage = pListed->GetPage(i)) {
            pPage->SetGroupStart(FALSE);
            pPage->SetGroupName(u"");
        }
    }
    int nPageIndex = 0;
    for (const GROUP& group : m_arrGroups) {
        // A group that lost all its pages has no first page to carry its title, so it disappears.
        if (group.nCount <= 0)
            continue;
        if (CPageInfo* pPage = nPageIndex < nCount ? pListed->GetPage(nPageIndex) : nullptr) {
            if (group.byTitled != 0) {
                pPage->SetGroupStart(TRUE);
                pPage->SetGroupName(group.szTitle);
            }
        }
        // The index advances for untitled groups too. Sizes 0, 2, 3 put the two titles on pages 0
        // and 2; with 1 ungrouped page in front they would be on 1 and 3.
        nPageIndex += group.nCount;
    }
    if (!m_arrSelection.empty())
        SelectAndShowPage(m_arrSelection.front());
}
