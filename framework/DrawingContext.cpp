#include "framework/DrawingContext.h"

namespace drawingcontext {

CPageView* g_pActivePageView = nullptr;
PFNFINDACTIVEPAGEVIEW g_pfnResolveActiveView = nullptr;
CDocumentSite* g_pCurrentDocument = nullptr;
CDC* g_pPrintDC = nullptr;
CPrintInfo* g_pPrintInfo = nullptr;
BOOL g_bPrintPreview = FALSE;

} // namespace drawingcontext

void SetActivePageView(CPageView* pView)
{
    drawingcontext::g_pActivePageView = pView;
}

CPageView* GetActivePageView()
{
    using namespace drawingcontext;
    if (g_pActivePageView == nullptr && g_pfnResolveActiveView != nullptr)
        g_pActivePageView = g_pfnResolveActiveView();
    return g_pActivePageView;
}

void SetActivePageViewResolver(PFNFINDACTIVEPAGEVIEW pfnResolve)
{
    drawingcontext::g_pfnResolveActiveView = pfnResolve;
}

void SetCurrentDocument(CDocumentSite* pDocument)
{
    drawingcontext::g_pCurrentDocument = pDocument;
}

CDocumentSite* GetCurrentDocument()
{
    return drawingcontext::g_pCurrentDocument;
}

CDC* GetPrintDC()
{
    return drawingcontext::g_pPrintDC;
}

void SetPrintDC(CDC* pDC)
{
    drawingcontext::g_pPrintDC = pDC;
}

CPrintInfo* GetPrintInfo()
{
    return drawingcontext::g_pPrintInfo;
}

void SetPrintInfo(CPrintInfo* pInfo)
{
    drawingcontext::g_pPrintInfo = pInfo;
}

BOOL IsPrintPreview()
{
    return drawingcontext::g_bPrintPreview;
}

void SetPrintPreview(BOOL bPreview)
{
    drawingcontext::g_bPrintPreview = bPreview;
}
