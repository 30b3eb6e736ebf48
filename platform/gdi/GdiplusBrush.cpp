/*
 * Turns stored brush settings into cairo patterns for solid, linear gradient, hatch and texture
 * fills. Constructors and setters keep colours, blends, wrap modes and transforms, and
 * CreatePattern builds a new pattern from them at each call, so a later setter does not reach a
 * pattern already handed out. A constructor has no return value, so it leaves its failure in
 * m_lastStatus, which GetLastStatus reads and clears. A hatch without bit rows or a texture
 * without a picture then gives a null pattern. Gradients and textures are placed by the inverse of
 * their own transform, hatches by the device mapping passed in.
 */
#include "platform/gdi/GdiplusBrush.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/gdi/GdiplusBrushBlend.h"
#include "platform/gdi/GdiplusImage.h"

namespace Gdiplus {

namespace gdipbrush {

constexpr double kPi = 3.14159265358979323846;

// 8x8 hatch bit rows, bit 7 the leftmost pixel; set bits take the foreground colour.
struct HatchRows {
    HatchStyle style;
    BYTE rows[8];
};

// The table is searched by style, so the order of the entries is free. Row 0 is the top of the
// tile: the forward diagonal sets 0x80, then 0x40, and so steps one pixel right for each row down.
// Rows not written out as a pattern are 0 and show the background alone.
const HatchRows kHatches[] = {
    {HatchStyleHorizontal, {0xFF, 0, 0, 0, 0, 0, 0, 0}},
    {HatchStyleVertical, {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
    {HatchStyleForwardDiagonal, {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}},
    {HatchStyleBackwardDiagonal, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}},
    {HatchStyleCross, {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}},
    {HatchStyleDiagonalCross, {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81}},
    {HatchStyle05Percent, {0x80, 0, 0, 0, 0x08, 0, 0, 0}},
    {HatchStyle10Percent, {0x80, 0, 0x08, 0, 0x80, 0, 0x08, 0}},
    {HatchStyle20Percent, {0x88, 0, 0x22, 0, 0x88, 0, 0x22, 0}},
    {HatchStyle25Percent, {0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}},
    {HatchStyle30Percent, {0xAA, 0x44, 0xAA, 0x11, 0xAA, 0x44, 0xAA, 0x11}},
    {HatchStyle40Percent, {0xAA, 0x55, 0xAA, 0x51, 0xAA, 0x55, 0xAA, 0x15}},
    {HatchStyle50Percent, {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
    {HatchStyle60Percent, {0xEE, 0x55, 0xBB, 0x55, 0xEE, 0x55, 0xBB, 0x55}},
    {HatchStyle70Percent, {0x77, 0xFF, 0xDD, 0x55, 0x77, 0xFF, 0xDD, 0x55}},
    {HatchStyle75Percent, {0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD}},
    {HatchStyle80Percent, {0x77, 0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF}},
    {HatchStyle90Percent, {0x7F, 0xFF, 0xF7, 0xFF, 0x7F, 0xFF, 0xF7, 0xFF}},
    {HatchStyleLightDownwardDiagonal, {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11}},
    {HatchStyleLightUpwardDiagonal, {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88}},
    {HatchStyleDarkDownwardDiagonal, {0xCC, 0x66, 0x33, 0x99, 0xCC, 0x66, 0x33, 0x99}},
    {HatchStyleDarkUpwardDiagonal, {0x33, 0x66, 0xCC, 0x99, 0x33, 0x66, 0xCC, 0x99}},
    {HatchStyleWideDownwardDiagonal, {0xC1, 0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83}},
    {HatchStyleWideUpwardDiagonal, {0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1}},
    {HatchStyleLightVertical, {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88}},
    {HatchStyleLightHorizontal, {0xFF, 0, 0, 0, 0xFF, 0, 0, 0}},
    {HatchStyleNarrowVertical, {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}},
    {HatchStyleNarrowHorizontal, {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0}},
    {HatchStyleDarkVertical, {0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC}},
    {HatchStyleDarkHorizontal, {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0}},
    {HatchStyleDashedDownwardDiagonal, {0, 0, 0x88, 0x44, 0x22, 0x11, 0, 0}},
    {HatchStyleDashedUpwardDiagonal, {0, 0, 0x11, 0x22, 0x44, 0x88, 0, 0}},
    {HatchStyleDashedHorizontal, {0xF0, 0, 0, 0, 0x0F, 0, 0, 0}},
    {HatchStyleDashedVertical, {0x80, 0x80, 0x80, 0x80, 0x08, 0x08, 0x08, 0x08}},
    {HatchStyleZigZag, {0x81, 0x42, 0x24, 0x18, 0x81, 0x42, 0x24, 0x18}},
    {HatchStyleHorizontalBrick, {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08}},
    {HatchStylePlaid, {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0xF0, 0xF0, 0xF0}},
    {HatchStyleDottedGrid, {0xAA, 0, 0x80, 0, 0x80, 0, 0x80, 0}},
    {HatchStyleSmallGrid, {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88}},
    {HatchStyleSmallCheckerBoard, {0x99, 0x66, 0x66, 0x99, 0x99, 0x66, 0x66, 0x99}},
    {HatchStyleLargeCheckerBoard, {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}},
    {HatchStyleSolidDiamond, {0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0}},
    {HatchStyleOutlinedDiamond, {0x82, 0x44, 0x28, 0x10, 0x28, 0x44, 0x82, 0x01}},
};

// Linear search by style; null means the style has no rows here. The HatchBrush constructor turns
// that into NotImplemented, and CreatePattern into a null pattern.
const HatchRows* FindHatch(HatchStyle style)
{
    for (const HatchRows& h : kHatches)
        if (h.style == style)
            return &h;
    return nullptr;
}

// Cairo's pattern matrix leads from user space to pattern space, the opposite way to a brush
// transform, hence the inversion. With a transform that moves the brush 10 to the right, the
// pattern matrix moves by -10, and the world point x = 10 samples the pattern at x = 0. A
// transform without an inverse leaves the pattern with the identity matrix it was created with.
void SetPatternMatrixFrom(cairo_pattern_t* pPattern, const Matrix& transform)
{
    const double* a = transform.Elements();
    cairo_matrix_t m;
    cairo_matrix_init(&m, a[0], a[1], a[2], a[3], a[4], a[5]);
    if (cairo_matrix_invert(&m) == CAIRO_STATUS_SUCCESS)
        cairo_pattern_set_matrix(pPattern, &m);
}

// Cairo has a single reflecting mode, which the three flip modes share. Clamp falls to the default
// and gives transparency outside the source; the linear gradient asks for padding itself before it
// gets here.
cairo_extend_t ExtendOf(WrapMode wrapMode)
{
    switch (wrapMode) {
    case WrapModeTile: return CAIRO_EXTEND_REPEAT;
    case WrapModeTileFlipX:
    case WrapModeTileFlipY:
    case WrapModeTileFlipXY: return CAIRO_EXTEND_REFLECT;
    default: return CAIRO_EXTEND_NONE;
    }
}

// Pictures up to this many pixels are checked for an alpha channel each time they are painted;
// larger ones are painted with theirs.
constexpr int kLargestCheckedPicture = 1 << 18;

// True when every pixel has full alpha. Another pixel format, an empty surface or one above the
// size limit gives false, which callers must read as "not known to be opaque" rather than "has
// transparency".
bool IsOpaque(cairo_surface_t* pSurface)
{
    // Drawing that cairo still holds back has to reach the pixel memory before it is read
    // directly.
    cairo_surface_flush(pSurface);
    const int nWidth = cairo_image_surface_get_width(pSurface), nHeight = cairo_image_surface_get_height(pSurface);
    // Dividing the limit instead of multiplying the sides avoids integer overflow, and the test
    // for a height of 0 comes first to guard the division. A 512 x 512 picture is just checked, as
    // 262144 / 512 = 512; one of 513 x 512 is not.
    if (cairo_image_surface_get_format(pSurface) != CAIRO_FORMAT_ARGB32 || nWidth <= 0 || nHeight <= 0 ||
        nWidth > kLargestCheckedPicture / nHeight)
        return false;
    const BYTE* pBase = cairo_image_surface_get_data(pSurface);
    const int nStride = cairo_image_surface_get_stride(pSurface);
    for (int y = 0; y < nHeight; ++y) {
        const DWORD* pRow = reinterpret_cast<const DWORD*>(pBase + std::ptrdiff_t(y) * nStride);
        // ANDing a row together keeps the top byte at 0xFF only if each pixel has alpha 0xFF. The
        // start value clears the colour bits, so the result is either exactly 0xFF000000 or below
        // it: one pixel of alpha 0x80 leaves 0x80000000 and the row fails.
        DWORD dwAll = 0xFF000000u;
        for (int x = 0; x < nWidth; ++x)
            dwAll &= pRow[x];
        if (dwAll < 0xFF000000u)
            return false;
    }
    return true;
}

// Has the signature cairo wants for a user data destructor, so that the view's reference to the
// picture is dropped when the view itself goes.
void ReleaseSurface(void* pSurface) { cairo_surface_destroy(static_cast<cairo_surface_t*>(pSurface)); }

// Cairo tells user data apart by the address of the key, so its contents do not matter, but it
// must have static lifetime.
const cairo_user_data_key_t kViewedSurface{};

// An opaque picture's premultiplied pixels seen as colour alone, the same bits: cairo then
// knows the picture hides what lies below and copies it rather than blending it. The view
// keeps the picture's surface alive. Null for a picture with any transparency.
cairo_surface_t* CreateColourView(cairo_surface_t* pSurface)
{
    if (!IsOpaque(pSurface))
        return nullptr;
    // RGB24 has the same 32-bit layout as ARGB32 with the top byte ignored, so size and stride
    // carry over unchanged. Cairo neither copies nor owns memory passed this way, which is why the
    // view needs the reference attached below.
    cairo_surface_t* pView = cairo_image_surface_create_for_data(
        cairo_image_surface_get_data(pSurface), CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(pSurface),
        cairo_image_surface_get_height(pSurface), cairo_image_surface_get_stride(pSurface));
    if (cairo_surface_status(pView) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_set_user_data(pView, &kViewedSurface, cairo_surface_reference(pSurface), ReleaseSurface) !=
            CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pView);
        return nullptr;
    }
    return pView;
}

}  // namespace gdipbrush

Brush::~Brush() = default;

// Records a failure and hands the status back, so that callers can return the call itself. Ok does
// not overwrite an earlier error: a failed call followed by a good one still shows the failure in
// GetLastStatus.
Status Brush::SetStatus(Status status) const
{
    if (status != Ok)
        m_lastStatus = status;
    return status;
}

// Reading resets the status. After a failed call the first read gives the error and a second one
// gives Ok, so a caller that needs the value twice must keep it.
Status Brush::GetLastStatus() const
{
    const Status status = m_lastStatus;
    m_lastStatus = Ok;
    return status;
}

// ---- SolidBrush -------------------------------------------------------------------------------

Status SolidBrush::GetColor(Color* color) const
{
    if (!color)
        return SetStatus(InvalidParameter);
    *color = m_color;
    return Ok;
}

Status SolidBrush::SetColor(const Color& color)
{
    m_color = color;
    return Ok;
}

// Cairo takes colour parts from 0 to 1 that are not premultiplied, so each byte is just divided by
// 255: alpha 128 becomes about 0.502. A single colour looks the same everywhere, so the device
// mapping goes unused.
cairo_pattern_t* SolidBrush::CreatePattern(const double*) const
{
    return cairo_pattern_create_rgba(m_color.GetR() / 255.0, m_color.GetG() / 255.0, m_color.GetB() / 255.0,
                                     m_color.GetA() / 255.0);
}

// ---- LinearGradientBrush ----------------------------------------------------------------------

LinearGradientBrush::LinearGradientBrush(const PointF& point1, const PointF& point2, const Color& color1,
                                         const Color& color2)
    : Brush(BrushTypeLinearGradient), m_ptStart(point1), m_ptEnd(point2), m_colors{color1, color2}
{
    // The bounding box of the two points, whichever way the gradient runs: (10, 50) to (30, 20)
    // gives X 10, Y 20, width 20, height 30. A level or upright line has a box with a zero side.
    // Points that compare equal give no direction and are reported as OutOfMemory.
    m_rect = RectF(std::min(point1.X, point2.X), std::min(point1.Y, point2.Y), std::fabs(point2.X - point1.X),
                   std::fabs(point2.Y - point1.Y));
    if (point1.Equals(point2))
        m_lastStatus = OutOfMemory;
}

LinearGradientBrush::LinearGradientBrush(const Point& point1, const Point& point2, const Color& color1, const Color& color2)
    : LinearGradientBrush(PointF(REAL(point1.X), REAL(point1.Y)), PointF(REAL(point2.X), REAL(point2.Y)), color1, color2)
{
}

LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2,
                                         LinearGradientMode mode)
    : Brush(BrushTypeLinearGradient), m_colors{color1, color2}
{
    // Each mode is a scalable angle, so the diagonals join opposite corners of any rectangle, not
    // just of a square. Backward diagonal, 135 degrees, starts at the top right and ends at the
    // bottom left. An unknown mode leaves the rectangle and end points at their defaults.
    switch (mode) {
    case LinearGradientModeHorizontal: InitFromAngle(rect, 0, true); break;
    case LinearGradientModeVertical: InitFromAngle(rect, 90, true); break;
    case LinearGradientModeForwardDiagonal: InitFromAngle(rect, 45, true); break;
    case LinearGradientModeBackwardDiagonal: InitFromAngle(rect, 135, true); break;
    default: m_lastStatus = InvalidParameter; break;
    }
}

LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2, LinearGradientMode mode)
    : LinearGradientBrush(RectF(rect), color1, color2, mode)
{
}

LinearGradientBrush::LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, REAL angle,
                                         BOOL isAngleScalable)
    : Brush(BrushTypeLinearGradient), m_colors{color1, color2}
{
    InitFromAngle(rect, angle, isAngleScalable != FALSE);
}

