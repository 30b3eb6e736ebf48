/*
 * Finds what a dragged point should snap to on a set of boards. SnapToConnectionPoint first asks
 * the elements for an attach target and, only if none answers, may turn to PgFindConstruction.
 * That gathers the visible elements under the pointer as carriers, tries intersections with the
 * first of them, and then falls back to a position on that first one alone. Results travel through
 * the caller's SnapResult, which also brings in the construction's start. Elements belonging to
 * the one being moved are skipped throughout the search, so it cannot snap to itself.
 */
#include "Pg/board/PgSnapSearch.h"

#include <algorithm>
#include <cmath>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/PgElementSites.h"
#include "Pg/board/PgLineIFBase.h"
#include "Pg/board/PgPointIFBase.h"
// FIXME: the board reaches the polygons; needs a polygon interface the board declares (vertices and edges for snapping, creation and motion).
#include "Pg/shapes/PgPolygonIFBase.h"
#include "Pg/PgRounding.h"
#include "Pg/board/PgSnapSearchParts.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/ViewHitTest.h"

namespace pg_snap_search {

constexpr int kTolerance = 200;   // 1/100 mm, besides half a handle
constexpr WORD kArmedSegment = 10201;
constexpr WORD kArmedCircle = 10301;

// Climbs the owner chain, counting the element itself, so a part of a moving element is excluded
// along with the whole. A null pMoving matches nothing and therefore excludes nothing.
BOOL IsPartOf(const CPgBase* pElement, const CPgBase* pMoving)
{
    for (const CPgBase* p = pElement; p != nullptr; p = dynamic_cast<const CPgBase*>(p->GetOwner())) {
        if (p == pMoving)
            return TRUE;
    }
    return FALSE;
}

Start StartOf(const SnapResult* pResult)
{
    Start start;
    // Explicit coordinates win over a start element. The armed flags are set only in this branch,
    // so a start taken from an element's position does not mark a segment or circle as being
    // drawn.
    if ((pResult->nContextFlags & kSnapContextHasStart) != 0) {
        start.bKnown = TRUE;
        start.pt = POINT{pResult->nContextState1, pResult->nContextState2};
        start.bArmedSegment = pResult->nContextOption == kArmedSegment ? TRUE : FALSE;
        start.bArmedCircle = pResult->nContextOption == kArmedCircle ? TRUE : FALSE;
    } else if (const CPgPointIFBase* pPoint = pResult->pContextStart != nullptr ? PgPointOf(pResult->pContextStart) : nullptr) {
        start.bKnown = TRUE;
        start.pt = pPoint->Pos();
    }
    return start;
}

// The lines and circles under the point, in list order.
std::vector<Carrier> CarriersAt(const std::vector<CPgCollect*>& boards, const CPgBase* pMoving, POINT pt)
{
    std::vector<Carrier> carriers;
    for (CPgCollect* pBoard : boards) {
        for (CPgBase* pHandle : pBoard->GetObjects()) {
            CPgInterface* pImpl = pHandle->GetImpl();
            if (pImpl == nullptr || pImpl->IsHidden() || IsPartOf(pHandle, pMoving))
                continue;
            Carrier carrier{pHandle, dynamic_cast<const CPgLineIFBase*>(pImpl), dynamic_cast<const CPgCircleSite*>(pImpl),
                            dynamic_cast<const CPgEllipseSite*>(pImpl), dynamic_cast<const CPgPolygonIFBase*>(pImpl)};
            // One successful cast is enough, so ellipses and polygons are kept as well; anything
            // else cannot carry a construction.
            if (carrier.pLine == nullptr && carrier.pCircle == nullptr && carrier.pEllipse == nullptr && carrier.pPolygon == nullptr)
                continue;
            const int nHit = pImpl->HitTest(pt, 0, 0);
            // A hit with one of these three codes is treated like a miss, so the element does not
            // become a carrier.
            if (nHit == 0 || nHit == kPgHitRotation || nHit == kPgHitRefPoint || nHit == kPgHitFixed)
                continue;
            carriers.push_back(carrier);
        }
    }
    return carriers;
}

// The candidate is converted to document coordinates before the comparison, so the test works on
// integer points.
BOOL Within(POINT pt, DPOINT candidate, int nTolerance)
{
    return IsPointNearPoint(PgToDocument(candidate), pt, 0, nTolerance);
}

// Leaves pSecond and the alternatives alone; a caller with a second element sets it afterwards.
void Take(SnapResult* pResult, CPgBase* pTarget, DPOINT pt, int nKind)
{
    POINT rounded;
    RoundDoublePoint(pt, &rounded);
    pResult->pTarget = pTarget;
    pResult->x = rounded.x;
    pResult->y = rounded.y;
    pResult->nKind = nKind;
}

// Once the fixed list is full, further kinds are dropped without notice.
void AddAlternative(SnapResult* pResult, int nKind)
{
    if (pResult->nAlternatives < kSnapMostAlternatives)
        pResult->alternatives[static_cast<size_t>(pResult->nAlternatives++)] = nKind;
}

BOOL IsLineOrCircle(const Carrier& c)
{
    return c.pLine != nullptr || c.pCircle != nullptr ? TRUE : FALSE;
}

// On success the target is b and the second element is a, whichever of them is the line. An
// ellipse or polygon on either side gives FALSE.
BOOL TryIntersection(const Carrier& a, const Carrier& b, POINT pt, int nTolerance, SnapResult* pResult)
{
    if (!IsLineOrCircle(a) || !IsLineOrCircle(b))
        return FALSE;
    DPOINT x;
    if (a.pLine != nullptr && b.pLine != nullptr) {
        IntersectLinesByPoints(&x, PgToDouble(a.pLine->Point1()), PgToDouble(a.pLine->Point2()), PgToDouble(b.pLine->Point1()),
                               PgToDouble(b.pLine->Point2()));
        // Lines without a usable meeting point can give infinite or NaN coordinates, which must be
        // rejected before they are converted to integers.
        if (std::isfinite(x.x) && std::isfinite(x.y) && Within(pt, x, nTolerance)) {
            Take(pResult, b.pHandle, x, kSnapLinesMeet);
            pResult->pSecond = a.pHandle;
            return TRUE;
        }
        return FALSE;
    }
    // If a is not a line, b is taken as the line. With two circles line.pLine is then null, the
    // next block is skipped and the circle pair is handled at the end.
    const Carrier& line = a.pLine != nullptr ? a : b;
    const Carrier& circle = a.pLine != nullptr ? b : a;
    if (line.pLine != nullptr && circle.pCircle != nullptr) {
        // The first solution is tested first, so it wins when both lie within reach.
        for (BOOL bSecond : {FALSE, TRUE}) {
            IntersectLineCircle(&x, PgToDouble(line.pLine->Point1()), PgToDouble(line.pLine->Point2()),
                                PgToDouble(circle.pCircle->GetCircleCentre()), circle.pCircle->GetCircleRadius(), bSecond);
            if (Within(pt, x, nTolerance)) {
                Take(pResult, b.pHandle, x, bSecond ? kSnapLineCircleSecond : kSnapLineCircleFirst);
                pResult->pSecond = a.pHandle;
                return TRUE;
            }
        }
        return FALSE;
    }
    for (BOOL bSecond : {FALSE, TRUE}) {
        IntersectCircles(&x, PgToDouble(a.pCircle->GetCircleCentre()), a.pCircle->GetCircleRadius(),
                         PgToDouble(b.pCircle->GetCircleCentre()), b.pCircle->GetCircleRadius(), bSecond);
        if (Within(pt, x, nTolerance)) {
            Take(pResult, b.pHandle, x, bSecond ? kSnapCirclesSecond : kSnapCirclesFirst);
            pResult->pSecond = a.pHandle;
            return TRUE;
        }
    }
    return FALSE;
}

} // namespace pg_snap_search

