/*
 * Fixes the numbers by which the property sheet, its pages, pictures, cursor and texts are found,
 * so each value has to match the one its resource is registered under.
 */
#pragma once
// Template, control and string ids of the object property sheet and its shared pages.

#include "platform/base/WinTypes.h"

// ---- Templates
constexpr UINT IDD_ATTRIB_SHEET = 118;
constexpr UINT IDD_LINE_STYLE_PAGE = 179;
constexpr UINT IDD_PAGE_ROTATE = 181;
constexpr UINT IDD_PAGE_COMMON_EDIT = 187;
constexpr UINT IDD_PAGE_COMMON_RATIO = 193;
constexpr UINT IDD_LINE_ATTR = 232;
constexpr UINT IDD_PAGE_COMMON_CHECK = 319;
constexpr UINT IDD_PAGE_GROUP = 493;

// ---- The sheet
constexpr UINT IDC_ATTRIB_TREE = 1450;
constexpr UINT IDC_ATTRIB_PAGE_AREA = 1146;
constexpr UINT IDC_ATTRIB_SEPARATOR = 1121;
constexpr UINT IDC_ATTRIB_SPARE = 1134;
// PropertySheetBitmaps.cpp registers the strip of four images under this id while the program
// starts.
constexpr UINT IDB_ATTRIB_TREE_IMAGES = 135;

// A page reports whether its fields are valid: lParam 0 keeps the sheet open on OK.
constexpr UINT WM_ATTRIB_PAGE_VALIDITY = 0x0400 + 100;

// ---- Line style and arrow controls
constexpr UINT IDC_LINE_COLOUR = 1295;
constexpr UINT IDC_LINE_WIDTH = 1298;
constexpr UINT IDC_LINE_DASH = 1296;
constexpr UINT IDC_LINE_END = 1297;
constexpr UINT IDC_LINE_COMPOUND = 1299;
constexpr UINT IDC_START_ARROW_KIND = 1293;
constexpr UINT IDC_END_ARROW_KIND = 1294;
constexpr UINT IDC_START_ARROW_LENGTH = 1098;
constexpr UINT IDC_END_ARROW_LENGTH = 1094;
constexpr UINT IDC_START_ARROW_ANGLE = 1096;
constexpr UINT IDC_END_ARROW_ANGLE = 1092;
constexpr UINT IDC_START_ARROW_RATIO = 1097;
constexpr UINT IDC_END_ARROW_RATIO = 1093;
constexpr UINT IDC_LINE_PREVIEW = 1292;

// ---- The colours-and-lines page
constexpr UINT IDC_LINE_ATTR_DASH = 1290;
constexpr UINT IDC_LINE_ATTR_WIDTH = 1291;
constexpr UINT IDC_LINE_ATTR_SWATCH = 1288;
constexpr UINT IDC_LINE_ATTR_CHANGE = 1125;
constexpr UINT IDC_LINE_ATTR_SQUARE = 1289;
constexpr UINT IDC_FILL_ATTR_SWATCH = 1169;
constexpr UINT IDC_FILL_ATTR_LABEL = 1446;
constexpr UINT IDC_FILL_ATTR_CHANGE = 1126;
constexpr UINT IDC_FILL_ATTR_NONE = 1327;

// ---- Common pages
constexpr UINT IDC_COMMON_CHECK_FIRST = 1215;
constexpr UINT IDC_COMMON_LABEL_FIRST = 44000;
// With kCommonPageItems at 8, consecutive ids from here run 44050..44057, clear of labels from
// 44000 and radios from 44200.
constexpr UINT IDC_COMMON_EDIT_FIRST = 44050;
constexpr UINT IDC_COMMON_RADIO_FIRST = 44200;
constexpr UINT IDC_ROTATE_ANGLE = 1415;
constexpr UINT IDC_ROTATE_DIAL = 1416;
// The same number as IDC_COMMON_EDIT_FIRST: within one dialog a lookup by id could not tell the
// two apart.
constexpr UINT IDC_GROUP_NAME = 44050;
constexpr int kCommonPageItems = 8;
// Nothing is registered under this id until RegisterRotateCursor has run.
constexpr UINT IDC_ROTATE_CURSOR = 1323;

// ---- Strings
constexpr UINT IDS_DEFAULT_ATTRIBUTES = 215;
// PropertyPageStrings.cpp spells these string ids as plain numbers, so a change here has to be
// made there as well. The text starts with a space, which lets it follow a number directly.
constexpr UINT IDS_UNIT_MM = 1277;
constexpr UINT IDS_UNIT_DEGREE = 1278;
constexpr UINT IDS_FILL_GROUP = 1321;
constexpr UINT IDS_END_ROUND = 1412;
constexpr UINT IDS_END_SQUARE = 1413;
constexpr UINT IDS_END_HEADLESS = 1529;
