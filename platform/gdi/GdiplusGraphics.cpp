/*
 * Holds the drawing state of a Graphics on a device context or an image: modes, page unit, world
 * transform and clip. Coordinates go from world to page through WorldToPage and on to device
 * pixels through PageToDevice. The clip is stored in page pixels, so setters that take world
 * shapes convert them on the way in, and the getters convert back. Save and Restore copy the whole
 * state, and a failure stays in m_lastStatus until GetLastStatus reads it.
 */
#include "platform/gdi/GdiplusGraphics.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/DCData.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiplusImage.h"
#include "platform/gdi/GdiplusPath.h"
#include "platform/gdi/GdiplusRegion.h"

namespace Gdiplus {

namespace gdipgraphics {

constexpr double kPointsPerInch = 72.0;
constexpr double kDocumentUnitsPerInch = 300.0;
constexpr double kMillimetresPerInch = 25.4;
constexpr double kDisplayUnitsPerInchOnPrinters = 100.0;

}  // namespace gdipgraphics

Graphics::Graphics(HDC hdc) : m_hDC(hdc)
{
    if (!LookupDC(hdc))
        m_lastStatus = InvalidParameter;
}

Graphics::Graphics(HDC hdc, HANDLE) : Graphics(hdc) {}

Graphics::Graphics(Image* image) : m_pImage(image)
{
    if (!image || !image->Surface())
        m_lastStatus = InvalidParameter;
    m_state.pageUnit = UnitDisplay;
}

Graphics::~Graphics() = default;

// Records failures but lets Ok pass without clearing an earlier one, so a later success does not
// hide it.
Status Graphics::SetStatus(Status status) const
{
    if (status != Ok)
        m_lastStatus = status;
    return status;
}

Status Graphics::GetLastStatus() const
{
    // Reading the status clears it, so a second call in a row returns Ok.
    const Status status = m_lastStatus;
    m_lastStatus = Ok;
    return status;
}

void Graphics::Flush(FlushIntention) {}

// ---- Modes ------------------------------------------------------------------------------------

Status Graphics::SetSmoothingMode(SmoothingMode smoothingMode)
{
    if (smoothingMode < SmoothingModeDefault || smoothingMode > SmoothingModeAntiAlias8x8)
        return SetStatus(InvalidParameter);
    m_state.smoothing = smoothingMode;
    return Ok;
}

Status Graphics::SetPixelOffsetMode(PixelOffsetMode pixelOffsetMode)
{
    if (pixelOffsetMode < PixelOffsetModeDefault || pixelOffsetMode > PixelOffsetModeHalf)
        return SetStatus(InvalidParameter);
    m_state.pixelOffset = pixelOffsetMode;
    return Ok;
}

Status Graphics::SetPageUnit(Unit unit)
{
    // World units cannot serve as the page unit, because page units are what the world transform
    // leads to.
    if (unit <= UnitWorld || unit > UnitMillimeter)
        return SetStatus(InvalidParameter);
    m_state.pageUnit = unit;
    return Ok;
}

Status Graphics::SetPageScale(REAL scale)
{
    // Written as a negation so that NaN fails too; a zero scale would make the page matrix
    // impossible to invert.
    if (!(scale > 0) || !std::isfinite(scale))
        return SetStatus(InvalidParameter);
    m_state.fPageScale = scale;
    return Ok;
}

Status Graphics::SetInterpolationMode(InterpolationMode interpolationMode)
{
    if (interpolationMode < InterpolationModeDefault || interpolationMode > InterpolationModeHighQualityBicubic)
        return SetStatus(InvalidParameter);
    m_state.interpolation = interpolationMode;
    return Ok;
}

Status Graphics::SetCompositingMode(CompositingMode compositingMode)
{
    if (compositingMode != CompositingModeSourceOver && compositingMode != CompositingModeSourceCopy)
        return SetStatus(InvalidParameter);
    m_state.compositing = compositingMode;
    return Ok;
}

Status Graphics::SetCompositingQuality(CompositingQuality compositingQuality)
{
    if (compositingQuality < CompositingQualityDefault || compositingQuality > CompositingQualityAssumeLinear)
        return SetStatus(InvalidParameter);
    m_state.compositingQuality = compositingQuality;
    return Ok;
}

Status Graphics::SetRenderingOrigin(INT x, INT y)
{
    m_state.nOriginX = x;
    m_state.nOriginY = y;
    return Ok;
}

Status Graphics::GetRenderingOrigin(INT* x, INT* y) const
{
    if (!x || !y)
        return SetStatus(InvalidParameter);
    *x = m_state.nOriginX;
    *y = m_state.nOriginY;
    return Ok;
}

REAL Graphics::GetDpiX() const
{
    if (m_pImage)
        return m_pImage->GetHorizontalResolution();
    return REAL(GetDeviceCaps(m_hDC, LOGPIXELSX));
}

REAL Graphics::GetDpiY() const
{
    if (m_pImage)
        return m_pImage->GetVerticalResolution();
    return REAL(GetDeviceCaps(m_hDC, LOGPIXELSY));
}

// Gives the page pixels per page unit, the same for both axes and taken from the horizontal
// resolution. At 96 dpi a point is 96 / 72 = 1.333 pixels and a document unit 0.32; on a printer
// DC of 600 dpi a display unit is 6. The page scale multiplies the result for pixel units as well.
double Graphics::PageUnitScale() const
{
    const double dpi = GetDpiX() > 0 ? GetDpiX() : 96.0;
    double unit = 1.0;
    switch (m_state.pageUnit) {
    case UnitDisplay:
        unit = m_hDC && IsPrinterDC(m_hDC) ? dpi / gdipgraphics::kDisplayUnitsPerInchOnPrinters : 1.0;
        break;
    case UnitPoint: unit = dpi / gdipgraphics::kPointsPerInch; break;
    case UnitInch: unit = dpi; break;
    case UnitDocument: unit = dpi / gdipgraphics::kDocumentUnitsPerInch; break;
    case UnitMillimeter: unit = dpi / gdipgraphics::kMillimetresPerInch; break;
    default: unit = 1.0; break;
    }
    return unit * m_state.fPageScale;
}

void Graphics::WorldToPage(double* m) const
{
    const double s = PageUnitScale();
    const double scale[6] = {s, 0, 0, s, 0, 0};
    MultiplyAffine(m_state.world, scale, m);
}

void Graphics::PageToDevice(double* m) const
{
    const double identity[6] = {1, 0, 0, 1, 0, 0};
    std::copy(identity, identity + 6, m);
    CDCData* pDC = m_hDC ? LookupDC(m_hDC) : nullptr;
    if (!pDC)
        return;
    const DCState& s = pDC->m_state;
    const double sx = pDC->ScaleX(), sy = pDC->ScaleY();
    m[0] = sx;
    m[3] = sy;
    // Window to viewport mapping as a matrix: with window origin 10, viewport origin 100 and scale
    // 2 the offset is 100 - 10 * 2 = 80, so page 10 lands on device 100. Images and unknown DCs
    // keep the identity.
    m[4] = s.m_ptViewportOrg.x - s.m_ptWindowOrg.x * sx;
    m[5] = s.m_ptViewportOrg.y - s.m_ptWindowOrg.y * sy;
}

// ---- World transform --------------------------------------------------------------------------

Status Graphics::SetTransform(const Matrix* matrix)
{
    // GetClip and GetClipBounds have to invert the matrix, so one without an inverse is kept out
    // of the state here and in MultiplyTransform.
    if (!matrix || !matrix->IsInvertible())
        return SetStatus(InvalidParameter);
    std::copy(matrix->Elements(), matrix->Elements() + 6, m_state.world);
    return Ok;
}

Status Graphics::GetTransform(Matrix* matrix) const
{
    if (!matrix)
        return SetStatus(InvalidParameter);
    matrix->SetElementsD(m_state.world);
    return Ok;
}

Status Graphics::ResetTransform()
{
    const double identity[6] = {1, 0, 0, 1, 0, 0};
    std::copy(identity, identity + 6, m_state.world);
    return Ok;
}

Status Graphics::MultiplyTransform(const Matrix* matrix, MatrixOrder order)
{
    if (!matrix)
        return SetStatus(InvalidParameter);
    // The product is built in a copy and stored only once it proves invertible, so a failed call,
    // such as a scale by 0, leaves the transform as it was.
    Matrix world;
    world.SetElementsD(m_state.world);
    world.Multiply(matrix, order);
    if (!world.IsInvertible())
        return SetStatus(InvalidParameter);
    std::copy(world.Elements(), world.Elements() + 6, m_state.world);
    return Ok;
}

Status Graphics::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    Matrix m;
    m.Translate(dx, dy);
    return MultiplyTransform(&m, order);
}

