// Painting the page group list: headers with the group icon, page thumbnails with their
// numbers, the selection, the tree lines (the master brackets on the slide masters), the caret
// and the insertion line of a drag.

#include "view/PageGroupCtrl.h"

#include <algorithm>

#include "framework/DocumentSite.h"
#include "framework/DrawingContext.h"
#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/MemDC.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "view/OleDocumentEx.h"
#include "view/PageView.h"
#include "view/UiResources.h"

namespace page_group_draw {

// COLORREF stores its bytes as 0x00BBGGRR, so this is red 255, green 181, blue 29: an amber, not a
// blue.
constexpr COLORREF kSelectionColor = 0x1DB5FF;
constexpr COLORREF kTreeLineColor = 0xC0C0C0;
constexpr COLORREF kHiddenMarkColor = 0xC0C0C0;
constexpr COLORREF kBracketColor = 0x0073AA;
constexpr COLORREF kWhite = 0xFFFFFF;
// The layout adds twice this inset to the size of a thumbnail (kPageRowExtra is 6), so changing it
// here alone would draw pages at a different size from the one laid out.
constexpr int kThumbInset = 3;
constexpr int kLabelShift = 5;
constexpr int kLabelWidth = 32;
constexpr int kLabelHeight = 20;
constexpr int kIconSize = 16;
constexpr int kIconLeft = 3;
constexpr int kTitleLeft = 23;
constexpr int kTreeIndent = 10;
constexpr int kSelectionCorner = 5;
constexpr int kBracketInset = 3;
constexpr int kBracketFirstReach = 10;
constexpr int kBracketSecondReach = 11;
constexpr int kRowInset = 2;

// PaintItems selects this font for the headers and also takes it as the template for the smaller
// page number font. The stock GUI font stands in when there is no interface font.
HFONT RegularFont()
{
    HFONT hFont = GetUiResources().m_hInterfaceFont;
    return hFont != nullptr ? hFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

// The list's theme: the window background, the frame colour and the window text.
COLORREF BackgroundColor()
{
    return ::GetSysColor(COLOR_WINDOW);
}

COLORREF BorderColor()
{
    return ::GetSysColor(COLOR_BTNSHADOW);
}

// DrawPage, the cut-out in DrawItemBackground and the frame all use this rectangle; they have to
// agree to the pixel, or the ring would cover part of the page.
CRect ThumbnailRect(const RECT& rcItem)
{
    CRect rc(rcItem);
    rc.DeflateRect(kThumbInset, kThumbInset);
    return rc;
}

// The page view's converter keeps the zoom it had whatever a thumbnail does to it.
class CActiveZoomKeeper {
public:
    CActiveZoomKeeper()
    {
        CPageView* pView = GetActivePageView();
        m_pMapper = pView != nullptr ? pView->GetUnitMapper() : nullptr;
        if (m_pMapper != nullptr)
            m_nZoom = m_pMapper->GetZoom();
    }
    ~CActiveZoomKeeper()
    {
        // The mapper is only a link, so it is not touched once no page view is active. Without a
        // mapper at construction there is nothing to put back.
        if (m_pMapper != nullptr && GetActivePageView() != nullptr)
            m_pMapper->SetZoom(m_nZoom);
    }
    CActiveZoomKeeper(const CActiveZoomKeeper&) = delete;
    CActiveZoomKeeper& operator=(const CActiveZoomKeeper&) = delete;

private:
    CUnitMapper* m_pMapper = nullptr;   // link
    int m_nZoom = kDefaultZoom;
};

} // namespace page_group_draw

BOOL CPageGroupCtrl::OnEraseBkgnd(CDC* /*pDC*/)
{
    // The paint covers the whole client from its own bitmap.
    return TRUE;
}

void CPageGroupCtrl::OnPaint()
{
    using namespace page_group_draw;
    // Constructed before the early returns because BeginPaint validates the update region; without
    // it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (m_pContainer == nullptr || m_pContainer->GetDocData() == nullptr)
        return;
    // A document still being read is not drawn.
    auto* pDocument = dynamic_cast<COleDocumentEx*>(m_pContainer->GetDocument());
    if (pDocument != nullptr && !pDocument->IsDocumentReady())
        return;
    {
        // These locals end in reverse order: the memory DC first, then the zoom is put back while
        // the document scope still holds, and all of them before the paint DC.
        CCurrentDocumentScope drawn(m_pContainer->GetDocument());
        CActiveZoomKeeper zoom;
        CRect rcClient;
        GetClientRect(&rcClient);
        CRect rcArea;
        dc.GetClipBox(&rcArea);
        // An empty clip box would make PaintItems skip all rows, so the whole client is taken
        // instead.
        if (rcArea.IsRectEmpty())
            rcArea = rcClient;
        CMemDC memory(dc, this);
        PaintItems(&memory.GetDC(), rcArea);
    }
}

void CPageGroupCtrl::PaintItems(CDC* pDC, const RECT& rcArea)
{
    using namespace page_group_draw;
    CRect rcClient;
    GetClientRect(&rcClient);
    CBrush brBackground(BackgroundColor());
    pDC->FillRect(&rcClient, &brBackground);
    LOGFONTW lf{};
    ::GetObjectW(RegularFont(), sizeof(lf), &lf);
    // A negative height asks for the character height without internal leading. RecalcLayout sets
    // the value, at most 10 pixels.
    lf.lfHeight = -m_nNumberFontHeight;
    CFont fontNumber;
    fontNumber.CreateFontIndirect(&lf);
    // Declared after fontNumber so that it is destroyed first: the DC gets its old font back
    // before the number font is deleted.
    CDCSaver saved(*pDC);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    for (size_t i = 0; i < m_arrItems.size(); ++i) {
        const ITEM& item = m_arrItems[i];
        CRect rcHit;
        // Rows outside the area to paint are skipped, which spares the cost of drawing their
        // thumbnails.
        if (!rcHit.IntersectRect(&item.rect, &rcArea))
            continue;
        if (item.nPage < 0) {
            pDC->SelectObject(CFont::FromHandle(RegularFont()));
            DrawHeader(pDC, item);
        } else {
            pDC->SelectObject(&fontNumber);
            DrawPageItem(pDC, item, static_cast<int>(i), rcArea);
        }
    }
}

void CPageGroupCtrl::DrawHeader(CDC* pDC, const ITEM& item)
{
    using namespace page_group_draw;
    const int nHeight = item.rect.bottom - item.rect.top;
    // The icon is centred in the row: a 20 pixel header and a 16 pixel icon leave 2 pixels above
    // and below.
    m_imageList.Draw(pDC, 0, POINT{item.rect.left + kIconLeft, item.rect.top + (nHeight - kIconSize) / 2},
                     ILD_TRANSPARENT);
    CRect rcTitle(item.rect.left + kTitleLeft, item.rect.top, item.rect.right, item.rect.bottom);
    pDC->DrawText(item.szTitle, -1, &rcTitle, DT_SINGLELINE | DT_VCENTER);
}

// The order matters: the thumbnail goes first, the number is written over it, and DrawItem then
// paints only around the thumbnail, so what lies inside it stays.
void CPageGroupCtrl::DrawPageItem(CDC* pDC, const ITEM& item, int nItem, const RECT& rcArea)
{
    using namespace page_group_draw;
    CRect rcThumb = ThumbnailRect(item.rect);
    // The window is set just for the DrawPage call and cleared right after it, so later drawing
    // does not find this list still registered.
    SetThumbnailDrawWnd(this);
    (void)m_pContainer->DrawPage(pDC, &rcThumb, item.nPage, /*bThumbnail=*/TRUE);
    SetThumbnailDrawWnd(nullptr);

    CRect rcLabel(item.rect);
    rcLabel.OffsetRect(kLabelShift, 0);
    rcLabel.right = std::min(rcLabel.right, rcLabel.left + kLabelWidth);
    rcLabel.bottom = std::min(rcLabel.bottom, rcLabel.top + kLabelHeight);
    const CPageInfo* pPage = m_pContainer->GetPage(item.nPage);
    // A hidden page gets a crossed box behind its number; the null brush keeps the thumbnail
    // visible through the box.
    if (pPage != nullptr && pPage->IsHidden()) {
        CPen pen(PS_SOLID, 1, kHiddenMarkColor);
        CPen* pOldPen = pDC->SelectObject(&pen);
        CBrush* pOldBrush = static_cast<CBrush*>(pDC->SelectStockObject(NULL_BRUSH));
        pDC->Rectangle(&rcLabel);
        pDC->MoveTo(rcLabel.left, rcLabel.top);
        pDC->LineTo(rcLabel.right - 1, rcLabel.bottom - 1);
        pDC->MoveTo(rcLabel.right - 1, rcLabel.top);
        pDC->LineTo(rcLabel.left, rcLabel.bottom - 1);
        // The pen and brush are put back before the local pen is destroyed, since a GDI object
        // must not be deleted while it is selected.
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldPen);
    }
    CString strNumber;
    // The third page of the second group reads 2.3. Pages before the first header, and all slide
    // masters, belong to group 0 and read 0.1, 0.2 and so on.
    strNumber.Format(u"%d.%d", item.nGroup, item.nNumber);
    pDC->DrawText(strNumber, &rcLabel, DT_SINGLELINE | DT_VCENTER);
    DrawItem(pDC, nItem, rcArea);
}

