/*
 * Declares the brush family behind one abstract base, which holds the type tag and the last error.
 * Each derived class adds its own settings. Through a Brush pointer, a caller can copy any brush
 * with Clone and get a paint source with CreatePattern without knowing its kind. Both return new
 * objects that the caller must release. Setters change stored state, which shows in patterns
 * created afterwards.
 */
#pragma once
// Brushes of the anti-aliased drawing interface: solid colours, linear gradients (rectangle and
// angle, two points, rectangle and mode; blends, preset colours, tiling, gamma), path gradients
// (centre and surround colours, centre point, focus scales, blends), hatches and textures.

#include <memory>
#include <vector>

#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusTypes.h"

// Repeats cairo's own typedef, so that users of this header need not include cairo.h. It must stay
// identical to cairo's, or sources that include both will not compile.
typedef struct _cairo_pattern cairo_pattern_t;

namespace Gdiplus {

// Names suffice here, as the header uses both types through pointers alone.
class GraphicsPath;
class Image;

// Copying is disabled because a copy through the base would lose the derived part; Clone takes its
// place. The destructor is virtual so that brushes can be deleted through a Brush pointer.
class Brush {
public:
    virtual ~Brush();
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;

    // Returns a brush allocated with new, which the caller deletes.
    virtual Brush* Clone() const = 0;
    BrushType GetType() const { return m_type; }
    // Returns the last recorded error and sets it back to Ok.
    Status GetLastStatus() const;

    // A new cairo source in world coordinates; userToDevice (m11, m12, m21, m22, dx, dy) maps
    // them to device pixels, for brushes that are fixed to the device (hatches). Null on failure.
    virtual cairo_pattern_t* CreatePattern(const double* userToDevice) const = 0;

protected:
    explicit Brush(BrushType type) : m_type(type) {}
    Status SetStatus(Status status) const;

    BrushType m_type;
    // Mutable so that const getters can record a bad argument and GetLastStatus can clear it.
    // Calls that look read-only therefore write to the brush, which matters if threads share one.
    mutable Status m_lastStatus = Ok;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(const Color& color) : Brush(BrushTypeSolidColor), m_color(color) {}
    // Colour is the whole state, so the clone is built afresh and starts with status Ok.
    Brush* Clone() const override { return new SolidBrush(m_color); }
    Status GetColor(Color* color) const;
    Status SetColor(const Color& color);
    cairo_pattern_t* CreatePattern(const double* userToDevice) const override;

private:
    Color m_color;
};

// Blend factors at positions, as both gradient brushes keep them.
struct GradientBlend {
    // Factors and positions belong together by index.
    std::vector<REAL> arrFactors;
    std::vector<REAL> arrPositions;
    std::vector<Color> arrPresetColors;  // interpolation colours; used instead of the two ends
    // Matches arrPresetColors by index and must have the same length, as the getter checks its
    // buffers against the colours alone.
    std::vector<REAL> arrPresetPositions;
};

// Keeps the gradient as a line between two points, however it was constructed. Rectangle, angle
// and mode are worked out into that line once, so later calls change colours, blend, wrapping and
// transform but not the line itself.
class LinearGradientBrush : public Brush {
public:
    // Points that compare equal leave OutOfMemory in the last status.
    LinearGradientBrush(const PointF& point1, const PointF& point2, const Color& color1, const Color& color2);
    LinearGradientBrush(const Point& point1, const Point& point2, const Color& color1, const Color& color2);
    LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, LinearGradientMode mode);
    LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2, LinearGradientMode mode);
    // Angle in degrees clockwise from the x axis; a scalable angle is applied to the rectangle as
    // if it were a square, so the gradient's ends stay on its corners.
    LinearGradientBrush(const RectF& rect, const Color& color1, const Color& color2, REAL angle,
                        BOOL isAngleScalable = FALSE);
    LinearGradientBrush(const Rect& rect, const Color& color1, const Color& color2, REAL angle,
                        BOOL isAngleScalable = FALSE);

    Brush* Clone() const override;
    Status SetLinearColors(const Color& color1, const Color& color2);
    Status GetLinearColors(Color* colors) const;
    Status GetRectangle(RectF* rect) const;
    Status GetRectangle(Rect* rect) const;
    Status SetBlend(const REAL* blendFactors, const REAL* blendPositions, INT count);
    // Gives the room that GetBlend's arrays need.
    INT GetBlendCount() const { return INT(m_blend.arrFactors.size()); }
    Status GetBlend(REAL* blendFactors, REAL* blendPositions, INT count) const;
    Status SetBlendBellShape(REAL focus, REAL scale = 1.0f);
    Status SetBlendTriangularShape(REAL focus, REAL scale = 1.0f);
    Status SetInterpolationColors(const Color* presetColors, const REAL* blendPositions, INT count);
    // Zero means that no presets are set, and GetInterpolationColors then fails instead of
    // returning an empty list.
    INT GetInterpolationColorCount() const { return INT(m_blend.arrPresetColors.size()); }
    Status GetInterpolationColors(Color* presetColors, REAL* blendPositions, INT count) const;
    Status SetGammaCorrection(BOOL useGammaCorrection);
    BOOL GetGammaCorrection() const { return m_bGamma ? TRUE : FALSE; }
    Status SetWrapMode(WrapMode wrapMode);
    WrapMode GetWrapMode() const { return m_wrapMode; }
    // Replaces the transform; null or a matrix without an inverse is refused with
    // InvalidParameter.
    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);

    cairo_pattern_t* CreatePattern(const double* userToDevice) const override;

