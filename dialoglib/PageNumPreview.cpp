/*
 * Turns a position and an alignment into one or two page pictures with a black mark on each. The
 * two list indexes decide the page count and, through kMarkTable, a point on each page;
 * DrawPageNumPreview then centres the pages and paints each mark over its page. Indexes outside
 * the lists give no pages, so nothing is drawn.
 */
#include "dialoglib/PageNumPreview.h"

#include "platform/gdi/DC.h"
#include "platform/ui/ImageList.h"

const char16_t* const kPageNumPositionTexts[kPageNumPositionCount] = {u"页面顶端（页眉）", u"页面底端（页脚）",
                                                                       u"页面纵向中心", u"纵向内侧", u"纵向外侧"};
const char16_t* const kPageNumAlignTexts[kPageNumAlignCount] = {u"左侧", u"居中", u"右侧", u"内侧", u"外侧"};

namespace page_num_preview {

// The nine places a number can stand on the page picture.
constexpr CPoint kMarkPoints[9] = {{9, 3}, {27, 3}, {45, 3}, {4, 40}, {28, 40}, {53, 40}, {9, 74}, {27, 74}, {45, 74}};

// Two indexes into kMarkPoints. Position 0 with alignment 3 is {2, 0}: (45, 3) on the left page
// and (9, 3) on the right, both towards the other page.
struct MarkPair {
    int nLeft;
    int nRight;
};
// By position (rows) and alignment (columns): the single or left page's point, the right page's.
constexpr MarkPair kMarkTable[kPageNumPositionCount][kPageNumAlignCount] = {
    {{0, 0}, {1, 1}, {2, 2}, {2, 0}, {0, 2}},
    {{6, 6}, {7, 7}, {8, 8}, {8, 6}, {6, 8}},
    {{3, 3}, {4, 4}, {5, 5}, {5, 3}, {3, 5}},
    {{0, 6}, {1, 7}, {2, 8}, {2, 6}, {0, 8}},
    {{6, 0}, {7, 1}, {8, 2}, {8, 0}, {6, 2}},
};

// In both lists 3 is inside and 4 is outside, so one threshold tells when facing pages are needed.
constexpr int kInside = 3;
constexpr COLORREF kMark = 0x00000000;

bool InLists(int nPosition, int nAlign)
{
    // Also turns away the -1 of a combo without a selection before it can index the table.
    return nPosition >= 0 && nPosition < kPageNumPositionCount && nAlign >= 0 && nAlign < kPageNumAlignCount;
}

} // namespace page_num_preview

int PageNumPreviewPages(int nPosition, int nAlign)
{
    if (!page_num_preview::InLists(nPosition, nAlign))
        return 0;
    return nPosition >= page_num_preview::kInside || nAlign >= page_num_preview::kInside ? 2 : 1;
}

CPoint PageNumMarkPoint(int nPosition, int nAlign, bool bRightPage)
{
    using namespace page_num_preview;
    if (!InLists(nPosition, nAlign))
        return CPoint(0, 0);
    const MarkPair& pair = kMarkTable[nPosition][nAlign];
    return kMarkPoints[bRightPage ? pair.nRight : pair.nLeft];
}

void DrawPageNumPreview(CDC* pDC, const CRect& rcArea, int nPosition, int nAlign, CImageList* pPages)
{
    const int nPages = PageNumPreviewPages(nPosition, nAlign);
    if (pDC == nullptr || nPages == 0)
        return;
    // Two pages span 64 + 59 = 123, so in an area 200 wide they start 38 from its left edge; a
    // single page starts at 70.
    const int nWidth = nPages == 1 ? kPageNumPageWidth : kPageNumPageStep + kPageNumPageWidth;
    const int x0 = rcArea.left + (rcArea.Width() - nWidth) / 2;
    for (int nPage = 0; nPage < nPages; ++nPage) {
        const CPoint ptPage(x0 + nPage * kPageNumPageStep, rcArea.top);
        if (pPages != nullptr && pPages->GetSafeHandle() != nullptr)
            pPages->Draw(pDC, 0, ptPage, ILD_TRANSPARENT);
        const CPoint ptMark = ptPage + PageNumMarkPoint(nPosition, nAlign, nPage == 1);
        pDC->FillSolidRect(ptMark.x, ptMark.y, kPageNumMarkWidth, kPageNumMarkHeight, page_num_preview::kMark);
    }
}
