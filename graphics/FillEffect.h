#pragma once
// The extended fill of slide backgrounds and placeholders: a solid colour, a two- or
// three-stop gradient, a preset texture, a picture tiled or stretched, a two-colour pattern,
// or none. A 20-byte value record; the picture kinds hold only the index of their file in the
// document's embedded-file store.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;
class CEasyFile;

// Fill kinds, in bits 28-31 of the kind word.
constexpr DWORD kFillEffectSolid = 1;
constexpr DWORD kFillEffectGradient = 2;
constexpr DWORD kFillEffectTexture = 3;
constexpr DWORD kFillEffectPictureTiled = 4;
constexpr DWORD kFillEffectPattern = 5;
constexpr DWORD kFillEffectPicture = 6;
constexpr DWORD kFillEffectNone = 7;
constexpr int kFillEffectKindShift = 28;

// Gradient fields of the kind word: style in bits 0-3, variant in 4-7, colour mode in 8-11.
constexpr DWORD kGradientHorizontal = 0;
constexpr DWORD kGradientVertical = 1;
constexpr DWORD kGradientDiagonalUp = 2;
constexpr DWORD kGradientDiagonalDown = 3;
constexpr DWORD kGradientFromCorner = 4;
constexpr DWORD kGradientFromCentre = 5;
constexpr DWORD kGradientOneColour = 1;
constexpr DWORD kGradientTwoColours = 2;

constexpr int kPresetTextureCount = 24;
constexpr int kFillPatternCount = 48;
constexpr int kFillPatternRows = 8;

constexpr DWORD MakeFillEffectKind(DWORD nKind) { return nKind << kFillEffectKindShift; }
constexpr DWORD MakeGradientKind(DWORD nStyle, DWORD nVariant, DWORD nColourMode)
{
    return MakeFillEffectKind(kFillEffectGradient) | (nColourMode << 8) | (nVariant << 4) | nStyle;
}

struct SFillEffect {
    DWORD dwKind = MakeFillEffectKind(kFillEffectNone);
    // The first gradient colour; the pattern's foreground.
    COLORREF crColor1 = 0;
    // The solid colour; the second gradient colour of two; the pattern's background.
    COLORREF crColor2 = 0;
    // Edited and kept; every painter draws opaque.
    BYTE byTransparencyFrom = 0;
    BYTE byTransparencyTo = 0;
    BYTE byReserved = 0;
    // The grey level a one-colour gradient runs to.
    BYTE byShade = 0;
    // Texture 0..23, pattern 0..47, embedded-file index of the picture kinds; -1 for none.
    LONG nItem = -1;

    SFillEffect() = default;

    DWORD GetKind() const { return dwKind >> kFillEffectKindShift; }
    DWORD GetGradientStyle() const { return dwKind & 0xF; }
    DWORD GetGradientVariant() const { return (dwKind >> 4) & 0xF; }
    DWORD GetGradientColourMode() const { return (dwKind >> 8) & 0xF; }
    BOOL HasPicture() const { return GetKind() == kFillEffectPictureTiled || GetKind() == kFillEffectPicture; }

    // The picture kinds write their item as a file reference into the active document's
    // store, every other kind as a plain int32.
    void Save(CEasyFile* pFile) const;
    void Load(CEasyFile* pFile);
};
static_assert(sizeof(SFillEffect) == 20, "SFillEffect is a 20-byte value record");

// Draws the fill into the rectangle in device pixels; a record or value outside the tables
// draws nothing.
void DrawFillEffect(CDC* pDC, const SFillEffect* pFill, const RECT* prc);

// The eight rows of pattern p, top row first, bit 7 the leftmost pixel; null outside 0..47.
const BYTE* GetFillPatternRows(int nPattern);
