/*
 * Keeps an array of keys in step with the empty items of a combo box, so that a list index is also
 * the index of its key. Keys may be added before the window exists; they wait in the array until
 * subclassing creates their items. Selection translates between index and key, and drawing looks
 * up the key by item index and paints a sample of it.
 */
#include "graphics/FillBrushStyleComboxEx.h"

#include "graphics/LineStyleCombo.h"
#include "mathkit/StyledDC.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/SystemMetrics.h"

void CFillBrushStyleComboxEx::AddKey(UINT nKey)
{
    // Without a window only the key is stored and PreSubclassWindow adds its item later; a second
    // item for the same key would shift the indexes.
    if (::IsWindow(m_hWnd))
        AddString(u"");
    m_arrKeys.Add(nKey);
}

void CFillBrushStyleComboxEx::SelectKey(UINT nKey)
{
    for (INT_PTR i = 0; i < m_arrKeys.GetSize(); ++i) {
        if (m_arrKeys[i] == nKey) {
            SetCurSel(static_cast<int>(i));
            return;
        }
    }
}

BOOL CFillBrushStyleComboxEx::GetSelectedKey(UINT& nKey) const
{
    const int nSel = ::IsWindow(m_hWnd) ? GetCurSel() : CB_ERR;
    // CB_ERR is negative, so this also covers a missing window; nKey is then left untouched.
    if (nSel < 0 || nSel >= m_arrKeys.GetSize())
        return FALSE;
    nKey = m_arrKeys[nSel];
    return TRUE;
}

void CFillBrushStyleComboxEx::PreSubclassWindow()
{
    CComboBox::PreSubclassWindow();
    for (INT_PTR i = 0; i < m_arrKeys.GetSize(); ++i)
        AddString(u"");
    if (m_arrKeys.GetSize() > 0)
        SetCurSel(0);
}

void CFillBrushStyleComboxEx::DrawItem(LPDRAWITEMSTRUCT pDrawItem)
{
    if (pDrawItem == nullptr || pDrawItem->hDC == nullptr)
        return;
    CDC* pDC = CDC::FromHandle(pDrawItem->hDC);
    const int nSaved = pDC->SaveDC();
    CRect rcItem(pDrawItem->rcItem);
    if (pDrawItem->itemState & ODS_DISABLED) {
        pDC->FillSolidRect(&rcItem, GetSysColor(COLOR_BTNFACE));
        pDC->RestoreDC(nSaved);
        return;
    }
    pDC->FillSolidRect(&rcItem, GetSysColor(COLOR_WINDOW));
    if (pDrawItem->itemState & ODS_SELECTED) {
        pDC->FillSolidRect(&rcItem, kSampleSelectedFill);
        CBrush frame(kSampleSelectedFrame);
        pDC->FrameRect(&rcItem, &frame);
    }
    // An item ID of -1, sent for an empty list, fails the range check and gets the background
    // only.
    const int nIndex = static_cast<int>(pDrawItem->itemID);
    if (nIndex >= 0 && nIndex < m_arrKeys.GetSize()) {
        CRect rcSwatch = rcItem;
        rcSwatch.DeflateRect(4, 2);
        DrawSwatch(pDC, m_arrKeys[nIndex], rcSwatch);
    }
    pDC->RestoreDC(nSaved);
}

void CFillBrushStyleComboxEx::DrawSwatch(CDC* pDC, UINT nKey, const CRect& rcSwatch) const
{
    // A copy, so that trying out each key does not change the bound record.
    SFillStyle sample = m_pFill != nullptr ? *m_pFill : SFillStyle(kFillHatched, 0, 0, -1);
    CRect rcOutline = rcSwatch;
    rcOutline.InflateRect(1, 1);
    if (nKey > kLastHatchKey) {
        // A pattern bitmap has colours of its own.
        sample.crColor = 0;
        sample.bPattern = 1;
        sample.nValue = nKey;
        CBrush brush;
        if (!CreateStyleBrush(brush, sample))
            return;
        CBrush* pOld = pDC->SelectObject(&brush);
        pDC->Rectangle(&rcOutline);
        pDC->SelectObject(pOld);
        return;
    }
    sample.bPattern = 0;
    sample.nValue = nKey;
    // These stock objects stay selected on return; the RestoreDC in DrawItem puts the earlier ones
    // back.
    pDC->SelectStockObject(WHITE_BRUSH);
    pDC->SelectStockObject(BLACK_PEN);
    pDC->Rectangle(&rcOutline);
    FillRectStyled(pDC, &rcSwatch, &sample, nullptr);
}
