// Joining and taking apart: merging structures, joining dropped atoms, removing doubled bonds
// and deleting the selection.
#include "chemistry/structures/CDCollect.h"

#include <algorithm>

#include "chemistry/structures/CDBondIF.h"
#include "chemistry/structures/CDPointIF.h"
#include "framework/CmdObject.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"

namespace chem_merge {

// Joins structures and atoms and removes elements while keeping the links between atoms, bonds and
// labels consistent. MergeStructures journals each structure's state, has MergeStructure move the
// elements into the first one, then gets rid of the emptied one and asks the page to redraw.
// MergeDroppedAtoms and RemoveDuplicateBonds tidy a single structure, and DeleteSelectedElements
// widens the selection to what must go with it. The shared pattern is to relink or unlink the
// neighbours first and delete the element afterwards, since atoms and bonds hold plain pointers to
// each other.
constexpr UINT kObjMsgInvalidatePageRect = 2320;
constexpr UINT kObjMsgInvalidateObject = 2322;

BOOL Holds(const std::vector<CCDBase*>& arr, const CCDBase* pElement)
{
    return std::find(arr.begin(), arr.end(), pElement) != arr.end() ? TRUE : FALSE;
}

} // namespace chem_merge

void CCDCollect::MergeStructure(CCDCollect* pOther, BOOL bMatch)
{
    using chem_merge::Holds;
    if (pOther == nullptr || pOther == this)
        return;
    // A snapshot, because the questions about the old selection are asked while pOther's elements
    // are being deleted and moved.
    const std::vector<CCDBase*> arrOtherSelection = pOther->m_arrSelection;
    auto wasSelected = [&arrOtherSelection](const CCDBase* p) { return Holds(arrOtherSelection, p); };
    // Moves one element over together with its selected state. pOther still lists it until
    // ClearElementLists runs below.
    auto take = [this, &wasSelected](CCDBase* pElement) {
        AddElement(pElement);
        if (wasSelected(pElement))
            m_arrSelection.push_back(pElement);
    };
    // Bonds are matched before atoms. A twin still in place when the atoms are joined would have
    // its ends moved onto our atoms and lie doubled beside our own bond.
    if (bMatch) {
        // Bonds that both structures hold at the same place are kept once, here.
        for (CCDBase* pElement : std::vector<CCDBase*>(m_arrElements)) {
            if (!pElement->IsBond())
                continue;
            const int nMatch = pOther->FindMatchingBond(static_cast<CCDBondIF*>(pElement));
            if (nMatch < 0)
                continue;
            auto* pTwin = static_cast<CCDBondIF*>(pOther->GetElement(nMatch));
            if (wasSelected(pTwin))
                AddUnique(&m_arrSelection, pElement);
            // Both end atoms must forget the twin before it is deleted, as the atom loop below
            // walks Bonds() and would meet a dead pointer.
            for (CCDPointIF* pAtom : {pTwin->GetFirstAtom(), pTwin->GetSecondAtom()}) {
                if (pAtom != nullptr)
                    pAtom->RemoveBond(pTwin);
            }
            pOther->DeleteElement(pTwin);
        }
        // An atom that meets one of ours becomes ours: its bonds and its label move over.
        for (CCDBase* pElement : std::vector<CCDBase*>(pOther->m_arrElements)) {
            if (pElement->GetClassTypeId() != kTypeIdChemAtom)
                continue;
            auto* pAtom = static_cast<CCDPointIF*>(pElement);
            const int nFound = FindAtomAt(pAtom->GetPos());
            if (nFound < 0)
                continue;
            auto* pOurs = static_cast<CCDPointIF*>(GetElement(nFound));
            if (wasSelected(pAtom))
                AddUnique(&m_arrSelection, pOurs);
            CCDBase* pLabel = pAtom->GetLabel();
            if (pLabel != nullptr) {
                // One label survives per atom. Ours wins if there is one; otherwise theirs is
                // linked in both directions, label to atom and atom to label, and reaches our
                // element list with the remaining elements below.
                if (pOurs->GetLabel() == nullptr) {
                    pOurs->SetLabel(pLabel);
                    pLabel->SetLabelAtom(pOurs);
                } else {
                    pOther->DeleteElement(pLabel);
                }
                pAtom->SetLabel(nullptr);
            }
            // Walks a copy of the bond list, so the loop does not depend on what relinking does to
            // the original. Each bond needs both steps: its end is switched to our atom, and our
            // atom lists it.
            for (CCDBondIF* pBond : std::vector<CCDBondIF*>(pAtom->Bonds())) {
                pBond->ReplaceAtom(pAtom, pOurs);
                pOurs->AddBond(pBond);
            }
            pOther->DeleteElement(pAtom);
        }
    }
    for (CCDBase* pElement : pOther->m_arrElements)
        take(pElement);
    const BOOL bOther3D = pOther->Is3DDisplay();
    // Both structures list the moved elements at this point. Emptying pOther's lists leaves this
    // structure as their holder, so that destroying pOther afterwards does not take them along.
    pOther->ClearElementLists();
    if (bOther3D)
        Set3DDisplay(TRUE);
    RecomputeAll();
}

