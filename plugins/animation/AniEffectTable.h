#pragma once
// Which drawing every effect of the effect tables uses: the one table from (class, index) to a
// drawing kind, and how that drawing reads the effect's option word. Entrances and exits share
// their geometry: an exit draws the entrance of the same choice backwards in time.

#include "platform/base/WinTypes.h"

namespace animationlib {

// The option word: the choice in bits 0-3, an amount in bits 12-31.
constexpr DWORD kOptionChoiceMask = 0xF;
constexpr int kOptionAmountShift = 12;

enum class AniKind {
    Appear,  // shown (entrance) or taken away (exit) at once
    Fly,     // moves in from beyond an edge of the destination, or out beyond it
    Fade,    // the level of the whole image changes
    Wipe,    // a growing or shrinking part of the image shows
    Zoom,    // the image is scaled about a centre
    Motion,  // the image moves along the action's path points
};

// How the kind reads the option word (bits 0-3 are the choice, bits 12-31 an amount), or what
// an emphasis does with the kind.
enum class AniOption {
    None,
    Side,     // choice 1 bottom, 2 left, 3 right, 4 top, 5 bottom-left, 6 top-left, 7 top-right, 8 bottom-right
    Bars,     // choice 0 from the top, 1 from the left
    Across,   // choice 0 from the left, 1 from the top
    Corner,   // choice 0 from the top-right, 1 top-left, 2 bottom-right, 3 bottom-left
    Split,    // choice 0 edges to centre across, 1 centre out across, 2 edges to centre along, 3 centre out along
    Box,      // choice 0 from the outline inward, 1 from the centre outward
    Stretch,  // choice 0 from the centre out along, 1-4 as Side
    Scale,    // choice 0 from nothing, 1 from half, 2 from double, 3 from one and a half, 4 from nothing at the
              // destination's centre, 5 from double at its bottom
    Pulse,    // emphasis: away from the image's look and back by the end
    Hold,     // emphasis: changed by the amount (1/10000) while it runs, back on its last frame
    Cross,    // emphasis: the start image gives way to the end image
    ToSize,   // emphasis: to the size amount (1/10000); choice 0 across, 1 along, 2 both
    Grow,     // emphasis: to the size amount (1/10000) on both axes
};

// The drawing of one range of effect indexes of a class.
struct AniEffectRow {
    DWORD dwClass;
    int nFirst;
    int nLast;
    AniKind kind;
    AniOption option;
    int nSide;  // a fixed side (as AniOption::Side counts), 0 when the option word chooses
};

// The row for an effect code; null for the special classes and unknown indexes.
const AniEffectRow* FindAniEffect(DWORD dwEffectCode);
// The whole table, for listing.
const AniEffectRow* GetAniEffectRows(int* pnCount);

}  // namespace animationlib
