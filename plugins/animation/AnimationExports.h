#pragma once
// The exports of Animation.dll, the object effects library: plain C functions that the program
// resolves by name. The show runner owns every record it hands over; the library writes a frame
// state's frame count, current and last drawn frame, its own 64 bytes, its working images and,
// at the end, its end images and position.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

struct AniFrameState;
struct SXAnimationParam;
struct SXBuild;

#define ANIMATION_API __attribute__((visibility("default")))

extern "C" {

// The module the library's texts come from; returns the handle given.
ANIMATION_API HMODULE SetDLLUIRes(HMODULE hModule);

// Chooses the frame state's drawing from its build and sets its frame count; current and last
// drawn frame -1. Returns 1, or 0 for a null frame state.
ANIMATION_API int BeginAni(AniFrameState* pFrame);
// Once per action after its frames began: every frame state starts its course anew.
ANIMATION_API int InitAniStartTime(SXAnimationParam* pAction);
// The current frame of each of the action's frame states, from the milliseconds since the action
// started (its delay included); in the reverse phase the frames count back to -1.
ANIMATION_API int CalcCurrentAniFrame(SXAnimationParam* pAction, double dElapsedMilliseconds);
// Draws the current frame into the destination, which must not be selected into a DC. A frame
// state without a usable start image or destination draws nothing.
ANIMATION_API int DrawAniFrame(AniFrameState* pFrame);
// As DrawAniFrame, and *prcDrawn (when not null) becomes the bounds of the destination pixels
// the frame wrote, empty when it wrote none, so that a caller that keeps the destination's
// earlier look puts back only those.
ANIMATION_API int DrawAniFrameArea(AniFrameState* pFrame, RECT* prcDrawn);
// Leaves the look the effect ends with in the end images and position, and releases the working
// images.
ANIMATION_API int EndAni(AniFrameState* pFrame);

// The speed, option and colour defaults of the build's effect, from the effect table.
ANIMATION_API void GetAnimationDefParam(SXBuild* pBuild);

// The start image scaled by (dScaleX, dScaleY), its scaled top-left at the start position (the
// runner places the scaled image's centre), blended under its alpha map and nAlpha (0..255). The
// two trailing integers are unused.
ANIMATION_API int AlphaBlendResized(AniFrameState* pFrame, int nAlpha, double dScaleX, double dScaleY, int nUnused1,
                                    int nUnused2);
// As AlphaBlendResized, each pixel mixed towards crColor by dAmount (0..1) first.
ANIMATION_API int AlphaBlendResizedMixedColor(AniFrameState* pFrame, int nAlpha, double dScaleX, double dScaleY,
                                              int nUnused, COLORREF crColor, double dAmount);

}  // extern "C"
