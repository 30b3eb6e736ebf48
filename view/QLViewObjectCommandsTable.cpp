// The table commands: each reaches the one selected table and nothing else.

#include "view/QLViewObjectCommands.h"

#include "app/QLDoc.h"
#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "framework/UndoElementContainer.h"
#include "platform/ui/CmdTarget.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace qlview_object_table {

constexpr UINT kCmdMerge = 35451;
constexpr UINT kCmdSplit = 35452;
constexpr UINT kCmdProperties = 35456;
constexpr UINT kCmdInsertTable = 35457;
constexpr UINT kCmdInsertColumnLeft = 35458;
constexpr UINT kCmdInsertColumnRight = 35459;
constexpr UINT kCmdInsertRowAbove = 35460;
constexpr UINT kCmdInsertRowBelow = 35461;
constexpr UINT kCmdInsertCells = 35462;
constexpr UINT kCmdDeleteTable = 35463;
constexpr UINT kCmdDeleteColumns = 35464;
constexpr UINT kCmdDeleteRows = 35465;
// The ids from here to 35470 must stay consecutive: their offset 0 to 3 is passed to SelectPart as
// the part to select.
constexpr UINT kCmdSelectTable = 35467;
constexpr UINT kCmdSelectCell = 35470;
constexpr UINT kCmdDistributeRows = 35474;
constexpr UINT kCmdDistributeColumns = 35475;
constexpr UINT kCmdDrawTable = 35478;
constexpr UINT kCmdHeaderRepeat = 35480;
// Ten consecutive ids whose offset, 0 to 9, is the index of the table format.
constexpr UINT kCmdFormatFirst = 35484;
constexpr UINT kCmdFormatLast = 35493;
constexpr UINT kCmdEraseTable = 35506;
// Must equal the value that AskInsertCells returns for a cancelled dialog.
constexpr int kInsertCellsCancelled = 255;
constexpr int kTableModeDraw = 1;
constexpr int kTableModeErase = 2;

// Set through SetTableCommandSite and never deleted here, so the site must outlive its use or be
// replaced by null, which brings back the plain site.
CTableCommandSite* g_pSite = nullptr;

// The page container the view shows is told that the table changed.
void TellContainer(CQLView* pView, CDrawableObj* pTable)
{
    if (CRichTextObj* pContainer = pView->GetPageContainer())
        pContainer->OnContentChanged(pTable);
}

// The properties command also reaches a vertical arithmetic form, through its right-button slot
// without a point.
constexpr WORD kTypeIdVerticalArithmetic = 60020;

CDrawableObj* SingleVerticalArithmetic(CQLView* pView)
{
    CSelectTool* pTool = pView->GetSelectTool();
    // The count is tested first because the first selected object is read and used without a null
    // test.
    if (pTool->GetSelectedCount() != 1)
        return nullptr;
    CDrawableObj* pObject = pTool->GetSelected(0);
    return pObject->GetTypeId() == kTypeIdVerticalArithmetic ? pObject : nullptr;
}

// Returns TRUE when the command was handled here, which stops RunTableCommand from looking for a
// table.
BOOL RunVerticalArithmeticProperties(CQLView* pView)
{
    CDrawableObj* pForm = SingleVerticalArithmetic(pView);
    if (pForm == nullptr)
        return FALSE;
    pForm->OnRButtonDown(0, 0, 0);
    TellContainer(pView, pForm);
    pView->Invalidate(/*bErase=*/FALSE);
    return TRUE;
}

// After a structural change: layout, bounds, and the container told.
void Relayout(CQLView* pView, CDrawableObj* pTable)
{
    // The layout is recomputed before the bounds are updated, and the container is told last, once
    // the table has its new state.
    GetTableCommandSite()->Relayout(pTable);
    pTable->UpdateBounds();
    TellContainer(pView, pTable);
}

// The split dialog's preset: the current cell's span, at least one each; a single cell is
// split into two columns.
void PresetSplit(CDrawableObj* pTable, int* pnRows, int* pnColumns)
{
    GetTableCommandSite()->GetCurrentCellSpan(pTable, pnRows, pnColumns);
    *pnRows = *pnRows < 1 ? 1 : *pnRows;
    *pnColumns = *pnColumns < 1 ? 1 : *pnColumns;
    // A span of 1 by 1 becomes 1 row by 2 columns, since splitting into 1 by 1 would change
    // nothing. A span of 3 by 1 is kept, and 0 by 0 is first raised to 1 by 1 and so also ends as
    // 1 by 2.
    if (*pnRows == 1 && *pnColumns == 1)
        *pnColumns = 2;
}

