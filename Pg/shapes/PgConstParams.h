#pragma once
// The constant's parameter block as the creation record and the constant dialog hand it over:
// t, x, minimum, maximum, key step, continuous, precision multiplier. The dialog library's
// constant dialog fills the same record (CONSTVARPARAM).

#include "platform/base/WinTypes.h"

struct PgConstParams {
    double dPeriod = 1.0;
    double dChange = 1.0;
    double dMinimum = -100.0;
    double dMaximum = 100.0;
    double dKeyStep = 1.0;
    LONG nContinuous = 1;
    LONG nPrecision = 100;
};
static_assert(sizeof(PgConstParams) == 48, "the constant's parameters are 48 bytes");
