#pragma once
// What the constant dialog makes of the settings it was given on OK: an ordered range holding
// the value, steps no finer than the precision and a period no shorter than the timer's.

#include "dialoglib/VariableDialogs.h"

void ApplyConstVarLimits(double& dValue, CONSTVARPARAM& settings);
