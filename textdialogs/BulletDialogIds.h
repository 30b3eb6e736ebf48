#pragma once
// Templates, controls and strings of the bullets-and-numbering sheet, its pages and dialogs.

#include <cstddef>

#include "platform/base/WinTypes.h"

// Templates.
constexpr UINT IDD_BULLET_LIST_STYLE_PAGE = 200;
constexpr UINT IDD_BULLET_NUMBER_DEF = 207;
constexpr UINT IDD_BULLET_LIST_STYLE_DEF = 1565;
constexpr UINT IDD_BULLET_MULTI_PAGE = 1566;
constexpr UINT IDD_BULLET_MULTI_DEF = 1567;
constexpr UINT IDD_BULLET_NUMBER_PAGE = 1568;
constexpr UINT IDD_BULLET_PICTURE_SELECT = 1569;
constexpr UINT IDD_BULLET_SYMBOL_PAGE = 1570;
constexpr UINT IDD_BULLET_SYMBOL_DEF = 1571;

// The eight cells of a page (1098, then 44000..44006) and the twelve of the picture grid
// (1098, then 44000..44010).
constexpr UINT IDC_BULLET_CELL_FIRST = 1098;
constexpr UINT IDC_BULLET_CELL_NEXT = 44000;
constexpr UINT IDC_BULLET_PREVIEW = 1098;
constexpr UINT IDC_BULLET_MULTI_SEPARATOR = 44000;
constexpr UINT IDC_BULLET_SYMBOL_PREVIEW = 44005;
constexpr UINT IDC_BULLET_PICTURE_AREA = 44011;
constexpr UINT IDC_BULLET_EDIT_FIRST = 44050;     // 44050..44055
constexpr UINT IDC_BULLET_CUSTOMIZE = 44100;
constexpr UINT IDC_BULLET_BUTTON_2 = 44101;
constexpr UINT IDC_BULLET_PICTURE = 44102;
constexpr UINT IDC_BULLET_FONT = 44103;
constexpr UINT IDC_BULLET_COLOUR = 44104;
constexpr UINT IDC_BULLET_RESET = 44124;
constexpr UINT IDC_BULLET_ADD_TO_TEMPLATE = 44152;
constexpr UINT IDC_BULLET_RESTART = 44200;
constexpr UINT IDC_BULLET_CONTINUE = 44201;
constexpr UINT IDC_BULLET_COMBO_FIRST = 44250;    // 44250..44256
constexpr UINT IDC_BULLET_LIST = 44300;
constexpr UINT IDC_BULLET_SCROLL = 44350;
constexpr UINT IDC_BULLET_SCROLL_PLACE = 44351;
constexpr UINT IDC_BULLET_SPIN_FIRST = 44400;     // 44400..44403

// Strings.
constexpr UINT IDS_BULLET_FACE_SONG = 1266;       // "宋体"
constexpr UINT IDS_BULLET_SHEET_CAPTION = 1731;
constexpr UINT IDS_BULLET_RESET = 1732;
constexpr UINT IDS_BULLET_BAD_POSITION = 1733;
constexpr UINT IDS_BULLET_POSITION_FORMAT = 1734;
constexpr UINT IDS_BULLET_PICTURE_TITLE = 1735;
constexpr UINT IDS_BULLET_STYLE_NONE = 1736;      // .. 1747 the twelve number styles
constexpr UINT IDS_BULLET_ALIGN_LEFT = 1748;      // .. 1750
constexpr UINT IDS_BULLET_LEVEL_FIRST = 1751;     // .. 1759 "第一级别" .. "第九级别"
constexpr UINT IDS_BULLET_LIST_NONE = 1760;       // .. 1762 the built-in list styles
constexpr UINT IDS_BULLET_LEVEL_N = 1763;
constexpr UINT IDS_BULLET_NEED_NAME = 1764;
constexpr UINT IDS_BULLET_CHAPTER = 1811;
constexpr UINT IDS_BULLET_HEADING = 1812;
constexpr UINT IDS_BULLET_NONE = 1813;

// The ids that differ where another module carries the list-style and multi-level dialogs:
// their templates, the preview placeholders, the multi-level page's no-list cell (the presets
// follow it; the program's start again at 44000) and the list-style dialog's format button.
struct BulletDialogLayout {
    UINT nListStylePage;
    UINT nListStyleDialog;
    UINT nMultiLevelPage;
    UINT nMultiLevelDialog;
    UINT nListStylePreview;
    UINT nMultiLevelPreview;
    UINT nNoListCell;
    UINT nFormatButton;
};
constexpr BulletDialogLayout kProgramBulletLayout{
    IDD_BULLET_LIST_STYLE_PAGE, IDD_BULLET_LIST_STYLE_DEF, IDD_BULLET_MULTI_PAGE, IDD_BULLET_MULTI_DEF,
    IDC_BULLET_PREVIEW,         IDC_BULLET_PREVIEW,        IDC_BULLET_CELL_FIRST, 1077};

constexpr int kBulletStyleCount = 12;             // "无" and styles 0..10
constexpr int kBulletAlignmentCount = 3;

struct StringTableEntry;
// The texts as the program registers them, for a library that shows these dialogs from its own
// resources.
const StringTableEntry* BulletDialogStringTable(size_t* pnCount);
