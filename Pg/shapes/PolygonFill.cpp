/*
 * Builds the polygon region in device pixels from the board positions of the ids, and edits the
 * styles in a property sheet.
 */
#include "Pg/shapes/PolygonFill.h"

#include "Pg/shapes/PgElementRegion.h"
#include "Pg/PgView.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/FillBrushPage.h"

IMPLEMENT_DYNAMIC(CPolygonFill, CQLFill)

namespace polygon_fill {
constexpr UINT kIdsFillPage = 1321;
} // namespace polygon_fill

void CPolygonFill::Recompute()
{
    // The old region goes first, so with no ids the handle stays null, which the base class treats
    // as nothing to draw or hit.
    if (HRGN(m_region) != nullptr)
        m_region.DeleteObject();
    for (int i = 0; i < m_nCount; ++i) {
        POINT pt;
        if (!PgGetElementPosition(m_pBoard, m_ids[i], &pt))
            continue;
        PgDocToDevice(&pt, 1, ViewContext());
        m_points[i] = pt;
    }
    if (m_nCount > 0)
        (void)m_region.CreatePolygonRgn(m_points, m_nCount, m_nMode);
}

int CPolygonFill::ShowProperties()
{
    CAttribSheetDlg sheet;
    // The page edits copies: Cancel leaves the records as they were.
    SFillStyle fill = m_fill;
    SFillBorder border = m_border;
    CFillBrushPage fillPage;
    fillPage.Attach(&fill, &border);
    sheet.AddPage(&fillPage, kAttribPageFill, IDD_FILL_BRUSH_PAGE, polygon_fill::kIdsFillPage, 0, 0u);
    if (sheet.DoModal() != IDOK)
        return 0;
    // The styles do not shape the region, so OK needs no Recompute.
    m_fill = fill;
    m_border = border;
    return 1;
}
