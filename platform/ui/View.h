#pragma once
// CView: a window that shows a document. It paints through OnDraw, is told of document
// changes through OnUpdate, and routes commands to its document after its own map.

#include "platform/ui/Wnd.h"

class CDocument;
class CFrameWnd;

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
    virtual void OnPrepareDC(CDC*, void* pInfo = nullptr) { (void)pInfo; }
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
