// The animation number labels of the custom animation pane: built beside each animated object
// while the page is drawn, ordered so that the pane's selection lies on top, and hit-tested.
#include "slides/RichTextObj.h"

#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "framework/UnitMapper.h"
#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "slides/PageBuild.h"
#include "slides/PageInfo.h"
#include "slides/PageRenderingSupport.h"
#include "slides/RichTextObjDrawSite.h"

namespace ani_number_flags {

// Pixels added to the text width when a label is placed left of an object. The rectangle ends
// kLabelRightExtra (11) past the text, so starting it 13 plus the text width before the object's
// edge leaves a two-pixel gap.
constexpr int kLabelWidthExtra = 13;
constexpr int kLabelRightExtra = 11;
// A label rectangle is the text height plus 2 pixels high, so stepping by the height plus 3 leaves
// one free row between stacked labels.
constexpr int kLabelStepExtra = 3;
// Combined with the page by R2_MASKPEN, a bitwise AND: white turns into this grey, while black
// text under the shade stays black.
constexpr COLORREF kLineShade = 0xC0C0C0;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;

struct LabelColours {
    COLORREF crFill;
    COLORREF crBorder;
    COLORREF crText;
};

LabelColours ColoursOf(BOOL bSelected, BOOL bHot)
{
    // Tested before the either-or case below, which would otherwise catch a label that is both
    // selected and hot.
    if (bSelected && bHot)
        return {0xB59285, 0x6A240A, kWhite};
    if (bSelected || bHot)
        return {0xD2BDB6, 0x6A240A, kBlack};
    return {0xD1D8DB, 0xD1D8DB, kBlack};
}

CString NumberText(int nNumber)
{
    CString str;
    str.Format(u"%d", nNumber);
    return str;
}

// The text extent of the number in the stock fixed-pitch font.
CSize NumberExtent(CDC* pDC, int nNumber)
{
    // Must be the font DrawAniNumberLabel draws with, otherwise the measured rectangle would not
    // fit the number. The caller's font goes back afterwards, since the page is still being drawn
    // on this DC.
    CGdiObject* pOld = pDC->SelectStockObject(ANSI_FIXED_FONT);
    const CSize size = pDC->GetTextExtent(NumberText(nNumber));
    if (pOld != nullptr)
        pDC->SelectObject(pOld);
    return size;
}

// One flag for the whole program, not one per container: a non-thumbnail DrawPage of one container
// sets or clears it for the others too.
BOOL g_bNumbersValid = FALSE;

} // namespace ani_number_flags

BOOL AreAniNumbersValid()
{
    return ani_number_flags::g_bNumbersValid;
}

void SetAniNumbersValid(BOOL bValid)
{
    ani_number_flags::g_bNumbersValid = bValid ? TRUE : FALSE;
}

int GetAniNumberLabelWidth(CDC* pDC, int nNumber)
{
    return ani_number_flags::NumberExtent(pDC, nNumber).cx + ani_number_flags::kLabelWidthExtra;
}

// Builds the rectangle around a text position and returns how far down the next stacked label
// starts. With a 7 by 13 text at (100, 50) the rectangle is {99, 49, 118, 64} and the result 16;
// the next label then begins at row 65, leaving row 64 free.
int ComputeAniNumberLabelRect(CDC* pDC, const POINT* pAt, int nNumber, RECT* pOut)
{
    using namespace ani_number_flags;
    const CSize size = NumberExtent(pDC, nNumber);
    *pOut = RECT{pAt->x - 1, pAt->y - 1, pAt->x + size.cx + kLabelRightExtra, pAt->y + size.cy + 1};
    return size.cy + kLabelStepExtra;
}

// A paragraph label at the lower-left corner of each line, the lines shaded; the last line's
// label is kept. 0 when the paragraph has no lines (no label then).
int CRichTextObj::AddParagraphFlag(CDC* pDC, CUnitMapper* pMapper, CDrawableObj* pObject, int nItem, LONG nParagraph)
{
    CParagraphLineSource* pSource = GetParagraphLineSource(pObject);
    if (pSource == nullptr)
        return 0;
    std::vector<RECT> arrLines;
    pSource->GetParagraphLineRects(nParagraph, &arrLines);
    // The zero result is not a failure: it tells BuildAniNumberFlags to try the paragraph id as
    // the id of an inner object instead.
    if (arrLines.empty())
        return 0;
    RECT rcLabel = {0, 0, 0, 0};
    // Taken by value because the conversion to device pixels overwrites the rectangle in place.
    for (RECT rcLine : arrLines) {
        pMapper->LogicalToDeviceRects(&rcLine, 1);
        CDCSaver saved(*pDC);
        CBrush shade;
        if (shade.CreateSolidBrush(ani_number_flags::kLineShade)) {
            pDC->SelectStockObject(NULL_PEN);
            pDC->SelectObject(&shade);
            // Masking darkens what is already drawn instead of covering it, so the line stays
            // readable. Each line of the paragraph is shaded, though only one label is kept.
            pDC->SetROP2(R2_MASKPEN);
            pDC->Rectangle(&rcLine);
        }
        const POINT ptAt = {rcLine.left, rcLine.bottom};
        ComputeAniNumberLabelRect(pDC, &ptAt, nItem + 1, &rcLabel);
    }
    m_arrAniNumberFlags.push_back(SAniNumberFlag{rcLabel, nItem, pObject->GetObjectId(), nParagraph});
    return 1;
}

