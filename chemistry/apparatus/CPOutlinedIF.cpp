/*
 * Gives a framed apparatus its two style records, one outline and one background fill, and hands
 * pointers to those same members to the drawing, the style record list and the property pages.
 * ApplyDefaults overwrites both from the defaults it is passed.
 */
#include "chemistry/apparatus/CPOutlinedIF.h"

#include "Pg/ApparatusDefaultsSite.h"

IMPLEMENT_DYNAMIC(CCPOutlinedIF, CCPFramedIF)

namespace cp_outlined {

constexpr UINT kIdsOutlinePage = 1324;
constexpr UINT kIdsBackgroundPage = 1327;

} // namespace cp_outlined

void CCPOutlinedIF::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    DrawFramedShape(pDC, pMapper, nFlags, &m_backgroundFill, &m_outlineStyle);
}

std::vector<CPStyleRecord> CCPOutlinedIF::GetStyleRecords()
{
    return {{CPStyleRecord::Kind::Line, &m_outlineStyle}, {CPStyleRecord::Kind::Fill, &m_backgroundFill}};
}

void CCPOutlinedIF::ApplyDefaults(const ApparatusDefaults& defaults)
{
    m_outlineStyle = defaults.outlineStyle;
    m_backgroundFill = defaults.backgroundFill;
}

// The flag copies stay unused: neither page added here is given them.
void CCPOutlinedIF::AddSheetPages(CAttribSheetDlg& sheet, CPSheetPages& pages, int /*flagCopies*/[kCPFlagCopies])
{
    using namespace cp_outlined;
    AddLinePage(sheet, pages, &m_outlineStyle, kIdsOutlinePage);
    AddFillPage(sheet, pages, &m_backgroundFill, nullptr, kIdsBackgroundPage);
}
