// The table: construction, the grid of a new table, the merge links, the modify entry and the
// drawable operations that place and move it.

#include "table/TableCollect.h"

#include <algorithm>

#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Resource.h"
#include "platform/base/String.h"
#include "platform/gdi/SaturatedMath.h"
#include "table/TableCell.h"
#include "table/TableCellText.h"
#include "table/TableSettings.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"
#include "view/ObjCreateToolSites.h"

// Keeps a table as a flat, row-major array of cells, where a cell's index is row * columns +
// column. CreateGrid fills the array, and RebuildMergeLinks derives from the spans which cells a
// merged master covers. Moving or resizing changes the table's own rectangle or attributes, and
// RecalcLayout then brings the cells into line. Undo entries are written through a begin and
// commit pair that saves the table's state under one kind.
IMPLEMENT_DYNCREATE(CTableCollect, CDrawableObj)

namespace table_collect {

// The spacing a new table keeps for when spacing is allowed.
constexpr int kNewTableSpacing = 50;
// Passed both to the journal and to SaveUndoState, so that the entry and its contents carry the
// same kind.
constexpr int kUndoKindModify = 11;

} // namespace table_collect

CTableCollect::CTableCollect()
{
    SetCapabilities(0);
}

CTableCollect::~CTableCollect()
{
    DeleteAllCells();
}

CTableCell* CTableCollect::NewCell()
{
    // The cell is allocated here and, once added to m_arrCells, is deleted by DeleteAllCells.
    // Owner and parent are both this table.
    auto* pCell = new CTableCell(GetDocument());
    pCell->SetOwner(this);
    pCell->SetParent(this);
    if (CTableCellText* pFrame = pCell->GetTextFrame())
        pFrame->SetPageIndex(GetPageIndex());
    return pCell;
}

void CTableCollect::DeleteAllCells()
{
    // The active child is a cell's text frame: it goes with its cell.
    SetActiveChild(nullptr);
    for (INT_PTR i = 0; i < m_arrCells.GetSize(); ++i)
        delete m_arrCells.GetAt(i);
    // The pointers are dangling after the loop, so the array is emptied and the counts zeroed
    // together; no index then leads to a deleted cell.
    m_arrCells.RemoveAll();
    m_nRowCount = 0;
    m_nColumnCount = 0;
    m_nLaggingRow = -1;
    m_nLag = 0;
}

void CTableCollect::CreateGrid(int nWidth, int nRows, int nColumns)
{
    // Columns are limited first, and rows get what is left of the cell limit. With a limit of,
    // say, 1000, a request for 30 columns and 50 rows would give 30 by 33. Zero or negative counts
    // become 1, which also keeps the division valid.
    nColumns = std::clamp<int>(nColumns, 1, kTableMostCells);
    nRows = std::clamp<int>(nRows, 1, kTableMostCells / nColumns);
    DeleteAllCells();
    RemoveAll();
    m_nRowCount = nRows;
    m_nColumnCount = nColumns;
    m_attr.dwFlags &= ~kTableSpacingAllowed;
    m_attr.nSpacing = table_collect::kNewTableSpacing;
    const TABLECELLATTR& templ = GetTableCellTemplate();
    const int nInset = templ.nLeftInset;
    m_attr.nGridOffset = -nInset;
    // The table is widened by an inset on each side: a width of 1000 with insets of 50 becomes
    // 1100, at a grid offset of -50. The minimum column width may raise it further.
    nWidth = std::max(nWidth + 2 * nInset, nColumns * kTableMinColumnWidth);
    for (int i = 0; i < nRows * nColumns; ++i)
        m_arrCells.Add(NewCell());
    m_attr.nWidth = nWidth;
    m_attr.nHeight = nRows * kTableMinRowHeight;
    int nLeft = nWidth;
    for (int c = 0; c < nColumns; ++c) {
        // Dividing what is left by the columns still to come spreads the rounding, so the shares
        // add up to the full width: 100 over three columns gives 33, 33 and 34.
        const int nShare = nLeft / (nColumns - c);
        nLeft -= nShare;
        int nRunWidth = nShare;
        int nRunHeight = kTableMinRowHeight;
        for (int r = 0; r < nRows; ++r) {
            CTableCell* pCell = GetCell(r, c);
            // Measured before the template replaces the attributes, so the insets counted here are
            // those the cell was constructed with.
            const SIZE content = pCell->GetContentSize();
            nRunWidth = std::max<int>(nRunWidth, content.cx);
            nRunHeight = std::max<int>(nRunHeight, content.cy);
            pCell->GetAttr() = templ;
            // Width and height are set after the template is copied in, since that assignment
            // overwrites every attribute.
            pCell->GetAttr().nWidth = nRunWidth;
            pCell->GetAttr().nHeight = nRunHeight;
        }
    }
    RecalcLayout();
    m_nCaretPlace = kCaretInCell;
    SetCurrentCell(0);
    if (CTextEditObj* pText = GetCurrentText())
        pText->MoveCaretToStart();
    SetActiveChild(GetCell(0)->GetTextFrame());
}

