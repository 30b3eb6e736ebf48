#pragma once
// The records of the table dialogs for a host engine, shared with the host: fields in order,
// 32-bit fields, 8-byte pointers, the host's text handle as its 32-bit value.

#include <cstddef>

#include "platform/base/WinTypes.h"

struct SFillStyle;
struct TABLEBORDERRECORD;
struct TABLENORMALRECORD;

// The new-table record without the placement rectangle.
struct KRVDLG_CREATETABLESTRUCT {
    LONG nColumns;
    LONG nRows;
    LONG nReserved[2];
    LONG bRemember;
};
static_assert(sizeof(KRVDLG_CREATETABLESTRUCT) == 20 && offsetof(KRVDLG_CREATETABLESTRUCT, bRemember) == 16);

// The separator codes of the text-table conversions.
constexpr UINT kSeparatorParagraph = 13;
constexpr UINT kSeparatorTab = 9;
constexpr UINT kSeparatorComma = 44;
constexpr UINT kSeparatorSpace = 32;

struct KRVDLG_TXT2TBL_PARAM {
    DWORD hText;       // the host's text being converted
    LONG nColumns;
    LONG nRows;
    BYTE reserved[12]; // not used by the dialog
    UINT nSeparator;
};
static_assert(offsetof(KRVDLG_TXT2TBL_PARAM, nColumns) == 4 && offsetof(KRVDLG_TXT2TBL_PARAM, nRows) == 8);
static_assert(offsetof(KRVDLG_TXT2TBL_PARAM, nSeparator) == 24 && sizeof(KRVDLG_TXT2TBL_PARAM) == 28);

struct KRVDS_TABLECOLLECT_ATTR {
    DWORD dwHostContext; // the engine context the pages' previews draw with
    SFillStyle* pTableFill;
    SFillStyle* pCellFill;
    TABLEBORDERRECORD* pTableBorders;
    TABLEBORDERRECORD* pCellBorders;
    TABLENORMALRECORD* pNormal;
};
static_assert(offsetof(KRVDS_TABLECOLLECT_ATTR, pTableBorders) == 24 && sizeof(KRVDS_TABLECOLLECT_ATTR) == 48);

// What KRVGetBorderFill and KRVSetBorderFill exchange with the host object.
constexpr int kBorderFillParagraph = 0;
constexpr int kBorderFillText = 1;
struct KRVDLG_BORDERFILL_REQUEST {
    int nKind;
    TABLEBORDERRECORD* pBorders;
    SFillStyle* pFill;
};
static_assert(offsetof(KRVDLG_BORDERFILL_REQUEST, pBorders) == 8 && sizeof(KRVDLG_BORDERFILL_REQUEST) == 24);
