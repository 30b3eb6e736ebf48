// The analytic pages' creation sheets of the point, line and conic commands, bound for the
// view's analytic menu.

#include "Pg/curves/AgConicPages.h"
#include "Pg/curves/AgLinePages.h"
#include "view/QLViewAnalyticCommands.h"

namespace qlview_analytic_sheets {

constexpr UINT kPointCommand = 32820;
constexpr UINT kLineCommand = 32821;
constexpr UINT kConicCommand = 32824;

// The point's two axis coordinates go into the record's first and second.
int ShowPointRecordSheet(CPgCollect* pBoard, PgEquationRecord* pRecord)
{
    return ShowPointCreateSheet(pBoard, &pRecord->first, &pRecord->second);
}

const bool g_bBound = [] {
    SetAnalyticCreationSheet(kPointCommand, &ShowPointRecordSheet);
    SetAnalyticCreationSheet(kLineCommand, &ShowLineCreateSheet);
    SetAnalyticCreationSheet(kConicCommand, &ShowConicCreateSheet);
    return true;
}();

} // namespace qlview_analytic_sheets
