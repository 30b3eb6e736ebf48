#include "platform/gdi/GdiplusCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/BitmapData.h"
#include "platform/gdi/ByteLanes.h"
#include "platform/gdi/DCData.h"
#include "platform/gdi/GdiplusGraphics.h"
#include "platform/gdi/GdiplusImage.h"
#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusModes.h"
#include "platform/gdi/GdiplusRegion.h"
#include "platform/gdi/GdiplusSurfaceCache.h"
#include "platform/gdi/PixelBuffer.h"

namespace Gdiplus {

namespace gdipcanvas {

cairo_matrix_t ToCairo(const double* m)
{
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m[0], m[1], m[2], m[3], m[4], m[5]);
    return cm;
}



// A memory DC's 32-bit bitmap holds the spare byte as its own (an alpha channel, say); a bitmap
// of fewer bits drops it when its shadow is stored, and windows, the screen and printer pages
// are shown and printed without it.
bool KeepsSpareByte(const CDCData& dc)
{
    if (dc.m_kind != DCKind::Memory)
        return false;
    const CBitmapData* pBitmap = dc.SelectedBitmap();
    return pBitmap && (!pBitmap->HasShadow() || pBitmap->BitCount() == 32);
}

bool IsWholeSurface(const std::vector<RECT>& arrRects, int nWidth, int nHeight)
{
    return arrRects.size() == 1 && arrRects[0].left == 0 && arrRects[0].top == 0 && arrRects[0].right == nWidth &&
           arrRects[0].bottom == nHeight;
}

// Edges beyond this many pixels are left to cairo, whose fixed-point form holds them no longer.
constexpr double kLargestExactEdge = double(1 << 22);

// The spare bytes are taken out and put back this many pixels at a time, and one at a time
// after: a run of a whole number of them costs less than a shorter one.
constexpr LONG kSpareLanes = 16;

// The box widened, to the right and then to the left within rcLimit, to whole runs of lanes.
RECT WidenedToLanes(RECT rc, const RECT& rcLimit)
{
    const LONG nShort = (kSpareLanes - (rc.right - rc.left) % kSpareLanes) % kSpareLanes;
    const LONG nRight = std::clamp<LONG>(rcLimit.right - rc.right, 0, nShort);
    rc.right += nRight;
    rc.left -= std::clamp<LONG>(rc.left - rcLimit.left, 0, nShort - nRight);
    return rc;
}

}  // namespace gdipcanvas

bool CGdipCanvas::OpenDC(const Graphics& g, int& nWidth, int& nHeight)
{
    CDCData* pDC = LookupDC(g.TargetDC());
    if (!pDC)
        return false;
    m_target.emplace(*pDC);
    if (!m_target->IsValid())
        return false;
    m_pBuffer = &m_target->Buffer();
    m_bKeepsSpare = gdipcanvas::KeepsSpareByte(*pDC);
    nWidth = m_pBuffer->Width();
    nHeight = m_pBuffer->Height();
    m_rcClip = m_target->ClipBox();
    // Row 0 is the top line whatever the storage order; a bottom-up buffer has a negative step.
    const CachedCairo cached = BorrowCairo(m_pBuffer->Row(0), nWidth, nHeight, m_pBuffer->RowStep());
    if (cached.cr) {
        m_pSurface = cached.pSurface;
        m_cr = cached.cr;
        m_pSpare = cached.pSpare;
        m_bCached = true;
        return true;
    }
    m_pSurface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(m_pBuffer->Row(0)),
                                                     CAIRO_FORMAT_RGB24, nWidth, nHeight, int(m_pBuffer->RowStep()));
    return true;
}

