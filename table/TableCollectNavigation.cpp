// Moving the caret between cells: the end-of-row position, the next and previous cell, Tab,
// the rows above and below, and the caret entering the table from the text around it.

#include "table/TableCollect.h"

#include <algorithm>

#include "framework/DrawingContext.h"
#include "framework/ObjCreate.h"
#include "framework/UnitMapper.h"
#include "table/TableCell.h"
#include "table/TableCellText.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "text/TextState.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace table_navigation {

// Where the end-of-row caret stands beside the row's last cell, in document units.
constexpr int kRowEndCaretGap = 50;
// The gap is added back after this is taken off, so the caret stands 125 - 50 = 75 units above the
// row's middle.
constexpr int kRowEndCaretRise = 125;

// The master of a covered cell, else the cell.
int MasterOf(CTableCollect& table, int nIndex)
{
    // Index 0 is a valid master, so only a negative value means that the cell is not covered.
    const int nMaster = table.GetCell(nIndex)->m_nMasterIndex;
    return nMaster >= 0 ? nMaster : nIndex;
}

} // namespace table_navigation

using namespace table_navigation;

// Acts on whichever cell is current, so it has to run before MakeCurrentCell; ActivateCurrentText
// follows once the new cell is current. The last message argument tells the two apart: 0 here, 1
// there.
void CTableCollect::DeactivateCurrentText()
{
    if (GetCellCount() == 0)
        return;
    if (CTableCellText* pFrame = GetCurrentCellObject()->GetTextFrame())
        pFrame->SendObjectMessage(kObjMsgActivate, reinterpret_cast<WPARAM>(GetTextViewSite()), 0);
}

void CTableCollect::ActivateCurrentText()
{
    if (GetCellCount() == 0)
        return;
    CTableCellText* pFrame = GetCurrentCellObject()->GetTextFrame();
    if (pFrame == nullptr)
        return;
    pFrame->SendObjectMessage(kObjMsgActivate, reinterpret_cast<WPARAM>(GetTextViewSite()), 1);
    SetActiveChild(pFrame);
}

void CTableCollect::SelectTableInView()
{
    auto* pView = dynamic_cast<CQLView*>(GetActivePageView());
    if (pView == nullptr)
        return;
    CSelectTool* pSelect = pView->GetSelectTool();
    pView->SetCurrentTool(pSelect, 0);
    pSelect->DeselectAll();
    pSelect->Select(this);
}

// Turns m_nHitCell into the cell whose right edge the row-end caret stands at. A hit cell that
// starts a row stands for the end of the row above; cell 0 has no row above and gives the end of
// its own. With 4 columns, 8 gives 7, 6 gives 6 and 0 gives 3.
int CTableCollect::CellBesideCaret() const
{
    const int nHit = m_nHitCell;
    if (nHit == 0)
        return m_nColumnCount - 1;
    if (nHit % m_nColumnCount == 0)
        return nHit - 1;
    return nHit;
}

// Takes its row from m_nHitCell, so callers set that field first. The current cell is left as it
// is.
void CTableCollect::ShowEndOfRowCaret()
{
    if (GetCellCount() == 0)
        return;
    m_nCaretPlace = kCaretAtRowEnd;
    const CTableCell* pBeside = GetCell(std::clamp(CellBesideCaret(), 0, GetCellCount() - 1));
    RemoveSelectionHighlight();
    RemoveAll();
    const RECT& rc = pBeside->GetRect();
    const CUnitMapper* pMapper = GetActiveViewUnitMapper();
    const int nHeight = pMapper != nullptr ? pMapper->LogicalToDeviceLength(kTableMinRowHeight, 2) : kTableMinRowHeight;
    CCaret::SetShape(nHeight, 0, CCaret::Shared().nStyle, TRUE);
    CCaret::SetPosition(rc.right + kRowEndCaretGap, (rc.top + rc.bottom) / 2 - kRowEndCaretRise + kRowEndCaretGap, 0);
    CCaret::ApplyPosition(GetTextViewSite(), pMapper);
}

