// CGdipCanvas: fills painted a band of rows at a time into scratch rows, for pixels that keep
// their spare byte. Protecting a large fill reads every spare byte of its extents before cairo
// paints and writes them back after, two more passes over memory than the fill itself; a band
// small enough to stay in the cache is copied in, painted and put back in one.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/gdi/ColourBytes.h"
#include "platform/gdi/GdiplusCanvas.h"
#include "platform/gdi/PixelBuffer.h"

namespace Gdiplus {

namespace gdipbands {

// The scratch rows of one band: about this many bytes, so that they and the pixels they stand
// for stay in the cache between painting and putting back.
constexpr std::size_t kBandBytes = std::size_t(512) << 10;
// A band of whole tiles of a repeating picture may be larger; beyond this the fill is left to
// the protected path.
constexpr std::size_t kLargestBandBytes = std::size_t(4) << 20;
// Device coordinates beyond this are left to the protected path, which clamps them.
constexpr double kLargestDeviceCoordinate = 1e7;

int BandRows(int nWidth)
{
    return int(std::max<std::size_t>(1, kBandBytes / (std::size_t(nWidth) * sizeof(DWORD))));
}

// The rectangles' common part, empty where they share none.
RECT Intersect(const RECT& a, const RECT& b)
{
    RECT rc;
    ::IntersectRect(&rc, &a, &b);
    return rc;
}

// A coordinate as pixman holds it: 16.16 fixed point, rounded to nearest as cairo converts it.
long long Fixed(double d) { return std::llrint(d * 65536.0); }

// cairo hands pixman a linear gradient's points unchanged while they stay within this.
constexpr double kLargestGradientCoordinate = 16383.0;

// A linear gradient's points, where cairo hands them to pixman unscaled.
bool HasPixmanPoints(cairo_pattern_t* pPattern, double& x0, double& y0, double& x1, double& y1)
{
    if (cairo_pattern_get_linear_points(pPattern, &x0, &y0, &x1, &y1) != CAIRO_STATUS_SUCCESS)
        return false;
    for (double d : {x0, y0, x1, y1, x1 - x0, y1 - y0})
        if (!(std::fabs(d) < kLargestGradientCoordinate))
            return false;
    return true;
}

bool HasOpaqueStops(cairo_pattern_t* pGradient)
{
    int nStops = 0;
    if (cairo_pattern_get_color_stop_count(pGradient, &nStops) != CAIRO_STATUS_SUCCESS || nStops < 1)
        return false;
    for (int i = 0; i < nStops; ++i) {
        double dOffset, r, g, b, a;
        if (cairo_pattern_get_color_stop_rgba(pGradient, i, &dOffset, &r, &g, &b, &a) != CAIRO_STATUS_SUCCESS || a != 1.0)
            return false;
    }
    return true;
}

// No scale, turn or shear, though either axis may be mirrored.
bool OnlyMoves(const cairo_matrix_t& m) { return m.xy == 0 && m.yx == 0 && std::fabs(m.xx) == 1 && std::fabs(m.yy) == 1; }

// The source's matrix moved back by a band's top.
cairo_matrix_t MovedBack(const cairo_matrix_t& sourceMatrix, LONG y)
{
    cairo_matrix_t moved, back;
    cairo_matrix_init_translate(&back, 0, -double(y));
    cairo_matrix_multiply(&moved, &back, &sourceMatrix);
    return moved;
}

DWORD* BandRow(cairo_surface_t* pBand, int y)
{
    return reinterpret_cast<DWORD*>(cairo_image_surface_get_data(pBand) +
                                    std::ptrdiff_t(y) * cairo_image_surface_get_stride(pBand));
}

}  // namespace gdipbands

// pixman finds a linear gradient's position t at the start of each row from the pixel centre
// mapped into pattern space, and steps it along the row by the gradient's change per device
// pixel. Under a transform that only moves, a gradient whose ends share their x in fixed point
// does not change along a row, so a row is one colour; one whose ends share their y starts
// every row at the same t, so every row is alike.
std::optional<SourceSpread> CGdipCanvas::SpreadOf(cairo_pattern_t* pPattern) const
{
    using gdipbands::Fixed;
    if (!pPattern || cairo_pattern_get_type(pPattern) != CAIRO_PATTERN_TYPE_LINEAR || !HidesBelow(pPattern))
        return std::nullopt;
    double x0, y0, x1, y1;
    cairo_matrix_t d;
    if (!gdipbands::HasPixmanPoints(pPattern, x0, y0, x1, y1) || !DeviceToPattern(pPattern, d))
        return std::nullopt;
    // A scaled transform is corrected about the centre of what cairo paints, which the strip
    // does not share.
    if (!gdipbands::OnlyMoves(d))
        return std::nullopt;
    if (Fixed(x1) == Fixed(x0))
        return SourceSpread::RowsOfOneColour;
    if (Fixed(y1) == Fixed(y0))
        return SourceSpread::RowsAlike;
    return std::nullopt;
}

bool CGdipCanvas::DeviceToPattern(cairo_pattern_t* pSource, cairo_matrix_t& matrix) const
{
    cairo_matrix_t toPattern;
    cairo_pattern_get_matrix(pSource, &toPattern);
    return DeviceToPattern(toPattern, matrix);
}

// Device space to pattern space as cairo composes them: the user space's inverse, then the
// source's matrix.
bool CGdipCanvas::DeviceToPattern(const cairo_matrix_t& sourceMatrix, cairo_matrix_t& matrix) const
{
    const double* m = m_arrUserToDevice;
    cairo_matrix_t toUser;
    cairo_matrix_init(&toUser, m[0], m[1], m[2], m[3], m[4], m[5]);
    if (cairo_matrix_invert(&toUser) != CAIRO_STATUS_SUCCESS)
        return false;
    cairo_matrix_multiply(&matrix, &toUser, &sourceMatrix);
    return true;
}

// A band moves the source's transform by whole pixels. cairo splits a transform into whole
// pixels and a remainder, and corrects the remainder's fixed-point rounding about the centre of
// what it paints, by rules that a scaled or turned transform makes depend on where the band
// lies; a source that only moves is sampled alike in every band. A mesh is drawn anew for what
// each band paints and is left whole.
bool CGdipCanvas::SamplesAlikeInBands(cairo_pattern_t* pSource) const
{
    if (!pSource || cairo_pattern_get_type(pSource) == CAIRO_PATTERN_TYPE_SOLID)
        return true;
    const cairo_pattern_type_t type = cairo_pattern_get_type(pSource);
    double x0, y0, x1, y1;
    if (type == CAIRO_PATTERN_TYPE_LINEAR ? !gdipbands::HasPixmanPoints(pSource, x0, y0, x1, y1)
                                          : type != CAIRO_PATTERN_TYPE_SURFACE)
        return false;
    cairo_matrix_t d;
    return DeviceToPattern(pSource, d) && gdipbands::OnlyMoves(d);
}

// A clip of several rectangles starts pixman's rows elsewhere than the strip's; a gradient
// stepped from another start may round differently, so only a single clip rectangle spreads.
BandFill CGdipCanvas::PaintSpread(double x0, double y0, double x1, double y1, SourceSpread spread,
                                  const std::function<void(cairo_t*)>& paint)
{
    RECT rcBox;
    if (!CanPaintInBands() || m_target->ClipRects().size() != 1 || !WholePixelsOf(x0, y0, x1, y1, rcBox))
        return BandFill::NotPlaced;
    rcBox = gdipbands::Intersect(rcBox, m_target->ClipRects().front());
    if (::IsRectEmpty(&rcBox))
        return BandFill::Painted;
    // One row of the box, or its first column.
    const RECT rcStrip = spread == SourceSpread::RowsAlike ? RECT{rcBox.left, rcBox.top, rcBox.right, rcBox.top + 1}
                                                           : RECT{rcBox.left, rcBox.top, rcBox.left + 1, rcBox.bottom};
    cairo_surface_t* pStrip =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(rcStrip.right - rcStrip.left), int(rcStrip.bottom - rcStrip.top));
    if (cairo_surface_status(pStrip) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pStrip);
        return BandFill::NotPlaced;
    }
    const bool bPainted = PaintBand(pStrip, POINT{rcStrip.left, rcStrip.top}, paint);
    if (bPainted)
        SpreadColours(pStrip, rcBox, spread);
    cairo_surface_destroy(pStrip);
    return bPainted ? BandFill::Painted : BandFill::NotPlaced;
}