int PgConstructionSnapTolerance()
{
    // The base reach is 200 hundredths of a millimetre, or 2 mm, converted to document units and
    // then widened by the hit tolerance.
    return HundredthsMmToDocUnits(pg_snap_search::kTolerance) + GetHitTolerance();
}

// Returns the first match in board and list order, not the nearest. The target may differ from the
// element asked, so it is checked against pMoving again.
CPgBase* PgFindAttachTarget(const std::vector<CPgCollect*>& boards, CPgBase* pMoving, int nMode, POINT pt,
                            GPAttachRecord* pRecord)
{
    for (CPgCollect* pBoard : boards) {
        for (CPgBase* pHandle : pBoard->GetObjects()) {
            CPgInterface* pImpl = pHandle->GetImpl();
            if (pImpl == nullptr || pImpl->IsHidden() || pg_snap_search::IsPartOf(pHandle, pMoving))
                continue;
            CPgBase* pTarget = pImpl->FindAttachTarget(nMode, pt, pRecord);
            if (pTarget != nullptr && !pg_snap_search::IsPartOf(pTarget, pMoving))
                return pTarget;
        }
    }
    return nullptr;
}

BOOL PgFindConstruction(const std::vector<CPgCollect*>& boards, CPgBase* pMoving, POINT pt, int nTolerance,
                        SnapResult* pResult)
{
    using namespace pg_snap_search;
    // Cleared first because the polygon case at the end reads it to tell whether anything was
    // taken.
    pResult->nKind = 0;
    const Start start = StartOf(pResult);
    const std::vector<Carrier> carriers = CarriersAt(boards, pMoving, pt);
    // With nothing under the pointer, only a segment being drawn from a known start can still
    // snap, along lines and tangents.
    if (carriers.empty())
        return start.bKnown && start.bArmedSegment ? AlongLines(boards, pMoving, pt, start, nTolerance, pResult) : FALSE;
    // Pairs always include the first carrier: with A, B and C under the pointer, A-B and then A-C
    // are tried. An intersection takes precedence over any position on a single element.
    for (size_t i = 1; i < carriers.size(); ++i) {
        if (TryIntersection(carriers[0], carriers[i], pt, nTolerance, pResult))
            return TRUE;
    }
    const Carrier& first = carriers[0];
    if (first.pLine != nullptr) {
        OnLine(first, pt, start, nTolerance, pResult);
        return TRUE;
    }
    if (first.pCircle != nullptr) {
        OnCircle(first, pt, start, nTolerance, pResult);
        return TRUE;
    }
    if (first.pEllipse != nullptr) {
        OnEllipse(first, pt, pResult);
        return TRUE;
    }
    OnPolygon(first, pt, pResult);
    // OnPolygon takes nothing when there are fewer than two vertices, so the kind is still 0 and
    // the answer is FALSE.
    return pResult->nKind != 0 ? TRUE : FALSE;
}

