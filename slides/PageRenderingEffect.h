#pragma once
// The records an effect of the slide show plays with: the frame state of one piece of an
// animated object (its image, alpha maps and position) and the run state of the effect that
// owns them. The page container prepares the images (PrepareEffectImages); the show runner
// moves and blends them.
//
// FIXME: the show runner's effect run state (animation) takes these records over when the
// runner lands; the frame state then moves to the header the effects library shares with it.

#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDrawableObj;
struct DibSection;

// One piece of an animated object: 152 bytes with 4-byte pointers; the fields keep their
// order with the platform's pointer size. The fields after the positions belong to the runner.
struct AniFrameState {
    LONG bPrepared = 0;
    DibSection* pImage = nullptr;
    DibSection* pImageAlpha = nullptr;
    DibSection* pLineColourAlpha = nullptr;
    DibSection* pFillColourAlpha = nullptr;
    LONG nOriginX = 0;
    LONG nOriginY = 0;
    LONG nCurrentX = 0;
    LONG nCurrentY = 0;
    LONG anRunner[29] = {};
};
static_assert(sizeof(void*) != 4 || sizeof(AniFrameState) == 152, "the frame state is 152 bytes with 4-byte pointers");
static_assert(sizeof(void*) != 8 || sizeof(AniFrameState) == 176, "the frame state keeps its fields with 8-byte pointers");

// Item kinds of paragraph-level items (bits 28..31 of the item kind word).
constexpr DWORD kItemKindParagraphMask = 0xF0000000u;
constexpr DWORD kItemKindParagraph = 0x20000000u;

// Units of an effect entry: the whole object, or the text pieces of a paragraph.
constexpr int kEffectUnitObject = 1;
constexpr int kEffectUnitWords = 2;
constexpr int kEffectUnitLetters = 3;

// The effect of one object while it runs.
struct SEffectRunState {
    CDrawableObj* pObject = nullptr;   // link: the page owns the object
    DWORD dwItemKind = 0;
    DWORD dwEffectCode = 0;
    // Owned: the images and alpha maps of every frame state are freed by FreeEffectImages.
    std::vector<AniFrameState> arrFrameStates;
};

// One entry of the effect's unit list: the unit and, for text pieces, the character ranges.
struct SEffectUnitEntry {
    int nUnit = kEffectUnitObject;
    std::vector<POINT> arrRanges;   // (start, length) per piece
};

// What a text object does for effects that play its words or letters.
// FIXME: the text engine's piece bounds and piece cutting implement it when the text effects
// land; objects without it get no piece images.
class CEffectPieceSource {
public:
    virtual ~CEffectPieceSource() = default;
    // The bounds of the text the pieces cover, in document units.
    virtual BOOL GetPieceBounds(RECT* pBounds, const SEffectUnitEntry& entry) = 0;
    // Cuts the pieces out of the image (drawn with its top-left at the bounds' corner) into
    // new frame states: a paragraph item by its paragraph, otherwise by the entry's ranges.
    virtual void CutTextPieces(SEffectRunState* pState, const DibSection* pImage, POINT ptOrigin,
                               const SEffectUnitEntry& entry, BOOL bParagraph) = 0;
};

// Frees every image and alpha map of the run state and empties its frame states.
void FreeEffectImages(SEffectRunState* pState);
