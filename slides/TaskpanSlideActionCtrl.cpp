/*
 * Keeps the selection, scrolling and order of a list whose items live elsewhere. The item vector
 * is fetched afresh through the pane data, so stored indexes can go stale, and ValidateSelection
 * runs before they are used for layout, keys, moving or removal. RecalcLayout turns the item count
 * and first row into scroll bar state and the row rectangles that painting reads, so it must run
 * after the list or the window size changes. Selection changes store the new indexes first, then
 * tell the parent and repaint. Moves edit the page's list directly, while removal is asked of the
 * main window.
 */
#include "slides/TaskpanSlideActionCtrl.h"

#include <algorithm>

#include "app/QLDoc.h"
#include "framework/DrawableObj.h"
#include "framework/DrawingContext.h"
#include "framework/IntArray.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "slides/SlideActionMessage.h"
#include "view/QLView.h"
#include "framework/UndoElementContainer.h"
#include "view/SelectCommandSites.h"
#include "view/SelectTool.h"
#include "view/SelectToolSites.h"

namespace task_action_ctrl {

constexpr int kWheelNotch = 120;

// Null when the active page view is missing or of another kind, so callers must test the result.
CQLView* ActiveEditingView()
{
    return dynamic_cast<CQLView*>(GetActivePageView());
}

} // namespace task_action_ctrl

void RegisterSlideActionListResources();

// Wheel and key messages are not mapped here because PreTranslateMessage takes them before
// dispatch.
BEGIN_MESSAGE_MAP(CTaskpanSlideActionCtrl, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CTaskpanSlideActionCtrl::CTaskpanSlideActionCtrl()
{
    // The icon bitmap must be registered before the image list below loads it by its id.
    RegisterSlideActionListResources();
    (void)m_imageList.Create(kIdbActionListIcons, 16, 1, RGB(255, 0, 255));
}

CTaskpanSlideActionCtrl::~CTaskpanSlideActionCtrl()
{
    // LoadMenuW gave a menu that belongs to no window, so Windows does not free it with the list.
    if (m_hMenu != nullptr)
        ::DestroyMenu(m_hMenu);
}

BOOL CTaskpanSlideActionCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // No background brush is given; OnEraseBkgnd suppresses erasing and PaintRows fills the client
    // area itself.
    LPCWSTR pszClass = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    return CWnd::Create(pszClass, u"", dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

const std::vector<PageBuild*>* CTaskpanSlideActionCtrl::GetItems() const
{
    return GetSlidePanData()->GetAnimationList();
}

int CTaskpanSlideActionCtrl::GetItemCount() const
{
    const std::vector<PageBuild*>* pItems = GetItems();
    return pItems != nullptr ? static_cast<int>(pItems->size()) : 0;
}

PageBuild* CTaskpanSlideActionCtrl::GetItem(int nIndex) const
{
    // Throws on a bad index instead of returning null, so callers check the range first. A null
    // list counts as 0 items and ends here too.
    if (nIndex < 0 || nIndex >= GetItemCount())
        AfxThrowInvalidArgException();
    return (*GetItems())[static_cast<size_t>(nIndex)];
}

// ---- Rows and scrolling

int CTaskpanSlideActionCtrl::PageRows() const
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // Counts whole rows only: a client height of 104 gives (104 - 4) / 20 = 5. The minimum of 1
    // keeps page scrolling moving in a very low window.
    return std::max(1, (rcClient.Height() - 2 * kInset) / kRowHeight);
}

void CTaskpanSlideActionCtrl::RecalcLayout()
{
    // Without a window there is no client rectangle or scroll bar to work on.
    if (m_hWnd == nullptr)
        return;
    ValidateSelection();
    const int nCount = GetItemCount();
    const int nPage = PageRows();
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    if (nPage < nCount) {
        // The list may have shrunk since the last layout; the clamp pulls the first row back so
        // that the last page stays full.
        m_nFirstRow = std::clamp(m_nFirstRow, 0, nCount - nPage);
        si.nMax = nCount;
        si.nPage = static_cast<UINT>(nPage);
        si.nPos = m_nFirstRow;
        SetScrollInfo(SB_VERT, &si, /*bRedraw=*/TRUE);
        ::EnableScrollBar(m_hWnd, SB_VERT, ESB_ENABLE_BOTH);
    } else {
        m_nFirstRow = 0;
        SetScrollInfo(SB_VERT, &si, /*bRedraw=*/TRUE);
        ::EnableScrollBar(m_hWnd, SB_VERT, ESB_DISABLE_BOTH);
    }
    CRect rcClient;
    GetClientRect(&rcClient);
    rcClient.DeflateRect(kInset, kInset);
    m_arrRows.clear();
    // Rows scrolled out of view get rectangles too, so m_arrRows is indexed by item. With first
    // row 3, item 0 has its top at 2 - 60 = -58 and item 3 at 2.
    for (int i = 0; i < nCount; ++i) {
        const int nTop = rcClient.top + (i - m_nFirstRow) * kRowHeight;
        m_arrRows.emplace_back(rcClient.left, nTop, rcClient.right, nTop + kRowHeight);
    }
    Invalidate(/*bErase=*/FALSE);
}

CRect CTaskpanSlideActionCtrl::GetRowRect(int nIndex) const
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_arrRows.size())
        return CRect(0, 0, 0, 0);
    return m_arrRows[static_cast<size_t>(nIndex)];
}

