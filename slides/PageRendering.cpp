// Pages drawn outside the editing view: the background in its order of precedence, the master
// layers under slides and notes pages, the cached background and a whole page fitted into a
// rectangle.
#include "slides/RichTextObj.h"

#include "framework/DocData.h"
#include "framework/ObjCreate.h"
#include "framework/UnitMapper.h"
#include "graphics/FillEffect.h"
#include "platform/gdi/DC.h"
#include "slides/PageInfo.h"
#include "slides/PagePlaceholderText.h"
#include "slides/PageRenderingSupport.h"
#include "slides/RichTextObjDrawSite.h"

namespace page_rendering {

constexpr WORD kTypeIdSlideImage = 35005;
constexpr int kPlaceholderText = 3;
constexpr int kPlaceholderNotesBody = 9;

// The fill record of a plain colour: the solid painter takes the second colour field.
SFillEffect SolidFillOf(COLORREF cr)
{
    SFillEffect fill;
    fill.dwKind = MakeFillEffectKind(kFillEffectSolid);
    fill.crColor1 = 0;
    fill.crColor2 = cr;
    fill.nItem = 0;
    return fill;
}

// Lets the background cache paint and classify a page's background without knowing the container.
// The methods ask GetPageBackground again on each call, so no fill pointer is held between calls.
// The container is borrowed and has to outlive the painter.
class CBackgroundPainter : public IPageBackgroundPainter {
public:
    CBackgroundPainter(CRichTextObj* pContainer, int nPage) : m_pContainer(pContainer), m_nPage(nPage) {}
    void DrawPageBackground(CDC* pDC, const CRect& rcTarget) override
    {
        const SFillEffect* pFill = nullptr;
        const int nResult = m_pContainer->GetPageBackground(&pFill, m_nPage);
        const SFillEffect solid = SolidFillOf(static_cast<COLORREF>(nResult));
        // A result of -1 means the fill record applies; any other result is a colour, drawn
        // through the temporary solid fill.
        DrawFillEffect(pDC, nResult == -1 ? pFill : &solid, &rcTarget);
    }
    // A colour covers its rectangle; a gradient or picture whose record or file is bad draws
    // nothing, and a picture may let the white show through; a pattern (which blends) and a
    // texture are placed from the device origin.
    BackgroundCover Cover() const override
    {
        const SFillEffect* pFill = nullptr;
        if (m_pContainer->GetPageBackground(&pFill, m_nPage) != -1 || pFill == nullptr)
            return BackgroundCover::Opaque;
        switch (pFill->GetKind()) {
        case kFillEffectSolid:
            return BackgroundCover::Opaque;
        case kFillEffectGradient:
        case kFillEffectPicture:
        case kFillEffectPictureTiled:
        case kFillEffectNone:
            return BackgroundCover::OnWhite;
        default:
            return BackgroundCover::FromOrigin;
        }
    }
    // The fill's record: a picture fill names its picture by the document's file index.
    std::string SharedKey() const override
    {
        const SFillEffect* pFill = nullptr;
        // A plain colour gives an empty key, since there is no fill record to build one from.
        if (m_pContainer->GetPageBackground(&pFill, m_nPage) != -1 || pFill == nullptr)
            return {};
        // The length is passed explicitly because the record's bytes may include zeros. Fills with
        // identical bytes get the same key.
        return std::string(reinterpret_cast<const char*>(pFill), sizeof(SFillEffect));
    }

private:
    CRichTextObj* m_pContainer;
    int m_nPage;
};

int PlaceholderKindOf(CDrawableObj* pObject)
{
    auto* pPlaceholder = dynamic_cast<CPagePlaceholderText*>(pObject);
    // Zero stands for an object that is not a placeholder; the switch in DrawMasterTextItems sends
    // it to the default case.
    return pPlaceholder != nullptr ? pPlaceholder->GetPlaceholderKind() : 0;
}

} // namespace page_rendering

// Finds the master page lying under a page: slide masters for slides, notes masters for notes
// pages. For other containers, a missing page or an empty master container it returns null and
// leaves the index at -1, so callers must test the pointer before using the index.
CRichTextObj* CRichTextObj::GetMasterLayerContainer(int nPage, int* pnMasterPage) const
{
    *pnMasterPage = -1;
    CDocData* pDocData = GetDocData();
    if (pDocData == nullptr || GetPage(nPage) == nullptr)
        return nullptr;
    int nMasterKind = 0;
    if (m_nKind == kContainerSlides)
        nMasterKind = kContainerSlideMasters;
    else if (m_nKind == kContainerNotesPages)
        nMasterKind = kContainerNotesMasters;
    else
        return nullptr;
    CDocPageContainer* pHolder = pDocData->GetContainer(nMasterKind);
    auto* pMasters = pHolder != nullptr ? dynamic_cast<CRichTextObj*>(pHolder->GetContainerDrawable()) : nullptr;
    if (pMasters == nullptr || pMasters->GetPageCount() == 0)
        return nullptr;
    // Notes pages share the first notes master, so their stored index is not consulted.
    if (m_nKind == kContainerNotesPages) {
        *pnMasterPage = 0;
        return pMasters;
    }
    // The stored master index, clamped into the slide masters.
    const LONG nStored = GetPage(nPage)->GetMasterIndex();
    // The count is at least 1 here, so the last index is valid. With three masters, a stored -1
    // gives 0, 1 stays 1 and 7 gives 2.
    const int nLast = pMasters->GetPageCount() - 1;
    *pnMasterPage = nStored < 0 ? 0 : (nStored > nLast ? nLast : static_cast<int>(nStored));
    return pMasters;
}

