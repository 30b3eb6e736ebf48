/*
 * Keeps a region as a tree whose leaves are nothing, the whole plane, a rectangle or a path, and
 * whose inner nodes join two subtrees with a set operation. Combining only adds a node on top; no
 * geometry is worked out at that point. Hit tests, bounds, transforms and drawing each walk the
 * tree recursively when asked. For output through cairo, a tree made purely of intersections can
 * be applied as a clip with ClipTo, while other trees need the coverage that PaintMask draws.
 */
#include "platform/gdi/GdiplusRegion.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/gdi/GdiplusCairo.h"
#include "platform/gdi/GdiplusGraphics.h"
#include "platform/gdi/GdiplusMatrix.h"
#include "platform/gdi/GdiplusPath.h"
#include "platform/gdi/Region.h"

namespace Gdiplus {

// The kind decides which fields count: rc for Rect, pPath for Path, and mode with both children
// for Combine. The walkers dereference pPath and the children unchecked, so a node must have them
// before it gets that kind. A fresh node is Infinite, which is why a default region covers
// everything.
struct Region::Node {
    enum class Kind { Empty, Infinite, Rect, Path, Combine };
    Kind kind = Kind::Infinite;
    RectF rc;
    std::unique_ptr<GraphicsPath> pPath;
    CombineMode mode = CombineModeIntersect;
    std::unique_ptr<Node> pLeft;
    std::unique_ptr<Node> pRight;

