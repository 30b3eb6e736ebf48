// The board's analytic sheets by family: the point, line, circle and ellipse equation sheets.

#include "Pg/curves/AgConicPages.h"
#include "Pg/curves/AgLinePages.h"
#include "Pg/PgBoardSites.h"
#include "Pg/curves/PgEllipseIFBase.h"
#include "Pg/board/PgLineIFBase.h"
#include "Pg/board/PgPointIFBase.h"

// The dynamic_cast checks the family: a null pointer or an element of another family gives 0 and
// opens no sheet. The other three methods work the same way.
int CPgAnalyticSheetSite::ShowPointSheet(CPgInterface* pPoint)
{
    auto* p = dynamic_cast<CPgPointIFBase*>(pPoint);
    return p != nullptr ? ShowPointEquationSheet(p) : 0;
}

int CPgAnalyticSheetSite::ShowLineSheet(CPgInterface* pLine)
{
    auto* p = dynamic_cast<CPgLineIFBase*>(pLine);
    return p != nullptr ? ShowLineEquationSheet(p) : 0;
}

int CPgAnalyticSheetSite::ShowCircleSheet(CPgInterface* pCircle)
{
    // The circle and ellipse sheets also return 0 when cancelled, so a caller cannot tell a
    // refused element from a cancelled sheet.
    auto* p = dynamic_cast<CPgCircleIFBase*>(pCircle);
    return p != nullptr ? ShowCircleEquationSheet(p) : 0;
}

int CPgAnalyticSheetSite::ShowEllipseSheet(CPgInterface* pEllipse)
{
    auto* p = dynamic_cast<CPgEllipseIFBase*>(pEllipse);
    return p != nullptr ? ShowEllipseEquationSheet(p) : 0;
}
