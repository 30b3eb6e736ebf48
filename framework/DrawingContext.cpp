/*
 * Holds the active view, current document and print state in plain globals that have no locking
 * and own nothing they point to. The active view is found on demand through the registered
 * callbacks and then kept, while its document and unit mapper are asked for again at each call.
 * CCurrentDocumentScope saves the document and text tables when built and puts them back when
 * destroyed, so nested scopes must end in reverse order.
 */
#include "framework/DrawingContext.h"

#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/UnitMapper.h"
#include "text/DocTextTables.h"

namespace drawingcontext {

CPageView* g_pActivePageView = nullptr;
ACTIVEPAGEVIEWLINKS g_links;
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
    // A view found here is kept until SetActivePageView replaces it, so a view being destroyed
    // must be cleared there. A null answer is not kept: the next call asks again.
    if (g_pActivePageView == nullptr && g_links.pfnFindActiveView != nullptr)
        g_pActivePageView = g_links.pfnFindActiveView();
    return g_pActivePageView;
}

void SetActivePageViewLinks(const ACTIVEPAGEVIEWLINKS& links)
{
    drawingcontext::g_links = links;
}

CDocumentSite* GetActivePageViewDocument()
{
    using namespace drawingcontext;
    CPageView* pView = GetActivePageView();
    return pView != nullptr && g_links.pfnGetDocument != nullptr ? g_links.pfnGetDocument(pView) : nullptr;
}

CUnitMapper* GetActiveViewUnitMapper()
{
    using namespace drawingcontext;
    CPageView* pView = GetActivePageView();
    CUnitMapper* pMapper = pView != nullptr && g_links.pfnGetUnitMapper != nullptr ? g_links.pfnGetUnitMapper(pView) : nullptr;
    // A view that yields no mapper gets the same fallback as having no view.
    return pMapper != nullptr ? pMapper : GetUnitConverter(0);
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

CCurrentDocumentScope::CCurrentDocumentScope(CDocumentSite* pDocument)
    : m_pPreviousDocument(GetCurrentDocument()), m_pPreviousTables(GetActiveDocTextTables())
{
    // Both previous pointers are already saved, so the destructor restores them even after this
    // return.
    if (pDocument == nullptr)
        return;
    SetCurrentDocument(pDocument);
    // A document without data becomes current but leaves the previous tables in use.
    if (CDocData* pData = pDocument->GetDocData())
        SetActiveDocTextTables(pData);
}

CCurrentDocumentScope::~CCurrentDocumentScope()
{
    SetActiveDocTextTables(m_pPreviousTables);
    SetCurrentDocument(m_pPreviousDocument);
}
