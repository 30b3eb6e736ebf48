#pragma once
// The records of the stroke-order, arithmetic, formula-style and matrix dialogs for a host
// engine, shared with the host: fields in order, 8-byte pointers, the engine context as its
// 32-bit value. The arithmetic records are the engine's own bytes.

#include <cstddef>

#include "formula/MathTableAttr.h"
#include "platform/base/WinTypes.h"

struct LineAttr;
struct SFillStyle;

struct KRVDLG_GP_HANZISCRIPT_ATTR {
    DWORD dwEngineContext;     // handed to the preview page and every fill and line page
    void* pStroke;             // the engine's stroke-order object
    SFillStyle* pDefaultColour;
    SFillStyle* pAnimationBase;
    SFillStyle* pWrittenColour;
    SFillStyle* pUnwrittenColour;
    LineAttr* pOutline;
    SFillStyle* pBackground;
    LineAttr* pFrameLine;
    int nLength;               // 1/100 mm
    int nWidth;                // 1/100 mm
};
static_assert(offsetof(KRVDLG_GP_HANZISCRIPT_ATTR, pStroke) == 8 && offsetof(KRVDLG_GP_HANZISCRIPT_ATTR, pOutline) == 48);
static_assert(offsetof(KRVDLG_GP_HANZISCRIPT_ATTR, nLength) == 72 && sizeof(KRVDLG_GP_HANZISCRIPT_ATTR) == 80);

// The grid cell the dialog edits is the 20-byte MATHGRID: two words it leaves alone, height,
// width (1/100 mm), character, show-character and show-frame bytes, one byte left alone.
static_assert(offsetof(MATHGRID, nHeight) == 8 && offsetof(MATHGRID, nWidth) == 12);
static_assert(offsetof(MATHGRID, chChar) == 16 && offsetof(MATHGRID, bShow) == 17 && offsetof(MATHGRID, bFrame) == 18);
struct KRVDLG_MATHTABLEGRID {
    MATHGRID* pCell;
};
static_assert(sizeof(KRVDLG_MATHTABLEGRID) == 8);

// The arithmetic object's 1252-byte attribute record at the offsets the dialogs rely on.
static_assert(sizeof(MATHTABLEATTR) == 1252);
static_assert(offsetof(MATHTABLEATTR, cellFrameStyle) == 1076 && offsetof(MATHTABLEATTR, ruleStyle) == 1136);
static_assert(offsetof(MATHTABLEATTR, guideStyle) == 1172 && offsetof(MATHTABLEATTR, cellHeight) == 1212);
static_assert(offsetof(MATHTABLEATTR, cellWidth) == 1216 && offsetof(MATHTABLEATTR, cellSpacingX) == 1220);
static_assert(offsetof(MATHTABLEATTR, cellSpacingY) == 1224);
struct KRVDLG_MATHTABLE {
    MATHTABLEATTR* pAttr;
    DWORD dwEngineContext;  // for the line pages' previews
};
static_assert(sizeof(KRVDLG_MATHTABLE) == 16);

// The presentation-style buffer the engine reads and writes: the automatic-setting flag, then
// eleven style records (English, Chinese, symbols, digits, lower and upper Greek, variables,
// functions, operators, decimal point, punctuation).
constexpr int kKrvTextStyleCount = 11;
constexpr int kKrvTextStyleFaceUnits = 32;
struct KRVDLG_TEXTSTYLE {
    int bAuto;
    WCHAR szFace[kKrvTextStyleFaceUnits];
    int bBold;
    int bItalic;
};
static_assert(sizeof(KRVDLG_TEXTSTYLE) == 76 && offsetof(KRVDLG_TEXTSTYLE, bBold) == 68);
struct KRVDLG_TEXTSTYLES {
    int bAutoSet;
    KRVDLG_TEXTSTYLE arrStyles[kKrvTextStyleCount];
};
static_assert(sizeof(KRVDLG_TEXTSTYLES) == 840);