void CGdipCanvas::SpreadColours(cairo_surface_t* pStrip, const RECT& rcBox, SourceSpread spread) const
{
    const std::size_t nCount = std::size_t(rcBox.right - rcBox.left);
    const DWORD* pRow = gdipbands::BandRow(pStrip, 0);
    for (LONG y = rcBox.top; y < rcBox.bottom; ++y) {
        DWORD* pPixels = m_pBuffer->Row(y) + rcBox.left;
        if (spread == SourceSpread::RowsAlike)
            CopyColourBytes(pPixels, pRow, nCount);
        else
            FillColourBytes(pPixels, nCount, *gdipbands::BandRow(pStrip, int(y - rcBox.top)));
    }
}

// The device pixels the box may touch, anti-aliased edges included, within the DC's clip box.
bool CGdipCanvas::DeviceBoxOf(double x0, double y0, double x1, double y1, RECT& rc) const
{
    const double* m = m_arrUserToDevice;
    const double xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
    double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
    for (int i = 0; i < 4; ++i) {
        const double x = m[0] * xs[i] + m[2] * ys[i] + m[4];
        const double y = m[1] * xs[i] + m[3] * ys[i] + m[5];
        l = std::min(l, x);
        t = std::min(t, y);
        r = std::max(r, x);
        b = std::max(b, y);
    }
    for (double d : {l, t, r, b})
        if (!(std::fabs(d) < gdipbands::kLargestDeviceCoordinate))
            return false;
    rc = gdipbands::Intersect(RECT{LONG(std::floor(l)) - 1, LONG(std::floor(t)) - 1, LONG(std::ceil(r)) + 1,
                                   LONG(std::ceil(b)) + 1},
                              m_rcClip);
    return true;
}