BOOL CTableCollect::CreateFromRecord(const CREATETABLESTRUCT* pCreate, int nWidth)
{
    if (pCreate == nullptr)
        return FALSE;
    const RECT& rc = pCreate->rcPlacement;
    // A placement with a positive width overrides the width passed in; an empty or reversed one
    // leaves it alone.
    if (rc.right - rc.left > 0)
        nWidth = rc.right - rc.left;
    RECT rcBounds{};
    GetBounds(&rcBounds);
    // Only the top left corner is moved. This comes before the grid is built, so that CreateGrid
    // lays the cells out at the final place.
    OffsetBy(rc.left - rcBounds.left, rc.top - rcBounds.top);
    // A grid past the most cells is made as large as it may be.
    if (static_cast<long long>(std::max(pCreate->nRows, 1)) * std::max(pCreate->nColumns, 1) > kTableMostCells)
        AfxMessageBox(IDS_TABLE_TOO_MANY_CELLS, MB_ICONWARNING);
    // The counts are passed on as requested, because CreateGrid does the limiting itself.
    CreateGrid(nWidth, pCreate->nRows, pCreate->nColumns);
    return TRUE;
}

void CTableCollect::RebuildMergeLinks()
{
    // All links are cleared first, as the loop below asks IsCovered and must not see links from an
    // earlier arrangement.
    for (INT_PTR i = 0; i < m_arrCells.GetSize(); ++i)
        m_arrCells.GetAt(i)->m_nMasterIndex = -1;
    if (m_nColumnCount <= 0)
        return;
    for (int i = 0; i < GetCellCount(); ++i) {
        CTableCell* pMaster = GetCell(i);
        if (!pMaster->IsMerged() || pMaster->IsCovered())
            continue;
        const int nRow = i / m_nColumnCount;
        const int nColumn = i % m_nColumnCount;
        // Spans count the additional rows and columns, not the total. In a table of 4 columns,
        // cell 5 with a row span of 1 and a column span of 2 covers 6, 7, 9, 10 and 11. The limits
        // keep an oversized span inside the grid.
        const int nLastRow = std::min(nRow + pMaster->GetAttr().nRowSpan, m_nRowCount - 1);
        const int nLastColumn = std::min(nColumn + pMaster->GetAttr().nColumnSpan, m_nColumnCount - 1);
        for (int r = nRow; r <= nLastRow; ++r) {
            for (int c = nColumn; c <= nLastColumn; ++c) {
                CTableCell* pCovered = GetCell(r, c);
                if (pCovered == pMaster)
                    continue;
                // A covered cell loses its own spans, so it cannot act as the master of another
                // block.
                pCovered->GetAttr().nColumnSpan = 0;
                pCovered->GetAttr().nRowSpan = 0;
                pCovered->m_nMasterIndex = i;
            }
        }
    }
    // The current cell is always a master.
    if (GetCurrentCell() >= 0 && GetCurrentCell() < GetCellCount() && GetCell(GetCurrentCell())->IsCovered())
        SetCurrentCell(GetCell(GetCurrentCell())->m_nMasterIndex);
}

