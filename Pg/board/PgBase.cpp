/*
 * Forwards the calls a board makes on a geometry element to the implementation the handle owns,
 * answering with base-class or fixed defaults while none is attached. Each record starts with the
 * object id, written or read here, and goes on with the implementation's part, so readers and
 * writers must keep that order. Loading and pasting also tell the board found up the owner chain
 * about the handle, which lets ResolveParents later turn stored ids into pointers. Creation runs
 * in a fixed order: handle, document, id, owner, implementation, optional initialisation from a
 * record, then OnCreated. CopyAsFree goes the same way with a record it fills itself.
 */
#include "Pg/board/PgBase.h"

#include <cstddef>
#include <vector>

#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/PgElementSites.h"
#include "Pg/PgView.h"
#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/ModuleObjectMap.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "framework/UndoRedo.h"
#include "graphics/FillStyle.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CPgBase, CDrawableObj)
BIND_OBJECT_TYPE(CPgBase);

namespace pg_base {

// String resource that GetDescription puts in front of the element's name.
constexpr UINT kIdsDescription = 35738;
// The class type id by which FindPgCollect recognises a board on the owner chain.
constexpr int kBoardTypeId = 10000;

// Classes whose label marks are never drawn: marks, buttons, variables and vectors.
BOOL IsUnlabelledClass(int nClass)
{
    return nClass == kPgClassTextMark || nClass == kPgClassMotionButton || nClass == kPgClassButtonSeries ||
           nClass == kPgClassShowHideButton || (nClass >= 10800 && nClass <= 10803) ||
           (nClass >= 10820 && nClass <= 10822);
}

// Point on a line, on a circle, on a polygon, and the constant variable.
BOOL IsSlidingDriver(int nClass)
{
    // 10801 is also in the range IsUnlabelledClass tests, so such an element can drive motion
    // although its label marks are not drawn.
    return nClass == 10102 || nClass == 10104 || nClass == 10108 || nClass == 10801;
}

} // namespace pg_base

CPgBase::CPgBase() = default;

CPgBase::~CPgBase() = default;

// The linked object is a plain pointer to what m_pImpl owns, so both must change together.
// Attaching a second implementation destroys the first, and pointers obtained from GetImpl before
// that dangle.
void CPgBase::AttachImpl(std::unique_ptr<CPgInterface> pImpl)
{
    m_pImpl = std::move(pImpl);
    m_pLinkedObject = m_pImpl.get();
    if (m_pImpl != nullptr)
        m_pImpl->SetHandle(this);
}

// The handle reports its implementation's type, so the answer changes from kTypeId to the
// element's own class once AttachImpl has run.
int CPgBase::GetClassTypeId() const
{
    return m_pImpl != nullptr ? m_pImpl->GetClassTypeId() : kTypeId;
}

int CPgBase::GetBaseTypeId() const
{
    return m_pImpl != nullptr ? m_pImpl->GetFamilyId() : kTypeId;
}

// The base class stores the new owner first, so the implementation already finds it through the
// handle when it is notified.
void CPgBase::SetOwner(CDocObject* pOwner)
{
    CDrawableObj::SetOwner(pOwner);
    if (m_pImpl != nullptr)
        m_pImpl->OnOwnerChanged(pOwner);
}

void CPgBase::GetDisplayName(CString& strName) const
{
    if (m_pImpl != nullptr)
        m_pImpl->GetDisplayName(strName);
    else
        CDrawableObj::GetDisplayName(strName);
}

void CPgBase::GetBounds(RECT* pRect)
{
    if (m_pImpl != nullptr)
        m_pImpl->GetBoundRect(pRect);
    else
        CDrawableObj::GetBounds(pRect);
}

void CPgBase::SetBounds(int nLeft, int nTop, int nRight, int nBottom)
{
    if (m_pImpl != nullptr)
        m_pImpl->SetBoundRect(nLeft, nTop, nRight, nBottom);
    else
        CDrawableObj::SetBounds(nLeft, nTop, nRight, nBottom);
}

// Reads what WriteState wrote, which is the copy record. Unlike LoadForPaste it keeps the id from
// the record and does not register the handle with the board.
void CPgBase::ReadState(CEasyFile* pFile, void* /*pContext*/)
{
    m_nObjectId = pFile->ReadLong();
    if (m_pImpl != nullptr)
        m_pImpl->LoadForPaste(pFile, 0);
}

// ---- Records