// The page's own fill wins, then the fill of its master, then the first colour of the page's own
// scheme, and white if the page does not exist. A return of -1 says that ppFill received a fill;
// otherwise the return value is the colour and ppFill receives null.
int CRichTextObj::GetPageBackground(const SFillEffect** ppFill, int nPage)
{
    const CPageInfo* pPage = GetPage(nPage);
    const SFillEffect* pFill = pPage != nullptr ? pPage->GetBackgroundFill() : nullptr;
    if (pFill == nullptr) {
        int nMasterPage = -1;
        if (CRichTextObj* pMasters = GetMasterLayerContainer(nPage, &nMasterPage))
            pFill = pMasters->GetPage(nMasterPage)->GetBackgroundFill();
    }
    if (ppFill != nullptr)
        *ppFill = pFill;
    // -1 can serve as the marker because it lies outside the 0x00BBGGRR range of plain RGB
    // colours.
    if (pFill != nullptr)
        return -1;
    return pPage != nullptr ? static_cast<int>(pPage->GetColorScheme().colors[0]) : static_cast<int>(page_rendering::kWhite);
}

void CRichTextObj::PaintBackgroundFill(CDC* pDC, const RECT* pFill, int nPage)
{
    page_rendering::CBackgroundPainter painter(this, nPage);
    painter.DrawPageBackground(pDC, CRect(*pFill));
}

// Paints the fill first and the master's graphics over it. Without a mapper the fill is still
// painted, but DrawMasterGraphics then returns at once. The master's text is not drawn here;
// DrawPageInRect adds it in a separate step.
void CRichTextObj::DrawPageBackground(CDC* pDC, CUnitMapper* pMapper, const RECT* pClip, const RECT* pFill, int nPage)
{
    if (pDC == nullptr || pFill == nullptr)
        return;
    PaintBackgroundFill(pDC, pFill, nPage);
    if (m_nKind == kContainerSlides || m_nKind == kContainerNotesPages)
        DrawMasterGraphics(pDC, pMapper, pClip, nPage);
}

void CRichTextObj::DrawMasterGraphics(CDC* pDC, CUnitMapper* pMapper, const RECT* /*pRect*/, int nPage)
{
    int nMasterPage = -1;
    CRichTextObj* pMasters = GetMasterLayerContainer(nPage, &nMasterPage);
    if (pDC == nullptr || pMapper == nullptr || pMasters == nullptr)
        return;
    page_rendering::CSiteFlagScope offscreen(page_rendering::SiteFlag::Offscreen, 1);
    for (CDrawableObj* pObject : pMasters->GetPage(nMasterPage)->GetObjects()) {
        // IsTextLikeObject divides the master's objects between this method and
        // DrawMasterTextItems, which uses the opposite test. Both must keep using it, or an object
        // would be drawn twice or not at all.
        if (pObject == nullptr || page_rendering::IsTextLikeObject(pObject))
            continue;
        if (m_nKind == kContainerNotesPages && pObject->GetTypeId() == page_rendering::kTypeIdSlideImage)
            continue;
        pObject->Draw(pDC, pMapper, 0);
    }
}

// The object must not be null. One that takes draw values is told the slide and the kind of
// container it is drawn for, because a master object stands for many pages and cannot know this
// itself.
void CRichTextObj::DrawMasterObject(CDC* pDC, CUnitMapper* pMapper, CDrawableObj* pObject, int nSlide, int nKind)
{
    auto* pValues = dynamic_cast<CPlaceholderDrawValues*>(pObject);
    if (pValues == nullptr) {
        pObject->Draw(pDC, pMapper, 0);
        return;
    }
    // A negative slide leaves the index the object already has.
    if (nSlide >= 0)
        pValues->SetSlideIndex(nSlide);
    const int nOldKind = pValues->SetDrawContainerKind(nKind);
    pObject->Draw(pDC, pMapper, 0);
    // The master object is shared, so its former container kind is put back after drawing.
    pValues->SetDrawContainerKind(nOldKind);
}