// RedrawAllItems passes headers too, so they are dropped here; PaintItems has already sorted them
// out.
void CPageGroupCtrl::DrawItem(CDC* pDC, int nItem, const RECT& rcArea)
{
    const ITEM& item = ItemAt(nItem);
    CRect rcHit;
    if (item.nPage < 0 || !rcHit.IntersectRect(&item.rect, &rcArea))
        return;
    DrawItemBackground(pDC, nItem);
}

// Paints the row around the thumbnail without touching the page picture. That lets RedrawAllItems
// show a changed selection without calling DrawPage again.
void CPageGroupCtrl::DrawItemBackground(CDC* pDC, int nItem)
{
    using namespace page_group_draw;
    const ITEM& item = ItemAt(nItem);
    CRect rcClient;
    GetClientRect(&rcClient);
    const CRect rcRow(rcClient.left + kRowInset, item.rect.top, rcClient.right - kRowInset, item.rect.bottom);
    const CRect rcThumb = ThumbnailRect(item.rect);
    {
        CRgn rgnRing;
        CRgn rgnThumb;
        rgnRing.CreateRectRgn(rcRow.left, rcRow.top, rcRow.right, rcRow.bottom);
        rgnThumb.CreateRectRgn(rcThumb.left, rcThumb.top, rcThumb.right, rcThumb.bottom);
        // The clip region is the row minus the thumbnail, so both the background and the selection
        // fill leave the picture alone.
        rgnRing.CombineRgn(&rgnRing, &rgnThumb, RGN_DIFF);
        pDC->SelectClipRgn(&rgnRing);
        CBrush brBackground(BackgroundColor());
        // The background is filled even for a selected row: it removes an earlier selection, and
        // the rounded corners of the new one do not cover the whole rectangle.
        pDC->FillRect(&rcRow, &brBackground);
        if (IsPageSelected(item.nPage)) {
            CBrush brSelection(kSelectionColor);
            CPen* pOldPen = static_cast<CPen*>(pDC->SelectStockObject(NULL_PEN));
            CBrush* pOldBrush = pDC->SelectObject(&brSelection);
            pDC->RoundRect(&rcRow, POINT{kSelectionCorner, kSelectionCorner});
            pDC->SelectObject(pOldBrush);
            pDC->SelectObject(pOldPen);
        }
        // The clipping has to go before the frame is drawn, because FrameRect paints inside the
        // thumbnail rectangle, which the ring excludes.
        pDC->SelectClipRgn(nullptr);
    }
    CBrush brBorder(BorderColor());
    pDC->FrameRect(&rcThumb, &brBorder);
    if (IsSlideMasters())
        DrawMasterBracket(pDC, nItem);
    else
        DrawTreeLine(pDC, nItem);
}

