// The sites through which texts and page containers reach the editing view.

#include "view/QLViewBindings.h"

#include "Pg/shapes/MotionList.h"
#include "app/QLDoc.h"
#include "platform/ui/WinUser.h"
#include "text/TextShowSite.h"
#include "view/QLView.h"
#include "view/QLViewSites.h"

// Makes this view's two sites the current ones, in place of any another view had set. Only raw
// pointers are handed out, so UnbindSites has to run before the sites are destroyed.
void CQLView::BindSites()
{
    SetTextViewSite(m_pTextSite.get());
    SetPageDrawSite(m_pDrawSite.get());
}

void CQLView::UnbindSites()
{
    // Another view may have bound its own site since. Clearing without this comparison would cut
    // that view off.
    if (GetTextViewSite() == m_pTextSite.get())
        SetTextViewSite(nullptr);
    if (GetPageDrawSite() == m_pDrawSite.get())
        SetPageDrawSite(nullptr);
}

// ---- CQLViewTextSite

// Marks belong to the page being edited: thumbnails, master layers and other pages drawn off
// the screen leave them out.
BOOL CQLViewTextSite::IsShowMarks()
{
    CQLDoc* pDoc = m_pView->GetQLDocument();
    if (pDoc == nullptr || !pDoc->IsShowingParagraphMarks() || m_pView->IsSuppressSelection())
        return FALSE;
    // A thumbnail being drawn, or a running show's slide, is no page being edited.
    return GetThumbnailDrawWnd() == nullptr && !GetTextShowSite()->IsShowRunning() ? TRUE : FALSE;
}

BOOL CQLViewTextSite::IsEditingWindowPainted()
{
    // The exclusions match those of IsShowMarks, but a window paint under way is required here and
    // the document's paragraph mark setting plays no part.
    return m_pView->IsPaintingWindow() && !m_pView->IsSuppressSelection() && GetThumbnailDrawWnd() == nullptr &&
                   !GetTextShowSite()->IsShowRunning()
               ? TRUE
               : FALSE;
}

BOOL CQLViewTextSite::IsSmartItalic()
{
    return m_pView->IsSmartItalic();
}

BOOL CQLViewTextSite::HasFocus()
{
    // GetFocus returns null when no window of this thread has the focus. Without the handle test,
    // a view with no window would match that null and claim the focus.
    return m_pView->m_hWnd != nullptr && ::GetFocus() == m_pView->m_hWnd ? TRUE : FALSE;
}

HWND CQLViewTextSite::GetWindowHandle()
{
    return m_pView->m_hWnd;
}

CUnitMapper* CQLViewTextSite::GetUnitMapper()
{
    return m_pView->GetUnitMapper();
}

POINT CQLViewTextSite::PageToClient(POINT pt)
{
    // pt is the method's own copy, converted in place and returned. Pixels go in and pixels come
    // out; no logical units are involved.
    m_pView->PageToClientPoints(&pt, 1);
    return pt;
}

void CQLViewTextSite::ScrollIntoView(POINT ptPagePixels)
{
    // The point is already in page pixels and goes on as it is, unlike in ScrollToPoint, which
    // gets logical units and converts them first.
    if (m_pView->m_hWnd != nullptr)
        m_pView->ScrollToShowPoint(&ptPagePixels);
}

CDC* CQLViewTextSite::GetFeedbackDC()
{
    return m_pView->GetTrackingDC();
}

POINT CQLViewTextSite::ClientToPage(POINT pt)
{
    m_pView->ClientToPagePoints(&pt, 1);
    return pt;
}

BOOL CQLViewTextSite::IsInsertMode()
{
    CQLDoc* pDoc = m_pView->GetQLDocument();
    // A view without a document counts as being in insert mode, while ToggleInsertMode does
    // nothing there.
    return pDoc == nullptr || pDoc->IsInsertMode() ? TRUE : FALSE;
}

void CQLViewTextSite::ToggleInsertMode()
{
    if (CQLDoc* pDoc = m_pView->GetQLDocument())
        pDoc->ToggleInsertMode();
}

void CQLViewTextSite::EndEditing()
{
    m_pView->DeselectAll();
}

BOOL CQLViewTextSite::IsObjectSelected(CObject* pObject)
{
    // A null pointer, or an object that is not a CDrawableObj, makes the cast yield null and
    // counts as not selected.
    auto* pDrawable = dynamic_cast<CDrawableObj*>(pObject);
    return pDrawable != nullptr && m_pView->IsObjectSelected(pDrawable) ? TRUE : FALSE;
}

RECT CQLViewTextSite::DocToDevice(RECT rc, int nPageIndex)
{
    return m_pView->LogicalToPagePixels(rc, nPageIndex);
}

// ---- CQLViewContainerSite

void CQLViewContainerSite::DeselectAll()
{
    m_pView->DeselectAll();
}

void CQLViewContainerSite::SelectOnly(CDrawableObj* pObject)
{
    // The selection state is updated once, after both the clearing and the new selection, so the
    // empty selection in between is not announced from here.
    m_pView->m_selectTool.DeselectAll();
    m_pView->m_selectTool.Select(pObject);
    m_pView->m_selectTool.UpdateSelectionState();
}

void CQLViewContainerSite::Select(CDrawableObj* pObject)
{
    // Nothing is deselected first, so the object joins whatever is selected already.
    m_pView->m_selectTool.Select(pObject);
    m_pView->m_selectTool.UpdateSelectionState();
}

