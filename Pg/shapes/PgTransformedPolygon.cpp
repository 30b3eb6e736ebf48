/*
 * Keeps a polygon that mirrors another one up to date and carries its records. Vertex positions
 * come in from the source either directly or by way of a temporary polygon that a caller's
 * function reshapes first. The record methods wrap the polygon's own and pass the rest to two
 * virtual hooks of the derived kind, so each save and its matching restore must keep the same
 * order of parts.
 */
#include "Pg/shapes/PgTransformedPolygon.h"

#include <memory>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgNextIdKeeper.h"
#include "Pg/shapes/PgPictureIF.h"
#include "framework/DocumentSite.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"

namespace pg_transformed_polygon {

// Lets unique_ptr release the scratch polygon through the board's own destroy function, also on an
// early return or when the work throws.
struct ScratchDeleter {
    void operator()(CPgBase* pHandle) const { DestroyDrawableObject(pHandle); }
};

} // namespace pg_transformed_polygon

// The question travels along a chain of images: the image of an image of a triangle answers with
// the triangle's family. The comparison with this keeps a polygon that is its own source from
// calling itself without end.
int CPgTransformedPolygon::GetFamilyId() const
{
    CPgBase* pSource = GetSource();
    const CPgInterface* pImpl = pSource != nullptr ? pSource->GetImpl() : nullptr;
    return pImpl != nullptr && pImpl != this ? pImpl->GetFamilyId() : kPgPolygonFamily;
}

void CPgTransformedPolygon::DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    CPgBase* pSource = GetSource();
    const auto* pPicture = pSource != nullptr ? dynamic_cast<const CPgPictureIF*>(pSource->GetImpl()) : nullptr;
    // The corner array has room for exactly four positions, so the count is tested before
    // GetVertexPositions fills it.
    if (pPicture == nullptr || !ShowsSourcePicture() || GetVertexCount() != 4) {
        CPgPolygonIF::DrawShape(pDC, pMapper, nFlags);
        return;
    }
    POINT corners[4];
    GetVertexPositions(corners);
    const CString strPath = pPicture->GetPictureFilePath();
    DrawPictureInPolygon(this, strPath.IsEmpty() ? nullptr : strPath.GetString(), pDC, pMapper, nFlags, corners,
                         BoundRect(), GetPictureExtraAngle(), pPicture);
}

void CPgTransformedPolygon::InitDependentPolygon(const PgCreateParams* pParams)
{
    // Works on a copy because the caller's parameters are const. GetSource must already answer
    // here, or the vertex count stays the caller's.
    PgCreateParams params = *pParams;
    if (const CPgPolygonIFBase* pSource = PgPolygonOf(GetSource()))
        params.nClassWord = pSource->GetVertexCount();
    CPgPolygonIFBase::InitFromParams(&params);
    SetSelectState(0, FALSE);
    SetEditMode4(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
}

BOOL CPgTransformedPolygon::CopyFromSource()
{
    const CPgPolygonIFBase* pSource = PgPolygonOf(GetSource());
    if (pSource == nullptr || pSource == this)
        return FALSE;
    LockEdges();
    CopyVertexPositionsFrom(pSource);
    return TRUE;
}

BOOL CPgTransformedPolygon::CopyThroughScratch(const std::function<void(CPgPolygonIFBase*)>& work)
{
    using namespace pg_transformed_polygon;
    const CPgPolygonIFBase* pSource = PgPolygonOf(GetSource());
    if (pSource == nullptr || pSource == this)
        return FALSE;
    LockEdges();
    // The own vertices take the untransformed positions first. If no scratch polygon can be made,
    // the method answers FALSE with them in that place.
    CopyVertexPositionsFrom(pSource);
    CDocumentSite* pDoc = GetDocument();
    // Declared before pScratch and so destroyed after it: the keeper spans the scratch polygon's
    // creation and its deletion.
    const CPgNextIdKeeper keeper(pDoc != nullptr ? pDoc->GetDocData() : nullptr);
    PgCreateParams params;
    params.wImplClass = static_cast<WORD>(CPgPolygonIF::kTypeId);
    params.nOption = kPgNoOption;
    params.nClassWord = pSource->GetVertexCount();
    const std::unique_ptr<CPgBase, ScratchDeleter> pScratch(CreatePgObjectFromParams(&params, 0, pDoc, GetBoard()));
    CPgPolygonIFBase* pPolygon = pScratch != nullptr ? PgPolygonOf(pScratch.get()) : nullptr;
    if (pPolygon == nullptr)
        return FALSE;
    pPolygon->CopyVertexPositionsFrom(pSource);
    // The work sees only the scratch polygon; the own vertices take the result once it has
    // finished.
    work(pPolygon);
    CopyVertexPositionsFrom(pPolygon);
    return TRUE;
}

int CPgTransformedPolygon::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    if (CPgPolygonIFBase::HitTest(pt, lFirst, lSecond) == kPgHitMiss) {
        // The stored hit code and the answer differ on a miss: 0 is stored, kPgHitMiss is
        // returned.
        SetHitCode(0);
        return kPgHitMiss;
    }
    return SetHitCode(-1);
}

// ---- Records

BOOL CPgTransformedPolygon::LoadFromStream(CEasyFile* pFile)
{
    const BOOL bLoaded = CPgPolygonIFBase::LoadFromStream(pFile);
    // Read even when the polygon's part reports failure; only that part's result is answered.
    ReadTransformRecord(pFile, PgTransformRecordForm::Stream);
    return bLoaded;
}

BOOL CPgTransformedPolygon::SaveToStream(CEasyFile* pFile)
{
    const BOOL bSaved = CPgPolygonIFBase::SaveToStream(pFile);
    WriteTransformRecord(pFile);
    return bSaved;
}

void CPgTransformedPolygon::SaveForCopy(CEasyFile* pFile)
{
    CPgPolygonIFBase::SaveForCopy(pFile);
    WriteTransformRecord(pFile);
}

void CPgTransformedPolygon::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgPolygonIFBase::LoadForPaste(pFile, dwFlags);
    ReadTransformRecord(pFile, PgTransformRecordForm::Copy);
}

void CPgTransformedPolygon::SaveUndoState(int nRecordKind)
{
    // Without a journal file only the transformation's part is skipped; the base is still called.
    // RestoreUndoState reads in this same order.
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteTransformRecord(pFile);
    CPgPolygonIFBase::SaveUndoState(nRecordKind);
}

void CPgTransformedPolygon::SaveRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteTransformRecord(pFile);
    CPgPolygonIFBase::SaveRedoState(nRecordKind);
}

void CPgTransformedPolygon::RestoreUndoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        ReadTransformRecord(pFile, PgTransformRecordForm::Journal);
    CPgPolygonIFBase::RestoreUndoState(nRecordKind);
}

void CPgTransformedPolygon::RestoreRedoState(int nRecordKind)
{
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        ReadTransformRecord(pFile, PgTransformRecordForm::Journal);
    CPgPolygonIFBase::RestoreRedoState(nRecordKind);
}