// The first entry is the target and survives; the others are emptied into it and removed, so their
// pointers are dead when this returns. Fewer than two entries change nothing.
void MergeStructures(const std::vector<CCDCollect*>& arrStructures)
{
    if (arrStructures.size() < 2)
        return;
    CCDCollect* pTarget = arrStructures.front();
    CUndoRedo* pJournal = GetUndoRedo(pTarget->GetDocument());
    CEasyFile* pFile = pJournal != nullptr ? pJournal->GetCurrentFile() : nullptr;
    if (pFile != nullptr) {
        // With a journal file, the record starts with the number of structures and the target's
        // id. Each merged structure then adds its element count and an id and type for each
        // element, which tells later whose elements they were.
        pFile->WriteLong(static_cast<LONG>(arrStructures.size()));
        pFile->WriteLong(pTarget->GetObjectId());
        pTarget->SaveUndoState(kUndoKindChanged);
    }
    RECT rcUnion = pTarget->GetBoundsRect();
    for (size_t i = 1; i < arrStructures.size(); ++i) {
        CCDCollect* pOther = arrStructures[i];
        if (pOther == nullptr || pOther == pTarget)
            continue;
        if (pFile != nullptr) {
            pFile->WriteLong(pOther->GetElementCount());
            for (CCDBase* pElement : pOther->Elements()) {
                pFile->WriteLong(pElement->GetId());
                pFile->WriteWord(static_cast<WORD>(pElement->GetClassTypeId()));
            }
            // The state has to be saved before MergeStructure, which leaves pOther without
            // elements.
            pOther->SaveUndoState(kUndoKindChanged);
        }
        // The union is taken before the merge, while pOther still has its old bounds, so the
        // redraw covers the places both structures occupied.
        const RECT& rcOther = pOther->GetBoundsRect();
        ::UnionRect(&rcUnion, &rcUnion, &rcOther);
        pTarget->MergeStructure(pOther, /*bMatch=*/TRUE);
        // The page removes and deletes the structure it holds; one on no page is deleted here.
        CDocObject* pPage = pOther->GetParent();
        // A zero answer means that the page did not take the removal on, so the object is
        // destroyed here; any other answer leaves the deletion to the page.
        if (pPage == nullptr || pPage->SendObjectMessage(kObjMsgRemoveChild, 0, reinterpret_cast<LPARAM>(pOther)) == 0)
            DestroyDrawableObject(pOther);
    }
    if (CDocObject* pPage = pTarget->GetParent()) {
        pPage->SendObjectMessage(chem_merge::kObjMsgInvalidateObject, 0, reinterpret_cast<LPARAM>(pTarget));
        int nPage = pTarget->GetPageIndex();
        // The page number and the rectangle are passed as addresses of locals, which hold good
        // only for the duration of the call.
        pPage->SendObjectMessage(chem_merge::kObjMsgInvalidatePageRect, reinterpret_cast<WPARAM>(&nPage),
                                 reinterpret_cast<LPARAM>(&rcUnion));
    }
}

