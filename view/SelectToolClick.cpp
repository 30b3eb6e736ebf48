// Click selection, the double click and the object context menu of the selection tool.

#include "app/QLDoc.h"
#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "platform/ui/ContextMenuManager.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"
#include "view/SelectTool.h"
#include "view/SelectToolSites.h"

namespace select_click {

BOOL IsInTextFlow(const CDrawableObj* pObject)
{
    return (pObject->GetStateFlags() & kObjStateInTextFlow) != 0 ? TRUE : FALSE;
}

BOOL IsPlainTextKind(WORD wType)
{
    return wType == kTypeIdText30101 || wType == kTypeIdText30102 ? TRUE : FALSE;
}

} // namespace select_click

// Works on the m_pHitObject and hit code that an earlier hit test left behind. TRUE means that the
// selection was settled here and the views were told. FALSE covers a disabled handle, a Shift
// press on nothing, a press handed to a handle of a selected object, and a Shift press on an
// object already selected.
BOOL CSelectTool::ClickSelect(UINT nFlags, int x, int y, int nCode)
{
    if (nCode == kHitHandleDisabled)
        return FALSE;
    const BOOL bShift = (nFlags & kMouseFlagShift) != 0 ? TRUE : FALSE;
    CDrawableObj* pHit = m_pHitObject;
    if (pHit != nullptr) {
        CDrawableObj* pPrimary = GetPrimary();
        // Objects in the text flow and plain text kinds cannot join a group by Shift, whether they
        // are the primary object or the one hit. The press is turned into a miss, so the Shift
        // test below returns FALSE and the selection stays as it was.
        if (bShift && ((pPrimary != nullptr && (select_click::IsInTextFlow(pPrimary) ||
                                                select_click::IsPlainTextKind(pPrimary->GetTypeId()))) ||
                       select_click::IsInTextFlow(pHit) || select_click::IsPlainTextKind(pHit->GetTypeId()))) {
            pHit = nullptr;
            m_pHitObject = nullptr;
            nCode = kHitMiss;
        } else if (pPrimary != nullptr && pHit->GetPageIndex() != pPrimary->GetPageIndex()) {
            // A selection does not span pages. A hit on another page drops the old selection
            // first, even when Shift is held.
            DeselectAll();
        }
    }
    if (pHit == nullptr) {
        if (bShift)
            return FALSE;
        DeselectAll();
    } else if (!IsSelected(pHit)) {
        if (!bShift)
            DeselectAll();
        pHit->OnLButtonDown(nFlags, x, y);
        Select(pHit);
    } else if (nCode != kHitBody && nCode != kHitFrameEdge) {
        // Neither body nor frame edge means that a handle or special point of a selected object
        // was hit. Shift keeps the group together, while a plain press cuts it down to this object
        // before the drag. Either way the object receives the press itself.
        if (bShift) {
            m_nMouseMode = kMouseModeShiftForward;
        } else {
            if (GetSelectedCount() > 1)
                SelectOnly(pHit);
            m_nMouseMode = kMouseModeObjectDrags;
        }
        pHit->OnLButtonDown(nFlags, x, y);
        return FALSE;
    } else if (bShift) {
        // Shift takes the object out of the group, but the last selected one stays, so this path
        // cannot empty the selection.
        if (GetSelectedCount() > 1)
            Deselect(pHit);
        return FALSE;
    } else if (nCode == kHitFrameEdge) {
        SelectOnly(pHit);
    } else {
        // A plain click on the body of one of several selected objects leaves just that one: with
        // A, B and C selected, a click on B ends with B.
        DeselectAll();
        Select(pHit);
    }
    m_nMouseMode = kMouseModeSelected;
    CDrawableObj* pPrimary = GetPrimary();
    // The primary object is read again because the branches above may have changed it. With
    // nothing selected, or with an object edited in place, the mouse mode set just above is
    // replaced, so this test has to follow that assignment.
    if (pPrimary == nullptr || IsEditedInPlace(pPrimary)) {
        m_rcStartFrame = UnionOfBounds();
        m_nMouseMode = kMouseModeObjectDrags;
    }
    UpdateAllViews(FALSE);
    return TRUE;
}

// A table counts only while it is selected alone, whereas the text kinds count in a group too. The
// pointer must not be null.
BOOL CSelectTool::IsEditedInPlace(const CDrawableObj* pObject) const
{
    const WORD wType = pObject->GetTypeId();
    const BOOL bSingleTable = GetSelectedCount() == 1 && wType == kTypeIdTable;
    return bSingleTable || IsTextFormatKind(wType) || select_click::IsPlainTextKind(wType) ? TRUE : FALSE;
}

