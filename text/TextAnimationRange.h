#pragma once
// What the text ranges of animations exchange with the page container and the show runner:
// the text format an emphasis tries on a text, the pieces a range is cut into (each with its
// image and mask), the range list and the program-wide mask-drawing switch.

#include <vector>

#include "platform/base/Array.h"
#include "platform/base/WinTypes.h"
#include "text/TextState.h"

struct DibSection;

using CSelArray = CArray<SEL, const SEL&>;

// Flags of STextAnimationFormat: which of its fields apply.
constexpr DWORD kTextFormatColour = 0x1;
constexpr DWORD kTextFormatSize = 0x2;
constexpr DWORD kTextFormatFace = 0x4;
constexpr DWORD kTextFormatBold = 0x8;
constexpr DWORD kTextFormatItalic = 0x10;
constexpr DWORD kTextFormatUnderline = 0x20;
// A size ratio of this leaves the size unchanged.
constexpr LONG kTextFormatUnitRatio = 10000;
constexpr int kTextFormatFaceLength = 32;

// The format overrides an emphasis applies to a text, in the order of the runner's record.
struct STextAnimationFormat {
    DWORD dwFlags = 0;
    COLORREF color = 0;
    LONG nSizeRatio = kTextFormatUnitRatio;
    WCHAR szFaceName[kTextFormatFaceLength] = {};
    LONG bBold = 0;
    LONG bItalic = 0;
    LONG nUnderline = 0;
};

// How a range is cut: bits 4-7 of the effect's sending word.
constexpr DWORD kPieceModeMask = 0xF0;
constexpr DWORD kPieceModeWhole = 0x00;
constexpr DWORD kPieceModeWords = 0x10;

// One piece of an animated range: its image over the text's own drawing, its 8-bit mask and
// its top-left corner in device pixels.
struct STextPiece {
    DibSection* pImage = nullptr;   // owned by the receiver of the set
    DibSection* pMask = nullptr;    // owned by the receiver of the set
    LONG nLeft = 0;
    LONG nTop = 0;
};

// The pieces asked for and made: the mode is read, the pieces filled.
struct STextPieceSet {
    DWORD dwPieceMode = kPieceModeWhole;
    std::vector<STextPiece> arrPieces;
};

// Frees every image and mask of the set and empties it.
void FreeTextPieces(STextPieceSet* pSet);

// While set, text drawing gives the black silhouette that masks are made from. Returns the
// previous value.
int GetMaskDrawing();
int SetMaskDrawing(int nOn);
