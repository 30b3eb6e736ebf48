/*
 * Fits a page into a pixel area by changing a mapper's zoom, and puts drawing state back when a
 * scope ends. CFittedMapper borrows its mapper from the draw site or the screen, so the new zoom
 * is seen by everyone who uses that mapper until the destructor runs. FitTo has to succeed before
 * the page rectangle or the centring offset means anything for the target. The draw site is one
 * global pointer, which the flag scopes and the selection test look up at each use.
 */
#include "slides/PageRenderingSupport.h"

#include <algorithm>

#include "framework/ObjCreate.h"
#include "framework/PageSetupInfo.h"
#include "platform/gdi/DC.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "slides/RichTextObjDrawSite.h"

namespace page_rendering {

constexpr int kFullZoom = 1000;

// The DC must outlive the saver. The viewport origin is among the saved values, which is what
// undoes CentrePageIn.
CDrawSettingsSaver::CDrawSettingsSaver(CDC* pDC) : m_pDC(pDC)
{
    m_nTextAlign = pDC->GetTextAlign();
    m_crText = pDC->GetTextColor();
    m_crBack = pDC->GetBkColor();
    m_nBkMode = pDC->GetBkMode();
    m_nCharExtra = pDC->GetTextCharacterExtra();
    m_ptViewport = pDC->GetViewportOrg();
}

CDrawSettingsSaver::~CDrawSettingsSaver()
{
    m_pDC->SetTextAlign(m_nTextAlign);
    m_pDC->SetTextColor(m_crText);
    m_pDC->SetBkColor(m_crBack);
    m_pDC->SetBkMode(m_nBkMode);
    m_pDC->SetTextCharacterExtra(m_nCharExtra);
    m_pDC->SetViewportOrg(m_ptViewport);
}

namespace {

CUnitMapper* SiteOrScreenMapper()
{
    if (CPageDrawSite* pSite = GetPageDrawSite()) {
        if (CUnitMapper* pMapper = pSite->GetDrawingMapper())
            return pMapper;
    }
    return GetUnitConverter(0);
}

} // namespace

// Members are initialised in the order of their declaration, so m_pMapper must stay declared
// before m_nSavedZoom, which reads from it.
CFittedMapper::CFittedMapper() : m_pMapper(SiteOrScreenMapper()), m_nSavedZoom(m_pMapper->GetZoom()) {}

CFittedMapper::~CFittedMapper()
{
    m_pMapper->SetZoom(m_nSavedZoom);
}

BOOL CFittedMapper::FitTo(SIZE sizePage, int nWidth, int nHeight)
{
    // Measuring on a copy at full zoom keeps the current zoom out of the result and leaves the
    // shared mapper alone when the fit fails. A page of 1000 x 750 pixels in a 500 x 500 area
    // gives 500 and 666; the smaller is used and the page becomes 500 x 375.
    CUnitMapper full;
    full.Copy(*m_pMapper);
    full.SetZoom(kFullZoom);
    POINT ptPage = {sizePage.cx, sizePage.cy};
    full.LogicalToDevicePoints(&ptPage, 1);
    if (ptPage.x <= 0 || ptPage.y <= 0 || nWidth <= 0 || nHeight <= 0)
        return FALSE;
    const long long nZoomX = static_cast<long long>(nWidth) * kFullZoom / ptPage.x;
    const long long nZoomY = static_cast<long long>(nHeight) * kFullZoom / ptPage.y;
    // The zoom field holds 13 bits; a page cannot be drawn at less than 1 per mille.
    const long long nZoom = std::clamp<long long>(std::min(nZoomX, nZoomY), 1, kZoomMask);
    m_pMapper->SetZoom(static_cast<int>(nZoom));
    return TRUE;
}

RECT CFittedMapper::PageRectInPixels(SIZE sizePage) const
{
    RECT rc = {0, 0, sizePage.cx, sizePage.cy};
    m_pMapper->LogicalToDeviceRects(&rc, 1);
    return rc;
}

RECT CFittedMapper::CentrePageIn(CDC* pDC, SIZE sizePage, int cx, int cy) const
{
    const POINT ptOffset = CentringOffset(sizePage, cx, cy);
    pDC->OffsetViewportOrg(ptOffset.x, ptOffset.y);
    return PageRectInPixels(sizePage);
}

POINT CFittedMapper::CentringOffset(SIZE sizePage, int cx, int cy) const
{
    const RECT rcPage = PageRectInPixels(sizePage);
    // Relative to the target's corner: a 500 x 375 page in 500 x 500 pixels gets (0, 62).
    return POINT{(cx - (rcPage.right - rcPage.left)) / 2, (cy - (rcPage.bottom - rcPage.top)) / 2};
}

CSiteFlagScope::CSiteFlagScope(SiteFlag flag, int nValue) : m_flag(flag)
{
    CPageDrawSite* pSite = GetPageDrawSite();
    if (pSite == nullptr)
        return;
    m_bActive = TRUE;
    switch (m_flag) {
    case SiteFlag::Offscreen:
        m_nSaved = pSite->GetOffscreenDrawing();
        pSite->SetOffscreenDrawing(nValue);
        break;
    case SiteFlag::Effect:
        m_nSaved = pSite->GetEffectDrawing();
        pSite->SetEffectDrawing(nValue);
        break;
    case SiteFlag::Presentation:
        m_nSaved = pSite->GetPresentationDrawing();
        pSite->SetPresentationDrawing(nValue);
        break;
    }
}

CSiteFlagScope::~CSiteFlagScope()
{
    // The site is looked up again, so nothing is written to one that was taken away in the
    // meantime. A scope opened without a site restores nothing.
    CPageDrawSite* pSite = GetPageDrawSite();
    if (!m_bActive || pSite == nullptr)
        return;
    switch (m_flag) {
    case SiteFlag::Offscreen:
        pSite->SetOffscreenDrawing(m_nSaved);
        break;
    case SiteFlag::Effect:
        pSite->SetEffectDrawing(m_nSaved);
        break;
    case SiteFlag::Presentation:
        pSite->SetPresentationDrawing(m_nSaved);
        break;
    }
}

SIZE PageSizeOf(const CRichTextObj* pContainer)
{
    if (const PAGESETUPINFO* pSetup = pContainer->GetPageSetup())
        return SIZE{pSetup->nWidth, pSetup->nHeight};
    return SIZE{kDefaultPageWidth, kDefaultPageHeight};
}

RECT DeviceBoundsOf(CDrawableObj* pObject, const CUnitMapper* pMapper)
{
    RECT rc;
    pObject->GetBounds(&rc);
    pMapper->LogicalToDeviceRects(&rc, 1);
    return rc;
}

BOOL IsTextLikeObject(CDrawableObj* pObject)
{
    return IsTextFormatKind(pObject->GetTypeId());
}

BOOL IsObjectSelectedInView(CDrawableObj* pObject)
{
    CPageDrawSite* pSite = GetPageDrawSite();
    return pSite != nullptr && pSite->IsObjectSelected(pObject) ? TRUE : FALSE;
}

void ForEachInDrawOrder(const CPageInfo* pPage, const std::function<void(CDrawableObj*)>& fn)
{
    // Unselected objects go first and selected ones second, so the selected ones end up on top.
    // The callback must change neither the selection nor the object list, or an object could be
    // visited twice or left out.
    for (int nPass = 0; nPass < 2; ++nPass) {
        const BOOL bSelectedPass = nPass == 1 ? TRUE : FALSE;
        for (CDrawableObj* pObject : pPage->GetObjects()) {
            if (pObject != nullptr && IsObjectSelectedInView(pObject) == bSelectedPass)
                fn(pObject);
        }
    }
}

} // namespace page_rendering

namespace page_draw_site {

// A plain link that is never freed here; it must be reset before the site it points to is
// destroyed.
CPageDrawSite* g_pSite = nullptr;

} // namespace page_draw_site

void SetPageDrawSite(CPageDrawSite* pSite)
{
    page_draw_site::g_pSite = pSite;
}

CPageDrawSite* GetPageDrawSite()
{
    return page_draw_site::g_pSite;
}