LinearGradientBrush::LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2, REAL angle,
                                         BOOL isAngleScalable)
    : LinearGradientBrush(RectF(rect), color1, color2, angle, isAngleScalable)
{
}

// Finds the start and end points so that position 0 falls on the first corner met along the angle
// and position 1 on the last. For a rectangle at the origin of 200 x 100 and a scalable 45
// degrees, the start is (0, 0) and the end (80, 160). The corner (200, 100) then lies at position
// 1 and the two other corners at 0.5.
void LinearGradientBrush::InitFromAngle(const RectF& rect, double angle, bool bScalable)
{
    m_rect = rect;
    // An empty rectangle would mean a division by zero below. The brush still gets a line one unit
    // long, so its end points differ.
    if (rect.Width <= 0 || rect.Height <= 0) {
        m_lastStatus = OutOfMemory;
        m_ptStart = PointF(rect.X, rect.Y);
        m_ptEnd = PointF(rect.X + 1, rect.Y);
        return;
    }
    // Position along the gradient is an affine function s of the point, normalised so that the
    // corners span 0..1. A scalable angle is taken in the unit square the rectangle maps onto.
    const double rad = angle * gdipbrush::kPi / 180.0;
    const double sx = bScalable ? 1.0 / rect.Width : 1.0, sy = bScalable ? 1.0 / rect.Height : 1.0;
    const double gx = std::cos(rad) * sx, gy = std::sin(rad) * sy;
    // Corners are relative to the rectangle's origin, which is added back once the starting corner
    // is known.
    const double corners[4][2] = {{0, 0}, {rect.Width, 0}, {0, rect.Height}, {rect.Width, rect.Height}};
    double sMin = 1e300, sMax = -1e300;
    int nMin = 0;
    for (int i = 0; i < 4; ++i) {
        const double s = corners[i][0] * gx + corners[i][1] * gy;
        // The strict comparison keeps the first of equal corners: at 0 degrees the top left and
        // bottom left tie, and the top left becomes the start.
        if (s < sMin) {
            sMin = s;
            nMin = i;
        }
        sMax = std::max(sMax, s);
    }
    // With both sides positive and a finite angle the range is above zero, since sine and cosine
    // are not both zero. In the example above, the corner values 0, 0.707, 0.707 and 1.414 give a
    // range of 1.414, and so ux = 0.0025 and uy = 0.005.
    const double range = sMax - sMin;
    const double ux = gx / range, uy = gy / range;  // gradient of the position
    // The vector (ux, uy) tells how fast the position grows per unit, so its length is one over
    // the length of the gradient line. Dividing it by its squared length gives the step from
    // position 0 to position 1: 0.0025 / 0.00003125 = 80 and 0.005 / 0.00003125 = 160.
    const double len2 = ux * ux + uy * uy;
    const double x0 = rect.X + corners[nMin][0], y0 = rect.Y + corners[nMin][1];
    m_ptStart = PointF(REAL(x0), REAL(y0));
    m_ptEnd = PointF(REAL(x0 + ux / len2), REAL(y0 + uy / len2));
}

