#pragma once
// The view base of the editing view. It owns the view's zoom and unit converter, lays the
// current page out centred in the client area with a fixed margin, drives both scroll bars
// (the vertical bar steps from page to page as well as within a page), draws each frame
// through an off-screen bitmap of the clip box, prints, converts between document units, page
// pixels and client pixels, keeps a page-sized trace layer for geometry traces and switches to
// the thumbnail browse mode. It draws no page content itself: DrawPage and DrawOverlays belong
// to the editing view.

#include "framework/PageSetupInfo.h"
#include "framework/UnitMapper.h"
#include "platform/ui/View.h"
#include "view/PageBrowse.h"

class CDC;
class CDocData;
class CDrawableObj;
class CPageView;
class CQLDoc;
class CScrollBar;
class CPreviewView;
class CUnitMapper;
struct DibSection;
struct FINDREPLACEREQUEST;
struct RulerInfo;
struct SCROLLINFO;

// View modes.
constexpr int kPageViewModeNormal = 0;
constexpr int kPageViewModeBrowse = 1;

// The zoom word: per mille in the low bits, view flags above; these flags mean fit-to-window.
constexpr int kZoomFlagMask = 0x6000;
constexpr int kZoomFitFlag = 0x4000;

// Messages to the page list window of the side pane.
constexpr UINT kMsgPageListRefreshPage = 3026;  // lparam: the page index
constexpr UINT kMsgPageListSelectPage = 3027;   // lparam: the page index

// The base mouse timer that reads the cursor position.
constexpr UINT_PTR kPageViewCursorTimer = 310;

// The tool-tip ids of the page buttons and their strings.
constexpr UINT kIdPreviousPageButton = 103;
constexpr UINT kIdNextPageButton = 104;
constexpr UINT kIdCurrentPageButton = 105;
constexpr UINT kIdsPreviousPage = 33928;
constexpr UINT kIdsNextPage = 33927;
constexpr UINT kIdsCurrentPageIs = 1307;

// What the page view asks of the windows around it. Teaching mode is the main frame's. The show
// runner sets its own shell at start-up (animation/ShowWindowSite.h): it answers for a preview
// that runs in a view, and asks the full-screen show window whether it is visible.
class CPageViewShell {
public:
    virtual ~CPageViewShell() = default;
    virtual BOOL IsTeachingMode();
    virtual BOOL IsShowWindowVisible() { return FALSE; }
    // A show that the runner plays inside this view (started in the view and running).
    virtual BOOL IsShowRunningInView(CPageView* pView) { return FALSE; }
};
// Null puts the plain answers back.
void SetPageViewShell(CPageViewShell* pShell);
CPageViewShell& GetPageViewShell();

class CPageView : public CView {
    DECLARE_DYNAMIC(CPageView)

public:
    CPageView();
    // Does not clear the active page view: the editing view's destructor does.
    ~CPageView() override;
    CPageView(const CPageView&) = delete;
    CPageView& operator=(const CPageView&) = delete;

    // ---- Conversions: the first seven forward to the view's converter.
    virtual int DeviceToLogicalPoints(POINT* pPoints, int nCount);
    virtual int DeviceToLogicalRects(RECT* pRects, int nCount);
    // The coordinates the converter's mode selects (both, x only or y only) of each point.
    virtual int DeviceToLogicalByMode(POINT* pPoints, int nCount);
    virtual int LogicalToDeviceWidths(int* pWidths, int nCount);
    virtual int LogicalToDevicePoints(POINT* pPoints, int nCount);
    virtual int LogicalToDeviceRects(RECT* pRects, int nCount);
    virtual int LogicalToDeviceByMode(POINT* pPoints, int nCount);
    virtual int ReservedPageToClientValues(int* pValues, int nCount) { return 0; }
    virtual int PageToClientRects(RECT* pRects, int nCount);
    virtual int PageToClientPoints(POINT* pPoints, int nCount);
    virtual int ReservedClientToPageValues(int* pValues, int nCount) { return 0; }
    virtual int ClientToPageRects(RECT* pRects, int nCount);
    virtual int ClientToPagePoints(POINT* pPoints, int nCount);

