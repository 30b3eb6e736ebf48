// What a released pen or eraser stroke does to the table: lines on boundaries, merged blocks
// cut at a boundary, new rows and columns, diagonals, and cells merged across a boundary. Each
// change is one undo step; a stroke that changes nothing leaves no step.

#include "table/TableCollect.h"

#include <algorithm>

#include "graphics/LineAttr.h"
#include "table/TableCell.h"
#include "table/TableSettings.h"
#include "text/TextDocSite.h"

namespace table_pen_apply {

// The least height or width that a new cut leaves on either side of it.
constexpr int kLeastPart = 250;

// A half-open run of rows or columns: nAfterLast itself is not touched.
struct StrokeRange {
    int nFirst;
    int nAfterLast;
};

// Takes the ends in either order and clips them to the table: 5 and 2 with limit 4 give 2 to 4.
// Equal ends give an empty range, and the callers' loops then do nothing.
StrokeRange StrokeRangeOf(int a, int b, int nLimit)
{
    return StrokeRange{std::max(0, std::min(a, b)), std::min(nLimit, std::max(a, b))};
}

} // namespace table_pen_apply

using namespace table_pen_apply;

// ---- Lines on boundaries

void CTableCollect::ApplyLineToRowBoundary(const LineAttr& line, int nRow, int c0, int c1, int nSide)
{
    // Lines are stored on master cells. A block that crosses the boundary has to be cut first;
    // otherwise both lookups below find the same master, and the line lands on the block's outer
    // top and bottom.
    const StrokeRange columns = StrokeRangeOf(c0, c1, m_nColumnCount);
    for (int c = columns.nFirst; c < columns.nAfterLast; ++c) {
        CTableCell* pBelow = nRow < m_nRowCount ? GetCell(MasterIndexAt(nRow, c)) : nullptr;
        CTableCell* pAbove = nRow > 0 && nRow <= m_nRowCount ? GetCell(MasterIndexAt(nRow - 1, c)) : nullptr;
        // Side 1 asks for the cell above, 2 for the cell below and 0 for both. On an outer edge
        // the one cell that exists takes the line whatever the side.
        const BOOL bBelow = pBelow != nullptr && (nSide != 1 || pAbove == nullptr);
        const BOOL bAbove = pAbove != nullptr && (nSide != 2 || pBelow == nullptr);
        if (bBelow)
            pBelow->GetAttr().lineTop = line;
        if (bAbove)
            pAbove->GetAttr().lineBottom = line;
    }
}

void CTableCollect::ApplyLineToColumnBoundary(const LineAttr& line, int nColumn, int r0, int r1, int nSide)
{
    // Same rules as for a row boundary: side 1 is the left cell, side 2 the right one, and
    // crossing blocks must already be cut.
    const StrokeRange rows = StrokeRangeOf(r0, r1, m_nRowCount);
    for (int r = rows.nFirst; r < rows.nAfterLast; ++r) {
        CTableCell* pRight = nColumn < m_nColumnCount ? GetCell(MasterIndexAt(r, nColumn)) : nullptr;
        CTableCell* pLeft = nColumn > 0 && nColumn <= m_nColumnCount ? GetCell(MasterIndexAt(r, nColumn - 1)) : nullptr;
        const BOOL bRight = pRight != nullptr && (nSide != 1 || pLeft == nullptr);
        const BOOL bLeft = pLeft != nullptr && (nSide != 2 || pRight == nullptr);
        if (bRight)
            pRight->GetAttr().lineLeft = line;
        if (bLeft)
            pLeft->GetAttr().lineRight = line;
    }
}

// ---- Merged blocks cut at a boundary

namespace table_pen_apply {

// The part of a block from the cut on takes the master's borders and diagonals.
void TakeLinesOf(TABLECELLATTR& part, const TABLECELLATTR& master)
{
    part.lineLeft = master.lineLeft;
    part.lineTop = master.lineTop;
    part.lineRight = master.lineRight;
    part.lineBottom = master.lineBottom;
    part.lineDiagonalDown = master.lineDiagonalDown;
    part.lineDiagonalUp = master.lineDiagonalUp;
}

} // namespace table_pen_apply

