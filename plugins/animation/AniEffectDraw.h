#pragma once
// One frame of an effect, drawn into the destination from the frame state's start (and, for the
// emphases that change the look, end) image at its positions. Entrances draw their geometry
// forward in time, exits the same geometry backward; before its first frame an entrance draws
// nothing and every other effect the start image where it stands.

#include "plugins/animation/AniFrameMemo.h"
#include "plugins/animation/AniPixels.h"

struct MotionPolyline;

namespace animationlib {

struct CAniFrameScene {
    CAniImage dest;
    CAniSource start;
    POINT ptStart{};
    CAniSource end;      // empty when the end image is the start image
    POINT ptEnd{};
    const MotionPolyline* pPath = nullptr;
    int nFrame = -1;     // the current frame, -1 before the first
    int nFrameCount = 1;
    double dProgress = 0;  // 0..1, eased
};

void DrawEffectFrame(const CAniFrameMemo& memo, const CAniFrameScene& scene);

// The size an emphasis to a size leaves, for a start image of w x h; the same size for every
// other drawing.
SIZE EndSizeOf(const CAniFrameMemo& memo, int w, int h);
// How far the path carries the image from its start: last point minus first, (0, 0) without one.
POINT PathDisplacement(const MotionPolyline* pPath);
// pt + d, held within 2^29 of the origin: positions from a document never overflow, and that far
// off nothing is drawn.
POINT OffsetPoint(POINT pt, POINT d);

}  // namespace animationlib