// Builds on the private constructor, which works nothing out, and then copies the settings. A new
// field has to be added here too, or clones lose it. The last status is not carried over; the
// clone starts at Ok. The caller owns the result.
Brush* LinearGradientBrush::Clone() const
{
    auto* pCopy = new LinearGradientBrush;
    pCopy->m_ptStart = m_ptStart;
    pCopy->m_ptEnd = m_ptEnd;
    pCopy->m_rect = m_rect;
    pCopy->m_colors[0] = m_colors[0];
    pCopy->m_colors[1] = m_colors[1];
    pCopy->m_blend = m_blend;
    pCopy->m_wrapMode = m_wrapMode;
    pCopy->m_bGamma = m_bGamma;
    pCopy->m_transform.SetElementsD(m_transform.Elements());
    return pCopy;
}

Status LinearGradientBrush::SetLinearColors(const Color& color1, const Color& color2)
{
    m_colors[0] = color1;
    m_colors[1] = color2;
    return Ok;
}

// The array must have room for two colours; there is no count to check it against.
Status LinearGradientBrush::GetLinearColors(Color* colors) const
{
    if (!colors)
        return SetStatus(InvalidParameter);
    colors[0] = m_colors[0];
    colors[1] = m_colors[1];
    return Ok;
}

Status LinearGradientBrush::GetRectangle(RectF* rect) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    *rect = m_rect;
    return Ok;
}

