/*
 * Shows a print view's pages on screen by having that view print into bitmaps. SetPrintView starts
 * the print job and must succeed before there is anything to show; RenderPage then draws each page
 * on first demand and keeps it in m_mapPages, which layout, drawing, zooming and the command
 * states all read. m_pPreviewInfo is shared with the print view throughout. The job ends either
 * through ClosePreview, which hands over to the print view, or in OnDestroy when the window goes
 * first.
 */
#include "platform/ui/PreviewView.h"

#include <algorithm>

#include "platform/ui/AppIds.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"

IMPLEMENT_DYNCREATE(CPreviewView, CScrollView)

BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_ERASEBKGND()
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_NEXT, OnUpdateNextPage)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_PREV, OnUpdatePrevPage)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
    ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMIN, OnUpdateZoomIn)
    ON_UPDATE_COMMAND_UI(AFX_ID_PREVIEW_ZOOMOUT, OnUpdateZoomOut)
END_MESSAGE_MAP()

namespace lumora::preview {
namespace {

constexpr int kGap = 12;     // around and between the pages
constexpr int kShadow = 3;   // the shadow below and right of a page
// State 0 fits whole pages into the window; 1 and 2 are multiples of the printed size.
constexpr UINT kMaxZoom = 2;

} // namespace
} // namespace lumora::preview

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView()
{
    ClearPages();
    delete m_pPreviewInfo;
    delete m_pPreviewState;
}

// Frees the bitmaps and also forgets which pages exist, so the end of a document of unknown length
// has to be found again.
void CPreviewView::ClearPages()
{
    for (auto& [nPage, image] : m_mapPages)
        if (image.hBitmap)
            ::DeleteObject(image.hBitmap);
    m_mapPages.clear();
}

BOOL CPreviewView::SetPrintView(CView* pPrintView)
{
    if (!pPrintView)
        return FALSE;
    m_pPrintView = pPrintView;
    delete m_pPreviewInfo;
    m_pPreviewInfo = new CPrintInfo;
    m_pPreviewInfo->m_bPreview = TRUE;
    // The print view has to supply a printer DC here, since page size, resolution and preparation
    // all come from it.
    if (!pPrintView->OnPreparePrinting(m_pPreviewInfo) || !m_pPreviewInfo->m_pPD->m_pd.hDC)
        return FALSE;
    CDC* pPrinterDC = CDC::FromHandle(m_pPreviewInfo->m_pPD->m_pd.hDC);
    pPrinterDC->m_bPrinting = TRUE;
    pPrintView->OnBeginPrinting(pPrinterDC, m_pPreviewInfo);
    // Page count and start page are read after OnBeginPrinting, so values the view sets there are
    // taken into account.
    m_nPages = std::clamp(m_pPreviewInfo->m_nNumPreviewPages, 1u, kMaxPreviewPages);
    SetCurrentPage(std::max(m_pPreviewInfo->m_nCurPage, m_pPreviewInfo->GetMinPage()), TRUE);
    SetZoomState(0);
    return TRUE;
}

// Gives 0 without a job and 0xFFFF while the end is unknown. If pages 1 to 3 were drawn and page 4
// turned out not to exist, the answer is 3.
UINT CPreviewView::GetLastPage()
{
    if (!m_pPreviewInfo)
        return 0;
    const UINT nMax = m_pPreviewInfo->GetMaxPage();
    if (nMax != 0xFFFF)
        return nMax;
    // The count is unknown: the pages drawn so far tell where the document ends.
    for (auto it = m_mapPages.begin(); it != m_mapPages.end(); ++it)
        if (!it->second.bExists)
            return it->first - 1;
    return 0xFFFF;
}

void CPreviewView::SetCurrentPage(UINT nPage, BOOL bClearRatios)
{
    if (!m_pPreviewInfo)
        return;
    const UINT nLast = GetLastPage();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. If page 1 is found missing, the last page is 0 and the range becomes 1 to 1.
    m_nCurrentPage = std::clamp(nPage, m_pPreviewInfo->GetMinPage(), std::max(nLast, m_pPreviewInfo->GetMinPage()));
    // The job tells the print view which page the preview shows (read when it ends).
    m_pPreviewInfo->m_nCurPage = m_nCurrentPage;
    if (bClearRatios)
        ClearPages();  // the view may draw differently now (new settings)
    if (m_nZoomState > 0)
        SetZoomState(m_nZoomState);  // the page's own size sets the scrolling
    if (m_hWnd)
        Invalidate();
}