private:
    // Used by Clone, which fills in the fields itself.
    LinearGradientBrush() : Brush(BrushTypeLinearGradient) {}
    // Sets m_rect and both end points; angle is in degrees. An empty rectangle sets an error and a
    // stand-by line one unit long.
    void InitFromAngle(const RectF& rect, double angle, bool bScalable);

    // The gradient runs from m_ptStart (position 0) to m_ptEnd (position 1), in brush space.
    PointF m_ptStart;
    PointF m_ptEnd;
    // The rectangle as given, or the bounding box of the two points. It is kept for GetRectangle;
    // painting uses the end points.
    RectF m_rect;
    // The colours at position 0 and position 1.
    Color m_colors[2];
    GradientBlend m_blend;
    WrapMode m_wrapMode = WrapModeTile;
    bool m_bGamma = false;
    // Leads from brush space to world space; CreatePattern gives cairo its inverse.
    Matrix m_transform;
};

// Colours run between a boundary and a centre point. The boundary is kept as path points with
// their types, and blend, wrapping and transform are stored as in the linear gradient.
class PathGradientBrush : public Brush {
public:
    // Wrapping defaults to clamp here, whereas the linear gradient and texture brushes default to
    // tiling.
    PathGradientBrush(const PointF* points, INT count, WrapMode wrapMode = WrapModeClamp);
    PathGradientBrush(const Point* points, INT count, WrapMode wrapMode = WrapModeClamp);
    explicit PathGradientBrush(const GraphicsPath* path);

    Brush* Clone() const override;
    Status GetCenterColor(Color* color) const;
    Status SetCenterColor(const Color& color);
    Status GetCenterPoint(PointF* point) const;
    Status GetCenterPoint(Point* point) const;
    Status SetCenterPoint(const PointF& point);
    Status SetCenterPoint(const Point& point) { return SetCenterPoint(PointF(REAL(point.X), REAL(point.Y))); }
    INT GetPointCount() const { return INT(m_arrPoints.size()); }
    // Counts the colours stored, which can differ from the number of points.
    INT GetSurroundColorCount() const { return INT(m_arrSurround.size()); }
    // count may be below the point count: the last colour stands for the remaining points.
    Status SetSurroundColors(const Color* colors, INT* count);
    Status GetSurroundColors(Color* colors, INT* count) const;
    Status GetFocusScales(REAL* xScale, REAL* yScale) const;
    Status SetFocusScales(REAL xScale, REAL yScale);
    // Positions run from the boundary (0) to the centre (1).
    Status SetBlend(const REAL* blendFactors, const REAL* blendPositions, INT count);
    INT GetBlendCount() const { return INT(m_blend.arrFactors.size()); }
    Status GetBlend(REAL* blendFactors, REAL* blendPositions, INT count) const;
    Status SetBlendBellShape(REAL focus, REAL scale = 1.0f);
    Status SetBlendTriangularShape(REAL focus, REAL scale = 1.0f);
    Status SetInterpolationColors(const Color* presetColors, const REAL* blendPositions, INT count);
    INT GetInterpolationColorCount() const { return INT(m_blend.arrPresetColors.size()); }
    Status SetGammaCorrection(BOOL useGammaCorrection);
    BOOL GetGammaCorrection() const { return m_bGamma ? TRUE : FALSE; }
    Status SetWrapMode(WrapMode wrapMode);
    WrapMode GetWrapMode() const { return m_wrapMode; }
    Status GetRectangle(RectF* rect) const;
    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);

    cairo_pattern_t* CreatePattern(const double* userToDevice) const override;