    // Copies the whole subtree, paths included, so that two regions never share a node and
    // TransformNode can change nodes in place.
    std::unique_ptr<Node> Clone() const
    {
        auto p = std::make_unique<Node>();
        p->kind = kind;
        p->rc = rc;
        if (pPath)
            p->pPath.reset(pPath->Clone());
        p->mode = mode;
        if (pLeft)
            p->pLeft = pLeft->Clone();
        if (pRight)
            p->pRight = pRight->Clone();
        return p;
    }
};

namespace gdipregion {

using Node = Region::Node;
using Kind = Region::Node::Kind;

// The bounds GDI+ reports for an infinite region.
const RectF kInfiniteBounds(-4194304.0f, -4194304.0f, 8388608.0f, 8388608.0f);

std::unique_ptr<Node> MakeRect(const RectF& rc)
{
    auto p = std::make_unique<Node>();
    p->kind = Kind::Rect;
    p->rc = rc;
    // Negative sizes are turned round so that X and Y are the top left corner: X 10 with width -4
    // becomes X 6 with width 4.
    if (p->rc.Width < 0) {
        p->rc.X += p->rc.Width;
        p->rc.Width = -p->rc.Width;
    }
    if (p->rc.Height < 0) {
        p->rc.Y += p->rc.Height;
        p->rc.Height = -p->rc.Height;
    }
    return p;
}

std::unique_ptr<Node> MakePath(const GraphicsPath* path)
{
    auto p = std::make_unique<Node>();
    p->kind = Kind::Path;
    // The node owns a clone, so later changes to the caller's path do not reach the region. The
    // path must not be null; callers check that first.
    p->pPath.reset(path->Clone());
    return p;
}

bool Contains(const Node& n, double x, double y)
{
    switch (n.kind) {
    case Kind::Empty: return false;
    case Kind::Infinite: return true;
    case Kind::Rect: return n.rc.Contains(REAL(x), REAL(y));
    case Kind::Path: return n.pPath->IsVisible(REAL(x), REAL(y)) != FALSE;
    case Kind::Combine: break;
    }
    // Both sides are asked for the same point and the answers joined as booleans. For a point
    // inside both, Intersect and Union say true, while Xor, Exclude and Complement say false.
    const bool a = Contains(*n.pLeft, x, y), b = Contains(*n.pRight, x, y);
    switch (n.mode) {
    case CombineModeIntersect: return a && b;
    case CombineModeUnion: return a || b;
    case CombineModeXor: return a != b;
    case CombineModeExclude: return a && !b;
    case CombineModeComplement: return b && !a;
    default: return b;
    }
}

// Bounds, and whether they are empty; infinite regions give the huge rectangle.
bool Bounds(const Node& n, RectF& out)
{
    // Returns true when there is some area. For combined nodes the result is an outer limit that
    // may be larger than the area really covered, since it is computed from the two bounding boxes
    // alone.
    switch (n.kind) {
    case Kind::Empty: out = RectF(); return false;
    case Kind::Infinite: out = kInfiniteBounds; return true;
    case Kind::Rect: out = n.rc; return !n.rc.IsEmptyArea();
    case Kind::Path: n.pPath->GetBounds(&out); return !out.IsEmptyArea();
    case Kind::Combine: break;
    }
    RectF a, b;
    const bool bA = Bounds(*n.pLeft, a), bB = Bounds(*n.pRight, b);
    switch (n.mode) {
    case CombineModeIntersect:
        if (!bA || !bB) {
            out = RectF();
            return false;
        }
        return RectF::Intersect(out, a, b);
    case CombineModeUnion:
    case CombineModeXor:
        // An empty side is left out, so its coordinates cannot stretch the union. Xor shares this
        // branch because its area lies within the union.
        if (!bA)
            return (out = b, bB);
        if (!bB)
            return (out = a, bA);
        return RectF::Union(out, a, b);
    // Cutting something away can only shrink the left side, so its own bounds still enclose the
    // result. Complement is the same with the sides swapped.
    case CombineModeExclude: out = a; return bA;
    case CombineModeComplement: out = b; return bB;
    default: out = b; return bB;
    }
}

void TransformNode(Node& n, const Matrix& m)
{
    // Changes the tree in place. Empty and Infinite stay as they are, since moving or scaling
    // nothing or the whole plane gives the same set again.
    switch (n.kind) {
    case Kind::Empty:
    case Kind::Infinite: return;
    case Kind::Rect: {
        const double* a = m.Elements();
        // With both off-diagonal elements zero the matrix only scales and moves, so the rectangle
        // stays upright and can remain a Rect node.
        if (a[1] == 0 && a[2] == 0) {
            double x0 = n.rc.X, y0 = n.rc.Y, x1 = n.rc.GetRight(), y1 = n.rc.GetBottom();
            m.TransformD(x0, y0);
            m.TransformD(x1, y1);
            // A negative scale swaps the corners, hence min and fabs: edges 10 and 30 scaled by -1
            // become -10 and -30, stored as X -30 with width 20.
            n.rc = RectF(REAL(std::min(x0, x1)), REAL(std::min(y0, y1)), REAL(std::fabs(x1 - x0)), REAL(std::fabs(y1 - y0)));
            return;
        }
        // Turned rectangles become paths.
        n.pPath = std::make_unique<GraphicsPath>();
        // The path takes the untransformed rectangle, because the fall through to the Path case
        // applies the matrix. Transforming here as well would apply it twice.
        n.pPath->AddRectangle(n.rc);
        n.kind = Kind::Path;
        [[fallthrough]];
    }
    case Kind::Path: n.pPath->Transform(&m); return;
    case Kind::Combine:
        // Transforming both operands equals transforming their combination, so the modes stay
        // untouched.
        TransformNode(*n.pLeft, m);
        TransformNode(*n.pRight, m);
        return;
    }
}

void AddShape(cairo_t* cr, const Node& n)
{
    // Appends to the current path without starting a new one, so callers call cairo_new_path
    // first. Other kinds add nothing.
    if (n.kind == Kind::Rect)
        cairo_rectangle(cr, n.rc.X, n.rc.Y, n.rc.Width, n.rc.Height);
    else if (n.kind == Kind::Path)
        AppendPathToCairo(cr, *n.pPath);
}

// Paints the node's coverage with the current operator-free setup: cr targets an alpha
// surface cleared beforehand.
void PaintNode(cairo_t* cr, const Node& n)
{
    switch (n.kind) {
    // Leaving the target transparent is enough: as an operand, an empty side then has zero
    // coverage everywhere.
    case Kind::Empty: return;
    case Kind::Infinite:
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_paint(cr);
        return;
    case Kind::Rect:
    case Kind::Path:
        cairo_new_path(cr);
        AddShape(cr, n);
        cairo_set_fill_rule(cr, n.kind == Kind::Path ? FillRuleOf(n.pPath->GetFillMode()) : CAIRO_FILL_RULE_WINDING);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
        return;
    case Kind::Combine: break;
    }
    // Each side is painted into a group; the groups combine with the mode's operator.
    cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
    // Pushing a group saves the cairo state and popping restores it, so fill rules and operators
    // set by a child do not leak into its sibling.
    PaintNode(cr, *n.pLeft);
    cairo_pattern_t* pLeft = cairo_pop_group(cr);
    cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
    PaintNode(cr, *n.pRight);
    cairo_pattern_t* pRight = cairo_pop_group(cr);
    cairo_push_group_with_content(cr, CAIRO_CONTENT_ALPHA);
    // The operators below keep or cut the first operand by the second. Complement is right minus
    // left, so swapping the operands lets it share Exclude's operator.
    cairo_pattern_t* pFirst = n.mode == CombineModeComplement ? pRight : pLeft;
    cairo_pattern_t* pSecond = n.mode == CombineModeComplement ? pLeft : pRight;
    cairo_set_source(cr, pFirst);
    cairo_paint(cr);
    // The operators work on alpha, so soft edges combine smoothly. With first 1 and second 0.25,
    // DEST_IN gives 0.25 and DEST_OUT gives 0.75; XOR of two full coverages gives 0.
    switch (n.mode) {
    case CombineModeIntersect: cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN); break;
    case CombineModeUnion: cairo_set_operator(cr, CAIRO_OPERATOR_OVER); break;
    case CombineModeXor: cairo_set_operator(cr, CAIRO_OPERATOR_XOR); break;
    default: cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT); break;
    }
    cairo_set_source(cr, pSecond);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pattern_t* pResult = cairo_pop_group(cr);
    // The finished group is painted onto whatever cr targets, which is the parent's group when
    // this node is itself an operand.
    cairo_set_source(cr, pResult);
    cairo_paint(cr);
    cairo_pattern_destroy(pResult);
    cairo_pattern_destroy(pLeft);
    cairo_pattern_destroy(pRight);
}

