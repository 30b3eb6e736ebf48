// Handout pages: the handout master's page with the slides of one handout page laid out in 1 to
// 9 cells, each slide fitted into its cell.
#include "slides/PageRenderingHandout.h"

#include "framework/DocData.h"
#include "framework/PageSetupInfo.h"
#include "framework/UnitMapper.h"
#include "graphics/LineAttr.h"
#include "mathkit/GeoMath.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Rect.h"
#include "platform/gdi/DC.h"
#include "slides/PageInfo.h"
#include "slides/PagePlaceholderText.h"
#include "slides/PageRenderingSupport.h"
#include "slides/RichTextObj.h"
#include "slides/RichTextObjDrawSite.h"

namespace handout_layout {

// In hundredths of a millimetre: 10 mm at the left and right, 25 mm at the top and bottom.
constexpr int kSideMarginHundredthsMm = 1000;
constexpr int kTopMarginHundredthsMm = 2500;
constexpr int kCellInsetDivisor = 10;

// Zero columns mark a count of slides that has no layout; ComputeHandoutCells then returns no
// cells.
struct Grid {
    int nColumns = 0;
    int nRows = 0;
    BOOL bBlock = FALSE;   // the cells touch and are centred as one block
};

// The orientation is that of the content area, not of the slides. For 2, 3 and 6 slides columns
// and rows change places: six lie 3 x 2 in a wide area and 2 x 3 in a tall one.
Grid GridFor(int nPerPage, BOOL bLandscape)
{
    switch (nPerPage) {
    case 1:
        return {1, 1, TRUE};
    case 2:
        return bLandscape ? Grid{2, 1, TRUE} : Grid{1, 2, TRUE};
    case 3:
        return bLandscape ? Grid{3, 1, FALSE} : Grid{1, 3, FALSE};
    case 4:
        return {2, 2, FALSE};
    case 6:
        return bLandscape ? Grid{3, 2, FALSE} : Grid{2, 3, FALSE};
    case 9:
        return {3, 3, FALSE};
    default:
        return {};
    }
}

// The cell size that fits the slide's shape into a c x r grid of the content.
SIZE CellSize(const Grid& grid, int nWidth, int nHeight, SIZE sizeSlide)
{
    // Kept in 64 bits because the products of document units and pixels below can exceed 32 bits.
    const long long D = sizeSlide.cx;
    const long long E = sizeSlide.cy;
    // Each ratio tells how many document units a pixel must hold in that direction, and the larger
    // one limits the cell. For a 10000 x 7500 slide in a 2 x 2 grid on 1000 x 1400 pixels they are
    // 20 and 10, so the width decides and the cell is 500 x 375. The fractions are dropped, and
    // equal ratios take the width.
    const int nRatioX = static_cast<int>(static_cast<double>(grid.nColumns) * static_cast<double>(D) / nWidth);
    const int nRatioY = static_cast<int>(static_cast<double>(grid.nRows) * static_cast<double>(E) / nHeight);
    // The height limits the cell: with the same slide and area in a 1 x 3 grid the ratios are 10
    // and 16, so a cell is 466 high and 10000 * 466 / 7500 = 621 wide.
    if (nRatioX < nRatioY) {
        const long long h = nHeight / grid.nRows;
        return SIZE{static_cast<LONG>(D * h / E), static_cast<LONG>(h)};
    }
    const long long w = nWidth / grid.nColumns;
    return SIZE{static_cast<LONG>(w), static_cast<LONG>(E * w / D)};
}

} // namespace handout_layout