Status Graphics::ScaleTransform(REAL sx, REAL sy, MatrixOrder order)
{
    Matrix m;
    m.Scale(sx, sy);
    return MultiplyTransform(&m, order);
}

Status Graphics::RotateTransform(REAL angle, MatrixOrder order)
{
    Matrix m;
    m.Rotate(angle);
    return MultiplyTransform(&m, order);
}

GraphicsState Graphics::Save()
{
    const GraphicsState state = m_nNextState++;
    m_arrSaved.emplace_back(state, m_state);
    return state;
}

Status Graphics::Restore(GraphicsState state)
{
    auto it = std::find_if(m_arrSaved.begin(), m_arrSaved.end(), [state](const auto& entry) { return entry.first == state; });
    // An unknown or already restored state is ignored without an error.
    if (it == m_arrSaved.end())
        return Ok;
    m_state = it->second;
    // Removes the restored state and those saved after it: with 1, 2 and 3 saved, restoring 2
    // leaves 1, and 2 cannot be restored again.
    m_arrSaved.erase(it, m_arrSaved.end());
    return Ok;
}

// ---- Clipping ---------------------------------------------------------------------------------

Status Graphics::CombineClip(std::unique_ptr<Region> pRegion, CombineMode combineMode)
{
    if (combineMode < CombineModeReplace || combineMode > CombineModeComplement)
        return SetStatus(InvalidParameter);
    // A null clip means no limit. pRegion must already be in page pixels, which the SetClip
    // overloads see to.
    if (combineMode == CombineModeReplace || !m_state.pClip) {
        if (combineMode == CombineModeReplace || combineMode == CombineModeIntersect) {
            m_state.pClip = std::move(pRegion);
            return Ok;
        }
        // Everything combined with the infinite clip.
        auto pInfinite = std::make_unique<Region>();
        switch (combineMode) {
        case CombineModeUnion: break;
        case CombineModeXor:
        case CombineModeExclude:
            if (combineMode == CombineModeXor)
                pInfinite->Xor(pRegion.get());
            else
                pInfinite->Exclude(pRegion.get());
            break;
        // Complement keeps what the new region has beyond the old clip, and nothing lies beyond an
        // infinite one.
        default: pInfinite->MakeEmpty(); break;
        }
        m_state.pClip = std::move(pInfinite);
        // A union leaves the area infinite, and dropping the region brings back the simpler null
        // form.
        if (m_state.pClip->IsInfinite())
            m_state.pClip.reset();
        return Ok;
    }
    // Changes go into a clone that then replaces the old clip, because a saved state may still
    // refer to the old region.
    std::unique_ptr<Region> pClip(m_state.pClip->Clone());
    switch (combineMode) {
    case CombineModeIntersect: pClip->Intersect(pRegion.get()); break;
    case CombineModeUnion: pClip->Union(pRegion.get()); break;
    case CombineModeXor: pClip->Xor(pRegion.get()); break;
    case CombineModeExclude: pClip->Exclude(pRegion.get()); break;
    default: pClip->Complement(pRegion.get()); break;
    }
    m_state.pClip = std::move(pClip);
    return Ok;
}

