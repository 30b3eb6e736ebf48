#pragma once
// Views over the pictures the effects draw with, and the pixel loops every effect shares: an
// image blended into the destination through its 8-bit alpha map and a level, either at its own
// size (with the part that shows given as rectangles) or scaled. Coordinates count from the top
// line, whichever way the picture stores its rows. Only 32-bit pictures are drawn; anything
// else has no view and draws nothing.

#include <cstddef>
#include <cstdint>

#include "platform/gdi/GdiTypes.h"

struct DibSection;

namespace animationlib {

// A 32-bit picture: 8-bit channels in each 4-byte pixel.
struct CAniImage {
    BYTE* pTop = nullptr;          // the first byte of the top line
    std::ptrdiff_t nStep = 0;      // bytes from one line to the one below it
    int W = 0;
    int H = 0;
    // When set, every drawing into the picture grows it to the bounds of the pixels it writes.
    RECT* pWritten = nullptr;

    std::uint32_t* Row(int y) const { return reinterpret_cast<std::uint32_t*>(pTop + y * nStep); }
    void NoteWritten(const RECT& rc) const;
    bool IsEmpty() const { return pTop == nullptr || W <= 0 || H <= 0; }
    // False (and the view left empty) for a missing record, pixel array or format block, a depth
    // other than 32 bits, or channel masks that are not one byte each.
    static bool From(const DibSection* pDib, CAniImage& image);
};

// An 8-bit alpha map of the same size as its image; an empty map is fully opaque.
struct CAniMask {
    const BYTE* pTop = nullptr;
    std::ptrdiff_t nStep = 0;
    int W = 0;
    int H = 0;

    const BYTE* Row(int y) const { return pTop + y * nStep; }
    bool IsEmpty() const { return pTop == nullptr; }
    // A map that is missing or is not 8 bits of the image's size gives an empty (opaque) view.
    static CAniMask From(const DibSection* pDib, const CAniImage& image);
};

// A picture and its map, as one effect draws it.
struct CAniSource {
    CAniImage image;
    CAniMask mask;
};

// A colour that the source is mixed towards before it is blended, by nAmount / 255.
struct CAniTint {
    COLORREF crColor = 0;
    int nAmount = 0;
};

constexpr int kFullLevel = 255;

// The source's pixels inside rcPart (source coordinates), with the source's top-left at ptAt in
// the destination, blended under map x nLevel / 255. Clipped to both pictures.
void BlendPart(const CAniImage& dest, const CAniSource& source, POINT ptAt, const RECT& rcPart, int nLevel);
// The whole source at ptAt.
void BlendImage(const CAniImage& dest, const CAniSource& source, POINT ptAt, int nLevel);

// Where a scaled source lands: its top-left in the destination and its scale on each axis.
struct CAniPlacement {
    double x = 0;
    double y = 0;
    double dScaleX = 1;
    double dScaleY = 1;
};

// The source scaled and placed, each destination pixel taking the source pixel under its centre;
// mixed towards the tint, then blended under map x nLevel / 255. A scale of 0 draws nothing.
void BlendScaled(const CAniImage& dest, const CAniSource& source, const CAniPlacement& place, int nLevel,
                 const CAniTint& tint = {});
// The source scaled into a picture of the target's size: every pixel and map byte copied, not
// blended. The target's map may be empty.
void ResampleInto(const CAniImage& target, BYTE* pTargetMaskTop, std::ptrdiff_t nTargetMaskStep,
                  const CAniSource& source);

}  // namespace animationlib
