/*
 * Forwards the undo journal's requests to the document, its data or its first view. Calls that
 * need the view look it up afresh each time, and without a windowed view they do nothing or give a
 * neutral answer. Focus travels as an owner code with page indices and a current index; the code
 * picks the branch both when the state is read and when it is put back.
 */
#include "app/QLDocUndoSite.h"

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/IntArray.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/Wnd.h"
#include "slides/RichTextObj.h"
#include "view/ObjCreateTool.h"
#include "view/PageGroupCtrl.h"
#include "view/PageView.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace qldoc_undo_site {

BOOL HasFocus(CWnd* pWnd)
{
    // The handle is tested first because GetFocus returns null when no window of this thread has
    // the focus, which would match a window not yet created.
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::GetFocus() == pWnd->GetSafeHwnd();
}

} // namespace qldoc_undo_site

CQLView* CQLDocUndoSite::GetFirstEditingView() const
{
    // Just the first CQLView is tried: if it has no window, a later view is not looked for.
    CQLView* pView = m_pDoc->GetFirstView();
    return pView != nullptr && pView->GetSafeHwnd() != nullptr ? pView : nullptr;
}

CDocumentSite* CQLDocUndoSite::GetDocument()
{
    return m_pDoc;
}

int CQLDocUndoSite::GetCurrentKind()
{
    return m_pDoc->GetCurrentKind();
}

void CQLDocUndoSite::SetCurrentKind(int nKind)
{
    // This bypasses CQLDoc::SetCurrentKind, which would also give the first view another container
    // and refresh its page list.
    m_pDoc->GetDocData()->SetCurrentKind(nKind);
}

CUndoPageContainer* CQLDocUndoSite::GetCurrentPageContainer()
{
    return dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(m_pDoc->GetCurrentKind()));
}

CDocObject* CQLDocUndoSite::FindObjectById(LONG nId)
{
    return m_pDoc->FindObjectById(nId);
}

CUndoSelectionSite* CQLDocUndoSite::GetSelectTool()
{
    CQLView* pView = GetFirstEditingView();
    return pView != nullptr ? pView->GetSelectTool() : nullptr;
}

void CQLDocUndoSite::SetModifiedFlag()
{
    m_pDoc->SetModifiedFlag(TRUE);
}

int CQLDocUndoSite::GetFocusOwner()
{
    CQLView* pView = GetFirstEditingView();
    if (pView == nullptr)
        return kFocusOwnerPage;
    if (qldoc_undo_site::HasFocus(pView->GetPageListWnd()))
        return kFocusOwnerPageList;
    // In browse mode the grid's focus is the view's own focus; in other modes the same focus
    // counts as the page's.
    if (pView->GetViewMode() == kPageViewModeBrowse && qldoc_undo_site::HasFocus(pView))
        return kFocusOwnerBrowseGrid;
    return kFocusOwnerPage;
}

// Owner 1 records the browse grid's selected pages and current item, owner 2 the page list's
// (which keeps its own selection when the step is replayed).
void CQLDocUndoSite::GetFocusSelection(int nOwner, CIntArray* pItems, int* pCurrent)
{
    // Both results are reset first, so each early return leaves an empty selection and -1.
    pItems->RemoveAll();
    *pCurrent = -1;
    CQLView* pView = GetFirstEditingView();
    if (pView == nullptr)
        return;
    if (nOwner == kFocusOwnerPageList) {
        const auto* pList = dynamic_cast<const CPageGroupCtrl*>(pView->GetPageListWnd());
        if (pList == nullptr)
            return;
        for (int nPage : pList->GetSelection())
            pItems->Add(nPage);
        *pCurrent = pList->CurrentPage();
        return;
    }
    if (nOwner != kFocusOwnerBrowseGrid)
        return;
    const CPageBrowse& browse = pView->GetPageBrowse();
    const CIntArray& arrSelection = browse.GetSelection();
    for (int i = 0; i < arrSelection.GetSize(); ++i)
        pItems->Add(arrSelection[i]);
    *pCurrent = browse.GetCurrentIndex();
}

void CQLDocUndoSite::SetFocusSelection(int nOwner, const CIntArray* pItems, int nCurrent)
{
    CQLView* pView = GetFirstEditingView();
    if (pView == nullptr || nOwner != kFocusOwnerBrowseGrid || pItems == nullptr)
        return;
    // The current index falls back to the first recorded page. With 3 pages, items {1, 4} and
    // current 5, it becomes 1 and {1} is selected; with items {4} the fallback is out of range
    // too, and the grid's selection stays as it is.
    const int nPages = pView->GetPageCount();
    if (nCurrent < 0 || nCurrent >= nPages)
        nCurrent = pItems->GetSize() > 0 ? pItems->GetAt(0) : 0;
    if (nCurrent < 0 || nCurrent >= nPages)
        return;
    // Pages the replay took away are not selected again.
    CIntArray arrKept;
    for (int i = 0; i < pItems->GetSize(); ++i) {
        if (pItems->GetAt(i) >= 0 && pItems->GetAt(i) < nPages)
            arrKept.Add(pItems->GetAt(i));
    }
    pView->GetPageBrowse().SetSelectionByIndex(&arrKept, nCurrent);
}

void CQLDocUndoSite::RestoreFocus(int nOwner)
{
    CQLView* pView = GetFirstEditingView();
    if (pView == nullptr)
        return;
    if (nOwner == kFocusOwnerBrowseGrid) {
        pView->SetFocus();
    } else if (nOwner == kFocusOwnerPageList) {
        if (CWnd* pList = pView->GetPageListWnd(); pList != nullptr && pList->GetSafeHwnd() != nullptr)
            pList->SetFocus();
    }
}

void CQLDocUndoSite::PrepareReplay()
{
    CQLView* pView = GetFirstEditingView();
    if (pView == nullptr)
        return;
    pView->GetCreateTool()->ArmCreationTool(kCreateTypeNone);
    // The tool made current is the same one GetSelectTool hands to the journal.
    pView->SetCurrentTool(pView->GetSelectTool(), 0);
}

void CQLDocUndoSite::SetProgressReporting(BOOL bOn)
{
    m_pDoc->GetDocData()->SetProgressFlag(bOn ? 1 : 0);
}

void CQLDocUndoSite::FinishReplay()
{
    CQLView* pView = GetFirstEditingView();
    if (pView == nullptr)
        return;
    pView->GetCreateTool()->SetArmingCommand(-1);
    pView->UpdateScrollLayout();
    // Invalidate just marks the view for painting, whereas SendMessage returns after the page list
    // has handled its refresh.
    pView->Invalidate(/*bErase=*/FALSE);
    if (CWnd* pList = pView->GetPageListWnd(); pList != nullptr && pList->GetSafeHwnd() != nullptr)
        pList->SendMessage(kMsgBriefPaneRefresh);
}

void CQLDocUndoSite::SwitchViewKind(int nKind)
{
    // A kind out of range becomes kPageKindSlides there, and the page list is refreshed only if
    // the view's container changes.
    m_pDoc->SetCurrentKind(nKind);
}

void CQLDocUndoSite::ShowPage(int nPageIndex)
{
    if (CQLView* pView = GetFirstEditingView())
        pView->SendMessage(kMsgBriefPaneShowPage, 0, nPageIndex);
}
