// Editing a path's vertices, segments and control points in the view form.
#include "animation/AnimationPath.h"

#include <algorithm>

#include "mathkit/GeoMath.h"

// Ends an edit made on the view points: marking them as edited makes Recompute derive the frame
// and normals from them. Without the mark the old normals would overwrite the edit. The path comes
// out with an upright frame and an angle of 0.
void CAnimationPath::FinishEdit()
{
    MarkViewEdited();
    Recompute();
}

// Makes vertex k the new first vertex and keeps the cyclic order in all seven arrays.
void CAnimationPath::RotateVerticesLeft(int k)
{
    const int n = m_nVertexCount;
    if (n == 0)
        return;
    // Brings k into 0..n-1, also for negative values: with n = 4, -1 becomes 3 and 4 becomes 0.
    k = ((k % n) + n) % n;
    // The closed bit belongs to vertex 0 whichever vertex that is.
    const BOOL bClosed = IsClosed();
    m_pFlags[0] &= ~kPathClosed;
    auto rotate = [&](auto* pArray) { std::rotate(pArray, pArray + k, pArray + n); };
    rotate(m_pInControls.get());
    rotate(m_pAnchors.get());
    rotate(m_pOutControls.get());
    rotate(m_pFlags.get());
    rotate(m_pViewIn.get());
    rotate(m_pViewAnchors.get());
    rotate(m_pViewOut.get());
    SetClosed(bClosed);
}

void CAnimationPath::RemoveVertexAt(int i)
{
    const int n = m_nVertexCount;
    // Read before the shift, because removing vertex 0 drops the flag word that holds the closed
    // bit.
    const BOOL bClosed = IsClosed();
    auto remove = [&](auto* pArray) { std::copy(pArray + i + 1, pArray + n, pArray + i); };
    remove(m_pInControls.get());
    remove(m_pAnchors.get());
    remove(m_pOutControls.get());
    remove(m_pFlags.get());
    remove(m_pViewIn.get());
    remove(m_pViewAnchors.get());
    remove(m_pViewOut.get());
    // The count shrinks only after the shift, since a reallocation carries over just the first n -
    // 1 places.
    SetVertexCount(n - 1);
    SetClosed(bClosed);
}

void CAnimationPath::SetVertexKind(int i, int nKind)
{
    if (i < 0 || i >= m_nVertexCount)
        return;
    const int nPrevious = PreviousVertex(i);
    const int nNext = NextVertex(i);
    // Both segments at the vertex become curved, so the neighbours' facing flags must go too. A
    // left-over outgoing flag on the previous vertex would make Recompute mark this side as
    // straight again.
    if (nPrevious >= 0)
        m_pFlags[nPrevious] &= ~kVertexOutStraight;
    if (nNext >= 0)
        m_pFlags[nNext] &= ~kVertexInStraight;
    // The closed bit lies outside both masks, so vertex 0 keeps it.
    m_pFlags[i] = (m_pFlags[i] & ~(kVertexSideBits | kVertexKindMask)) | (static_cast<DWORD>(nKind) & kVertexKindMask);
    if (nKind == kVertexAuto)
        AdjustControls(i, AdjustMode::RecomputeAuto);
    else if (nKind == kVertexSmooth || nKind == kVertexStraight)
        AdjustControls(i, AdjustMode::InControlMoved);
    FinishEdit();
}

void CAnimationPath::InsertVertex(int nSegment, POINT pt)
{
    const int nAfter = NextVertex(nSegment);
    if (nAfter < 0)
        return;
    // Both flags are read before the arrays shift, while the indexes still fit the old order.
    const bool bStraight = IsOutSideStraight(nSegment) != FALSE;
    const bool bFollowerIn = (m_pFlags[nAfter] & kVertexInStraight) != 0;
    const int n = m_nVertexCount;
    const int nNew = nSegment + 1;
    SetVertexCount(n + 1);
    // Moves the tail up by one, from the back so that nothing is overwritten unread. On the
    // closing segment nNew equals n and there is no tail. Vertex 0 never moves, so the closed bit
    // stays in place.
    auto open = [&](auto* pArray) { std::copy_backward(pArray + nNew, pArray + n, pArray + n + 1); };
    open(m_pInControls.get());
    open(m_pAnchors.get());
    open(m_pOutControls.get());
    open(m_pFlags.get());
    open(m_pViewIn.get());
    open(m_pViewAnchors.get());
    open(m_pViewOut.get());
    DWORD dwFlags = kVertexAuto;
    if (bStraight)
        dwFlags |= kVertexInStraight;
    if (bFollowerIn)
        dwFlags |= kVertexOutStraight;
    m_pFlags[nNew] = dwFlags;
    // The normals are only placeholders: FinishEdit derives them from the view points.
    m_pInControls[nNew] = m_pAnchors[nNew] = m_pOutControls[nNew] = POINT{};
    m_pViewIn[nNew] = m_pViewAnchors[nNew] = m_pViewOut[nNew] = pt;
    AdjustControls(nNew, AdjustMode::RecomputeAuto);
    FinishEdit();
}

