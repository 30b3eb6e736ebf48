// The hidden and trace flags of geometry elements: hide (35721) and trace (35722) toggle the
// flag on the selected elements, show all (35724) clears the hidden flag of every element of
// the boards of the selection and of the current page; each change is one undo record.

#include "view/QLViewEditCommands.h"

#include <algorithm>
#include <vector>

#include "Pg/board/PgCollect.h"
#include "Pg/board/PgInterface.h"
#include "framework/EasyFile.h"
#include "framework/UndoElementContainer.h"
#include "framework/UndoRedo.h"
#include "platform/base/Array.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Document.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"
#include "view/SelectTool.h"
#include "view/SelectToolSites.h"

namespace qlview_element_flags {

// Switches one flag on many geometry elements at once and journals the old values as it goes. A
// command picks its boards, then one common target value, then the elements on each board, and a
// single pass writes each old flag before setting the new one. The menu update reads the same
// selected elements as the toggle, so a checked command is one that will clear the flag.
enum class FlagKind { Hidden, Traced };

// The two vectors run in parallel: index i names the same element in both. The object supplies the
// id for the undo record, the interface holds the flag.
struct BoardElements {
    CPgCollect* pBoard;
    std::vector<CPgInterface*> arrInterfaces;
    std::vector<CDrawableObj*> arrElements;
};

// The traced flag lives in the interface's highlighted state, which SetFlag writes.
BOOL GetFlag(const CPgInterface* pInterface, FlagKind kind)
{
    return kind == FlagKind::Hidden ? pInterface->IsHidden() : pInterface->IsHighlighted();
}

void SetFlag(CPgInterface* pInterface, FlagKind kind, BOOL bOn)
{
    if (kind == FlagKind::Hidden)
        pInterface->SetHidden(bOn);
    else
        pInterface->SetHighlighted(bOn);
}

// Elements without an interface are dropped, so the result can be shorter than the input and its
// indices do not match it.
std::vector<CPgInterface*> InterfacesOf(const std::vector<CDrawableObj*>& arrElements)
{
    std::vector<CPgInterface*> arrInterfaces;
    for (CDrawableObj* pElement : arrElements) {
        if (CPgInterface* pInterface = CPgCollect::GetElementInterface(pElement))
            arrInterfaces.push_back(pInterface);
    }
    return arrInterfaces;
}

// The boards among the objects, each once and in their order.
std::vector<CPgCollect*> BoardsOf(const std::vector<CDrawableObj*>& arrObjects)
{
    std::vector<CPgCollect*> arrBoards;
    for (CDrawableObj* pObject : arrObjects) {
        auto* pBoard = dynamic_cast<CPgCollect*>(pObject);
        // Show all lists a selected board of the current page twice, once from the selection and
        // once from the page. Without the search it would be recorded and changed twice.
        if (pBoard != nullptr && pObject->GetTypeId() == kTypeIdGeometryBoard &&
            std::find(arrBoards.begin(), arrBoards.end(), pBoard) == arrBoards.end())
            arrBoards.push_back(pBoard);
    }
    return arrBoards;
}

// Works on a copy of the selection, so appending the page's objects leaves the selection itself
// alone. The result may hold duplicates and objects that are not boards; BoardsOf sorts both out.
std::vector<CDrawableObj*> BoardListOf(CQLView* pView, BOOL bWithPage)
{
    std::vector<CDrawableObj*> arrObjects = pView->GetSelectTool()->GetSelection();
    CRichTextObj* pContainer = pView->GetPageContainer();
    if (!bWithPage || pContainer == nullptr)
        return arrObjects;
    CPtrArray arrPage;
    pContainer->GetPageObjects(pView->GetCurrentPageIndex(), &arrPage);
    for (INT_PTR i = 0; i < arrPage.GetSize(); ++i)
        arrObjects.push_back(static_cast<CDrawableObj*>(arrPage[i]));
    return arrObjects;
}

// The elements a change concerns on each board, with their implementations.
std::vector<BoardElements> ElementsConcerned(const std::vector<CPgCollect*>& arrBoards, BOOL bAllElements)
{
    std::vector<BoardElements> arrConcerned;
    for (CPgCollect* pBoard : arrBoards) {
        BoardElements entry{pBoard, {}, {}};
        std::vector<CDrawableObj*> arrCandidates;
        if (bAllElements) {
            for (int i = 0; i < pBoard->GetElementCount(); ++i)
                arrCandidates.push_back(pBoard->GetElement(i));
        } else {
            GetSelectBoardSite()->GetSelectedElements(pBoard, &arrCandidates);
        }
        for (CDrawableObj* pElement : arrCandidates) {
            // Both lists grow together or not at all, which keeps their indices aligned.
            if (CPgInterface* pInterface = CPgCollect::GetElementInterface(pElement)) {
                entry.arrElements.push_back(pElement);
                entry.arrInterfaces.push_back(pInterface);
            }
        }
        // A board without matching elements still gets its entry and appears in the undo record
        // with a count of 0.
        arrConcerned.push_back(std::move(entry));
    }
    return arrConcerned;
}

// The new flag of a toggle: the opposite when the selected elements agree, else set.
BOOL ToggledValue(const std::vector<CPgInterface*>& arrSelected, FlagKind kind)
{
    // The list must not be empty; ToggleElementFlags returns before this call when it is.
    const BOOL bFirst = GetFlag(arrSelected.front(), kind);
    const BOOL bAllSame = std::all_of(arrSelected.begin(), arrSelected.end(),
                                      [&](const CPgInterface* p) { return GetFlag(p, kind) == bFirst; });
    // Flags 1, 1, 0 disagree, so all become set; a second toggle sees 1, 1, 1 and clears them.
    return bAllSame ? !bFirst : TRUE;
}

// Needs at least one board, since the record's page index comes from the first entry. Without a
// page container or journal the flags still change, but nothing is recorded.
void ApplyRecorded(CQLView* pView, const std::vector<BoardElements>& arrConcerned, FlagKind kind, BOOL bValue)
{
    CRichTextObj* pContainer = pView->GetPageContainer();
    CUndoRedo* pJournal = pContainer != nullptr ? GetUndoRedo(pContainer->GetDocument()) : nullptr;
    CEasyFile* pFile = nullptr;
    if (pJournal != nullptr) {
        pJournal->BeginRecord(kind == FlagKind::Hidden ? kUndoKindElementsHidden : kUndoKindElementsHighlighted);
        pFile = pJournal->GetCurrentFile();
        // The record holds the page index and board count, then for each board its id and element
        // count, followed by an id and old flag per element. Code that reads it back must follow
        // this order.
        pFile->WriteLong(arrConcerned.front().pBoard->GetPageIndex());
        pFile->WriteLong(static_cast<LONG>(arrConcerned.size()));
    }
    for (const BoardElements& entry : arrConcerned) {
        if (pFile != nullptr) {
            pFile->WriteLong(entry.pBoard->GetObjectId());
            pFile->WriteLong(static_cast<LONG>(entry.arrElements.size()));
        }
        for (size_t i = 0; i < entry.arrElements.size(); ++i) {
            if (pFile != nullptr) {
                pFile->WriteLong(entry.arrElements[i]->GetObjectId());
                // The old value has to be written before SetFlag replaces it.
                pFile->WriteLong(GetFlag(entry.arrInterfaces[i], kind));
            }
            SetFlag(entry.arrInterfaces[i], kind, bValue);
        }
        // Runs after the whole element loop, so the bounds are computed once from the final hidden
        // flags. Tracing leaves them as they are.
        if (kind == FlagKind::Hidden)
            entry.pBoard->UpdateBounds();
    }
    if (pJournal != nullptr)
        pJournal->CommitRecord();
    // The flags are saved with the document.
    if (CDocument* pDoc = pView->GetDocument())
        pDoc->SetModifiedFlag(TRUE);
    if (pView->m_hWnd != nullptr)
        pView->Invalidate(/*bErase=*/FALSE);
}

} // namespace qlview_element_flags

