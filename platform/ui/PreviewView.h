#pragma once
// CPreviewView: the print preview. It stands in the frame's view area while it is open and
// shows one or more pages side by side, each drawn by the print view's own OnPrepareDC and
// OnPrint into a page at the printer's resolution, so the preview shows what printing would.
// Its commands turn the pages, switch between one and two pages, zoom in on the current page
// (at its printed size on the screen, then twice that, with scroll bars), print and close.

#include <map>
#include <memory>

#include "platform/ui/ScrollView.h"

// What the frame was before the preview, put back when it closes.
struct CPrintPreviewState {
    UINT nIDMainPane = 0;
    HMENU hMenu = nullptr;
    DWORD dwStates = 0;
    CView* pViewActiveOld = nullptr;
    BOOL (*lpfnCloseProc)(CFrameWnd* pFrame) = nullptr;
};

class CPreviewView : public CScrollView {
    DECLARE_DYNCREATE(CPreviewView)
public:
    CPreviewView();
    ~CPreviewView() override;

    // Prepares the preview job of pPrintView (its OnPreparePrinting and OnBeginPrinting).
    virtual BOOL SetPrintView(CView* pPrintView);
    void SetCurrentPage(UINT nPage, BOOL bClearRatios);
    UINT GetCurrentPage() const { return m_nCurrentPage; }
    // How many pages show side by side (1 to kMaxPreviewPages).
    void SetDisplayedPages(UINT nPages);
    UINT GetDisplayedPages() const { return m_nPages; }
    // The last page of the document, 0xFFFF while unknown.
    UINT GetLastPage();
    // The pixels of page nPage as printing draws them (top row first), null past the end.
    const DWORD* GetPageBits(UINT nPage, CSize* pSize);
    // Where the nIndex-th page shown sits in the client area; empty when no page is there.
    CRect GetPageRect(UINT nIndex);
    // 0 shows the pages whole; 1 the current page at its printed size, 2 at twice that.
    void SetZoomState(UINT nZoom);
    UINT GetZoomState() const { return m_nZoomState; }
    // Ends the preview: the print view's OnEndPrintPreview.
    void ClosePreview();
    // The preview has ended and is about to go; the frame is laid out without it next.
    virtual void OnPreviewEnded() {}

    void OnDraw(CDC* pDC) override;
    void OnActivateView(BOOL, CView*, CView*) override {}

    CPrintInfo* m_pPreviewInfo = nullptr;        // owned
    CPrintPreviewState* m_pPreviewState = nullptr;  // owned once the preview opened
    CView* m_pPrintView = nullptr;               // a link
    BOOL m_bEnded = FALSE;                       // the print view's OnEndPrinting has run

protected:
    struct PageImage {
        HBITMAP hBitmap = nullptr;
        DWORD* pBits = nullptr;
        CSize size;
        bool bExists = false;
    };
    // Draws page nPage through the print view; the page does not exist when OnPrepareDC ends
    // the job there.
    PageImage& RenderPage(UINT nPage);
    // A white page of size for image, compatible with hMem; false when it cannot be made.
    static bool CreatePageBitmap(PageImage& image, HDC hMem, CSize size);
    void ClearPages();
    void DrawPage(CDC& dc, UINT nPage, const CRect& rc);

    void OnPreviewClose();
    void OnNextPage();
    void OnPrevPage();
    void OnNumPageChange();
    void OnPreviewPrint();
    void OnZoomIn();
    void OnZoomOut();
    void OnUpdateZoomIn(CCmdUI* pCmdUI);
    void OnUpdateZoomOut(CCmdUI* pCmdUI);
    // The size of the current page on the screen at the zoom state.
    CSize ZoomedPageSize();
    void OnUpdateNextPage(CCmdUI* pCmdUI);
    void OnUpdatePrevPage(CCmdUI* pCmdUI);
    void OnDestroy();
    void OnClose();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

    UINT m_nCurrentPage = 1;
    UINT m_nPages = 1;
    UINT m_nZoomState = 0;
    std::map<UINT, PageImage> m_mapPages;  // owns the bitmaps

    DECLARE_MESSAGE_MAP()
};

#include "platform/ui/PreviewViewEx.h"