void CPgBase::RegisterLoadedWithBoard()
{
    if (CPgCollect* pBoard = FindPgCollect(this))
        pBoard->RegisterLoaded(this);
}

// The id is read and the handle registered before the implementation reads its part. Without an
// implementation the answer is FALSE, with the id already taken from the archive.
BOOL CPgBase::Load(CArchive& ar)
{
    if (!ar.IsLoading())
        AfxThrowArchiveException(CArchiveException::writeOnly);
    // The id passes through a LONG in both directions, which fixes its size in the archive
    // independently of the member's type.
    LONG nId = 0;
    ar >> nId;
    m_nObjectId = nId;
    RegisterLoadedWithBoard();
    return m_pImpl != nullptr && m_pImpl->Load(ar);
}

BOOL CPgBase::Save(CArchive& ar)
{
    if (!ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly);
    ar << static_cast<LONG>(m_nObjectId);
    if (m_pImpl != nullptr)
        (void)m_pImpl->Save(ar);
    return TRUE;
}

BOOL CPgBase::LoadFromStream(CEasyFile* pFile)
{
    m_nObjectId = pFile->ReadLong();
    RegisterLoadedWithBoard();
    return m_pImpl != nullptr && m_pImpl->LoadFromStream(pFile);
}

BOOL CPgBase::SaveToStream(CEasyFile* pFile)
{
    pFile->WriteLong(m_nObjectId);
    if (m_pImpl != nullptr)
        (void)m_pImpl->SaveToStream(pFile);
    return TRUE;
}

void CPgBase::SaveForCopy(CEasyFile* pFile)
{
    pFile->WriteLong(m_nObjectId);
    if (m_pImpl != nullptr)
        m_pImpl->SaveForCopy(pFile);
}

// Gives the pasted element a new id, while the board notes which implementation the copied id now
// stands for. If id 12 is pasted and the document hands out 40, the handle becomes 40 and
// references to 12 can still be matched to this implementation.
void CPgBase::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    const LONG nOldId = pFile->ReadLong();
    CPgCollect* pBoard = FindPgCollect(this);
    if (pBoard != nullptr) {
        pBoard->RegisterLoaded(this);
        pBoard->MapIdToImpl(nOldId, m_pImpl.get());
    }
    // Without a document there is no source of new ids, so the copied one stays.
    m_nObjectId = GetDocument() != nullptr ? GetDocument()->NewObjectId() : nOldId;
    if (m_pImpl != nullptr)
        m_pImpl->LoadForPaste(pFile, dwFlags);
}

// Writes the id and then lets the implementation add its own state. RestoreUndoState reads in the
// same order, so a change here needs the same change there.
void CPgBase::SaveUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        pFile->WriteLong(m_nObjectId);
    if (m_pImpl != nullptr)
        m_pImpl->SaveUndoState(nRecordKind);
}

void CPgBase::SaveRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        pFile->WriteLong(m_nObjectId);
    if (m_pImpl != nullptr)
        m_pImpl->SaveRedoState(nRecordKind);
}

// The id is restored before the implementation's state and before the board is told, so both see
// the final id. Without an undo file the present id stays.
void CPgBase::RestoreUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        m_nObjectId = pFile->ReadLong();
    if (m_pImpl != nullptr)
        m_pImpl->RestoreUndoState(nRecordKind);
    // Undoing a deletion brings the element back and undoing a change rereads its data, so in both
    // cases the board has to register it again. Other kinds need no registration.
    if (nRecordKind == kUndoKindDeleted || nRecordKind == kUndoKindChanged)
        RegisterLoadedWithBoard();
}

int CPgBase::BeginElementDrawing(WPARAM nFlags, LPARAM x, LPARAM y)
{
    // The framework passes the flags first, while the implementation's creation steps take them
    // last, after the coordinates.
    return m_pImpl != nullptr ? m_pImpl->OnCreateStart(static_cast<int>(x), static_cast<int>(y), static_cast<UINT>(nFlags)) : 0;
}

int CPgBase::TrackElementDrawing(WPARAM nFlags, LPARAM x, LPARAM y)
{
    return m_pImpl != nullptr ? m_pImpl->OnCreateDrag(static_cast<int>(x), static_cast<int>(y), static_cast<UINT>(nFlags)) : 0;
}

int CPgBase::EndElementDrawing(WPARAM nFlags, LPARAM x, LPARAM y)
{
    // Without an implementation the release answers 1, where the press and the move answer 0.
    return m_pImpl != nullptr ? m_pImpl->OnCreateEnd(static_cast<int>(x), static_cast<int>(y), static_cast<UINT>(nFlags)) : 1;
}

