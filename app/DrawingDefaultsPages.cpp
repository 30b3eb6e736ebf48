/*
 * Ties the pages of the drawing-defaults sheet to the caller's variables and puts them into the
 * sheet by group. The constructor makes the optional colour page, builds the edit items and then
 * attaches the pages; AddTo comes after that and passes the sheet pointers to those pages. This
 * object must therefore outlive the sheet's use of them, and the variables behind the targets must
 * live as long as the pages work on them.
 */
#include "app/DrawingDefaultsPages.h"

#include "graphics/AttribSheetDlg.h"
#include "graphics/PropertyPageIds.h"

namespace drawing_defaults_pages {

// Captions, groups and item texts of the pages' string table.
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

constexpr int kHundredths = 100;

// A failed load is not reported to the caller.
CString PageText(UINT nId)
{
    CString str;
    (void)str.LoadString(nId);
    return str;
}

// The divisor relates the stored whole number to the unit shown: with 100, a radius of 20 stands
// for 0.2 mm and an angle of 1500 for 15 degrees. Percent values use 1.
EDIT_ITEM EditItem(UINT nCaptionId, UINT nFormatId, int nDivisor, int* pValue)
{
    EDIT_ITEM item;
    item.strCaption = PageText(nCaptionId);
    item.strFormat = PageText(nFormatId);
    item.nDivisor = nDivisor;
    item.pValue = pValue;
    return item;
}

} // namespace drawing_defaults_pages

CDrawingDefaultsPages::CDrawingDefaultsPages(const DrawingDefaultsTargets& targets)
    : m_pPageColours(CreateCommonColourPage())
{
    // The items must be filled before AttachPages hands their arrays to the pages.
    BindEditItems(targets);
    AttachPages(targets);
}

void CDrawingDefaultsPages::BindEditItems(const DrawingDefaultsTargets& t)
{
    using namespace drawing_defaults_pages;
    m_arrRadiusItems[0] = EditItem(kIdsPointRadius, kIdsMillimetreFormat, kHundredths, t.pPointRadius);
    m_arrRadiusItems[1] = EditItem(kIdsCentreRadius, kIdsMillimetreFormat, kHundredths, t.pCentreRadius);
    m_arrBondItems[0] = EditItem(kIdsBondWidth, kIdsMillimetreFormat, kHundredths, t.pBondWidth);
    m_arrBondItems[1] = EditItem(kIdsBondWideWidth, kIdsMillimetreFormat, kHundredths, t.pBondWideWidth);
    m_arrBondItems[2] = EditItem(kIdsHorizontalSpace, kIdsSpaceFormat, 1, t.pHorizontalSpace);
    m_arrBondItems[3] = EditItem(kIdsVerticalSpace, kIdsSpaceFormat, 1, t.pVerticalSpace);
    // Treated as 1/100 mm like the widths, whereas BondDefaults keeps its length in document
    // units; the two need a conversion between them.
    m_arrBondItems[4] = EditItem(kIdsBondLength, kIdsMillimetreFormat, kHundredths, t.pBondLength);
    m_arrBondItems[5] = EditItem(kIdsBondAngle, kIdsDegreeFormat, kHundredths, t.pBondAngle);
    m_arrColourItems[0].strCaption = PageText(kIdsBondColour);
    m_arrColourItems[0].pColour = t.pBondColour;
}