void ComputeHandoutCells(int nPerPage, BOOL bAcross, const RECT& rcContent, SIZE sizeSlide, std::vector<RECT>* pCells)
{
    using namespace handout_layout;
    // Emptied first, so that an unknown count or an empty area leaves no cells of an earlier call.
    pCells->clear();
    const int W = rcContent.right - rcContent.left;
    const int H = rcContent.bottom - rcContent.top;
    const Grid grid = GridFor(nPerPage, W > H ? TRUE : FALSE);
    // These tests also guard the divisions in CellSize, which divides by the area's width and
    // height, by the rows and columns and by the slide's sides.
    if (grid.nColumns == 0 || W <= 0 || H <= 0 || sizeSlide.cx <= 0 || sizeSlide.cy <= 0)
        return;
    const SIZE cell = CellSize(grid, W, H, sizeSlide);
    const int c = grid.nColumns;
    const int r = grid.nRows;
    if (grid.bBlock) {
        // The space left over is halved on both sides. One 1000 x 750 cell in 1000 x 1400 pixels
        // starts at the top edge plus (1400 - 750) / 2 = 325.
        const int nLeft = rcContent.left + (W - c * cell.cx) / 2;
        const int nTop = rcContent.top + (H - r * cell.cy) / 2;
        for (int i = 0; i < nPerPage; ++i) {
            const int x = nLeft + (i % c) * cell.cx;
            const int y = nTop + (i / c) * cell.cy;
            pCells->push_back(RECT{x, y, x + cell.cx, y + cell.cy});
        }
        return;
    }
    // The free space is shared by the gaps between the cells and at both edges, hence one more
    // than the cells. Two rows of 375 in 1400 pixels give gaps of 650 / 3 = 216, and the rows
    // start at 216 and 807.
    const int gx = (W - c * cell.cx) / (c + 1);
    const int gy = (H - r * cell.cy) / (r + 1);
    // Three per page always run across; the others down the columns unless across is asked.
    const BOOL bRowFirst = bAcross || nPerPage == 3;
    for (int i = 0; i < nPerPage; ++i) {
        // In a 2 x 3 grid the fourth slide (i = 3) goes to column 1, row 1 when running across,
        // but to column 1, row 0 when running down.
        const int nColumn = bRowFirst ? i % c : i / r;
        const int nRow = bRowFirst ? i / c : i % r;
        const int x = rcContent.left + gx + nColumn * (cell.cx + gx);
        const int y = rcContent.top + gy + nRow * (cell.cy + gy);
        pCells->push_back(RECT{x, y, x + cell.cx, y + cell.cy});
    }
}

void CRichTextObj::DrawHandoutPage(CDC* pDC, RECT rcDevice, int nHandoutPage)
{
    using namespace page_rendering;
    // A handout master without a page still prints its slides, on a page without master items.
    CPageInfo* pPage = GetPage(0);
    CDocData* pDocData = GetDocData();
    if (pDC == nullptr || pDocData == nullptr || nHandoutPage < 0)
        return;
    // Saved and put back by hand, so no return may be added between here and the end of the
    // method.
    const int nOldThumbnail = m_nThumbnailDrawing;
    m_nThumbnailDrawing = 1;
    {
        CSiteFlagScope offscreen(SiteFlag::Offscreen, 1);
        CDrawSettingsSaver settings(pDC);
        CFittedMapper mapper;
        const SIZE sizePage = PageSizeOf(this);
        const CRect rcTarget(rcDevice);
        if (mapper.FitTo(sizePage, rcTarget.Width(), rcTarget.Height())) {
            // Moves the viewport origin so that the page is centred; everything drawn after this
            // uses coordinates from the page's corner. The settings saver puts the origin back.
            const RECT rcPage = mapper.CentrePageIn(pDC, sizePage, rcTarget.Width(), rcTarget.Height());
            CDocPageContainer* pHolder = pDocData->GetContainer(kContainerSlides);
            auto* pSlides = pHolder != nullptr ? dynamic_cast<CRichTextObj*>(pHolder->GetContainerDrawable()) : nullptr;
            const int nPerPage = pDocData->GetHandoutsPerPage();
            // While the master's objects are drawn, the slide container's current page is the
            // first slide of this sheet: sheet 2 with 6 per page sets index 12. The index is put
            // back before the slides themselves are drawn, since those are addressed by number.
            const int nOldCurrent = pSlides != nullptr ? pSlides->GetCurPageIndex() : 0;
            if (pSlides != nullptr)
                pSlides->SetCurPageIndex(nHandoutPage * nPerPage);
            const std::vector<CDrawableObj*> arrNoObjects;
            for (CDrawableObj* pObject : pPage != nullptr ? pPage->GetObjects() : arrNoObjects) {
                if (pObject == nullptr)
                    continue;
                // Header, footer, date and page number are left out when switched off;
                // placeholders of other kinds are drawn regardless.
                if (pObject->GetTypeId() == kTypeIdTextPlaceholder) {
                    auto* pPlaceholder = dynamic_cast<CPagePlaceholderText*>(pObject);
                    const int nKind = pPlaceholder != nullptr ? pPlaceholder->GetPlaceholderKind() : 0;
                    if ((nKind == kPlaceholderHeader && !IsHeaderShown()) || (nKind == kPlaceholderFooter && !IsFooterShown()) ||
                        (nKind == kPlaceholderDate && !IsDateShown()) ||
                        (nKind == kPlaceholderPageNumber && !IsPageNumberShown()))
                        continue;
                }
                DrawMasterObject(pDC, mapper.Get(), pObject, -1, m_nKind);
            }
            if (pSlides != nullptr)
                pSlides->SetCurPageIndex(nOldCurrent);
            DrawHandoutSlides(pDC, mapper.Get(), rcPage, nHandoutPage);
        }
    }
    m_nThumbnailDrawing = nOldThumbnail;
}