void CPageGroupCtrl::DrawTreeLine(CDC* pDC, int nItem)
{
    using namespace page_group_draw;
    const ITEM& item = ItemAt(nItem);
    const int x = item.rect.left - kTreeIndent;
    const int yMiddle = (item.rect.top + item.rect.bottom) / 2;
    const BOOL bNextIsPage = IsValidItem(nItem + 1) && m_arrItems[static_cast<size_t>(nItem + 1)].nPage >= 0;
    // The extra 2 pixels bridge the gap between rows, so the line joins that of the next page. The
    // last page of a group stops at its middle and forms a corner; item 0 runs through whatever
    // follows it.
    const int yEnd = nItem == 0 || bNextIsPage ? item.rect.bottom + 2 : yMiddle;
    CPen pen(PS_DOT, 1, kTreeLineColor);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int nOldBk = pDC->SetBkMode(TRANSPARENT);
    pDC->MoveTo(x, item.rect.top);
    pDC->LineTo(x, yEnd);
    pDC->MoveTo(x, yMiddle);
    pDC->LineTo(item.rect.left, yMiddle);
    pDC->SetBkMode(nOldBk);
    pDC->SelectObject(pOldPen);
}

void CPageGroupCtrl::DrawMasterBracket(CDC* pDC, int nItem)
{
    using namespace page_group_draw;
    const ITEM& item = ItemAt(nItem);
    const int nHalf = (item.rect.bottom - item.rect.top) / 2;
    // Pairs are found by even and odd index. This works because RebuildItems adds no headers for
    // slide masters, so the items are pages only.
    const BOOL bFirstOfPair = nItem % 2 == 0;
    const int nPartner = bFirstOfPair ? nItem + 1 : nItem - 1;
    CRect rcBar(item.rect.left - kTreeIndent, 0, item.rect.left, 0);
    CRect rcInner;
    if (bFirstOfPair) {
        // Both halves of a pair compute the same meeting point in the gap. With the first row
        // ending at 100 and the second starting at 102, they meet at 101: the first bar covers 90
        // to 101, the second 101 to 113.
        const int yMiddle = IsValidItem(nPartner)
                                ? (item.rect.bottom + m_arrItems[static_cast<size_t>(nPartner)].rect.top) / 2
                                : item.rect.bottom + 1;
        rcBar.top = item.rect.bottom - std::min(nHalf, kBracketFirstReach);
        rcBar.bottom = yMiddle;
        rcInner = CRect(rcBar.left + kBracketInset, rcBar.top + kBracketInset, rcBar.right, rcBar.bottom);
    } else {
        const int yMiddle = IsValidItem(nPartner)
                                ? (m_arrItems[static_cast<size_t>(nPartner)].rect.bottom + item.rect.top) / 2
                                : item.rect.top - 1;
        rcBar.top = yMiddle;
        rcBar.bottom = item.rect.top + std::min(nHalf, kBracketSecondReach);
        rcInner = CRect(rcBar.left + kBracketInset, rcBar.top, rcBar.right, rcBar.bottom - kBracketInset);
    }
    CBrush brBracket(kBracketColor);
    pDC->FillRect(&rcBar, &brBracket);
    CBrush brWhite(kWhite);
    // The white inner rectangle leaves 3 pixels of colour on the left and on the outer edge, and
    // it reaches the meeting point, so the two halves read as one bracket open to the right.
    pDC->FillRect(&rcInner, &brWhite);
}

