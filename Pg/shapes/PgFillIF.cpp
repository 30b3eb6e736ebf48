/*
 * Puts area fills on the board by wrapping a painter, the CQLFill that holds the defining ids and
 * the styles and does the drawing, hit testing and region work. The element owns the painter and
 * adds the board's side: records, undo, dependencies and the bounding rectangle. The painter needs
 * the board to look up its ids, so methods link it before work that depends on them. Each record
 * is the base class's part followed by the painter's, and reading must keep that order.
 */
#include "Pg/shapes/PgFillIF.h"

#include <algorithm>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgParentLink.h"
#include "Pg/PgView.h"
#include "Pg/shapes/PolygonFill.h"
#include "Pg/shapes/RgnCombineFill.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/Array.h"

IMPLEMENT_DYNAMIC(CPgFillIF, CPgInterface)
IMPLEMENT_DYNCREATE(CPgPtPolygonFillIF, CPgFillIF)
IMPLEMENT_DYNCREATE(CPgRgnCombineFillIF, CPgFillIF)

namespace pg_fill {

constexpr UINT kIdsFill = 35823;
constexpr UINT kIdsPointFill = 35824;
constexpr UINT kIdsRegionFill = 35825;
constexpr int kPlainHit = -1;
constexpr int kDefaultMode = 1;

} // namespace pg_fill

CPgFillIF::CPgFillIF(std::unique_ptr<CQLFill> pPainter) : m_pPainter(std::move(pPainter)) {}

CPgFillIF::~CPgFillIF() = default;

// The two subclasses differ in the painter they hand over and in their display name.
CPgPtPolygonFillIF::CPgPtPolygonFillIF() : CPgFillIF(std::make_unique<CPolygonFill>()) {}

CPgRgnCombineFillIF::CPgRgnCombineFillIF() : CPgFillIF(std::make_unique<CRgnCombineFill>()) {}

void CPgFillIF::LinkPainterToBoard()
{
    if (m_pPainter)
        m_pPainter->SetBoard(GetBoard());
}

// ---- Records

BOOL CPgFillIF::LoadFromStream(CEasyFile* pFile)
{
    // The link comes before the read, so the painter already has its board while it takes in the
    // record.
    CPgInterface::LoadFromStream(pFile);
    LinkPainterToBoard();
    m_pPainter->ReadRecord(pFile, TRUE);
    return TRUE;
}

BOOL CPgFillIF::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    m_pPainter->WriteRecord(pFile, TRUE);
    return TRUE;
}

void CPgFillIF::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    m_pPainter->WriteRecord(pFile, TRUE);
}

void CPgFillIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    LinkPainterToBoard();
    m_pPainter->ReadRecord(pFile, TRUE);
}

void CPgFillIF::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    // Only these two kinds carry a painter record, with TRUE for a deleted element and FALSE for a
    // changed one. RestoreUndoState must test the same kinds and pass the same flag, or it would
    // read the stream out of step.
    if (pFile != nullptr && (nRecordKind == kUndoKindDeleted || nRecordKind == kUndoKindChanged))
        m_pPainter->WriteRecord(pFile, nRecordKind == kUndoKindDeleted);
}

void CPgFillIF::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    // Mirrors the undo side, with an inserted element in place of a deleted one.
    if (pFile != nullptr && (nRecordKind == kUndoKindInserted || nRecordKind == kUndoKindChanged))
        m_pPainter->WriteRecord(pFile, nRecordKind == kUndoKindInserted);
}

void CPgFillIF::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr || (nRecordKind != kUndoKindDeleted && nRecordKind != kUndoKindChanged))
        return;
    // An element that comes back from deletion links its painter before the record is read.
    if (nRecordKind == kUndoKindDeleted)
        LinkPainterToBoard();
    m_pPainter->ReadRecord(pFile, nRecordKind == kUndoKindDeleted);
}

void CPgFillIF::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr || (nRecordKind != kUndoKindInserted && nRecordKind != kUndoKindChanged))
        return;
    if (nRecordKind == kUndoKindInserted)
        LinkPainterToBoard();
    m_pPainter->ReadRecord(pFile, nRecordKind == kUndoKindInserted);
}

void CPgFillIF::OnOwnerChanged(CDocObject* pOwner)
{
    // An owner that is not a board collection gives null, which unlinks the painter.
    if (m_pPainter)
        m_pPainter->SetBoard(dynamic_cast<CPgCollect*>(pOwner));
}

// ---- Construction and geometry

