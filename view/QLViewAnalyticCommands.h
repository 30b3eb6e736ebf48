#pragma once
// The creation sheets of the analytic menu that the view reaches through a binding: the point
// (32820), line (32821) and conic (32824) sheets fill an equation record and answer 1 on OK.

#include "platform/base/WinTypes.h"

class CPgCollect;
struct PgEquationRecord;

using AnalyticCreationSheet = int (*)(CPgCollect* pBoard, PgEquationRecord* pRecord);
// Binds the sheet of one of those commands; null unbinds it.
void SetAnalyticCreationSheet(UINT nCommand, AnalyticCreationSheet pfnSheet);