Status Graphics::SetClip(const Graphics* g, CombineMode combineMode)
{
    if (!g)
        return SetStatus(InvalidParameter);
    // The other clip is in page pixels already and needs no transform; a missing one is passed on
    // as an infinite region.
    if (!g->m_state.pClip)
        return CombineClip(std::make_unique<Region>(), combineMode);
    return CombineClip(std::unique_ptr<Region>(g->m_state.pClip->Clone()), combineMode);
}

Status Graphics::SetClip(const RectF& rect, CombineMode combineMode)
{
    auto pRegion = std::make_unique<Region>(rect);
    Matrix m;
    double page[6];
    // The rectangle is converted with the transform in force now, so later transform changes leave
    // the clip where it is.
    WorldToPage(page);
    m.SetElementsD(page);
    pRegion->Transform(&m);
    return CombineClip(std::move(pRegion), combineMode);
}

Status Graphics::SetClip(const GraphicsPath* path, CombineMode combineMode)
{
    if (!path)
        return SetStatus(InvalidParameter);
    auto pRegion = std::make_unique<Region>(path);
    Matrix m;
    double page[6];
    WorldToPage(page);
    m.SetElementsD(page);
    pRegion->Transform(&m);
    return CombineClip(std::move(pRegion), combineMode);
}

Status Graphics::SetClip(const Region* region, CombineMode combineMode)
{
    if (!region)
        return SetStatus(InvalidParameter);
    std::unique_ptr<Region> pRegion(region->Clone());
    Matrix m;
    double page[6];
    WorldToPage(page);
    m.SetElementsD(page);
    pRegion->Transform(&m);
    return CombineClip(std::move(pRegion), combineMode);
}

Status Graphics::SetClip(HRGN hRgn, CombineMode combineMode)
{
    // The region is in device pixels; the clip is kept in page pixels.
    auto pRegion = std::make_unique<Region>(hRgn);
    if (pRegion->GetLastStatus() != Ok)
        return SetStatus(InvalidParameter);
    double device[6];
    PageToDevice(device);
    Matrix m;
    m.SetElementsD(device);
    // Goes backwards through the DC mapping, from device to page; an identity mapping, as images
    // have, needs no work.
    if (!m.IsIdentity() && m.Invert() == Ok)
        pRegion->Transform(&m);
    return CombineClip(std::move(pRegion), combineMode);
}