// An element's own id is tested before its sub-objects, and a returned sub-object must carry
// exactly the id asked for. Null means no board has it.
CPgBase* PgFindElementById(const std::vector<CPgCollect*>& boards, LONG nId)
{
    for (CPgCollect* pBoard : boards) {
        for (CPgBase* pHandle : pBoard->GetObjects()) {
            if (pHandle->GetObjectId() == nId)
                return pHandle;
            CPgBase* pSub = pHandle->GetImpl() != nullptr ? pHandle->GetImpl()->FindSubObjectById(nId) : nullptr;
            if (pSub != nullptr && pSub->GetObjectId() == nId)
                return pSub;
        }
    }
    return nullptr;
}

// A null return does not mean that nothing was found: a construction is reported only through
// pResult. The caller's point is not moved; the snapped position is in pResult as well.
CPgBase* CPgBoardsSnapSite::SnapToConnectionPoint(int /*nPage*/, CPgBase* pMoving, int nMode, POINT* pPoint, int /*nExtra*/,
                                                  SnapResult* pResult)
{
    if (pResult != nullptr) {
        pResult->x = pPoint->x;
        pResult->y = pPoint->y;
        pResult->pTarget = nullptr;
        pResult->pSecond = nullptr;
        pResult->nAlternatives = 0;
    }
    GPAttachRecord scratch = {nMode, pPoint->x, pPoint->y, 0, 0, 0};
    // The caller's attach record is used when there is one, so it sees what the target wrote;
    // otherwise a local one seeded with the mode and point serves.
    GPAttachRecord* pRecord = pResult != nullptr && pResult->pAttachRecord != nullptr ? pResult->pAttachRecord : &scratch;
    if (CPgBase* pTarget = PgFindAttachTarget(m_boards, pMoving, nMode, *pPoint, pRecord)) {
        if (pResult != nullptr) {
            pResult->pTarget = pTarget;
            pResult->nKind = kSnapOnPoint;
            // The position comes from the record that was passed to the target, not from the
            // pointer.
            pResult->x = (*pRecord)[kGPAttachXWord];
            pResult->y = (*pRecord)[kGPAttachYWord];
        }
        return pTarget;
    }
    // Reached only when no attach target was found, so an attach target always beats a
    // construction.
    if (pResult != nullptr && m_bConstructions && nMode == 1)
        (void)PgFindConstruction(m_boards, pMoving, *pPoint, m_nTolerance, pResult);
    return nullptr;
}