// Rebuilds the list from scratch in device pixels, so it must run again after a change of zoom,
// layout or animation items. The outer loop follows the objects' draw order and the inner one the
// items, so labels end up grouped by object, not sorted by number.
void CRichTextObj::BuildAniNumberFlags(CDC* pDC, CUnitMapper* pMapper, const CPageInfo* pPage)
{
    constexpr size_t kFlagGrowth = 16;
    m_arrAniNumberFlags.clear();
    const int nItems = pPage->GetAnimationItemCount();
    // Rounds the capacity up to a multiple of 16: 17 items reserve 32 places, 16 items 16, and
    // none reserve nothing.
    m_arrAniNumberFlags.reserve((static_cast<size_t>(nItems) + kFlagGrowth - 1) / kFlagGrowth * kFlagGrowth);
    page_rendering::ForEachInDrawOrder(pPage, [&](CDrawableObj* pObject) {
        const RECT rcObject = page_rendering::DeviceBoundsOf(pObject, pMapper);
        // Only y moves, and only for whole-object labels, so several items on one object stack
        // downwards from its top edge. Paragraph and inner object labels have their own anchors
        // and leave it alone.
        POINT ptLabel = {rcObject.left, rcObject.top};
        for (int i = 0; i < nItems; ++i) {
            const PageBuild* pItem = pPage->GetAnimationItem(i);
            if (pItem == nullptr || GetBuildObjectId(*pItem) != pObject->GetObjectId())
                continue;
            const LONG nParagraph = pItem->nParagraphId;
            // A negative paragraph id means the item animates the whole object. For an object
            // whose left edge is at 200 and a text 7 wide, the label is placed at 180 and covers
            // 179 to 198.
            if (nParagraph <= -1) {
                const POINT ptAt = {rcObject.left - GetAniNumberLabelWidth(pDC, i + 1), ptLabel.y};
                RECT rc = {0, 0, 0, 0};
                ptLabel.y += ComputeAniNumberLabelRect(pDC, &ptAt, i + 1, &rc);
                m_arrAniNumberFlags.push_back(SAniNumberFlag{rc, i, pObject->GetObjectId(), nParagraph});
                continue;
            }
            if (AddParagraphFlag(pDC, pMapper, pObject, i, nParagraph) != 0)
                continue;
            // An inner object of a geometry board; an item whose object has neither text nor
            // inner objects gets no label.
            auto* pBoard = dynamic_cast<CPgCollect*>(pObject);
            // The item's paragraph field is read here as the object id of a member of the board.
            CDrawableObj* pInner = pBoard != nullptr ? pBoard->FindObjectByIdInLists(nParagraph) : nullptr;
            if (pInner == nullptr)
                continue;
            const RECT rcInner = page_rendering::DeviceBoundsOf(pInner, pMapper);
            const POINT ptAt = {rcInner.left, rcInner.top};
            RECT rc = {0, 0, 0, 0};
            ComputeAniNumberLabelRect(pDC, &ptAt, i + 1, &rc);
            // Carries the board's id, not the inner object's, because DrawAniNumberFlags looks for
            // the id among the page's own objects to learn whether it is selected in the view.
            m_arrAniNumberFlags.push_back(SAniNumberFlag{rc, i, pObject->GetObjectId(), nParagraph});
        }
    });
}