void CQLViewContainerSite::ReturnToSelectionTool()
{
    m_pView->SetCurrentTool(&m_pView->m_selectTool, 0);
}

void CQLViewContainerSite::ScrollToPage(int nPage)
{
    if (m_pView->m_hWnd != nullptr)
        m_pView->ScrollToPage(nPage);
}

void CQLViewContainerSite::InvalidateView()
{
    if (m_pView->m_hWnd != nullptr)
        m_pView->Invalidate(/*bErase=*/TRUE);
}

void CQLViewContainerSite::NotifyBriefPane(int nPage)
{
    // SendMessage returns only after the pane has handled the page number, which travels in
    // lParam. Without a pane the call does nothing.
    if (CWnd* pBrief = m_pView->GetBriefBarContent())
        pBrief->SendMessage(kMsgBriefPaneCurrentPage, 0, nPage);
}

void CQLViewContainerSite::OnPageListChanged(int nPage)
{
    // This message goes to the view's own window, not to the pane as in NotifyBriefPane.
    if (m_pView->m_hWnd != nullptr)
        m_pView->SendMessage(kMsgBriefPaneRelayout, 0, nPage);
}

void CQLViewContainerSite::StopMotions()
{
    GetMotionList().StopAll();
}

POINT CQLViewContainerSite::GetPageOrigin()
{
    // The page's own corner, taken through the page-to-client conversion, tells where the page now
    // starts in the client area.
    POINT pt = {0, 0};
    m_pView->PageToClientPoints(&pt, 1);
    return pt;
}

POINT CQLViewContainerSite::ClientToPage(POINT ptClient)
{
    // Two steps in a fixed order: client pixels to page pixels, then page pixels to logical units.
    // The text site's ClientToPage stops after the first.
    m_pView->ClientToPagePoints(&ptClient, 1);
    m_pView->DeviceToLogicalPoints(&ptClient, 1);
    return ptClient;
}

BOOL CQLViewContainerSite::IsShowRunning()
{
    return GetTextShowSite()->IsShowRunning();
}

RECT CQLViewContainerSite::GetVisiblePageRect()
{
    RECT rc = {0, 0, 0, 0};
    if (m_pView->m_hWnd == nullptr)
        return rc;
    m_pView->GetClientRect(&rc);
    m_pView->ClientToPageRects(&rc, 1);
    // A RECT is four LONGs in a row, so it can be read as two POINTs, left/top and right/bottom,
    // and both corners are converted in one call. A view without a window has already returned an
    // empty rectangle.
    m_pView->DeviceToLogicalPoints(reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

void CQLViewContainerSite::ScrollToPoint(POINT ptPage)
{
    if (m_pView->m_hWnd == nullptr)
        return;
    // ScrollToShowPoint takes page pixels, so the logical point has to be converted before the
    // call.
    m_pView->LogicalToDevicePoints(&ptPage, 1);
    m_pView->ScrollToShowPoint(&ptPage);
}

// ---- CQLViewDrawSite

CUnitMapper* CQLViewDrawSite::GetDrawingMapper()
{
    return m_pView->GetUnitMapper();
}

BOOL CQLViewDrawSite::IsObjectSelected(CDrawableObj* pObject)
{
    return m_pView->IsObjectSelected(pObject);
}

int CQLViewDrawSite::DrawTraceLayer(CDC* pDC, int x, int y)
{
    return m_pView->DrawTraceLayer(pDC, x, y, nullptr);
}

int CQLViewDrawSite::GetOffscreenDrawing()
{
    // Together with SetOffscreenDrawing this lets a caller keep the old value, set its own and put
    // the old one back afterwards. The two pairs below work alike.
    return m_pView->m_bSuppressSelection;
}

void CQLViewDrawSite::SetOffscreenDrawing(int nValue)
{
    m_pView->m_bSuppressSelection = nValue;
}

int CQLViewDrawSite::GetEffectDrawing()
{
    return m_pView->m_bOutputRendering;
}

void CQLViewDrawSite::SetEffectDrawing(int nValue)
{
    m_pView->m_bOutputRendering = nValue;
}

BOOL CQLViewDrawSite::GetPresentationDrawing()
{
    return m_pView->m_bPresentationDrawing;
}

void CQLViewDrawSite::SetPresentationDrawing(BOOL bOn)
{
    m_pView->m_bPresentationDrawing = bOn;
}

BOOL CQLViewDrawSite::GetCursorPagePoint(POINT* pPoint)
{
    // The null tests come first because GetCursorPos writes through pPoint. The result is FALSE
    // when the cursor can't be read, and the point then holds nothing to use.
    if (pPoint == nullptr || m_pView->m_hWnd == nullptr || !::GetCursorPos(pPoint))
        return FALSE;
    ::ScreenToClient(m_pView->m_hWnd, pPoint);
    // The screen position has become a client position by now; this step makes it page pixels. It
    // is not limited to the page, so a cursor beside the page gives coordinates outside it.
    m_pView->ClientToPagePoints(pPoint, 1);
    return TRUE;
}

BOOL CQLViewDrawSite::IsAnimationPageActive()
{
    return GetAnimationPaneState()->IsCustomAnimationPageShown();
}

void CQLViewDrawSite::GetSelectedAnimationItems(std::vector<int>* pIndexes)
{
    GetAnimationPaneState()->GetSelectedItems(pIndexes);
}
