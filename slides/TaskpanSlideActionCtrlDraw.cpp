// The item list's rows: number, icon and text, the selection in the pane's highlight colours,
// the hot row framed, and rows whose object the view has selected framed in grey. Painted
// through a memory bitmap of the client size.
#include "slides/TaskpanSlideActionCtrl.h"

#include <algorithm>

#include "animation/EffectCode.h"
#include "animation/EffectTables.h"
#include "app/QLDoc.h"
#include "framework/DrawingContext.h"
#include "graphics/MediaObj.h"
#include "animation/EffectOptionsSheetStrings.h"
#include "platform//gdi/DC.h"
#include "platform/base/Resource.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/MemDC.h"
#include "platform/ui/WindowDC.h"
#include "slides/TaskPaneLook.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace task_action_draw {

constexpr int kIconSize = 16;
constexpr int kRowInset = 5;
// Enough for one-digit numbers; GetNumberColumnWidth widens the column from 10 items on.
constexpr int kNumberColumnMin = 16;
constexpr COLORREF kObjectSelectedFrame = 0x808080;
constexpr UINT kIdsSound = IDS_EFFECT_SOUND_CAPTION;
constexpr UINT kIdsMovie = IDS_EFFECT_MOVIE_CAPTION;

struct ClassName {
    DWORD dwClass;
    UINT nId;
};
// Pairs an effect class code with the string resource that names it.
constexpr ClassName kClassNames[] = {{0x0000, 1892}, {0x1000, 1893}, {0x2000, 1894}, {0x3000, 2115},
                                     {0x4000, 1895}, {0x5000, 1896}, {0xF000, 1897}};

CString ClassNameOf(DWORD dwClass)
{
    for (const ClassName& c : kClassNames) {
        if (c.dwClass == dwClass)
            return LoadText(c.nId);
    }
    // A class outside the table gives an empty name, not an error.
    return CString();
}

CQLDoc* ActiveDocument()
{
    auto* pView = dynamic_cast<CQLView*>(GetActivePageView());
    return pView != nullptr ? pView->GetQLDocument() : nullptr;
}

// The file name and extension of a media object's path.
CString MediaFileName(const CMediaObj& media)
{
    const CString& strPath = media.GetPath();
    // Finds the last separator of either kind. For a/b\c.wav it is at 3 and Mid(4) gives c.wav;
    // without a separator it stays -1 and Mid(0) returns the whole path.
    int nSlash = -1;
    for (int i = 0; i < strPath.GetLength(); ++i)
        if (strPath[i] == u'\\' || strPath[i] == u'/') nSlash = i;
    return strPath.Mid(nSlash + 1);
}

} // namespace task_action_draw

CString CTaskpanSlideActionCtrl::GetItemText(const PageBuild* pItem)
{
    using namespace task_action_draw;
    const DWORD dwClass = pItem->effect.GetClass();
    // An effect found in the table is shown as class and effect name. Otherwise the item is
    // described by its media object, with a sound or movie prefix for kinds 6 and 7.
    const int nRow = FindEffect(dwClass, pItem->effect.GetIndex());
    CString strText;
    if (nRow >= 0) {
        CString strName;
        (void)GetEffectName(nRow, &strName);
        strText.Format(u"%s: %s", ClassNameOf(dwClass).GetString(), strName.GetString());
        return strText;
    }
    const int nKind = pItem->GetTargetKind();
    if (nKind == 6 || nKind == 7)
        strText = LoadText(nKind == 6 ? kIdsSound : kIdsMovie) + u": ";
    CQLDoc* pDoc = ActiveDocument();
    // The cast also covers a missing document and a deleted or non-media object; the text then
    // stays at the prefix, or empty for other kinds.
    if (auto* pMedia = dynamic_cast<CMediaObj*>(pDoc != nullptr ? pDoc->FindObjectById(pItem->nObjectId) : nullptr))
        strText += MediaFileName(*pMedia);
    return strText;
}

int CTaskpanSlideActionCtrl::GetItemIcon(const PageBuild* pItem)
{
    const int nKind = pItem->GetTargetKind();
    if (nKind >= 6 && nKind <= 8) {
        const int nIndex = pItem->effect.GetIndex();
        // Effect indexes 1 to 3 map to the first three icons of the strip, so index 2 gives icon
        // 1. This depends on the order of the icons in the strip.
        return nIndex >= 1 && nIndex <= 3 ? kIconPlay + nIndex - 1 : -1;
    }
    switch (pItem->effect.nStart) {
    case kStartOnClick: return kIconStartOnClick;
    case kStartAfterPrevious: return kIconStartAfterPrevious;
    default: return -1;
    }
}

BOOL CTaskpanSlideActionCtrl::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Reports the background as erased so that Windows paints nothing before the buffered drawing,
    // which would flicker.
    return TRUE;
}

void CTaskpanSlideActionCtrl::OnPaint()
{
    // Constructed before the empty check because BeginPaint validates the update region; otherwise
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.IsRectEmpty())
        return;
    // Declared after dc and so destroyed before it, while the paint context still exists.
    CMemDC memory(dc, this);
    PaintRows(&memory.GetDC(), rcClient);
}

