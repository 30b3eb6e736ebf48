// Mouse input of the selection tool: button down picks, tracks or starts a rubber band; moves
// drive the band, the track or the object that drags itself; button up finishes them.

#include <algorithm>
#include <memory>

#include "app/QLDoc.h"
#include "app/StatusIndicators.h"
#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"
#include "platform/ui/ContextMenuManager.h"
#include "platform/ui/Menu.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"
#include "view/QLViewSites.h"
#include "view/SelectTool.h"
#include "view/SelectToolSites.h"

namespace select_mouse {

BOOL IsInTextFlow(const CDrawableObj* pObject)
{
    return (pObject->GetStateFlags() & kObjStateInTextFlow) != 0 ? TRUE : FALSE;
}

BOOL IsHandleCode(int nCode)
{
    return nCode != kHitBody && (nCode & kHitHandleBits) != 0 ? TRUE : FALSE;
}

BOOL IsBoardButton(int nCode)
{
    return nCode == kHitBoardMotion || nCode == kHitBoardShowHide || nCode == kHitBoardSeries ? TRUE : FALSE;
}

BOOL IsPlainTextKind(WORD wType)
{
    return wType == kTypeIdText30101 || wType == kTypeIdText30102 ? TRUE : FALSE;
}

RECT BandRect(POINT a, POINT b)
{
    return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

} // namespace select_mouse

// ---- Helpers

int CSelectTool::PageFromPoint(POINT ptDevice)
{
    if (m_pView == nullptr || m_pPageContainer == nullptr)
        return -1;
    RECT rcPage;
    m_pView->GetPageRect(&rcPage, /*bDevice=*/TRUE);
    if (ptDevice.x < rcPage.left || ptDevice.x >= rcPage.right || ptDevice.y < rcPage.top || ptDevice.y >= rcPage.bottom)
        return -1;
    return m_pPageContainer->GetCurPageIndex();
}

POINT CSelectTool::ToLogical(POINT ptDevice, int /*nPage*/)
{
    // The view shows one page at a time; every page shares its converter.
    if (m_pView != nullptr)
        m_pView->DeviceToLogicalPoints(&ptDevice, 1);
    return ptDevice;
}

std::unique_ptr<CClientDC> CSelectTool::MakeFeedbackDC()
{
    if (m_pView == nullptr || m_pView->m_hWnd == nullptr)
        return nullptr;
    auto pDC = std::make_unique<CClientDC>(m_pView);
    m_pView->OnPrepareDC(pDC.get());
    pDC->SelectStockObject(BLACK_PEN);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->SetROP2(R2_XORPEN);
    return pDC;
}

void CSelectTool::DrawHandlesOnTrackingDC()
{
    if (std::unique_ptr<CClientDC> pDC = MakeFeedbackDC())
        Draw(pDC.get(), 0, 0);
}

void CSelectTool::DrawTraceOverlay()
{
    if (m_pView == nullptr || !m_pView->IsTraceLayerInUse())
        return;
    if (std::unique_ptr<CClientDC> pDC = MakeFeedbackDC())
        m_pView->DrawTraceLayer(pDC.get(), 0, 0, nullptr);
}

void CSelectTool::DrawBand(const RECT& rcLogical)
{
    std::unique_ptr<CClientDC> pDC = MakeFeedbackDC();
    if (!pDC)
        return;
    RECT rc = rcLogical;
    m_pView->LogicalToDeviceRects(&rc, 1);
    pDC->SetROP2(R2_NOT);
    pDC->Rectangle(rc.left, rc.top, rc.right, rc.bottom);
}

void CSelectTool::UpdateAllViews(BOOL bFromView)
{
    if (m_pView == nullptr)
        return;
    if (CQLDoc* pDoc = m_pView->GetQLDocument())
        pDoc->UpdateAllViews(bFromView ? m_pView : nullptr, kHintSelectionChanged);
}

void CSelectTool::SetDocumentModified()
{
    if (m_pView == nullptr)
        return;
    if (CQLDoc* pDoc = m_pView->GetQLDocument())
        pDoc->SetModifiedFlag(TRUE);
}

void CSelectTool::ShowPageIndicator()
{
    if (m_pPageContainer == nullptr)
        return;
    ::ShowPageIndicator(m_pPageContainer->GetCurPageIndex() + 1, m_pPageContainer->GetPageCount());
}

// ---- Button down

int CSelectTool::OnLButtonDown(UINT nFlags, int x, int y)
{
    const POINT ptDevice = {x, y};
    if (m_pPageContainer != nullptr && GetAnimationPaneState()->IsCustomAnimationPageShown()) {
        const int nIndex = m_pPageContainer->HitTestAniNumberFlag(0, &ptDevice);
        GetSelectAnimationSite()->SelectAnimationItem(nIndex, nFlags);
        if (nIndex >= 0)
            return 1;
    }
    m_rcStartFrame = UnionOfBounds();
    if (m_pView != nullptr && m_pView->m_hWnd != nullptr)
        m_pView->SetCapture();
    m_track.ptDown = m_track.ptPrevDevice = m_track.ptCurDevice = ptDevice;
    const int nPage = PageFromPoint(ptDevice);
    m_nPageAtDown = nPage;
    m_nPageUnderMouse = nPage;
    if (nPage == -1)
        return 0;
    ShowPageIndicator();
    const POINT pt = ToLogical(ptDevice, nPage);
    m_ptBandOrigin = m_ptBandLast = pt;
    m_rcBand = RECT{pt.x, pt.y, pt.x, pt.y};
    m_nMouseState = kMouseStateDown;
    if (GetSelectedCount() == 1 && GetSelectTextSite()->IsPointInSelectedText(m_arrSelection.front(), pt)) {
        m_nMouseMode = kMouseModeTextDrag;
        ResetDropTarget();
        return 1;
    }
    return ButtonDownOnPage(nFlags, x, y, pt);
}

int CSelectTool::ButtonDownOnPage(UINT nFlags, int x, int y, POINT pt)
{
    const BOOL bShiftOrCtrl = (nFlags & (kMouseFlagShift | kMouseFlagCtrl)) != 0 ? TRUE : FALSE;
    int nCode = HitTest(nFlags, &pt, 0);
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
        nCode = pHit->HitTestHandles(&pt, nFlags);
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
        nCode = kHitBody;
    }
    ClickSelect(nFlags, pt.x, pt.y, nCode);
    DrawHandlesOnTrackingDC();
    GetSelectAnimationSite()->UpdatePaneData();
    if (!m_arrSelection.empty()) {
        GetSelectTextSite()->CollapseContainerSelection(m_pPageContainer);
        return 1;
    }
    if (m_bDrawingMode) {
        m_nMouseMode = kMouseModeBand;
        return 1;
    }
    m_nMouseMode = kMouseModeContainer;
    m_nMouseState = kMouseStateContainer;
    if (m_pPageContainer != nullptr) {
        ActivateObject(m_pPageContainer, m_pView, TRUE);
        m_pPageContainer->OnLButtonDown(nFlags, x, y);
    }
    return 1;
}

