// The creation tool's two roads without a drawing drag: immediate creation into a text and the
// table whose rectangle the user drags (mode 2).

#include "view/ObjCreateTool.h"

#include <cstring>

#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "framework/PageSetupInfo.h"
#include "framework/UndoRedo.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"
#include "view/QLViewSites.h"
#include "view/SelectTool.h"

namespace obj_create_table {

// Immediate creation clears the start of the parameter block.
constexpr size_t kImmediateClearBytes = 128;
// A table without a dragged width takes this share of the page's usable width.
constexpr int kDefaultWidthNumerator = 3;
constexpr int kDefaultWidthDenominator = 4;

void MarkSelected(CDrawableObj* pObject)
{
    pObject->ModifyFlags(kObjStateSelected, kObjStateSelected);
}

} // namespace obj_create_table

CDrawableObj* CObjCreateTool::CreateNow(CDrawableObj* pText)
{
    std::memset(m_pParams.get(), 0, obj_create_table::kImmediateClearBytes);
    if (!CreateObject()) {
        Cancel();
        return nullptr;
    }
    // The object leaves the tool before any tool switch could throw it away.
    CDrawableObj* pObject = m_pObject;
    m_pObject = nullptr;
    obj_create_table::MarkSelected(pObject);
    m_wArmedType = kCreateTypeNone;
    CDocObject* pReceiver = pText != nullptr ? pText : pObject->GetParent();
    InsertObjectIntoText(pReceiver, pObject);
    CDrawableObj* pTop = ActivateChainToPage(pObject);
    ReturnToSelectionTool();
    if (CSelectTool* pSelect = GetSelectTool()) {
        if (pSelect->GetSelectedCount() != 1 || pSelect->GetPrimary() != pTop) {
            pSelect->DeselectAll();
            pSelect->Select(pTop);
        }
    }
    ActivateObject(pObject, m_pView, TRUE);
    obj_create_table::MarkSelected(pObject);
    UpdateAllViews(kHintObjectCreated);
    return pObject;
}

CDrawableObj* CObjCreateTool::CreateTable()
{
    if (m_pView != nullptr)
        m_pView->GetMotionPaths()->EndPathEditing();
    if (!CreateObject()) {
        Cancel();
        return nullptr;
    }
    CDrawableObj* pTable = m_pObject;
    m_wArmedType = kCreateTypeNone;
    ActivateChainToPage(pTable);
    const CREATETABLESTRUCT create = *GetTableCreate();
    int nWidth = create.rcPlacement.right - create.rcPlacement.left;
    if (nWidth <= 0) {
        const PAGESETUPINFO* pSetup = GetPageContainer() != nullptr ? GetPageContainer()->GetPageSetup() : nullptr;
        const int nUsable = pSetup != nullptr ? pSetup->rcContent.right - pSetup->rcContent.left : 0;
        nWidth = nUsable * obj_create_table::kDefaultWidthNumerator / obj_create_table::kDefaultWidthDenominator;
    }
    GetCreateTableSite()->BuildTable(pTable, create, nWidth);
    RECT rc = {0, 0, 0, 0};
    pTable->GetBounds(&rc);
    pTable->OffsetBy(create.rcPlacement.left - rc.left, create.rcPlacement.top - rc.top);
    GetCreateTableSite()->Relayout(pTable);
    m_pObject = nullptr;
    return pTable;
}

void CObjCreateTool::ReleaseTable(POINT pt)
{
    CREATETABLESTRUCT* pCreate = GetTableCreate();
    pCreate->rcPlacement = RECT{m_ptPress.x, m_ptPress.y, pt.x, pt.y};
    CDrawableObj* pTable = CreateTable();
    if (pTable == nullptr)
        return;
    RECT rc = {0, 0, 0, 0};
    pTable->GetBounds(&rc);
    pTable->OffsetBy(m_ptPress.x - rc.left, m_ptPress.y - rc.top);
    pTable->SetPageIndex(m_nPageIndex);
    // FIXME: the document's interactive-creation flag (-1 here) comes with the document's
    // table creation state; until then only the modified flag is set.
    MarkModified();
    WriteInsertRecord(kUndoKindInserted, pTable);
    AddObjectToContainer(GetPageContainer(), pTable);
    if (CSelectTool* pSelect = GetSelectTool()) {
        pSelect->DeselectAll();
        pSelect->Select(pTable);
    }
    GetCreateTableSite()->EditCurrentCell(pTable);
    UpdateAllViews(kHintObjectInserted);
    if (m_pView != nullptr)
        m_pView->ArmTool(kCreateTypeNone, -1, FALSE);
    ArmCreationTool(kCreateTypeNone);
    m_nMode = kCreateModeNormal;
    m_bTableFeedback = FALSE;
    ReleaseMouse();
    m_nTrackState = kCreateTrackIdle;
    if (m_pView != nullptr && m_pView->m_hWnd != nullptr)
        m_pView->Invalidate(/*bErase=*/FALSE);
}
