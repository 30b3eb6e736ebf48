/*
 * Folds the regions of the elements into one, in id order, with a single combine mode, and edits
 * that mode along with the styles. Recompute sets m_bEmpty, which stops the base class from
 * drawing and hit-testing, makes CopyRegionTo fail and sends GetExtent to the board's centre.
 */
#include "Pg/shapes/RgnCombineFill.h"

#include <vector>

#include "Pg/board/PgCollect.h"
#include "Pg/shapes/PgElementRegion.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/FillBrushPage.h"
#include "graphics/PageCommonRatioDlg.h"

IMPLEMENT_DYNAMIC(CRgnCombineFill, CQLFill)

namespace rgn_combine_fill {

constexpr UINT kIdsFillPage = 1321;
constexpr UINT kIdsCombinePage = 1389;
constexpr UINT kIdsFirstCombination = 1385;
constexpr int kCombinationCount = 4;

BOOL IsUsable(int nResult)
{
    return nResult != ERROR && nResult != NULLREGION ? TRUE : FALSE;
}

} // namespace rgn_combine_fill

void CRgnCombineFill::Recompute()
{
    using namespace rgn_combine_fill;
    if (HRGN(m_region) != nullptr)
        m_region.DeleteObject();
    (void)m_region.CreateRectRgn(0, 0, 0, 0);
    std::vector<CRgn> parts(static_cast<size_t>(m_nCount));
    size_t n = 0;
    for (int i = 0; i < m_nCount; ++i) {
        // The slot advances only on success, so elements without a region leave no gap in parts.
        if (PgGetElementRegion(m_pBoard, m_ids[i], &parts[n]))
            ++n;
    }
    m_bEmpty = n == 0 ? TRUE : FALSE;
    // The region keeps its empty rectangle here, so the handle is not null and later hit tests do
    // not rebuild; the flag alone tells that it is empty.
    if (n == 0)
        return;
    (void)m_region.CopyRgn(&parts[0]);
    // Each step overwrites the flag, so the last one decides. Under exclusive or, regions A, A, B
    // are empty after the second and B after the third, which gives FALSE. A single region skips
    // the loop and counts as not empty.
    for (size_t i = 1; i < n; ++i)
        m_bEmpty = IsUsable(m_region.CombineRgn(&m_region, &parts[i], m_nMode)) ? FALSE : TRUE;
}

BOOL CRgnCombineFill::CopyRegionTo(CRgn* pOut)
{
    if (m_bEmpty)
        return FALSE;
    return CQLFill::CopyRegionTo(pOut);
}

RECT* CRgnCombineFill::GetExtent(RECT* pOut)
{
    if (HRGN(m_region) == nullptr)
        Recompute();
    // The flag has a meaning only once Recompute has run, hence the check of the handle before it.
    if (!m_bEmpty)
        return CQLFill::GetExtent(pOut);
    *pOut = RECT{0, 0, 0, 0};
    if (m_pBoard != nullptr && m_pBoard->GetClassTypeId() == CPgCollect::kTypeId) {
        const RECT& rc = m_pBoard->GetBoundsRect();
        // The sum is taken in 64 bits: 2000000000 and 2100000000 would overflow a LONG, though
        // their middle, 2050000000, fits.
        const LONG x = static_cast<LONG>((static_cast<long long>(rc.left) + rc.right) / 2);
        const LONG y = static_cast<LONG>((static_cast<long long>(rc.top) + rc.bottom) / 2);
        *pOut = RECT{x, y, x, y};
    }
    return pOut;
}

int CRgnCombineFill::ShowProperties()
{
    using namespace rgn_combine_fill;
    CAttribSheetDlg sheet;
    // The page edits copies: Cancel leaves the records as they were.
    SFillStyle fill = m_fill;
    SFillBorder border = m_border;
    CFillBrushPage fillPage;
    fillPage.Attach(&fill, &border);
    CString captions[kCombinationCount];
    int values[kCombinationCount];
    for (int i = 0; i < kCombinationCount; ++i) {
        captions[i].LoadString(kIdsFirstCombination + static_cast<UINT>(i));
        // The values 1 to 4 equal RGN_AND, RGN_OR, RGN_XOR and RGN_DIFF, since Recompute hands the
        // mode straight to CombineRgn.
        values[i] = i + 1;
    }
    int nMode = m_nMode;
    CPageCommonRatioDlg combinePage;
    combinePage.SetChoices(captions, values, &nMode, kCombinationCount);
    sheet.AddPage(&fillPage, kAttribPageFill, IDD_FILL_BRUSH_PAGE, kIdsFillPage, 0, 0u);
    sheet.AddPage(&combinePage, kAttribPageOther, IDD_PAGE_COMMON_RATIO, kIdsCombinePage, 0, 0u);
    if (sheet.DoModal() != IDOK)
        return 0;
    m_nMode = nMode;
    m_fill = fill;
    m_border = border;
    return 1;
}
