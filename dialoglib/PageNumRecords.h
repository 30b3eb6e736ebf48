#pragma once
// The page-number records a host engine passes to the page number dialogs: the number's
// format, nested at byte 4 of the record of its place on the page.

#include <cstddef>

#include "platform/base/WinTypes.h"

struct KRVDLG_PAGENUMFORMAT_PARAM {
    BYTE sectionOptions;    // nonzero: the user may choose between continuing and a start number
    BYTE numberFormat;      // 0 .. 12
    BYTE continuePrevious;  // 1: continue from the previous section
    BYTE confirmed;         // set to 1 by the format dialog's OK
    int startNumber;
};
static_assert(sizeof(KRVDLG_PAGENUMFORMAT_PARAM) == 8);
static_assert(offsetof(KRVDLG_PAGENUMFORMAT_PARAM, startNumber) == 4);

struct KRVDLG_PAGENUMINSERT_PARAM {
    BYTE numberPosition;   // 0 .. 4
    BYTE numberAlign;      // 0 .. 4
    BYTE hideOnFirstPage;  // 1 when the first page shows no number
    BYTE reserved;
    KRVDLG_PAGENUMFORMAT_PARAM format;
};
static_assert(sizeof(KRVDLG_PAGENUMINSERT_PARAM) == 12);
static_assert(offsetof(KRVDLG_PAGENUMINSERT_PARAM, format) == 4);