// Returns FALSE only from the first cell, whether or not the parent takes the caret. With 3
// columns, going back from cell 3 first shows the caret at the end of the first row while cell 3
// stays current; the next call enters cell 2 at the end of its text.
BOOL CTableCollect::MoveToPreviousCell()
{
    const int nCurrent = GetCurrentCell();
    const int nLast = GetCellCount() - 1;
    // No cell follows the last row, so the last cell itself is current there, and the step back
    // goes into it and not into the cell before it.
    if (m_nCaretPlace == kCaretAtRowEnd && nCurrent == nLast) {
        m_nCaretPlace = kCaretInCell;
        DeactivateCurrentText();
        if (CTextEditObj* pText = GetCurrentText())
            pText->MoveCaretToEnd();
        ActivateCurrentText();
        GetCurrentCellObject()->ShowCaret();
        return TRUE;
    }
    if (nCurrent == 0) {
        auto* pParent = GetParent();
        if (pParent != nullptr && pParent->SendObjectMessage(kMsgCaretBeforeObject, 0, reinterpret_cast<LPARAM>(this))) {
            // The table gives up its activation only once the parent has accepted the caret.
            DeactivateCurrentText();
            SendObjectMessage(kObjMsgActivate, 0, 0);
        }
        return FALSE;
    }
    if (nCurrent % m_nColumnCount == 0 && m_nCaretPlace == kCaretInCell) {
        m_nHitCell = nCurrent;
        ShowEndOfRowCaret();
        return TRUE;
    }
    m_nCaretPlace = kCaretInCell;
    DeactivateCurrentText();
    MakeCurrentCell(MasterOf(*this, nCurrent - 1));
    ActivateCurrentText();
    if (CTextEditObj* pText = GetCurrentText())
        pText->MoveCaretToEnd();
    return TRUE;
}

// Returns FALSE only when the caret already stands at the end of the last row. TabToNextCell then
// adds a row, while OnCellCaretExit offers the caret to the parent.
BOOL CTableCollect::MoveToNextCell()
{
    const int nCurrent = GetCurrentCell();
    const int nLast = GetCellCount() - 1;
    if (nCurrent == nLast) {
        if (m_nCaretPlace == kCaretAtRowEnd)
            return FALSE;
        m_nHitCell = nLast;
        ShowEndOfRowCaret();
        return TRUE;
    }
    // The next row's first cell was already made current when this caret was shown, so only its
    // text needs activating.
    if (m_nCaretPlace == kCaretAtRowEnd) {
        m_nCaretPlace = kCaretInCell;
        ActivateCurrentText();
        if (CTextEditObj* pText = GetCurrentText())
            pText->MoveCaretToStart();
        return TRUE;
    }
    DeactivateCurrentText();
    // Spans count the extra columns, so an unmerged cell has 0. In 2 rows of 4 columns, cell 4
    // with span 1 gives 4 + 1 + 1 = 6; cell 6 with span 1 gives 8, past the table, and is held to
    // 7 below.
    const int nNext = nCurrent + GetCell(nCurrent)->GetAttr().nColumnSpan + 1;
    if (nNext % m_nColumnCount == 0) {
        // The caret stops at the end of the row first.
        m_nHitCell = std::min(nNext, nLast);
        MakeCurrentCell(m_nHitCell);
        ShowEndOfRowCaret();
        return TRUE;
    }
    MakeCurrentCell(MasterOf(*this, nNext));
    ActivateCurrentText();
    if (CTextEditObj* pText = GetCurrentText())
        pText->MoveCaretToStart();
    return TRUE;
}

void CTableCollect::TabToNextCell()
{
    if (MoveToNextCell()) {
        GetCurrentCellObject()->MoveCaretHome();
        return;
    }
    if (!CheckGrowth(1, 0) || !InsertRow(-1))
        return;
    MoveToNextCell();
    RebuildMergeLinks();
    Refresh();
    RecalcLayout();
    Refresh();
    m_nCaretPlace = kCaretInCell;
    // First cell of the appended row: growing from 2 to 3 rows of 4 columns gives (3 - 1) * 4 = 8.
    // MasterOf reads the merge links, hence the rebuild before this.
    MakeCurrentCell(MasterOf(*this, (m_nRowCount - 1) * m_nColumnCount));
    ActivateCurrentText();
    GetCurrentCellObject()->MoveCaretHome();
    GetCurrentCellObject()->ShowCaret();
}

void CTableCollect::ShiftTabToPreviousCell()
{
    if (MoveToPreviousCell())
        GetCurrentCellObject()->MoveCaretHome();
}

LONG CTableCollect::MoveUpRow()
{
    const int nCurrent = GetCurrentCell();
    if (nCurrent / m_nColumnCount == 0) {
        auto* pParent = GetParent();
        return pParent != nullptr
                   ? pParent->SendObjectMessage(kMsgCaretPrevRowFromObject, 0, reinterpret_cast<LPARAM>(this))
                   : 0;
    }
    // Read before the current cell changes, so that the new cell can place its caret by the old
    // position. Text row -1 goes with coming from below, 0 with coming from above.
    const POINT pt = GetCurrentCellObject()->GetCaretPoint();
    DeactivateCurrentText();
    MakeCurrentCell(MasterOf(*this, nCurrent - m_nColumnCount));
    GetCurrentCellObject()->PlaceCaretAt(pt, -1, FALSE);
    ActivateCurrentText();
    return 1;
}

