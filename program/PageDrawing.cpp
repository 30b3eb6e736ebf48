#include "program/PageDrawing.h"

#include <algorithm>

#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "framework/PageSetupInfo.h"
#include "framework/UnitMapper.h"
#include "graphics/FillEffect.h"
#include "platform/base/Array.h"
#include "platform/gdi/DC.h"
#include "program/DocumentInUse.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"

namespace {

constexpr int kScreenDpi = 96;

// The page's size in document units: the container's page set-up, else the default slide.
SIZE PageSizeOf(const CRichTextObj& container)
{
    const PAGESETUPINFO* pSetup = container.GetPageSetup();
    if (pSetup != nullptr && pSetup->nWidth > 0 && pSetup->nHeight > 0)
        return SIZE{pSetup->nWidth, pSetup->nHeight};
    return SIZE{kDefaultPageWidth, kDefaultPageHeight};
}

// The largest rectangle of the page's proportions inside rcTarget, centred.
CRect FitPage(SIZE sizePage, const CRect& rcTarget)
{
    const long long nTargetWidth = rcTarget.Width();
    const long long nTargetHeight = rcTarget.Height();
    long long nWidth = nTargetWidth;
    long long nHeight = nTargetWidth * sizePage.cy / sizePage.cx;
    if (nHeight > nTargetHeight) {
        nHeight = nTargetHeight;
        nWidth = nTargetHeight * sizePage.cx / sizePage.cy;
    }
    const int x = rcTarget.left + static_cast<int>((nTargetWidth - nWidth) / 2);
    const int y = rcTarget.top + static_cast<int>((nTargetHeight - nHeight) / 2);
    return CRect(x, y, x + static_cast<int>(nWidth), y + static_cast<int>(nHeight));
}

// The page's own background, else that of the master it follows, else the first master's.
const SFillEffect* BackgroundOf(CQLDoc& doc, int nKind, const CPageInfo& page)
{
    if (const SFillEffect* pFill = page.GetBackgroundFill())
        return pFill;
    if (nKind != kPageKindSlides)
        return nullptr;
    auto* pMasters = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlideMasters));
    if (pMasters == nullptr || pMasters->GetPageCount() == 0)
        return nullptr;
    const int nMaster = std::clamp<int>(page.GetMasterIndex(), 0, pMasters->GetPageCount() - 1);
    const CPageInfo* pMaster = pMasters->GetPage(nMaster);
    return pMaster != nullptr ? pMaster->GetBackgroundFill() : nullptr;
}

} // namespace

// FIXME: the editing view's page drawing (CPageView::OnDraw through CRichTextObj::DrawPage,
// with the master layers and the trace layer) replaces this walk over the page when the page
// view and the editing view land; until then the page draws its background and its objects
// here, through the objects' own Draw.
BOOL DrawDocumentPage(CQLDoc& doc, int nKind, int nPage, CDC* pDC, const CRect& rcTarget)
{
    auto* pContainer = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(nKind));
    if (pContainer == nullptr || pDC == nullptr || nPage < 0 || nPage >= pContainer->GetPageCount())
        return FALSE;
    const CPageInfo* pPage = pContainer->GetPage(nPage);
    if (pPage == nullptr || rcTarget.IsRectEmpty())
        return FALSE;
    const SIZE sizePage = PageSizeOf(*pContainer);
    const CRect rcPage = FitPage(sizePage, rcTarget);
    if (rcPage.IsRectEmpty())
        return FALSE;
    CDocumentInUse inUse(doc);
    pDC->FillSolidRect(&rcPage, RGB(255, 255, 255));
    if (const SFillEffect* pFill = BackgroundOf(doc, nKind, *pPage))
        DrawFillEffect(pDC, pFill, &rcPage);

    CUnitMapper mapper;
    mapper.SetResolution(kScreenDpi, kScreenDpi);
    const long long nZoom = static_cast<long long>(rcPage.Width()) * kDefaultZoom * kDocUnitsPerInch /
                            (static_cast<long long>(kScreenDpi) * sizePage.cx);
    mapper.SetZoom(static_cast<int>(std::clamp<long long>(nZoom, kMinZoom, kMaxZoom)));
    CDCSaver saved(*pDC);
    pDC->IntersectClipRect(&rcPage);
    pDC->SetViewportOrg(rcPage.left, rcPage.top);
    CPtrArray arrObjects;
    pContainer->GetPageObjects(nPage, &arrObjects);
    for (INT_PTR i = 0; i < arrObjects.GetSize(); ++i)
        if (auto* pObject = static_cast<CDrawableObj*>(arrObjects.GetAt(i)))
            pObject->Draw(pDC, &mapper, 0);
    return TRUE;
}
