// The page setup, columns and picture format exports. Each edits a working copy of the host's
// records: OK writes it back (the page setup normalised once more) and answers 1; Cancel
// leaves every byte of the host's records as it was and answers 0.

#include <cstdint>

#include "dialoglib/GraphFormatSheet.h"
#include "dialoglib/LocalResource.h"
#include "dialoglib/OrvaneExport.h"
#include "dialoglib/PageLayout.h"
#include "dialoglib/PageSetSheet.h"
#include "dialoglib/YColumnSetDlg.h"
#include "graphics/LineAttr.h"

namespace page_setup_exports {

// The picture format page's own fields, and only those: the rest of the record is the host's.
void CopyGraphFormatFields(const GRAPH_FORMAT& from, GRAPH_FORMAT& to)
{
    to.moveWithText = from.moveWithText;
    to.baselineDistance = from.baselineDistance;
    to.wrapLeft = from.wrapLeft;
    to.wrapRight = from.wrapRight;
    to.wrapTop = from.wrapTop;
    to.wrapBottom = from.wrapBottom;
    to.wrapStyle = from.wrapStyle;
}

} // namespace page_setup_exports

KRVDLG_EXPORT int KRVDLGGetPageSetup(PAGE_LAYOUT* pLayout, int* pOddEvenDiffer, int* pFirstPageDiffer)
{
    if (pLayout == nullptr)
        return 0;
    CLocalResource resource;
    PAGE_LAYOUT working = *pLayout;
    NormalizePageLayout(&working);
    int nOddEven = pOddEvenDiffer != nullptr ? *pOddEvenDiffer : 0;
    int nFirstPage = pFirstPageDiffer != nullptr ? *pFirstPageDiffer : 0;
    CPageSetSheet sheet(&working, pOddEvenDiffer != nullptr ? &nOddEven : nullptr,
                        pFirstPageDiffer != nullptr ? &nFirstPage : nullptr);
    if (sheet.DoModal() != IDOK)
        return 0;
    NormalizePageLayout(&working);
    *pLayout = working;
    if (pOddEvenDiffer != nullptr)
        *pOddEvenDiffer = nOddEven;
    if (pFirstPageDiffer != nullptr)
        *pFirstPageDiffer = nFirstPage;
    return 1;
}

// The engine context is the host's opaque 32-bit value, handed on to the line style page.
KRVDLG_EXPORT int KRVDLGGetColumnDlg(void* pEngineContext, PAGE_LAYOUT* pLayout, LineAttr* pLine)
{
    if (pLayout == nullptr)
        return 0;
    CLocalResource resource;
    PAGE_LAYOUT working = *pLayout;
    NormalizePageLayout(&working);
    LineAttr line{};
    if (pLine != nullptr)
        line = *pLine;
    CYColumnSetDlg dlg(&working, pLine != nullptr ? &line : nullptr,
                       static_cast<DWORD>(reinterpret_cast<uintptr_t>(pEngineContext)));
    if (dlg.DoModal() != IDOK)
        return 0;
    *pLayout = working;
    if (pLine != nullptr)
        *pLine = line;
    return 1;
}

KRVDLG_EXPORT int KRVDLGGetYdfGraphFormatDlg(GRAPH_FORMAT* pFormat, int nMode)
{
    using page_setup_exports::CopyGraphFormatFields;
    if (pFormat == nullptr)
        return 0;
    CLocalResource resource;
    GRAPH_FORMAT working{};
    CopyGraphFormatFields(*pFormat, working);
    CYGraphFormatSheet sheet(&working, nMode);
    if (sheet.DoModal() != IDOK)
        return 0;
    CopyGraphFormatFields(working, *pFormat);
    return 1;
}
