// The stream form of a path, its copy through that form and its playback polyline.
#include "animation/AnimationPath.h"

#include <cmath>
#include <vector>

#include "framework/EasyFile.h"
#include "mathkit/GeoMath.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/MemFile.h"

namespace animation_path_stream {

constexpr UINT kCloneGrowBytes = 64 * 1024;
// A curved segment becomes 15 chords, one point every 100/15 percent.
constexpr int kBezierSteps = 15;

void WriteInt(CEasyFile* pFile, LONG n)
{
    pFile->Write(&n, sizeof(n));
}

// A short read throws, so callers never go on with half a value. A size of zero skips the read,
// which is what an empty path needs: Write puts no arrays after its header.
void ReadExact(CEasyFile* pFile, void* pData, UINT nSize)
{
    if (nSize > 0 && pFile->Read(pData, nSize) != nSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

LONG ReadInt(CEasyFile* pFile)
{
    LONG n = 0;
    ReadExact(pFile, &n, sizeof(n));
    return n;
}

// Without an attached file the answer is 0, so Read rejects any count above zero. A position
// beyond the end also gives 0 instead of wrapping round as an unsigned difference.
ULONGLONG BytesLeft(CEasyFile* pFile)
{
    const CFile* pAttached = pFile->GetFile();
    if (pAttached == nullptr)
        return 0;
    const ULONGLONG nLength = pAttached->GetLength();
    const ULONGLONG nPosition = pAttached->GetPosition();
    return nLength > nPosition ? nLength - nPosition : 0;
}

// The cubic at t percent, each coordinate truncated toward zero.
POINT BezierAt(const POINT p[4], double dPercent)
{
    // Both ends are returned exactly, since rounding followed by truncation could move them by one
    // unit. Flatten relies on this to join a curve's end to the next segment's start.
    if (dPercent <= 0)
        return p[0];
    if (dPercent >= 99.999999)
        return p[3];
    // The Bernstein weights add up to 1; at 50 percent they are 1/8, 3/8, 3/8 and 1/8.
    const double t = dPercent / 100;
    const double s = 1 - t;
    const double a = s * s * s;
    const double b = 3 * t * s * s;
    const double c = 3 * t * t * s;
    const double d = t * t * t;
    return POINT{TruncToInt(a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x),
                 TruncToInt(a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y)};
}

bool SamePoint(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}

} // namespace animation_path_stream

// The order and sizes here are the format, and Read must follow them exactly. Each vertex takes
// six points of 8 bytes and a 4-byte flag word, 52 bytes in all, which kPathStreamVertexBytes has
// to match.
int CAnimationPath::Write(CEasyFile* pFile) const
{
    using namespace animation_path_stream;
    const UINT n = static_cast<UINT>(m_nVertexCount);
    pFile->Write(m_arrCorners, sizeof(m_arrCorners));
    WriteInt(pFile, m_nAngle);
    WriteInt(pFile, m_nVertexCount);
    WriteInt(pFile, m_nCapacity);
    pFile->Write(&m_ptReference, sizeof(m_ptReference));
    WriteInt(pFile, m_nPresetId);
    if (n == 0)
        return 1;
    pFile->Write(m_pInControls.get(), n * sizeof(POINT));
    pFile->Write(m_pAnchors.get(), n * sizeof(POINT));
    pFile->Write(m_pOutControls.get(), n * sizeof(POINT));
    pFile->Write(m_pFlags.get(), n * sizeof(DWORD));
    pFile->Write(m_pViewIn.get(), n * sizeof(POINT));
    pFile->Write(m_pViewAnchors.get(), n * sizeof(POINT));
    pFile->Write(m_pViewOut.get(), n * sizeof(POINT));
    return 1;
}

int CAnimationPath::Read(CEasyFile* pFile)
{
    using namespace animation_path_stream;
    // From here to the checks the header goes into locals, so a rejected one leaves the path
    // cleared, with none of the damaged values in it.
    Clear();
    POINT corners[4];
    ReadExact(pFile, corners, sizeof(corners));
    const LONG nAngle = ReadInt(pFile);
    const LONG n = ReadInt(pFile);
    ReadInt(pFile);   // the writer's capacity: the arrays are sized from n
    POINT ptReference;
    ReadExact(pFile, &ptReference, sizeof(ptReference));
    const LONG nPresetId = ReadInt(pFile);
    // The count comes from the document: one that the rest of the stream cannot hold is damage,
    // found before anything is allocated.
    if (n < 0 || static_cast<ULONGLONG>(n) > BytesLeft(pFile) / kPathStreamVertexBytes)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // So are a frame and a reference point where no page reaches, as a damaged record gives
    // them: every sum the view form and the frame drags take of them stays an int.
    for (const POINT& pt : corners)
        if (!IsPathCoordinate(pt))
            AfxThrowArchiveException(CArchiveException::badIndex);
    if (!IsPathCoordinate(ptReference))
        AfxThrowArchiveException(CArchiveException::badIndex);
    SetCorners(corners);
    m_nAngle = nAngle;
    m_ptReference = ptReference;
    m_nPresetId = nPresetId;
    // Must come before the array reads, which fill the buffers in place.
    SetVertexCount(n);
    const UINT nPoints = static_cast<UINT>(n) * sizeof(POINT);
    ReadExact(pFile, m_pInControls.get(), nPoints);
    ReadExact(pFile, m_pAnchors.get(), nPoints);
    ReadExact(pFile, m_pOutControls.get(), nPoints);
    ReadExact(pFile, m_pFlags.get(), static_cast<UINT>(n) * sizeof(DWORD));
    ReadExact(pFile, m_pViewIn.get(), nPoints);
    ReadExact(pFile, m_pViewAnchors.get(), nPoints);
    ReadExact(pFile, m_pViewOut.get(), nPoints);
    // Editing state is not part of the stream, so a path just read has no selection, no hit and no
    // flags.
    m_dwEditState = 0;
    m_nSelectedVertex = -1;
    m_nHitIndex = -1;
    return 1;
}

// Copies what the stream holds and so drops selection and edit state. Read's checks apply too:
// corners or a reference point outside the path range make it throw.
std::unique_ptr<CAnimationPath> CAnimationPath::Clone() const
{
    CMemFile file(animation_path_stream::kCloneGrowBytes);
    CEasyFile stream(&file);
    Write(&stream);
    // Write leaves the position at the end, where Read would find nothing left.
    file.SeekToBegin();
    auto pCopy = std::make_unique<CAnimationPath>();
    pCopy->Read(&stream);
    return pCopy;
}

// Recomputes the path first, which is why it is not const, then joins its segments into one list
// of points with running lengths.
MotionPolylinePtr CAnimationPath::Flatten(POINT ptOrigin)
{
    using namespace animation_path_stream;
    Recompute();
    std::vector<POINT> points;
    // One candidate segment per vertex, the last vertex included; GetSegment returns 0 for an
    // index that has no segment.
    const int nSegments = m_nVertexCount < 2 ? 0 : m_nVertexCount;
    for (int i = 0; i < nSegments; ++i) {
        POINT seg[4];
        const int nKind = GetSegment(i, seg);
        if (nKind == 0)
            continue;
        // Adjoining segments share a point: two straight ones through a common vertex give 3
        // points, not 4.
        if (points.empty() || !SamePoint(points.back(), seg[0]))
            points.push_back(seg[0]);
        // Kind 1 is a straight segment, with its end in seg[1]; the other kinds use all four
        // points as a cubic.
        if (nKind == 1) {
            points.push_back(seg[1]);
            continue;
        }
        for (int j = 1; j <= kBezierSteps; ++j)
            points.push_back(BezierAt(seg, j * 100.0 / kBezierSteps));
    }
    MotionPolylinePtr pLine(new MotionPolyline);
    pLine->nCount = static_cast<int>(points.size());
    pLine->pPoints = new POINT[points.size()];
    pLine->pLengths = new double[points.size()];
    double dSum = 0;
    for (size_t k = 0; k < points.size(); ++k) {
        // Each entry is the distance from the start: (0,0), (3,4), (3,10) give 0, 5, 11.
        if (k > 0)
            dSum += PointDistance(points[k - 1], points[k]);
        pLine->pPoints[k] = points[k];
        pLine->pLengths[k] = dSum;
    }
    pLine->dTotalLength = dSum;
    // Only the origin is converted to device units here; the points keep the units GetSegment
    // gave.
    ViewLPtoDPPoints(&ptOrigin, 1, 0);
    pLine->ptOrigin = ptOrigin;
    return pLine;
}
