#pragma once
// The records of the chemical structure exports, shared with the host engine: the element
// records byte for byte (the last word of each a flags word, one bit per value the user
// changed), and the structure record of pointers to host-owned records (8-byte pointers, each
// may be null) with the engine context last as the engine's opaque 32-bit value.

#include <cstddef>

#include "platform/base/WinTypes.h"

struct LineAttr;
struct SFillStyle;
struct LOGFONTW;

struct BONDATTRIBDATA {
    COLORREF crColor;
    int nLineWidth;      // 1/100 mm
    int nWideWidth;      // 1/100 mm
    int nHorzSpacing;    // percent of the line width
    int nVertSpacing;    // percent of the line width
    BYTE nBondType;      // index in the bond type list
    BYTE bRounded;
    WORD wUnused;
    int bReversed;
    int nBracketHeight;  // whole millimetres
    int nBracketHead;    // whole millimetres
    DWORD dwChanged;
};
static_assert(offsetof(BONDATTRIBDATA, nBondType) == 20 && offsetof(BONDATTRIBDATA, bRounded) == 21);
static_assert(offsetof(BONDATTRIBDATA, bReversed) == 24 && offsetof(BONDATTRIBDATA, dwChanged) == 36);
static_assert(sizeof(BONDATTRIBDATA) == 40);

struct CDTEXTATTRIBDATA {
    COLORREF crText;
    COLORREF crBack;
    BYTE nArrangement;  // 0..8, 1 automatic
    BYTE nAlignment;    // 16 automatic, 32 left, 48 right
    WORD wUnused;
    DWORD dwChanged;
};
static_assert(offsetof(CDTEXTATTRIBDATA, nArrangement) == 8 && offsetof(CDTEXTATTRIBDATA, nAlignment) == 9);
static_assert(offsetof(CDTEXTATTRIBDATA, dwChanged) == 12 && sizeof(CDTEXTATTRIBDATA) == 16);

struct CDPOINTATTRIBDATA {
    int x;        // 1/100 mm
    int y;        // 1/100 mm
    int nRadius;  // 1/100 mm
    DWORD dwChanged;
};
static_assert(offsetof(CDPOINTATTRIBDATA, nRadius) == 8 && sizeof(CDPOINTATTRIBDATA) == 16);

struct CDELLIPSEATTRIBDATA {
    int nLeft;    // 1/100 mm
    int nTop;
    int nRight;
    int nBottom;
    int nAngle;   // 1/100 degree
    int nType;    // 0 plain, 1 plus sign, 2 minus sign
    DWORD dwChanged;
};
static_assert(offsetof(CDELLIPSEATTRIBDATA, nAngle) == 16 && offsetof(CDELLIPSEATTRIBDATA, nType) == 20);
static_assert(offsetof(CDELLIPSEATTRIBDATA, dwChanged) == 24 && sizeof(CDELLIPSEATTRIBDATA) == 28);

// The changed bits of the element records.
constexpr DWORD kBondChangedColor = 0x1;
constexpr DWORD kBondChangedLineWidth = 0x2;
constexpr DWORD kBondChangedType = 0x20;
constexpr DWORD kBondChangedRounded = 0x40;
constexpr DWORD kPointChangedPosition = 0x1;
constexpr DWORD kPointChangedRadius = 0x2;

// The structure drawing as a whole; a null pointer leaves its page out.
struct CDCOLLECTATTRIBDATA {
    BONDATTRIBDATA* pBond;
    CDTEXTATTRIBDATA* pText;
    CDELLIPSEATTRIBDATA* pEllipse;
    CDPOINTATTRIBDATA* pPoint;
    LineAttr* pPointLine;
    LineAttr* pEllipseLine;
    LineAttr* pEllipseMarkLine;
    SFillStyle* pPointFill;
    SFillStyle* pEllipseFill;
    LOGFONTW* pLabelFont;  // 92 bytes
    int* pLabelColor;      // COLORREF
    int* p3DDisplay;
    DWORD dwEngineContext;
};
static_assert(offsetof(CDCOLLECTATTRIBDATA, pPoint) == 24 && offsetof(CDCOLLECTATTRIBDATA, pLabelFont) == 72);
static_assert(offsetof(CDCOLLECTATTRIBDATA, dwEngineContext) == 96 && sizeof(CDCOLLECTATTRIBDATA) == 104);

// The line width the bond page keeps: plus or minus 100 mm.
constexpr int kBondLineWidthLimit = 10000;
