// An element's trace: its current picture added to the view's two trace layers, the colour
// layer through the element's own mask and the mask layer ORed with it.

#include "Pg/board/PgBase.h"

#include <utility>

#include "Pg/PgView.h"
#include "dibs/DibSection.h"
#include "framework/DrawingContext.h"
#include "framework/UnitMapper.h"
#include "mathkit/DibsLink.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/SystemMetrics.h"
#include "view/PageView.h"

namespace pg_base_trace {

// The bitmap library's functions are looked up by export ordinal, so these numbers must match the
// library in use.
constexpr int kOrdinalCreateRefDC = 4;
constexpr int kOrdinalDeleteDibs = 13;
constexpr int kOrdinalMaskFromWhiteAndBlack = 30;
constexpr int kOrdinalBitBlt = 36;
constexpr int kOrdinalMaskBlt = 37;
constexpr int kTraceMargin = 20;
constexpr DWORD kMaskCopyRop = 0xAACC0020;
constexpr DWORD kOrRop = 0xEE0086;

// The cast checks nothing: Fn must match the exported function's real signature. Callers test the
// result for null before calling.
template <typename Fn>
Fn Bind(int nOrdinal)
{
    return reinterpret_cast<Fn>(dibs_link::GetDibsFunction(nOrdinal));
}

// A bitmap of the rectangle's size holding what the DC shows there.
class CTraceBitmap {
public:
    // If the function cannot be found the bitmap stays null, which callers see through Get.
    CTraceBitmap(int nWidth, int nHeight, HDC hRefDC)
    {
        using PFN = DibSection* (*)(int, int, HDC);
        if (auto pfn = Bind<PFN>(kOrdinalCreateRefDC))
            m_pDib = pfn(nWidth, nHeight, hRefDC);
    }
    // Takes over a bitmap the library has already made; null is accepted and later ignored by the
    // destructor.
    explicit CTraceBitmap(DibSection* pDib) : m_pDib(pDib) {}
    ~CTraceBitmap()
    {
        using PFN = void (*)(DibSection*);
        if (auto pfn = Bind<PFN>(kOrdinalDeleteDibs); pfn != nullptr && m_pDib != nullptr)
            pfn(m_pDib);
    }
    // A copy would hand the same bitmap to the library for deletion twice.
    CTraceBitmap(const CTraceBitmap&) = delete;
    CTraceBitmap& operator=(const CTraceBitmap&) = delete;
    DibSection* Get() const { return m_pDib; }

private:
    DibSection* m_pDib = nullptr;
};

} // namespace pg_base_trace

void CPgBase::DrawToTraceLayer(CDC* pDC)
{
    using namespace pg_base_trace;
    if (m_pImpl == nullptr || !m_pImpl->IsHighlighted())
        return;
    auto* pView = GetActivePageView();
    if (pView == nullptr || pView->GetTraceLayer() == nullptr || pView->GetTraceMask() == nullptr)
        return;
    RECT rc = m_pImpl->BoundRect();
    // The margin is added after the conversion, so it is 20 device pixels at any zoom. A device
    // rectangle from (100, 50) to (180, 90) becomes (80, 30) to (200, 110), which is 120 by 80.
    PgDocToDeviceRects(&rc, 1, ::GetBoardViewContext(this));
    ::InflateRect(&rc, kTraceMargin, kTraceMargin);
    const int nWidth = rc.right - rc.left;
    const int nHeight = rc.bottom - rc.top;
    // The limit is on area, computed in 64 bits so the product cannot overflow. On a 1920 by 1080
    // screen it is 2073600 pixels, so 2000 by 1000 still passes although it is wider than the
    // screen.
    const long long nScreen = static_cast<long long>(::GetSystemMetrics(SM_CXSCREEN)) * ::GetSystemMetrics(SM_CYSCREEN);
    if (nWidth <= 0 || nHeight <= 0 || static_cast<long long>(nWidth) * nHeight >= nScreen)
        return;
    pView->SetTraceLayerInUse(1);
    CTraceBitmap onWhite(nWidth, nHeight, pDC != nullptr ? pDC->GetSafeHdc() : nullptr);
    CTraceBitmap onBlack(nWidth, nHeight, pDC != nullptr ? pDC->GetSafeHdc() : nullptr);
    if (onWhite.Get() == nullptr || onBlack.Get() == nullptr)
        return;
    // The element drawn on white and on black: the pixels where the two differ are its own.
    for (const auto& [pDib, dwFill] : {std::pair{onWhite.Get(), static_cast<DWORD>(WHITENESS)},
                                       std::pair{onBlack.Get(), static_cast<DWORD>(BLACKNESS)}}) {
        CDC dc;
        if (!dc.CreateCompatibleDC(nullptr))
            return;
        HGDIOBJ hOld = dc.SelectObject(static_cast<HGDIOBJ>(pDib->bitmap));
        // The fill precedes the origin shift, so it covers the bitmap from its own corner.
        dc.PatBlt(0, 0, nWidth, nHeight, dwFill);
        // Moves the rectangle's corner to the bitmap's: with left 80 and top 30, device point
        // (100, 50) lands on (20, 20).
        dc.SetViewportOrg(-rc.left, -rc.top);
        DrawElement(&dc, const_cast<CUnitMapper*>(&PgViewMapper()), 0);
        dc.SetViewportOrg(0, 0);
        // The bitmap has to leave the DC before the DC is destroyed and before the library reads
        // its pixels.
        dc.SelectObject(hOld);
    }
    using MaskFn = DibSection* (*)(const DibSection*, const DibSection*);
    auto pfnMask = Bind<MaskFn>(kOrdinalMaskFromWhiteAndBlack);
    // The mask is a new bitmap, and the wrapper frees it on each way out.
    CTraceBitmap mask(pfnMask != nullptr ? pfnMask(onWhite.Get(), onBlack.Get()) : nullptr);
    if (mask.Get() == nullptr)
        return;
    using MaskBltFn =
        BOOL (*)(DibSection*, int, int, int, int, const DibSection*, int, int, const DibSection*, int, int, DWORD);
    using BitBltFn = BOOL (*)(DibSection*, int, int, int, int, const DibSection*, int, int, DWORD);
    if (auto pfn = Bind<MaskBltFn>(kOrdinalMaskBlt))
        pfn(pView->GetTraceLayer(), rc.left, rc.top, nWidth, nHeight, onBlack.Get(), 0, 0, mask.Get(), 0, 0,
            kMaskCopyRop);
    // ORing keeps the mask pixels of earlier traces, so successive positions of the element add
    // up.
    if (auto pfn = Bind<BitBltFn>(kOrdinalBitBlt))
        pfn(pView->GetTraceMask(), rc.left, rc.top, nWidth, nHeight, mask.Get(), 0, 0, kOrRop);
}
