// The editing view's creation arming, table arming, stroke timer and anchor point, the
// selection of one geometry element by message, and the object tree as the active view sees
// it.

#include "view/QLViewObjectTree.h"

#include <cstring>

#include "app/QLDoc.h"
#include "framework/DrawableObj.h"
#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/UndoElementContainer.h"
#include "framework/UndoRedo.h"
#include "slides/RichTextObj.h"
#include "view/ObjCreateTool.h"
#include "view/QLView.h"
#include "view/QLViewEditCommands.h"
#include "view/QLViewObjectCommands.h"
#include "view/SelectTool.h"
#include "view/SelectToolSites.h"

namespace qlview_object_tree {

constexpr WORD kTypeIdPageContainer = 4000;
constexpr WORD kTypeIdTableCollect = 26010;
// A target with this state takes no children.
constexpr UINT kStateNoChildren = 0x20000;

CQLView* ActiveEditingView()
{
    return dynamic_cast<CQLView*>(GetActivePageView());
}

} // namespace qlview_object_tree

// ---- Arming

void CQLView::SelectCreationCommand(int nTypeId, int nCommandId, BOOL bToggle)
{
    ArmTool(static_cast<WORD>(nTypeId), nCommandId, bToggle);
}

BOOL CQLView::IsCreating(int nTypeId) const
{
    // Arming and this test both cut the id to 16 bits, so only the low word counts: 91546 (65536 +
    // 26010) compares equal to 26010.
    return m_createTool.GetArmedType() == static_cast<WORD>(nTypeId) ? TRUE : FALSE;
}

void CQLView::ArmTableCreation(int nRows, int nColumns)
{
    using namespace qlview_object_tree;
    // Both refusals come before any arming, so a count below 1 or an unsuitable target leaves the
    // current tool as it was.
    if (nRows < 1 || nColumns < 1)
        return;
    CDrawableObj* pTarget = GetInsertionTarget();
    if (pTarget == nullptr || (pTarget->GetStateFlags() & kStateNoChildren) != 0)
        return;
    SelectCreationCommand(kCreateTypeNone, -1, /*bToggle=*/FALSE);
    ArmTool(kTypeIdTableCollect, -1, /*bToggle=*/FALSE);
    // The two counts and 28 zero bytes.
    constexpr size_t kTableRecordBytes = 36;
    // The block is cleared after arming and before the counts go in; clearing it later would wipe
    // the rows and columns.
    std::memset(m_createTool.GetParamBlock(), 0, kTableRecordBytes);
    CREATETABLESTRUCT* pCreate = m_createTool.GetTableCreate();
    pCreate->nRows = nRows;
    pCreate->nColumns = nColumns;
    m_createTool.SetMode(kCreateModeTable);
}

void CQLView::ResetAnchorPoint()
{
    m_arrAnimationSettings[0] = kNoAnchor;
    m_arrAnimationSettings[1] = kNoAnchor;
}

// ---- The stroke timer

void CQLView::StartStrokeTimer(CDrawableObj* pElement, UINT nInterval, TIMERPROC pfnTimer)
{
    // The element is stored only once the timer really runs: without a window, or when SetTimer
    // returns 0, the earlier state stays.
    if (m_hWnd == nullptr || SetTimer(kStrokeTimerId, nInterval, pfnTimer) == 0)
        return;
    m_pStrokeElement = pElement;
    SetStrokeTimer(static_cast<int>(kStrokeTimerId), 0);
}

void CQLView::StopStrokeTimer()
{
    if (!IsStrokeTimerRunning())
        return;
    // The kill needs the stored id, so it precedes the reset to -1. Without a window there is
    // nothing to kill, yet the id and the element are still cleared.
    if (m_hWnd != nullptr)
        KillTimer(static_cast<UINT_PTR>(m_nStrokeTimerId));
    SetStrokeTimer(-1, 0);
    m_pStrokeElement = nullptr;
}

// ---- Message 1522

