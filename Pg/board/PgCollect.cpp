#include "Pg/board/PgCollect.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

// FIXME: the board reaches the motion list; needs a motion interface the board declares (start, step, stop) that the motions implement.
#include "Pg/shapes/MotionList.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/PgElementSites.h"
#include "Pg/board/PgInterface.h"
// FIXME: the board reaches the marks and labels; needs a label interface the board declares (place, relay text, furnish) that the marks implement.
#include "Pg/shapes/PgMarkIF.h"
#include "framework/DrawableObjView.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "framework/UndoRedo.h"

IMPLEMENT_DYNCREATE(CPgCollect, CPgcCoord)
BIND_OBJECT_TYPE(CPgCollect);
static_assert(CPgCollect::kTypeId == kTypeIdGeometryBoard, "the journal makes boards by this type id");

const char kPgCopyTag[kPgCopyTagLength + 1] = "pgcollect 0x301 AbcdEfGHijk~!@LMNO$!@#";

namespace pg_collect {

constexpr UINT kIdsBoardName = 1862;
constexpr UINT kBoardCapabilities = 0x155;
constexpr LONG kUnsetCoordinate = 0x7FFFFFFF;
int g_nSelectionStamp = 0;

template <typename T>
BOOL Contains(const std::vector<T>& list, const T& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

template <typename T>
void EraseValue(std::vector<T>& list, const T& value)
{
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Which classes are mark sites, worked out once per class: a label lookup walks the whole
// board, and a cast across the libraries per element made a board's recompute grow with the
// square of its size. Boards hold runs of one class, so the last answer is kept at hand.
class CMarkSiteClasses {
public:
    CPgMarkSite* MarkSiteOf(CPgInterface* pImpl)
    {
        if (pImpl == nullptr)
            return nullptr;
        const std::type_info* pType = &typeid(*pImpl);
        if (pType != m_pLastType) {
            auto it = m_mapIsMark.find(pType);
            if (it == m_mapIsMark.end())
                it = m_mapIsMark.emplace(pType, dynamic_cast<CPgMarkSite*>(pImpl) != nullptr).first;
            m_pLastType = pType;
            m_bLastIsMark = it->second;
        }
        return m_bLastIsMark ? dynamic_cast<CPgMarkSite*>(pImpl) : nullptr;
    }

private:
    std::unordered_map<const std::type_info*, bool> m_mapIsMark;
    const std::type_info* m_pLastType = nullptr;
    bool m_bLastIsMark = false;
};

// Whether the handle is owned by the other, directly or through owners of owners; the
// board's own elements, owned by the board, answer at once.
BOOL IsOwnedBy(const CPgBase* pHandle, const CPgBase* pOwner, const CDocObject* pBoard)
{
    constexpr int kMaxOwnerDepth = 8;
    for (int i = 0; i < kMaxOwnerDepth && pHandle != nullptr && pHandle->GetImpl() != nullptr; ++i) {
        const CDocObject* pNext = pHandle->GetImpl()->GetHandleOwner();
        if (pNext == pOwner)
            return TRUE;
        if (pNext == nullptr || pNext == pBoard || pNext == pHandle)
            return FALSE;
        pHandle = dynamic_cast<const CPgBase*>(pNext);
    }
    return FALSE;
}

CMarkSiteClasses& MarkSiteClasses()
{
    thread_local CMarkSiteClasses t_classes;
    return t_classes;
}

} // namespace pg_collect

// ---- List primitives

int AddUniquePtr(std::vector<CPgBase*>& list, CPgBase* pHandle)
{
    if (pHandle == nullptr || pg_collect::Contains(list, pHandle))
        return 0;
    list.push_back(pHandle);
    return 1;
}

namespace pg_collect {

// Puts the handle before the first entry the test picks, or at the end; 0 when it was present.
template <typename Before>
int InsertBeforeFirst(std::vector<CPgBase*>& list, CPgBase* pHandle, Before before)
{
    if (pHandle == nullptr)
        return 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == pHandle)
            return 0;
        if (before(list[i])) {
            // The handle may still stand further on; it is not inserted twice.
            if (Contains(list, pHandle))
                return 0;
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), pHandle);
            return 1;
        }
    }
    list.push_back(pHandle);
    return 1;
}

} // namespace pg_collect

