// The property sheet of a magnetic field: its type page, the line style, the arrow head of the
// field lines (only for a field of lines as the sheet opens) and the rotation.
#include "physics/GPMagneticFieldIF.h"

#include "graphics/AttribSheetDlg.h"
#include "graphics/LineStylePage.h"
#include "graphics/PageArrowDlg.h"
#include "graphics/PageRotateDlg.h"
#include "graphics/PropertyPageIds.h"
#include "physics/PageMagneticField.h"

namespace gp_field_sheet {

constexpr UINT kIdsKindPage = 1363;
constexpr UINT kIdsOutline = 1324;
constexpr UINT kIdsArrow = 1365;
constexpr UINT kIdsRotation = 1329;

} // namespace gp_field_sheet

int CGPMagneticFieldIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace gp_field_sheet;
    CAttribSheetDlg sheet;
    CPageMagneticField kindPage;
    kindPage.Attach(&m_record);
    sheet.AddPage(&kindPage, kAttribPageOther, IDD_PAGE_MAGNETIC_FIELD, kIdsKindPage, 0, 0u);
    CLineStylePage linePage;
    linePage.Attach(&m_lineStyle, nullptr, nullptr);
    sheet.AddPage(&linePage, kAttribPageLine, IDD_LINE_STYLE_PAGE, kIdsOutline, 0, 0u);
    CPageArrowDlg arrowPage;
    if (m_record.byKind >= kFieldUp && m_record.byKind <= kFieldRight) {
        arrowPage.Attach(&m_arrow);
        sheet.AddPage(&arrowPage, kAttribPageOther, IDD_PAGE_ARROW, kIdsArrow, 0, 0u);
    }
    int nAngle = GetRotation();
    CPageRotateDlg rotatePage;
    rotatePage.Attach(&nAngle);
    sheet.AddPage(&rotatePage, kAttribPageOther, IDD_PAGE_ROTATE, kIdsRotation, 0, 0u);
    if (sheet.DoModal() != IDOK) {
        ComputeHandles();
        return 0;
    }
    ApplyRotationPage(nAngle);
    ComputeHandles();
    RecomputeBoundRect();
    return 1;
}
