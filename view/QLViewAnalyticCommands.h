#pragma once
// The creation sheets of the analytic menu that the view reaches through a binding: the point
// (32820), line (32821) and conic (32824) sheets fill an equation record and answer 1 on OK.

#include "platform/base/WinTypes.h"

class CPgCollect;
class CQLView;
struct PgCreateParams;
struct PgEquationRecord;

using AnalyticCreationSheet = int (*)(CPgCollect* pBoard, PgEquationRecord* pRecord);
// Binds the sheet of one of those commands; null unbinds it.
void SetAnalyticCreationSheet(UINT nCommand, AnalyticCreationSheet pfnSheet);

// The record of a point (32820) or a line (32821) built at once in the selected board: its
// bound sheet runs over the board, and on OK the point takes the two axis coordinates in its
// extra slot, the line its equation in the transform slot with option 100. FALSE on Cancel,
// for another command, or without a board or a bound sheet.
BOOL FillCoordinateElementRecord(CQLView* pView, UINT nCommand, PgCreateParams* pRecord);