LRESULT CQLView::OnSelectGeometryElement(WPARAM wParam, LPARAM lParam)
{
    auto* pElement = reinterpret_cast<CDrawableObj*>(wParam);
    // The halves of lParam are signed: a low word of 0xFFF6 becomes -10, not 65526. They overwrite
    // the two slots that ResetAnchorPoint marks as empty, even when no board is found below.
    m_arrAnimationSettings[0] = static_cast<short>(LOWORD(lParam));
    m_arrAnimationSettings[1] = static_cast<short>(HIWORD(lParam));
    m_selectTool.DeselectAll();
    CDrawableObj* pBoard = pElement != nullptr ? GetSelectBoardSite()->GetElementBoard(pElement) : nullptr;
    if (pBoard == nullptr && pElement != nullptr)
        pBoard = dynamic_cast<CDrawableObj*>(pElement->GetParent());
    if (pBoard == nullptr)
        return 0;
    m_selectTool.Select(pBoard);
    // The board's inner selection is emptied before the element is added, which leaves the element
    // as the only one selected in it.
    GetObjectCommandSite()->ClearBoardSelection(pBoard);
    GetObjectCommandSite()->AddToBoardSelection(pBoard, pElement);
    m_selectTool.RefreshSelection(FALSE);
    // The change that follows (a motion or a construction from the point) commits the record.
    if (CUndoRedo* pJournal = GetUndoRedo(pBoard->GetDocument())) {
        pJournal->BeginRecord(kUndoKindChanged);
        pJournal->GetCurrentFile()->WriteLong(pBoard->GetPageIndex());
        pJournal->GetCurrentFile()->WriteLong(pBoard->GetObjectId());
        pBoard->SaveUndoState(kUndoKindChanged);
    }
    if (m_hWnd != nullptr) {
        Invalidate(/*bErase=*/FALSE);
        UpdateWindow();
    }
    return 0;
}

// ---- The object tree

CDocObject* ActivateChainToPage(CDocObject* pObject)
{
    CQLView* pView = qlview_object_tree::ActiveEditingView();
    const CDocObject* pContainer = pView != nullptr ? pView->GetPageContainer() : nullptr;
    CDocObject* pChild = pObject;
    while (pChild != nullptr) {
        CDocObject* pParent = pChild->GetParent();
        // Take page container P holding group G, which holds O. Starting at O, G records O as its
        // active child; then the walk stops because G's parent is P, and G is returned. P itself
        // records nothing. Without an editing view the container is null and the walk goes to the
        // root.
        if (pParent == nullptr || pParent == pContainer)
            break;
        auto* pDrawableParent = dynamic_cast<CDrawableObj*>(pParent);
        auto* pDrawableChild = dynamic_cast<CDrawableObj*>(pChild);
        if (pDrawableParent != nullptr && pDrawableChild != nullptr)
            pDrawableParent->SetActiveChild(pDrawableChild);
        pChild = pParent;
    }
    return pChild;
}

CDrawableObj* GetTopLevelObject(CDrawableObj* pObject)
{
    // A non-drawable ancestor turns the cast into null and ends the climb, unless it is the page
    // container, which is tested first. Unlike ActivateChainToPage, this goes by type and needs no
    // active view.
    for (CDrawableObj* pAt = pObject; pAt != nullptr; pAt = dynamic_cast<CDrawableObj*>(pAt->GetParent())) {
        const CDocObject* pParent = pAt->GetParent();
        if (pParent != nullptr && pParent->GetTypeId() == qlview_object_tree::kTypeIdPageContainer)
            return pAt;
    }
    return nullptr;
}

// Inside CQLView the unqualified name finds the member instead, so ArmTableCreation asks its own
// view and not the active one.
CDrawableObj* GetInsertionTarget()
{
    CQLView* pView = qlview_object_tree::ActiveEditingView();
    return pView != nullptr ? pView->GetInsertionTarget() : nullptr;
}

int GetCurrentPageCount()
{
    CQLDoc* pDoc = GetActivePageDocument();
    auto* pContainer = pDoc != nullptr ? dynamic_cast<CDrawableObj*>(pDoc->GetCurrentPageContainer()) : nullptr;
    return pContainer != nullptr ? pContainer->GetPageCount() : 0;
}
