// The editing-view services that live with the runner: the selection is cleared before a run
// and copied for the custom animation pane, and custom-show entries give their slide lists up.

#include "animation/XAnimationAct.h"

#include "framework/DrawingContext.h"
#include "platform/base/Array.h"
#include "slides/CustomShowList.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

void ClearViewSelection()
{
    auto* pView = dynamic_cast<CQLView*>(GetActivePageView());
    if (pView != nullptr)
        pView->GetSelectTool()->DeselectAll();
}

void CopySelectionList(CSelectTool* pTool, CPtrArray* pObjects)
{
    pObjects->RemoveAll();
    if (pTool == nullptr)
        return;
    for (CDrawableObj* pObject : pTool->GetSelection())
        pObjects->Add(pObject);
}

void ReleaseCustomShowEntry(SCUSTOMSHOWINFO* pEntry)
{
    if (pEntry == nullptr)
        return;
    pEntry->arrSlideIds.clear();
    pEntry->arrSlideIds.shrink_to_fit();
}
