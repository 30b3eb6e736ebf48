#pragma once
// A section's page layout as the host engine hands it over: paper, margins, gutter, header and
// footer distances and the section's columns, in thousandths of a millimetre. The record
// crosses the export boundary as it stands (115 little-endian ints), so its offsets are fixed.
// The routines below keep it consistent: one repairs a whole record, one adapts a record
// after a single edit, one draws the page the dialogs preview.

#include <cstddef>

#include "platform/base/Rect.h"

class CDC;

constexpr int kPageLayoutMaxColumns = 45;
// The least text width or height, and the least column: 13 mm.
constexpr int kPageLayoutMinExtent = 13000;
// The least paper side: 50 mm.
constexpr int kPageLayoutMinPaper = 50000;

// gutterPos
constexpr int kGutterLeft = 0;
constexpr int kGutterTop = 1;
constexpr int kGutterRight = 2;

struct PAGE_LAYOUT {
    int width;
    int height;
    int applyTo;  // 0 whole document, 1 this section, 2 after the insertion point, 3 selected text
    int marginLeft;
    int marginRight;
    int marginTop;
    int marginBottom;
    int gutterPos;
    int gutter;
    int headerDistance;
    int footerDistance;
    int equalColumns;
    int columnCount;
    int separatorLine;
    int columnWidth[kPageLayoutMaxColumns];
    int columnSpacing[kPageLayoutMaxColumns];  // the space after each column
    int reserved1[8];   // the host's: passed through
    int orientation;    // 0 portrait, 1 landscape
    int reserved2[2];   // the host's: passed through
};
static_assert(sizeof(PAGE_LAYOUT) == 460);
static_assert(offsetof(PAGE_LAYOUT, applyTo) == 8);
static_assert(offsetof(PAGE_LAYOUT, gutterPos) == 28);
static_assert(offsetof(PAGE_LAYOUT, footerDistance) == 40);
static_assert(offsetof(PAGE_LAYOUT, separatorLine) == 52);
static_assert(offsetof(PAGE_LAYOUT, columnWidth) == 56);
static_assert(offsetof(PAGE_LAYOUT, columnSpacing) == 236);
static_assert(offsetof(PAGE_LAYOUT, reserved1) == 416);
static_assert(offsetof(PAGE_LAYOUT, orientation) == 448);
static_assert(offsetof(PAGE_LAYOUT, reserved2) == 452);

// The gutter where it takes text width (left or right) or text height (top); 0 elsewhere.
int HorizontalGutter(const PAGE_LAYOUT& layout);
int VerticalGutter(const PAGE_LAYOUT& layout);
// width - marginLeft - marginRight - horizontal gutter, held within the int range.
int PageTextWidth(const PAGE_LAYOUT& layout);
int PageTextHeight(const PAGE_LAYOUT& layout);

// Repairs the whole record: paper sides, scopes, margins and gutter that leave room for 13 mm
// of text, and columns that fill the text width. Always 1.
int NormalizePageLayout(PAGE_LAYOUT* pLayout);
// Adapts pEdited after one edit made to a copy of pBefore: 1 when the edit had to be refused
// (the caller puts the copy back) or a value was reduced, else 0.
int ReconcilePageLayout(PAGE_LAYOUT* pEdited, const PAGE_LAYOUT* pBefore);

// The page preview into rcControl's size (origin 0, 0) of pDC: the page in its proportions
// with its shadow, the hatched gutter, the text lines of every column, the separators, and
// with bSectionBand the lines of the previous section above them. FALSE when the paper has no
// positive size: then only the background was filled and nothing should be shown.
BOOL DrawPagePreview(CDC* pDC, const CRect& rcControl, const PAGE_LAYOUT& layout, BOOL bSectionBand);
