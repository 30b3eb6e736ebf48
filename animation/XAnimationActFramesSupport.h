#pragma once
// Helpers the runner's frame sources share: the images of a frame state change hands between
// its start, its end and the library's working slots, and an image shared by two slots is
// released once.

struct AniFrameState;
struct DibSection;

namespace ani_frames {

void ReleaseDib(DibSection** ppDib);
// The end images go unless they are the start ones.
void ReleaseEndImagesIfOwn(AniFrameState* pFrame);
void ReleaseStartImagesIfOwn(AniFrameState* pFrame);
void ReleaseWorkImages(AniFrameState* pFrame);
// The end takes the start's images and position (releasing its own).
void EndBecomesStart(AniFrameState* pFrame);
// The start takes the end's images and position (releasing its own).
void StartBecomesEnd(AniFrameState* pFrame);
void SwapStartAndEnd(AniFrameState* pFrame);
// The image blended into the destination at the position under its alpha map, fully.
void BlendImage(DibSection* pDestination, const DibSection* pImage, const DibSection* pAlpha, int x, int y);

} // namespace ani_frames