// The outer edges and the -1 of RowLineAt cut nothing. A block that crosses nRow is cut over its
// full width, even if the stroke covers only some of its columns.
void CTableCollect::SplitBlocksAtRow(int nRow, int c0, int c1)
{
    if (nRow <= 0 || nRow >= m_nRowCount)
        return;
    const StrokeRange columns = StrokeRangeOf(c0, c1, m_nColumnCount);
    for (int c = columns.nFirst; c < columns.nAfterLast;) {
        const int nMaster = MasterIndexAt(nRow, c);
        const int mr = nMaster / m_nColumnCount, mc = nMaster % m_nColumnCount;
        TABLECELLATTR& master = GetCell(nMaster)->GetAttr();
        const int nNext = mc + master.nColumnSpan + 1;
        if (mr < nRow) {
            TABLECELLATTR& part = GetCell(nRow, mc)->GetAttr();
            TakeLinesOf(part, master);
            part.nColumnSpan = master.nColumnSpan;
            // Must be worked out before the master's span shrinks on the next line. A block from
            // row 1 with span 3 covers rows 1 to 4; cut at row 3, the part gets 1 + 3 - 3 = 1 for
            // rows 3 and 4, and the master 3 - 1 - 1 = 1 for rows 1 and 2.
            part.nRowSpan = mr + master.nRowSpan - nRow;
            master.nRowSpan = nRow - mr - 1;
        }
        // Jumps past the whole block, whose covered cells still name the old master until
        // RebuildMergeLinks runs.
        c = std::max(c + 1, nNext);
    }
    RebuildMergeLinks();
}

// Works like SplitBlocksAtRow: a crossing block is cut over its full height, with the new part led
// by the cell in the block's top row.
void CTableCollect::SplitBlocksAtColumn(int nColumn, int r0, int r1)
{
    if (nColumn <= 0 || nColumn >= m_nColumnCount)
        return;
    const StrokeRange rows = StrokeRangeOf(r0, r1, m_nRowCount);
    for (int r = rows.nFirst; r < rows.nAfterLast;) {
        const int nMaster = MasterIndexAt(r, nColumn);
        const int mr = nMaster / m_nColumnCount, mc = nMaster % m_nColumnCount;
        TABLECELLATTR& master = GetCell(nMaster)->GetAttr();
        const int nNext = mr + master.nRowSpan + 1;
        if (mc < nColumn) {
            TABLECELLATTR& part = GetCell(mr, nColumn)->GetAttr();
            TakeLinesOf(part, master);
            // A block from column 1 with span 2, cut at column 2, leaves the part 1 + 2 - 2 = 1
            // and the master 2 - 1 - 1 = 0 extra columns.
            part.nColumnSpan = mc + master.nColumnSpan - nColumn;
            part.nRowSpan = master.nRowSpan;
            master.nColumnSpan = nColumn - mc - 1;
        }
        r = std::max(r + 1, nNext);
    }
    RebuildMergeLinks();
}

// ---- Merging across a boundary

