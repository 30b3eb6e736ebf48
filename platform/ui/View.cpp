/*
 * Ties a document's window to its document and its frame. Creation adds the view to the document
 * in the create context, destruction ends a preview that prints through it and clears it as the
 * frame's active view, and the destructor takes it off the document. Painting runs OnPrepareDC
 * before OnDraw on one DC.
 */
#include "platform/ui/View.h"

#include "platform/ui/AppIds.h"
#include "platform/ui/Document.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/PreviewView.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class name set by the caller is kept, and the base is then not called at all.
    if (!cs.lpszClass) {
        CWnd::PreCreateWindow(cs);
        cs.lpszClass = kAfxFrameOrViewClass;
    }
    return TRUE;
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

void CView::OnActivateView(BOOL bActivate, CView* pActivateView, CView*)
{
    // Deactivation leaves the focus alone, and a view that already has it does not set it again.
    if (bActivate && pActivateView == this && ::GetFocus() != m_hWnd)
        SetFocus();
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

int CView::OnCreate(LPCREATESTRUCT pcs)
{
    if (CWnd::OnCreate(pcs) == -1)
        return -1;
    // Whoever creates a view must pass a CCreateContext or null in lpCreateParams, because the
    // cast is unchecked.
    auto* pContext = pcs ? static_cast<CCreateContext*>(pcs->lpCreateParams) : nullptr;
    if (pContext && pContext->m_pCurrentDoc)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    // A print preview of this view ends first: it prints through the view to its last call.
    for (CWnd* pFrame : {AfxGetMainWnd(), static_cast<CWnd*>(GetTopLevelFrame())}) {
        auto* pPreview = pFrame ? dynamic_cast<CPreviewView*>(pFrame->GetDlgItem(AFX_IDW_PREVIEW_VIEW)) : nullptr;
        // Both frames can be the same window; the cleared m_pPrintView keeps the second pass from
        // matching again.
        if (pPreview && pPreview != this && pPreview->m_pPrintView == this) {
            pPreview->ClosePreview();
            pPreview->m_pPrintView = nullptr;
        }
    }
    // PostNcDestroy deletes the view, so the frame must let go of its pointer first.
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame && pFrame->GetActiveView() == this)
        pFrame->SetActiveView(nullptr, FALSE);
    CWnd::OnDestroy();
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT nMessage)
{
    const int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, nMessage);
    // When the base refuses activation, the frame's active view stays as it was.
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    if (CFrameWnd* pFrame = GetParentFrame(); pFrame && pFrame->GetActiveView() != this)
        pFrame->SetActiveView(this);
    return nResult;
}
