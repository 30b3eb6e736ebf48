/*
 * Works out where the scaled copy of a polygon goes and keeps the baseline from which its later
 * movement is measured. Init places the vertices once; afterwards Follow moves them by the
 * source's displacement since the snapshots, times the ratio, while Synchronise takes the current
 * positions of both polygons as the new baseline. The own and source snapshots belong together, so
 * code that moves the copy by other means has to synchronise afterwards. ReadRecord leaves the
 * snapshots zeroed until a later Synchronise, usually through Resolve, fills them.
 */
#include "Pg/shapes/PgRatioCopy.h"

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/shapes/PgPolygonIFBase.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Exception.h"

namespace pg_ratio_copy {

constexpr WORD kCongruent = 1;
constexpr double kSimilarRatio = 0.6;
constexpr int kGapRight = 180;

// The sum is formed in 64 bits and saturated, so distant coordinates do not wrap. Base 480, ratio
// 0.6 and delta 100 give 540.
LONG Offset(LONG nBase, double dRatio, long long nDelta)
{
    return PgSaturate(static_cast<long long>(nBase) + RoundToInt(dRatio * static_cast<double>(nDelta)));
}

} // namespace pg_ratio_copy

// Answers from the kind, not the ratio: UpdateRatio can move the ratio away from 1 while the kind
// stays.
BOOL CPgRatioCopy::IsCongruent() const
{
    return m_wKind == pg_ratio_copy::kCongruent ? TRUE : FALSE;
}

// Null for a source that is unresolved, no polygon, the copy itself or of another vertex count.
// Callers use one index for both polygons and buffers sized by the copy, so the equal count keeps
// them within bounds.
const CPgPolygonIFBase* CPgRatioCopy::Source(const CPgPolygonIFBase& copy) const
{
    const CPgPolygonIFBase* pSource = PgPolygonOf(m_source.pHandle);
    if (pSource == nullptr || pSource == &copy || pSource->GetVertexCount() != copy.GetVertexCount())
        return nullptr;
    return pSource;
}

void CPgRatioCopy::Allocate(const CPgPolygonIFBase& copy)
{
    const size_t n = static_cast<size_t>(copy.GetVertexCount());
    m_arrSourceSnapshot.assign(n, POINT{0, 0});
    m_arrSourceLast.assign(n, POINT{0, 0});
    m_arrOwnSnapshot.assign(n, POINT{0, 0});
}

void CPgRatioCopy::Init(CPgPolygonIFBase& copy, const PgCreateParams* pParams)
{
    using namespace pg_ratio_copy;
    m_source.Set(PgParentAt(pParams, 0));
    // Only the low word counts: option 0x10001 still makes a congruent copy.
    m_wKind = static_cast<WORD>(pParams->nOption & 0xFFFF);
    m_dRatio = IsCongruent() ? 1.0 : kSimilarRatio;
    Allocate(copy);
    if (const CPgPolygonIFBase* pSource = Source(copy)) {
        const RECT b = pSource->BoundRect();
        for (int i = 0; i < copy.GetVertexCount(); ++i) {
            const POINT s = pSource->VertexPos(i);
            copy.GetVertex(i)->GetImpl()->SetEditMode4(TRUE);
            // With a source box from x 100 to 300, a vertex at x 200 and ratio 0.6, the copy's
            // vertex lands at 300 + 180 + 0.6 * 100 = 540.
            copy.SetVertexPos(i, POINT{Offset(b.right + kGapRight, m_dRatio, static_cast<long long>(s.x) - b.left),
                                       Offset(b.bottom, m_dRatio, static_cast<long long>(s.y) - b.top)});
        }
    }
    // Comes after the placing, so that the own snapshot holds the placed vertices.
    Synchronise(copy);
}

// Without a usable source the own positions are still taken, and the source snapshots stay zero.
void CPgRatioCopy::Synchronise(const CPgPolygonIFBase& copy)
{
    Allocate(copy);
    copy.GetVertexPositions(m_arrOwnSnapshot.data());
    if (const CPgPolygonIFBase* pSource = Source(copy)) {
        pSource->GetVertexPositions(m_arrSourceSnapshot.data());
        m_arrSourceLast = m_arrSourceSnapshot;
    }
}

