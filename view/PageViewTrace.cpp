// The trace layer: a page-sized colour picture and its 1-bit mask, into which the plane
// geometry draws the traces of moving elements. The layer is composited over the page through
// its mask, so a trace shows only where it was drawn.

#include "view/PageView.h"

#include "dibs/DibSection.h"
#include "mathkit/DibsLink.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"

namespace page_view_trace {

// The library's table entries the layer uses.
constexpr int kOrdinalCreate = 3;
constexpr int kOrdinalCreateRefDC = 4;
constexpr int kOrdinalMaskBlt = 37;

// Source where the mask bit is 1, destination kept where it is 0.
constexpr DWORD kMaskCopyRop = 0xAACC0020;

// Creation goes through the library's function table and gives null if the entry is missing. The
// cast is unchecked, so PFN must match the entry's real signature.
DibSection* CreateLayer(int nWidth, int nHeight, HDC hRefDC)
{
    using PFN = DibSection* (*)(int, int, HDC);
    auto pfn = reinterpret_cast<PFN>(dibs_link::GetDibsFunction(kOrdinalCreateRefDC));
    return pfn != nullptr ? pfn(nWidth, nHeight, hRefDC) : nullptr;
}

DibSection* CreateMask(int nWidth, int nHeight)
{
    using PFN = DibSection* (*)(int, int, WORD);
    auto pfn = reinterpret_cast<PFN>(dibs_link::GetDibsFunction(kOrdinalCreate));
    // The last argument is the depth, one bit a pixel.
    return pfn != nullptr ? pfn(nWidth, nHeight, 1) : nullptr;
}

// Source and mask are both read from their own corner, so they must be the same size and stay
// aligned. x and y move the destination alone.
BOOL MaskBlt(DibSection* pDest, int x, int y, int nWidth, int nHeight, const DibSection* pSource,
             const DibSection* pMask)
{
    using PFN = BOOL (*)(DibSection*, int, int, int, int, const DibSection*, int, int, const DibSection*, int, int, DWORD);
    auto pfn = reinterpret_cast<PFN>(dibs_link::GetDibsFunction(kOrdinalMaskBlt));
    return pfn != nullptr && pfn(pDest, x, y, nWidth, nHeight, pSource, 0, 0, pMask, 0, 0, kMaskCopyRop);
}

void FillBlack(DibSection* pDib, const RECT& rc)
{
    if (pDib == nullptr)
        return;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return;
    // GDI lets a bitmap be selected into one DC at a time, so the old object goes back before this
    // DC is destroyed.
    HGDIOBJ hOld = dc.SelectObject(static_cast<HGDIOBJ>(pDib->bitmap));
    // Black is zero bits. In the mask a zero bit keeps the destination, so a blackened area draws
    // nothing.
    dc.PatBlt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, BLACKNESS);
    dc.SelectObject(hOld);
}

} // namespace page_view_trace

// Both arguments are needed; if either is null the frame is dropped and UpdateTraceLayer goes back
// to the page rectangle. The mapper's address is kept, not a copy, so it must live until the frame
// is replaced or dropped.
void CPageView::SetShowTraceFrame(const RECT* pShowPage, const CUnitMapper* pShowMapper)
{
    m_pShowTraceMapper = pShowPage != nullptr ? pShowMapper : nullptr;
    m_rcShowTrace = pShowPage != nullptr && pShowMapper != nullptr ? *pShowPage : RECT{0, 0, 0, 0};
}

// Brings the layer in line with the current frame and page. A changed rectangle, even one that
// merely moved, discards the bitmaps; a changed page just clears them. Returns FALSE for an empty
// rectangle or when creation fails.
BOOL CPageView::UpdateTraceLayer()
{
    RECT rcPage;
    if (m_pShowTraceMapper != nullptr)
        rcPage = m_rcShowTrace;
    else
        GetPageRect(&rcPage, /*bDevice=*/TRUE);
    const int nPage = GetCurrentPageIndex();
    if (!::EqualRect(&rcPage, &m_rcTrace))
        ReleaseTraceLayer();
    else if (nPage != m_nTracePage)
        ClearTraceLayer();
    m_rcTrace = rcPage;
    m_nTracePage = nPage;
    const int nWidth = rcPage.right - rcPage.left;
    const int nHeight = rcPage.bottom - rcPage.top;
    if (m_pTraceLayer != nullptr && m_pTraceMask != nullptr)
        return TRUE;
    if (nWidth <= 0 || nHeight <= 0)
        return FALSE;
    // Picture and mask are made as a pair, so a lone survivor is released first.
    ReleaseTraceLayer();
    // The window's DC serves as the reference for the picture's format and is given back as soon
    // as the picture exists.
    HDC hDC = ::GetDC(m_hWnd);
    m_pTraceLayer = page_view_trace::CreateLayer(nWidth, nHeight, hDC);
    ::ReleaseDC(m_hWnd, hDC);
    m_pTraceMask = page_view_trace::CreateMask(nWidth, nHeight);
    // If one of the two fails the other goes too, which leaves both or neither.
    if (m_pTraceLayer == nullptr || m_pTraceMask == nullptr) {
        ReleaseTraceLayer();
        return FALSE;
    }
    ClearTraceLayer();
    return TRUE;
}

// The pointer belongs to the view. A later update may delete the bitmap, so fetch it again rather
// than keep it.
DibSection* CPageView::GetTraceLayer()
{
    UpdateTraceLayer();
    return m_pTraceLayer;
}

DibSection* CPageView::GetTraceMask()
{
    UpdateTraceLayer();
    return m_pTraceMask;
}

void CPageView::ClearTraceLayer()
{
    page_view_trace::FillBlack(m_pTraceLayer, m_rcTrace);
    page_view_trace::FillBlack(m_pTraceMask, m_rcTrace);
}

// The pointers are cleared so that the next update builds a new pair instead of using deleted
// ones.
void CPageView::ReleaseTraceLayer()
{
    DibsDeleteDibs(m_pTraceLayer);
    DibsDeleteDibs(m_pTraceMask);
    m_pTraceLayer = nullptr;
    m_pTraceMask = nullptr;
}

// Draws into pClip if it is given, otherwise into pDC. Returns 0 when the layer is not in use, is
// incomplete or has no target.
int CPageView::DrawTraceLayer(CDC* pDC, int x, int y, DibSection* pClip)
{
    if (!m_nTraceLayerInUse || m_pTraceLayer == nullptr || m_pTraceMask == nullptr)
        return 0;
    const int nWidth = m_rcTrace.right - m_rcTrace.left;
    const int nHeight = m_rcTrace.bottom - m_rcTrace.top;
    if (pClip != nullptr)
        return page_view_trace::MaskBlt(pClip, x, y, nWidth, nHeight, m_pTraceLayer, m_pTraceMask) ? 1 : 0;
    if (pDC == nullptr)
        return 0;
    CDC dcLayer;
    if (!dcLayer.CreateCompatibleDC(pDC))
        return 0;
    HGDIOBJ hOld = dcLayer.SelectObject(static_cast<HGDIOBJ>(m_pTraceLayer->bitmap));
    // FromHandle gives a temporary wrapper that does not own the bitmap; the mask still belongs to
    // the view.
    CBitmap* pMask = CBitmap::FromHandle(m_pTraceMask->bitmap);
    const BOOL bDone = pDC->MaskBlt(x, y, nWidth, nHeight, &dcLayer, 0, 0, *pMask, 0, 0, page_view_trace::kMaskCopyRop);
    dcLayer.SelectObject(hOld);
    return bDone ? 1 : 0;
}
