#pragma once
// The records the font, paragraph and tab-stop dialogs fill for their callers. Each is
// pointer-free and laid out byte for byte as the callers and the dialog library expect.

#include <cstddef>

#include "platform/base/WinTypes.h"
#include "platform/gdi/FontTypes.h"

// Change mask bits of FONTSTRUCT (the text engine's attribute-copy bits).
constexpr DWORD kFontMaskFace = 0x1;
constexpr DWORD kFontMaskSize = 0x2;
constexpr DWORD kFontMaskStyle = 0x10 | 0x20;
constexpr DWORD kFontMaskUnderline = 0x40;
constexpr DWORD kFontMaskStrikeOut = 0x80;
constexpr DWORD kFontMaskEmphasis = 0x10000;
constexpr DWORD kFontMaskOverMark = 0x20000;
constexpr DWORD kFontMaskScale = 0x40000;
constexpr DWORD kFontMaskSpacing = 0x80000;

// One text's two fonts and their decorations, as the font sheet edits them. Heights are
// tenths of a point (positive); the sheet reports what the user touched in dwChangeMask.
struct FONTSTRUCT {
    LOGFONTW lfWestern;
    LOGFONTW lfAsian;
    COLORREF crColor;
    int nAsianEmphasis;      // 0 none, 1 dot
    int nWesternEmphasis;
    BYTE byAsianOverMark;    // 0..13
    BYTE byWesternOverMark;
    BYTE byOverMarkCharSet;  // compared with the East-Asian lfCharSet when the page opens
    BYTE byReserved;
    DWORD dwChangeMask;
    int bColorChanged;
    int nSpacing;            // 1/100 mm; positive expands, negative condenses
    int nScale;              // 1/100 %; 10000 (or 0) is the natural width
};
static_assert(sizeof(FONTSTRUCT) == 216);
static_assert(offsetof(FONTSTRUCT, lfAsian) == 92);
static_assert(offsetof(FONTSTRUCT, crColor) == 184);
static_assert(offsetof(FONTSTRUCT, nAsianEmphasis) == 188);
static_assert(offsetof(FONTSTRUCT, nWesternEmphasis) == 192);
static_assert(offsetof(FONTSTRUCT, byAsianOverMark) == 196);
static_assert(offsetof(FONTSTRUCT, byWesternOverMark) == 197);
static_assert(offsetof(FONTSTRUCT, byOverMarkCharSet) == 198);
static_assert(offsetof(FONTSTRUCT, dwChangeMask) == 200);
static_assert(offsetof(FONTSTRUCT, bColorChanged) == 204);
static_assert(offsetof(FONTSTRUCT, nSpacing) == 208);
static_assert(offsetof(FONTSTRUCT, nScale) == 212);

// Change mask bits of the paragraph sheet.
constexpr DWORD kParaFormatMaskAlignment = 0x2;
constexpr DWORD kParaFormatMaskCharAlignment = 0x4;
constexpr DWORD kParaFormatMaskFirstIndent = 0x10;
constexpr DWORD kParaFormatMaskRightIndent = 0x40;
constexpr DWORD kParaFormatMaskHangingIndent = 0x80;
constexpr DWORD kParaFormatMaskLineSpacing = 0x100;
constexpr DWORD kParaFormatMaskSpaceBefore = 0x200;
constexpr DWORD kParaFormatMaskSpaceAfter = 0x400;

// Line-spacing rules.
constexpr int kParaLineRuleGap = 0;
constexpr int kParaLineRuleMultiple = 1;
constexpr int kParaLineRuleAtLeast = 2;
constexpr int kParaLineRuleExactly = 3;

// One paragraph's format in micrometres, and the room it has.
struct PARAGRAPH_FORMAT {
    int nRightIndent;
    int nFirstIndent;
    int nHangingIndent;
    int nAvailableWidth;
    int nAvailableHeight;
    int nLineGap;
    int nSpaceBefore;
    int nSpaceAfter;
    BYTE byReserved1;
    BYTE byAlignment;       // 0 left, 1 centred, 2 right, 3 justified, 4 distributed
    BYTE byCharAlignment;   // 0 top, 1 middle, 2 baseline, 3 bottom
    BYTE byReserved2;
    int nLineRule;
    int nLineMultiple;      // tenths of a line (rule 1)
    int nLineValue;         // rules 2 and 3
    BYTE abyReserved[20];
};
static_assert(sizeof(PARAGRAPH_FORMAT) == 68);
static_assert(offsetof(PARAGRAPH_FORMAT, nAvailableWidth) == 12);
static_assert(offsetof(PARAGRAPH_FORMAT, nLineGap) == 20);
static_assert(offsetof(PARAGRAPH_FORMAT, byAlignment) == 33);
static_assert(offsetof(PARAGRAPH_FORMAT, byCharAlignment) == 34);
static_assert(offsetof(PARAGRAPH_FORMAT, nLineRule) == 36);
static_assert(offsetof(PARAGRAPH_FORMAT, nLineMultiple) == 40);
static_assert(offsetof(PARAGRAPH_FORMAT, nLineValue) == 44);

constexpr int kTabStopCapacity = 128;
// The first entry at this position ends the list.
constexpr int kTabStopEnd = 0x7FFFFFFF;

struct TABSTOPENTRY {
    BYTE byKind;     // 0 left, 1 centred, 2 right, 3 decimal point, 4 bar
    BYTE byLeader;   // 0 none, 1 dots, 2 dashes, 3 underline, 4 ellipsis
    WORD wReserved;
    int nPosition;   // 1/100 mm
};
static_assert(sizeof(TABSTOPENTRY) == 8);

// A paragraph's tab stops in ascending order, ended by the first kTabStopEnd position (a full
// list has no end mark), and its default stop.
struct TABSTOPLIST {
    TABSTOPENTRY arrStops[kTabStopCapacity];
    int nDefault;    // 1/100 mm
};
static_assert(sizeof(TABSTOPLIST) == 1028);
static_assert(offsetof(TABSTOPLIST, nDefault) == 1024);

class CString;

// The sheets. Each runs modally and answers 1 on OK, else 0.
int ShowFontSheet(FONTSTRUCT* pRecord, int nStartPage);
// The font sheet under a caption of the caller's, its preview's Chinese sample by string id (0:
// none; kFontSheetProgramSample: the program's own), its East-Asian faces of a character set
// (kFontSheetProgramSample: the user interface's), and its underline-kind and over-decoration
// strips from the bitmaps of those ids (0: the program's).
constexpr int kFontSheetProgramSample = -1;
int RunFontSheet(FONTSTRUCT* pRecord, int nStartPage, const CString& strCaption, int nAsianSampleId,
                 int nAsianCharSet = kFontSheetProgramSample, UINT nUnderlineBitmap = 0, UINT nOverMarkBitmap = 0);
int ShowParagraphFormatSheet(PARAGRAPH_FORMAT* pRecord, DWORD* pdwMask);
int ShowTabStopSheet(TABSTOPLIST* pList);