void CPreviewView::SetDisplayedPages(UINT nPages)
{
    // At least one page, because GetPageRect divides by this number.
    m_nPages = std::clamp(nPages, 1u, kMaxPreviewPages);
    if (m_pPreviewInfo)
        m_pPreviewInfo->m_nNumPreviewPages = m_nPages;
    if (m_hWnd)
        Invalidate();
}

bool CPreviewView::CreatePageBitmap(PageImage& image, HDC hMem, CSize size)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = size.cx;
    // A negative height stores the rows from the top down, so pBits starts at the page's upper
    // left pixel.
    bmi.bmiHeader.biHeight = -size.cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    image.hBitmap = ::CreateDIBSection(hMem, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (!image.hBitmap)
        return false;
    image.pBits = static_cast<DWORD*>(pBits);
    image.size = size;
    std::fill_n(image.pBits, static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy), DWORD(0x00FFFFFF));
    return true;
}

// A page that has a bitmap is returned as it is. A page past the end gets a blank bitmap too, so
// the view is not asked about it again; when no bitmap could be made, the next call tries once
// more.
CPreviewView::PageImage& CPreviewView::RenderPage(UINT nPage)
{
    PageImage& image = m_mapPages[nPage];
    if (image.hBitmap || !m_pPreviewInfo || !m_pPrintView)
        return image;
    HDC hPrinter = m_pPreviewInfo->m_pPD->m_pd.hDC;
    HDC hMem = ::CreateCompatibleDC(hPrinter);
    if (!hMem)
        return image;
    CDC dc;
    dc.Attach(hMem);
    dc.m_bPrinting = TRUE;
    // The view reads its page number from the shared print info, so the number is swapped for this
    // page and put back after drawing.
    const UINT nCurrent = m_pPreviewInfo->m_nCurPage;
    m_pPreviewInfo->m_nCurPage = nPage;
    // Set before OnPrepareDC, where the view can clear it to say that the document ends before
    // this page.
    m_pPreviewInfo->m_bContinuePrinting = TRUE;
    // The page is prepared against the printer, as printing would: a view that gives the page
    // a paper of its own (ResetDC) has the printer answer that paper's size.
    dc.SetAttribDC(hPrinter);
    m_pPrintView->OnPrepareDC(&dc, m_pPreviewInfo);
    dc.SetAttribDC(hMem);
    image.bExists = m_pPreviewInfo->m_bContinuePrinting != FALSE && nPage <= m_pPreviewInfo->GetMaxPage();
    // A page like the printer's: its resolution and printable size, white to start with.
    const CSize size(::GetDeviceCaps(hPrinter, HORZRES), ::GetDeviceCaps(hPrinter, VERTRES));
    // The size was queried after OnPrepareDC, so a paper change made there is already included.
    if (CreatePageBitmap(image, hMem, size)) {
        HGDIOBJ hOld = ::SelectObject(hMem, image.hBitmap);
        if (image.bExists) {
            m_pPreviewInfo->m_rectDraw.SetRect(0, 0, size.cx, size.cy);
            // The view draws in logical units, so the pixel rectangle is converted with the
            // mapping that OnPrepareDC has set.
            dc.DPtoLP(&m_pPreviewInfo->m_rectDraw);
            m_pPrintView->OnPrint(&dc, m_pPreviewInfo);
        }
        ::SelectObject(hMem, hOld);
    } else {
        image.bExists = false;
    }
    m_pPreviewInfo->m_nCurPage = nCurrent;
    // Detached first, so that dc no longer holds the handle when it is deleted.
    dc.Detach();
    ::DeleteDC(hMem);
    return image;
}

// The bits belong to the page cache and are valid until ClearPages runs; null means the page does
// not exist.
const DWORD* CPreviewView::GetPageBits(UINT nPage, CSize* pSize)
{
    PageImage& image = RenderPage(nPage);
    if (!image.bExists)
        return nullptr;
    if (pSize)
        *pSize = image.size;
    return image.pBits;
}

CSize CPreviewView::ZoomedPageSize()
{
    const PageImage& image = RenderPage(m_nCurrentPage);
    if (!image.bExists || !m_pPreviewInfo)
        return CSize();
    // At its printed size: the printer's pixels at the screen's resolution.
    HDC hPrinter = m_pPreviewInfo->m_pPD->m_pd.hDC;
    HDC hScreen = ::GetDC(nullptr);
    const int nScreenDpi = ::GetDeviceCaps(hScreen, LOGPIXELSX);
    ::ReleaseDC(nullptr, hScreen);
    // At least 1, so that MulDiv never divides by zero.
    const int nPrinterDpi = std::max(::GetDeviceCaps(hPrinter, LOGPIXELSX), 1);
    const int nFactor = static_cast<int>(m_nZoomState);
    // A page 4800 pixels wide on a 600 dpi printer becomes 4800 * 96 / 600 = 768 pixels on a 96
    // dpi screen, and 1536 in zoom state 2.
    return CSize(::MulDiv(image.size.cx, nScreenDpi * nFactor, nPrinterDpi),
                 ::MulDiv(image.size.cy, nScreenDpi * nFactor, nPrinterDpi));
}