void CCDCollect::MergeDroppedAtoms()
{
    for (CCDBase* pElement : std::vector<CCDBase*>(m_arrElements)) {
        if (pElement->GetClassTypeId() != kTypeIdChemAtom || FindElementIndex(pElement) < 0)
            continue;
        auto* pAtom = static_cast<CCDPointIF*>(pElement);
        CCDPointIF* pSnap = pAtom->GetSnapAtom();
        // The snap partner may have left the structure since it was noted; then there is nothing
        // to join and the stale link is dropped.
        if (pSnap == nullptr || FindElementIndex(pSnap) < 0) {
            pAtom->ClearSnapAtom();
            continue;
        }
        // Here the dropped atom survives and the one it snapped to goes. The dropped atom's own
        // label wins; the partner's label moves over only if it has none.
        if (CCDBase* pLabel = pSnap->GetLabel()) {
            if (pAtom->GetLabel() != nullptr) {
                DeleteElement(pLabel);
            } else {
                pAtom->SetLabel(pLabel);
                pLabel->SetLabelAtom(pAtom);
            }
            pSnap->SetLabel(nullptr);
        }
        // A bond that ran between the two atoms now joins pAtom to itself, and two bonds to a
        // common neighbour become doubled. RemoveDuplicateBonds takes out both cases.
        for (CCDBondIF* pBond : std::vector<CCDBondIF*>(pSnap->Bonds())) {
            pBond->ReplaceAtom(pSnap, pAtom);
            pAtom->AddBond(pBond);
        }
        DeleteElement(pSnap);
        pAtom->ClearSnapAtom();
    }
    RecomputeAll();
}

void CCDCollect::RemoveDuplicateBonds()
{
    // A bond that joins an atom to itself goes, and with it an atom left with nothing.
    for (CCDBase* pElement : std::vector<CCDBase*>(m_arrElements)) {
        if (!pElement->IsBond())
            continue;
        auto* pBond = static_cast<CCDBondIF*>(pElement);
        CCDPointIF* pAtom = pBond->GetFirstAtom();
        if (pAtom == nullptr || pAtom != pBond->GetSecondAtom())
            continue;
        pAtom->RemoveBond(pBond);
        DeselectElement(pBond);
        DeleteElement(pBond);
        // An atom with a label stays even without bonds.
        if (pAtom->GetBondCount() == 0 && pAtom->GetLabel() == nullptr) {
            DeselectElement(pAtom);
            DeleteElement(pAtom);
        }
    }
    std::vector<CCDBondIF*> arrDoubled;
    std::vector<CCDBondIF*> arrBonds;
    for (CCDBase* pElement : m_arrElements) {
        if (pElement->IsBond())
            arrBonds.push_back(static_cast<CCDBondIF*>(pElement));
    }
    // Compares each pair once, and the bond earlier in the list survives. If bonds 0, 1 and 2 join
    // the same atoms, j = 0 notes 1 and 2; j = 1 meets 2 again, and the find keeps it from being
    // noted and deleted twice.
    for (size_t j = 0; j < arrBonds.size(); ++j) {
        for (size_t k = j + 1; k < arrBonds.size(); ++k) {
            const CCDBondIF* a = arrBonds[j];
            CCDBondIF* b = arrBonds[k];
            if (a->GetFirstAtom() == nullptr || a->GetSecondAtom() == nullptr)
                continue;
            // Direction does not count: a bond from A to B equals one from B to A.
            const BOOL bSame = (a->GetFirstAtom() == b->GetFirstAtom() && a->GetSecondAtom() == b->GetSecondAtom()) ||
                               (a->GetFirstAtom() == b->GetSecondAtom() && a->GetSecondAtom() == b->GetFirstAtom());
            if (bSame && std::find(arrDoubled.begin(), arrDoubled.end(), b) == arrDoubled.end())
                arrDoubled.push_back(b);
        }
    }
    // Deletion waits until the pairs are compared, since arrBonds still points at these bonds. The
    // end atoms need no check for being left bare, as the surviving bond joins the same two.
    for (CCDBondIF* pBond : arrDoubled) {
        for (CCDPointIF* pAtom : {pBond->GetFirstAtom(), pBond->GetSecondAtom()}) {
            if (pAtom != nullptr)
                pAtom->RemoveBond(pBond);
        }
        DeleteElement(pBond);
    }
    RecomputeAll();
}

