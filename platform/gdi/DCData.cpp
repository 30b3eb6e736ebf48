/*
 * Decides which pixels a device context draws into, how large that surface is and how logical
 * coordinates map onto it. Target picks the pixels by the DC's kind; the size methods ask the
 * printer sheet or the screen metrics for the kinds that have them and fall back to Target for the
 * others. Screen size, resolution and pixels live in one shared state behind a mutex, its buffer
 * made on first request. ToDevice and ToLogical apply the origins and extents of m_state in
 * opposite directions.
 */
#include "platform/gdi/DCData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <utility>

#include "platform/gdi/BitmapData.h"
#include "platform/gdi/PrintJob.h"
#include "platform/gdi/SaturatedMath.h"

namespace dcdata {

struct ScreenState {
    std::mutex mutex;
    int nWidth = 1920;
    int nHeight = 1080;
    int nLogPixels = 96;
    CPixelBuffer buffer;
};

ScreenState& Screen()
{
    static ScreenState state;
    return state;
}

}  // namespace dcdata

void SetScreenMetrics(int nWidth, int nHeight, int nLogPixels)
{
    dcdata::ScreenState& s = dcdata::Screen();
    std::lock_guard lock(s.mutex);
    if (nWidth > 0)
        s.nWidth = nWidth;
    if (nHeight > 0)
        s.nHeight = nHeight;
    if (nLogPixels > 0)
        s.nLogPixels = nLogPixels;
    // A buffer of the old size no longer fits, so its pixels are dropped and the next
    // GetScreenBuffer makes new ones; a change of resolution alone keeps it.
    if (!s.buffer.IsEmpty() && (s.buffer.Width() != s.nWidth || s.buffer.Height() != s.nHeight))
        s.buffer.Release();
}

void GetScreenMetrics(int* pnWidth, int* pnHeight, int* pnLogPixels)
{
    dcdata::ScreenState& s = dcdata::Screen();
    std::lock_guard lock(s.mutex);
    if (pnWidth)
        *pnWidth = s.nWidth;
    if (pnHeight)
        *pnHeight = s.nHeight;
    if (pnLogPixels)
        *pnLogPixels = s.nLogPixels;
}

CPixelBuffer* GetScreenBuffer()
{
    dcdata::ScreenState& s = dcdata::Screen();
    std::lock_guard lock(s.mutex);
    if (s.buffer.IsEmpty() && !s.buffer.Create(s.nWidth, s.nHeight, RowOrder::TopDown))
        return nullptr;
    return &s.buffer;
}

CDCData::CDCData(DCKind kind) : CGdiObjectData(kind == DCKind::Memory ? OBJ_MEMDC : OBJ_DC), m_kind(kind) {}

CDCData::~CDCData() = default;

CPixelBuffer* CDCData::Target() const
{
    switch (m_kind) {
    case DCKind::Memory: {
        CBitmapData* pBitmap = SelectedBitmap();
        // A bitmap that is not a stock one is drawn into directly; the stock one is shared between
        // DCs, so it leads to the private copy below.
        if (pBitmap == nullptr || !pBitmap->m_bStock)
            return pBitmap ? &pBitmap->m_pixels : nullptr;
        // Starts as the stock bitmap's pixels, which are only read.
        if (!m_pDefaultPixels) {
            // Built in a local and moved into the member after the copy, so a failed Create leaves
            // the member null and the next call tries again.
            auto pPixels = std::make_unique<CPixelBuffer>();
            if (!pPixels->Create(pBitmap->m_nWidth, pBitmap->m_nHeight, RowOrder::TopDown))
                return nullptr;
            for (int y = 0; y < pBitmap->m_nHeight; ++y)
                std::copy_n(std::as_const(pBitmap->m_pixels).Row(y), pBitmap->m_nWidth, pPixels->Row(y));
            m_pDefaultPixels = std::move(pPixels);
        }
        return m_pDefaultPixels.get();
    }
    case DCKind::Screen: return GetScreenBuffer();
    case DCKind::Printer: return m_pPrintJob ? m_pPrintJob->Page() : nullptr;
    case DCKind::Buffer: return m_pExternal;
    case DCKind::Information: return nullptr;
    }
    return nullptr;
}

CBitmapData* CDCData::SelectedBitmap() const
{
    return m_kind == DCKind::Memory ? LookupBitmap(m_state.m_hBitmap) : nullptr;
}

bool CDCData::IsMonoTarget() const
{
    CBitmapData* pBitmap = SelectedBitmap();
    return pBitmap && pBitmap->IsMono();
}

const PrinterMetrics& CDCData::PrinterSheet() const
{
    if (m_pPrintJob)
        return m_pPrintJob->Metrics();
    // The source DC is looked up by handle at each call, not held by pointer; if the lookup fails
    // or that DC has no job, the current printer metrics answer.
    const CDCData* pSource = m_hSheetSource ? LookupDC(m_hSheetSource) : nullptr;
    return pSource && pSource->m_pPrintJob ? pSource->m_pPrintJob->Metrics() : CurrentPrinterMetrics();
}