// Bands that move a source by whole tiles of a repeating picture: the picture's height in
// device rows, where the source repeats in whole rows and only moves otherwise along y; 0 for
// any other source.
int CGdipCanvas::RepeatRowsOf(cairo_pattern_t* pSource) const
{
    cairo_surface_t* pTile = nullptr;
    if (!pSource || cairo_pattern_get_type(pSource) != CAIRO_PATTERN_TYPE_SURFACE ||
        cairo_pattern_get_extend(pSource) != CAIRO_EXTEND_REPEAT ||
        cairo_pattern_get_surface(pSource, &pTile) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(pTile) != CAIRO_SURFACE_TYPE_IMAGE)
        return 0;
    cairo_matrix_t d;
    if (!DeviceToPattern(pSource, d) || d.xy != 0 || d.yx != 0 || std::fabs(d.yy) != 1)
        return 0;
    return cairo_image_surface_get_height(pTile);
}

// True where what the source paints is opaque everywhere and the operator copies it.
bool CGdipCanvas::HidesBelow(cairo_pattern_t* pSource) const
{
    const cairo_operator_t op = cairo_get_operator(m_cr);
    if (!pSource || (op != CAIRO_OPERATOR_OVER && op != CAIRO_OPERATOR_SOURCE))
        return false;
    switch (cairo_pattern_get_type(pSource)) {
    case CAIRO_PATTERN_TYPE_SOLID: {
        double r, g, b, a;
        return cairo_pattern_get_rgba(pSource, &r, &g, &b, &a) == CAIRO_STATUS_SUCCESS && a == 1.0;
    }
    case CAIRO_PATTERN_TYPE_LINEAR:
        return cairo_pattern_get_extend(pSource) != CAIRO_EXTEND_NONE && gdipbands::HasOpaqueStops(pSource);
    case CAIRO_PATTERN_TYPE_SURFACE: {
        cairo_surface_t* pSurface = nullptr;
        return cairo_pattern_get_extend(pSource) != CAIRO_EXTEND_NONE &&
               cairo_pattern_get_surface(pSource, &pSurface) == CAIRO_STATUS_SUCCESS &&
               cairo_surface_get_content(pSurface) == CAIRO_CONTENT_COLOR;
    }
    default:
        return false;
    }
}