void CTableCollect::WriteModifyRecord()
{
    // For changes that follow the record. A caller that needs work done while the record is open
    // uses the two halves itself.
    BeginModifyRecord();
    CommitModifyRecord();
}

void CTableCollect::BeginModifyRecord()
{
    CUndoRedo* pJournal = GetUndoRedo(GetDocument());
    if (pJournal == nullptr)
        return;
    pJournal->BeginRecord(table_collect::kUndoKindModify);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    // Page and object id stand ahead of the state, in this order, as part of the entry's layout.
    pFile->WriteLong(GetPageIndex());
    pFile->WriteLong(GetObjectId());
    SaveUndoState(table_collect::kUndoKindModify);
}

void CTableCollect::CommitModifyRecord()
{
    // The journal is looked up again rather than kept, so a document without one skips both halves
    // alike.
    if (CUndoRedo* pJournal = GetUndoRedo(GetDocument()))
        pJournal->CommitRecord();
}

// ---- access

CTableCell* CTableCollect::GetCell(int nRow, int nColumn) const
{
    // A column past the end has to be refused here, because the flat index would quietly name a
    // cell of the next row: with 4 columns, row 0 and column 5 would give index 5, which is row 1,
    // column 1.
    if (nRow < 0 || nColumn < 0 || nColumn >= m_nColumnCount)
        AfxThrowInvalidArgException();
    return GetCell(nRow * m_nColumnCount + nColumn);
}

CTextEditObj* CTableCollect::GetCurrentText() const
{
    const int nCurrent = GetCurrentCell();
    if (nCurrent < 0 || nCurrent >= GetCellCount())
        return nullptr;
    return GetCell(nCurrent)->GetText();
}

int CTableCollect::IndexOfCell(const CTableCell* pCell) const
{
    // The current cell is tried first, which spares the search through the table when it is the
    // one asked for. The range check comes before the array access because the current index may
    // name no cell.
    const int nCurrent = GetCurrentCell();
    if (nCurrent >= 0 && nCurrent < GetCellCount() && m_arrCells.GetAt(nCurrent) == pCell)
        return nCurrent;
    for (int i = 0; i < GetCellCount(); ++i) {
        if (m_arrCells.GetAt(i) == pCell)
            return i;
    }
    return -1;
}

BOOL CTableCollect::IsBlockCorner(int nIndex)
{
    CTableCell* pCell = GetCell(nIndex);
    if (!pCell->IsCovered() || m_nColumnCount <= 0)
        return FALSE;
    const int nMaster = pCell->m_nMasterIndex;
    const TABLECELLATTR& master = GetCell(nMaster)->GetAttr();
    // True only for the bottom right cell of a merged block. With 4 columns, master 5 and spans of
    // 1 row and 2 columns, the corner is row 2, column 3, which is cell 11.
    return nMaster / m_nColumnCount + master.nRowSpan == nIndex / m_nColumnCount &&
           nMaster % m_nColumnCount + master.nColumnSpan == nIndex % m_nColumnCount;
}

void CTableCollect::MakeCurrentCell(int nIndex)
{
    CTableCell* pCell = GetCell(nIndex);
    // The index is set before the frame receives its messages, so anything that asks for the
    // current cell while they are handled gets the new one.
    SetCurrentCell(nIndex);
    if (CTableCellText* pFrame = pCell->GetTextFrame()) {
        CTextViewSite* pView = GetTextViewSite();
        pFrame->SendObjectMessage(kObjMsgActivate, reinterpret_cast<WPARAM>(pView), 0);
        pFrame->SendObjectMessage(kObjMsgActivate, reinterpret_cast<WPARAM>(pView), 1);
    }
    SetActiveChild(pCell->GetTextFrame());
}