int InsertInDependencyOrder(std::vector<CPgBase*>& list, CPgBase* pHandle)
{
    const LONG nId = pHandle != nullptr ? pHandle->GetObjectId() : 0;
    return pg_collect::InsertBeforeFirst(list, pHandle, [nId](CPgBase* pEntry) {
        const BOOL bDepends = pEntry->GetImpl() != nullptr && pEntry->GetImpl()->DependsOn(nId);
        return !bDepends && static_cast<DWORD>(pEntry->GetObjectId()) > static_cast<DWORD>(nId);
    });
}

int InsertInIdOrder(std::vector<CPgBase*>& list, CPgBase* pHandle)
{
    const LONG nId = pHandle != nullptr ? pHandle->GetObjectId() : 0;
    return pg_collect::InsertBeforeFirst(list, pHandle,
                                         [nId](CPgBase* pEntry) { return pEntry->GetObjectId() > nId; });
}

CPgBase* FindPgObjectById(const CPgCollect* pBoard, LONG nId)
{
    if (pBoard == nullptr)
        return nullptr;
    if (CPgBase* pMapped = pBoard->FindInIdMap(nId))
        return pMapped;
    return pBoard->FindObjectByIdInLists(nId);
}

int NextSelectionStamp()
{
    return pg_collect::g_nSelectionStamp++;
}

// ---- Construction

CPgCollect::CPgCollect()
{
    using namespace pg_collect;
    m_rcCoord = RECT{kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate};
    m_nCapabilities = kBoardCapabilities;
}

CPgCollect::~CPgCollect()
{
    GetMotionList().RemoveMotionsOfCollection(this);
    EmptyPendingSlots();
    m_arrHighlights.clear();
    m_arrDrawOrder.clear();
    m_arrSelection.clear();
    m_arrSelectionOrder.clear();
    m_arrDependents.clear();
    ClearObjects();
    for (CDrawableObj* pElement : ReleaseElements())
        DestroyDrawableObject(pElement);
}

void CPgCollect::GetDisplayName(CString& strName) const
{
    strName.LoadString(pg_collect::kIdsBoardName);
}

CPgInterface* CPgCollect::GetElementInterface(CDrawableObj* pElement)
{
    return PgImplOf(dynamic_cast<CPgBase*>(pElement));
}

void CPgCollect::AppendElement(CPgBase* pHandle)
{
    // The draw order holds only elements of the object list, so a handle new to that list is
    // new to the draw order as well, and only a handle listed before needs the search.
    if (InsertObjectAt(m_arrObjects.size(), pHandle))
        m_arrDrawOrder.push_back(pHandle);
    else
        AddUniquePtr(m_arrDrawOrder, pHandle);
}

BOOL CPgCollect::EraseObject(CPgBase* pHandle)
{
    if (m_setObjects.erase(pHandle) == 0)
        return FALSE;
    // The last elements are those most often taken back (a read that breaks off, an undone
    // creation).
    const auto it = std::find(m_arrObjects.rbegin(), m_arrObjects.rend(), pHandle);
    if (it != m_arrObjects.rend())
        m_arrObjects.erase(std::next(it).base());
    return TRUE;
}

void CPgCollect::ClearObjects()
{
    m_arrObjects.clear();
    m_setObjects.clear();
}

BOOL CPgCollect::InsertObjectAt(size_t nIndex, CPgBase* pHandle)
{
    if (pHandle == nullptr || HoldsObject(pHandle))
        return FALSE;
    const BOOL bWasBusy = m_bListsBusy;
    m_bListsBusy = TRUE;
    // The group's list and the object list stand in the same order.
    InsertElementAt(nIndex, pHandle);
    m_arrObjects.insert(m_arrObjects.begin() + static_cast<std::ptrdiff_t>(std::min(nIndex, m_arrObjects.size())),
                        pHandle);
    m_setObjects.insert(pHandle);
    m_bListsBusy = bWasBusy;
    return TRUE;
}

void CPgCollect::OnElementAdded(CDrawableObj* pElement)
{
    if (m_bListsBusy)
        return;
    // An element the journal or a merge handed over joins at the end and is painted last.
    auto* pHandle = dynamic_cast<CPgBase*>(pElement);
    if (pHandle == nullptr)
        return;
    if (m_setObjects.insert(pHandle).second) {
        m_arrObjects.push_back(pHandle);
        m_arrDrawOrder.push_back(pHandle);
        return;
    }
    AddUniquePtr(m_arrDrawOrder, pHandle);
}

void CPgCollect::OnElementRemoved(CDrawableObj* pElement)
{
    auto* pHandle = dynamic_cast<CPgBase*>(pElement);
    if (pHandle == nullptr)
        return;
    (void)EraseObject(pHandle);
    DropFromSideLists(pHandle);
}