// DrawHandoutSlides and GetPrintedSlideFrames both take their frames from here, so a change of the
// layout reaches the drawing and the reported positions together. The frames count from the page's
// corner; the second caller adds the offset on the paper.
std::vector<CRichTextObj::SPrintedSlide> CRichTextObj::GetHandoutSlideFrames(CUnitMapper* pMapper, const RECT& rcPage,
                                                                             int nHandoutPage)
{
    using namespace handout_layout;
    std::vector<SPrintedSlide> arrFrames;
    CDocData* pDocData = GetDocData();
    CDocPageContainer* pHolder = pDocData != nullptr ? pDocData->GetContainer(kContainerSlides) : nullptr;
    auto* pSlides = pHolder != nullptr ? dynamic_cast<CRichTextObj*>(pHolder->GetContainerDrawable()) : nullptr;
    const PAGESETUPINFO* pSlideSetup = pDocData != nullptr ? pDocData->GetPageLayout(kContainerSlides) : nullptr;
    if (pSlides == nullptr || pSlideSetup == nullptr || nHandoutPage < 0)
        return arrFrames;
    int anInset[2] = {HundredthsMmToDocUnits(kSideMarginHundredthsMm), HundredthsMmToDocUnits(kTopMarginHundredthsMm)};
    pMapper->LogicalToDeviceWidths(&anInset[0], 1);
    pMapper->LogicalToDeviceWidths(&anInset[1], 1);
    const RECT rcContent = {rcPage.left + anInset[0], rcPage.top + anInset[1], rcPage.right - anInset[0],
                            rcPage.bottom - anInset[1]};
    const int nPerPage = pDocData->GetHandoutsPerPage();
    std::vector<RECT> arrCells;
    ComputeHandoutCells(nPerPage, pDocData->IsHandoutOrderAcross(), rcContent,
                        SIZE{pSlideSetup->nWidth, pSlideSetup->nHeight}, &arrCells);
    for (int k = 0; k < static_cast<int>(arrCells.size()); ++k) {
        // Slides count from 0: sheet 2 with 4 per page has slide 9 in its second cell (k = 1).
        const long long nSlide = static_cast<long long>(nHandoutPage) * nPerPage + k;
        CRect rcCell(arrCells[static_cast<size_t>(k)]);
        // The cells come in slide order, so after the first one past the last slide no later cell
        // can hold a slide.
        if (rcCell.IsRectEmpty() || nSlide >= pSlides->GetPageCount())
            break;
        // A tenth comes off each side, so a 200 x 150 cell leaves 160 x 120 and the slide's shape
        // is kept.
        rcCell.DeflateRect(rcCell.Width() / kCellInsetDivisor, rcCell.Height() / kCellInsetDivisor);
        arrFrames.push_back(SPrintedSlide{static_cast<int>(nSlide), rcCell});
    }
    return arrFrames;
}

// Each slide is drawn as the editing view draws it, fitted into its cell and kept inside it:
// neither its background nor an object reaching past the slide's edge covers the sheet.
void CRichTextObj::DrawHandoutSlides(CDC* pDC, CUnitMapper* pMapper, const RECT& rcPage, int nHandoutPage)
{
    // Not tested for null here; DrawHandoutPage has done so before it calls.
    CDocData* pDocData = GetDocData();
    CDocPageContainer* pHolder = pDocData->GetContainer(kContainerSlides);
    auto* pSlides = pHolder != nullptr ? dynamic_cast<CRichTextObj*>(pHolder->GetContainerDrawable()) : nullptr;
    if (pSlides == nullptr)
        return;
    const BOOL bFrame = (pDocData->GetHandoutOptions() & kHandoutFrameSlides) != 0;
    const LineAttr frameStyle;
    for (const SPrintedSlide& slide : GetHandoutSlideFrames(pMapper, rcPage, nHandoutPage)) {
        const CRect rcCell(slide.rcFrame);
        {
            // The clip lasts only for the slide. It has to be gone before the frame is drawn,
            // because the frame runs along the cell's edge and would be cut.
            CDCSaver saved(*pDC);
            pDC->IntersectClipRect(&rcCell);
            pSlides->DrawPage(pDC, &rcCell, slide.nSlide, /*bThumbnail=*/FALSE);
        }
        if (bFrame) {
            const POINT pts[4] = {{rcCell.left, rcCell.top}, {rcCell.right, rcCell.top},
                                  {rcCell.right, rcCell.bottom}, {rcCell.left, rcCell.bottom}};
            DrawPolylineStyled(pDC, pts, 4, &frameStyle, /*bClosed=*/TRUE, /*bPlain=*/FALSE);
        }
    }
}