void CAnimationPath::DeleteVertex(int i)
{
    // At least two vertices remain, so a path with a segment keeps one.
    if (m_nVertexCount < 3 || i < 0 || i >= m_nVertexCount)
        return;
    const bool bWasLast = i == m_nVertexCount - 1;
    RemoveVertexAt(i);
    // The follower takes over the freed index; after the last vertex is removed, vertex 0 stands
    // in. Adjusting it also covers its cyclic neighbours, which include the vertex before the gap.
    const int nFollower = bWasLast ? 0 : i;
    const int nPrevious = PreviousVertex(nFollower);
    // The joined segment takes its kind from the vertex before it, so the follower's flag is
    // brought in line before the controls are computed.
    if (nPrevious >= 0 && (m_pFlags[nPrevious] & kVertexOutStraight))
        m_pFlags[nFollower] |= kVertexInStraight;
    AdjustControls(nFollower, AdjustMode::RecomputeAuto);
    FinishEdit();
}

void CAnimationPath::DeleteSegment(int i)
{
    if (i < 0 || i >= m_nVertexCount)
        return;
    // In a closed path the cut segment becomes the gap between last and first: with four vertices,
    // deleting segment 1 gives the order 2, 3, 0, 1.
    RotateVerticesLeft(i + 1);
    SetClosed(FALSE);
    FinishEdit();
}

void CAnimationPath::OpenAtVertex(int i)
{
    if (!IsClosed() || i < 0 || i >= m_nVertexCount)
        return;
    // Vertex i becomes the start, and a new vertex appended near it takes over the end of the
    // segment that used to lead back to it.
    RotateVerticesLeft(i);
    SetClosed(FALSE);
    const int n = m_nVertexCount;
    // Read from the stored flag, because IsOutSideStraight answers TRUE for the last vertex of a
    // path that is already open.
    const bool bCutStraight = (m_pFlags[n - 1] & kVertexOutStraight) != 0;
    // 400 hundredths of a millimetre, so the new end lies 4 mm from the start on both axes and the
    // two can be told apart.
    const int d = LengthToViewDevice(400);
    const POINT pt{m_pViewAnchors[0].x + d, m_pViewAnchors[0].y + d};
    SetVertexCount(n + 1);
    m_pFlags[n] = kVertexAuto | (bCutStraight ? kVertexInStraight : 0);
    m_pInControls[n] = m_pAnchors[n] = m_pOutControls[n] = POINT{};
    m_pViewIn[n] = m_pViewAnchors[n] = m_pViewOut[n] = pt;
    AdjustControls(n, AdjustMode::RecomputeAuto);
    FinishEdit();
}

void CAnimationPath::ClosePath()
{
    if (m_nVertexCount == 0 || IsClosed())
        return;
    SetClosed(TRUE);
    // No view point has moved, so the view is not marked as edited and the frame keeps its angle.
    Recompute();
}

void CAnimationPath::Reverse()
{
    const int n = m_nVertexCount;
    if (n < 2)
        return;
    const BOOL bClosed = IsClosed();
    // A closed path keeps its first vertex and runs the others backwards.
    const int nFirst = bClosed ? 1 : 0;
    m_pFlags[0] &= ~kPathClosed;
    auto reverse = [&](auto* pArray) { std::reverse(pArray + nFirst, pArray + n); };
    reverse(m_pInControls.get());
    reverse(m_pAnchors.get());
    reverse(m_pOutControls.get());
    reverse(m_pFlags.get());
    reverse(m_pViewIn.get());
    reverse(m_pViewAnchors.get());
    reverse(m_pViewOut.get());
    // Travelling the other way, the control that led into a vertex now leads out of it; the side
    // flags are exchanged below for the same reason.
    std::swap_ranges(m_pInControls.get(), m_pInControls.get() + n, m_pOutControls.get());
    std::swap_ranges(m_pViewIn.get(), m_pViewIn.get() + n, m_pViewOut.get());
    for (int i = 0; i < n; ++i) {
        const DWORD dw = m_pFlags[i];
        DWORD dwSides = 0;
        if (dw & kVertexInStraight)
            dwSides |= kVertexOutStraight;
        if (dw & kVertexOutStraight)
            dwSides |= kVertexInStraight;
        m_pFlags[i] = (dw & ~(kVertexInStraight | kVertexOutStraight)) | dwSides;
    }
    SetClosed(bClosed);
    // Both forms were reversed alike, so the normals stay valid and the frame need not be fitted
    // again.
    Recompute();
}