void CPgRatioCopy::Follow(CPgPolygonIFBase& copy)
{
    using namespace pg_ratio_copy;
    const CPgPolygonIFBase* pSource = Source(copy);
    const size_t n = static_cast<size_t>(copy.GetVertexCount());
    if (pSource == nullptr || m_arrSourceLast.size() != n)
        return;
    std::vector<POINT> now(n);
    pSource->GetVertexPositions(now.data());
    BOOL bTranslatedOnly = TRUE;
    // Each vertex must have moved by the same amount as vertex 0 since the last look; a source
    // that has not moved at all passes too.
    for (size_t i = 1; i < n && bTranslatedOnly; ++i) {
        bTranslatedOnly = now[i].x - m_arrSourceLast[i].x == now[0].x - m_arrSourceLast[0].x &&
                          now[i].y - m_arrSourceLast[i].y == now[0].y - m_arrSourceLast[0].y;
    }
    if (bTranslatedOnly) {
        Synchronise(copy);
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        // Measured from the snapshots and not from the previous step, so rounding does not build
        // up over a drag. At ratio 0.6 a source vertex 50 units right of its snapshot puts the
        // copy's vertex 30 right of its own.
        copy.SetVertexPos(static_cast<int>(i),
                          POINT{Offset(m_arrOwnSnapshot[i].x, m_dRatio, static_cast<long long>(now[i].x) - m_arrSourceSnapshot[i].x),
                                Offset(m_arrOwnSnapshot[i].y, m_dRatio, static_cast<long long>(now[i].y) - m_arrSourceSnapshot[i].y)});
    }
    // Only the last positions advance; the snapshots stay as the fixed base until the next
    // Synchronise.
    m_arrSourceLast = now;
    copy.RecomputeBoundRect();
    copy.ResetRefPoint();
}

// Synchronises even when the source is not found, so the snapshots match the copy's vertex count
// either way.
BOOL CPgRatioCopy::Resolve(const CPgPolygonIFBase& copy, const CPgCollect* pBoard)
{
    const BOOL bFound = m_source.Resolve(pBoard);
    Synchronise(copy);
    return bFound;
}

// A copy 300 wide over a source 200 wide gets ratio 1.5. Both boxes must be up to date before the
// call.
void CPgRatioCopy::UpdateRatio(const CPgPolygonIFBase& copy)
{
    const CPgPolygonIFBase* pSource = PgPolygonOf(m_source.pHandle);
    if (pSource == nullptr)
        return;
    const RECT rcSource = pSource->BoundRect();
    const double dSourceWidth = static_cast<double>(rcSource.right) - rcSource.left;
    if (dSourceWidth == 0.0)
        return;
    const RECT rcOwn = copy.BoundRect();
    m_dRatio = (static_cast<double>(rcOwn.right) - rcOwn.left) / dSourceWidth;
}

// ---- Records

void CPgRatioCopy::WriteRecord(CEasyFile* pFile) const
{
    pFile->WriteWord(m_wKind);
    m_source.Write(pFile);
    WriteRatio(pFile);
}

// Reads in the order of WriteRecord. The copy's vertices must be loaded already, since their count
// sizes the snapshots.
void CPgRatioCopy::ReadRecord(CEasyFile* pFile, const CPgPolygonIFBase& copy)
{
    const WORD wKind = pFile->ReadWord();
    m_source.Read(pFile);
    m_wKind = wKind;
    double dRatio = 0;
    // A short read throws before the stored ratio is touched.
    if (pFile->Read(&dRatio, sizeof(double)) != sizeof(double))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_dRatio = dRatio;
    Allocate(copy);
}

void CPgRatioCopy::WriteRatio(CEasyFile* pFile) const
{
    pFile->Write(&m_dRatio, sizeof(double));
}

// Expects the vertices to be restored first, because it takes them as the new baseline.
void CPgRatioCopy::ReadRatio(CEasyFile* pFile, const CPgPolygonIFBase& copy)
{
    double dRatio = 0;
    if (pFile->Read(&dRatio, sizeof(double)) != sizeof(double))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_dRatio = dRatio;
    Synchronise(copy);
}

void CPgRatioCopy::WriteJournal(CEasyFile* pFile, int nRecordKind, int nWholeKind) const
{
    if (pFile == nullptr)
        return;
    if (nRecordKind == nWholeKind)
        WriteRecord(pFile);
    else if (nRecordKind == kUndoKindChanged)
        WriteRatio(pFile);
}

// Must choose the same branch as WriteJournal for a given kind, or the reads that follow in the
// journal start at the wrong byte.
void CPgRatioCopy::ReadJournal(CEasyFile* pFile, int nRecordKind, int nWholeKind, const CPgPolygonIFBase& copy)
{
    if (pFile == nullptr)
        return;
    if (nRecordKind == nWholeKind)
        ReadRecord(pFile, copy);
    else if (nRecordKind == kUndoKindChanged)
        ReadRatio(pFile, copy);
}
