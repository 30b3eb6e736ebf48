#pragma once
// The process-wide drawing and printing context: plain globals set and read on the user
// interface thread.

#include "platform/base/WinTypes.h"

class CDC;
class CPageView;
class CDocumentSite;
struct CPrintInfo;

// The editing view that is active now; the view clears it when it is destroyed. While it is
// null the resolver is asked (the main window's active view) and its answer is kept.
void SetActivePageView(CPageView* pView);
CPageView* GetActivePageView();
// The page view registers how the main window's active view is found; null asks nothing.
using PFNFINDACTIVEPAGEVIEW = CPageView* (*)();
void SetActivePageViewResolver(PFNFINDACTIVEPAGEVIEW pfnResolve);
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