CGdipCanvas::CGdipCanvas(const Graphics& g)
{
    int nWidth = 0, nHeight = 0;
    if (g.TargetDC()) {
        if (!OpenDC(g, nWidth, nHeight))
            return;
    } else if (Image* pImage = g.TargetImage()) {
        cairo_surface_t* pSurface = pImage->Surface();
        if (!pSurface)
            return;
        m_pImage = pImage;
        m_pSurface = cairo_surface_reference(pSurface);
        nWidth = cairo_image_surface_get_width(pSurface);
        nHeight = cairo_image_surface_get_height(pSurface);
        m_rcClip = RECT{0, 0, nWidth, nHeight};
    } else {
        return;
    }
    cairo_t* cr = m_cr;
    m_cr = nullptr;
    if (!cr) {
        if (cairo_surface_status(m_pSurface) != CAIRO_STATUS_SUCCESS)
            return;
        cr = cairo_create(m_pSurface);
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
            cairo_destroy(cr);
            return;
        }
    }

    // The DC's clip, in device pixels; none when it is the whole surface.
    if (m_target && !gdipcanvas::IsWholeSurface(m_target->ClipRects(), nWidth, nHeight)) {
        for (const RECT& rc : m_target->ClipRects())
            cairo_rectangle(cr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
        cairo_clip(cr);
    }

    double page[6], device[6];
    g.WorldToPage(page);
    g.PageToDevice(device);
    const std::shared_ptr<const Region>& pClip = g.State().pClip;
    m_bGraphicsClip = pClip != nullptr;
    if (pClip) {
        const cairo_matrix_t toDevice = gdipcanvas::ToCairo(device);
        if (pClip->IsIntersectionOnly()) {
            cairo_set_matrix(cr, &toDevice);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            pClip->ClipTo(cr);
            cairo_new_path(cr);
        } else {
            m_pMask = cairo_image_surface_create(CAIRO_FORMAT_A8, nWidth, nHeight);
            cairo_t* pMaskCr = cairo_create(m_pMask);
            cairo_set_matrix(pMaskCr, &toDevice);
            cairo_set_antialias(pMaskCr, CAIRO_ANTIALIAS_NONE);
            pClip->PaintMask(pMaskCr);
            cairo_destroy(pMaskCr);
            cairo_push_group(cr);
        }
    }

    MultiplyAffine(page, device, m_arrUserToDevice);
    if (!IsHalfOffset(g.GetPixelOffsetMode())) {
        // Integer coordinates are pixel centres.
        m_arrUserToDevice[4] += 0.5;
        m_arrUserToDevice[5] += 0.5;
    }
    const cairo_matrix_t userToDevice = gdipcanvas::ToCairo(m_arrUserToDevice);
    cairo_set_matrix(cr, &userToDevice);
    m_bAntiAlias = IsAntiAliased(g.GetSmoothingMode());
    cairo_set_antialias(cr, m_bAntiAlias ? CAIRO_ANTIALIAS_GOOD : CAIRO_ANTIALIAS_NONE);
    cairo_set_operator(cr, g.GetCompositingMode() == CompositingModeSourceCopy ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
    m_cr = cr;
}

CGdipCanvas::~CGdipCanvas()
{
    if (m_cr) {
        if (m_pMask) {
            cairo_pop_group_to_source(m_cr);
            cairo_identity_matrix(m_cr);
            if (m_bProtected) {
                cairo_rectangle(m_cr, m_rcProtected.left, m_rcProtected.top, m_rcProtected.right - m_rcProtected.left,
                                m_rcProtected.bottom - m_rcProtected.top);
                cairo_clip(m_cr);
            }
            cairo_set_operator(m_cr, CAIRO_OPERATOR_OVER);
            cairo_mask_surface(m_cr, m_pMask, 0, 0);
        }
    }
    if (m_pMask)
        cairo_surface_destroy(m_pMask);
    if (m_bCached) {
        ReturnCairo(m_cr);
    } else {
        if (m_cr)
            cairo_destroy(m_cr);
        if (m_pSurface) {
            cairo_surface_flush(m_pSurface);
            cairo_surface_destroy(m_pSurface);
        }
    }
    RestoreSpareBytes();
    if (m_pImage && m_cr)
        m_pImage->MarkSurfaceChanged();
}

// cairo writes the spare byte; put back what the DC had there.
void CGdipCanvas::RestoreSpareBytes()
{
    if (!m_bProtected || !m_pBuffer)
        return;
    const std::size_t nWidth = std::size_t(m_rcProtected.right - m_rcProtected.left);
    const BYTE* pSaved = m_pSpare->data();
    for (LONG y = m_rcProtected.top; y < m_rcProtected.bottom; ++y, pSaved += nWidth)
        PutSpareBytes(m_pBuffer->Row(y) + m_rcProtected.left, pSaved, nWidth);
}

double CGdipCanvas::DeviceScale() const { return AreaScale(m_arrUserToDevice); }

void CGdipCanvas::Protect(double dMargin)
{
    if (!m_cr || !m_pBuffer || !m_bKeepsSpare || m_bProtected)
        return;
    double x1, y1, x2, y2;
    cairo_path_extents(m_cr, &x1, &y1, &x2, &y2);
    x1 -= dMargin;
    y1 -= dMargin;
    x2 += dMargin;
    y2 += dMargin;
    double xs[4] = {x1, x2, x1, x2}, ys[4] = {y1, y1, y2, y2};
    double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
    for (int i = 0; i < 4; ++i) {
        cairo_user_to_device(m_cr, &xs[i], &ys[i]);
        l = std::min(l, xs[i]);
        t = std::min(t, ys[i]);
        r = std::max(r, xs[i]);
        b = std::max(b, ys[i]);
    }
    constexpr double kLimit = 1e7;
    RECT rc{LONG(std::clamp(std::floor(l) - 2, -kLimit, kLimit)), LONG(std::clamp(std::floor(t) - 2, -kLimit, kLimit)),
            LONG(std::clamp(std::ceil(r) + 2, -kLimit, kLimit)), LONG(std::clamp(std::ceil(b) + 2, -kLimit, kLimit))};
    ProtectDeviceRect(rc);
}

bool CGdipCanvas::FillOpaqueBox(double x0, double y0, double x1, double y1, DWORD dwColor)
{
    RECT rc;
    if (!m_cr || !m_target || !m_bKeepsSpare || m_bGraphicsClip || !WholePixelsOf(x0, y0, x1, y1, rc))
        return false;
    m_target->FillRect(rc, CInk::Solid(dwColor & 0x00FFFFFF, R2_COPYPEN));
    return true;
}

bool CGdipCanvas::WholePixelsOf(double x0, double y0, double x1, double y1, RECT& rc) const
{
    const double* m = m_arrUserToDevice;
    if (m[1] != 0 || m[2] != 0 || !(x1 > x0) || !(y1 > y0))
        return false;
    // The device edges as cairo computes them from the rectangle's corners.
    const double xs[2] = {m[0] * x0 + m[4], m[0] * x1 + m[4]};
    const double ys[2] = {m[3] * y0 + m[5], m[3] * y1 + m[5]};
    LONG arrEdges[4];
    const double arrDevice[4] = {std::min(xs[0], xs[1]), std::min(ys[0], ys[1]), std::max(xs[0], xs[1]),
                                 std::max(ys[0], ys[1])};
    for (int i = 0; i < 4; ++i) {
        if (!(std::fabs(arrDevice[i]) < gdipcanvas::kLargestExactEdge))
            return false;
        const double dFloor = std::floor(arrDevice[i]);
        // Without anti-aliasing cairo puts an edge on a pixel centre at the pixel's left or top.
        if (arrDevice[i] != dFloor && (m_bAntiAlias || arrDevice[i] - dFloor != 0.5))
            return false;
        arrEdges[i] = LONG(dFloor);
    }
    rc = RECT{arrEdges[0], arrEdges[1], arrEdges[2], arrEdges[3]};
    return true;
}

void CGdipCanvas::ProtectAll()
{
    if (!m_cr || !m_pBuffer || !m_bKeepsSpare || m_bProtected)
        return;
    ProtectDeviceRect(m_rcClip);
}

void CGdipCanvas::ProtectReach(const std::vector<PointF>& arrPoints, double dReach)
{
    if (!m_cr || !m_pBuffer || !m_bKeepsSpare || m_bProtected)
        return;
    const double* m = m_arrUserToDevice;
    double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
    for (const PointF& pt : arrPoints) {
        const double x = m[0] * pt.X + m[2] * pt.Y + m[4], y = m[1] * pt.X + m[3] * pt.Y + m[5];
        l = std::min(l, x);
        t = std::min(t, y);
        r = std::max(r, x);
        b = std::max(b, y);
    }
    // Beyond numbers (or a mask still to be painted through): the whole clip, clipped.
    if (m_pMask || !(l <= r && t <= b) || !std::isfinite(l + t + r + b)) {
        ProtectAll();
        return;
    }
    constexpr double kLimit = 1e7;
    const RECT rc{LONG(std::clamp(std::floor(l - dReach), -kLimit, kLimit)), LONG(std::clamp(std::floor(t - dReach), -kLimit, kLimit)),
                  LONG(std::clamp(std::ceil(r + dReach), -kLimit, kLimit)), LONG(std::clamp(std::ceil(b + dReach), -kLimit, kLimit))};
    ProtectDeviceRect(rc, ProtectClip::None);
}

void CGdipCanvas::ProtectDeviceRect(RECT rc, ProtectClip clip)
{
    rc.left = std::max(rc.left, m_rcClip.left);
    rc.top = std::max(rc.top, m_rcClip.top);
    rc.right = std::min(rc.right, m_rcClip.right);
    rc.bottom = std::min(rc.bottom, m_rcClip.bottom);
    if (rc.right <= rc.left || rc.bottom <= rc.top) {
        rc = RECT{0, 0, 0, 0};
    } else if (clip == ProtectClip::None) {
        // Unclipped, cairo draws only within the box: the pixels beside it get their own back.
        rc = gdipcanvas::WidenedToLanes(rc, m_rcClip);
    }
    m_rcProtected = rc;
    m_bProtected = true;
    const std::size_t nWidth = std::size_t(rc.right - rc.left);
    m_pSpare->resize(std::max(m_pSpare->size(), nWidth * std::size_t(rc.bottom - rc.top)));
    BYTE* pSaved = m_pSpare->data();
    for (LONG y = rc.top; y < rc.bottom; ++y, pSaved += nWidth)
        GetSpareBytes(m_pBuffer->Row(y) + rc.left, pSaved, nWidth);
    if (clip == ProtectClip::None)
        return;
    // Drawing outside the protected box would lose spare bytes; keep it inside, keeping the path.
    cairo_path_t* pPath = cairo_copy_path(m_cr);
    cairo_matrix_t matrix;
    cairo_get_matrix(m_cr, &matrix);
    cairo_identity_matrix(m_cr);
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    cairo_clip(m_cr);
    cairo_set_matrix(m_cr, &matrix);
    if (pPath->status == CAIRO_STATUS_SUCCESS)
        cairo_append_path(m_cr, pPath);
    cairo_path_destroy(pPath);
}

}  // namespace Gdiplus
