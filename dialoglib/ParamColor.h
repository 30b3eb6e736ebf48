#pragma once
// The colour-by-value settings both dialog libraries and the program hand across: 32 bytes,
// little-endian, laid out the same in memory and in every stream.

#include <cstddef>

#include "platform/base/WinTypes.h"

struct PARAMCOLOR {
    int nGrey;  // 0 colour spectrum, any other value grey scale
    int nReserved1;
    double dFrom;  // start of the parameter range
    double dTo;    // end of the parameter range
    int nCycle;    // 0 none, 1 one way, 2 two ways
    int nReserved2;
};
static_assert(offsetof(PARAMCOLOR, dFrom) == 8);
static_assert(offsetof(PARAMCOLOR, dTo) == 16);
static_assert(offsetof(PARAMCOLOR, nCycle) == 24);
static_assert(sizeof(PARAMCOLOR) == 32);

// The colour of a value in the settings' range, as the dialog library exports it.
using PgColorFromValueFn = COLORREF (*)(PARAMCOLOR* pSettings, double dValue);
// The colour-by-parameter dialog: 1 on OK with the settings edited, 0 on Cancel.
using PgParameterColorDlgFn = int (*)(PARAMCOLOR* pSettings, void* pParentView);
