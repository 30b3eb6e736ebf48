/*
 * Shows one palette table as a scrolling window of headings and cells and turns a click on a cell
 * into a command for the main window. RecalcLayout computes one client rectangle per table entry,
 * at the same index, with the scroll position already taken off; hit testing, invalidation and
 * drawing work from these rectangles. They must therefore be laid out again after a change of size
 * or scroll position. The scroll bar itself holds the position, and the images are looked up when
 * painting finds them unresolved.
 */
#include "slides/TaskMathbars.h"

#include <algorithm>

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/MFCToolBarButton.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/MemDC.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"
#include "slides/TaskMathbarsImages.h"
#include "slides/TaskPaneSupport.h"

IMPLEMENT_DYNAMIC(CTaskMathbars, CWnd)

BEGIN_MESSAGE_MAP(CTaskMathbars, CWnd)
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace task_mathbars {
namespace {

constexpr int kHeadingGap = 24;      // before every heading but the first
constexpr int kHeadingAdvance = 22;  // from a heading's top to its first row
constexpr int kRowAdvance = 24;
constexpr int kCellTop = 2;
constexpr int kHeadingTextLeft = 18;
// Cells are 20 high and rows 24 apart, so 2 pixels above and below make the areas of two
// successive rows of a group meet without a gap.
constexpr int kHotMarginY = 2;

} // namespace
} // namespace task_mathbars

CTaskMathbars::CTaskMathbars(int nKind) : m_nKind(nKind) {}

BOOL CTaskMathbars::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    LPCWSTR pszClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW));
    return CWnd::Create(pszClass, u"", dwStyle, rect, pParentWnd, nID);
}

void CTaskMathbars::RecalcLayout()
{
    using namespace task_mathbars;
    if (m_hWnd == nullptr)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    const int nScroll = GetScrollPos(SB_VERT);
    CRect r = rcClient;
    r.DeflateRect(kMathbarInset, kMathbarInset);
    r.OffsetRect(0, -nScroll);

    // One cell width is kept back for the left indent. An inner width of 196 gives (196 - 20) / 20
    // = 8 columns and a gap of (196 - 160 - 20) / 16 = 1, so a row fills 20 + 8 * 22 = 196 pixels.
    m_nColumns = std::max(1, (r.Width() - kMathbarCellSize) / kMathbarCellSize);
    m_nCellGap = std::max(0, (r.Width() - kMathbarCellSize * m_nColumns - kMathbarCellSize) / (2 * m_nColumns));

    const std::vector<MATHBARITEM>& arrItems = GetItems();
    m_arrItemRects.SetSize(static_cast<INT_PTR>(arrItems.size()));
    int y = r.top;
    int x = r.left + kMathbarCellSize;
    int nFirstCell = 0;
    for (int i = 0; i < static_cast<int>(arrItems.size()); ++i) {
        if (arrItems[static_cast<size_t>(i)].bHeading) {
            // y still stands at the top of the group's last row, because a new row opens only when
            // a further cell needs it; the gap steps over that row.
            if (i != 0)
                y += kHeadingGap;
            m_arrItemRects[i] = CRect(r.left, y, r.right, y + kMathbarCellSize);
            y += kHeadingAdvance;
            x = r.left + kMathbarCellSize;
            nFirstCell = i + 1;
            continue;
        }
        const int nInGroup = i - nFirstCell;
        if (nInGroup > 0 && nInGroup % m_nColumns == 0) {
            y += kRowAdvance;
            x = r.left + kMathbarCellSize;
        }
        m_arrItemRects[i] = CRect(x + m_nCellGap, y + kCellTop, x + m_nCellGap + kMathbarCellSize,
                                  y + kCellTop + kMathbarCellSize);
        x += 2 * m_nCellGap + kMathbarCellSize;
    }

    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    // The rectangles are shifted up by the scroll position, so adding it back gives the lower end
    // of the whole content: a bottom of 300 at position 100 makes 400.
    const int nMax = arrItems.empty() ? 0 : m_arrItemRects[m_arrItemRects.GetSize() - 1].bottom + nScroll;
    si.nPage = static_cast<UINT>(std::max(0, rcClient.Height()));
    si.nMax = nMax;
    si.nPos = nScroll;
    // Content that fits gets an empty range at position 0, for which Windows hides the bar.
    if (static_cast<int>(si.nPage) >= nMax) {
        si.nMax = 0;
        si.nPage = 0;
        si.nPos = 0;
    }
    SetScrollInfo(SB_VERT, &si, TRUE);
    // A smaller window may have moved the position back; the rectangles follow it.
    const int nNow = GetScrollPos(SB_VERT);
    if (nNow != nScroll)
        for (INT_PTR i = 0; i < m_arrItemRects.GetSize(); ++i)
            m_arrItemRects[i].OffsetRect(0, nScroll - nNow);
}