// Where the bands of a fill lie, and how each moves the source.
struct CGdipCanvas::BandPlan {
    int nRows = 0;
    // Bands start at the box's corner; otherwise at x 0 and at whole multiples of nRows, and
    // the source is moved back by the band's top so that cairo sees the transform of the whole.
    bool bAtBox = true;
    cairo_pattern_t* pSource = nullptr;
    cairo_matrix_t sourceMatrix{};
};

// A band of a repeating picture stands for the same pixels as the whole only where moving the
// source back by the band's top gives cairo exactly the transform it gives the whole, which
// the matrices' rounding decides: each band is checked before any is painted.
bool CGdipCanvas::PlanBands(cairo_pattern_t* pSource, const RECT& rcBox, BandPlan& plan) const
{
    if (SamplesAlikeInBands(pSource)) {
        plan.nRows = std::min(gdipbands::BandRows(int(rcBox.right - rcBox.left)), int(rcBox.bottom - rcBox.top));
        return true;
    }
    const int nTileRows = RepeatRowsOf(pSource);
    if (nTileRows <= 0 || std::size_t(nTileRows) * std::size_t(rcBox.right) * sizeof(DWORD) > gdipbands::kLargestBandBytes)
        return false;
    plan.nRows = nTileRows * std::max(1, gdipbands::BandRows(int(rcBox.right)) / nTileRows);
    plan.bAtBox = false;
    plan.pSource = pSource;
    cairo_pattern_get_matrix(pSource, &plan.sourceMatrix);
    cairo_matrix_t whole;
    if (!DeviceToPattern(pSource, whole))
        return false;
    for (LONG y = rcBox.top - rcBox.top % plan.nRows; y < rcBox.bottom; y += plan.nRows) {
        cairo_matrix_t band;
        if (!BandToPattern(plan, y, band) || std::memcmp(&band, &whole, sizeof(band)) != 0)
            return false;
    }
    return true;
}

// The band at row y's pixels to pattern space under the source's matrix for that band: the
// band's offset, then device space to pattern space.
bool CGdipCanvas::BandToPattern(const BandPlan& plan, LONG y, cairo_matrix_t& matrix) const
{
    cairo_matrix_t offset, toPattern;
    if (!DeviceToPattern(gdipbands::MovedBack(plan.sourceMatrix, y), toPattern))
        return false;
    cairo_matrix_init_translate(&offset, 0, double(y));
    cairo_matrix_multiply(&matrix, &offset, &toPattern);
    return true;
}

BandFill CGdipCanvas::PaintInBands(double x0, double y0, double x1, double y1, cairo_pattern_t* pSource,
                                   const std::function<void(cairo_t*)>& paint)
{
    RECT rcBox;
    BandPlan plan;
    if (!CanPaintInBands() || !DeviceBoxOf(x0, y0, x1, y1, rcBox))
        return BandFill::NotPlaced;
    if (::IsRectEmpty(&rcBox))
        return BandFill::Painted;
    if (!PlanBands(pSource, rcBox, plan))
        return BandFill::NotPlaced;
    const LONG xOrigin = plan.bAtBox ? rcBox.left : 0;
    cairo_surface_t* pBand = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(rcBox.right - xOrigin), plan.nRows);
    if (cairo_surface_status(pBand) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pBand);
        return BandFill::NotPlaced;
    }
    // A box of whole pixels under a source that hides what lies below needs none of it in the
    // band: only what it covers is put back.
    RECT rcCovered;
    const bool bCovers = HidesBelow(pSource) && WholePixelsOf(x0, y0, x1, y1, rcCovered);
    if (bCovers)
        rcCovered = gdipbands::Intersect(rcCovered, rcBox);
    // Bands of whole tiles that the box covers from top to bottom get the same request: the
    // same rectangle over all the band's rows, under the transform that planning found the same
    // for every band. Once one is painted, its colours stand for each such band after it.
    const bool bRepeats = plan.pSource && bCovers && m_target->ClipRects().size() == 1;
    bool bHoldsWholeBand = false;
    BandFill result = BandFill::Painted;
    const LONG yFirst = plan.bAtBox ? rcBox.top : rcBox.top - rcBox.top % plan.nRows;
    for (LONG y = yFirst; y < rcBox.bottom; y += plan.nRows) {
        const POINT ptOrigin{xOrigin, y};
        const RECT rcRows{rcBox.left, std::max(y, rcBox.top), rcBox.right, std::min(rcBox.bottom, y + plan.nRows)};
        const bool bWholeBand = bRepeats && y >= rcCovered.top && y + plan.nRows <= rcCovered.bottom;
        if (!bWholeBand || !bHoldsWholeBand) {
            if (plan.pSource) {
                const cairo_matrix_t moved = gdipbands::MovedBack(plan.sourceMatrix, y);
                cairo_pattern_set_matrix(plan.pSource, &moved);
            }
            if (!bCovers)
                CopyBandIn(pBand, ptOrigin, rcRows);
            if (!PaintBand(pBand, ptOrigin, paint)) {
                result = BandFill::Failed;
                break;
            }
            bHoldsWholeBand = bWholeBand;
        }
        MergeBandColours(pBand, ptOrigin, bCovers ? gdipbands::Intersect(rcRows, rcCovered) : rcRows);
    }
    if (plan.pSource)
        cairo_pattern_set_matrix(plan.pSource, &plan.sourceMatrix);
    cairo_surface_destroy(pBand);
    return result;
}

