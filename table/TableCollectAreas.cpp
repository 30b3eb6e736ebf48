// The table areas: which rows (and which pieces of rows cut by an area's end) each place of
// the table shows, and the pieces the cells are cut into.

#include "table/TableCollect.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "table/TableCell.h"

namespace table_areas {

// The height offered to a cell of nInsets insets with nUsed taken; never below 0.
int Offered(long long nLimit, int s, int nInsets, long long nUsed)
{
    // Worked out in 64 bits, as the sum may leave the int range before the clamp. With a limit of
    // 1000, a spacing of 20, insets of 30 and 400 used, the cell is offered 1000 - 40 - 30 - 400 =
    // 530.
    const long long n = nLimit - 2LL * s - nInsets - nUsed;
    return static_cast<int>(std::clamp<long long>(n, 0, INT_MAX));
}

} // namespace table_areas

using namespace table_areas;

// Each heading row counts with the spacing after it. The row count bounds the loop, since the
// attribute may name more heading rows than the grid has.
int CTableCollect::HeadingHeight()
{
    const int s = GetEffectiveSpacing();
    int nHeight = 0;
    for (int r = 0; r < std::min<int>(m_attr.nHeadingRows, m_nRowCount); ++r)
        nHeight += GetRowHeight(r) + s;
    return nHeight;
}

// Appends one area that takes up where the last stored one ended, so a table is divided by calling
// this once per area. Answers the height taken, or 0 with no area added when not even a piece of a
// row fits.
int CTableCollect::BuildArea(int nHeightLimit, int nPage, int nNextAreaHeight)
{
    m_bLayoutStale = TRUE;
    const int s = GetEffectiveSpacing();
    TABLEAREADATA area{};
    area.nFirstRow = 0;
    area.nLastRow = -1;
    long long u = 0;
    int nStartRow = 0;
    BOOL bTookAny = FALSE;
    if (!m_arrAreas.IsEmpty()) {
        const TABLEAREADATA last = m_arrAreas.GetAt(m_arrAreas.GetSize() - 1);
        // The heading is repeated only once an earlier area has got past the heading rows. With 2
        // heading rows, an area ending at row 1 is followed by one without a repeat.
        if (last.nLastRow >= m_attr.nHeadingRows) {
            area.nHeadingHeight = HeadingHeight();
            u = static_cast<long long>(area.nHeadingHeight) + s < nHeightLimit ? area.nHeadingHeight : 0;
        }
        const int p = GetRowPieceCount(last.nLastRow);
        nStartRow = last.nLastRow + 1;
        area.nFirstRow = nStartRow;
        // The last row goes on here unless it was uncut, marked finished with piece -1, or already
        // shown to its last piece.
        if (!(p <= 0 || last.nLastRowPiece < 0 || last.nLastRowPiece >= p - 1)) {
            area.nFirstRow = area.nLastRow = last.nLastRow;
            area.nFirstRowPiece = area.nLastRowPiece = last.nLastRowPiece + 1;
            area.nPage = nPage;
            // A middle piece fills the whole area. With 3 pieces and piece 0 shown, piece 1 takes
            // this area alone; after piece 1, the final piece 2 leaves room for the rows below.
            if (last.nLastRowPiece < p - 2) {
                area.nHeight = nHeightLimit;
                m_arrAreas.Add(area);
                return nHeightLimit;
            }
            u += GetRowPieceHeight(last.nLastRow, p - 1) + s;
            bTookAny = TRUE;
        }
    }
    const int nHeading = area.nHeadingHeight;
    for (int e = nStartRow; u < nHeightLimit && e < m_nRowCount; ++e) {
        const long long g = static_cast<long long>(GetRowSize(e).cy) + s;
        // Heading rows get no repeated heading above them, so their next area is offered without
        // that deduction.
        const int k = e < m_attr.nHeadingRows ? 0 : nHeading;
        BOOL bMultiple = FALSE;
        if (!BuildRowAreas(e, u, nHeightLimit, nNextAreaHeight, k, nPage, -1, &bMultiple))
            break;
        FitRowPieces(e);
        // The comparison is strict because the area still needs its closing spacing. With a limit
        // of 1000, a spacing of 20 and 600 used, a row of 379 goes in whole and one of 380 does
        // not.
        if (u + g < nHeightLimit) {
            u += g;
            area.nLastRow = e;
            area.nLastRowPiece = 0;
            bTookAny = TRUE;
            continue;
        }
        if (GetRowPieceCount(e) < 2)
            break;
        u += GetRowPieceHeight(e, 0);
        area.nLastRow = e;
        // Piece -1 makes the next call treat this row as finished and start with the row after it.
        area.nLastRowPiece = bMultiple ? 0 : -1;
        bTookAny = TRUE;
        break;
    }
    if (!bTookAny)
        return 0;
    area.nPage = nPage;
    // Whole rows brought their own spacing, and this adds the closing one: rows of 300 and 200
    // with a spacing of 20 give 320 + 220 + 20 = 560.
    u += s;
    area.nHeight = static_cast<LONG>(std::min<long long>(u, INT_MAX));
    m_arrAreas.Add(area);
    return area.nHeight;
}

