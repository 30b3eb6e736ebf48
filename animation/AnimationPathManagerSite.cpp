/*
 * Passes the view's mouse, keyboard, cursor, command and drawing calls on to the motion path
 * editor. The editor is fetched from the view again for every call and not kept here, so the view
 * may have none at times. In that case the handlers return FALSE, which leaves the input to the
 * caller, and the void calls do nothing. The site holds no editing state of its own; selection and
 * mode are asked of the editor.
 */
#include "animation/AnimationPathManagerSite.h"

#include "animation/AnimationPathManager.h"
#include "view/QLView.h"

// Returns nullptr both without a view and when the view has no editor, so callers need only one
// test.
CAnimationPathManager* CAnimationPathManagerSite::Editor() const
{
    return m_pView != nullptr ? m_pView->GetAnimationPathManager() : nullptr;
}

BOOL CAnimationPathManagerSite::OnLButtonDown(UINT nFlags, int x, int y)
{
    return Editor() != nullptr && Editor()->OnLButtonDown(nFlags, x, y);
}

BOOL CAnimationPathManagerSite::OnLButtonUp(UINT nFlags, int x, int y)
{
    return Editor() != nullptr && Editor()->OnLButtonUp(nFlags, x, y);
}

BOOL CAnimationPathManagerSite::OnLButtonDblClk(UINT nFlags, int x, int y)
{
    return Editor() != nullptr && Editor()->OnLButtonDblClk(nFlags, x, y);
}

BOOL CAnimationPathManagerSite::OnMouseMove(UINT nFlags, int x, int y)
{
    return Editor() != nullptr && Editor()->OnMouseMove(nFlags, x, y);
}

BOOL CAnimationPathManagerSite::OnRButtonDown(UINT nFlags, int x, int y)
{
    return Editor() != nullptr && Editor()->OnRButtonDown(nFlags, x, y);
}

BOOL CAnimationPathManagerSite::OnRButtonUp(UINT nFlags, int x, int y)
{
    return Editor() != nullptr && Editor()->OnRButtonUp(nFlags, x, y);
}

BOOL CAnimationPathManagerSite::OnRButtonDblClk(UINT nFlags, int x, int y)
{
    return Editor() != nullptr && Editor()->OnRButtonDblClk(nFlags, x, y);
}

BOOL CAnimationPathManagerSite::OnKeyDown(UINT nVirtKey, UINT nRepeat, UINT nModifiers)
{
    return Editor() != nullptr && Editor()->OnKeyDown(nVirtKey, nRepeat, nModifiers);
}

BOOL CAnimationPathManagerSite::OnKeyUp(UINT nVirtKey, UINT nRepeat, UINT nModifiers)
{
    return Editor() != nullptr && Editor()->OnKeyUp(nVirtKey, nRepeat, nModifiers);
}

BOOL CAnimationPathManagerSite::OnSetCursor(POINT* pPoint)
{
    // A null point is refused here, because it is dereferenced for the editor.
    return Editor() != nullptr && pPoint != nullptr && Editor()->SetCursorForPoint(*pPoint);
}

void CAnimationPathManagerSite::OnPathCommand(UINT nID)
{
    if (Editor() != nullptr)
        (void)Editor()->OnPathCommand(nID);
}

BOOL CAnimationPathManagerSite::OnUpdatePathCommand(CCmdUI* pCmdUI)
{
    return Editor() != nullptr && pCmdUI != nullptr && Editor()->OnUpdatePathCommand(pCmdUI);
}

BOOL CAnimationPathManagerSite::IsPathSelected()
{
    return Editor() != nullptr && !Editor()->GetSelectedPaths().empty();
}

void CAnimationPathManagerSite::DrawPaths(CDC* pDC, CUnitMapper* pMapper)
{
    if (Editor() != nullptr)
        Editor()->Draw(pDC, pMapper, 0);
}

void CAnimationPathManagerSite::EndPathEditing()
{
    // An idle editor is left alone, so calling this repeatedly does no extra work.
    if (Editor() != nullptr && Editor()->GetMode() != kPathModeIdle)
        Editor()->EndEditing();
}

BOOL CAnimationPathManagerSite::DropSelectedPath()
{
    // Tests the selection rather than the mode, and TRUE tells the caller that there was one to
    // drop. The paths themselves are not deleted here.
    if (Editor() == nullptr || Editor()->GetSelectedPaths().empty())
        return FALSE;
    Editor()->EndEditing();
    return TRUE;
}

std::unique_ptr<CViewMotionPaths> CreateAnimationPathManagerSite(CQLView* pView)
{
    return std::make_unique<CAnimationPathManagerSite>(pView);
}