void CGdipCanvas::CopyBandIn(cairo_surface_t* pBand, POINT ptOrigin, const RECT& rcRows) const
{
    cairo_surface_flush(pBand);
    const std::size_t nBytes = std::size_t(rcRows.right - rcRows.left) * sizeof(DWORD);
    for (LONG y = rcRows.top; y < rcRows.bottom; ++y)
        std::memcpy(gdipbands::BandRow(pBand, int(y - ptOrigin.y)) + (rcRows.left - ptOrigin.x),
                    m_pBuffer->Row(y) + rcRows.left, nBytes);
    cairo_surface_mark_dirty(pBand);
}

// The band's pixel (0, 0) stands for the device pixel ptOrigin: the context keeps Cr()'s user
// space, which the band's device offset moves onto its rows.
bool CGdipCanvas::PaintBand(cairo_surface_t* pBand, POINT ptOrigin, const std::function<void(cairo_t*)>& paint) const
{
    cairo_surface_set_device_offset(pBand, -double(ptOrigin.x), -double(ptOrigin.y));
    cairo_t* cr = cairo_create(pBand);
    // The DC's clip as the whole fill has it, so that cairo starts its rows where it would.
    const std::vector<RECT>& arrClip = m_target->ClipRects();
    if (arrClip.size() > 1) {
        for (const RECT& rc : arrClip)
            cairo_rectangle(cr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
        cairo_clip(cr);
        cairo_new_path(cr);
    }
    cairo_matrix_t userToDevice;
    cairo_get_matrix(m_cr, &userToDevice);
    cairo_set_matrix(cr, &userToDevice);
    cairo_set_antialias(cr, cairo_get_antialias(m_cr));
    cairo_set_operator(cr, cairo_get_operator(m_cr));
    paint(cr);
    const bool bPainted = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(pBand);
    return bPainted;
}

// Only the DC's clip is put back: the band holds the pixels as they were everywhere else.
void CGdipCanvas::MergeBandColours(cairo_surface_t* pBand, POINT ptOrigin, const RECT& rcRows) const
{
    for (const RECT& rcClip : m_target->ClipRects()) {
        const RECT rc = gdipbands::Intersect(rcClip, rcRows);
        if (::IsRectEmpty(&rc))
            continue;
        const std::size_t nCount = std::size_t(rc.right - rc.left);
        for (LONG y = rc.top; y < rc.bottom; ++y)
            CopyColourBytes(m_pBuffer->Row(y) + rc.left,
                                    gdipbands::BandRow(pBand, int(y - ptOrigin.y)) + (rc.left - ptOrigin.x), nCount);
    }
}

}  // namespace Gdiplus