bool IsIntersectionTree(const Node& n)
{
    if (n.kind != Kind::Combine)
        return true;
    // One other mode anywhere below makes the answer false. A single leaf counts as an
    // intersection, so simple regions pass.
    return n.mode == CombineModeIntersect && IsIntersectionTree(*n.pLeft) && IsIntersectionTree(*n.pRight);
}

// cairo_clip intersects with the clip already set, so clipping by one leaf after another yields
// the intersection of them all. The mode is not looked at, so the tree must satisfy
// IsIntersectionTree. The clip can only shrink; the caller gets the old one back with cairo_save
// and cairo_restore.
void ClipNode(cairo_t* cr, const Node& n)
{
    switch (n.kind) {
    case Kind::Infinite: return;
    case Kind::Empty:
        cairo_new_path(cr);
        // Clipping to a rectangle without area shuts out all later drawing.
        cairo_rectangle(cr, 0, 0, 0, 0);
        cairo_clip(cr);
        return;
    case Kind::Rect:
    case Kind::Path:
        cairo_new_path(cr);
        AddShape(cr, n);
        // cairo_clip reads the fill rule when called, so it has to be set before that.
        cairo_set_fill_rule(cr, n.kind == Kind::Path ? FillRuleOf(n.pPath->GetFillMode()) : CAIRO_FILL_RULE_WINDING);
        cairo_clip(cr);
        return;
    case Kind::Combine:
        ClipNode(cr, *n.pLeft);
        ClipNode(cr, *n.pRight);
        return;
    }
}

}  // namespace gdipregion

