// The page view's drawing: every frame goes through a bitmap of the clip box on the screen, so
// that repainting a small region is cheap and does not flicker; printers are drawn directly.

#include "view/PageView.h"

#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/DrawingContext.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/Document.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/SystemMetrics.h"
#include "view/OleDocumentEx.h"

namespace page_view_draw {

// Below this resolution the target is a screen.
constexpr int kPrinterDpi = 300;
// Reducing a brush origin by this period keeps it between 0 and 7, which is enough to place a
// pattern that repeats every 8 pixels.
constexpr int kBrushAlign = 8;
constexpr int kShadowWidth = 4;
constexpr COLORREF kBlack = RGB(0, 0, 0);

BOOL IsDocumentReady(CDocument* pDocument)
{
    // The cast yields null both for a null document and for one of another class, so either counts
    // as not ready.
    auto* pDoc = dynamic_cast<COleDocumentEx*>(pDocument);
    return pDoc != nullptr && pDoc->IsDocumentReady();
}

// In C++ the remainder takes the sign of the dividend, so the divisor is added and the remainder
// taken again. For -13 and 8: -13 % 8 is -5, plus 8 is 3, and 3 % 8 stays 3. The divisor must be
// positive.
int NonNegativeRemainder(int nValue, int nDivisor)
{
    return ((nValue % nDivisor) + nDivisor) % nDivisor;
}

// The clip box of a DC in its logical coordinates; FALSE when it is empty.
BOOL GetLogicalClip(CDC* pDC, CRect* pClip)
{
    pDC->GetClipBox(pClip);
    return !pClip->IsRectEmpty();
}

} // namespace page_view_draw

void CPageView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    CView::OnPrepareDC(pDC, pInfo);
    pDC->SetMapMode(MM_TEXT);
    if (pInfo != nullptr) {
        PrepareDeviceForPrinting(pDC, pInfo);
        pDC->SetWindowOrg(0, 0);
        pDC->SetViewportOrg(0, 0);
        return;
    }
    // On a window, logical (0, 0) lands at the page origin. OnDraw relies on this mapping when it
    // shifts its bitmap DC.
    pDC->SetWindowOrg(0, 0);
    pDC->SetViewportOrg(m_ptPageOrigin);
}