void CDrawingDefaultsPages::AttachPages(const DrawingDefaultsTargets& t)
{
    m_pageAGLine.Attach(t.pAgLine, nullptr, nullptr);
    // The one line page with arrow heads; the others pass null for both ends.
    m_pagePGLine.Attach(t.pPgLine, t.pPgLineStart, t.pPgLineEnd);
    m_pagePGFill.Attach(t.pPgFill, t.pPgBorder);
    // The count has to match the items filled in BindEditItems: two radii here, six bond values
    // below.
    m_pageRadii.SetItems(m_arrRadiusItems, 2);
    m_pageOutline.Attach(t.pOutline, nullptr, nullptr);
    m_pagePolish.Attach(t.pPolish, nullptr, nullptr);
    m_pageBackground.Attach(t.pBackground, nullptr);
    m_pageLiquid.Attach(t.pLiquid, t.pLiquidBorder);
    m_pagePlug.Attach(t.pPlug, nullptr);
    CString arrChecks[2] = {drawing_defaults_pages::PageText(drawing_defaults_pages::kIdsAddLiquid),
                            drawing_defaults_pages::PageText(drawing_defaults_pages::kIdsPolishLines)};
    // Paired with the captions by index, so the two arrays must keep the same order.
    int* arrCheckTargets[2] = {t.pHasLiquid, t.pDrawPolish};
    m_pageOther.SetItems(arrChecks, arrCheckTargets, 2);
    m_pageBonds.SetItems(m_arrBondItems, 6);
    // AddTo makes the same test; the two must agree, or a null page would be used.
    if (m_pPageColours != nullptr)
        m_pPageColours->SetItems(m_arrColourItems, 1);
    m_pageTextLine.Attach(t.pTextLine, nullptr, nullptr);
    m_pageTextFill.Attach(t.pTextFill, nullptr);
}

// The calls fix the page order. With a colour page there are 14 pages and it is the twelfth;
// without one there are 13 and the text frame's line page moves up to twelfth. Pages of one kind
// share a template id, so the caption and group ids are what tell them apart.
void CDrawingDefaultsPages::AddTo(CAttribSheetDlg& s, const DrawingDefaultsTemplateIds& ids)
{
    using namespace drawing_defaults_pages;
    s.AddPage(&m_pageAGLine, kAttribPageLine, ids.nLine, kIdsAnalyticLine, 0, kIdsGeometryGroup);
    s.AddPage(&m_pagePGLine, kAttribPageLine, ids.nLine, kIdsGeometryLine, 0, kIdsGeometryGroup);
    s.AddPage(&m_pagePGFill, kAttribPageFill, ids.nFill, kIdsGeometryFill, 0, kIdsGeometryGroup);
    s.AddPage(&m_pageRadii, kAttribPageOther, ids.nEdit, kIdsRadii, 0, kIdsGeometryGroup);
    s.AddPage(&m_pageOutline, kAttribPageLine, ids.nLine, kIdsOutline, 0, kIdsApparatusGroup);
    s.AddPage(&m_pagePolish, kAttribPageLine, ids.nLine, kIdsPolish, 0, kIdsApparatusGroup);
    s.AddPage(&m_pageBackground, kAttribPageFill, ids.nFill, kIdsBackground, 0, kIdsApparatusGroup);
    s.AddPage(&m_pageLiquid, kAttribPageFill, ids.nFill, kIdsLiquid, 0, kIdsApparatusGroup);
    s.AddPage(&m_pagePlug, kAttribPageFill, ids.nFill, kIdsPlug, 0, kIdsApparatusGroup);
    s.AddPage(&m_pageOther, kAttribPageOther, ids.nCheck, kIdsOther, 0, kIdsApparatusGroup);
    // The chemistry group's own text also serves as this page's caption.
    s.AddPage(&m_pageBonds, kAttribPageOther, ids.nEdit, kIdsChemistryGroup, 0, kIdsChemistryGroup);
    if (m_pPageColours != nullptr)
        s.AddPage(m_pPageColours.get(), kAttribPageOther, ids.nColour, kIdsDefaultColours, 0, kIdsChemistryGroup);
    s.AddPage(&m_pageTextLine, kAttribPageLine, ids.nLine, 0u, 0, kIdsTextFrameGroup);
    s.AddPage(&m_pageTextFill, kAttribPageFill, ids.nFill, IDS_FILL_GROUP, 0, kIdsTextFrameGroup);
}