// The casts cut towards zero and do not round: 2.7 becomes 2 and -2.7 becomes -2.
Status LinearGradientBrush::GetRectangle(Rect* rect) const
{
    if (!rect)
        return SetStatus(InvalidParameter);
    *rect = Rect(INT(m_rect.X), INT(m_rect.Y), INT(m_rect.Width), INT(m_rect.Height));
    return Ok;
}

// The blend helpers check the input and change m_blend; the wrapper adds the recording of their
// status. The same holds for the bell, triangular and preset variants below.
Status LinearGradientBrush::SetBlend(const REAL* blendFactors, const REAL* blendPositions, INT count)
{
    return SetStatus(SetGradientBlend(m_blend, blendFactors, blendPositions, count));
}

Status LinearGradientBrush::GetBlend(REAL* blendFactors, REAL* blendPositions, INT count) const
{
    return SetStatus(GetGradientBlend(m_blend, blendFactors, blendPositions, count));
}

Status LinearGradientBrush::SetBlendBellShape(REAL focus, REAL scale)
{
    return SetStatus(SetBellBlend(m_blend, focus, scale));
}

Status LinearGradientBrush::SetBlendTriangularShape(REAL focus, REAL scale)
{
    return SetStatus(SetTriangularBlend(m_blend, focus, scale));
}