void CPageView::OnDraw(CDC* pDC)
{
    using namespace page_view_draw;
    if (!IsDocumentReady(GetDocument()))
        return;
    CPageView* pActive = GetActivePageView();
    if (pActive == nullptr || pActive->GetDocData() == nullptr)
        return;
    CCurrentDocumentScope drawn(dynamic_cast<CDocumentSite*>(GetDocument()));
    // Feedback that belongs to the editing window only is drawn while this is set.
    struct CPaintingScope {
        BOOL& bFlag;
        BOOL bOld;
        ~CPaintingScope() { bFlag = bOld; }
    } painting{m_bPaintingWindow, m_bPaintingWindow};
    // The scope object has already copied the old value, so every way out of the function restores
    // it, also when one paint runs inside another.
    m_bPaintingWindow = !pDC->IsPrinting();
    // Windows counts hide calls, so this needs exactly one ShowCaret at the end. The early returns
    // above come before it for that reason, and a new return below would have to show the caret
    // first.
    HideCaret();

    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    CRect rcClipDevice = rcClip;
    // The bitmap is sized in device pixels, while the final copy uses logical coordinates, so both
    // forms of the clip box are kept.
    pDC->LPtoDP(&rcClipDevice);
    rcClipDevice.NormalizeRect();

    CDC dcMemory;
    CBitmap bitmap;
    CBitmap* pOldBitmap = nullptr;
    CDC* pTarget = pDC;
    // The tests run in order, and if one fails the target stays the DC passed in. An empty clip
    // box or a failed bitmap therefore means direct drawing, not a lost frame.
    if (m_pCurrentMapper->GetDpiX() < kPrinterDpi && !rcClipDevice.IsRectEmpty() && dcMemory.CreateCompatibleDC(pDC) &&
        bitmap.CreateCompatibleBitmap(pDC, rcClipDevice.Width(), rcClipDevice.Height())) {
        // The memory DC first gets the window's own mapping and is then shifted so that the clip
        // box starts at bitmap pixel (0, 0). With a page origin of 50 and a clip left of 200 the
        // viewport becomes -150, and logical 150, which is pixel 200 in the window, falls on
        // bitmap pixel 0.
        OnPrepareDC(&dcMemory, nullptr);
        const CPoint ptViewport = dcMemory.GetViewportOrg();
        dcMemory.SetViewportOrg(ptViewport.x - rcClipDevice.left, ptViewport.y - rcClipDevice.top);
        pOldBitmap = dcMemory.SelectObject(&bitmap);
        // Patterns in the bitmap line up with those drawn straight into the window.
        dcMemory.SetBrushOrg(NonNegativeRemainder(-rcClipDevice.left, kBrushAlign),
                             NonNegativeRemainder(-rcClipDevice.top, kBrushAlign));
        pTarget = &dcMemory;
    }

    EraseBackground(pTarget);
    DrawPageFrame(pTarget);
    if (GetDocument() != nullptr && GetDocument()->IsModified()) {
        CWnd* pPane = GetPageListPane();
        CWnd* pList = GetPageListWnd();
        // SendMessage returns only after the list has handled the request, so this happens before
        // the page itself is drawn.
        if (pPane != nullptr && pPane->IsWindowVisible() && !IsMotionRunning() && pList != nullptr)
            pList->SendMessage(kMsgPageListRefreshPage, 0, static_cast<LPARAM>(GetCurrentPageIndex()));
    }
    RECT rcPage;
    GetPageRect(&rcPage, /*bDevice=*/TRUE);
    DrawPage(pTarget, &rcPage, GetCurrentPageIndex());
    DrawOverlays(pTarget, m_pCurrentMapper);

    if (pTarget == &dcMemory) {
        // Both DCs take the same logical coordinates here, because the shift of the memory DC's
        // viewport already maps the clip corner to the bitmap's first pixel.
        pDC->BitBlt(rcClip.left, rcClip.top, rcClip.Width(), rcClip.Height(), &dcMemory, rcClip.left, rcClip.top, SRCCOPY);
        // The bitmap is declared after the DC and so is destroyed first. GDI does not delete a
        // bitmap that is still selected, hence the old one goes back in.
        dcMemory.SelectObject(pOldBitmap);
    }
    ShowCaret();
}

void CPageView::EraseBackground(CDC* pDC)
{
    using namespace page_view_draw;
    CRect rcClip;
    if (!GetLogicalClip(pDC, &rcClip))
        return;
    if (GetPageViewShell().IsShowRunningInView(this)) {
        pDC->FillSolidRect(&rcClip, kBlack);
        return;
    }
    CMFCVisualManager* pManager = CMFCVisualManager::GetInstance();
    if (pManager != nullptr && pManager->OnEraseMDIClientArea(pDC, rcClip))
        return;
    pDC->FillSolidRect(&rcClip, GetSysColor(COLOR_BTNSHADOW));
}

void CPageView::DrawPageFrame(CDC* pDC)
{
    using namespace page_view_draw;
    CRect rcClip;
    if (!GetLogicalClip(pDC, &rcClip))
        return;
    CRect rc;
    GetPageRect(&rc, /*bDevice=*/TRUE);
    // Rectangle leaves out the right and bottom edges, so growing by one puts the border just
    // outside the page. A page from 10 to 110 becomes 9 to 111, with border pixels at 9 and 110.
    rc.InflateRect(1, 1);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, kBlack);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Rectangle(&rc);
    pDC->SelectObject(pOldPen);
    // The shadow starts 4 pixels in from the left and top corners. The right strip runs on below
    // the frame, so it also covers the corner where both strips meet.
    const CRect rcBottom(rc.left + kShadowWidth, rc.bottom, rc.right, rc.bottom + kShadowWidth);
    const CRect rcRight(rc.right, rc.top + kShadowWidth, rc.right + kShadowWidth, rc.bottom + kShadowWidth);
    pDC->FillSolidRect(&rcBottom, kBlack);
    pDC->FillSolidRect(&rcRight, kBlack);
}
