/*
 * Runs the modal property sheet that edits a document's drawing defaults and the shared bond
 * values in place. The constructor binds the pages straight to those records, except for the bond
 * length and bond colour, which are edited in member copies. Run shows the sheet, and only on IDOK
 * writes the two copies back and saves the defaults. After any other ending it is the pages'
 * OnCancel that puts the records back.
 */
#include "app/DrawingDefaultsSheet.h"

#include "app/DrawingDefaults.h"
#include "app/QLDoc.h"
#include "framework/UnitMapper.h"
#include "graphics/PropertyPageIds.h"

namespace {

CUnitMapper HundredthMmMapper()
{
    CUnitMapper mapper;
    mapper.SetUnit(kUnitHundredthMm);
    return mapper;
}

} // namespace

// Targets() hands out addresses in m_defaults, in m_bonds and of the two copies, so m_pages must
// stay declared after all of them: members are initialised in declaration order, and the pages
// must not bind to values that are not set yet.
CDrawingDefaultsSheet::CDrawingDefaultsSheet(CQLDoc& doc, CWnd* pParent)
    : m_doc(doc), m_defaults(doc.GetDrawingDefaults()), m_bonds(GetBondDefaults()), m_sheet(pParent),
      m_nBondLengthHundredthMm(HundredthMmMapper().LogicalToUnit(m_bonds.nBondLineLen)),
      m_crBondColour(m_bonds.crBondLineColor), m_pages(Targets())
{
    CString strTitle;
    (void)strTitle.LoadString(IDS_DEFAULT_ATTRIBUTES);
    m_sheet.m_strTitle = strTitle;
    DrawingDefaultsTemplateIds ids;
    ids.nLine = IDD_LINE_STYLE_PAGE;
    ids.nFill = IDD_FILL_BRUSH_PAGE;
    ids.nEdit = IDD_PAGE_COMMON_EDIT;
    ids.nCheck = IDD_PAGE_COMMON_CHECK;
    ids.nColour = IDD_PAGE_COMMON_COLOR;
    m_pages.AddTo(m_sheet, ids);
    m_sheet.SetStartPage(m_pages.GetFirstPage());
}

DrawingDefaultsTargets CDrawingDefaultsSheet::Targets()
{
    DrawingDefaults& d = m_defaults;
    DrawingDefaultsTargets t;
    t.pAgLine = &d.agLineStyle;
    t.pPgLine = &d.pgLineStyle;
    t.pPgLineStart = &d.pgLineStart;
    t.pPgLineEnd = &d.pgLineEnd;
    t.pPgFill = &d.pgFillStyle;
    t.pPgBorder = &d.pgFillBorderStyle;
    t.pPointRadius = &d.nPointRadius;
    t.pCentreRadius = &d.nCircleCenterRadius;
    t.pOutline = &d.cpgpOutLineStyle;
    t.pPolish = &d.cpgpPolishLineStyle;
    t.pBackground = &d.cpgpBkGroundStyle;
    t.pLiquid = &d.cpgpFillStyle;
    t.pLiquidBorder = &d.cpgpBorderFillStyle;
    t.pPlug = &d.cpgpPlug;
    t.pHasLiquid = &d.bHaveCpGpFill;
    t.pDrawPolish = &d.bDrawPolish;
    t.pBondWidth = &m_bonds.nBondLineWidth;
    t.pBondWideWidth = &m_bonds.nBondWideLineWidth;
    t.pHorizontalSpace = &m_bonds.nBondHLineSpace;
    t.pVerticalSpace = &m_bonds.nBondVLineSpace;
    t.pBondLength = &m_nBondLengthHundredthMm;
    t.pBondAngle = &m_bonds.nBondOAngle;
    t.pBondColour = &m_crBondColour;
    t.pTextLine = &d.textRectLineStyle;
    t.pTextFill = &d.textRectFillStyle;
    return t;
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
    // The page edits the length in 1/100 mm while the record holds logical units, so the value
    // goes back through the same mapper the constructor used. Both copies must reach the record
    // before the save.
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
