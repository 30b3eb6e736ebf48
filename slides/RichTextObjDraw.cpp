// The page as the editing view and the page lists draw it: fitted and centred on white, the
// background, the master layers, the trace layer, the objects in two passes and the animation
// labels.
#include "slides/RichTextObj.h"

#include <optional>

#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "slides/PageInfo.h"
#include "slides/PageRenderingSupport.h"
#include "slides/RichTextObjDrawSite.h"

namespace page_draw {

// The viewport offset that centres the page rectangle in the target (integer halves).
POINT CentringOffset(const RECT& rcTarget, const RECT& rcPage)
{
    return POINT{rcTarget.left + (rcTarget.right + rcPage.left - rcPage.right - rcTarget.left) / 2,
                 rcTarget.top + (rcTarget.bottom + rcPage.top - rcPage.bottom - rcTarget.top) / 2};
}

BOOL HasOwnBackground(int nKind)
{
    return nKind == kContainerSlides || nKind == kContainerSlideMasters || nKind == kContainerNotesMasters ||
           nKind == kContainerNotesPages;
}

// White over the target outside the page rectangle (both in the target's coordinates).
void FillAround(CDC* pDC, const CRect& rcTarget, const CRect& rcPage)
{
    CRect rcInside;
    if (!rcInside.IntersectRect(&rcTarget, &rcPage)) {
        pDC->FillSolidRect(&rcTarget, page_rendering::kWhite);
        return;
    }
    const CRect arrAround[] = {
        {rcTarget.left, rcTarget.top, rcTarget.right, rcInside.top},
        {rcTarget.left, rcInside.bottom, rcTarget.right, rcTarget.bottom},
        {rcTarget.left, rcInside.top, rcInside.left, rcInside.bottom},
        {rcInside.right, rcInside.top, rcTarget.right, rcInside.bottom},
    };
    for (const CRect& rc : arrAround)
        if (!rc.IsRectEmpty())
            pDC->FillSolidRect(&rc, page_rendering::kWhite);
}

BOOL HasMasterLayers(int nKind)
{
    return nKind == kContainerSlides || nKind == kContainerNotesPages;
}

} // namespace page_draw

int CRichTextObj::DrawPage(CDC* pDC, const RECT* pRect, int nPageIndex, BOOL bThumbnail)
{
    using namespace page_rendering;
    if (pDC == nullptr || pRect == nullptr)
        return 0;
    m_nThumbnailDrawing = bThumbnail ? 1 : 0;
    std::optional<CSiteFlagScope> presentation;
    if (bThumbnail)
        presentation.emplace(SiteFlag::Presentation, TRUE);
    CDrawSettingsSaver settings(pDC);
    CFittedMapper mapper;
    const SIZE sizePage = PageSizeOf(this);
    const CRect rcTarget(*pRect);
    const BOOL bFitted = mapper.FitTo(sizePage, rcTarget.Width(), rcTarget.Height());
    CPageInfo* pPage = GetPage(nPageIndex);
    if (!bFitted || pPage == nullptr) {
        pDC->FillSolidRect(&rcTarget, kWhite);
        return 0;
    }

    const RECT rcPage = mapper.PageRectInPixels(sizePage);
    const POINT ptOffset = page_draw::CentringOffset(rcTarget, rcPage);
    // The page's own background covers the page on white (the background cache paints it so):
    // only the target around the page is filled here, so that no pixel is written twice.
    if (page_draw::HasOwnBackground(m_nKind))
        page_draw::FillAround(pDC, rcTarget, CRect(rcPage) + ptOffset);
    else
        pDC->FillSolidRect(&rcTarget, kWhite);
    pDC->OffsetViewportOrg(ptOffset.x, ptOffset.y);

    if (page_draw::HasOwnBackground(m_nKind)) {
        const SPageBackgroundDraw draw = {pDC, &rcPage, nPageIndex};
        DrawPageBackgroundCached(&draw);
    } else {
        pDC->FillSolidRect(&rcPage, kWhite);
    }
    if (page_draw::HasMasterLayers(m_nKind)) {
        DrawMasterGraphics(pDC, mapper.Get(), &rcPage, nPageIndex);
        DrawMasterTextItems(pDC, mapper.Get(), &rcPage, nPageIndex);
    }
    // Paper shows the page, never the editor's trace layer or its animation labels.
    CPageDrawSite* pSite = pDC->IsPrinting() ? nullptr : GetPageDrawSite();
    if (!bThumbnail && pSite != nullptr)
        pSite->DrawTraceLayer(pDC, 0, 0);

    CUnitMapper* pMapper = mapper.Get();
    ForEachInDrawOrder(pPage, [&](CDrawableObj* pObject) { pObject->Draw(pDC, pMapper, 0); });

    if (bThumbnail)
        return 1;
    if (pSite == nullptr || !pSite->IsAnimationPageActive()) {
        SetAniNumbersValid(FALSE);
        return 1;
    }
    BuildAniNumberFlags(pDC, pMapper, pPage);
    // Current before they are drawn, so that the labels of the first draw show and the label
    // under the cursor is found among them.
    SetAniNumbersValid(TRUE);
    DrawAniNumberFlags(pDC);
    return 1;
}