void CPgCollect::DropFromSideLists(CPgBase* pHandle)
{
    using namespace pg_collect;
    EraseValue(m_arrDrawOrder, pHandle);
    EraseValue(m_arrHighlights, pHandle);
    EraseValue(m_arrSavedDragSet, pHandle);
    if (m_setLoaded.erase(pHandle) != 0)
        EraseValue(m_arrLoaded, pHandle);
    EraseValue(m_arrResolved, pHandle);
    m_setResolved.erase(pHandle);
    RemoveFromSelection(pHandle);
    for (size_t i = m_arrDependents.size(); i-- > 0;) {
        if (m_arrDependents[i] == pHandle) {
            m_arrDependents.erase(m_arrDependents.begin() + static_cast<std::ptrdiff_t>(i));
            m_arrDependentKeys.erase(m_arrDependentKeys.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (m_pHitElement == pHandle)
        m_pHitElement = nullptr;
    if (m_pHitSubElement == pHandle)
        m_pHitSubElement = nullptr;
}

void CPgCollect::DestroyHandle(CPgBase* pHandle)
{
    // The points an element owns go with it: a list that a damaged record made name one of
    // them must not keep it.
    std::vector<CPgBase*> arrOwned;
    for (const std::vector<CPgBase*>* pList : {&m_arrDrawOrder, &m_arrHighlights, &m_arrSavedDragSet, &m_arrLoaded,
                                                &m_arrResolved, &m_arrDependents}) {
        for (CPgBase* pListed : *pList) {
            if (pListed != pHandle && pg_collect::IsOwnedBy(pListed, pHandle, this))
                AddUniquePtr(arrOwned, pListed);
        }
    }
    for (CPgBase* pOwned : arrOwned)
        DropFromSideLists(pOwned);
    DestroyDrawableObject(pHandle);
}

// ---- Selection and highlights

void CPgCollect::RefreshSelectTool()
{
    GetObjectViewLink()->OnBoardSelectionChanged();
}

int CPgCollect::AddToSelection(CPgBase* pHandle)
{
    if (pHandle == nullptr || IsInSelection(pHandle))
        return 0;
    InsertInDependencyOrder(m_arrSelection, pHandle);
    if (!pg_collect::Contains(m_arrSelectionOrder, pHandle)) {
        m_arrSelectionOrder.push_back(pHandle);
        m_arrSelectionStamps.push_back(NextSelectionStamp());
    }
    RefreshSelectTool();
    return 1;
}

void CPgCollect::RemoveFromSelection(CPgBase* pHandle)
{
    auto it = std::find(m_arrSelection.begin(), m_arrSelection.end(), pHandle);
    if (it != m_arrSelection.end())
        m_arrSelection.erase(it);
    auto itOrder = std::find(m_arrSelectionOrder.begin(), m_arrSelectionOrder.end(), pHandle);
    if (itOrder != m_arrSelectionOrder.end()) {
        m_arrSelectionStamps.erase(m_arrSelectionStamps.begin() + (itOrder - m_arrSelectionOrder.begin()));
        m_arrSelectionOrder.erase(itOrder);
    }
    RefreshSelectTool();
}

void CPgCollect::KeepOnlySelected(CPgBase* pHandle)
{
    const std::vector<CPgBase*> arrOthers = m_arrSelectionOrder;
    for (CPgBase* pOther : arrOthers) {
        if (pOther != pHandle)
            RemoveFromSelection(pOther);
    }
    RefreshSelectTool();
}

void CPgCollect::EndMarkTextEditing()
{
    if (CPgMarkIF* pMark = GetEditedTextMark())
        pMark->EndTextEditing();
}

void CPgCollect::ClearSelection()
{
    EndMarkTextEditing();
    m_arrSelection.clear();
    m_arrSelectionOrder.clear();
    m_arrSelectionStamps.clear();
    RefreshSelectTool();
}

BOOL CPgCollect::IsInSelection(CPgBase* pHandle) const
{
    return pg_collect::Contains(m_arrSelection, pHandle);
}

void CPgCollect::SaveSelectionForDrag()
{
    m_arrSavedDragSet = m_arrSelection;
    m_arrSavedDragSet.push_back(nullptr);
}

BOOL CPgCollect::RestoreSavedSelection()
{
    BOOL bRestored = FALSE;
    if (!m_arrSavedDragSet.empty() && m_arrSavedDragSet.back() == nullptr) {
        m_arrSavedDragSet.pop_back();
        m_arrSelection = m_arrSavedDragSet;
        bRestored = TRUE;
    }
    m_arrSavedDragSet.clear();
    return bRestored;
}

void CPgCollect::AddToHighlight(CPgBase* pHandle)
{
    AddUniquePtr(m_arrHighlights, pHandle);
}

void CPgCollect::RemoveFromHighlight(CPgBase* pHandle)
{
    pg_collect::EraseValue(m_arrHighlights, pHandle);
}

// ---- Lookups and labels

CPgBase* CPgCollect::FindObjectByIdInLists(LONG nId) const
{
    if (m_pIdIndex != nullptr) {
        const auto it = m_pIdIndex->find(nId);
        if (it != m_pIdIndex->end())
            return it->second;
    }
    for (CPgBase* pHandle : m_arrObjects) {
        if (pHandle->GetObjectId() == nId)
            return pHandle;
    }
    for (CPgBase* pHandle : m_arrObjects) {
        CPgBase* pSub = pHandle->GetImpl() != nullptr ? pHandle->GetImpl()->FindSubObjectById(nId) : nullptr;
        if (pSub != nullptr && pSub != pHandle)
            return pSub;
    }
    return nullptr;
}

BOOL CPgCollect::GetPointPosById(LONG nId, POINT* pOut) const
{
    CPgBase* pHandle = FindObjectByIdInLists(nId);
    if (pHandle == nullptr || pHandle->GetImpl() == nullptr)
        return FALSE;
    pHandle->GetImpl()->GetAttachPoint(pOut);
    return TRUE;
}

CPgInterface* CPgCollect::FindMarkOf(CPgBase* pHandle) const
{
    pg_collect::CMarkSiteClasses& classes = pg_collect::MarkSiteClasses();
    for (CPgBase* pElement : m_arrObjects) {
        CPgMarkSite* pMark = classes.MarkSiteOf(pElement->GetImpl());
        if (pMark != nullptr && pMark->GetMarkTarget() == pHandle)
            return pElement->GetImpl();
    }
    if (pHandle != nullptr && classes.MarkSiteOf(pHandle->GetImpl()) != nullptr)
        return pHandle->GetImpl();
    return nullptr;
}

void CPgCollect::GetNextLabel(CString& strLetter, CString& strSuffix) const
{
    const WCHAR szLetter[2] = {static_cast<WCHAR>(m_wLabelLetter), 0};
    strLetter = szLetter;
    if (m_nLabelSuffix > 0)
        strSuffix.Format(u"%d", static_cast<int>(m_nLabelSuffix));
    else
        strSuffix.Empty();
}

void CPgCollect::AdvanceLabelLetter()
{
    ++m_wLabelLetter;
    const BOOL bAlpha = (m_wLabelLetter >= 'A' && m_wLabelLetter <= 'Z') || (m_wLabelLetter >= 'a' && m_wLabelLetter <= 'z');
    if (!bAlpha) {
        ++m_nLabelSuffix;
        m_wLabelLetter = 'A';
    }
}

CDocObject* CPgCollect::FindObjectById(LONG nId)
{
    if (nId == m_nObjectId)
        return this;
    if (CPgBase* pElement = FindObjectByIdInLists(nId))
        return pElement;
    // The journal finds a label's text by its id to undo the typing into it.
    CDocObject* pText = nullptr;
    return FindTextObjectById(&nId, &pText) ? pText : nullptr;
}

// ---- The journal's container operations

int CPgCollect::GetMergeKind() const
{
    return kUndoKindBoardsMerged;
}

CDrawableObj* CPgCollect::CreateElement(WORD /*wTypeId*/) const
{
    // Boards restore their elements from their own records; the journal makes none by type.
    return nullptr;
}

BOOL CPgCollect::SetElementSwitch(CDrawableObj* pElement, ElementSwitch eSwitch, BOOL bOn)
{
    CPgInterface* pImpl = GetElementInterface(pElement);
    if (pImpl == nullptr)
        return FALSE;
    if (eSwitch == ElementSwitch::Hidden)
        pImpl->SetHidden(bOn);
    else
        pImpl->SetHighlighted(bOn);
    return TRUE;
}

void CPgCollect::MergeElementsFrom(CDrawableGroup* pOther)
{
    if (auto* pBoard = dynamic_cast<CPgCollect*>(pOther)) {
        MergeBoard(pBoard);
        return;
    }
    CPgcCoord::MergeElementsFrom(pOther);
}
