#pragma once
// Templates, controls, strings and bitmaps of the font, character spacing, paragraph and
// tab-stop dialogs.

#include <cstddef>

#include "platform/base/WinTypes.h"

// Templates.
constexpr UINT IDD_YFONT_DLG_EX = 278;
constexpr UINT IDD_YFONT_PAGE_EX = 304;
constexpr UINT IDD_YFONT_CHAR_SPACE = 1575;
constexpr UINT IDD_PARAGRAPH_NORMAL_PAGE = 274;
constexpr UINT IDD_PARA_TAB_STOP_PAGE = 433;

// Font pages.
constexpr UINT IDC_FONT_ASIAN_FACE = 1513;
constexpr UINT IDC_FONT_WESTERN_FACE = 1514;
constexpr UINT IDC_FONT_SIZE = 1516;
constexpr UINT IDC_FONT_STYLE = 1517;
constexpr UINT IDC_FONT_PREVIEW = 1518;
constexpr UINT IDC_FONT_STRIKEOUT = 1520;
constexpr UINT IDC_FONT_COLOUR = 1521;
constexpr UINT IDC_FONT_UNDERLINE_CHECK = 1523;
constexpr UINT IDC_FONT_UNDERLINE_KIND = 44250;
constexpr UINT IDC_FONT_EMPHASIS = 44251;
constexpr UINT IDC_FONT_OVERMARK = 44252;

// Character spacing page.
constexpr UINT IDC_CHAR_SCALE = 44250;
constexpr UINT IDC_CHAR_SPACING_KIND = 44251;
constexpr UINT IDC_CHAR_SPACING_AMOUNT = 44050;
constexpr UINT IDC_CHAR_SPACING_SPIN = 44400;
constexpr UINT IDC_CHAR_POSITION_KIND = 44252;
constexpr UINT IDC_CHAR_POSITION_AMOUNT = 44051;
constexpr UINT IDC_CHAR_POSITION_SPIN = 44401;

// Paragraph page.
constexpr UINT IDC_PARA_SPACE_AFTER = 1549;
constexpr UINT IDC_PARA_ALIGNMENT = 1550;
constexpr UINT IDC_PARA_SPACE_BEFORE = 1551;
constexpr UINT IDC_PARA_FIRST_INDENT = 1552;
constexpr UINT IDC_PARA_HANGING_INDENT = 1553;
constexpr UINT IDC_PARA_LINE_VALUE = 1556;
constexpr UINT IDC_PARA_PREVIEW = 1557;
constexpr UINT IDC_PARA_RIGHT_INDENT = 1558;
constexpr UINT IDC_PARA_CHAR_ALIGNMENT = 1559;
constexpr UINT IDC_PARA_LINE_SPACING = 44250;

// Tab-stop page.
constexpr UINT IDC_TAB_POSITION = 44250;
constexpr UINT IDC_TAB_DEFAULT = 44050;
constexpr UINT IDC_TAB_DEFAULT_SPIN = 44400;
constexpr UINT IDC_TAB_CLEARED = 44051;
constexpr UINT IDC_TAB_KIND_FIRST = 44200;    // 44200..44204 kinds 0..4
constexpr UINT IDC_TAB_LEADER_FIRST = 44205;  // 44205..44209 leaders 0..4
constexpr UINT IDC_TAB_SET = 44100;
constexpr UINT IDC_TAB_CLEAR = 44101;
constexpr UINT IDC_TAB_CLEAR_ALL = 44102;

// Strings.
constexpr UINT IDS_FORMAT_HUNDREDTHS_MM = 129;   // "%.2f 毫米"
constexpr UINT IDS_FORMAT_UNIT_MM = 1277;        // " 毫米"
constexpr UINT IDS_ALIGN_LEFT = 1397;            // .. 1401 the five line alignments
constexpr UINT IDS_CHAR_ALIGN_TOP = 1402;        // .. 1405 the four character alignments
constexpr UINT IDS_FONT_STYLE_REGULAR = 1418;    // .. 1421 the four styles
constexpr UINT IDS_FONT_PREVIEW_SAMPLE = 1426;
constexpr UINT IDS_FONT_SHEET_CAPTION = 1849;
constexpr UINT IDS_SPACING_STANDARD = 1850;      // 1851 expanded, 1852 condensed
constexpr UINT IDS_PARAGRAPH_SHEET_CAPTION = 33986;
constexpr UINT IDS_BAD_RIGHT_INDENT = 34003;
constexpr UINT IDS_BAD_FIRST_INDENT = 34004;
constexpr UINT IDS_BAD_HANGING_INDENT = 34005;
constexpr UINT IDS_BAD_SPACE_BEFORE = 34006;
constexpr UINT IDS_BAD_SPACE_AFTER = 34007;
constexpr UINT IDS_BAD_LINE_SPACING = 34008;
constexpr UINT IDS_TAB_SHEET_CAPTION = 35318;

// Bitmaps.
constexpr UINT IDB_LINE_STYLE_STRIP = 166;       // 12 cells of 90 pixels
constexpr UINT IDB_UNDERLINE_KINDS = 449;        // 18 cells of 64 pixels
constexpr UINT IDB_OVER_MARKS = 451;             // 14 cells of 64 pixels
constexpr int kDecorationCellWidth = 64;
constexpr int kDecorationCellHeight = 16;
constexpr int kUnderlineKindCount = 18;
constexpr int kOverMarkCount = 14;

struct StringTableEntry;
// The texts as the program registers them, for a library that shows these dialogs from its own
// resources.
const StringTableEntry* FormatDialogStringTable(size_t* pnCount);
