// The previews a slide plays in the editing view: chosen animation items, the transition and
// the whole slide, each run by the show runner over the view's page rectangle.

#include <memory>
#include <vector>

#include "animation/XAnimationAct.h"
#include "framework/DrawingContext.h"
#include "framework/IntArray.h"
#include "slides/RichTextObj.h"
#include "slides/SlidePanData.h"
#include "view/PageView.h"

namespace rich_text_preview {

void DeleteItems(const std::vector<PageBuild*>* pItems)
{
    if (pItems == nullptr)
        return;
    for (PageBuild* pItem : *pItems)
        std::unique_ptr<PageBuild> pOwned(pItem);
}

} // namespace rich_text_preview

void CRichTextObj::PreviewInActiveView(int nSlide, int nMode, const std::vector<PageBuild*>* pItems, int nFlag)
{
    auto* pView = dynamic_cast<CPageView*>(GetActivePageView());
    CXAnimationAct* pRunner = GetAnimationAct();
    if (pView == nullptr || pRunner == nullptr || GetPage(nSlide) == nullptr) {
        if (nFlag != 0)
            rich_text_preview::DeleteItems(pItems);
        return;
    }
    RECT rcPage = {0, 0, 0, 0};
    pView->GetPageRect(&rcPage, /*bDevice=*/TRUE);
    pView->PageToClientRects(&rcPage, 1);
    PrepareShowOrder(nSlide, kShowOrderStartPageOnly);
    // The runner owns given items from here on, also when it does not start.
    (void)pRunner->StartShow(pView, rcPage, nMode, this, pItems, nFlag != 0 ? TRUE : FALSE);
}

void CRichTextObj::PreviewAnimationItems(const std::vector<PageBuild*>* pItems, int nFlag)
{
    if (!GetSlidePanData()->IsAutoPreview() || pItems == nullptr || pItems->empty()) {
        if (nFlag != 0)
            rich_text_preview::DeleteItems(pItems);
        return;
    }
    PreviewInActiveView(GetCurPageIndex(), kShowBuildsPreview, pItems, nFlag);
}

void CRichTextObj::PreviewAnimationItemsAt(const CIntArray* pIndexes)
{
    const CPageInfo* pSlide = GetPage(GetCurPageIndex());
    if (pSlide == nullptr || pIndexes == nullptr)
        return;
    std::vector<PageBuild*> arrItems;
    for (int i = 0; i < pIndexes->GetSize(); ++i) {
        if (PageBuild* pItem = pSlide->GetAnimationItem((*pIndexes)[i]))
            arrItems.push_back(pItem);
    }
    PreviewAnimationItems(&arrItems, 0);
}

void CRichTextObj::PreviewTransition(int nSlide)
{
    if (!GetSlidePanData()->IsAutoPreview())
        return;
    PreviewInActiveView(nSlide, kShowTransitionPreview, nullptr, 0);
}

void CRichTextObj::PlaySlide(int nSlide)
{
    PreviewInActiveView(nSlide, kShowSlidePreview, nullptr, 0);
}
