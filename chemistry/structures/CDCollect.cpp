/*
 * Keeps the element list of one chemical structure and the selection made in it. The list owns its
 * elements, and a set beside it answers membership quickly; the two change together. The
 * selection, the move and redraw lists and the edited label are plain pointers into that list, so
 * an element is taken out of them before it is deleted. Clicks pass through the hit test into the
 * selection, from which the closure and the drag lists are worked out. Undo uses the same add and
 * detach routines through the container interface at the end.
 */
#include "chemistry/structures/CDCollect.h"

#include <algorithm>

#include "chemistry/structures/CDBondIF.h"
#include "chemistry/structures/CDPointIF.h"
#include "chemistry/structures/CDTextIF.h"
#include "framework/DocumentSite.h"
#include "framework/DrawableObjView.h"
#include "framework/TypeRegistration.h"
#include "framework/UndoRedo.h"
#include "mathkit/ViewHitTest.h"

IMPLEMENT_DYNCREATE(CCDCollect, CDrawableObj)
BIND_OBJECT_TYPE(CCDCollect);
static_assert(CCDCollect::kTypeId == kTypeIdChemStructure, "the journal makes structures by this type id");

namespace chem_collect {

constexpr UINT kObjMsgActivate = 6;
constexpr UINT kIdsStructureName = 1854;
constexpr int kSelectionInflate = 10;

} // namespace chem_collect

BEGIN_OBJECT_MESSAGE_MAP(CCDCollect, CDrawableObj)
    ON_OBJECT_MESSAGE(chem_collect::kObjMsgActivate, kObjSig_l_wl, OnActivate)
END_OBJECT_MESSAGE_MAP()

CCDCollect::CCDCollect()
{
    // The capability bit means "off", so a new structure starts with 3-D display disabled;
    // Set3DDisplay clears the bit to turn it on.
    m_nCapabilities = kChemCapsHandles | kChemCaps3DOff;
}

CCDCollect::~CCDCollect()
{
    DestroyAllElements();
}

// Order matters here: ending the label editing calls into the label, so it must come before the
// elements are deleted.
void CCDCollect::DestroyAllElements()
{
    ClearSelection();
    m_arrMoving.clear();
    m_arrRedraw.clear();
    m_arrScratch.clear();
    m_arrCrossings.clear();
    m_pHitElement = nullptr;
    // A ring template being drawn belongs to the structure and is deleted here; for other drawing
    // types m_pDrawn is a mere link and is just dropped.
    if (m_pDrawn != nullptr && m_nDrawingType == kTypeIdChemRingTemplate)
        delete m_pDrawn;
    m_pDrawn = nullptr;
    // The list is moved into a local and the set emptied first, so a lookup made while a
    // destructor runs finds no half-deleted elements.
    std::vector<CCDBase*> arrElements;
    arrElements.swap(m_arrElements);
    m_setElements.clear();
    for (CCDBase* pElement : arrElements)
        delete pElement;
}

LONG CCDCollect::OnActivate(WPARAM /*wParam*/, LPARAM lParam)
{
    // A zero lParam drops the selection and ends typing; other values change nothing. The answer
    // is 1 either way.
    if (lParam == 0) {
        ClearSelection();
        EndLabelEditing();
    }
    return 1;
}

void CCDCollect::GetDisplayName(CString& strName) const
{
    CString strStructure;
    strStructure.LoadString(chem_collect::kIdsStructureName);
    strName.Format(u"%s %d", strStructure.GetString(), GetObjectId());
}

CDocObject* CCDCollect::FindObjectById(LONG nId)
{
    return FindElementById(nId);
}

void CCDCollect::Set3DDisplay(BOOL bOn)
{
    if (bOn)
        m_nCapabilities &= ~kChemCaps3DOff;
    else
        m_nCapabilities |= kChemCaps3DOff;
}

// ---- Element list

int CCDCollect::AddElement(CCDBase* pElement)
{
    if (pElement == nullptr)
        return -1;
    // The back link is set before the duplicate test, so adding an element again still renews it.
    // A document the element already has is kept.
    pElement->SetCollect(this);
    if (pElement->GetDocument() == nullptr)
        pElement->SetDocument(GetDocument());
    // The insertion fails when the element is already listed; its present index is returned and
    // the list keeps a single entry for it.
    if (!m_setElements.insert(pElement).second)
        return FindElementIndex(pElement);
    m_arrElements.push_back(pElement);
    return GetElementCount() - 1;
}

