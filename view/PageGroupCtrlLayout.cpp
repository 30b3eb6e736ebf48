// The items of the page group list and their places: one header per group start, one row per
// page, thumbnails as wide as the pane allows, and the vertical scroll bar.

#include "view/PageGroupCtrl.h"

#include <algorithm>
#include <cstring>

#include "framework/CmdObject.h"
#include "framework/PageSetupInfo.h"
#include "framework/UnitMapper.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/SystemMetrics.h"
#include "slides/RichTextObj.h"

namespace page_group_layout {

// The room around a thumbnail: the tree line and the number on the left, the frame on the
// right.
constexpr int kThumbMargin = 42;
constexpr int kMinThumbWidth = 30;
// This is kThumbMargin plus kMinThumbWidth (42 + 30): in a narrower pane the thumbnail would fall
// below its minimum width.
constexpr int kNarrowPaneWidth = 72;
constexpr int kHeaderHeight = 20;
// DrawTreeLine bridges this gap with its own literal 2, so the two have to change together.
constexpr int kItemGap = 2;
constexpr int kPageRowExtra = 6;
constexpr int kListPadding = 6;
constexpr int kEdgeInset = 2;
constexpr int kPageLeft = 24;
// The page's left edge (24) plus two thumbnail insets (6), so that the inset rectangle comes out
// exactly as wide as the thumbnail.
constexpr int kPageRightExtra = 30;
constexpr int kMaxNumberFontHeight = 10;

SIZE PageSize(const CRichTextObj* pContainer)
{
    const PAGESETUPINFO* pSetup = pContainer->GetPageSetup();
    // A page without a size would divide by zero; it is shown in the default slide shape.
    if (pSetup == nullptr || pSetup->nWidth <= 0 || pSetup->nHeight <= 0)
        return SIZE{kDefaultPageWidth, kDefaultPageHeight};
    return SIZE{pSetup->nWidth, pSetup->nHeight};
}

} // namespace page_group_layout

// Creates the items with page indexes and titles only; rectangles, groups and numbers stay zero
// until PlaceItems. The list is emptied even without a container, so no stale rows remain.
void CPageGroupCtrl::RebuildItems()
{
    m_arrItems.clear();
    CRichTextObj* pListed = GetListedContainer();
    if (m_pContainer == nullptr || pListed == nullptr)
        return;
    const BOOL bHeaders = !IsSlideMasters();
    const int nCount = pListed->GetPageCount();
    for (int i = 0; i < nCount; ++i) {
        const CPageInfo* pPage = pListed->GetPage(i);
        if (pPage == nullptr)
            continue;
        if (bHeaders && pPage->IsGroupStart()) {
            ITEM header{};
            header.nPage = -1;
            const WCHAR* pszTitle = pPage->GetGroupName();
            // Copies at most 127 units; the zeroed header supplies the terminator, also for a
            // title cut short.
            for (int n = 0; n < kPageGroupTitleUnits - 1 && pszTitle[n] != 0; ++n)
                header.szTitle[n] = pszTitle[n];
            m_arrItems.push_back(header);
        }
        ITEM item{};
        item.nPage = i;
        m_arrItems.push_back(item);
    }
}

// Must add up the same row heights as PlaceItems. One header and three pages with thumbnails 90
// high give 6 + 22 + 3 * 98 = 322.
int CPageGroupCtrl::ContentHeight(int nThumbHeight) const
{
    using namespace page_group_layout;
    int nHeight = kListPadding;
    for (const ITEM& item : m_arrItems)
        nHeight += item.nPage < 0 ? kHeaderHeight + kItemGap : nThumbHeight + kPageRowExtra + kItemGap;
    return nHeight;
}

void CPageGroupCtrl::PlaceItems(int nThumbWidth, int nThumbHeight, int nScrollPos)
{
    using namespace page_group_layout;
    CRect rcClient;
    GetClientRect(&rcClient);
    // Scrolling is built into the rectangles: at position 50 the first item starts at y -48. Hit
    // tests and drawing can therefore use client coordinates directly.
    int y = rcClient.top - nScrollPos + kEdgeInset;
    int nGroup = 0;
    int nNumber = 0;
    for (ITEM& item : m_arrItems) {
        if (item.nPage < 0) {
            // Groups count from 1 at the first header, so pages before it keep group 0.
            ++nGroup;
            nNumber = 0;
            item.rect = RECT{kEdgeInset, y, rcClient.right - kEdgeInset, y + kHeaderHeight};
            item.nNumber = 0;
        } else {
            item.rect = RECT{rcClient.left + kPageLeft, y, rcClient.left + nThumbWidth + kPageRightExtra,
                             y + nThumbHeight + kPageRowExtra};
            item.nNumber = ++nNumber;
        }
        item.nGroup = nGroup;
        y = item.rect.bottom + kItemGap;
    }
}