void CTaskMathbars::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

void CTaskMathbars::OnVScroll(UINT nSBCode, UINT /*nPos*/, CScrollBar* /*pScrollBar*/)
{
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    if (!GetScrollInfo(SB_VERT, &si))
        return;
    // At this position the last item's bottom meets the window's: with nMax 900 and a page of 300
    // it is 600.
    const int nLast = std::max(0, si.nMax - static_cast<int>(si.nPage));
    int nPos = si.nPos;
    switch (nSBCode) {
    case SB_LINEUP: nPos -= kMathbarLineStep; break;
    case SB_LINEDOWN: nPos += kMathbarLineStep; break;
    case SB_PAGEUP: nPos -= static_cast<int>(si.nPage); break;
    case SB_PAGEDOWN: nPos += static_cast<int>(si.nPage); break;
    case SB_TOP: nPos = 0; break;
    case SB_BOTTOM: nPos = nLast; break;
    case SB_THUMBTRACK:
    // nTrackPos has the full 32 bits, while the position in the message has only 16.
    case SB_THUMBPOSITION: nPos = si.nTrackPos; break;
    default: return;
    }
    nPos = std::clamp(nPos, 0, nLast);
    if (nPos == si.nPos)
        return;
    // The position must be set first, because RecalcLayout reads it back from the scroll bar.
    SetScrollPos(SB_VERT, nPos, TRUE);
    RecalcLayout();
    Invalidate(/*bErase=*/FALSE);
}

CRect CTaskMathbars::GetHotArea(int nItem) const
{
    // An index outside the layout, such as the -1 of no hot item, gives an empty area, which
    // contains no point and is not invalidated.
    if (nItem < 0 || nItem >= GetItemCount())
        return CRect();
    CRect rc = m_arrItemRects[nItem];
    rc.InflateRect(m_nCellGap, task_mathbars::kHotMarginY);
    return rc;
}

int CTaskMathbars::HitTest(CPoint point) const
{
    // A heading's area reaches 2 pixels into the row above it. The lower index is found first, so
    // that strip belongs to the cell.
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetHotArea(i).PtInRect(point))
            return i;
    return -1;
}

void CTaskMathbars::InvalidateItem(int nItem)
{
    const CRect rc = GetHotArea(nItem);
    if (!rc.IsRectEmpty())
        InvalidateRect(&rc, /*bErase=*/FALSE);
}

int CTaskMathbars::TrackHotItem(CPoint point)
{
    const int nHit = HitTest(point);
    if (nHit != m_nHotItem) {
        InvalidateItem(m_nHotItem);
        m_nHotItem = nHit;
        InvalidateItem(m_nHotItem);
    }
    return m_nHotItem;
}

void CTaskMathbars::OnMouseMove(UINT /*nFlags*/, CPoint point) { TrackHotItem(point); }

void CTaskMathbars::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    SetFocus();
    const int nHot = TrackHotItem(point);
    const std::vector<MATHBARITEM>& arrItems = GetItems();
    if (nHot < 0 || static_cast<size_t>(nHot) >= arrItems.size() || arrItems[static_cast<size_t>(nHot)].bHeading)
        return;
    // The command may destroy this window and with it the object, so the handle is kept in a local
    // and no member is used after the send.
    const HWND hWnd = m_hWnd;
    if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
        pMain->SendMessage(WM_COMMAND, static_cast<WPARAM>(arrItems[static_cast<size_t>(nHot)].nCommand), 0);
    if (!::IsWindow(hWnd))
        return;
    if (CWnd* pView = GetTaskPaneActiveView())
        pView->SetFocus();
}

