// Routing of link lines. The route is built in the caller's buffer: pOut[0] is the start,
// pOut[1] the first bend, and each step adds one bend until the end can be reached.
#include "mathkit/LinkRoute.h"

#include <algorithm>

#include "mathkit/ViewHitTest.h"

namespace {

// Builds a right-angled route by stepping from bend to bend around two frames. RouteLinkLine first
// writes a straight line as the fallback, derives the boxes and the gap between the frames, and
// finds the points where both ends leave their frames. At each bend it asks whether one more
// corner reaches the end; if not, it goes on to the gap's centre or to the outer box and turns.
// The turn rules and the finishing test read the same LinkRouteBoxes, whose end side must be set
// before the loop starts.
constexpr int kLinkStepPoints = 4;
constexpr int kLinkFinishExtra = 3;  // the start, the closing corner and the end

struct LinkRouteBoxes {
    RECT f1, f2;
    RECT outer;   // both frames grown by the margin
    RECT all;     // both frames
    // Each coordinate is used for a bend only when the gap flag of its axis is set.
    POINT gapCentre;
    // Set when a free vertical strip separates the frames, as when they stand side by side;
    // bVerticalGap is the same for frames one above the other.
    bool bHorizontalGap;
    bool bVerticalGap;
    int nEndSide;  // the side the route arrives at, 0 for none
};

// Swapped edges are put in order, and an empty extent grows by one on both sides so the frame has
// an area to test against: left = right = 10 becomes 9 to 11.
RECT LinkNormalised(const RECT& rc)
{
    RECT r = {std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
              std::max(rc.top, rc.bottom)};
    if (r.left == r.right) {
        --r.left;
        ++r.right;
    }
    if (r.top == r.bottom) {
        --r.top;
        ++r.bottom;
    }
    return r;
}

RECT LinkUnion(const RECT& a, const RECT& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

RECT LinkGrown(const RECT& rc, int m)
{
    return {rc.left - m, rc.top - m, rc.right + m, rc.bottom + m};
}

bool LinkInside(const RECT& rc, POINT p)
{
    return p.x >= rc.left && p.x < rc.right && p.y >= rc.top && p.y < rc.bottom;
}

// When several bits are set the order top, bottom, left, right decides: 12 gives left. An empty
// mask gives 0. kLinkSideNone would give top, so the caller must sort it out beforehand.
int LinkFirstSide(int nSides)
{
    for (int nSide : {kLinkSideTop, kLinkSideBottom, kLinkSideLeft, kLinkSideRight}) {
        if (nSides & nSide)
            return nSide;
    }
    return 0;
}

// Moves p straight onto the given side and keeps its other coordinate.
POINT LinkSidePoint(const RECT& rc, POINT p, int nSide)
{
    switch (nSide) {
    case kLinkSideTop: return {p.x, rc.top};
    case kLinkSideBottom: return {p.x, rc.bottom};
    case kLinkSideLeft: return {rc.left, p.y};
    default: return {rc.right, p.y};
    }
}

// The point where an end leaves its own frame, or the other frame's edge when that point lies
// inside the other frame.
POINT LinkExitPoint(const RECT& own, const RECT& other, POINT p, int nSide)
{
    const POINT q = LinkSidePoint(own, p, nSide);
    return LinkInside(other, q) ? LinkSidePoint(other, p, nSide) : q;
}

// Tests the frames themselves, not the grown boxes, so a route may run within the margin.
bool LinkCrosses(const LinkRouteBoxes& b, POINT p, POINT q)
{
    return SegmentMayCrossBox(b.f1.left, b.f1.top, b.f1.right, b.f1.bottom, p, q) ||
           SegmentMayCrossBox(b.f2.left, b.f2.top, b.f2.right, b.f2.bottom, p, q);
}

int LinkCentreX(const RECT& rc) { return rc.left + (rc.right - rc.left) / 2; }
int LinkCentreY(const RECT& rc) { return rc.top + (rc.bottom - rc.top) / 2; }

// Picks the horizontal direction to take after the current vertical move. It can be decided before
// that move because it reads only B.x, which the move leaves unchanged. The first matching rule
// wins, so their order matters.
int LinkTurnFromVertical(const LinkRouteBoxes& b, POINT B, POINT Q)
{
    const int e = b.nEndSide;
    if (B.x < Q.x && b.bHorizontalGap)
        return kLinkSideRight;
    // To enter from the left the route keeps going left until it has reached the outer edge.
    if (e == kLinkSideLeft && b.outer.left < B.x)
        return kLinkSideLeft;
    if (e == kLinkSideRight && LinkCentreX(b.f2) < Q.x && b.bHorizontalGap)
        return kLinkSideLeft;
    if ((e == kLinkSideLeft && LinkCentreX(b.f2) < Q.x && b.bHorizontalGap) ||
        (e == kLinkSideRight && B.x < b.outer.right))
        return kLinkSideRight;
    // With no rule left it heads towards Q; equal x goes left.
    return B.x < Q.x ? kLinkSideRight : kLinkSideLeft;
}

// The counterpart for a vertical turn, reading only B.y. Unlike the horizontal choice, it also
// heads straight for a Q above B when there is a vertical gap.
int LinkTurnFromHorizontal(const LinkRouteBoxes& b, POINT B, POINT Q)
{
    const int e = b.nEndSide;
    if (B.y < Q.y && b.bVerticalGap)
        return kLinkSideBottom;
    if ((Q.y < B.y && b.bVerticalGap) || (e == kLinkSideTop && b.outer.top < B.y))
        return kLinkSideTop;
    if (e == kLinkSideBottom && LinkCentreY(b.f2) < Q.y && b.bVerticalGap)
        return kLinkSideTop;
    if ((e == kLinkSideTop && LinkCentreY(b.f2) < Q.y && b.bVerticalGap) ||
        (e == kLinkSideBottom && B.y < b.outer.bottom))
        return kLinkSideBottom;
    return B.y < Q.y ? kLinkSideBottom : kLinkSideTop;
}

bool LinkIsVertical(int nDirection)
{
    return nDirection == kLinkSideTop || nDirection == kLinkSideBottom;
}

// The corner from which the end can be reached straight, when the rules allow arriving there.
bool LinkCanFinish(const LinkRouteBoxes& b, POINT B, POINT Q, int nDirection, POINT* pCorner)
{
    const int e = b.nEndSide;
    if (LinkIsVertical(nDirection)) {
        const POINT C = {B.x, Q.y};
        if (LinkCrosses(b, B, C) || LinkCrosses(b, C, Q))
            return false;
        // The corner must lie ahead of B or on it, or the route would double back on itself.
        const bool bReaches = nDirection == kLinkSideTop ? B.y >= Q.y : B.y <= Q.y;
        // The last leg must enter through the attached side: running left it meets a right side,
        // running right a left side. From B = (50, 20) going down to Q = (80, 90) on a left side,
        // the corner is (50, 90). An end side of 0 never passes.
        const bool bArrives = Q.x < B.x ? e == kLinkSideRight
                                        : (e == kLinkSideLeft || (B.x == Q.x && e == kLinkSideRight));
        *pCorner = C;
        return bReaches && bArrives;
    }
    const POINT C = {Q.x, B.y};
    if (LinkCrosses(b, B, C) || LinkCrosses(b, C, Q))
        return false;
    const bool bReaches = nDirection == kLinkSideLeft ? B.x >= Q.x : B.x <= Q.x;
    const bool bArrives = Q.y < B.y ? e == kLinkSideBottom
                                    : (e == kLinkSideTop || (B.y == Q.y && e == kLinkSideBottom));
    *pCorner = C;
    return bReaches && bArrives;
}

// Moves B along the direction to one of two stops, the centre of the gap or the outer box. The
// outer box is taken when there is no gap, when B is already past the centre, or when Q lies on
// the outermost edge that way and the path there is clear.
POINT LinkNextBend(const LinkRouteBoxes& b, POINT B, POINT Q, int nDirection)
{
    switch (nDirection) {
    case kLinkSideTop: {
        const POINT T = {B.x, b.outer.top};
        const bool bOuter = !b.bVerticalGap || (Q.y == b.all.top && !LinkCrosses(b, B, T)) || B.y < b.gapCentre.y;
        return {B.x, bOuter ? b.outer.top : b.gapCentre.y};
    }
    case kLinkSideBottom: {
        const POINT T = {B.x, b.outer.bottom};
        const bool bOuter =
            !b.bVerticalGap || (Q.y == b.all.bottom && !LinkCrosses(b, B, T)) || B.y > b.gapCentre.y;
        return {B.x, bOuter ? b.outer.bottom : b.gapCentre.y};
    }
    case kLinkSideLeft: {
        const POINT T = {b.outer.left, B.y};
        const bool bGap = b.bHorizontalGap && B.x >= b.gapCentre.x && (Q.x != b.all.left || LinkCrosses(b, B, T));
        return {bGap ? b.gapCentre.x : b.outer.left, B.y};
    }
    default: {
        const POINT T = {b.outer.right, B.y};
        // With frames at x 0 to 100 and 200 to 300, a route going right from 100 to Q.x = 200
        // bends at 150.
        const bool bGap =
            b.bHorizontalGap && B.x <= b.gapCentre.x && (Q.x != b.all.right || LinkCrosses(b, B, T));
        return {bGap ? b.gapCentre.x : b.outer.right, B.y};
    }
    }
}

LinkRouteBoxes LinkMakeBoxes(const RECT& rc1, const RECT& rc2, int nMargin)
{
    LinkRouteBoxes b;
    b.f1 = LinkNormalised(rc1);
    b.f2 = LinkNormalised(rc2);
    b.all = LinkUnion(b.f1, b.f2);
    b.outer = LinkUnion(LinkGrown(b.f1, nMargin), LinkGrown(b.f2, nMargin));
    // Runs from the nearer frame's far edge to the other's near edge. Frames that overlap or touch
    // on an axis leave no positive extent there, so that flag stays false.
    const RECT gap = {std::min(b.f1.right, b.f2.right), std::min(b.f1.bottom, b.f2.bottom),
                      std::max(b.f1.left, b.f2.left), std::max(b.f1.top, b.f2.top)};
    b.bHorizontalGap = gap.left < gap.right;
    b.bVerticalGap = gap.top < gap.bottom;
    b.gapCentre = {gap.left + (gap.right - gap.left) / 2, gap.top + (gap.bottom - gap.top) / 2};
    // The caller fills this in afterwards; the struct has no default values.
    b.nEndSide = 0;
    return b;
}

// Clears the whole buffer, then writes as many of the two ends as fit.
void LinkStraight(POINT S, POINT E, POINT* pOut, int* pnCount, int nCapacity)
{
    std::fill(pOut, pOut + nCapacity, POINT{0, 0});
    const int nCount = std::min(nCapacity, 2);
    if (nCount > 0)
        pOut[0] = S;
    if (nCount > 1)
        pOut[1] = E;
    *pnCount = nCount;
}

// Two bends halfway between the ends, along the longer of the two distances.
void LinkFourPointStep(POINT S, POINT E, POINT* pOut, int* pnCount)
{
    const int dx = E.x > S.x ? E.x - S.x : S.x - E.x;
    const int dy = E.y > S.y ? E.y - S.y : S.y - E.y;
    pOut[0] = S;
    // From (0, 0) to (100, 40) the bends are (50, 0) and (50, 40). Equal distances take the
    // vertical form.
    if (dx > dy) {
        const int xm = S.x + (E.x - S.x) / 2;
        pOut[1] = {xm, S.y};
        pOut[2] = {xm, E.y};
    } else {
        const int ym = S.y + (E.y - S.y) / 2;
        pOut[1] = {S.x, ym};
        pOut[2] = {E.x, ym};
    }
    pOut[3] = E;
    *pnCount = kLinkStepPoints;
}

} // namespace

BOOL RouteLinkLine(const RECT* prcFrame1, const RECT* prcFrame2, POINT ptStart, POINT ptEnd, int nStartSides,
                   int nEndSides, int nMargin, POINT* pOut, int* pnCount, int nCapacity)
{
    int nDummyCount = 0;
    if (!pnCount)
        pnCount = &nDummyCount;
    *pnCount = 0;
    if (!pOut || nCapacity <= 0)
        return FALSE;
    // Written before any check, so every early return below leaves the straight line as the
    // result.
    LinkStraight(ptStart, ptEnd, pOut, pnCount, nCapacity);
    if (!prcFrame1 || !prcFrame2 || (ptStart.x == ptEnd.x && ptStart.y == ptEnd.y) ||
        nStartSides == kLinkSideNone || nEndSides == kLinkSideNone)
        return FALSE;
    const int nStartSide = LinkFirstSide(nStartSides);
    if (nStartSide == 0)
        return FALSE;

    LinkRouteBoxes b = LinkMakeBoxes(*prcFrame1, *prcFrame2, nMargin);
    b.nEndSide = LinkFirstSide(nEndSides);
    const POINT P = LinkExitPoint(b.f1, b.f2, ptStart, nStartSide);
    const POINT Q = b.nEndSide ? LinkExitPoint(b.f2, b.f1, ptEnd, b.nEndSide) : ptEnd;
    // Both ends leave at the same point, so there is nothing to route and the straight line stays.
    if (P.x == Q.x && P.y == Q.y)
        return FALSE;

    // The shortest route needs four points: start, exit point, corner and end.
    if (nCapacity >= kLinkFinishExtra + 1) {
        pOut[1] = P;
        // Example with frames (0, 0, 100, 100) and (200, 100, 300, 200), from (50, 50) out of the
        // right side to (250, 150) into the left: P is (100, 50), the next bend is (150, 50), and
        // the route then turns down. If both legs are clear, it closes with the corner (150, 150),
        // five points in all.
        int nDirection = nStartSide;
        // At step i the bends so far are pOut[1..i]; finishing adds the corner and the end.
        for (int i = 1; i + kLinkFinishExtra <= nCapacity; ++i) {
            const POINT B = pOut[i];
            const bool bVertical = LinkIsVertical(nDirection);
            // Must be worked out from the direction still in force; it applies only after the next
            // bend is stored.
            const int nNext = bVertical ? LinkTurnFromVertical(b, B, Q) : LinkTurnFromHorizontal(b, B, Q);
            POINT C;
            if (LinkCanFinish(b, B, Q, nDirection, &C)) {
                pOut[0] = ptStart;
                pOut[i + 1] = C;
                pOut[i + 2] = ptEnd;
                *pnCount = i + kLinkFinishExtra;
                return TRUE;
            }
            pOut[i + 1] = LinkNextBend(b, B, Q, nDirection);
            nDirection = nNext;
        }
    }
    // The loop has left unfinished bends in the buffer, so the result is written anew. Entries
    // from *pnCount on may still hold old bends.
    if (nCapacity >= kLinkStepPoints)
        LinkFourPointStep(ptStart, ptEnd, pOut, pnCount);
    else
        LinkStraight(ptStart, ptEnd, pOut, pnCount, nCapacity);
    return FALSE;
}
