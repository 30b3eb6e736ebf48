/*
 * Instantiates the ratio copy template for triangles and supplies the class's runtime creation and
 * display name.
 */
#include "Pg/shapes/PgTriangleByRatioIF.h"

#include "Pg/shapes/PgRatioCopyShapeImpl.h"

template class CPgRatioCopyShape<CPgTriangleIFBase>;

IMPLEMENT_DYNCREATE(CPgTriangleByRatioIF, CPgTriangleIFBase)

void CPgTriangleByRatioIF::GetDisplayName(CString& strOut) const
{
    constexpr UINT kIdsDisplayName = 35801;
    strOut.LoadString(kIdsDisplayName);
}