Status LinearGradientBrush::SetInterpolationColors(const Color* presetColors, const REAL* blendPositions, INT count)
{
    return SetStatus(SetGradientPreset(m_blend, presetColors, blendPositions, count));
}

Status LinearGradientBrush::GetInterpolationColors(Color* presetColors, REAL* blendPositions, INT count) const
{
    // The count is the room in the caller's arrays and may exceed what is stored: with three
    // presets, a count of 5 fills the first three entries and a count of 2 fails. A brush without
    // presets fails as well. The size check measures the colours alone, so the stored positions
    // must be equally many.
    if (!presetColors || !blendPositions || count < INT(m_blend.arrPresetColors.size()) || m_blend.arrPresetColors.empty())
        return SetStatus(InvalidParameter);
    std::copy(m_blend.arrPresetColors.begin(), m_blend.arrPresetColors.end(), presetColors);
    std::copy(m_blend.arrPresetPositions.begin(), m_blend.arrPresetPositions.end(), blendPositions);
    return Ok;
}

Status LinearGradientBrush::SetGammaCorrection(BOOL useGammaCorrection)
{
    m_bGamma = useGammaCorrection != FALSE;
    return Ok;
}

Status LinearGradientBrush::SetWrapMode(WrapMode wrapMode)
{
    // The range test relies on WrapModeTile being the lowest and WrapModeClamp the highest value
    // of the enumeration.
    if (wrapMode < WrapModeTile || wrapMode > WrapModeClamp)
        return SetStatus(InvalidParameter);
    m_wrapMode = wrapMode;
    return Ok;
}

