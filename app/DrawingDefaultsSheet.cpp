#include "app/DrawingDefaultsSheet.h"

#include "app/DrawingDefaults.h"
#include "app/QLDoc.h"
#include "framework/UnitMapper.h"
#include "graphics/PropertyPageIds.h"

namespace {

// Captions, groups and item texts of the sheet's string table.
constexpr UINT kIdsAnalyticLine = 178;
constexpr UINT kIdsGeometryGroup = 180;
constexpr UINT kIdsGeometryLine = 182;
constexpr UINT kIdsGeometryFill = 185;
constexpr UINT kIdsRadii = 188;
constexpr UINT kIdsApparatusGroup = 191;
constexpr UINT kIdsOutline = 194;
constexpr UINT kIdsPolish = 197;
constexpr UINT kIdsBackground = 199;
constexpr UINT kIdsLiquid = 203;
constexpr UINT kIdsPlug = 206;
constexpr UINT kIdsOther = 210;
constexpr UINT kIdsChemistryGroup = 213;
constexpr UINT kIdsDefaultColours = 218;
constexpr UINT kIdsTextFrameGroup = 32776;
constexpr UINT kIdsAddLiquid = 138;
constexpr UINT kIdsPolishLines = 145;
constexpr UINT kIdsBondColour = 221;
constexpr UINT kIdsPointRadius = 126;
constexpr UINT kIdsMillimetreFormat = 129;
constexpr UINT kIdsCentreRadius = 133;
constexpr UINT kIdsBondWidth = 149;
constexpr UINT kIdsBondWideWidth = 153;
constexpr UINT kIdsHorizontalSpace = 157;
constexpr UINT kIdsSpaceFormat = 159;
constexpr UINT kIdsVerticalSpace = 164;
constexpr UINT kIdsBondLength = 170;
constexpr UINT kIdsBondAngle = 173;
constexpr UINT kIdsDegreeFormat = 175;

constexpr UINT kIddColourPage = IDD_PAGE_COMMON_COLOR;
constexpr int kHundredths = 100;

CString SheetText(UINT nId)
{
    CString str;
    (void)str.LoadString(nId);
    return str;
}

EDIT_ITEM EditItem(UINT nCaptionId, UINT nFormatId, int nDivisor, int* pValue)
{
    EDIT_ITEM item;
    item.strCaption = SheetText(nCaptionId);
    item.strFormat = SheetText(nFormatId);
    item.nDivisor = nDivisor;
    item.pValue = pValue;
    return item;
}

CUnitMapper HundredthMmMapper()
{
    CUnitMapper mapper;
    mapper.SetUnit(kUnitHundredthMm);
    return mapper;
}

} // namespace

CDrawingDefaultsSheet::CDrawingDefaultsSheet(CQLDoc& doc, CWnd* pParent)
    : m_doc(doc), m_defaults(doc.GetDrawingDefaults()), m_bonds(GetBondDefaults()), m_sheet(pParent),
      m_pPageColours(CreateCommonColourPage())
{
    m_sheet.m_strTitle = SheetText(IDS_DEFAULT_ATTRIBUTES);
    m_nBondLengthHundredthMm = HundredthMmMapper().LogicalToUnit(m_bonds.nBondLineLen);
    BindEditItems();
    AddPages();
}

void CDrawingDefaultsSheet::BindEditItems()
{
    m_arrRadiusItems[0] = EditItem(kIdsPointRadius, kIdsMillimetreFormat, kHundredths, &m_defaults.nPointRadius);
    m_arrRadiusItems[1] =
        EditItem(kIdsCentreRadius, kIdsMillimetreFormat, kHundredths, &m_defaults.nCircleCenterRadius);
    m_arrBondItems[0] = EditItem(kIdsBondWidth, kIdsMillimetreFormat, kHundredths, &m_bonds.nBondLineWidth);
    m_arrBondItems[1] = EditItem(kIdsBondWideWidth, kIdsMillimetreFormat, kHundredths, &m_bonds.nBondWideLineWidth);
    m_arrBondItems[2] = EditItem(kIdsHorizontalSpace, kIdsSpaceFormat, 1, &m_bonds.nBondHLineSpace);
    m_arrBondItems[3] = EditItem(kIdsVerticalSpace, kIdsSpaceFormat, 1, &m_bonds.nBondVLineSpace);
    m_arrBondItems[4] = EditItem(kIdsBondLength, kIdsMillimetreFormat, kHundredths, &m_nBondLengthHundredthMm);
    m_arrBondItems[5] = EditItem(kIdsBondAngle, kIdsDegreeFormat, kHundredths, &m_bonds.nBondOAngle);
    m_arrColourItems[0].strCaption = SheetText(kIdsBondColour);
    m_crBondColour = m_bonds.crBondLineColor;
    m_arrColourItems[0].pColour = &m_crBondColour;
}