void CTableCollect::MergeAcrossRow(int nRow, int c0, int c1)
{
    if (nRow <= 0 || nRow >= m_nRowCount)
        return;
    const StrokeRange columns = StrokeRangeOf(c0, c1, m_nColumnCount);
    for (int c = columns.nFirst; c < columns.nAfterLast;) {
        const int nUpper = MasterIndexAt(nRow - 1, c), nLower = MasterIndexAt(nRow, c);
        TABLECELLATTR& upper = GetCell(nUpper)->GetAttr();
        TABLECELLATTR& lower = GetCell(nLower)->GetAttr();
        const int uc = nUpper % m_nColumnCount, lc = nLower % m_nColumnCount;
        // Equal masters mean that one block already crosses the boundary, so there is nothing to
        // merge.
        if (nUpper != nLower && uc == lc) {
            // Reaches from the upper block's first row to the lower block's last: an upper cell in
            // row 1 and a lower block from row 2 with span 1 give 2 + 1 - 1 = 2, so rows 1 to 3.
            // The wider of the two column spans is kept.
            const int nRowSpan = nLower / m_nColumnCount + lower.nRowSpan - nUpper / m_nColumnCount;
            const int nColumnSpan = std::max(upper.nColumnSpan, lower.nColumnSpan);
            MergeBlock(nUpper, nRowSpan, nColumnSpan);
            c = std::max(c + 1, uc + nColumnSpan + 1);
            continue;
        }
        if (nUpper != nLower) {
            // Blocks that start in different columns cannot merge: the line is only hidden.
            upper.lineBottom.byDashType = kDashNone;
            lower.lineTop.byDashType = kDashNone;
        }
        // Moves on past the block that ends first, so that the wider one is compared with its next
        // neighbour too. If the upper block ends at column 3 and the lower at column 1, the loop
        // goes on at column 2.
        c = std::max(c + 1, std::min(uc + upper.nColumnSpan, lc + lower.nColumnSpan) + 1);
    }
    RebuildMergeLinks();
}

void CTableCollect::MergeAcrossColumn(int nColumn, int r0, int r1)
{
    if (nColumn <= 0 || nColumn >= m_nColumnCount)
        return;
    const StrokeRange rows = StrokeRangeOf(r0, r1, m_nRowCount);
    for (int r = rows.nFirst; r < rows.nAfterLast;) {
        const int nLeft = MasterIndexAt(r, nColumn - 1), nRight = MasterIndexAt(r, nColumn);
        TABLECELLATTR& left = GetCell(nLeft)->GetAttr();
        TABLECELLATTR& right = GetCell(nRight)->GetAttr();
        const int lr = nLeft / m_nColumnCount, rr = nRight / m_nColumnCount;
        // Blocks merge sideways only when they start in the same row; otherwise just the line
        // between them is hidden, as in MergeAcrossRow.
        if (nLeft != nRight && lr == rr) {
            const int nRowSpan = std::max(left.nRowSpan, right.nRowSpan);
            const int nColumnSpan = nRight % m_nColumnCount + right.nColumnSpan - nLeft % m_nColumnCount;
            MergeBlock(nLeft, nRowSpan, nColumnSpan);
            r = std::max(r + 1, lr + nRowSpan + 1);
            continue;
        }
        if (nLeft != nRight) {
            left.lineRight.byDashType = kDashNone;
            right.lineLeft.byDashType = kDashNone;
        }
        r = std::max(r + 1, std::min(lr + left.nRowSpan, rr + right.nRowSpan) + 1);
    }
    RebuildMergeLinks();
}

// ---- New rows and columns