private:
    PathGradientBrush() : Brush(BrushTypePathGradient) {}
    void InitBoundary(const std::vector<PointF>& points, const std::vector<BYTE>& types);

    std::vector<PointF> m_arrPoints;  // the boundary as given (path points)
    std::vector<BYTE> m_arrTypes;
    PointF m_ptCenter;
    Color m_centerColor = Color(Color::Black);
    // Starts with one white entry, so the list is not empty before colours are set.
    std::vector<Color> m_arrSurround = {Color(Color::White)};
    REAL m_fFocusX = 0;
    REAL m_fFocusY = 0;
    GradientBlend m_blend;
    WrapMode m_wrapMode = WrapModeClamp;
    bool m_bGamma = false;
    Matrix m_transform;
};

// Has no setters: style and colours are fixed at construction. That lets Clone run the public
// constructor again, which also repeats its check of the style.
class HatchBrush : public Brush {
public:
    HatchBrush(HatchStyle hatchStyle, const Color& foreColor, const Color& backColor = Color());
    Brush* Clone() const override { return new HatchBrush(m_style, m_fore, m_back); }
    HatchStyle GetHatchStyle() const { return m_style; }
    Status GetForegroundColor(Color* color) const;
    Status GetBackgroundColor(Color* color) const;
    // Uses userToDevice to keep the 8 x 8 tile on device pixels. With null, the tile is laid out
    // in user units instead.
    cairo_pattern_t* CreatePattern(const double* userToDevice) const override;

private:
    HatchStyle m_style;
    Color m_fore;
    Color m_back;
};

// Fills with a picture that the brush owns. If construction fails, the brush exists without a
// picture, GetImage returns null and CreatePattern too, so check GetLastStatus after constructing
// one.
class TextureBrush : public Brush {
public:
    TextureBrush(Image* image, WrapMode wrapMode = WrapModeTile);
    // The rectangle is in pixels of the picture and selects the part to tile. It does not set
    // where or how large the tiles are painted; the transform does that.
    TextureBrush(Image* image, WrapMode wrapMode, const RectF& dstRect);
    TextureBrush(Image* image, WrapMode wrapMode, const Rect& dstRect);
    TextureBrush(Image* image, WrapMode wrapMode, REAL dstX, REAL dstY, REAL dstWidth, REAL dstHeight);
    // Declared here and defined in the source file, where Image is a complete type, as unique_ptr
    // needs for deletion.
    ~TextureBrush() override;

    Brush* Clone() const override;
    // The brush's own copy of the picture.
    Image* GetImage() const { return m_pImage.get(); }
    Status SetWrapMode(WrapMode wrapMode);
    WrapMode GetWrapMode() const { return m_wrapMode; }
    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    Status ResetTransform();
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);

    cairo_pattern_t* CreatePattern(const double* userToDevice) const override;

private:
    // Used by Clone; leaves the picture null until Clone sets it.
    TextureBrush();

    std::unique_ptr<Image> m_pImage;
    // With clamp the picture is painted once, with transparency around it.
    WrapMode m_wrapMode = WrapModeTile;
    Matrix m_transform;
};

}  // namespace Gdiplus