int CCDCollect::FindElementIndex(const CCDBase* pElement) const
{
    if (m_setElements.count(pElement) == 0)
        return -1;
    // An element stands in the list once; the last ones are those most often asked for (a
    // read that breaks off takes back what it appended, last first).
    auto it = std::find(m_arrElements.rbegin(), m_arrElements.rend(), pElement);
    // Turns the reverse position into a forward index: with five elements and a match on the last,
    // rend - it is 5, giving 4.
    return it == m_arrElements.rend() ? -1 : static_cast<int>(m_arrElements.rend() - it) - 1;
}

// Takes the element out without deleting it, so ownership passes to the caller. Returns the index
// it had, or -1 if it was not listed, null included.
int CCDCollect::DetachElementFromList(CCDBase* pElement)
{
    const int nIndex = FindElementIndex(pElement);
    if (nIndex < 0)
        return -1;
    m_arrElements.erase(m_arrElements.begin() + nIndex);
    m_setElements.erase(pElement);
    auto drop = [pElement](std::vector<CCDBase*>& arr) { arr.erase(std::remove(arr.begin(), arr.end(), pElement), arr.end()); };
    // These lists hold bare pointers; one left behind would dangle once the caller deletes the
    // element.
    drop(m_arrSelection);
    drop(m_arrMoving);
    drop(m_arrRedraw);
    drop(m_arrScratch);
    if (m_pHitElement == pElement)
        m_pHitElement = nullptr;
    if (m_pEditedLabel == pElement)
        m_pEditedLabel = nullptr;
    return nIndex;
}

CCDBase* CCDCollect::FindElementById(LONG nId) const
{
    // While the index is set it alone decides, and the list is not searched. Both ways give the
    // first element when ids repeat.
    if (m_pIdIndex != nullptr) {
        const auto it = m_pIdIndex->find(nId);
        return it != m_pIdIndex->end() ? it->second : nullptr;
    }
    for (CCDBase* pElement : m_arrElements) {
        if (pElement->GetId() == nId)
            return pElement;
    }
    return nullptr;
}

// Searches from the front, so of several atoms under the point the one with the lowest index is
// found; HitElement takes the highest.
int CCDCollect::FindAtomAt(POINT pt)
{
    for (int i = 0; i < GetElementCount(); ++i) {
        CCDBase* pElement = m_arrElements[static_cast<size_t>(i)];
        if (pElement->GetClassTypeId() == kTypeIdChemAtom && pElement->HitTest(pt, 0, 0) != 0)
            return i;
    }
    return -1;
}

// Walks from the back and returns at the first atom hit, so an atom wins over bonds and other
// elements wherever they stand. Without an atom, nFound is overwritten at each further hit: if
// elements 1 and 4 are hit, the result is 1.
int CCDCollect::HitElement(POINT pt, UINT nFlags)
{
    int nFound = -1;
    for (int i = GetElementCount() - 1; i >= 0; --i) {
        CCDBase* pElement = m_arrElements[static_cast<size_t>(i)];
        if (pElement->HitTest(pt, nFlags, 0) == 0)
            continue;
        if (pElement->GetClassTypeId() == kTypeIdChemAtom) {
            CCDBase* pLabel = static_cast<CCDPointIF*>(pElement)->GetLabel();
            // A labelled atom answers with its label's index, unless the caller asks for the atom
            // itself or the label is not in this structure's list.
            if ((nFlags & kChemFlagAtomItself) == 0 && pLabel != nullptr && FindElementIndex(pLabel) >= 0)
                return FindElementIndex(pLabel);
            return i;
        }
        nFound = i;
    }
    return nFound;
}

BOOL CCDCollect::DeleteElementAt(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetElementCount())
        return FALSE;
    CCDBase* pElement = m_arrElements[static_cast<size_t>(nIndex)];
    // Detaching comes first because it searches the lists by pointer and clears the references to
    // the element.
    DetachElementFromList(pElement);
    delete pElement;
    return TRUE;
}

BOOL CCDCollect::DeleteElement(CCDBase* pElement)
{
    // Ends typing and refreshes the selection rectangle while the element still exists. An element
    // not in the list gives index -1, and so FALSE.
    DeselectElement(pElement);
    return DeleteElementAt(FindElementIndex(pElement));
}