void CPageGroupCtrl::RecalcLayout()
{
    using namespace page_group_layout;
    RebuildItems();
    if (m_pContainer == nullptr || m_hWnd == nullptr)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    CUnitMapper mapper;
    CDC* pDC = GetDC();
    mapper.SetDevice(pDC, kDefaultZoom);
    ReleaseDC(pDC);
    const SIZE szPage = PageSize(m_pContainer);

    // The window width does not depend on whether the scroll bar is showing, unlike the client
    // width, so the layout cannot flip between the two states.
    const int nWidth = rcWindow.Width();
    const int nWidth0 = nWidth < kNarrowPaneWidth ? kMinThumbWidth : nWidth - kThumbMargin;
    const int nWidth1 = std::max(kMinThumbWidth, nWidth - kThumbMargin - ::GetSystemMetrics(SM_CXVSCROLL));
    // Two layouts are tried, without and with room for the bar. A pane 200 wide, a 17 pixel bar
    // and a 4:3 page give thumbnails of 158 x 119 and 141 x 106.
    const int nHeight0 = ::MulDiv(nWidth0, szPage.cy, szPage.cx);
    const int nHeight1 = ::MulDiv(nWidth1, szPage.cy, szPage.cx);
    const int nContent0 = ContentHeight(nHeight0);
    const int nContent1 = ContentHeight(nHeight1);

    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    GetScrollInfo(SB_VERT, &si, SIF_ALL);
    const int nClientHeight = rcClient.Height();
    int nThumbWidth = nWidth0;
    int nThumbHeight = nHeight0;
    SCROLLINFO bar{};
    bar.cbSize = sizeof(bar);
    bar.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (nClientHeight < nContent1) {
        bar.nMin = 0;
        bar.nMax = nContent1;
        bar.nPage = static_cast<UINT>(nClientHeight);
        // The old position is kept but limited, so a list that has become shorter does not stay
        // scrolled past its end. The branch condition guarantees an upper limit above 0, as clamp
        // needs.
        bar.nPos = std::clamp(si.nPos, 0, nContent1 - nClientHeight);
        nThumbWidth = nWidth1;
        // Only the wider thumbnails overflow, so the narrow ones are used and no bar is needed.
        // For a single 4:3 page in that 200 pixel pane this happens at client heights from 120 to
        // 132.
        nThumbHeight = nHeight1;
    } else if (nClientHeight < nContent0) {
        nThumbWidth = nWidth1;
        nThumbHeight = nHeight1;
    }
    // In the cases without a bar the range is still 0 to 0, which makes Windows hide it.
    SetScrollInfo(SB_VERT, &bar, /*bRedraw=*/TRUE);

    POINT ptPage = {szPage.cx, 0};
    mapper.LogicalToDevicePoints(&ptPage, 1);
    // The zoom at which the page is as wide as its thumbnail: a page 720 pixels wide at
    // kDefaultZoom and a 180 pixel thumbnail give a quarter of kDefaultZoom.
    m_nThumbZoom = ptPage.x > 0 ? ::MulDiv(nThumbWidth, kDefaultZoom, ptPage.x) : 0;
    // The bar may have changed the client area while it was written.
    PlaceItems(nThumbWidth, nThumbHeight, bar.nPos);
    m_nNumberFontHeight = std::min(nThumbHeight, kMaxNumberFontHeight);
}

void CPageGroupCtrl::ScrollIntoView(const RECT& rc)
{
    if (m_pContainer == nullptr)
        return;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    GetScrollInfo(SB_VERT, &si, SIF_ALL);
    if (si.nMax <= 0)
        return;
    const int nPage = static_cast<int>(si.nPage);
    // A partly visible rectangle counts as in view and does not scroll.
    if (rc.bottom > 0 && rc.top < nPage)
        return;
    // A rectangle above the view is aligned to the top, one below it to the bottom: with a page of
    // 400, a row at 450 to 550 scrolls by 150 and ends at 400.
    const int nDelta = rc.top < nPage ? rc.top : rc.bottom - nPage;
    WriteScrollPos(si.nPos + nDelta);
    // Replaces the items, so rc must not be read after this point if it refers to the rectangle of
    // one of them.
    RecalcLayout();
    OnRebuild(0, m_pContainer->SendObjectMessage(kObjMsgCurrentPage, 0, 0));
}