int CTaskpanSlideActionCtrl::HitTestRow(POINT ptClient) const
{
    CRect rcClient;
    GetClientRect(&rcClient);
    const int nRow = (ptClient.y - (rcClient.top + kInset)) / kRowHeight + m_nFirstRow;
    // The test on y is needed because integer division rounds toward zero: y = 1 gives (1 - 2) /
    // 20 = 0 and would hit the first visible row. The x position is not looked at.
    if (ptClient.y < rcClient.top + kInset || nRow < 0 || nRow >= GetItemCount())
        return -1;
    return nRow;
}

void CTaskpanSlideActionCtrl::SetFirstRow(int nRow)
{
    // With 12 items and 5 visible rows the last allowed first row is 7. Callers may pass a value
    // out of range and rely on this clamp.
    const int nLimit = std::max(0, GetItemCount() - PageRows());
    m_nFirstRow = std::clamp(nRow, 0, nLimit);
    RecalcLayout();
}

void CTaskpanSlideActionCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/)
{
    int nRow = m_nFirstRow;
    switch (nSBCode) {
    case SB_LINEUP: nRow -= 1; break;
    case SB_LINEDOWN: nRow += 1; break;
    case SB_PAGEUP: nRow -= PageRows(); break;
    case SB_PAGEDOWN: nRow += PageRows(); break;
    case SB_THUMBTRACK: nRow = static_cast<int>(nPos); break;
    case SB_TOP: nRow = 0; break;
    // Deliberately past the end; SetFirstRow cuts it to the last full page.
    case SB_BOTTOM: nRow = GetItemCount(); break;
    default: return;
    }
    SetFirstRow(nRow);
}

void CTaskpanSlideActionCtrl::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

// ---- Selection

void CTaskpanSlideActionCtrl::ValidateSelection()
{
    const int nCount = GetItemCount();
    // Out-of-range indexes go first, then sorting brings duplicates together, as std::unique
    // removes only neighbouring ones.
    std::erase_if(m_arrSelected, [nCount](int n) { return n < 0 || n >= nCount; });
    std::sort(m_arrSelected.begin(), m_arrSelected.end());
    m_arrSelected.erase(std::unique(m_arrSelected.begin(), m_arrSelected.end()), m_arrSelected.end());
}

void CTaskpanSlideActionCtrl::GetSelection(CIntArray* pIndexes)
{
    ValidateSelection();
    // Appends to the caller's array without emptying it, in ascending order.
    for (int n : m_arrSelected)
        pIndexes->Add(n);
}

void CTaskpanSlideActionCtrl::NotifyPage()
{
    // SendMessage returns after the parent has handled it, so the selection must be in its final
    // state before this call.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_ANIMPANE_REFRESH, 0, 0);
}

int CTaskpanSlideActionCtrl::SelectItem(int nIndex, UINT nFlags)
{
    // A negative index, such as a miss from HitTestRow, clears the selection whatever the flags
    // say.
    if (nIndex < 0) {
        m_arrSelected.clear();
        NotifyPage();
        Invalidate(/*bErase=*/FALSE);
        return 0;
    }
    if (nIndex >= GetItemCount())
        return 0;
    const BOOL bToggle = (nFlags & (MK_SHIFT | MK_CONTROL)) != 0;
    if (bToggle) {
        auto it = std::find(m_arrSelected.begin(), m_arrSelected.end(), nIndex);
        if (it != m_arrSelected.end())
            m_arrSelected.erase(it);
        else
            m_arrSelected.push_back(nIndex);
        // A toggled index was put at the end; this restores the ascending order that PaintRow's
        // binary search needs.
        ValidateSelection();
    } else {
        m_arrSelected = {nIndex};
    }
    // Selected items and selected view objects exclude each other here: taking an item drops the
    // object selection.
    if (!m_arrSelected.empty()) {
        if (CQLView* pView = task_action_ctrl::ActiveEditingView())
            (void)pView->GetSelectTool()->DeselectAll();
    }
    NotifyPage();
    Invalidate(/*bErase=*/FALSE);
    // 1 only for a plain selection; a toggle, a clear or an index past the end gives 0.
    return bToggle ? 0 : 1;
}