// TRUE means that an operation was forwarded and the caller must lay the table out again. A
// cancelled dialog, a refused merge or an unknown id gives FALSE, and no layout follows.
BOOL RunStructuralCommand(CTableCommandSite* pSite, CDrawableObj* pTable, UINT nID)
{
    switch (nID) {
    case kCmdInsertColumnLeft:
    case kCmdInsertColumnRight:
        pSite->InsertColumn(pTable, nID == kCmdInsertColumnRight);
        return TRUE;
    case kCmdInsertRowAbove:
    case kCmdInsertRowBelow:
        pSite->InsertRow(pTable, nID == kCmdInsertRowBelow);
        return TRUE;
    case kCmdInsertCells: {
        const int nChoice = pSite->AskInsertCells(pTable);
        if (nChoice == kInsertCellsCancelled)
            return FALSE;
        pSite->InsertCells(pTable, nChoice);
        return TRUE;
    }
    case kCmdDeleteColumns: pSite->DeleteColumns(pTable); return TRUE;
    case kCmdDeleteRows: pSite->DeleteRows(pTable); return TRUE;
    case kCmdDistributeRows: pSite->DistributeRows(pTable); return TRUE;
    case kCmdDistributeColumns: pSite->DistributeColumns(pTable); return TRUE;
    case kCmdMerge:
        // Asked again here, so a merge does not depend on the command's enabled state being up to
        // date.
        if (!pSite->CanMerge(pTable))
            return FALSE;
        pSite->Merge(pTable);
        return TRUE;
    case kCmdSplit: {
        int nRows = 1;
        int nColumns = 1;
        PresetSplit(pTable, &nRows, &nColumns);
        // The same two variables carry the preset into the dialog and the chosen counts out of it.
        if (!pSite->AskSplit(pTable, &nRows, &nColumns))
            return FALSE;
        pSite->Split(pTable, nRows, nColumns);
        return TRUE;
    }
    default:
        if (nID < kCmdFormatFirst || nID > kCmdFormatLast)
            return FALSE;
        // Command 35486, for example, applies the format with index 2.
        pSite->ApplyTableFormat(pTable, static_cast<int>(nID - kCmdFormatFirst));
        return TRUE;
    }
}

} // namespace qlview_object_table

// Never returns null: until a site is set, the plain one answers with the base class defaults,
// which do nothing, so callers need no null test.
CTableCommandSite* GetTableCommandSite()
{
    static CTableCommandSite s_plain;
    return qlview_object_table::g_pSite != nullptr ? qlview_object_table::g_pSite : &s_plain;
}

void SetTableCommandSite(CTableCommandSite* pSite)
{
    qlview_object_table::g_pSite = pSite;
}

// Gives null for an empty selection, for several objects and for a single object of another type.
CDrawableObj* CViewObjectCommands::GetSingleTable(CQLView* pView)
{
    CSelectTool* pTool = pView->GetSelectTool();
    if (pTool->GetSelectedCount() != 1)
        return nullptr;
    CDrawableObj* pObject = pTool->GetSelected(0);
    return pObject->GetTypeId() == kTypeIdTable ? pObject : nullptr;
}

BOOL CViewObjectCommands::IsTableCommand(UINT nID)
{
    using namespace qlview_object_table;
    // The range from 35458 to 35465 takes in deleting the table as well as inserting and deleting
    // cells, columns and rows. Inserting a table (35457) and the two table tools (35478 and 35506)
    // are left out; UpdateTableCommand has its own cases for them.
    return nID == kCmdMerge || nID == kCmdSplit || nID == kCmdProperties ||
           (nID >= kCmdInsertColumnLeft && nID <= kCmdDeleteRows) || (nID >= kCmdSelectTable && nID <= kCmdSelectCell) ||
           nID == kCmdDistributeRows || nID == kCmdDistributeColumns || nID == kCmdHeaderRepeat ||
           (nID >= kCmdFormatFirst && nID <= kCmdFormatLast);
}

