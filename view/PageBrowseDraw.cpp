// The grid's drawing: thumbnails through an off-screen bitmap of the clip box, page numbers,
// the animation mark, the master brackets, selection and hover frames and the insertion mark.

#include "view/PageBrowse.h"

#include <algorithm>
#include <memory>

#include "framework/DocumentSite.h"
#include "framework/DrawingContext.h"
#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/Document.h"
#include "platform/ui/View.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/WindowDC.h"
#include "slides/RichTextObj.h"
#include "view/PageView.h"

namespace page_browse_draw {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kGrey = 0x808080;
constexpr COLORREF kFocusBlue = 0x6A240A;
constexpr int kFrameGrow = 5;
constexpr int kSelectionFrameWidth = 3;
constexpr int kBrushAlign = 8;
// The page number below the thumbnail's right corner.
constexpr int kNumberTop = 6;
constexpr int kNumberBottom = 36;
constexpr int kNumberFontHeight = -9;
// The master bracket's bar, and its white inside.
constexpr int kBracketLeft = 15;
constexpr int kBracketRight = 25;
constexpr int kBracketInset = 3;
constexpr int kBracketFirstRise = 4;
constexpr int kBracketSecondDrop = 5;

// C++ keeps the sign of the dividend in a remainder, so -13 % 8 is -5; adding the divisor and
// reducing again gives 3.
int NonNegativeRemainder(int nValue, int nDivisor)
{
    return ((nValue % nDivisor) + nDivisor) % nDivisor;
}

} // namespace page_browse_draw

COLORREF CPageBrowse::GetFocusColor() const
{
    using namespace page_browse_draw;
    return OwnerHasFocus() ? kFocusBlue : kGrey;
}

void CPageBrowse::PrepareOwnerDC(CDC* pDC) const
{
    pDC->SetWindowOrg(0, 0);
    pDC->SetViewportOrg(m_ptScrollOffset);
}

void CPageBrowse::DrawItemFrame(int nItem, BOOL bHover, BOOL bErase, CDC* pDC)
{
    using namespace page_browse_draw;
    if (nItem < 0 || nItem >= GetItemCount() || !HasOwnerWindow())
        return;
    std::unique_ptr<CClientDC> pOwnerDC;
    if (pDC == nullptr) {
        pOwnerDC = std::make_unique<CClientDC>(m_pOwner);
        pDC = pOwnerDC.get();
        PrepareOwnerDC(pDC);
    }
    CDCSaver saved(*pDC);
    const BOOL bSelected = IsSelected(nItem);
    CRect rc = GetItemRect(nItem);
    rc.InflateRect(kFrameGrow, kFrameGrow);
    // Clears the strip left of the thumbnail, which the master bracket can reach when the left
    // margin is below 30; an erase therefore draws the bracket again below. Hover on a selected
    // item skips the fill, as it would wipe part of the selection frame.
    if (!(bSelected && bHover))
        pDC->FillSolidRect(rc.left, rc.top, kFrameGrow, rc.Height(), kWhite);

    // Hover is a 1-pixel line on the outer edge of the 3-pixel selection frame. On a selected item
    // it is white, and erasing it puts the focus colour back to make the frame whole; on other
    // items it is blue and is erased with white.
    COLORREF crFrame = kWhite;
    if (!bHover)
        crFrame = bErase ? kWhite : GetFocusColor();
    else if (!bSelected)
        crFrame = bErase ? kWhite : kFocusBlue;
    else
        crFrame = bErase ? GetFocusColor() : kWhite;
    CPen pen(PS_INSIDEFRAME, bHover ? 1 : kSelectionFrameWidth, crFrame);
    pDC->SelectObject(&pen);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(&rc);
    if (bErase && (!bHover || !bSelected))
        DrawMasterBracket(pDC, nItem);
}

void CPageBrowse::DrawSelectionFrames(CDC* pDC)
{
    for (int i = 0; i < m_arrSelection.GetSize(); ++i)
        DrawItemFrame(m_arrSelection[i], /*bHover=*/FALSE, /*bErase=*/FALSE, pDC);
}