// The flag only ever turns TRUE here, so the caller must clear it first. On FALSE the cells before
// the failing one have already been built.
BOOL CTableCollect::BuildRowAreas(int nRow, long long nUsed, int nHeightLimit, int nNextAreaHeight, int nHeading,
                                  int nPage, int nOnlyCell, BOOL* pbMultiple)
{
    const int s = GetEffectiveSpacing();
    for (int c = 0; c < m_nColumnCount; ++c) {
        if (nOnlyCell >= 0 && nRow * m_nColumnCount + c != nOnlyCell)
            continue;
        CTableCell* pCell = GetCell(nRow, c);
        const int nInsets = pCell->GetAttr().nTopInset + pCell->GetAttr().nBottomInset;
        if (!pCell->BuildAreas({Offered(nHeightLimit, s, nInsets, nUsed), Offered(nNextAreaHeight, s, nInsets, nHeading)},
                               nPage))
            return FALSE;
        *pbMultiple = *pbMultiple || pCell->GetAreaCount() > 1;
    }
    return TRUE;
}

void CTableCollect::FitRowPieces(int nRow, int nOnlyCell)
{
    if (GetRowPieceCount(nRow) > 1) {
        BOOL bSecondStartsText = FALSE;
        for (int c = 0; c < m_nColumnCount; ++c) {
            const CTableCell* pCell = GetCell(nRow, c);
            if (pCell->GetAreaCount() > 1 && pCell->GetArea(1).nFirstRow != 0)
                bSecondStartsText = TRUE;
        }
        // Nothing of the text fits here: the row starts in the next area.
        if (!bSecondStartsText) {
            // Dropping the empty first piece from each cell makes the later pieces count from the
            // area where the text really starts.
            for (int c = 0; c < m_nColumnCount; ++c) {
                CTableCell* pCell = GetCell(nRow, c);
                if (pCell->HasAreas())
                    pCell->RemoveArea(0);
            }
        }
        // Only one piece is left, so the row is not cut at all. BuildArea then sees fewer than two
        // pieces and leaves the row to the next area.
        if (GetRowPieceCount(nRow) <= 1) {
            for (int c = 0; c < m_nColumnCount; ++c)
                GetCell(nRow, c)->ClearAreas();
            OffsetCoveredPieces(nRow);
            return;
        }
        std::vector<int> arrHeights(GetRowPieceCount(nRow), 0);
        for (int c = 0; c < m_nColumnCount; ++c) {
            const CTableCell* pCell = GetCell(nRow, c);
            const BOOL bSpanningMaster = pCell->GetAttr().nRowSpan > 0 && pCell->GetAreaCount() >= 2;
            for (int i = 0; i < pCell->GetAreaCount() && i < static_cast<int>(arrHeights.size()); ++i) {
                // The last piece of a cell merged downwards may reach into the rows below, so it
                // must not stretch this row's piece.
                if (bSpanningMaster && i == pCell->GetAreaCount() - 1)
                    continue;
                arrHeights[i] = std::max<int>(arrHeights[i], pCell->GetArea(i).nHeight);
            }
        }
        // All cells of the row get the same piece heights: pieces of 300 and 120 beside pieces of
        // 280 and 200 give 300 and 200.
        for (int c = 0; c < m_nColumnCount; ++c)
            GetCell(nRow, c)->ExtendAreas(arrHeights);
        return;
    }
    const LONG nHeight = GetRowSize(nRow).cy;
    for (int c = 0; c < m_nColumnCount; ++c) {
        if (nOnlyCell >= 0 && nRow * m_nColumnCount + c != nOnlyCell)
            continue;
        CTableCell* pCell = GetCell(nRow, c);
        pCell->ClearAreas();
        pCell->ResizeTo(pCell->GetRect().right - pCell->GetRect().left, nHeight);
    }
}