Region::Region() : m_pRoot(std::make_unique<Node>()) {}

Region::Region(const RectF& rect) : m_pRoot(gdipregion::MakeRect(rect)) {}

Region::Region(const Rect& rect) : m_pRoot(gdipregion::MakeRect(RectF(rect))) {}

Region::Region(const GraphicsPath* path) : m_pRoot(std::make_unique<Node>())
{
    // On a null path the region stays infinite and the failure is left for GetLastStatus.
    if (!path) {
        m_lastStatus = InvalidParameter;
        return;
    }
    m_pRoot = gdipregion::MakePath(path);
}

Region::Region(HRGN hRgn) : m_pRoot(std::make_unique<Node>())
{
    // Taken before the lookup and held to the end, so pData is used only under the table's mutex.
    std::lock_guard lock(CGdiHandleTable::Instance().Mutex());
    CRegionData* pData = LookupRegion(hRgn);
    if (!pData) {
        m_lastStatus = InvalidParameter;
        return;
    }
    const std::vector<RECT> rects = pData->m_region.Rects();
    // A valid handle without rectangles is an empty region, unlike a failed lookup, which leaves
    // the region infinite.
    if (rects.empty()) {
        m_pRoot->kind = Node::Kind::Empty;
        return;
    }
    // A single rectangle becomes a Rect node, which stays a plain rectangle under scaling and
    // moving. The right and bottom edges are exclusive, so left 2 and right 12 give width 10.
    if (rects.size() == 1) {
        const RECT& rc = rects[0];
        m_pRoot = gdipregion::MakeRect(RectF(REAL(rc.left), REAL(rc.top), REAL(rc.right - rc.left), REAL(rc.bottom - rc.top)));
        return;
    }
    // The bands never overlap, so one path of rectangles holds them all.
    GraphicsPath path;
    for (const RECT& rc : rects)
        path.AddRectangle(RectF(REAL(rc.left), REAL(rc.top), REAL(rc.right - rc.left), REAL(rc.bottom - rc.top)));
    m_pRoot = gdipregion::MakePath(&path);
}

// Defined in this file because Node is complete only here, as unique_ptr needs for deleting it.
Region::~Region() = default;

Region* Region::Clone() const
{
    auto* pCopy = new Region;
    // The deep copy replaces the infinite node the default constructor made. The caller owns the
    // returned region.
    pCopy->m_pRoot = m_pRoot->Clone();
    return pCopy;
}

Status Region::GetLastStatus() const
{
    const Status status = m_lastStatus;
    m_lastStatus = Ok;
    return status;
}

Status Region::MakeEmpty()
{
    m_pRoot = std::make_unique<Node>();
    m_pRoot->kind = Node::Kind::Empty;
    return Ok;
}

Status Region::MakeInfinite()
{
    m_pRoot = std::make_unique<Node>();
    return Ok;
}

Status Region::Combine(std::unique_ptr<Node> pOther, CombineMode mode)
{
    using Kind = Node::Kind;
    // Replace is settled here, so this function never stores it as the mode of a node.
    if (mode == CombineModeReplace) {
        m_pRoot = std::move(pOther);
        return Ok;
    }
    // Keep trees small where the answer is plain.
    if (mode == CombineModeIntersect && m_pRoot->kind == Kind::Infinite) {
        m_pRoot = std::move(pOther);
        return Ok;
    }
    // Nothing joined with X is X, just as everything intersected with X is X above. Other cases
    // add a node, so the tree and the recursion depth grow with each operation.
    if (mode == CombineModeUnion && m_pRoot->kind == Kind::Empty) {
        m_pRoot = std::move(pOther);
        return Ok;
    }
    auto pNode = std::make_unique<Node>();
    pNode->kind = Kind::Combine;
    pNode->mode = mode;
    // The existing region goes left and the new operand right. The order matters for Exclude and
    // Complement, which are not symmetric.
    pNode->pLeft = std::move(m_pRoot);
    pNode->pRight = std::move(pOther);
    m_pRoot = std::move(pNode);
    return Ok;
}