void CTaskMathbars::OnPaint()
{
    CPaintDC dc(this);
    const CRect rcUpdate = dc.m_ps.rcPaint;
    CMemDC memory(dc, this);
    DrawItems(&memory.GetDC(), rcUpdate);
}

void CTaskMathbars::DrawItems(CDC* pDC, const CRect& rcUpdate)
{
    CMFCVisualManager* pLook = CMFCVisualManager::GetInstance();
    pDC->FillSolidRect(&rcUpdate, pLook->m_clrTaskPaneBack);
    std::vector<MATHBARITEM>& arrItems = GetMathbarTable(m_nKind);
    // The first entry stands for the whole table, since one call looks up the images of all its
    // entries.
    if (!arrItems.empty() && arrItems[0].nImage == -1)
        ResolvePaletteImages(m_nKind);
    CFont* pOldFont = pDC->SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
    pDC->SetBkMode(TRANSPARENT);
    for (int i = 0; i < GetItemCount() && static_cast<size_t>(i) < arrItems.size(); ++i) {
        const CRect rc = m_arrItemRects[i];
        const CRect rcArea = GetHotArea(i);
        CRect rcMeet;
        // Tested with the wider area, because the hot item's highlight reaches beyond its cell.
        if (!rcMeet.IntersectRect(&rcArea, &rcUpdate))
            continue;
        if (arrItems[static_cast<size_t>(i)].bHeading)
            DrawHeading(pDC, arrItems[static_cast<size_t>(i)], rc);
        else
            DrawCell(pDC, i, arrItems[static_cast<size_t>(i)], rc);
    }
    pDC->SelectObject(pOldFont);
}

void CTaskMathbars::DrawHeading(CDC* pDC, const MATHBARITEM& item, const CRect& rc)
{
    using namespace task_mathbars;
    CMFCVisualManager* pLook = CMFCVisualManager::GetInstance();
    pDC->FillSolidRect(&rc, pLook->m_clrTaskGroupCaption);
    CImageList* pImages = CMFCToolBar::GetImages();
    if (item.nImage >= 0 && pImages != nullptr)
        ImageList_Draw(*pImages, item.nImage, pDC->GetSafeHdc(), rc.left, rc.top + 2, ILD_TRANSPARENT);
    CString strText;
    strText.LoadString(static_cast<UINT>(item.nCommand));
    // A command's string can carry its tooltip after a line feed; the heading shows only the part
    // before it.
    if (const int nLineFeed = strText.Find(u'\n'); nLineFeed >= 0)
        strText = strText.Left(nLineFeed);
    CRect rcText = rc;
    rcText.left += kHeadingTextLeft;
    pDC->SetTextColor(pLook->GetTaskTextColor(FALSE));
    pDC->DrawText(strText, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

void CTaskMathbars::DrawCell(CDC* pDC, int nItem, const MATHBARITEM& item, const CRect& rc)
{
    CMFCVisualManager* pLook = CMFCVisualManager::GetInstance();
    if (nItem == m_nHotItem) {
        // This temporary button only lets the visual manager paint the highlight as for a toolbar
        // button. It is drawn first so that the image lies on top.
        CMFCToolBarButton button(static_cast<UINT>(item.nCommand), item.nImage);
        const CRect rcHot = GetHotArea(nItem);
        pLook->OnFillButtonInterior(pDC, &button, rcHot, ButtonsIsHighlighted);
        pLook->OnDrawButtonBorder(pDC, &button, rcHot, ButtonsIsHighlighted);
    }
    CImageList* pImages = CMFCToolBar::GetImages();
    if (item.nImage >= 0 && pImages != nullptr)
        ImageList_Draw(*pImages, item.nImage, pDC->GetSafeHdc(), rc.left + 2, rc.top + 2, ILD_TRANSPARENT);
}

void ResolvePaletteImages(int nKind)
{
    (void)AddPaletteImagesToCollection(nKind);
    // Writes into the shared table of the kind, so other windows of that kind find the images too.
    for (MATHBARITEM& item : GetMathbarTable(nKind))
        item.nImage = CMFCToolBar::GetDefaultImage(static_cast<UINT>(item.nCommand));
}
