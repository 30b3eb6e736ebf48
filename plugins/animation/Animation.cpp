// The frame exports: begin, start time, frame from time, draw and end, over the runner's frame
// states.

#include "plugins/animation/AnimationExports.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "animation/AnimationRecords.h"
#include "plugins/animation/AniEffectDraw.h"
#include "plugins/animation/AniEffectTable.h"
#include "plugins/animation/AniFrameTiming.h"
#include "plugins/animation/DibsBinding.h"

namespace animationlib {

namespace {

// The library has no texts of its own to show; the language module handed over is kept all the same.
HMODULE g_hUIResource = nullptr;

// The frame state's place in its owner's array, 0 when it stands alone.
int IndexInOwner(const AniFrameState& frame)
{
    // The index is passed to MakeFrameMemo, so it must match the frame's real slot. Frames with no
    // owner, no array or a count of zero all share index 0.
    const SXAnimationParam* pOwner = frame.pOwner;
    if (pOwner == nullptr || pOwner->pFrames == nullptr || pOwner->nFrameCount <= 0)
        return 0;
    // Compared as addresses: a frame state outside the array is not an error, just alone.
    const std::uintptr_t nAt = reinterpret_cast<std::uintptr_t>(&frame);
    const std::uintptr_t nFirst = reinterpret_cast<std::uintptr_t>(pOwner->pFrames);
    // The first test keeps the unsigned subtraction from wrapping. The remainder test rejects an
    // address that does not fall on an element boundary.
    if (nAt < nFirst || (nAt - nFirst) % sizeof(AniFrameState) != 0)
        return 0;
    const std::uintptr_t n = (nAt - nFirst) / sizeof(AniFrameState);
    // An address at or past the end of the array also gives 0. A frame two elements after the
    // first gives 2, provided the owner counts at least three frames.
    return n < std::uintptr_t(pOwner->nFrameCount) ? int(n) : 0;
}

// The frame's own build wins over the one in its owner. The result is null when the frame has
// neither, so callers must check it.
const SXBuild* BuildOf(const AniFrameState& frame)
{
    if (frame.pBuild != nullptr)
        return frame.pBuild;
    return frame.pOwner != nullptr ? &frame.pOwner->build : nullptr;
}

// The memo of a frame state; one the runner cleared since it began is made again.
CAniFrameMemo MemoOf(const AniFrameState& frame)
{
    // The memo is a copy: a caller that changes it must hand it back through StoreFrameMemo. One
    // made again here is not stored either.
    CAniFrameMemo memo = LoadFrameMemo(frame);
    if (memo.bBegun)
        return memo;
    if (const SXBuild* pBuild = BuildOf(frame))
        return MakeFrameMemo(*pBuild, IndexInOwner(frame));
    return memo;
}

// Clears both pointers after releasing, so a second call on the same frame finds nothing left to
// delete.
void ReleaseWorkImages(AniFrameState& frame)
{
    const CDibsFunctions& dibs = Dibs();
    for (DibSection** ppImage : {&frame.pWorkImage, &frame.pWorkAlpha}) {
        if (*ppImage != nullptr && dibs.pfnDeleteDIBS != nullptr)
            dibs.pfnDeleteDIBS(*ppImage);
        *ppImage = nullptr;
    }
}

void ComputeFrame(AniFrameState& frame, const SXAnimationParam& action, double dElapsedMs)
{
    CAniFrameMemo memo = MemoOf(frame);
    // Negative until the delay and the stagger have both passed: 600 ms elapsed with a 500 ms
    // delay and a 200 ms stagger gives -100.
    const double dEffective = dElapsedMs - memo.nDelayMs - memo.nStaggerMs;
    const std::int32_t nCount = std::max<std::int32_t>(1, frame.nFrameCount);
    std::int32_t nFrame = 0;
    if (action.bReverse) {
        if (!memo.bReversing) {
            // The first reverse call fixes the moment the way back is measured from, so its own
            // difference is 0. Later calls must find the flag set, or the course would start over
            // each time.
            memo.bReversing = 1;
            memo.dReverseFromMs = dEffective;
        }
        // Back one frame at once, down to -1 when the reverse course is over.
        const std::int32_t nBack = FrameAt(dEffective - memo.dReverseFromMs, memo.nDurationMs, nCount);
        // Counts back from the end of the course, not from the frame last reached. With 10 frames,
        // an nBack of 0 gives frame 8 and an nBack of 9 gives -1; a negative nBack counts as 0.
        nFrame = std::max<std::int32_t>(-1, nCount - 2 - std::max<std::int32_t>(0, nBack));
    } else {
        // Running forward drops the mark, so the next reverse phase takes a fresh starting moment.
        memo.bReversing = 0;
        nFrame = FrameAt(dEffective, memo.nDurationMs, nCount);
    }
    frame.nCurrentFrame = nFrame;
    frame.dLibraryValue = ProgressOf(nFrame, nCount, memo.dwOption);
    StoreFrameMemo(frame, memo);
}

// The image view comes first because the map is checked against its size. An unusable image leaves
// both views empty.
CAniSource SourceOf(const DibSection* pImage, const DibSection* pAlpha)
{
    CAniSource source;
    if (CAniImage::From(pImage, source.image))
        source.mask = CAniMask::From(pAlpha, source.image);
    return source;
}

HMODULE SetUIResource(HMODULE hModule)
{
    g_hUIResource = hModule;
    return hModule;
}

// A new picture in the model's format, or null.
DibSection* CreateLike(const DibSection* pModel, int w, int h)
{
    const CDibsFunctions& dibs = Dibs();
    if (pModel == nullptr || pModel->info == nullptr || dibs.pfnCreateRefDIB == nullptr)
        return nullptr;
    return dibs.pfnCreateRefDIB(w, h, pModel->info, nullptr);
}

// The start image resampled to the size an emphasis to a size leaves, made the end image at the
// position that keeps its centre.
void LeaveResizedEnd(AniFrameState& frame, const CAniFrameMemo& memo)
{
    const CAniSource start = SourceOf(frame.pStartImage, frame.pStartAlpha);
    if (start.image.IsEmpty())
        return;
    const SIZE size = EndSizeOf(memo, start.image.W, start.image.H);
    // With the size unchanged, the end images and the end position stay as they were.
    if (size.cx == start.image.W && size.cy == start.image.H)
        return;
    DibSection* pImage = CreateLike(frame.pStartImage, size.cx, size.cy);
    DibSection* pAlpha = start.mask.IsEmpty() ? nullptr : CreateLike(frame.pStartAlpha, size.cx, size.cy);
    CAniImage target;
    // A start map whose copy could not be created fails the whole step. The frame has not been
    // touched yet, so its previous end images remain valid.
    if (pImage == nullptr || !CAniImage::From(pImage, target) || (!start.mask.IsEmpty() && pAlpha == nullptr)) {
        if (Dibs().pfnDeleteDIBS) {
            Dibs().pfnDeleteDIBS(pImage);
            Dibs().pfnDeleteDIBS(pAlpha);
        }
        return;
    }
    const CAniMask targetMask = pAlpha ? CAniMask::From(pAlpha, target) : CAniMask{};
    // The view is read-only by type, but its bytes belong to the map just created here, so writing
    // through it is allowed. Without a map the pointer is null.
    ResampleInto(target, const_cast<BYTE*>(targetMask.pTop), targetMask.nStep, start);
    // End images that are not the start ones are the runner's to release: a previous end goes.
    if (frame.pEndImage != frame.pStartImage && Dibs().pfnDeleteDIBS)
        Dibs().pfnDeleteDIBS(frame.pEndImage);
    // Image and map are compared separately, since either one may still be shared with the start.
    if (frame.pEndAlpha != frame.pStartAlpha && Dibs().pfnDeleteDIBS)
        Dibs().pfnDeleteDIBS(frame.pEndAlpha);
    frame.pEndImage = pImage;
    frame.pEndAlpha = pAlpha;
    // Half the size difference moves the corner: 100 x 50 grown to 150 x 75 gives an offset of
    // (-25, -12), the odd half pixel being dropped towards zero.
    const POINT ptEnd = OffsetPoint(POINT{frame.nStartX, frame.nStartY},
                                    POINT{(start.image.W - size.cx) / 2, (start.image.H - size.cy) / 2});
    frame.nEndX = ptEnd.x;
    frame.nEndY = ptEnd.y;
}

}  // namespace

}  // namespace animationlib