// Forgets the elements without deleting them, unlike DestroyAllElements; someone else must already
// hold them, or they leak.
void CCDCollect::ClearElementLists()
{
    m_arrElements.clear();
    m_setElements.clear();
    m_arrSelection.clear();
    m_arrRedraw.clear();
    m_arrMoving.clear();
    m_arrScratch.clear();
    m_pHitElement = nullptr;
    m_pEditedLabel = nullptr;
}

// Compares end positions rather than atom pointers, so bonds of two different structures can
// match. Direction does not count: a bond from (0,0) to (100,0) matches one from (100,0) to (0,0).
// Bonds lacking an end atom are passed over.
int CCDCollect::FindMatchingBond(const CCDBondIF* pOther) const
{
    const CCDPointIF* pA = pOther->GetFirstAtom();
    const CCDPointIF* pB = pOther->GetSecondAtom();
    if (pA == nullptr || pB == nullptr)
        return -1;
    for (int i = 0; i < GetElementCount(); ++i) {
        const CCDBase* pElement = m_arrElements[static_cast<size_t>(i)];
        if (!pElement->IsBond())
            continue;
        const auto* pBond = static_cast<const CCDBondIF*>(pElement);
        if (pBond->GetFirstAtom() == nullptr || pBond->GetSecondAtom() == nullptr)
            continue;
        const POINT p = pBond->GetFirstAtom()->GetPos();
        const POINT q = pBond->GetSecondAtom()->GetPos();
        if ((IsNearPoint(p, pA->GetPos()) && IsNearPoint(q, pB->GetPos())) ||
            (IsNearPoint(p, pB->GetPos()) && IsNearPoint(q, pA->GetPos())))
            return i;
    }
    return -1;
}

// Works in two passes: new ids first, then each link is set again to the object it already points
// to. The passes must stay apart, so that a link is renewed when both its ends have their final
// ids. Without a document the ids stay as they are.
void CCDCollect::RenumberElements()
{
    CDocumentSite* pDoc = GetDocument();
    for (CCDBase* pElement : m_arrElements)
        pElement->SetId(pDoc != nullptr ? pDoc->NewObjectId() : pElement->GetId());
    for (CCDBase* pElement : m_arrElements) {
        if (pElement->IsBond()) {
            auto* pBond = static_cast<CCDBondIF*>(pElement);
            for (CCDPointIF* pAtom : {pBond->GetFirstAtom(), pBond->GetSecondAtom()}) {
                if (pAtom != nullptr) {
                    pAtom->RemoveBond(pBond);
                    pAtom->AddBond(pBond);
                }
            }
        } else if (pElement->GetClassTypeId() == kTypeIdChemAtom) {
            auto* pAtom = static_cast<CCDPointIF*>(pElement);
            // Loops over a copy of the bond list, so the loop stays valid even if ReplaceAtom
            // alters the atom's own list.
            for (CCDBondIF* pBond : std::vector<CCDBondIF*>(pAtom->Bonds()))
                pBond->ReplaceAtom(pAtom, pAtom);
            pAtom->SetLabel(pAtom->GetLabel());
        } else if (CCDPointIF* pAtom = pElement->GetLabelAtom()) {
            pElement->SetLabelAtom(pAtom);
        }
    }
}

// ---- Selection

void CCDCollect::EndLabelEditing()
{
    CCDBase* pLabel = m_pEditedLabel;
    // Cleared before the label is told, so a call back into EndLabelEditing or ForgetEditedLabel
    // finds nothing left to do.
    m_pEditedLabel = nullptr;
    if (pLabel != nullptr)
        static_cast<CCDTextIF*>(pLabel)->SetEditing(FALSE);
}

void CCDCollect::SetEditedLabelScript(int nScript)
{
    if (!IsEditingLabel())
        return;
    auto* pLabel = static_cast<CCDTextIF*>(m_pEditedLabel);
    pLabel->SetCurrentScript(nScript);
    // With no text selected, just the script for further typing changes, and no undo record is
    // made.
    if (pLabel->GetAnchor() == pLabel->GetCaret())
        return;
    BeginJournalRecord(kUndoKindChanged);
    pLabel->ApplyScriptToSelection(nScript);
    CommitJournalRecord();
    UpdateBounds();
}

void CCDCollect::ForgetEditedLabel(const CCDBase* pLabel)
{
    if (m_pEditedLabel == pLabel)
        m_pEditedLabel = nullptr;
}

