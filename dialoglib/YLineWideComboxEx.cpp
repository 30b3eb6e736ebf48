/*
 * Offers a fixed series of line widths in an owner-drawn combo box. The item index is the only
 * link between the list and m_arrWidths: filling, selecting, reading and painting all go through
 * it, so the items must stay unsorted and complete.
 */
#include "dialoglib/YLineWideComboxEx.h"

#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/SystemMetrics.h"

namespace yline_wide_combo {

constexpr int kFirstWidth = 200;
constexpr int kWidthStep = 200;
constexpr int kWidthPerPixel = 200;
constexpr double kWidthPerMm = 1000.0;
constexpr int kInset = 2;
constexpr UINT kIdsMillimetre = 5026;
constexpr COLORREF kSelectedFrame = RGB(0, 0, 255);
constexpr COLORREF kInk = RGB(0, 0, 0);

} // namespace yline_wide_combo

CYLineWideComboxEx::CYLineWideComboxEx()
{
    // The widths run from 200 for item 0 to 200 + 8 * 200 = 1800 for the last.
    for (int i = 0; i < kWidthCount; ++i)
        m_arrWidths[i] = yline_wide_combo::kFirstWidth + i * yline_wide_combo::kWidthStep;
}

void CYLineWideComboxEx::PreSubclassWindow()
{
    // The strings can be empty because painting takes its text from the width table; only the
    // number of items matters.
    for (int i = 0; i < kWidthCount; ++i)
        AddString(u"");
    SetCurSel(0);
}

void CYLineWideComboxEx::SelectWidth(int nWidth)
{
    for (int i = 0; i < kWidthCount; ++i)
        if (m_arrWidths[i] == nWidth) {
            SetCurSel(i);
            return;
        }
}

int CYLineWideComboxEx::GetWidth() const { return GetWidthAt(GetCurSel()); }

void CYLineWideComboxEx::DrawItem(LPDRAWITEMSTRUCT pDrawItem)
{
    if (pDrawItem == nullptr || pDrawItem->hDC == nullptr)
        return;
    CDC* pDC = CDC::FromHandle(pDrawItem->hDC);
    const int nSaved = pDC->SaveDC();
    DrawWidthItem(pDC, static_cast<int>(pDrawItem->itemID), CRect(pDrawItem->rcItem),
                  (pDrawItem->itemState & ODS_SELECTED) != 0 ? TRUE : FALSE);
    pDC->RestoreDC(nSaved);
}

void CYLineWideComboxEx::DrawWidthItem(CDC* pDC, int nIndex, const CRect& rcItem, BOOL bSelected) const
{
    using namespace yline_wide_combo;
    pDC->FillSolidRect(&rcItem, ::GetSysColor(COLOR_WINDOW));
    if (bSelected) {
        CBrush frame(kSelectedFrame);
        pDC->FrameRect(&rcItem, &frame);
    }
    // With nothing selected Windows may pass an item id of -1, which ends here with the background
    // drawn.
    if (nIndex < 0 || nIndex >= kWidthCount)
        return;
    const int nWidth = m_arrWidths[nIndex];
    CString strText;
    strText.Format(u"%2.1lf ", nWidth / kWidthPerMm);
    strText += LoadText(kIdsMillimetre) + u" ";
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(kInk);
    pDC->TextOut(rcItem.left + kInset, rcItem.top + kInset, strText);
    const int nBarLeft = rcItem.left + kInset + pDC->GetTextExtent(strText).cx;
    // One pixel for each 200 units: a width of 1000 reads 1.0 and gets a bar five pixels high.
    const int nBarHeight = nWidth / kWidthPerPixel;
    const int nBarTop = rcItem.top + (rcItem.Height() - nBarHeight) / 2 + kInset;
    const CRect rcBar(nBarLeft, nBarTop, rcItem.right - kInset, nBarTop + nBarHeight);
    // Text that reaches the right edge leaves no room, and the bar is skipped.
    if (!rcBar.IsRectEmpty())
        pDC->FillSolidRect(&rcBar, kInk);
}