    // ---- Drawing slots
    virtual void EraseBackground(CDC* pDC);
    virtual void DrawPageFrame(CDC* pDC);
    // Tool feedback and motion paths, drawn after the page.
    virtual void DrawOverlays(CDC* pDC, CUnitMapper* pMapper) {}
    // Draws one page into the device rectangle.
    virtual void DrawPage(CDC* pDC, const RECT* pPageRect, int nPageIndex) {}
    virtual void PrintPage(CDC* pDC, CPrintInfo* pInfo, CUnitMapper* pMapper) {}
    // Turns the page set-up into print settings for the converter, chooses the printer paper
    // of the job's print dialog for its page and, when that changed the printer's device mode,
    // resets the DC with it. TRUE when the DC was reset. The editing view answers it; a plain
    // page view leaves the printer the paper it has.
    virtual BOOL ChoosePrintPaper(CDC* pDC, CPrintInfo* pInfo, PAGESETUPINFO setup, CUnitMapper* pMapper)
    {
        return FALSE;
    }

    // ---- What the editing view answers; the base has no selection, rulers or panes.
    virtual BOOL IsSelectToolInMode() { return FALSE; }
    virtual BOOL IsObjectSelected(CDrawableObj* pObject) { return FALSE; }
    virtual BOOL HasMultipleSelection() { return FALSE; }
    virtual int SetRulerInfo(RulerInfo* pInfo) { return 0; }
    virtual int GetRulerInfo(RulerInfo* pInfo) { return 0; }
    // The base keeps the flag bits and clamps the per-mille part to 100..8000; the editing
    // view also lays out when that part changed.
    virtual void SetZoom(int nZoom);
    virtual void DeselectAll() {}
    virtual CWnd* GetPageListWnd() { return nullptr; }
    virtual CWnd* GetPageListPane() { return nullptr; }
    virtual BOOL IsMotionRunning() { return FALSE; }
    // The text search of a find or replace request (view/FindReplaceRequest.h): non-zero when
    // it found, and for a replace request replaced, a match; replace all answers the count.
    virtual int FindReplace(FINDREPLACEREQUEST* /*pRequest*/) { return 0; }
    // Called after every scroll that moved the page.
    virtual void OnViewportChanged() {}