// m_nDpiX and m_nDpiY are copies, so this has to run again when the job's metrics change; without
// a job they keep their values.
void CDCData::SyncPrinterResolution()
{
    if (m_pPrintJob)
        m_nDpiX = m_nDpiY = m_pPrintJob->Metrics().nDpi;
}

int CDCData::DeviceWidth() const
{
    if (m_kind == DCKind::Printer || (m_kind == DCKind::Information && m_nTechnology == DT_RASPRINTER))
        return PrinterSheet().PrintableWidth();
    if (m_kind == DCKind::Screen || m_kind == DCKind::Information) {
        int nWidth = 0;
        GetScreenMetrics(&nWidth, nullptr, nullptr);
        return nWidth;
    }
    CPixelBuffer* pTarget = Target();
    return pTarget ? pTarget->Width() : 0;
}

int CDCData::DeviceHeight() const
{
    if (m_kind == DCKind::Printer || (m_kind == DCKind::Information && m_nTechnology == DT_RASPRINTER))
        return PrinterSheet().PrintableHeight();
    if (m_kind == DCKind::Screen || m_kind == DCKind::Information) {
        int nHeight = 0;
        GetScreenMetrics(nullptr, &nHeight, nullptr);
        return nHeight;
    }
    CPixelBuffer* pTarget = Target();
    return pTarget ? pTarget->Height() : 0;
}

double CDCData::ScaleX() const
{
    if (m_state.m_nMapMode == MM_TEXT || m_state.m_szWindowExt.cx == 0)
        return 1.0;
    // A viewport extent of 300 over a window extent of 100 gives 3.0; extents of opposite sign
    // give a negative scale, which mirrors the axis.
    return double(m_state.m_szViewportExt.cx) / double(m_state.m_szWindowExt.cx);
}

double CDCData::ScaleY() const
{
    if (m_state.m_nMapMode == MM_TEXT || m_state.m_szWindowExt.cy == 0)
        return 1.0;
    return double(m_state.m_szViewportExt.cy) / double(m_state.m_szWindowExt.cy);
}

namespace dcdata {

// Rounded and held within the coordinate range: a mapping may scale a far point past it.
inline LONG RoundToLong(double v)
{
    // Halves go up on both sides of zero, 2.5 to 3 and -2.5 to -2. The limits are tested before
    // the cast because converting an out-of-range double is undefined.
    const double r = std::floor(v + 0.5);
    return r >= double(INT_MAX) ? INT_MAX : (r <= double(INT_MIN) ? INT_MIN : LONG(r));
}

// a - b + c of coordinates, in 64 bits and held within the range.
inline LONG Moved(LONG a, LONG b, LONG c)
{
    return SaturatedInt(std::int64_t(a) - b + c);
}

}  // namespace dcdata

POINT CDCData::ToDevice(POINT pt) const
{
    const DCState& s = m_state;
    if (IsIdentityScale())
        return POINT{dcdata::Moved(pt.x, s.m_ptWindowOrg.x, s.m_ptViewportOrg.x),
                     dcdata::Moved(pt.y, s.m_ptWindowOrg.y, s.m_ptViewportOrg.y)};
    // With window origin 10, scale 3 and viewport origin 5, x = 50 becomes (50 - 10) * 3 + 5 =
    // 125. The subtraction is done in double, where it cannot overflow.
    return POINT{dcdata::Moved(dcdata::RoundToLong((double(pt.x) - s.m_ptWindowOrg.x) * ScaleX()), 0, s.m_ptViewportOrg.x),
                 dcdata::Moved(dcdata::RoundToLong((double(pt.y) - s.m_ptWindowOrg.y) * ScaleY()), 0, s.m_ptViewportOrg.y)};
}

POINT CDCData::ToLogical(POINT pt) const
{
    const DCState& s = m_state;
    if (IsIdentityScale())
        return POINT{dcdata::Moved(pt.x, s.m_ptViewportOrg.x, s.m_ptWindowOrg.x),
                     dcdata::Moved(pt.y, s.m_ptViewportOrg.y, s.m_ptWindowOrg.y)};
    // A viewport extent of 0 gives a scale of 0, which is replaced by 1 to avoid dividing by zero.
    const double sx = ScaleX(), sy = ScaleY();
    return POINT{dcdata::Moved(dcdata::RoundToLong((double(pt.x) - s.m_ptViewportOrg.x) / (sx == 0 ? 1 : sx)), 0, s.m_ptWindowOrg.x),
                 dcdata::Moved(dcdata::RoundToLong((double(pt.y) - s.m_ptViewportOrg.y) / (sy == 0 ? 1 : sy)), 0, s.m_ptWindowOrg.y)};
}

int CDCData::LengthToDevice(int nLength) const
{
    if (IsIdentityScale() || nLength == 0)
        return nLength;
    const int n = dcdata::RoundToLong(std::fabs(nLength * ScaleX()));
    return n < 1 ? 1 : n;
}

CDCData* LookupDC(HDC hDC)
{
    CGdiObjectData* pData = CGdiHandleTable::Instance().Lookup(hDC);
    // The table holds other kinds of object too, so the type tag is checked before the cast.
    if (!pData || (pData->m_dwType != OBJ_DC && pData->m_dwType != OBJ_MEMDC))
        return nullptr;
    return static_cast<CDCData*>(pData);
}