void CCDCollect::BeginLabelEditing(CCDBase* pLabel)
{
    if (pLabel == nullptr || pLabel->GetClassTypeId() != kTypeIdChemText)
        return;
    // The previous label must leave typing before the selection is replaced. The selection is then
    // set to this label alone, as IsEditingLabel demands.
    EndLabelEditing();
    m_arrSelection.assign(1, pLabel);
    UpdateSelectionRect();
    m_pEditedLabel = pLabel;
    static_cast<CCDTextIF*>(pLabel)->SetEditing(TRUE);
    UpdateBounds();
}

// Selecting ends typing, even for an element already selected, which keeps its place in the order.
// The centre mark returns to the middle of the new rectangle with its angle at zero.
int CCDCollect::SelectElement(CCDBase* pElement)
{
    EndLabelEditing();
    int nIndex = IndexInSelection(pElement);
    if (nIndex < 0) {
        m_arrSelection.push_back(pElement);
        nIndex = static_cast<int>(m_arrSelection.size()) - 1;
    }
    UpdateSelectionRect();
    SetCentreMark(POINT{(m_rcSelection.left + m_rcSelection.right) / 2, (m_rcSelection.top + m_rcSelection.bottom) / 2});
    return nIndex;
}

// Returns the former position, or -1. The centre mark is not moved, unlike in SelectElement.
int CCDCollect::DeselectElement(CCDBase* pElement)
{
    EndLabelEditing();
    const int nIndex = IndexInSelection(pElement);
    if (nIndex >= 0)
        m_arrSelection.erase(m_arrSelection.begin() + nIndex);
    UpdateSelectionRect();
    return nIndex;
}

void CCDCollect::ClearSelection()
{
    m_arrSelection.clear();
    EndLabelEditing();
}

int CCDCollect::IndexInSelection(const CCDBase* pElement) const
{
    auto it = std::find(m_arrSelection.begin(), m_arrSelection.end(), pElement);
    return it == m_arrSelection.end() ? -1 : static_cast<int>(it - m_arrSelection.begin());
}

BOOL CCDCollect::IsMoving(const CCDBase* pElement) const
{
    return std::find(m_arrMoving.begin(), m_arrMoving.end(), pElement) != m_arrMoving.end() ? TRUE : FALSE;
}

// Joins the selected elements' bounds, grown by 1 each, then adds the margin of 10. A single
// element at (100,100)-(200,150) gives (89,89)-(211,161). An empty selection leaves the old
// rectangle standing.
void CCDCollect::UpdateSelectionRect()
{
    if (m_arrSelection.empty())
        return;
    RECT rcUnion = {0, 0, 0, 0};
    BOOL bFirst = TRUE;
    for (CCDBase* pElement : m_arrSelection) {
        RECT rc;
        pElement->GetBounds(&rc);
        ::InflateRect(&rc, 1, 1);
        if (bFirst)
            rcUnion = rc;
        else
            rcUnion = RECT{std::min(rcUnion.left, rc.left), std::min(rcUnion.top, rc.top), std::max(rcUnion.right, rc.right),
                           std::max(rcUnion.bottom, rc.bottom)};
        bFirst = FALSE;
    }
    ::InflateRect(&rcUnion, chem_collect::kSelectionInflate, chem_collect::kSelectionInflate);
    m_rcSelection = rcUnion;
}

void CCDCollect::SetCentreMark(POINT pt)
{
    m_ptCentreMark = pt;
    m_nMarkAngle = 0;
}

// Stricter than a test of m_pEditedLabel: the label must also be the sole selected element.
BOOL CCDCollect::IsEditingLabel() const
{
    return m_pEditedLabel != nullptr && m_arrSelection.size() == 1 && m_arrSelection.front() == m_pEditedLabel ? TRUE
                                                                                                             : FALSE;
}

void CCDCollect::AddUnique(std::vector<CCDBase*>* pList, CCDBase* pElement) const
{
    if (pElement != nullptr && std::find(pList->begin(), pList->end(), pElement) == pList->end())
        pList->push_back(pElement);
}