LONG CTableCollect::MoveDownRow()
{
    const int nCurrent = GetCurrentCell();
    // Steps over all rows of a merged block: with 4 columns, cell 5 with row span 1 gives 5 + 2 *
    // 4 = 13, because cell 9 belongs to the same block.
    const int nBelow = nCurrent + (GetCell(nCurrent)->GetAttr().nRowSpan + 1) * m_nColumnCount;
    if (nBelow >= GetCellCount()) {
        auto* pParent = GetParent();
        return pParent != nullptr
                   ? pParent->SendObjectMessage(kMsgCaretNextRowFromObject, 0, reinterpret_cast<LPARAM>(this))
                   : 0;
    }
    const POINT pt = GetCurrentCellObject()->GetCaretPoint();
    DeactivateCurrentText();
    MakeCurrentCell(MasterOf(*this, nBelow));
    GetCurrentCellObject()->PlaceCaretAt(pt, 0, FALSE);
    ActivateCurrentText();
    return 1;
}

namespace table_navigation {

// The caret comes in from the page: the first cell of the row whose right edge reaches the
// caret's x.
LONG EnterRow(CTableCollect& table, LPARAM lSender, int nRow, int nTextRow)
{
    const auto* pSender = reinterpret_cast<const CDocObject*>(lSender);
    if (!IsPageObject(pSender) || table.GetCellCount() == 0)
        return 0;
    const POINT pt = CCaret::Shared().pt;
    int nHit = -1;
    for (int c = 0; c < table.GetColumnCount() && nHit < 0; ++c) {
        if (table.GetCell(nRow, c)->GetRect().right >= pt.x)
            nHit = nRow * table.GetColumnCount() + c;
    }
    // The caret is right of the whole row: the message counts as handled, but no cell is entered.
    if (nHit < 0)
        return 1;
    table.SendObjectMessage(kObjMsgActivate, 0, 1);
    table.MakeCurrentCell(MasterOf(table, nHit));
    table.GetCurrentCellObject()->PlaceCaretAt(pt, nTextRow, FALSE);
    table.ActivateCurrentCell();
    return 1;
}

} // namespace table_navigation

LONG CTableCollect::EnterFromAbove(WPARAM /*wParam*/, LPARAM lParam)
{
    if (IsPageObject(reinterpret_cast<const CDocObject*>(lParam)))
        SelectTableInView();
    return EnterRow(*this, lParam, 0, 0);
}

LONG CTableCollect::EnterFromBelow(WPARAM /*wParam*/, LPARAM lParam)
{
    if (IsPageObject(reinterpret_cast<const CDocObject*>(lParam)))
        SelectTableInView();
    return EnterRow(*this, lParam, std::max(m_nRowCount - 1, 0), -1);
}

void CTableCollect::ActivateCurrentCell()
{
    if (GetCellCount() == 0)
        return;
    ActivateCurrentText();
    GetCurrentCellObject()->ShowCaret();
    GetCurrentCellObject()->RefreshText();
}

BOOL CTableCollect::IsCaretAtTableStart()
{
    if (m_nCaretPlace != kCaretInCell || GetCurrentCell() != 0 || GetCellCount() == 0)
        return FALSE;
    CTextEditObj* pText = GetCurrentText();
    CTextState* pState = pText != nullptr ? pText->GetTextState() : nullptr;
    if (pState == nullptr)
        return FALSE;
    int nStart = 0;
    int nLength = 0;
    // A selection rules out the start even if it begins there; the two output values are not used.
    return !pState->GetSelection(&nStart, &nLength) && pState->GetCaretIndex() == 0;
}

// The next and previous moves answer 1 whether or not the caret moved; the row moves pass on the
// parent's answer at the table's edge.
LONG CTableCollect::OnCellCaretExit(UINT nMessage)
{
    switch (nMessage) {
    case kMsgCaretAfterObject:
        if (!MoveToNextCell()) {
            auto* pParent = GetParent();
            if (pParent != nullptr && pParent->SendObjectMessage(kMsgCaretAfterObject, 0, reinterpret_cast<LPARAM>(this))) {
                DeactivateCurrentText();
                SendObjectMessage(kObjMsgActivate, 0, 0);
            }
        }
        return 1;
    case kMsgCaretBeforeObject:
        // The result can be ignored because MoveToPreviousCell offers the caret to the parent
        // itself.
        MoveToPreviousCell();
        return 1;
    case kMsgCaretNextRowFromObject:
        return MoveDownRow();
    case kMsgCaretPrevRowFromObject:
        return MoveUpRow();
    default:
        return 0;
    }
}
