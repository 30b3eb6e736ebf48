#pragma once
// The colour of a parameter value by a colour-by-parameter record, as the dialog library gives
// it to the host: the record's range ordered in place first, and a range no wider than the
// tolerance giving the ramp's first colour in every mode, so that no period is counted over it.

#include "dialoglib/ParamColor.h"

COLORREF ParamColorOfValue(PARAMCOLOR* pSettings, double dValue);