BOOL CSelectTool::ClickSelect(UINT nFlags, int x, int y, int nCode)
{
    if (nCode == kHitHandleDisabled)
        return FALSE;
    const BOOL bShift = (nFlags & kMouseFlagShift) != 0 ? TRUE : FALSE;
    CDrawableObj* pHit = m_pHitObject;
    if (pHit != nullptr) {
        CDrawableObj* pPrimary = GetPrimary();
        if (bShift && ((pPrimary != nullptr && (select_mouse::IsInTextFlow(pPrimary) ||
                                                select_mouse::IsPlainTextKind(pPrimary->GetTypeId()))) ||
                       select_mouse::IsInTextFlow(pHit) || select_mouse::IsPlainTextKind(pHit->GetTypeId()))) {
            pHit = nullptr;
            m_pHitObject = nullptr;
            nCode = kHitMiss;
        } else if (pPrimary != nullptr && pHit->GetPageIndex() != pPrimary->GetPageIndex()) {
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
        if (GetSelectedCount() > 1)
            Deselect(pHit);
        return FALSE;
    } else if (nCode == kHitFrameEdge) {
        SelectOnly(pHit);
    } else {
        DeselectAll();
        Select(pHit);
    }
    m_nMouseMode = kMouseModeSelected;
    CDrawableObj* pPrimary = GetPrimary();
    const BOOL bSingleTable = GetSelectedCount() == 1 && pPrimary->GetTypeId() == kTypeIdTable;
    if (pPrimary == nullptr || bSingleTable || IsTextFormatKind(pPrimary->GetTypeId()) ||
        select_mouse::IsPlainTextKind(pPrimary->GetTypeId())) {
        m_rcStartFrame = UnionOfBounds();
        m_nMouseMode = kMouseModeObjectDrags;
    }
    UpdateAllViews(FALSE);
    return TRUE;
}

// ---- Moves

int CSelectTool::OnMouseMove(UINT nFlags, int x, int y)
{
    const POINT ptDevice = {x, y};
    if (ptDevice.x == m_track.ptCurDevice.x && ptDevice.y == m_track.ptCurDevice.y)
        return 0;
    if (m_pPageContainer != nullptr && GetAnimationPaneState()->IsCustomAnimationPageShown()) {
        const int nFlag = m_pPageContainer->HitTestAniNumberFlag(0, &ptDevice);
        if (nFlag != m_nLastAniFlag) {
            m_nLastAniFlag = nFlag;
            if (std::unique_ptr<CClientDC> pDC = MakeFeedbackDC())
                GetSelectAnimationSite()->RedrawAniNumberFlags(pDC.get());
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
        DrawBand(m_rcBand);
        m_rcBand = select_mouse::BandRect(m_ptBandOrigin, pt);
        DrawBand(m_rcBand);
        break;
    case kMouseModeContainer:
        if (m_pPageContainer != nullptr) {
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
        if (CDrawableObj* pPrimary = GetPrimary())
            GetSelectTextSite()->DrawDropFeedback(pPrimary, pt);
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
        for (INT_PTR i = 0; i < arrObjects.GetSize(); ++i) {
            auto* pObject = static_cast<CDrawableObj*>(arrObjects.GetAt(i));
            if (pObject == nullptr || pObject->GetTypeId() != kTypeIdPlaceholder)
                continue;
            const int nButton = GetSelectTextSite()->HitTestPlaceholderButton(pObject, pt);
            if (nButton == -1)
                continue;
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

int CSelectTool::ButtonUpByMode(UINT nFlags, int x, int y, POINT pt)
{
    switch (m_nMouseMode) {
    case kMouseModeShiftForward:
        UpdateAllViews(FALSE);
        return 1;
    case kMouseModeBand:
        DrawBand(m_rcBand);
        SelectInRect(select_mouse::BandRect(m_ptBandOrigin, pt));
        break;
    case kMouseModeContainer:
        m_nMouseMode = kMouseModeNone;
        if (m_pPageContainer != nullptr)
            m_pPageContainer->OnLButtonUp(nFlags, pt.x, pt.y);
        break;
    case kMouseModeObjectDrags:
        if (CDrawableObj* pPrimary = GetPrimary())
            pPrimary->OnLButtonUp(nFlags, pt.x, pt.y);
        m_nMouseMode = kMouseModeSelected;
        RefreshSelection(TRUE);
        UpdateAllViews(FALSE);
        SetDocumentModified();
        return 1;
    case kMouseModeTrack:
        EndTrack(nFlags, x, y);
        RefreshSelection(FALSE);
        UpdateAllViews(FALSE);
        SetDocumentModified();
        return 1;
    case kMouseModeTextDrag:
        if (CDrawableObj* pPrimary = GetPrimary())
            GetSelectTextSite()->DropText(pPrimary, pt, nFlags);
        break;
    default:
        m_nMouseState = kMouseStateUp;
        return 0;
    }
    m_nMouseState = kMouseStateUp;
    UpdateAllViews(TRUE);
    return 1;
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
    if (m_pPageContainer != nullptr)
        m_pPageContainer->OnLButtonDblClk(nFlags, pt.x, pt.y);
    return 1;
}

int CSelectTool::OnRButtonDown(UINT /*nFlags*/, int x, int y)
{
    if (m_pView == nullptr || m_pView->m_hWnd == nullptr || afxContextMenuManager == nullptr)
        return 0;
    CMenu menu;
    if (!menu.Attach(::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDR_OBJECT_CONTEXT_MENU))))
        return 0;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup == nullptr)
        return 0;
    POINT pt = {x, y};
    m_pView->PageToClientPoints(&pt, 1);
    m_pView->ClientToScreen(&pt);
    const UINT nCommand = afxContextMenuManager->TrackPopupMenu(pPopup->GetSafeHmenu(), pt.x, pt.y, m_pView);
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
