/*
 * Instantiates the ratio-copy template for the plain polygon base here and loads the shape's
 * display name.
 */
#include "Pg/shapes/PgPolygonByRatioIF.h"

#include "Pg/shapes/PgRatioCopyShapeImpl.h"

template class CPgRatioCopyShape<CPgPolygonIFBase>;

IMPLEMENT_DYNCREATE(CPgPolygonByRatioIF, CPgPolygonIFBase)

void CPgPolygonByRatioIF::GetDisplayName(CString& strOut) const
{
    constexpr UINT kIdsDisplayName = 35811;
    strOut.LoadString(kIdsDisplayName);
}
