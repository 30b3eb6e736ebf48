// Small questions about a page asked by the page browser, the show runner and the selection
// tool, and the table a content placeholder's table button asks for.

#include "Pg/board/PgCollect.h"
#include "framework/DrawingContext.h"
#include "framework/ObjCreate.h"
#include "platform/base/Array.h"
#include "slides/RichTextObj.h"
#include "text/XContentObj.h"
#include "view/ObjCreateTool.h"
#include "view/ObjCreateToolSites.h"
#include "view/QLView.h"
#include "view/QLViewCommandMap.h"

namespace rich_text_page_queries {

// The table the placeholder's button asks for: five columns, four rows.
constexpr int kInsertTableColumns = 5;
constexpr int kInsertTableRows = 4;

BOOL BoardHasTraces(CDrawableObj* pObject)
{
    const auto* pBoard = dynamic_cast<const CPgCollect*>(pObject);
    return pBoard != nullptr && pBoard->HasTraces();
}

} // namespace rich_text_page_queries

int CRichTextObj::PageHasTransitionOrEffects(int nPage)
{
    const CPageInfo* pPage = GetPage(nPage);
    if (pPage == nullptr)
        return 0;
    // The effect alone marks a transition: the flag bits next to it are set on every slide.
    if (pPage->GetTransition().wEffect != 0)
        return 1;
    for (const PageBuild* pItem : pPage->GetAnimationItems()) {
        if (pItem->effect.GetIndex() != 0)
            return 1;
    }
    return 0;
}

int CRichTextObj::PageNeedsTraceLayer(int nPage)
{
    const CPageInfo* pPage = nPage >= 0 && nPage < GetPageCount() ? GetPage(nPage) : nullptr;
    if (pPage == nullptr)
        return 0;
    for (CDrawableObj* pObject : pPage->GetObjects()) {
        if (pObject->GetTypeId() == CPgCollect::kTypeId && rich_text_page_queries::BoardHasTraces(pObject))
            return 1;
    }
    return 0;
}

int CRichTextObj::CollectLinkedObjects(CPtrArray* pOut)
{
    const CPageInfo* pPage = GetPage(GetCurPageIndex());
    if (pPage == nullptr || pOut == nullptr)
        return 0;
    int nAdded = 0;
    for (CDrawableObj* pObject : pPage->GetObjects()) {
        if (pObject->GetTypeId() != CXContentObj::kTypeId && pPage->FindHyperlinkAssociation(pObject) == nullptr)
            continue;
        pOut->Add(pObject);
        ++nAdded;
    }
    return nAdded;
}

// The insert-table dialog comes from the view services (AskTableSize); Cancel makes no table.
CDrawableObj* CRichTextObj::InsertTable()
{
    using namespace rich_text_page_queries;
    auto* pView = dynamic_cast<CQLView*>(GetActivePageView());
    CDrawableObj* pTarget = pView != nullptr ? pView->GetInsertionTarget() : nullptr;
    if (pTarget == nullptr || (pTarget->GetStateFlags() & kObjStateLocked) != 0)
        return nullptr;
    int nRows = kInsertTableRows;
    int nColumns = kInsertTableColumns;
    if (!GetViewCommandServices()->AskTableSize(pView, &nRows, &nColumns))
        return nullptr;
    pView->ArmTool(kTypeIdTable, -1, /*bToggle=*/FALSE);
    CObjCreateTool* pTool = pView->GetCreateTool();
    CREATETABLESTRUCT* pCreate = pTool->GetTableCreate();
    *pCreate = CREATETABLESTRUCT{};
    pCreate->nRows = nRows;
    pCreate->nColumns = nColumns;
    CDrawableObj* pTable = pTool->CreateTable();
    if (pTable != nullptr) {
        pTable->SetPageIndex(GetCurPageIndex());
        GetCreateTableSite()->Relayout(pTable);
    }
    pView->ArmTool(kCreateTypeNone, -1, /*bToggle=*/FALSE);
    return pTable;
}
