// What the selection tool's input shares: the page under a point and its document units, the
// exclusive-or feedback on the view, the views' update and the status bar's page indicator.

#include <memory>

#include "app/QLDoc.h"
#include "app/StatusIndicators.h"
#include "framework/CmdObject.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WindowDC.h"
#include "slides/RichTextObj.h"
#include "text/TextState.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

#include "view/SelectToolViewLink.h"

// Maps mouse points to the shown page and to document units, and supplies the device contexts that
// the tool uses to draw over the view. Input goes through PageFromPoint, where -1 means off the
// page, and then through ToLogical. Drawing goes through MakeFeedbackDC, whose result is null
// without a live view window, so its users test it before they draw. The geometry scope lends such
// a context to the view link for as long as the scope lives. The remaining methods pass changes on
// to the document, the status bar and the container's text.
int CSelectTool::PageFromPoint(POINT ptDevice)
{
    if (m_pView == nullptr || m_pPageContainer == nullptr)
        return -1;
    RECT rcPage;
    m_pView->GetPageRect(&rcPage, /*bDevice=*/TRUE);
    // Left and top belong to the page, right and bottom do not: with edges at 0 and 100, x = 99 is
    // on the page and x = 100 is off it.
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
    // The view prepares the context first, so that the pen, brush and drawing mode chosen
    // afterwards are the ones that hold.
    m_pView->OnPrepareDC(pDC.get());
    pDC->SelectStockObject(BLACK_PEN);
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->SetROP2(R2_XORPEN);
    return pDC;
}

CSelectTool::CGeometryFeedbackScope::CGeometryFeedbackScope(CSelectTool* pTool) : m_pTool(pTool)
{
    if (m_pTool == nullptr)
        return;
    // The link is bound before it is tested below, and it then holds a plain pointer to a context
    // that this scope owns.
    m_pTool->BindViewLink();
    m_pDC = m_pTool->MakeFeedbackDC();
    if (m_pTool->m_pViewLink)
        m_pTool->m_pViewLink->SetFeedbackDC(m_pDC.get());
}

CSelectTool::CGeometryFeedbackScope::~CGeometryFeedbackScope()
{
    // The link lets go of the pointer here because m_pDC is destroyed right after this body.
    if (m_pTool != nullptr && m_pTool->m_pViewLink)
        m_pTool->m_pViewLink->SetFeedbackDC(nullptr);
}

CDC* CSelectTool::CGeometryFeedbackScope::GetDC() const
{
    return m_pDC.get();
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
    // A context exists only if the view does, so m_pView needs no test of its own below.
    if (!pDC)
        return;
    RECT rc = rcLogical;
    m_pView->LogicalToDeviceRects(&rc, 1);
    // R2_NOT inverts whatever the pen colour is, whereas the black pen under R2_XORPEN would
    // change no pixel. A second call with the same rectangle removes the band.
    pDC->SetROP2(R2_NOT);
    pDC->Rectangle(rc.left, rc.top, rc.right, rc.bottom);
}

void CSelectTool::UpdateAllViews(BOOL bFromView)
{
    if (m_pView == nullptr)
        return;
    // The view passed as sender is left out of the update; null makes the document update all its
    // views, this one included.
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

// The page container's text selection gives way to the object selection: the caret goes to
// its end.
void CSelectTool::CollapseContainerTextSelection()
{
    if (m_pPageContainer == nullptr)
        return;
    CTextState* pState = nullptr;
    m_pPageContainer->SendObjectMessage(kObjMsgGetTextState, 0, reinterpret_cast<LPARAM>(&pState));
    int nStart = 0;
    int nLength = 0;
    if (pState == nullptr || !pState->GetSelection(&nStart, &nLength) || nLength == 0)
        return;
    // A selection starting at 3 with length 4 puts the caret at 7. An empty selection has already
    // returned above, so its caret is not moved.
    pState->SetCaretIndex(nStart + nLength);
}
