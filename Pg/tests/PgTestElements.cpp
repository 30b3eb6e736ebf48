/*
 * Implements the test elements and the document that creates them. A construction holds its
 * parents twice, as ids and as handles: SetParents fills both, while loading fills only the ids
 * and leaves the handles empty until ResolveParents looks them up on the board. Segments and
 * midpoints take their geometry from the parents' bounding rectangles, so Recompute has to follow
 * the setting or resolving of parents.
 */
#include "Pg/tests/PgTestElements.h"

#include <algorithm>

#include "Pg/board/PgDragRecord.h"
#include "framework/DocData.h"
#include "framework/DrawingContext.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"

namespace pgtest {

// CPgInterface is named as the base even for the constructions, because CTestConstruction declares
// no runtime class of its own.
IMPLEMENT_DYNCREATE(CTestPoint, CPgInterface)
IMPLEMENT_DYNCREATE(CTestSegment, CPgInterface)
IMPLEMENT_DYNCREATE(CTestMidpoint, CPgInterface)
IMPLEMENT_DYNCREATE(CTestEnd, CPgInterface)
IMPLEMENT_DYNCREATE(CTestTube, CPgInterface)

// ---- Point

void CTestPoint::BeginMove(PgDragRecord* pRecord)
{
    CPgInterface::BeginMove(pRecord);
    m_ptSaved = m_pt;
}

void CTestPoint::MoveStep(PgDragRecord* pRecord)
{
    // The total is added to the position saved in BeginMove, so steps do not pile up: from (100,
    // 100), totals of (10, 0) and then (25, 5) give (110, 100) and then (125, 105).
    SetPos(POINT{m_ptSaved.x + pRecord->szTotal.cx, m_ptSaved.y + pRecord->szTotal.cy});
}

BOOL CTestPoint::LoadFromStream(CEasyFile* pFile)
{
    // The base part comes first and then x and y, in the order SaveToStream writes them.
    CPgInterface::LoadFromStream(pFile);
    m_pt.x = pFile->ReadLong();
    m_pt.y = pFile->ReadLong();
    return TRUE;
}

BOOL CTestPoint::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    pFile->WriteLong(m_pt.x);
    pFile->WriteLong(m_pt.y);
    return TRUE;
}

BOOL CTestPoint::LoadLegacyBody(CEasyFile* pFile, WORD /*wOldClass*/, ULONGLONG /*nEnd*/)
{
    // Unlike LoadFromStream, this reads no base part, only the two coordinates.
    m_pt.x = pFile->ReadLong();
    m_pt.y = pFile->ReadLong();
    return TRUE;
}

// ---- Constructions

BOOL CTestConstruction::DependsOn(LONG nId) const
{
    // The search climbs through the parents: a midpoint on a segment depends on the segment's end
    // points too.
    for (CPgBase* pParent : m_arrParents) {
        if (pParent->GetObjectId() == nId || pParent->GetImpl()->DependsOn(nId))
            return TRUE;
    }
    // After a load the handles are still empty, and the ids alone can then answer for the direct
    // parents.
    return std::find(m_arrParentIds.begin(), m_arrParentIds.end(), nId) != m_arrParentIds.end();
}

BOOL CTestConstruction::ResolveParents()
{
    m_arrParents.clear();
    for (LONG nId : m_arrParentIds) {
        CPgBase* pParent = FindPgObjectById(GetBoard(), nId);
        // An id not found on the board ends the search, and the list then holds just the parents
        // found before it.
        if (pParent == nullptr)
            return FALSE;
        m_arrParents.push_back(pParent);
    }
    return TRUE;
}

BOOL CTestConstruction::LoadFromStream(CEasyFile* pFile)
{
    CPgInterface::LoadFromStream(pFile);
    const LONG nCount = pFile->ReadLong();
    // The count is checked before it sizes the array, so a misread stream cannot ask for a huge
    // one. Zero parents are allowed.
    if (nCount < 0 || nCount > 8)
        return FALSE;
    m_arrParentIds.assign(static_cast<size_t>(nCount), 0);
    for (LONG& nId : m_arrParentIds)
        nId = pFile->ReadLong();
    m_arrParents.clear();
    return TRUE;
}

BOOL CTestConstruction::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    // The count and ids are taken from the handles, so parents must be resolved before saving; a
    // construction just loaded would write a count of 0.
    pFile->WriteLong(static_cast<LONG>(m_arrParents.size()));
    for (CPgBase* pParent : m_arrParents)
        pFile->WriteLong(pParent->GetObjectId());
    return TRUE;
}