// Sorts the list into drawing order, then paints it. The new order is written back to the member,
// so that HitTestAniNumberFlag sees the same stacking as the user.
void CRichTextObj::DrawAniNumberFlags(CDC* pDC)
{
    CPageDrawSite* pSite = GetPageDrawSite();
    if (pDC == nullptr || !AreAniNumbersValid() || pSite == nullptr || !pSite->IsAnimationPageActive())
        return;
    int nHot = -1;
    POINT ptCursor = {0, 0};
    // Keeps an item index rather than a position in the list, so the result still fits after the
    // reordering below; -1 matches no label.
    if (pSite->GetCursorPagePoint(&ptCursor))
        nHot = HitTestAniNumberFlag(0, &ptCursor);

    std::vector<int> arrPaneSelected;
    pSite->GetSelectedAnimationItems(&arrPaneSelected);
    auto IsPaneSelected = [&](LONG nItem) {
        for (int n : arrPaneSelected) {
            if (n == nItem)
                return TRUE;
        }
        return FALSE;
    };
    CPageInfo* pPage = GetPage(GetCurPageIndex());
    // Labels hold object ids, so the object is looked up on the container's current page; no page
    // or no such id counts as not selected.
    auto IsViewSelected = [&](LONG nObjectId) {
        if (pPage == nullptr)
            return FALSE;
        for (CDrawableObj* pObject : pPage->GetObjects()) {
            if (pObject != nullptr && pObject->GetObjectId() == nObjectId)
                return page_rendering::IsObjectSelectedInView(pObject);
        }
        return FALSE;
    };

    // Others first, then the pane's selection (those also selected in the view last), then the
    // objects selected in the view.
    std::vector<SAniNumberFlag> arrOthers, arrPane, arrPaneAndView, arrView;
    // Each flag goes into exactly one list, and the pane's selection decides before the view's.
    // Within a list the build order is kept.
    for (const SAniNumberFlag& flag : m_arrAniNumberFlags) {
        const BOOL bView = IsViewSelected(flag.nObjectId);
        if (IsPaneSelected(flag.nItemIndex))
            (bView ? arrPaneAndView : arrPane).push_back(flag);
        else if (bView)
            arrView.push_back(flag);
        else
            arrOthers.push_back(flag);
    }
    m_arrAniNumberFlags = arrOthers;
    // The pane's labels occupy the range from here up to nPaneEnd. With 3 others, 1 pane, 1
    // pane-and-view and 2 view labels the range is 3 to 5, so indexes 3 and 4 are drawn as
    // selected.
    const size_t nPaneFirst = m_arrAniNumberFlags.size();
    m_arrAniNumberFlags.insert(m_arrAniNumberFlags.end(), arrPane.begin(), arrPane.end());
    m_arrAniNumberFlags.insert(m_arrAniNumberFlags.end(), arrPaneAndView.begin(), arrPaneAndView.end());
    const size_t nPaneEnd = m_arrAniNumberFlags.size();
    m_arrAniNumberFlags.insert(m_arrAniNumberFlags.end(), arrView.begin(), arrView.end());

    for (size_t i = 0; i < m_arrAniNumberFlags.size(); ++i) {
        const SAniNumberFlag& flag = m_arrAniNumberFlags[i];
        const BOOL bSelected = i >= nPaneFirst && i < nPaneEnd ? TRUE : FALSE;
        // Labels selected only in the view lie on top but keep the unselected colours, as only the
        // pane's range counts as selected.
        DrawAniNumberLabel(pDC, flag.nItemIndex, &flag.rc, bSelected, flag.nItemIndex == nHot ? TRUE : FALSE);
    }
}

// Paints from the inside out: fill, number, coloured frame one pixel in, then a white frame on the
// outer edge. The frames come last, so they cover digits that spill over, which DT_NOCLIP allows.
void CRichTextObj::DrawAniNumberLabel(CDC* pDC, int nItemIndex, const RECT* pRect, BOOL bSelected, BOOL bHot)
{
    using namespace ani_number_flags;
    if (pDC == nullptr || pRect == nullptr)
        return;
    const LabelColours colours = ColoursOf(bSelected, bHot);
    CDCSaver saved(*pDC);
    pDC->SetBkMode(OPAQUE);
    pDC->SetROP2(R2_COPYPEN);
    CRect rcInner(*pRect);
    rcInner.DeflateRect(1, 1);
    pDC->FillSolidRect(&rcInner, colours.crFill);
    pDC->SelectStockObject(ANSI_FIXED_FONT);
    pDC->SetTextColor(colours.crText);
    pDC->SetBkColor(colours.crFill);
    CString strNumber = NumberText(nItemIndex + 1);
    CRect rcText = rcInner;
    pDC->DrawText(strNumber, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    CBrush border;
    CBrush white;
    // When a brush cannot be created only its frame is missing; the number is already drawn.
    if (border.CreateSolidBrush(colours.crBorder))
        pDC->FrameRect(&rcInner, &border);
    if (white.CreateSolidBrush(kWhite))
        pDC->FrameRect(pRect, &white);
}

// Returns the item index of the topmost label under the point, or -1. The point must be in the
// same page pixels as the labels, and a label's right and bottom edges do not count as hits.
int CRichTextObj::HitTestAniNumberFlag(int /*nUnused*/, const POINT* pPoint)
{
    CPageDrawSite* pSite = GetPageDrawSite();
    if (pPoint == nullptr || !AreAniNumbersValid() || pSite == nullptr || !pSite->IsAnimationPageActive())
        return -1;
    // Walks backwards because the last label drawn lies on top; the decrement inside the test lets
    // the unsigned index stop after 0.
    for (size_t i = m_arrAniNumberFlags.size(); i-- > 0;) {
        const SAniNumberFlag& flag = m_arrAniNumberFlags[i];
        if (::PtInRect(&flag.rc, *pPoint))
            return flag.nItemIndex;
    }
    return -1;
}