void CPgBase::RestoreRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        m_nObjectId = pFile->ReadLong();
    if (m_pImpl != nullptr)
        m_pImpl->RestoreRedoState(nRecordKind);
    // The mirror of RestoreUndoState: here it is the redone insertion, not the deletion, that
    // brings the element back.
    if (nRecordKind == kUndoKindInserted || nRecordKind == kUndoKindChanged)
        RegisterLoadedWithBoard();
}

// ---- Services

BOOL CPgBase::IsElementSelected() const
{
    const CPgCollect* pBoard = FindPgCollect(this);
    return pBoard != nullptr && pBoard->IsInSelection(const_cast<CPgBase*>(this));
}

// The board's mark keeps the implementation from resolving twice. It is set whatever the
// implementation answered, so while it stands a repeated call returns TRUE even after a first
// FALSE. Without a board nothing is remembered and each call resolves anew.
BOOL CPgBase::ResolveParents()
{
    CPgCollect* pBoard = FindPgCollect(this);
    if (pBoard != nullptr && pBoard->IsResolved(this))
        return TRUE;
    const BOOL bResolved = m_pImpl == nullptr || m_pImpl->ResolveParents();
    if (pBoard != nullptr)
        pBoard->MarkResolved(this);
    return bResolved;
}

// Narrows the implementation's answer by selection. If it answers 3, a selected element returns 3,
// but an unselected one, or one in edit mode 4, returns -1 and stores -1 as its hit code. Hidden
// and hit-disabled elements return before the stored code is touched.
int CPgBase::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    if (m_pImpl == nullptr || m_pImpl->IsHidden() || m_pImpl->IsHitDisabled())
        return kPgHitMiss;
    const int nHit = m_pImpl->HitTest(pt, lFirst, lSecond);
    if (nHit == kPgHitMiss) {
        m_pImpl->SetHitCode(kPgHitMiss);
        return kPgHitMiss;
    }
    if (IsElementSelected() && !m_pImpl->IsEditMode4())
        return nHit;
    m_pImpl->SetHitCode(kPgHitNeedsSelection);
    return kPgHitNeedsSelection;
}

void CPgBase::DrawElement(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    if (m_pImpl == nullptr || m_pImpl->IsHidden())
        return;
    // A text mark follows its target: it is left out when the target is hidden or belongs to a
    // class that shows no labels. A mark without a target is drawn.
    if (m_pImpl->GetTypeId() == kPgClassTextMark) {
        auto* pMark = dynamic_cast<CPgMarkSite*>(m_pImpl.get());
        CPgBase* pTarget = pMark != nullptr ? pMark->GetMarkTarget() : nullptr;
        CPgInterface* pTargetImpl = pTarget != nullptr ? pTarget->GetImpl() : nullptr;
        if (pTargetImpl != nullptr && (pTargetImpl->IsHidden() || pg_base::IsUnlabelledClass(pTargetImpl->GetTypeId())))
            return;
    }
    if (PgIsMaskRenderDrawing()) {
        // The adjustment changes the element's own styles in place, so copies are kept and put
        // back after drawing. Otherwise the colours used for the mask would stay on the element.
        const LineAttr savedLine = *m_pImpl->GetLineStyle();
        const SFillStyle savedFill = *m_pImpl->GetFillStyle();
        LineAttr::AdjustForMaskRender(*m_pImpl->GetLineStyle());
        SFillStyle::AdjustForMaskRender(*m_pImpl->GetFillStyle());
        m_pImpl->Draw(pDC, pMapper, nFlags);
        *m_pImpl->GetLineStyle() = savedLine;
        m_pImpl->SetFillStyle(&savedFill);
        return;
    }
    m_pImpl->DrawShape(pDC, pMapper, nFlags);
}

// The answer is TRUE when there was nothing to draw and FALSE once the outline has been drawn.
BOOL CPgBase::DrawDragOutline(CDC* pDC)
{
    if (m_pImpl == nullptr || m_pImpl->IsHidden())
        return TRUE;
    m_pImpl->DrawDragOutline(pDC);
    return FALSE;
}

// Edit mode 1 is enough for any class. Otherwise only the four sliding classes qualify, and edit
// mode 4 rules them out.
BOOL CPgBase::CanDriveMotion() const
{
    if (m_pImpl == nullptr)
        return FALSE;
    if (m_pImpl->IsEditMode1())
        return TRUE;
    return pg_base::IsSlidingDriver(m_pImpl->GetTypeId()) && !m_pImpl->IsEditMode4();
}