void CRichTextObj::DrawMasterTextItems(CDC* pDC, CUnitMapper* pMapper, const RECT* /*pRect*/, int nSlide)
{
    using namespace page_rendering;
    int nMasterPage = -1;
    CRichTextObj* pMasters = GetMasterLayerContainer(nSlide, &nMasterPage);
    if (pDC == nullptr || pMapper == nullptr || pMasters == nullptr)
        return;
    CSiteFlagScope offscreen(SiteFlag::Offscreen, 1);
    // Page index 0 counts as the title slide. The flag suppresses header, footer, date and page
    // number there, and does not affect the other text items.
    const BOOL bHiddenHere = pMasters->IsHiddenOnTitleSlide() && nSlide == 0;
    for (CDrawableObj* pObject : pMasters->GetPage(nMasterPage)->GetObjects()) {
        if (pObject == nullptr || !IsTextLikeObject(pObject))
            continue;
        // Text objects that are not placeholders are plain master content and are drawn without
        // any visibility test.
        if (pObject->GetTypeId() != kTypeIdTextPlaceholder) {
            pObject->Draw(pDC, pMapper, 0);
            continue;
        }
        BOOL bDraw = TRUE;
        switch (PlaceholderKindOf(pObject)) {
        case kPlaceholderTitle:
        case kPlaceholderText:
        case kPlaceholderSubtitle:
            // These kinds stay on the master; the page's own objects are drawn separately in
            // DrawPageInRect.
            bDraw = FALSE;
            break;
        case kPlaceholderHeader:
            // Three conditions must hold: the page is not a suppressed title slide, this container
            // shows the item and the master container shows it. If slides have the header on but
            // the masters have it off, nothing is drawn. Footer, date and page number follow the
            // same rule.
            bDraw = !bHiddenHere && IsHeaderShown() && pMasters->IsHeaderShown();
            break;
        case kPlaceholderFooter:
            bDraw = !bHiddenHere && IsFooterShown() && pMasters->IsFooterShown();
            break;
        case kPlaceholderDate:
            bDraw = !bHiddenHere && IsDateShown() && pMasters->IsDateShown();
            break;
        case kPlaceholderPageNumber:
            bDraw = !bHiddenHere && IsPageNumberShown() && pMasters->IsPageNumberShown();
            break;
        case kPlaceholderNotesBody:
            // The notes body of a master is left out under notes pages but drawn for slides.
            bDraw = m_nKind != kContainerNotesPages;
            break;
        default:
            break;
        }
        if (bDraw)
            DrawMasterObject(pDC, pMapper, pObject, nSlide, m_nKind);
    }
}

// Draws the background alone through the cache; unlike DrawPageBackground it adds no master
// graphics. The painter lives on the stack, so it is valid just for the duration of this call.
void CRichTextObj::DrawPageBackgroundCached(const SPageBackgroundDraw* pDraw)
{
    if (pDraw == nullptr || pDraw->pDC == nullptr || pDraw->pRect == nullptr)
        return;
    page_rendering::CBackgroundPainter painter(this, pDraw->nPage);
    m_backgroundCache.Draw(pDraw->pDC, CRect(*pDraw->pRect), pDraw->nPage, painter);
}

void CRichTextObj::DrawPageInRect(CDC* pDC, RECT rcDevice, int nPage, BOOL bAtOrigin)
{
    using namespace page_rendering;
    CPageInfo* pPage = GetPage(nPage);
    if (pDC == nullptr || pPage == nullptr)
        return;
    // The former value is remembered so that a nested call does not end the outer call's thumbnail
    // state.
    const int nOldThumbnail = m_nThumbnailDrawing;
    m_nThumbnailDrawing = 1;
    {
        CSiteFlagScope offscreen(SiteFlag::Offscreen, 1);
        CDrawSettingsSaver settings(pDC);
        CFittedMapper mapper;
        const SIZE sizePage = PageSizeOf(this);
        const CRect rcTarget(rcDevice);
        // When the page cannot be fitted nothing is drawn, but the thumbnail state is still
        // restored below.
        if (mapper.FitTo(sizePage, rcTarget.Width(), rcTarget.Height())) {
            RECT rcDraw = {0, 0, rcTarget.Width(), rcTarget.Height()};
            if (bAtOrigin) {
                // Moves the device origin and keeps the drawing rectangle at zero: a target of
                // 100,50 to 420,290 shifts the origin by 100,50 and draws into 0,0 to 320,240.
                // Otherwise CentrePageIn supplies the rectangle.
                pDC->OffsetViewportOrg(rcTarget.left, rcTarget.top);
            } else {
                rcDraw = mapper.CentrePageIn(pDC, sizePage, rcTarget.Width(), rcTarget.Height());
            }
            // The order is the stacking order: background with master graphics, then master text,
            // then the page's own objects on top. Handout masters skip the background.
            if (m_nKind != kContainerHandoutMasters)
                DrawPageBackground(pDC, mapper.Get(), &rcDraw, &rcDraw, nPage);
            if (m_nKind == kContainerSlides || m_nKind == kContainerNotesPages)
                DrawMasterTextItems(pDC, mapper.Get(), &rcDraw, nPage);
            for (CDrawableObj* pObject : pPage->GetObjects()) {
                if (pObject != nullptr)
                    pObject->Draw(pDC, mapper.Get(), 0);
            }
        }
    }
    m_nThumbnailDrawing = nOldThumbnail;
}
