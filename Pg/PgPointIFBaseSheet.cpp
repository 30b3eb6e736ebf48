// The point's property sheet: its line style, its fill and its radius in millimetres.

#include "Pg/PgCollect.h"
#include "Pg/PgPointIFBase.h"
#include "Pg/PgSheetItems.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/FillBrushPage.h"
#include "graphics/LineStylePage.h"
#include "graphics/PageCommonEditDlg.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/GeoMath.h"

namespace pg_point_sheet {

constexpr UINT kIdsSizePage = 1357;
constexpr UINT kIdsRadius = 1396;

} // namespace pg_point_sheet

int CPgPointIFBase::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace pg_point_sheet;
    CAttribSheetDlg sheet;
    // FIXME: the coordinates page (CAgPointDlg, template 286) comes first, with the point's
    // axis coordinates, once the analytic property pages land; the point then moves to the
    // edited pair when it is in edit mode 1 or 2.
    CLineStylePage linePage;
    CFillBrushPage fillPage;
    PgAddStylePages(&sheet, &linePage, &m_lineStyle, &fillPage, &m_fillStyle);
    int nRadius = LengthToHiMetric(m_nRadius);
    EDIT_ITEM item;
    PgMillimetreItem(&item, kIdsRadius, &nRadius);
    CPageCommonEditDlg sizePage;
    sizePage.SetItems(&item, 1);
    sheet.AddPage(&sizePage, kAttribPageOther, IDD_PAGE_COMMON_EDIT, kIdsSizePage, 0, 0u);
    if (sheet.DoModal() != IDOK)
        return 0;
    SetRadius(HundredthsMmToDocUnits(nRadius));
    if (CPgCollect* pBoard = GetBoard())
        pBoard->UpdateMapping();
    RecomputeBoundRect();
    return 1;
}
