#pragma once
// The effect table of the transition library and what its routines work on.

#include "platform/gdi/GdiTypes.h"
#include "plugins/transition/DibsBinding.h"
#include "plugins/transition/TransState.h"

namespace rizivazaro {

// One frame to draw: the pictures, their size and n, the frames shown so far with this one.
struct CFrame {
    TransState* pState = nullptr;
    DibSection* pDest = nullptr;
    const DibSection* pOld = nullptr;
    const DibSection* pNew = nullptr;
    int W = 0;
    int H = 0;
    int n = 0;
    int nFrames = 1;

    // The rectangle (x, y, width, height) of the new picture to the same place.
    void NewRect(int x, int y, int nWidth, int nHeight) const;
    // The whole new or old picture with its top-left corner at (x, y).
    void PlaceNew(int x, int y) const;
    void PlaceOld(int x, int y) const;
    // trunc(W * n / frames + 0.1) and the same of H, in double precision.
    int ScaledWidth() const;
    int ScaledHeight() const;
};

using FrameCountFn = int (*)(int W, int H);
using DrawFn = void (*)(const CFrame& frame);
// Extra work of a begin routine (building an effect's work table).
using PrepareFn = void (*)(int W, int H);

struct CEffect {
    FrameCountFn pfnFrameCount = nullptr; // null: the entry has no begin routine of its own
    DrawFn pfnDraw = nullptr;
    PrepareFn pfnPrepare = nullptr;
    bool bStartsFromOld = true;           // begin copies the old picture into the destination
};

constexpr int kRandomEffect = 1;
constexpr int kDissolveColumns = 80;
constexpr int kDissolveRows = 60;
constexpr int kDissolveCells = kDissolveColumns * kDissolveRows;
constexpr int kFadeSteps = 256;
constexpr int kNewsflashFrames = 360;

// The entry of an effect id, null above the last id.
const CEffect* FindEffect(int nEffect);

// ---- Draw routines, by family ----
void DrawCut(const CFrame& f);
void DrawHorizontalBlinds(const CFrame& f);
void DrawVerticalBlinds(const CFrame& f);
void DrawBoxIn(const CFrame& f);
void DrawBoxOut(const CFrame& f);
void DrawCheckerboardAcross(const CFrame& f);
void DrawCheckerboardDown(const CFrame& f);
void DrawHorizontalComb(const CFrame& f);
void DrawVerticalComb(const CFrame& f);
void DrawCoverDown(const CFrame& f);
void DrawCoverLeft(const CFrame& f);
void DrawCoverRight(const CFrame& f);
void DrawCoverUp(const CFrame& f);
void DrawCoverLeftDown(const CFrame& f);
void DrawCoverLeftUp(const CFrame& f);
void DrawCoverRightDown(const CFrame& f);
void DrawCoverRightUp(const CFrame& f);
void DrawPushDown(const CFrame& f);
void DrawPushLeft(const CFrame& f);
void DrawPushRight(const CFrame& f);
void DrawPushUp(const CFrame& f);
void DrawHorizontalSplitIn(const CFrame& f);
void DrawHorizontalSplitOut(const CFrame& f);
void DrawVerticalSplitIn(const CFrame& f);
void DrawVerticalSplitOut(const CFrame& f);
void DrawUncoverDown(const CFrame& f);
void DrawUncoverLeft(const CFrame& f);
void DrawUncoverRight(const CFrame& f);
void DrawUncoverUp(const CFrame& f);
void DrawUncoverLeftDown(const CFrame& f);
void DrawUncoverLeftUp(const CFrame& f);
void DrawUncoverRightDown(const CFrame& f);
void DrawUncoverRightUp(const CFrame& f);
void DrawWipeDown(const CFrame& f);
void DrawWipeLeft(const CFrame& f);
void DrawWipeRight(const CFrame& f);
void DrawWipeUp(const CFrame& f);

void DrawCutThroughBlack(const CFrame& f);
void DrawFade(const CFrame& f);
void DrawFadeThroughBlack(const CFrame& f);
void DrawNewsflash(const CFrame& f);

void PrepareDissolve(int W, int H);
void DrawDissolve(const CFrame& f);
void PrepareRandomHorizontalBars(int W, int H);
void PrepareRandomVerticalBars(int W, int H);
void DrawRandomHorizontalBars(const CFrame& f);
void DrawRandomVerticalBars(const CFrame& f);

int CircleFrameCount(int W, int H);
void DrawCircleOut(const CFrame& f);
void DrawDiamondOut(const CFrame& f);
void DrawPlusOut(const CFrame& f);
int StripsFrameCount(int W, int H);
void DrawStripsLeftDown(const CFrame& f);
void DrawStripsLeftUp(const CFrame& f);
void DrawStripsRightDown(const CFrame& f);
void DrawStripsRightUp(const CFrame& f);

void DrawWedge(const CFrame& f);
void DrawWheel1(const CFrame& f);
void DrawWheel2(const CFrame& f);
void DrawWheel3(const CFrame& f);
void DrawWheel4(const CFrame& f);
void DrawWheel8(const CFrame& f);

}  // namespace rizivazaro