// Refreshes selection, frames and tree lines directly on the window. Thumbnails, numbers and
// headers are not redrawn here; they need a real paint.
void CPageGroupCtrl::RedrawAllItems()
{
    if (m_pContainer == nullptr || m_hWnd == nullptr)
        return;
    CClientDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    dc.IntersectClipRect(&rcClient);
    for (int i = static_cast<int>(m_arrItems.size()) - 1; i >= 0; --i)
        DrawItem(&dc, i, rcClient);
}

void CPageGroupCtrl::UpdateCaret()
{
    if (m_pContainer == nullptr)
        return;
    if (!m_arrSelection.empty()) {
        m_caret.Hide();
        return;
    }
    // Two codes share an item: 5 and 6 both give item 2. Code 0 gives item 0, because the division
    // truncates toward zero.
    const int nItem = ItemOfCode(m_nCaretCode);
    if (!IsValidItem(nItem))
        return;
    const CRect rc(m_arrItems[static_cast<size_t>(nItem)].rect);
    // Rebuilt items have an all-zero rectangle until PlaceItems has run, and there is no place for
    // a caret yet.
    if (rc.IsRectEmpty())
        return;
    // The caret is a flat line under the item; for an item scrolled off above the client it stays
    // at the top edge.
    const int y = rc.bottom > 0 ? rc.bottom : 1;
    m_caret.Update(POINT{rc.left, y}, rc.Width(), 1);
    m_caret.Show();
}

// R2_NOT inverts the pixels, so a second call with the same code erases the line. This holds only
// while the items have not moved or been repainted in between.
void CPageGroupCtrl::DrawInsertLine(int nCode)
{
    if (m_hWnd == nullptr)
        return;
    CClientDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    int y = 1;
    const int nItem = ItemOfCode(nCode);
    // Code 0 is tested separately since ItemOfCode would map it to item 0; here it means the line
    // above the first item, at y 1.
    if (nCode > 0 && IsValidItem(nItem) && m_arrItems[static_cast<size_t>(nItem)].rect.bottom > 0)
        y = m_arrItems[static_cast<size_t>(nItem)].rect.bottom;
    const int nOldRop = dc.SetROP2(R2_NOT);
    dc.MoveTo(2, y);
    dc.LineTo(rcClient.right - 2, y);
    dc.SetROP2(nOldRop);
}
