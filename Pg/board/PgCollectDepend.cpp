// The board's dependency work: collecting and recomputing the dependents of a moved element,
// deleting elements with everything built on them, z-order, alignment and merging boards.

#include "Pg/board/PgCollect.h"
#include "Pg/board/PgLineIFBase.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

#include "framework/ObjCreate.h"
// FIXME: the board reaches the motion list; needs a motion interface the board declares (start, step, stop) that the motions implement.
#include "Pg/shapes/MotionList.h"
#include "Pg/board/PgBase.h"
#include "Pg/PgElementSites.h"
#include "Pg/board/PgInterface.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/PgView.h"

namespace pg_collect_depend {

// Keeps the elements that follow a moved one in a sorted list, and uses the same dependency test
// for deleting. CollectDependents fills m_arrDependents and the parallel m_arrDependentKeys,
// RecomputeDependents walks them, and ClearDependents empties both; the two lists must change
// together. Deleting first gathers the doomed elements, detaching connectors and apparatus that
// stay, and then destroys each one after taking it out of the lists. Merging moves another board's
// elements here, shifts their axis coordinates, and recomputes everything.
constexpr UINT kAlignLeft = 33919;
constexpr UINT kAlignRight = 33920;
constexpr UINT kAlignCentre = 33921;
constexpr UINT kAlignTop = 33922;
constexpr UINT kAlignBottom = 33923;
constexpr UINT kAlignMiddle = 33924;

// Gives 0 for a null handle or one without an implementation, so callers can test the class
// without checking first.
int ClassOf(const CPgBase* pHandle)
{
    return pHandle != nullptr && pHandle->GetImpl() != nullptr ? pHandle->GetImpl()->GetTypeId() : 0;
}

// An element does not count as depending on itself. Both handles must be non-null, because only
// the implementation is checked.
BOOL DependsOn(const CPgBase* pElement, const CPgBase* pOn)
{
    return pElement != pOn && pElement->GetImpl() != nullptr && pElement->GetImpl()->DependsOn(pOn->GetObjectId());
}

// Detaches the ends of a connector that hang on what is deleted, or clears an apparatus's
// attachment.
void DetachFrom(CPgBase* pElement, const CPgBase* pDeleted)
{
    if (auto* pConnector = dynamic_cast<CPgConnectorSite*>(pElement->GetImpl())) {
        for (int i = 0; i < 2; ++i) {
            CPgBase* pEnd = pConnector->GetConnectorEnd(i);
            auto* pRef = pEnd != nullptr ? dynamic_cast<CPgRefPointSite*>(pEnd->GetImpl()) : nullptr;
            // Only an end that depends on the deleted element is detached. A connector between two
            // elements keeps its hold on the other one.
            if (pRef != nullptr && pRef->IsRefAttached() && pEnd->GetImpl()->DependsOn(pDeleted->GetObjectId()))
                pRef->DetachRef();
        }
        return;
    }
    if (auto* pApparatus = dynamic_cast<CPgApparatusSite*>(pElement->GetImpl()))
        pApparatus->ClearAttachment();
}

// Connectors and apparatus outlive what they are attached to: callers detach them instead of
// adding them to the delete list.
BOOL StaysOnDelete(const CPgBase* pElement)
{
    const int nClass = ClassOf(pElement);
    return IsPgConnectorClass(nClass) || IsPgApparatusClass(nClass);
}

} // namespace pg_collect_depend