Status LinearGradientBrush::SetTransform(const Matrix* matrix)
{
    // A matrix without an inverse is refused because CreatePattern has to invert it. The old
    // transform stays in place on failure.
    if (!matrix || !matrix->IsInvertible())
        return SetStatus(InvalidParameter);
    m_transform.SetElementsD(matrix->Elements());
    return Ok;
}

Status LinearGradientBrush::GetTransform(Matrix* matrix) const
{
    if (!matrix)
        return SetStatus(InvalidParameter);
    matrix->SetElementsD(m_transform.Elements());
    return Ok;
}

Status LinearGradientBrush::ResetTransform() { return m_transform.Reset(); }

Status LinearGradientBrush::MultiplyTransform(const Matrix* matrix, MatrixOrder order)
{
    if (!matrix)
        return SetStatus(InvalidParameter);
    // The status of the matrix operation goes straight to the caller and is not kept for
    // GetLastStatus, unlike the null check above. The translate, scale and rotate calls do the
    // same.
    return m_transform.Multiply(matrix, order);
}

Status LinearGradientBrush::TranslateTransform(REAL dx, REAL dy, MatrixOrder order)
{
    return m_transform.Translate(dx, dy, order);
}

Status LinearGradientBrush::ScaleTransform(REAL sx, REAL sy, MatrixOrder order) { return m_transform.Scale(sx, sy, order); }

Status LinearGradientBrush::RotateTransform(REAL angle, MatrixOrder order) { return m_transform.Rotate(angle, order); }

cairo_pattern_t* LinearGradientBrush::CreatePattern(const double*) const
{
    cairo_pattern_t* pPattern = cairo_pattern_create_linear(m_ptStart.X, m_ptStart.Y, m_ptEnd.X, m_ptEnd.Y);
    // The helper merges blend, presets, end colours and gamma into one list of stops, so that
    // cairo only has to interpolate between neighbours.
    for (const GradientStop& stop : GradientStops(m_blend, m_colors[0], m_colors[1], m_bGamma))
        cairo_pattern_add_color_stop_rgba(pPattern, stop.dPosition, stop.color.GetR() / 255.0, stop.color.GetG() / 255.0,
                                          stop.color.GetB() / 255.0, stop.color.GetA() / 255.0);
    // Clamp continues the end colours past both ends. ExtendOf would turn it into transparency
    // there, which suits a picture but not a gradient.
    cairo_pattern_set_extend(pPattern, m_wrapMode == WrapModeClamp ? CAIRO_EXTEND_PAD : gdipbrush::ExtendOf(m_wrapMode));
    gdipbrush::SetPatternMatrixFrom(pPattern, m_transform);
    return pPattern;
}

// ---- HatchBrush -------------------------------------------------------------------------------

HatchBrush::HatchBrush(HatchStyle hatchStyle, const Color& foreColor, const Color& backColor)
    : Brush(BrushTypeHatchFill), m_style(hatchStyle), m_fore(foreColor), m_back(backColor)
{
    // A value outside the enumeration is the caller's mistake; one inside it without rows in the
    // table is merely not supported. The range has to be tested first to tell the two apart.
    if (hatchStyle < HatchStyleMin || hatchStyle > HatchStyleMax)
        m_lastStatus = InvalidParameter;
    else if (!gdipbrush::FindHatch(hatchStyle))
        m_lastStatus = NotImplemented;
}

Status HatchBrush::GetForegroundColor(Color* color) const
{
    if (!color)
        return SetStatus(InvalidParameter);
    *color = m_fore;
    return Ok;
}

Status HatchBrush::GetBackgroundColor(Color* color) const
{
    if (!color)
        return SetStatus(InvalidParameter);
    *color = m_back;
    return Ok;
}

