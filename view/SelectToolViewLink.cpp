/*
 * Answers what drawable objects ask about the editing view by asking the tool and its current view
 * at each call. No answer is stored here, so a change of view, zoom or selection shows at the next
 * question.
 */
#include "view/SelectToolViewLink.h"

#include "framework/UnitMapper.h"
#include "view/PageView.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

const CUnitMapper& CSelectToolViewLink::GetUnitMapper() const
{
    CQLView* pView = m_pTool->GetView();
    // A tool without a view, or a view without a converter, falls back to the base class, so
    // callers always get a usable reference.
    if (pView == nullptr || pView->GetUnitMapper() == nullptr)
        return CObjectViewLink::GetUnitMapper();
    return *pView->GetUnitMapper();
}

BOOL CSelectToolViewLink::IsRotateMode() const
{
    return m_pTool->GetRotateState() == kRotateStateRotate ? TRUE : FALSE;
}

BOOL CSelectToolViewLink::IsObjectSelected(const CDrawableObj* pObject) const
{
    return m_pTool->IsSelected(pObject);
}

// Only in the editing window itself: page thumbnails, clipboard pictures and single-object
// images (drawn outside the window's paint or with the selection suppressed) leave them out.
BOOL CSelectToolViewLink::AreHiddenPointsShown() const
{
    const CQLView* pView = m_pTool->GetView();
    return m_pTool->AreHiddenPointsShown() && pView != nullptr && pView->IsPaintingWindow() &&
                   !pView->IsSuppressSelection()
               ? TRUE
               : FALSE;
}

BOOL CSelectToolViewLink::IsSelectToolEditing() const
{
    const CQLView* pView = m_pTool->GetView();
    // This tool must be the view's current one, the window must be in the middle of painting, and
    // no slide show window may be visible.
    return pView != nullptr && pView->GetCurrentTool() == m_pTool && pView->IsPaintingWindow() &&
                   !GetPageViewShell().IsShowWindowVisible()
               ? TRUE
               : FALSE;
}

void CSelectToolViewLink::OnBoardSelectionChanged()
{
    m_pTool->RefreshElementSelection();
}

void CSelectToolViewLink::PageToDevicePoints(POINT* pPoints, int nCount, int /*nPageIndex*/) const
{
    // The page index is ignored: one converter serves every page, and the points are overwritten
    // in place.
    GetUnitMapper().LogicalToDevicePoints(pPoints, nCount);
}

void CSelectToolViewLink::PageToDeviceRects(RECT* pRects, int nCount, int /*nPageIndex*/) const
{
    GetUnitMapper().LogicalToDeviceRects(pRects, nCount);
}