void CPreviewView::SetZoomState(UINT nZoom)
{
    m_nZoomState = std::min(nZoom, lumora::preview::kMaxZoom);
    // Zoomed, the one page scrolls; whole pages need no bars.
    const CSize size = m_nZoomState ? ZoomedPageSize() : CSize();
    // The gap is added on both sides: a page 768 wide scrolls over 792.
    SetScrollSizes(MM_TEXT, m_nZoomState ? CSize(size.cx + 2 * lumora::preview::kGap, size.cy + 2 * lumora::preview::kGap)
                                         : CSize(0, 0));
    if (m_hWnd)
        Invalidate();
}

void CPreviewView::OnZoomIn() { SetZoomState(m_nZoomState + 1); }

void CPreviewView::OnZoomOut()
{
    if (m_nZoomState > 0)
        SetZoomState(m_nZoomState - 1);
}

void CPreviewView::OnUpdateZoomIn(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoomState < lumora::preview::kMaxZoom); }
void CPreviewView::OnUpdateZoomOut(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nZoomState > 0); }

// An empty rectangle means there is nothing to draw: the index is out of range, the page does not
// exist or the window is too small.
CRect CPreviewView::GetPageRect(UINT nIndex)
{
    if (m_nZoomState > 0) {
        // The current page alone, in the scrolled document's coordinates.
        if (nIndex != 0)
            return CRect();
        const CSize size = ZoomedPageSize();
        return size.cx > 0 ? CRect(CPoint(lumora::preview::kGap, lumora::preview::kGap), size) : CRect();
    }
    if (nIndex >= m_nPages)
        return CRect();
    const UINT nPage = m_nCurrentPage + nIndex;
    const PageImage& image = RenderPage(nPage);
    if (!image.bExists || image.size.cx <= 0 || image.size.cy <= 0)
        return CRect();
    CRect rcClient;
    GetClientRect(&rcClient);
    const int n = static_cast<int>(m_nPages);
    // n pages have n + 1 gaps. In a client 636 wide, two pages get (636 - 36) / 2 = 300 each; the
    // second slot starts at 12 + 312 = 324 and ends 12 before the edge.
    const int cxSlot = (rcClient.Width() - (n + 1) * lumora::preview::kGap) / n;
    const int cySlot = rcClient.Height() - 2 * lumora::preview::kGap;
    if (cxSlot <= 0 || cySlot <= 0)
        return CRect();
    // The page keeps its proportions in its slot, centred.
    const double dScale = std::min(static_cast<double>(cxSlot) / image.size.cx, static_cast<double>(cySlot) / image.size.cy);
    // Rounding down could give 0 in a tiny window, hence at least one pixel.
    const int cx = std::max(1, static_cast<int>(image.size.cx * dScale));
    const int cy = std::max(1, static_cast<int>(image.size.cy * dScale));
    const int xSlot = lumora::preview::kGap + static_cast<int>(nIndex) * (cxSlot + lumora::preview::kGap);
    const int x = xSlot + (cxSlot - cx) / 2;
    const int y = lumora::preview::kGap + (cySlot - cy) / 2;
    return CRect(x, y, x + cx, y + cy);
}

void CPreviewView::DrawPage(CDC& dc, UINT nPage, const CRect& rc)
{
    const PageImage& image = RenderPage(nPage);
    if (!image.hBitmap)
        return;
    // Both strips start kShadow in from the page's corner and run kShadow past its far end, so
    // they meet at the lower right.
    dc.FillSolidRect(rc.left + lumora::preview::kShadow, rc.bottom, rc.Width(), lumora::preview::kShadow, RGB(0, 0, 0));
    dc.FillSolidRect(rc.right, rc.top + lumora::preview::kShadow, lumora::preview::kShadow, rc.Height(), RGB(0, 0, 0));
    HDC hMem = ::CreateCompatibleDC(dc.m_hDC);
    HGDIOBJ hOld = ::SelectObject(hMem, image.hBitmap);
    // HALFTONE averages the source pixels, which keeps thin lines and small text visible when a
    // page is shrunk.
    const int nOldMode = ::SetStretchBltMode(dc.m_hDC, HALFTONE);
    ::StretchBlt(dc.m_hDC, rc.left, rc.top, rc.Width(), rc.Height(), hMem, 0, 0, image.size.cx, image.size.cy, SRCCOPY);
    ::SetStretchBltMode(dc.m_hDC, nOldMode);
    ::SelectObject(hMem, hOld);
    ::DeleteDC(hMem);
    CRect rcFrame = rc;
    // Drawn one pixel outside, so the frame covers nothing of the page.
    rcFrame.InflateRect(1, 1);
    dc.Draw3dRect(&rcFrame, RGB(0, 0, 0), RGB(0, 0, 0));
}

