/*
 * Gives the plain C structures constructors, methods and operators by derivation. CPoint, CSize
 * and CRect add no fields, so they keep the layout of their bases and can be handed to functions
 * that take those. The operators and overloads of CPoint and CRect mostly come down to a few basic
 * methods such as Offset, OffsetRect and InflateRect. The arithmetic is plain int arithmetic, so
 * coordinates must be small enough for sums and differences to fit.
 */
#pragma once
// POINT, SIZE and RECT with 32-bit fields, and the CPoint, CSize and CRect helpers over them.
// A rectangle holds left..right-1 and top..bottom-1: the right and bottom edges lie outside.

#include "platform/base/WinTypes.h"

struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
// The order of the fields matters: CRect::TopLeft and BottomRight view left, top and right, bottom
// as the x, y of a point, so each pair must stay together in this order.
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
struct POINTS {
    SHORT x;
    SHORT y;
};
using LPPOINT = POINT*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;
using LPSIZE = SIZE*;
// Fails the build if LONG is not four bytes wide, as with the 64-bit long of Linux, or if padding
// gets in.
static_assert(sizeof(POINT) == 8 && sizeof(SIZE) == 8 && sizeof(RECT) == 16);

// CPoint's difference operator names CSize as its result before that class is defined.
class CSize;
class CRect;

class CPoint : public POINT {
public:
    constexpr CPoint() : POINT{0, 0} {}
    constexpr CPoint(int nX, int nY) : POINT{nX, nY} {}
    constexpr CPoint(POINT pt) : POINT(pt) {}
    // Explicit, so that a size is not taken for a position by accident.
    constexpr explicit CPoint(SIZE sz) : POINT{sz.cx, sz.cy} {}
    // x in the low word, y in the high word, each sign-extended.
    constexpr explicit CPoint(LPARAM dwPoint) : POINT{GET_X_LPARAM(dwPoint), GET_Y_LPARAM(dwPoint)} {}

    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Offset(POINT pt) { Offset(pt.x, pt.y); }
    void SetPoint(int nX, int nY) { x = nX; y = nY; }

    constexpr bool operator==(const POINT& pt) const { return x == pt.x && y == pt.y; }
    constexpr bool operator!=(const POINT& pt) const { return !(*this == pt); }
    CPoint& operator+=(POINT pt) { Offset(pt); return *this; }
    CPoint& operator-=(POINT pt) { Offset(-pt.x, -pt.y); return *this; }
    CPoint& operator+=(SIZE sz) { Offset(sz.cx, sz.cy); return *this; }
    CPoint& operator-=(SIZE sz) { Offset(-sz.cx, -sz.cy); return *this; }
    constexpr CPoint operator-() const { return CPoint(-x, -y); }
    constexpr CPoint operator+(POINT pt) const { return CPoint(x + pt.x, y + pt.y); }
    constexpr CPoint operator+(SIZE sz) const { return CPoint(x + sz.cx, y + sz.cy); }
    constexpr CPoint operator-(SIZE sz) const { return CPoint(x - sz.cx, y - sz.cy); }
    // The difference of two points is a distance, hence a CSize: (10,7) - (4,5) gives (6,2). The
    // body follows CSize, because it needs the complete class.
    constexpr CSize operator-(POINT pt) const;
};

class CSize : public SIZE {
public:
    constexpr CSize() : SIZE{0, 0} {}
    constexpr CSize(int nCx, int nCy) : SIZE{nCx, nCy} {}
    constexpr CSize(SIZE sz) : SIZE(sz) {}
    constexpr explicit CSize(POINT pt) : SIZE{pt.x, pt.y} {}

    void SetSize(int nCx, int nCy) { cx = nCx; cy = nCy; }
    constexpr bool operator==(const SIZE& sz) const { return cx == sz.cx && cy == sz.cy; }
    constexpr bool operator!=(const SIZE& sz) const { return !(*this == sz); }
    CSize& operator+=(SIZE sz) { cx += sz.cx; cy += sz.cy; return *this; }
    CSize& operator-=(SIZE sz) { cx -= sz.cx; cy -= sz.cy; return *this; }
    constexpr CSize operator-() const { return CSize(-cx, -cy); }
    constexpr CSize operator+(SIZE sz) const { return CSize(cx + sz.cx, cy + sz.cy); }
    constexpr CSize operator-(SIZE sz) const { return CSize(cx - sz.cx, cy - sz.cy); }
};

constexpr CSize CPoint::operator-(POINT pt) const { return CSize(x - pt.x, y - pt.y); }

class CRect : public RECT {
public:
    constexpr CRect() : RECT{0, 0, 0, 0} {}
    constexpr CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    constexpr CRect(const RECT& rc) : RECT(rc) {}
    // Reads through the pointer at once, so prc must not be null.
    constexpr CRect(LPCRECT prc) : RECT(*prc) {}
    // The size is added to the corner: point (10,20) with size (30,40) gives (10,20,40,60).
    constexpr CRect(POINT pt, SIZE sz) : RECT{pt.x, pt.y, pt.x + sz.cx, pt.y + sz.cy} {}
    constexpr CRect(POINT topLeft, POINT bottomRight)
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Negative when the edges are swapped; call NormalizeRect first where a true width is needed.
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr CSize Size() const { return CSize(Width(), Height()); }
    // A reference into this rectangle, not a copy: writing to it moves the left and top edges and
    // so changes the size.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // The division drops the fraction towards zero: edges 1 and 4 give 2, edges -4 and -1 give -2.
    constexpr CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // These conversions let a CRect go straight to the C forms, which take pointers.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Empty when it has no area: width or height not positive.
    constexpr bool IsRectEmpty() const { return left >= right || top >= bottom; }
    // Stricter than empty: (5,5,5,5) is empty but not null.
    constexpr bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // The left and top edges are inside, the right and bottom edges outside.
    constexpr bool PtInRect(POINT pt) const
    {
        return pt.x >= left && pt.x < right && pt.y >= top && pt.y < bottom;
    }

