// The circuit symbol's property sheet: the type page of its group, the line and fill pages, the
// slider's arrow page and the springs' end-segments check.

#include "physics/GPElectricLightIF.h"

#include "graphics/AttribSheetDlg.h"
#include "graphics/PageArrowDlg.h"
#include "graphics/PageCommonCheckDlg.h"
#include "graphics/PropertyPageIds.h"
#include "physics/PageEleLightDlg.h"
#include "physics/PageResistanceDlg.h"

namespace gp_electric_light_sheet {

constexpr UINT kIdsTypePage = 1363;
constexpr UINT kIdsOutline = 1324;
constexpr UINT kIdsFill = 1321;
constexpr UINT kIdsArrow = 1365;
constexpr UINT kIdsCustomParts = 1331;
constexpr UINT kIdsEndSegments = 1459;

} // namespace gp_electric_light_sheet

int CGPElectricLightIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace gp_electric_light_sheet;
    // The kind as it was when the sheet opened. It decides which pages appear, while the type page
    // works on the record and may change the kind there.
    const int nKind = m_record.byKind;
    if (nKind > kEleLastResistancePage)
        return FALSE;
    CAttribSheetDlg sheet;
    CPageEleLightDlg lightPage;
    CPageResistanceDlg resistancePage;
    CPageArrowDlg arrowPage;
    CPageCommonCheckDlg checkPage;
    CGPAttribPages recordPages;
    const bool bResistance = nKind >= kEleFirstResistancePage;
    // The resistance page is bound through its base class, so one Attach and one AddPage serve
    // both groups.
    CPageEleLightDlg& typePage = bResistance ? resistancePage : lightPage;
    typePage.Attach(&m_record);
    sheet.AddPage(&typePage, kAttribPageOther, bResistance ? IDD_PAGE_RESISTANCE : IDD_PAGE_ELE_LIGHT, kIdsTypePage,
                  0, 0u);
    // Every kind of the first group gets the fill page, but only three of the resistance group.
    const bool bFill = !bResistance || nKind == kEleResistor || nKind == kEleSlidingResistor ||
                       nKind == kEleVariableResistor;
    if (bFill)
        recordPages.Add(&sheet, {{&m_lineStyle, nullptr}, {nullptr, &m_fill}}, {kIdsOutline, kIdsFill});
    else
        recordPages.Add(&sheet, {{&m_lineStyle, nullptr}}, {kIdsOutline});
    if (nKind == kEleSlidingResistor) {
        arrowPage.Attach(&m_arrow);
        sheet.AddPage(&arrowPage, kAttribPageOther, IDD_PAGE_ARROW, kIdsArrow, 0, 0u);
    }
    const bool bSpring = IsEleSpringKind(nKind);
    // Starts checked for kinds up to 82. The check page writes to this local number, so the
    // record's kind is untouched until the sheet is confirmed.
    int nEndSegments = nKind <= kEleZigzagSpring ? 1 : 0;
    if (bSpring) {
        CString captions[1];
        captions[0].LoadString(kIdsEndSegments);
        int* targets[1] = {&nEndSegments};
        checkPage.SetItems(captions, targets, 1);
        sheet.AddPage(&checkPage, kAttribPageOther, IDD_PAGE_COMMON_CHECK, kIdsCustomParts, 0, 0u);
    }
    if (sheet.DoModal() != IDOK)
        return FALSE;
    // Runs before the geometry update, so that update already sees the final spring kind.
    if (bSpring)
        ApplyEndSegments(nEndSegments != 0);
    AfterGeometryChange();
    return TRUE;
}

void CGPElectricLightIF::ApplyEndSegments(bool bEndSegments)
{
    // Reads the kind afresh, because the type page may have changed it. The offset is 3:
    // unchecking turns 80 into 83, and checking turns 84 into 81. A kind already on the wanted
    // side stays as it is, so a repeated call changes nothing.
    const int nKind = m_record.byKind;
    if (bEndSegments && nKind >= kEleBareSpring1 && nKind <= kEleBareZigzagSpring)
        m_record.byKind = static_cast<BYTE>(nKind - kEleBareSpringOffset);
    else if (!bEndSegments && nKind >= kEleSpring1 && nKind <= kEleZigzagSpring)
        m_record.byKind = static_cast<BYTE>(nKind + kEleBareSpringOffset);
}