void CTestConstruction::SetParents(std::vector<CPgBase*> arrParents)
{
    // The ids are read from the member, since the argument has been moved from.
    m_arrParents = std::move(arrParents);
    m_arrParentIds.clear();
    for (CPgBase* pParent : m_arrParents)
        m_arrParentIds.push_back(pParent->GetObjectId());
}

namespace {

RECT UnionOfParents(const std::vector<CPgBase*>& arrParents)
{
    // Without parents the result is all zeros. The first rectangle is copied, not united, so a
    // lone parent's rectangle comes through unchanged even if it is empty.
    RECT rcAll = {0, 0, 0, 0};
    bool bFirst = true;
    for (CPgBase* pParent : arrParents) {
        const RECT& rc = pParent->GetImpl()->BoundRect();
        if (bFirst) {
            rcAll = rc;
            bFirst = false;
        } else {
            ::UnionRect(&rcAll, &rcAll, &rc);
        }
    }
    return rcAll;
}

} // namespace

void CTestSegment::Recompute()
{
    const RECT rc = UnionOfParents(m_arrParents);
    SetBoundRect(rc.left, rc.top, rc.right, rc.bottom);
}

void CTestMidpoint::Recompute()
{
    const RECT rc = UnionOfParents(m_arrParents);
    // Point rectangles reach equally far on each side, so the centre is exact: ends at (0, 0) and
    // (100, 40) span -10 to 110 and -10 to 50, which gives (50, 20).
    m_pt = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    SetBoundRect(m_pt.x - kPointHalf, m_pt.y - kPointHalf, m_pt.x + kPointHalf, m_pt.y + kPointHalf);
}

// ---- Document

CPgTestDocument::CPgTestDocument()
{
    RegisterObjectTypes();
    m_registry.RegisterObject(RUNTIME_CLASS(CTestPoint), kTestPointClass);
    m_registry.RegisterObject(RUNTIME_CLASS(CTestSegment), kTestSegmentClass);
    m_registry.RegisterObject(RUNTIME_CLASS(CTestMidpoint), kTestMidpointClass);
    m_registry.RegisterObject(RUNTIME_CLASS(CTestEnd), kTestEndClass);
    m_registry.RegisterObject(RUNTIME_CLASS(CTestTube), kTestTubeClass);
    m_pDoc = std::make_unique<CQLDoc>();
    // The unique_ptr owns the document, so it must not delete itself.
    m_pDoc->m_bAutoDelete = FALSE;
    SetCurrentDocument(m_pDoc.get());
    (void)m_pDoc->GetDocData()->InitNewDocument();
}

CPgTestDocument::~CPgTestDocument()
{
    // This runs before the members are destroyed, so the current document never points at a
    // deleted one.
    SetCurrentDocument(nullptr);
}

CPgCollect* CPgTestDocument::NewBoard(const RECT& rc)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = m_pDoc.get();
    create.wTypeId = kTypeIdGeometryBoard;
    auto* pBoard = dynamic_cast<CPgCollect*>(CreateDrawableObject(m_pDoc.get(), &create));
    if (pBoard == nullptr)
        return nullptr;
    // The rectangle and the shown flag are set before the mapping is updated. The caller has to
    // destroy the board.
    pBoard->SetRect(rc);
    pBoard->SetShown(TRUE);
    pBoard->UpdateMapping();
    return pBoard;
}

CPgBase* CPgTestDocument::AddPoint(CPgCollect* pBoard, POINT pt)
{
    CPgBase* pHandle = CreatePgObject(kTestPointClass, 0, m_pDoc.get(), pBoard);
    if (pHandle == nullptr)
        return nullptr;
    ImplOf<CTestPoint>(pHandle)->SetPos(pt);
    pBoard->AppendElement(pHandle);
    return pHandle;
}

CPgBase* CPgTestDocument::AddConstruction(CPgCollect* pBoard, WORD wClass, std::vector<CPgBase*> arrParents)
{
    CPgBase* pHandle = CreatePgObject(wClass, 0, m_pDoc.get(), pBoard);
    if (pHandle == nullptr)
        return nullptr;
    // The class must derive from CTestConstruction, or the cast gives null.
    auto* pImpl = ImplOf<CTestConstruction>(pHandle);
    pImpl->SetParents(std::move(arrParents));
    pImpl->Recompute();
    pBoard->AppendElement(pHandle);
    return pHandle;
}

} // namespace pgtest
