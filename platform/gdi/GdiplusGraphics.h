/*
 * Draws outlines, fills and pictures on a DC or an image through many overloads that narrow down
 * to a few workers. Inline INT, Point and Rect forms convert to REAL forms; outlines end in
 * StrokePath, and shape fills in FillPathInternal, with FillRectangle trying FillBoxOfPixels
 * first. The modes, world transform and clip sit together in one StateData value, which the
 * drawing code reads through State() and m_arrSaved keeps whole copies of. A setting has to be
 * made before the drawing call it is meant for. Failures are handed back as a Status and recorded
 * on the way by SetStatus.
 */
#pragma once
// A drawing surface of the anti-aliased interface over a device context's pixels (through the
// DC's clip region and coordinate mapping, as they stand at each call) or over an image. Every call
// draws through cairo on the same 32-bit buffer the DC's own calls draw into. World coordinates go
// through the world transform and the page unit; with the default pixel offset, integer points
// are pixel centres, so aliased output lands on the pixels the DC's calls would paint.

#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusTypes.h"

// These repeat cairo's own typedefs, which C++ allows as long as both name the same type, so the
// header can do without including cairo.h itself.
typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace Gdiplus {

// Names are enough here, since the declarations below use these classes through pointers,
// references and smart pointers. Code that creates or destroys one of them needs its full header.
class Brush;
class CGdipCanvas;
class GraphicsPath;
class Image;
class ImageAttributes;
class Pen;
class Region;

enum FlushIntention { FlushIntentionFlush = 0, FlushIntentionSync = 1 };

// Holds the target as a plain handle or pointer, so the DC or image has to stay alive for as long
// as drawing calls are made through this object.
class Graphics {
public:
    explicit Graphics(HDC hdc);
    Graphics(HDC hdc, HANDLE hdevice);
    explicit Graphics(Image* image);
    ~Graphics();
    // One object carries the state and the saved states for its target, so it is passed by pointer
    // or reference and never by value.
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // The three From functions allocate with new; the caller owns the result and has to delete it.
    static Graphics* FromHDC(HDC hdc) { return new Graphics(hdc); }
    static Graphics* FromHDC(HDC hdc, HANDLE hdevice) { return new Graphics(hdc, hdevice); }
    static Graphics* FromImage(Image* image) { return new Graphics(image); }

    Status GetLastStatus() const;
    void Flush(FlushIntention intention = FlushIntentionFlush);
    // The DC drawn on (null for an image); drawing goes straight to it anyway.
    HDC GetHDC() const { return m_hDC; }
    // Nothing to give back: GetHDC returns the stored handle and takes no lock, so drawing may go
    // on between the two calls.
    void ReleaseHDC(HDC) {}

    // ---- Modes
    Status SetSmoothingMode(SmoothingMode smoothingMode);
    // The getters in this group read m_state directly, so they show what a Restore or a temporary
    // change has put there, not a value kept elsewhere.
    SmoothingMode GetSmoothingMode() const { return m_state.smoothing; }
    Status SetPixelOffsetMode(PixelOffsetMode pixelOffsetMode);
    PixelOffsetMode GetPixelOffsetMode() const { return m_state.pixelOffset; }
    Status SetPageUnit(Unit unit);
    Unit GetPageUnit() const { return m_state.pageUnit; }
    Status SetPageScale(REAL scale);
    // The scale works together with the page unit: WorldToPage applies both after the world
    // transform.
    REAL GetPageScale() const { return m_state.fPageScale; }
    Status SetInterpolationMode(InterpolationMode interpolationMode);
    InterpolationMode GetInterpolationMode() const { return m_state.interpolation; }
    Status SetCompositingMode(CompositingMode compositingMode);
    CompositingMode GetCompositingMode() const { return m_state.compositing; }
    Status SetCompositingQuality(CompositingQuality compositingQuality);
    CompositingQuality GetCompositingQuality() const { return m_state.compositingQuality; }
    Status SetRenderingOrigin(INT x, INT y);
    Status GetRenderingOrigin(INT* x, INT* y) const;
    REAL GetDpiX() const;
    REAL GetDpiY() const;

    // ---- World transform
    Status SetTransform(const Matrix* matrix);
    Status GetTransform(Matrix* matrix) const;
    Status ResetTransform();
    // Prepending, the default, makes the new matrix act on the coordinates before the present
    // transform. After ScaleTransform(2, 2), TranslateTransform(10, 0) takes x = 1 to (1 + 10) * 2
    // = 22; with MatrixOrderAppend it would be 1 * 2 + 10 = 12.
    Status MultiplyTransform(const Matrix* matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);

    // The returned value is the token to hand to Restore; m_arrSaved pairs such tokens with copies
    // of the state.
    GraphicsState Save();
    Status Restore(GraphicsState state);

    // ---- Clipping (kept in page pixels, as the transform stood when it was set)
    Status SetClip(const Graphics* g, CombineMode combineMode = CombineModeReplace);
    Status SetClip(const RectF& rect, CombineMode combineMode = CombineModeReplace);
    // The conversion to RectF picks the overload above; without it the call would come back to
    // this one.
    Status SetClip(const Rect& rect, CombineMode combineMode = CombineModeReplace) { return SetClip(RectF(rect), combineMode); }
    Status SetClip(const GraphicsPath* path, CombineMode combineMode = CombineModeReplace);
    Status SetClip(const Region* region, CombineMode combineMode = CombineModeReplace);
    Status SetClip(HRGN hRgn, CombineMode combineMode = CombineModeReplace);
    // The Intersect and Exclude forms are SetClip with a fixed combine mode, so they follow the
    // same rules on transform and units.
    Status IntersectClip(const RectF& rect) { return SetClip(rect, CombineModeIntersect); }
    Status IntersectClip(const Rect& rect) { return SetClip(RectF(rect), CombineModeIntersect); }
    Status IntersectClip(const Region* region) { return SetClip(region, CombineModeIntersect); }
    // Takes the shape out of the present clip: with a clip from x = 0 to 100, excluding 0 to 40
    // leaves 40 to 100.
    Status ExcludeClip(const RectF& rect) { return SetClip(rect, CombineModeExclude); }
    Status ExcludeClip(const Rect& rect) { return SetClip(RectF(rect), CombineModeExclude); }
    Status ExcludeClip(const Region* region) { return SetClip(region, CombineModeExclude); }
    Status ResetClip();
    Status TranslateClip(REAL dx, REAL dy);
    Status TranslateClip(INT dx, INT dy) { return TranslateClip(REAL(dx), REAL(dy)); }
    // A copy in world coordinates.
    Status GetClip(Region* region) const;
    Status GetClipBounds(RectF* rect) const;
    Status GetClipBounds(Rect* rect) const;
    // Gives the same answer as GetClipBounds, so a change there changes both.
    Status GetVisibleClipBounds(RectF* rect) const { return GetClipBounds(rect); }
    BOOL IsClipEmpty() const;
    BOOL IsVisible(const PointF& point) const;
    BOOL IsVisible(REAL x, REAL y) const { return IsVisible(PointF(x, y)); }
    // REAL is a float and holds whole numbers exactly only up to 16777216; larger INT coordinates
    // are rounded by this and the other INT overloads.
    BOOL IsVisible(INT x, INT y) const { return IsVisible(PointF(REAL(x), REAL(y))); }
    BOOL IsVisible(const Point& point) const { return IsVisible(PointF(REAL(point.X), REAL(point.Y))); }

    // ---- Lines and outlines
    Status DrawLine(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2);
    Status DrawLine(const Pen* pen, const PointF& pt1, const PointF& pt2) { return DrawLine(pen, pt1.X, pt1.Y, pt2.X, pt2.Y); }
    Status DrawLine(const Pen* pen, INT x1, INT y1, INT x2, INT y2) { return DrawLine(pen, REAL(x1), REAL(y1), REAL(x2), REAL(y2)); }
    // The members are INT, so this goes through the INT overload above and is converted to REAL
    // there.
    Status DrawLine(const Pen* pen, const Point& pt1, const Point& pt2) { return DrawLine(pen, pt1.X, pt1.Y, pt2.X, pt2.Y); }
    // Needs at least two points; a null array or a smaller count gives InvalidParameter and draws
    // nothing.
    Status DrawLines(const Pen* pen, const PointF* points, INT count);
    Status DrawLines(const Pen* pen, const Point* points, INT count);
    Status DrawRectangle(const Pen* pen, const RectF& rect);
    // Pass four REALs or four INTs. A call mixing the two, such as (0, 0, 10.5f, 20), does not
    // compile, because each overload fits some of the arguments better; four doubles are ambiguous
    // as well.
    Status DrawRectangle(const Pen* pen, REAL x, REAL y, REAL width, REAL height) { return DrawRectangle(pen, RectF(x, y, width, height)); }
    Status DrawRectangle(const Pen* pen, const Rect& rect) { return DrawRectangle(pen, RectF(rect)); }
    Status DrawRectangle(const Pen* pen, INT x, INT y, INT width, INT height)
    {
        return DrawRectangle(pen, RectF(REAL(x), REAL(y), REAL(width), REAL(height)));
    }
    // The rectangles go into one path and are stroked in one go. A null array or a count of zero
    // or less gives InvalidParameter.
    Status DrawRectangles(const Pen* pen, const RectF* rects, INT count);
    Status DrawRectangles(const Pen* pen, const Rect* rects, INT count);
    Status DrawEllipse(const Pen* pen, const RectF& rect);
    Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height) { return DrawEllipse(pen, RectF(x, y, width, height)); }
    Status DrawEllipse(const Pen* pen, const Rect& rect) { return DrawEllipse(pen, RectF(rect)); }
    Status DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height)
    {
        return DrawEllipse(pen, RectF(REAL(x), REAL(y), REAL(width), REAL(height)));
    }
    // An arc is an open figure, so the pen's start and end caps apply to it and an inset pen
    // alignment does not.
    Status DrawArc(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status DrawArc(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
    {
        return DrawArc(pen, RectF(x, y, width, height), startAngle, sweepAngle);
    }
    Status DrawArc(const Pen* pen, const Rect& rect, REAL startAngle, REAL sweepAngle) { return DrawArc(pen, RectF(rect), startAngle, sweepAngle); }
    Status DrawArc(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
    {
        return DrawArc(pen, RectF(REAL(x), REAL(y), REAL(width), REAL(height)), startAngle, sweepAngle);
    }
    Status DrawPie(const Pen* pen, const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status DrawPie(const Pen* pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
    {
        return DrawPie(pen, RectF(x, y, width, height), startAngle, sweepAngle);
    }
    Status DrawPie(const Pen* pen, const Rect& rect, REAL startAngle, REAL sweepAngle) { return DrawPie(pen, RectF(rect), startAngle, sweepAngle); }
    Status DrawPie(const Pen* pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
    {
        return DrawPie(pen, RectF(REAL(x), REAL(y), REAL(width), REAL(height)), startAngle, sweepAngle);
    }
    Status DrawPolygon(const Pen* pen, const PointF* points, INT count);
    Status DrawPolygon(const Pen* pen, const Point* points, INT count);
    Status DrawCurve(const Pen* pen, const PointF* points, INT count, REAL tension = 0.5f);
    // Draws only numberOfSegments pieces of the curve, beginning at the point with index offset;
    // the points outside that range still shape the tangents.
    Status DrawCurve(const Pen* pen, const PointF* points, INT count, INT offset, INT numberOfSegments, REAL tension = 0.5f);
    Status DrawCurve(const Pen* pen, const Point* points, INT count, REAL tension = 0.5f);
    Status DrawClosedCurve(const Pen* pen, const PointF* points, INT count, REAL tension = 0.5f);
    Status DrawClosedCurve(const Pen* pen, const Point* points, INT count, REAL tension = 0.5f);
    Status DrawBezier(const Pen* pen, const PointF& pt1, const PointF& pt2, const PointF& pt3, const PointF& pt4);
    Status DrawBezier(const Pen* pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4)
    {
        return DrawBezier(pen, PointF(x1, y1), PointF(x2, y2), PointF(x3, y3), PointF(x4, y4));
    }
    Status DrawBezier(const Pen* pen, const Point& pt1, const Point& pt2, const Point& pt3, const Point& pt4);
    // Neighbouring curves share an end point, so one curve takes 4 points, two take 7 and three
    // take 10.
    Status DrawBeziers(const Pen* pen, const PointF* points, INT count);
    Status DrawBeziers(const Pen* pen, const Point* points, INT count);
    Status DrawPath(const Pen* pen, const GraphicsPath* path);

    // ---- Fills
    Status FillRectangle(const Brush* brush, const RectF& rect);
    Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height) { return FillRectangle(brush, RectF(x, y, width, height)); }
    Status FillRectangle(const Brush* brush, const Rect& rect) { return FillRectangle(brush, RectF(rect)); }
    Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height)
    {
        return FillRectangle(brush, RectF(REAL(x), REAL(y), REAL(width), REAL(height)));
    }
    // Filled as one path with the winding rule, so places where rectangles overlap are painted and
    // not left hollow.
    Status FillRectangles(const Brush* brush, const RectF* rects, INT count);
    Status FillRectangles(const Brush* brush, const Rect* rects, INT count);
    Status FillEllipse(const Brush* brush, const RectF& rect);
    Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height) { return FillEllipse(brush, RectF(x, y, width, height)); }
    Status FillEllipse(const Brush* brush, const Rect& rect) { return FillEllipse(brush, RectF(rect)); }
    Status FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height)
    {
        return FillEllipse(brush, RectF(REAL(x), REAL(y), REAL(width), REAL(height)));
    }
    Status FillPie(const Brush* brush, const RectF& rect, REAL startAngle, REAL sweepAngle);
    Status FillPie(const Brush* brush, REAL x, REAL y, REAL width, REAL height, REAL startAngle, REAL sweepAngle)
    {
        return FillPie(brush, RectF(x, y, width, height), startAngle, sweepAngle);
    }
    Status FillPie(const Brush* brush, const Rect& rect, REAL startAngle, REAL sweepAngle) { return FillPie(brush, RectF(rect), startAngle, sweepAngle); }
    Status FillPie(const Brush* brush, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle)
    {
        return FillPie(brush, RectF(REAL(x), REAL(y), REAL(width), REAL(height)), startAngle, sweepAngle);
    }
    // With the default alternate mode, areas the outline surrounds an even number of times stay
    // empty, such as the middle of a five-pointed star drawn in one stroke; FillModeWinding fills
    // them.
    Status FillPolygon(const Brush* brush, const PointF* points, INT count, FillMode fillMode = FillModeAlternate);
    Status FillPolygon(const Brush* brush, const Point* points, INT count, FillMode fillMode = FillModeAlternate);
    Status FillClosedCurve(const Brush* brush, const PointF* points, INT count, FillMode fillMode = FillModeAlternate,
                           REAL tension = 0.5f);
    Status FillClosedCurve(const Brush* brush, const Point* points, INT count, FillMode fillMode = FillModeAlternate,
                           REAL tension = 0.5f);
    Status FillPath(const Brush* brush, const GraphicsPath* path);
    // Works by narrowing the clip for one rectangle fill, and puts the whole state back before
    // returning.
    Status FillRegion(const Brush* brush, const Region* region);
    // Replaces the pixels within the clip, alpha included, whatever compositing mode is set.
    Status Clear(const Color& color);

    // ---- Images
    // At the picture's physical size (its resolution against this surface's).
    Status DrawImage(Image* image, REAL x, REAL y);
    Status DrawImage(Image* image, const PointF& point) { return DrawImage(image, point.X, point.Y); }
    Status DrawImage(Image* image, INT x, INT y) { return DrawImage(image, REAL(x), REAL(y)); }
    Status DrawImage(Image* image, const Point& point) { return DrawImage(image, REAL(point.X), REAL(point.Y)); }
    Status DrawImage(Image* image, REAL x, REAL y, REAL width, REAL height);
    // Reads the members as REAL, so it picks the REAL overload above; the INT forms below convert
    // to reach the same one.
    Status DrawImage(Image* image, const RectF& rect) { return DrawImage(image, rect.X, rect.Y, rect.Width, rect.Height); }
    Status DrawImage(Image* image, INT x, INT y, INT width, INT height)
    {
        return DrawImage(image, REAL(x), REAL(y), REAL(width), REAL(height));
    }
    Status DrawImage(Image* image, const Rect& rect)
    {
        return DrawImage(image, REAL(rect.X), REAL(rect.Y), REAL(rect.Width), REAL(rect.Height));
    }
    // Onto the parallelogram of three points: upper-left, upper-right, lower-left.
    Status DrawImage(Image* image, const PointF* destPoints, INT count);
    Status DrawImage(Image* image, const Point* destPoints, INT count);
    // A part of the picture at its own size.
    Status DrawImage(Image* image, REAL x, REAL y, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight, Unit srcUnit);
    Status DrawImage(Image* image, INT x, INT y, INT srcx, INT srcy, INT srcwidth, INT srcheight, Unit srcUnit)
    {
        return DrawImage(image, REAL(x), REAL(y), REAL(srcx), REAL(srcy), REAL(srcwidth), REAL(srcheight), srcUnit);
    }
    Status DrawImage(Image* image, const RectF& destRect, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight, Unit srcUnit,
                     const ImageAttributes* imageAttributes = nullptr, DrawImageAbort callback = nullptr,
                     void* callbackData = nullptr);
    Status DrawImage(Image* image, const Rect& destRect, INT srcx, INT srcy, INT srcwidth, INT srcheight, Unit srcUnit,
                     const ImageAttributes* imageAttributes = nullptr, DrawImageAbort callback = nullptr,
                     void* callbackData = nullptr);
    Status DrawImage(Image* image, const RectF& destRect, const RectF& sourceRect, Unit srcUnit,
                     const ImageAttributes* imageAttributes = nullptr);
    Status DrawImage(Image* image, const PointF* destPoints, INT count, REAL srcx, REAL srcy, REAL srcwidth, REAL srcheight,
                     Unit srcUnit, const ImageAttributes* imageAttributes = nullptr, DrawImageAbort callback = nullptr,
                     void* callbackData = nullptr);
    Status DrawImage(Image* image, const Point* destPoints, INT count, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                     Unit srcUnit, const ImageAttributes* imageAttributes = nullptr, DrawImageAbort callback = nullptr,
                     void* callbackData = nullptr);

    // ---- For the drawing code
    struct StateData {
        // Identity at first. The struct is copied and put back as one value, by FillRegion for
        // example, so a setting that must come back with the others belongs in here and not beside
        // m_state.
        double world[6] = {1, 0, 0, 1, 0, 0};
        Unit pageUnit = UnitDisplay;
        REAL fPageScale = 1.0f;
        SmoothingMode smoothing = SmoothingModeNone;
        PixelOffsetMode pixelOffset = PixelOffsetModeDefault;
        // Also chooses the filter for texture brushes, not only for pictures.
        InterpolationMode interpolation = InterpolationModeBilinear;
        CompositingMode compositing = CompositingModeSourceOver;
        CompositingQuality compositingQuality = CompositingQualityDefault;
        INT nOriginX = 0;
        INT nOriginY = 0;
        // Copies of the state share this region. It is const for that reason: a new clip has to be
        // a new Region, because editing this one would change the saved states too.
        std::shared_ptr<const Region> pClip;  // page pixels; null is infinite
    };
    // A reference to the live state, not a snapshot; copy it if the values must outlast a later
    // setter or Restore.
    const StateData& State() const { return m_state; }
    // World to page pixels (world transform, then page unit and scale).
    void WorldToPage(double* m) const;
    // Page pixels to device pixels (the DC's mapping as it stands now).
    void PageToDevice(double* m) const;
    HDC TargetDC() const { return m_hDC; }
    Image* TargetImage() const { return m_pImage; }
    // Const, and returns its argument, so a method can record and return a failure in one
    // statement, as in return SetStatus(InvalidParameter).
    Status SetStatus(Status status) const;

private:
    // The Draw methods for lines and shapes build a path and end here, and this is where their
    // null pen is caught.
    Status StrokePath(const Pen* pen, const GraphicsPath& path);
    // Checks the brush itself, so callers that only pass it on need no check of their own.
    Status FillPathInternal(const Brush* brush, const GraphicsPath& path);
    // The status comes back unrecorded; FillRectangle hands a failure to SetStatus. The canvas is
    // the caller's and stays open throughout.
    std::optional<Status> FillBoxOfPixels(const Brush& brush, const GraphicsPath& path, const RectF& rect,
                                          CGdipCanvas& canvas);
    Status DrawImageCore(Image* image, const PointF* dest, const RectF& srcPixels, const ImageAttributes* attributes);
    // Takes ownership of the region; the caller's pointer is empty after the move.
    Status CombineClip(std::unique_ptr<Region> pRegion, CombineMode combineMode);
    double PageUnitScale() const;
    RectF SourceToPixels(const Image* image, REAL x, REAL y, REAL w, REAL h, Unit unit) const;

    HDC m_hDC = nullptr;
    Image* m_pImage = nullptr;
    // FillRegion changes this for the length of one fill, so code reached from there sees the
    // narrowed clip.
    StateData m_state;
    std::vector<std::pair<GraphicsState, StateData>> m_arrSaved;
    // Counts from 1 for the tokens kept beside the saved states.
    GraphicsState m_nNextState = 1;
    // Mutable so that const getters can record a failure as well.
    mutable Status m_lastStatus = Ok;
};

}  // namespace Gdiplus
