/*
 * Lays out and scrolls a grid of thumbnails and turns mouse input into slide actions.
 * RecalcItemLayout sizes m_arrItemRects to the list and has PlaceItems fill it for a scroll
 * position. Hit testing, hover areas, strips and the scroll range all read those rectangles, so
 * the layout has to run again when the list, the client size or the position changes. Mouse
 * handlers go through HitTestItem, which leaves the hovered item and the strip flag in members for
 * the click and menu code. Requests leave through SendSlideAction.
 */
#include "slides/TaskpanThumbnailGrid.h"

#include <algorithm>

#include "platform/ui/Menu.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "slides/SlideActionMessage.h"

// Defined beside the menu templates in TaskpanThumbnailMenus.cpp; the two signatures have to stay
// in step.
void RegisterTaskpanThumbnailMenus();

namespace thumbnail_grid {

// Below this the design and scheme grids lay nothing out.
constexpr int kMinimumArea = 5;
constexpr int kHoverVertical = 2;
constexpr int kButtonRightInset = 2;

LPCWSTR GridWindowClass()
{
    // Static, so the class is registered once and the returned pointer stays valid after the call.
    static const CString s_strClass =
        AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW, ::LoadCursorW(nullptr, IDC_ARROW), nullptr, nullptr);
    return s_strClass;
}

} // namespace thumbnail_grid

BEGIN_MESSAGE_MAP(CTaskpanThumbnailGrid, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CTaskpanThumbnailGrid::CTaskpanThumbnailGrid(const ThumbnailGridTraits& traits) : m_traits(traits)
{
    // The templates are registered before LoadMenuOnce can ask for one of them.
    RegisterTaskpanThumbnailMenus();
}

CTaskpanThumbnailGrid::~CTaskpanThumbnailGrid()
{
    // Destroying a menu also frees its submenus. Only m_hMenu is freed here, so a handle kept
    // elsewhere through LoadMenuOnce is its holder's to destroy.
    if (m_hMenu != nullptr)
        ::DestroyMenu(m_hMenu);
}

BOOL CTaskpanThumbnailGrid::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(thumbnail_grid::GridWindowClass(), u"", dwStyle | WS_VSCROLL, rect, pParentWnd, nID);
}

// ---- Queries

BOOL CTaskpanThumbnailGrid::IsLargePreview() const
{
    return m_traits.bFollowsLargePreview && GetSlidePanData()->GetLargePreview() != 0 ? TRUE : FALSE;
}

// The 4 taken off the pitch is the 2 pixels PlaceItems leaves above and below an item: a small
// item is 76 by 58 in a row of 62.
CSize CTaskpanThumbnailGrid::GetItemSize() const
{
    if (IsLargePreview())
        return CSize(kThumbnailLargeWidth, kThumbnailLargePitch - 4);
    return CSize(kThumbnailSmallWidth, kThumbnailSmallPitch - 4);
}

int CTaskpanThumbnailGrid::GetRowPitch() const
{
    return IsLargePreview() ? kThumbnailLargePitch : kThumbnailSmallPitch;
}

BOOL CTaskpanThumbnailGrid::IsGroupHeader(int nItem) const
{
    const TaskPaneItemArray& items = GetItems();
    return nItem >= 0 && nItem < items.GetSize() && items[nItem].isGroupHeader != 0 ? TRUE : FALSE;
}

int CTaskpanThumbnailGrid::GetItemValue(int nItem) const
{
    const TaskPaneItemArray& items = GetItems();
    return nItem >= 0 && nItem < items.GetSize() ? items[nItem].value : 0;
}

CRect CTaskpanThumbnailGrid::GetHoverArea(int nItem) const
{
    if (nItem < 0 || nItem >= m_arrItemRects.GetSize())
        return CRect(0, 0, 0, 0);
    // Items stand two gaps apart in a row and 4 pixels apart between rows, so the widened areas of
    // neighbouring items meet without overlapping.
    CRect rc = m_arrItemRects[nItem];
    rc.InflateRect(m_nItemGap, thumbnail_grid::kHoverVertical);
    return rc;
}

CRect CTaskpanThumbnailGrid::GetButtonRect(int nItem) const
{
    using namespace thumbnail_grid;
    if (nItem < 0 || nItem >= m_arrItemRects.GetSize())
        return CRect(0, 0, 0, 0);
    // With a gap of 5 and an item ending at x = 81, the hover area ends at 86 and the strip runs
    // from 72 to 84, over the item's right edge.
    const CRect rcHover = GetHoverArea(nItem);
    const CRect& rcItem = m_arrItemRects[nItem];
    const int nRight = rcHover.right - kButtonRightInset;
    return CRect(nRight - kThumbnailButtonWidth, rcItem.top, nRight, rcItem.bottom);
}