int CTaskpanSlideActionCtrl::GetNumberColumnWidth(CDC* pDC) const
{
    const int nCount = GetItemCount();
    int nWidth = task_action_draw::kNumberColumnMin;
    // Measures a sample with as many digits as the largest number, so all rows share one column
    // width. The pane font must already be selected into pDC, as PaintRows does.
    if (nCount >= 10)
        nWidth = std::max(nWidth, pDC->GetTextExtent(nCount >= 100 ? CString(u"000. ") : CString(u"00. ")).cx);
    return nWidth;
}

void CTaskpanSlideActionCtrl::PaintRows(CDC* pDC, const CRect& rcClient)
{
    FillTaskPaneBackground(pDC, rcClient);
    const HGDIOBJ hOldFont = ::SelectObject(pDC->m_hDC, GetTaskPaneFont());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const int nNumberWidth = GetNumberColumnWidth(pDC);
    // The list can change before RecalcLayout rebuilds the rows, so the loop is bounded by both
    // the item count and the row count.
    for (int i = 0; i < GetItemCount() && static_cast<size_t>(i) < m_arrRows.size(); ++i) {
        const CRect& rc = m_arrRows[static_cast<size_t>(i)];
        // Skips rows wholly outside the client area; partly visible ones are still drawn.
        if (rc.bottom > rcClient.top && rc.top < rcClient.bottom)
            PaintRow(pDC, i, nNumberWidth);
    }
    // Mode and font are put back because the context does not belong to this method.
    pDC->SetBkMode(nOldMode);
    ::SelectObject(pDC->m_hDC, hOldFont);
}

BOOL CTaskpanSlideActionCtrl::IsItemObjectSelected(const PageBuild* pItem) const
{
    auto* pView = dynamic_cast<CQLView*>(GetActivePageView());
    CQLDoc* pDoc = pView != nullptr ? pView->GetQLDocument() : nullptr;
    CDrawableObj* pObject = pDoc != nullptr ? pDoc->FindObjectById(pItem->nObjectId) : nullptr;
    // pView needs no test of its own: a non-null object can only have come through a view.
    return pObject != nullptr && pView->GetSelectTool()->IsSelected(pObject);
}

void CTaskpanSlideActionCtrl::PaintRow(CDC* pDC, int nIndex, int nNumberWidth)
{
    using namespace task_action_draw;
    const PageBuild* pItem = GetItem(nIndex);
    CRect rc = m_arrRows[static_cast<size_t>(nIndex)];
    // Binary search relies on m_arrSelected being ascending.
    const BOOL bSelected = std::binary_search(m_arrSelected.begin(), m_arrSelected.end(), nIndex);
    const BOOL bHot = nIndex == m_nHotItem;
    CRect rcFrame = rc;
    rcFrame.DeflateRect(1, 1);
    COLORREF clrText = GetTaskPaneTextColour();
    // The states have an order: selection wins over hot, and hot over an object selected in the
    // view, so the grey frame shows only on rows that are neither selected nor hot.
    if (bSelected) {
        pDC->FillSolidRect(&rc, GetTaskPaneHighlightFill());
        clrText = GetTaskPaneHighlightText();
        if (bHot) {
            // The frame takes the text colour here, since the highlight colour would vanish
            // against the fill.
            CBrush brFrame(clrText);
            pDC->FrameRect(&rcFrame, &brFrame);
        }
    } else if (bHot) {
        CBrush brFrame(GetTaskPaneHighlightFill());
        pDC->FrameRect(&rcFrame, &brFrame);
    } else if (IsItemObjectSelected(pItem)) {
        CBrush brFrame(kObjectSelectedFrame);
        pDC->FrameRect(&rcFrame, &brFrame);
    }
    pDC->SetTextColor(clrText);
    // Narrows the content on both sides after the fill and frames have used the full row. For a
    // row starting at 2 with a 16-pixel number column, numbers end at 23, the icon covers 23 to 39
    // and the text starts at 39.
    rc.DeflateRect(kRowInset, 0);

    CString strNumber;
    strNumber.Format(u"%d. ", nIndex + 1);
    CRect rcNumber(rc.left, rc.top, rc.left + nNumberWidth, rc.bottom);
    pDC->DrawText(strNumber, &rcNumber, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    const int nIcon = GetItemIcon(pItem);
    if (nIcon >= 0)
        m_imageList.Draw(pDC, nIcon, CPoint(rcNumber.right, rc.top + (rc.Height() - kIconSize) / 2), ILD_TRANSPARENT);
    // The icon's width is reserved even without an icon, so the texts line up in all rows.
    CRect rcText(rcNumber.right + kIconSize, rc.top, rc.right, rc.bottom);
    // DT_NOPREFIX keeps an ampersand in a file name from being drawn as an underline.
    pDC->DrawText(u" " + GetItemText(pItem), &rcText, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}
