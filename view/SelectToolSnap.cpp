// Snapping to connection points and constructions on a page, and geometry look-ups by id.

#include "view/SelectToolSnapSite.h"

#include <utility>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgSnapSearch.h"
#include "framework/UndoElementContainer.h"
#include "platform/base/Array.h"
#include "slides/RichTextObj.h"
#include "view/ObjCreateTool.h"
#include "view/ObjCreateToolSites.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace select_tool_snap {

// The creation types whose new points may land on constructions: a point, a line, a divided
// segment and a circle.
constexpr WORD kConstructionTypes[] = {10101, 10201, 10216, 10301};
// The only nMode value for which SnapToConnectionPoint can switch the construction search on.
constexpr int kConstructionMode = 1;

// Collects the page's geometry boards in page order. A null container or a negative page, such as
// the -1 for no page, gives an empty list, so the searches built on it have no boards to look
// through. The pointers are borrowed from the page.
std::vector<CPgCollect*> BoardsOfPage(CRichTextObj* pContainer, int nPage)
{
    std::vector<CPgCollect*> boards;
    if (pContainer == nullptr || nPage < 0)
        return boards;
    CPtrArray arrObjects;
    pContainer->GetPageObjects(nPage, &arrObjects);
    for (INT_PTR i = 0; i < arrObjects.GetSize(); ++i) {
        auto* pObject = static_cast<CDrawableObj*>(arrObjects[i]);
        if (pObject != nullptr && pObject->GetClassTypeId() == kTypeIdGeometryBoard)
            if (auto* pBoard = dynamic_cast<CPgCollect*>(pObject))
                boards.push_back(pBoard);
    }
    return boards;
}

// An armed type alone is not enough: the creation tool must also be the view's current tool.
BOOL IsCreatingConstructions(CQLView* pView)
{
    if (pView == nullptr || pView->GetCurrentTool() != pView->GetCreateTool())
        return FALSE;
    const WORD wArmed = pView->GetCreateTool()->GetArmedType();
    for (WORD wType : kConstructionTypes) {
        if (wArmed == wType)
            return TRUE;
    }
    return FALSE;
}

} // namespace select_tool_snap

CPgBase* CSelectTool::SnapToConnectionPoint(int nPage, CPgBase* pMoving, int nMode, POINT* pPoint, int nExtra,
                                            SnapResult* pResult)
{
    using namespace select_tool_snap;
    // The view's container is preferred, and the tool's own is used only without a view; the
    // look-ups below follow the same rule.
    const std::vector<CPgCollect*> boards = BoardsOfPage(m_pView != nullptr ? m_pView->GetPageContainer() : m_pPageContainer, nPage);
    CPgBoardsSnapSite search(boards);
    // Constructions are offered only while the creation tool makes one of its four kinds.
    search.SetConstructionSearch(nMode == kConstructionMode && IsCreatingConstructions(m_pView), PgConstructionSnapTolerance());
    return search.SnapToConnectionPoint(nPage, pMoving, nMode, pPoint, nExtra, pResult);
}

CPgBase* CSelectTool::FindGeometryElement(LONG nId, int nPage)
{
    const std::vector<CPgCollect*> boards =
        select_tool_snap::BoardsOfPage(m_pView != nullptr ? m_pView->GetPageContainer() : m_pPageContainer, nPage);
    return PgFindElementById(boards, nId);
}

void CSelectTool::ReselectGeometryElements()
{
    if (m_arrElementsToReselect.empty())
        return;
    // The list is moved out and emptied first, so each request is served once and a change to the
    // member during the calls below cannot disturb the loops. The stored pointers must still be
    // valid, since their ids are read here.
    const std::vector<CDrawableObj*> arrElements = std::exchange(m_arrElementsToReselect, {});
    DeselectAll();
    // The first element decides the page for all of them; an element whose id is not on that
    // page's boards is skipped silently.
    const int nPage = GetBoardViewContext(arrElements.front());
    std::vector<CPgCollect*> boards =
        select_tool_snap::BoardsOfPage(m_pView != nullptr ? m_pView->GetPageContainer() : m_pPageContainer, nPage);
    for (CPgCollect* pBoard : boards)
        pBoard->ClearSelection();
    for (CDrawableObj* pElement : arrElements) {
        for (CPgCollect* pBoard : boards) {
            // Matching goes by id, so what gets selected is the object the board holds now, which
            // need not be the stored pointer. The search does not stop at the first match: an id
            // present on two boards is selected on both.
            CPgBase* pFound = pBoard->FindObjectByIdInLists(pElement->GetObjectId());
            if (pFound == nullptr)
                continue;
            (void)Select(pBoard);
            (void)pBoard->AddToSelection(pFound);
        }
    }
    RefreshElementSelection();
}

// Asks the page's chemical structures in list order and returns the first element found, so an
// earlier structure wins where two overlap. pFound may be null and is written only on a hit.
CDocObject* CSelectTool::FindChemElementAt(int nPage, int nKind, POINT pt, ChemElementAt* pFound)
{
    CRichTextObj* pContainer = m_pView != nullptr ? m_pView->GetPageContainer() : m_pPageContainer;
    if (pContainer == nullptr || nPage < 0)
        return nullptr;
    CPtrArray arrObjects;
    pContainer->GetPageObjects(nPage, &arrObjects);
    for (INT_PTR i = 0; i < arrObjects.GetSize(); ++i) {
        auto* pObject = static_cast<CDrawableObj*>(arrObjects[i]);
        if (pObject == nullptr || pObject->GetTypeId() != kTypeIdChemStructure)
            continue;
        // Starts as the point asked for, so the result holds a defined position even if the site
        // leaves it alone.
        POINT ptElement = pt;
        CDocObject* pElement = GetCreateStructureSite()->FindElementAt(pObject, nKind, pt, &ptElement);
        if (pElement == nullptr)
            continue;
        if (pFound != nullptr)
            *pFound = ChemElementAt{ptElement, pObject};
        return pElement;
    }
    return nullptr;
}

CPgBase* CSelectToolSnapSite::SnapToConnectionPoint(int nPage, CPgBase* pMoving, int nMode, POINT* pPoint, int nExtra,
                                                    SnapResult* pResult)
{
    return m_pTool->SnapToConnectionPoint(nPage, pMoving, nMode, pPoint, nExtra, pResult);
}

CPgBase* CSelectToolSnapSite::FindGeometryElement(LONG nId, int nPage)
{
    return m_pTool->FindGeometryElement(nId, nPage);
}

void CSelectToolSnapSite::AddMovedElement(CPgBase* pElement)
{
    // Null is ignored, but repeats are not filtered: an element reported twice is listed twice.
    if (pElement != nullptr)
        m_pTool->GetMovedElements().push_back(pElement);
}

void CSelectToolSnapSite::ForgetPendingSelection()
{
    // Once the list is empty, ReselectGeometryElements returns at its first test and leaves the
    // selection as it is.
    m_pTool->GetElementsToReselect().clear();
}