void CAnimationPath::StraightenSegment(int i)
{
    const int nNext = NextVertex(i);
    if (nNext < 0)
        return;
    // Both ends carry the flag: drawing reads the outgoing one, and the automatic controls read
    // the incoming one.
    m_pFlags[i] |= kVertexOutStraight;
    m_pFlags[nNext] |= kVertexInStraight;
    m_pViewOut[i] = m_pViewAnchors[i];
    m_pViewIn[nNext] = m_pViewAnchors[nNext];
    FinishEdit();
}

void CAnimationPath::CurveSegment(int i)
{
    const int nNext = NextVertex(i);
    if (nNext < 0)
        return;
    m_pFlags[i] &= ~kVertexOutStraight;
    m_pFlags[nNext] &= ~kVertexInStraight;
    // Only automatic vertices get new handles here. At an end of another kind the control stays on
    // the anchor until it is moved.
    AdjustControls(i, AdjustMode::RecomputeAuto);
    AdjustControls(nNext, AdjustMode::RecomputeAuto);
    FinishEdit();
}

// ---- control points

void CAnimationPath::AdjustControls(int i, AdjustMode mode)
{
    const int n = m_nVertexCount;
    if (i < 0 || i >= n)
        return;
    // With two vertices or fewer the path is at most one straight line, so all controls lie on
    // their anchors.
    if (n <= 2) {
        for (int j = 0; j < n; ++j)
            m_pViewIn[j] = m_pViewOut[j] = m_pViewAnchors[j];
        return;
    }
    if (mode == AdjustMode::RecomputeAuto) {
        // An automatic handle depends on both neighbouring anchors, so a change at i affects the
        // vertices on either side as well. The indexes wrap around in open paths too.
        AdjustAuto((i + n - 1) % n);
        AdjustAuto(i);
        AdjustAuto((i + 1) % n);
        return;
    }
    const POINT anchor = m_pViewAnchors[i];
    POINT& moved = mode == AdjustMode::InControlMoved ? m_pViewIn[i] : m_pViewOut[i];
    POINT& other = mode == AdjustMode::InControlMoved ? m_pViewOut[i] : m_pViewIn[i];
    switch (static_cast<int>(m_pFlags[i] & kVertexKindMask)) {
    case kVertexSmooth:
        MirrorPoint(&other, anchor, moved);
        break;
    case kVertexStraight:
        // Turns the other control to the opposite side of the anchor but keeps its own distance,
        // whereas a smooth vertex copies the distance too.
        OffsetPointPolar(&other, anchor, PointDistance(anchor, other), LineAngle(moved, anchor));
        break;
    default:
        break;
    }
}

// Sets the handles of an automatic vertex parallel to the line between its neighbours; other kinds
// are left alone.
void CAnimationPath::AdjustAuto(int i)
{
    const int n = m_nVertexCount;
    if ((m_pFlags[i] & kVertexKindMask) != kVertexAuto)
        return;
    const POINT anchor = m_pViewAnchors[i];
    const POINT next = m_pViewAnchors[(i + 1) % n];
    const POINT previous = m_pViewAnchors[(i + n - 1) % n];
    // Neighbours 60 pixels apart give handles of 10. Below half a pixel the direction means
    // nothing, and the control goes onto the anchor.
    const double d = n > 2 ? PointDistance(next, previous) / 6 : 0;
    if ((m_pFlags[i] & kVertexInStraight) || d < 0.5)
        m_pViewIn[i] = anchor;
    else
        OffsetPointPolar(&m_pViewIn[i], anchor, d, LineAngle(next, previous));
    // The outgoing flag is not looked at here: Recompute puts this control back on the anchor when
    // the segment is straight.
    MirrorPoint(&m_pViewOut[i], anchor, m_pViewIn[i]);
    if (IsClosed())
        return;
    // The open ends lean toward their one neighbour.
    if (i == 0) {
        const POINT a1 = m_pViewAnchors[1];
        m_pViewIn[0] = anchor;
        RoundDoublePoint(DPOINT{anchor.x + (a1.x - anchor.x) / 6.0, anchor.y + (a1.y - anchor.y) / 6.0}, &m_pViewOut[0]);
    } else if (i == n - 1) {
        const POINT a = m_pViewAnchors[n - 2];
        m_pViewOut[i] = anchor;
        RoundDoublePoint(DPOINT{anchor.x + (a.x - anchor.x) / 6.0, anchor.y + (a.y - anchor.y) / 6.0}, &m_pViewIn[i]);
    }
}
