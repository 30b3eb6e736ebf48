// The effects that place rectangles of the new picture, or the whole new and old pictures,
// at positions that grow with the frame.

#include "plugins/transition/TransEffect.h"

#include <cstdint>

namespace rizivazaro {

namespace {
constexpr int kBlindBands = 6;
constexpr int kCheckerCells = 7;
constexpr int kCheckerLines = 14;
constexpr int kCombStrips = 20;

// e and f of the box: half the scaled size, rounded up.
int BoxHalfWidth(const CFrame& f) { return int((std::int64_t(f.W) * f.n / f.nFrames + 1) / 2); }
// The product is taken in 64 bits so that large sizes do not overflow. Rounding up lets two halves
// cover an odd size: for H = 75 at the last frame this gives 38, and 2 * 38 reaches past 75.
int BoxHalfHeight(const CFrame& f) { return int((std::int64_t(f.H) * f.n / f.nFrames + 1) / 2); }
}  // namespace

void DrawCut(const CFrame& f) { f.PlaceNew(0, 0); }

// Multiplying before dividing spreads the remainder over the bands: H = 100 puts the tops at 0,
// 16, 33, 50, 66 and 83. The bands close once n reaches the tallest, here 17; a strip longer than
// its band only redraws the top of the next one.
void DrawHorizontalBlinds(const CFrame& f)
{
    for (int k = 0; k < kBlindBands; ++k)
        f.NewRect(0, k * f.H / kBlindBands, f.W, f.n);
}

void DrawVerticalBlinds(const CFrame& f)
{
    for (int k = 0; k < kBlindBands; ++k)
        f.NewRect(k * f.W / kBlindBands, 0, f.n, f.H);
}

void DrawBoxIn(const CFrame& f)
{
    const int e = BoxHalfWidth(f), g = BoxHalfHeight(f);
    f.NewRect(0, 0, f.W, g);
    f.NewRect(0, f.H - g, f.W, g);
    // The side strips span only the rows between the top and bottom strips.
    f.NewRect(0, g, e, f.H - 2 * g);
    f.NewRect(f.W - e, g, e, f.H - 2 * g);
}

void DrawBoxOut(const CFrame& f)
{
    const int e = BoxHalfWidth(f), g = BoxHalfHeight(f);
    f.NewRect(f.W / 2 - e, f.H / 2 - g, 2 * e, 2 * g);
}

void DrawCheckerboardAcross(const CFrame& f)
{
    // Odd lines start half a cell further left, with nFrames serving as the cell width. For W =
    // 700 and nFrames = 100 the shift is 50, so their cells start at -50, 50 and so on up to 650;
    // the eighth cell fills the end that the shift leaves open.
    const int nShift = (f.nFrames + 1) / 2;
    for (int r = 0; r < kCheckerLines; ++r) {
        // The height is the distance to the next line's top, so lines meet without gaps even when
        // H does not divide by 14: H = 100 gives heights of 7 and 8.
        const int nTop = r * f.H / kCheckerLines, nHeight = (r + 1) * f.H / kCheckerLines - nTop;
        const bool bOdd = r % 2 != 0;
        for (int k = 0; k < kCheckerCells + (bOdd ? 1 : 0); ++k)
            f.NewRect(k * f.W / kCheckerCells - (bOdd ? nShift : 0), nTop, f.n, nHeight);
    }
}

void DrawCheckerboardDown(const CFrame& f)
{
    const int nShift = (f.nFrames + 1) / 2;
    for (int c = 0; c < kCheckerLines; ++c) {
        const int nLeft = c * f.W / kCheckerLines, nWidth = (c + 1) * f.W / kCheckerLines - nLeft;
        const bool bOdd = c % 2 != 0;
        for (int k = 0; k < kCheckerCells + (bOdd ? 1 : 0); ++k)
            f.NewRect(nLeft, k * f.H / kCheckerCells - (bOdd ? nShift : 0), nWidth, f.n);
    }
}

void DrawHorizontalComb(const CFrame& f)
{
    for (int s = 0; s < kCombStrips; ++s) {
        const int nTop = s * f.H / kCombStrips, nHeight = (s + 1) * f.H / kCombStrips - nTop;
        // Even strips grow from the right edge and odd ones from the left, so the teeth close when
        // n reaches W.
        f.NewRect(s % 2 == 0 ? f.W - f.n : 0, nTop, f.n, nHeight);
    }
}

void DrawVerticalComb(const CFrame& f)
{
    for (int s = 0; s < kCombStrips; ++s) {
        const int nLeft = s * f.W / kCombStrips, nWidth = (s + 1) * f.W / kCombStrips - nLeft;
        f.NewRect(nLeft, s % 2 == 0 ? f.H - f.n : 0, nWidth, f.n);
    }
}

// The new picture slides over the old one in the direction named. With H = 600, n = 1 gives y =
// -599, so only its bottom row shows, and n = 600 gives y = 0.
void DrawCoverDown(const CFrame& f) { f.PlaceNew(0, f.n - f.H); }
void DrawCoverLeft(const CFrame& f) { f.PlaceNew(f.W - f.n, 0); }
void DrawCoverRight(const CFrame& f) { f.PlaceNew(f.n - f.W, 0); }
void DrawCoverUp(const CFrame& f) { f.PlaceNew(0, f.H - f.n); }
// The diagonal covers scale each axis by n / nFrames, so both offsets reach 0 in the same last
// frame although W and H differ; a plain n would bring the shorter side home first.
void DrawCoverLeftDown(const CFrame& f) { f.PlaceNew(f.W - f.ScaledWidth(), f.ScaledHeight() - f.H); }
void DrawCoverLeftUp(const CFrame& f) { f.PlaceNew(f.W - f.ScaledWidth(), f.H - f.ScaledHeight()); }
void DrawCoverRightDown(const CFrame& f) { f.PlaceNew(f.ScaledWidth() - f.W, f.ScaledHeight() - f.H); }
void DrawCoverRightUp(const CFrame& f) { f.PlaceNew(f.ScaledWidth() - f.W, f.H - f.ScaledHeight()); }

// Both pictures move by the same n, so their edges always meet: with H = 600 and n = 100 the new
// one ends at row 99 and the old one starts at row 100.
void DrawPushDown(const CFrame& f)
{
    f.PlaceOld(0, f.n);
    f.PlaceNew(0, f.n - f.H);
}

void DrawPushLeft(const CFrame& f)
{
    f.PlaceOld(-f.n, 0);
    f.PlaceNew(f.W - f.n, 0);
}

void DrawPushRight(const CFrame& f)
{
    f.PlaceOld(f.n, 0);
    f.PlaceNew(f.n - f.W, 0);
}

void DrawPushUp(const CFrame& f)
{
    f.PlaceOld(0, -f.n);
    f.PlaceNew(0, f.H - f.n);
}

void DrawHorizontalSplitIn(const CFrame& f)
{
    f.NewRect(0, 0, f.W, f.n);
    f.NewRect(0, f.H - f.n, f.W, f.n);
}

// The centre line is rounded up: H = 75 and n = 38 give a top of 0 and 76 rows, enough for the
// whole picture.
void DrawHorizontalSplitOut(const CFrame& f) { f.NewRect(0, (f.H + 1) / 2 - f.n, f.W, 2 * f.n); }

void DrawVerticalSplitIn(const CFrame& f)
{
    f.NewRect(0, 0, f.n, f.H);
    f.NewRect(f.W - f.n, 0, f.n, f.H);
}

void DrawVerticalSplitOut(const CFrame& f) { f.NewRect((f.W + 1) / 2 - f.n, 0, 2 * f.n, f.H); }

namespace {
// The order matters: the new picture goes down first and wipes the old one's previous position,
// then the old one is laid over it, shifted. Reversed, the new picture would hide the old one at
// once.
void Uncover(const CFrame& f, int x, int y)
{
    f.PlaceNew(0, 0);
    f.PlaceOld(x, y);
}
}  // namespace

void DrawUncoverDown(const CFrame& f) { Uncover(f, 0, f.n); }
void DrawUncoverLeft(const CFrame& f) { Uncover(f, -f.n, 0); }
void DrawUncoverRight(const CFrame& f) { Uncover(f, f.n, 0); }
void DrawUncoverUp(const CFrame& f) { Uncover(f, 0, -f.n); }
void DrawUncoverLeftDown(const CFrame& f) { Uncover(f, -f.ScaledWidth(), f.ScaledHeight()); }
void DrawUncoverLeftUp(const CFrame& f) { Uncover(f, -f.ScaledWidth(), -f.ScaledHeight()); }
void DrawUncoverRightDown(const CFrame& f) { Uncover(f, f.ScaledWidth(), f.ScaledHeight()); }
void DrawUncoverRightUp(const CFrame& f) { Uncover(f, f.ScaledWidth(), -f.ScaledHeight()); }

// A wipe redraws its whole strip from the edge on each call, so frames skipped by a slow show
// leave no gaps.
void DrawWipeDown(const CFrame& f) { f.NewRect(0, 0, f.W, f.n); }
void DrawWipeLeft(const CFrame& f) { f.NewRect(f.W - f.n, 0, f.n, f.H); }
void DrawWipeRight(const CFrame& f) { f.NewRect(0, 0, f.n, f.H); }
void DrawWipeUp(const CFrame& f) { f.NewRect(0, f.H - f.n, f.W, f.n); }

}  // namespace rizivazaro
