/*
 * Keeps the process-wide pointers through which the editing view reaches its neighbouring
 * subsystems, and supplies the defaults used while a pointer is null. The getters read their
 * pointer on each call, so a setter takes effect at the next call and setting null brings the
 * default back. Nothing here deletes a bound object, so it must outlive its binding. The OLE and
 * animation defaults do real work, asking the item wrapper, the main frame and the slide pane
 * data.
 */
#include "view/QLViewSites.h"

#include "animation/AnimationPathManagerSite.h"
#include "app/MainFrame.h"
#include "app/RectCntrItem.h"
#include "view/QLView.h"
#include "platform/ui/WinApp.h"
#include "view/QLViewCommandMap.h"
#include "framework/IntArray.h"
#include "slides/SlidePanData.h"

namespace qlview_sites {

ViewMotionPathsFactory g_pfnMotionPaths = nullptr;
CViewCommandMap* g_pCommandMap = nullptr;
COleItemSite* g_pOleItems = nullptr;
CChemLabelSite* g_pChemLabels = nullptr;
CAnimationPaneState* g_pAnimationPane = nullptr;

template <class T>
T* BoundOrFallback(T* pBound)
{
    // One fallback per type is built on first use and shared by all callers, so getters built on
    // this never return null.
    static T fallback;
    return pBound != nullptr ? pBound : &fallback;
}

} // namespace qlview_sites

void SetViewMotionPathsFactory(ViewMotionPathsFactory pfnFactory)
{
    qlview_sites::g_pfnMotionPaths = pfnFactory;
}

std::unique_ptr<CViewMotionPaths> CreateViewMotionPaths(CQLView* pView)
{
    // Without a factory the view gets the path manager's site, not the idle base class.
    if (qlview_sites::g_pfnMotionPaths != nullptr)
        return qlview_sites::g_pfnMotionPaths(pView);
    return CreateAnimationPathManagerSite(pView);
}

CViewCommandMap* GetViewCommandMap()
{
    if (qlview_sites::g_pCommandMap != nullptr)
        return qlview_sites::g_pCommandMap;
    return GetQLViewCommandMap();
}

void SetViewCommandMap(CViewCommandMap* pMap)
{
    qlview_sites::g_pCommandMap = pMap;
}

namespace qlview_sites {

CQXOleCntrItem* ItemOf(CDrawableObj* pWrapper)
{
    // The cast gives null for a null wrapper as well as for another type, which the OLE methods
    // below rely on.
    auto* pObject = dynamic_cast<CRectCntrItem*>(pWrapper);
    return pObject != nullptr ? pObject->GetItem() : nullptr;
}

} // namespace qlview_sites

const void* COleItemSite::GetClientItem(CDrawableObj* pWrapper)
{
    return qlview_sites::ItemOf(pWrapper);
}

BOOL COleItemSite::IsOpenInPlace(CDrawableObj* pWrapper)
{
    const CQXOleCntrItem* pItem = qlview_sites::ItemOf(pWrapper);
    return pItem != nullptr && pItem->IsInPlaceActive() ? TRUE : FALSE;
}

void COleItemSite::ShowItem(CDrawableObj* pWrapper, const RECT& rcPixels, CQLView* pView)
{
    CQXOleCntrItem* pItem = qlview_sites::ItemOf(pWrapper);
    if (pItem == nullptr)
        return;
    (void)pItem->SetItemRects(&rcPixels, &rcPixels);
    (void)pItem->DoVerb(kOleVerbShow, pView);
}

COleItemSite* GetOleItemSite()
{
    return qlview_sites::BoundOrFallback(qlview_sites::g_pOleItems);
}

void SetOleItemSite(COleItemSite* pSite)
{
    qlview_sites::g_pOleItems = pSite;
}

CChemLabelSite* GetChemLabelSite()
{
    return qlview_sites::BoundOrFallback(qlview_sites::g_pChemLabels);
}

void SetChemLabelSite(CChemLabelSite* pSite)
{
    qlview_sites::g_pChemLabels = pSite;
}

BOOL CAnimationPaneState::IsCustomAnimationPageShown()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return pFrame != nullptr && pFrame->IsAnimationPageActive() ? TRUE : FALSE;
}

void CAnimationPaneState::GetSelectedItems(std::vector<int>* pIndexes)
{
    CIntArray arrSelected;
    (void)GetSlidePanData()->GetSelectedAnimationItems(&arrSelected);
    // Indexes are appended to what the vector already holds; a caller wanting only the selection
    // passes an empty one.
    for (INT_PTR i = 0; i < arrSelected.GetSize(); ++i)
        pIndexes->push_back(arrSelected[i]);
}

CAnimationPaneState* GetAnimationPaneState()
{
    return qlview_sites::BoundOrFallback(qlview_sites::g_pAnimationPane);
}

void SetAnimationPaneState(CAnimationPaneState* pState)
{
    qlview_sites::g_pAnimationPane = pState;
}
