#pragma once
// The record the rulers and the editing view exchange: the page's extent and margins, the
// paragraph indents and the tab stops of the text being edited. Filled on the ruler's stack;
// positions are logical page units (1/1024 inch). It lives in memory only and never crosses a
// file or a library, so its pointer slots are the platform's 8-byte pointers.

#include <cstddef>

#include "platform/base/WinTypes.h"

class CUnitMapper;

constexpr LONG kRulerInfoSize = 448;
constexpr int kRulerTabCapacity = 128;
// A tab entry at this position is empty.
constexpr LONG kRulerTabEmpty = 0x7FFFFFFF;

// Mask bits: which fields a read answers or a change sends.
constexpr LONG kRulerMaskAll = -1;
constexpr LONG kRulerMaskHorzMargins = 0x4;
constexpr LONG kRulerMaskVertMargins = 0x40;
constexpr LONG kRulerMaskFirstIndent = 0x200;
constexpr LONG kRulerMaskLeftIndent = 0x400;
constexpr LONG kRulerMaskRightIndent = 0x800;
constexpr LONG kRulerMaskTabs = 0x1000;
constexpr LONG kRulerMaskMapperChanged = 0x2000;   // answer only

struct RulerTabEntry {
    LONG nPos = kRulerTabEmpty;   // from the left margin
    LONG nType = 0;               // 0 left, 1 right, 2 centre, 3 decimal
    LONG nAttribute = 0;          // kept and returned unchanged by the ruler
};
static_assert(sizeof(RulerTabEntry) == 12);

struct RulerInfo {
    LONG nSize = kRulerInfoSize;
    LONG nMask = 0;
    LONG nOriginX = 0;          // device x of the page's left edge in the view's client area
    LONG nOriginY = 0;
    LONG nPageWidth = 0;
    LONG nPageHeight = 0;
    LONG nLeftMargin = 0;       // from the page's left edge
    LONG nTopMargin = 0;
    LONG nRightMargin = 0;      // the right margin line, from the page's left edge
    LONG nBottomMargin = 0;
    LONG nMinWidth = 0;         // kept between the margins beyond the indents
    LONG nMinHeight = 0;
    LONG nMinLineWidth = 0;     // kept between the indents
    LONG nUnused52 = 0;
    LONG nFirstIndent = 0;      // from the left margin
    LONG nLeftIndent = 0;
    LONG nRightIndent = 0;      // from the right margin, leftward
    RulerTabEntry* pTabs = nullptr;   // the ruler's array, not owned here
    LONG nTabCapacity = 0;
    LONG nTabCount = 0;
    BYTE abUnused[352] = {};
    CUnitMapper* pMapper = nullptr;   // the ruler's own mapper
};
static_assert(offsetof(RulerInfo, nMinLineWidth) == 48);
static_assert(offsetof(RulerInfo, nFirstIndent) == 56);
static_assert(offsetof(RulerInfo, nRightIndent) == 64);
static_assert(offsetof(RulerInfo, pTabs) == 72);
static_assert(sizeof(RulerInfo) == kRulerInfoSize);

struct PAGEDESCINFO;

// Takes the page container's answer to the ruler request into the ruler's record, field by
// field: the container's record has 4-byte slots where the ruler keeps pointers, so it is
// never handed the ruler's record itself. The container gives no indents and no tab list.
void TakePageDescription(const PAGEDESCINFO& desc, RulerInfo* pInfo);

class CDrawableObj;

// While a text is edited in the object, the ruler shows its paragraph: the object's left and
// right edges stand for the margins, the caret paragraph gives the indents and the tab stops
// (at most nTabCapacity of them into pTabs). FALSE, with the record unchanged, when the
// object edits no text.
BOOL TakeEditedParagraph(CDrawableObj* pObject, RulerTabEntry* pTabs, int nTabCapacity, RulerInfo* pInfo);
