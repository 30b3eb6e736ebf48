/*
 * Keeps a motion path's two forms in step: vertices normalised to a rotatable frame, and the same
 * points in view pixels. Recompute is the hub. After a view edit it first derives the frame and
 * normals from the pixels, and in every case it then rebuilds the pixels from the frame. Moving
 * the path shifts only the frame corners and leaves the rest to Recompute. The seven vertex arrays
 * share one count and one capacity, which SetVertexCount manages.
 */
#include "animation/AnimationPath.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "mathkit/GeoMath.h"
#include "platform/gdi/SaturatedMath.h"

// Releases the record with its two arrays, which must therefore come from new[]. The null test is
// needed because the members are read before the record is deleted.
void MotionPolylineFree::operator()(MotionPolyline* p) const
{
    if (p == nullptr)
        return;
    delete[] p->pPoints;
    delete[] p->pLengths;
    delete p;
}

CAnimationPath::CAnimationPath() = default;

CAnimationPath::~CAnimationPath() = default;

void CAnimationPath::Clear()
{
    m_pInControls.reset();
    m_pAnchors.reset();
    m_pOutControls.reset();
    m_pFlags.reset();
    m_pViewIn.reset();
    m_pViewAnchors.reset();
    m_pViewOut.reset();
    std::memset(m_arrCorners, 0, sizeof(m_arrCorners));
    std::memset(m_arrSavedCorners, 0, sizeof(m_arrSavedCorners));
    m_nAngle = 0;
    m_nVertexCount = 0;
    // Must fall to 0 together with the arrays, or SetVertexCount could decide to keep storage that
    // has been freed.
    m_nCapacity = 0;
    m_nPresetId = 1;
    m_ptReference = POINT{};
    m_dwEditState = 0;
    m_nSelectedVertex = -1;
    m_nHitIndex = -1;
    m_ptPress = POINT{};
    m_ptLast = POINT{};
    m_arrAppliedOffset[0] = m_arrAppliedOffset[1] = 0;
    m_nSavedAngle = 0;
    m_nLocked = 0;
}

void CAnimationPath::SetCorners(const POINT corners[4])
{
    std::copy(corners, corners + 4, m_arrCorners);
}

// ---- capacity and segments

namespace animation_path {

// Replaces an array by a zero-filled one of nCapacity elements and carries over the first nKeep,
// which may exceed neither the old nor the new length.
template <typename T>
void Regrow(std::unique_ptr<T[]>& pArray, int nCapacity, int nKeep)
{
    std::unique_ptr<T[]> pNew(new T[nCapacity]());
    if (pArray != nullptr && nKeep > 0)
        std::copy(pArray.get(), pArray.get() + nKeep, pNew.get());
    pArray = std::move(pNew);
}

// The place of a normalised coordinate along a frame side from o spanning nSpan: o + n x span /
// scale, rounded as MulDiv rounds. Taken in doubles and held within the int range, since a frame
// edited far out or a damaged normal can give more than an int holds.
LONG PlaceNormal(LONG o, LONG n, long long nSpan)
{
    // For example o = 100, n = 250000 and a span of 400 give 100 + 100 = 200. A negative span
    // works as well, so the frame may be mirrored.
    const double dOffset = std::round(static_cast<double>(n) * static_cast<double>(nSpan) / kPathNormalScale);
    return SaturatedInt(static_cast<long long>(std::clamp(o + dOffset, -4e18, 4e18)));
}

// The normalised coordinate of an offset within a span, as MulDiv(scale, offset, span) gives it
// (-1 for a span of nothing), in 64 bits: the view points of a path can lie further apart than
// an int holds.
LONG NormalOf(long long nOffset, long long nSpan)
{
    if (nSpan == 0)
        return -1;
    // Half the span is added away from zero so that the division rounds to nearest: 2 of 3 gives
    // (2000000 + 1) / 3 = 666667. This expects a positive span.
    const long long nProduct = nOffset * kPathNormalScale;
    const long long nHalf = nSpan / 2;
    return SaturatedInt(nProduct >= 0 ? (nProduct + nHalf) / nSpan : (nProduct - nHalf) / nSpan);
}

} // namespace animation_path

