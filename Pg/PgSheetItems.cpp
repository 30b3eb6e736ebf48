/*
 * Fills in what geometry elements put on shared property sheets: a length item for the edit page,
 * and the line and fill pages. Both functions pass on pointers to the caller's values, so those
 * values must outlive the sheet.
 */
#include "Pg/PgSheetItems.h"

#include "graphics/AttribSheetDlg.h"
#include "graphics/FillBrushPage.h"
#include "graphics/LineStylePage.h"
#include "graphics/PageCommonEditDlg.h"
#include "graphics/PropertyPageIds.h"

namespace pg_sheet_items {

constexpr UINT kIdsMillimetres = 1277;
constexpr int kHundredths = 100;
constexpr UINT kIdsFillPage = 1321;

} // namespace pg_sheet_items

void PgMillimetreItem(EDIT_ITEM* pItem, UINT nCaptionId, int* pHundredthsMm)
{
    using namespace pg_sheet_items;
    pItem->strCaption.LoadString(nCaptionId);
    CString strUnit;
    strUnit.LoadString(kIdsMillimetres);
    // The number format and the divisor belong together: a stored 1250 is divided by 100 and shown
    // as 12.50, followed by the unit text.
    pItem->strFormat = CString(u"%.2f ") + strUnit;
    pItem->nDivisor = kHundredths;
    pItem->pValue = pHundredthsMm;
}

void PgAddStylePages(CAttribSheetDlg* pSheet, CLineStylePage* pLinePage, LineAttr* pLine, CFillBrushPage* pFillPage,
                     SFillStyle* pFill)
{
    pLinePage->Attach(pLine, nullptr, nullptr);
    pSheet->AddPage(pLinePage, kAttribPageLine, IDD_LINE_STYLE_PAGE, CString(), 0, CString());
    pFillPage->Attach(pFill, nullptr);
    pSheet->AddPage(pFillPage, kAttribPageFill, IDD_FILL_BRUSH_PAGE, pg_sheet_items::kIdsFillPage, 0, 0u);
}