void CDrawingDefaultsSheet::AddPages()
{
    DrawingDefaults& d = m_defaults;
    m_pageAGLine.Attach(&d.agLineStyle, nullptr, nullptr);
    m_pagePGLine.Attach(&d.pgLineStyle, &d.pgLineStart, &d.pgLineEnd);
    m_pagePGFill.Attach(&d.pgFillStyle, &d.pgFillBorderStyle);
    m_pageRadii.SetItems(m_arrRadiusItems, 2);
    m_pageOutline.Attach(&d.cpgpOutLineStyle, nullptr, nullptr);
    m_pagePolish.Attach(&d.cpgpPolishLineStyle, nullptr, nullptr);
    m_pageBackground.Attach(&d.cpgpBkGroundStyle, nullptr);
    m_pageLiquid.Attach(&d.cpgpFillStyle, &d.cpgpBorderFillStyle);
    m_pagePlug.Attach(&d.cpgpPlug, nullptr);
    CString arrChecks[2] = {SheetText(kIdsAddLiquid), SheetText(kIdsPolishLines)};
    int* arrCheckTargets[2] = {&d.bHaveCpGpFill, &d.bDrawPolish};
    m_pageOther.SetItems(arrChecks, arrCheckTargets, 2);
    m_pageBonds.SetItems(m_arrBondItems, 6);
    if (m_pPageColours != nullptr)
        m_pPageColours->SetItems(m_arrColourItems, 1);
    m_pageTextLine.Attach(&d.textRectLineStyle, nullptr, nullptr);
    m_pageTextFill.Attach(&d.textRectFillStyle, nullptr);

    CAttribSheetDlg& s = m_sheet;
    s.AddPage(&m_pageAGLine, kAttribPageLine, IDD_LINE_STYLE_PAGE, kIdsAnalyticLine, 0, kIdsGeometryGroup);
    s.AddPage(&m_pagePGLine, kAttribPageLine, IDD_LINE_STYLE_PAGE, kIdsGeometryLine, 0, kIdsGeometryGroup);
    s.AddPage(&m_pagePGFill, kAttribPageFill, IDD_FILL_BRUSH_PAGE, kIdsGeometryFill, 0, kIdsGeometryGroup);
    s.AddPage(&m_pageRadii, kAttribPageOther, IDD_PAGE_COMMON_EDIT, kIdsRadii, 0, kIdsGeometryGroup);
    s.AddPage(&m_pageOutline, kAttribPageLine, IDD_LINE_STYLE_PAGE, kIdsOutline, 0, kIdsApparatusGroup);
    s.AddPage(&m_pagePolish, kAttribPageLine, IDD_LINE_STYLE_PAGE, kIdsPolish, 0, kIdsApparatusGroup);
    s.AddPage(&m_pageBackground, kAttribPageFill, IDD_FILL_BRUSH_PAGE, kIdsBackground, 0, kIdsApparatusGroup);
    s.AddPage(&m_pageLiquid, kAttribPageFill, IDD_FILL_BRUSH_PAGE, kIdsLiquid, 0, kIdsApparatusGroup);
    s.AddPage(&m_pagePlug, kAttribPageFill, IDD_FILL_BRUSH_PAGE, kIdsPlug, 0, kIdsApparatusGroup);
    s.AddPage(&m_pageOther, kAttribPageOther, IDD_PAGE_COMMON_CHECK, kIdsOther, 0, kIdsApparatusGroup);
    s.AddPage(&m_pageBonds, kAttribPageOther, IDD_PAGE_COMMON_EDIT, kIdsChemistryGroup, 0, kIdsChemistryGroup);
    if (m_pPageColours != nullptr)
        s.AddPage(m_pPageColours.get(), kAttribPageOther, kIddColourPage, kIdsDefaultColours, 0, kIdsChemistryGroup);
    s.AddPage(&m_pageTextLine, kAttribPageLine, IDD_LINE_STYLE_PAGE, 0u, 0, kIdsTextFrameGroup);
    s.AddPage(&m_pageTextFill, kAttribPageFill, IDD_FILL_BRUSH_PAGE, IDS_FILL_GROUP, 0, kIdsTextFrameGroup);
    s.SetStartPage(&m_pageAGLine);
}

void CDrawingDefaultsSheet::RestoreAll()
{
    for (int i = 0; i < m_sheet.GetPageCount(); ++i)
        m_sheet.GetPageEntry(i).pPage->OnCancel();
}

INT_PTR CDrawingDefaultsSheet::Run()
{
    const INT_PTR nResult = m_sheet.DoModal();
    if (nResult != IDOK) {
        // A sheet that ended without its Cancel still must not keep half an edit.
        if (nResult != IDCANCEL)
            RestoreAll();
        return nResult;
    }
    m_bonds.nBondLineLen = HundredthMmMapper().UnitToLogical(m_nBondLengthHundredthMm);
    m_bonds.crBondLineColor = m_crBondColour;
    (void)m_doc.SaveDrawingDefaults();
    return IDOK;
}

INT_PTR EditDrawingDefaults(CQLDoc& doc, CWnd* pParent)
{
    CDrawingDefaultsSheet sheet(doc, pParent);
    return sheet.Run();
}
