#pragma once
// The process-wide drawing and printing context: plain globals set and read on the user
// interface thread.

#include "platform/base/WinTypes.h"

class CDC;
class CPageView;
class CDocumentSite;
class CUnitMapper;
struct CPrintInfo;

// The editing view that is active now; the view clears it when it is destroyed. While it is
// null the resolver is asked (the main window's active view) and its answer is kept.
void SetActivePageView(CPageView* pView);
CPageView* GetActivePageView();

// How code below the views reaches the active page view; the page view registers these when
// its first view is made. Without them there is no view to ask.
struct ACTIVEPAGEVIEWLINKS {
    // The main window's active view, or null.
    CPageView* (*pfnFindActiveView)() = nullptr;
    CDocumentSite* (*pfnGetDocument)(CPageView* pView) = nullptr;
    CUnitMapper* (*pfnGetUnitMapper)(CPageView* pView) = nullptr;
};
void SetActivePageViewLinks(const ACTIVEPAGEVIEWLINKS& links);
// The active page view's document; null without a view.
CDocumentSite* GetActivePageViewDocument();
// The converter the active page view draws with (its zoom and resolution); the screen
// converter without a view.
CUnitMapper* GetActiveViewUnitMapper();
// The document being serialised or painted; null means the active view's document.
void SetCurrentDocument(CDocumentSite* pDocument);
CDocumentSite* GetCurrentDocument();
// The device context and print information of the page being printed or previewed.
CDC* GetPrintDC();
void SetPrintDC(CDC* pDC);
CPrintInfo* GetPrintInfo();
void SetPrintInfo(CPrintInfo* pInfo);
// TRUE while a print-preview page is rendered.
BOOL IsPrintPreview();
void SetPrintPreview(BOOL bPreview);

class CDocTextTables;

// Makes a document the one being painted or serialised for a scope: the document its records
// look their embedded files up in, and its tables the ones fonts and bullets come from. The
// previous ones come back at the end of the scope. A null document changes nothing.
class CCurrentDocumentScope {
public:
    explicit CCurrentDocumentScope(CDocumentSite* pDocument);
    ~CCurrentDocumentScope();
    CCurrentDocumentScope(const CCurrentDocumentScope&) = delete;
    CCurrentDocumentScope& operator=(const CCurrentDocumentScope&) = delete;

private:
    CDocumentSite* m_pPreviousDocument;
    CDocTextTables* m_pPreviousTables;
};