void CViewObjectCommands::RunTableCommand(CQLView* pView, UINT nID)
{
    using namespace qlview_object_table;
    // With a table selected this call returns FALSE, and the properties command goes on to the
    // table's own branch below.
    if (nID == kCmdProperties && RunVerticalArithmeticProperties(pView))
        return;
    CDrawableObj* pTable = GetSingleTable(pView);
    if (pTable == nullptr)
        return;
    CTableCommandSite* pSite = GetTableCommandSite();
    // Deleting columns or rows turns into deleting the table when the selection spans all of them,
    // so that no table without cells is left. The site is asked only for these two commands, with
    // bRows TRUE for the rows.
    const BOOL bWholeTable = nID == kCmdDeleteTable ||
                             ((nID == kCmdDeleteColumns || nID == kCmdDeleteRows) &&
                              pSite->SelectionSpansEveryLine(pTable, nID == kCmdDeleteRows));
    if (bWholeTable) {
        // The table must not be used after this call, as it has been deleted from the selection
        // tool.
        DeleteWholeTable(pView, pTable);
    } else if (nID >= kCmdSelectTable && nID <= kCmdSelectCell) {
        pSite->SelectPart(pTable, static_cast<int>(nID - kCmdSelectTable));
        TellContainer(pView, pTable);
    } else if (nID == kCmdHeaderRepeat) {
        pSite->ToggleHeaderRowRepeat(pTable);
    } else if (nID == kCmdProperties) {
        pSite->ShowProperties(pTable);
        TellContainer(pView, pTable);
    } else if (RunStructuralCommand(pSite, pTable, nID)) {
        // Reached by the ids that no branch above took; the layout runs only if the operation was
        // really carried out.
        Relayout(pView, pTable);
    }
    pView->Invalidate(/*bErase=*/FALSE);
}

// DeleteSelection works on whatever is selected, so the selection is first reduced to this one
// table. The document is marked as modified when the view has one.
void CViewObjectCommands::DeleteWholeTable(CQLView* pView, CDrawableObj* pTable)
{
    CSelectTool* pTool = pView->GetSelectTool();
    pView->SetCurrentTool(pTool, 0);
    pTool->DeselectAll();
    pTool->Select(pTable);
    pTool->DeleteSelection();
    if (CQLDoc* pDoc = pView->GetQLDocument())
        pDoc->SetModifiedFlag(TRUE);
}

BOOL CViewObjectCommands::UpdateTableCommand(CQLView* pView, CCmdUI* pCmdUI)
{
    using namespace qlview_object_table;
    const UINT nID = pCmdUI->m_nID;
    // Tested before the table lookup, because a vertical arithmetic form is not a table and the
    // default case would disable the command for it.
    if (nID == kCmdProperties && SingleVerticalArithmetic(pView) != nullptr) {
        pCmdUI->Enable(TRUE);
        return TRUE;
    }
    CDrawableObj* pTable = GetSingleTable(pView);
    CTableCommandSite* pSite = GetTableCommandSite();
    switch (nID) {
    case kCmdInsertTable:
        pCmdUI->Enable(pView->CanInsertTable());
        return TRUE;
    case kCmdDrawTable:
    case kCmdEraseTable:
        pCmdUI->Enable(pTable != nullptr);
        // The check follows the view's drawing mode: in mode 1 the pen is checked and the eraser
        // is not, in mode 2 the reverse, and in any other mode neither.
        pCmdUI->SetCheck(pView->GetTableDrawingMode() == (nID == kCmdDrawTable ? kTableModeDraw : kTableModeErase));
        return TRUE;
    case kCmdMerge:
        pCmdUI->Enable(pTable != nullptr && pSite->CanMerge(pTable));
        return TRUE;
    case kCmdSplit:
        // The null test must stay first, here and in the cases around it, since the site is to be
        // asked only about a real table.
        pCmdUI->Enable(pTable != nullptr && !pSite->IsMergedBlockSelected(pTable));
        return TRUE;
    case kCmdHeaderRepeat:
        pCmdUI->Enable(pTable != nullptr && pSite->HasHeaderRow(pTable));
        pCmdUI->SetCheck(pTable != nullptr && pSite->IsHeaderRowRepeated(pTable) ? 1 : 0);
        return TRUE;
    default:
        // The remaining table commands need nothing more than one selected table. For any other id
        // FALSE is returned and pCmdUI is left alone.
        if (!IsTableCommand(nID))
            return FALSE;
        pCmdUI->Enable(pTable != nullptr);
        return TRUE;
    }
}