CRect CTaskpanThumbnailGrid::GetInsetClient() const
{
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(kThumbnailGridInset, kThumbnailGridInset);
    return rc;
}

// The last rectangle is the lowest because placing runs down the list. The result is a client
// coordinate with the scroll position already taken off; callers add it back to get the content's
// extent. An empty list gives the inset top.
int CTaskpanThumbnailGrid::GetContentBottom() const
{
    const INT_PTR nCount = m_arrItemRects.GetSize();
    return nCount > 0 ? m_arrItemRects[nCount - 1].bottom : GetInsetClient().top;
}

// ---- Layout

BOOL CTaskpanThumbnailGrid::PlaceItems(int nScrollPos)
{
    using namespace thumbnail_grid;
    CRect rc = GetInsetClient();
    // Scrolling moves the rectangles themselves, so painting and hit testing need no offset of
    // their own.
    rc.OffsetRect(0, -nScrollPos);
    if (m_traits.bFollowsLargePreview && (rc.Width() < kMinimumArea || rc.Height() < kMinimumArea))
        return FALSE;
    const int nWidth = GetItemSize().cx;
    const int nPitch = GetRowPitch();
    // A width of 240 with small items gives 240 / 76 = 3 columns and a gap of (240 - 228) / 6 = 2,
    // so three steps of 80 fill the row. A client narrower than one item still gets one column
    // with a gap of 1.
    const int nColumns = std::max(1, rc.Width() / nWidth);
    m_nItemGap = std::max(1, (rc.Width() - nColumns * nWidth) / (2 * nColumns));
    const TaskPaneItemArray& items = GetItems();
    int x = rc.left;
    int y = rc.top;
    int nLastHeader = 0;
    for (int i = 0; i < m_arrItemRects.GetSize() && i < items.GetSize(); ++i) {
        if (items[i].isGroupHeader != 0) {
            // Columns are counted from the first item after the heading. With a heading at index 4
            // and three columns, items 5 to 7 share a row and item 8 wraps, as (8 - 5) % 3 is 0.
            nLastHeader = i + 1;
            // y still stands at the top of the previous group's last row, so that row is stepped
            // over first. A group without items therefore takes up a blank row.
            if (i > 0)
                y += nPitch;
            m_arrItemRects[i] = CRect(rc.left, y, rc.right, y + kThumbnailHeaderHeight);
            y += kThumbnailHeaderPitch;
            x = rc.left;
            continue;
        }
        if ((i - nLastHeader) % nColumns == 0 && i != nLastHeader) {
            x = rc.left;
            y += nPitch;
        }
        m_arrItemRects[i] = CRect(x + m_nItemGap, y + 2, x + m_nItemGap + nWidth, y + nPitch - 2);
        x += nWidth + 2 * m_nItemGap;
    }
    return TRUE;
}

void CTaskpanThumbnailGrid::RecalcItemLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    m_arrItemRects.SetSize(GetItems().GetSize());
    if (m_traits.bDisablesIdleScrollBar && m_arrItemRects.GetSize() == 0)
        return;
    int nPos = GetScrollPos(SB_VERT);
    if (!PlaceItems(nPos))
        return;
    if (m_traits.bFollowsLargePreview) {
        // Content that ends above the view after a resize is pulled down to fill it.
        const int nInsetBottom = GetInsetClient().bottom;
        // With the inset bottom at 300, content ending at 250 and a position of 80, the new
        // position is 250 + 80 - 300 = 30 and the content then ends at 300. A result below 0
        // becomes 0, which also ends the loop.
        while (m_arrItemRects.GetSize() > 0 && GetContentBottom() < nInsetBottom && nPos > 0) {
            nPos = std::max(0, GetContentBottom() + nPos - nInsetBottom);
            PlaceItems(nPos);
        }
    }
    SetScrollBar(nPos, GetContentBottom());
    // A position the bar did not keep would leave items out of reach: place them for the
    // position the bar shows.
    const int nShown = GetScrollPos(SB_VERT);
    if (nShown != nPos)
        PlaceItems(nShown);
}

void CTaskpanThumbnailGrid::SetScrollBar(int nScrollPos, int nContentBottom)
{
    // Adding the position back undoes the shift made in PlaceItems, so the range is the same
    // wherever the view stands.
    const int nRange = nScrollPos + nContentBottom;
    const int nPage = GetInsetClient().Height();
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    if (m_traits.bDisablesIdleScrollBar) {
        si.fMask |= SIF_DISABLENOSCROLL;
        if (nPage >= nRange) {
            si.nMax = 0;
            si.nPage = 0;
            si.nPos = 0;
        } else {
            si.nMax = nRange;
            si.nPage = static_cast<UINT>(nPage);
            si.nPos = std::min(nScrollPos, nRange);
        }
    } else if (nPage >= nRange) {
        // The bar stays visible with nothing to scroll.
        si.nMax = 1;
        // Windows hides a bar whose page covers nMax - nMin + 1 units; that is 2 here, against a
        // page of 1.
        si.nPage = 1;
        si.nPos = 0;
    } else {
        si.nMax = nRange;
        si.nPage = static_cast<UINT>(nPage);
        si.nPos = nScrollPos;
    }
    SetScrollInfo(SB_VERT, &si, TRUE);
}