BOOL CPgBase::IsSameGeometry(CPgBase* pOther) const
{
    if (pOther == nullptr || m_pImpl == nullptr || pOther->m_pImpl == nullptr)
        return FALSE;
    // The exact comparison of the bounds comes first, so the implementation compares geometry only
    // for elements with equal rectangles.
    return !RectsDiffer(m_pImpl->BoundRect(), pOther->m_pImpl->BoundRect()) && m_pImpl->IsSameGeometry(pOther);
}

void CPgBase::GetDescription(CString& strOut) const
{
    // LoadString replaces the content of strOut, so the name is collected in a string of its own
    // and appended afterwards.
    CString strName;
    GetDisplayName(strName);
    strOut.LoadString(pg_base::kIdsDescription);
    strOut += strName;
}

// ---- Free functions

CPgCollect* FindPgCollect(const CDocObject* pObject)
{
    // The walk starts with the object itself, so a board passed in finds itself. It ends at the
    // first object with the board's type id, even if the cast there gives null.
    for (const CDocObject* p = pObject; p != nullptr; p = p->GetOwner()) {
        if (p->GetClassTypeId() == pg_base::kBoardTypeId)
            return dynamic_cast<CPgCollect*>(const_cast<CDocObject*>(p));
    }
    return nullptr;
}

int GetBoardViewContext(const CDocObject* pObject)
{
    const CPgCollect* pBoard = FindPgCollect(pObject);
    return pBoard != nullptr ? pBoard->GetPageIndex() : 0;
}

BOOL RectsDiffer(const RECT& a, const RECT& b)
{
    return a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom;
}

// The caller owns the result. The handle pointer is only stored in the implementation; AttachImpl
// is still needed to give the handle its ownership.
std::unique_ptr<CPgInterface> CreatePgImplementation(int nImplClass, CPgBase* pHandle)
{
    CRuntimeClass* pClass = GetClassForTypeId(static_cast<UINT>(nImplClass));
    if (pClass == nullptr)
        return nullptr;
    CObject* pObject = pClass->CreateObject();
    auto* pImpl = dynamic_cast<CPgInterface*>(pObject);
    // An object of another kind is deleted here, since nothing else owns it yet; deleting null,
    // when creation failed, does nothing.
    if (pImpl == nullptr) {
        delete pObject;
        return nullptr;
    }
    std::unique_ptr<CPgInterface> pOwned(pImpl);
    pOwned->SetHandle(pHandle);
    return pOwned;
}

namespace pg_base {

// The handle of the class registered for the handle type, bound to a new implementation; a
// class that makes no implementation destroys the handle again.
CPgBase* MakeHandle(WORD wHandleClass, int nImplClass, CDocumentSite* pDoc, CDocObject* pOwner)
{
    CRuntimeClass* pClass = GetClassForTypeId(wHandleClass);
    CObject* pObject = pClass != nullptr ? pClass->CreateObject() : nullptr;
    auto* pHandle = dynamic_cast<CPgBase*>(pObject);
    if (pHandle == nullptr) {
        delete pObject;
        return nullptr;
    }
    // Document, id and owner are set before the implementation exists, so it can reach them
    // through its handle from the start. SetOwner therefore has no implementation to notify at
    // this point.
    pHandle->SetDocument(pDoc);
    // An element made without a document carries the id -1.
    pHandle->SetObjectIdDirect(pDoc != nullptr ? pDoc->NewObjectId() : -1);
    pHandle->SetOwner(pOwner);
    pHandle->SetParent(pOwner);
    std::unique_ptr<CPgInterface> pImpl = CreatePgImplementation(nImplClass, pHandle);
    if (pImpl == nullptr) {
        delete pHandle;
        return nullptr;
    }
    pHandle->AttachImpl(std::move(pImpl));
    return pHandle;
}

} // namespace pg_base

CPgBase* CreatePgObject(int nImplClass, int /*nUnused*/, CDocumentSite* pDoc, CDocObject* pOwner)
{
    CPgBase* pHandle = pg_base::MakeHandle(CPgBase::kTypeId, nImplClass, pDoc, pOwner);
    if (pHandle != nullptr)
        pHandle->OnCreated(nullptr);
    return pHandle;
}