// ---- Double click and context menu

int CSelectTool::OnLButtonDblClk(UINT nFlags, int x, int y)
{
    const POINT ptDevice = {x, y};
    m_nPageAtDown = PageFromPoint(ptDevice);
    if (m_nPageAtDown == -1) {
        if (m_pView != nullptr && m_pView->m_hWnd != nullptr)
            m_pView->SendMessage(WM_COMMAND, ID_VIEW_PAGE_SETUP, 0);
        return 0;
    }
    const POINT pt = ToLogical(ptDevice, m_nPageAtDown);
    m_nMouseState = kMouseStateContainer;
    // No hit test is run here; the object found by the preceding one is used. It becomes the sole
    // selection before it gets the double click in document units.
    if (CDrawableObj* pHit = m_pHitObject) {
        if (!IsSelected(pHit)) {
            DeselectAll();
            Select(pHit);
        } else {
            SelectOnly(pHit);
        }
        pHit->OnLButtonDblClk(nFlags, pt.x, pt.y);
        UpdateAllViews(FALSE);
        return 1;
    }
    DeselectAll();
    // A double click on the page beside the objects belongs to the page container, after the
    // object selection has gone.
    if (m_pPageContainer != nullptr)
        m_pPageContainer->OnLButtonDblClk(nFlags, pt.x, pt.y);
    return 1;
}

// The text edited in the one selected frame takes a right press on it first: a formula table
// the caret is in opens its sheet there.
BOOL CSelectTool::RightPressIntoEditedText(UINT nFlags, int x, int y)
{
    CDrawableObj* pPrimary = GetSelectedCount() == 1 ? GetPrimary() : nullptr;
    // A 3-D graph opens its property sheet on a right press inside it.
    if (pPrimary == nullptr || !(IsTextFormatKind(pPrimary->GetTypeId()) ||
                                 select_click::IsPlainTextKind(pPrimary->GetTypeId()) ||
                                 pPrimary->GetTypeId() == kTypeIdGraph3D))
        return FALSE;
    const POINT ptDevice = {x, y};
    const int nPage = PageFromPoint(ptDevice);
    // The object's bounds mean something only on its own page, so a point on another page is
    // turned down before the bounds are compared.
    if (nPage == -1 || nPage != pPrimary->GetPageIndex())
        return FALSE;
    const POINT pt = ToLogical(ptDevice, nPage);
    const RECT rcBounds = pPrimary->GetBoundsRect();
    // PtInRect leaves out the right and bottom edges. The object is asked only for points inside,
    // and its refusal sends the press on to the context menu.
    if (!::PtInRect(&rcBounds, pt) || !pPrimary->OnRButtonDown(nFlags, pt.x, pt.y))
        return FALSE;
    if (CQLDoc* pDoc = m_pView != nullptr ? m_pView->GetQLDocument() : nullptr)
        pDoc->SetModifiedFlag(TRUE);
    UpdateAllViews(FALSE);
    return TRUE;
}

int CSelectTool::OnRButtonDown(UINT nFlags, int x, int y)
{
    if (RightPressIntoEditedText(nFlags, x, y))
        return 1;
    if (m_pView == nullptr || m_pView->m_hWnd == nullptr || afxContextMenuManager == nullptr)
        return 0;
    CMenu menu;
    if (!menu.Attach(::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_OBJECT_CONTEXT_MENU))))
        return 0;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup == nullptr)
        return 0;
    POINT pt = {x, y};
    // The menu is tracked in screen coordinates, so the point passes through client coordinates
    // first; the two conversions cannot change places.
    m_pView->PageToClientPoints(&pt, 1);
    m_pView->ClientToScreen(&pt);
    const UINT nCommand = afxContextMenuManager->TrackPopupMenu(pPopup->GetSafeHmenu(), pt.x, pt.y, m_pView);
    // Zero means that the menu was closed without a choice. The press still counts as handled, and
    // 1 is returned.
    if (nCommand != 0) {
        if (CWnd* pMain = AfxGetMainWnd())
            pMain->SendMessage(WM_COMMAND, nCommand, 0);
    }
    return 1;
}

int CSelectTool::OnRButtonUp(UINT /*nFlags*/, int /*x*/, int /*y*/)
{
    return 0;
}
