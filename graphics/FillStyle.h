#pragma once
// The brush fill of a drawing object (SFillStyle) and the border of a filled area (SFillBorder).
// Plain records with no pointers: objects embed them by value, copy them whole and write them
// raw into streams and the undo journal, so their byte layout is fixed.

#include "platform/base/WinTypes.h"

class CBrush;

// Fill types: the GDI brush styles the fill is made with.
constexpr DWORD kFillSolid = 0;
constexpr DWORD kFillNone = 1;
constexpr DWORD kFillHatched = 2;

struct SFillStyle {
    DWORD nType = kFillNone;
    COLORREF crColor = 0;
    // The hatch style of a hatched fill, or the resource id of the pattern bitmap.
    DWORD nValue = 0;
    // Copied with the record; the brush, fill and border routines never read it.
    LONG nReserved = -1;
    // 1: a pattern brush made from the bitmap that nValue names.
    BYTE bPattern = 0;
    // 1: the fill is combined with what lies below; 0: opaque.
    BYTE bTransparent = 0;
    BYTE reserved[2] = {0, 0};

    SFillStyle() = default;
    SFillStyle(DWORD type, COLORREF color, DWORD value, LONG reservedValue)
        : nType(type), crColor(color), nValue(value), nReserved(reservedValue)
    {
    }

    // Rewrites the fill for the current mask render mode (GetMaskRenderMode).
    static void AdjustForMaskRender(SFillStyle& fill);
};
static_assert(sizeof(SFillStyle) == 20, "SFillStyle travels as a 20-byte raw record");

// The brush of the border followed by the frame's thicknesses in 1/100 mm.
struct SFillBorder : SFillStyle {
    DWORD nThicknessX = 0;
    DWORD nThicknessY = 0;
};
static_assert(sizeof(SFillBorder) == 28, "SFillBorder travels as a 28-byte raw record");

// The fill part of a border record follows the mask render mode; its thicknesses stay.
inline void AdjustFillForMaskRender(SFillBorder& border)
{
    SFillStyle::AdjustForMaskRender(border);
}

// The fill of a transparent record in a plain silhouette.
constexpr COLORREF kMaskTransparentGrey = 0x404040;

COLORREF GetWhiteColor();

// Attaches a new brush made from the fill: a pattern brush from the bitmap resource that the
// low 16 bits of nValue name when the pattern flag is 1, else the brush of the first 12 bytes
// taken as a LOGBRUSH. FALSE when no brush could be made.
BOOL CreateStyleBrush(CBrush& brush, const SFillStyle& fill);

// The process-wide mask render mode: 0 a plain silhouette, 1 outlines without fill, 2 white
// lines over a black body. The slide layer's mask rendering sets it for its passes and puts
// 0 back afterwards.
constexpr int kMaskRenderSilhouette = 0;
constexpr int kMaskRenderOutline = 1;
constexpr int kMaskRenderWhiteLines = 2;
int GetMaskRenderMode();
void SetMaskRenderMode(int nMode);