cairo_pattern_t* HatchBrush::CreatePattern(const double* userToDevice) const
{
    const gdipbrush::HatchRows* pRows = gdipbrush::FindHatch(m_style);
    if (!pRows)
        return nullptr;
    // Cairo reports failure through the status of the returned surface, not through a null
    // pointer, so the failed surface is destroyed like any other.
    cairo_surface_t* pTile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
    if (cairo_surface_status(pTile) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(pTile);
        return nullptr;
    }
    cairo_surface_flush(pTile);
    BYTE* pBase = cairo_image_surface_get_data(pTile);
    const int nStride = cairo_image_surface_get_stride(pTile);
    // ARGB32 pixels hold premultiplied colour in native 32-bit words, so both colours are
    // converted once before the loop.
    const DWORD fore = PremultiplyColor(m_fore), back = PremultiplyColor(m_back);
    for (int y = 0; y < 8; ++y) {
        DWORD* pRow = reinterpret_cast<DWORD*>(pBase + y * nStride);
        // Bit 7 goes to column 0: a row of 0x88 puts the foreground in columns 0 and 4 and the
        // background in the other six.
        for (int x = 0; x < 8; ++x)
            pRow[x] = (pRows->rows[y] & (0x80 >> x)) ? fore : back;
    }
    // Cairo has to be told of pixels written behind its back, before the tile is used as a source.
    cairo_surface_mark_dirty(pTile);
    cairo_pattern_t* pPattern = cairo_pattern_create_for_surface(pTile);
    // The pattern holds its own reference to the tile, so ours can go at once.
    cairo_surface_destroy(pTile);
    cairo_pattern_set_extend(pPattern, CAIRO_EXTEND_REPEAT);
    // Nearest sampling keeps the tile's pixels hard-edged instead of mixing foreground and
    // background.
    cairo_pattern_set_filter(pPattern, CAIRO_FILTER_NEAREST);
    // Hatches stay aligned to device pixels whatever the world transform.
    if (userToDevice) {
        cairo_matrix_t m;
        // The mapping goes in without inversion, since it already leads from user space to the
        // pattern's space, here device pixels. At a scale of 2 the user point x = 5 is device
        // pixel 10, which shows tile column 2.
        cairo_matrix_init(&m, userToDevice[0], userToDevice[1], userToDevice[2], userToDevice[3], userToDevice[4],
                          userToDevice[5]);
        cairo_pattern_set_matrix(pPattern, &m);
    }
    return pPattern;
}

// ---- TextureBrush -----------------------------------------------------------------------------

TextureBrush::TextureBrush(Image* image, WrapMode wrapMode) : Brush(BrushTypeTextureFill), m_wrapMode(wrapMode)
{
    if (!image || !image->Surface()) {
        m_lastStatus = InvalidParameter;
        return;
    }
    // The brush owns the clone; the caller keeps ownership of the image passed in.
    m_pImage.reset(image->Clone());
}

TextureBrush::TextureBrush(Image* image, WrapMode wrapMode, const RectF& dstRect)
    : Brush(BrushTypeTextureFill), m_wrapMode(wrapMode)
{
    if (!image || !image->Surface()) {
        m_lastStatus = InvalidParameter;
        return;
    }
    // The rectangle picks the part of the picture that tiles.
    const INT x0 = INT(std::floor(dstRect.X)), y0 = INT(std::floor(dstRect.Y));
    // The origin is rounded down and the size to the nearest whole number, halves away from zero:
    // X 1.7 with width 10.5 takes 11 columns from column 1 on. The result must lie wholly inside
    // the picture, as nothing is cropped to fit.
    const INT w = INT(std::lround(dstRect.Width)), h = INT(std::lround(dstRect.Height));
    const INT nSourceWidth = INT(image->GetWidth()), nSourceHeight = INT(image->GetHeight());
    if (x0 < 0 || y0 < 0 || w <= 0 || h <= 0 || x0 + w > nSourceWidth || y0 + h > nSourceHeight) {
        m_lastStatus = OutOfMemory;
        return;
    }
    auto pPart = std::make_unique<Bitmap>(w, h, PixelFormat32bppARGB);
    const std::vector<DWORD>& src = *image->Pixels();
    std::vector<DWORD>* pDst = pPart->Pixels();
    if (!pDst) {
        m_lastStatus = OutOfMemory;
        return;
    }
    for (INT y = 0; y < h; ++y)
        std::copy_n(src.begin() + std::ptrdiff_t(y0 + y) * nSourceWidth + x0, w, pDst->begin() + std::ptrdiff_t(y) * w);
    pPart->MarkPixelsChanged();
    // Assigned last, so the failure returns above leave the brush without a picture.
    m_pImage = std::move(pPart);
}