    void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
    void SetRectEmpty() { SetRect(0, 0, 0, 0); }
    void CopyRect(LPCRECT prc) { *static_cast<RECT*>(this) = *prc; }
    // Compares edges, not areas, so two empty rectangles at different places differ. prc must not
    // be null; the free EqualRect checks that before it calls this.
    constexpr bool EqualRect(LPCRECT prc) const
    {
        return left == prc->left && top == prc->top && right == prc->right && bottom == prc->bottom;
    }

    // Moves both opposite edges, so the size changes by twice the amount: InflateRect(2, 3) adds 4
    // to the width and 6 to the height. Negative amounts shrink, and can carry the edges past each
    // other.
    void InflateRect(int dx, int dy) { left -= dx; top -= dy; right += dx; bottom += dy; }
    void InflateRect(SIZE sz) { InflateRect(sz.cx, sz.cy); }
    // Each amount pushes its own edge outwards, so left and top are subtracted while right and
    // bottom are added.
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    void InflateRect(LPCRECT prc) { InflateRect(prc->left, prc->top, prc->right, prc->bottom); }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(SIZE sz) { InflateRect(-sz.cx, -sz.cy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    void DeflateRect(LPCRECT prc) { DeflateRect(prc->left, prc->top, prc->right, prc->bottom); }
    void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
    void OffsetRect(POINT pt) { OffsetRect(pt.x, pt.y); }
    void OffsetRect(SIZE sz) { OffsetRect(sz.cx, sz.cy); }
    // The right edge goes first because it needs the old left: with 10..30, MoveToX(15) sets right
    // to 35, then left to 15, and the width stays 20.
    void MoveToX(int x) { right += x - left; left = x; }
    void MoveToY(int y) { bottom += y - top; top = y; }
    void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }
    void MoveToXY(POINT pt) { MoveToXY(pt.x, pt.y); }

    // Swaps the edges so that left <= right and top <= bottom.
    void NormalizeRect();
    // Both return FALSE and leave an empty (0,0,0,0) rectangle when the result has no area;
    // rectangles that only touch do not intersect.
    BOOL IntersectRect(LPCRECT prc1, LPCRECT prc2);
    BOOL UnionRect(LPCRECT prc1, LPCRECT prc2);
    // FALSE when nothing of the first rectangle is left. A first rectangle with an area that is
    // not cut at all gives TRUE.
    BOOL SubtractRect(LPCRECT prcSrc1, LPCRECT prcSrc2);

    constexpr bool operator==(const RECT& rc) const { return EqualRect(&rc); }
    constexpr bool operator!=(const RECT& rc) const { return !EqualRect(&rc); }
    CRect& operator+=(POINT pt) { OffsetRect(pt); return *this; }
    CRect& operator-=(POINT pt) { OffsetRect(-pt.x, -pt.y); return *this; }
    CRect& operator+=(SIZE sz) { OffsetRect(sz); return *this; }
    CRect& operator-=(SIZE sz) { OffsetRect(-sz.cx, -sz.cy); return *this; }
    // This rectangle is both source and destination, which works because the free function
    // finishes the result before it writes.
    CRect& operator&=(const RECT& rc) { IntersectRect(this, &rc); return *this; }
    CRect& operator|=(const RECT& rc) { UnionRect(this, &rc); return *this; }
    CRect operator+(POINT pt) const { CRect rc(*this); rc.OffsetRect(pt); return rc; }
    CRect operator-(POINT pt) const { CRect rc(*this); rc.OffsetRect(-pt.x, -pt.y); return rc; }
    CRect operator&(const RECT& rc2) const { CRect rc; rc.IntersectRect(this, &rc2); return rc; }
    CRect operator|(const RECT& rc2) const { CRect rc; rc.UnionRect(this, &rc2); return rc; }
};

// The C forms of the rectangle helpers.
BOOL SetRect(LPRECT prc, int l, int t, int r, int b);
// Sets all edges to 0, so the result is null as well as empty.
BOOL SetRectEmpty(LPRECT prc);
BOOL CopyRect(LPRECT prcDst, LPCRECT prcSrc);
// TRUE for a null pointer too.
BOOL IsRectEmpty(LPCRECT prc);
BOOL PtInRect(LPCRECT prc, POINT pt);
BOOL EqualRect(LPCRECT prc1, LPCRECT prc2);
BOOL OffsetRect(LPRECT prc, int dx, int dy);
BOOL InflateRect(LPRECT prc, int dx, int dy);
BOOL IntersectRect(LPRECT prcDst, LPCRECT prc1, LPCRECT prc2);
BOOL UnionRect(LPRECT prcDst, LPCRECT prc1, LPCRECT prc2);
BOOL SubtractRect(LPRECT prcDst, LPCRECT prc1, LPCRECT prc2);