void CPreviewView::OnDraw(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    rcClient.OffsetRect(GetDeviceScrollPosition());  // the DC's origin follows the scrolling
    pDC->FillSolidRect(&rcClient, ::GetSysColor(COLOR_APPWORKSPACE));
    const UINT nShown = m_nZoomState > 0 ? 1 : m_nPages;
    // A page past the end leaves its slot empty. GetPageRect and DrawPage both ask for the page,
    // but the cache means it is drawn once.
    for (UINT i = 0; i < nShown; ++i) {
        const CRect rc = GetPageRect(i);
        if (!rc.IsRectEmpty())
            DrawPage(*pDC, m_nCurrentPage + i, rc);
    }
}

void CPreviewView::ClosePreview()
{
    if (!m_pPrintView || !m_pPreviewInfo)
        return;
    CDC* pPrinterDC = CDC::FromHandle(m_pPreviewInfo->m_pPD->m_pd.hDC);
    // Ending is left to the print view, which receives the job's DC, the print info and this view.
    m_pPrintView->OnEndPrintPreview(pPrinterDC, m_pPreviewInfo, POINT{0, 0}, this);
}

void CPreviewView::OnPreviewClose() { ClosePreview(); }

void CPreviewView::OnNextPage() { SetCurrentPage(m_nCurrentPage + 1, FALSE); }

void CPreviewView::OnPrevPage()
{
    // The page number is unsigned: 0 - 1 would wrap to a huge value, which SetCurrentPage would
    // clamp to the last page.
    if (m_nCurrentPage > 1)
        SetCurrentPage(m_nCurrentPage - 1, FALSE);
}

// Switches between one and two pages; any other number goes back to one.
void CPreviewView::OnNumPageChange() { SetDisplayedPages(m_nPages == 1 ? 2 : 1); }

void CPreviewView::OnPreviewPrint()
{
    // The preview goes, then the view prints as its Print command would.
    CView* pPrintView = m_pPrintView;
    // The handle is taken before ClosePreview and kept in a local, so nothing of this view is used
    // afterwards. IsWindow then checks that the print view outlived the closing.
    const HWND hPrintView = pPrintView ? pPrintView->m_hWnd : nullptr;
    ClosePreview();
    if (hPrintView && ::IsWindow(hPrintView))
        ::SendMessageW(hPrintView, WM_COMMAND, ID_FILE_PRINT, 0);
}

void CPreviewView::OnUpdateNextPage(CCmdUI* pCmdUI)
{
    // With pages 1 and 2 shown, page 3 must exist. While the length is unknown the first test
    // passes, and only rendering page 3 settles it; past a known end, nothing is rendered.
    pCmdUI->Enable(m_nCurrentPage + m_nPages - 1 < GetLastPage() && RenderPage(m_nCurrentPage + m_nPages).bExists);
}

void CPreviewView::OnUpdatePrevPage(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nCurrentPage > 1); }

void CPreviewView::OnClose()
{
    // Closing a preview still open ends it first; an ended one only goes.
    if (!m_bEnded && m_pPrintView && m_pPreviewInfo) {
        ClosePreview();
        // No DestroyWindow on this path, because the print view has taken over the ending.
        return;
    }
    DestroyWindow();
}

void CPreviewView::OnDestroy()
{
    // A preview that goes with its frame still ends the job.
    if (!m_bEnded && m_pPrintView && m_pPreviewInfo) {
        // Set before the call, so that a close arriving during OnEndPrinting does not end the job
        // twice.
        m_bEnded = TRUE;
        m_pPrintView->OnEndPrinting(CDC::FromHandle(m_pPreviewInfo->m_pPD->m_pd.hDC), m_pPreviewInfo);
    }
    CScrollView::OnDestroy();
}