int CTaskpanSlideActionCtrl::SetSelection(const CIntArray* pIndexes)
{
    std::vector<int> arrNew;
    for (INT_PTR i = 0; pIndexes != nullptr && i < pIndexes->GetSize(); ++i)
        arrNew.push_back((*pIndexes)[i]);
    // An unchanged selection sends no notification. The comparison includes order, so {1, 2} and
    // {2, 1} count as different. A null array is taken as an empty selection.
    if (arrNew == m_arrSelected)
        return 0;
    m_arrSelected = std::move(arrNew);
    NotifyPage();
    Invalidate(/*bErase=*/FALSE);
    return 1;
}

void CTaskpanSlideActionCtrl::SelectOnly(int nIndex)
{
    // The index is not checked here; HandleKey passes only indexes it has just validated or
    // bounded.
    m_arrSelected = {nIndex};
    NotifyPage();
    Invalidate(/*bErase=*/FALSE);
}

int CTaskpanSlideActionCtrl::GetAddMode()
{
    // Gives -1 when no effect can be added, 1 when list items are selected and 0 when only view
    // objects are. A stroke-animation element selected inside a board forces -1 even if items are
    // selected.
    CQLView* pView = task_action_ctrl::ActiveEditingView();
    if (pView == nullptr || GetItems() == nullptr)
        return -1;
    ValidateSelection();
    const BOOL bItemsSelected = !m_arrSelected.empty();
    CSelectTool* pSelect = pView->GetSelectTool();
    if (pSelect->GetSelectedCount() == 0)
        return bItemsSelected ? 1 : -1;
    // A board whose own selection holds a stroke-animation element takes no effect from here.
    for (CDrawableObj* pObject : pSelect->GetSelection()) {
        if (pObject->GetTypeId() != kTypeIdGeometryBoard)
            continue;
        std::vector<CDrawableObj*> arrElements;
        GetSelectBoardSite()->GetSelectedElements(pObject, &arrElements);
        for (CDrawableObj* pElement : arrElements) {
            if (GetSelectCommandSite()->GetElementFamily(pElement) == kFamilyStrokeAnimation)
                return -1;
        }
    }
    return bItemsSelected ? 1 : 0;
}

// ---- Mouse and keys

void CTaskpanSlideActionCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CWnd::OnMouseMove(nFlags, point);
    // The hot row stays fixed while the menu is open, because ShowItemMenu looks up its item by
    // m_nHotItem after the menu closes.
    if (m_bMenuOpen)
        return;
    const int nHot = HitTestRow(point);
    if (nHot != m_nHotItem) {
        m_nHotItem = nHot;
        Invalidate(/*bErase=*/FALSE);
    }
}

void CTaskpanSlideActionCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    HWND hWnd = m_hWnd;
    CWnd::OnLButtonDown(nFlags, point);
    // The base handler can lead to the window's destruction; the handle was copied beforehand so
    // that this test does not touch the object.
    if (!::IsWindow(hWnd))
        return;
    SetFocus();
    if (m_bMenuOpen)
        return;
    // SelectItem drops the object selection only when an item ends up selected, so a click on
    // empty space needs it done here.
    if (CQLView* pView = task_action_ctrl::ActiveEditingView()) {
        (void)pView->GetSelectTool()->DeselectAll();
        pView->Invalidate(/*bErase=*/FALSE);
    }
    m_nHotItem = HitTestRow(point);
    (void)SelectItem(m_nHotItem, nFlags);
}

void CTaskpanSlideActionCtrl::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    Invalidate(/*bErase=*/FALSE);
}

void CTaskpanSlideActionCtrl::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    NotifyPage();
    Invalidate(/*bErase=*/FALSE);
}