// Each use defines three overloads for one operation. The operand is always a new node or a cloned
// tree, made before Combine moves the root, so a region can be combined with itself.
#define LUMORA_GDIP_REGION_OP(Name, Mode)                                                          \
    Status Region::Name(const RectF& rect) { return Combine(gdipregion::MakeRect(rect), Mode); }   \
    Status Region::Name(const GraphicsPath* path)                                                  \
    {                                                                                              \
        if (!path)                                                                                 \
            return m_lastStatus = InvalidParameter;                                                \
        return Combine(gdipregion::MakePath(path), Mode);                                          \
    }                                                                                              \
    Status Region::Name(const Region* region)                                                      \
    {                                                                                              \
        if (!region)                                                                               \
            return m_lastStatus = InvalidParameter;                                                \
        return Combine(region->m_pRoot->Clone(), Mode);                                            \
    }

// For regions A and B, A.Exclude(B) leaves A without B, while A.Complement(B) leaves B without A.
LUMORA_GDIP_REGION_OP(Intersect, CombineModeIntersect)
LUMORA_GDIP_REGION_OP(Union, CombineModeUnion)
LUMORA_GDIP_REGION_OP(Xor, CombineModeXor)
LUMORA_GDIP_REGION_OP(Exclude, CombineModeExclude)
LUMORA_GDIP_REGION_OP(Complement, CombineModeComplement)
#undef LUMORA_GDIP_REGION_OP

Status Region::Translate(REAL dx, REAL dy)
{
    Matrix m;
    // A pure move has zero off-diagonal elements, so rectangles stay rectangles in TransformNode.
    m.Translate(dx, dy);
    return Transform(&m);
}

Status Region::Transform(const Matrix* matrix)
{
    if (!matrix)
        return m_lastStatus = InvalidParameter;
    gdipregion::TransformNode(*m_pRoot, *matrix);
    return Ok;
}

Status Region::GetBounds(RectF* rect, const Graphics*) const
{
    if (!rect)
        return m_lastStatus = InvalidParameter;
    // A shape without area can still have a position or one non-zero side; callers get a plain
    // zero rectangle instead.
    if (!gdipregion::Bounds(*m_pRoot, *rect))
        *rect = RectF();
    return Ok;
}

Status Region::GetBounds(Rect* rect, const Graphics* g) const
{
    if (!rect)
        return m_lastStatus = InvalidParameter;
    RectF rc;
    GetBounds(&rc, g);
    // Edges are rounded outwards so the integer rectangle encloses the real one: 1.2 to 3.5
    // becomes 1 to 4, a width of 3. Rounding the width itself could lose part of an edge.
    const INT l = INT(std::floor(rc.X)), t = INT(std::floor(rc.Y));
    *rect = Rect(l, t, INT(std::ceil(rc.GetRight())) - l, INT(std::ceil(rc.GetBottom())) - t);
    return Ok;
}

BOOL Region::IsVisible(REAL x, REAL y, const Graphics*) const
{
    return gdipregion::Contains(*m_pRoot, x, y) ? TRUE : FALSE;
}

BOOL Region::IsEmpty(const Graphics*) const
{
    RectF rc;
    return gdipregion::Bounds(*m_pRoot, rc) ? FALSE : TRUE;
}

BOOL Region::IsInfinite(const Graphics*) const { return m_pRoot->kind == Node::Kind::Infinite ? TRUE : FALSE; }

// Ask this before ClipTo, whose result matches the region only when this is true.
bool Region::IsIntersectionOnly() const { return gdipregion::IsIntersectionTree(*m_pRoot); }

void Region::ClipTo(cairo_t* cr) const { gdipregion::ClipNode(cr, *m_pRoot); }

// The target should be a cleared alpha surface, since coverage is painted over what is already
// there.
void Region::PaintMask(cairo_t* cr) const { gdipregion::PaintNode(cr, *m_pRoot); }

}  // namespace Gdiplus
