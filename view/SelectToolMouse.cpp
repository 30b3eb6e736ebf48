// Mouse input of the selection tool: button down picks, tracks or starts a rubber band; moves
// drive the band, the track or the object that drags itself; button up finishes them.

#include <algorithm>
#include <memory>

#include "app/QLDoc.h"
#include "app/StatusIndicators.h"
#include "framework/CmdObject.h"
#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "text/TextState.h"
#include "view/QLView.h"
#include "view/QLViewSites.h"
#include "view/SelectTool.h"
#include "view/SelectToolSites.h"

namespace select_mouse {

BOOL IsInTextFlow(const CDrawableObj* pObject)
{
    return (pObject->GetStateFlags() & kObjStateInTextFlow) != 0 ? TRUE : FALSE;
}

// kHitBody is ruled out before the mask is tried, so a body hit never passes for a handle,
// whatever bits it carries.
BOOL IsHandleCode(int nCode)
{
    return nCode != kHitBody && (nCode & kHitHandleBits) != 0 ? TRUE : FALSE;
}

BOOL IsBoardButton(int nCode)
{
    return nCode == kHitBoardMotion || nCode == kHitBoardShowHide || nCode == kHitBoardSeries ? TRUE : FALSE;
}

// Orders the corners so that the band may be pulled in either direction: an origin of (50, 80) and
// a pointer at (20, 100) give left 20, top 80, right 50, bottom 100.
RECT BandRect(POINT a, POINT b)
{
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

} // namespace select_mouse

// ---- Button down

int CSelectTool::OnLButtonDown(UINT nFlags, int x, int y)
{
    const POINT ptDevice = {x, y};
    if (m_pPageContainer != nullptr && GetAnimationPaneState()->IsCustomAnimationPageShown()) {
        // A label hit ends the press here, before the mouse is captured or any drag state changes.
        // A miss is passed on too, with its negative index, and then the press goes on as an
        // ordinary one.
        const int nIndex = m_pPageContainer->HitTestAniNumberFlag(0, &ptDevice);
        GetSelectAnimationSite()->SelectAnimationItem(nIndex, nFlags);
        if (nIndex >= 0)
            return 1;
    }
    m_rcStartFrame = UnionOfBounds();
    if (m_pView != nullptr && m_pView->m_hWnd != nullptr)
        m_pView->SetCapture();
    // All three points start equal. ptDown stays for HasMovedSinceDown, while OnMouseMove advances
    // the other two.
    m_track.ptDown = m_track.ptPrevDevice = m_track.ptCurDevice = ptDevice;
    const int nPage = PageFromPoint(ptDevice);
    // The page of the press fixes the coordinates of the whole gesture: later moves and the
    // release are converted with m_nPageAtDown even over another page, while m_nPageUnderMouse
    // follows the pointer.
    m_nPageAtDown = nPage;
    m_nPageUnderMouse = nPage;
    if (nPage == -1)
        return 0;
    ShowPageIndicator();
    const POINT pt = ToLogical(ptDevice, nPage);
    m_ptBandOrigin = m_ptBandLast = pt;
    m_rcBand = RECT{pt.x, pt.y, pt.x, pt.y};
    m_nMouseState = kMouseStateDown;
    // This test comes before the hit test and ClickSelect, so the selected range is still in place
    // when DropText reads it on release.
    if (GetSelectedCount() == 1 && IsPointInSelectedText(pt.x, pt.y, nullptr)) {
        m_nMouseMode = kMouseModeTextDrag;
        ResetDropTarget();
        return 1;
    }
    return ButtonDownOnPage(nFlags, x, y, pt);
}

// Settles what a press on a page does. A body hit on a plain object selects it and asks again for
// its handles, a handle code starts a track, and the rest goes to ClickSelect. If nothing is
// selected after that, the press starts a band in drawing mode or else goes to the page container.
int CSelectTool::ButtonDownOnPage(UINT nFlags, int x, int y, POINT pt)
{
    const BOOL bShiftOrCtrl = (nFlags & (kMouseFlagShift | kMouseFlagCtrl)) != 0 ? TRUE : FALSE;
    int nCode = HitTest(nFlags, &pt, 0);
    // Every path below calls this exactly once more before it starts a track or returns, so a new
    // early return needs the second call too.
    DrawHandlesOnTrackingDC();
    if (nCode == kHitBody && m_pHitObject != nullptr && !select_mouse::IsInTextFlow(m_pHitObject) &&
        m_pHitObject->GetTypeId() != kTypeIdTable && !bShiftOrCtrl) {
        CDrawableObj* pHit = m_pHitObject;
        const BOOL bNewlySelected = !IsSelected(pHit) ? TRUE : FALSE;
        if (bNewlySelected) {
            DeselectAll();
            Select(pHit);
            pHit->OnLButtonDown(nFlags, pt.x, pt.y);
        }
        // The object's own answer replaces the body code, so one press can both select an object
        // and start tracking one of its handles.
        nCode = pHit->HitTestHandles(&pt, nFlags);
        // The newly selected board has already received this press through OnLButtonDown above, so
        // no track or click selection follows it.
        if (bNewlySelected && pHit->GetTypeId() == kTypeIdGeometryBoard && select_mouse::IsBoardButton(nCode)) {
            DrawHandlesOnTrackingDC();
            return 1;
        }
    }
    if (select_mouse::IsHandleCode(nCode)) {
        if (!bShiftOrCtrl) {
            DrawHandlesOnTrackingDC();
            BeginTrack(nFlags, nCode, x, y);
            return 1;
        }
        // With Shift or Ctrl held, a handle counts as the body, so the press reaches ClickSelect
        // and does not start a track.
        nCode = kHitBody;
    }
    ClickSelect(nFlags, pt.x, pt.y, nCode);
    DrawHandlesOnTrackingDC();
    GetSelectAnimationSite()->UpdatePaneData();
    if (!m_arrSelection.empty()) {
        CollapseContainerTextSelection();
        return 1;
    }
    if (m_bDrawingMode) {
        m_nMouseMode = kMouseModeBand;
        return 1;
    }
    m_nMouseMode = kMouseModeContainer;
    // Leaving kMouseStateDown makes OnMouseMove and OnLButtonUp take their container branches and
    // return before they look at the mouse mode.
    m_nMouseState = kMouseStateContainer;
    if (m_pPageContainer != nullptr) {
        ActivateObject(m_pPageContainer, m_pView, TRUE);
        m_pPageContainer->OnLButtonDown(nFlags, x, y);
    }
    return 1;
}

// ---- Moves

int CSelectTool::OnMouseMove(UINT nFlags, int x, int y)
{
    const POINT ptDevice = {x, y};
    // A move reported at the stored point is dropped, so a resting pointer does not redraw the
    // band or drive the dragged object again.
    if (ptDevice.x == m_track.ptCurDevice.x && ptDevice.y == m_track.ptCurDevice.y)
        return 0;
    if (m_pPageContainer != nullptr && GetAnimationPaneState()->IsCustomAnimationPageShown()) {
        const int nFlag = m_pPageContainer->HitTestAniNumberFlag(0, &ptDevice);
        // The labels are redrawn only when the one under the pointer changes, for instance from 2
        // to -1 as the pointer leaves it, and not on every move.
        if (nFlag != m_nLastAniFlag) {
            m_nLastAniFlag = nFlag;
            if (std::unique_ptr<CClientDC> pDC = MakeFeedbackDC())
                GetSelectAnimationSite()->RedrawAniNumberFlags(m_pPageContainer, pDC.get());
        }
    }
    if (m_nMouseState == kMouseStateContainer && !m_bDrawingMode) {
        if (m_pHitObject == nullptr && m_pPageContainer != nullptr)
            m_pPageContainer->OnMouseMove(nFlags, x, y);
        return 1;
    }
    const int nPage = PageFromPoint(ptDevice);
    if (nPage != -1)
        m_nPageUnderMouse = nPage;
    const POINT pt = ToLogical(ptDevice, m_nPageAtDown);
    if (m_nMouseState != kMouseStateDown) {
        if (m_pPageContainer != nullptr) {
            CPtrArray arrObjects;
            m_pPageContainer->GetPageObjects(m_pPageContainer->GetCurPageIndex(), &arrObjects);
            // Each placeholder on the page is told the point, not just the one under it, so that a
            // button the pointer has left can lose its hot look.
            for (INT_PTR i = 0; i < arrObjects.GetSize(); ++i) {
                auto* pObject = static_cast<CDrawableObj*>(arrObjects.GetAt(i));
                if (pObject != nullptr && pObject->GetTypeId() == kTypeIdPlaceholder)
                    GetSelectTextSite()->HoverPlaceholder(pObject, pt);
            }
        }
        return 1;
    }
    m_track.ptPrevDevice = m_track.ptCurDevice;
    m_track.ptCurDevice = ptDevice;
    switch (m_nMouseMode) {
    case kMouseModeBand:
        // m_rcBand must hold the rectangle last drawn: it is drawn once more here before it
        // changes, and again on release.
        DrawBand(m_rcBand);
        m_rcBand = select_mouse::BandRect(m_ptBandOrigin, pt);
        DrawBand(m_rcBand);
        break;
    case kMouseModeContainer:
        if (m_pPageContainer != nullptr) {
            // Unlike the other modes, the container gets the point in the coordinates of the page
            // now under the mouse, not the page of the press.
            const POINT ptPage = ToLogical(ptDevice, m_nPageUnderMouse);
            m_pPageContainer->OnMouseMove(nFlags, ptPage.x, ptPage.y);
        }
        break;
    case kMouseModeObjectDrags:
        if (CDrawableObj* pPrimary = GetPrimary())
            pPrimary->OnMouseMove(nFlags, pt.x, pt.y);
        UpdateSizeStatus();
        break;
    case kMouseModeTrack:
        TrackTo(nFlags, x, y);
        UpdateSizeStatus();
        break;
    case kMouseModeTextDrag:
        UpdateDropFeedback(nFlags, pt.x, pt.y);
        break;
    default:
        break;
    }
    m_ptBandLast = pt;
    return 1;
}

// ---- Button up

int CSelectTool::OnLButtonUp(UINT nFlags, int x, int y)
{
    ::ReleaseCapture();
    const POINT ptDevice = {x, y};
    if (m_pPageContainer != nullptr) {
        const POINT pt = ToLogical(ptDevice, m_nPageAtDown);
        CPtrArray arrObjects;
        m_pPageContainer->GetPageObjects(m_pPageContainer->GetCurPageIndex(), &arrObjects);
        // Placeholder buttons are tried before the mouse state is looked at, so a release over one
        // replaces the placeholder whatever the press had begun.
        for (INT_PTR i = 0; i < arrObjects.GetSize(); ++i) {
            auto* pObject = static_cast<CDrawableObj*>(arrObjects.GetAt(i));
            if (pObject == nullptr || pObject->GetTypeId() != kTypeIdPlaceholder)
                continue;
            const int nButton = GetSelectTextSite()->HitTestPlaceholderButton(pObject, pt);
            if (nButton == -1)
                continue;
            // The method returns right after the replacement, because arrObjects was gathered
            // before the page changed and must not be walked further.
            GetSelectTextSite()->ReplacePlaceholder(m_pPageContainer, pObject, nButton);
            m_nMouseState = kMouseStateUp;
            return 1;
        }
    }
    if (m_nMouseState == kMouseStateContainer) {
        m_nMouseState = kMouseStateUp;
        if (m_pHitObject == nullptr && m_pPageContainer != nullptr)
            m_pPageContainer->OnLButtonUp(nFlags, x, y);
        return 1;
    }
    if (m_nMouseState != kMouseStateDown)
        return 0;
    const int nPage = PageFromPoint(ptDevice);
    if (nPage != -1)
        m_nPageUnderMouse = nPage;
    return ButtonUpByMode(nFlags, x, y, ToLogical(ptDevice, m_nPageAtDown));
}

// Compares exact device pixels with no tolerance: a press at (100, 40) released at (101, 40) has
// moved, while a drag that returns to (100, 40) has not.
BOOL CSelectTool::HasMovedSinceDown(int x, int y) const
{
    return x != m_track.ptDown.x || y != m_track.ptDown.y ? TRUE : FALSE;
}

// Finishes the gesture by its mode. Band, container and text drag run on to the common end, which
// updates the views with TRUE; the other handled modes update them with FALSE and return on their
// own.
int CSelectTool::ButtonUpByMode(UINT nFlags, int x, int y, POINT pt)
{
    switch (m_nMouseMode) {
    case kMouseModeShiftForward:
        UpdateAllViews(FALSE);
        return 1;
    case kMouseModeBand:
        DrawBand(m_rcBand);
        // The selection uses the release point itself, which may differ from the last move that
        // shaped m_rcBand.
        SelectInRect(select_mouse::BandRect(m_ptBandOrigin, pt));
        break;
    case kMouseModeContainer:
        m_nMouseMode = kMouseModeNone;
        if (m_pPageContainer != nullptr)
            m_pPageContainer->OnLButtonUp(nFlags, pt.x, pt.y);
        break;
    case kMouseModeObjectDrags: {
        CDrawableObj* pPrimary = GetPrimary();
        // A click that only puts the caret into a text or a table leaves the document as it was;
        // whatever the object did with a drag counts as a change.
        const BOOL bChanges = pPrimary == nullptr || HasMovedSinceDown(x, y) || !IsEditedInPlace(pPrimary);
        // bChanges is settled before this call, since the object's handling of the release may
        // alter the editing state it was judged by.
        if (pPrimary != nullptr)
            pPrimary->OnLButtonUp(nFlags, pt.x, pt.y);
        m_nMouseMode = kMouseModeSelected;
        RefreshSelection(TRUE);
        UpdateAllViews(FALSE);
        if (bChanges)
            SetDocumentModified();
        return 1;
    }
    case kMouseModeTrack: {
        // A handle pressed and let go where it was moves nothing.
        const BOOL bMoved = HasMovedSinceDown(x, y);
        EndTrack(nFlags, x, y);
        RefreshSelection(FALSE);
        UpdateAllViews(FALSE);
        if (bMoved)
            SetDocumentModified();
        return 1;
    }
    case kMouseModeTextDrag:
        // DropText marks the document modified itself, and only when text was really moved or
        // copied, so this case does not.
        DropText(nFlags, pt.x, pt.y);
        break;
    default:
        m_nMouseState = kMouseStateUp;
        return 0;
    }
    m_nMouseState = kMouseStateUp;
    UpdateAllViews(TRUE);
    return 1;
}