// Extends the selection by what hangs on it: a selected atom brings its bonds and label, and an
// atom left with no bond or label outside the closure joins too. In a chain A-B-C without labels,
// selecting bond A-B adds A but not B, which still holds B-C.
void CCDCollect::CollectClosure(std::vector<CCDBase*>* pClosure) const
{
    *pClosure = m_arrSelection;
    for (CCDBase* pElement : m_arrSelection) {
        if (pElement->GetClassTypeId() != kTypeIdChemAtom)
            continue;
        auto* pAtom = static_cast<CCDPointIF*>(pElement);
        pAtom->CollectBonds(pClosure);
        AddUnique(pClosure, pAtom->GetLabel());
    }
    auto holds = [pClosure](const CCDBase* p) { return std::find(pClosure->begin(), pClosure->end(), p) != pClosure->end(); };
    auto allBondsIn = [&holds](const CCDPointIF* pAtom) {
        return std::all_of(pAtom->Bonds().begin(), pAtom->Bonds().end(), [&holds](const CCDBondIF* b) { return holds(b); });
    };
    // Runs by index because the list grows inside the loop; push_back could invalidate iterators,
    // and added entries are to be visited as well.
    for (size_t i = 0; i < pClosure->size(); ++i) {
        CCDBase* pElement = (*pClosure)[i];
        if (pElement->IsBond()) {
            auto* pBond = static_cast<CCDBondIF*>(pElement);
            for (CCDPointIF* pAtom : {pBond->GetFirstAtom(), pBond->GetSecondAtom()}) {
                if (pAtom == nullptr || holds(pAtom) || !allBondsIn(pAtom))
                    continue;
                if (pAtom->GetLabel() != nullptr && !holds(pAtom->GetLabel()))
                    continue;
                pClosure->push_back(pAtom);
            }
        } else if (CCDPointIF* pAtom = pElement->GetLabelAtom()) {
            // An atom without bonds passes allBondsIn, so selecting the label of a lone atom
            // brings in the atom.
            if (!holds(pAtom) && allBondsIn(pAtom))
                pClosure->push_back(pAtom);
        }
    }
}

// An empty selection counts as the whole structure, while a label being typed rules it out.
// Otherwise sizes are compared: in an unlabelled chain A-B-C, both bonds selected give a closure
// of 5 out of 5 elements.
BOOL CCDCollect::IsWholeStructureSelected() const
{
    if (m_pEditedLabel != nullptr)
        return FALSE;
    if (m_arrSelection.empty())
        return TRUE;
    std::vector<CCDBase*> arrClosure;
    CollectClosure(&arrClosure);
    return arrClosure.size() == m_arrElements.size() ? TRUE : FALSE;
}

int CCDCollect::SelectAt(POINT pt, UINT nFlags)
{
    const int nIndex = HitElement(pt, nFlags);
    CCDBase* pElement = nIndex >= 0 ? m_arrElements[static_cast<size_t>(nIndex)] : nullptr;
    // Clicking an element already selected keeps the others, so a group survives the click.
    // Clicking elsewhere without Shift starts afresh; with Shift the selection is kept even over
    // empty space.
    if ((pElement == nullptr || IndexInSelection(pElement) < 0) && (nFlags & kChemFlagShift) == 0)
        m_arrSelection.clear();
    EndLabelEditing();
    if (pElement == nullptr) {
        UpdateSelectionRect();
        return -1;
    }
    SelectElement(pElement);
    return nIndex;
}

// Recurses through bonds, atoms and labels, with the selection itself as the mark of what was
// visited. That ends the walk in rings, but an atom selected beforehand also stops it there.
void CCDCollect::SelectConnected(CCDBase* pElement)
{
    if (pElement == nullptr)
        return;
    if (pElement->IsBond()) {
        auto* pBond = static_cast<CCDBondIF*>(pElement);
        SelectElement(pBond);
        if (pBond->GetFirstAtom() != nullptr && IndexInSelection(pBond->GetFirstAtom()) < 0)
            SelectConnected(pBond->GetFirstAtom());
        if (pBond->GetSecondAtom() != nullptr && IndexInSelection(pBond->GetSecondAtom()) < 0)
            SelectConnected(pBond->GetSecondAtom());
        return;
    }
    if (pElement->GetClassTypeId() == kTypeIdChemAtom) {
        auto* pAtom = static_cast<CCDPointIF*>(pElement);
        if (IndexInSelection(pAtom) >= 0)
            return;
        SelectElement(pAtom);
        for (CCDBondIF* pBond : std::vector<CCDBondIF*>(pAtom->Bonds())) {
            if (IndexInSelection(pBond) < 0)
                SelectConnected(pBond);
        }
        if (pAtom->GetLabel() != nullptr && IndexInSelection(pAtom->GetLabel()) < 0)
            SelectConnected(pAtom->GetLabel());
        return;
    }
    SelectElement(pElement);
    if (CCDPointIF* pAtom = pElement->GetLabelAtom())
        SelectConnected(pAtom);
}