void CCDCollect::DeleteSelectedElements()
{
    using chem_merge::Holds;
    // Comes before the empty test, so label editing ends even when nothing is selected.
    EndLabelEditing();
    if (m_arrSelection.empty())
        return;
    m_arrScratch = m_arrSelection;
    // A selected atom takes its bonds and its label with it, since neither can stay without the
    // atom.
    for (CCDBase* pElement : m_arrSelection) {
        if (pElement->GetClassTypeId() != kTypeIdChemAtom)
            continue;
        auto* pAtom = static_cast<CCDPointIF*>(pElement);
        pAtom->CollectBonds(&m_arrScratch);
        AddUnique(&m_arrScratch, pAtom->GetLabel());
    }
    // Entries added on the way are walked too; each is decided before it is deleted.
    std::vector<CCDBase*> arrWalk;
    // Goes by index and reads the size anew each turn, because push_back in the loop can move the
    // vector's storage and lengthens the walk.
    for (size_t i = 0; i < m_arrScratch.size(); ++i) {
        CCDBase* pElement = m_arrScratch[i];
        if (pElement->IsBond()) {
            auto* pBond = static_cast<CCDBondIF*>(pElement);
            for (CCDPointIF* pAtom : {pBond->GetFirstAtom(), pBond->GetSecondAtom()}) {
                if (pAtom == nullptr || Holds(m_arrScratch, pAtom))
                    continue;
                // An end atom goes too if nothing would hold it: all its bonds are going, and its
                // label is absent or going. With bonds b1 and b2 both marked the atom is added;
                // with b1 alone it stays and just forgets b1.
                const BOOL bAllBonds = std::all_of(pAtom->Bonds().begin(), pAtom->Bonds().end(),
                                                   [this](const CCDBondIF* b) { return Holds(m_arrScratch, b); });
                if (bAllBonds && (pAtom->GetLabel() == nullptr || Holds(m_arrScratch, pAtom->GetLabel()))) {
                    m_arrScratch.push_back(pAtom);
                } else {
                    pAtom->RemoveBond(pBond);
                }
            }
        } else if (CCDPointIF* pAtom = pElement->GetLabelAtom()) {
            if (!Holds(m_arrScratch, pAtom)) {
                // For a label, the atom follows when all its bonds are marked. all_of is true for
                // an empty list, so deleting the label of an atom without bonds deletes the atom
                // as well.
                const BOOL bAllBonds = std::all_of(pAtom->Bonds().begin(), pAtom->Bonds().end(),
                                                   [this](const CCDBondIF* b) { return Holds(m_arrScratch, b); });
                if (bAllBonds)
                    m_arrScratch.push_back(pAtom);
                else
                    pAtom->SetLabel(nullptr);
            }
        }
        arrWalk.push_back(pElement);
    }
    // Deleting last keeps every pointer the walk reads alive while it reads it.
    for (CCDBase* pElement : arrWalk)
        DeleteElement(pElement);
    // Both lists still hold pointers to the deleted elements and have to be emptied.
    m_arrSelection.clear();
    m_arrScratch.clear();
}
