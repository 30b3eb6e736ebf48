// The point's property sheet: its line style, its fill and its radius in millimetres.

#include <memory>

// FIXME: the board reaches the curves' line pages; needs a sheet factory the board declares and the curves register.
#include "Pg/curves/AgLinePages.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgPointIFBase.h"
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
constexpr UINT kIdsCoordinatesPage = 1313;

} // namespace pg_point_sheet

int CPgPointIFBase::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace pg_point_sheet;
    CAttribSheetDlg sheet;
    // With the coordinate system shown the coordinates page comes first, with the point's axis
    // coordinates; a free point moves to the pair typed there.
    CPgCollect* pBoard = GetBoard();
    std::unique_ptr<CAgPointDlg> pCoordinatesPage;
    if (pBoard != nullptr && pBoard->IsShown()) {
        pCoordinatesPage = std::make_unique<CAgPointDlg>(this);
        sheet.AddPage(pCoordinatesPage.get(), kAttribPageOther, pCoordinatesPage->m_nIDTemplate, kIdsCoordinatesPage, 0, 0u);
    }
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
    if (pCoordinatesPage != nullptr && pCoordinatesPage->IsChanged() && IsDraggableMode()) {
        const double xy[2] = {pCoordinatesPage->m_dX, pCoordinatesPage->m_dY};
        SetAxisPos(xy);
    }
    if (pBoard != nullptr)
        pBoard->UpdateMapping();
    RecomputeBoundRect();
    return 1;
}