TextureBrush::TextureBrush(Image* image, WrapMode wrapMode, const Rect& dstRect)
    : TextureBrush(image, wrapMode, RectF(dstRect))
{
}

TextureBrush::TextureBrush(Image* image, WrapMode wrapMode, REAL dstX, REAL dstY, REAL dstWidth, REAL dstHeight)
    : TextureBrush(image, wrapMode, RectF(dstX, dstY, dstWidth, dstHeight))
{
}

TextureBrush::TextureBrush() : Brush(BrushTypeTextureFill) {}

// Defined here because deleting the picture needs the full Image type, which the header only
// declares by name.
TextureBrush::~TextureBrush() = default;

Brush* TextureBrush::Clone() const
{
    auto* pCopy = new TextureBrush;
    if (m_pImage)
        pCopy->m_pImage.reset(m_pImage->Clone());
    pCopy->m_wrapMode = m_wrapMode;
    pCopy->m_transform.SetElementsD(m_transform.Elements());
    // The clone's status follows from whether there is a picture, not from the source's status: a
    // brush that failed with OutOfMemory clones as InvalidParameter, and a pending error on a
    // working brush is not passed on.
    pCopy->m_lastStatus = m_pImage ? Ok : InvalidParameter;
    return pCopy;
}

Status TextureBrush::SetWrapMode(WrapMode wrapMode)
{
    if (wrapMode < WrapModeTile || wrapMode > WrapModeClamp)
        return SetStatus(InvalidParameter);
    m_wrapMode = wrapMode;
    return Ok;
}

Status TextureBrush::SetTransform(const Matrix* matrix)
{
    if (!matrix || !matrix->IsInvertible())
        return SetStatus(InvalidParameter);
    m_transform.SetElementsD(matrix->Elements());
    return Ok;
}

Status TextureBrush::GetTransform(Matrix* matrix) const
{
    if (!matrix)
        return SetStatus(InvalidParameter);
    matrix->SetElementsD(m_transform.Elements());
    return Ok;
}

Status TextureBrush::ResetTransform() { return m_transform.Reset(); }

Status TextureBrush::MultiplyTransform(const Matrix* matrix, MatrixOrder order)
{
    if (!matrix)
        return SetStatus(InvalidParameter);
    return m_transform.Multiply(matrix, order);
}

Status TextureBrush::TranslateTransform(REAL dx, REAL dy, MatrixOrder order) { return m_transform.Translate(dx, dy, order); }

Status TextureBrush::ScaleTransform(REAL sx, REAL sy, MatrixOrder order) { return m_transform.Scale(sx, sy, order); }

Status TextureBrush::RotateTransform(REAL angle, MatrixOrder order) { return m_transform.Rotate(angle, order); }

cairo_pattern_t* TextureBrush::CreatePattern(const double*) const
{
    // The surface still belongs to the brush's picture and is not released here.
    cairo_surface_t* pSurface = m_pImage ? m_pImage->Surface() : nullptr;
    if (!pSurface)
        return nullptr;
    const cairo_extend_t extend = gdipbrush::ExtendOf(m_wrapMode);
    // Outside an unrepeated picture lies transparency, which only the picture's own format holds.
    cairo_surface_t* pView = extend != CAIRO_EXTEND_NONE ? gdipbrush::CreateColourView(pSurface) : nullptr;
    // Ownership forms a chain: the pattern refers to the view and the view to the picture's
    // surface. The local reference to the view can therefore be dropped right away.
    cairo_pattern_t* pPattern = cairo_pattern_create_for_surface(pView ? pView : pSurface);
    if (pView)
        cairo_surface_destroy(pView);
    cairo_pattern_set_extend(pPattern, extend);
    gdipbrush::SetPatternMatrixFrom(pPattern, m_transform);
    return pPattern;
}

}  // namespace Gdiplus