int CAnimationPath::SetVertexCount(int n)
{
    if (n < 0)
        n = 0;
    // Rounded up to a multiple of 8: 5 vertices need 8 places, 9 need 16.
    const int nBlock = (n + 7) / 8 * 8;
    // Storage is kept while it is large enough and two thirds of it is less than the need. With a
    // capacity of 32, a need of 24 keeps it (21 < 24), but a need of 16 shrinks it. Kept arrays
    // are not cleared, so a caller that grows the count must fill the new places itself.
    const bool bKeep = m_nCapacity >= nBlock && m_nCapacity * 2 / 3 < nBlock;
    const int nKeep = std::min(m_nVertexCount, n);
    m_nVertexCount = n;
    if (bKeep)
        return 0;
    using animation_path::Regrow;
    // Pointers taken from the arrays earlier are invalid from here on.
    Regrow(m_pInControls, nBlock, nKeep);
    Regrow(m_pAnchors, nBlock, nKeep);
    Regrow(m_pOutControls, nBlock, nKeep);
    Regrow(m_pFlags, nBlock, nKeep);
    Regrow(m_pViewIn, nBlock, nKeep);
    Regrow(m_pViewAnchors, nBlock, nKeep);
    Regrow(m_pViewOut, nBlock, nKeep);
    m_nCapacity = nBlock;
    return 1;
}

BOOL CAnimationPath::IsClosed() const
{
    // The count is tested first because an empty path may have no flag array.
    return m_nVertexCount > 0 && (m_pFlags[0] & kPathClosed) != 0;
}

void CAnimationPath::SetClosed(BOOL bClosed)
{
    if (m_nVertexCount == 0)
        return;
    if (bClosed)
        m_pFlags[0] |= kPathClosed;
    else
        m_pFlags[0] &= ~kPathClosed;
}

int CAnimationPath::GetSegmentCount() const
{
    // A single vertex has no segment, even when it is marked closed.
    if (m_nVertexCount < 2)
        return 0;
    if (m_nVertexCount == 2)
        return 1;
    return IsClosed() ? m_nVertexCount : m_nVertexCount - 1;
}

int CAnimationPath::NextVertex(int i) const
{
    if (i < 0 || i >= m_nVertexCount)
        return -1;
    if (i + 1 < m_nVertexCount)
        return i + 1;
    // A two-vertex path has only the segment from 0 to 1, closed or not.
    return IsClosed() && m_nVertexCount > 2 ? 0 : -1;
}

int CAnimationPath::PreviousVertex(int i) const
{
    if (i < 0 || i >= m_nVertexCount)
        return -1;
    if (i > 0)
        return i - 1;
    return IsClosed() && m_nVertexCount > 2 ? m_nVertexCount - 1 : -1;
}

int CAnimationPath::ClampVertex(int i) const
{
    // The inner max keeps the upper bound from falling below 0 on an empty path, which std::clamp
    // does not allow. The result is then 0, so callers must still check for an empty path before
    // indexing.
    return std::clamp(i, 0, std::max(m_nVertexCount - 1, 0));
}

BOOL CAnimationPath::IsInSideStraight(int i) const
{
    if (m_nVertexCount == 0)
        return TRUE;
    i = ClampVertex(i);
    // The first vertex of an open path has no segment before it, so its side counts as straight
    // whatever its flag says.
    if (!IsClosed() && i == 0)
        return TRUE;
    return (m_pFlags[i] & kVertexInStraight) != 0;
}

BOOL CAnimationPath::IsOutSideStraight(int i) const
{
    if (m_nVertexCount == 0)
        return TRUE;
    i = ClampVertex(i);
    if (!IsClosed() && i == m_nVertexCount - 1)
        return TRUE;
    return (m_pFlags[i] & kVertexOutStraight) != 0;
}