void CTaskpanThumbnailGrid::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcItemLayout();
}

void CTaskpanThumbnailGrid::OnVScroll(UINT nSBCode, UINT /*nPos*/, CScrollBar* /*pScrollBar*/)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    if (!GetScrollInfo(SB_VERT, &si, SIF_ALL))
        return;
    const int nPage = static_cast<int>(si.nPage);
    // A range of 500 and a page of 300 give 200. An idle bar gives 0, which keeps line and page
    // steps at the top.
    const int nLast = std::max(0, si.nMax - nPage);
    int nPos = si.nPos;
    switch (nSBCode) {
    case SB_LINEUP: nPos = std::max(0, nPos - kThumbnailScrollLine); break;
    case SB_LINEDOWN: nPos = nPos < nLast ? std::min(nLast, nPos + kThumbnailScrollLine) : nLast; break;
    case SB_PAGEUP: nPos = std::max(0, nPos - nPage); break;
    case SB_PAGEDOWN: nPos = std::min(nLast, nPos + nPage); break;
    // The position in the scroll message has only 16 bits; nTrackPos carries the full value.
    case SB_THUMBTRACK: nPos = si.nTrackPos; break;
    case SB_TOP: nPos = 0; break;
    case SB_BOTTOM: nPos = nLast; break;
    default: return;  // thumb position and end of scroll change nothing
    }
    // The position goes to the bar first, because RecalcItemLayout reads it from there.
    SetScrollPos(SB_VERT, nPos, TRUE);
    RecalcItemLayout();
    Invalidate(/*bErase=*/FALSE);
}

// ---- Mouse

BOOL CTaskpanThumbnailGrid::HitTestItem(CPoint point)
{
    for (int i = 0; i < m_arrItemRects.GetSize(); ++i) {
        if (!GetHoverArea(i).PtInRect(point))
            continue;
        const BOOL bButton = !IsSelectionMode() && GetButtonRect(i).PtInRect(point) ? TRUE : FALSE;
        // Repaints only on a change, since this runs for every mouse move.
        if (i != m_nHoverItem || bButton != m_bHoverButton) {
            m_nHoverItem = i;
            m_bHoverButton = bButton;
            Invalidate(/*bErase=*/FALSE);
        }
        return bButton;
    }
    // Leaving every item is not worth a repaint; the next paint drops the frame.
    m_nHoverItem = -1;
    m_bHoverButton = FALSE;
    return FALSE;
}

void CTaskpanThumbnailGrid::OnMouseMove(UINT /*nFlags*/, CPoint point) { HitTestItem(point); }

void CTaskpanThumbnailGrid::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    // Taking the focus can run other handlers that destroy this window, so the handle is kept in a
    // local and tested before any member is used again.
    HWND hWnd = m_hWnd;
    if (m_traits.bTakesFocus)
        SetFocus();
    if (!::IsWindow(hWnd))
        return;
    if (HitTestItem(point)) {
        ShowItemMenu();
        return;
    }
    // HitTestItem has just set this for the clicked point; it is -1 when the click missed every
    // item.
    if (m_nHoverItem >= 0)
        OnItemClicked(m_nHoverItem);
}

void CTaskpanThumbnailGrid::OnItemClicked(int nItem)
{
    SendSlideAction(m_traits.nClickCode, GetRequestData(GetItemValue(nItem)));
}

void CTaskpanThumbnailGrid::OnRButtonDown(UINT /*nFlags*/, CPoint /*point*/)
{
    // The menu opens on the button's release.
}

void CTaskpanThumbnailGrid::OnRButtonUp(UINT /*nFlags*/, CPoint point)
{
    // The release can come over another item than the press, so the hover is found afresh. Over no
    // item it becomes -1 and ShowItemMenu does nothing.
    HitTestItem(point);
    ShowItemMenu();
}

LRESULT CTaskpanThumbnailGrid::SendSlideAction(int nCode, LPARAM lParam)
{
    CWnd* pMain = AfxGetMainWnd();
    if (pMain == nullptr || pMain->GetSafeHwnd() == nullptr)
        return 0;
    // SendMessage returns only after the request is handled, so lParam may point to the caller's
    // locals, as it does in DrawItem.
    return pMain->SendMessage(WM_SLIDE_ACTION, static_cast<WPARAM>(nCode), lParam);
}
