#pragma once
// The binding area of an exam paper template as it crosses to the host engine: where the strip
// sits, the binding line and its text, up to 256 fill-in entries, the fonts and the line
// styles. Shared byte for byte with the engine: no pointers, little-endian, 133992 bytes.

#include <cstddef>

#include "graphics/LineAttr.h"
#include "platform/gdi/FontTypes.h"

constexpr int kPaperBindMaxItems = 256;
// Characters of an entry's text field and of the binding line's text, terminator included.
constexpr int kPaperBindItemTextChars = 257;
constexpr int kPaperBindLineTextChars = 256;

// Flag bit 0: the entry is a line break; the other bits are cleared whenever the list is shown.
constexpr int kPaperBindLineBreak = 1;

struct PAPERBIND_ITEM {
    int flags;
    WCHAR text[kPaperBindItemTextChars];
    // 1/100 mm; 16 bits hold at most 655.35 mm.
    WORD blankLength;
};
static_assert(sizeof(PAPERBIND_ITEM) == 520);
static_assert(offsetof(PAPERBIND_ITEM, text) == 4);
static_assert(offsetof(PAPERBIND_ITEM, blankLength) == 518);

// The side of the page the binding area stands on.
enum PaperBindPosition : BYTE {
    kPaperBindNone = 0,
    kPaperBindTop = 1,
    kPaperBindBottom = 2,
    kPaperBindLeft = 3,
    kPaperBindRight = 4,
};
constexpr BYTE kPaperBindGivenPage = 3;       // pages: one page, the one in page
constexpr BYTE kPaperBindDistributed = 3;     // textAlign: "分散对齐"

// The distances of the area from the page edges, in areaMargins.
enum PaperBindMargin { kAreaLeft = 0, kAreaTop = 1, kAreaRight = 2, kAreaBottom = 3 };

struct PAPERBIND_DATA {
    BYTE position;
    BYTE pages;
    BYTE textAlign;
    BYTE reserved0;
    int page;
    int sideMargin;  // 1/100 mm
    int itemCount;   // 0 .. 256
    PAPERBIND_ITEM items[kPaperBindMaxItems];
    BYTE reserved1[16];
    int areaMargins[4];  // left, top, right, bottom; 1/100 mm
    int areaWidth;
    int areaHeight;
    LOGFONTW outerFont;     // height in document units
    LOGFONTW lineTextFont;  // height in document units
    COLORREF outerColor;
    COLORREF lineTextColor;
    LineAttr fieldLine;
    LineAttr borderLine;
    LineAttr bindLine;
    WCHAR lineText[kPaperBindLineTextChars];
    BYTE reserved2[4];
};
// The name the default settings give the same record.
using PAPERBIND_PARAM = PAPERBIND_DATA;

static_assert(sizeof(PAPERBIND_DATA) == 133992);
static_assert(offsetof(PAPERBIND_DATA, items) == 16);
static_assert(offsetof(PAPERBIND_DATA, reserved1) == 133136);
static_assert(offsetof(PAPERBIND_DATA, areaMargins) == 133152);
static_assert(offsetof(PAPERBIND_DATA, areaWidth) == 133168);
static_assert(offsetof(PAPERBIND_DATA, areaHeight) == 133172);
static_assert(offsetof(PAPERBIND_DATA, outerFont) == 133176);
static_assert(offsetof(PAPERBIND_DATA, lineTextFont) == 133268);
static_assert(offsetof(PAPERBIND_DATA, outerColor) == 133360);
static_assert(offsetof(PAPERBIND_DATA, lineTextColor) == 133364);
static_assert(offsetof(PAPERBIND_DATA, fieldLine) == 133368);
static_assert(offsetof(PAPERBIND_DATA, borderLine) == 133404);
static_assert(offsetof(PAPERBIND_DATA, bindLine) == 133440);
static_assert(offsetof(PAPERBIND_DATA, lineText) == 133476);