// The result is a kind, not a number of points: 1 fills pts[0] and pts[1], 2 fills all four, and 0
// leaves pts untouched.
int CAnimationPath::GetSegment(int i, POINT pts[4]) const
{
    const int nNext = NextVertex(i);
    if (nNext < 0)
        return 0;
    pts[0] = m_pViewAnchors[i];
    if (IsOutSideStraight(i)) {
        pts[1] = m_pViewAnchors[nNext];
        return 1;
    }
    // A curved segment of a two-vertex path has its controls on the anchors: a straight line.
    const bool bTwo = m_nVertexCount == 2;
    pts[1] = bTwo ? m_pViewAnchors[i] : m_pViewOut[i];
    pts[2] = bTwo ? m_pViewAnchors[nNext] : m_pViewIn[nNext];
    pts[3] = m_pViewAnchors[nNext];
    return 2;
}

// ---- the two forms

void CAnimationPath::NormaliseStraightFlags()
{
    const int n = m_nVertexCount;
    for (int i = 0; i < n; ++i) {
        if (!IsOutSideStraight(i))
            continue;
        // In an open path the last vertex counts as straight on its way out, so the wrap reaches
        // vertex 0 and marks its incoming side as well. Both controls of a straight segment are
        // put on their anchors, in both forms, so that neither form keeps a stale handle.
        const int nNext = (i + 1) % n;
        m_pFlags[nNext] |= kVertexInStraight;
        m_pOutControls[i] = m_pAnchors[i];
        m_pInControls[nNext] = m_pAnchors[nNext];
        m_pViewOut[i] = m_pViewAnchors[i];
        m_pViewIn[nNext] = m_pViewAnchors[nNext];
    }
}

// Takes the view points as the truth and fits an upright frame around them. Needs at least one
// vertex, since the box starts from the first anchor.
void CAnimationPath::NormaliseFromView()
{
    const int n = m_nVertexCount;
    POINT* arrays[3] = {m_pViewIn.get(), m_pViewAnchors.get(), m_pViewOut.get()};
    POINT* normal[3] = {m_pInControls.get(), m_pAnchors.get(), m_pOutControls.get()};
    RECT rc{arrays[1][0].x, arrays[1][0].y, arrays[1][0].x, arrays[1][0].y};
    // The controls count towards the box too, so all normals fall within 0 to the scale. The one
    // exception is a box without width or height, where NormalOf gives -1 and PlaceNormal later
    // multiplies it by a span of 0.
    for (POINT* pArray : arrays) {
        for (int i = 0; i < n; ++i) {
            rc.left = std::min(rc.left, pArray[i].x);
            rc.top = std::min(rc.top, pArray[i].y);
            rc.right = std::max(rc.right, pArray[i].x);
            rc.bottom = std::max(rc.bottom, pArray[i].y);
        }
    }
    using animation_path::NormalOf;
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < n; ++i) {
            normal[k][i].x = NormalOf(arrays[k][i].x - 0LL - rc.left, rc.right - 0LL - rc.left);
            normal[k][i].y = NormalOf(arrays[k][i].y - 0LL - rc.top, rc.bottom - 0LL - rc.top);
        }
    }
    RectToCorners(m_arrCorners, rc);
    ViewDPtoLPPoints(m_arrCorners, 4, 0);
    // The box is upright in the view, so any earlier rotation is now contained in the points
    // themselves and must not be applied again.
    m_nAngle = 0;
}

