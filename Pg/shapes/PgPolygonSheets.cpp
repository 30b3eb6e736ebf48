// The creation sheets of the regular and the free polygon; the view's polygon commands
// (32906, 32907) ask them and arm the creation tool with what they filled.

#include "Pg/shapes/PgPolygonSheets.h"

#include "graphics/PgRotateDlg.h"
#include "graphics/SmallObjectDialogs.h"
#include "platform/base/Resource.h"
#include "platform/ui/PropertySheet.h"

namespace pg_polygon_sheets {

constexpr UINT kIdsRegularPolygonSheet = 1274;
constexpr UINT kIdsFreePolygonSheet = 1275;
constexpr WORD kClassRegularPolygon = 10410;
constexpr WORD kClassFreePolygon = 10411;

// Resets the whole record before setting the three fields, so nothing from an earlier use remains.
// Fields beyond these must be set after this call.
void FillRecord(PgCreateParams* pRecord, WORD wClass, int nSides)
{
    *pRecord = PgCreateParams{};
    pRecord->wHandleClass = kPgHandleClassId;
    pRecord->wImplClass = wClass;
    pRecord->nClassWord = nSides;
}

} // namespace pg_polygon_sheets

BOOL PgRunRegularPolygonSheet(PgCreateParams* pRecord, CWnd* pParent)
{
    using namespace pg_polygon_sheets;
    if (pRecord == nullptr)
        return FALSE;
    int nAngle = 0;
    CPropertySheet sheet(LoadText(kIdsRegularPolygonSheet), pParent);
    // Takes the Apply button off the sheet, leaving OK and Cancel as the ways to finish; the flag
    // has to be set before DoModal creates the window.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    CDlgNumOfRightPoly sidesPage;
    // The page works on nAngle through this pointer, so the variable must outlive the page and is
    // read only after DoModal.
    CPgRotateDlg rotatePage(&nAngle);
    sheet.AddPage(&sidesPage);
    sheet.AddPage(&rotatePage);
    if (sheet.DoModal() != IDOK)
        return FALSE;
    FillRecord(pRecord, kClassRegularPolygon, sidesPage.m_nSides);
    // Has to follow FillRecord, which would otherwise wipe the angle again.
    pRecord->nSecond = CPgRotateDlg::NormaliseAngle(nAngle);
    return TRUE;
}

BOOL PgRunFreePolygonSheet(PgCreateParams* pRecord, CWnd* pParent)
{
    using namespace pg_polygon_sheets;
    if (pRecord == nullptr)
        return FALSE;
    CPropertySheet sheet(LoadText(kIdsFreePolygonSheet), pParent);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    CDlgNumOfRightPoly sidesPage;
    sheet.AddPage(&sidesPage);
    if (sheet.DoModal() != IDOK)
        return FALSE;
    // No angle is asked for here, so nSecond keeps the value of a fresh PgCreateParams.
    FillRecord(pRecord, kClassFreePolygon, sidesPage.m_nSides);
    return TRUE;
}
