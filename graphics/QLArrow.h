#pragma once
// The decoration at one end of a line or curve: head kind, tip, size, opening angle, ratio,
// direction, and the fill and outline of the head. A plain 84-byte record written raw.

#include <cstddef>

#include "graphics/LineAttr.h"
#include "platform/base/Rect.h"

// Kind 0 draws no head; 1..8 are the head shapes.
constexpr BYTE kArrowNone = 0;
constexpr BYTE kArrowDefault = 1;

constexpr LONG kDefaultArrowLength = 250;    // 1/100 mm
constexpr LONG kDefaultArrowAngle = 2000;    // 1/100 degree, half the opening
constexpr LONG kDefaultArrowRatio = 75;      // percent
constexpr DWORD kArrowOutlineWidth = 20;     // 1/100 mm

struct QLArrow {
    BYTE byKind = kArrowDefault;
    BYTE reserved[3] = {0, 0, 0};
    // The line end in the owner's coordinates; owners set it before drawing.
    POINT ptTip = {0, 0};
    LONG nLength = kDefaultArrowLength;
    LONG nAngle = kDefaultArrowAngle;
    LONG nRatio = kDefaultArrowRatio;
    // The direction the head points to, 1/100 degree; owners set it from the line.
    LONG nRotation = 0;
    // A head's body is solid black until its owner says otherwise.
    SFillStyle fill{kFillSolid, 0, 0, -1};
    LineAttr outline;

    QLArrow() { outline.nWidth = kArrowOutlineWidth; }

    // The outline first, then the fill; in mode 2 the body turns solid black under a white
    // outline.
    static void AdjustForMaskRender(QLArrow& arrow);
};
static_assert(sizeof(QLArrow) == 84, "QLArrow travels as an 84-byte raw record");
static_assert(offsetof(QLArrow, ptTip) == 4 && offsetof(QLArrow, nRotation) == 24);
static_assert(offsetof(QLArrow, fill) == 28 && offsetof(QLArrow, outline) == 48);
