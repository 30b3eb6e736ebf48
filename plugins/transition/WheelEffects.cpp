// The wedge and the wheels: spokes from the centre sweep clockwise (the wedge's second spoke
// counter-clockwise) along the border, filling the new picture row by row.
//
// A border position counts pixels clockwise from the top centre. Above the centre row the
// crossing of a spoke with a row moves right as its position goes clockwise; below it, left.
// So a sector is cut at the two ends of the centre row into pieces that lie on one side, and
// each row of a piece is one span between the crossings of its two bounding spokes.

#include <algorithm>
#include <initializer_list>

#include "plugins/transition/TransEffect.h"

namespace rizivazaro {

namespace {

class CBorder {
public:
    CBorder(int W, int H) : W(W), H(H), hx((W + 1) / 2), hy((H + 1) / 2), T(2 * (W + H)) {}

    const int W, H, hx, hy, T;
    // The ends of the centre row: the middle of the right and of the left edge.
    int RightMiddle() const { return hx + hy; }
    int LeftMiddle() const { return W + 2 * H + hx - hy; }

    POINT PointAt(int p) const
    {
        p = ((p % T) + T) % T;
        if (p <= hx)
            return {W - hx + p, 0};
        if (p <= hx + H)
            return {W, p - hx};
        if (p <= hx + H + W)
            return {W - (p - hx - H), H};
        if (p <= hx + 2 * H + W)
            return {0, H - (p - hx - H - W)};
        return {p - (hx + 2 * H + W), 0};
    }

    // Where the spoke to border position p crosses row y; a row it does not reach is bounded
    // by the image edge on the spoke's side.
    int Crossing(int p, int y) const
    {
        const POINT pt = PointAt(p);
        const bool bAbove = y < hy;
        const bool bCrossed = bAbove ? (pt.y < hy && y >= pt.y) : (pt.y > hy && y <= pt.y);
        if (!bCrossed)
            return pt.x;
        return hx + (pt.x - hx) * (y - hy) / (pt.y - hy);
    }
};

void FillSpan(const CFrame& f, int y, int nLeft, int nRight)
{
    nLeft = std::max(nLeft, 0);
    nRight = std::min(nRight, f.W);
    if (nRight > nLeft)
        f.NewRect(nLeft, y, nRight - nLeft, 1);
}

void FillUpperPiece(const CFrame& f, const CBorder& border, int a, int b)
{
    for (int y = 0; y < border.hy && y < f.H; ++y)
        FillSpan(f, y, border.Crossing(a, y), border.Crossing(b, y));
}

void FillLowerPiece(const CFrame& f, const CBorder& border, int a, int b)
{
    for (int y = border.hy; y < f.H; ++y)
        FillSpan(f, y, border.Crossing(b, y), border.Crossing(a, y));
}

// The sector from border position nStart clockwise over nSweep pixels (at most a circuit).
void FillSector(const CFrame& f, const CBorder& border, int nStart, int nSweep)
{
    if (nSweep <= 0)
        return;
    nSweep = std::min(nSweep, border.T);
    const int s = ((nStart % border.T) + border.T) % border.T, e = s + nSweep;
    for (int k = -1; k <= 2; ++k) {
        const int nUpperFrom = border.LeftMiddle() - border.T + k * border.T, nUpperTo = border.RightMiddle() + k * border.T;
        const int a = std::max(s, nUpperFrom), b = std::min(e, nUpperTo);
        if (a < b)
            FillUpperPiece(f, border, a, b);
        const int nLowerFrom = border.RightMiddle() + k * border.T, nLowerTo = border.LeftMiddle() + k * border.T;
        const int c = std::max(s, nLowerFrom), d = std::min(e, nLowerTo);
        if (c < d)
            FillLowerPiece(f, border, c, d);
    }
}

void FillSpokes(const CFrame& f, std::initializer_list<int> starts, int nSweep)
{
    const CBorder border(f.W, f.H);
    for (const int nStart : starts)
        FillSector(f, border, nStart, nSweep);
}

}  // namespace

void DrawWedge(const CFrame& f)
{
    const CBorder border(f.W, f.H);
    FillSector(f, border, border.T - f.n, 2 * f.n);
}

void DrawWheel1(const CFrame& f) { FillSpokes(f, {0}, f.n); }

void DrawWheel2(const CFrame& f) { FillSpokes(f, {0, f.W + f.H}, f.n); }

void DrawWheel3(const CFrame& f)
{
    const int c = (2 * (f.W + f.H) + 2) / 3;
    FillSpokes(f, {0, c, 2 * c}, f.n);
}

void DrawWheel4(const CFrame& f)
{
    const CBorder border(f.W, f.H);
    FillSpokes(f, {0, border.RightMiddle(), f.W + f.H, border.LeftMiddle()}, f.n);
}

void DrawWheel8(const CFrame& f)
{
    // Spokes on horizontal edges sweep half the width, those on vertical edges half the
    // height, so that all eight arrive together.
    const CBorder border(f.W, f.H);
    const int m = std::max(border.hx, border.hy);
    const int nAcross = f.n * border.hx / m, nDown = f.n * border.hy / m;
    const int W = f.W, H = f.H, hx = border.hx;
    FillSpokes(f, {0, W + H}, nAcross);
    FillSpokes(f, {H + hx, W + 2 * H + hx}, nAcross);
    FillSpokes(f, {hx, border.RightMiddle(), W + H + hx, border.LeftMiddle()}, nDown);
}

}  // namespace rizivazaro