// The sort key is the largest of the element's own id and the ids of the points it is attached to.
// A connector with id 5 whose ends are attached to points 12 and 9 gets key 12, so it sorts after
// a dependent with key 11 although its own id is lower. Ends that are not attached do not count.
DWORD CPgCollect::DependentKey(CPgBase* pHandle) const
{
    using namespace pg_collect_depend;
    DWORD nKey = static_cast<DWORD>(pHandle->GetObjectId());
    const int nClass = ClassOf(pHandle);
    if (IsPgConnectorClass(nClass)) {
        if (auto* pConnector = dynamic_cast<CPgConnectorSite*>(pHandle->GetImpl())) {
            for (int i = 0; i < 2; ++i) {
                CPgBase* pEnd = pConnector->GetConnectorEnd(i);
                auto* pRef = pEnd != nullptr ? dynamic_cast<CPgRefPointSite*>(pEnd->GetImpl()) : nullptr;
                if (pRef != nullptr && pRef->IsRefAttached())
                    nKey = std::max(nKey, static_cast<DWORD>(pEnd->GetObjectId()));
            }
        }
    } else if (IsPgApparatusClass(nClass)) {
        auto* pApparatus = dynamic_cast<CPgApparatusSite*>(pHandle->GetImpl());
        if (pApparatus != nullptr && pApparatus->IsApparatusAttached())
            nKey = std::max(nKey, static_cast<DWORD>(pApparatus->GetAttachedPointId()));
    }
    return nKey;
}

