#include "Pg/PgPolygonByRatioIF.h"

#include "Pg/PgBase.h"
#include "Pg/PgCreateParams.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNCREATE(CPgPolygonByRatioIF, CPgPolygonIFBase)

namespace pg_polygon_ratio {

constexpr UINT kIdsPolygonByRatio = 35811;
constexpr WORD kCongruent = 1;
constexpr double kSimilarRatio = 0.6;
constexpr int kGapRight = 180;
constexpr int kVertexHitMax = 0x1000;

void ReadDouble(CEasyFile* pFile, double* pValue)
{
    if (pFile->Read(pValue, sizeof(double)) != sizeof(double))
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

LONG Offset(LONG nBase, double dRatio, long long nDelta)
{
    return PgSaturate(static_cast<long long>(nBase) + RoundToInt(dRatio * static_cast<double>(nDelta)));
}

} // namespace pg_polygon_ratio

void CPgPolygonByRatioIF::AllocatePositions()
{
    const size_t n = static_cast<size_t>(GetVertexCount());
    m_arrSourceReference.assign(n, POINT{0, 0});
    m_arrSourceLastSeen.assign(n, POINT{0, 0});
    m_arrOwnReference.assign(n, POINT{0, 0});
}

void CPgPolygonByRatioIF::Synchronise()
{
    AllocatePositions();
    GetVertexPositions(m_arrOwnReference.data());
    const CPgPolygonIFBase* pSource = PgPolygonOf(m_source.pHandle);
    if (pSource == nullptr || pSource == this || pSource->GetVertexCount() != GetVertexCount())
        return;
    pSource->GetVertexPositions(m_arrSourceReference.data());
    m_arrSourceLastSeen = m_arrSourceReference;
}

// ---- Records

void CPgPolygonByRatioIF::WriteRatioRecord(CEasyFile* pFile) const
{
    pFile->WriteWord(m_wMode);
    m_source.Write(pFile);
    pFile->Write(&m_dRatio, sizeof(double));
}

void CPgPolygonByRatioIF::ReadRatioRecord(CEasyFile* pFile)
{
    const WORD wMode = pFile->ReadWord();
    m_source.Read(pFile);
    double dRatio = 0;
    pg_polygon_ratio::ReadDouble(pFile, &dRatio);
    m_wMode = wMode;
    m_dRatio = dRatio;
    AllocatePositions();
}

BOOL CPgPolygonByRatioIF::LoadFromStream(CEasyFile* pFile)
{
    const BOOL bLoaded = CPgPolygonIFBase::LoadFromStream(pFile);
    ReadRatioRecord(pFile);
    return bLoaded;
}

BOOL CPgPolygonByRatioIF::SaveToStream(CEasyFile* pFile)
{
    const BOOL bSaved = CPgPolygonIFBase::SaveToStream(pFile);
    WriteRatioRecord(pFile);
    return bSaved;
}

void CPgPolygonByRatioIF::SaveForCopy(CEasyFile* pFile)
{
    CPgPolygonIFBase::SaveForCopy(pFile);
    WriteRatioRecord(pFile);
}

void CPgPolygonByRatioIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgPolygonIFBase::LoadForPaste(pFile, dwFlags);
    ReadRatioRecord(pFile);
}

void CPgPolygonByRatioIF::SaveUndoState(int nRecordKind)
{
    CPgPolygonIFBase::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    if (nRecordKind == kUndoKindDeleted)
        WriteRatioRecord(pFile);
    else if (nRecordKind == kUndoKindChanged)
        pFile->Write(&m_dRatio, sizeof(double));
}

void CPgPolygonByRatioIF::SaveRedoState(int nRecordKind)
{
    CPgPolygonIFBase::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    if (nRecordKind == kUndoKindInserted)
        WriteRatioRecord(pFile);
    else if (nRecordKind == kUndoKindChanged)
        pFile->Write(&m_dRatio, sizeof(double));
}

void CPgPolygonByRatioIF::RestoreUndoState(int nRecordKind)
{
    CPgPolygonIFBase::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    if (nRecordKind == kUndoKindDeleted) {
        ReadRatioRecord(pFile);
    } else if (nRecordKind == kUndoKindChanged) {
        pg_polygon_ratio::ReadDouble(pFile, &m_dRatio);
        Synchronise();
    }
}

void CPgPolygonByRatioIF::RestoreRedoState(int nRecordKind)
{
    CPgPolygonIFBase::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    if (nRecordKind == kUndoKindInserted) {
        ReadRatioRecord(pFile);
    } else if (nRecordKind == kUndoKindChanged) {
        pg_polygon_ratio::ReadDouble(pFile, &m_dRatio);
        Synchronise();
    }
}

// ---- Construction and following

void CPgPolygonByRatioIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace pg_polygon_ratio;
    if (pParams == nullptr)
        return;
    CPgBase* pSourceHandle = PgParentAt(pParams, 0);
    const CPgPolygonIFBase* pSource = PgPolygonOf(pSourceHandle);
    PgCreateParams params = *pParams;
    if (pSource != nullptr)
        params.nClassWord = pSource->GetVertexCount();
    CPgPolygonIFBase::InitFromParams(&params);
    m_wMode = static_cast<WORD>(pParams->nOption & 0xFFFF);
    m_source.Set(pSourceHandle);
    m_dRatio = m_wMode == kCongruent ? 1.0 : kSimilarRatio;
    SetSelectState(0, m_wMode != kCongruent ? TRUE : FALSE);
    AllocatePositions();
    if (pSource != nullptr && pSource->GetVertexCount() == GetVertexCount()) {
        const RECT b = pSource->BoundRect();
        for (int i = 0; i < GetVertexCount(); ++i) {
            const POINT s = pSource->VertexPos(i);
            GetVertex(i)->GetImpl()->SetEditMode4(TRUE);
            SetVertexPos(i, POINT{Offset(b.right + kGapRight, m_dRatio, static_cast<long long>(s.x) - b.left),
                                  Offset(b.bottom, m_dRatio, static_cast<long long>(s.y) - b.top)});
        }
    }
    Synchronise();
    SetEditMode2(TRUE);
    SetRotatable(FALSE);
    SetRefPointMovable(FALSE);
    RecomputeBoundRect();
}

BOOL CPgPolygonByRatioIF::DependsOn(LONG nId) const
{
    if (m_source.IsOrBuiltOn(nId))
        return TRUE;
    const CPgBase* pOwner = dynamic_cast<const CPgBase*>(GetHandle() != nullptr ? GetHandle()->GetOwner() : nullptr);
    if (pOwner == nullptr || pOwner == GetHandle())
        return CPgPolygonIFBase::DependsOn(nId);
    return PgOwnerDependsOn(this, nId);
}

void CPgPolygonByRatioIF::Recompute()
{
    using namespace pg_polygon_ratio;
    if (m_source.pHandle == nullptr)
        (void)m_source.Resolve(GetBoard());
    const CPgPolygonIFBase* pSource = PgPolygonOf(m_source.pHandle);
    const size_t n = static_cast<size_t>(GetVertexCount());
    if (pSource == nullptr || pSource == this || static_cast<size_t>(pSource->GetVertexCount()) != n ||
        m_arrSourceLastSeen.size() != n) {
        RecomputeBoundRect();
        return;
    }
    std::vector<POINT> now(n);
    pSource->GetVertexPositions(now.data());
    BOOL bTranslatedOnly = TRUE;
    for (size_t i = 1; i < n && bTranslatedOnly; ++i) {
        bTranslatedOnly = now[i].x - m_arrSourceLastSeen[i].x == now[0].x - m_arrSourceLastSeen[0].x &&
                          now[i].y - m_arrSourceLastSeen[i].y == now[0].y - m_arrSourceLastSeen[0].y;
    }
    if (bTranslatedOnly) {
        Synchronise();
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        SetVertexPos(static_cast<int>(i),
                     POINT{Offset(m_arrOwnReference[i].x, m_dRatio, static_cast<long long>(now[i].x) - m_arrSourceReference[i].x),
                           Offset(m_arrOwnReference[i].y, m_dRatio, static_cast<long long>(now[i].y) - m_arrSourceReference[i].y)});
    }
    m_arrSourceLastSeen = now;
    RecomputeBoundRect();
    ResetRefPoint();
}

BOOL CPgPolygonByRatioIF::ResolveParents()
{
    const BOOL bFound = m_source.Resolve(GetBoard());
    Synchronise();
    return bFound;
}

void CPgPolygonByRatioIF::GetDisplayName(CString& strOut) const
{
    strOut.LoadString(pg_polygon_ratio::kIdsPolygonByRatio);
}

void CPgPolygonByRatioIF::EndScale()
{
    RecomputeBoundRect();
    ResetRefPoint();
    Synchronise();
}

void CPgPolygonByRatioIF::EndMove(PgDragRecord* /*pRecord*/)
{
    RecomputeBoundRect();
    Synchronise();
}

void CPgPolygonByRatioIF::UpdateRatioFromWidths()
{
    const CPgPolygonIFBase* pSource = PgPolygonOf(m_source.pHandle);
    if (pSource == nullptr)
        return;
    const RECT rcSource = pSource->BoundRect();
    const double dSourceWidth = static_cast<double>(rcSource.right) - rcSource.left;
    if (dSourceWidth == 0.0)
        return;
    m_dRatio = (static_cast<double>(m_rcBound.right) - m_rcBound.left) / dSourceWidth;
}

void CPgPolygonByRatioIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    Recompute();
    if (m_arrOwnReference.size() == static_cast<size_t>(GetVertexCount()))
        GetVertexPositions(m_arrOwnReference.data());
    UpdateRatioFromWidths();
}

int CPgPolygonByRatioIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    const int nAnswer = CPgPolygonIFBase::HitTest(pt, lFirst, lSecond);
    if (nAnswer == kPgHitHandle && GetHitCode() >= 0 && GetHitCode() < GetVertexCount())
        return SetHitCode(-1);
    return nAnswer;
}