BOOL CTableCollect::CutNewRow(const TABLESTROKE& stroke, POINT ptStart)
{
    // Each FALSE return comes before the modify record begins. On TRUE the record is still open,
    // and PenStroke lays out the table and commits it.
    const int s = GetEffectiveSpacing();
    const RECT& rcFirst = GetCell(0, 0)->GetRect();
    const RECT& rcLast = GetCell(m_nRowCount - 1, 0)->GetRect();
    if (ptStart.y < rcFirst.top || ptStart.y > rcLast.bottom)
        return FALSE;  // outside the table: nothing changes
    const int r = RowAtY(ptStart);
    const TABLECELLATTR& first = GetCell(r, 0)->GetAttr();
    // Each part gets at least 250, so a low row can grow. Without spacing, a row 1000 high cut 100
    // below its top becomes 250 and 750; one 400 high cut in the middle becomes 250 and 250, 500
    // in all.
    const int nUpper = std::max<int>(kLeastPart, ptStart.y - GetCell(r, 0)->GetRect().top);
    const int nLower = std::max<int>(kLeastPart, first.nHeight - s - nUpper);
    if (!CheckGrowth(1, 0))
        return FALSE;
    BeginModifyRecord();
    InsertRow(r + 1);
    RebuildMergeLinks();
    for (int c = 0; c < m_nColumnCount; ++c) {
        GetCell(r, c)->GetAttr().nHeight = nUpper;
        GetCell(r + 1, c)->GetAttr().nHeight = nLower;
    }
    const StrokeRange inside = StrokeRangeOf(stroke.nColumn0, stroke.nColumn1 + 1, m_nColumnCount);
    // A block over several columns is met once per column but may grow by the new row only once,
    // so the blocks already grown are kept here.
    std::vector<int> arrGrown;
    for (int c = 0; c < m_nColumnCount; ++c) {
        CTableCell* pNew = GetCell(r + 1, c);
        const BOOL bInside = c >= inside.nFirst && c < inside.nAfterLast;
        if (!bInside) {
            if (pNew->IsCovered())
                continue;  // a block already spanning the row keeps the new cell
            // The cell above stays whole: its block grows over the new row.
            const int nAbove = MasterIndexAt(r, c);
            TABLECELLATTR& above = GetCell(nAbove)->GetAttr();
            const int ac = nAbove % m_nColumnCount;
            // A block that reaches into the stroke's columns is not grown. With columns 2 and 3
            // inside, a block at column 1 with span 1 counts as inside, since 1 < 4 and 1 + 1 >=
            // 2.
            const BOOL bBlockInside = ac < inside.nAfterLast && ac + above.nColumnSpan >= inside.nFirst;
            if (!bBlockInside && std::find(arrGrown.begin(), arrGrown.end(), nAbove) == arrGrown.end()) {
                ++above.nRowSpan;
                arrGrown.push_back(nAbove);
            }
            continue;
        }
        if (!pNew->IsCovered())
            continue;
        const int nMaster = pNew->m_nMasterIndex;
        const int mr = nMaster / m_nColumnCount, mc = nMaster % m_nColumnCount;
        // Only the block's first column makes the cut, so a wide block is cut once.
        if (mr > r || mc != c)
            continue;
        // The block is cut at the new boundary: the new cell leads its lower part.
        TABLECELLATTR& master = GetCell(nMaster)->GetAttr();
        pNew->GetAttr().nColumnSpan = master.nColumnSpan;
        // Row r is the last one above the cut. A block from row 1 with span 3, cut with r = 2,
        // gives the new cell 1 + 3 - 3 = 1 and leaves the master 2 - 1 = 1.
        pNew->GetAttr().nRowSpan = mr + master.nRowSpan - (r + 1);
        master.nRowSpan = r - mr;
        // Marks the new cell as uncovered, so that it stands as the master of the lower part.
        pNew->m_nMasterIndex = -1;
    }
    RebuildMergeLinks();
    ApplyLineToRowBoundary(GetCurrentTableLine(), r + 1, stroke.nColumn0, stroke.nColumn1 + 1, 0);
    return TRUE;
}

