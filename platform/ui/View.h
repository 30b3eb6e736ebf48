#pragma once
// CView: a window that shows a document. It paints through OnDraw, is told of document
// changes through OnUpdate, and routes commands to its document after its own map. It prints
// through the print loop (OnPreparePrinting, OnBeginPrinting, then OnPrepareDC and OnPrint for
// each page, OnEndPrinting), and its print preview draws the pages through the same calls.

#include "platform/ui/Wnd.h"

class CDocument;
class CFrameWnd;
class CPreviewView;
struct CPrintInfo;
struct CPrintPreviewState;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override { delete this; }

    virtual void OnDraw(CDC* pDC) = 0;
    // Without a known page count only the first page prints.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);

    // ---- Printing (ViewPrint.cpp)
    // Asks DoPreparePrinting by default; FALSE cancels the job.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    // The print dialog (or the default printer for a preview or a direct print) and its DC.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC*, CPrintInfo*) {}
    // Draws one page: OnDraw by default.
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC*, CPrintInfo*) {}
    // Ends a preview: OnEndPrinting, the preview window goes and the frame shows this view again.
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);
    // The print loop; 57608 (print direct) prints without the dialog.
    void OnFilePrint();
    void OnFilePrintPreview();
    // Shows the pages of pPrintView in a preview window of pPreviewViewClass over the frame's
    // view area. On success the preview owns pState; on failure the caller still does.
    BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass, CPrintPreviewState* pState);
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

    CDocument* m_pDocument = nullptr;

protected:
    void OnPaint();
    int OnCreate(LPCREATESTRUCT pcs);
    void OnDestroy();
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT nMessage);

    friend class CDocument;
    DECLARE_MESSAGE_MAP()
};

// What CFrameWnd::Create passes in lpCreateParams: the view to make and its document.
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    // With a template the frame waits for InitialUpdateFrame before its views' first update.
    class CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};