Status Graphics::ResetClip()
{
    m_state.pClip.reset();
    return Ok;
}

Status Graphics::TranslateClip(REAL dx, REAL dy)
{
    if (!m_state.pClip)
        return Ok;
    double page[6];
    WorldToPage(page);
    std::unique_ptr<Region> pClip(m_state.pClip->Clone());
    // A shift has no position, so only the linear part of the matrix applies and the offsets
    // page[4] and page[5] stay out. With an overall scale of 2, dx = 5 moves the clip by 10 page
    // pixels.
    pClip->Translate(REAL(dx * page[0] + dy * page[2]), REAL(dx * page[1] + dy * page[3]));
    m_state.pClip = std::move(pClip);
    return Ok;
}

Status Graphics::GetClip(Region* region) const
{
    if (!region)
        return SetStatus(InvalidParameter);
    if (!m_state.pClip)
        return region->MakeInfinite();
    // Cutting the infinite region by the clip copies the clip into the caller's existing object,
    // which can then be taken back to world units without touching the state.
    region->MakeInfinite();
    region->Intersect(m_state.pClip.get());
    double page[6];
    WorldToPage(page);
    Matrix m;
    m.SetElementsD(page);
    if (m.Invert() == Ok)
        region->Transform(&m);
    return Ok;
}

Status Graphics::GetClipBounds(RectF* rect) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    // The DC's clip box (logical units, which are page pixels here) with the Graphics clip.
    RectF rcPage;
    if (m_hDC) {
        RECT rc{0, 0, 0, 0};
        GetClipBox(m_hDC, &rc);
        rcPage = RectF(REAL(rc.left), REAL(rc.top), REAL(rc.right - rc.left), REAL(rc.bottom - rc.top));
    } else if (m_pImage) {
        rcPage = RectF(0, 0, REAL(m_pImage->GetWidth()), REAL(m_pImage->GetHeight()));
    }
    if (m_state.pClip) {
        RectF rcClip;
        m_state.pClip->GetBounds(&rcClip);
        if (!RectF::Intersect(rcPage, rcPage, rcClip))
            rcPage = RectF();
    }
    double page[6];
    WorldToPage(page);
    Matrix m;
    m.SetElementsD(page);
    if (m.Invert() != Ok) {
        *rect = RectF();
        return Ok;
    }
    // A rotated or skewed rectangle is no longer upright, so all four corners are mapped and their
    // bounding box is taken. Under a 45 degree rotation a 10 by 10 clip yields a box about 14.1
    // wide, larger than the clip itself.
    PointF corners[4] = {PointF(rcPage.X, rcPage.Y), PointF(rcPage.GetRight(), rcPage.Y), PointF(rcPage.X, rcPage.GetBottom()),
                         PointF(rcPage.GetRight(), rcPage.GetBottom())};
    m.TransformPoints(corners, 4);
    REAL l = corners[0].X, t = corners[0].Y, r = l, b = t;
    for (const PointF& p : corners) {
        l = std::min(l, p.X);
        t = std::min(t, p.Y);
        r = std::max(r, p.X);
        b = std::max(b, p.Y);
    }
    *rect = RectF(l, t, r - l, b - t);
    return Ok;
}

Status Graphics::GetClipBounds(Rect* rect) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    RectF rc;
    GetClipBounds(&rc);
    // Rounds outwards so that the integer rectangle covers the whole clip: 0.5 to 10.2 becomes 0
    // to 11.
    const INT l = INT(std::floor(rc.X)), t = INT(std::floor(rc.Y));
    *rect = Rect(l, t, INT(std::ceil(rc.GetRight())) - l, INT(std::ceil(rc.GetBottom())) - t);
    return Ok;
}

BOOL Graphics::IsClipEmpty() const
{
    RectF rc;
    GetClipBounds(&rc);
    return rc.IsEmptyArea() ? TRUE : FALSE;
}

BOOL Graphics::IsVisible(const PointF& point) const
{
    double page[6];
    WorldToPage(page);
    const double x = page[0] * point.X + page[2] * point.Y + page[4];
    const double y = page[1] * point.X + page[3] * point.Y + page[5];
    // Two limits have to admit the point: first the Graphics clip in page pixels, then that of the
    // DC or the image area.
    if (m_state.pClip && !m_state.pClip->IsVisible(REAL(x), REAL(y)))
        return FALSE;
    // floor picks the pixel that contains the point also left of zero: -0.5 belongs to pixel -1,
    // where a plain cast would give 0.
    if (m_hDC)
        return PtVisible(m_hDC, int(std::floor(x)), int(std::floor(y)));
    return m_pImage && x >= 0 && y >= 0 && x < m_pImage->GetWidth() && y < m_pImage->GetHeight() ? TRUE : FALSE;
}

}  // namespace Gdiplus
