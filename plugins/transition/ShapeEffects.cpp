// Shapes that grow from the centre keeping the picture's aspect ratio (circle, diamond, plus)
// and the staircase strips that grow from a corner.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "plugins/transition/TransEffect.h"

namespace rizivazaro {

namespace {

constexpr int kStripBlocks = 15;

enum class Shape { Circle, Diamond };

// Half the extent of the shape at offset i from its centre line, g being the reach across.
int HalfExtent(Shape shape, bool bByRows, int n, int i, double g)
{
    if (shape == Shape::Diamond)
        return int(std::trunc(n * (1.0 - i / g)));
    const double t = std::min(1.0, i / g);
    return int(std::trunc(bByRows ? n * std::cos(std::asin(t)) : n * std::sin(std::acos(t))));
}

// Lines from the centre outward, each blitted over twice its half extent, centred.
void DrawGrowingShape(const CFrame& f, Shape shape)
{
    // The frame count and the half extents round down, so the last shape may fall a pixel
    // short of the corners: the last frame completes the picture.
    if (f.n >= f.nFrames) {
        f.PlaceNew(0, 0);
        return;
    }
    const bool bByRows = f.W >= f.H;
    const double g = bByRows ? double(f.n) * f.H / f.W : double(f.n) * f.W / f.H;
    const int nReach = int(std::trunc(g));
    if (nReach == 0)
        return;
    const int nLength = bByRows ? f.W : f.H;
    const int nCentre = bByRows ? f.H / 2 : f.W / 2;
    for (int i = 0; i <= nReach + 1; ++i) {
        const int nHalf = HalfExtent(shape, bByRows, f.n, i, g);
        if (nHalf <= 0)
            continue;
        const int nStart = (nLength - 2 * nHalf) / 2;
        for (const int nLine : {nCentre + i, nCentre - i}) {
            if (bByRows)
                f.NewRect(nStart, nLine, 2 * nHalf, 1);
            else
                f.NewRect(nLine, nStart, 1, 2 * nHalf);
            if (i == 0)
                break;
        }
    }
}

int StripBlock(int W, int H) { return (std::min(W, H) + kStripBlocks - 1) / kStripBlocks; }

// n blocks of e rows, each e wider than the next, from the right or left edge, going down
// from the top or up from the bottom.
void DrawStrips(const CFrame& f, bool bFromRight, bool bDownward)
{
    const int e = StripBlock(f.W, f.H);
    for (int k = 0; k < f.n; ++k) {
        const int x = bFromRight ? f.W - e * f.n + k * e : 0;
        const int y = bDownward ? k * e : f.H - (k + 1) * e;
        f.NewRect(x, y, e * (f.n - k), e);
    }
}

}  // namespace

int CircleFrameCount(int W, int H) { return int(std::trunc((std::numbers::sqrt2 * std::max(W, H) + 1) * 0.5)); }

void DrawCircleOut(const CFrame& f) { DrawGrowingShape(f, Shape::Circle); }

void DrawDiamondOut(const CFrame& f) { DrawGrowingShape(f, Shape::Diamond); }

void DrawPlusOut(const CFrame& f)
{
    const int v = f.W < f.H ? f.W * f.n / f.H : f.n;
    const int u = f.W < f.H ? f.n : f.H * f.n / f.W;
    f.NewRect(f.W / 2 - v, 0, 2 * v, f.H);
    f.NewRect(0, (f.H + 1) / 2 - u, f.W, 2 * u);
}

int StripsFrameCount(int W, int H)
{
    const int e = StripBlock(W, H);
    return (std::max(W, H) - (kStripBlocks - 1) * e - 1) / e + 2 * kStripBlocks;
}

void DrawStripsLeftDown(const CFrame& f) { DrawStrips(f, /*bFromRight=*/true, /*bDownward=*/true); }
void DrawStripsLeftUp(const CFrame& f) { DrawStrips(f, /*bFromRight=*/true, /*bDownward=*/false); }
void DrawStripsRightDown(const CFrame& f) { DrawStrips(f, /*bFromRight=*/false, /*bDownward=*/true); }
void DrawStripsRightUp(const CFrame& f) { DrawStrips(f, /*bFromRight=*/false, /*bDownward=*/false); }

}  // namespace rizivazaro