void CViewEditCommands::ToggleElementFlags(CQLView* pView, UINT nID)
{
    using namespace qlview_element_flags;
    const BOOL bShowAll = nID == ID_SHOW_ALL_HIDDEN;
    // Show all falls into the hidden kind here and keeps the FALSE value set below.
    const FlagKind kind = nID == ID_TRACE_ELEMENTS ? FlagKind::Traced : FlagKind::Hidden;
    const std::vector<CPgCollect*> arrBoards = BoardsOf(BoardListOf(pView, bShowAll));
    if (arrBoards.empty())
        return;
    BOOL bValue = FALSE;
    if (!bShowAll) {
        const std::vector<CPgInterface*> arrSelected = InterfacesOf(pView->GetSelectTool()->GetSelectedElements());
        if (arrSelected.empty())
            return;
        // One value is decided across all boards, so a mixed selection ends up alike everywhere.
        bValue = ToggledValue(arrSelected, kind);
    }
    ApplyRecorded(pView, ElementsConcerned(arrBoards, bShowAll), kind, bValue);
}

void CViewEditCommands::UpdateElementFlags(CQLView* pView, CCmdUI* pCmdUI)
{
    using namespace qlview_element_flags;
    const FlagKind kind = pCmdUI->m_nID == ID_TRACE_ELEMENTS ? FlagKind::Traced : FlagKind::Hidden;
    const std::vector<CPgInterface*> arrSelected = InterfacesOf(pView->GetSelectTool()->GetSelectedElements());
    pCmdUI->Enable(!arrSelected.empty());
    // all_of answers true for an empty range, so the emptiness test keeps the check mark off when
    // nothing is selected.
    const BOOL bAllSet = !arrSelected.empty() && std::all_of(arrSelected.begin(), arrSelected.end(),
                                                             [&](const CPgInterface* p) { return GetFlag(p, kind); });
    pCmdUI->SetCheck(bAllSet ? 1 : 0);
}