void CPgCollect::CollectDependents(CPgBase* pHandle)
{
    if (pHandle == nullptr)
        return;
    // Each element is asked once, its parents' answers kept, and the new dependents join the
    // list in one merge: the work grows with the board, however long its chains.
    const CPgDependencyMemo memo(pHandle->GetObjectId());
    // Callers collect for several elements in turn, so a dependent already listed for an earlier
    // one is skipped here and not recomputed twice.
    const std::unordered_set<const CPgBase*> setKnown(m_arrDependents.begin(), m_arrDependents.end());
    std::vector<std::pair<DWORD, CPgBase*>> arrNew;
    for (CPgBase* pElement : m_arrObjects) {
        if (setKnown.count(pElement) != 0 || !pg_collect_depend::DependsOn(pElement, pHandle))
            continue;
        arrNew.emplace_back(DependentKey(pElement), pElement);
    }
    if (arrNew.empty())
        return;
    // Equal keys keep the board's order, after those already listed.
    std::stable_sort(arrNew.begin(), arrNew.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Merges two lists that are each in ascending key order. With old keys 3 and 7 and new keys 3
    // and 5, the result is old 3, new 3, 5, 7.
    std::vector<CPgBase*> arrDependents;
    std::vector<DWORD> arrKeys;
    arrDependents.reserve(m_arrDependents.size() + arrNew.size());
    arrKeys.reserve(arrDependents.capacity());
    size_t nOld = 0;
    for (const auto& [nKey, pElement] : arrNew) {
        // The <= puts an old entry before a new one with the same key; a plain < would reverse
        // them.
        for (; nOld < m_arrDependents.size() && m_arrDependentKeys[nOld] <= nKey; ++nOld) {
            arrDependents.push_back(m_arrDependents[nOld]);
            arrKeys.push_back(m_arrDependentKeys[nOld]);
        }
        arrDependents.push_back(pElement);
        arrKeys.push_back(nKey);
    }
    // Old entries with keys above the last new one are still to be copied, for the keys as well as
    // for the elements.
    arrDependents.insert(arrDependents.end(), m_arrDependents.begin() + static_cast<std::ptrdiff_t>(nOld),
                         m_arrDependents.end());
    arrKeys.insert(arrKeys.end(), m_arrDependentKeys.begin() + static_cast<std::ptrdiff_t>(nOld),
                   m_arrDependentKeys.end());
    m_arrDependents.swap(arrDependents);
    m_arrDependentKeys.swap(arrKeys);
}

void CPgCollect::ClearDependents()
{
    m_arrDependents.clear();
    m_arrDependentKeys.clear();
}

// Works in list order, so an element with a lower key is up to date before one with a higher key.
// The implementation is not checked, because CollectDependents lists only elements that have one.
// Outlines come in a second pass, once all dependents have their new geometry, and are skipped
// without a tracking context.
void CPgCollect::RecomputeDependents()
{
    for (CPgBase* pElement : m_arrDependents)
        pElement->GetImpl()->Recompute();
    if (CDC* pDC = PgTrackingDC()) {
        for (CPgBase* pElement : m_arrDependents)
            pElement->DrawDragOutline(pDC);
    }
    UpdateBounds();
}

// Makes the same outline calls as RecomputeDependents, so it must run while the dependents still
// have the geometry that was last drawn, before anything is moved or recomputed.
void CPgCollect::EraseDependentOutlines()
{
    CDC* pDC = PgTrackingDC();
    if (pDC == nullptr)
        return;
    for (CPgBase* pElement : m_arrDependents)
        pElement->DrawDragOutline(pDC);
}

void CPgCollect::SaveDependents(std::vector<CPgBase*>* pList, std::vector<DWORD>* pKeys) const
{
    *pList = m_arrDependents;
    *pKeys = m_arrDependentKeys;
}

// The two vectors must have equal length and ascending keys, because CollectDependents reads the
// key of each old entry by its index in the list.
void CPgCollect::RestoreDependents(const std::vector<CPgBase*>& list, const std::vector<DWORD>& keys)
{
    m_arrDependents = list;
    m_arrDependentKeys = keys;
}

void CPgCollect::RecomputeAll()
{
    // The mapping is refreshed before any element computes with it, and the bounds come last
    // because they are read from the recomputed elements.
    UpdateMapping();
    for (CPgBase* pElement : m_arrObjects) {
        if (pElement->GetImpl() != nullptr)
            pElement->GetImpl()->Recompute();
    }
    UpdateBounds();
}

// ---- Deleting

int CPgCollect::DeleteObject(CPgBase* pHandle)
{
    RemoveFromHighlight(pHandle);
    // A handle this board does not hold only loses its highlight; it is not destroyed.
    if (HoldsObject(pHandle)) {
        // Out of every list first, so nothing refers to the handle once it is gone.
        CDrawableGroup::DetachElement(pHandle);
        (void)EraseObject(pHandle);
        DropFromSideLists(pHandle);
        // Must run before DestroyHandle: it finds the owned points by following their owner links
        // up to this element.
        DropOwnedFromSideLists(pHandle);
        DestroyHandle(pHandle);
    }
    return 0;
}

// The points an element owns go with it, so no list may keep them either. Every entry of the
// lists is alive, which this keeps true, so their owners can be asked.
void CPgCollect::DropOwnedFromSideLists(CPgBase* pOwner)
{
    // Climbs from an entry through its owners until it meets the element, this board or the end of
    // the chain, so points nested several levels deep are found too.
    auto isOwned = [this, pOwner](CPgBase* pEntry) {
        for (CDocObject* pUp = pEntry != nullptr ? pEntry->GetOwner() : nullptr; pUp != nullptr; pUp = pUp->GetOwner()) {
            if (pUp == pOwner)
                return true;
            if (pUp == this)
                return false;
        }
        return false;
    };
    // Gathered first and dropped afterwards, because DropFromSideLists changes the very lists
    // being walked here.
    std::vector<CPgBase*> arrOwned;
    for (const std::vector<CPgBase*>* pList : {&m_arrDrawOrder, &m_arrHighlights, &m_arrSavedDragSet, &m_arrLoaded,
                                                &m_arrResolved, &m_arrSelection, &m_arrSelectionOrder, &m_arrDependents}) {
        for (CPgBase* pEntry : *pList) {
            if (isOwned(pEntry))
                AddUniquePtr(arrOwned, pEntry);
        }
    }
    for (CPgBase* pOwned : arrOwned)
        DropFromSideLists(pOwned);
    // The hit sub-element is a single pointer outside these lists, so it needs its own test.
    if (isOwned(m_pHitSubElement))
        m_pHitSubElement = nullptr;
}

// Takes the element off the board without destroying it, so the handle stays valid for the caller.
// Nothing else happens when the group does not report it as detached.
void CPgCollect::RemoveFromLists(CPgBase* pHandle)
{
    if (!CDrawableGroup::DetachElement(pHandle))
        return;
    (void)EraseObject(pHandle);
    DropFromSideLists(pHandle);
}

// Replaces the list by its entries and everything built on them. If point A carries a line L and a
// connector C, the list {A} becomes A and L, while C stays on the board. With bDetach FALSE the
// board is left as it is and only the list is worked out.
void CPgCollect::BuildDeleteSet(std::vector<CPgBase*>& list, BOOL bDetach)
{
    using namespace pg_collect_depend;
    // A copy, since the list is emptied and refilled while its former entries are still being
    // read.
    const std::vector<CPgBase*> arrEntries = list;
    list.clear();
    for (CPgBase* pEntry : arrEntries) {
        InsertInDependencyOrder(list, pEntry);
        for (CPgBase* pElement : m_arrObjects) {
            if (!DependsOn(pElement, pEntry))
                continue;
            if (StaysOnDelete(pElement)) {
                if (bDetach)
                    DetachFrom(pElement, pEntry);
                continue;
            }
            InsertInDependencyOrder(list, pElement);
        }
    }
}

// One selected coordinate axis, or the start or end point of one, is enough to keep the whole
// selection from being deleted.
BOOL CPgCollect::IsSelectionKeptOnDelete() const
{
    using namespace pg_collect_depend;
    for (auto it = m_arrObjects.rbegin(); it != m_arrObjects.rend(); ++it) {
        if (ClassOf(*it) != kPgClassCoordAxis)
            continue;
        auto* pAxis = dynamic_cast<CPgLineIFBase*>((*it)->GetImpl());
        for (CPgBase* pSelected : m_arrSelection) {
            if (pSelected == *it)
                return TRUE;
            if (pAxis != nullptr && (pSelected == pAxis->GetStartPoint() || pSelected == pAxis->GetEndPoint()))
                return TRUE;
        }
    }
    return FALSE;
}

// Returns 1 when something was deleted and 0 when nothing was, including when the selection is
// kept because of an axis.
int CPgCollect::DeleteSelection()
{
    using namespace pg_collect_depend;
    if (IsSelectionKeptOnDelete())
        return 0;
    // Deleting changes m_arrObjects, so the elements are gathered before the first one goes. Each
    // is added once: an element built on two selected points would otherwise be passed to
    // DeleteObject again after it was destroyed.
    std::vector<CPgBase*> arrDelete;
    for (CPgBase* pSelected : m_arrSelection) {
        for (CPgBase* pElement : m_arrObjects) {
            if (pElement == pSelected) {
                AddUniquePtr(arrDelete, pElement);
            } else if (DependsOn(pElement, pSelected)) {
                if (StaysOnDelete(pElement))
                    DetachFrom(pElement, pSelected);
                else
                    AddUniquePtr(arrDelete, pElement);
            }
        }
    }
    // Emptied before the elements are destroyed, so the selection does not point at them
    // meanwhile.
    ClearSelection();
    for (CPgBase* pElement : arrDelete)
        DeleteObject(pElement);
    ClearSelection();
    UpdateBounds();
    // The pointers in arrDelete are no longer valid here; only whether there were any is asked.
    return arrDelete.empty() ? 0 : 1;
}

void CPgCollect::DeleteAll()
{
    // Motions go first, while the elements still exist. The lists are emptied next, and the
    // elements themselves are destroyed last.
    GetMotionList().RemoveMotionsOfCollection(this);
    m_arrDrawOrder.clear();
    m_arrHighlights.clear();
    ClearSelection();
    ClearDependents();
    m_arrLoaded.clear();
    m_setLoaded.clear();
    ClearObjects();
    for (CDrawableObj* pElement : ReleaseElements())
        DestroyDrawableObject(pElement);
}

// An empty selection also answers TRUE. Otherwise the sizes are compared: on a board of five
// elements, where deleting would leave one connector behind, the set has four entries and the
// answer is FALSE.
BOOL CPgCollect::SelectionDeletesAll()
{
    if (m_arrSelection.empty())
        return TRUE;
    std::vector<CPgBase*> arrSet = m_arrSelection;
    BuildDeleteSet(arrSet, FALSE);
    return arrSet.size() == m_arrObjects.size();
}

// Only the connector and apparatus classes take part: an element of another class that shares
// their interfaces (the apparatus base itself) keeps the attachment it has.
void CPgCollect::ReattachAll()
{
    using pg_collect_depend::ClassOf;
    for (CPgBase* pElement : m_arrObjects) {
        const int nClass = ClassOf(pElement);
        if (IsPgConnectorClass(nClass)) {
            if (auto* pConnector = dynamic_cast<CPgConnectorSite*>(pElement->GetImpl()))
                pConnector->ReattachEnds();
        } else if (IsPgApparatusClass(nClass)) {
            if (auto* pApparatus = dynamic_cast<CPgApparatusSite*>(pElement->GetImpl()))
                pApparatus->Reattach();
        }
    }
}

// ---- Order and alignment

int CPgCollect::ChangeZOrder(int nMode)
{
    // Only the first selected element is moved. An empty selection returns 1, an element missing
    // from the painting order returns 0.
    if (m_arrSelection.empty())
        return 1;
    CPgBase* pFirst = m_arrSelection.front();
    auto it = std::find(m_arrDrawOrder.begin(), m_arrDrawOrder.end(), pFirst);
    if (it == m_arrDrawOrder.end())
        return 0;
    // The index is taken before the erase, after which it belongs to the element that followed.
    // For B in A, B, C it is 1 and A, C remain: mode 2 inserts at 2 and gives A, C, B, and mode 3
    // inserts at 0 and gives B, A, C.
    const size_t i = static_cast<size_t>(it - m_arrDrawOrder.begin());
    m_arrDrawOrder.erase(it);
    auto insertAt = [&](size_t nIndex) {
        // The limit matters for mode 2 on the last element: C in A, B, C has index 2, and 3 would
        // lie past the end of the two that remain.
        m_arrDrawOrder.insert(m_arrDrawOrder.begin() + static_cast<std::ptrdiff_t>(std::min(nIndex, m_arrDrawOrder.size())),
                              pFirst);
    };
    switch (nMode) {
    case 0:
        // Draw paints from the front of the list to its end, so the last entry lies over the
        // others.
        m_arrDrawOrder.push_back(pFirst);
        break;
    case 1:
        insertAt(0);
        break;
    case 2:
        insertAt(i + 1);
        break;
    case 3:
        insertAt(i == 0 ? 0 : i - 1);
        break;
    default:
        // Any other mode leaves the element out of the painting order.
        break;
    }
    return 1;
}

void CPgCollect::AlignSelection(UINT nCommand)
{
    using namespace pg_collect_depend;
    if (m_arrSelection.empty())
        return;
    // The first selected element is the reference and does not move. If its right edge is at 200
    // and another's is at 150, aligning right moves that one by 50. An unknown command moves the
    // others by zero.
    const RECT rcRef = m_arrSelection.front()->GetImpl()->BoundRect();
    for (size_t i = 1; i < m_arrSelection.size(); ++i) {
        CPgInterface* pImpl = m_arrSelection[i]->GetImpl();
        const RECT rc = pImpl->BoundRect();
        int dx = 0;
        int dy = 0;
        switch (nCommand) {
        case kAlignLeft:
            dx = rcRef.left - rc.left;
            break;
        case kAlignRight:
            dx = rcRef.right - rc.right;
            break;
        case kAlignCentre:
            dx = PgMid(rcRef.left, rcRef.right) - PgMid(rc.left, rc.right);
            break;
        case kAlignTop:
            dy = rcRef.top - rc.top;
            break;
        case kAlignBottom:
            dy = rcRef.bottom - rc.bottom;
            break;
        case kAlignMiddle:
            dy = PgMid(rcRef.top, rcRef.bottom) - PgMid(rc.top, rc.bottom);
            break;
        default:
            break;
        }
        pImpl->MoveBy(dx, dy);
    }
    UpdateBounds();
}

// ---- Merging

void CPgCollect::TakeOverLists(CPgCollect* pOther)
{
    for (CPgBase* pHandle : pOther->m_arrDrawOrder)
        AddUniquePtr(m_arrDrawOrder, pHandle);
    for (CPgBase* pHandle : pOther->m_arrHighlights)
        AddUniquePtr(m_arrHighlights, pHandle);
    for (CPgBase* pHandle : pOther->m_arrSelection)
        InsertInDependencyOrder(m_arrSelection, pHandle);
    // Selection order and stamps are parallel lists, with the stamps ascending. An entry of the
    // other board goes after ours with an equal stamp: with ours at 1 and 4, an incoming 4 lands
    // at index 2.
    for (size_t i = 0; i < pOther->m_arrSelectionOrder.size(); ++i) {
        CPgBase* pHandle = pOther->m_arrSelectionOrder[i];
        if (std::find(m_arrSelectionOrder.begin(), m_arrSelectionOrder.end(), pHandle) != m_arrSelectionOrder.end())
            continue;
        const int nStamp = pOther->m_arrSelectionStamps[i];
        const auto it = std::upper_bound(m_arrSelectionStamps.begin(), m_arrSelectionStamps.end(), nStamp);
        // Kept as a number because the insertion below invalidates the iterator, and the same
        // position is needed in the second list.
        const auto nIndex = it - m_arrSelectionStamps.begin();
        m_arrSelectionStamps.insert(it, nStamp);
        m_arrSelectionOrder.insert(m_arrSelectionOrder.begin() + nIndex, pHandle);
    }
}

void CPgCollect::MergeFrom(CPgCollect* pOther, BOOL bByDependency)
{
    if (pOther == nullptr || pOther == this)
        return;
    // Both mappings must be current before the two origins are read.
    UpdateMapping();
    pOther->UpdateMapping();
    const POINT ptOther = pOther->GetOriginPos();
    const POINT ptThis = GetOriginPos();
    // Both origins are converted by this board's mapping, so their difference is in its axis
    // units. If the other origin lies at (3, 1) here and ours at (0, 0), elements that keep axis
    // coordinates are offset by (3, 1).
    const DPOINT dOther = DocToAxis(ptOther);
    const DPOINT dThis = DocToAxis(ptThis);
    const double du = dOther.x - dThis.x;
    const double dv = dOther.y - dThis.y;
    const std::vector<CPgBase*> arrMoved = pOther->m_arrObjects;
    for (CPgBase* pHandle : arrMoved) {
        pOther->CDrawableGroup::DetachElement(pHandle);
        // The insertion is tried on a copy only to learn the index; InsertObjectAt then makes the
        // real change.
        std::vector<CPgBase*> arrOrder = m_arrObjects;
        if (bByDependency)
            InsertInDependencyOrder(arrOrder, pHandle);
        else
            InsertInIdOrder(arrOrder, pHandle);
        const size_t nIndex = static_cast<size_t>(std::find(arrOrder.begin(), arrOrder.end(), pHandle) - arrOrder.begin());
        InsertObjectAt(nIndex, pHandle);
        pHandle->SetOwner(this);
        if (pHandle->GetImpl() != nullptr && pHandle->GetImpl()->KeepsAxisCoordinates())
            pHandle->GetImpl()->OffsetAxisCoordinates(du, dv);
    }
    // Must come before the other board's lists are emptied below.
    TakeOverLists(pOther);
    if (!IsShown() && pOther->IsShown())
        CopyFrom(*pOther);
    // The elements belong to this board now, so the other one must not keep pointers to them.
    pOther->ClearObjects();
    pOther->m_arrDrawOrder.clear();
    pOther->m_arrHighlights.clear();
    pOther->m_arrSelection.clear();
    pOther->m_arrSelectionOrder.clear();
    pOther->m_arrSelectionStamps.clear();
    pOther->ClearDependents();
    RecomputeAll();
}

void CPgCollect::MergeBoard(CPgCollect* pOther)
{
    MergeFrom(pOther, TRUE);
}

void CPgCollect::MergeBoardById(CPgCollect* pOther)
{
    MergeFrom(pOther, FALSE);
}
