// The point and polygon-count exports: scalar values of the host's, read before and written
// after a tab sheet. A Cancel writes nothing, and the regular polygon's angle, which its
// rotation page writes while the user types, is put back.

#include "dialoglib/LocalResource.h"
#include "dialoglib/OrvaneExport.h"
#include "dialoglib/PgPointAttrDlg.h"
#include "dialoglib/SinglePageSheet.h"
#include "graphics/PgRotateDlg.h"
#include "graphics/SmallObjectDialogs.h"

namespace pg_scalar_exports {

constexpr UINT kIdsPointSheet = 5029;
constexpr UINT kIdsRegularPolygonSheet = 5023;
constexpr UINT kIdsPolygonSheet = 5024;

int AskSides(UINT nIDCaption, long& nSides)
{
    CLocalResource resource;
    CDlgNumOfRightPoly page;
    if (!RunSinglePageSheet(nIDCaption, page))
        return 0;
    nSides = page.m_nSides;
    return 1;
}

} // namespace pg_scalar_exports

KRVDLG_EXPORT int KRVDLGGetPgPointAttr(unsigned long& nRadius, unsigned long& crColor)
{
    CLocalResource resource;
    CPgPointAttrDlg page(static_cast<DWORD>(nRadius), static_cast<COLORREF>(crColor), 0);
    if (!RunSinglePageSheet(pg_scalar_exports::kIdsPointSheet, page))
        return 0;
    nRadius = page.m_dwRadius;
    crColor = page.m_crColor;
    return 1;
}

KRVDLG_EXPORT int KRVDLGGetPgNRightPoly(long& nSides, long& nAngle)
{
    CLocalResource resource;
    int nWorkingAngle = static_cast<int>(nAngle);
    CDlgNumOfRightPoly sides;
    CPgRotateDlg rotation(&nWorkingAngle);
    if (!RunPageSheet(pg_scalar_exports::kIdsRegularPolygonSheet, {&sides, &rotation}))
        return 0;
    nSides = sides.m_nSides;
    nAngle = nWorkingAngle;
    return 1;
}

KRVDLG_EXPORT int KRVDLGGetPgNPoly(long& nSides) { return pg_scalar_exports::AskSides(pg_scalar_exports::kIdsPolygonSheet, nSides); }

KRVDLG_EXPORT int KRVDLGGetChemBondNPoly(long& nSides)
{
    return pg_scalar_exports::AskSides(pg_scalar_exports::kIdsRegularPolygonSheet, nSides);
}
