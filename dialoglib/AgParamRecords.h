#pragma once
// The parameter records of the analytic-curve parameter exports, shared with the host engine.
// The coefficient families are the program's own creation records; the formula families hold
// the formula in the platform's string object, which the library assigns.

#include <cstddef>

#include "Pg/curves/PgAgPowerLogIF.h"
#include "Pg/curves/PgAgTrigonometricIF.h"
#include "Pg/curves/PgCircleIFBase.h"
#include "platform/base/String.h"

// Line and conic parameters: the kind (line 0-2; conic 10 + form, 2, 100 + form), the
// coefficients, the range axis and the range.
using AGLINE_PARAM = PgEquationRecord;
using AGCONE_PARAM = PgEquationRecord;
static_assert(offsetof(PgEquationRecord, first) == 8 && offsetof(PgEquationRecord, third) == 24);
static_assert(offsetof(PgEquationRecord, nRangeAxis) == 40 && offsetof(PgEquationRecord, dRangeStart) == 48);
static_assert(offsetof(PgEquationRecord, dRangeEnd) == 56);

static_assert(offsetof(AgTrigonometricParam, nTrigKind) == 32 && offsetof(AgTrigonometricParam, xRange) == 40);
static_assert(offsetof(AgTrigonometricParam, yRange) == 64 && offsetof(PgAgRangeRecord, dStart) == 8);
static_assert(offsetof(AGPL_PARAM, dCoefficientA) == 8 && offsetof(AGPL_PARAM, xRange) == 48);

namespace krvdlg {

// y = f(x) (kind 0) or x = f(y) (kind 1) over its range.
struct AgGeneralParam {
    int nKind = 0;
    int nUnused = 0;
    double dUnused = 0.0;
    double dStart = 0.0;
    double dEnd = 0.0;
    CString strFormula;
};
static_assert(offsetof(AgGeneralParam, dStart) == 16 && offsetof(AgGeneralParam, strFormula) == 32);

// r = f(t) (kind 0, with the pi flag) or t = f(r) (kind 1) over its range.
struct AgPolarParam {
    int nKind = 0;
    int nUnused = 0;
    double dUnused = 0.0;
    double dStart = 0.0;
    double dEnd = 0.0;
    CString strFormula;
    int nAngleInPi = 0;
};
static_assert(offsetof(AgPolarParam, strFormula) == 32 && offsetof(AgPolarParam, nAngleInPi) == 40);

struct AgParamEquationParam {
    CString strFormulaX;
    CString strFormulaY;
    double dStart = 0.0;
    double dEnd = 0.0;
};
static_assert(offsetof(AgParamEquationParam, dStart) == 16 && offsetof(AgParamEquationParam, dEnd) == 24);

} // namespace krvdlg