    // ---- CView
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnInitialUpdate() override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnDraw(CDC* pDC) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnWndMsg(UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // ---- Pages
    int GetCurrentPageIndex();
    int GetPageCount();
    // -1: the current kind.
    PAGESETUPINFO* GetPageSetup(int nKind = -1);
    // The slide size, in pixels when bDevice is set, else in document units.
    SIZE* GetPageSize(SIZE* pSize, BOOL bDevice);
    RECT* GetPageRect(RECT* pRect, BOOL bDevice);
    // The body rectangle of the page set-up.
    RECT* GetPageBounds(RECT* pRect, BOOL bDevice);
    POINT* GetPageTopLeft(POINT* pPoint, BOOL bDevice);
    // The document's data, or null while the view has no document.
    CDocData* GetDocData() const;

    // ---- Layout and scrolling (PageViewScroll.cpp)
    void UpdateScrollLayout();
    POINT* GetScrollPosition(POINT* pPoint);
    // Each range is a pair {min, max}.
    void GetPageScrollRange(int nPage, int* pnHorzRange, int* pnVertRange);
    POINT* GetPageScrollCentre(POINT* pPoint, int nPage);
    void ScrollToPage(int nPage);
    void ScrollBy(POINT* pDelta);
    void ScrollToShowPoint(POINT* pPoint);
    void ScrollToShowRect(RECT* pRect);
    void RecomputeOrigin();
    BOOL CanRedraw();
    // The canvas the layout made, in client pixels.
    const RECT& GetCanvasRect() const { return m_rcCanvas; }
    POINT GetPageOrigin() const { return m_ptPageOrigin; }
    int GetHorzScrollRange() const { return m_nHorzScrollRange; }
    int GetVertScrollRange() const { return m_nVertScrollRange; }
    // How many layouts ran since construction.
    int GetLayoutCount() const { return m_nLayoutCount; }

    // ---- State (PageViewState.cpp)
    void SaveViewState();
    LONG RestoreViewState();
    void SetBrowseMode(BOOL bOn);
    int GetViewMode() const { return m_nViewMode; }
    void SaveZoomForShow();
    void RestoreZoomAfterShow();
    CUnitMapper* GetUnitMapper() { return m_pCurrentMapper; }
    // TRUE while OnDraw paints the view's window (not while it prints or renders images).
    BOOL IsPaintingWindow() const { return m_bPaintingWindow; }
    int GetZoom() const { return m_unitMapper.GetZoom(); }
    CPageBrowse& GetPageBrowse() { return m_pageBrowse; }
    DWORD GetRulerStyle(int nWhich);

    // ---- Trace layer (PageViewTrace.cpp)
    DibSection* GetTraceLayer();
    DibSection* GetTraceMask();
    int DrawTraceLayer(CDC* pDC, int x, int y, DibSection* pClip);
    void ClearTraceLayer();
    void ReleaseTraceLayer();
    void SetTraceLayerInUse(int nInUse) { m_nTraceLayerInUse = nInUse; }
    int IsTraceLayerInUse() const { return m_nTraceLayerInUse; }
    // While a show draws the page, the trace layer covers the show's page rectangle and traces
    // are placed by the show's mapping; null for the view's own page and mapping again.
    void SetShowTraceFrame(const RECT* pShowPage, const CUnitMapper* pShowMapper);
    const CUnitMapper* GetShowTraceMapper() const { return m_pShowTraceMapper; }

protected:
    // ---- Messages
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnTimer(UINT_PTR nIDEvent);
    int OnCreate(LPCREATESTRUCT pcs);
    void OnDestroy();

    // The page margin in pixels at 100 %, whatever the zoom.
    SIZE GetMarginPixels() const;
    // The client area's visible scroll span: horizontal pixels, vertical scroll units.
    SIZE GetVisibleSpan() const;
    // The page the scroll handlers count from.
    void SendSetCurrentPage(int nPage);
    // Writes the bar, moves the page and tells the view.
    void ApplyScroll(int nBar, SCROLLINFO* pInfo);
    void PrepareDeviceForPrinting(CDC* pDC, CPrintInfo* pInfo);
    BOOL UpdateTraceLayer();

    int m_nViewMode = kPageViewModeNormal;
    // Set by the plane geometry while it draws traces into the layer; only then is the layer
    // composited.
    int m_nTraceLayerInUse = 0;
    CPageBrowse m_pageBrowse;

    // Written on entering browse mode and when printing begins.
    int m_nSavedZoom = 0;
    int m_nSavedPageIndex = 0;
    POINT m_ptSavedPageOrigin = {0, 0};
    POINT m_ptSavedScrollPos = {0, 0};

    // Written while the full-screen show window is shown.
    int m_nShowSavedZoom = 0;
    int m_nShowSaved = 0;
    POINT m_ptShowSavedPageOrigin = {0, 0};

    // Base mouse bookkeeping.
    UINT m_nLastKeyFlags = 0;
    POINT m_ptButtonDown = {0, 0};
    POINT m_ptLast = {0, 0};
    // -1 while no timer runs.
    UINT_PTR m_nTimerId = static_cast<UINT_PTR>(-1);

    int m_nHorzScrollRange = 0;
    int m_nVertScrollRange = 0;
    // Client position of the page's top-left corner.
    POINT m_ptPageOrigin = {0, 0};
    CUnitMapper m_unitMapper;
    CUnitMapper* m_pCurrentMapper = &m_unitMapper;   // link: the converter drawing and printing use
    BOOL m_bPaintingWindow = FALSE;
    int m_nReserved = 0;

    DibSection* m_pTraceLayer = nullptr;   // owned: deleted by ReleaseTraceLayer
    DibSection* m_pTraceMask = nullptr;    // owned: deleted by ReleaseTraceLayer
    int m_nTracePage = -1;
    RECT m_rcTrace = {0, 0, 1, 1};
    RECT m_rcShowTrace = {0, 0, 0, 0};
    const CUnitMapper* m_pShowTraceMapper = nullptr;   // a link: the show owns it

    // The canvas of the last layout, client pixels. The view keeps it itself so that viewing a
    // document never touches its stored page set-up.
    RECT m_rcCanvas = {0, 0, 0, 0};
    int m_nLayoutCount = 0;

    DECLARE_MESSAGE_MAP()
};

// ---- The page view's free functions (PageViewFunctions.cpp)
CPageView* GetMainFrameActiveView();
CWnd* GetMainFrameClientWnd();
CQLDoc* GetActivePageDocument();
int IsPageBrowseFocused();
int IsPageListFocused();
// 2 the page list, 1 the page browser, 0 the page view.
int GetPageFocusKind();
void SetThumbnailDrawWnd(CWnd* pWnd);
CWnd* GetThumbnailDrawWnd();
// The first entry into browse mode of the run sets the thumbnail zoom.
BOOL IsFirstPageBrowse();
void SetFirstPageBrowse(BOOL bFirst);
