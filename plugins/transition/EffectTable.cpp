// The 59 effects by id: frame count, draw routine and the extra work of their begin.

#include <algorithm>
#include <cmath>

#include "plugins/transition/RizivazaroExports.h"
#include "plugins/transition/TransEffect.h"

namespace rizivazaro {

namespace {

// Frame counts share one (W, H) signature so that they all fit the table; a size that plays no
// part stays unnamed.
int One(int, int) { return 1; }
int Two(int, int) { return 2; }
int Width(int W, int) { return W; }
int Height(int, int H) { return H; }
int Larger(int W, int H) { return std::max(W, H); }
// Halves round up so that an odd size keeps its middle line: 101 gives 51 frames, 100 gives 50.
int HalfWidth(int W, int) { return (W + 1) / 2; }
int HalfHeight(int, int H) { return (H + 1) / 2; }
int HalfLarger(int W, int H) { return (std::max(W, H) + 1) / 2; }
// One frame for each pixel around the border: 350 for 100 by 75, where HalfPerimeter gives 175.
int Perimeter(int W, int H) { return 2 * (W + H); }
int HalfPerimeter(int W, int H) { return W + H; }


// Shared by ids 0 and 18, which therefore behave alike: a single frame and no preparation step.
constexpr CEffect Cut{&One, &DrawCut, nullptr, false};

// The position in the array is the effect id, so inserting or moving a row changes what the ids
// after it mean. Row 1 is empty and names no routine of its own. Where a size is divided, the
// count rounds up so that a remainder still gets a frame: in row 2 a height of 601 gives (601 + 5)
// / 6 = 101, and for 100 by 75 row 52 gives (350 + 2) / 3 = 117.
const CEffect kEffects[kTransEffectCount] = {
    Cut,                                                                        // 0 cut
    {},                                                                         // 1 random
    {[](int, int H) { return (H + 5) / 6; }, &DrawHorizontalBlinds},            // 2
    {[](int W, int) { return (W + 5) / 6; }, &DrawVerticalBlinds},              // 3
    {&Larger, &DrawBoxIn},                                                      // 4
    {&Larger, &DrawBoxOut},                                                     // 5
    {[](int W, int) { return (W + 6) / 7; }, &DrawCheckerboardAcross},          // 6
    {[](int, int H) { return (H + 6) / 7; }, &DrawCheckerboardDown},            // 7
    {&Width, &DrawHorizontalComb},                                              // 8
    {&Height, &DrawVerticalComb},                                               // 9
    {&Height, &DrawCoverDown},                                                  // 10
    {&Width, &DrawCoverLeft},                                                   // 11
    {&Width, &DrawCoverRight},                                                  // 12
    {&Height, &DrawCoverUp},                                                    // 13
    {&Larger, &DrawCoverLeftDown},                                              // 14
    {&Larger, &DrawCoverLeftUp},                                                // 15
    {&Larger, &DrawCoverRightDown},                                             // 16
    {&Larger, &DrawCoverRightUp},                                               // 17
    Cut,                                                                        // 18 cut
    {&Two, &DrawCutThroughBlack, nullptr, false},                               // 19
    {[](int, int) { return kDissolveCells; }, &DrawDissolve, &PrepareDissolve}, // 20
    {[](int, int) { return kFadeSteps; }, &DrawFade},                          // 21
    {[](int, int) { return 2 * kFadeSteps; }, &DrawFadeThroughBlack},          // 22
    {[](int, int) { return kNewsflashFrames; }, &DrawNewsflash},                // 23
    {&Height, &DrawPushDown},                                                   // 24
    {&Width, &DrawPushLeft},                                                    // 25
    {&Width, &DrawPushRight},                                                   // 26
    {&Height, &DrawPushUp},                                                     // 27
    {&Height, &DrawRandomHorizontalBars, &PrepareRandomHorizontalBars},         // 28
    {&Width, &DrawRandomVerticalBars, &PrepareRandomVerticalBars},              // 29
    {&CircleFrameCount, &DrawCircleOut},                                        // 30
    {&Larger, &DrawDiamondOut},                                                 // 31
    {&HalfLarger, &DrawPlusOut},                                                // 32
    {&HalfHeight, &DrawHorizontalSplitIn},                                      // 33
    {&HalfHeight, &DrawHorizontalSplitOut},                                     // 34
    {&HalfWidth, &DrawVerticalSplitIn},                                         // 35
    {&HalfWidth, &DrawVerticalSplitOut},                                        // 36
    {&StripsFrameCount, &DrawStripsLeftDown},                                   // 37
    {&StripsFrameCount, &DrawStripsLeftUp},                                     // 38
    {&StripsFrameCount, &DrawStripsRightDown},                                  // 39
    {&StripsFrameCount, &DrawStripsRightUp},                                    // 40
    {&Height, &DrawUncoverDown},                                                // 41
    {&Width, &DrawUncoverLeft},                                                 // 42
    {&Width, &DrawUncoverRight},                                                // 43
    {&Height, &DrawUncoverUp},                                                  // 44
    {&Larger, &DrawUncoverLeftDown},                                            // 45
    {&Larger, &DrawUncoverLeftUp},                                              // 46
    {&Larger, &DrawUncoverRightDown},                                           // 47
    {&Larger, &DrawUncoverRightUp},                                             // 48
    {&HalfPerimeter, &DrawWedge},                                               // 49
    {&Perimeter, &DrawWheel1},                                                  // 50
    {&HalfPerimeter, &DrawWheel2},                                              // 51
    {[](int W, int H) { return (2 * (W + H) + 2) / 3; }, &DrawWheel3},          // 52
    {[](int W, int H) { return (2 * (W + H) + 3) / 4; }, &DrawWheel4},          // 53
    {&HalfLarger, &DrawWheel8},                                                 // 54
    {&Height, &DrawWipeDown},                                                   // 55
    {&Width, &DrawWipeLeft},                                                    // 56
    {&Width, &DrawWipeRight},                                                   // 57
    {&Height, &DrawWipeUp},                                                     // 58
};

}  // namespace

// Gives null outside 0 to kTransEffectCount - 1, so the result needs a check. Id 1 is in range and
// yields its empty row, not null. The entry is static data that callers must not free.
const CEffect* FindEffect(int nEffect)
{
    if (nEffect < 0 || nEffect >= kTransEffectCount)
        return nullptr;
    return &kEffects[nEffect];
}

// Copies part of the new picture to the same place in the destination. A zero or negative size is
// skipped, so a caller may pass a span that has not opened yet.
void CFrame::NewRect(int x, int y, int nWidth, int nHeight) const
{
    if (Dibs().pfnBitBlt && nWidth > 0 && nHeight > 0)
        Dibs().pfnBitBlt(pDest, x, y, nWidth, nHeight, pNew, x, y, SRCCOPY);
}

// Shifts the whole new picture: the source starts at (0, 0) whatever the target offset. With
// offset (0, 0) it replaces the full frame, as the cut through black does at its end.
void CFrame::PlaceNew(int x, int y) const
{
    if (Dibs().pfnBitBlt)
        Dibs().pfnBitBlt(pDest, x, y, W, H, pNew, 0, 0, SRCCOPY);
}

// The counterpart for the old picture; when both are placed, the later call lies on top where they
// overlap.
void CFrame::PlaceOld(int x, int y) const
{
    if (Dibs().pfnBitBlt)
        Dibs().pfnBitBlt(pDest, x, y, W, H, pOld, 0, 0, SRCCOPY);
}

// Share of W reached at frame n, taken in double so that the product cannot overflow int and the
// fraction is kept. The 0.1 lifts results just short of a whole number: width 100 at frame 10 of
// 11 gives 90.91 + 0.1, so 91, while frame 1 of 3 gives 33.43, so 33. The last frame gives exactly
// W. nFrames must not be 0.
int CFrame::ScaledWidth() const { return int(std::trunc(double(W) * n / nFrames + 0.1)); }

// Same rounding for the height: 75 at frame 1 of 2 gives 37.6, cut to 37, and at frame 2 the full
// 75.
int CFrame::ScaledHeight() const { return int(std::trunc(double(H) * n / nFrames + 0.1)); }

}  // namespace rizivazaro
