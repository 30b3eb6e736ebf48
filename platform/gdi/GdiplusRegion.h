#pragma once
// An area of the plane for the anti-aliased drawing interface: empty, infinite, a rectangle, a
// path (with its fill mode), or two areas combined by intersection, union, xor, exclusion or
// complement. Point tests follow the tree; drawing turns the tree into a pixel mask.

#include <memory>

#include "platform/gdi/GdiplusTypes.h"

typedef struct _cairo cairo_t;

namespace Gdiplus {

class Graphics;
class GraphicsPath;
class Matrix;

class Region {
public:
    Region();  // infinite
    explicit Region(const RectF& rect);
    explicit Region(const Rect& rect);
    explicit Region(const GraphicsPath* path);
    // A copy of a drawing-layer region (device pixels).
    explicit Region(HRGN hRgn);
    ~Region();
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;

    static Region* FromHRGN(HRGN hRgn) { return new Region(hRgn); }
    Region* Clone() const;
    Status GetLastStatus() const;

    Status MakeEmpty();
    Status MakeInfinite();
    Status Intersect(const RectF& rect);
    Status Intersect(const Rect& rect) { return Intersect(RectF(rect)); }
    Status Intersect(const GraphicsPath* path);
    Status Intersect(const Region* region);
    Status Union(const RectF& rect);
    Status Union(const Rect& rect) { return Union(RectF(rect)); }
    Status Union(const GraphicsPath* path);
    Status Union(const Region* region);
    Status Xor(const RectF& rect);
    Status Xor(const Rect& rect) { return Xor(RectF(rect)); }
    Status Xor(const GraphicsPath* path);
    Status Xor(const Region* region);
    Status Exclude(const RectF& rect);
    Status Exclude(const Rect& rect) { return Exclude(RectF(rect)); }
    Status Exclude(const GraphicsPath* path);
    Status Exclude(const Region* region);
    // This region becomes the part of the other that lies outside it.
    Status Complement(const RectF& rect);
    Status Complement(const Rect& rect) { return Complement(RectF(rect)); }
    Status Complement(const GraphicsPath* path);
    Status Complement(const Region* region);

    Status Translate(REAL dx, REAL dy);
    Status Translate(INT dx, INT dy) { return Translate(REAL(dx), REAL(dy)); }
    Status Transform(const Matrix* matrix);

    Status GetBounds(RectF* rect, const Graphics* g = nullptr) const;
    Status GetBounds(Rect* rect, const Graphics* g = nullptr) const;
    BOOL IsVisible(REAL x, REAL y, const Graphics* g = nullptr) const;
    BOOL IsVisible(const PointF& point, const Graphics* g = nullptr) const { return IsVisible(point.X, point.Y, g); }
    BOOL IsVisible(INT x, INT y, const Graphics* g = nullptr) const { return IsVisible(REAL(x), REAL(y), g); }
    BOOL IsVisible(const Point& point, const Graphics* g = nullptr) const { return IsVisible(point.X, point.Y, g); }
    BOOL IsEmpty(const Graphics* g = nullptr) const;
    BOOL IsInfinite(const Graphics* g = nullptr) const;

    // ---- For the drawing code
    struct Node;
    const Node& Root() const { return *m_pRoot; }
    // True when the region is an intersection of rectangles and paths, which cairo clips to
    // directly.
    bool IsIntersectionOnly() const;
    // Adds the intersected shapes as clips of cr (coordinates as they stand in the region).
    void ClipTo(cairo_t* cr) const;
    // Paints the region's coverage (1 inside) onto an alpha surface through cr.
    void PaintMask(cairo_t* cr) const;

private:
    Status Combine(std::unique_ptr<Node> pOther, CombineMode mode);

    std::unique_ptr<Node> m_pRoot;
    mutable Status m_lastStatus = Ok;
};

}  // namespace Gdiplus