// Fills two lists: atoms and labels that move, and bonds, labels and other elements to redraw. A
// bond is not moved itself but through its end atoms. One bond between two unlabelled atoms with
// no other bonds gives two moving elements and one to redraw.
void CCDCollect::BuildMoveLists(const std::vector<CCDBase*>& arrElements)
{
    m_arrRedraw.clear();
    m_arrMoving.clear();
    auto moveAtom = [this](CCDPointIF* pAtom) {
        if (pAtom == nullptr)
            return;
        AddUnique(&m_arrMoving, pAtom);
        pAtom->CollectBonds(&m_arrRedraw);
        AddUnique(&m_arrRedraw, pAtom->GetLabel());
        AddUnique(&m_arrMoving, pAtom->GetLabel());
    };
    for (CCDBase* pElement : arrElements) {
        if (pElement->IsBond()) {
            auto* pBond = static_cast<CCDBondIF*>(pElement);
            AddUnique(&m_arrRedraw, pBond);
            moveAtom(pBond->GetFirstAtom());
            moveAtom(pBond->GetSecondAtom());
        } else if (pElement->GetClassTypeId() == kTypeIdChemAtom) {
            moveAtom(static_cast<CCDPointIF*>(pElement));
        } else {
            AddUnique(&m_arrRedraw, pElement);
            AddUnique(&m_arrMoving, pElement);
            // A label takes its atom along, and the atom's bonds must then be redrawn; an element
            // with no atom moves alone.
            if (CCDPointIF* pAtom = pElement->GetLabelAtom()) {
                AddUnique(&m_arrMoving, pAtom);
                pAtom->CollectBonds(&m_arrRedraw);
            }
        }
    }
}

void CCDCollect::SelectElementsInRect(const RECT* pRect)
{
    // The corners may come in either order: a drag from (200,150) to (100,50) becomes
    // (100,50)-(200,150).
    RECT rcArea = {std::min(pRect->left, pRect->right), std::min(pRect->top, pRect->bottom),
                   std::max(pRect->left, pRect->right), std::max(pRect->top, pRect->bottom)};
    ::InflateRect(&rcArea, 1, 1);
    for (CCDBase* pElement : m_arrElements) {
        RECT rc;
        pElement->GetBounds(&rc);
        // An element must lie wholly inside the area, widened by 1, to be taken. Elements selected
        // earlier stay selected.
        if (IndexInSelection(pElement) < 0 && rc.left >= rcArea.left && rc.top >= rcArea.top && rc.right <= rcArea.right &&
            rc.bottom <= rcArea.bottom)
            SelectElement(pElement);
    }
    RecomputeAll();
}

// ---- CUndoElementContainer

int CCDCollect::GetMergeKind() const
{
    return kUndoKindStructuresMerged;
}

BOOL CCDCollect::DetachUndoElement(CDocObject* pElement)
{
    // The element is not deleted here; the undo side takes it over. An object that is no CCDBase
    // becomes null and yields FALSE.
    return DetachElementFromList(dynamic_cast<CCDBase*>(pElement)) >= 0 ? TRUE : FALSE;
}

void CCDCollect::AttachElement(CDocObject* pElement)
{
    AddElement(dynamic_cast<CCDBase*>(pElement));
}

void CCDCollect::TakeElementsFrom(CUndoElementContainer* pOther)
{
    // A container that is not a chemical structure is ignored.
    if (auto* pStructure = dynamic_cast<CCDCollect*>(pOther))
        MergeStructure(pStructure, /*bMatch=*/TRUE);
}

CDocObject* CCDCollect::CreateElement(WORD wTypeId) const
{
    // No new id is drawn, since SetElementId lets the undo side assign one.
    return CreateElementByType(wTypeId, /*bNewId=*/FALSE, GetDocument(), const_cast<CCDCollect*>(this));
}

void CCDCollect::SetElementId(CDocObject* pElement, LONG nId)
{
    if (auto* pBase = dynamic_cast<CCDBase*>(pElement))
        pBase->SetId(nId);
}

BOOL IsSelectedInView(const CDrawableObj* pObject)
{
    return GetObjectViewLink()->IsObjectSelected(pObject);
}