BOOL CTableCollect::CutNewColumn(const TABLESTROKE& stroke, POINT ptStart)
{
    const int s = GetEffectiveSpacing();
    // Table coordinates: the first column starts one spacing in.
    const int x = ptStart.x - (GetCell(0, 0)->GetRect().left - s);
    if (x <= 0)
        return FALSE;
    const int nColumn = ColumnAtX(ptStart);
    const RECT& rc = GetCell(0, nColumn)->GetRect();
    const int nLeft = rc.left - GetCell(0, 0)->GetRect().left + s;
    const int nWidth = GetCell(0, nColumn)->GetAttr().nWidth;
    if (x > nLeft + nWidth)
        return FALSE;  // right of the table
    if (nWidth - s < 2 * kLeastPart)
        return FALSE;  // no room for two parts
    // Keeps 250 on both sides: nLeft 100, width 1000 and spacing 100 allow 350 to 750. The check
    // above also ensures that the lower bound does not exceed the upper one, which std::clamp
    // requires.
    const int xCut = std::clamp(x, nLeft + kLeastPart, nLeft + nWidth - s - kLeastPart);
    if (!CheckGrowth(0, 1))
        return FALSE;
    BeginModifyRecord();
    const int c = EnsureColumnBoundary(xCut);
    RebuildMergeLinks();
    if (c <= 0 || c >= m_nColumnCount)
        return FALSE;  // the record begun stays uncommitted
    const StrokeRange rows = StrokeRangeOf(stroke.nRow0, stroke.nRow1 + 1, m_nRowCount);
    for (int r = rows.nFirst; r < rows.nAfterLast;) {
        CTableCell* pCell = GetCell(r, c);
        if (!pCell->IsCovered()) {
            ++r;
            continue;
        }
        const int nMaster = pCell->m_nMasterIndex;
        const int mr = nMaster / m_nColumnCount, mc = nMaster % m_nColumnCount;
        TABLECELLATTR& master = GetCell(nMaster)->GetAttr();
        // A block is cut only when the loop meets it at its top row; one that starts above the
        // stroke's first row stays whole. A master at column 1 with span 2, cut at c = 2, keeps 0
        // extra columns and gives the new part 1.
        if (mc < c && mr == r) {
            pCell->GetAttr().nColumnSpan = mc + master.nColumnSpan - c;
            pCell->GetAttr().nRowSpan = master.nRowSpan;
            master.nColumnSpan = c - mc - 1;
            pCell->m_nMasterIndex = -1;
        }
        r = std::max(r + 1, mr + master.nRowSpan + 1);
    }
    RebuildMergeLinks();
    ApplyLineToColumnBoundary(GetCurrentTableLine(), c, stroke.nRow0, stroke.nRow1 + 1, 0);
    return TRUE;
}

// ---- The releases

namespace table_pen_apply {

void RefreshAfterStroke(CTableCollect& table)
{
    table.UpdateAllViews(&table, nullptr);
}

// Cells are remeasured against the first layout, and the second layout takes in what the measuring
// changed.
void RelayoutAfterStroke(CTableCollect& table)
{
    table.RecalcLayout();
    table.RemeasureAllCells();
    table.RecalcLayout();
    RefreshAfterStroke(table);
}

} // namespace table_pen_apply

// Caret following is off while the table changes and comes back on in the last line. Each case
// leaves by break for that reason; a return in the middle would leave it off.
void CTableCollect::PenStroke(POINT pt)
{
    // Uses the last tracked point and not pt, because only the same points as in the last drawing
    // remove the feedback.
    DrawStrokeFeedback(m_ptTrackStart, m_ptTrackLast);
    GetTextDocSite()->SetCaretFollow(GetDocument(), FALSE);
    const TABLESTROKE stroke = ClassifyStroke(m_ptTrackStart, pt);
    const LineAttr& line = GetCurrentTableLine();
    switch (stroke.nKind) {
    case kStrokeRowLine: {
        BeginModifyRecord();
        SplitBlocksAtRow(RowLineAt(m_ptTrackStart), stroke.nColumn0, stroke.nColumn1);
        ApplyLineToRowBoundary(line, stroke.nRow0, stroke.nColumn0, stroke.nColumn1, stroke.bySide);
        // The layout runs before the commit, so it falls within the same undo step.
        RelayoutAfterStroke(*this);
        CommitModifyRecord();
        break;
    }
    case kStrokeColumnLine:
        BeginModifyRecord();
        SplitBlocksAtColumn(ColumnLineAt(m_ptTrackStart), stroke.nRow0, stroke.nRow1);
        ApplyLineToColumnBoundary(line, stroke.nColumn0, stroke.nRow0, stroke.nRow1, stroke.bySide);
        RelayoutAfterStroke(*this);
        CommitModifyRecord();
        break;
    case kStrokeDiagonal: {
        BeginModifyRecord();
        TABLECELLATTR& attr = GetCell(stroke.nCell)->GetAttr();
        (stroke.byDiagonal == 1 ? attr.lineDiagonalDown : attr.lineDiagonalUp) = line;
        CommitModifyRecord();
        RefreshAfterStroke(*this);
        break;
    }
    case kStrokeNewRow: {
        const int b = RowLineAt(m_ptTrackStart);
        // A stroke that starts within reach of an inner boundary sets that boundary's line and
        // adds no row. The stroke's last column is inclusive, hence the + 1 for the half-open
        // ranges.
        if (b > 0 && b < m_nRowCount) {
            BeginModifyRecord();
            SplitBlocksAtRow(b, stroke.nColumn0, stroke.nColumn1 + 1);
            ApplyLineToRowBoundary(line, b, stroke.nColumn0, stroke.nColumn1 + 1, 0);
            RelayoutAfterStroke(*this);
            CommitModifyRecord();
        } else if (CutNewRow(stroke, m_ptTrackStart)) {
            RelayoutAfterStroke(*this);
            CommitModifyRecord();
        }
        break;
    }
    case kStrokeNewColumn: {
        const int b = ColumnLineAt(m_ptTrackStart);
        if (b > 0 && b < m_nColumnCount) {
            BeginModifyRecord();
            SplitBlocksAtColumn(b, stroke.nRow0, stroke.nRow1 + 1);
            ApplyLineToColumnBoundary(line, b, stroke.nRow0, stroke.nRow1 + 1, 0);
            RelayoutAfterStroke(*this);
            // On FALSE nothing is committed, so a refused cut leaves no undo step.
            CommitModifyRecord();
        } else if (CutNewColumn(stroke, m_ptTrackStart)) {
            RelayoutAfterStroke(*this);
            CommitModifyRecord();
        }
        break;
    }
    default:
        break;
    }
    GetTextDocSite()->SetCaretFollow(GetDocument(), TRUE);
}