// Corners 0 and 2 and the angle define the frame; corners 1 and 3 are derived from them here.
void CAnimationPath::RebuildView()
{
    const POINT o = m_arrCorners[0];
    const double dAngle = CentiDegreesToRadians(m_nAngle);
    POINT u = m_arrCorners[2];
    // Turning corner 2 back around corner 0 gives the far corner of the unrotated frame, and with
    // it the signed width and height used below.
    RotatePointsInt(o, &u, -dAngle, &u, 1);
    m_arrCorners[1] = POINT{u.x, o.y};
    m_arrCorners[3] = POINT{o.x, u.y};
    RotatePointsInt(o, &m_arrCorners[1], dAngle, &m_arrCorners[1], 1);
    RotatePointsInt(o, &m_arrCorners[3], dAngle, &m_arrCorners[3], 1);
    const POINT* normal[3] = {m_pInControls.get(), m_pAnchors.get(), m_pOutControls.get()};
    POINT* view[3] = {m_pViewIn.get(), m_pViewAnchors.get(), m_pViewOut.get()};
    const int n = m_nVertexCount;
    using animation_path::PlaceNormal;
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < n; ++i)
            view[k][i] = POINT{PlaceNormal(o.x, normal[k][i].x, u.x - 0LL - o.x),
                               PlaceNormal(o.y, normal[k][i].y, u.y - 0LL - o.y)};
        // The rotation is done in logical units, before the change to pixels, because the frame
        // and its pivot are logical.
        if (m_nAngle != 0)
            RotatePointsInt(o, view[k], dAngle, view[k], n);
        ViewLPtoDPPoints(view[k], n, 0);
    }
}

void CAnimationPath::Recompute()
{
    if (m_nVertexCount > 0) {
        // Comes before the normals are taken, so that handles collapsed onto their anchors do not
        // widen the new frame.
        NormaliseStraightFlags();
        if (m_dwEditState & kEditViewEdited)
            NormaliseFromView();
    }
    RebuildView();
    // Cleared last: the two forms agree now, and a mark left behind would make the next call
    // overwrite the frame from the view.
    m_dwEditState &= ~kEditViewEdited;
}

// ---- placing the path

POINT CAnimationPath::FirstVertexLogical() const
{
    const POINT o = m_arrCorners[0];
    const double dAngle = CentiDegreesToRadians(m_nAngle);
    POINT u = m_arrCorners[2];
    RotatePointsInt(o, &u, -dAngle, &u, 1);
    using animation_path::PlaceNormal;
    POINT pt{PlaceNormal(o.x, m_pAnchors[0].x, u.x - 0LL - o.x), PlaceNormal(o.y, m_pAnchors[0].y, u.y - 0LL - o.y)};
    if (m_nAngle != 0)
        RotatePointsInt(o, &pt, dAngle, &pt, 1);
    return pt;
}

// Expects no pending view edit, because Recompute would then take the frame from the view points
// and the shift would be lost.
void CAnimationPath::OffsetBy(int dx, int dy)
{
    for (POINT& corner : m_arrCorners)
        corner = POINT{SaturatedSum(corner.x, dx), SaturatedSum(corner.y, dy)};
    Recompute();
}

void CAnimationPath::MoveStartTo(POINT pt)
{
    if (m_nVertexCount == 0)
        return;
    const POINT first = FirstVertexLogical();
    // The subtrahend is widened before it is negated, since negating the smallest int would
    // overflow.
    OffsetBy(SaturatedSum(pt.x, -static_cast<long long>(first.x)),
             SaturatedSum(pt.y, -static_cast<long long>(first.y)));
}

void CAnimationPath::FollowReferencePoint(POINT pt, int nLocked)
{
    const int nWasLocked = m_nLocked;
    m_nLocked = nLocked;
    if (pt.x == m_ptReference.x && pt.y == m_ptReference.y)
        return;
    const POINT old = m_ptReference;
    m_ptReference = pt;
    // On the change from locked to unlocked the new point is only remembered, and the path stays
    // where it is. In all other cases it moves by the same offset as the reference point.
    if (nWasLocked != 0 && nLocked == 0)
        return;
    OffsetBy(SaturatedSum(pt.x, -static_cast<long long>(old.x)), SaturatedSum(pt.y, -static_cast<long long>(old.y)));
}
