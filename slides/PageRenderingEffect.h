#pragma once
// The records an effect of the slide show plays with: the frame states of the pieces of an
// animated object (AniFrameState, shared with the effects library) and the run state of the
// effect that owns them. The page container prepares the images (PrepareEffectImages, and for
// the runner's actions PrepareAnimationFrames); the show runner moves and blends them. In a
// frame state the object's image and its alpha map are the start images at the start
// position (the end position a copy of it), and the alpha maps of the line-colour and
// fill-colour variants fill the library's two working slots.

#include <vector>

#include "animation/AnimationRecords.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;
class CDrawableObj;
class CUnitMapper;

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
    // Set once the whole object's image is made; word and letter pieces clear it.
    BOOL bPrepared = FALSE;
    // Owned: the images and alpha maps of every frame state are freed by FreeEffectImages.
    std::vector<AniFrameState> arrFrameStates;
};

// One entry of the effect's unit list: the unit and, for text pieces, the character ranges.
struct SEffectUnitEntry {
    int nUnit = kEffectUnitObject;
    std::vector<POINT> arrRanges;   // (start, length) per piece
};

// What a text object does for effects that play its words or letters. The text boxes answer
// through their text's animation ranges (GetEffectPieceSource); other objects may derive it.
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

// The piece source of an object: the object itself when it derives the interface, an adapter
// over the text of a text box (cutting with the DC and mapper), else null. The adapter lives
// until the next call.
CEffectPieceSource* GetEffectPieceSource(CDrawableObj* pObject, CDC* pDC, CUnitMapper* pMapper);

// Frees every image and alpha map of the run state and empties its frame states.
void FreeEffectImages(SEffectRunState* pState);