void CTableCollect::EraserStroke(POINT pt)
{
    DrawStrokeFeedback(m_ptTrackStart, m_ptTrackLast);
    const TABLESTROKE stroke = ClassifyStroke(m_ptTrackStart, pt);
    switch (stroke.nKind) {
    case kStrokeRowLine: {
        const int b = RowLineAt(m_ptTrackStart);
        // Returning before BeginModifyRecord keeps a refused stroke from leaving an open record;
        // -1 from RowLineAt ends here too.
        if (b <= 0 || b >= m_nRowCount)
            return;  // the table's outer edges are not erased
        BeginModifyRecord();
        MergeAcrossRow(b, stroke.nColumn0, stroke.nColumn1);
        RemoveRedundantRows();
        break;
    }
    case kStrokeColumnLine: {
        const int b = ColumnLineAt(m_ptTrackStart);
        if (b <= 0 || b >= m_nColumnCount)
            return;
        BeginModifyRecord();
        MergeAcrossColumn(b, stroke.nRow0, stroke.nRow1);
        RemoveRedundantColumns();
        break;
    }
    case kStrokeDiagonal: {
        BeginModifyRecord();
        TABLECELLATTR& attr = GetCell(stroke.nCell)->GetAttr();
        (stroke.byDiagonal == 1 ? attr.lineDiagonalDown : attr.lineDiagonalUp).byDashType = kDashNone;
        break;
    }
    case kStrokeEraseRect:
        BeginModifyRecord();
        // The bounds are inclusive cells, so rows 1 to 3 merge across boundaries 2 and 3. Rows go
        // first because MergeAcrossColumn needs neighbours that start in the same row: in a 2 by 2
        // table, cells 0 and 1 first take in the cells below them and then merge into one block.
        for (int i = stroke.nRow0 + 1; i <= stroke.nRow1 && i < m_nRowCount; ++i)
            MergeAcrossRow(i, stroke.nColumn0, stroke.nColumn1 + 1);
        for (int i = stroke.nColumn0 + 1; i <= stroke.nColumn1 && i < m_nColumnCount; ++i)
            MergeAcrossColumn(i, stroke.nRow0, stroke.nRow1 + 1);
        RemoveRedundantRows();
        RemoveRedundantColumns();
        break;
    default:
        return;
    }
    // Reached only by the cases that began a record; the other paths have already returned.
    RecalcLayout();
    CommitModifyRecord();
    RefreshAfterStroke(*this);
}
