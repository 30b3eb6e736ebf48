#pragma once
// The stored records of tables: the cell's attributes and areas, the table's attributes and
// areas, and the transient list the layout builds while it aligns merged pieces. Each goes
// raw into streams, so each keeps its size and field offsets.

#include <cstddef>
#include <utility>

#include "graphics/LineAttr.h"
#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

// The least column width and row height, in document units.
constexpr int kTableMinColumnWidth = 250;
constexpr int kTableMinRowHeight = 250;
// The vertical alignment bits of a cell's flags.
constexpr DWORD kCellAlignMask = 0x30;
constexpr DWORD kCellAlignCentre = 0x10;
constexpr DWORD kCellAlignBottom = 0x20;
// Flag bit 0 of a table: the cell spacing applies.
constexpr DWORD kTableSpacingAllowed = 0x1;

// A LineAttr of the defaults with the given kind byte.
inline LineAttr TableLine(BYTE byKind)
{
    LineAttr line;
    line.byDashType = byKind;
    return line;
}

// The rectangle with left <= right and top <= bottom.
inline RECT NormalizedRect(RECT rc)
{
    if (rc.left > rc.right)
        std::swap(rc.left, rc.right);
    if (rc.top > rc.bottom)
        std::swap(rc.top, rc.bottom);
    return rc;
}

// The largest extent a stored size, inset, spacing or place may have (about 4000 inches):
// larger ones are damage, and the layout's sums stay within range.
constexpr LONG kTableMaxExtent = 1 << 22;

inline bool IsTableExtent(LONG n, LONG nLeast = 0)
{
    return n >= nLeast && n <= kTableMaxExtent;
}

// One area of a cell: a band of the cell's full width.
struct TC_MULTIAREA {
    // The text part; the area's full height adds the top and bottom insets.
    LONG nHeight = 0;
    // The first text row the area shows; -1 for an area that only gives the cell height.
    LONG nFirstRow = 0;
    LONG x = 0;
    LONG y = 0;
};
static_assert(sizeof(TC_MULTIAREA) == 16);

// A stored area the layout can use: its height and place within the extents.
inline bool IsSaneArea(const TC_MULTIAREA& area)
{
    return IsTableExtent(area.nHeight) && IsTableExtent(area.x, -kTableMaxExtent) &&
           IsTableExtent(area.y, -kTableMaxExtent) && area.nFirstRow >= -1;
}

struct TABLECELLATTR {
    // Bits 4-5 the vertical alignment; the other bits are kept.
    DWORD dwFlags = 0;
    BYTE byReserved = 0;
    BYTE abPadding[3] = {0, 0, 0};
    LONG nWidth = 0;
    LONG nHeight = 0;
    LONG nLeftInset = 100;
    LONG nTopInset = 0;
    LONG nRightInset = 100;
    LONG nBottomInset = 0;
    SFillStyle fill = SFillStyle(kFillNone, 0, 0, -1);
    LineAttr lineLeft;
    LineAttr lineTop;
    LineAttr lineRight;
    LineAttr lineBottom;
    // Columns and rows merged into this cell beyond its own; 0 for a cell that is not merged.
    LONG nColumnSpan = 0;
    LONG nRowSpan = 0;
    LineAttr lineDiagonalDown = TableLine(kDashNone);
    LineAttr lineDiagonalUp = TableLine(kDashNone);
    RECT rc = {0, 0, 0, 0};
};
static_assert(sizeof(TABLECELLATTR) == 292, "a cell's attributes travel as a 292-byte raw record");
static_assert(offsetof(TABLECELLATTR, nWidth) == 8 && offsetof(TABLECELLATTR, nLeftInset) == 16);
static_assert(offsetof(TABLECELLATTR, fill) == 32 && offsetof(TABLECELLATTR, lineLeft) == 52);
static_assert(offsetof(TABLECELLATTR, lineTop) == 88 && offsetof(TABLECELLATTR, lineRight) == 124);
static_assert(offsetof(TABLECELLATTR, lineBottom) == 160 && offsetof(TABLECELLATTR, nColumnSpan) == 196);
static_assert(offsetof(TABLECELLATTR, nRowSpan) == 200 && offsetof(TABLECELLATTR, lineDiagonalDown) == 204);
static_assert(offsetof(TABLECELLATTR, lineDiagonalUp) == 240 && offsetof(TABLECELLATTR, rc) == 276);

struct TABLEATTR {
    // Bit 0: the spacing applies; the other bits pass through.
    DWORD dwFlags = 0;
    // Written by the layout.
    LONG nWidth = 2000;
    LONG nHeight = 2000;
    // The default cell margins: left, top, right, bottom.
    LONG arrMargins[4] = {0, 0, 0, 0};
    LONG nSpacing = 0;
    SFillStyle fill = SFillStyle(kFillNone, 0, 0, -1);
    LineAttr lineLeft;
    LineAttr lineTop;
    LineAttr lineRight;
    LineAttr lineBottom;
    // Added to the left edge while the table is selected (state flag 0x2).
    LONG nGridOffset = 0;
    // The rows from row 0 that repeat at the top of every area after the first.
    LONG nHeadingRows = 0;
};
static_assert(sizeof(TABLEATTR) == 204, "a table's attributes travel as a 204-byte raw record");
static_assert(offsetof(TABLEATTR, nSpacing) == 28 && offsetof(TABLEATTR, fill) == 32);
static_assert(offsetof(TABLEATTR, lineLeft) == 52 && offsetof(TABLEATTR, lineBottom) == 160);
static_assert(offsetof(TABLEATTR, nGridOffset) == 196 && offsetof(TABLEATTR, nHeadingRows) == 200);

// One piece of the table drawn in one place.
struct TABLEAREADATA {
    LONG nPage = 0;
    LONG nHeight = 0;
    LONG nFirstRow = 0;
    LONG nFirstRowPiece = 0;
    LONG nLastRow = 0;
    // -1 when the last row goes on in the next area.
    LONG nLastRowPiece = 0;
    LONG nLeft = 0;
    LONG nTop = 0;
    LONG nHeadingHeight = 0;
};
static_assert(sizeof(TABLEAREADATA) == 36);

// The layout's transient list of row bands while it aligns merged pieces; never stored.
struct TABLEAREALIST {
    LONG nTop = 0;
    LONG nBottom = 0;
    LONG nArea = 0;
    LONG nRow = 0;
};
static_assert(sizeof(TABLEAREALIST) == 16);
