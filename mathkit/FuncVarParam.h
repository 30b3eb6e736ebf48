#pragma once
// FUNCVARPARAM: the record in which the dialog library's function-variable page
// asks the host to evaluate a formula (through the routine set with SetEEFunc),
// and in which the host answers. Both sides include this header; the fields
// stand in the system's order, pointers are 8 bytes.

#include <cstddef>

#include "platform/base/WinTypes.h"

class CPgVarIF;

constexpr int kFuncVarTextLength = 1024;
constexpr int kFuncVarMaxVariables = 26;

struct FUNCVARPARAM {
    int nOk;  // 1 when the value was computed; the library sets 0 before the call
    WCHAR szText[kFuncVarTextLength];  // the formatted result or the error report
    int nErrorOffset;  // of the compile error in the blank-free formula, -1 when none
    double dResult;  // also the partial value after an evaluation error
    WCHAR szFormula[kFuncVarTextLength];  // the host writes it back without blanks
    WCHAR szVariables[kFuncVarTextLength];  // the page's letters in use; not read by the host
    int nCount;  // variables in use, 0..26
    int nPrecision;  // 1, 10, ... 100000: 0 to 5 decimals
    double arrValues[kFuncVarMaxVariables];  // fixed value of variable k
    CPgVarIF* arrVarObjects[kFuncVarMaxVariables];  // when set, its current value replaces the fixed one
};

static_assert(offsetof(FUNCVARPARAM, szText) == 4);
static_assert(offsetof(FUNCVARPARAM, nErrorOffset) == 2052);
static_assert(offsetof(FUNCVARPARAM, dResult) == 2056);
static_assert(offsetof(FUNCVARPARAM, szFormula) == 2064);
static_assert(offsetof(FUNCVARPARAM, szVariables) == 4112);
static_assert(offsetof(FUNCVARPARAM, nCount) == 6160);
static_assert(offsetof(FUNCVARPARAM, nPrecision) == 6164);
static_assert(offsetof(FUNCVARPARAM, arrValues) == 6168);
static_assert(offsetof(FUNCVARPARAM, arrVarObjects) == 6376);
static_assert(sizeof(FUNCVARPARAM) == 6584);

// Variable k of the record is named by the k-th of these letters.
inline constexpr char kFuncVarLetters[] = "xyzabcdefghijklmnopqrstuvw";