using namespace animationlib;

HMODULE SetDLLUIRes(HMODULE hModule) { return SetUIResource(hModule); }

int BeginAni(AniFrameState* pFrame)
{
    if (pFrame == nullptr)
        return 0;
    const SXBuild* pBuild = BuildOf(*pFrame);
    // Made anew rather than through MemoOf, so beginning a frame again discards its earlier
    // course. Without a build a default memo is stored, and the call still returns 1.
    const CAniFrameMemo memo = pBuild ? MakeFrameMemo(*pBuild, IndexInOwner(*pFrame)) : CAniFrameMemo{};
    StoreFrameMemo(*pFrame, memo);
    pFrame->nFrameCount = FrameCountOf(memo.nDurationMs);
    pFrame->nCurrentFrame = -1;
    pFrame->nLastDrawn = -1;
    pFrame->dLibraryValue = -1.0;
    return 1;
}

int InitAniStartTime(SXAnimationParam* pAction)
{
    if (pAction == nullptr || pAction->pFrames == nullptr)
        return 0;
    // Only the reverse marks are reset. No clock is read or kept here, because CalcCurrentAniFrame
    // receives the elapsed time as an argument.
    for (LONG i = 0; i < pAction->nFrameCount; ++i) {
        AniFrameState& frame = pAction->pFrames[i];
        CAniFrameMemo memo = MemoOf(frame);
        memo.bReversing = 0;
        memo.dReverseFromMs = 0;
        StoreFrameMemo(frame, memo);
    }
    return 1;
}

