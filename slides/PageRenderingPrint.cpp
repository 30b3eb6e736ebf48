// Printed pages: a slide or notes page is drawn as the editing view and the headless render
// draw it, so that paper shows what the screen shows; a handout sheet lays its slides out in
// cells. The frames where a printed page shows slides come from the same layout.
#include "slides/RichTextObj.h"

#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "slides/PageInfo.h"
#include "slides/PageRenderingSupport.h"

namespace page_rendering_print {

// The notes page's picture of its slide.
constexpr WORD kTypeIdNotesSlideImage = 35005;

} // namespace page_rendering_print

void CRichTextObj::PrintPageInRect(CDC* pDC, RECT rcDevice, int nPage)
{
    if (pDC == nullptr)
        return;
    if (m_nKind == kContainerHandoutMasters) {
        DrawHandoutPage(pDC, rcDevice, nPage);
        return;
    }
    (void)DrawPage(pDC, &rcDevice, nPage, /*bThumbnail=*/FALSE);
}

std::vector<CRichTextObj::SPrintedSlide> CRichTextObj::GetPrintedSlideFrames(RECT rcDevice, int nPage)
{
    using namespace page_rendering;
    std::vector<SPrintedSlide> arrFrames;
    const CRect rcTarget(rcDevice);
    CFittedMapper mapper;
    const SIZE sizePage = PageSizeOf(this);
    if (!mapper.FitTo(sizePage, rcTarget.Width(), rcTarget.Height()))
        return arrFrames;
    if (m_nKind == kContainerHandoutMasters) {
        // The handout sheet is centred in the printable area; its cells follow it.
        const POINT ptOffset = mapper.CentringOffset(sizePage, rcTarget.Width(), rcTarget.Height());
        arrFrames = GetHandoutSlideFrames(mapper.Get(), mapper.PageRectInPixels(sizePage), nPage);
        for (SPrintedSlide& slide : arrFrames)
            ::OffsetRect(&slide.rcFrame, rcTarget.left + ptOffset.x, rcTarget.top + ptOffset.y);
        return arrFrames;
    }
    const CPageInfo* pPage = GetPage(nPage);
    if (pPage == nullptr)
        return arrFrames;
    // As DrawPage places the page: centred in the target.
    const RECT rcPage = mapper.PageRectInPixels(sizePage);
    const POINT ptOffset = {rcTarget.left + (rcTarget.Width() - (rcPage.right - rcPage.left)) / 2,
                            rcTarget.top + (rcTarget.Height() - (rcPage.bottom - rcPage.top)) / 2};
    if (m_nKind == kContainerSlides) {
        RECT rcFrame = rcPage;
        ::OffsetRect(&rcFrame, ptOffset.x, ptOffset.y);
        arrFrames.push_back(SPrintedSlide{nPage, rcFrame});
        return arrFrames;
    }
    if (m_nKind != kContainerNotesPages)
        return arrFrames;
    for (CDrawableObj* pObject : pPage->GetObjects()) {
        if (pObject == nullptr || pObject->GetTypeId() != page_rendering_print::kTypeIdNotesSlideImage)
            continue;
        RECT rcFrame = pObject->GetBoundsRect();
        mapper.Get()->LogicalToDeviceRects(&rcFrame, 1);
        ::OffsetRect(&rcFrame, ptOffset.x, ptOffset.y);
        arrFrames.push_back(SPrintedSlide{nPage, rcFrame});
    }
    return arrFrames;
}