void CPageBrowse::DrawPageNumber(CDC* pDC, int nItem)
{
    using namespace page_browse_draw;
    CDCSaver saved(*pDC);
    CFont font;
    font.CreateFont(kNumberFontHeight, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"Tahoma");
    pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(kBlack);
    CString strNumber;
    strNumber.Format(u"%d", nItem + 1);
    const RECT rcItem = GetItemRect(nItem);
    // DT_CALCRECT only measures. A text 12 wide below an item ending at x 300 gets the box 284 to
    // 299, and filling that white first lets RedrawItems repeat the number without overprinting.
    CRect rcMeasured(rcItem.right - 2, rcItem.bottom + kNumberTop, rcItem.right, rcItem.bottom + kNumberBottom);
    pDC->DrawText(strNumber, &rcMeasured, DT_CALCRECT | DT_SINGLELINE | DT_RIGHT);
    CRect rcBox(rcItem.right - 4 - rcMeasured.Width(), rcMeasured.top - 1, rcItem.right - 1, rcMeasured.bottom + 1);
    pDC->FillSolidRect(&rcBox, kWhite);
    pDC->DrawText(strNumber, &rcBox, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    const CPageInfo* pPage = m_pContainer != nullptr ? m_pContainer->GetPage(nItem) : nullptr;
    if (pPage == nullptr || !pPage->IsHidden())
        return;
    CPen pen(PS_INSIDEFRAME, 1, kGrey);
    pDC->SelectObject(&pen);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->Rectangle(&rcBox);
    pDC->MoveTo(rcBox.left, rcBox.top);
    pDC->LineTo(rcBox.right, rcBox.bottom);
}

void CPageBrowse::DrawAnimationMark(CDC* pDC, int nItem)
{
    using namespace page_browse_draw;
    if (m_pContainer == nullptr || m_pContainer->PageHasTransitionOrEffects(nItem) == 0)
        return;
    CBitmap bitmap;
    CDC dcMark;
    if (!bitmap.LoadBitmap(kIdbPageAnimationMark) || !dcMark.CreateCompatibleDC(pDC))
        return;
    BITMAP info{};
    bitmap.GetBitmap(&info);
    CBitmap* pOld = dcMark.SelectObject(&bitmap);
    const RECT rcItem = GetItemRect(nItem);
    pDC->BitBlt(rcItem.left, rcItem.bottom + kNumberTop, info.bmWidth, info.bmHeight, &dcMark, 0, 0, SRCCOPY);
    // A bitmap must not be deleted while it is selected in a DC, so the old one goes back first.
    dcMark.SelectObject(pOld);
}

void CPageBrowse::DrawMasterBracket(CDC* pDC, int nItem)
{
    using namespace page_browse_draw;
    if (!IsMasters())
        return;
    // Items pair up as 0 with 1, 2 with 3, and each draws its own half of the bracket. In one
    // column with thumbnails 120 high, items 0 and 1 span 7 to 127 and 163 to 283, so the halves
    // meet at 145 and run from 123 and to 168. With both in one row at that height, the bar is
    // empty and nothing is drawn.
    const int nFirst = nItem - nItem % 2;
    const RECT rcFirst = GetItemRect(nFirst);
    const RECT rcSecond = GetItemRect(nFirst + 1);
    const int nMiddle = (rcFirst.bottom + rcSecond.top) / 2;
    const BOOL bFirst = nItem == nFirst;
    const CRect rcBar = bFirst ? CRect(kBracketLeft, rcFirst.bottom - kBracketFirstRise, kBracketRight, nMiddle)
                               : CRect(kBracketLeft, nMiddle, kBracketRight, rcSecond.top + kBracketSecondDrop);
    if (rcBar.IsRectEmpty())
        return;
    pDC->FillSolidRect(&rcBar, kGrey);
    // Insetting the left side and just the outer end keeps grey there alone, so the two halves
    // join without a line between them and open to the right.
    CRect rcInside = rcBar;
    rcInside.left += kBracketInset;
    if (bFirst)
        rcInside.top += kBracketInset;
    else
        rcInside.bottom -= kBracketInset;
    if (!rcInside.IsRectEmpty())
        pDC->FillSolidRect(&rcInside, kWhite);
}

void CPageBrowse::DrawItemDecorations(CDC* pDC, int nItem)
{
    DrawPageNumber(pDC, nItem);
    DrawAnimationMark(pDC, nItem);
}

// The container is used without a null test once an item is drawn, so the caller has to check it
// first, as OnPaint does.
void CPageBrowse::PaintItems(CDC* pDC, const RECT& rcClipGrid)
{
    using namespace page_browse_draw;
    pDC->FillSolidRect(&rcClipGrid, kWhite);
    for (int nItem = m_nFirstVisible; nItem <= m_nLastVisible && nItem < GetItemCount(); ++nItem) {
        CRect rcItem = GetItemRect(nItem);
        CRect rcMeet;
        if (!rcMeet.IntersectRect(&rcItem, &rcClipGrid)) {
            // The bracket and the number stand outside the thumbnail.
            CRect rcAround = rcItem;
            // A thumbnail at 40 to 240 across and 7 to 127 down grows to 15 to 265 and -29 to 163,
            // so an update that touches just its number still draws the item.
            rcAround.InflateRect(kBracketRight, kNumberBottom);
            if (!rcMeet.IntersectRect(&rcAround, &rcClipGrid))
                continue;
        }
        DrawMasterBracket(pDC, nItem);
        // Set for the DrawPage call alone and cleared straight after, so that later drawing does
        // not find this window still set.
        SetThumbnailDrawWnd(m_pOwner);
        m_pContainer->DrawPage(pDC, &rcItem, nItem, /*bThumbnail=*/TRUE);
        SetThumbnailDrawWnd(nullptr);
        CDCSaver saved(*pDC);
        CPen pen(PS_SOLID, 1, kBlack);
        pDC->SelectObject(&pen);
        pDC->SelectStockObject(NULL_BRUSH);
        pDC->Rectangle(&rcItem);
        DrawItemDecorations(pDC, nItem);
    }
    // Drawn after the items, since a frame reaches 5 pixels outside its thumbnail and a page,
    // bracket or number drawn later could cover it.
    DrawSelectionFrames(pDC);
}

void CPageBrowse::OnPaint()
{
    using namespace page_browse_draw;
    if (!HasOwnerWindow())
        return;
    // Built before the container test: its construction begins the paint and validates the update
    // region, without which Windows would keep sending WM_PAINT.
    CPaintDC dc(m_pOwner);
    m_caret.Hide();
    if (m_pContainer == nullptr)
        return;
    // Refreshes the scroll offset that PrepareOwnerDC uses, so it must come first. The clip box
    // read afterwards is in grid coordinates, and LPtoDP turns a copy of it into the pixels that
    // size the bitmap.
    UpdateVisibleRange();
    PrepareOwnerDC(&dc);
    CRect rcClip;
    dc.GetClipBox(&rcClip);
    CRect rcClipDevice = rcClip;
    dc.LPtoDP(&rcClipDevice);
    rcClipDevice.NormalizeRect();
    auto* pView = dynamic_cast<CView*>(m_pOwner);
    CCurrentDocumentScope drawn(pView != nullptr ? dynamic_cast<CDocumentSite*>(pView->GetDocument()) : nullptr);

    CDC dcMemory;
    CBitmap bitmap;
    if (!rcClipDevice.IsRectEmpty() && dcMemory.CreateCompatibleDC(&dc) &&
        bitmap.CreateCompatibleBitmap(&dc, rcClipDevice.Width(), rcClipDevice.Height())) {
        CBitmap* pOld = dcMemory.SelectObject(&bitmap);
        dcMemory.SetWindowOrg(0, 0);
        // Puts the clip's corner on the bitmap's first pixel: scrolled to 400 with a clip at
        // client y 50, the origin is -450 and grid y 450 lands on row 0. Both DCs can then take
        // the same grid coordinates in the BitBlt.
        dcMemory.SetViewportOrg(m_ptScrollOffset.x - rcClipDevice.left, m_ptScrollOffset.y - rcClipDevice.top);
        // Patterns in the bitmap line up with those drawn straight into the window.
        dcMemory.SetBrushOrg(NonNegativeRemainder(-rcClipDevice.left, kBrushAlign),
                             NonNegativeRemainder(-rcClipDevice.top, kBrushAlign));
        PaintItems(&dcMemory, rcClip);
        dc.BitBlt(rcClip.left, rcClip.top, rcClip.Width(), rcClip.Height(), &dcMemory, rcClip.left, rcClip.top, SRCCOPY);
        dcMemory.SelectObject(pOld);
    } else {
        PaintItems(&dc, rcClip);
    }
    // The caret hidden above comes back only when no item is selected and the owner has the focus.
    if (m_arrSelection.IsEmpty() && OwnerHasFocus())
        m_caret.Show();
}

void CPageBrowse::RedrawItems()
{
    if (!HasOwnerWindow() || m_pContainer == nullptr)
        return;
    CClientDC dc(m_pOwner);
    PrepareOwnerDC(&dc);
    // The visible range and scroll offset are those of the last UpdateVisibleRange, so they must
    // be current when this runs.
    for (int nItem = m_nFirstVisible; nItem <= m_nLastVisible && nItem < GetItemCount(); ++nItem) {
        DrawMasterBracket(&dc, nItem);
        DrawItemDecorations(&dc, nItem);
    }
    DrawSelectionFrames(&dc);
}

void CPageBrowse::DrawInsertionMark(int nCode)
{
    if (!HasOwnerWindow())
        return;
    CClientDC dc(m_pOwner);
    PrepareOwnerDC(&dc);
    const RECT rcLine = GetInsertionLine(nCode);
    // R2_NOT inverts the pixels, so a second call with the same code at the same scroll position
    // removes the line.
    dc.SetROP2(R2_NOT);
    dc.MoveTo(rcLine.left, rcLine.top);
    dc.LineTo(rcLine.left, rcLine.bottom);
}