BOOL CTableCollect::MakeCurrentCellOf(const CTableCell* pCell)
{
    const int nIndex = IndexOfCell(pCell);
    if (nIndex < 0)
        return FALSE;
    MakeCurrentCell(nIndex);
    return TRUE;
}

int CTableCollect::GetEffectiveSpacing() const
{
    // The stored spacing survives while the flag is off. A new table therefore keeps 50 but is
    // laid out with 0 until spacing is allowed.
    return (m_attr.dwFlags & kTableSpacingAllowed) != 0 ? m_attr.nSpacing : 0;
}

// ---- drawable operations

void CTableCollect::GetDisplayName(CString& strName) const
{
    CString strTable;
    strTable.LoadString(IDS_TABLE_NAME);
    strName.Format(u"%s %d", strTable.GetString(), static_cast<int>(GetObjectId()));
}

void CTableCollect::GetBounds(RECT* pRect)
{
    *pRect = RECT{m_rcBounds.left, m_rcBounds.top, SaturatedSum(m_rcBounds.left, m_attr.nWidth),
                  SaturatedSum(m_rcBounds.top, m_attr.nHeight)};
}

void CTableCollect::SetPageIndex(int nPageIndex)
{
    CDrawableObj::SetPageIndex(nPageIndex);
    // While the table is selected, only its own page changes; the frames and areas keep theirs.
    if (IsSelected())
        return;
    for (int i = 0; i < GetCellCount(); ++i) {
        if (CTableCellText* pFrame = GetCell(i)->GetTextFrame())
            pFrame->SetPageIndex(nPageIndex);
    }
    for (INT_PTR i = 0; i < m_arrAreas.GetSize(); ++i)
        m_arrAreas.ElementAt(i).nPage = nPageIndex;
}

void CTableCollect::OffsetBy(int dx, int dy)
{
    ::OffsetRect(&m_rcBounds, dx, dy);
}

void CTableCollect::PlaceInRect(RECT rc)
{
    // OffsetBy moves just the table's rectangle, so the layout has to follow to carry the cells
    // along. The size of rc is not used.
    OffsetBy(rc.left - m_rcBounds.left, rc.top - m_rcBounds.top);
    RecalcLayout();
}

void CTableCollect::UpdateBounds()
{
    RECT rc{};
    GetBounds(&rc);
    CDrawableObj::SetBounds(rc.left, rc.top, rc.right, rc.bottom);
    // A selected table gets its new bounds but no new layout here.
    if (!IsSelected())
        RecalcLayout();
}

void CTableCollect::TransformPoints(WPARAM /*wParam*/, LPARAM lParam, LPARAM lExtra)
{
    // The two values are changes in width and height, not a new size.
    ResizeProportionally(static_cast<int>(lParam), static_cast<int>(lExtra));
}

void CTableCollect::SetSize(int cx, int cy)
{
    // Turns the wanted size into a change: going from 900 to 1000 wide passes 100.
    ResizeProportionally(cx - m_attr.nWidth, cy - m_attr.nHeight);
}

void CTableCollect::OnContentChanged(CDrawableObj* /*pChild*/)
{
    // The parent hears of the change first, with this table as the changed child, and the views
    // are updated afterwards.
    if (auto* pParent = dynamic_cast<CDrawableObj*>(GetParent()))
        pParent->OnContentChanged(this);
    RECT rc{};
    GetBounds(&rc);
    UpdateCellViews(&rc);
}

void CTableCollect::UpdateCellViews(const RECT* /*pRect*/)
{
    // The rectangle is ignored; the views are told about the table as a whole.
    UpdateAllViews(this, nullptr);
}