int CalcCurrentAniFrame(SXAnimationParam* pAction, double dElapsedMilliseconds)
{
    if (pAction == nullptr || pAction->pFrames == nullptr)
        return 0;
    for (LONG i = 0; i < pAction->nFrameCount; ++i)
        ComputeFrame(pAction->pFrames[i], *pAction, dElapsedMilliseconds);
    return 1;
}

int DrawAniFrame(AniFrameState* pFrame)
{
    return DrawAniFrameArea(pFrame, nullptr);
}

int DrawAniFrameArea(AniFrameState* pFrame, RECT* prcDrawn)
{
    // Emptied before any early return, so the caller never reads bounds left from an earlier
    // frame.
    if (prcDrawn != nullptr)
        *prcDrawn = RECT{0, 0, 0, 0};
    if (pFrame == nullptr)
        return 0;
    // Recorded even when the frame is marked as not drawn or the destination proves unusable.
    pFrame->nLastDrawn = pFrame->nCurrentFrame;
    if (pFrame->bNotDrawn)
        return 1;
    const CAniFrameMemo memo = MemoOf(*pFrame);
    CAniFrameScene scene;
    if (!CAniImage::From(pFrame->pDestination, scene.dest))
        return 0;
    scene.dest.pWritten = prcDrawn;
    scene.start = SourceOf(pFrame->pStartImage, pFrame->pStartAlpha);
    // The end view stays empty when both pointers name the same picture.
    if (pFrame->pEndImage != pFrame->pStartImage)
        scene.end = SourceOf(pFrame->pEndImage, pFrame->pEndAlpha);
    scene.ptStart = POINT{pFrame->nStartX, pFrame->nStartY};
    scene.ptEnd = POINT{pFrame->nEndX, pFrame->nEndY};
    scene.pPath = pFrame->pOwner ? pFrame->pOwner->pPathPoints : nullptr;
    scene.nFrame = pFrame->nCurrentFrame;
    scene.nFrameCount = std::max<LONG>(1, pFrame->nFrameCount);
    // Worked out again from the current frame instead of reading dLibraryValue, so the drawing
    // follows nCurrentFrame alone.
    scene.dProgress = ProgressOf(scene.nFrame, scene.nFrameCount, memo.dwOption);
    DrawEffectFrame(memo, scene);
    return 1;
}

int EndAni(AniFrameState* pFrame)
{
    if (pFrame == nullptr)
        return 0;
    const CAniFrameMemo memo = MemoOf(*pFrame);
    // A motion ends at the start position moved by the whole path's displacement; without an owner
    // there is no path, and the end position is left alone.
    if (AniKind(memo.nKind) == AniKind::Motion && pFrame->pOwner != nullptr) {
        const POINT ptEnd = OffsetPoint(POINT{pFrame->nStartX, pFrame->nStartY},
                                        PathDisplacement(pFrame->pOwner->pPathPoints));
        pFrame->nEndX = ptEnd.x;
        pFrame->nEndY = ptEnd.y;
    }
    if (AniKind(memo.nKind) == AniKind::Zoom)
        LeaveResizedEnd(*pFrame, memo);
    ReleaseWorkImages(*pFrame);
    return 1;
}