// Null means a missing record or a class that could not be made. A failure while initialising
// reaches the caller as an exception instead, after the handle has been destroyed.
CPgBase* CreatePgObjectFromParams(const PgCreateParams* pParams, int /*nUnused*/, CDocumentSite* pDoc,
                                  CDocObject* pOwner)
{
    if (pParams == nullptr)
        return nullptr;
    CPgBase* pHandle = pg_base::MakeHandle(pParams->wHandleClass, pParams->wImplClass, pDoc, pOwner);
    if (pHandle == nullptr)
        return nullptr;
    // A record the class cannot build from (too few parents) makes no element.
    try {
        pHandle->GetImpl()->InitFromParams(pParams);
    } catch (...) {
        DestroyDrawableObject(pHandle);
        throw;
    }
    // Called only after initialisation has succeeded, so an override finds a complete element.
    pHandle->OnCreated(pParams);
    return pHandle;
}

// ---- Free copy

namespace pg_base {

struct FreeClass {
    int nFamily;
    WORD wClass;
};
// Polygons and triangles share class 10411, which needs a vertex count as well. A family missing
// from this table has no free form.
constexpr FreeClass kFreeClasses[] = {{kPgFamilyPoint, 10101},   {kPgFamilyLine, 10201},    {kPgFamilyCircle, 10301},
                                      {kPgFamilyPolygon, 10411}, {kPgFamilyTriangle, 10411}, {kPgFamilyEllipse, 10501}};
constexpr size_t kVertexCountOffset = 32;

// Puts the document's id counter back when the copy is done, whatever happens on the way.
class CNextIdRestorer {
public:
    CNextIdRestorer(CDocData* pData, LONG nNext) : m_pData(pData), m_nNext(nNext) {}
    ~CNextIdRestorer()
    {
        if (m_pData != nullptr)
            m_pData->SetNextObjectId(m_nNext);
    }
    CNextIdRestorer(const CNextIdRestorer&) = delete;
    CNextIdRestorer& operator=(const CNextIdRestorer&) = delete;

private:
    CDocData* m_pData;
    LONG m_nNext;
};

} // namespace pg_base

// Picks a class by family, creates an empty element of it and copies the attributes over. With
// bKeepIds FALSE the copy's ids start at 1 and may equal ids already in the document, so it must
// not be mixed with the board's elements by id. With TRUE it draws ids from the document as usual.
CPgBase* CPgBase::CopyAsFree(BOOL bKeepIds)
{
    using namespace pg_base;
    if (m_pImpl == nullptr || !m_pImpl->CanCopyAsFree())
        return nullptr;
    PgCreateParams params;
    params.wImplClass = 0;
    for (const FreeClass& entry : kFreeClasses) {
        if (entry.nFamily == m_pImpl->GetFamilyId())
            params.wImplClass = entry.wClass;
    }
    if (params.wImplClass == 0)
        return nullptr;
    if (params.wImplClass == 10411) {
        std::vector<CPgBase*> arrVertices;
        m_pImpl->CollectSubObjects(&arrVertices);
        // The new element must have as many vertices as this one before attributes are copied:
        // five collected sub-objects give a count of 5.
        params.nClassWord = static_cast<LONG>(arrVertices.size());
    }
    static_assert(offsetof(PgCreateParams, nClassWord) == kVertexCountOffset);
    CDocumentSite* pDoc = GetDocument();
    CDocData* pData = pDoc != nullptr ? pDoc->GetDocData() : nullptr;
    // Taking an id also tells where the counter stands. If it yields 57, the copy is numbered from
    // 1 and the counter is then set back to 57.
    const LONG nTaken = pDoc != nullptr ? pDoc->NewObjectId() : -1;
    CPgBase* pCopy = nullptr;
    if (!bKeepIds && pData != nullptr && nTaken != -1) {
        // The copy and its sub-objects are numbered from 1; the counter goes back afterwards.
        CNextIdRestorer restorer(pData, nTaken);
        pData->SetNextObjectId(1);
        pCopy = CreatePgObjectFromParams(&params, 1, pDoc, FindPgCollect(this));
    } else {
        pCopy = CreatePgObjectFromParams(&params, 1, pDoc, FindPgCollect(this));
    }
    if (pCopy == nullptr)
        return nullptr;
    pCopy->GetImpl()->CopyAttributesFrom(m_pImpl.get(), FALSE);
    // The bounds follow from the copied geometry, so they are computed after the copy.
    pCopy->GetImpl()->RecomputeBoundRect();
    return pCopy;
}