// Gives each cell covered from a row above one piece measuring from its master's top row down to
// this row's bottom. Rows of 100, 120 and 80 with a spacing of 10 give 110 + 130 + 90 - 10 = 320.
void CTableCollect::OffsetCoveredPieces(int nRow)
{
    const int s = GetEffectiveSpacing();
    for (int c = 0; c < m_nColumnCount; ++c) {
        CTableCell* pCell = GetCell(nRow, c);
        if (!pCell->IsCovered() || pCell->m_nMasterIndex / m_nColumnCount == nRow)
            continue;
        TC_MULTIAREA area;
        area.nFirstRow = -1;
        for (int r = pCell->m_nMasterIndex / m_nColumnCount; r <= nRow; ++r)
            area.nHeight += GetRowHeight(r) + s;
        area.nHeight -= s;
        pCell->AddArea(area);
    }
}

// Collects the vertical band each row takes in each area, then rebuilds the pieces of every cell
// merged over rows from the bands it spans.
void CTableCollect::AlignMergedPieces()
{
    if (GetAreaCount() < 2)
        return;
    std::vector<TABLEAREALIST> arrBands;
    for (int r = 0; r < m_nRowCount; ++r) {
        const CTableCell* pBand = nullptr;
        for (int c = 0; c < m_nColumnCount && pBand == nullptr; ++c) {
            const CTableCell* pCell = GetCell(r, c);
            // A cell neither covered nor merged downwards has exactly its row's extent; column 0
            // stands in when the row has none.
            if (!pCell->IsCovered() && pCell->GetAttr().nRowSpan == 0)
                pBand = pCell;
        }
        if (pBand == nullptr)
            pBand = GetCell(r, 0);
        if (pBand->GetAreaCount() < 2) {
            arrBands.push_back(TABLEAREALIST{pBand->GetRect().top, pBand->GetRect().bottom, pBand->GetFirstAreaIndex(), r});
            continue;
        }
        for (int i = 0; i < pBand->GetAreaCount(); ++i) {
            const TC_MULTIAREA& piece = pBand->GetArea(i);
            arrBands.push_back(TABLEAREALIST{piece.y, piece.y + piece.nHeight, pBand->GetFirstAreaIndex() + i, r});
        }
    }
    for (int i = 0; i < GetCellCount(); ++i) {
        CTableCell* pMaster = GetCell(i);
        const LONG nSpan = pMaster->GetAttr().nRowSpan;
        if (pMaster->IsCovered() || nSpan <= 0)
            continue;
        const int nRow0 = i / m_nColumnCount;
        // The span counts the rows beyond the first: a span of 2 at row 3 covers rows 3 to 5, cut
        // off at the grid's end.
        const int nRow1 = std::min<int>(nRow0 + nSpan, m_nRowCount - 1);
        int nLastArea = pMaster->GetFirstAreaIndex();
        for (const TABLEAREALIST& band : arrBands) {
            if (band.nRow >= nRow0 && band.nRow <= nRow1)
                nLastArea = std::max<int>(nLastArea, band.nArea);
        }
        if (nLastArea <= pMaster->GetFirstAreaIndex())
            continue;
        pMaster->ClearAreas();
        for (int a = pMaster->GetFirstAreaIndex(); a <= nLastArea; ++a) {
            // The extreme start values let the first matching band set both ends. Bands 500 to 700
            // and 710 to 900 give a piece at 500 with height 400.
            TC_MULTIAREA piece{0, -1, pMaster->GetRect().left, INT_MAX};
            LONG nBottom = INT_MIN;
            for (const TABLEAREALIST& band : arrBands) {
                if (band.nArea != a || band.nRow < nRow0 || band.nRow > nRow1)
                    continue;
                piece.y = std::min(piece.y, band.nTop);
                nBottom = std::max(nBottom, band.nBottom);
            }
            // An area without a band still gets an empty piece, so that piece i keeps belonging to
            // the cell's first area plus i.
            if (nBottom != INT_MIN)
                piece.nHeight = nBottom - piece.y;
            else
                piece.y = 0;
            pMaster->AddArea(piece);
        }
    }
}