BOOL CTaskpanSlideActionCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->hwnd != m_hWnd)
        return CWnd::PreTranslateMessage(pMsg);
    if (pMsg->message == WM_MOUSEWHEEL) {
        // One notch of 120 moves one row; a positive delta, the wheel turned away from the user,
        // lowers the first row.
        SetFirstRow(m_nFirstRow - GET_WHEEL_DELTA_WPARAM(pMsg->wParam) / task_action_ctrl::kWheelNotch);
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && !m_bMenuOpen && HandleKey(static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CTaskpanSlideActionCtrl::HandleKey(UINT nKey)
{
    ValidateSelection();
    const int nSelected = static_cast<int>(m_arrSelected.size());
    switch (nKey) {
    // With several items selected, Up reduces the selection to the first of them and Down to the
    // last; only a single selection steps to its neighbour. Both keys count as handled even when
    // nothing moves.
    case VK_UP:
        if (nSelected > 1)
            SelectOnly(m_arrSelected.front());
        else if (nSelected == 1 && m_arrSelected[0] > 0)
            SelectOnly(m_arrSelected[0] - 1);
        return TRUE;
    case VK_DOWN:
        if (nSelected > 1)
            SelectOnly(m_arrSelected.back());
        else if (nSelected == 1 && m_arrSelected[0] < GetItemCount() - 1)
            SelectOnly(m_arrSelected[0] + 1);
        return TRUE;
    case VK_DELETE:
        RemoveSelection();
        return TRUE;
    default:
        return FALSE;
    }
}

// ---- Order and removal

CPageInfo* CTaskpanSlideActionCtrl::FindItemsPage() const
{
    CQLView* pView = task_action_ctrl::ActiveEditingView();
    CRichTextObj* pContainer = pView != nullptr ? pView->GetPageContainer() : nullptr;
    const std::vector<PageBuild*>* pItems = GetItems();
    if (pContainer == nullptr || pItems == nullptr)
        return nullptr;
    // The page is recognised by the address of its item list, not by its contents, so two pages
    // with equal lists are not confused.
    for (int i = 0; i < pContainer->GetPageCount(); ++i) {
        CPageInfo* pPage = pContainer->GetPage(i);
        if (pPage != nullptr && &pPage->GetAnimationItems() == pItems)
            return pPage;
    }
    return nullptr;
}

void CTaskpanSlideActionCtrl::MoveSelectionUp()
{
    ValidateSelection();
    CPageInfo* pPage = FindItemsPage();
    if (pPage == nullptr || m_arrSelected.empty())
        return;
    BOOL bMoved = FALSE;
    // nLimit is the lowest place the next selected item may not pass, so a block stuck at the top
    // keeps its order. From {0, 1, 3}, items 0 and 1 stay and raise the limit to 2, then 3 moves
    // to 2, giving {0, 1, 2}.
    int nLimit = 0;
    for (int& nIndex : m_arrSelected) {
        if (nIndex > nLimit) {
            // The item is taken out before the insertion, so nIndex - 1 refers to the shortened
            // list. The stored index follows the item and keeps it selected.
            pPage->InsertAnimationItemAt(nIndex - 1, pPage->TakeAnimationItemAt(nIndex));
            nLimit = nIndex;
            --nIndex;
            bMoved = TRUE;
        } else {
            nLimit = nIndex + 1;
        }
    }
    if (bMoved)
        RecalcLayout();
}

void CTaskpanSlideActionCtrl::MoveSelectionDown()
{
    ValidateSelection();
    CPageInfo* pPage = FindItemsPage();
    if (pPage == nullptr || m_arrSelected.empty())
        return;
    BOOL bMoved = FALSE;
    // The mirror of MoveSelectionUp, walking from the last index down. With 5 items and {1, 3, 4},
    // items 4 and 3 stay and lower the limit to 2, then 1 moves to 2, giving {2, 3, 4}.
    int nLimit = GetItemCount() - 1;
    for (auto it = m_arrSelected.rbegin(); it != m_arrSelected.rend(); ++it) {
        int& nIndex = *it;
        if (nIndex < nLimit) {
            pPage->InsertAnimationItemAt(nIndex + 1, pPage->TakeAnimationItemAt(nIndex));
            nLimit = nIndex;
            ++nIndex;
            bMoved = TRUE;
        } else {
            nLimit = nIndex - 1;
        }
    }
    if (bMoved)
        RecalcLayout();
}

void CTaskpanSlideActionCtrl::RemoveSelection()
{
    ValidateSelection();
    if (m_arrSelected.empty())
        return;
    // A copy, because handling the messages below may change m_arrSelected during the loop.
    const std::vector<int> arrRemoved = m_arrSelected;
    CWnd* pMain = AfxGetMainWnd();
    HWND hWnd = m_hWnd;
    // Going from the highest index down keeps the remaining lower indexes valid as items
    // disappear.
    for (auto it = arrRemoved.rbegin(); it != arrRemoved.rend(); ++it) {
        if (*it >= GetItemCount() || pMain == nullptr)
            continue;
        pMain->SendMessage(WM_SLIDE_ACTION, kSlideActionDeleteItem,
                           reinterpret_cast<LPARAM>(GetItem(*it)));
        // The message handler may have destroyed this window, after which no member may be
        // touched.
        if (!::IsWindow(hWnd))
            return;
    }
    m_arrSelected.clear();
    const int nCount = GetItemCount();
    // Selects what now stands at the first removed place, or the last item. Removing {2, 3} from 5
    // items leaves 3, and min(2, 2) selects index 2.
    if (nCount > 0)
        (void)SelectItem(std::min(arrRemoved.front(), nCount - 1), 0);
    RecalcLayout();
}