void CPgFillIF::InitFromParams(const PgCreateParams* pParams)
{
    CPgInterface::InitFromParams(pParams);
    LONG ids[kQLFillMaxIds] = {};
    int n = 0;
    if (pParams->pParents != nullptr) {
        // Parents beyond kQLFillMaxIds are ignored; without a parent list the fill starts with no
        // ids.
        n = static_cast<int>(std::min<INT_PTR>(pParams->pParents->GetSize(), kQLFillMaxIds));
        for (int i = 0; i < n; ++i)
            ids[i] = static_cast<CPgBase*>(pParams->pParents->GetAt(i))->GetObjectId();
    }
    const int nMode = pParams->nOption == kPgNoOption ? pg_fill::kDefaultMode : static_cast<int>(pParams->nOption);
    // For a fill, pExtra carries the fill style and pEndSnap the border, whatever the field names
    // suggest.
    m_pPainter->Init(ids, n, static_cast<const SFillStyle*>(pParams->pExtra),
                     static_cast<const SFillBorder*>(pParams->pEndSnap), GetBoard(), nMode);
    SetEditMode4(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    SetSelectState(0, FALSE);
    // Comes last because the extent is asked of the painter, which Init has just set up.
    RecomputeBoundRect();
}

BOOL CPgFillIF::DependsOn(LONG nId) const
{
    if (!m_pPainter)
        return FALSE;
    // The direct ids are compared first, and only then are the parents asked in turn. For a fill
    // on elements 4 and 7, where 7 depends on 2, id 2 fails the first loop and is found through 7
    // in the second.
    for (int i = 0; i < m_pPainter->GetCount(); ++i) {
        if (m_pPainter->GetId(i) == nId)
            return TRUE;
    }
    const CPgCollect* pBoard = GetBoard();
    if (pBoard == nullptr)
        return FALSE;
    for (int i = 0; i < m_pPainter->GetCount(); ++i) {
        if (PgElementDependsOn(pBoard->FindObjectByIdInLists(m_pPainter->GetId(i)), nId))
            return TRUE;
    }
    return FALSE;
}

void CPgFillIF::Recompute()
{
    LinkPainterToBoard();
    // The painter is recomputed first, and the bounding rectangle is then taken from its extent.
    m_pPainter->Recompute();
    RecomputeBoundRect();
}

BOOL CPgFillIF::ResolveParents()
{
    LinkPainterToBoard();
    const CPgCollect* pBoard = GetBoard();
    BOOL bAll = TRUE;
    for (int i = 0; i < m_pPainter->GetCount(); ++i) {
        CPgBase* pFound = pBoard != nullptr ? FindPgObjectById(pBoard, m_pPainter->GetId(i)) : nullptr;
        // The id is replaced by that of the element found. A missing parent keeps its old id and
        // makes the result FALSE, but the loop goes on to resolve the rest.
        if (pFound != nullptr)
            m_pPainter->SetId(i, pFound->GetObjectId());
        else
            bAll = FALSE;
    }
    return bAll;
}

void CPgFillIF::RecomputeBoundRect()
{
    RECT rc;
    ComputeExtent(&rc);
    SetBoundRect(rc.left, rc.top, rc.right, rc.bottom);
}

RECT* CPgFillIF::ComputeExtent(RECT* pOut)
{
    LinkPainterToBoard();
    return m_pPainter->GetExtent(pOut);
}

void CPgFillIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_fill::kIdsFill);
}

void CPgPtPolygonFillIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_fill::kIdsPointFill);
}

void CPgRgnCombineFillIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_fill::kIdsRegionFill);
}

int CPgFillIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    return m_pPainter ? m_pPainter->ShowProperties() : 0;
}

int CPgFillIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    LinkPainterToBoard();
    // The painter tests in device pixels; pt is a copy, so the caller's point stays as it was. A
    // hit gives -1, a miss 0.
    PgDocToDevice(&pt, 1, GetBoardViewContext());
    return SetHitCode(m_pPainter->HitTest(pt) ? pg_fill::kPlainHit : 0);
}

void CPgFillIF::SetStyleItem(int nKind, const void* pValue)
{
    CPgInterface::SetStyleItem(nKind, pValue);
    // Kind 0 is the fill style, of which the painter keeps its own record; other kinds stop at the
    // base class.
    if (nKind == 0)
        m_pPainter->SetFillRecord(static_cast<const SFillStyle*>(pValue));
}

void CPgFillIF::Draw(CDC* pDC, CUnitMapper* /*pMapper*/, int /*nFlags*/)
{
    LinkPainterToBoard();
    m_pPainter->DrawForMask(pDC);
}

void CPgFillIF::DrawShape(CDC* pDC, CUnitMapper* /*pMapper*/, int /*nFlags*/)
{
    LinkPainterToBoard();
    m_pPainter->DrawShape(pDC);
}

void CPgFillIF::DrawHandles(CDC* pDC)
{
    CPgInterface::DrawHandles(pDC);
    m_pPainter->DrawHandles(pDC);
}

BOOL CPgFillIF::GetRegion(CRgn* pOut)
{
    // Copies the painter's region without linking the board first, unlike GetCurrentRegion.
    return m_pPainter ? m_pPainter->CopyRegionTo(pOut) : FALSE;
}

BOOL CPgFillIF::GetCurrentRegion(CRgn* pOut)
{
    if (!m_pPainter)
        return FALSE;
    LinkPainterToBoard();
    return m_pPainter->CopyCurrentRegionTo(pOut);
}
